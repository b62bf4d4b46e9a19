// Pending transactions, their series, transfer counterparts and composite groups on a real annual
// base: what goes, what stays, and a failure that leaves the base as it was.
#include <gtest/gtest.h>

#include <map>

#include <wx/wxsqlite3.h>

#include "actions/pending_series.h"
#include "view/annual_fixture.h"

namespace {

// Tests build pending rows with Add, keep the Ordinal it returns, and read the row back with Row
// just before passing it to the function under test. Rows then gives the table as text to compare
// with the expected state. Every test starts with the same two accounts, Courant and Epargne,
// which serve as the two sides of a transfer.
class PendingSeries : public AnnualBaseTest {
protected:
    void SetUp() override
    {
        AnnualBaseTest::SetUp();
        AddAccount("Courant", "Checking");
        AddAccount("Epargne", "Savings");
    }

    // Adds a pending row and returns its Ordinal.
    wxString Add(const char* account, const char* date, const char* tier, const char* direction, long long amount,
                 const wxString& category = "Loyer", const wxString& note = "", const char* nature = "",
                 const char* table = "MouvementsEnAttente")
    {
        // The ordinal passed here is 0; the one the tests use is read back from the base after the
        // insert.
        FixtureMovement m = Movement(0, account, date, direction, amount, "", nature);
        m.thirdParty = wxString::FromUTF8(tier);
        // Every row gets this instrument, credits included, so both sides of a transfer carry the
        // same one.
        m.instrument = "Transfer sent";
        m.category = category;
        m.note = note;
        InsertMovements(base_, {m}, table);
        // The last row id belongs to the connection, so it has to be read before anything else is
        // inserted. The tests use it as the row's Ordinal.
        return wxString::Format("%lld", base_.GetLastRowId().GetValue());
    }

    // Reads the row afresh at each call, so a test that has just changed an amount hands on the
    // current values and not those it inserted.
    PendingRow Row(const wxString& ordinal)
    {
        const std::optional<PendingRow> row = ReadPendingRow(base_, ordinal);
        // EXPECT and not ASSERT, because an ASSERT can't be used in a function that returns a
        // value. A missing row therefore records a failure and the test goes on with a default
        // PendingRow.
        EXPECT_TRUE(row);
        return row.value_or(PendingRow());
    }

    // "account date amount" of every row of a table, in Ordinal order.
    std::vector<wxString> Rows(const wxString& table = "MouvementsEnAttente")
    {
        // Ordinal order follows the order of the Add calls, not the dates, so expected lists are
        // written in insertion order. Amounts are the stored cents. Third party, category and note
        // are left out: two rows that differ only there give the same text.
        std::vector<wxString> rows;
        wxSQLite3ResultSet result =
            base_.ExecuteQuery("SELECT Compte, DateOperation, Montant FROM " + table + " ORDER BY Ordinal");
        while (result.NextRow())
            rows.push_back(result.GetAsString(0) + " " + result.GetAsString(1) + " " + result.GetAsString(2));
        return rows;
    }

