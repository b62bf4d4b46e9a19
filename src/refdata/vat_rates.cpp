/*
 * Turns typed VAT rates and classes into numbers, and keeps both the rate table and the class of
 * each category. A rate's position is its class: StoreVatRates writes the index as Classe, and
 * ReadVatRates returns the texts in that order. ReadVatClass accepts a class only if it indexes
 * one of those rates. Both stores work in one transaction and turn a wxSQLite3Exception into a
 * failed outcome, whereas the reads let it reach the caller.
 */
#include "refdata/vat_rates.h"
#include "store/base_error.h"

#include <charconv>
#include <string>

#include <wx/wxsqlite3.h>

#include "store/base_transaction.h"

// Rebuilds the text with '.' as its mark, then parses the copy: "5,5" becomes "5.5" and gives 5.5,
// and ",5" gives 0.5. A sign, a blank, a percent sign or a second mark gives none, as does a lone
// mark or an empty text.
std::optional<double> ReadVatRate(const wxString& text)
{
    std::string digits;
    bool mark = false;
    bool anyDigit = false;
    for (const wxUniChar c : text) {
        if (c >= '0' && c <= '9') {
            digits += static_cast<char>(c.GetValue());
            anyDigit = true;
        } else if ((c == ',' || c == '.') && !mark) {
            mark = true;
            digits += '.';
        } else {
            return std::nullopt;
        }
    }
    if (!anyDigit)
        return std::nullopt;
    // from_chars reads '.' whatever the locale says.
    double percent = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), percent);
    // The characters were checked above, but a run of digits too large for a double still fails
    // here. The end test makes sure the whole text was used.
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    return percent;
}

wxString VatRateFieldText(const wxString& text)
{
    wxString shown = text;
    shown.Replace(".", ",");
    return shown;
}

wxArrayString ReadVatRates(wxSQLite3Database& generalDb)
{
    wxArrayString rates;
    wxSQLite3ResultSet rows = generalDb.ExecuteQuery("SELECT Taux FROM ClassesTva ORDER BY Classe");
    while (rows.NextRow())
        rates.Add(VatRateFieldText(rows.GetAsString(0)));
    return rates;
}

BaseOutcome StoreVatRates(wxSQLite3Database& generalDb, const std::vector<double>& rates)
{
    try {
        BaseTransaction transaction(generalDb);
        // Deleting first means that a shorter list leaves no rate of an old class behind. As it
        // shares the transaction with the inserts, a failed insert also brings the old rates back.
        generalDb.ExecuteUpdate("DELETE FROM ClassesTva");
        wxSQLite3Statement insert = generalDb.PrepareStatement("INSERT INTO ClassesTva (Classe,Taux) VALUES (?,?)");
        for (size_t i = 0; i < rates.size(); ++i) {
            // SQLite takes new bindings only on a statement that has been reset.
            insert.Reset();
            insert.Bind(1, static_cast<int>(i));
            insert.Bind(2, rates[i]);
            insert.ExecuteUpdate();
        }
        transaction.Commit();
        return BaseOutcome();
    } catch (const wxSQLite3Exception& e) {
        return BaseOutcome::Failed(DescribeBaseError(e));
    }
}

std::optional<int> ReadVatClass(const wxString& text, size_t rateCount)
{
    const wxString trimmed = wxString(text).Strip(wxString::both);
    // At most three digits keep the conversion below far within the range of long. Digits alone
    // are let through, so "-1" and "1.5" give none, while " 007 " is read as 7.
    if (trimmed.empty() || trimmed.length() > 3 || trimmed.find_first_not_of("0123456789") != wxString::npos)
        return std::nullopt;
    long value = 0;
    trimmed.ToLong(&value);
    // The class must index an existing rate: with 5 rates "4" is accepted and "5" is not.
    if (value < 0 || static_cast<size_t>(value) >= rateCount)
        return std::nullopt;
    return static_cast<int>(value);
}

std::vector<size_t> SubCategoryRows(const wxArrayString& categories, size_t row)
{
    std::vector<size_t> rows;
    if (row >= categories.size() || categories[row].Contains(":"))
        return rows;
    const wxString prefix = categories[row] + ":";
    // Stops at the first row without the prefix, so sub-categories must directly follow their
    // category. With "Food", "Food:Bread", "Food:Meat", "Rent", row 0 gives 1 and 2. The colon in
    // the prefix keeps "Foodstuffs" from counting as part of "Food".
    for (size_t next = row + 1; next < categories.size() && categories[next].StartsWith(prefix); ++next)
        rows.push_back(next);
    return rows;
}

int ReadCategoryVatClass(wxSQLite3Database& annualDb, const wxString& category)
{
    wxSQLite3Statement select = annualDb.PrepareStatement("SELECT ClasseTVA FROM Categories WHERE Categorie=?");
    select.Bind(1, category);
    wxSQLite3ResultSet row = select.ExecuteQuery();
    // A category that is not in the table, one with a NULL class and one stored with class 0 all
    // give 0.
    return row.NextRow() ? row.GetInt(0, 0) : 0;
}

BaseOutcome StoreCategoryVatClasses(wxSQLite3Database& annualDb, const std::vector<std::pair<wxString, int>>& changes)
{
    try {
        BaseTransaction transaction(annualDb);
        wxSQLite3Statement update = annualDb.PrepareStatement("UPDATE Categories SET ClasseTVA=? WHERE Categorie=?");
        // The order matters when a category comes twice: its last class stays. A category that is
        // not in the table matches no row and does not make the store fail.
        for (const auto& [category, vatClass] : changes) {
            update.Reset();
            update.Bind(1, vatClass);
            update.Bind(2, category);
            update.ExecuteUpdate();
        }
        transaction.Commit();
        return BaseOutcome();
    } catch (const wxSQLite3Exception& e) {
        return BaseOutcome::Failed(DescribeBaseError(e));
    }
}
