// The rule that enables OK and Repetition of the transaction entry dialog, over a snapshot of its
// fields, with the check that the third party is not an account's name.
#pragma once

#include <optional>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "store/money.h"

struct EntryFields {
    wxString accountType;
    wxString compte;
    wxString thirdParty;
    std::optional<Money> amount; // nothing: the field is blank or refused
    bool dateChosen = false;     // a refused or half-typed date is none
    wxString instrument; // display term
    wxString category;   // display text
    wxString bank;
    bool ledgerNumberValid = true;
    // A transfer is set up (or the edited row is one side of one): the third party is the account
    // whose other side the save writes.
    bool transferInForce = false;
    int exerciseStartMonth = 1;
    const wxArrayString* otherAccounts = nullptr;
    const wxArrayString* termsDisplay = nullptr;
    const wxArrayString* termsEnglish = nullptr;
};

enum class ThirdPartyCheck {
    Empty,       // false, no message
    Acceptable,
    AccountName, // false, with the account-name message
};

// An account's name is acceptable only as the other account of a transfer in force.
ThirdPartyCheck CheckThirdPartyName(const EntryFields& fields);

struct OkDecision {
    std::optional<bool> ok;        // nothing: OK keeps its state (an account type the rule does not know)
    bool accountNameMessage = false;
};
OkDecision DecideOk(const EntryFields& fields);

// The message shown when the third party is an account's name.
wxString AccountNameMessage(const wxString& thirdParty);

// The message shown when a composite's line names an account under a transfer.
wxString LineAccountNameMessage(const wxString& thirdParty);