    // The category of an ordinary transfer. A test makes a pair by adding the same amount twice,
    // with account and third party swapped and the directions D and C.
    const wxString transfer = "Account to account transfer";
};

// A line's date may not take it into a later exercise whose base exists: there it would be
// sent away from its summary and the other lines. Refused naming the exercise, nothing written.
TEST_F(PendingSeries, AGroupLineDatedInALaterExerciseWithABaseIsRefused)
{
    // The note is what ties the summary row (Global) to its lines (Detail); its apostrophe also
    // has to get through the SQL.
    const wxString reference = "Courses d'hiver";
    Add("Courant", "2026-12-20", "Market", "D", 3000, "Grouped debits", reference, "Global");
    const wxString baker = Add("Courant", "2026-12-20", "Baker", "D", 1000, "Food", reference, "Detail");
    Add("Courant", "2026-12-20", "Butcher", "D", 2000, "Food", reference, "Detail");
    const wxArrayString english = wxSplit("Check", ',');
    const wxArrayString display = wxSplit("Check", ',');
    const wxArrayString names = wxSplit("Check", ',');
    const wxArrayString directions = wxSplit("D", ',');
    // The terms hold pointers to the four arrays, so the arrays must live as long as the terms do.
    const InstrumentTerms terms{&english, &display, &names, &directions};
    // The one later exercise covers the whole of 2027: 2 January falls inside it, 31 December 2026
    // is the last day before it.
    const std::vector<ExerciseBase> later{{CivilDate{2027, 1, 1}, CivilDate{2027, 12, 31}, "Ravelund2027.db", "2027"}};
    // Only the baker's line is handed over; the butcher's stays in the base and isn't part of the
    // change.
    std::vector<GroupLine> lines(1);
    lines[0][kLineThirdParty] = "Baker";
    lines[0][kLineCategory] = "Food";
    lines[0][kLineOrdinal] = baker;
    lines[0][kLineNature] = "Detail";
    lines[0][kLineInstrument] = "Check";
    lines[0][kLineAmount] = "10,00";
    // Taken once, before the loop. It can serve only the refused case, which has to run first: the
    // accepted ones after it write to the base.
    const std::vector<wxString> before = Rows();

    struct Case {
        const char* date;
        bool laterBase;
        bool refused;
    };
    // The first and third cases have the same date and differ only in the list of later bases, so
    // the date alone is no ground for refusal. The second has the base but a date still outside
    // it.
    for (const Case& c : {Case{"02-01-2027", true, true}, Case{"31-12-2026", true, false},
                          Case{"02-01-2027", false, false}}) {
        SCOPED_TRACE(c.date);
        // The line's cells are texts as the dialog shows them, with the day first, whereas the
        // base stores the year first.
        lines[0][kLineDate] = c.date;
        const wxString refusal = ApplyPendingGroupChange(base_, reference, Money(3000), lines, {0}, terms,
                                                         c.laterBase ? later : std::vector<ExerciseBase>());
        if (c.refused) {
            EXPECT_TRUE(refusal.Contains("02-01-2027") && refusal.Contains("2027")) << refusal;
            EXPECT_EQ(Rows(), before);
        } else {
            EXPECT_EQ(refusal, "");
        }
    }
}

} // namespace

// A pending row's date comes as the row holds it, a malformed one included: the series are found
// by that text.
TEST_F(PendingSeries, RowDateIsReadAsTheRowHoldsIt)
{
    // The rows pile up from one date to the next, which does no harm: each is read by the Ordinal
    // its own Add returned. The empty date must come back empty too.
    for (const char* date : {"2026-03-05", "2026-3-5", "2026-02-30", ""})
        EXPECT_EQ(Row(Add("Courant", date, "Bailleur", "D", 50000)).date.Stored(), date);
}

TEST_F(PendingSeries, SeriesGoesFromTheClickedCopyOnAndAnEarlierCopyStays)
{
    Add("Courant", "2026-07-01", "Owner", "D", 80000);
    // The series is counted from this copy: the July one, equal in everything but its date, lies
    // before it and must stay.
    const wxString clicked = Add("Courant", "2026-08-01", "Owner", "D", 80000);
    Add("Courant", "2026-09-01", "Owner", "D", 80000);
    Add("Courant", "2026-09-01", "Other owner", "D", 80000);
    // Another amount on another day: a transaction of its own.
    Add("Courant", "2026-10-15", "Owner", "D", 90000);
    // The same values on another day of the month: another series.
    Add("Courant", "2026-08-15", "Owner", "D", 80000);
    Add("Courant", "2026-09-15", "Owner", "D", 80000);

    // False asks for the series and not the one row. Of the seven rows, the owner's copies of 1
    // August and 1 September go, which leaves five.
    const PendingDeletion deletion = DeletePendingRows(base_, Row(clicked), false);
    EXPECT_EQ(deletion.deleted, 2);
    EXPECT_EQ(deletion.counterparts, 0);
    // The 2026-09-01 row still listed is the other owner's: the third party is part of what makes
    // a series, though this text doesn't show it.
    EXPECT_EQ(Rows(), (std::vector<wxString>{"Courant 2026-07-01 80000", "Courant 2026-09-01 80000",
                                             "Courant 2026-10-15 90000", "Courant 2026-08-15 80000",
                                             "Courant 2026-09-15 80000"}));
    // The first line ends with a line break even when no counterpart sentence follows it.
    EXPECT_EQ(PendingDeletionMessage(deletion, "Owner"), "2 transactions deleted\n");
}

