// The query's statements per base, and their run over a folder of exercise bases.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include <wx/filefn.h>
#include <wx/filename.h>

#include "queries/query_statements.h"
#include "store/text_dates.h"
#include "support/temp_folder.h"
#include "view/movement_fixture.h"
#include "support/values.h"

namespace {

// Builds a period on the current exercise alone, with the mode left at its default. Months 0 and
// -1 both ask for the whole exercise. A July-June year needs both month fields, because they
// decide which calendar year a month falls in: in "2023-2024", month 3 is March 2024 while month 9
// is September 2023.
QueryPeriod CurrentPeriod(const wxString& exercise, int month, bool fiscal = false)
{
    QueryPeriod period;
    period.currentExercise = exercise;
    period.monthIndex = month;
    period.fiscalYear = fiscal;
    if (fiscal) {
        period.startMonth = 7;
        period.endMonth = 6;
    }
    return period;
}

TEST(QueryStatements, ConditionsInOrderWithBoundValues)
{
    struct Case {
        const char* name;
        QueryCriteria criteria;
        wxString conditions;
        wxString values;
    };
    // Each case starts from default criteria and changes only what it names, so a condition that
    // appears uncalled for comes from the builder and not from the case.
    auto with = [](auto change) {
        QueryCriteria c;
        change(c);
        return c;
    };
    // A note without '*' is wrapped in '%' on both sides, and a '%' typed at its end adds no
    // second one. Once '*' is present there is no wrapping: '*' becomes '%', while a typed '_' or
    // '%' is escaped, so a_b%* turns into a\_b\%%. The comparison sign goes into the statement's
    // text rather than among the bound values, which is why an unknown sign must become "=".
    const Case cases[] = {
        {"note abc", with([](QueryCriteria& c) { c.note = "abc"; }), " WHERE Note LIKE ? ESCAPE '\\'", "%abc%"},
        {"note abc%", with([](QueryCriteria& c) { c.note = "abc%"; }), " WHERE Note LIKE ? ESCAPE '\\'", "%abc%"},
        {"note a*c", with([](QueryCriteria& c) { c.note = "a*c"; }), " WHERE Note LIKE ? ESCAPE '\\'", "a%c"},
        {"note *", with([](QueryCriteria& c) { c.note = "*"; }), " WHERE Note LIKE ? ESCAPE '\\'", "%"},
        {"typed _ and % beside *", with([](QueryCriteria& c) { c.note = "a_b%*"; }), " WHERE Note LIKE ? ESCAPE '\\'",
         "a\\_b\\%%"},
        {"quote kept as one value", with([](QueryCriteria& c) { c.thirdParties.push_back("L'Atelier"); }),
         " WHERE (Tier = ?)", "L'Atelier"},
        {"similar names", with([](QueryCriteria& c) { c.thirdParties = wxSplit("Alba|Albani|Albano", '|', 0); }),
         " WHERE (Tier = ? OR Tier = ? OR Tier = ?)", "Alba|Albani|Albano"},
        {"amount equal", with([](QueryCriteria& c) { c.amount = Money(1500); c.amountSign = "="; }),
         " WHERE Montant = ?", "1500"},
        {"amount zero above", with([](QueryCriteria& c) { c.amount = Money(0); c.amountSign = ">"; }),
         " WHERE Montant > ?", "0"},
        {"odd sign falls back to equal", with([](QueryCriteria& c) { c.amount = Money(1); c.amountSign = "; DROP"; }),
         " WHERE Montant = ?", "1"},
        {"reconciled yes", with([](QueryCriteria& c) { c.reconciliation = 0; }), " WHERE Rapprochement != ''", ""},
        {"reconciled no", with([](QueryCriteria& c) { c.reconciliation = 1; }), " WHERE Rapprochement = ''", ""},
        {"account group and category group",
         with([](QueryCriteria& c) {
             // Names within one group are joined by OR inside parentheses and the groups by AND.
             // The parentheses matter because AND binds tighter than OR in SQL. The values follow
             // the placeholders: both accounts first, then both categories.
             c.accounts = wxSplit("Courant|Livret", '|', 0);
             c.categories = wxSplit("Food|Car:Fuel", '|', 0);
         }),
         " WHERE (Compte = ? OR Compte = ?) AND (Categorie = ? OR Categorie = ?)", "Courant|Livret|Food|Car:Fuel"},
        {"every criterion in order",
         with([](QueryCriteria& c) {
             // The fields are set in a different order from the one expected, which shows that the
             // builder fixes the order of conditions. A lone account has no parentheses, but a
             // lone third party or category keeps them. Reconciliation compares with a literal, so
             // these seven conditions bind only six values.
             c.accounts.push_back("Courant");
             c.thirdParties.push_back("Alba");
             c.instrument = "Check";
             c.categories.push_back("Food");
             c.amount = Money(250);
             c.amountSign = "<";
             c.reconciliation = 1;
             c.note = "x";
         }),
         " WHERE Compte = ? AND (Tier = ?) AND Instrument = ? AND (Categorie = ?) AND Montant < ? AND "
         "Rapprochement = '' AND Note LIKE ? ESCAPE '\\'",
         "Courant|Alba|Check|Food|250|%x%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Month 0 sets no date bounds, so the conditions hold nothing but what the criteria ask.
        const auto statements = BuildQueryStatements(c.criteria, CurrentPeriod("2024", 0));
        // This must stop the test when it fails, since the lines below read element 0.
        ASSERT_EQ(statements.size(), 1u);
        EXPECT_EQ(statements[0].exercise, "2024");
        EXPECT_EQ(statements[0].conditions, c.conditions);
        EXPECT_EQ(Joined(statements[0].values), c.values);
    }
    QueryCriteria note;
    note.note = "abc";
    // The conditions carry their own leading space and WHERE, so they can be set straight after
    // the table name. The date order closes the statement.
    EXPECT_EQ(BuildQueryStatements(note, CurrentPeriod("2024", 0))[0].Text(),
              "SELECT * FROM Mouvements WHERE Note LIKE ? ESCAPE '\\' ORDER BY DateOperation");
}

TEST(QueryStatements, PeriodGivesBasesAndBounds)
{
    struct Case {
        const char* name;
        QueryPeriod period;
        wxString exercises;
        wxString start;
        wxString end;
    };
    // Mode 2 takes the listed exercises as they are. The bounds run from the first day of the
    // first exercise to the last day of the last one, here 2019-01-01 to 2024-12-31.
    QueryPeriod allYears;
    allYears.mode = 2;
    allYears.exercises = wxSplit("2019|2020|2021|2022|2023|2024", '|', 0);
    QueryPeriod allFiscal = CurrentPeriod("", 0, true);
    allFiscal.mode = 2;
    allFiscal.exercises = wxSplit("2020-2021|2021-2022", '|', 0);
    // With both dates set and the mode left alone, the bases are worked out from the dates. For
    // calendar years, 2020-10-15 to 2023-03-10 touches four bases, 2020 to 2023.
    QueryPeriod range;
    range.from = CivilDate{2020, 10, 15};
    range.to = CivilDate{2023, 3, 10};
    // The same dates touch only three July-June bases: October 2020 lies in 2020-2021 and March
    // 2023 in 2022-2023. The current exercise, 2023-2024, is not among them, so it serves to tell
    // the kind of year and not to add a base.
    QueryPeriod fiscalRange = CurrentPeriod("2023-2024", 0, true);
    fiscalRange.from = CivilDate{2020, 10, 15};
    fiscalRange.to = CivilDate{2023, 3, 10};
    // October 2023 and March 2024 are in different calendar years but in one July-June exercise,
    // so a single base is expected.
    QueryPeriod fiscalRangeInOne = fiscalRange;
    fiscalRangeInOne.from = CivilDate{2023, 10, 15};
    fiscalRangeInOne.to = CivilDate{2024, 3, 10};
    QueryPeriod chosen;
    chosen.mode = 1;
    chosen.chosenExercise = "2021";
    // Mode 1 without a chosen exercise must give no base at all, rather than fall back on another
    // year.
    QueryPeriod unchosen;
    unchosen.mode = 1;
    const Case cases[] = {
        {"current all", CurrentPeriod("2024", 0), "2024", "", ""},
        {"current none selected", CurrentPeriod("2024", -1), "2024", "", ""},
        {"current March", CurrentPeriod("2024", 3), "2024", "2024-03-01", "2024-03-31"},
        {"current December", CurrentPeriod("2024", 12), "2024", "2024-12-01", "2024-12-31"},
        {"current February of a leap year", CurrentPeriod("2024", 2), "2024", "2024-02-01", "2024-02-29"},
        {"July-June March", CurrentPeriod("2023-2024", 3, true), "2023-2024", "2024-03-01", "2024-03-31"},
        {"July-June September", CurrentPeriod("2023-2024", 9, true), "2023-2024", "2023-09-01", "2023-09-30"},
        {"July-June whole", CurrentPeriod("2023-2024", 0, true), "2023-2024", "2023-07-01", "2024-06-30"},
        {"all years", allYears, "2019|2020|2021|2022|2023|2024", "2019-01-01", "2024-12-31"},
        {"all July-June years", allFiscal, "2020-2021|2021-2022", "2020-07-01", "2022-06-30"},
        {"range of calendar bases", range, "2020|2021|2022|2023", "2020-10-15", "2023-03-10"},
        {"range of July-June bases", fiscalRange, "2020-2021|2021-2022|2022-2023", "2020-10-15", "2023-03-10"},
        {"range inside one July-June base", fiscalRangeInOne, "2023-2024", "2023-10-15", "2024-03-10"},
        {"one chosen year", chosen, "2021", "", ""},
        {"no year chosen", unchosen, "", "", ""},
    };
    // A lone '*' binds the single value "%", so each statement has one known value ahead of its
    // dates. For March 2024 the joined values are "%|2024-03-01|2024-03-31".
    QueryCriteria criteria;
    criteria.note = "*";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const QueryPeriodBases bases = PeriodBases(c.period);
        EXPECT_EQ(Joined(bases.exercises), c.exercises);
        // The bounds are optional and may only be read when set. An unset bound is compared as an
        // empty string, which is how the cases write "no bound".
        EXPECT_EQ(bases.days.first ? StoredDate(*bases.days.first) : wxString(), c.start);
        EXPECT_EQ(bases.days.last ? StoredDate(*bases.days.last) : wxString(), c.end);
        const auto statements = BuildQueryStatements(criteria, c.period);
        EXPECT_EQ(statements.size(), bases.exercises.size());
        for (const QueryStatement& statement : statements) {
            // Each base's statement carries the bounds of the whole period, not bounds cut to its
            // own year. The condition must also be absent when the period has none, as with a
            // whole current exercise.
            EXPECT_EQ(statement.conditions.Contains("DateOperation >= ? AND DateOperation <= ?"), !c.start.empty());
            if (!c.start.empty()) {
                EXPECT_EQ(Joined(statement.values), "%|" + c.start + "|" + c.end);
            }
        }
    }
}

// Gives each test its own temporary folder of bases named by prefix, exercise and ".db". A run is
// handed the same prefix and completes the file names itself, so MakeBase and Prefix must keep to
// one naming.
class QueryRunTest : public ::testing::Test {
protected:
    void MakeBase(int year, const std::vector<FixtureMovement>& rows)
    {
        wxSQLite3Database base;
        base.Open(Prefix() + wxString::Format("%d.db", year));
        CreateMovementTables(base);
        InsertMovements(base, rows);
        // Closed before the test goes on, so that no connection of the fixture is still open on
        // the file when a run reads it or a test replaces it.
        base.Close();
    }
    // The name is added without a separator, so this relies on the folder's path ending with one.
    wxString Prefix() const { return folder.Path() + "Ravelund"; }
    TempFolder folder;
};

FixtureMovement Row(const wxString& date, const wxString& thirdParty, long long amount, const wxString& note = "")
{
    FixtureMovement m;
    m.operationDate = date;
    m.thirdParty = thirdParty;
    m.amount = amount;
    m.note = note;
    return m;
}

// A row with the place it holds in its base.
FixtureMovement Numbered(long long ordinal, const wxString& date, const wxString& thirdParty, long long amount)
{
    // The ordinal is set apart from the order in which rows are inserted, which lets a test tell
    // the two orders apart when rows tie.
    FixtureMovement m = Row(date, thirdParty, amount);
    m.ordinal = ordinal;
    return m;
}

// The order given is kept, and it matters: rows that tie in a sort come out in the order of their
// exercises.
QueryPeriod EveryExercise(std::initializer_list<const char*> exercises)
{
    QueryPeriod period;
    period.mode = 2;
    for (const char* exercise : exercises)
        period.exercises.push_back(exercise);
    return period;
}

QueryCriteria ThirdParty(const char* name)
{
    QueryCriteria criteria;
    criteria.thirdParties.push_back(name);
    return criteria;
}

// SQLite attaches ten databases to one connection by default, so fifteen exercises go past what a
// plain attach of every base would allow. The amount of each wanted row is its year, so a row
// shows which base it came from. "Alba_x" must stay out, because a third party is matched by its
// whole name.
TEST_F(QueryRunTest, FifteenExercisesMergedInDateOrder)
{
    QueryPeriod period;
    period.mode = 2;
    for (int year = 2010; year <= 2024; ++year) {
        // Written out of order, and one row of the same day in every base but the last.
        MakeBase(year, {Row(wxString::Format("%d-06-01", year), "Alba", year),
                        Row(wxString::Format("%d-02-01", year), "Other", 1),
                        Row(wxString::Format("%d-01-05", year), "Alba_x", 7)});
        period.exercises.push_back(wxString::Format("%d", year));
    }
    QueryCriteria criteria;
    criteria.thirdParties.push_back("Alba");
    QueryRun run;
    ASSERT_EQ(run.Run(BuildQueryStatements(criteria, period), Prefix()), QueryRun::Outcome::Rows);
    wxSQLite3ResultSet rows = run.Rows();
    int year = 2010;
    while (rows.NextRow()) {
        EXPECT_EQ(rows.GetAsString("DateOperation"), wxString::Format("%d-06-01", year));
        EXPECT_EQ(rows.GetInt64("Montant"), year);
        ++year;
    }
    // The counter starts at 2010 and moves once per row, so 2025 proves that exactly fifteen rows
    // came back, one from each base.
    EXPECT_EQ(year, 2025);

    // A sort runs over the same merged rows.
    wxSQLite3ResultSet sorted = run.Rows(" Montant DESC");
    ASSERT_TRUE(sorted.NextRow());
    EXPECT_EQ(sorted.GetInt64("Montant"), 2024);

    // The note's '_' matches itself only.
    QueryCriteria underscore;
    underscore.note = "_";
    // Unescaped, '_' stands for any one character in LIKE and would find both notes. Only "a_b"
    // holds a real underscore, hence the count of one.
    MakeBase(2030, {Row("2030-01-01", "A", 1, "ab"), Row("2030-01-02", "B", 2, "a_b")});
    QueryPeriod one;
    one.mode = 1;
    one.chosenExercise = "2030";
    ASSERT_EQ(run.Run(BuildQueryStatements(underscore, one), Prefix()), QueryRun::Outcome::Rows);
    EXPECT_EQ(run.RowCount(), 1);
}

// One exercise is read where it lies: its rows in date order, then in each sort asked, rows that
// tie kept in the order the base holds them.
TEST_F(QueryRunTest, OneExerciseSortedAgainAndAgain)
{
    // Rows 30 and 10 share date, name and amount, and 30 is inserted first. Every order expected
    // below puts 10 before 30, so ties follow the ordinal and not the insertion.
    MakeBase(2024, {Numbered(30, "2024-03-01", "Alba", 500), Numbered(10, "2024-03-01", "Alba", 500),
                    Numbered(20, "2024-01-15", "Alba", 900), Numbered(40, "2024-02-01", "Other", 100),
                    Numbered(50, "2024-02-01", "O'Brien", 700)});
    QueryCriteria criteria;
    criteria.thirdParties.push_back("Alba");
    criteria.thirdParties.push_back("O'Brien");
    QueryRun run;
    ASSERT_EQ(run.Run(BuildQueryStatements(criteria, CurrentPeriod("2024", 0)), Prefix()), QueryRun::Outcome::Rows);
    // Asks the same run for its rows again with another sort, without running the query anew. An
    // empty tail gives the date order.
    const auto ordinals = [&run](const wxString& tail) {
        std::vector<long long> read;
        wxSQLite3ResultSet rows = run.Rows(tail);
        while (rows.NextRow())
            read.push_back(rows.GetInt64("Ordinal").GetValue());
        return read;
    };
    // Under " Tier DESC" the three Alba rows come as 10, 20, 30 although 20 has the earliest date:
    // a sort that is asked for replaces the date order, and what ties then falls back to the
    // ordinal.
    const struct {
        const char* tail;
        std::vector<long long> ordinals;
    } cases[] = {{"", {20, 50, 10, 30}},
                 {" Montant DESC", {20, 50, 10, 30}},
                 {" Montant ASC, DateOperation ASC", {10, 30, 50, 20}},
                 {" Tier DESC", {50, 10, 20, 30}}};
    for (const auto& c : cases)
        EXPECT_EQ(ordinals(c.tail), c.ordinals) << c.tail;
    EXPECT_EQ(run.RowCount(), 4);
}

// Two exercises read together: rows that tie keep the exercises' order, then each base's own,
// though both bases number their rows alike; the count covers both.
TEST_F(QueryRunTest, TwoExercisesSortedTogether)
{
    // Ordinals 1 and 2 occur in both bases, so an ordinal alone cannot settle a tie. The two rows
    // of 500 both have ordinal 1, and the 2023 one must still come first.
    MakeBase(2023, {Numbered(2, "2023-12-31", "Alba", 300), Numbered(1, "2023-06-01", "Alba", 500),
                    Numbered(3, "2023-07-01", "Other", 100)});
    MakeBase(2024, {Numbered(1, "2024-02-01", "Alba", 500), Numbered(2, "2024-01-10", "Alba", 300),
                    Numbered(3, "2024-01-10", "Alba", 800)});
    const QueryPeriod period = EveryExercise({"2023", "2024"});
    const QueryCriteria criteria = ThirdParty("Alba");
    QueryRun run;
    ASSERT_EQ(run.Run(BuildQueryStatements(criteria, period), Prefix()), QueryRun::Outcome::Rows);
    const auto read = [&run](const wxString& tail) {
        std::vector<wxString> rows;
        wxSQLite3ResultSet result = run.Rows(tail);
        while (result.NextRow())
            rows.push_back(result.GetAsString("DateOperation") + " " + result.GetAsString("Montant"));
        return rows;
    };
    // The third case sorts amounts downwards, yet within 500 and within 300 the 2023 row still
    // leads: the direction asked for must not turn the order of ties around. In the first case,
    // the two rows of 2024-01-10 follow their ordinals, 2 then 3.
    const struct {
        const char* tail;
        std::vector<wxString> rows;
    } cases[] = {
        {"", {"2023-06-01 500", "2023-12-31 300", "2024-01-10 300", "2024-01-10 800", "2024-02-01 500"}},
        {" Montant ASC", {"2023-12-31 300", "2024-01-10 300", "2023-06-01 500", "2024-02-01 500", "2024-01-10 800"}},
        {" Montant DESC, Tier ASC",
         {"2024-01-10 800", "2023-06-01 500", "2024-02-01 500", "2023-12-31 300", "2024-01-10 300"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(read(c.tail), c.rows) << c.tail;
    EXPECT_EQ(run.RowCount(), 5);

    // Nothing in either base: no rows, and a count of none.
    QueryCriteria nobody;
    nobody.thirdParties.push_back("Nobody");
    // The same run held five rows just before, so this also checks that a run without results
    // drops the earlier count.
    EXPECT_EQ(run.Run(BuildQueryStatements(nobody, period), Prefix()), QueryRun::Outcome::NoRows);
    EXPECT_EQ(run.RowCount(), 0);
}

// A run again over the same exercises reads each base as it is now, whatever happened to it
// since the run before: written in place by another connection, or put back from another file.
TEST_F(QueryRunTest, ARunAgainReadsTheBasesAsTheyAreNow)
{
    const wxString file = Prefix() + "2024.db";
    // Each case changes the 2024 base between two runs of one QueryRun, so anything kept from the
    // first run would show up in the second. The 2023 base is left alone, and its row is expected
    // wherever the run succeeds.
    const struct {
        const char* change;
        std::function<void()> apply;
        QueryRun::Outcome outcome;
        std::vector<std::string> rows;
    } cases[] = {
        {"nothing", [] {}, QueryRun::Outcome::Rows, {"2023-05-01 1", "2024-03-01 100"}},
        {"a row written in place",
         [&] {
             // The connection lasts only as long as this function, so it is closed again before
             // the second run starts.
             wxSQLite3Database base;
             base.Open(file);
             InsertMovements(base, {Row("2024-01-02", "Alba", 7)});
         },
         QueryRun::Outcome::Rows, {"2023-05-01 1", "2024-01-02 7", "2024-03-01 100"}},
        {"a row removed in place",
         [&] {
             wxSQLite3Database base;
             base.Open(file);
             base.ExecuteUpdate("DELETE FROM Mouvements WHERE Tier = 'Alba'");
         },
         QueryRun::Outcome::Rows, {"2023-05-01 1"}},
        {"the base made smaller in place",
         [&] {
             wxSQLite3Database base;
             base.Open(file);
             base.ExecuteUpdate("DELETE FROM Mouvements WHERE Tier = 'Other'");
             // Deleting rows only frees pages inside the file. VACUUM rebuilds the base and gives
             // the space back, which makes the file really shorter.
             base.ExecuteUpdate("VACUUM");
         },
         QueryRun::Outcome::Rows, {"2023-05-01 1", "2024-03-01 100"}},
        {"another base put in its place",
         [&] {
             // The year 2099 serves only as a spare file name. The row is dated in 2024, and the
             // rename then overwrites the 2024 base with this file.
             MakeBase(2099, {Row("2024-12-31", "Alba", 55)});
             ASSERT_TRUE(wxRenameFile(Prefix() + "2099.db", file, true));
         },
         QueryRun::Outcome::Rows, {"2023-05-01 1", "2024-12-31 55"}},
        {"the base gone", [&] { ASSERT_TRUE(wxRemoveFile(file)); }, QueryRun::Outcome::Failed, {}},
    };
    const QueryPeriod period = EveryExercise({"2023", "2024"});
    const QueryCriteria criteria = ThirdParty("Alba");
    for (const auto& c : cases) {
        MakeBase(2023, {Row("2023-05-01", "Alba", 1)});
        // An earlier case may have left its changed base here, or none at all, so the result is
        // not checked. The base is then built from nothing.
        wxRemoveFile(file);
        // Rows of another third party fill pages that a smaller base no longer has.
        std::vector<FixtureMovement> filled(2000, Row("2024-03-02", "Other", 3, wxString('x', 200)));
        filled.push_back(Row("2024-03-01", "Alba", 100));
        MakeBase(2024, filled);
        // The 2000 notes of 200 characters alone take at least 400,000 bytes, while the shrunken
        // base keeps a single row. A quarter of the full size is therefore a wide margin for
        // telling that the file did shrink.
        const wxULongLong fullSize = wxFileName::GetSize(file);
        QueryRun run;
        // This first run has to succeed before the change, or the second would not be a run again.
        ASSERT_EQ(run.Run(BuildQueryStatements(criteria, period), Prefix()), QueryRun::Outcome::Rows);
        c.apply();
        ASSERT_EQ(run.Run(BuildQueryStatements(criteria, period), Prefix()), c.outcome) << c.change;
        // The name is compared as a std::string because two char pointers would compare by
        // address.
        if (c.change == std::string("the base made smaller in place")) {
            EXPECT_LT(wxFileName::GetSize(file), fullSize / 4);
        }
        std::vector<std::string> rows;
        // Rows are asked for only after a run that did not fail. For the missing base the list
        // stays empty, as the case expects.
        if (c.outcome != QueryRun::Outcome::Failed) {
            wxSQLite3ResultSet result = run.Rows();
            while (result.NextRow())
                rows.push_back((result.GetAsString("DateOperation") + " " + result.GetAsString("Montant")).ToStdString());
        }
        EXPECT_EQ(rows, c.rows) << c.change;
        wxRemoveFile(Prefix() + "2023.db");
    }
}

TEST_F(QueryRunTest, MissingBaseInsideRangeFailsAndCreatesNothing)
{
    // The range covers 2020 to 2022 and 2021 is left out on purpose, so the gap lies between two
    // bases that can be read. One missing base fails the whole run instead of giving partial rows.
    MakeBase(2020, {Row("2020-11-01", "Alba", 1)});
    MakeBase(2022, {Row("2022-11-01", "Alba", 1)});
    QueryPeriod range;
    range.from = CivilDate{2020, 10, 15};
    range.to = CivilDate{2022, 12, 10};
    QueryCriteria criteria;
    criteria.thirdParties.push_back("Alba");
    QueryRun run;
    EXPECT_EQ(run.Run(BuildQueryStatements(criteria, range), Prefix()), QueryRun::Outcome::Failed);
    EXPECT_EQ(run.FailedBase(), Prefix() + "2021.db");
    EXPECT_EQ(run.Failure(), "The base " + Prefix() + "2021.db cannot be found or opened.");
    // SQLite's usual way of opening creates a file that is not there, and an empty 2021 base would
    // then hide the gap on the next run.
    EXPECT_FALSE(wxFileName::FileExists(Prefix() + "2021.db"));
    EXPECT_EQ(run.RowCount(), 0);

    // A file that is no base is named with the database's words.
    ASSERT_TRUE(WriteFileBytes(Prefix() + "2021.db", "Ceci n'est pas une base.\n"));
    EXPECT_EQ(run.Run(BuildQueryStatements(criteria, range), Prefix()), QueryRun::Outcome::Failed);
    EXPECT_EQ(run.FailedBase(), Prefix() + "2021.db");
    EXPECT_EQ(run.Failure(), "The base is damaged or is not a database.\nfile is not a database");
    EXPECT_EQ(run.RowCount(), 0);
}

TEST_F(QueryRunTest, NothingFoundAndNothingWritten)
{
    MakeBase(2024, {Row("2024-03-01", "Alba", 100)});
    const wxString file = Prefix() + "2024.db";
    // Both the time and the bytes are noted once the base is closed: a rewrite with identical
    // content would leave the bytes equal, and only the time could show it.
    const wxDateTime before = wxFileName(file).GetModificationTime();
    const std::string bytes = ReadFileBytes(file);
    QueryCriteria criteria;
    criteria.thirdParties.push_back("Nobody");
    QueryRun run;
    EXPECT_EQ(run.Run(BuildQueryStatements(criteria, CurrentPeriod("2024", 0)), Prefix()), QueryRun::Outcome::NoRows);
    EXPECT_EQ(ReadFileBytes(file), bytes);
    EXPECT_EQ(wxFileName(file).GetModificationTime(), before);
    // No year chosen runs nothing.
    QueryPeriod unchosen;
    unchosen.mode = 1;
    EXPECT_TRUE(BuildQueryStatements(criteria, unchosen).empty());
}

} // namespace

namespace {

TEST(QueryRunPaths, FolderNameWithUriCharacters)
{
    TempFolder folder;
    // In an SQLite file URI, '#' starts the fragment, '?' the parameters and '%' an escape. A path
    // put into a URI as it stands would be cut at "#1" and lead to another file, so the folder
    // name holds all three.
    const wxString sub = folder.Path() + "My books #1 ?50% off/";
    ASSERT_TRUE(wxFileName::Mkdir(sub));
    {
        wxSQLite3Database base;
        base.Open(sub + "Ravelund2024.db");
        CreateMovementTables(base);
        FixtureMovement row;
        row.operationDate = "2024-02-01";
        row.thirdParty = "Alba";
        InsertMovements(base, {row});
    }
    QueryCriteria criteria;
    criteria.thirdParties.push_back("Alba");
    QueryPeriod period;
    // Only the current exercise is named and the other fields keep their defaults, which gives one
    // base without date bounds.
    period.currentExercise = "2024";
    QueryRun run;
    EXPECT_EQ(run.Run(BuildQueryStatements(criteria, period), sub + "Ravelund"), QueryRun::Outcome::Rows);
    EXPECT_EQ(run.RowCount(), 1);
}

} // namespace
