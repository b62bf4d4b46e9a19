// The account editor's field checks and OK rule.
#include "refdata/account_form_rules.h"

#include "store/account_types.h"
#include "store/amounts.h"

namespace {

// The whole text must be a number, so "12a" is refused. A sign is accepted, which is why the
// callers test the range themselves.
bool ReadWholeNumber(const wxString& text, long& value)
{
    return !text.empty() && text.ToCLong(&value);
}

} // namespace

bool HasCardAndStatementFields(const wxString& accountType)
{
    return accountType != kStocksType && accountType != kLifeInsuranceType;
}

// Ticks off one slot per rank. For "3", "1", "3" the slots 2 and 0 are set, then slot 2 is found
// taken and the answer is false.
bool IsSortOrderComplete(const wxString& first, const wxString& second, const wxString& third)
{
    bool seen[3] = {false, false, false};
    for (const wxString* rank : {&first, &second, &third}) {
        if (*rank != "1" && *rank != "2" && *rank != "3")
            return false;
        // The test above left one of the characters 1 to 3, so the index runs from 0 to 2.
        bool& slot = seen[(*rank)[0].GetValue() - '1'];
        if (slot)
            return false;
        slot = true;
    }
    return true;
}

std::optional<Money> ReadInitialBalance(const wxString& text, bool comma, AmountRefusal* why)
{
    return ReadMoney(text, comma, why);
}

std::optional<Money> ReadAuthorizedLimit(const wxString& text, bool comma, AmountRefusal* why)
{
    // Blank means no limit here, whereas ReadInitialBalance passes a blank on to ReadMoney. An
    // empty optional therefore stands for a refused amount, never for a blank field.
    if (text.empty())
        return Money();
    return ReadMoney(text, comma, why);
}

// Tests the fields in a fixed order and returns at the first that fails, so the order decides
// which reason the caller gets when several apply.
OkBlocker FirstOkBlocker(const AccountFormFields& f)
{
    // A stocks account needs its name, bank and associated account and nothing else; the remaining
    // fields are not looked at, whatever they hold.
    if (f.accountType == kStocksType) {
        if (f.name.empty())
            return OkBlocker::Name;
        if (f.bank.empty())
            return OkBlocker::Bank;
        if (f.associatedAccount.empty())
            return OkBlocker::AssociatedAccount;
        return OkBlocker::None;
    }
    const bool cardsAndStatement = HasCardAndStatementFields(f.accountType);
    if (f.name.empty())
        return OkBlocker::Name;
    if (!f.initialBalance)
        return OkBlocker::InitialBalance;
    if (!f.typeChosen)
        return OkBlocker::Type;
    // An empty cutoff day gives Ignored, which blocks as well: for these types the day is
    // required.
    if (cardsAndStatement && CheckCardCutoffDay(f.card.cutoffDay) != FieldCheck::Accepted)
        return OkBlocker::CardCutoffDay;
    if (cardsAndStatement) {
        const bool immediate = IsImmediateCardDebit(f.card.cutoffDay);
        const FieldCheck debit = CheckCardDebit(f.card);
        // An empty debit day passes when "Month end" is ticked or the cutoff day is 0. With cutoff
        // "15", no debit day and no tick, OK stays disabled.
        const bool debitGood = debit == FieldCheck::Accepted || debit == FieldCheck::MonthEnd ||
                               (debit == FieldCheck::Ignored && (f.card.debitMonthEnd || immediate));
        if (!debitGood)
            return OkBlocker::CardDebitDay;
    }
    if (f.bank.empty())
        return OkBlocker::Bank;
    if (cardsAndStatement) {
        const FieldCheck statement = CheckStatementDay(f.statement.day);
        // An empty day needs the "Month end" tick; a wrong day blocks even when the box is ticked.
        if (statement != FieldCheck::Accepted && !(statement == FieldCheck::Ignored && f.statement.monthEnd))
            return OkBlocker::StatementDay;
    }
    if (cardsAndStatement && !IsSortOrderComplete(f.ranks.byInstrument, f.ranks.byDate, f.ranks.byAmount))
        return OkBlocker::SortOrder;
    // The validity of the months is worked out by the caller; this rule takes the flags as given.
    if (!f.monthStartValid)
        return OkBlocker::MonthStart;
    if (!f.monthEndValid)
        return OkBlocker::MonthEnd;
    if (!f.authorizedLimit)
        return OkBlocker::AuthorizedLimit;
    // An empty currency is allowed, so the form is tested just when something was typed.
    if (!f.currency.empty() && !IsCurrencyCode(f.currency))
        return OkBlocker::Currency;
    return OkBlocker::None;
}