TEST_F(PendingSeries, ThisTransactionOnlyTakesTheClickedRowAmongIdenticalOnes)
{
    Add("Courant", "2026-08-01", "Owner", "D", 80000);
    // Equal to the row before it in every value Add was given, so only the Ordinal tells the two
    // apart.
    const wxString clicked = Add("Courant", "2026-08-01", "Owner", "D", 80000);
    Add("Courant", "2026-09-01", "Owner", "D", 80000);

    // With true, the deletion stops at one row: neither the twin of the same day nor the September
    // copy goes with it.
    const PendingDeletion deletion = DeletePendingRows(base_, Row(clicked), true);
    EXPECT_EQ(deletion.deleted, 1);
    EXPECT_EQ(Rows(), (std::vector<wxString>{"Courant 2026-08-01 80000", "Courant 2026-09-01 80000"}));
    EXPECT_EQ(PendingDeletionMessage(deletion, "Owner"), "1 transaction deleted\n");
}

TEST_F(PendingSeries, ThisTransactionOnlyTakesOneCounterpart)
{
    // The test ends with one side of a transfer left without its pair, so the folder's book check
    // is waived with the reason given.
    folder_.SkipBookCheck("two other sides for one row: the one left over has no side of its own");
    const wxString clicked = Add("Courant", "2026-08-01", "Epargne", "D", 5000, transfer);
    Add("Epargne", "2026-08-01", "Courant", "C", 5000, transfer);
    Add("Epargne", "2026-08-01", "Courant", "C", 5000, transfer);

    const PendingDeletion deletion = DeletePendingRows(base_, Row(clicked), true);
    // The deleted count includes the counterparts: the clicked row and one other side make 2, of
    // which 1 is a counterpart. The second candidate, just as good a match, must stay because one
    // row has one other side.
    EXPECT_EQ(deletion.deleted, 2);
    EXPECT_EQ(deletion.counterparts, 1);
    EXPECT_EQ(Rows(), (std::vector<wxString>{"Epargne 2026-08-01 5000"}));
}

TEST_F(PendingSeries, CounterpartMessagesSingularAndPlural)
{
    const wxString clicked = Add("Courant", "2026-08-01", "Epargne", "D", 5000, transfer);
    Add("Courant", "2026-09-01", "Epargne", "D", 5000, transfer);
    Add("Epargne", "2026-08-01", "Courant", "C", 5000, transfer);
    Add("Epargne", "2026-09-01", "Courant", "C", 5000, transfer);

    // Only the August pair goes. It gives the mixed wording below: two rows deleted, so
    // "transactions" in the first line, but one counterpart, so "transaction" in the second.
    PendingDeletion deletion = DeletePendingRows(base_, Row(clicked), true);
    EXPECT_EQ(deletion.deleted, 2);
    EXPECT_EQ(deletion.counterparts, 1);
    EXPECT_EQ(Rows(), (std::vector<wxString>{"Courant 2026-09-01 5000", "Epargne 2026-09-01 5000"}));
    EXPECT_EQ(PendingDeletionMessage(deletion, "Epargne"),
              "2 transactions deleted\nincluding the corresponding transaction in account 'Epargne'.");

    // The result is built by hand, as the message depends only on the two counts and the account
    // name: 3 rows deleted, 2 of them counterparts, puts both lines in the plural.
    EXPECT_EQ(PendingDeletionMessage({3, 2}, "Epargne"),
              "3 transactions deleted\nincluding the corresponding transactions in account 'Epargne'.");
}

