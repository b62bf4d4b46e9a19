// The account view after each change made by hand: a transaction typed in, a composite amount, a
// Modify, a Delete, Undo, a Move and three ticks. After each the header shows the figures worked out
// by hand, each in a label wide enough for it, and the list holds its rows in date order with the
// Totals to-date, Totals and Net rows and the colours a fresh display gives.
#include <gtest/gtest.h>

#include <vector>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/calctrl.h>
#include <wx/checkbox.h>
#include <wx/generic/calctrlg.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>
#include <wx/wxsqlite3.h>

#include "actions/MoveOrDeleteMovement.h"
#include "app/Accounts.h"
#include "entry/CompositeAmount.h"
#include "entry/CompositeAmountItem.h"
#include "entry/entry_window_support.h"
#include "store/movement_rows.h"
#include "support/CompositeParts.h"
#include "support/EntryDialogParts.h"
#include "support/ModalActor.h"
#include "support/RealInput.h"
#include "support/SeededBookTest.h"
#include "support/StartUpFixture.h"
#include "support/TextFit.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"
#include "support/FrameParts.h"
#include "view/ChoixCompte.h"
#include "support/AccountPickerParts.h"
#include "view/ChoixDate.h"
#include "support/DatePicker.h"
#include "view/TransactionListCtrl.h"
#include "view/transaction_list_fill.h"
#include "support/values.h"
#include "support/MoveOrDeleteParts.h"
#include "store/program_clock.h"

namespace {

// The header's figures: Engaged*, To come, Projected, Reconciled.
struct Header {
    // The figures are kept as the text on screen, decimal comma included, so a comparison also
    // checks the formatting: "0,00" and "0" would differ. Shown() fills the fields in this order.
    wxString engaged, toCome, projected, reconciled;
    bool operator==(const Header&) const = default;
};

// Needed so that a failed wait prints the four figures. It stands in the same namespace as Header,
// where the lookup of the operator finds it.
std::ostream& operator<<(std::ostream& out, const Header& h)
{
    return out << "{" << h.engaged << " | " << h.toCome << " | " << h.projected << " | " << h.reconciled << "}";
}

// A row as listed: a transaction by its third party, debit, credit, running balance and mark; a
// summary row by its first text, debit, credit and (Totals to-date) figure.
struct Row {
    // For a Totals to-date row, balance holds the text of the category column, "Balance: 1670,00"
    // for instance, and not a running balance. The other summary rows leave balance and mark
    // empty.
    wxString text, debit, credit, balance, mark;
    bool operator==(const Row&) const = default;
};

// testing::PrintToString uses this for each element when ShownRows() is printed as a vector, so a
// failure lists the rows really shown.
std::ostream& operator<<(std::ostream& out, const Row& r)
{
    return out << "{" << r.text << " | " << r.debit << " | " << r.credit << " | " << r.balance << " | " << r.mark
               << "}";
}

// The fixture builds a small book on disk, opens it in a second window and drives that window with
// real mouse and key input. Every dialog is answered by an actor object that must exist before the
// click that opens the dialog. The tests compare what the window shows with figures written out by
// hand.
class AccountViewFollows : public SeededBookTest {
protected:
    // Two windows are made in turn: the first creates the books, the rows are then added through
    // SQLite, and the second reads them at StartUp().
    void SetUp() override
    {
        // Set before either window exists. With today at 14 December 2026, all seeded and typed
        // days, 1 to 10 December, lie in the past, so To come stays 0,00 throughout.
        previousClock = SetProgramClock([] { return wxDateTime(14, wxDateTime::Dec, 2026); });
        frame = new Accounts(nullptr, 10005, "Ravelund");
        StartFirstTime(frame, "Courant", "Checking");
        ASSERT_FALSE(frame->IsClosed());
        wxSQLite3Database annual;
        wxSQLite3Database general;
        // From here the rows go straight into the two databases, and the first window is not used
        // again: frame is given a new object further down.
        OpenClosedBases(frame, annual, general);
        // Livret is the account the Move goes to. Its row is copied from Courant so that the
        // columns the test has no interest in hold usable values; only the name, opening balance,
        // rank, type and authorized limit are its own.
        annual.ExecuteUpdate(
            "INSERT INTO ComptesCourants (Compte, SoldeInitial, CardCutoffDay, CardDebitDay, Rank, Type, "
            "Etablissement, NumeroDeCompte, SoldeReel, Modifiable, Matched, JourReleve, RankInstrument, "
            "RankDateOperation, RankMontant, MonthStartOfExercise, MonthEndOfExercise, NCarte, NumGL, Currency, "
            "AuthorizedLimit) SELECT 'Livret', 0, CardCutoffDay, CardDebitDay, Rank + 1, 'Savings', Etablissement, "
            "NumeroDeCompte, SoldeReel, Modifiable, Matched, JourReleve, RankInstrument, RankDateOperation, "
            "RankMontant, MonthStartOfExercise, MonthEndOfExercise, NCarte, NumGL, Currency, 0 "
            "FROM ComptesCourants WHERE Compte = 'Courant'");
        // The account is entered in this table as well as in ComptesCourants, with the same name,
        // type and next rank, so that the two tables agree.
        annual.ExecuteUpdate("INSERT INTO TousLesComptes (Compte, Type, Rank, Currency) SELECT 'Livret', 'Savings', "
                             "Rank + 1, Currency FROM TousLesComptes WHERE Compte = 'Courant'");
        // The seeded rows use all four names, and the dialogs need Food in their category tree,
        // since ClickCategory fails on a name it cannot find.
        annual.ExecuteUpdate("INSERT INTO Categories (Categorie) VALUES ('Food'), ('Housing'), ('Health'), ('Salary')");
        // ISO text, as in 2026-12-03.
        const auto december = [](int day) { return wxDateTime(day, wxDateTime::Dec, 2026).FormatISODate(); };
        // Amounts are whole cents: 245000 is listed as 2450,00 and 6340 as 63,40. C marks a credit
        // and D a debit. The keys, such as "rent", are not the names shown; the list shows the
        // third party, "Landlord".
        SeedMovements(annual, general,
                      {{"salary", {"Courant", december(1), "C", "245000", "Acme Employer", "Salary", "", "", "", "",
                                   "Transfer received"}},
                       {"rent", {"Courant", december(3), "D", "78000", "Landlord", "Housing", "", "", "", "",
                                 "Direct debit"}},
                       {"grocer", {"Courant", december(6), "D", "6340", "Grocer", "Food", "", "", "", ""}},
                       {"pharmacy", {"Courant", december(10), "D", "2500", "Pharmacy", "Health", "", "", "", ""}}});
        // Both connections are closed before the second window opens the same books.
        annual.Close();
        general.Close();

        frame = new Accounts(nullptr, 10005, "Ravelund");
        frame->StartUp();
        ASSERT_FALSE(frame->IsClosed());
        // The expected rows are all Courant's, so a start on another account stops the test here.
        ASSERT_EQ(frame->Display().CurrentAccount(), "Courant");
        frame->Raise();
        // The clicks that follow are aimed at screen positions, so the window must really be on
        // screen first.
        ASSERT_TRUE(WaitFor([&] { return frame->IsShownOnScreen(); }));
        // The rows are compared with their running balance, so the box must be ticked. It is
        // clicked only when clear, because a click on a ticked box would turn the balance off.
        if (!FrameControl<wxCheckBox>(frame, Accounts::ID_RUNNING_BALANCE_CHECK)->GetValue()) {
            ClickOn(FrameControl<wxCheckBox>(frame, Accounts::ID_RUNNING_BALANCE_CHECK));
            ASSERT_TRUE(WaitUntil([&] { return FrameControl<wxCheckBox>(frame, Accounts::ID_RUNNING_BALANCE_CHECK)->GetValue(); }));
        }
    }

