// A stocks account in the main window: its list, New transaction and Modify through the securities
// dialog, and the cash rows that land in its associated current account.
#include <gtest/gtest.h>

#include <functional>
#include <utility>
#include <vector>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/calctrl.h>
#include <wx/generic/calctrlg.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/treectrl.h>
#include <wx/wxsqlite3.h>

#include "app/Accounts.h"
#include "support/seed_accounts.h"
#include "support/BooksOnDisk.h"
#include "support/FixedToday.h"
#include "securities/MouvementCT.h"
#include "securities/securities_entry.h"
#include "store/amounts.h"
#include "store/movement_rows.h"
#include "store/text_dates.h"
#include "securities/securities_window_support.h"
#include "support/InterfaceLanguageScope.h"
#include "support/RealInput.h"
#include "support/StartUpFixture.h"
#include "support/WaitFor.h"
#include "support/seed_movements.h"
#include "support/WindowShot.h"
#include "support/StocksEntryParts.h"
#include "support/WindowParts.h"
#include "view/TransactionListCtrl.h"

namespace {

// Reports a failed press itself: wxTEST_DIALOG runs its first argument as a statement, so a
// returned result would be lost there.
void SendClickTo(wxButton* button)
{
    EXPECT_TRUE(PressButton(button));
}

// Looks for the entry with its exact case and returns false, without clicking, when the list has
// none. Callers assert on the result, so a missing entry stops the action at that point.
bool ChooseEntry(wxListBox* list, const wxString& entry)
{
    const int index = list->FindString(entry, true);
    return index != wxNOT_FOUND && ChooseListBoxItem(list, index);
}

// Prepares a first-run program's books with a stocks account, Bourse, tied to Courant, then leaves
// the program closed. A test adds its own rows, calls Start, and calls ShowFrame when it needs
// real clicks or keys. Start stands apart from SetUp so that rows can be written before the
// program reads the bases.
class StocksAccountView : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new Accounts(nullptr, 10005, "Ravelund");
        StartFirstTime(frame, "Courant", "Checking");
        ASSERT_FALSE(frame->IsClosed());
        // Both paths are kept, because the tests open the bases by themselves before the program
        // runs and beside it.
        annualFile = frame->TheBooks().Bases().AnnualBaseFile();
        generalFile = frame->TheBooks().Bases().GeneralBaseFile();
        CloseProgram(frame);
        ProcessPendingEvents();
        // Taken from the fixed day, so the test's dates and the day the program sees agree on the
        // year, 2025.
        year = fixedToday.Day().GetYear();

