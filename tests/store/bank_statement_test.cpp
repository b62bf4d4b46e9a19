// Bank statements on real bases: end dates, the open and former statements, validation and the
// queries on marks.
#include <gtest/gtest.h>

#include <wx/filename.h>

#include "store/bank_statement.h"
#include "view/statement_lists.h"
#include "store/closing.h"
#include "store/text_dates.h"
#include "view/annual_fixture.h"
#include "support/values.h"

namespace {

// Checks how bank statements are dated, which rows they select and how their marks are written.
// The date and mark tests work on plain values; the others fill temporary bases and read them
// back, often through Column, which consumes a result set to its end. For the current statement,
// LocateBankStatement picks the base and the last day, and the query, the list and the validation
// must then use that base. A former statement may span two exercises, in which case the previous
// base is attached for the time of the read.
std::vector<wxString> Column(wxSQLite3ResultSet& rows, const char* column)
{
    std::vector<wxString> values;
    while (rows.NextRow())
        values.push_back(rows.GetAsString(column));
    return values;
}

// In these cases the end falls in the month before today's. Issue day 99 means the real last day
// of the month, 2026-02-28 or 2024-02-29. Day 31 is kept as the bound 2026-02-31, while the label
// shows the 28th. Day 0 counts as missing when it can be modified, and otherwise gives the bound
// 2026-02-00.
TEST(StatementEnd, FromIssueDayAndToday)
{
    const struct {
        int issueDay;
        bool modifiable;
        const char* today;
        bool missing;
        const char* endDate;
        const char* month;
        const char* label;
        // Defaults to 0, year first, so most cases omit it. 1 puts the day first and 2 the month
        // first, in the label alone.
        int dateOrder = 0;
    } cases[] = {
        {15, true, "2026-03-10", false, "2026-02-15", "02", "Bank statement (=> 2026-02-15)"},
        {99, true, "2026-03-10", false, "2026-02-28", "02", "Bank statement (=> 2026-02-28)"},
        {99, true, "2024-03-10", false, "2024-02-29", "02", "Bank statement (=> 2024-02-29)"},
        {31, true, "2026-03-10", false, "2026-02-31", "02", "Bank statement (=> 2026-02-28)"},
        {31, true, "2026-12-14", false, "2026-11-31", "11", "Bank statement (=> 2026-11-30)"},
        {31, true, "2026-11-14", false, "2026-10-31", "10", "Bank statement (=> 2026-10-31)"},
        {0, false, "2026-03-10", false, "2026-02-00", "02", "Bank statement (=> 2026-02-00)"},
        {0, true, "2026-03-10", true, "", "", "Bank statement (=> ?)"},
        {10, true, "2026-01-05", false, "2025-12-10", "12", "Bank statement (=> 2025-12-10)"},
        // The label's date in the order the preferences chose; the bound stays as stored.
        {31, true, "2026-12-14", false, "2026-11-31", "11", "Bank statement (=> 30-11-2026)", 1},
        {15, true, "2026-03-10", false, "2026-02-15", "02", "Bank statement (=> 02-15-2026)", 2},
        {0, true, "2026-03-10", true, "", "", "Bank statement (=> ?)", 1},
    };
    for (const auto& c : cases) {
        const StatementEnd end = ComputeStatementEnd(c.issueDay, c.modifiable, *ReadStoredDate(c.today), "Bank statement (=> *)", c.dateOrder);
        EXPECT_EQ(end.issueDayMissing, c.missing) << c.issueDay << " " << c.today;
        // A missing end is compared as empty text, so that one expectation covers both kinds of
        // case without reading an empty optional.
        EXPECT_EQ(end.endDate ? StoredDate(*end.endDate) : wxString(), c.endDate) << c.issueDay << " " << c.today;
        EXPECT_EQ(end.month, c.month) << c.issueDay << " " << c.today;
        EXPECT_EQ(end.label, c.label) << c.issueDay << " " << c.today;
    }
}

// A validation mark is "R-", the day on two digits and at most four letters of the month, so "May"
// stays whole. The cut is made by characters: "février" gives "févr", although its é takes two
// bytes in UTF-8.
TEST(StatementMarksText, ValidationAndMiddleClickMarks)
{
    const struct {
        int day;
        const char* month;
        const char* mark;
    } cases[] = {{5, "January", "R-05-Janu"}, {5, "May", "R-05-May"}, {31, "December", "R-31-Dece"},
                 {5, "janvier", "R-05-janv"}, {1, "f\xC3\xA9vrier", "R-01-f\xC3\xA9vr"}, {12, "mai", "R-12-mai"}};
    for (const auto& c : cases)
        EXPECT_EQ(ValidationMark(StatementDateText(c.day, wxString::FromUTF8(c.month))), wxString::FromUTF8(c.mark));
    EXPECT_EQ(MiddleClickMark("2026-07-15"), "R 07");
    // The end as the account holds it: none yet, a day past the month's end, a partial date.
    const struct {
        const char* end;
        // The month is taken from the text of the end without requiring a real date: 2026-11-31
        // gives "R 11", and 2026-03, which has no day, gives "R 03". With no end at all, the mark
        // keeps its trailing space.
        const char* mark;
    } ends[] = {{"", "R "}, {"2026-11-31", "R 11"}, {"2026-02-00", "R 02"}, {"2026-03", "R 03"}};
    for (const auto& c : ends)
        EXPECT_EQ(MiddleClickMark(c.end), c.mark) << c.end;
}

// Twelve starts are listed, latest first. For issue day 99 they are first days of months,
// beginning with the month of the end itself. For issue day 15 the first is one month before the
// end: 2026-02-15 gives 2026-01-15.
TEST(StatementDates, StartDatesAndFormerStatementEnds)
{
    const wxArrayString firstDays = StatementStartDates("2026-02-28", 99);
    ASSERT_EQ(firstDays.size(), 12u);
    EXPECT_EQ(firstDays[0], "2026-02-01");
    EXPECT_EQ(firstDays[2], "2025-12-01");
    EXPECT_EQ(firstDays[11], "2025-03-01");
    const wxArrayString issueDays = StatementStartDates("2026-02-15", 15);
    ASSERT_EQ(issueDays.size(), 12u);
    EXPECT_EQ(issueDays[0], "2026-01-15");
    EXPECT_EQ(issueDays[1], "2025-12-15");
    EXPECT_EQ(issueDays[11], "2025-02-15");

    const struct {
        const char* start;
        // A start on the 1st runs to the last day of that month. Another start runs to the same
        // day of the next month, even if that day does not exist: 2026-03-31 gives 2026-04-31, a
        // bound rather than a calendar date.
        const char* end;
    } ends[] = {{"2026-01-01", "2026-01-31"}, {"2026-02-01", "2026-02-28"}, {"2025-12-15", "2026-01-15"},
                {"2026-03-31", "2026-04-31"}};
    for (const auto& c : ends)
        EXPECT_EQ(StoredDate(FormerStatementEnd(*ReadStoredBound(c.start))), c.end) << c.start;

    // The year is replaced in the file name alone, so the folder 2026 stays as it is. An exercise
    // over two years shifts both of them, and a text that is not a year gives an empty name.
    EXPECT_EQ(ShiftedExerciseBaseFile("/d/2026/Ravelund2026.db", "2026", -1), "/d/2026/Ravelund2025.db");
    EXPECT_EQ(ShiftedExerciseBaseFile("/d/Ravelund2025-2026.db", "2025-2026", +1), "/d/Ravelund2026-2027.db");
    EXPECT_EQ(ShiftedExerciseBaseFile("/d/Ravelund20x6.db", "20x6", -1), "");
}

class StatementBase : public AnnualBaseTest {
protected:
    void SetUp() override
    {
        // The base has to exist before the account can be added to it.
        AnnualBaseTest::SetUp();
        AddAccount("Courant", "Checking");
    }
};

// On August 20 the statement runs through July 31. Row 3 is left out because it already bears a
// validated mark, while the tick "r" of row 2 still counts as open. Rows 4 and 5 are too late, and
// row 6 belongs to another account.
TEST_F(StatementBase, BankStatementInAugustKeepsJulyWholeAndOpenRowsOnly)
{
    InsertMovements(base_, {Movement(1, "Courant", "2026-07-30", "D", 100, ""),
                            Movement(2, "Courant", "2026-07-31", "D", 200, "r"),
                            Movement(3, "Courant", "2026-07-31", "D", 300, "R-05-Janu"),
                            Movement(4, "Courant", "2026-08-01", "D", 400, ""),
                            Movement(5, "Courant", "2026-08-01", "D", 500, "r"),
                            Movement(6, "Autre", "2026-07-15", "D", 600, "")});
    StatementSource source = LocateBankStatement(base_, folder_.File("Ravelund2025.db"), CivilDate{2026, 8, 20}, 2026, 1);
    ASSERT_EQ(source.base, &base_);
    EXPECT_EQ(source.lastDay, (CivilDate{2026, 7, 31}));
    wxSQLite3ResultSet rows = QueryBankStatement(*source.base, "Courant", source.lastDay);
    EXPECT_EQ(Column(rows, "Ordinal"), (std::vector<wxString>{"1", "2"}));
    // Releases the statement on the base before the list runs its own query.
    rows.Finalize();

    // Filled into a list: the two rows with their running balance from 10,00, then the totals.
    TransactionRows list;
    FillTransactionListArgs args;
    args.openingBalance = 1000_cents;
    TransactionListSettings settings;
    settings.today = CivilDate{2026, 8, 20};
    // The result counts the movements, not the totals row added after them, hence 2 here and 3
    // items in the list. From 10,00 the debits of 1,00 and 2,00 leave 9,00, then 7,00.
    EXPECT_EQ(FillBankStatementRows(list, *source.base, "Courant", source.lastDay, args, settings), 2);
    ASSERT_EQ(list.GetItemCount(), 3);
    EXPECT_EQ(list.GetItemText(0, kOrdinalColumn), "1");
    EXPECT_EQ(list.GetItemText(0, kBalanceColumn), "9,00");
    EXPECT_EQ(list.GetItemText(1, kOrdinalColumn), "2");
    EXPECT_EQ(list.GetItemText(1, kBalanceColumn), "7,00");
    EXPECT_EQ(list.GetItemText(2, kDebitColumn), "3,00");
}

TEST_F(StatementBase, FiscalExerciseInSeptemberReadsTheExerciseThatHoldsAugust)
{
    // The displayed exercise runs from September 2026; August is in the one before.
    const wxString previousFile = folder_.File("Ravelund2025-2026.db");
    ASSERT_TRUE(CreateAnnualBase(previousFile, [](const wxString& english) { return english; }));
    {
        // The inner scope closes this connection before LocateBankStatement opens the same file.
        wxSQLite3Database previous;
        previous.Open(previousFile);
        InsertMovements(previous, {Movement(7, "Courant", "2026-08-12", "D", 100, ""),
                                   Movement(8, "Courant", "2026-08-31", "C", 900, "r")});
    }
    InsertMovements(base_, {Movement(9, "Courant", "2026-09-01", "D", 100, "")});
    StatementSource source = LocateBankStatement(base_, previousFile, CivilDate{2026, 9, 10}, 2026, 9);
    ASSERT_NE(source.base, nullptr);
    // The source must be the previous exercise's base: base_ begins in September and holds no row
    // for August. The null check above comes first because the pointer is dereferenced below.
    ASSERT_NE(source.base, &base_);
    wxSQLite3ResultSet rows = QueryBankStatement(*source.base, "Courant", source.lastDay);
    EXPECT_EQ(Column(rows, "Ordinal"), (std::vector<wxString>{"7", "8"}));
    rows.Finalize();

    // The ticks and their validation land in that base.
    ASSERT_TRUE(ValidateOpenMarks(*source.base, "Courant", ValidationMark(StatementDateText(31, "August"))));
    wxSQLite3ResultSet marks = source.base->ExecuteQuery("SELECT Rapprochement FROM Mouvements WHERE Ordinal = 8");
    ASSERT_TRUE(marks.NextRow());
    EXPECT_EQ(marks.GetAsString(0), "R-31-Augu");
}

// SQLite by default creates a database file that it is asked to open and does not find. The
// absence of the previous base must therefore be noticed before opening it, and the last day is
// still reported.
TEST_F(StatementBase, CalendarJanuaryWithoutPreviousBaseCreatesNoFile)
{
    const wxString previousFile = folder_.File("Ravelund2025.db");
    StatementSource source = LocateBankStatement(base_, previousFile, CivilDate{2026, 1, 12}, 2026, 1);
    EXPECT_EQ(source.base, nullptr);
    EXPECT_EQ(source.lastDay, (CivilDate{2025, 12, 31}));
    EXPECT_FALSE(wxFileName::FileExists(previousFile));
}

// Row 1 alone can decide the answer: row 2 is after the bound and row 3 is in another account. The
// comparison must respect case, since "r" is a mere tick and "R" a reconciled row; SQLite's LIKE
// ignores case for ASCII letters by default.
TEST_F(StatementBase, HasUnreconciledUpToLooksForMarksNotBeginningWithR)
{
    const struct {
        const char* mark;
        bool unreconciled;
    } cases[] = {{"", true}, {"r", true}, {"R", false}, {"R-05-Janu", false}, {"R 07", false}};
    for (const auto& c : cases) {
        base_.ExecuteUpdate("DELETE FROM Mouvements");
        InsertMovements(base_, {Movement(1, "Courant", "2026-02-10", "D", 100, c.mark),
                                Movement(2, "Courant", "2026-03-01", "D", 100, ""),
                                Movement(3, "Autre", "2026-02-10", "D", 100, "")});
        EXPECT_EQ(HasUnreconciledUpTo(base_, "Courant", CivilDate{2026, 2, 28}), c.unreconciled) << "'" << c.mark << "'";
    }
}

// Clearing applies to the exact mark "r" of one account. A wider match on the first letter, or one
// that ignores case, would erase the validated marks of rows 2 and 3.
TEST_F(StatementBase, ClearingTouchesOnlyTheAccountsTicks)
{
    InsertMovements(base_, {Movement(1, "Courant", "2026-02-10", "D", 100, "r"),
                            Movement(2, "Courant", "2026-02-11", "D", 100, "R-05-Janu"),
                            Movement(3, "Courant", "2026-02-12", "D", 100, "R"),
                            Movement(4, "Autre", "2026-02-10", "D", 100, "r")});
    ASSERT_TRUE(ClearTicks(base_, "Courant"));
    wxSQLite3ResultSet rows = base_.ExecuteQuery("SELECT Rapprochement FROM Mouvements ORDER BY Ordinal");
    EXPECT_EQ(Column(rows, "Rapprochement"), (std::vector<wxString>{"", "R-05-Janu", "R", "r"}));
    rows.Finalize();

    const wxArrayString marks = StatementMarks(base_, "Courant");
    // The emptied mark of row 1 is not listed. The order expected is not plain ascending text
    // order, which would put "R" first.
    EXPECT_EQ(std::vector<wxString>(marks.begin(), marks.end()), (std::vector<wxString>{"R-05-Janu", "R"}));
    wxSQLite3ResultSet statement = QueryStatementRows(base_, "Courant", "R-05-Janu");
    EXPECT_EQ(Column(statement, "Ordinal"), (std::vector<wxString>{"2"}));

    // Without the table the update cannot run, and the failure must come back as false rather than
    // as an exception.
    base_.ExecuteUpdate("DROP TABLE Mouvements");
    EXPECT_FALSE(ClearTicks(base_, "Courant"));
}

TEST(FormerStatement, SpansTwoBasesInAFolderWithAnApostrophe)
{
    TempFolder folder;
    // The apostrophe puts the quoting of the path to the test when the previous base is attached
    // by its file name.
    const wxString sub = folder.Path() + Utf8("l'année") + wxFileName::GetPathSeparator();
    ASSERT_TRUE(wxFileName::Mkdir(sub));
    const auto english = [](const wxString& term) { return term; };
    ASSERT_TRUE(CreateAnnualBase(sub + "Ravelund2025.db", english));
    ASSERT_TRUE(CreateAnnualBase(sub + "Ravelund2026.db", english));
    {
        wxSQLite3Database previous;
        previous.Open(sub + "Ravelund2025.db");
        // The period is December 15 to January 15. Row 1 is a day too early, row 3 has a tick but
        // no validated mark, and in the other base row 5 is a day too late and row 6 is in another
        // account. Rows 2 and 4 remain.
        InsertMovements(previous, {Movement(1, "Courant", "2025-12-14", "D", 100, "R"),
                                   Movement(2, "Courant", "2025-12-20", "D", 100, "R-05-Janu"),
                                   Movement(3, "Courant", "2025-12-21", "D", 100, "r")});
    }
    wxSQLite3Database base;
    base.Open(sub + "Ravelund2026.db");
    InsertMovements(base, {Movement(4, "Courant", "2026-01-10", "D", 100, "R"),
                           Movement(5, "Courant", "2026-01-16", "D", 100, "R"),
                           Movement(6, "Autre", "2026-01-10", "D", 100, "R")});

    FormerStatementRequest request;
    request.account = "Courant";
    request.start = CivilDate{2025, 12, 15};
    request.end = FormerStatementEnd(request.start);
    request.exerciseFirst = {2026, 1};
    request.exerciseLast = {2026, 12};
    request.annualBaseFile = sub + "Ravelund2026.db";
    request.exerciseText = "2026";
    std::vector<wxString> ordinals;
    // Returns true when the previous base had to be attached. The rows are copied inside the
    // callback, while that base is still attached.
    const bool attached =
        ReadFormerStatement(base, request, [&](wxSQLite3ResultSet& rows) { ordinals = Column(rows, "Ordinal"); });
    EXPECT_TRUE(attached);
    EXPECT_EQ(ordinals, (std::vector<wxString>{"2", "4"}));
    // Filled into a list, both bases' rows in date order with one running balance.
    TransactionRows list;
    FillTransactionListArgs args;
    args.openingBalance = 1000_cents;
    TransactionListSettings settings;
    settings.today = CivilDate{2026, 2, 1};
    // The running balance passes from one base to the other without starting again: 10,00, then
    // 9,00 after the 2025 row and 8,00 after the 2026 row.
    EXPECT_EQ(FillFormerStatementRows(list, base, request, args, settings), 2);
    ASSERT_EQ(list.GetItemCount(), 3);
    EXPECT_EQ(list.GetItemText(0, kOrdinalColumn), "2");
    EXPECT_EQ(list.GetItemText(0, kBalanceColumn), "9,00");
    EXPECT_EQ(list.GetItemText(1, kOrdinalColumn), "4");
    EXPECT_EQ(list.GetItemText(1, kBalanceColumn), "8,00");
    // Detached again: a second run attaches under the same name.
    EXPECT_TRUE(ReadFormerStatement(base, request, [](wxSQLite3ResultSet&) {}));

    // A failing query still detaches.
    EXPECT_THROW(ReadFormerStatement(base, request, [](wxSQLite3ResultSet&) { throw std::runtime_error("stop"); }),
                 std::runtime_error);
    // SQLite refuses to attach a database under a name already in use, so this call succeeds only
    // if the exception above did not skip the detaching.
    EXPECT_TRUE(ReadFormerStatement(base, request, [](wxSQLite3ResultSet&) {}));

    // The whole of January stays in the displayed base.
    request.start = CivilDate{2026, 1, 1};
    request.end = FormerStatementEnd(request.start);
    // January 1 to 31 lies inside the exercise, so nothing is attached and the result is false.
    // Row 5, too late for the previous period, is now included.
    EXPECT_FALSE(
        ReadFormerStatement(base, request, [&](wxSQLite3ResultSet& rows) { ordinals = Column(rows, "Ordinal"); }));
    EXPECT_EQ(ordinals, (std::vector<wxString>{"4", "5"}));
}

} // namespace
