// The fiscal-year question: the month in which the data folder's exercises begin.
#pragma once

#include <wx/arrstr.h>

#include "view/DialogPattern.h"

class wxButton;
class wxChoice;

class FiscalYearDTX : public wxObject {
public:
    FiscalYearDTX() = default;

    wxFont font;
    int monthEnd = 12;   // out
    int monthStart = 1;  // out
    const wxArrayString* monthNames = nullptr; // borrowed: "All", then the twelve months

private:
    wxDECLARE_DYNAMIC_CLASS(FiscalYearDTX);
};

class FiscalYear : public PatternDialog {
public:
    enum {
        ID_FISCAL_YEAR = 10244,
        ID_MONTH = 10245,
    };

    FiscalYear() = default;
    FiscalYear(wxWindow* parent, wxWindowID id = ID_FISCAL_YEAR, const wxString& title = wxEmptyString,
               const wxPoint& position = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
               long style = PatternDialogStyle);
    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                const wxSize& size, long style);

    FiscalYearDTX& Record() { return m_record; }
    void SetRecord(const FiscalYearDTX& record) { m_record = record; }

    bool TransferDataToWindow() override;

private:
    void CreateControls();
    // What OK does before the dialog ends: the end month from the chosen start month.
    void AcceptValues();
    void OnMonthChoice(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);

    wxChoice* m_monthChoice = nullptr;
    wxButton* m_okButton = nullptr;

    FiscalYearDTX m_record;

    wxDECLARE_DYNAMIC_CLASS(FiscalYear);
    wxDECLARE_EVENT_TABLE();
};