        wxSQLite3Database annual;
        annual.Open(annualFile, wxEmptyString, WXSQLITE_OPEN_READWRITE);
        AddStocksAccount(annual);
        // The colon parts a main category from its sub-category; the category tree shows them as
        // two levels.
        annual.ExecuteUpdate("INSERT INTO Categories (Categorie) VALUES ('Investment:Shares')");
        wxSQLite3Database general;
        general.Open(generalFile, wxEmptyString, WXSQLITE_OPEN_READWRITE);
        // The doubled quote is SQL's way to write one quote: the share is L'ALPHA. A name with an
        // apostrophe also tries out the code that reads and lists shares.
        general.ExecuteUpdate("INSERT INTO Titres (Nom, Nombre, NombrePamp, PAMP) VALUES ('ACME', 0, 0, 0), "
                              "('L''ALPHA', 0, 0, 0)");
        // Courant has a transaction, so that opening the base shows it without a message.
        SeededOrdinals ordinals;
        SeedMovement(annual, general, "bread",
                     {"Courant", fixedToday.Day().FormatISODate(), "D", "1250", "Boulangerie", "Alimentation", "", "",
                      "", ""},
                     ordinals);
        annual.Close();
        general.Close();
    }

    // The assertion here ends this function alone; the test goes on, so a later failure may be
    // only the echo of one reported here.
    void Start()
    {
        frame = new Accounts(nullptr, 10005, "Ravelund");
        frame->StartUp();
        ASSERT_FALSE(frame->IsClosed());
    }

    // On screen, for the tests that act on it as a person does.
    void ShowFrame()
    {
        ASSERT_TRUE(ShowOnScreen(frame));
    }

    // Modify chosen by keys from the pop-up menu of a real right click on the row.
    void ChooseModify(long row)
    {
        // The left click puts the selection on the row first. The choice has to be prepared before
        // the right click, since a pop-up menu keeps control until it is closed and nothing after
        // the click would run in time to answer it.
        TransactionListCtrl* list = frame->Display().TransactionList();
        EXPECT_TRUE(ClickListRowAt(list, row, 5));
        PopUpChoice choice(1);
        EXPECT_TRUE(ClickListRowAt(list, row, 5, wxMOUSE_BTN_RIGHT));
        EXPECT_TRUE(choice.Chosen()) << "no menu popped up";
    }

    void TearDown() override
    {
        if (frame && !frame->IsClosed())
            CloseProgram(frame);
        ProcessPendingEvents();
    }

    // Writes a row straight into the base, past the securities dialog, with no cash row beside it.
    // Amounts are in hundredths, and an empty string goes in where a field does not apply, such as
    // the quantity of a dividend.
    void AddRow(wxSQLite3Database& annual, const char* date, const char* operation, const char* share,
                const char* quantity, const char* cost, const char* fees, const char* mark, const char* dividends)
    {
        wxSQLite3Statement insert = annual.PrepareStatement(
            "INSERT INTO MouvementsTitres (Compte,DateOperation,Operation,Titre,Nombre,CoutTitres,Frais,Cours,"
            "Categorie,Rapprochement,Note,Dividends) VALUES ('Bourse',?,?,?,?,?,?,'1.0000','Investment:Shares',?,'',?)");
        int i = 0;
        // The order of this list is the order of the question marks, which SQLite numbers from 1;
        // ++i gives 1 to the date and 8 to the dividends. A column added to the statement must
        // take the same place here.
        for (const char* value : {date, operation, share, quantity, cost, fees, mark, dividends})
            insert.Bind(++i, wxString::FromUTF8(value));
        insert.ExecuteUpdate();
    }

    // Padded ISO text, as the base stores it: Date(3, 1) is "2025-03-01". Without the zeros the
    // dates would not sort as text.
    wxString Date(int month, int day) const { return wxString::Format("%04d-%02d-%02d", year, month, day); }

    // A buy of ten ACME at 95.00 with 1.50 of fees, saved with its cash row as the dialog saves it.
    void SaveBuy()
    {
        // Needs both bases because the transaction touches both accounts and shares. The tests
        // call it before Start, so the program finds the row already there.
        wxSQLite3Database annual, general;
        annual.Open(annualFile, wxEmptyString, WXSQLITE_OPEN_READWRITE);
        general.Open(generalFile, wxEmptyString, WXSQLITE_OPEN_READWRITE);
        SecuritiesTransaction buy;
        buy.compte = "Bourse";
        buy.compteAssocie = "Courant";
        buy.dateOperation = RowDay::FromStored(Date(1, 15));
        buy.operation = "Buy";
        buy.titre = "ACME";
        buy.categorie = "Investment:Shares";
        buy.quantity = 10;
        buy.cost = Money(9500);
        buy.fees = Money(150);
        ASSERT_EQ(SaveNewSecurities(annual, general, buy).outcome, SecuritiesSaveOutcome::Saved);
    }

    // Modify from the list's menu on a row, acting on the securities dialog it opens.
    void Modify(long row, const std::function<void(MouvementCT&)>& action)
    {
        // The driver exists before the menu is used, since the dialog it acts on opens from within
        // that choice. Failed assertions in the action end the action only.
        SecuritiesDriver driver(action);
        ChooseModify(row);
        EXPECT_TRUE(WaitFor([&] { return driver.Acted(); })) << "the securities dialog was not shown";
    }

    wxString Stored(const wxString& sql) const
    {
        // Opens its own read-only connection, so it sees what has been saved to the file and not
        // what the program holds in memory. No row gives an empty string, which fails a comparison
        // with a figure.
        wxSQLite3Database annual;
        annual.Open(annualFile, wxEmptyString, WXSQLITE_OPEN_READONLY);
        wxSQLite3ResultSet rows = annual.ExecuteQuery(sql);
        return rows.NextRow() ? rows.GetAsString(0) : wxString();
    }
    // Asks the current frame each time. The reference belongs to that frame's list and must not be
    // kept once the frame is closed.
    const TransactionRows& Rows() const { return frame->Display().TransactionList()->Rows(); }

    ProgramDataScope scope;
    // The entry's calendar opens on today: a fixed one, early in its year, so that the days picked
    // lie a few keys away whatever day the test runs.
    FixedToday fixedToday{wxDateTime(10, wxDateTime::Jan, 2025)};
    Accounts* frame = nullptr;
    wxString annualFile, generalFile;
    int year = 0;
};

