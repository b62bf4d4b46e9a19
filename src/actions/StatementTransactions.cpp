// A validated statement's rows in the list-of-transactions window.
#include "actions/StatementTransactions.h"

#include "actions/DetailDesOperations.h"
#include "app/Accounts.h"

namespace {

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
    record.m_db = frame.m_annualBase.get();
    record.m_futureAltRowColour = frame.m_colours[0];
    record.m_futureRowColour = frame.m_colours[1];
    record.m_evenRowColour = frame.m_colours[2];
    record.m_oddRowColour = frame.m_colours[3];
    record.m_font = frame.m_listFont;
    record.m_commaSeparator = frame.m_commaSeparator;
    record.m_dateOrder = frame.m_dateOrder;
    record.m_termsEnglish = &frame.m_dbTermsEnglish;
    record.m_termsDisplay = &frame.m_dbTermsLocal;
    record.m_instrumentNames = &frame.m_instrumentNames;
    record.m_instrumentDirections = &frame.m_instrumentDirections;
    record.m_thirdParties = &frame.m_thirdParties;
    record.m_categories = &frame.m_categories;
    record.m_statementMark = mark;
    record.m_title = wxGetTranslation("Bank Statement of ") + mark;
    record.m_listMode = "Yes";
    record.m_table = "Mouvements";
    auto* window = new DetailDesOperations(&frame, _("List of transactions"));
    window->SetRecord(record);
    window->ShowModal();
    window->Destroy();
}

} // namespace

StatementListOpener SetStatementListOpener(StatementListOpener opener)
{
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
