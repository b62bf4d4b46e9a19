// The decisions behind the entry dialog's field handlers.
#include "entry/entry_fields.h"

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <utility>

#include <wx/wxsqlite3.h>

#include "entry/entry_setup.h"
#include "store/civil_dates.h"
#include "store/amounts.h"
#include "store/text_dates.h"

namespace {

// Looks from scanIndex on for the first name that begins with the prefix, ignoring case, and gives
// up at the first name that sorts after it, so the names must ascend by their lower-cased text. On
// a match scanIndex stays on that name, and a further character resumes there instead of at the
// top.
void Scan(TypeAheadState& state, const wxArrayString& tiers, TypeAheadStep& step)
{
    const wxString typed = state.prefix.Lower();
    const size_t length = typed.length();
    int index = state.scanIndex < 0 ? 0 : state.scanIndex;
    const int count = static_cast<int>(tiers.size());
    while (index < count) {
        const wxString start = tiers[index].Left(length).Lower();
        if (typed < start)
            break;
        if (start.length() == length && start == typed) {
            state.scanIndex = index;
            step.result = TypeAheadResult::Matched;
            step.name = tiers[index];
            state.text = tiers[index];
            // The caret goes after the typed part, not after the completed name: with "du" typed
            // and "Dupont" found, the text is "Dupont" and the caret 2.
            state.caret = state.length;
            return;
        }
        state.scanIndex = ++index;
    }
    step.result = TypeAheadResult::NoMatch;
    state.prefix = CapitalizeName(state.prefix);
    state.text = state.prefix;
    state.caret = static_cast<int>(state.text.length());
}

void Empty(TypeAheadState& state)
{
    state.length = 0;
    state.prefix.clear();
    state.text.clear();
    state.caret = 0;
}

} // namespace

namespace {

// The debit day in the month of a payment made in year-month on day, or none with no cut-off day
// (an immediate debit is booked on the day it was made) or no month.
std::optional<CivilDate> DeferredDebit(int year, int month, int day, long cutoffDay, long debitDay)
{
    if (month < 1 || month > 12 || cutoffDay <= 0)
        return std::nullopt;
    // A cut-off day of 20 and a debit day of 5 take a payment of 25 December 2023 to 5 January
    // 2024; one made on the 20th itself stays in its month. Day 0, from a date without a day, is
    // not past the cut-off either.
    if (day > cutoffDay) {
        if (++month > 12) {
            month = 1;
            ++year;
        }
    }
    // Counted after the move to the next month, since the debit day is limited by the month it
    // falls in: 31 becomes 30 in April.
    const int days = DaysInMonth(year, month);
    // No debit day (0 or less) would give the day 00: the month's last day is taken instead.
    const int debit = debitDay == 99 || debitDay > days || debitDay < 1 ? days : static_cast<int>(debitDay);
    return CivilDate{year, month, debit};
}

// An account without a row gives 0 and 0, which DeferredDebit takes as an immediate debit.
std::pair<long, long> CardDays(wxSQLite3Database& annualBase, const wxString& account)
{
    wxSQLite3Statement query =
        annualBase.PrepareStatement("SELECT CardCutoffDay, CardDebitDay FROM ComptesCourants WHERE Compte=?");
    query.Bind(1, account);
    wxSQLite3ResultSet rows = query.ExecuteQuery();
    long cutoff = 0, debit = 0;
    if (rows.NextRow()) {
        rows.GetAsString(0).ToLong(&cutoff);
        rows.GetAsString(1).ToLong(&debit);
    }
    return {cutoff, debit};
}

} // namespace

CivilDate CardDebitDate(const CivilDate& operationDate, long cutoffDay, long debitDay)
{
    return DeferredDebit(operationDate.year, operationDate.month, operationDate.day, cutoffDay, debitDay)
        .value_or(operationDate);
}

RowDay CardDebitDate(const RowDay& operationDate, long cutoffDay, long debitDay)
{
    if (operationDate.date)
        return CardDebitDate(*operationDate.date, cutoffDay, debitDay);
    // Read leniently: a partial date keeps the fields it has.
    int year = 0, month = 0, day = 0;
    ParseIsoDate(operationDate.textAsStored, year, month, day);
    if (const std::optional<CivilDate> debit = DeferredDebit(year, month, day, cutoffDay, debitDay))
        return *debit;
    // With no month from 1 to 12, or no cut-off day, the row's day goes back with its stored text.
    return operationDate;
}

