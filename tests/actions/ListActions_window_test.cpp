// The transaction list's commands on a real account: Modify from a right click, and the marks
// ticked in the Rec column or through the toggle, as a person sees them in the list and the base.
#include <gtest/gtest.h>

#include <functional>

#include <wx/button.h>
#include <wx/menu.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/timer.h>
#include <wx/wxsqlite3.h>

#include "view/ListMenu.h"
#include "actions/MoveOrDeleteMovement.h"
#include "view/ChoixCompte.h"
#include "support/seed_accounts.h"
#include "support/AccountPickerParts.h"
#include "support/MoveOrDeleteParts.h"
#include "app/Accounts.h"
#include "entry/entry_window_support.h"
#include "store/amounts.h"
#include "store/movement_rows.h"
#include "store/text_dates.h"
#include "support/EntryDialogParts.h"
#include "support/ModalActor.h"
#include "support/DatePicker.h"
#include "support/FixedToday.h"
#include "support/ModalWatch.h"
#include "support/RealInput.h"
#include "support/SeededBookTest.h"
#include "support/StartUpFixture.h"
#include "support/WaitFor.h"
#include "view/TransactionListCtrl.h"
#include "store/balances.h"
#include "support/values.h"
#include "support/WindowParts.h"

namespace {

// Fixture for the tests on a current account. SetUp writes four movements into the bases, then
// starts the program again on them, and each test works through the list with the helpers below:
// Select sets the selection, RightClick or SentRightClick acts on a row, and Modify goes from the
// row's menu into the entry dialog. Results are then read twice, as cell text in the list and as
// stored values in the base, and BalancesMatchTheBase compares the shown balances with a fresh
// computation. The helpers that wait for a menu or dialog must be set up before the click that
// opens it.
class ListActions : public SeededBookTest {
protected:
    void SetUp() override
    {
        // Taken from fixedToday, which is built with the fixture and so is already in force here.
        // With 15 June as today, the rows below fall on 10, 11, 12 and 13 June.
        today = fixedToday.Day();
        wxSQLite3Database annual;
        wxSQLite3Database general;
        // A fatal failure inside a helper ends just that helper, so the macro is what stops SetUp
        // before it seeds bases that did not open.
        ASSERT_NO_FATAL_FAILURE(StartFirstAndOpenBases("Courant", "Checking", annual, general));
        annual.ExecuteUpdate("INSERT INTO Categories (Categorie) VALUES ('Alimentation'), ('Loisirs')");
        const struct {
            int daysBack;
            const char* direction;
            const char* cents;
            const char* tier;
            const char* mark;
            const char* note;
        } rows[] = {{5, "C", "250000", "Employeur", "R-01", "salaire"},
                    {4, "D", "1250", "Boulangerie", "", "pain"},
                    {3, "D", "4550", "Garage", "", "vidange"},
                    {2, "D", "1234", "Pharmacie", "", ""}};
        // Employeur is the one credit and carries the mark R-01; the three debits start unmarked.
        // The tests count on both facts, and on each tier appearing once, since rows are looked up
        // by tier.
        for (const auto& row : rows)
            SeedMovement(annual, general, row.tier,
                         {"Courant", DaysBefore(today, row.daysBack), row.direction, row.cents, row.tier, "Loisirs",
                          row.mark, row.note, "", ""});
        // Shown, as a person meets it, to click its rows.
        ASSERT_NO_FATAL_FAILURE(StartAgainShown(annual, general));
        // The seeded rows belong to Courant, so the tests make sense just when the program has
        // come up on that account.
        ASSERT_EQ(frame->Display().CurrentAccount(), "Courant");
    }

    // Leaves the given row as the sole selected one, or no row at all when row is -1.
    void Select(long row)
    {
        // A state of 0 under the SELECTED mask clears the selection and leaves the row's other
        // states, such as focus, alone.
        for (long other = 0; other < List()->GetItemCount(); ++other)
            List()->SetItemState(other, 0, wxLIST_STATE_SELECTED);
        if (row >= 0)
            List()->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    }

    void RightClick(long row, int x) { EXPECT_TRUE(ClickListRowAt(List(), row, x, wxMOUSE_BTN_RIGHT)); }