// The rows go in out of order, by date and by kind, so the listed order has to come from sorting
// and not from the order of insertion.
TEST_F(StocksAccountView, ListsTheExerciseByShareWithUnsignedQuantities)
{
    {
        wxSQLite3Database annual;
        annual.Open(annualFile, wxEmptyString, WXSQLITE_OPEN_READWRITE);
        // The text made by Date is a temporary that lasts to the end of this call, long enough for
        // AddRow to bind it.
        AddRow(annual, Date(3, 1).utf8_str(), "Sell", "ACME", "-12", "1500", "50", "r", "");
        AddRow(annual, Date(2, 1).utf8_str(), "Buy", "ACME", "20", "2000", "0", "R-02", "");
        AddRow(annual, Date(4, 1).utf8_str(), "Dividends", "L'ALPHA", "", "", "", "", "320");
        // Dated outside today's calendar year, but in this exercise's base: listed all the same.
        AddRow(annual, "2001-06-30", "Buy", "L'ALPHA", "5", "500", "0", "", "");
    }
    Start();
    // the point preference
    ChangeBooksPreferences(frame->TheBooks(), [&](ChosenPreferences& chosen) { chosen.commaSeparator = false; });
    frame->Display().SetCurrentAccountType("Stocks");
    frame->DisplayChosenAccount("Bourse");
    ASSERT_EQ(frame->Display().CurrentAccountType(), "Stocks");
    ASSERT_EQ(Rows().GetItemCount(), 4);
    // By share, then by date.
    EXPECT_EQ(Rows().GetItemText(0, 2), "ACME");
    EXPECT_EQ(Rows().GetItemText(0, 5), "Buy");
    EXPECT_EQ(Rows().GetItemText(1, 3), "12") << "a Sell shows its count without sign";
    // Stored as 1500 and 50 hundredths.
    EXPECT_EQ(Rows().GetItemText(1, 6), "15.00");
    EXPECT_EQ(Rows().GetItemText(1, 7), "0.50");
    EXPECT_EQ(Rows().GetItemText(2, 1), IsoToDisplayDate("2001-06-30", frame->TheBooks().Preferences().DateOrder()));
    EXPECT_EQ(Rows().GetItemText(3, 3), "");
    EXPECT_EQ(Rows().GetItemText(3, 10), "3.20") << "dividends take the point as the other amounts";
    // An uncoloured row gives the default colour here and fails the comparison, instead of an
    // empty optional being read. The two rows have different colours, in turn.
    EXPECT_EQ(Rows().GetItemBackgroundColour(0).value_or(RowColour{}), (RowColour{140, 240, 140}));
    EXPECT_EQ(Rows().GetItemBackgroundColour(1).value_or(RowColour{}), (RowColour{220, 255, 220}));
    EXPECT_EQ(frame->Display().TickCount(), 1) << "only the exact mark r counts";
    EXPECT_TRUE(PartOf<wxButton>(frame, Accounts::ID_VALIDATE_BUTTON)->IsEnabled());
    EXPECT_EQ(frame->Display().AssociatedAccount(), "Courant");
    EXPECT_TRUE(PartOf<wxStaticText>(frame, Accounts::ID_LINKED_ACCOUNT_LABEL)->GetLabel().Contains("Courant"));
    EXPECT_TRUE(PartOf<wxBitmapButton>(frame, Accounts::ID_NEW_TRANSACTION_BUTTON)->IsEnabled());
    SaveWindowPng(frame, "stocks_account_view");
}

