// The principal-currency dialog: a code picked from the list is stored by Finished.
#include "refdata/PrincipalCurrency.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/wxsqlite3.h>

#include "view/MessageBoxes.h"
#include "view/ScreenMetrics.h"
#include "view/TypedCurrency.h"
#include "refdata/principal_currency.h"

wxIMPLEMENT_DYNAMIC_CLASS(PrincipalCurrencyDTX, wxObject);

wxIMPLEMENT_DYNAMIC_CLASS(PrincipalCurrency, PatternDialog);

// Picking or typing in the combo box reaches OnCurrencyText, which fills the read-only code field.
// The update-UI handler watches that field and enables Finished, whose handler stores the code and
// closes the dialog.
wxBEGIN_EVENT_TABLE(PrincipalCurrency, PatternDialog)
    EVT_UPDATE_UI(PrincipalCurrency::ID_CODE, PrincipalCurrency::OnCodeUpdateUI)
    EVT_TEXT(PrincipalCurrency::ID_CURRENCIES, PrincipalCurrency::OnCurrencyText)
    EVT_BUTTON(PrincipalCurrency::ID_FINISHED, PrincipalCurrency::OnFinished)
wxEND_EVENT_TABLE()

PrincipalCurrency::PrincipalCurrency(wxWindow* parent, wxWindowID id, const wxString& title,
                                     const wxPoint& position, const wxSize& size, long style)
{
    Create(parent, id, title, position, size, style);
}

bool PrincipalCurrency::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                               const wxSize& size, long style)
{
    // On failure the controls are not built and their pointers stay null.
    if (!CreatePatternDialog(parent, id, title, position, size, style))
        return false;
    CreateControls();
    // Finished is this dialog's OK: Return presses it once a currency is chosen.
    SetAffirmativeId(ID_FINISHED);
    FinishCreation();
    return true;
}

// Builds the controls without data: the combo box gets its codes in TransferDataToWindow, after
// the record has been set.
void PrincipalCurrency::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);

    m_explanation = new wxStaticText(
        this, wxID_STATIC,
        _("With the introduction of the possibility to manage accounts in different currencies, a Principal "
          "currency must be defined.\n\nSelect a currency in the Currencies list or enter its code in the "
          "Currencies window if the desired currency is missing.\n\nThe selected currency can be changed using "
          "the Preferences menu."),
        wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
    m_explanation->SetForegroundColour(wxColour(13, 24, 242));
    m_explanation->SetFont(ScreenMetrics::FaceFont("Tahoma", 8, wxFONTWEIGHT_BOLD));
    m_explanation->Wrap(500);
    column->Add(m_explanation, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    // With two columns and no row count, the four items added below fall into two rows, each a
    // label and its field.
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    column->Add(grid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    const int centred = wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL | wxALL;
    grid->Add(new wxStaticText(this, wxID_STATIC, _("Principal currency")), 0, centred, 5);
    m_codeText = new wxTextCtrl(this, ID_CODE, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                wxTE_READONLY | wxTE_CENTRE);
    // It shows what the list chose and takes no typing: Tab passes it by.
    m_codeText->DisableFocusFromKeyboard();
    grid->Add(m_codeText, 0, centred, 5);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("Currencies")), 0, centred, 5);
    // The style leaves out wxCB_READONLY, so a code that is not in the list can be typed.
    m_currencyCombo = new wxComboBox(this, ID_CURRENCIES, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                     wxArrayString(), wxCB_DROPDOWN);
    grid->Add(m_currencyCombo, 0, centred, 5);

    m_finishedButton = new wxButton(this, ID_FINISHED, _("Finished"));
    // Finished stays disabled until OnCodeUpdateUI sees a complete code.
    m_finishedButton->Enable(false);
    column->Add(m_finishedButton, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
}

// Clear and Append can send text events. While m_filling is set OnCurrencyText ignores them,
// otherwise a refill could be taken for the user's input.
void PrincipalCurrency::FillCombo(const wxArrayString& codes)
{
    m_filling = true;
    m_currencyCombo->Clear();
    m_currencyCombo->Append(codes);
    m_filling = false;
}

bool PrincipalCurrency::TransferDataToWindow()
{
    // The base is looked up once per opening. If it is null, adding a currency and storing the
    // choice both end in the "Update failed" message.
    m_base = GeneralBase();
    if (m_record.font.IsOk())
        SetFontRecursively(this, m_record.font);
    // A null list gives an empty combo box, where a code can still be typed.
    FillCombo(m_record.currencies ? *m_record.currencies : wxArrayString());
    // Fitting comes after the font and the codes are set, since both can change the size the
    // controls need.
    Fit();
    Layout();
    Update();
    return wxDialog::TransferDataToWindow();
}

// wxWidgets sends this event repeatedly while the dialog is up, so Finished becomes available soon
// after OnCurrencyText fills the field, with no direct call between them.
void PrincipalCurrency::OnCodeUpdateUI(wxUpdateUIEvent& event)
{
    if (m_codeText->GetValue().length() == 3)
        m_finishedButton->Enable(true);
}

// Handles a pick, a typed listed code and a typed new code. With EUR and USD listed, "EU" is too
// short and does nothing, and "EUR" is copied to the code field and the record. "chf" is added to
// the base as CHF and joins the list, but is not yet chosen: the user still has to pick or type
// it.
void PrincipalCurrency::OnCurrencyText(wxCommandEvent& event)
{
    if (m_filling)
        return;
    // A listed code typed whole is chosen as if picked.
    if (m_currencyCombo->GetSelection() != wxNOT_FOUND ||
        (m_currencyCombo->GetValue().length() == 3 && ChooseTypedCurrency(m_currencyCombo) != wxNOT_FOUND)) {
        m_codeText->SetValue(m_currencyCombo->GetValue());
        m_record.currency = m_codeText->GetValue();
        // The first test above reads the selection, so the entry is deselected once its code has
        // been copied, and later typing is not mistaken for a pick.
        m_currencyCombo->SetSelection(wxNOT_FOUND);
        return;
    }
    wxString code = m_currencyCombo->GetValue();
    if (code.length() != 3)
        return;
    code.MakeUpper();
    // A missing base is turned into a failure with no text, so it takes the same error path as a
    // failed insertion.
    const BaseOutcome added = m_base ? AddCurrency(*m_base, code) : BaseOutcome::Failed(wxString());
    if (!added) {
        ShowBaseFailure(_("Update failed"), added.Failure(), this);
        return;
    }
    // The new code joins the list, so that it can be picked like the others.
    wxArrayString codes = m_currencyCombo->GetStrings();
    codes.push_back(code);
    FillCombo(codes);
    // ChangeValue sends no text event, unlike SetValue, so emptying the field does not re-enter
    // this handler.
    m_currencyCombo->ChangeValue(wxEmptyString);
}

void PrincipalCurrency::OnFinished(wxCommandEvent&)
{
    // The dialog ends with wxID_OK rather than ID_FINISHED, so that is the result callers test.
    // When storing fails it stays open for another try.
    if (AcceptValues())
        EndModal(wxID_OK);
}

bool PrincipalCurrency::AcceptValues()
{
    // Both a base and a chosen currency are needed. If either is missing, nothing is written and a
    // failure with no text is reported.
    const BaseOutcome stored = m_base && !m_record.currency.empty() ? StorePrincipalCurrency(*m_base, m_record.currency)
                                                                     : BaseOutcome::Failed(wxString());
    if (!stored) {
        ShowBaseFailure(_("Update failed"), stored.Failure(), this);
        return false;
    }
    return true;
}