    // Still sent rather than clicked: a real right click selects its row, so the question asked
    // when no row is selected cannot be reached by one.
    void SentRightClick(long row, int x)
    {
        wxListEvent click(wxEVT_LIST_ITEM_RIGHT_CLICK, Accounts::ID_TRANSACTION_LIST);
        click.SetEventObject(List());
        // The event carries the row and the x position itself, as the mouse is not involved. x
        // decides which column is meant; the y of 10 is just a filler inside the point.
        click.m_itemIndex = row;
        click.m_pointDrag = wxPoint(x, 10);
        // The handler runs inside this call, so a message box it opens is answered before the call
        // returns. Events it queued are run by the next line, before the test looks at the
        // results.
        frame->ProcessWindowEvent(click);
        ProcessPendingEvents();
    }

    // The row's pop-up menu, from a right click on its first column, and its entry chosen by keys.
    void ChooseFromRowMenu(long row, int downPresses)
    {
        Select(row);
        // Has to exist before the click: a pop-up menu holds the program until it is closed, so
        // keys prepared afterwards would come too late. One press reaches the first entry, two the
        // second.
        PopUpChoice choice(downPresses);
        RightClick(row, 5);
        EXPECT_TRUE(choice.Chosen()) << "no menu popped up";
    }

    // Middle of the Rec column, worked out from the display's current click ranges at each call: a
    // column from 400 to 440 gives 420. The mark range must be present, as it is read without a
    // check.
    int MarkX() const
    {
        return (frame->Display().ClickRanges().mark->left + frame->Display().ClickRanges().mark->right) / 2;
    }

    void Modify(long row, const std::function<void(MouvementCC&)>& action)
    {
        // Created before the menu is used, because the dialog it acts on is modal and the action
        // must run while that dialog is open. The action has to close the dialog itself, by OK or
        // Cancel.
        EntryDriver driver(action);
        ChooseFromRowMenu(row, 1);
        EXPECT_TRUE(WaitFor([&] { return driver.Acted(); })) << "the entry dialog was not shown";
    }

    // Computes the balances again from the base on disk, with the same day and opening balance as
    // the display, so a difference points to the list's running figures or to what was stored. It
    // covers Courant alone.
    bool BalancesMatchTheBase()
    {
        return frame->Display().ShownFigures().balances ==
               ComputeBalances(*AnnualOnDisk(frame), "Courant", frame->TheBooks().Exercise().Today(), frame->Display().OpeningBalance());
    }

    // Formats expected amounts with the user's own separator setting, so that comparisons with
    // cell text hold whichever separator is in force.
    wxString Amount(long long cents) const { return MoneyTextOrBlank(Money(cents), frame->TheBooks().Preferences().CommaSeparator()); }

