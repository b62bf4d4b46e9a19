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
    record.accounts = &accounts;
    record.accountName = drillDown.accountLabel;
    record.evenRowColour = context.colour4;
    record.oddRowColour = context.colour3;
    record.futureRowColour = context.colour1;
    record.futureAltRowColour = context.colour2;
    record.font = context.font;
    record.commaSeparator = context.commaSeparator;
    record.dateOrder = context.dateOrder;
    record.termsEnglish = &termsEnglish;
    record.termsDisplay = &termsDisplay;
    record.title = drillDown.modeTitle;
    record.headerTemplate = drillDown.headerTemplate;
    record.periodLabel = drillDown.monthName;
    // The rows are those of the statement; the clause only says that a category is listed, its
    // value being bound in the statement.
    if (drillDown.byThirdParty) {
        record.thirdParty = drillDown.rowName;
    } else {
        record.categoryClause = "Categorie = ?";
        record.categoryLabel = drillDown.rowName;
    }
    record.queryTemplate.sql = drillDown.sql;
    record.queryTemplate.values = drillDown.values;
    record.table = drillDown.table;

    if (context.windows && context.books)
        context.windows->ShowTransactionList(parent, record, *context.books);
}
