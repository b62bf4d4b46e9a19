// The VAT report's figures: the expenditure of an annual base and the VAT it contains, by VAT class.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <wx/string.h>

#include "refdata/vat_rates.h"

class wxSQLite3Database;

// Slots 0 to 4 are the VAT classes, slot 5 the totals.
constexpr int kVatTotalsSlot = kVatClassCount;

struct VatFigures {
    std::array<int64_t, kVatClassCount + 1> expenditure{}; // cents
    std::array<int64_t, kVatClassCount + 1> vat{};         // cents
};

// The VAT contained in an amount that includes it at rate percent, truncated toward zero.
int64_t VatContained(int64_t cents, double rate);

// The class a debit counts in: its category's class when it is 0 to 4 and has a rate, else 0.
int CountedVatClass(int64_t storedClass, bool classKnown, const std::vector<double>& rates);

// Every debit of the base except the summary row of a composite (its lines count) and the halves of
// a line shared by two persons (the shared line counts), each by its category's class; rates[i] is
// the rate of class i. Throws wxSQLite3Exception when the base cannot be read.
VatFigures ComputeVatFigures(wxSQLite3Database& annualDb, const std::vector<double>& rates);

// A rate as the report shows it: two decimals with '.', whatever the locale ("20.00").
wxString VatReportRateText(double rate);
