// VAT rates by class (general base) and the VAT class of each category (annual base).
#pragma once

#include "store/base_outcome.h"

#include <optional>
#include <utility>
#include <vector>

#include <wx/arrstr.h>

class wxSQLite3Database;

constexpr int kVatClassCount = 5;

// A typed rate: digits with at most one ',' or '.' as decimal mark, whatever the process locale.
std::optional<double> ReadVatRate(const wxString& text);

// The text a valid rate field shows: its decimal mark as ','.
wxString VatRateFieldText(const wxString& text);

// The rate texts of classes 0 to 4 as stored, with ',' as decimal mark.
wxArrayString ReadVatRates(wxSQLite3Database& generalDb);

// Replaces the rates of classes 0 to 4 in one transaction, as numbers. Failed (nothing changed,
// with the base's cause) when the write failed.
BaseOutcome StoreVatRates(wxSQLite3Database& generalDb, const std::vector<double>& rates);

// A class cell: a whole number that indexes one of rateCount rates.
std::optional<int> ReadVatClass(const wxString& text, size_t rateCount);

// The rows after row that are sub-categories of its category ("Food:..." after "Food"); none when
// the row holds a sub-category itself.
std::vector<size_t> SubCategoryRows(const wxArrayString& categories, size_t row);

// The VAT class stored for a category, 0 when it has none.
int ReadCategoryVatClass(wxSQLite3Database& annualDb, const wxString& category);

// Stores each (category, class) in order, in one transaction. Failed (nothing changed, with the
// base's cause) on failure.
BaseOutcome StoreCategoryVatClasses(wxSQLite3Database& annualDb, const std::vector<std::pair<wxString, int>>& changes);