    void TearDown() override
    {
        // The base class cleans up first and the clock is put back last, so whatever the clean-up
        // runs still sees the fixed date.
        SeededBookTest::TearDown();
        SetProgramClock(previousClock);
    }

    Header Shown() const
    {
        // Labels 4 to 7 hold the figures, in the order of Header's fields. Label 0 is the Engaged*
        // caption, which the test clicks to ask for the Totals to-date.
        return {BalanceText(frame, 4)->GetLabel(), BalanceText(frame, 5)->GetLabel(),
                BalanceText(frame, 6)->GetLabel(), BalanceText(frame, 7)->GetLabel()};
    }

    // Reads the rows from top to bottom, so comparing the vector checks the order and number of
    // rows as well as their texts.
    std::vector<Row> ShownRows() const
    {
        std::vector<Row> shown;
        const TransactionRows& rows = List()->Rows();
        for (long row = 0; row < rows.GetItemCount(); ++row) {
            // The kind of row decides which columns are read, because summary rows put their texts
            // in other columns than transactions do.
            switch (rows.GetItemKind(row)) {
            case RowKind::Transaction:
                shown.push_back({rows.GetItemText(row, kThirdPartyColumn), rows.GetItemText(row, kDebitColumn),
                                 rows.GetItemText(row, kCreditColumn), rows.GetItemText(row, kBalanceColumn),
                                 rows.GetItemText(row, kMarkColumn)});
                break;
            case RowKind::TotalsToDate:
                // The label stands in the date column and the balance text in the category column.
                shown.push_back({rows.GetItemText(row, kTransactionDateColumn), rows.GetItemText(row, kDebitColumn),
                                 rows.GetItemText(row, kCreditColumn), rows.GetItemText(row, kCategoryColumn), ""});
                break;
            default:
                // Joins two columns with a space that stays even when the second is empty. That is
                // why the Net row is expected as "Net " with a trailing space.
                shown.push_back({rows.GetItemText(row, kTransactionDateColumn) + " " +
                                     rows.GetItemText(row, kOperationColumn),
                                 rows.GetItemText(row, kDebitColumn), rows.GetItemText(row, kCreditColumn), "", ""});
                break;
            }
        }
        return shown;
    }

