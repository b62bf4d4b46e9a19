// Money's checked sums and the texts it is shown as; the readers and the writer of the digits are
// in amounts.cpp beside the rules they share with the file readers.
#include "store/money.h"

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
