// The most-used ranking on real bases of this year and last year: who counts, where it is kept,
// last year's file, and the monthly rule of an opening.
#include <gtest/gtest.h>

#include <vector>

#include <wx/wxsqlite3.h>

#include "store/annual_schema.h"
#include "store/general_base.h"
#include "store/most_used_tiers.h"
#include "store/exercise_folder.h"
#include "support/temp_folder.h"
#include "support/values.h"

namespace {

const wxDateTime Today(10, wxDateTime::May, 2024);

TEST(MostUsedWindow, RunsFromTheMonthOfLastYearDayZeroToToday)
{
    const MostUsedWindow window = MostUsedWindowOf(5, 2024, Today);
    EXPECT_EQ(window.start, "2023-05-00");
    EXPECT_EQ(window.end, "2024-05-10");
}

TEST(LastYearBase, ComesFromTheFileNameAlone)
{
    struct Case {
        const char* file;
        const char* lastYear;
    };
    const Case cases[] = {
        {"/books/Ravelund2024.db", "/books/Ravelund2023.db"},
        {"/books/Ravelund2023-2024.db", "/books/Ravelund2022-2023.db"},
        {"/data/2019-2020/Ravelund2024.db", "/data/2019-2020/Ravelund2023.db"},
        {"/data/old-books 2019/Ravelund2020-2021.db", "/data/old-books 2019/Ravelund2019-2020.db"},
        {"/books/Ravelund2000.db", "/books/Ravelund1999.db"},
        {"/books/Ravelund.db", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(LastYearBaseFile(c.file), c.lastYear) << c.file;
}

class MostUsedTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const wxString& file : {thisYear, lastYear})
            ASSERT_TRUE(CreateAnnualBase(file, [](const wxString& english) { return english; }));
        base.Open(thisYear, wxEmptyString, WXSQLITE_OPEN_READWRITE);
    }

    // count rows of a third party in one base, debits or credits, on one date.
    static void Book(const wxString& file, const wxString& name, int count, const char* debitCredit, const char* date)
    {
        for (int i = 0; i < count; ++i)
            ExerciseFolder::Run(file,
                                "INSERT INTO Mouvements (Compte, Tier, DebitCredit, DateOperation, Montant) "
                                "VALUES ('Bank', ?, ?, ?, 100)",
                                {name, debitCredit, date});
    }

    std::string Table() { return ExerciseFolder::Column(thisYear, "SELECT Tier || '/' || Count FROM MostUsedTiers"); }

    std::string Attached()
    {
        wxString names;
        wxSQLite3ResultSet rows = base.ExecuteQuery("PRAGMA database_list");
        while (rows.NextRow())
            names += rows.GetAsString(1) + ";";
        return names.utf8_string();
    }

    TempFolder folder;
    const wxString thisYear = folder.File("Ravelund2024.db");
    const wxString lastYear = folder.File("Ravelund2023.db");
    wxSQLite3Database base;
};

TEST_F(MostUsedTest, CountsEveryRowOfBothBasesForTheDebitorsOfTheWindow)
{
    Book(thisYear, "Two", 2, "D", "2024-01-15");
    Book(thisYear, "Three", 3, "D", "2024-03-01");
    Book(thisYear, "Nine", 9, "D", "2024-05-10");
    Book(thisYear, "Ten", 10, "D", "2024-02-01");
    Book(thisYear, "O'Hara", 9, "C", "2024-02-01");
    Book(lastYear, "O'Hara", 1, "D", "2023-05-01");
    // Six credits this year and five debits last year, one of them inside the window: eleven.
    Book(thisYear, "Eleven", 6, "C", "2024-02-01");
    Book(lastYear, "Eleven", 4, "D", "2023-01-10");
    Book(lastYear, "Eleven", 1, "D", "2023-06-01");
    // Many rows, but no debit in the window: before it, after today, or credits.
    Book(lastYear, "Before", 12, "D", "2023-04-30");
    Book(thisYear, "After", 12, "D", "2024-05-11");
    Book(thisYear, "Payer", 12, "C", "2024-04-01");
    Book(thisYear, "", 20, "D", "2024-04-01");

    wxArrayString mostUsed;
    mostUsed.push_back("stale");
    ASSERT_TRUE(RegenerateMostUsedTiers(&base, thisYear, &mostUsed, 5, 2024, Today));

    EXPECT_EQ(Joined(mostUsed), "Eleven|O'Hara|Ten|Nine|Three");
    EXPECT_EQ(Table(), "Eleven/11|O'Hara/10|Ten/10");
    EXPECT_EQ(Attached(), "main;");

    // Run again over a table that drifted: rewritten; over the same ranking: the same rows.
    base.ExecuteUpdate("UPDATE MostUsedTiers SET Count = 99 WHERE Tier = 'Ten'");
    base.ExecuteUpdate("INSERT INTO MostUsedTiers VALUES ('Gone', 50)");
    ASSERT_TRUE(RegenerateMostUsedTiers(&base, thisYear, &mostUsed, 5, 2024, Today));
    EXPECT_EQ(Table(), "Eleven/11|O'Hara/10|Ten/10");
    ASSERT_TRUE(RegenerateMostUsedTiers(&base, thisYear, &mostUsed, 5, 2024, Today));
    EXPECT_EQ(Table(), "Eleven/11|O'Hara/10|Ten/10");
    EXPECT_EQ(Joined(mostUsed), "Eleven|O'Hara|Ten|Nine|Three");
}

