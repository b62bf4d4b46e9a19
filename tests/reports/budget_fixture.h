// An annual base with table Budget per account, beside the previous exercise's base, for the budget tests.
#pragma once

#include <vector>

#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include "reports/budget_lines.h"
#include "store/annual_schema.h"
#include "support/values.h"
#include "view/annual_fixture.h"

// Sets up two exercise bases on disk: this year's, open in base_, and last year's, kept only as a
// path. A test fills last year's with LastYear or this year's Budget table with Lines, runs the
// code under test, then compares the text that Budget renders. Lines writes plain SQL and
// recomputes no totals, so a starting budget may hold a main line that does not match its
// sub-categories.
class BudgetBaseTest : public AnnualBaseTest {
protected:
    void SetUp() override
    {
        AnnualBaseTest::SetUp();
        base_.ExecuteUpdate("ALTER TABLE Budget ADD COLUMN 'Compte' TEXT DEFAULT ''");
        previousFile_ = folder_.File("Ravelund2025.db");
        ASSERT_TRUE(CreateAnnualBase(previousFile_, [](const wxString& english) { return english; }));
    }

    // Last year's rows: (account, category, direction, cents).
    void LastYear(const std::vector<std::tuple<wxString, wxString, const char*, long long>>& rows)
    {
        std::vector<FixtureMovement> movements;
        for (const auto& [account, category, direction, cents] : rows) {
            FixtureMovement m;
            m.account = account;
            m.operationDate = "2025-03-01";
            m.category = category;
            m.debitCredit = direction;
            m.amount = cents;
            movements.push_back(m);
        }
        // The connection closes when the call returns, so a test can then delete or overwrite the
        // file.
        wxSQLite3Database previous;
        previous.Open(previousFile_);
        InsertMovements(previous, movements);
    }

    void Lines(const wxString& account, const std::vector<BudgetLine>& lines)
    {
        wxSQLite3Statement insert =
            base_.PrepareStatement("INSERT INTO Budget (Categorie, Montant, DebitCredit, Compte) VALUES (?,?,?,?)");
        for (const BudgetLine& line : lines) {
            insert.Reset();
            insert.Bind(1, line.category);
            // The table stores units, not cents: -8000 cents goes in as -80, sign kept.
            insert.Bind(2, wxLongLong(line.amount.Cents() / 100)); // whole units
            insert.Bind(3, line.direction);
            insert.Bind(4, account);
            insert.ExecuteUpdate();
        }
    }

    // The account's budget as "Category D -80|..." in category order.
    wxString Budget(const wxString& account)
    {
        wxString text;
        for (const BudgetLine& line : ReadBudgetLines(base_, account))
            text += (text.empty() ? "" : "|") + line.category + " " + line.direction + " " +
                    wxString::Format("%lld", static_cast<long long>(line.amount.Cents() / 100));
        return text;
    }

    wxString previousFile_;
};

// The example budget of the editor: Car, Car:Fuel, Food, Food:Restaurant, Salary.
inline std::vector<BudgetLine> ExampleBudget()
{
    // Main amounts include their sub-categories: Food's -163 is 123 of its own plus Restaurant's
    // 40, while Car's -80 is all Car:Fuel.
    return {{"Car", -80_units, "D"}, {"Car:Fuel", -80_units, "D"}, {"Food", -163_units, "D"}, {"Food:Restaurant", -40_units, "D"},
            {"Salary", 2500_units, "C"}};
}
