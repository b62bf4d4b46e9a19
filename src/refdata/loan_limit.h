// The authorized limit of a loan account.
#pragma once

#include <cstdint>
#include <optional>

#include <wx/arrstr.h>

#include "store/base_outcome.h"
#include "store/money.h"

class wxSQLite3Database;

// The Loan accounts of the annual base, by name.
wxArrayString ReadLoanAccounts(wxSQLite3Database& db);

// A typed limit in cents, read as every amount field reads under the preference's decimal mark, an
// empty text being 0. None when the text is no amount.
std::optional<Money> ReadLoanLimit(const wxString& text, bool comma);

// Stores the limit of the account in one transaction; failed (nothing changed, with the base's
// cause) when the write failed or no account has that name.
BaseOutcome StoreLoanLimit(wxSQLite3Database& db, const wxString& account, Money limit);

// The stored limit of the account, 0 when it has none.
Money ReadStoredLoanLimit(wxSQLite3Database& db, const wxString& account);
