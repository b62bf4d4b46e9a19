// The choice of a former statement's starting date among the last twelve.
#pragma once

#include <optional>
#include <vector>

#include "store/civil_dates.h"
#include "view/DialogPattern.h"

class wxButton;
class wxListBox;

class SelectBankStatementDTX : public wxObject {
public:
    SelectBankStatementDTX() = default;

    // in: the last statement's end. Its day, the issue day, is kept even past a shorter month's end:
    // a statement's bounds only compare, and so are the starts offered and the one chosen.
    CivilDate ReferenceDate;
    wxFont Font;
    int IssueDay = 0;                    // in: the account's statement issue day (99: month ends)
    std::optional<CivilDate> ChosenDate; // out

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
    std::vector<CivilDate> m_starts; // the list's rows
    wxButton* m_okButton = nullptr;
    wxButton* m_cancelButton = nullptr;

    wxDECLARE_DYNAMIC_CLASS(SelectBankStatement);
    wxDECLARE_EVENT_TABLE();
};
