/*
 * Adds up the debits of an annual base and the VAT inside them by class, in a single query pass.
 * ComputeVatFigures settles a row's class with CountedVatClass, takes its tax with VatContained,
 * and fills the totals slot last.
 */
#include "reports/vat_report.h"
#include "store/money_rows.h"

#include <wx/wxsqlite3.h>

namespace {

// One pass over the debits that carry a category's money, each joined to its category's class.
const wxString kDebitsWithClass =
    "SELECT m.Montant, c.ClasseTVA FROM Mouvements m LEFT JOIN Categories c ON c.Categorie = m.Categorie "
    "WHERE m.DebitCredit = ? AND " + wxString(kCategoryMoneyRows);

} // namespace

Money VatContained(Money amount, double rate)
{
    return IncludedShareAtRate(amount, rate);
}

int CountedVatClass(int64_t storedClass, bool classKnown, const std::vector<double>& rates)
{
    // With three rates given, a stored class 4 counts in class 0.
    if (!classKnown || storedClass < 0 || storedClass >= kVatClassCount ||
        storedClass >= static_cast<int64_t>(rates.size()))
        return 0;
    return static_cast<int>(storedClass);
}

VatFigures ComputeVatFigures(wxSQLite3Database& annualDb, const std::vector<double>& rates)
{
    wxSQLite3Statement select = annualDb.PrepareStatement(kDebitsWithClass);
    select.Bind(1, "D");
    wxSQLite3ResultSet rows = select.ExecuteQuery();
    VatFigures figures;
    while (rows.NextRow()) {
        const Money amount = StoredMoney(rows, 0);
        // The left join keeps debits whose category has no match; their class is null and they
        // count in class 0.
        const bool classKnown = !rows.IsNull(1);
        const int vatClass = CountedVatClass(classKnown ? rows.GetInt64(1, 0).GetValue() : 0, classKnown, rates);
        // Class 0 is also the fallback when rates is empty, so the lookup needs its own bound.
        const double rate = static_cast<size_t>(vatClass) < rates.size() ? rates[vatClass] : 0.0;
        figures.expenditure[vatClass] += amount;
        figures.vat[vatClass] += VatContained(amount, rate);
    }
    // The totals add the class sums, so they match the lines above them exactly.
    for (int i = 0; i < kVatClassCount; ++i) {
        figures.expenditure[kVatTotalsSlot] += figures.expenditure[i];
        figures.vat[kVatTotalsSlot] += figures.vat[i];
    }
    return figures;
}

wxString VatReportRateText(double rate)
{
    return wxString::FromCDouble(rate, 2);
}
