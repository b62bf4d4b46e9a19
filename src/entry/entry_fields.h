// What the entry dialog's field handlers decide: the card accounting date, the third-party
// type-ahead step, the digits-only rule, the card-number proposal and the bank completion.
#pragma once

#include <cstdint>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "store/civil_dates.h"
#include "store/row_day.h"

class wxSQLite3Database;

// The accounting date of a card payment made on operationDate: the day itself with no cut-off day
// (0: immediate debit), else a day after the cut-off day moves to the next month; the debit day 99,
// or one past the month's end, is the month's last day.
CivilDate CardDebitDate(const CivilDate& operationDate, long cutoffDay, long debitDay);
// The same for a row's day: a stored text that is no date is read leniently, a partial one keeping
// the year and month it has; none stays none.
RowDay CardDebitDate(const RowDay& operationDate, long cutoffDay, long debitDay);
// The same with the account's CardCutoffDay and CardDebitDay read from ComptesCourants.
CivilDate CardDebitDate(wxSQLite3Database& annualBase, const CivilDate& operationDate, const wxString& account);
RowDay CardDebitDate(wxSQLite3Database& annualBase, const RowDay& operationDate, const wxString& account);

// One step of the third party's type-ahead over the sorted third parties.
struct TypeAheadState {
    wxString prefix;    // what the user typed
    int length = 0;
    int scanIndex = -1; // where the next scan starts
    wxString text;      // the text control's value
    int caret = 0;
};

enum class TypeAheadResult {
    Nothing,   // the key did nothing
    Emptied,   // the prefix went back to nothing: text emptied, list back to its top
    Matched,   // `name` completes the prefix
    NoMatch,   // no name begins with the prefix: the text is the capitalised prefix
};

struct TypeAheadStep {
    TypeAheadResult result = TypeAheadResult::Nothing;
    wxString name; // on Matched
};

constexpr int kKeyBackspace = 8;
constexpr int kKeyLeft = 314;
constexpr int kKeyRight = 316;

// character: the character typed (code 32 or more), or below 32 for a key without one, in which
// case keyCode tells Backspace, Left or Right apart.
TypeAheadStep ThirdPartyTypeAhead(TypeAheadState& state, int character, int keyCode, const wxArrayString& tiers);

// Before a key's step: the field shows `shown`, its selection from..to (empty when from == to) and
// its caret at `insertion`. A character or Backspace typed over a selection (Ctrl+A, or the focus
// coming in by Tab), which GTK may already have taken out, starts the name again from what precedes
// it; otherwise the state follows the field.
void FollowTypedOver(TypeAheadState& state, const wxString& shown, long from, long to, long insertion, int character,
                     int keyCode);

// Empty, or an optional sign and digits within the 32-bit signed range.
bool IsDigitsOnly(const wxString& text);

// The card number a new member is given: the highest of the exercise's year plus one.
int64_t ProposedCardNumber(wxSQLite3Database& annualBase, int exerciseStartYear);

// The bank text completed from the list by its first `caret` characters (case ignored).
struct BankCompletion {
    int index = -1;  // the matching entry, -1 for none
    wxString text;   // the entry, or the prefix with its first letter upper case and the rest lower case
};
BankCompletion CompleteBank(const wxArrayString& banks, const wxString& text, int caret);
