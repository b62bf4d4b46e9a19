// A validated statement's rows in the list-of-transactions window.
#include "actions/StatementTransactions.h"

#include "actions/DetailDesOperations.h"
#include "actions/FrameTransactionList.h"
#include "app/Accounts.h"

namespace {

// Opens the list of rows bearing a statement mark, through a replaceable function kept in one
// static object. OpenStatementList calls that function if it is set; otherwise it fills a record
// and runs the list window, provided the annual base is open.
StatementListOpener& Opener()
{
    static StatementListOpener opener;
    return opener;
}

void ShowStatementList(Accounts& frame, const wxString& mark)
{
    if (!frame.m_annualBase || !frame.m_annualBase->IsOpen())
        return;
    DetailDesOperationsDTX record;
    FillListRecordFromFrame(frame, record);
    record.m_statementMark = mark;
    record.m_title = wxGetTranslation("Bank Statement of ") + mark;
    record.m_listMode = "Yes";
    record.m_table = "Mouvements";
    RunTransactionListWindow(frame, record);
}

} // namespace

StatementListOpener SetStatementListOpener(StatementListOpener opener)
{
    // Copied first, since the assignment overwrites the object that Opener() refers to.
    StatementListOpener previous = Opener();
    Opener() = std::move(opener);
    return previous;
}

void OpenStatementList(Accounts& frame, const wxString& mark)
{
    if (Opener())
        Opener()(frame, mark);
    else
        ShowStatementList(frame, mark);
}