// Each copy of the series is one side of a transfer: its other side goes with it, whatever its date.
TEST_F(PendingSeries, SeriesOfATransferTakesEachCopysCounterpart)
{
    Add("Courant", "2026-07-01", "Epargne", "D", 5000, transfer);
    const wxString clicked = Add("Courant", "2026-08-01", "Epargne", "D", 5000, transfer);
    Add("Courant", "2026-09-01", "Epargne", "D", 5000, transfer);
    Add("Epargne", "2026-07-01", "Courant", "C", 5000, transfer);
    Add("Epargne", "2026-08-01", "Courant", "C", 5000, transfer);
    Add("Epargne", "2026-09-01", "Courant", "C", 5000, transfer);

    // The copies of August and September go with one counterpart each: 2 + 2 = 4 rows. The July
    // pair lies before the clicked copy and stays whole.
    const PendingDeletion deletion = DeletePendingRows(base_, Row(clicked), false);
    EXPECT_EQ(deletion.deleted, 4);
    EXPECT_EQ(deletion.counterparts, 2);
    EXPECT_EQ(Rows(), (std::vector<wxString>{"Courant 2026-07-01 5000", "Epargne 2026-07-01 5000"}));
}

// A loan's transfer is found by its accounts and instrument, not by its category; a copy whose other
// side is missing goes alone and takes no other pair's row.
TEST_F(PendingSeries, CounterpartIsFoundByItsAccountsNotItsCategory)
{
    folder_.SkipBookCheck("a copy whose other side is missing, and a side of another amount left alone");
    const wxString loan = "Loan acct to current acct";
    const wxString clicked = Add("Courant", "2026-08-01", "Epargne", "D", 5000, loan);
    Add("Epargne", "2026-08-01", "Courant", "C", 5000, loan);
    // The credit added next has the same day, accounts and category but 5000 against 7000. The
    // amount alone keeps it from being taken for this row's other side.
    const wxString orphan = Add("Courant", "2026-09-01", "Epargne", "D", 7000, loan);
    Add("Epargne", "2026-09-01", "Courant", "C", 5000, loan);

    EXPECT_EQ(DeletePendingRows(base_, Row(clicked), true).counterparts, 1);
    // Finding no counterpart is no failure: the row is deleted all the same and the counts are 1
    // and 0.
    const PendingDeletion alone = DeletePendingRows(base_, Row(orphan), true);
    EXPECT_EQ(alone.deleted, 1);
    EXPECT_EQ(alone.counterparts, 0);
    EXPECT_EQ(Rows(), (std::vector<wxString>{"Epargne 2026-09-01 5000"}));
}

// A new amount for a transfer's copies reaches their other sides: every pair still balances.
TEST_F(PendingSeries, AmountOfATransferSeriesReachesTheOtherSides)
{
    Add("Courant", "2026-07-01", "Epargne", "D", 5000, transfer);
    const wxString clicked = Add("Courant", "2026-08-01", "Epargne", "D", 5000, transfer);
    Add("Courant", "2026-09-01", "Epargne", "D", 5000, transfer);
    Add("Epargne", "2026-07-01", "Courant", "C", 5000, transfer);
    Add("Epargne", "2026-08-01", "Courant", "C", 5000, transfer);
    Add("Epargne", "2026-09-01", "Courant", "C", 5000, transfer);

    // Four rows change, yet the result is 2: it counts the copies on the clicked side and not
    // their other sides, unlike the deleted count of DeletePendingRows.
    EXPECT_EQ(ChangePendingAmount(base_, Row(clicked), false, Money(5500)), 2);
    EXPECT_EQ(Rows(), (std::vector<wxString>{"Courant 2026-07-01 5000", "Courant 2026-08-01 5500",
                                             "Courant 2026-09-01 5500", "Epargne 2026-07-01 5000",
                                             "Epargne 2026-08-01 5500", "Epargne 2026-09-01 5500"}));
    // The clicked row is read again and now holds 5500. Its other side was moved to 5500 by the
    // call before, so the pair still matches and both go to 6000 while September keeps 5500.
    EXPECT_EQ(ChangePendingAmount(base_, Row(clicked), true, Money(6000)), 1);
    // Positions follow the Add order: 0 to 2 are Courant's July to September, 3 to 5 are
    // Epargne's, so 1 and 4 are the August pair.
    EXPECT_EQ(Rows()[1], "Courant 2026-08-01 6000");
    EXPECT_EQ(Rows()[4], "Epargne 2026-08-01 6000");
}

