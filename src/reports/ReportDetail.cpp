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
    record.m_db = context.database;
    record.m_accounts = &accounts;
    record.m_accountName = drillDown.accountLabel;
    record.m_evenRowColour = context.colour4;
    record.m_oddRowColour = context.colour3;
    record.m_futureRowColour = context.colour1;
    record.m_futureAltRowColour = context.colour2;
    record.m_font = context.font;
    record.m_commaSeparator = context.commaSeparator;
    record.m_dateOrder = context.dateOrder;
    record.m_termsEnglish = &termsEnglish;
    record.m_termsDisplay = &termsDisplay;
    record.m_title = drillDown.modeTitle;
    record.m_headerTemplate = drillDown.headerTemplate;
    record.m_year = drillDown.yearText;
    record.m_periodLabel = drillDown.monthName;
    record.m_reportText = drillDown.rowName;
    // The rows are those of the statement; the clause only says that a category is listed, its
    // value being bound in the statement.
    if (drillDown.byThirdParty) {
        record.m_thirdParty = drillDown.rowName;
    } else {
        record.m_categoryClause = "Categorie = ?";
        record.m_categoryLabel = drillDown.rowName;
    }
    record.m_queryTemplate.sql = drillDown.sql;
    record.m_queryTemplate.values = drillDown.values;
    record.m_table = drillDown.table;

    if (context.windows)
        context.windows->ShowTransactionList(parent, record);
}
