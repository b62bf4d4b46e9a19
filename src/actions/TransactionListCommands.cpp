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
    // The order of m_colours is fixed here: 0 and 1 are the future rows' alternate and plain
    // colours, 2 and 3 the even and odd rows' colours.
    record.look.futureAltRowColour = look.m_colours[0];
    record.look.futureRowColour = look.m_colours[1];
    record.look.evenRowColour = look.m_colours[2];
    record.look.oddRowColour = look.m_colours[3];
    record.look.font = look.m_listFont;
    record.look.commaSeparator = books.Preferences().CommaSeparator();
    record.look.dateOrder = books.Preferences().DateOrder();
    // The record borrows the addresses of these lists and does not copy them, so it must not
    // outlive the books.
    record.lists.termsEnglish = &books.Lists().DbTermsEnglish();
    record.lists.termsDisplay = &books.Lists().DbTermsLocal();
    record.lists.instrumentNames = &books.Lists().InstrumentNames();
    record.lists.instrumentLabels = &books.Lists().InstrumentLabels();
    record.lists.instrumentDirections = &books.Lists().InstrumentDirections();
    record.lists.thirdParties = &books.Lists().ThirdParties();
    record.lists.categories = &books.Lists().Categories();
}

// Shows the window modally over the main window on the annual base, then destroys it.
void RunTransactionListWindow(AccountView& view, const DetailDesOperationsDTX& record)
{
    BooksOnBases books = view.Host();
    // The host lives on the stack, which is enough because ShowModal returns only once the window
    // is closed.
    ListOnBase host(books, &view.Windows());
    auto* window = new DetailDesOperations(view.Window(), _("List of transactions"));
    // The record goes in before ShowModal, which transfers data to the window as the dialog opens.
    window->SetRecord(record, host);
    window->ShowModal();
    // wxWidgets windows are released with Destroy rather than delete, so that pending events are
    // dealt with first.
    window->Destroy();
}

// Tells whether there is an annual base and it is open. The pointer is tested first, so a null
// base gives false instead of being dereferenced.
bool BaseOpen(AccountView& view)
{
    Books& books = view.TheBooks();
    return books.Bases().AnnualBase() && books.Bases().AnnualBase()->IsOpen();
}

// Holds the one replaceable opener. It starts empty, which makes OpenStatementList fall back to
// ShowStatementList.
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
    // The mark serves twice, as the row filter here and as the end of the title below.
    record.rows.statementMark = mark;
    record.heading.title = wxGetTranslation("Bank Statement of ") + mark;
    record.rows.listMode = "Yes";
    record.rows.table = "Mouvements";
    RunTransactionListWindow(view, record);
}

} // namespace

// Lists the rows of MouvementsEnAttente under a fixed account name, not the view's current
// account. Does nothing when no annual base is open.
void ListPendingTransactions(AccountView& view)
{
    if (!BaseOpen(view))
        return;
    DetailDesOperationsDTX record;
    FillListRecord(view, record);
    record.heading.accountName = "MyAccount";
    record.heading.title = _("Pending transactions");
    record.heading.headerTemplate =
        _("Click on Column Header 'Transaction date' or on 'Third party' to sort the display "
          "accordingly. Right-click a transaction to Delete or Modify it");
    record.rows.listMode = "Yes";
    record.rows.table = "MouvementsEnAttente";
    const Books& books = view.TheBooks();
    // The later exercises' bases are worked out from the base prefix and the current exercise's
    // start year and first and last months.
    record.rows.laterBases = LaterExerciseBases(books.Bases().BasePrefix(), books.Exercise().Values().startYear,
                                           books.Exercise().Values().monthStartOfExercise,
                                           books.Exercise().Values().monthEndOfExercise);
    RunTransactionListWindow(view, record);
}

// Lists the current account's card rows from thirty days back up to today. Unlike the other two
// lists, it leaves listMode at its default and sets a date range.
void CheckCardLimit(AccountView& view)
{
    if (!BaseOpen(view))
        return;
    Books& books = view.TheBooks();
    DetailDesOperationsDTX record;
    FillListRecord(view, record);
    record.heading.title = _("Card limit check");
    record.heading.headerTemplate = _("Card usage Between Start and End");
    record.heading.accountName = view.CurrentAccount();
    record.rows.startDate = books.Exercise().ThirtyDaysBack();
    record.rows.endDate = books.Exercise().Today();
    // The figure's bases: the list shows the rows it counts, across the turn of the exercise too.
    const std::vector<wxString> others = CardUsageOtherBases(CardUsageRequestOf(books, record.heading.accountName));
    // With no other base, cardBases stays empty. Otherwise the annual base's file goes first and
    // the others follow, so one other base gives two entries.
    if (!others.empty()) {
        record.rows.cardBases.Add(books.Bases().AnnualBaseFile());
        for (const wxString& file : others)
            record.rows.cardBases.Add(file);
    }
    record.rows.table = "Mouvements";
    RunTransactionListWindow(view, record);
}

StatementListOpener SetStatementListOpener(StatementListOpener opener)
{
    // Taken before the assignment, so a caller can later pass it back to restore the earlier
    // opener.
    StatementListOpener previous = Opener();
    Opener() = std::move(opener);
    return previous;
}

// The check for an open base is made in ShowStatementList only, so an opener that was set is
// called even when no base is open.
void OpenStatementList(AccountView& view, const wxString& mark)
{
    if (Opener())
        Opener()(view, mark);
    else
        ShowStatementList(view, mark);
}
