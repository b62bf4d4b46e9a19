// The record of the instant shares report: what its callers in every feature fill in.
#pragma once

#include <cstdint>
#include <vector>

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/object.h>

// Every list is borrowed from the caller; one entry per share, except the two rate lists.
class SharesInstantReportDTX : public wxObject {
public:
    SharesInstantReportDTX() = default;

    wxArrayString* m_rateCurrencies = nullptr;
    std::vector<double>* m_rates = nullptr; // one unit of the currency in the principal currency
    wxFont m_font;
    wxColour m_oddRowColour;
    wxString m_principalCurrency;
    bool m_commaSeparator = true;           // the decimal mark of the values
    wxArrayString* m_currencies = nullptr;
    wxArrayString* m_exchanges = nullptr;
    wxArrayString* m_names = nullptr;       // its length is the number of rows
    std::vector<int32_t>* m_quantities = nullptr;
    wxArrayString* m_quoteTimes = nullptr;
    wxArrayString* m_quotes = nullptr;      // its ',' become '.' when the report is shown

private:
    wxDECLARE_DYNAMIC_CLASS(SharesInstantReportDTX);
};
