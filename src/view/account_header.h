// What the account header of the main window shows for an account, worked out without the window.
#pragma once

#include <cstdint>
#include <optional>

#include <wx/string.h>

#include "store/civil_dates.h"
#include "store/balances.h"
#include "view/balance_display.h"
#include "store/money.h"

class wxSQLite3Database;

struct AccountHeaderInput {
    wxString account;
    wxString accountType;           // the type of the account whose header is shown
    wxString displayedType;         // the frame's displayed account type
    bool realBalances = true;       // SoldeReel is not 'N'
    bool accountModifiable = true;  // Modifiable is not 'N'
    wxString provisionalMark = "----------";
    CivilDate today;
    int dateOrder = 0;
    wxString yearText;              // the displayed exercise
    wxString builtSearchHint;       // the search hint as the window built it
};

// A field that is std::nullopt is left as it is.
struct AccountHeaderTexts {
    bool stocks = false;
    wxString todayLabel;                         // 10057
    bool statementRadioShown = true;             // 10065: shown and enabled, or hidden
    bool balancesBoxShown = true;
    std::optional<wxString> balancesBoxTitle;    // "Balances" or "Provisional balances"
    std::optional<wxString> reconciledLabel;     // 10075: emptied, or the provisional mark
    std::optional<wxString> firstBalanceCaption; // 10068: "Initial" or "Engaged*"
    wxString accountLabel;                       // 10054
    std::optional<wxString> linkedAccountLabel;  // 10056: emptied for every account but a stocks one
    std::optional<wxString> yearLabel;           // 10052: the exercise, for a stocks account
    wxString searchHint;
};

AccountHeaderTexts ComputeAccountHeader(const AccountHeaderInput& input);

// The line about a stocks account's associated current account:
// "(Associated current account: <name> - balance: <projected> (<currency>))", the balance written as
// the header's other balances are, with the preference's mark, and the currency from ComptesCourants
// (empty when the account has no row there).
wxString AssociatedAccountLine(wxSQLite3Database& annualBase, const wxString& associatedAccount,
                               Money projected, bool comma);

// The associated account's projected balance, from its own opening balance (SoldeInitial; 0 when it
// has no ComptesCourants row) and its rows, whatever account was displayed before.
Money AssociatedAccountProjected(wxSQLite3Database& annualBase, const wxString& associatedAccount,
                                   const CivilDate& today);

// The balance grid as DisplayBalances writes it. A Loan or Savings account is shown with its
// authorized limit: the limit under "Limit", and the open balance to date plus the limit under
// "Available"; any other type as after an edit (EditedBalanceLabels).
BalanceLabels DisplayedBalanceLabels(const Balances& balances, const wxString& accountType, Money authorizedLimit,
                                     bool comma, std::optional<wxString> reconciledText);
