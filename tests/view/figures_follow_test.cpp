// Random sequences of entries, edits, removals, moves and marks, composites included, on a real
// base: after each, the balances, the next exercise's opening balance and every listed row's
// running balance equal sums the test takes over the base with its own plain SQL.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <vector>

#include "actions/list_actions.h"
#include "store/amounts.h"
#include "store/opening_balances.h"
#include "view/annual_fixture.h"
#include "store/balances.h"
#include "store/display_cutoff.h"
#include "view/account_list.h"
#include "view/transaction_list_fill.h"
#include "view/transaction_rows.h"

namespace {

const std::map<wxString, int64_t> kOpening = {{"Courant", 100000}, {"Livret", 50000}};

// The test's own sums. A composite is the summary row and its lines under one note; its money is
// the summary's, once; its lines are inside it.
struct Sums {
    int64_t reconciled = 0, openToDate = 0, openFuture = 0;
};

Sums SumsOver(wxSQLite3Database& base, const wxString& account)
{
    wxSQLite3Statement query = base.PrepareStatement(
        "SELECT "
        " TOTAL(CASE WHEN Rapprochement <> '' THEN (CASE DebitCredit WHEN 'C' THEN Montant ELSE -Montant END) END),"
        " TOTAL(CASE WHEN Rapprochement = '' AND DateOperation <= ? THEN"
        "   (CASE DebitCredit WHEN 'D' THEN Montant ELSE -Montant END) END),"
        " TOTAL(CASE WHEN Rapprochement = '' AND DateOperation > ? THEN"
        "   (CASE DebitCredit WHEN 'D' THEN Montant ELSE -Montant END) END) "
        "FROM Mouvements WHERE Compte = ? AND (Nature IS NULL OR Nature = '' OR Nature = 'Global')");
    query.Bind(1, kToday);
    query.Bind(2, kToday);
    query.Bind(3, account);
    wxSQLite3ResultSet row = query.ExecuteQuery();
    row.NextRow();
    return {static_cast<int64_t>(row.GetDouble(0)), static_cast<int64_t>(row.GetDouble(1)),
            static_cast<int64_t>(row.GetDouble(2))};
}

// The signed amount of one row, by its Ordinal.
int64_t SignedAmount(wxSQLite3Database& base, const wxString& ordinal)
{
    wxSQLite3Statement query =
        base.PrepareStatement("SELECT CASE DebitCredit WHEN 'C' THEN Montant ELSE -Montant END FROM Mouvements "
                              "WHERE Ordinal = ?");
    query.Bind(1, ordinal);
    wxSQLite3ResultSet row = query.ExecuteQuery();
    return row.NextRow() ? row.GetInt64(0).GetValue() : 0;
}

std::vector<wxString> Column(wxSQLite3Database& base, const wxString& sql, const wxString& value)
{
    wxSQLite3Statement query = base.PrepareStatement(sql);
    query.Bind(1, value);
    wxSQLite3ResultSet rows = query.ExecuteQuery();
    std::vector<wxString> values;
    while (rows.NextRow())
        values.push_back(rows.GetAsString(0));
    return values;
}

class FiguresFollow : public AnnualBaseTest {
protected:
    void SetUp() override
    {
        AnnualBaseTest::SetUp();
        AddAccount("Courant", "Checking", kOpening.at("Courant"));
        AddAccount("Livret", "Savings", kOpening.at("Livret"));
        // Hundreds of small commits: the test is about figures, not about the disk.
        base_.ExecuteUpdate("PRAGMA synchronous = OFF");
    }

    wxString RandomDate()
    {
        return wxString::Format("2026-%02d-%02d", Pick(1, 12), Pick(1, 28));
    }
    int Pick(int low, int high) { return std::uniform_int_distribution<int>(low, high)(rng_); }
    const char* RandomAccount() { return Pick(0, 3) == 0 ? "Livret" : "Courant"; }

    // Rows that stand in a list: plain rows and summary rows (the rows a person acts on).
    std::vector<wxString> Actionable()
    {
        return Column(base_, "SELECT Ordinal FROM Mouvements WHERE COALESCE(Nature, '') IN ('', ?) ORDER BY Ordinal",
                      "Global");
    }

    void InsertPlain(std::vector<wxString>& appended)
    {
        FixtureMovement m;
        m.account = RandomAccount();
        m.operationDate = RandomDate();
        m.debitCredit = Pick(0, 2) == 0 ? "C" : "D";
        m.amount = Pick(1, 400000);
        m.thirdParty = "T";
        m.category = "Misc";
        m.mark = Pick(0, 4) == 0 ? "r" : "";
        InsertMovements(base_, {m});
        if (m.account == "Courant")
            appended.push_back(wxString::Format("%lld", base_.GetLastRowId().GetValue()));
    }