// A table that holds the ranking row for row, names as they read, is not written again; any
// other table is rewritten whole.
TEST_F(MostUsedTest, ATableThatHoldsTheRankingIsNotWrittenAgain)
{
    Book(thisYear, "Eleven", 11, "D", "2024-02-01");
    Book(thisYear, "Ten", 10, "D", "2024-02-01");
    Book(thisYear, wxString::FromUTF8("Zoé"), 10, "D", "2024-03-01");
    Book(thisYear, "Nine", 9, "D", "2024-02-01");
    ExerciseFolder::Run(thisYear, "CREATE TABLE Writes (Tier TEXT)");
    ExerciseFolder::Run(thisYear, "CREATE TRIGGER counted AFTER INSERT ON MostUsedTiers BEGIN "
                                  "INSERT INTO Writes VALUES (NEW.Tier); END");
    const std::string ranked = "Eleven/11|Ten/10|Zoé/10";

    struct Case {
        const char* name;
        const char* drift; // what happened to the table since it was written
        bool rewritten;
    };
    const Case cases[] = {
        {"the same rows", nullptr, false},
        {"a name kept as bytes that read as it", "UPDATE MostUsedTiers SET Tier = CAST(Tier AS BLOB) WHERE Tier = 'Ten'",
         false},
        {"a count differs", "UPDATE MostUsedTiers SET Count = 12 WHERE Tier = 'Ten'", true},
        {"a count is NULL", "UPDATE MostUsedTiers SET Count = NULL WHERE Tier = 'Ten'", true},
        {"a name differs in case", "UPDATE MostUsedTiers SET Tier = 'ten' WHERE Tier = 'Ten'", true},
        {"two rows of equal counts swapped",
         "UPDATE MostUsedTiers SET Tier = CASE Tier WHEN 'Ten' THEN 'Zoé' ELSE 'Ten' END WHERE Count = 10", true},
        {"a row too many", "INSERT INTO MostUsedTiers VALUES ('Nine', 9)", true},
        {"the last row missing", "DELETE FROM MostUsedTiers WHERE Count = 10 AND Tier <> 'Ten'", true},
        {"every row missing", "DELETE FROM MostUsedTiers", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExerciseFolder::Run(thisYear, "DELETE FROM MostUsedTiers");
        wxArrayString mostUsed;
        ASSERT_TRUE(RegenerateMostUsedTiers(&base, thisYear, &mostUsed, 5, 2024, Today));
        ASSERT_EQ(Table(), ranked);
        if (c.drift)
            ExerciseFolder::Run(thisYear, wxString::FromUTF8(c.drift));
        ExerciseFolder::Run(thisYear, "DELETE FROM Writes");
        mostUsed.clear();
        ASSERT_TRUE(RegenerateMostUsedTiers(&base, thisYear, &mostUsed, 5, 2024, Today));
        EXPECT_EQ(Joined(mostUsed), "Eleven|Ten|Zoé|Nine");
        EXPECT_EQ(ExerciseFolder::Column(thisYear, "SELECT Tier FROM Writes"), c.rewritten ? "Eleven|Ten|Zoé" : "");
        if (c.rewritten) {
            EXPECT_EQ(Table(), ranked);
        }
    }
}

// Equal counts are ranked by name in code point order, the case and the accents kept apart, names
// long or short; a value the base keeps as bytes that read as a name counts with that name.
TEST_F(MostUsedTest, EqualCountsAreRankedByTheirNamesAsStored)
{
    for (const char* name : {"Zoé", "alice", "Émile", "Zoe", "Alice", "42"})
        Book(thisYear, wxString::FromUTF8(name), 3, "D", "2024-02-01");
    Book(thisYear, "A third party with a long name", 2, "D", "2024-02-01");
    Book(lastYear, "A third party with a long name", 1, "C", "2022-02-01");
    Book(lastYear, wxString::FromUTF8("Zoé"), 1, "C", "2023-02-01");
    ExerciseFolder::Run(thisYear, "INSERT INTO Mouvements (Compte, Tier, DebitCredit, DateOperation, Montant) "
                                  "VALUES ('Bank', X'3432', 'C', '2024-02-01', 100)");

    wxArrayString mostUsed;
    ASSERT_TRUE(RegenerateMostUsedTiers(&base, thisYear, &mostUsed, 5, 2024, Today));
    // By hand: 42 four times (three texts, one blob), Zoé four (three here, one last year), the
    // long name three, the others three each, in code point order: '4' < 'A' < 'Z' < 'a' < 'É'.
    EXPECT_EQ(Joined(mostUsed), "42|Zoé|A third party with a long name|Alice|Zoe|alice|Émile");
}

// The display's read of an account's rows, as an opening makes it, through the tally: the condition
// keeps its rows, and every row of the base is counted once.
struct DisplayRead {
    std::vector<wxString> rows;
    bool toTheEnd = false;
};
DisplayRead ReadAccount(wxSQLite3Database& base, MovementsTally* tally, const wxString& account, size_t stopAfter = 0)
{
    const MovementsTally::Read tallied(tally, base, "Compte = ?");
    wxSQLite3Statement query = base.PrepareStatement("SELECT Tier FROM Mouvements WHERE " + tallied.Condition());
    query.Bind(1, account);
    wxSQLite3ResultSet rows = query.ExecuteQuery();
    DisplayRead read;
    while (!(stopAfter && read.rows.size() == stopAfter) && rows.NextRow())
        read.rows.push_back(rows.GetAsString(0));
    read.toTheEnd = rows.Eof();
    if (read.toTheEnd)
        tallied.ReachedTheEnd();
    return read;
}

TEST_F(MostUsedTest, ARankingDueAtAnOpeningCountsDuringTheDisplaysReadOfTheRows)
{
    Book(thisYear, "Ten", 10, "D", "2024-02-01");
    Book(thisYear, "Three", 3, "D", "2024-03-01");
    ExerciseFolder::Run(thisYear, "UPDATE Mouvements SET Compte = 'Other' WHERE Tier = 'Three'");
    Book(lastYear, "Three", 1, "C", "2023-03-01");
    const MostUsedWindow window = MostUsedWindowOf(5, 2024, Today);
    // A row the tally never saw tells a ranking that took its counts from the tally from one that
    // read the base again.
    const auto rowAfterTheRead = [&] { Book(thisYear, "Three", 7, "D", "2024-03-01"); };

    struct Case {
        const char* name;
        size_t stopAfter;  // the display leaves its read after that many rows (0: reads them all)
        bool readAgain;    // a second read through the same tally
        const char* list;
    };
    const Case cases[] = {
        {"read whole: counted from the tally", 0, false, "Ten|Three"},
        {"a second read is not counted again", 0, true, "Ten|Three"},
        {"read left before its end: the base read again", 4, false, "Three|Ten"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ExerciseFolder::Run(thisYear, "DELETE FROM Mouvements WHERE Ordinal IN (SELECT Ordinal FROM Mouvements "
                                      "WHERE Tier = 'Three' ORDER BY Ordinal LIMIT -1 OFFSET 3)");
        MovementsTally tally(window);
        const DisplayRead read = ReadAccount(base, &tally, "Bank", c.stopAfter);
        // The display gets its account's rows, and only those.
        EXPECT_EQ(read.rows.size(), c.stopAfter ? c.stopAfter : 10u);
        if (c.readAgain) {
            EXPECT_EQ(ReadAccount(base, &tally, "Other").rows.size(), 3u);
        }
        rowAfterTheRead();
        wxArrayString mostUsed;
        ASSERT_TRUE(RegenerateMostUsedTiers(&base, thisYear, &mostUsed, 5, 2024, Today, &tally));
        EXPECT_EQ(Joined(mostUsed), c.list);
        // The function went with the read: the connection no longer knows it.
        EXPECT_THROW(base.ExecuteQuery("SELECT ravelund_most_used_tally(1, 2, 3, 4)"), wxSQLite3Exception);
    }

    // A tally of another window, or of another base, is not used: the base is read.
    MovementsTally tally(window);
    ReadAccount(base, &tally, "Bank");
    rowAfterTheRead();
    wxArrayString mostUsed;
    ASSERT_TRUE(RegenerateMostUsedTiers(&base, thisYear, &mostUsed, 6, 2024, Today, &tally));
    EXPECT_EQ(Joined(mostUsed), "Three|Ten");
    wxSQLite3Database other;
    other.Open(lastYear, wxEmptyString, WXSQLITE_OPEN_READWRITE);
    MovementsTally ofLastYear(window);
    ReadAccount(other, &ofLastYear, "Bank");
    EXPECT_FALSE(ofLastYear.WholeFor(base, window));
    EXPECT_TRUE(ofLastYear.WholeFor(other, window));
}

TEST_F(MostUsedTest, FiscalNamesAndAMissingLastYearBase)
{
    TempFolder fiscal;
    const wxString current = fiscal.File("Ravelund2023-2024.db");
    const wxString previousYear = fiscal.File("Ravelund2022-2023.db");
    for (const wxString& file : {current, previousYear})
        ASSERT_TRUE(CreateAnnualBase(file, [](const wxString& english) { return english; }));
    Book(current, "Shop", 6, "D", "2024-04-01");
    Book(previousYear, "Shop", 6, "D", "2022-09-01");
    wxSQLite3Database db;
    db.Open(current, wxEmptyString, WXSQLITE_OPEN_READWRITE);
    wxArrayString mostUsed;
    ASSERT_TRUE(RegenerateMostUsedTiers(&db, current, &mostUsed, 5, 2024, Today));
    EXPECT_EQ(ExerciseFolder::Column(current, "SELECT Tier || '/' || Count FROM MostUsedTiers"), "Shop/12");

    // Without last year's base the counts come from this base alone, and no file is made.
    wxRemoveFile(previousYear);
    ASSERT_TRUE(RegenerateMostUsedTiers(&db, current, &mostUsed, 5, 2024, Today));
    EXPECT_EQ(Joined(mostUsed), "Shop");
    EXPECT_EQ(ExerciseFolder::Column(current, "SELECT COUNT(*) FROM MostUsedTiers"), "0");
    EXPECT_FALSE(wxFileExists(previousYear));
}

TEST_F(MostUsedTest, NoDebitInTheWindowEmptiesTheListAndKeepsTheTable)
{
    ExerciseFolder::Run(thisYear, "INSERT INTO MostUsedTiers VALUES ('Kept', 14)");
    Book(thisYear, "Payer", 12, "C", "2024-04-01");
    wxArrayString mostUsed;
    mostUsed.push_back("Kept");
    ASSERT_TRUE(RegenerateMostUsedTiers(&base, thisYear, &mostUsed, 5, 2024, Today));
    EXPECT_TRUE(mostUsed.empty());
    EXPECT_EQ(Table(), "Kept/14");
}

TEST_F(MostUsedTest, AFailedWriteIsReportedAndLeavesTableListAndConnectionAsTheyWere)
{
    Book(thisYear, "Ten", 10, "D", "2024-02-01");
    Book(lastYear, "Ten", 1, "D", "2023-02-01");
    ExerciseFolder::Run(thisYear, "INSERT INTO MostUsedTiers VALUES ('Kept', 14)");
    // A trigger that refuses the insert stands for any failure half-way through the write.
    ExerciseFolder::Run(thisYear, "CREATE TRIGGER refuse BEFORE INSERT ON MostUsedTiers BEGIN "
                                  "SELECT RAISE(ABORT, 'refused'); END");
    wxArrayString mostUsed;
    mostUsed.push_back("Kept");
    const BaseOutcome regenerated = RegenerateMostUsedTiers(&base, thisYear, &mostUsed, 5, 2024, Today);
    EXPECT_FALSE(regenerated);
    EXPECT_TRUE(regenerated.Failure().StartsWith("The list of most used third parties could not be regenerated\n\n"))
        << regenerated.Failure();
    EXPECT_TRUE(regenerated.Failure().Contains("refused")) << regenerated.Failure();
    EXPECT_EQ(Joined(mostUsed), "Kept");
    EXPECT_EQ(Table(), "Kept/14");
    EXPECT_EQ(Attached(), "main;");
    EXPECT_TRUE(base.GetAutoCommit());
}

TEST_F(MostUsedTest, DeleteRemovesOneNameWithItsQuote)
{
    ExerciseFolder::Run(thisYear, "INSERT INTO MostUsedTiers VALUES ('O''Hara', 14), ('Ten', 10)");
    EXPECT_EQ(DeleteMostUsedTier(base, "O'Hara"), "");
    EXPECT_EQ(Table(), "Ten/10");
}

TEST_F(MostUsedTest, DeleteThatFailsSaysWhy)
{
    ExerciseFolder::Run(thisYear, "DROP TABLE MostUsedTiers");
    const wxString failure = DeleteMostUsedTier(base, "Ten");
    EXPECT_TRUE(failure.Contains("MostUsedTiers")) << failure;
}

TEST_F(MostUsedTest, TheOpeningRule)
{
    const wxString generalFile = folder.File("Ravelund.db");
    wxSQLite3Database general;
    general.Open(generalFile);
    CreateGeneralBaseTables(general);
    Book(thisYear, "Ten", 10, "D", "2024-02-01");
    Book(thisYear, "Three", 3, "D", "2024-02-01");

    struct Case {
        const char* name;
        const char* storedMonth; // NULL reads as 0
        const char* table;       // rows put in MostUsedTiers first
        size_t thirdParties;
        MostUsedRefresh expected;
        const char* list;
        int monthAfter;
    };
    const Case cases[] = {
        {"empty table, same month", "5", "", 5, MostUsedRefresh::Regenerated, "Ten|Three", 5},
        {"empty table, no month yet", "NULL", "", 5, MostUsedRefresh::Regenerated, "Ten|Three", 5},
        {"same month", "5", "('Stored', 30)", 5, MostUsedRefresh::Loaded, "Stored", 5},
        {"other month, fewer than third parties", "4", "('Stored', 30)", 5, MostUsedRefresh::RegeneratedToSay,
         "Ten|Three", 5},
        {"other month, as many as third parties", "4", "('Stored', 30)", 1, MostUsedRefresh::Loaded, "Stored", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        general.ExecuteUpdate(wxString("UPDATE Preferences SET LastShortlistUpdateMonth = ") + c.storedMonth);
        base.ExecuteUpdate("DELETE FROM MostUsedTiers");
        if (*c.table)
            base.ExecuteUpdate(wxString("INSERT INTO MostUsedTiers VALUES ") + c.table);
        // The opening asks before its lists are loaded, of the base's third parties.
        base.ExecuteUpdate("DELETE FROM Tiers");
        for (size_t i = 0; i < c.thirdParties; ++i)
            base.ExecuteUpdate(wxString::Format("INSERT INTO Tiers (Tier) VALUES ('T%zu')", i));
        EXPECT_EQ(MostUsedRegenerationDue(base, general, 5), c.expected != MostUsedRefresh::Loaded);
        wxArrayString mostUsed;
        mostUsed.push_back("before");
        wxString failure;
        EXPECT_EQ(RefreshMostUsedTiers(base, general, thisYear, c.thirdParties, mostUsed, failure, 5, 2024, Today),
                  c.expected);
        EXPECT_EQ(Joined(mostUsed), c.list);
        EXPECT_EQ(general.ExecuteScalar("SELECT LastShortlistUpdateMonth FROM Preferences"), c.monthAfter);
        EXPECT_EQ(failure, "");
    }
    // A general base that cannot be read: the stored list stays, and the failure says why; the
    // opening's question reads no regeneration due and leaves the telling to the refresh.
    general.ExecuteUpdate("DROP TABLE Preferences");
    EXPECT_FALSE(MostUsedRegenerationDue(base, general, 5));
    wxArrayString mostUsed;
    wxString failure;
    EXPECT_EQ(RefreshMostUsedTiers(base, general, thisYear, 5, mostUsed, failure, 5, 2024, Today),
              MostUsedRefresh::Failed);
    EXPECT_TRUE(failure.Contains("no such table: Preferences")) << failure;
}

} // namespace
