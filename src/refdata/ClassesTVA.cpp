/*
 * Lets the user edit the VAT rate of each class and stores the rates together in the general base.
 * TransferDataToWindow runs as the dialog opens: it fetches the base and fills the fields from the
 * record, so SetRecord has to be called first. Each change of a field passes through OnRateText,
 * which rewrites the text where needed and enables OK only while every field reads as a rate. OnOk
 * parses the fields again, stores them, and copies their texts into the record only once the store
 * has succeeded.
 */
#include "refdata/ClassesTVA.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/wxsqlite3.h>

#include "view/AmountField.h"
#include "view/MessageBoxes.h"
#include "refdata/vat_rates.h"

wxIMPLEMENT_DYNAMIC_CLASS(ClassesTVADTX, wxObject);

wxIMPLEMENT_DYNAMIC_CLASS(ClassesTVA, PatternDialog);

wxBEGIN_EVENT_TABLE(ClassesTVA, PatternDialog)
    EVT_TEXT(ClassesTVA::ID_RATE_0, ClassesTVA::OnRateText)
    EVT_TEXT(ClassesTVA::ID_RATE_0 + 1, ClassesTVA::OnRateText)
    EVT_TEXT(ClassesTVA::ID_RATE_0 + 2, ClassesTVA::OnRateText)
    EVT_TEXT(ClassesTVA::ID_RATE_0 + 3, ClassesTVA::OnRateText)
    EVT_TEXT(ClassesTVA::ID_RATE_0 + 4, ClassesTVA::OnRateText)
    EVT_BUTTON(wxID_OK, ClassesTVA::OnOk)
    EVT_BUTTON(wxID_CANCEL, PatternDialog::OnCancelEnd)
wxEND_EVENT_TABLE()

ClassesTVA::ClassesTVA(wxWindow* parent, const wxString& title, wxWindowID id, const wxPoint& position,
                       const wxSize& size, long style)
{
    Create(parent, id, title, position, size, style);
}

bool ClassesTVA::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                        const wxSize& size, long style)
{
    if (!CreatePatternDialog(parent, id, title, position, size, style))
        return false;
    CreateControls();
    FinishCreation();
    return true;
}

void ClassesTVA::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    column->Add(grid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    for (int i = 0; i < kVatClassCount; ++i) {
        grid->Add(new wxStaticText(this, wxID_STATIC, wxString::Format(_("Class %d"), i)), 0,
                  wxALIGN_CENTER_VERTICAL | wxALL, 5);
        // The id carries the class index: OnRateText subtracts ID_RATE_0 to find the field, so ids
        // and array must keep the same order.
        m_rates[i] = new wxTextCtrl(this, ID_RATE_0 + i, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_RIGHT);
        grid->Add(m_rates[i], 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    }
    auto* buttons = new wxStdDialogButtonSizer;
    m_okButton = new wxButton(this, wxID_OK, _("&OK"));
    buttons->AddButton(m_okButton);
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
    buttons->Realize();
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
}

bool ClassesTVA::TransferDataToWindow()
{
    m_base = GeneralBase();
    if (m_record.font.IsOk())
        SetFontRecursively(this, m_record.font);
    // A missing list, or one shorter than the classes, leaves the remaining fields blank: three
    // rates fill fields 0 to 2 only. ChangeValue raises no text event, so OnRateText does not run
    // here and OK is set by hand below.
    for (int i = 0; i < kVatClassCount; ++i)
        m_rates[i]->ChangeValue(m_record.rates && i < static_cast<int>(m_record.rates->size()) ? (*m_record.rates)[i]
                                                                                               : wxString());
    m_okButton->Enable(AllValid());
    return wxDialog::TransferDataToWindow();
}

bool ClassesTVA::AllValid() const
{
    for (const wxTextCtrl* field : m_rates)
        if (!ReadVatRate(field->GetValue()))
            return false;
    return true;
}

void ClassesTVA::OnRateText(wxCommandEvent& event)
{
    // Id 10161 less 10159 gives m_rates[2].
    wxTextCtrl* field = m_rates[event.GetId() - ID_RATE_0];
    const wxString text = field->GetValue();
    if (ReadVatRate(text)) {
        const wxString shown = VatRateFieldText(text);
        // Rewritten only when the text differs, and through ChangeValue, so this handler does not
        // call itself; the caret is put back because replacing the text moves it.
        if (shown != text) {
            const long caret = field->GetInsertionPoint();
            field->ChangeValue(shown);
            field->SetInsertionPoint(caret);
        }
    }
    // Refused in the field as typed: no message box takes the keys.
    ShowFieldRefusal(field, ReadVatRate(text) ? wxString() : wxString(_("Digits and decimal separator only")));
    // OK only while all five rates are valid, not only the one just changed.
    m_okButton->Enable(AllValid());
}

void ClassesTVA::OnOk(wxCommandEvent&)
{
    std::vector<double> rates;
    for (const wxTextCtrl* field : m_rates) {
        const std::optional<double> rate = ReadVatRate(field->GetValue());
        if (!rate)
            return;
        rates.push_back(*rate);
    }
    // Without a base the outcome is a failure with no cause text, so it takes the same path as a
    // failed store.
    const BaseOutcome stored = m_base ? StoreVatRates(*m_base, rates) : BaseOutcome::Failed(wxString());
    if (!stored) {
        ShowBaseFailure(_("Update failed"), stored.Failure(), this);
        EndModal(wxID_NONE);
        return;
    }
    m_record.storedRates.clear();
    for (const wxTextCtrl* field : m_rates)
        m_record.storedRates.Add(field->GetValue());
    EndModal(wxID_OK);
}