// Goes the way of a person with an empty stocks account: two entries through the dialog, then the
// list, the held shares, the same account read again, and the cash side in Courant.
TEST_F(StocksAccountView, NewUserBuysAndReceivesDividends)
{
    Start();
    ShowFrame();
    frame->Display().SetCurrentAccountType("Stocks");
    // The account has no rows yet, so showing it brings up a message that must be answered before
    // anything else can go on.
    wxTEST_DIALOG(frame->DisplayChosenAccount("Bourse"),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Describe("No transactions recorded for the period"));
    ASSERT_EQ(Rows().GetItemCount(), 0);
    ASSERT_TRUE(PartOf<wxBitmapButton>(frame, Accounts::ID_NEW_TRANSACTION_BUTTON)->IsShown());
    ASSERT_TRUE(PartOf<wxBitmapButton>(frame, Accounts::ID_NEW_TRANSACTION_BUTTON)->IsEnabled());

    const auto pickDay = [&](MouvementCT& dialog, int month, int day) {
        // wxDateTime counts months from 0, hence the month less one: 1 becomes January.
        EXPECT_TRUE(PickCalendarDate(StocksEntryParts(dialog).Calendar(), wxDateTime(day, static_cast<wxDateTime::Month>(month - 1), year)));
    };
    const auto label = [&](const wxString& english) {
        // The operation list shows terms in the interface's language. The English and local lists
        // run in parallel, so the index found in one picks the word in the other; a term not in
        // the list is used as it is.
        const int index = frame->TheBooks().Lists().DbTermsEnglish().Index(english);
        return index == wxNOT_FOUND ? english : frame->TheBooks().Lists().DbTermsLocal()[index];
    };
    const auto press = [&](const std::function<void(MouvementCT&)>& action) {
        SecuritiesDriver driver(action);
        EXPECT_TRUE(PressButton(PartOf(frame, Accounts::ID_NEW_TRANSACTION_BUTTON)));
        EXPECT_TRUE(WaitFor([&] { return driver.Acted(); })) << "the securities dialog was not shown";
    };
    // Figures are typed with the decimal mark the books prefer, as the entry fields expect it.
    const wxString comma = frame->TheBooks().Preferences().CommaSeparator() ? "," : ".";

    press([&](MouvementCT& dialog) {
        const StocksEntryParts parts(dialog);
        pickDay(dialog, 1, 15);
        ASSERT_TRUE(ChooseEntry(parts.ShareList(), "ACME"));
        ASSERT_TRUE(ChooseEntry(parts.OperationList(), label("Buy")))
            << wxJoin(frame->TheBooks().Lists().InstrumentLabels(), ',');
        wxTreeCtrl* tree = parts.CategoryTree();
        wxTreeItemIdValue cookie, inner;
        // The tree's root is not a category: its first child is a main category, and that one's
        // first child is the sub-category picked.
        const wxTreeItemId main = tree->GetFirstChild(tree->GetRootItem(), cookie);
        ASSERT_TRUE(main.IsOk());
        const wxTreeItemId shares = tree->GetFirstChild(main, inner);
        ASSERT_TRUE(shares.IsOk());
        ASSERT_TRUE(PickTreeItem(tree, shares));
        ASSERT_TRUE(TypeInto(parts.QuantityText(), "10"));
        ASSERT_TRUE(TypeInto(parts.CostText(), "95" + comma + "00"));
        ASSERT_TRUE(TypeInto(parts.FeesText(), "1" + comma + "50"));
        ASSERT_TRUE(parts.OkButton()->IsEnabled());
        SaveWindowPng(&dialog, "stocks_new_buy");
        // The cash amount is cost plus fees: 95.00 + 1.50 = 96.50. The message comes while the
        // press is being handled, so the press itself is run inside wxTEST_DIALOG.
        wxTEST_DIALOG(SendClickTo(parts.OkButton()),
                      wxExpectModal<wxMessageDialog>(wxID_OK).Describe("A cash transaction with amount of 96,50"));
    });
    press([&](MouvementCT& dialog) {
        const StocksEntryParts parts(dialog);
        pickDay(dialog, 1, 20);
        ASSERT_TRUE(ChooseEntry(parts.ShareList(), "ACME"));
        ASSERT_TRUE(ChooseEntry(parts.OperationList(), label("Dividends")));
        // For dividends the quantity field takes the amount received, 3.20, and no cost or fees
        // are typed.
        ASSERT_TRUE(TypeInto(parts.QuantityText(), "3" + comma + "20"));
        ASSERT_TRUE(parts.OkButton()->IsEnabled());
        wxTEST_DIALOG(SendClickTo(parts.OkButton()),
                      wxExpectModal<wxMessageDialog>(wxID_OK).Describe("A cash transaction with amount of 3,20"));
    });

    ASSERT_EQ(Rows().GetItemCount(), 2);
    EXPECT_EQ(Rows().GetItemText(0, 2), "ACME");
    EXPECT_EQ(Rows().GetItemText(0, 3), "10");
    // The price of one share, without the fees: 95.00 / 10 = 9.50.
    EXPECT_EQ(Rows().GetItemText(0, 4), "9,50");
    EXPECT_EQ(Rows().GetItemText(1, 10), "3,20");
    int heldIndex = frame->TheBooks().Lists().HeldShares().Names.Index("ACME");
    ASSERT_NE(heldIndex, wxNOT_FOUND);
    // Still the ten bought: the dividend does not count as shares.
    EXPECT_EQ(frame->TheBooks().Lists().HeldShares().Counts[heldIndex], 10);
    SaveWindowPng(frame, "stocks_after_buy_and_dividends");

    // The same rows once the account is shown again from the base.
    frame->Display().SetCurrentAccountType("Stocks");
    frame->DisplayChosenAccount("Bourse");
    ASSERT_EQ(Rows().GetItemCount(), 2);
    EXPECT_EQ(Rows().GetItemText(0, 4), "9,50");

    EXPECT_FALSE(PartOf<wxStaticBox>(frame, Accounts::ID_BALANCES_BOX)->IsShown());

    // The cash side in the associated current account, with its own header back.
    frame->DisplayChosenAccount("Courant");
    EXPECT_TRUE(PartOf<wxStaticBox>(frame, Accounts::ID_BALANCES_BOX)->IsShown());
    EXPECT_EQ(PartOf<wxStaticText>(frame, Accounts::ID_SEARCH_HINT_LABEL)->GetLabel(), "In Parties, Amounts,\nNotes, (full or partial)");
    // The seeded row of Courant is listed too, so the cash rows are looked for by their party and
    // note instead of by position. The flags matter: without them a missing row would skip its
    // amount check and the test would pass.
    bool bought = false, received = false;
    for (long i = 0; i < Rows().GetItemCount(); ++i) {
        if (Rows().GetItemText(i, 5) == "Bourse" && Rows().GetItemText(i, 11) == "10 ACME") {
            bought = true;
            // Money paid out for the purchase stands in column 6, and money received as a dividend
            // in column 7.
            EXPECT_EQ(Rows().GetItemText(i, 6), MoneyTextOrBlank(Money(9650), frame->TheBooks().Preferences().CommaSeparator()));
        }
        if (Rows().GetItemText(i, 5) == "Bourse" && Rows().GetItemText(i, 11) == "ACME") {
            received = true;
            EXPECT_EQ(Rows().GetItemText(i, 7), MoneyTextOrBlank(Money(320), frame->TheBooks().Preferences().CommaSeparator()));
        }
    }
    EXPECT_TRUE(bought);
    EXPECT_TRUE(received);
    SaveWindowPng(frame, "stocks_cash_account");
}

