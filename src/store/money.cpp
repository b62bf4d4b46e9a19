// Money's checked sums and the texts it is shown as; the readers and the writer of the digits are
// in amounts.cpp beside the rules they share with the file readers.
#include "store/money.h"

#include <cmath>

#include <wx/intl.h>

MoneyOverflow::MoneyOverflow()
    : std::overflow_error(_("A sum of amounts is too large for the books: it is refused rather than shown wrong.")
                              .utf8_string())
{
}

void RefuseMoneyOverflow()
{
    throw MoneyOverflow();
}

std::optional<Money> ReadMoneyField(const wxString& text, bool comma)
{
    if (wxString(text).Strip(wxString::both).empty())
        return Money();
    return ReadMoney(text, comma);
}

wxString StoredMoneyText(Money amount)
{
    return wxString::Format("%lld", static_cast<long long>(amount.Cents()));
}

std::optional<Money> ReadStoredMoneyText(const wxString& text)
{
    long long cents = 0;
    if (!text.ToLongLong(&cents))
        return std::nullopt;
    return Money(cents);
}

wxString MoneyText(Money amount, bool comma)
{
    if (amount.IsZero())
        return comma ? wxS("0,00") : wxS("0.00");
    return MoneyTextOrBlank(amount, comma);
}

double CentsFigure(Money amount)
{
    return static_cast<double>(amount.Cents());
}

Money TruncatedCents(double cents)
{
    if (std::isnan(cents))
        return Money();
    // Products of a decimal rate carry noise in their last bits: rounded away before truncating.
    const double cleaned = std::round(cents * 10000.0) / 10000.0;
    constexpr double kLimit = 9.2e18;
    if (!(std::fabs(cleaned) < kLimit))
        RefuseMoneyOverflow();
    return Money(static_cast<int64_t>(std::trunc(cleaned)));
}

Money MoneyAtRate(Money amount, double rate)
{
    return TruncatedCents(static_cast<double>(amount.Cents()) * rate);
}

Money IncludedShareAtRate(Money amount, double percent)
{
    const double cents = std::trunc(static_cast<double>(amount.Cents()) * percent / (percent + 100.0));
    if (std::isnan(cents))
        return Money();
    // 2^63 is exact as a double: a value below it in magnitude fits in 64 bits.
    constexpr double kBeyond = 9223372036854775808.0;
    if (!(std::fabs(cents) < kBeyond))
        RefuseMoneyOverflow();
    return Money(static_cast<int64_t>(cents));
}
