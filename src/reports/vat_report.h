// The VAT report's figures: the expenditure of an annual base and the VAT it contains, by VAT class.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <wx/string.h>

#include "refdata/vat_rates.h"
#include "store/money.h"

class wxSQLite3Database;

// Slots 0 to 4 are the VAT classes, slot 5 the totals.
constexpr int kVatTotalsSlot = kVatClassCount;

struct VatFigures {
    std::array<Money, kVatClassCount + 1> expenditure{};
    std::array<Money, kVatClassCount + 1> vat{};
};

// The VAT contained in an amount that includes it at rate percent, truncated toward zero to the cent.
// The rate is a plain number: a percentage with decimals, no money. A figure past what the books
// hold (a rate of nearly -100) is refused with MoneyOverflow.
Money VatContained(Money amount, double rate);

// The class a debit counts in: its category's class when it is 0 to 4 and has a rate, else 0.
int CountedVatClass(int64_t storedClass, bool classKnown, const std::vector<double>& rates);

// Every debit of the base except the summary row of a composite (its lines count) and the halves of
// a line shared by two persons (the shared line counts), each by its category's class; rates[i] is
// the rate of class i. Throws wxSQLite3Exception when the base cannot be read, MoneyOverflow when a
// sum passes what the books hold.
VatFigures ComputeVatFigures(wxSQLite3Database& annualDb, const std::vector<double>& rates);

// A rate as the report shows it: two decimals with '.', whatever the locale ("20.00").
wxString VatReportRateText(double rate);
