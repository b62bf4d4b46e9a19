// The weighted average purchase price of a share, kept in Titres of the general base.
#include "securities/average_price.h"

#include <wx/wxsqlite3.h>

namespace {

// Keeps a share's average purchase price up to date as purchases are added or taken out.
// WriteAveragePrice reads the share's figures, has NextAveragePrice fold in the purchase, and
// stores the new count and price. The zero defaults stand for a share without a row and for null
// counts.
struct ShareFigures {
    int64_t held = 0;
    int64_t counted = 0;
    double price = 0;
};

ShareFigures ReadFigures(wxSQLite3Database& general, const wxString& share)
{
    wxSQLite3Statement query = general.PrepareStatement("SELECT Nombre,NombrePamp,PAMP FROM Titres WHERE Nom=?");
    query.Bind(1, share);
    wxSQLite3ResultSet row = query.ExecuteQuery();
    ShareFigures figures;
    if (row.NextRow()) {
        figures.held = row.IsNull(0) ? 0 : row.GetInt64(0).GetValue();
        figures.counted = row.IsNull(1) ? 0 : row.GetInt64(1).GetValue();
        figures.price = StoredPrice(row.GetAsString(2));
    }
    return figures;
}

void WriteFigures(wxSQLite3Database& general, const wxString& share, int64_t counted, double price)
{
    wxSQLite3Statement update = general.PrepareStatement("UPDATE Titres SET NombrePamp=?,PAMP=? WHERE Nom=?");
    update.Bind(1, wxString::Format("%lld", static_cast<long long>(counted)));
    update.Bind(2, wxString::FromCDouble(price, 6));
    update.Bind(3, share);
    update.ExecuteUpdate();
}

} // namespace

double StoredPrice(const wxString& text)
{
    double price = 0;
    // The conversion must take the whole text, so "12,5" or "12.5 x" gives 0 and not a partly read
    // number.
    return text.Strip(wxString::both).ToCDouble(&price) ? price : 0;
}

// With 10 counted at 5.00, buying 10 for 70.00 plus 1.00 of fees gives (5000 + 7000 + 100) / 2000
// = 6.05; the same purchase negated leads back to 5.00.
double NextAveragePrice(int64_t held, int64_t counted, double price, int64_t q, Money amount, Money fees)
{
    if (held + q == 0 || counted + q == 0)
        return 0;
    // A price of six decimals: worked out in doubles, the amounts taken in as their cents.
    return (static_cast<double>(counted) * price * 100.0 + CentsFigure(amount) + CentsFigure(fees)) /
           (static_cast<double>(counted + q) * 100.0);
}

double WriteAveragePrice(wxSQLite3Database& generalBase, const wxString& share, int64_t q, Money amount,
                         Money fees)
{
    // Nombre is read but not written here, so it must still hold the quantity before the purchase.
    const ShareFigures figures = ReadFigures(generalBase, share);
    const double price = NextAveragePrice(figures.held, figures.counted, figures.price, q, amount, fees);
    WriteFigures(generalBase, share, figures.counted + q, price);
    return price;
}