    // Rows dated up to today alternate their two colours from the top, the Totals to-date row
    // counting as one; the Totals to-date row has its own.
    std::vector<wxString> WrongColours() const
    {
        // Default settings, so the colours expected are the program's defaults.
        const TransactionListSettings settings;
        std::vector<wxString> wrong;
        const TransactionRows& rows = List()->Rows();
        // The parity is that of the row index in the whole list. With Totals to-date at row 2, the
        // grocer is at row 3 and takes the odd colour; without that row it would be at row 2 and
        // take the even one. The Totals and Net rows are skipped.
        for (long row = 0; row < rows.GetItemCount(); ++row) {
            RowColour wanted;
            if (rows.GetItemKind(row) == RowKind::TotalsToDate)
                wanted = kTotalsToDateColour;
            else if (rows.GetItemKind(row) == RowKind::Transaction)
                wanted = row % 2 != 0 ? settings.oddColour : settings.evenColour;
            else
                continue;
            // The colour is asked of the list control, while the kind of row comes from its row
            // data, so the two are checked against each other.
            if (!(ToRowColour(List()->GetItemBackgroundColour(row)) == wanted))
                wrong.push_back(wxString::Format("row %ld ", row) + rows.GetItemText(row, kThirdPartyColumn));
        }
        return wrong;
    }

    // Waits until the screen shows what was worked out by hand, every header text whole.
    void ExpectShown(const std::vector<Row>& rows, const Header& header, const char* shot)
    {
        // The name of the picture doubles as the trace, so a failure inside this shared check
        // tells which step of the test it belongs to.
        SCOPED_TRACE(shot);
        // The list is polled because the view may catch up only after the dialog has closed. These
        // checks are EXPECT and not ASSERT, so a mismatch still lets the later checks run and the
        // picture be saved.
        EXPECT_TRUE(WaitUntil([&] { return ShownRows() == rows; })) << testing::PrintToString(ShownRows());
        EXPECT_TRUE(WaitUntil([&] { return Shown() == header; })) << Shown();
        // Looked at once, without waiting, so it must come after the two waits above have let the
        // list settle.
        EXPECT_TRUE(WrongColours().empty()) << testing::PrintToString(WrongColours());
        ProcessPendingEvents();
        // Each label, caption and button of the band as wide as its text, measured as drawn.
        std::vector<wxString> cut;
        // The list of cut texts is emptied at each try, so the message names only what was still
        // cut at the last one.
        EXPECT_TRUE(WaitUntil([&] {
            cut.clear();
            for (wxWindow* part : std::initializer_list<wxWindow*>{FrameControl<wxStaticBox>(frame, Accounts::ID_BALANCES_BOX), FrameControl<wxStaticText>(frame, Accounts::ID_ACCOUNT_LABEL),
                                                                FrameControl<wxStaticText>(frame, Accounts::ID_YEAR_LABEL), FrameControl<wxStaticText>(frame, Accounts::ID_INFO_LABEL),
                                                                FrameControl<wxStaticText>(frame, Accounts::ID_ACTIONS_LABEL)})
                for (const wxString& text : TextsCut(part))
                    cut.push_back(text);
            return cut.empty();
        })) << testing::PrintToString(cut);
        // Saved whether or not the checks above passed, which leaves a picture of a failed step
        // too.
        SaveWindowPng(frame, shot);
    }

    // Finds the cell of a day by probing the calendar, since the control offers no position for a
    // date. The month is fixed: the calendar must already show December 2026, or no cell matches
    // and the result is false.
    static bool ClickDay(wxGenericCalendarCtrl* calendar, int day)
    {
        const wxDateTime wanted(day, wxDateTime::Dec, 2026);
        const wxSize size = calendar->GetClientSize();
        // Probes every third pixel, row by row from the top left, so the first match lies near the
        // top left corner of the cell.
        for (int y = 0; y < size.y; y += 3)
            for (int x = 0; x < size.x; x += 3) {
                wxDateTime hit;
                if (calendar->HitTest(wxPoint(x, y), &hit) != wxCAL_HITTEST_DAY || !hit.IsSameDate(wanted))
                    continue;
                // Four pixels further in on both axes, so the double click lands inside the cell
                // and not on its edge.
                if (!DoubleClickAt(calendar->ClientToScreen(wxPoint(x + 4, y + 4))))
                    return false;
                // The click counts only once the calendar itself holds the wanted date.
                return WaitUntil([&] { return calendar->GetDate().IsSameDate(wanted); });
            }
        return false;
    }

    static bool ClickEntry(wxListBox* list, const wxString& entry)
    {
        // The true asks for a match in the same case. An entry that is not in the list gives false
        // without a click.
        const int wanted = list->FindString(entry, true);
        return wanted != wxNOT_FOUND && ChooseListBoxItem(list, wanted);
    }

    // Looks only at the direct children of the root, so a name nested deeper in the tree is not
    // found and gives false.
    static bool ClickCategory(wxTreeCtrl* tree, wxTextCtrl* shown, const wxString& name)
    {
        wxTreeItemIdValue cookie;
        for (wxTreeItemId item = tree->GetFirstChild(tree->GetRootItem(), cookie); item.IsOk();
             item = tree->GetNextChild(tree->GetRootItem(), cookie)) {
            if (tree->GetItemText(item) != name)
                continue;
            // The item is scrolled into view and pending events are handled first, because
            // GetBoundingRect fails for an item outside the visible part.
            tree->EnsureVisible(item);
            ProcessPendingEvents();
            wxRect rect;
            // The true limits the rectangle to the item's text, so the click at its centre hits
            // the name and not the blank part of the line.
            if (!tree->GetBoundingRect(item, rect, true))
                return false;
            if (!ClickAt(tree->ClientToScreen(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2))))
                return false;
            // Success is read from the text field beside the tree, which must show the name.
            return WaitUntil([&] { return shown->GetValue() == name; });
        }
        return false;
    }

