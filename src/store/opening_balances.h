// Opening balances of a new exercise: each account's closing balance in the previous exercise's base.
#pragma once

#include <cstdint>

#include <wx/string.h>

#include "store/money.h"

class wxSQLite3Database;

// The account's name when the base holds a row of that account whose mark is not a validated one
// (a mark beginning with "R"): open rows and rows ticked "r" stop the generation. Else empty.
wxString AccountHasBlankMarkRows(wxSQLite3Database& base, const wxString& account);

// The balance of the account after every row of the base, in the account view's order, from the
// given opening balance: a debit ("D") takes its amount off, any other direction adds it, a
// valuation row ("Update value", "Year-end value") sets the balance to its amount, 'Detail' lines
// count nothing (a NULL nature counts as an ordinary row). With before ("YYYY-MM-DD"), only the
// rows dated earlier count: the balance on the day before it.
// A balance past what the books hold is refused with MoneyOverflow.
Money ClosingBalance(wxSQLite3Database& base, const wxString& account, Money openingBalance,
                     const wxString& before = wxString());

struct OpeningBalances {
    enum class Outcome { Written, NoPreviousBase, Refused, Failed } outcome = Outcome::Failed;
    wxString refusedAccount; // with Refused: the first account, in table order, not fully validated
    wxString failure;        // with Failed: the cause, for the command to show
};

// Sets the opening balance of every account of the displayed base but stocks and consolidated ones
// to its balance in previousFile on the day before firstDay (the displayed exercise's first day);
// an account previousFile lacks keeps its own. Every account is checked before anything is
// written, and the balances are written in one transaction: a refusal or a failure writes nothing.
OpeningBalances GenerateOpeningBalances(wxSQLite3Database& displayed, const wxString& previousFile,
                                        const wxString& firstDay);
