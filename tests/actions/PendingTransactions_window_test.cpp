// The main window's commands that open the list-of-transactions window, tried as a new user would.
#include <gtest/gtest.h>

#include <wx/filefn.h>
#include <wx/menu.h>
#include <wx/wxsqlite3.h>

#include "actions/list_window_support.h"
#include "app/Accounts.h"
#include "store/amounts.h"
#include "store/movement_rows.h"
#include "support/FixedToday.h"
#include "support/RealInput.h"
#include "support/StartUpFixture.h"
#include "support/WaitFor.h"
#include "support/seed_movements.h"
#include "support/FrameParts.h"
#include "support/values.h"

namespace {

// Starts the program twice: the first frame creates the books, the rows are seeded into their
// bases, and the second frame starts over them and is the one the tests use. Tests set answers
// before giving a command, because the dialogs come up while the command runs.
class PendingCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new Accounts(nullptr, 10005, "Ravelund");
        StartFirstTime(frame, "Courant", "Checking");
        ASSERT_FALSE(frame->IsClosed());

        wxSQLite3Database annual;
        wxSQLite3Database general;
        OpenClosedBases(frame, annual, general);
        // A monthly rent repeated into next year, and a card debit of this week.
        const auto rent = [](const char* month) {
            // Dates in next year stay ahead of today whenever the test runs, so start-up does not
            // post the rents. The last value names the table of pending rows; the card row below
            // leaves it out.
            return SeededRow{"Courant", NextYear() + "-" + month + "-05", "D", "80000", "Landlord", "Loyer", "", "", "",
                             "", "Transfer sent", "MouvementsEnAttente"};
        };
        SeededOrdinals ordinals;
        SeedMovements(annual, general,
                      {{"rent 1", rent("01")},
                       {"rent 2", rent("02")},
                       {"rent 3", rent("03")},
                       {"card", {"Courant", wxDateTime::Today().FormatISODate(), "D", "4550", "Garage", "Car", "", "",
                                 "", "", "Card debit"}}},
                      ordinals);
        // Both connections are closed before the second program opens the same bases.
        annual.Close();
        general.Close();

        frame = new Accounts(nullptr, 10005, "Ravelund");
        frame->StartUp();
        ASSERT_FALSE(frame->IsClosed());
        // Shown, as a person meets it, to choose its menus and press its buttons.
        ASSERT_TRUE(ShowOnScreen(frame));
        // Messages from the two starts are dropped, since a test compares the whole list of
        // messages with those of its own command.
        answers.messages.clear();
    }

    // Runs even when SetUp stopped at a failed assertion, so frame may be null or already closed.
    // IsClosed is asked again after CloseProgram: only a frame that did close is waited for.
    void TearDown() override
    {
        if (frame && !frame->IsClosed())
            CloseProgram(frame);
        if (frame && frame->IsClosed()) {
            EXPECT_TRUE(WaitDestroyed(frame));
        }
    }

    static wxString NextYear() { return wxString::Format("%d", wxDateTime::Today().GetYear() + 1); }

    // The card limit is reached by a button in the window, the other commands by a menu item; both
    // go through the real control instead of calling a handler.
    void Command(int id)
    {
        if (id == Accounts::ID_CARD_LIMIT_BUTTON)
            EXPECT_TRUE(PressButton(FrameControl<wxButton>(frame, Accounts::ID_CARD_LIMIT_BUTTON)));
        else
            EXPECT_TRUE(ChooseMenuItem(frame, id));
    }

    // Declared first, so it is in place before the other members are built and outlasts them.
    ProgramDataScope scope;
    DialogAnswers answers;
    Accounts* frame = nullptr;
};

} // namespace

TEST_F(PendingCommand, DeletingAMonthlySeriesFromItsSecondCopyLeavesTheFirst)
{
    wxMenuItem* item = frame->GetMenuBar()->FindItem(Accounts::ID_PENDING_TRANSACTIONS);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->GetItemLabelText(), "Pending future transactions");

    // With false the answer covers more than the clicked copy: the deletion takes that copy and
    // the later ones. The other test passes true to change one copy alone.
    answers.choice = Choose(false, wxID_DELETE);
    std::vector<wxString> before, after;
    // The driver must exist before the command, as its callback runs while the list window is
    // open. What it sees is kept in locals, for the window may be gone when the expectations are
    // checked.
    ListWindowDriver driver([&](DetailDesOperations& window) {
        EXPECT_EQ(window.GetTitle(), "List of transactions");
        before = ColumnCells(*ListOf(window), kTransactionDateColumn, false);
        // Rows count from 0, so row 1 is the February copy; it and March go, which gives the two
        // deletions of the message.
        RightClickRow(window, 1, answers);
        after = ColumnCells(*ListOf(window), kTransactionDateColumn, false);
        SaveWindowPng(&window, "pending_after_series_deletion");
    });
    Command(Accounts::ID_PENDING_TRANSACTIONS);
    EXPECT_TRUE(driver.Acted());
    ASSERT_EQ(before.size(), 4u); // three copies and the totals line
    // A single remaining row has no totals line under it, so one date is the whole column.
    EXPECT_EQ(after, (std::vector<wxString>{before[0]}));
    EXPECT_EQ(answers.messages, (std::vector<wxString>{"2 transactions deleted\n"}));

    // The base itself is read too, since a list could look right with the rows still stored. The
    // second NextRow shows that January is the only one left.
    BaseOnDisk onDisk = AnnualOnDisk(frame);
    wxSQLite3ResultSet left = onDisk->ExecuteQuery("SELECT DateOperation FROM MouvementsEnAttente");
    ASSERT_TRUE(left.NextRow());
    EXPECT_EQ(left.GetAsString(0), NextYear() + "-01-05");
    EXPECT_FALSE(left.NextRow());
}