CivilDate CardDebitDate(wxSQLite3Database& annualBase, const CivilDate& operationDate, const wxString& account)
{
    const auto [cutoff, debit] = CardDays(annualBase, account);
    return CardDebitDate(operationDate, cutoff, debit);
}

RowDay CardDebitDate(wxSQLite3Database& annualBase, const RowDay& operationDate, const wxString& account)
{
    const auto [cutoff, debit] = CardDays(annualBase, account);
    return CardDebitDate(operationDate, cutoff, debit);
}

void FollowTypedOver(TypeAheadState& state, const wxString& shown, long from, long to, long insertion, int character,
                     int keyCode)
{
    const bool typing = character >= 32 || keyCode == kKeyBackspace;
    const bool replaced = from < to || (!state.text.empty() && shown != state.text);
    if (!typing || !replaced) {
        state.text = shown;
        return;
    }
    const long start = from < to ? from : insertion;
    state.scanIndex = -1;
    state.text = shown.Left(static_cast<size_t>(start));
    // The extra 1 below for Backspace offsets the decrement ThirdPartyTypeAhead makes next: with
    // "Dupont" selected from 2 to 6, length is set to 3 and comes back to 2, leaving "Du".
    state.prefix = state.text;
    // Backspace over a selection takes only the selection away.
    state.length = static_cast<int>(start) + (character < 32 && from < to ? 1 : 0);
}

TypeAheadStep ThirdPartyTypeAhead(TypeAheadState& state, int character, int keyCode, const wxArrayString& tiers)
{
    TypeAheadStep step;
    if (character >= 32) {
        // A longer prefix cannot match a name already passed over, so scanIndex is kept here;
        // Backspace and Left shorten the prefix and send the scan back to the top.
        ++state.length;
        state.prefix += wxUniChar(character);
        state.caret = state.length;
    } else if (keyCode == kKeyBackspace || keyCode == kKeyLeft) {
        if (--state.length < 1) {
            Empty(state);
            state.scanIndex = -1;
            step.result = TypeAheadResult::Emptied;
            return step;
        }
        state.scanIndex = -1;
        state.prefix = state.text.Left(state.length);
        if (keyCode == kKeyBackspace)
            state.text = state.prefix;
    } else if (keyCode == kKeyRight) {
        if (state.length == 0) {
            state.scanIndex = -1;
            return step;
        }
        if (state.scanIndex > 0)
            --state.scanIndex;
        // Right takes one more letter from the completed name: with "Dupont" shown and length 2,
        // the prefix becomes "Dup".
        ++state.length;
        state.prefix = state.text.Left(state.length);
    } else {
        return step;
    }
    Scan(state, tiers, step);
    return step;
}

bool IsDigitsOnly(const wxString& text)
{
    if (text.empty())
        return true;
    size_t start = text[0] == '-' || text[0] == '+' ? 1 : 0;
    if (start == text.length())
        return false;
    for (size_t i = start; i < text.length(); ++i)
        if (text[i] < '0' || text[i] > '9')
            return false;
    // Within 32 bits, whatever the width of long.
    errno = 0;
    // strtoll reports a 64-bit overflow through errno and does not clear it on success, hence the
    // reset before the call. The 32-bit bounds then refuse values such as 2147483648.
    const long long number = std::strtoll(text.utf8_string().c_str(), nullptr, 10);
    return errno == 0 && number >= INT32_MIN && number <= INT32_MAX;
}

int64_t ProposedCardNumber(wxSQLite3Database& annualBase, int exerciseStartYear)
{
    return HighestCardNumber(annualBase, exerciseStartYear) + 1;
}

BankCompletion CompleteBank(const wxArrayString& banks, const wxString& text, int caret)
{
    BankCompletion completion;
    // A caret at 0 or below gives an empty prefix, which the first bank of the list matches.
    const wxString typed = text.Left(static_cast<size_t>(caret < 0 ? 0 : caret));
    const wxString lower = typed.Lower();
    for (size_t i = 0; i < banks.size(); ++i) {
        if (banks[i].Lower().StartsWith(lower)) {
            completion.index = static_cast<int>(i);
            completion.text = banks[i];
            return completion;
        }
    }
    completion.text = typed.Left(1).Upper() + typed.Mid(1).Lower();
    return completion;
}
