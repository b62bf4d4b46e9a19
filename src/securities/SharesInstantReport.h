// The instant shares report: the held shares with their latest quotes and values, and their total.
#pragma once

#include <cstdint>
#include <vector>

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/font.h>

#include "view/DialogPattern.h"

class wxGrid;

// Every list is borrowed from the caller; one entry per share, except the two rate lists.
class SharesInstantReportDTX : public wxObject {
public:
    SharesInstantReportDTX() = default;
    SharesInstantReportDTX(const SharesInstantReportDTX& other) : wxObject() { *this = other; }
    SharesInstantReportDTX& operator=(const SharesInstantReportDTX& other);
    ~SharesInstantReportDTX() override = default;

    wxArrayString* m_rateCurrencies = nullptr;
    std::vector<double>* m_rates = nullptr; // one unit of the currency in the principal currency
    wxFont m_font;
    wxColour m_oddRowColour;
    wxString m_principalCurrency;
    wxArrayString* m_currencies = nullptr;
    wxArrayString* m_exchanges = nullptr;
    wxArrayString* m_names = nullptr;       // its length is the number of rows
    std::vector<int32_t>* m_quantities = nullptr;
    wxArrayString* m_quoteTimes = nullptr;
    wxArrayString* m_quotes = nullptr;      // its ',' become '.' when the report is shown

private:
    wxDECLARE_DYNAMIC_CLASS(SharesInstantReportDTX);
};

class SharesInstantReport : public PatternDialog {
public:
    enum { ID_SHARES_INSTANT_REPORT = 10550, ID_REPORT_GRID = 10551 };

    SharesInstantReport() = default;
    bool Create(wxWindow* parent, const wxString& title);

    SharesInstantReportDTX& Record() { return m_record; }
    void SetRecord(const SharesInstantReportDTX& record) { m_record = record; }

    // Appends a row with the alignments of its eight cells; returns its index.
    int AppendRow();
    bool TransferDataToWindow() override;

    wxGrid* m_grid = nullptr;

private:
    SharesInstantReportDTX m_record;

    wxDECLARE_DYNAMIC_CLASS(SharesInstantReport);
};
