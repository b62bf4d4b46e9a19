// The entry dialog's look-ups on real bases, its calendar, the next exercise's base and the
// most-used split.
#include <gtest/gtest.h>

#include "entry/entry_dialog_rules.h"
#include "entry/entry_fixture.h"
#include "entry/entry_setup.h"

#include <wx/filename.h>

namespace {

using EntrySetup = EntryBases;

// The part after the year's dash is compared as a number. Compared as text, "2024-9" would beat
// "2024-10" and the answer would be 9 instead of 10. Cards of other years, an empty card and a
// card without a year add nothing, and a year with no card of its own gives 0.
TEST_F(EntrySetup, HighestCardNumberOfTheYearComparesNumbers)
{
    struct Case {
        std::vector<const char*> cards;
        int64_t highest;
    } cases[] = {
        {{}, 0},
        {{"2024-009", "2024-010"}, 10},
        {{"2024-9", "2024-10"}, 10},
        {{"2024-003", "2025-099", "2023-500", ""}, 3},
        {{"0", "2023-001"}, 0},
    };
    for (const Case& c : cases) {
        // The cases share one base, so the rows of the case before must go first: the 10 of the
        // third case would otherwise hide the 3 expected of the fourth.
        calendar.ExecuteUpdate("DELETE FROM Tiers");
        int n = 0;
        for (const char* card : c.cards) {
            wxSQLite3Statement insert = calendar.PrepareStatement("INSERT INTO Tiers (Tier, NCarte) VALUES (?, ?)");
            insert.Bind(1, wxString::Format("T%d", n++));
            insert.Bind(2, wxString(card));
            insert.ExecuteUpdate();
        }
        EXPECT_EQ(HighestCardNumber(calendar, 2024), c.highest) << c.cards.size();
    }
}

TEST_F(EntrySetup, ThirdPartysCardShowsOnlyWhenOfTheExercisesYear)
{
    // The doubled quote is SQL's way to store O'Brien. The look-up below passes the name with its
    // single quote and must still find the row.
    calendar.ExecuteUpdate("INSERT INTO Tiers (Tier, NCarte) VALUES ('Martin', '2024-17'), ('O''Brien', '2023-04')");
    const ThirdPartyCard martin = ReadThirdPartyCard(calendar, "Martin", 2024);
    EXPECT_TRUE(martin.found);
    EXPECT_EQ(martin.shown.value_or("none"), "17");
    const ThirdPartyCard obrien = ReadThirdPartyCard(calendar, "O'Brien", 2024);
    EXPECT_TRUE(obrien.found);
    // A card of another year is still reported as stored, here "2023-04", and only the part to
    // show stays empty. Martin's card of 2024 is shown without its year, as "17".
    EXPECT_EQ(obrien.stored, "2023-04");
    EXPECT_FALSE(obrien.shown);
    EXPECT_FALSE(ReadThirdPartyCard(calendar, "", 2024).found);
}

TEST_F(EntrySetup, LedgerNumberOfTheSameTransaction)
{
    ExecuteMovementInsert(calendar, BuildMouvementInsertText("Mouvements", "1", "Pro", CivilDate{2024, 5, 10},
                                                             CivilDate{2024, 5, 10}, "Check", "L'Atelier", "D",
                                                             Money(1250), "Achats", "", "", "77", "", ""));
    // Third party, date and amount must agree together. Amounts are in cents, so Money(1251) is
    // one cent off the stored 12,50 and finds nothing. An empty third party with no date and no
    // amount finds nothing either.
    EXPECT_EQ(ReadLedgerNumber(calendar, "L'Atelier", CivilDate{2024, 5, 10}, Money(1250)).value_or("none"), "77");
    EXPECT_FALSE(ReadLedgerNumber(calendar, "L'Atelier", CivilDate{2024, 5, 10}, Money(1251)));
    EXPECT_FALSE(ReadLedgerNumber(calendar, "", RowDay(), Money()));
}

// The opening finds the edited row's ledger number by the date its row holds, a partial or empty
// one as well as a whole one.
TEST_F(EntrySetup, OpeningFindsTheLedgerNumberByTheStoredDate)
{
    // The three rows share third party and amount, so the date alone can tell 77, 78 and 79 apart.
    // A look-up that took "2024-05" and "" for the same missing date could not give both 78 and
    // 79.
    const struct {
        const char* stored;
        const char* ledger;
    } cases[] = {{"2024-05-10", "77"}, {"2024-05", "78"}, {"", "79"}};
    int ordinal = 1;
    for (const auto& row : cases)
        ExecuteMovementInsert(calendar, BuildMouvementInsertText("Mouvements", wxString::Format("%d", ordinal++), "Pro",
                                                                 RowDay::FromStored(row.stored),
                                                                 RowDay::FromStored(row.stored), "Check", "L'Atelier",
                                                                 "D", Money(1250), "Achats", "", "", row.ledger, "", ""));
    for (const auto& row : cases) {
        SCOPED_TRACE(row.stored);
        EntryOpeningQuery query;
        query.tier = "L'Atelier";
        query.dateOperation = RowDay::FromStored(row.stored);
        query.amount = Money(1250);
        query.ledgerNumbers = true;
        const EntryOpening opening = ReadEntryOpening(calendar, query);
        EXPECT_TRUE(opening.ledgerRead);
        EXPECT_EQ(opening.ledger.value_or("none"), row.ledger);
    }
}

TEST_F(EntrySetup, FutureWarningFollowsThePreference)
{
    // This preference is read from the general base, while the accounts and transactions of the
    // other tests are in the calendar one.
    general.ExecuteUpdate("UPDATE Preferences SET DisplayFutureTransactionWarning = 'Y'");
    EXPECT_TRUE(ReadFutureWarning(general));
    general.ExecuteUpdate("UPDATE Preferences SET DisplayFutureTransactionWarning = 'N'");
    EXPECT_FALSE(ReadFutureWarning(general));
}

TEST_F(EntrySetup, OtherAccountsLeaveOutTheEditedOne)
{
    const wxArrayString others = ReadOtherAccounts(calendar, "B");
    // The size is asserted, not just expected, because the next lines index the array and must not
    // run on a shorter one.
    ASSERT_EQ(others.size(), 2u);
    EXPECT_EQ(others[0], "A");
    EXPECT_EQ(others[1], "Pro");
}

// One opening of the calendar: the inputs first, then the date it proposes and the first and last
// day it allows. Dates are ISO text, so a failure prints them readably.
struct CalendarCase {
    const char* name;
    bool modifying;
    const char* dateOperation;
    const EntryExercise* exercise;
    bool previousMonth;
    // The current day is an input of the computation, so the results do not depend on the day the
    // tests run.
    const char* today;
    const char* date;
    const char* lower;
    const char* upper;
};

// The range is computed from plain values, so this fixture needs no base and derives from
// TestWithParam directly.
class EntryCalendarRange : public ::testing::TestWithParam<CalendarCase> {};

TEST_P(EntryCalendarRange, DateAndRange)
{
    const CalendarCase& c = GetParam();
    wxDateTime today;
    ASSERT_TRUE(today.ParseISODate(c.today));
    const EntryCalendar calendar =
        ComputeEntryCalendar(c.modifying, RowDay::FromStored(c.dateOperation), c.exercise->startYear, c.exercise->startMonth,
                             c.exercise->endYear, c.exercise->endMonth, c.previousMonth, today);
    EXPECT_EQ(calendar.date.FormatISODate(), c.date);
    EXPECT_EQ(calendar.lower.FormatISODate(), c.lower);
    EXPECT_EQ(calendar.upper.FormatISODate(), c.upper);
}

// An edited row with a whole date gets a year more on both sides: exercise 2024 allows 2023-01-01
// to 2025-12-31. The previous month keeps the day of the month or takes that month's last one, so
// 2024-03-31 gives 2024-02-29. From January 2025 it falls back into the 2024 exercise, at
// 2024-12-20, and the range then starts on 2024-12-01.
const CalendarCase kCalendars[] = {
    {"New", false, "", &kCalendar2024, false, "2024-06-15", "2024-06-15", "2024-01-01", "2024-12-31"},
    {"NewAssociation", false, "", &kAssociation2024, false, "2024-10-03", "2024-10-03", "2024-09-01", "2025-08-31"},
    {"Edited", true, "2024-05-10", &kCalendar2024, false, "2024-06-15", "2024-05-10", "2023-01-01", "2025-12-31"},
    {"PreviousMonth", false, "", &kCalendar2024, true, "2024-03-15", "2024-02-15", "2024-01-01", "2024-12-31"},
    {"PreviousMonthShorter", false, "", &kCalendar2024, true, "2024-03-31", "2024-02-29", "2024-01-01", "2024-12-31"},
    {"PreviousMonthInJanuary", false, "", &kCalendar2024, true, "2025-01-20", "2024-12-20", "2024-12-01",
     "2024-12-31"},
    // A past or a coming exercise shown: the day of the exercise nearest to today.
    {"NewInAPastExercise", false, "", &kCalendar2024, false, "2026-03-02", "2024-12-31", "2024-01-01", "2024-12-31"},
    {"NewInAComingExercise", false, "", &kAssociation2024, false, "2024-05-10", "2024-09-01", "2024-09-01",
     "2025-08-31"},    // An edited transaction whose stored date is empty, partial or a day that does not exist: the
    // calendar opens as for a new one.
    {"EditedWithoutDate", true, "", &kCalendar2024, false, "2024-06-15", "2024-06-15", "2024-01-01", "2024-12-31"},
    {"EditedPartialDate", true, "2024-05", &kCalendar2024, false, "2024-06-15", "2024-06-15", "2024-01-01",
     "2024-12-31"},
    {"EditedImpossibleDay", true, "2024-02-30", &kCalendar2024, false, "2024-06-15", "2024-06-15", "2024-01-01",
     "2024-12-31"},
};

// The case name becomes part of the test's name, so it must be unique in the table and made of
// letters and digits, without spaces or dashes.
INSTANTIATE_TEST_SUITE_P(Cases, EntryCalendarRange, ::testing::ValuesIn(kCalendars),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EntrySetup, NextYearBaseOpensOnlyARealBase)
{
    EXPECT_FALSE(OpenNextYearBase(folder.File("Ravelund2025.db")));
    // SQLite's default way of opening creates a missing file, so a refusal alone would not show
    // that the disk was left as it was.
    EXPECT_FALSE(wxFileName::FileExists(folder.File("Ravelund2025.db"))) << "never created";
    // SQLite reads a file's header only when it first needs the content, so opening such a file
    // can succeed. Refusing it takes a real read.
    ASSERT_TRUE(WriteFileBytes(folder.File("NotABase.db"), std::string(4096, 'x')));
    EXPECT_FALSE(OpenNextYearBase(folder.File("NotABase.db")));
    std::unique_ptr<wxSQLite3Database> next = OpenNextYearBase(folder.File("Ravelund2024-2025.db"));
    ASSERT_TRUE(next);
    wxSQLite3ResultSet rows = next->ExecuteQuery("SELECT COUNT(*) FROM TousLesComptes");
    ASSERT_TRUE(rows.NextRow());
    EXPECT_EQ(rows.GetInt(0), 3);
}

TEST(MostUsedList, SplitFollowsTheLowestVisibleRow)
{
    wxArrayString mostUsed, tiers;
    for (const char* name : {"M1", "M2", "M3", "M4"})
        mostUsed.push_back(name);
    for (const char* name : {"T1", "T2"})
        tiers.push_back(name);
    // With 10 as the lowest visible row the four names fit. With 5, three stay, and with 2, none:
    // two rows fewer than the number given. The separator is kept even when no most-used name is
    // left before it, and the full list follows in each case.
    struct Case {
        int lowestVisible;
        const char* expected;
    } cases[] = {
        {10, "M1 M2 M3 M4 -------------------- T1 T2"},
        {5, "M1 M2 M3 -------------------- T1 T2"},
        {2, "-------------------- T1 T2"},
    };
    for (const Case& c : cases) {
        wxString joined;
        for (const wxString& entry : MostUsedListEntries(mostUsed, tiers, c.lowestVisible))
            joined += (joined.empty() ? "" : " ") + entry;
        EXPECT_EQ(joined, c.expected) << c.lowestVisible;
    }
    wxString joined;
    for (const wxString& entry : MostUsedListEntries(wxArrayString(), tiers, 10))
        joined += entry + " ";
    EXPECT_EQ(joined, "T1 T2 ") << "no separator without most-used names";
}

} // namespace