    // Mid-year, so that every seeded row and the totals-to-date day fall in the same exercise.
    FixedToday fixedToday{wxDateTime(15, wxDateTime::Jun, 2026)};
    wxDateTime today;
};

TEST_F(ListActions, ModifyNoteOnlyRewritesTheNoteCell)
{
    const long row = RowOf("Boulangerie");
    ASSERT_GE(row, 0);
    // A copy of the figures, not a reference, so it still holds the old balances after the edit.
    const Balances before = frame->Display().ShownFigures().balances;
    Modify(row, [&](MouvementCC& dialog) {
        EXPECT_EQ(EntryParts(dialog).NoteText()->GetValue(), "pain");
        EXPECT_TRUE(TypeInto(EntryParts(dialog).NoteText(), "pain d'epices"));
        ClickButton(EntryParts(dialog).OkButton());
    });
    // The same row number is used after the edit because the date did not change. In this list
    // column 1 is the date, 5 the tier, 6 the debit, 7 the credit, 9 the mark and 11 the note.
    EXPECT_EQ(List()->GetItemText(row, 11), "pain d'epices");
    EXPECT_EQ(List()->GetItemText(row, 5), "Boulangerie");
    EXPECT_EQ(List()->GetItemText(row, 6), Amount(1250));
    EXPECT_EQ(Stored("Boulangerie", "Note"), "pain d'epices");
    EXPECT_EQ(frame->Display().ShownFigures().balances, before);
}

// Raises a debit from 1250 to 1300, which must show in the cell, in the stored Montant and in
// balances that are 50 lower where the row counts.
TEST_F(ListActions, ModifyAmountAdjustsCellAndBalances)
{
    const long row = RowOf("Boulangerie");
    Modify(row, [&](MouvementCC& dialog) {
        EXPECT_TRUE(TypeInto(EntryParts(dialog).AmountText(), Amount(1300)));
        ClickButton(EntryParts(dialog).OkButton());
    });
    EXPECT_EQ(List()->GetItemText(row, 6), Amount(1300));
    EXPECT_EQ(Stored("Boulangerie", "Montant"), "1300");
    EXPECT_TRUE(BalancesMatchTheBase());
}

TEST_F(ListActions, ModifyByACreditInstrumentMovesTheAmountToCredit)
{
    const long row = RowOf("Boulangerie");
    Modify(row, [&](MouvementCC& dialog) {
        // The two instrument lists run in parallel: the position of the stored name gives the
        // label to pick in the dialog. The check for wxNOT_FOUND comes first, since that value is
        // no usable index.
        const int index = frame->TheBooks().Lists().InstrumentNames().Index("Deposit Check or Cash");
        ASSERT_NE(index, wxNOT_FOUND);
        ASSERT_TRUE(ChooseInList(EntryParts(dialog).InstrumentList(), frame->TheBooks().Lists().InstrumentLabels()[index]));
        ClickButton(EntryParts(dialog).OkButton());
    });
    // The amount stays 1250 and changes sides: the debit cell empties, the credit cell fills and
    // the stored direction turns from D to C.
    EXPECT_EQ(List()->GetItemText(row, 6), "");
    EXPECT_EQ(List()->GetItemText(row, 7), Amount(1250));
    EXPECT_EQ(Stored("Boulangerie", "DebitCredit"), "C");
    EXPECT_TRUE(BalancesMatchTheBase());
}

TEST_F(ListActions, CancelLeavesRowBaseAndBalances)
{
    const long row = RowOf("Boulangerie");
    const Balances before = frame->Display().ShownFigures().balances;
    Modify(row, [&](MouvementCC& dialog) {
        // A changed amount is typed first, so that Cancel has something to throw away; leaving the
        // dialog untouched would prove nothing.
        EXPECT_TRUE(TypeInto(EntryParts(dialog).AmountText(), Amount(9900)));
        ClickButton(EntryParts(dialog).CancelButton());
    });
    EXPECT_EQ(List()->GetItemText(row, 6), Amount(1250));
    EXPECT_EQ(Stored("Boulangerie", "Montant"), "1250");
    EXPECT_EQ(frame->Display().ShownFigures().balances, before);
}

TEST_F(ListActions, DateChangeRedisplaysTheAccount)
{
    const long row = RowOf("Boulangerie");
    // Moves the row from 11 to 14 June. The check on the year matters if the fixed day is ever set
    // to 1 January: the day before would then lie in the previous year, and today is used instead.
    wxDateTime day = today - wxDateSpan::Days(1);
    if (day.GetYear() != today.GetYear())
        day = today;
    Modify(row, [&](MouvementCC& dialog) {
        PickDay(dialog, day);
        ClickButton(EntryParts(dialog).OkButton());
    });
    EXPECT_EQ(Stored("Boulangerie", "DateOperation"), day.FormatISODate());
    // Looked up again by tier, because the new date puts the row later than Garage and Pharmacie
    // and the old row number may now belong to another movement.
    const long shown = RowOf("Boulangerie");
    ASSERT_GE(shown, 0);
    EXPECT_EQ(List()->GetItemText(shown, 1), IsoToDisplayDate(day.FormatISODate(), frame->TheBooks().Preferences().DateOrder()));
    EXPECT_TRUE(BalancesMatchTheBase());
}

TEST_F(ListActions, NotModifiableAccountOpensNoDialog)
{
    // An account closed in the base: the display reads it as not modifiable.
    AnnualOnDisk(frame)->ExecuteUpdate("UPDATE ComptesCourants SET Modifiable = 'N' WHERE Compte = 'Courant'");
    // The base was changed behind the program's back, so the account is displayed again to make it
    // read the new Modifiable value.
    frame->DisplayChosenAccount("Courant");
    ASSERT_FALSE(frame->Display().AccountModifiable());
    // The message box is the one dialog expected here, so an entry dialog opening as well would
    // fail the test. Describe just words the failure report; it is not compared with the text of
    // the box.
    wxTEST_DIALOG(ChooseFromRowMenu(RowOf("Boulangerie"), 1),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Describe("Account is not modifiable"));
}

TEST_F(ListActions, RecColumnTicksAndClearsTheOneSelectedRow)
{
    const long row = RowOf("Pharmacie");
    // The button starts disabled although Employeur already bears R-01: a validated mark does not
    // count as a tick waiting to be validated.
    ASSERT_FALSE(PartOf<wxButton>(frame, Accounts::ID_VALIDATE_BUTTON)->IsEnabled());
    const Money reconciled = frame->Display().ShownFigures().balances.reconciled;
    Select(row);
    RightClick(row, MarkX());
    EXPECT_EQ(List()->GetItemText(row, 9), "r");
    EXPECT_EQ(Stored("Pharmacie", "Rapprochement"), "r");
    // Ticking a debit takes its amount off the reconciled balance: from 250000, say, it would go
    // to 248766.
    EXPECT_EQ(frame->Display().ShownFigures().balances.reconciled, reconciled - Money(1234));
    EXPECT_TRUE(PartOf<wxButton>(frame, Accounts::ID_VALIDATE_BUTTON)->IsEnabled());
    EXPECT_EQ(PartOf<wxButton>(frame, Accounts::ID_VALIDATE_BUTTON)->GetBackgroundColour(), wxColour(140, 240, 140));
    EXPECT_TRUE(BalancesMatchTheBase());

    // The second click on the same cell must undo the first in the list, in the base and on the
    // button, which goes back to disabled as no tick is left.
    Select(row);
    RightClick(row, MarkX());
    EXPECT_EQ(List()->GetItemText(row, 9), "");
    EXPECT_EQ(Stored("Pharmacie", "Rapprochement"), "");
    EXPECT_FALSE(PartOf<wxButton>(frame, Accounts::ID_VALIDATE_BUTTON)->IsEnabled());
    EXPECT_TRUE(BalancesMatchTheBase());
}

TEST_F(ListActions, ValidatedMarkIsAskedAboutBeforeItGoes)
{
    const long row = RowOf("Employeur");
    // With no row selected the handler asks before removing a validated mark. No must leave R-01
    // in both places, and Yes must clear it in both; the No case runs first because it needs the
    // mark still there.
    Select(-1);
    wxTEST_DIALOG(SentRightClick(row, MarkX()), wxExpectModal<wxMessageDialog>(wxID_NO).Describe("validated?"));
    EXPECT_EQ(Stored("Employeur", "Rapprochement"), "R-01");
    EXPECT_EQ(List()->GetItemText(row, 9), "R-01");

    wxTEST_DIALOG(SentRightClick(row, MarkX()), wxExpectModal<wxMessageDialog>(wxID_YES).Describe("validated?"));
    EXPECT_EQ(Stored("Employeur", "Rapprochement"), "");
    EXPECT_EQ(List()->GetItemText(row, 9), "");
    EXPECT_TRUE(BalancesMatchTheBase());
}

TEST_F(ListActions, WithTotalsToDateShownOnlyTheClickedRowChanges)
{
    // 12 June, so the three older movements are included in the totals and Pharmacie, on 13 June,
    // is not. That puts the totals row between two transactions.
    const wxDateTime day = today - wxDateSpan::Days(3);
    wxTEST_DIALOG(frame->Display().ToggleTotalsToDate(), PickDate(day).Describe("the last included date"));
    ProcessPendingEvents();
    long totals = -1;
    for (long row = 0; row < List()->GetItemCount(); ++row)
        if (List()->Rows().GetItemKind(row) == RowKind::TotalsToDate)
            totals = row;
    // Must be above 0 and not just found, so that the row before it exists.
    ASSERT_GT(totals, 0);
    ASSERT_EQ(frame->Display().TotalsToDateRow(), totals);
    // The row just before the totals row and the one after it.
    const long above = totals - 1;
    const long below = totals + 1;
    // The totals row takes a list position without being a movement, so positions after it no
    // longer match a plain count of transactions. Marking one neighbour and checking both shows
    // whether the click hit the right movement.
    ASSERT_EQ(List()->Rows().GetItemKind(above), RowKind::Transaction);
    ASSERT_EQ(List()->Rows().GetItemKind(below), RowKind::Transaction);
    // Ordinals are noted before the click, so that the base is asked about these two movements by
    // key and not by their place in the list.
    const wxString aboveOrdinal = List()->GetItemText(above, 0);
    const wxString belowOrdinal = List()->GetItemText(below, 0);
    Select(-1);
    RightClick(above, MarkX());
    const auto mark = [this](const wxString& ordinal) {
        // Opens the base anew at each call, so it reads what was really stored. A missing row
        // gives <gone>, which cannot be mistaken for an empty mark.
        BaseOnDisk onDisk = AnnualOnDisk(frame);
        wxSQLite3Statement query =
            onDisk->PrepareStatement("SELECT Rapprochement FROM Mouvements WHERE Ordinal = ?");
        query.Bind(1, ordinal);
        wxSQLite3ResultSet rows = query.ExecuteQuery();
        return rows.NextRow() ? rows.GetAsString(0) : wxString("<gone>");
    };
    EXPECT_EQ(mark(aboveOrdinal), "r");
    EXPECT_EQ(mark(belowOrdinal), "");
    EXPECT_EQ(List()->GetItemText(above, 9), "r");
    EXPECT_EQ(List()->GetItemText(below, 9), "");

    // The totals row itself is no transaction: a click in its Rec column changes nothing.
    const wxString text = List()->GetItemText(totals, 9);
    RightClick(totals, MarkX());
    EXPECT_EQ(List()->GetItemText(totals, 9), text);
}

// The labels of the menu a right click pops up, empty when none.
std::vector<wxString> MenuOf(const std::function<void()>& click)
{
    std::vector<wxString> labels;
    bool shown = false;
    // While this presenter is in place the menu is handed to the lambda instead of being shown, so
    // nothing waits for a choice. Labels are copied out at once, as the menu may not outlive the
    // call.
    ListMenuPresenter previous = SetListMenuPresenter([&](wxWindow*, wxMenu& menu, const wxPoint&) {
        shown = true;
        for (const wxMenuItem* item : menu.GetMenuItems())
            labels.push_back(item->GetItemLabelText());
    });
    click();
    // The lambda refers to local variables of this function, so the previous presenter must be
    // back before they go out of scope.
    SetListMenuPresenter(previous);
    // A marker label keeps a click that opened no menu distinct from one that opened a menu
    // without entries.
    if (!shown)
        labels.push_back("<no menu>");
    return labels;
}

TEST_F(ListActions, RightClickMenusFollowTheSelection)
{
    using Labels = std::vector<wxString>;
    const long row = RowOf("Garage");
    Select(row);
    EXPECT_EQ(MenuOf([&] { RightClick(row, 5); }), (Labels{"Modify/Repeat", "Move/Delete", "Account to account"}));

    // Adds a second row to the selection without clearing the first, which Select would do.
    List()->SetItemState(RowOf("Pharmacie"), wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
    EXPECT_EQ(MenuOf([&] { RightClick(row, 5); }), (Labels{"Totalize"}));
    // Two rows selected and a click in the Rec column: the menu, no toggle.
    EXPECT_EQ(MenuOf([&] { RightClick(row, MarkX()); }), (Labels{"Totalize"}));
    EXPECT_EQ(List()->GetItemText(row, 9), "");

    // A composite summary row.
    Select(row);
    // Written into the list cell and not into the base: the Category text is enough to make the
    // display treat the row as a summary. It is translated so that it matches in whatever language
    // the program runs.
    List()->SetItem(row, 10, wxGetTranslation("Grouped debits"));
    EXPECT_EQ(MenuOf([&] { RightClick(row, 5); }), (Labels{"Modify", "Delete/Ungroup"}));

    // Right of the Category column on a plain row: nothing at all.
    const long plain = RowOf("Pharmacie");
    Select(plain);
    EXPECT_EQ(MenuOf([&] { RightClick(plain, frame->Display().ClickRanges().category->right + 5); }),
              (Labels{"<no menu>"}));
}

// The program started on a stocks account, no other list shown before: a right click in each
// column acts on what that column shows. Rec (right of Category there) toggles the row's mark in
// MouvementsTitres; every other column opens the row's menu; no click marks a row it does not point at.
class StocksListClicks : public SeededBookTest {
protected:
    void SetUp() override
    {
        wxSQLite3Database annual;
        wxSQLite3Database general;
        ASSERT_NO_FATAL_FAILURE(StartFirstAndOpenBases("Courant", "Checking", annual, general));
        // Ranked first: the program starts on it.
        AddStocksAccount(annual, -1);
        // Fixed ordinals let the tests compare all the marks as one text. The two rows differ in
        // operation and date, the dividend being the later.
        annual.ExecuteUpdate("INSERT INTO MouvementsTitres (Ordinal, Compte, DateOperation, Operation, Titre, Nombre, "
                             "CoutTitres, Frais, Cours, Categorie, Rapprochement, Note, Dividends) VALUES "
                             "(901, 'Bourse', '2026-03-02', 'Buy', 'ACME', 10, 125000, 500, 125, 'Shares', '', '', 0), "
                             "(902, 'Bourse', '2026-04-07', 'Dividends', 'ACME', 0, 0, 0, 0, 'Shares', '', '', 3200)");
        ASSERT_NO_FATAL_FAILURE(StartAgainShown(annual, general));
        ASSERT_EQ(frame->Display().CurrentAccount(), "Bourse");
        ASSERT_TRUE(frame->Display().StocksShown());
        ASSERT_EQ(List()->GetItemCount(), 2);
    }

    // Gives each movement as ordinal:mark, joined by bars, such as 901:|902:r when just the second
    // is ticked. COALESCE is needed because joining text with NULL gives NULL in SQLite, which
    // would lose the ordinal too.
    wxString StoredMarks()
    {
        BaseOnDisk onDisk = AnnualOnDisk(frame);
        wxSQLite3ResultSet rows =
            onDisk->ExecuteQuery("SELECT Ordinal || ':' || COALESCE(Rapprochement, '') FROM MouvementsTitres ORDER BY Ordinal");
        wxString marks;
        while (rows.NextRow())
            marks += (marks.empty() ? "" : "|") + rows.GetAsString(0);
        return marks;
    }

    // A real right click on the row, the row alone chosen first (as the click itself chooses it).
    void RightClickOn(long row, int x)
    {
        // One pass selects the wanted row and clears the others, so the click meets a single
        // selection and not the menu for several rows.
        for (long other = 0; other < List()->GetItemCount(); ++other)
            List()->SetItemState(other, other == row ? wxLIST_STATE_SELECTED : 0, wxLIST_STATE_SELECTED);
        EXPECT_TRUE(ClickListRowAt(List(), row, x, wxMOUSE_BTN_RIGHT));
    }

    FixedToday fixedToday{wxDateTime(15, wxDateTime::Jun, 2026)};
};

TEST_F(StocksListClicks, EachColumnActsOnWhatItShows)
{
    using Labels = std::vector<wxString>;
    const Labels rowMenu{"Modify/Repeat", "Move/Delete", "Account to account"};
    const long row = 1; // the dividend
    int left = 0;
    for (int column = 0; column < List()->GetColumnCount(); ++column) {
        wxListItem heading;
        heading.SetMask(wxLIST_MASK_TEXT);
        List()->GetColumn(column, heading);
        const int width = List()->GetColumnWidth(column);
        // The middle of the column, from the widths added up so far: widths of 40 and 100 give 20
        // and then 90. The width is added before the skip below, so that hidden columns still
        // count towards the next position.
        const int x = left + width / 2;
        left += width;
        // A column that is almost closed, or whose middle lies beyond the visible part of the
        // list, cannot be clicked reliably and is passed over.
        if (width < 8 || x >= List()->GetClientSize().x)
            continue;
        const wxString before = StoredMarks();
        const bool rec = heading.GetText() == "Rec";
        if (rec) {
            RightClickOn(row, x);
            // Waits on the base for the whole text, so a tick that landed on 901 instead of 902
            // fails as surely as a missing one.
            EXPECT_TRUE(WaitFor([&] { return StoredMarks() == "901:|902:r"; })) << StoredMarks();
            EXPECT_EQ(List()->GetItemText(row, column), "r");
            // Again: the mark goes.
            RightClickOn(row, x);
            // Returns the marks to their starting state, so the columns tested after Rec begin
            // from the same base.
            EXPECT_TRUE(WaitFor([&] { return StoredMarks() == "901:|902:"; })) << StoredMarks();
        } else {
            EXPECT_EQ(MenuOf([&] { RightClickOn(row, x); }), rowMenu) << heading.GetText();
            EXPECT_EQ(StoredMarks(), before) << heading.GetText();
        }
    }
    // Without any column width the loop would check nothing and still pass; this makes that case
    // fail.
    EXPECT_GT(left, 0);
}

TEST_F(ListActions, NewUserTicksThreeRowsAndEditsAnAmount)
{
    for (const char* tier : {"Boulangerie", "Garage", "Pharmacie"}) {
        // Clears the row ticked in the previous turn, since a right click in Rec with several rows
        // selected opens the Totalize menu and toggles nothing.
        Select(-1);
        RightClick(RowOf(tier), MarkX());
    }
    EXPECT_TRUE(PartOf<wxButton>(frame, Accounts::ID_VALIDATE_BUTTON)->IsEnabled());
    // Three, although four rows now bear a mark: the validated R-01 is not a tick.
    EXPECT_EQ(frame->Display().TickCount(), 3);
    Modify(RowOf("Garage"), [&](MouvementCC& dialog) {
        EXPECT_TRUE(TypeInto(EntryParts(dialog).AmountText(), Amount(5000)));
        ClickButton(EntryParts(dialog).OkButton());
    });
    EXPECT_EQ(List()->GetItemText(RowOf("Garage"), 6), Amount(5000));
    // Editing the amount from 4550 to 5000 must not cost the row its tick.
    EXPECT_EQ(List()->GetItemText(RowOf("Garage"), 9), "r");
    EXPECT_TRUE(BalancesMatchTheBase());
    SaveWindowPng(frame, "list_three_ticked_one_edited");
}

// An old row's stored date that reads as no date is shown as its text falls and goes back to the
// base unchanged when something else of the row is edited; an empty one takes the day picked.
TEST_F(ListActions, AnEditKeepsAStoredDateThatReadsAsNone)
{
    struct Case {
        const char* tier;
        const char* stored;
        const char* shown; // days first, as a first start shows dates
        long long cents;
    };
    // One date lacks its day, so its day part shows empty before the first dash; one is well
    // formed but names a day February does not have; one is empty. The amounts repeat the seeded
    // ones, for the row built by hand further down.
    const Case cases[] = {{"Boulangerie", "2026-02", "-02-2026", 1250},
                          {"Garage", "2026-02-30", "30-02-2026", 4550},
                          {"Pharmacie", "", "", 1234}};
    // Read now, because the frame that knows the path is destroyed before the base is opened.
    const wxString annualFile = frame->TheBooks().Bases().AnnualBaseFile();
    CloseProgram(frame);
    // The base is changed after the program has fully gone, so that the two do not work on the
    // file at once.
    ASSERT_TRUE(WaitDestroyed(frame));
    {
        wxSQLite3Database annual;
        annual.Open(annualFile);
        wxSQLite3Statement update = annual.PrepareStatement(
            "UPDATE Mouvements SET DateOperation = ?, DateComptabilisation = ? WHERE Ordinal = ?");
        for (const Case& c : cases) {
            update.Bind(1, c.stored);
            update.Bind(2, c.stored);
            update.Bind(3, ordinals[c.tier]);
            // Exactly one row must change; an ordinal that matched nothing would leave the seeded
            // date and make the later checks meaningless.
            ASSERT_EQ(update.ExecuteUpdate(), 1) << c.tier;
            // A statement that has run must be reset before new values can be bound for the next
            // case.
            update.Reset();
        }
    }
    ASSERT_NO_FATAL_FAILURE(StartAgainShown());
    const wxDateTime picked = wxDateTime(10, wxDateTime::Jun, 2026);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tier);
        const long row = RowOf(c.tier);
        ASSERT_GE(row, 0);
        EXPECT_EQ(List()->GetItemText(row, 1), c.shown);
        const bool empty = *c.stored == '\0';
        Modify(row, [&](MouvementCC& dialog) {
            // Just the empty date is given a day. The other two cases leave the date alone, as
            // touching it would replace the very text that has to survive.
            if (empty)
                PickDay(dialog, picked);
            EXPECT_TRUE(TypeInto(EntryParts(dialog).NoteText(), "revu"));
            ASSERT_TRUE(WaitFor([&] { return EntryParts(dialog).OkButton()->IsEnabled(); }));
            ClickButton(EntryParts(dialog).OkButton());
        });
        EXPECT_EQ(Stored(c.tier, "Note"), "revu");
        EXPECT_EQ(Stored(c.tier, "DateOperation"), empty ? wxString("2026-06-10") : wxString(c.stored));
        EXPECT_EQ(Stored(c.tier, "DateComptabilisation"), empty ? wxString("2026-06-10") : wxString(c.stored));
        EXPECT_EQ(List()->GetItemText(RowOf(c.tier), 1), empty ? wxString("10-06-2026") : wxString(c.shown));
        // The empty case now has a real date, so there is no odd text left to carry through a
        // second edit.
        if (empty)
            continue;
        // The edit hands the list the row's date texts as stored, for a list that follows in place.
        EditedTransaction stored;
        stored.Ordinal = ordinals[c.tier];
        stored.DateOperation = stored.DateComptabilisation = RowDay::FromStored(c.stored);
        stored.Instrument = "Check";
        stored.Tier = c.tier;
        stored.DebitCredit = "D";
        stored.Montant = Money(c.cents);
        stored.Categorie = "Loisirs";
        // Ready before EditTransaction is called, since that call returns once the dialog has been
        // closed.
        EntryDriver driver([&](MouvementCC& dialog) {
            EXPECT_TRUE(TypeInto(EntryParts(dialog).NoteText(), "revu encore"));
            ClickButton(EntryParts(dialog).OkButton());
        });
        AccountView& view = *frame;
        // Called directly and not through the menu, so that the returned edit can be examined: its
        // row must hold the date texts exactly as stored, for example 2026-02-30.
        const TransactionEdit edit = view.EditTransaction(stored, 0, 0);
        EXPECT_TRUE(driver.Acted());
        EXPECT_EQ(edit.result, wxID_OK);
        EXPECT_EQ(edit.row.DateOperation.Stored(), wxString(c.stored));
        EXPECT_EQ(edit.row.DateComptabilisation.Stored(), wxString(c.stored));
        EXPECT_EQ(Stored(c.tier, "DateOperation"), wxString(c.stored));
    }
}

