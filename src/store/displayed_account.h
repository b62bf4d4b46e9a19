// What the display of a current or loan account reads from the exercise base besides its rows: the
// account's own settings, and the lists an association's exercise needs.
#pragma once

#include <cstdint>
#include <optional>

#include <wx/arrstr.h>
#include <wx/string.h>
#include "store/money.h"

class wxSQLite3Database;

// The account's row of ComptesCourants, as the display uses it.
struct DisplayedAccountSettings {
    wxString type;
    int statementDay = 0;          // JourReleve
    bool showCardNumber = false;   // NCarte is "Y"
    bool showLedgerNumber = false; // NumGL is "Y"
    wxString currency;
    Money authorizedLimit;   // cents; read for a loan account only
};

// The settings of a current account; nullopt when it has no row. Throws wxSQLite3Exception when the
// query fails.
std::optional<DisplayedAccountSettings> ReadCurrentAccountSettings(wxSQLite3Database& annualBase,
                                                                   const wxString& account);
// The same for a loan account, with its authorised limit and without the card and ledger flags.
std::optional<DisplayedAccountSettings> ReadLoanAccountSettings(wxSQLite3Database& annualBase, const wxString& account);

// True when some transaction is in the category (the members' command needs a membership fee).
bool HasTransactionInCategory(wxSQLite3Database& annualBase, const wxString& category);

// The general-ledger numbers already given, in table order, without "0" (none given).
wxArrayString ReadUsedLedgerNumbers(wxSQLite3Database& annualBase);

// Every third party by name, and the card numbers of those whose NCarte holds one after its
// five-character prefix, in the same order.
void ReadThirdPartiesWithCards(wxSQLite3Database& annualBase, wxArrayString& thirdParties, wxArrayString& cardNumbers);

// True when some transaction of any account has the blank mark " " (ticked but not yet validated).
bool HasBlankMarkedTransaction(wxSQLite3Database& annualBase);
