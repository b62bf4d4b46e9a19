// The statement presentation order on a real annual base.
#include <gtest/gtest.h>

#include "store/bank_statement.h"
#include "actions/presentation_order.h"
#include "view/annual_fixture.h"

namespace {

// Runs the presentation order functions against the annual base the fixture opens, then compares
// what PresentationReleve holds afterwards. Saved() flattens that table to one text per row, so a
// single vector comparison checks account, instrument, rank and row order together. The last test
// needs no base: it checks the list of statement start dates computed from a reference date and an
// issue day.
class PresentationOrderTest : public AnnualBaseTest {
protected:
    // "account:instrument:rank" for every saved row, in table order.
    std::vector<wxString> Saved()
    {
        std::vector<wxString> rows;
        // No ORDER BY: the expected vectors rely on rows coming back in the order they were
        // inserted.
        wxSQLite3ResultSet saved = base_.ExecuteQuery("SELECT Compte, Instrument, Rank FROM PresentationReleve");
        while (saved.NextRow())
            rows.push_back(saved.GetAsString(0) + ":" + saved.GetAsString(1) + ":" + saved.GetAsString(2));
        return rows;
    }
};

TEST_F(PresentationOrderTest, InstrumentsOfATypeColumnOnly)
{
    const wxArrayString loan = InstrumentsOfAccountType(base_, "Loan");
    EXPECT_EQ(std::vector<wxString>(loan.begin(), loan.end()),
              (std::vector<wxString>{"Direct debit", "Transfer received", "Transfer sent"}));
    EXPECT_FALSE(InstrumentsOfAccountType(base_, "Checking Pro").empty());
    // Real columns that are no account type, an unknown name and a piece of SQL must all give an
    // empty list, not an error or every instrument.
    for (const char* column : {"Instrument", "Sens", "Display", "Nope", "Loan='Y' OR 1=1 --", ""})
        EXPECT_TRUE(InstrumentsOfAccountType(base_, column).empty()) << column;
}

TEST_F(PresentationOrderTest, SavesEveryRankedRowInRankOrder)
{
    // Ranks that are blank, no number, zero or negative drop their row, while " 2 " is read as 2.
    const struct {
        std::vector<RankedInstrument> rows;
        std::vector<wxString> saved;
    } cases[] = {
        {{{"Check", "1"}, {"Withdrawal", "2"}, {"Transfer sent", "3"}},
         {"Anne:Check:1", "Anne:Withdrawal:2", "Anne:Transfer sent:3"}},
        {{{"Check", "1"}, {"Withdrawal", "3"}, {"Transfer sent", "2"}},
         {"Anne:Check:1", "Anne:Transfer sent:2", "Anne:Withdrawal:3"}},
        {{{"Check", ""}, {"Withdrawal", "x"}, {"Transfer sent", "0"}, {"Direct debit", " 2 "}},
         {"Anne:Direct debit:2"}},
        {{{"Check", "-1"}}, {}},
    };
    // The cases share one base with no cleanup between them, so each save must replace Anne's
    // earlier rows; the last case leaves none.
    for (const auto& c : cases) {
        ASSERT_TRUE(SavePresentationOrder(base_, "Anne", c.rows));
        EXPECT_EQ(Saved(), c.saved);
    }
}

TEST_F(PresentationOrderTest, OtherAccountsKeptQuotesStoredAndFailureRollsBack)
{
    ASSERT_TRUE(SavePresentationOrder(base_, "Bob", {{"Check", "1"}}));
    ASSERT_TRUE(SavePresentationOrder(base_, "L'Anne", {{Utf8("Ch\xC3\xA8que d'or"), "1"}}));
    EXPECT_EQ(Saved(), (std::vector<wxString>{"Bob:Check:1", Utf8("L'Anne:Ch\xC3\xA8que d'or:1")}));

    // Refusing only rank 2 lets Withdrawal go in first, so the failure comes midway through the
    // save.
    base_.ExecuteUpdate("CREATE TRIGGER refuse BEFORE INSERT ON PresentationReleve WHEN new.Rank = 2 "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    const BaseOutcome refused = SavePresentationOrder(base_, "Bob", {{"Withdrawal", "1"}, {"Check", "2"}});
    EXPECT_FALSE(refused);
    EXPECT_NE(refused.Failure().Find("The change breaks a rule of the base."), wxNOT_FOUND) << refused.Failure();
    // Bob's former row is back and Withdrawal is gone: the whole save was undone.
    EXPECT_EQ(Saved(), (std::vector<wxString>{"Bob:Check:1", Utf8("L'Anne:Ch\xC3\xA8que d'or:1")}));
}

TEST(StatementStartDateList, TwelveStartsBackFromTheReference)
{
    // Day 15 on 2024-01-15 starts at 2023-12-15 and goes back to 2023-01-15; day 99 gives the
    // first of each month, from the reference's own.
    const struct {
        const char* reference;
        int issueDay;
        const char* first;
        const char* last;
    } cases[] = {
        {"2024-01-15", 15, "2023-12-15", "2023-01-15"},
        {"2024-01-31", 99, "2024-01-01", "2023-02-01"},
        {"2024-03-01", 1, "2024-03-01", "2023-04-01"},
        {"2024-06-30", 99, "2024-06-01", "2023-07-01"},
        {"2024-05-31", 31, "2024-04-31", "2023-05-31"},
    };
    for (const auto& c : cases) {
        const wxArrayString dates = StatementStartDates(c.reference, c.issueDay);
        ASSERT_EQ(dates.size(), 12u) << c.reference;
        EXPECT_EQ(dates.front(), c.first) << c.reference;
        EXPECT_EQ(dates.back(), c.last) << c.reference;
    }
}

} // namespace
