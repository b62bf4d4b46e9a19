// The object of a credit to a life-insurance contract: new funds, or advanced funds paid back.
#include "entry/CAVCreditTransaction.h"

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>

#include "view/AccountsPictures.h"
#include "view/ScreenMetrics.h"

// Asks a two-way question and returns the answer as text. The caller sets the record before
// showing the dialog; its font is applied when the window is filled, radio clicks update a flag,
// and OK turns that flag into Choice. Only OK writes Choice, so the caller should read it only
// after wxID_OK.
wxIMPLEMENT_DYNAMIC_CLASS(CAVCreditTransactionDTX, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(CAVCreditTransaction, PatternDialog);

wxBEGIN_EVENT_TABLE(CAVCreditTransaction, PatternDialog)
    EVT_BUTTON(wxID_OK, CAVCreditTransaction::OnOK)
    EVT_RADIOBUTTON(CAVCreditTransaction::ID_NEW_FUNDS, CAVCreditTransaction::OnRadio)
    EVT_RADIOBUTTON(CAVCreditTransaction::ID_REIMBURSEMENT, CAVCreditTransaction::OnRadio)
    EVT_BUTTON(wxID_CANCEL, PatternDialog::OnCancelEnd)
wxEND_EVENT_TABLE()

CAVCreditTransaction::CAVCreditTransaction(wxWindow* parent, const wxString& caption, const wxPoint& position,
                                           const wxSize& size)
{
    CreatePatternDialog(parent, ID_DIALOG, caption, position, size,
                        wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    // Tahoma where it exists, else the default sans face.
    SetFont(ScreenMetrics::FaceFont("Tahoma", 10));
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    // wxRB_GROUP opens the group and the next radio button joins it, so the creation order
    // matters.
    m_newFundsRadio = new wxRadioButton(this, ID_NEW_FUNDS, _("New funds deposited"), wxDefaultPosition,
                                        wxDefaultSize, wxRB_GROUP);
    m_newFundsRadio->SetValue(false);
    column->Add(m_newFundsRadio, 0, wxALL, 5);
    m_reimbursementRadio = new wxRadioButton(this, ID_REIMBURSEMENT, _("Reimbursement of advanced funds"));
    // GTK always shows one radio of a group selected: show the answer OK gives when none is picked.
    m_reimbursementRadio->SetValue(true);
    column->Add(m_reimbursementRadio, 0, wxALL, 5);
    auto* buttons = new wxStdDialogButtonSizer;
    m_okButton = new wxButton(this, wxID_OK, _("&OK"));
    buttons->AddButton(m_okButton);
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("Abandon")));
    buttons->Realize();
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    if (const char* const* icon = FindAccountsPicture("ecb32.xpm"))
        SetIcon(wxIcon(icon));
    FinishCreation();
}

bool CAVCreditTransaction::TransferDataToWindow()
{
    // The controls already exist, so they are given the font one by one. Without a valid font the
    // constructor's face stays.
    if (m_record.Font.IsOk()) {
        SetFont(m_record.Font);
        m_newFundsRadio->SetFont(m_record.Font);
        m_reimbursementRadio->SetFont(m_record.Font);
        m_okButton->SetFont(m_record.Font);
    }
    return wxDialog::TransferDataToWindow();
}

void CAVCreditTransaction::OnOK(wxCommandEvent&)
{
    // The text is the translated label, so compare it with the same translation, not with the
    // English words. OK without any click gives the reimbursement label, as the flag starts false.
    m_record.Choice = m_newFundsChosen ? m_newFundsRadio->GetLabel() : m_reimbursementRadio->GetLabel();
    EndModal(wxID_OK);
}

void CAVCreditTransaction::OnRadio(wxCommandEvent& event)
{
    // Both buttons arrive here and the last click wins. The SetValue calls in the constructor send
    // no event, so they leave the flag alone.
    m_newFundsChosen = event.GetId() == ID_NEW_FUNDS;
}
