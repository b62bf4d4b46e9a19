// What the screen shows after each command on the list (a new transaction, Modify, a mark, a
// removal, a move): the balance labels and every row's running balance equal sums the test takes
// over the base with its own SQL, a split composite counted once.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/wxsqlite3.h>

#include "actions/MoveOrDeleteMovement.h"
#include "app/Accounts.h"
#include "entry/entry_window_support.h"
#include "store/amounts.h"
#include "store/movement_rows.h"
#include "support/EntryDialogParts.h"
#include "support/SeededBookTest.h"
#include "support/RealInput.h"
#include "support/StartUpFixture.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"
#include "support/FrameParts.h"
#include "support/MoveOrDeleteAnswer.h"
#include "view/TransactionListCtrl.h"
#include "view/transaction_list_fill.h"
#include "support/values.h"
#include "store/text_dates.h"

namespace {

// Runs the whole program on a small seeded book and checks its screen after each command. SetUp
// seeds the bases, starts the program again on them and turns the running balance on. The test
// then works the list through real clicks, menus and dialogs, and calls CheckScreen after the
// commands. CheckScreen reads the base file afresh with SQL of its own, so the expected figures do
// not come from the totals the program computes; only the opening balance, today's date and the
// money format are taken from it. The commands build on each other, so their order matters.
class FiguresFollowWindow : public SeededBookTest {
protected:
    void SetUp() override
    {
        today = wxDateTime::Today();
        wxSQLite3Database annual;
        wxSQLite3Database general;
        // A fatal failure inside a helper returns only from that helper; the wrapper makes SetUp
        // stop too.
        ASSERT_NO_FATAL_FAILURE(StartFirstAndOpenBases("Courant", "Checking", annual, general));
        // The second account is where the test later moves a row.
        annual.ExecuteUpdate("INSERT INTO ComptesCourants (Compte, Type, Rank) VALUES ('Epargne', 'Savings', 2)");
        annual.ExecuteUpdate("INSERT INTO Categories (Categorie) VALUES ('Alimentation'), ('Logement'), ('Sante')");
        const auto before = [&](int days) { return DaysBefore(today, days); };
        // Amounts are in cents. The composite's 2001 is 1000 + 1001, and the shared 1001 is 501 +
        // 500, so only the Global row may count. All dates are three to six days back, which puts
        // the unticked rows among the engaged and none among those to come.
        SeedMovements(annual, general,
                      {{"salaire", {"Courant", before(6), "C", "245000", "Employeur", "Salaire", "", "", "", ""}},
                       {"pain", {"Courant", before(5), "D", "1000", "Boulangerie", "Alimentation", "", "", "", ""}},
                       {"cafe", {"Courant", before(4), "D", "250", "Bistrot", "Alimentation", "", "", "", ""}},
                       // A composite with a line split between two persons: 10,00 + 10,01 shared.
                       {"pharmacie", {"Courant", before(3), "D", "2001", "", "Grouped debits", "", "REF-1", "Global", ""}},
                       {"ligne", {"Courant", before(3), "D", "1000", "Droguerie", "Sante", "", "REF-1", "Detail", ""}},
                       {"partage", {"Courant", before(3), "D", "1001", "Martin", "Sante", "", "REF-1", "Multi", ""}},
                       {"anne", {"Courant", before(3), "D", "501", "Martin Anne", "Sante", "", "REF-1", "Split", ""}},
                       {"paul", {"Courant", before(3), "D", "500", "Martin Paul", "Sante", "", "REF-1", "Split", ""}}});
        ASSERT_NO_FATAL_FAILURE(StartAgainShown(annual, general, wxSize(1280, 1024)));
        ASSERT_EQ(frame->Display().CurrentAccount(), "Courant");
        // CheckScreen compares the running balance of each transaction row, so the column must be
        // filled.
        ASSERT_TRUE(TickCheckBox(PartOf(frame, Accounts::ID_RUNNING_BALANCE_CHECK)));
    }

    wxString Money(int64_t cents) const
    {
        // This method hides the type of the same name, hence ::Money. The separator follows the
        // preferences, as on the screen.
        return MoneyText(::Money(cents), frame->TheBooks().Preferences().CommaSeparator());
    }

    int64_t Sum(const wxString& where)
    {
        BaseOnDisk onDisk = AnnualOnDisk(frame);
        // TOTAL gives 0.0 when no row matches, where SUM would give NULL. The Nature filter drops
        // the Detail, Multi and Split rows, already counted in their Global row.
        wxSQLite3Statement query = onDisk->PrepareStatement(
            "SELECT TOTAL(CASE DebitCredit WHEN 'C' THEN Montant ELSE -Montant END) FROM Mouvements "
            "WHERE Compte = 'Courant' AND (Nature IS NULL OR Nature IN ('', 'Global')) AND " + where);
        // The date is bound on each call, so every condition passed in must mention ?1, even one
        // that does not depend on the date.
        query.Bind(1, StoredDate(frame->TheBooks().Exercise().Today()));
        wxSQLite3ResultSet row = query.ExecuteQuery();
        return static_cast<int64_t>(row.GetDouble(0));
    }