// Modifies the same row twice, first cancelled and then accepted, so that the second opening also
// shows whether anything of the cancelled entry was kept.
TEST_F(StocksAccountView, ModifyOpensOnTheStoredRowAndShowsWhatWasSaved)
{
    SaveBuy();
    Start();
    ShowFrame();
    frame->Display().SetCurrentAccountType("Stocks");
    frame->DisplayChosenAccount("Bourse");
    ASSERT_EQ(Rows().GetItemCount(), 1);
    const wxString comma = frame->TheBooks().Preferences().CommaSeparator() ? "," : ".";

    // Cancel leaves the row and the base as they were.
    Modify(0, [&](MouvementCT& dialog) {
        const StocksEntryParts parts(dialog);
        ASSERT_TRUE(TypeInto(parts.QuantityText(), "7"));
        SendClickTo(parts.CancelButton());
    });
    EXPECT_EQ(Rows().GetItemText(0, 3), "10");
    // The list and the base are checked apart, since either could change without the other.
    EXPECT_EQ(Stored("SELECT Nombre FROM MouvementsTitres"), "10");

    Modify(0, [&](MouvementCT& dialog) {
        const StocksEntryParts parts(dialog);
        EXPECT_EQ(parts.QuantityText()->GetValue(), "10");
        EXPECT_EQ(parts.CostText()->GetValue(), "95" + comma + "00");
        EXPECT_EQ(parts.FeesText()->GetValue(), "1" + comma + "50");
        // The share cannot be changed on an existing transaction.
        EXPECT_FALSE(parts.ShareList()->IsEnabled());
        // Only the quantity changes, not the cost or fees; the message about the cash transaction
        // is expected all the same, as its note carries the number of shares.
        ASSERT_TRUE(TypeInto(parts.QuantityText(), "8"));
        wxTEST_DIALOG(SendClickTo(parts.OkButton()), wxExpectModal<wxMessageDialog>(wxID_OK).Describe(
                                                          "The cash transaction was also modified"));
    });
    EXPECT_EQ(Rows().GetItemText(0, 2), "ACME");
    EXPECT_EQ(Rows().GetItemText(0, 3), "8");
    EXPECT_EQ(Stored("SELECT Nombre FROM MouvementsTitres"), "8");
    const int held = frame->TheBooks().Lists().HeldShares().Names.Index("ACME");
    ASSERT_NE(held, wxNOT_FOUND);
    EXPECT_EQ(frame->TheBooks().Lists().HeldShares().Counts[held], 8) << "the held shares follow the modification";
}

