// The portfolio report's figures: held shares valued at their fetched quotes, the totals, and the
// recorded value of the portfolio.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "store/civil_dates.h"
#include "store/money.h"
#include "store/quote_time.h"
#include "store/whole_units.h"

class wxSQLite3Database;

// The held shares, index for index, with what the two fetches brought.
struct PortfolioInputs {
    wxArrayString names;
    wxArrayString pamps;      // weighted average unit cost as stored, '.' as decimal mark
    std::vector<int32_t> counts;
    wxArrayString currencies;
    wxArrayString quotes;     // as fetched: decimal comma, empty when missing
    std::vector<QuoteTime> quoteTimes; // as fetched
    wxArrayString rateCurrencies;                // the distinct currencies asked for
    std::vector<std::optional<double>> rates;    // at the same indexes
};

// One share line's figures as its cells show them; none where nothing came.
struct PortfolioRow {
    std::optional<Money> value;        // in the share's currency: none without a quote
    std::optional<Money> converted;    // in the principal currency: none without a rate
    std::optional<Money> profitOrLoss; // in the principal currency, with converted
    bool loss = false;                 // shown red; blue at 0 and above
};

struct PortfolioValuation {
    std::vector<PortfolioRow> rows;
    bool complete = true;                   // every share in the totals, and their sums within the books
    std::optional<Money> totalValue;        // principal currency; none when a share is left out of it
    std::optional<Money> totalProfitOrLoss; // the same
    bool totalLoss = false;
    wxArrayString missing;                  // shares without their quote or their rate
    wxArrayString tooLarge;                 // shares whose quote and rate were read, but a figure
                                            // is beyond what the books hold
};

// Currencies in order of first appearance, each once (exact comparison).
wxArrayString DistinctCurrencies(const wxArrayString& currencies);

// A quote or stored price read as a number; "," counts as ".". None when it is no number, is
// negative, or is beyond what 64-bit cents carry.
std::optional<double> ReadQuoteNumber(const wxString& text);

// Each share as ValueShare values it; the totals are the sums of the rows as shown.
PortfolioValuation ValuePortfolio(const PortfolioInputs& inputs);

// A share's figure as its cell shows it, with ',' or '.': empty where it is missing.
wxString PortfolioCellText(std::optional<Money> figure, bool comma);
// A total as its cell shows it: "not available" when a share is left out of it.
wxString PortfolioTotalText(std::optional<Money> total, bool comma);

// The whole units recorded for a total: truncated toward zero.
WholeUnits RecordedValue(Money total);

// The date and time under which a valuation is recorded: the last share's quote.
struct PortfolioStamp {
    CivilDate date;
    wxString time; // "hh:mm", "hhhmm" or empty
};

// None when the quote's day is unknown or its time of day is malformed.
std::optional<PortfolioStamp> StampOfQuote(const QuoteTime& quoteTime);

// Writes the row of StatBourse unless one exists for that date and time, in one transaction.
// Returns true when a row was written. Throws wxSQLite3Exception (nothing written).
bool RecordPortfolioValue(wxSQLite3Database& generalBase, const PortfolioStamp& stamp, WholeUnits value);

// The print title's two lines, "?" between them, naming the quotes' date and time.
wxString PortfolioPrintTitle(const QuoteTime& quoteTime);

// "Share A, Share B" for the report's line on shares left without a quote or a rate.
wxString MissingSharesText(const wxArrayString& missing);