// Move offers every other account but the stocks ones, none highlighted, and moves the row to
// the savings account chosen.
TEST_F(ListActions, MoveOffersEveryOtherAccount)
{
    AnnualOnDisk(frame)->ExecuteUpdate("INSERT INTO ComptesCourants (Compte, RANK, Type) VALUES "
                                       "('Livret', 1, 'Savings'), ('Emprunt', 2, 'Loan')");
    AnnualOnDisk(frame)->ExecuteUpdate("INSERT INTO TousLesComptes (Compte, Type, Rank) VALUES "
                                       "('Livret', 'Savings', 1), ('Emprunt', 'Loan', 2)");
    AnnualOnDisk(frame)->ExecuteUpdate("INSERT INTO ComptesTitres (Compte, Rank, Type) VALUES ('PEA', 3, 'Stocks')");
    wxArrayString offered;
    // Neither a row number nor wxNOT_FOUND, which is -1, so the check below fails if the picker
    // was never reached.
    int highlighted = -2;
    ModalActor<MoveOrDeleteMovement> mover([&](MoveOrDeleteMovement& shown) {
        // Nested because the picker opens from within the move dialog: this actor must exist
        // before the Move button is clicked, and must live until the picker has been dealt with.
        ModalActor<ChoixCompte> picker([&](ChoixCompte& chooser) {
            offered = PickerList(chooser)->GetStrings();
            highlighted = PickerList(chooser)->GetSelection();
            // Simulated keys go to whichever window has the focus, so the list must really have it
            // before the first press.
            PickerList(chooser)->SetFocus();
            ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == PickerList(chooser); }));
            wxUIActionSimulator keys;
            // Goes down until Livret is highlighted, wherever the first press lands, with five
            // presses as the limit. Each press waits for the selection to change, so that a slow
            // list is not overrun.
            for (int down = 0; down < 5 && PickerList(chooser)->GetStringSelection() != "Livret"; ++down) {
                const int before = PickerList(chooser)->GetSelection();
                keys.Char(WXK_DOWN);
                ASSERT_TRUE(WaitUntil([&] { return PickerList(chooser)->GetSelection() != before; }));
            }
            ASSERT_TRUE(WaitUntil([&] { return PickerButton(chooser, wxID_OK)->IsEnabled(); }));
            ClickOn(PickerButton(chooser, wxID_OK));
            WaitUntil([&] { return !chooser.IsModal(); });
        });
        ClickOn(MoveOrDeleteButton(shown, MoveOrDeleteMovement::ID_MOVE));
        // Keeps the picker actor alive until it has acted and the move dialog has closed.
        WaitUntil([&] { return picker.Acted() && !shown.IsModal(); });
    });
    MessageAnswers messages;
    const long row = RowOf("Garage");
    // Two presses choose the second entry, Move/Delete.
    ChooseFromRowMenu(row, 2);
    ASSERT_TRUE(WaitFor([&] { return mover.Acted(); }));
    // Courant is left out as the row's own account and PEA as a stocks account; the two others
    // come in the order of their ranks.
    EXPECT_EQ(std::vector<wxString>(offered.begin(), offered.end()), (std::vector<wxString>{"Livret", "Emprunt"}));
    EXPECT_EQ(highlighted, wxNOT_FOUND) << "nothing is chosen for the user";
    BaseOnDisk onDisk = AnnualOnDisk(frame);
    wxSQLite3Statement moved =
        onDisk->PrepareStatement("SELECT Compte FROM Mouvements WHERE Tier = 'Garage'");
    wxSQLite3ResultSet rows = moved.ExecuteQuery();
    ASSERT_TRUE(rows.NextRow());
    EXPECT_EQ(rows.GetAsString(0), "Livret");
    // One row and no second: the movement changed account and was not copied.
    EXPECT_FALSE(rows.NextRow());
}

} // namespace