    // Names and labels are parallel lists: the index of the English name picks the label shown on
    // screen. A name that is not in the list comes back unchanged.
    wxString Label(const wxString& english) const
    {
        const int index = frame->TheBooks().Lists().InstrumentNames().Index(english);
        return index == wxNOT_FOUND ? english : frame->TheBooks().Lists().InstrumentLabels()[index];
    }

    // A New transaction typed: its day, third party, amount, instrument and category.
    void Enter(int day, const wxString& tier, const wxString& amount, const wxString& instrument,
               const wxString& category)
    {
        // The entry dialog is modal, so its answers are handed over before the button is clicked.
        // An ASSERT inside the lambda leaves only the lambda; Enter itself goes on to its own
        // checks.
        EntryDriver driver([&](MouvementCC& dialog) {
            ASSERT_TRUE(ClickDay(EntryParts(dialog).Calendar(), day));
            // The field is waited for after the day is picked, since typing into a disabled field
            // would be lost.
            ASSERT_TRUE(WaitUntil([&] { return EntryParts(dialog).ThirdPartyText()->IsEnabled(); }));
            ASSERT_TRUE(TypeInto(EntryParts(dialog).ThirdPartyText(), tier));
            ASSERT_TRUE(TypeInto(EntryParts(dialog).AmountText(), amount));
            ASSERT_TRUE(ClickEntry(EntryParts(dialog).InstrumentList(), Label(instrument))) << instrument;
            ASSERT_TRUE(ClickCategory(EntryParts(dialog).CategoryTree(), EntryParts(dialog).CategoryText(), category)) << category;
            // Read again after the other fields are filled, to catch a later choice that replaced
            // the name typed.
            EXPECT_EQ(EntryParts(dialog).ThirdPartyText()->GetValue(), tier);
            ASSERT_TRUE(WaitUntil([&] { return EntryParts(dialog).OkButton()->IsEnabled(); }));
            ClickOn(EntryParts(dialog).OkButton());
            EXPECT_TRUE(WaitUntil([&] { return !dialog.IsModal(); }));
        });
        ClickOn(FrameControl<wxBitmapButton>(frame, Accounts::ID_NEW_TRANSACTION_BUTTON));
        EXPECT_TRUE(WaitUntil([&] { return driver.Acted(); }));
        // The next step sends real keys and clicks, so the main window must have the keyboard back
        // first.
        EXPECT_TRUE(WaitHoldsTheKeys(frame));
    }

