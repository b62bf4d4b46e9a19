// Card usage over the last 30 days on real annual bases, across the turn of the year.
#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/wxsqlite3.h>

#include "view/account_view_fixture.h"
#include "store/card_usage.h"
#include "view/shown_card_usage.h"
#include "store/text_dates.h"

namespace {

// The tests put movements into real annual bases, call ComputeCardUsage with an account, a span of
// days and the files of neighbouring exercises, and check that the usage is debits less credits.
// The fixture holds one 2026 base open as the main handle and only names last year's file, which
// exists when a test makes it. The table test works without the fixture: it makes four bases and
// opens a different one per case, to show that the figure does not depend on the exercise
// displayed. Amounts are in hundredths.
class CardUsageTest : public ::testing::Test {
protected:
    void SetUp() override { CreateAndOpenAnnualBase(base_, folder_.File("Ravelund2026.db")); }

    // Last year's file is named here but not made, so a test decides whether it exists. The later
    // date is dereferenced at once and must therefore be readable. The fields for today's base,
    // the shown base and the exercise's first month keep their defaults.
    CardUsageRequest Request(const char* today, const char* thirtyDaysBack) const
    {
        CardUsageRequest request;
        request.account = "Courant";
        request.today = ReadStoredDate(today);
        request.thirtyDaysBack = *ReadStoredDate(thirtyDaysBack);
        request.previousYearBaseFile = folder_.File("Ravelund2025.db");
        return request;
    }

