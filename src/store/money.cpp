// Money's texts at the edges: the fields and files it is read from, the texts it is shown as.
#include "store/money.h"

std::optional<Money> ReadMoney(const wxString& text, bool comma, AmountRefusal* refusal)
{
    const std::optional<int64_t> cents = ReadAmount(text, comma, refusal);
    if (!cents)
        return std::nullopt;
    return Money(*cents);
}

std::optional<Money> ReadMoneyField(const wxString& text, bool comma)
{
    if (wxString(text).Strip(wxString::both).empty())
        return Money();
    return ReadMoney(text, comma);
}

wxString MoneyText(Money amount, bool comma)
{
    if (amount.IsZero())
        return comma ? wxS("0,00") : wxS("0.00");
    return FormatAmount(amount.Cents(), comma);
}
