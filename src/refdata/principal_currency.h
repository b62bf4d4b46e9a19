// The principal currency: whether it must still be asked for, and the storing of the answer.
#pragma once

#include "store/base_outcome.h"

#include <wx/arrstr.h>
#include <wx/string.h>

class wxSQLite3Database;
struct ChosenPreferences;

// True while the preferences hold no principal currency: the user is then asked for one.
bool NeedsPrincipalCurrency(const ChosenPreferences& preferences);

// The principal currency as stored; empty without a Preferences row. Throws wxSQLite3Exception on a
// read failure.
wxString ReadPrincipalCurrency(wxSQLite3Database& generalBase);

// Writes the code into the Preferences row of the general base, in one transaction.
// Failed when the write failed (with the base's cause) or there is no Preferences row to hold it;
// nothing is then changed.
BaseOutcome StorePrincipalCurrency(wxSQLite3Database& generalBase, const wxString& code);

// Adds a currency code to the Currencies table of the general base, in one transaction.
// Failed, with the base's cause, when the write failed; nothing is then changed.
BaseOutcome AddCurrency(wxSQLite3Database& generalBase, const wxString& code);

// Adds the code to Currencies unless a row already holds it in any case, in one transaction.
// Failed, with the base's cause, when the write failed; nothing is then changed.
BaseOutcome AddCurrencyWhenMissing(wxSQLite3Database& generalBase, const wxString& code);