    int64_t SignedAmount(const wxString& ordinal)
    {
        BaseOnDisk onDisk = AnnualOnDisk(frame);
        wxSQLite3Statement query = onDisk->PrepareStatement(
            "SELECT CASE DebitCredit WHEN 'C' THEN Montant ELSE -Montant END FROM Mouvements WHERE Ordinal = ?");
        query.Bind(1, ordinal);
        wxSQLite3ResultSet row = query.ExecuteQuery();
        // An ordinal missing from the base counts as 0; the comparison of ordinals at the end of
        // CheckScreen reports such a row.
        return row.NextRow() ? row.GetInt64(0).GetValue() : 0;
    }

    // The labels and the list against the base, as a person would check them with sqlite3.
    void CheckScreen(const char* step)
    {
        SCOPED_TRACE(step);
        const int64_t opening = frame->Display().OpeningBalance().Cents();
        // The test ?1 = ?1 is true for any date and only gives the bound parameter a place.
        const int64_t reconciled = opening + Sum("Rapprochement <> '' AND ?1 = ?1");
        // Negated, so that money going out counts as positive: debits of 3251 against a credit of
        // 245000 give -241749.
        const int64_t engaged = -Sum("Rapprochement = '' AND DateOperation <= ?1");
        const int64_t toCome = -Sum("Rapprochement = '' AND DateOperation > ?1");
        EXPECT_EQ(BalanceText(frame, 4)->GetLabel(), Money(engaged));
        EXPECT_EQ(BalanceText(frame, 5)->GetLabel(), Money(toCome));
        // Ticking a row leaves this figure alone: a debit of 1000 lowers the reconciled sum and
        // the engaged sum by 1000 each.
        EXPECT_EQ(BalanceText(frame, 6)->GetLabel(), Money(reconciled - engaged - toCome));
        EXPECT_EQ(BalanceText(frame, 7)->GetLabel(), Money(reconciled));

        const TransactionRows& rows = List()->Rows();
        // The sum follows the order of the list, so a right amount on a row in the wrong place in
        // the sum still fails.
        int64_t running = opening;
        std::vector<wxString> listed;
        for (long row = 0; row < rows.GetItemCount(); ++row) {
            if (rows.GetItemKind(row) != RowKind::Transaction)
                continue;
            listed.push_back(rows.GetItemText(row, 0));
            running += SignedAmount(listed.back());
            EXPECT_EQ(rows.GetItemText(row, kBalanceColumn), MoneyTextOrBlank(::Money(running), frame->TheBooks().Preferences().CommaSeparator()))
                << "row " << row << " " << rows.GetItemText(row, 5);
        }
        std::vector<wxString> stored;
        BaseOnDisk onDisk = AnnualOnDisk(frame);
        wxSQLite3ResultSet all = onDisk->ExecuteQuery(
            "SELECT Ordinal FROM Mouvements WHERE Compte = 'Courant' AND (Nature IS NULL OR Nature IN ('', 'Global'))");
        while (all.NextRow())
            stored.push_back(all.GetAsString(0));
        // The query has no ORDER BY, so both sides are sorted. Comparing whole vectors also finds
        // a row listed twice, which the labels would not show.
        std::sort(listed.begin(), listed.end());
        std::sort(stored.begin(), stored.end());
        EXPECT_EQ(listed, stored);
    }

    void NewTransaction(const wxString& tier, const wxString& amount, const wxString& category)
    {
        // The driver has to exist before the button is pressed, because it acts on the dialog that
        // the press opens.
        EntryDriver driver([&](MouvementCC& dialog) {
            PickDay(dialog, today);
            EntryParts(dialog).ThirdPartyText()->SetValue(tier);
            EXPECT_TRUE(TypeInto(EntryParts(dialog).AmountText(), amount));
            const int check = frame->TheBooks().Lists().InstrumentNames().Index("Check");
            ASSERT_NE(check, wxNOT_FOUND);
            // The position found among the names is used in the labels, which are what the list
            // shows.
            ASSERT_TRUE(ChooseInList(EntryParts(dialog).InstrumentList(), frame->TheBooks().Lists().InstrumentLabels()[check]));
            ASSERT_TRUE(ChooseCategory(dialog, category));
            ClickButton(EntryParts(dialog).OkButton());
        });
        EXPECT_TRUE(PressButton(PartOf(frame, Accounts::ID_NEW_TRANSACTION_BUTTON)));
        ASSERT_TRUE(WaitFor([&] { return driver.Acted(); }));
    }

    long RowOfTier(const wxString& tier)
    {
        // Gives the first match, or -1 when there is none. A command can shift the rows, so look
        // the row up again after each one. An empty tier finds the composite, seeded without one.
        for (long row = 0; row < List()->GetItemCount(); ++row)
            if (List()->Rows().GetItemKind(row) == RowKind::Transaction && List()->GetItemText(row, 5) == tier)
                return row;
        return -1;
    }

