// The question asked when a transfer credits a life-insurance contract: what the money is for.
#pragma once

#include <wx/font.h>

#include "view/DialogPattern.h"

class wxRadioButton;
class wxButton;

class CAVCreditTransactionDTX : public wxObject {
public:
    CAVCreditTransactionDTX() = default;
    CAVCreditTransactionDTX(const CAVCreditTransactionDTX&) = default;
    CAVCreditTransactionDTX& operator=(const CAVCreditTransactionDTX&) = default;
    ~CAVCreditTransactionDTX() override = default;

    wxString Choice; // out: the chosen answer's label, as shown
    wxFont Font;

private:
    wxDECLARE_DYNAMIC_CLASS(CAVCreditTransactionDTX);
};

class CAVCreditTransaction : public PatternDialog {
public:
    enum { ID_DIALOG = 10145, ID_NEW_FUNDS = 10146, ID_REIMBURSEMENT = 10147 };

    CAVCreditTransaction() = default;
    CAVCreditTransaction(wxWindow* parent, const wxString& caption, const wxPoint& position = wxDefaultPosition,
                         const wxSize& size = wxSize(400, 300));

    CAVCreditTransactionDTX& Record() { return m_record; }
    void SetRecord(const CAVCreditTransactionDTX& record) { m_record = record; }
    bool TransferDataToWindow() override;

private:
    wxRadioButton* m_newFundsRadio = nullptr;
    wxRadioButton* m_reimbursementRadio = nullptr;
    wxButton* m_okButton = nullptr;

    void OnOK(wxCommandEvent& event);
    void OnRadio(wxCommandEvent& event);

    CAVCreditTransactionDTX m_record;
    // GTK always shows one radio of a group selected: what counts is the user's click.
    bool m_newFundsChosen = false;

    wxDECLARE_DYNAMIC_CLASS(CAVCreditTransaction);
    wxDECLARE_EVENT_TABLE();
};
