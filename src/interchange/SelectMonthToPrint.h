// The month to print: "All" or one month up to the latest transaction's, and the page set-up button.
#pragma once

#include <wx/arrstr.h>
#include <wx/font.h>

#include "view/DialogPattern.h"

class wxButton;
class wxListBox;
class wxStaticText;

class SelectMonthToPrintDTX : public wxObject {
public:
    SelectMonthToPrintDTX() = default;
    SelectMonthToPrintDTX(const SelectMonthToPrintDTX& other) = default;
    SelectMonthToPrintDTX& operator=(const SelectMonthToPrintDTX& other) = default;

    bool pageSetupEnabled = false;          // in: the preference; out: set when "Page Setup" ended the dialog
    bool exportMode = false;                // in: hides the button and its hint
    wxFont font;                            // in
    int lastMonth = 0;                      // in: the last month offered (0 = "All" only)
    const wxArrayString* monthNames = nullptr; // in, borrowed: "All", "January" .. "December"
    int month = 0;                          // out: the index chosen

private:
    wxDECLARE_DYNAMIC_CLASS(SelectMonthToPrintDTX);
};

class SelectMonthToPrint : public PatternDialog {
public:
    enum { ID_MONTH_LIST = 10545, ID_PAGE_SETUP = 10546, ID_HINT = 5105 };

    SelectMonthToPrint();
    SelectMonthToPrint(wxWindow* parent, const wxString& caption);

    bool Create(wxWindow* parent, const wxString& caption);

    SelectMonthToPrintDTX& Record() { return m_record; }
    void SetRecord(const SelectMonthToPrintDTX& record) { m_record = record; }

    bool TransferDataToWindow() override;

    void OnMonthSelected(wxCommandEvent& event);
    void OnPageSetup(wxCommandEvent& event);

private:
    void CreateControls();

    SelectMonthToPrintDTX m_record;
    wxListBox* m_monthList = nullptr;
    wxButton* m_pageSetupButton = nullptr;
    wxStaticText* m_hint = nullptr;
    wxButton* m_okButton = nullptr;

    wxDECLARE_DYNAMIC_CLASS(SelectMonthToPrint);
    wxDECLARE_EVENT_TABLE();
};
