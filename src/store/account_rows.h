// The rows that name an account, as several features write and read them: its line in the list of
// every account (TousLesComptes), the opening balance and the currency of a current account.
#pragma once

#include <cstdint>
#include <optional>

#include <wx/string.h>

#include "store/money.h"

class wxSQLite3Database;

// Adds the account to the list of every account. Without a currency, the row is written without
// that column (a base older than the column, or an account that has none).
void ListAccount(wxSQLite3Database& base, const wxString& name, const wxString& type, int rank,
                 const std::optional<wxString>& currency = std::nullopt);

// Takes the account out of the list of every account.
void UnlistAccount(wxSQLite3Database& base, const wxString& name);

// The stored opening balance of the current account, in cents (0 when empty); none when the base
// has no current account of that name.
std::optional<Money> StoredOpeningBalance(wxSQLite3Database& base, const wxString& account);

// The same, 0 when no such account exists.
Money OpeningBalanceOf(wxSQLite3Database& base, const wxString& account);

// Replaces the opening balance of the current account.
void StoreOpeningBalance(wxSQLite3Database& base, const wxString& account, Money balance);

// The currency of the current account; empty when it has none or no such account exists.
wxString AccountCurrencyOf(wxSQLite3Database& base, const wxString& account);