FieldCheck CheckCardCutoffDay(const wxString& text)
{
    if (text.empty())
        return FieldCheck::Ignored;
    long day = 0;
    // The length limit refuses "007", and the range refuses "-1", which fits in two characters.
    if (text.length() > 2 || !ReadWholeNumber(text, day) || day < 0 || day > 31)
        return FieldCheck::WrongValue;
    return FieldCheck::Accepted;
}

// Starts from -1 so that 0 can come just from the text. An empty or refused cutoff day is not an
// immediate debit.
bool IsImmediateCardDebit(const wxString& cardCutoffDay)
{
    long day = -1;
    return CheckCardCutoffDay(cardCutoffDay) == FieldCheck::Accepted && ReadWholeNumber(cardCutoffDay, day) && day == 0;
}

FieldCheck CheckCardDebitDay(const wxString& text, bool immediateDebit)
{
    if (text.empty())
        return FieldCheck::Ignored;
    long day = 0;
    if (!ReadWholeNumber(text, day))
        return FieldCheck::NotANumber;
    // Tested before the range, which would otherwise refuse 99 as a wrong value.
    if (day == 99)
        return FieldCheck::MonthEnd;
    // With an immediate debit "0" is accepted; otherwise it falls through to the range test and is
    // refused.
    if (day == 0 && immediateDebit)
        return FieldCheck::Accepted;
    return day >= 1 && day <= 31 ? FieldCheck::Accepted : FieldCheck::WrongValue;
}

// Ties the two days together: the same debit text "0" is accepted with cutoff "0" and wrong with
// cutoff "15".
FieldCheck CheckCardDebit(const CardDayTexts& card)
{
    return CheckCardDebitDay(card.debitDay, IsImmediateCardDebit(card.cutoffDay));
}

FieldCheck CheckStatementDay(const wxString& text)
{
    if (text.empty())
        return FieldCheck::Ignored;
    long day = 0;
    if (!ReadWholeNumber(text, day))
        return FieldCheck::NotANumber;
    return day >= 1 && day <= 31 ? FieldCheck::Accepted : FieldCheck::WrongValue;
}

FieldCheck CheckRank(const wxString& text)
{
    if (text.empty())
        return FieldCheck::Ignored;
    // Compared as text, so "01" or " 1" is refused although it reads as 1. This agrees with
    // IsSortOrderComplete.
    return text == "1" || text == "2" || text == "3" ? FieldCheck::Accepted : FieldCheck::WrongValue;
}

// Keeps two answers apart, not a number and out of range. For "13" it returns true with month 13
// and inRange false; for "abc" it returns false and leaves month as it was.
bool ReadMonthField(const wxString& text, long& month, bool& inRange)
{
    long value = 0;
    const bool number = ReadWholeNumber(text, value);
    if (number)
        month = value;
    inRange = number && value >= 1 && value <= 12;
    return number;
}

bool ExerciseTooLong(long monthStart, long monthEnd)
{
    // A fiscal year ends in the month before its start month, a year later; the calendar year is
    // the one exercise that ends after it begins.
    if (monthStart == 1 && monthEnd == 12)
        return false;
    // April to March (4, 3) passes as twelve months; April to April (4, 4) would make thirteen and
    // is too long.
    return monthEnd >= monthStart;
}

bool IsCurrencyCode(const wxString& text)
{
    if (text.length() != 3)
        return false;
    for (const wxUniChar c : text) {
        const wxUniChar::value_type v = c.GetValue();
        // The plain ranges leave out accented letters, which a locale-aware letter test could let
        // through.
        if (!((v >= 'A' && v <= 'Z') || (v >= 'a' && v <= 'z')))
            return false;
    }
    return true;
}

bool IsAccountNameTaken(const wxArrayString& accounts, const wxString& name)
{
    return accounts.Index(name, true) != wxNOT_FOUND;
}