    // One line of a composite amount, in the line dialog "Add amount" opens.
    void AddLine(CompositeAmount& composite, const wxString& tier, const wxString& amount)
    {
        // Made before the click on the add button, as that click opens the modal line dialog.
        ModalActor<CompositeAmountItem> line([&](CompositeAmountItem& item) {
            const CompositeLineParts parts(&item);
            // Date, instrument and category are filled only when empty, with the 4th, Check and
            // Food. A line that opens with values already in place keeps them, so the same code
            // serves the first line and the next.
            if (parts.dateText->GetValue().empty()) {
                ASSERT_TRUE(ClickDay(parts.calendar, 4));
            }
            ClickOn(parts.thirdPartyText);
            ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == parts.thirdPartyText; }));
            // Selects what the field may already hold, so the typed name replaces it instead of
            // being added to it.
            ASSERT_TRUE(PressRealKey('a', wxMOD_CONTROL));
            wxUIActionSimulator().Text(tier.utf8_str());
            // Compared without regard to case, so a field that changes the capitals of the typed
            // name is accepted.
            ASSERT_TRUE(WaitUntil([&] { return parts.thirdPartyText->GetValue().Lower() == tier.Lower(); }))
                << parts.thirdPartyText->GetValue();
            ASSERT_TRUE(WaitUntil([&] { return parts.amountText->IsEnabled(); }));
            ASSERT_TRUE(TypeInto(parts.amountText, amount)) << parts.amountText->GetValue();
            if (parts.instrumentText->GetValue().empty()) {
                ASSERT_TRUE(ClickEntry(parts.instrumentList, Label("Check")));
            }
            if (parts.categoryText->GetValue().empty()) {
                ASSERT_TRUE(ClickCategory(parts.categoryTree, parts.categoryText, "Food"));
            }
            ASSERT_TRUE(WaitUntil([&] { return parts.ok->IsEnabled(); }));
            ClickOn(parts.ok);
            WaitUntil([&] { return !item.IsModal(); });
        });
        ClickOn(CompositeParts(&composite).add);
        EXPECT_TRUE(WaitUntil([&] { return line.Acted(); }));
        EXPECT_TRUE(WaitHoldsTheKeys(&composite));
    }

    // Looked up anew for each action, since an insertion or a deletion shifts the rows below it.
    // Summary rows are passed over, the first match wins, and -1 means that no transaction has
    // this third party.
    long ListRowOf(const wxString& tier) const
    {
        for (long row = 0; row < List()->GetItemCount(); ++row)
            if (List()->Rows().GetItemKind(row) == RowKind::Transaction &&
                List()->GetItemText(row, kThirdPartyColumn) == tier)
                return row;
        return -1;
    }

    // A real click of a mouse button on a row, x in list coordinates.
    void ClickRow(const wxString& tier, int x, wxMouseButton button)
    {
        const long row = ListRowOf(tier);
        ASSERT_GE(row, 0) << tier;
        // The row is scrolled into view and the events handled before its rectangle is read;
        // otherwise the click could go to where the row was before.
        List()->EnsureVisible(row);
        ProcessPendingEvents();
        wxRect rect;
        ASSERT_TRUE(List()->GetItemRect(row, rect));
        // The height is the middle of the row. The caller chooses x, because the column hit
        // matters: the mark column is where ticks are made.
        ASSERT_TRUE(ClickAt(List()->ClientToScreen(wxPoint(x, rect.y + rect.height / 2)), button));
    }

    // Move/Delete from the pop-up menu of a right click on the row, once chosen (after
    // Modify/Repeat), as a person chooses it: Down twice, Return. In the dialog Delete is clicked,
    // or Move and the account in the picker.
    void MoveOrDelete(const wxString& tier, const wxString& toAccount = wxString())
    {
        // Set by the lambda through its reference and read only after asking.Acted() has been
        // waited for.
        bool closed = false;
        ModalActor<MoveOrDeleteMovement> asking([&](MoveOrDeleteMovement& dialog) {
            // Checks that the dialog is about the row that was clicked, before anything is deleted
            // or moved.
            EXPECT_EQ(MoveOrDeleteField(dialog, MoveOrDeleteMovement::ID_PARTY), tier);
            // An empty account name means Delete; otherwise it is the account to move to.
            if (toAccount.empty()) {
                EXPECT_TRUE(PressButton(MoveOrDeleteButton(dialog, MoveOrDeleteMovement::ID_DELETE)));
            } else {
                // A second modal window opens from inside the first, so its actor is made before
                // Move is pressed.
                ModalActor<ChoixCompte> picker([&](ChoixCompte& accounts) {
                    const int index = PickerList(accounts)->FindString(toAccount, true);
                    ASSERT_NE(index, wxNOT_FOUND) << toAccount;
                    ASSERT_TRUE(ChooseListBoxItem(PickerList(accounts), index));
                    EXPECT_TRUE(PressButton(PickerButton(accounts, wxID_OK)));
                });
                EXPECT_TRUE(PressButton(MoveOrDeleteButton(dialog, MoveOrDeleteMovement::ID_MOVE)));
                EXPECT_TRUE(WaitUntil([&] { return picker.Acted(); })) << "no account picker";
            }
            closed = WaitUntil([&] { return !dialog.IsModal(); });
        });
        const long row = ListRowOf(tier);
        ASSERT_GE(row, 0) << tier;
        // Prepared before the right click that pops up the menu. The number is how many times Down
        // is pressed: 2 reaches Move/Delete, while the Modify step uses 1.
        PopUpChoice choice(2);
        // The row chosen first by a click, as a person does before a right click.
        ClickRow(tier, List()->GetColumnWidth(0) + 5, wxMOUSE_BTN_LEFT);
        // Exactly one row, and this one, must be selected before the right click, because the menu
        // offers other entries when several are.
        ASSERT_TRUE(WaitUntil([&] { return List()->GetSelectedItemCount() == 1 && List()->GetItemState(row, wxLIST_STATE_SELECTED) != 0; }));
        EXPECT_TRUE(ClickListRowAt(List(), row, 5, wxMOUSE_BTN_RIGHT));
        EXPECT_TRUE(choice.Chosen()) << "no menu popped up";
        EXPECT_TRUE(WaitUntil([&] { return asking.Acted(); })) << "Move/Delete did not open its dialog";
        EXPECT_TRUE(closed);
        EXPECT_TRUE(WaitHoldsTheKeys(frame));
    }

    // What SetProgramClock returned in SetUp, kept so that TearDown can put it back.
    ProgramClock previousClock;
};

