// A sum of money in whole cents. Its texts exist only at the edges: a field or a file read with
// the decimal mark in use, a text shown with it, and the base's Montant columns, which hold the
// integer number of cents.
#pragma once

#include <compare>
#include <cstdint>
#include <optional>

#include <wx/string.h>

#include "store/amounts.h"

class wxSQLite3ResultSet;
class wxSQLite3Statement;

class Money {
public:
    constexpr Money() = default;
    constexpr explicit Money(int64_t cents) : m_cents(cents) {}

    constexpr int64_t Cents() const { return m_cents; }
    constexpr bool IsZero() const { return m_cents == 0; }

    constexpr Money operator-() const { return Money(-m_cents); }
    constexpr Money& operator+=(Money other)
    {
        m_cents += other.m_cents;
        return *this;
    }
    constexpr Money& operator-=(Money other)
    {
        m_cents -= other.m_cents;
        return *this;
    }
    friend constexpr Money operator+(Money a, Money b) { return a += b; }
    friend constexpr Money operator-(Money a, Money b) { return a -= b; }
    friend constexpr auto operator<=>(const Money&, const Money&) = default;

private:
    int64_t m_cents = 0;
};

// A typed or imported amount, as ReadAmount reads it under the decimal mark of the preference
// (comma true: ','). None for a text that is no amount, with the reason in refusal when asked.
std::optional<Money> ReadMoney(const wxString& text, bool comma, AmountRefusal* refusal = nullptr);

// An amount field's text: blank reads as zero, anything else as ReadMoney reads it.
std::optional<Money> ReadMoneyField(const wxString& text, bool comma);

// The amount as a field or a list shows it: "12,50", "-0,40", and "0,00" for zero.
wxString MoneyText(Money amount, bool comma);

// The base's columns: the integer number of cents, bound and read as an integer.
void BindMoney(wxSQLite3Statement& statement, int index, Money amount);
Money StoredMoney(wxSQLite3ResultSet& rows, int column);
Money StoredMoney(wxSQLite3ResultSet& rows, const wxString& column);
