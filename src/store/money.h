// A sum of money in whole cents. Its texts exist only at the edges: a field or a file read with
// the decimal mark in use, a text shown with it, and the base's Montant columns, which hold the
// integer number of cents. Sums are checked: one that passes the 64 bits of cents is refused with
// MoneyOverflow rather than wrapped into a wrong figure.
#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>

#include <wx/string.h>

class wxSQLite3ResultSet;
class wxSQLite3Statement;

// The largest amount one field or one file line may carry: sums of years of such amounts still
// fit in 64 bits.
constexpr int64_t kLargestAmountCents = INT64_C(9999999999999); // 99,999,999,999.99

enum class AmountRefusal { NotAnAmount, TooLarge, TooManyDecimals };

// A sum of amounts beyond what 64 bits of cents hold: a report or a balance over rows a base
// holds can reach it, and the command that asked for it fails with this message.
class MoneyOverflow : public std::overflow_error {
public:
    MoneyOverflow();
};

[[noreturn]] void RefuseMoneyOverflow();

class Money {
public:
    constexpr Money() = default;
    constexpr explicit Money(int64_t cents) : m_cents(cents) {}
    // A double is no amount: where one is money it goes through MoneyCutFromUnits.
    template <std::floating_point Units>
    explicit Money(Units) = delete;

    constexpr int64_t Cents() const { return m_cents; }
    constexpr bool IsZero() const { return m_cents == 0; }
    constexpr bool IsNegative() const { return m_cents < 0; }
    constexpr bool IsPositive() const { return m_cents > 0; }

    constexpr Money operator-() const
    {
        if (m_cents == INT64_MIN)
            RefuseMoneyOverflow();
        return Money(-m_cents);
    }
    constexpr Money& operator+=(Money other)
    {
        int64_t sum = 0;
        if (__builtin_add_overflow(m_cents, other.m_cents, &sum))
            RefuseMoneyOverflow();
        m_cents = sum;
        return *this;
    }
    constexpr Money& operator-=(Money other)
    {
        int64_t difference = 0;
        if (__builtin_sub_overflow(m_cents, other.m_cents, &difference))
            RefuseMoneyOverflow();
        m_cents = difference;
        return *this;
    }
    friend constexpr Money operator+(Money a, Money b) { return a += b; }
    friend constexpr Money operator-(Money a, Money b) { return a -= b; }
    // The amount taken count times (a budget's monthly line over the months), checked as a sum.
    constexpr Money Times(int64_t count) const
    {
        int64_t product = 0;
        if (__builtin_mul_overflow(m_cents, count, &product))
            RefuseMoneyOverflow();
        return Money(product);
    }
    constexpr Money Magnitude() const { return m_cents < 0 ? -*this : *this; }
    // Half the amount, an odd cent dropped toward zero: 0,05 halves to 0,02 and -0,05 to -0,02.
    constexpr Money Halved() const { return Money(m_cents / 2); }
    friend constexpr auto operator<=>(const Money&, const Money&) = default;

private:
    int64_t m_cents = 0;
};

// A typed or imported amount under the decimal mark of the preference (comma true: ','): an
// optional '-', digits, and at most two decimals after the decimal mark. Blanks anywhere are
// dropped; the rest is read as ReadAmountDigits (store/amounts.h) reads it. None for a text that is
// no amount or beyond kLargestAmountCents, with the reason in refusal when asked.
std::optional<Money> ReadMoney(const wxString& text, bool comma, AmountRefusal* refusal = nullptr);

// An amount field's text: blank reads as zero, anything else as ReadMoney reads it.
std::optional<Money> ReadMoneyField(const wxString& text, bool comma);

// A text the program wrote itself (a list cell, a total, a note it made): the leading amount of it,
// under either mark; blank or no amount reads as zero. Read in one pass, for every cell of a list.
Money ReadShownMoney(const wxString& text);
// The same reading, quicker on the cells a list writes itself ("-123.45", "-123,45"): for the
// printing of long lists.
Money ReadListedMoney(const wxString& text);

// The amount as a field or a list shows it: "12,50", "-0,40", and "0,00" for zero.
wxString MoneyText(Money amount, bool comma);
// The same text, and the empty text for zero: the lists' and reports' cells that leave zero blank.
wxString MoneyTextOrBlank(Money amount, bool comma);
// MoneyTextOrBlank appended as bytes: for the lists and exports that write it row by row.
void AppendMoneyText(Money amount, bool comma, std::string& out);

// A figure computed in currency units (a quantity times a price, a value converted at a rate) as
// the cents it is shown with: rounded to six decimals, then cut to two. A figure no 64 bits of cents
// hold (or no number at all) is refused with MoneyOverflow.
Money MoneyCutFromUnits(double units);
// The amount in currency units, for the computations of prices and rates.
double MoneyUnits(Money amount);

// The amount as the base's columns hold it, its integer of cents written out ("-1250"): a value
// bound as text, and a line of a record the program keeps for itself. Read back by
// ReadStoredMoneyText, which takes an optional sign and the digits and refuses anything else.
wxString StoredMoneyText(Money amount);
std::optional<Money> ReadStoredMoneyText(const wxString& text);

// A figure in cents computed with a decimal factor, as the cents it is worth: the noise of a
// product's last bits rounded away at a ten-thousandth of a cent (0.29 x 100 keeps its 29 cents),
// then cut toward zero. No number reads as zero; a figure no 64 bits of cents hold is refused with
// MoneyOverflow.
Money TruncatedCents(double cents);
// The amount's cents as a figure for such a computation (an average price of six decimals, a price
// per share); exact for every amount 64 bits of cents hold below 2^53, far past kLargestAmountCents.
double CentsFigure(Money amount);
// The amount converted at a rate (a foreign account's value in the principal currency): the
// product of its cents and the rate, by TruncatedCents.
Money MoneyAtRate(Money amount, double rate);
// The part of an amount that a rate in percent added on top of its base (the VAT a price holds):
// amount x percent / (percent + 100), cut toward zero, without TruncatedCents's rounding. No number
// reads as zero; a part no 64 bits of cents hold is refused with MoneyOverflow.
Money IncludedShareAtRate(Money amount, double percent);

// The base's columns: the integer number of cents, bound and read as an integer.
void BindMoney(wxSQLite3Statement& statement, int index, Money amount);
Money StoredMoney(wxSQLite3ResultSet& rows, int column);
Money StoredMoney(wxSQLite3ResultSet& rows, const wxString& column);
// A column of cents as the figure it holds, for a price computed from it: a fraction of a cent
// an older writer left is kept; blank, NULL or no number reads as 0.
double StoredCentsFigure(wxSQLite3ResultSet& rows, int column);