    // One composite of a random shape: detail lines, a line shared by two persons, or both.
    void InsertComposite(std::vector<wxString>& appended)
    {
        const wxString note = wxString::Format("C-%d", ++composites_);
        const wxString account = RandomAccount();
        const wxString date = RandomDate();
        const wxString direction = Pick(0, 1) == 0 ? "C" : "D";
        std::vector<FixtureMovement> lines;
        int64_t total = 0;
        const auto line = [&](const char* nature, int64_t cents, const char* tier) {
            FixtureMovement m;
            m.account = account;
            m.operationDate = date;
            m.debitCredit = direction;
            m.amount = cents;
            m.thirdParty = tier;
            m.category = "Food";
            m.note = note;
            m.nature = nature;
            lines.push_back(m);
        };
        const int shape = Pick(0, 2);
        if (shape != 1)
            for (int i = Pick(1, 3); i > 0; --i) {
                const int64_t cents = Pick(1, 50000);
                line("Detail", cents, "Shop");
                total += cents;
            }
        if (shape != 0) {
            const int64_t cents = Pick(2, 50000);
            line("Multi", cents, "Martin");
            line("Split", cents - cents / 2, "Martin Anne");
            line("Split", cents / 2, "Martin Paul");
            total += cents;
        }
        FixtureMovement summary;
        summary.account = account;
        summary.operationDate = date;
        summary.debitCredit = direction;
        summary.amount = total;
        summary.thirdParty = "Shop";
        summary.category = direction == "D" ? "Grouped debits" : "Grouped credits";
        summary.note = note;
        summary.nature = "Global";
        InsertMovements(base_, {summary});
        if (account == "Courant")
            appended.push_back(wxString::Format("%lld", base_.GetLastRowId().GetValue()));
        InsertMovements(base_, lines);
    }

    // Whole composite when the row is a summary, as removal and move treat it.
    wxString RowsOf(const wxString& ordinal)
    {
        return "(Ordinal = " + ordinal +
               " OR (Nature IN ('Detail','Multi','Split') AND Note = (SELECT Note FROM Mouvements WHERE Ordinal = " +
               ordinal + " AND Nature = 'Global') AND Compte = (SELECT Compte FROM Mouvements WHERE Ordinal = " +
               ordinal + ")))";
    }

    bool IsSummary(const wxString& ordinal)
    {
        return !Column(base_, "SELECT 1 FROM Mouvements WHERE Ordinal = ? AND Nature = 'Global'", ordinal).empty();
    }

    // One random action; the Courant list as the frame keeps it follows: new rows at its end, a
    // removed or moved row taken out, an edited one changed in place.
    void Act(TransactionRows& list)
    {
        std::vector<wxString> appended;
        const std::vector<wxString> rows = Actionable();
        const int kind = rows.empty() ? 0 : Pick(0, 6);
        const wxString ordinal = rows.empty() ? wxString() : rows[Pick(0, static_cast<int>(rows.size()) - 1)];
        switch (kind) {
        case 0:
        case 1:
            InsertPlain(appended);
            break;
        case 2:
            InsertComposite(appended);
            break;
        case 3: // edit: amount, direction or date of a plain row; the amount of a summary
            if (IsSummary(ordinal)) {
                const int64_t delta = Pick(1, 999);
                base_.ExecuteUpdate("UPDATE Mouvements SET Montant = Montant + " + wxString::Format("%lld", delta) +
                                    " WHERE Ordinal = " + ordinal);
            } else if (Pick(0, 1) == 0) {
                base_.ExecuteUpdate(wxString::Format("UPDATE Mouvements SET Montant = %d, DebitCredit = '%s' WHERE "
                                                     "Ordinal = ",
                                                     Pick(1, 400000), Pick(0, 1) == 0 ? "C" : "D") +
                                    ordinal);
            } else {
                base_.ExecuteUpdate("UPDATE Mouvements SET DateOperation = '" + RandomDate() + "' WHERE Ordinal = " +
                                    ordinal);
            }
            break;
        case 4: // removal
            base_.ExecuteUpdate("DELETE FROM Mouvements WHERE " + RowsOf(ordinal));
            break;
        case 5: { // move to the other account
            const std::vector<wxString> account =
                Column(base_, "SELECT Compte FROM Mouvements WHERE Ordinal = ?", ordinal);
            const wxString other = account.front() == "Courant" ? "Livret" : "Courant";
            base_.ExecuteUpdate("UPDATE Mouvements SET Compte = '" + other + "' WHERE " + RowsOf(ordinal));
            if (other == "Courant")
                appended.push_back(ordinal);
            break;
        }
        case 6: { // mark toggled, as the list's Rec column does
            const std::vector<wxString> mark =
                Column(base_, "SELECT Rapprochement FROM Mouvements WHERE Ordinal = ?", ordinal);
            const wxString toggled = ToggledMark(mark.front());
            if (IsSummary(ordinal)) {
                const wxString note = Column(base_, "SELECT Note FROM Mouvements WHERE Ordinal = ?", ordinal).front();
                const wxString account =
                    Column(base_, "SELECT Compte FROM Mouvements WHERE Ordinal = ?", ordinal).front();
                WriteCompositeMark(base_, account, note, toggled);
            } else {
                WriteRowMark(base_, ordinal, toggled);
            }
            break;
        }
        }
        Follow(list, appended);
    }

