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
#include "view/card_usage.h"

namespace {

// What every caller hands over: base, colours, list font, preferences and lists.
void FillListRecord(AccountView& view, DetailDesOperationsDTX& record)
{
    Books& books = view.TheBooks();
    const FrameLook& look = view.Look();
    record.m_db = books.Bases().AnnualBase();
    record.m_futureAltRowColour = look.m_colours[0];
    record.m_futureRowColour = look.m_colours[1];
    record.m_evenRowColour = look.m_colours[2];
    record.m_oddRowColour = look.m_colours[3];
    record.m_font = look.m_listFont;
    record.m_commaSeparator = books.Preferences().CommaSeparator();
    record.m_dateOrder = books.Preferences().DateOrder();
    record.m_termsEnglish = &books.Lists().DbTermsEnglish();
    record.m_termsDisplay = &books.Lists().DbTermsLocal();
    record.m_instrumentNames = &books.Lists().InstrumentNames();
    record.m_instrumentLabels = &books.Lists().InstrumentLabels();
    record.m_instrumentDirections = &books.Lists().InstrumentDirections();
    record.m_thirdParties = &books.Lists().ThirdParties();
    record.m_categories = &books.Lists().Categories();
    record.m_windows = &view.Windows();
}

// The pending and card-limit lists also take the current year.
void FillDatedListRecord(AccountView& view, DetailDesOperationsDTX& record)
{
    FillListRecord(view, record);
    record.m_year = view.TheBooks().Exercise().CurrentYearText();
}

// Shows the window modally over the main window, then destroys it.
void RunTransactionListWindow(AccountView& view, const DetailDesOperationsDTX& record)
{
    auto* window = new DetailDesOperations(view.Window(), _("List of transactions"));
    window->SetRecord(record);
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
    record.m_statementMark = mark;
    record.m_title = wxGetTranslation("Bank Statement of ") + mark;
    record.m_listMode = "Yes";
    record.m_table = "Mouvements";
    RunTransactionListWindow(view, record);
}

} // namespace

void ListPendingTransactions(AccountView& view)
{
    if (!BaseOpen(view))
        return;
    DetailDesOperationsDTX record;
    FillDatedListRecord(view, record);
    record.m_accountName = "MyAccount";
    record.m_title = _("Pending transactions");
    record.m_headerTemplate = _("Click on Column Header 'Transaction date' or on 'Third party' to sort the display "
                                "accordingly. Right-click a transaction to Delete or Modify it");
    record.m_listMode = "Yes";
    record.m_table = "MouvementsEnAttente";
    const Books& books = view.TheBooks();
    record.m_laterBases = LaterExerciseBases(books.Bases().BasePrefix(), books.Exercise().Values().startYear,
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
    FillDatedListRecord(view, record);
    record.m_title = _("Card limit check");
    record.m_headerTemplate = _("Card usage Between Start and End");
    record.m_accountName = view.CurrentAccount();
    record.m_startDate = ReadStoredDate(books.Exercise().ThirtyDaysBack());
    record.m_endDate = ReadStoredDate(books.Exercise().Today());
    // The figure's bases: the list shows the rows it counts, across the turn of the exercise too.
    const std::vector<wxString> others = CardUsageOtherBases(CardUsageRequestOf(books, record.m_accountName));
    if (!others.empty()) {
        record.m_cardBases.Add(books.Bases().AnnualBaseFile());
        for (const wxString& file : others)
            record.m_cardBases.Add(file);
    }
    record.m_table = "Mouvements";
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