// The list on screen may be older than the base. Here the row is deleted behind the program's back
// and the list still shows it when Modify is chosen.
TEST_F(StocksAccountView, ModifyOnARowGoneFromTheBaseShowsTheAccountAgain)
{
    SaveBuy();
    Start();
    ShowFrame();
    frame->Display().SetCurrentAccountType("Stocks");
    frame->DisplayChosenAccount("Bourse");
    ASSERT_EQ(Rows().GetItemCount(), 1);
    {
        wxSQLite3Database annual;
        annual.Open(annualFile, wxEmptyString, WXSQLITE_OPEN_READWRITE);
        // Done on a second connection, which the end of this block closes before the program goes
        // back to the base.
        annual.ExecuteUpdate("DELETE FROM MouvementsTitres");
    }
    // ChooseModify is used and not Modify, because no securities dialog is to open. The message is
    // the one for an account without transactions, which shows that the account was read again.
    wxTEST_DIALOG(ChooseModify(0),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Describe("No transactions recorded for the period"));
    EXPECT_EQ(Rows().GetItemCount(), 0);
}

// A list cell's margins, as GTK draws them.
constexpr int kCellMargin = 6;

// Every text of the list cut by its column, and whether it is a figure.
std::vector<std::pair<wxString, bool>> CutTexts(wxListCtrl* list)
{
    std::vector<std::pair<wxString, bool>> cut;
    for (int column = 0; column < list->GetColumnCount(); ++column) {
        const int width = list->GetColumnWidth(column);
        // A column of no width is hidden, and its texts would all count as cut.
        if (width <= 0)
            continue;
        wxListItem heading;
        heading.SetMask(wxLIST_MASK_TEXT);
        list->GetColumn(column, heading);
        std::vector<wxString> texts{heading.GetText()};
        for (long row = 0; row < list->GetItemCount(); ++row)
            texts.push_back(list->GetItemText(row, column));
        // A figure holds nothing but digits, signs, separators and spaces, the two no-break spaces
        // included, as in "99 999 999 999,99". A date written with digits and hyphens passes for a
        // figure too and so may never be cut; headings count as names.
        for (const wxString& text : texts)
            if (!text.empty() && list->GetTextExtent(text).x + kCellMargin > width)
                cut.emplace_back(text, text.find_first_not_of(wxString::FromUTF8("0123456789 .,-+\u00a0\u202f")) ==
                                           wxString::npos);
    }
    return cut;
}

