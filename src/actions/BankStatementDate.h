// The statement-date dialog: a day and a month, handed back as "DD-Mont" for the validation mark.
#pragma once

#include "view/DialogPattern.h"

class wxButton;
class wxChoice;
class wxTextCtrl;

class BankStatementDateDTX : public wxObject {
public:
    BankStatementDateDTX() = default;

    wxFont Font;
    wxString Result; // out: "%02d-" and the month name's first four characters

private:
    wxDECLARE_DYNAMIC_CLASS(BankStatementDateDTX);
};

class BankStatementDate : public PatternDialog {
public:
    enum { ID_DIALOG = 10115, ID_DAY = 10116, ID_MONTH = 10117 };

    BankStatementDate();
    BankStatementDate(wxWindow* parent, wxWindowID id = ID_DIALOG, const wxString& title = wxEmptyString,
                      const wxPoint& position = wxDefaultPosition, const wxSize& size = wxSize(400, 300));
    bool Create(wxWindow* parent, wxWindowID id = ID_DIALOG, const wxString& title = wxEmptyString,
                const wxPoint& position = wxDefaultPosition, const wxSize& size = wxSize(400, 300));

    BankStatementDateDTX& Record() { return m_record; }
    void SetRecord(const BankStatementDateDTX& record) { m_record = record; }

    bool TransferDataToWindow() override;
    // What OK does before ending: the result from the day and month; false while OK is not allowed.
    bool AcceptValues();

private:
    void CreateControls();
    void OnDayText(wxCommandEvent& event);
    void OnMonthSelected(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    bool DayValid() const { return m_day >= 1 && m_day <= 31; }

    BankStatementDateDTX m_record;
    wxTextCtrl* m_dayText = nullptr;
    wxChoice* m_monthChoice = nullptr;
    wxButton* m_okButton = nullptr;
    wxButton* m_cancelButton = nullptr;
    int m_day = -1;
    wxString m_monthName;

    wxDECLARE_DYNAMIC_CLASS(BankStatementDate);
    wxDECLARE_EVENT_TABLE();
};
