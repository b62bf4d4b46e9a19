// The commands that open the list-of-transactions window: the pending transactions, the card-limit
// check and a validated statement's rows.
#include "actions/ActionsCommands.h"

#include <wx/intl.h>

#include "actions/DetailDesOperations.h"
#include "view/AccountView.h"
#include "store/later_bases.h"
#include "store/text_dates.h"
#include "view/FrameLook.h"
#include "view/books.h"
#include "store/card_usage.h"
#include "view/shown_card_usage.h"

namespace {

// What every caller hands over: colours, list font, preferences and lists.
void FillListRecord(AccountView& view, DetailDesOperationsDTX& record)
{
    Books& books = view.TheBooks();
    const FrameLook& look = view.Look();
    record.futureAltRowColour = look.m_colours[0];
    record.futureRowColour = look.m_colours[1];
    record.evenRowColour = look.m_colours[2];
    record.oddRowColour = look.m_colours[3];
    record.font = look.m_listFont;
    record.commaSeparator = books.Preferences().CommaSeparator();
    record.dateOrder = books.Preferences().DateOrder();
    record.termsEnglish = &books.Lists().DbTermsEnglish();
    record.termsDisplay = &books.Lists().DbTermsLocal();
    record.instrumentNames = &books.Lists().InstrumentNames();
    record.instrumentLabels = &books.Lists().InstrumentLabels();
    record.instrumentDirections = &books.Lists().InstrumentDirections();
    record.thirdParties = &books.Lists().ThirdParties();
    record.categories = &books.Lists().Categories();
}

// Shows the window modally over the main window on the annual base, then destroys it.
void RunTransactionListWindow(AccountView& view, const DetailDesOperationsDTX& record)
{
    ListOnBase host(view.TheBooks().Bases().AnnualBase(), &view.Windows());
    auto* window = new DetailDesOperations(view.Window(), _("List of transactions"));
    window->SetRecord(record, host);
    window->ShowModal();
    window->Destroy();
}

bool BaseOpen(AccountView& view)
{
    Books& books = view.TheBooks();
    return books.Bases().AnnualBase() && books.Bases().AnnualBase()->IsOpen();
}

StatementListOpener& Opener()
{
    static StatementListOpener opener;
    return opener;
}

void ShowStatementList(AccountView& view, const wxString& mark)
{
    if (!BaseOpen(view))
        return;
    DetailDesOperationsDTX record;
    FillListRecord(view, record);
    record.statementMark = mark;
    record.title = wxGetTranslation("Bank Statement of ") + mark;
    record.listMode = "Yes";
    record.table = "Mouvements";
    RunTransactionListWindow(view, record);
}

} // namespace

void ListPendingTransactions(AccountView& view)
{
    if (!BaseOpen(view))
        return;
    DetailDesOperationsDTX record;
    FillListRecord(view, record);
    record.accountName = "MyAccount";
    record.title = _("Pending transactions");
    record.headerTemplate = _("Click on Column Header 'Transaction date' or on 'Third party' to sort the display "
                                "accordingly. Right-click a transaction to Delete or Modify it");
    record.listMode = "Yes";
    record.table = "MouvementsEnAttente";
    const Books& books = view.TheBooks();
    record.laterBases = LaterExerciseBases(books.Bases().BasePrefix(), books.Exercise().Values().startYear,
                                           books.Exercise().Values().monthStartOfExercise,
                                           books.Exercise().Values().monthEndOfExercise);
    RunTransactionListWindow(view, record);
}

void CheckCardLimit(AccountView& view)
{
    if (!BaseOpen(view))
        return;
    Books& books = view.TheBooks();
    DetailDesOperationsDTX record;
    FillListRecord(view, record);
    record.title = _("Card limit check");
    record.headerTemplate = _("Card usage Between Start and End");
    record.accountName = view.CurrentAccount();
    record.startDate = books.Exercise().ThirtyDaysBack();
    record.endDate = books.Exercise().Today();
    // The figure's bases: the list shows the rows it counts, across the turn of the exercise too.
    const std::vector<wxString> others = CardUsageOtherBases(CardUsageRequestOf(books, record.accountName));
    if (!others.empty()) {
        record.cardBases.Add(books.Bases().AnnualBaseFile());
        for (const wxString& file : others)
            record.cardBases.Add(file);
    }
    record.table = "Mouvements";
    RunTransactionListWindow(view, record);
}

StatementListOpener SetStatementListOpener(StatementListOpener opener)
{
    StatementListOpener previous = Opener();
    Opener() = std::move(opener);
    return previous;
}

void OpenStatementList(AccountView& view, const wxString& mark)
{
    if (Opener())
        Opener()(view, mark);
    else
        ShowStatementList(view, mark);
}