    // The list's cells from the base for the rows it holds, its rows gone from Courant taken out,
    // the new ones appended: what the frame writes after each command.
    void Follow(TransactionRows& list, const std::vector<wxString>& appended)
    {
        for (long row = list.GetItemCount() - 1; row >= 0; --row) {
            if (list.GetItemKind(row) != RowKind::Transaction)
                continue;
            const std::vector<wxString> account =
                Column(base_, "SELECT Compte FROM Mouvements WHERE Ordinal = ?", list.GetItemText(row, 0));
            if (account.empty() || account.front() != "Courant")
                list.DeleteItem(row);
        }
        for (const wxString& ordinal : appended)
            list.InsertItem(list.GetItemCount(), ordinal);
        for (long row = 0; row < list.GetItemCount(); ++row) {
            if (list.GetItemKind(row) != RowKind::Transaction)
                continue;
            const int64_t amount = SignedAmount(base_, list.GetItemText(row, 0));
            list.SetItem(row, kDebitColumn, amount < 0 ? MoneyTextOrBlank(Money(-amount), true) : wxString());
            list.SetItem(row, kCreditColumn, amount >= 0 ? MoneyTextOrBlank(Money(amount), true) : wxString());
        }
        RecountRunningBalances(list, Money(kOpening.at("Courant")), true);
    }

    // Every figure against the test's sums; the list's running balance row by row, in its order.
    void Check(const TransactionRows& list, const wxString& step)
    {
        SCOPED_TRACE(step);
        for (const auto& [account, opening] : kOpening) {
            const Sums sums = SumsOver(base_, account);
            const Balances balances = ComputeBalances(base_, account, kTodayDay, Money(opening));
            EXPECT_EQ(balances.reconciled.Cents(), opening + sums.reconciled) << account;
            EXPECT_EQ(balances.openToDate.Cents(), sums.openToDate) << account;
            EXPECT_EQ(balances.openFuture.Cents(), sums.openFuture) << account;
            EXPECT_EQ(balances.projected.Cents(), opening + sums.reconciled - sums.openToDate - sums.openFuture) << account;
            EXPECT_EQ(ClosingBalance(base_, account, Money(opening)).Cents(),
                      opening + sums.reconciled - sums.openToDate - sums.openFuture)
                << account;
        }
        int64_t running = kOpening.at("Courant");
        std::vector<wxString> listed;
        for (long row = 0; row < list.GetItemCount(); ++row) {
            if (list.GetItemKind(row) != RowKind::Transaction)
                continue;
            listed.push_back(list.GetItemText(row, 0));
            running += SignedAmount(base_, listed.back());
            ASSERT_EQ(list.GetItemText(row, kBalanceColumn), MoneyTextOrBlank(Money(running), true)) << "row " << row;
        }
        std::vector<wxString> stored = Column(
            base_, "SELECT Ordinal FROM Mouvements WHERE Compte = ? AND COALESCE(Nature, '') IN ('', 'Global')",
            "Courant");
        std::sort(listed.begin(), listed.end());
        std::sort(stored.begin(), stored.end());
        EXPECT_EQ(listed, stored);
    }

    // The list as a fresh display fills it.
    void Fill(TransactionRows& list)
    {
        wxSQLite3ResultSet rows = QueryTransactionList(base_, DisplayedAccounts::Single("Courant"), DisplayCutoff::ThroughDay({2026, 12, 31}),
                                                       " DateOperation ASC, DebitCredit ASC, Montant ASC");
        FillTransactionListArgs args;
        args.openingBalance = Money(kOpening.at("Courant"));
        TransactionListSettings settings;
        settings.today = kTodayDay;
        FillTransactionList(list, rows, args, settings);
    }

    std::mt19937 rng_;
    int composites_ = 0;
};

TEST_F(FiguresFollow, RandomSequencesKeepEveryFigureEqualToTheBase)
{
    for (const unsigned seed : {1u, 2u, 3u, 4u, 5u, 6u, 7u, 8u}) {
        SCOPED_TRACE(testing::Message() << "seed " << seed);
        rng_.seed(seed);
        base_.ExecuteUpdate("DELETE FROM Mouvements");
        TransactionRows live;
        Fill(live);
        for (int step = 0; step < 60; ++step) {
            Act(live);
            Check(live, wxString::Format("step %d", step));
            if (HasFatalFailure() || HasNonfatalFailure())
                return;
            // Now and then a full redisplay, which the following steps build on.
            if (step % 20 == 19) {
                Fill(live);
                Check(live, wxString::Format("redisplay after step %d", step));
            }
        }
    }
}

} // namespace
