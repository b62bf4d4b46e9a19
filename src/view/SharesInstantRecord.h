// The record of the instant shares report: what its callers in every feature fill in.
#pragma once

#include <cstdint>
#include <vector>

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/object.h>

#include "store/quote_time.h"
#include "view/shares_instant_result.h"

// Every list is borrowed from the caller and only read; one entry per share, except the two rate lists.
class SharesInstantReportDTX : public wxObject {
public:
    SharesInstantReportDTX() = default;

    const wxArrayString* m_rateCurrencies = nullptr;
    const std::vector<double>* m_rates = nullptr; // one unit of the currency in the principal currency
    wxFont m_font;
    wxColour m_oddRowColour;
    wxString m_principalCurrency;
    bool m_commaSeparator = true;                 // the decimal mark of the values
    const wxArrayString* m_currencies = nullptr;
    const wxArrayString* m_exchanges = nullptr;
    const wxArrayString* m_names = nullptr;       // its length is the number of rows
    const std::vector<int32_t>* m_quantities = nullptr;
    const std::vector<QuoteTime>* m_quoteTimes = nullptr;
    const wxArrayString* m_quotes = nullptr;

private:
    wxDECLARE_DYNAMIC_CLASS(SharesInstantReportDTX);
};