// The list after a new amount for one copy of a transfer series: each row shows what its own row of
// the base holds, no row its own account as its third party.
TEST_F(PendingCommand, AfterOneCopysNewAmountEachRowShowsItsOwnRow)
{
    {
        // The inner block lets go of both connections before the list is opened on these rows.
        BaseOnDisk annual = AnnualOnDisk(frame);
        BaseOnDisk general = GeneralOnDisk(frame);
        // The fixture's books have Courant alone, so the second account is entered in both account
        // tables before rows refer to it.
        annual->ExecuteUpdate("INSERT INTO ComptesCourants (Compte, RANK, Type) VALUES ('Livret A', 2, 'Savings')");
        annual->ExecuteUpdate("INSERT INTO TousLesComptes (Compte, Type, Rank) VALUES ('Livret A', 'Savings', 2)");
        // Each month's transfer, its sent side then its received side.
        const auto side = [](const char* month, bool sent) {
            // The two sides mirror each other: side("02", true) is a debit of 350,00 on Courant
            // with Livret A as third party, side("02", false) a credit on Livret A with Courant as
            // third party.
            return SeededRow{sent ? "Courant" : "Livret A", NextYear() + "-" + month + "-12", sent ? "D" : "C", "35000",
                             sent ? "Livret A" : "Courant", "Account to account transfer", "", "", "", "",
                             sent ? "Transfer sent" : "Transfer received", "MouvementsEnAttente"};
        };
        SeededOrdinals ordinals;
        SeedMovements(*annual, *general,
                      {{"sent 1", side("01", true)},
                       {"received 1", side("01", false)},
                       {"sent 2", side("02", true)},
                       {"received 2", side("02", false)},
                       {"sent 3", side("03", true)},
                       {"received 3", side("03", false)}},
                      ordinals);
    }
    answers.choice = Choose(true, wxID_OK);
    answers.amount = TypeAmount("360,00");
    std::vector<wxString> shown;
    ListWindowDriver driver([&](DetailDesOperations& window) {
        const TransactionListCtrl& list = *ListOf(window);
        long clicked = -1;
        // The row is looked up by account and date, because the rents are listed among the
        // transfers. It is the received side of the second copy, shown day first as 12-02, and the
        // loop stops at the first match.
        for (long row = 0; row < list.GetItemCount() && clicked < 0; ++row)
            if (list.GetItemText(row, kAccountColumn) == "Livret A" &&
                list.GetItemText(row, kTransactionDateColumn).StartsWith("12-02"))
                clicked = row;
        ASSERT_GE(clicked, 0);
        RightClickRow(window, clicked, answers);
        // Summary lines have no row of their own in the base and are passed over. A transaction
        // fills either the debit or the credit cell, so joining the two gives its one amount.
        for (long row = 0; row < list.GetItemCount(); ++row)
            if (list.Rows().GetItemKind(row) == RowKind::Transaction)
                shown.push_back(list.GetItemText(row, kOrdinalColumn) + " " + list.GetItemText(row, kAccountColumn) +
                                " / " + list.GetItemText(row, kOperationColumn) + " / " +
                                list.GetItemText(row, kThirdPartyColumn) + " " + list.GetItemText(row, kDebitColumn) +
                                list.GetItemText(row, kCreditColumn));
        SaveWindowPng(&window, "pending_after_one_copys_amount");
    });
    Command(Accounts::ID_PENDING_TRANSACTIONS);
    EXPECT_TRUE(driver.Acted());
    // The rows of the base, as the list shows them: the instrument by its label, the amount with ','.
    std::vector<wxString> stored;
    BaseOnDisk annual = AnnualOnDisk(frame);
    // The order has to be the list's, since the two vectors are compared place by place. The two
    // sides of a transfer share a date and are told apart by third party: Courant comes before
    // Livret A.
    wxSQLite3ResultSet rows = annual->ExecuteQuery(
        "SELECT Ordinal, Compte, Instrument, Tier, Montant FROM MouvementsEnAttente ORDER BY DateOperation, Tier");
    while (rows.NextRow())
        stored.push_back(rows.GetAsString(0) + " " + rows.GetAsString(1) + " / " + rows.GetAsString(2) + " / " +
                         rows.GetAsString(3) + " " + MoneyTextOrBlank(Money(rows.GetInt64(4).GetValue()), true));
    EXPECT_EQ(shown, stored);
    // Takes the account and the third party back out of the text. In "7 Livret A / Transfer
    // received / Courant 360,00" the first part without its ordinal is "Livret A" and the last
    // without its amount is "Courant".
    for (const wxString& row : shown)
        EXPECT_NE(row.AfterFirst(' ').BeforeFirst('/').Strip(wxString::both),
                  row.AfterLast('/').BeforeLast(' ').Strip(wxString::both))
            << row;
}