// After Undo the row put back is the selected and current one: a click on another row then selects
// that row alone (it once added it, and the right click offered Totalize instead of Move/Delete).
TEST_F(AccountViewFollows, HeaderAndListFollowEveryChange)
{
    // Declared first so that it lasts through every step; its list of messages is checked at the
    // very end.
    MessageAnswers messages;
    // Opening balance 0. Engaged* = open debits - credits up to today: 780,00 + 63,40 + 25,00 -
    // 2450,00 = -1581,60; Projected = Reconciled - Engaged - To come = 1581,60. Totals: 868,40 and
    // 2450,00, Net 2450,00 - 868,40 = 1581,60.
    const Row salary{"Acme Employer", "", "2450,00", "2450,00", ""};
    // The running balance goes down the list: 2450,00 - 780,00 = 1670,00, then - 63,40 = 1606,60,
    // then - 25,00 = 1581,60. The last one equals the Net figure, as the opening balance is 0. Net
    // stands in the credit column, credits being the larger.
    ExpectShown({salary,
                 {"Landlord", "780,00", "", "1670,00", ""},
                 {"Grocer", "63,40", "", "1606,60", ""},
                 {"Pharmacy", "25,00", "", "1581,60", ""},
                 {"Totals Transactions: 4", "868,40", "2450,00", "", ""},
                 {"Net ", "", "1581,60", "", ""}},
                {"-1581,60", "0,00", "1581,60", "0,00"}, "view_follows_0");

    // Totals to-date at 5 December, asked by a click on the Engaged* caption: up to it 780,00 of
    // debits and 2450,00 of credits, a balance of 0 - 780,00 + 2450,00 = 1670,00.
    {
        ModalActor<ChoixDate> picker([&](ChoixDate& dialog) {
            ASSERT_TRUE(PickCalendarDate(PickerCalendar(dialog), wxDateTime(5, wxDateTime::Dec, 2026)));
            EXPECT_TRUE(PressButton(PickerButton(dialog, wxID_OK)));
        });
        // Clicked with the picker's actor already in place, since the date dialog opens from this
        // caption.
        ClickOn(BalanceText(frame, 0));
        ASSERT_TRUE(WaitUntil([&] { return picker.Acted() && frame->Display().TotalsToDateRow() >= 0; }));
    }
    // Put together from two translated pieces, so the expected text follows the language in use.
    const wxString balanceAt = _("Balance") + _(": ");
    // The new row falls between the 3rd and the 6th. It is no transaction: the count stays 4, and
    // neither the running balances nor the header change.
    ExpectShown({salary,
                 {"Landlord", "780,00", "", "1670,00", ""},
                 {"Totals to-date", "780,00", "2450,00", balanceAt + "1670,00", ""},
                 {"Grocer", "63,40", "", "1606,60", ""},
                 {"Pharmacy", "25,00", "", "1581,60", ""},
                 {"Totals Transactions: 4", "868,40", "2450,00", "", ""},
                 {"Net ", "", "1581,60", "", ""}},
                {"-1581,60", "0,00", "1581,60", "0,00"}, "view_follows_1_totals_to_date");

    // A check of 12,50 on 2 December, listed in its place: balance 2450,00 - 12,50 = 2437,50. Up to
    // the 5th: 792,50 of debits, 1657,50. Totals 880,90; Engaged -1569,10.
    Enter(2, "Baker", "12,50", "Check", "Food");
    // Each row below the new one drops by 12,50, the grocer from 1606,60 to 1594,10 for instance.
    // The Totals to-date row moves down one place, so the alternating colours are checked at new
    // positions too.
    ExpectShown({salary,
                 {"Baker", "12,50", "", "2437,50", ""},
                 {"Landlord", "780,00", "", "1657,50", ""},
                 {"Totals to-date", "792,50", "2450,00", balanceAt + "1657,50", ""},
                 {"Grocer", "63,40", "", "1594,10", ""},
                 {"Pharmacy", "25,00", "", "1569,10", ""},
                 {"Totals Transactions: 5", "880,90", "2450,00", "", ""},
                 {"Net ", "", "1569,10", "", ""}},
                {"-1569,10", "0,00", "1569,10", "0,00"}, "view_follows_2_insert");

    // A composite debit of 20,00 + 30,50 = 50,50 on 4 December: 1657,50 - 50,50 = 1607,00; up to
    // the 5th 843,00 of debits. Totals 931,40; Engaged -1518,60.
    {
        // Three modal windows are nested here: the entry, the composite amount and, through
        // AddLine, one dialog for each line. Each actor is made before the click that opens its
        // window.
        EntryDriver driver([&](MouvementCC& dialog) {
            ASSERT_TRUE(ClickDay(EntryParts(dialog).Calendar(), 4));
            ASSERT_TRUE(WaitUntil([&] { return EntryParts(dialog).ThirdPartyText()->IsEnabled(); }));
            ASSERT_TRUE(TypeInto(EntryParts(dialog).ThirdPartyText(), "Market"));
            ModalActor<CompositeAmount> composite([&](CompositeAmount& window) {
                ASSERT_TRUE(TypeInto(CompositeParts(&window).reference, "Market 4"));
                ASSERT_TRUE(ChooseRadioButton(CompositeParts(&window).debit));
                AddLine(window, "Fruit stall", "20,00");
                AddLine(window, "Cheese stall", "30,50");
                // The sum must be on screen before OK, so both lines are known to have been taken.
                ASSERT_TRUE(WaitUntil([&] { return CompositeParts(&window).total->GetValue() == "50,50"; }))
                    << CompositeParts(&window).total->GetValue();
                ClickOn(CompositeParts(&window).ok);
                WaitUntil([&] { return !window.IsModal(); });
            });
            ClickOn(EntryParts(dialog).CompositeButton());
            // The total has to arrive in the amount field of the entry, which shows that the
            // composite was handed back. No instrument or category is picked in the entry itself;
            // only the lines have them.
            ASSERT_TRUE(WaitUntil([&] { return composite.Acted() && EntryParts(dialog).AmountText()->GetValue() == "50,50"; }))
                << EntryParts(dialog).AmountText()->GetValue();
            // The entry must be the active window again after the composite one closes, or the
            // click on OK could come too early.
            ASSERT_TRUE(WaitUntil([&] { return dialog.IsActive() && EntryParts(dialog).OkButton()->IsEnabled(); }));
            ClickOn(EntryParts(dialog).OkButton());
            EXPECT_TRUE(WaitUntil([&] { return !dialog.IsModal(); }));
        });
        ClickOn(FrameControl<wxBitmapButton>(frame, Accounts::ID_NEW_TRANSACTION_BUTTON));
        EXPECT_TRUE(WaitUntil([&] { return driver.Acted(); }));
        EXPECT_TRUE(WaitHoldsTheKeys(frame));
    }
    // The composite is listed as one row for its whole amount, so the count goes from 5 to 6 and
    // not to 7. The rows below drop by 50,50: 1594,10 becomes 1543,60.
    ExpectShown({salary,
                 {"Baker", "12,50", "", "2437,50", ""},
                 {"Landlord", "780,00", "", "1657,50", ""},
                 {"Market", "50,50", "", "1607,00", ""},
                 {"Totals to-date", "843,00", "2450,00", balanceAt + "1607,00", ""},
                 {"Grocer", "63,40", "", "1543,60", ""},
                 {"Pharmacy", "25,00", "", "1518,60", ""},
                 {"Totals Transactions: 6", "931,40", "2450,00", "", ""},
                 {"Net ", "", "1518,60", "", ""}},
                {"-1518,60", "0,00", "1518,60", "0,00"}, "view_follows_3_composite");

    // Modify: the rent becomes 790,00. Up to the 5th 853,00 of debits, 1597,00; Totals 941,40;
    // Engaged -1508,60.
    {
        // The entry dialog answered by keys: Tab to the amount, the new figure over the old, Return.
        bool saved = false;
        EntryDriver driver([&](MouvementCC& dialog) {
            ASSERT_TRUE(WaitReadyForInput(dialog));
            // At most 40 presses, so a focus that goes round without reaching the amount ends in
            // the failed check below and not in an endless loop.
            for (int press = 0; press < 40 && wxWindow::FindFocus() != EntryParts(dialog).AmountText(); ++press) {
                wxWindow* before = wxWindow::FindFocus();
                ASSERT_TRUE(PressRealKey(WXK_TAB));
                // Each press must have moved the focus before the next is sent; otherwise the loop
                // would judge by a stale focus. The message names the control where it got stuck.
                ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() != before; }))
                    << (before ? before->GetClassInfo()->GetClassName() : L"none") << " "
                    << (before ? before->GetName() : wxString());
            }
            ASSERT_EQ(wxWindow::FindFocus(), EntryParts(dialog).AmountText());
            ASSERT_TRUE(PressRealKey('a', wxMOD_CONTROL));
            wxUIActionSimulator().Text("790,00");
            // Return is sent only after the field holds the whole new figure, as the keys arrive
            // one after another.
            ASSERT_TRUE(WaitUntil([&] { return EntryParts(dialog).AmountText()->GetValue() == "790,00"; }))
                << EntryParts(dialog).AmountText()->GetValue();
            ASSERT_TRUE(WaitUntil([&] { return EntryParts(dialog).OkButton()->IsEnabled(); }));
            // Return ends the dialog on its press: no release reaches it to wait on.
            wxUIActionSimulator().Char(WXK_RETURN);
            saved = WaitUntil([&] { return !dialog.IsModal(); });
        });
        // Modify, the first entry of the row's pop-up menu, chosen by keys after a real right click.
        const long row = ListRowOf("Landlord");
        ASSERT_GE(row, 0);
        PopUpChoice choice(1);
        ClickRow("Landlord", List()->GetColumnWidth(0) + 5, wxMOUSE_BTN_LEFT);
        ASSERT_TRUE(WaitUntil([&] { return List()->GetSelectedItemCount() == 1 && List()->GetItemState(row, wxLIST_STATE_SELECTED) != 0; }));
        EXPECT_TRUE(ClickListRowAt(List(), row, 5, wxMOUSE_BTN_RIGHT));
        EXPECT_TRUE(choice.Chosen()) << "no menu popped up";
        EXPECT_TRUE(WaitUntil([&] { return driver.Acted(); })) << "Modify did not open the entry";
        EXPECT_TRUE(saved) << "Return did not save the entry";
        EXPECT_TRUE(WaitHoldsTheKeys(frame));
    }
    // Kept in a variable because Undo must later bring back exactly this list. The rent's extra
    // 10,00 lowers the balances from its row down: 1657,50 becomes 1647,50 and 1518,60 becomes
    // 1508,60.
    const std::vector<Row> modified{salary,
                                    {"Baker", "12,50", "", "2437,50", ""},
                                    {"Landlord", "790,00", "", "1647,50", ""},
                                    {"Market", "50,50", "", "1597,00", ""},
                                    {"Totals to-date", "853,00", "2450,00", balanceAt + "1597,00", ""},
                                    {"Grocer", "63,40", "", "1533,60", ""},
                                    {"Pharmacy", "25,00", "", "1508,60", ""},
                                    {"Totals Transactions: 6", "941,40", "2450,00", "", ""},
                                    {"Net ", "", "1508,60", "", ""}};
    ExpectShown(modified, {"-1508,60", "0,00", "1508,60", "0,00"}, "view_follows_4_modify");

    // Delete the baker's check: up to the 5th 840,50 of debits, 1609,50; Totals 928,90; Engaged
    // -1521,10.
    MoveOrDelete("Baker");
    // The balances below the removed row rise by its 12,50: the rent's from 1647,50 to 1660,00 and
    // the pharmacy's from 1508,60 to 1521,10.
    ExpectShown({salary,
                 {"Landlord", "790,00", "", "1660,00", ""},
                 {"Market", "50,50", "", "1609,50", ""},
                 {"Totals to-date", "840,50", "2450,00", balanceAt + "1609,50", ""},
                 {"Grocer", "63,40", "", "1546,10", ""},
                 {"Pharmacy", "25,00", "", "1521,10", ""},
                 {"Totals Transactions: 5", "928,90", "2450,00", "", ""},
                 {"Net ", "", "1521,10", "", ""}},
                {"-1521,10", "0,00", "1521,10", "0,00"}, "view_follows_5_delete");

    // Undo puts it back: the list as after the Modify.
    EXPECT_TRUE(PressButton(FrameControl<wxButton>(frame, Accounts::ID_UNDO_BUTTON)));
    ExpectShown(modified, {"-1508,60", "0,00", "1508,60", "0,00"}, "view_follows_6_undo");
    // The row put back is the one selected, whatever the Delete left selected.
    std::vector<wxString> selectedAfterUndo;
    // Starting from -1 includes row 0 in the search, and all selected rows are collected, not just
    // the first.
    for (long row = List()->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
         row = List()->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        selectedAfterUndo.push_back(List()->GetItemText(row, kThirdPartyColumn));
    // Comparing the whole vector also fails when a second row is still selected beside the one put
    // back.
    EXPECT_EQ(selectedAfterUndo, std::vector<wxString>{"Baker"});

    // The pharmacy's 25,00 moved to the savings account: Totals 916,40, Net and Engaged 1533,60.
    MoveOrDelete("Pharmacy", "Livret");
    // Unchanged by the Move, since the pharmacy's 10 December lies after the 5th. Totals falls to
    // 941,40 - 25,00 = 916,40, and Net rises to 2450,00 - 916,40 = 1533,60.
    const Row totalsToDate{"Totals to-date", "853,00", "2450,00", balanceAt + "1597,00", ""};
    const Row totals{"Totals Transactions: 5", "916,40", "2450,00", "", ""};
    const Row net{"Net ", "", "1533,60", "", ""};
    ExpectShown({salary,
                 {"Baker", "12,50", "", "2437,50", ""},
                 {"Landlord", "790,00", "", "1647,50", ""},
                 {"Market", "50,50", "", "1597,00", ""},
                 totalsToDate,
                 {"Grocer", "63,40", "", "1533,60", ""},
                 totals,
                 net},
                {"-1533,60", "0,00", "1533,60", "0,00"}, "view_follows_7_move");

    // Three ticks in the Rec column (a click selects the row, a right click ticks it). The salary:
    // Reconciled 2450,00, Engaged 12,50 + 790,00 + 50,50 + 63,40 = 916,40, Projected 2450,00 -
    // 916,40 = 1533,60. The rent: Reconciled 1660,00, Engaged 126,40. The grocer: Reconciled
    // 1596,60, Engaged 63,00. Projected stays 1533,60.
    const int markX = (frame->Display().ClickRanges().mark->left + frame->Display().ClickRanges().mark->right) / 2;
    // The headers add up from tick to tick, so the order of the entries matters. After the third,
    // the 63,00 still engaged is the baker's 12,50 and the market's 50,50, which stay without a
    // mark.
    const struct {
        const char* tier;
        Header header;
    } ticks[] = {
        {"Acme Employer", {"916,40", "0,00", "1533,60", "2450,00"}},
        {"Landlord", {"126,40", "0,00", "1533,60", "1660,00"}},
        {"Grocer", {"63,00", "0,00", "1533,60", "1596,60"}},
    };
    // Same rows as after the Move, but not const: the loop adds the marks. A tick changes no
    // amount, balance or total in the list, only the mark column and the header.
    std::vector<Row> rows{{"Acme Employer", "", "2450,00", "2450,00", ""},
                          {"Baker", "12,50", "", "2437,50", ""},
                          {"Landlord", "790,00", "", "1647,50", ""},
                          {"Market", "50,50", "", "1597,00", ""},
                          totalsToDate,
                          {"Grocer", "63,40", "", "1533,60", ""},
                          totals,
                          net};
    for (const auto& tick : ticks) {
        // The left click makes this row the selected one before the right click, which does the
        // ticking.
        ClickRow(tick.tier, markX, wxMOUSE_BTN_LEFT);
        ClickRow(tick.tier, markX, wxMOUSE_BTN_RIGHT);
        // Earlier marks stay in rows, so each round also checks that the previous ticks are still
        // shown.
        for (Row& row : rows)
            if (row.text == tick.tier)
                row.mark = "r";
        // The joined name is a temporary that lives until ExpectShown returns, so the pointer must
        // not be kept beyond the call.
        ExpectShown(rows, tick.header, (wxString("view_follows_8_tick_") + tick.tier).c_str());
    }
    // None or one message box is accepted over the whole run; a second fails the test and all
    // their texts are printed.
    EXPECT_TRUE(messages.messages.empty() || messages.messages.size() == 1)
        << testing::PrintToString(messages.messages);
}

} // namespace
