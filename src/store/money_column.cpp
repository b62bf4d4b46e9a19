// Money in the base's columns: the integer of cents, apart from the texts so that the readers
// of outside files build without the database.
#include "store/money.h"

#include <wx/wxsqlite3.h>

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

double StoredCentsFigure(wxSQLite3ResultSet& rows, int column)
{
    double figure = 0.0;
    if (!rows.GetAsString(column).Strip(wxString::both).ToCDouble(&figure))
        return 0.0;
    return figure;
}