    // Members are destroyed in reverse order, so the base is closed before its folder goes; keep
    // the folder declared first.
    TempFolder folder_;
    wxSQLite3Database base_;
};

TEST_F(CardUsageTest, DebitsMinusCreditsWithinTheThirtyDays)
{
    InsertMovements(base_, {
        Movement("Courant", "2026-06-10", "D", 10050, "Card debit"),
        Movement("Courant", "2026-06-12", "C", 2000, "Card credit"),
        // Both ends are included.
        Movement("Courant", "2026-05-16", "D", 100, "Card debit"),
        Movement("Courant", "2026-06-15", "D", 200, "Card debit"),
        // Outside the days, another account, another instrument.
        Movement("Courant", "2026-05-15", "D", 99900, "Card debit"),
        Movement("Courant", "2026-06-16", "D", 99900, "Card debit"),
        Movement("Joint", "2026-06-10", "D", 99900, "Card debit"),
        Movement("Courant", "2026-06-10", "D", 99900, "Check"),
    });
    const CardUsage usage = ComputeCardUsage(base_, Request("2026-06-15", "2026-05-16"));
    EXPECT_EQ(usage.debits, Money(10050 + 100 + 200));
    EXPECT_EQ(usage.credits, Money(2000));
    // Debits of 10350 less credits of 2000 leave 8350; any one of the four excluded rows would add
    // 99900.
    EXPECT_EQ(usage.usage, Money(8350));
    EXPECT_FALSE(usage.previousYearRead);  // same year: last year's base is not looked at
    // 83,50 is shown as 83: the label drops the cents and does not round up.
    EXPECT_EQ(CardUsageButtonLabel(usage.usage), "83");
}

TEST_F(CardUsageTest, OnTenthOfJanuaryLastYearsBaseCountsWhenItExists)
{
    InsertMovements(base_, {
        Movement("Courant", "2026-01-05", "D", 3000, "Card debit"),
        Movement("Courant", "2026-01-08", "C", 500, "Card credit"),
    });
    // Thirty days before 10 January is 11 December, so the span reaches into the 2025 base.
    CardUsageRequest request = Request("2026-01-10", "2025-12-11");

    // Without last year's base the figure is this year's alone, and no file is made.
    CardUsage usage = ComputeCardUsage(base_, request);
    EXPECT_EQ(usage.usage, Money(2500));
    EXPECT_FALSE(usage.previousYearRead);
    // Opening a missing SQLite file with the create flag would leave a new file behind, so a
    // missing base has to be noticed without that.
    EXPECT_FALSE(wxFileName::FileExists(request.previousYearBaseFile));

    {
        // The scope closes this handle, so the computation meets a finished file that nobody else
        // holds open.
        wxSQLite3Database previous;
        CreateAndOpenAnnualBase(previous, request.previousYearBaseFile);
        InsertMovements(previous, {
            Movement("Courant", "2025-12-22", "D", 10050, "Card debit"),
            Movement("Courant", "2025-12-11", "D", 1000, "Card debit"),
            Movement("Courant", "2025-12-24", "C", 2000, "Card credit"),
            Movement("Courant", "2025-12-10", "D", 99900, "Card debit"),  // 31 days back
        });
    }

    // The main handle is inside a transaction: an ATTACH would be refused there.
    wxSQLite3Transaction open(&base_);
    usage = ComputeCardUsage(base_, request);
    EXPECT_TRUE(usage.previousYearRead);
    // The row of 11 December, the first day of the span, is counted, and the one of 10 December is
    // not: 14050 of debits less 2500 of credits gives 11550.
    EXPECT_EQ(usage.debits, Money(3000 + 10050 + 1000));
    EXPECT_EQ(usage.credits, Money(500 + 2000));
    EXPECT_EQ(usage.usage, Money(11550));
    EXPECT_EQ(CardUsageButtonLabel(usage.usage), "115");

    // The main handle is still open, on the same transaction.
    EXPECT_TRUE(base_.IsOpen());
    // Autocommit stays off while a transaction is open, so this shows that the computation neither
    // committed nor rolled back the caller's transaction. The insert and the commit that follow
    // show that it can still be written to and ended.
    EXPECT_FALSE(base_.GetAutoCommit());
    base_.ExecuteUpdate("INSERT INTO Tiers (Tier) VALUES ('Boulangerie')");
    open.Commit();
    EXPECT_EQ(base_.ExecuteScalar("SELECT COUNT(*) FROM Tiers WHERE Tier = 'Boulangerie'"), 1);
}

// Which bases hold the 30 days, whichever exercise is shown and however the exercise runs: each
// is counted once. The rows: 40,00 on 20 June 2026 in the 2025-2026 base, 10,00 on 3 July in the
// 2026-2027 base, and a calendar pair: 22,48 on 10 December 2026 in the 2026 base.
TEST(CardUsageBases, EveryBaseThatHoldsTheDaysCountsOnce)
{
    TempFolder folder;
    const wxString fiscalBefore = folder.File("Ravelund2025-2026.db"), fiscalNow = folder.File("Ravelund2026-2027.db");
    const wxString calendarBefore = folder.File("Ravelund2026.db"), calendarNow = folder.File("Ravelund2027.db");
    // The handle is local to the lambda and closes on return, so each case can open the files
    // afresh.
    const auto make = [](const wxString& file, std::vector<FixtureMovement> rows) {
        wxSQLite3Database base;
        CreateAndOpenAnnualBase(base, file);
        InsertMovements(base, rows);
    };
    make(fiscalBefore, {Movement("Courant", "2026-06-20", "D", 4000, "Card debit")});
    make(fiscalNow, {Movement("Courant", "2026-07-03", "D", 1000, "Card debit")});
    make(calendarBefore, {Movement("Courant", "2026-12-10", "D", 2248, "Card debit")});
    make(calendarNow, {});
    // In the second case the shown base is also the previous one: counting it under both roles
    // would give 9000 in place of 4000 + 1000. In the third the span starts on 11 July, after both
    // fiscal rows, hence 0. In the calendar cases the single row of 10 December lies within 6
    // December to 5 January, whether its base is the one shown or the one before.
    const struct {
        const char* what;
        wxString shown, previous, todays;
        int startMonth;
        const char* today;
        const char* back;
        int64_t usage;
    } cases[] = {
        {"July-June, today's exercise shown", fiscalNow, fiscalBefore, fiscalNow, 7, "2026-07-05", "2026-06-05", 5000},
        {"July-June, the previous exercise shown", fiscalBefore, fiscalBefore, fiscalNow, 7, "2026-07-05", "2026-06-05",
         5000},
        {"July-June, 30 days inside the exercise", fiscalNow, fiscalBefore, fiscalNow, 7, "2026-08-10", "2026-07-11", 0},
        {"calendar, 2027 shown on 5 January", calendarNow, calendarBefore, calendarNow, 1, "2027-01-05", "2026-12-06",
         2248},
        {"calendar, 2026 shown on 5 January", calendarBefore, calendarBefore, calendarNow, 1, "2027-01-05",
         "2026-12-06", 2248},
    };
    for (const auto& c : cases) {
        wxSQLite3Database shown;
        shown.Open(c.shown);
        CardUsageRequest request;
        request.account = "Courant";
        request.today = ReadStoredDate(c.today);
        request.thirtyDaysBack = *ReadStoredDate(c.back);
        request.previousYearBaseFile = c.previous;
        request.todayBaseFile = c.todays;
        // This must name the file the open handle is on, since the request is where the
        // computation can learn which of the other two files is already shown.
        request.annualBaseFile = c.shown;
        request.exerciseStartMonth = c.startMonth;
        EXPECT_EQ(ComputeCardUsage(shown, request).usage, Money(c.usage)) << c.what;
    }
}

TEST_F(CardUsageTest, UnreadableLastYearBaseRaisesAndLeavesTheMainHandleUsable)
{
    CardUsageRequest request = Request("2026-01-10", "2025-12-11");
    // The file exists, so it cannot pass for a missing base; its bytes are no SQLite header, and
    // the read must raise instead of giving this year's figure alone.
    ASSERT_TRUE(WriteFileBytes(request.previousYearBaseFile, "not a base at all, just some text to be read"));
    EXPECT_THROW(ComputeCardUsage(base_, request), wxSQLite3Exception);
    EXPECT_TRUE(base_.IsOpen());
    // The fixture inserts no movement, so 0 is the right count and the query proves that the main
    // handle still answers.
    EXPECT_EQ(base_.ExecuteScalar("SELECT COUNT(*) FROM Mouvements"), 0);
}

TEST_F(CardUsageTest, AccountNameWithQuoteIsMatchedExactly)
{
    InsertMovements(base_, {Movement("d'ici", "2026-06-10", "D", 4200, "Card debit"),
                            Movement("d", "2026-06-10", "D", 99900, "Card debit")});
    CardUsageRequest request = Request("2026-06-15", "2026-05-16");
    // A name cut at its quote would match the account 'd' and give 99900, and a quote put raw into
    // the SQL text would break the statement.
    request.account = "d'ici";
    EXPECT_EQ(ComputeCardUsage(base_, request).usage, Money(4200));
}

TEST(CardUsageAdjust, RemovedDebitLowersAndRemovedCreditRaises)
{
    // The sign of a debit's amount is ignored: 3000 and -3000 both bring 8050 down to 5050. A
    // credit taken away raises it to 11050, and an empty direction also adds, from 0 to 100.
    const struct {
        int64_t usage;
        const char* direction;
        int64_t amount;
        int64_t expected;
    } cases[] = {{8050, "D", 3000, 5050}, {8050, "D", -3000, 5050}, {8050, "C", 3000, 11050}, {0, "", 100, 100}};
    for (const auto& c : cases)
        EXPECT_EQ(AdjustCardUsage(Money(c.usage), c.direction, Money(c.amount)), Money(c.expected));
}

} // namespace
