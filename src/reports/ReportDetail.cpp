// The list of the transactions behind a report amount, in the list-of-transactions window.
#include "reports/ReportDetail.h"

#include "view/FeatureWindows.h"
#include "view/TransactionListRecord.h"

void OpenReportDetailList(wxWindow* parent, const ReportDrillDown& drillDown, const ReportDetailContext& context)
{
    // The window names the accounts from this list: a report on every account says so.
    wxArrayString accounts;
    if (drillDown.accounts.IsAll())
        accounts.push_back("__AllAccounts__");
    else if (context.checkingAccounts)
        accounts = *context.checkingAccounts;
    if (accounts.empty())
        accounts.push_back(drillDown.accountLabel);
    wxArrayString termsEnglish = context.dbTermsEnglish ? *context.dbTermsEnglish : wxArrayString();
    wxArrayString termsDisplay = context.dbTermsLocal ? *context.dbTermsLocal : wxArrayString();

    DetailDesOperationsDTX record;
    record.lists.accounts = &accounts;
    record.heading.accountName = drillDown.accountLabel;
    record.look.evenRowColour = context.colour4;
    record.look.oddRowColour = context.colour3;
    record.look.futureRowColour = context.colour1;
    record.look.futureAltRowColour = context.colour2;
    record.look.font = context.font;
    record.look.commaSeparator = context.commaSeparator;
    record.look.dateOrder = context.dateOrder;
    record.lists.termsEnglish = &termsEnglish;
    record.lists.termsDisplay = &termsDisplay;
    record.heading.title = drillDown.modeTitle;
    record.heading.headerTemplate = drillDown.headerTemplate;
    record.heading.periodLabel = drillDown.monthName;
    // The rows are those of the statement; the clause only says that a category is listed, its
    // value being bound in the statement.
    if (drillDown.byThirdParty) {
        record.heading.thirdParty = drillDown.rowName;
    } else {
        record.rows.categoryClause = "Categorie = ?";
        record.heading.categoryLabel = drillDown.rowName;
    }
    record.rows.queryTemplate.sql = drillDown.sql;
    record.rows.queryTemplate.values = drillDown.values;
    record.rows.table = drillDown.table;

    if (context.windows && context.books)
        context.windows->ShowTransactionList(parent, record, *context.books);
}
