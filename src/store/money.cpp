// Money's texts at the edges and its binding.
#include "store/money.h"

#include <wx/wxsqlite3.h>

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

void BindMoney(wxSQLite3Statement& statement, int index, Money amount)
{
    statement.Bind(index, wxLongLong(amount.Cents()));
}

Money StoredMoney(wxSQLite3ResultSet& rows, int column)
{
    return Money(rows.GetInt64(column, 0).GetValue());
}

Money StoredMoney(wxSQLite3ResultSet& rows, const wxString& column)
{
    return Money(rows.GetInt64(column, 0).GetValue());
}
