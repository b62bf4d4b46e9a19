// The account editor's field checks and the rule that enables its OK button, apart from any window.
#pragma once

#include <optional>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "refdata/account_form.h"
#include "store/money.h"

// What the OK rule reads of the account form.
struct AccountFormFields {
    wxString accountType;      // English type; empty while none is chosen
    bool typeChosen = false;   // the type choice has a selection, or the type label a text
    wxString name;
    std::optional<Money> initialBalance;            // as ReadInitialBalance reads the field
    std::optional<Money> authorizedLimit = Money(); // as ReadAuthorizedLimit reads the field
    CardDayTexts card;
    wxString bank;
    StatementDayText statement;
    SortRankTexts ranks;
    bool monthStartValid = true;
    bool monthEndValid = true;
    wxString associatedAccount; // text of the associated-account choice
    wxString currency;          // text of the currency box; empty is allowed
};

// The two amount fields, each read once where it is typed, under the decimal mark of the
// preference (comma true: ','). The initial balance must be given: nothing for a blank field or an
// amount ReadMoney refuses. A blank limit is no limit, zero; nothing for an amount ReadMoney refuses.
// The reason of a refusal goes to why, when asked; a reason already there stays when the text is read.
std::optional<Money> ReadInitialBalance(const wxString& text, bool comma, AmountRefusal* why = nullptr);
std::optional<Money> ReadAuthorizedLimit(const wxString& text, bool comma, AmountRefusal* why = nullptr);

// The first reason why OK must stay disabled, in the order the rule tests them; None enables OK.
enum class OkBlocker {
    None,
    Name,
    InitialBalance,
    Type,
    CardCutoffDay,
    CardDebitDay,
    Bank,
    StatementDay,
    SortOrder, // the caller shows "Each of the values 1, 2 and 3 must be present once"
    MonthStart,
    MonthEnd,
    AssociatedAccount,
    AuthorizedLimit,
    Currency,
};

// A value that a field check refuses while it is typed also keeps OK disabled, so that what was
// warned about is never saved: days out of their range, an amount ReadMoney refuses, a currency
// that is not three letters.
OkBlocker FirstOkBlocker(const AccountFormFields& fields);

// True when the account of this type keeps its card, statement and sort-order fields: every type
// but 'Stocks' and 'Life Insurance' (a life-insurance contract has no card and no statement day).
bool HasCardAndStatementFields(const wxString& accountType);

// The three ranks hold 1, 2 and 3, each once, in any order.
bool IsSortOrderComplete(const wxString& first, const wxString& second, const wxString& third);

// What a day or rank field's handler does with the text just typed.
enum class FieldCheck {
    Ignored,    // empty field: nothing to check
    Accepted,
    MonthEnd,   // card debit day 99: tick its "Month end"
    WrongValue, // "Wrong value"
    NotANumber, // "Must be a number"
};

// Card cutoff day: a whole number of at most two characters from 0 to 31.
FieldCheck CheckCardCutoffDay(const wxString& text);
// Card cutoff 0: the card is debited at once, so its debit day may stay empty or read 0.
bool IsImmediateCardDebit(const wxString& cardCutoffDay);
// Card debit day: 1 to 31, or 99 for the month end; 0 too for a card debited at once.
FieldCheck CheckCardDebitDay(const wxString& text, bool immediateDebit = false);
// The card's debit day as its cutoff day allows it.
FieldCheck CheckCardDebit(const CardDayTexts& card);
// Statement day: 1 to 31 (the month end has its own box).
FieldCheck CheckStatementDay(const wxString& text);
// A sort rank: "1", "2" or "3" (WrongValue for anything else; Ignored when empty).
FieldCheck CheckRank(const wxString& text);

// Reads a month field: true when the text is a whole number (stored in month); inRange tells 1..12.
bool ReadMonthField(const wxString& text, long& month, bool& inRange);
// An exercise from start to end that would run over more than 12 months: an end month at or
// after the start month, the calendar year (1 to 12) excepted.
bool ExerciseTooLong(long monthStart, long monthEnd);

// A currency code: three letters A to Z, in either case.
bool IsCurrencyCode(const wxString& text);

// Exact, case-sensitive search of a name among the accounts.
bool IsAccountNameTaken(const wxArrayString& accounts, const wxString& name);
