// Opening balances of a new exercise from the previous exercise's closing balances.
#include "store/opening_balances.h"
#include "store/base_error.h"
#include "store/account_rows.h"
#include "store/account_types.h"
#include "store/money_rows.h"
#include "store/base_transaction.h"

#include <optional>
#include <utility>
#include <vector>

#include <wx/filename.h>
#include <wx/wxsqlite3.h>

// Carries the closing balances of the previous exercise's base into the displayed base as opening
// balances. GenerateOpeningBalances lists the displayed accounts, has them checked for rows whose
// mark does not begin with R, then replays each account's rows through ClosingBalance, and only
// then opens the transaction that stores the results. The previous base is opened read-only, and
// database or overflow errors come back as a Failed outcome with their text.
wxString AccountHasBlankMarkRows(wxSQLite3Database& base, const wxString& account)
{
    // The NULL test is needed because comparing NULL with 'R' gives NULL, which would let a row
    // without a mark go unnoticed.
    wxSQLite3Statement query = base.PrepareStatement(
        "SELECT 1 FROM Mouvements WHERE Compte = ? AND (Rapprochement IS NULL OR substr(Rapprochement, 1, 1) != 'R') "
        "LIMIT 1");
    query.Bind(1, account);
    wxSQLite3ResultSet rows = query.ExecuteQuery();
    return rows.NextRow() ? account : wxString();
}

Money ClosingBalance(wxSQLite3Database& base, const wxString& account, Money openingBalance,
                     const wxString& before)
{
    // Order matters because a valuation row discards what came before it: from 100, a debit of 30
    // gives 70, a valuation of 500 gives 500, then a credit of 20 gives 520.
    wxSQLite3Statement query = base.PrepareStatement(
        wxString("SELECT Montant, DebitCredit, Instrument IN ('Update value', 'Year-end value') FROM Mouvements "
                 "WHERE Compte = ? AND ") + kAccountMoneyRows +
        " AND (? = '' OR DateOperation < ?) "
        "ORDER BY DateOperation ASC, DebitCredit ASC, Montant ASC, Ordinal ASC");
    query.Bind(1, account);
    // The same value fills both placeholders: empty lifts the limit, while 2026-01-01 still counts
    // a row of 2025-12-31 and leaves out one of 2026-01-01.
    query.Bind(2, before);
    query.Bind(3, before);
    wxSQLite3ResultSet rows = query.ExecuteQuery();
    Money balance = openingBalance;
    while (rows.NextRow()) {
        const Money amount = StoredMoney(rows, 0);
        if (rows.GetInt(2) != 0)
            balance = amount;
        else if (rows.GetAsString(1) == "D")
            balance -= amount;
        else
            balance += amount;
    }
    return balance;
}

OpeningBalances GenerateOpeningBalances(wxSQLite3Database& displayed, const wxString& previousFile,
                                        const wxString& firstDay)
{
    OpeningBalances result;
    if (!wxFileName::FileExists(previousFile)) {
        result.outcome = OpeningBalances::Outcome::NoPreviousBase;
        return result;
    }
    try {
        wxSQLite3Database previous;
        previous.Open(previousFile, wxEmptyString, WXSQLITE_OPEN_READONLY);
        std::vector<wxString> accounts;
        {
            // COALESCE keeps accounts with a NULL Type, which NOT IN would otherwise drop; the
            // rowid order decides which account a refusal names.
            wxSQLite3Statement query = displayed.PrepareStatement(
                "SELECT Compte FROM TousLesComptes WHERE COALESCE(Type, '') NOT IN (?, ?) ORDER BY rowid");
            query.Bind(1, wxString(kStocksType));
            query.Bind(2, wxString(kConsolidationType));
            wxSQLite3ResultSet rows = query.ExecuteQuery();
            while (rows.NextRow())
                accounts.push_back(rows.GetAsString(0));
        }
        for (const wxString& account : accounts) {
            const wxString refused = AccountHasBlankMarkRows(previous, account);
            if (!refused.empty()) {
                result.outcome = OpeningBalances::Outcome::Refused;
                result.refusedAccount = refused;
                return result;
            }
        }
        // Balances are collected before the transaction begins, so an overflow on the last account
        // leaves the displayed base untouched.
        std::vector<std::pair<wxString, Money>> balances;
        for (const wxString& account : accounts) {
            const std::optional<Money> start = StoredOpeningBalance(previous, account);
            // An account new in the displayed exercise keeps the opening balance typed for it.
            if (!start)
                continue;
            // Rows dated in the displayed exercise that still sit in the previous base belong to
            // the displayed one (Update moves them there): the balance is that of the last day.
            balances.emplace_back(account, ClosingBalance(previous, account, *start, firstDay));
        }

        BaseTransaction transaction(displayed);
        for (const auto& [account, balance] : balances)
            StoreOpeningBalance(displayed, account, balance);
        transaction.Commit();
        // Also reached when no account had a balance to carry, since an empty list is committed
        // too.
        result.outcome = OpeningBalances::Outcome::Written;
    } catch (const wxSQLite3Exception& e) {
        result.outcome = OpeningBalances::Outcome::Failed;
        result.failure = DescribeBaseError(e);
    } catch (const MoneyOverflow& e) {
        result.outcome = OpeningBalances::Outcome::Failed;
        result.failure = wxString::FromUTF8(e.what());
    }
    return result;
}
