// The weighted average purchase price of a share (PAMP) and the quantity it covers (NombrePamp).
#pragma once

#include <cstdint>

#include <wx/string.h>

#include "store/money.h"

class wxSQLite3Database;

// One purchase folded into an average: held and counted are Nombre and NombrePamp before the step,
// q, amount and fees the purchase (negated to take it out). A holding that becomes empty resets the
// price to 0, and so does an empty counted quantity, so the result is never infinite or NaN.
double NextAveragePrice(int64_t held, int64_t counted, double price, int64_t q, Money amount, Money fees);

// Reads the share's figures, writes NombrePamp and PAMP (C locale, six decimals) and returns the new
// price. Runs inside whatever transaction the caller holds on the general base; throws
// wxSQLite3Exception on failure. A share missing from Titres counts as zeros and changes no row.
double WriteAveragePrice(wxSQLite3Database& generalBase, const wxString& share, int64_t q, Money amount,
                         Money fees);

// A stored price (PAMP or a Cours text) read in the C locale; an empty or non-numeric text gives 0.
double StoredPrice(const wxString& text);
