// The running-balances row of the budget and category reports, from an account's opening balance
// in a real annual base: a zero balance reads as a figure, never as a blank or empty brackets.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <wx/arrstr.h>

#include "reports/report_balances.h"
#include "reports/report_builder.h"
#include "view/annual_fixture.h"
#include "store/display_cutoff.h"

namespace {

FixtureMovement Booked(const char* date, const char* debitCredit, long long cents, const wxString& category)
{
    FixtureMovement m;
    m.operationDate = date;
    m.debitCredit = debitCredit;
    m.amount = cents;
    m.thirdParty = "Tiers";
    m.category = category;
    return m;
}

class ReportBalancesTest : public AnnualBaseTest {
protected:
    void SetUp() override
    {
        AnnualBaseTest::SetUp();
        base_.ExecuteUpdate("ALTER TABLE Budget ADD COLUMN 'Compte' TEXT DEFAULT ''");
        // February gains 1500,00 - 450,50 = 1049,50; May spends 1049,50: the year ends where it began.
        InsertMovements(base_, {Booked("2026-02-10", "C", 150000, "Salary"), Booked("2026-02-20", "D", 45050, "Food"),
                                Booked("2026-05-03", "D", 104950, "Rent")});
        base_.ExecuteUpdate("INSERT INTO Budget (Categorie, Montant, DebitCredit, Compte) VALUES "
                            "('Food', -500, 'D', 'Courant'), ('Rent', -1000, 'D', 'Courant'), "
                            "('Salary', 1500, 'C', 'Courant')");
    }

    // The row as the report shows it, the opening balance read as the account view reads it.
    struct ShownBalances {
        wxString opening;
        wxArrayString months;
    };
    ShownBalances Shown(bool budget, bool comma, int startMonth)
    {
        const auto settings = ReadAccountSettings(base_, "Courant");
        EXPECT_TRUE(settings.has_value());
        ReportState state;
        state.byCategory = true;
        state.budgetMode = budget;
        ReportChoice choice;
        choice.accounts = SelectOne("Courant");
        const int endMonth = startMonth == 1 ? 12 : startMonth - 1;
        const ReportBuildResult built =
            BuildReport(state, base_, choice, startMonth, endMonth, startMonth == 1 ? 2026 : 2025, 2026);
        EXPECT_EQ(built.outcome, ReportBuildOutcome::Built) << built.error;
        const ReportBalances balances = ReportRunningBalances(state, settings ? settings->openingBalance : Money());
        ShownBalances shown{ReportOpeningBalanceText(balances.opening, comma), {}};
        for (const Money balance : balances.months)
            shown.months.push_back(ReportBalanceText(balance, comma));
        return shown;
    }
};

TEST_F(ReportBalancesTest, OpeningAndMonthlyBalancesShowZeroAsAFigure)
{
    const struct {
        long long opening;
        bool budget;
        bool comma;
        int startMonth;
        const char* openingText;
        std::vector<const char*> months; // January (or September) to December (or August)
    } cases[] = {
        {0, true, true, 1, "(0,00)",
         {"0,00", "1049,50", "1049,50", "1049,50", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00"}},
        {0, true, false, 1, "(0.00)",
         {"0.00", "1049.50", "1049.50", "1049.50", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00", "0.00"}},
        {12345, true, false, 1, "(123.45)",
         {"123.45", "1172.95", "1172.95", "1172.95", "123.45", "123.45", "123.45", "123.45", "123.45", "123.45",
          "123.45", "123.45"}},
        {-150000, true, true, 1, "(-1500,00)",
         {"-1500,00", "-450,50", "-450,50", "-450,50", "-1500,00", "-1500,00", "-1500,00", "-1500,00", "-1500,00",
          "-1500,00", "-1500,00", "-1500,00"}},
        // Negative at the start, nought in the spring.
        {-104950, true, false, 1, "(-1049.50)",
         {"-1049.50", "0.00", "0.00", "0.00", "-1049.50", "-1049.50", "-1049.50", "-1049.50", "-1049.50", "-1049.50",
          "-1049.50", "-1049.50"}},
        // The report by category carries the same row.
        {0, false, true, 1, "(0,00)",
         {"0,00", "1049,50", "1049,50", "1049,50", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00", "0,00"}},
        // September to August: February is the sixth column, May the ninth.
        {0, true, true, 9, "(0,00)",
         {"0,00", "0,00", "0,00", "0,00", "0,00", "1049,50", "1049,50", "1049,50", "0,00", "0,00", "0,00", "0,00"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "opening " << c.opening << (c.budget ? " budget" : " by category")
                                        << (c.comma ? " comma" : " point") << " from month " << c.startMonth);
        base_.ExecuteUpdate("DELETE FROM ComptesCourants");
        base_.ExecuteUpdate("DELETE FROM TousLesComptes");
        AddAccount("Courant", "Checking", c.opening);
        const ShownBalances shown = Shown(c.budget, c.comma, c.startMonth);
        EXPECT_EQ(shown.opening.utf8_string(), c.openingText);
        std::vector<std::string> months;
        for (const wxString& month : shown.months)
            months.push_back(month.utf8_string());
        EXPECT_EQ(months, std::vector<std::string>(c.months.begin(), c.months.end()));
    }
}

} // namespace