// One copy's amount changed alone keeps it in its series: a series action from it, or from a copy
// before it, takes it with the others, and each copy's other side with it. A row of another amount
// outside the run's dates is a transaction of its own (SeriesGoesFromTheClickedCopyOn...).
TEST_F(PendingSeries, ACopyWhoseAmountAloneChangedStaysInItsSeries)
{
    // Expected rows are listed by date, then account. In the first case the deletion starts from
    // August at 6500 and must still take September and October at 5000, leaving the July pair. In
    // the third, all four months end at 7000, the August amount included.
    const struct {
        const char* name;
        int clicked; // 0 to 3: the copy of July to October; the August copy was changed alone
        bool deletion;
        std::vector<wxString> after;
    } cases[] = {
        {"delete from the changed copy", 1, true,
         {"Courant 2026-07-01 5000", "Epargne 2026-07-01 5000", "Courant 2026-12-01 9000", "Epargne 2026-12-01 9000"}},
        {"delete from the copy before it", 0, true, {"Courant 2026-12-01 9000", "Epargne 2026-12-01 9000"}},
        {"amount from the copy before it", 0, false,
         {"Courant 2026-07-01 7000", "Epargne 2026-07-01 7000", "Courant 2026-08-01 7000", "Epargne 2026-08-01 7000",
          "Courant 2026-09-01 7000", "Epargne 2026-09-01 7000", "Courant 2026-10-01 7000", "Epargne 2026-10-01 7000",
          "Courant 2026-12-01 9000", "Epargne 2026-12-01 9000"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one base, so each starts by emptying the table; the ordinals are then
        // collected anew.
        base_.ExecuteUpdate("DELETE FROM MouvementsEnAttente");
        std::vector<wxString> copies;
        for (const char* date : {"2026-07-01", "2026-08-01", "2026-09-01", "2026-10-01"}) {
            copies.push_back(Add("Courant", date, "Epargne", "D", 5000, transfer, "rent"));
            Add("Epargne", date, "Courant", "C", 5000, transfer, "rent");
        }
        // Another amount after the run, on its day but past its next copy: left alone.
        Add("Courant", "2026-12-01", "Epargne", "D", 9000, transfer, "rent");
        // December falls on the 1st like the copies, but November has none, so the run ends in
        // October. These 9000 rows are in every expected list.
        Add("Epargne", "2026-12-01", "Courant", "C", 9000, transfer, "rent");
        // Changes August and its other side to 6500, leaving the other months at 5000. It is an
        // ASSERT because the case means nothing if this step doesn't hold.
        ASSERT_EQ(ChangePendingAmount(base_, Row(copies[1]), true, Money(6500)), 1);
        if (c.deletion)
            DeletePendingRows(base_, Row(copies[static_cast<size_t>(c.clicked)]), false);
        else
            ChangePendingAmount(base_, Row(copies[static_cast<size_t>(c.clicked)]), false, Money(7000));
        std::vector<wxString> left;
        // Sorted by date and account, not by Ordinal as in Rows, so that the two sides of each
        // pair stand together in the expected lists.
        wxSQLite3ResultSet rows = base_.ExecuteQuery(
            "SELECT Compte, DateOperation, Montant FROM MouvementsEnAttente ORDER BY DateOperation, Compte");
        while (rows.NextRow())
            left.push_back(rows.GetAsString(0) + " " + rows.GetAsString(1) + " " + rows.GetAsString(2));
        EXPECT_EQ(left, c.after);
    }
}

// The last copy changed alone, or one of a series of two, is still a copy of its series: whichever
// copy a deletion starts from takes it, with each copy's other side.
TEST_F(PendingSeries, TheLastCopyOrOneOfTwoChangedStaysInItsSeries)
{
    // The numbers are positions in dates: first the copy changed to 7500, then the copy the
    // deletion starts from. An empty list means that nothing is left. The pair of 31 January and
    // 28 February has to count as one series although the day of the month differs. In the last
    // case the changed January copy stays, because the deletion starts from the one after it.
    const struct {
        const char* name;
        std::vector<const char*> dates;
        size_t changed;
        size_t clicked;
        std::vector<wxString> after;
    } cases[] = {
        {"three copies, the last changed, deleted from the first", {"2026-12-18", "2027-01-18", "2027-02-18"}, 2, 0, {}},
        {"three copies, the last changed, deleted from the second", {"2026-12-18", "2027-01-18", "2027-02-18"}, 2, 1,
         {"Courant 2026-12-18 5000", "Epargne 2026-12-18 5000"}},
        {"three copies, the last changed, deleted from it", {"2026-12-18", "2027-01-18", "2027-02-18"}, 2, 2,
         {"Courant 2026-12-18 5000", "Epargne 2026-12-18 5000", "Courant 2027-01-18 5000", "Epargne 2027-01-18 5000"}},
        {"two copies, the second changed, deleted from the first", {"2027-01-31", "2027-02-28"}, 1, 0, {}},
        {"two copies, the first changed, deleted from it", {"2027-01-18", "2027-02-18"}, 0, 0, {}},
        {"two copies, the first changed, deleted from the second", {"2027-01-18", "2027-02-18"}, 0, 1,
         {"Courant 2027-01-18 7500", "Epargne 2027-01-18 7500"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        base_.ExecuteUpdate("DELETE FROM MouvementsEnAttente");
        std::vector<wxString> copies;
        for (const char* date : c.dates) {
            copies.push_back(Add("Courant", date, "Epargne", "D", 5000, transfer));
            Add("Epargne", date, "Courant", "C", 5000, transfer);
        }
        // With its new amount the changed copy no longer equals its neighbours, and with two
        // copies there is no third one to confirm the series.
        ASSERT_EQ(ChangePendingAmount(base_, Row(copies[c.changed]), true, Money(7500)), 1);
        // False again: the whole series from the clicked copy on, each copy with its other side.
        DeletePendingRows(base_, Row(copies[c.clicked]), false);
        std::vector<wxString> left;
        wxSQLite3ResultSet rows = base_.ExecuteQuery(
            "SELECT Compte, DateOperation, Montant FROM MouvementsEnAttente ORDER BY DateOperation, Compte");
        while (rows.NextRow())
            left.push_back(rows.GetAsString(0) + " " + rows.GetAsString(1) + " " + rows.GetAsString(2));
        EXPECT_EQ(left, c.after);
    }
}

TEST_F(PendingSeries, FailedCounterpartDeletionLeavesEveryRowInPlace)
{
    const wxString clicked = Add("Courant", "2026-08-01", "Epargne", "D", 5000, transfer);
    Add("Courant", "2026-09-01", "Epargne", "D", 5000, transfer);
    Add("Epargne", "2026-08-01", "Courant", "C", 5000, transfer);
    Add("Epargne", "2026-09-01", "Courant", "C", 5000, transfer);
    const std::vector<wxString> before = Rows();
    // The trigger refuses only Epargne's rows, the other sides; the Courant rows could be deleted
    // without it. ABORT undoes just the statement that failed, so rows deleted by earlier
    // statements come back only if the function rolls its own transaction back.
    base_.ExecuteUpdate("CREATE TRIGGER refuse BEFORE DELETE ON MouvementsEnAttente WHEN OLD.Compte = 'Epargne' "
                        "BEGIN SELECT RAISE(ABORT, 'injected'); END");

    // Both reaches can run on the same rows, since each failure has to leave the table as it was.
    for (bool thisOnly : {true, false}) {
        EXPECT_THROW(DeletePendingRows(base_, Row(clicked), thisOnly), wxSQLite3Exception);
        EXPECT_EQ(Rows(), before) << thisOnly;
        // SQLite turns autocommit off while a transaction is open, so it must be on again once the
        // exception has come out.
        EXPECT_FALSE(base_.GetAutoCommit() == false) << "a transaction was left open";
    }
}

TEST_F(PendingSeries, AmountOfOneRowOrOfTheSeriesWithTheSameNote)
{
    Add("Courant", "2026-07-01", "Owner", "D", 80000, "Loyer", "flat");
    const wxString clicked = Add("Courant", "2026-08-01", "Owner", "D", 80000, "Loyer", "flat");
    // The second change starts here, so the August row, already at 81000 and earlier, must not
    // follow.
    const wxString next = Add("Courant", "2026-09-01", "Owner", "D", 80000, "Loyer", "flat");
    Add("Courant", "2026-10-01", "Owner", "D", 80000, "Loyer", "garage");
    Add("Courant", "2026-11-01", "Owner", "D", 80000, "Loyer", "flat");

    EXPECT_EQ(ChangePendingAmount(base_, Row(clicked), true, Money(81000)), 1);
    EXPECT_EQ(PendingModifiedMessage(1), "1 transaction modified");
    // September and November change, which makes 2. October lies between them but has the note
    // "garage", so it is passed over without ending the series.
    EXPECT_EQ(ChangePendingAmount(base_, Row(next), false, Money(85050)), 2);
    EXPECT_EQ(PendingModifiedMessage(2), "2 transactions modified");
    EXPECT_EQ(Rows(), (std::vector<wxString>{"Courant 2026-07-01 80000", "Courant 2026-08-01 81000",
                                             "Courant 2026-09-01 85050", "Courant 2026-10-01 80000",
                                             "Courant 2026-11-01 85050"}));
}

TEST_F(PendingSeries, GroupDeletionNeedsAReferenceAndTakesOnlyThatGroup)
{
    // The accent calls for the UTF-8 conversion, and the apostrophe for care in the SQL that looks
    // the note up.
    const wxString reference = wxString::FromUTF8("Courses d'été");
    Add("Courant", "2026-08-01", "Market", "D", 3000, "Grouped debits", reference, "Global");
    Add("Courant", "2026-08-01", "Baker", "D", 1000, "Food", reference, "Detail");
    Add("Courant", "2026-08-01", "Butcher", "D", 2000, "Food", reference, "Detail");
    Add("Courant", "2026-08-02", "Owner", "D", 500, "Loyer", reference, ""); // a plain row with that note
    Add("Courant", "2026-08-03", "Owner", "D", 700, "Loyer", "", "");
    Add("Courant", "2026-03-01", "Market", "D", 1000, "Food", reference, "Detail", "Mouvements");
    Add("Courant", "2026-03-01", "Market", "D", 1000, "Food", "other", "Detail", "Mouvements");

    // -1 means refused, as opposed to a count of deleted rows. Both an empty reference and a table
    // that holds no movements, such as Tiers, must give it and leave the five pending rows alone.
    wxString refusal;
    EXPECT_EQ(DeletePendingGroup(base_, "MouvementsEnAttente", "", refusal), -1);
    EXPECT_EQ(DeletePendingGroup(base_, "Tiers", reference, refusal), -1);
    EXPECT_EQ(Rows().size(), 5u);

    // The count covers both tables: the summary and its two lines in MouvementsEnAttente, plus the
    // line with the same note in Mouvements, make 4. The plain row with that note stays because
    // its nature is neither Global nor Detail.
    EXPECT_EQ(DeletePendingGroup(base_, "MouvementsEnAttente", reference, refusal), 4);
    EXPECT_EQ(Rows(), (std::vector<wxString>{"Courant 2026-08-02 500", "Courant 2026-08-03 700"}));
    EXPECT_EQ(Rows("Mouvements"), (std::vector<wxString>{"Courant 2026-03-01 1000"}));
}

TEST_F(PendingSeries, GroupWithAnApostropheIsChangedLineByLine)
{
    const wxString reference = "Courses d'automne";
    Add("Courant", "2026-08-01", "Market", "D", 3000, "Grouped debits", reference, "Global");
    const wxString baker = Add("Courant", "2026-08-01", "Baker", "D", 1000, "Food", reference, "Detail");
    const wxString butcherOrdinal = Add("Courant", "2026-08-01", "Butcher", "D", 2000, "Food", reference, "Detail");

    // The lines as the composite dialog hands them back.
    std::vector<GroupLine> lines(1);
    lines[0][kLineDate] = "01-08-2026";
    lines[0][kLineThirdParty] = "Baker";
    lines[0][kLineCategory] = "Food";
    lines[0][kLineOrdinal] = baker;
    lines[0][kLineNature] = "Detail";

    // The english and display lists match by position, and so do names and directions, but the two
    // pairs are in different orders. "Chèque" is at position 1, which gives "Check"; "Check" is at
    // position 0 of the names, which gives "D". Using position 1 in the directions would give "C".
    const wxArrayString english = wxSplit("Transfer sent,Check", ',');
    const wxArrayString display = wxSplit(wxString::FromUTF8("Virement émis,Chèque"), ',');
    const wxArrayString names = wxSplit("Check,Transfer sent", ',');
    const wxArrayString directions = wxSplit("D,C", ',');
    const InstrumentTerms terms{&english, &display, &names, &directions};

    // A line whose instrument is unknown: refused, nothing written.
    lines[0][kLineInstrument] = "Cash";
    lines[0][kLineAmount] = "15,00";
    // An unknown instrument is reported by a returned text and not by an exception. The new total
    // of 3500 must not be written either, so the summary is still at 3000.
    EXPECT_FALSE(ApplyPendingGroupChange(base_, reference, Money(3500), lines, {0}, terms).empty());
    EXPECT_EQ(Rows(), (std::vector<wxString>{"Courant 2026-08-01 3000", "Courant 2026-08-01 1000",
                                             "Courant 2026-08-01 2000"}));

    lines[0][kLineInstrument] = wxString::FromUTF8("Chèque");
    lines[0][kLineDate] = "05-08-2026";
    // An empty text means the change was made. The summary takes the total passed in, 1500 + 2000
    // = 3500, and keeps its own date while the baker's line moves to 5 August.
    EXPECT_EQ(ApplyPendingGroupChange(base_, reference, Money(3500), lines, {0}, terms), "");
    EXPECT_EQ(Rows(), (std::vector<wxString>{"Courant 2026-08-01 3500", "Courant 2026-08-05 1500",
                                             "Courant 2026-08-01 2000"}));
    // Rows shows neither the instrument nor the direction, so the line is read directly. The
    // accounting date must have followed the new operation date.
    wxSQLite3Statement line = base_.PrepareStatement(
        "SELECT Instrument, DebitCredit, DateComptabilisation FROM MouvementsEnAttente WHERE Ordinal = ?");
    line.Bind(1, baker);
    wxSQLite3ResultSet stored = line.ExecuteQuery();
    ASSERT_TRUE(stored.NextRow());
    EXPECT_EQ(stored.GetAsString(0), "Check");
    EXPECT_EQ(stored.GetAsString(1), "D");
    EXPECT_EQ(stored.GetAsString(2), "2026-08-05");
    // Ends the read before the table gets a trigger and further updates.
    stored.Finalize();

    // A line that the base refuses: the total and the other line stay as they were.
    const std::vector<wxString> before = Rows();
    // Only an update of the butcher's line fails, so the summary and the baker's line can be
    // written before the error comes.
    base_.ExecuteUpdate("CREATE TRIGGER refuse BEFORE UPDATE ON MouvementsEnAttente WHEN NEW.Tier = 'Butcher' "
                        "BEGIN SELECT RAISE(ABORT, 'injected'); END");
    // Copied after the baker's line got its new date and instrument, so only the three cells that
    // differ are set below.
    GroupLine butcher = lines[0];
    butcher[kLineThirdParty] = "Butcher";
    butcher[kLineAmount] = "25,00";
    butcher[kLineOrdinal] = butcherOrdinal;
    lines[0][kLineAmount] = "11,00";
    lines.push_back(butcher);
    // The total is again the sum of the lines, 1100 + 2500 = 3600. A failure in the base comes out
    // as an exception, and the summary must be back at 3500 and the baker's line at 1500.
    EXPECT_THROW(ApplyPendingGroupChange(base_, reference, Money(3600), lines, {0, 1}, terms), wxSQLite3Exception);
    EXPECT_EQ(Rows(), before);
}
