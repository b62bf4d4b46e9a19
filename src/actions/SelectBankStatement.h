// The choice of a former statement's starting date among the last twelve.
#pragma once

#include "view/DialogPattern.h"

class wxButton;
class wxListBox;

class SelectBankStatementDTX : public wxObject {
public:
    SelectBankStatementDTX() = default;

    wxString ReferenceDate; // in: "YYYY-MM-DD", the last statement's end
    wxFont Font;
    int IssueDay = 0;       // in: the account's statement issue day (99: month ends)
    wxString ChosenDate;    // out

private:
    wxDECLARE_DYNAMIC_CLASS(SelectBankStatementDTX);
};

class SelectBankStatement : public PatternDialog {
public:
    enum { ID_DIALOG = 10540, ID_DATES = 10541 };

    SelectBankStatement();
    SelectBankStatement(wxWindow* parent, wxWindowID id = ID_DIALOG, const wxString& title = wxEmptyString,
                        const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize);
    bool Create(wxWindow* parent, wxWindowID id = ID_DIALOG, const wxString& title = wxEmptyString,
                const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize);

    SelectBankStatementDTX& Record() { return m_record; }
    void SetRecord(const SelectBankStatementDTX& record) { m_record = record; }

    bool TransferDataToWindow() override;

private:
    void CreateControls();
    void OnDateSelected(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

    SelectBankStatementDTX m_record;
    wxListBox* m_dateList = nullptr;
    wxButton* m_okButton = nullptr;
    wxButton* m_cancelButton = nullptr;

    wxDECLARE_DYNAMIC_CLASS(SelectBankStatement);
    wxDECLARE_EVENT_TABLE();
};