// Long share and category names beside the largest figures, in English and in French. At 1280
// pixels the list has room for the first account's names: none gives way. The second account's
// cannot all fit: only names give way, the figures stay whole and every column inside the list.
TEST_F(StocksAccountView, LongNamesShowWholeWhereTheListHasRoomAndFiguresAlways)
{
    struct Case {
        const char* account;
        const char* share; // share names are kept in capitals
        const char* category;
        bool roomForNames;
    };
    // The accented names are UTF-8 bytes and go through FromUTF8 both when stored and when
    // compared.
    const Case cases[] = {
        {"Bourse", "COMPAGNIE DES EAUX", "Placements:Actions", true},
        {"Titres", "COMPAGNIE GÉNÉRALE DES EAUX ET FORÊTS DU RAVELUND",
         "Placements:Actions européennes de rendement à long terme", false},
    };
    {
        wxSQLite3Database annual;
        annual.Open(annualFile, wxEmptyString, WXSQLITE_OPEN_READWRITE);
        // The second account needs a row in both tables, the one tying it to Courant and the one
        // listing every account. Bourse has its own from SetUp.
        annual.ExecuteUpdate("INSERT INTO ComptesTitres (Compte, Type, Modifiable, CompteAssocie) "
                             "VALUES ('Titres', 'Stocks', 'Y', 'Courant')");
        annual.ExecuteUpdate("INSERT INTO TousLesComptes (Compte, Type, Rank) VALUES ('Titres', 'Stocks', 3)");
        for (const Case& c : cases) {
            wxSQLite3Statement known = annual.PrepareStatement("INSERT INTO Categories (Categorie) VALUES (?)");
            known.Bind(1, wxString::FromUTF8(c.category));
            known.ExecuteUpdate();
            // 99 999 999 999,99, the largest an account holds, as cost, fees and dividends.
            for (const char* operation : {"Buy", "Sell"}) {
                wxSQLite3Statement insert = annual.PrepareStatement(
                    "INSERT INTO MouvementsTitres (Compte,DateOperation,Operation,Titre,Nombre,CoutTitres,Frais,"
                    "Cours,Categorie,Rapprochement,Note,Dividends) VALUES (?,?,?,?,999999,9999999999999,"
                    "9999999999999,'99999.5',?,'','',9999999999999)");
                insert.Bind(1, c.account);
                insert.Bind(2, Date(3, 2));
                insert.Bind(3, operation);
                insert.Bind(4, wxString::FromUTF8(c.share));
                insert.Bind(5, wxString::FromUTF8(c.category));
                insert.ExecuteUpdate();
            }
        }
    }
    for (const char* locale : {"C", "fr_FR.UTF-8"}) {
        SCOPED_TRACE(locale);
        // Set before Start, so that the new frame builds its texts in this locale.
        InterfaceLanguageScope language(locale);
        Start();
        ASSERT_TRUE(ShowOnScreen(frame));
        for (const Case& c : cases) {
            SCOPED_TRACE(c.account);
            frame->Display().SetCurrentAccountType("Stocks");
            frame->DisplayChosenAccount(c.account);
            wxListCtrl* list = frame->Display().TransactionList();
            // The count alone would not do: the account shown before also has two rows, so the
            // share's name tells that the list has changed over.
            ASSERT_TRUE(WaitFor([&] {
                return list->GetItemCount() == 2 && list->GetItemText(0, 2) == wxString::FromUTF8(c.share);
            }));
            EXPECT_EQ(list->GetItemText(0, 8), wxString::FromUTF8(c.category));
            const auto right = [&] {
                int sum = 0;
                for (int column = 0; column < list->GetColumnCount(); ++column)
                    sum += list->GetColumnWidth(column);
                return sum;
            };
            // Gives an empty text when all is well, otherwise one line for each cut text and one
            // for columns running past the list. Cut names are passed over for the account without
            // room; cut figures never are.
            const auto faults = [&] {
                wxString listed;
                for (const auto& [text, figure] : CutTexts(list))
                    if (figure || c.roomForNames)
                        listed += wxString(figure ? "\nfigure cut: " : "\nname cut: ") + text;
                if (right() > list->GetClientSize().x)
                    listed += wxString::Format("\nthe columns end at %d, the list at %d", right(),
                                               list->GetClientSize().x);
                return listed;
            };
            // Judged once the window has its size and the columns their widths.
            WaitFor([&] {
                ProcessPendingEvents();
                return faults().empty();
            });
            EXPECT_TRUE(faults().empty()) << faults();
            SaveWindowPng(frame, wxString("stocks_long_names_") + c.account + (locale[0] == 'C' ? "_en" : "_fr"));
        }
        ASSERT_TRUE(CloseProgram(frame));
        // The next pass makes a new frame, so the old one must be gone first. The pointer is then
        // cleared, because TearDown would otherwise ask a destroyed window whether it is closed.
        EXPECT_TRUE(WaitDestroyed(frame));
        frame = nullptr;
    }
}

} // namespace