    // The row chosen by a click, its pop-up menu by a right click, the entry taken by keys.
    void ChooseFromRowMenu(long row, int downPresses)
    {
        ASSERT_TRUE(ClickListRow(List(), row));
        ASSERT_TRUE(WaitFor([&] { return List()->GetItemState(row, wxLIST_STATE_SELECTED) != 0; }));
        // Set up before the right click that opens the menu. One press of Down reaches the first
        // entry, two the second.
        PopUpChoice choice(downPresses);
        EXPECT_TRUE(ClickListRowAt(List(), row, 5, wxMOUSE_BTN_RIGHT));
        EXPECT_TRUE(choice.Chosen()) << "no menu popped up";
    }

    // Modify/Repeat, first in the row's pop-up menu.
    void Modify(long row, const wxString& amount)
    {
        EntryDriver driver([&](MouvementCC& dialog) {
            EXPECT_TRUE(TypeInto(EntryParts(dialog).AmountText(), amount));
            ClickButton(EntryParts(dialog).OkButton());
        });
        ChooseFromRowMenu(row, 1);
        ASSERT_TRUE(WaitFor([&] { return driver.Acted(); }));
    }

    // The Rec column's right click toggles the row's mark.
    void ToggleMark(long row)
    {
        ASSERT_TRUE(ClickListRow(List(), row));
        ASSERT_TRUE(WaitFor([&] { return List()->GetItemState(row, wxLIST_STATE_SELECTED) != 0; }));
        // The middle of the mark's zone is taken from the display itself, so the click follows the
        // column's real place: edges at 100 and 140 would give 120.
        const ListClickZones ranges = frame->Display().ClickRanges();
        EXPECT_TRUE(ClickListRowAt(List(), row, (ranges.mark->left + ranges.mark->right) / 2, wxMOUSE_BTN_RIGHT));
    }

    void MoveOrDelete(long row, int code, const wxString& account = wxString())
    {
        // Must be ready before the menu entry opens the question; the account is given only for a
        // move.
        MoveOrDeleteAnswer answer(code, account);
        // Move/Delete, second in the row's pop-up menu.
        ChooseFromRowMenu(row, 2);
        ASSERT_TRUE(WaitFor([&] { return answer.asked; }));
    }

    wxDateTime today;
};

TEST_F(FiguresFollowWindow, EveryCommandLeavesTheLabelsAndRunningBalancesEqualToTheBase)
{
    CheckScreen("shown");
    // The split composite counts 20,01 once, not with its lines.
    EXPECT_EQ(BalanceText(frame, 4)->GetLabel(), Money(1000 + 250 + 2001 - 245000));

    NewTransaction("Proprietaire", frame->TheBooks().Preferences().CommaSeparator() ? "780,00" : "780.00", "Logement");
    CheckScreen("rent entered");
    NewTransaction("Epicerie", frame->TheBooks().Preferences().CommaSeparator() ? "45,30" : "45.30", "Alimentation");
    CheckScreen("groceries entered");
    const long rent = RowOfTier("Proprietaire");
    ASSERT_GE(rent, 0);
    EXPECT_FALSE(List()->GetItemText(rent, kBalanceColumn).empty()) << "a new row has its running balance";

    Modify(rent, frame->TheBooks().Preferences().CommaSeparator() ? "790,00" : "790.00");
    // The row is looked up again, since the modified transaction need not keep its row number.
    EXPECT_EQ(List()->GetItemText(RowOfTier("Proprietaire"), kDebitColumn), Money(79000));
    CheckScreen("rent modified");

    for (const char* tier : {"Boulangerie", "Bistrot", "Epicerie"})
        ToggleMark(RowOfTier(tier));
    EXPECT_EQ(frame->Display().TickCount(), 3);
    CheckScreen("three rows ticked");
    // A second right click removes the mark, leaving Boulangerie and Bistrot ticked.
    ToggleMark(RowOfTier("Epicerie"));
    CheckScreen("one tick taken off");

    // Checked first, as ToggleMark would otherwise be given row -1.
    ASSERT_GE(RowOfTier(""), 0);
    ToggleMark(RowOfTier(""));
    CheckScreen("composite ticked");

    // This row is ticked, so its removal must raise the reconciled figure by 250 and leave the
    // engaged one alone.
    MoveOrDelete(RowOfTier("Bistrot"), MoveOrDeleteMovement::EndDelete);
    EXPECT_EQ(RowOfTier("Bistrot"), -1);
    CheckScreen("row deleted");

    // This one is unticked, so the engaged figure must fall by its 4530 cents. The row stays in
    // the base under the other account, which the Compte condition of the sums leaves out.
    MoveOrDelete(RowOfTier("Epicerie"), MoveOrDeleteMovement::EndMove, "Epargne");
    EXPECT_EQ(RowOfTier("Epicerie"), -1);
    CheckScreen("row moved");
    SaveWindowPng(frame, "figures_follow_after_commands");
}

} // namespace