TEST_F(PendingCommand, CardLimitButtonListsTheCardRowsOfTheLast30Days)
{
    std::vector<wxString> tiers;
    wxString header;
    ListWindowDriver driver([&](DetailDesOperations& window) {
        header = HeaderOf(window);
        tiers = ColumnCells(*ListOf(window), kThirdPartyColumn, false);
        SaveWindowPng(&window, "card_limit_check");
    });
    Command(Accounts::ID_CARD_LIMIT_BUTTON);
    EXPECT_TRUE(driver.Acted());
    // Today's card debit is alone here: the rents are transfers dated next year.
    EXPECT_EQ(tiers, (std::vector<wxString>{"Garage"}));
    EXPECT_EQ(header, "Card usage Between " + frame->TheBooks().Exercise().ThirtyDaysBack() + " and " + frame->TheBooks().Exercise().Today());
}

// On 5 January the card-usage button counts December's card rows in last year's base beside
// January's: the list it opens shows those same rows, and its figure is their sum.
TEST(CardLimitList, EarlyInJanuaryListsLastYearsRowsItsFigureCounts)
{
    // The date is fixed before the first frame is built, so both starts take place on 5 January
    // 2027. There is no fixture here, so the test closes its frame itself at the end.
    ProgramDataScope scope;
    FixedToday today(wxDateTime(5, wxDateTime::Jan, 2027));
    auto* frame = new Accounts(nullptr, 10005, "Ravelund");
    StartFirstTime(frame, "Courant", "Checking");
    ASSERT_FALSE(frame->IsClosed());
    const wxString previousFile = frame->TheBooks().Bases().PreviousExerciseFile();
    ASSERT_FALSE(previousFile.empty());
    {
        wxSQLite3Database annual;
        wxSQLite3Database general;
        // Both file paths are asked of the frame before OpenClosedBases, after which this frame is
        // not used again.
        const wxString annualFile = frame->TheBooks().Bases().AnnualBaseFile();
        OpenClosedBases(frame, annual, general);
        SeededOrdinals ordinals;
        // Seeds one card debit into the given base, with the third party's name also serving as
        // the row's key. The general base and the ordinals are shared by the calls for both years.
        auto card = [&](wxSQLite3Database& base, const char* date, const char* tier, const char* cents) {
            SeedMovement(base, general, tier, {"Courant", date, "D", cents, tier, "Car", "", "", "", "", "Card debit"},
                         ordinals);
        };
        card(annual, "2027-01-03", "Baker", "1200");
        // Last year's exercise, as the year's change leaves it beside this one.
        annual.Close();
        // Copying the closed annual base gives last year's file the same tables. Its movements are
        // then deleted, or Baker's row would be in both years and count twice.
        ASSERT_TRUE(wxCopyFile(annualFile, previousFile));
        annual.Open(annualFile, wxEmptyString, WXSQLITE_OPEN_READWRITE);
        wxSQLite3Database previous;
        previous.Open(previousFile, wxEmptyString, WXSQLITE_OPEN_READWRITE);
        previous.ExecuteUpdate("DELETE FROM Mouvements");
        card(previous, "2026-12-20", "Toys", "4500");
        // Thirty days before 5 January is 6 December: the 20 December row falls inside, this one
        // outside. Its 999,00 is large enough to show at once in the button's figure if it were
        // counted.
        card(previous, "2026-11-20", "Too early", "99900");
    }
    frame = new Accounts(nullptr, 10005, "Ravelund");
    frame->StartUp();
    ASSERT_FALSE(frame->IsClosed());
    ASSERT_TRUE(ShowOnScreen(frame));

    // 45,00 + 12,00, in whole units.
    auto* button = FrameControl<wxButton>(frame, Accounts::ID_CARD_LIMIT_BUTTON);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->GetLabel(), "57");
    std::vector<wxString> tiers;
    int64_t listed = 0;
    ListWindowDriver driver([&](DetailDesOperations& window) {
        // Called without the false of the other tests, ColumnCells leaves the totals line out;
        // otherwise the debits added up below would include their own total.
        tiers = ColumnCells(*ListOf(window), kThirdPartyColumn);
        for (const wxString& debit : ColumnCells(*ListOf(window), kDebitColumn))
            listed += ReadShownMoney(debit).Cents();
    });
    EXPECT_TRUE(PressButton(button));
    EXPECT_TRUE(driver.Acted());
    // Last year's row comes first, so the rows of the two bases are listed in date order.
    EXPECT_EQ(tiers, (std::vector<wxString>{"Toys", "Baker"}));
    EXPECT_EQ(listed, 4500 + 1200);
    ASSERT_TRUE(CloseProgram(frame));
    EXPECT_TRUE(WaitDestroyed(frame));
}
