// The choice of action and reach on a pending transaction. Delete and Modify wait until a reach is
// chosen, so that no action runs on a reach the user never picked.
#include "actions/ModifyOrDeleteFutureTransactions.h"

#include <wx/button.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "view/AccountsPictures.h"

// Presents one pending transaction in read-only boxes and returns what the user decides about it.
// The record has to be set before the dialog is shown, since TransferDataToWindow copies it into
// the controls. Picking a reach goes through Choose, which stores it in the record and wakes
// Delete and Modify. Those buttons change no data: they end the modal loop with a code, so the
// answer is in two halves, the action in the end code and the reach in the record.
wxIMPLEMENT_DYNAMIC_CLASS(ModifyOrDeleteFutureTransactionsDTX, wxObject);

wxIMPLEMENT_DYNAMIC_CLASS(ModifyOrDeleteFutureTransactions, PatternDialog);

wxBEGIN_EVENT_TABLE(ModifyOrDeleteFutureTransactions, PatternDialog)
    EVT_RADIOBUTTON(ModifyOrDeleteFutureTransactions::ID_THIS_ONLY, ModifyOrDeleteFutureTransactions::OnThisOnly)
    EVT_RADIOBUTTON(ModifyOrDeleteFutureTransactions::ID_WITH_COPIES, ModifyOrDeleteFutureTransactions::OnWithCopies)
    EVT_BUTTON(ModifyOrDeleteFutureTransactions::ID_DELETE, ModifyOrDeleteFutureTransactions::OnDelete)
    EVT_BUTTON(ModifyOrDeleteFutureTransactions::ID_MODIFY, ModifyOrDeleteFutureTransactions::OnModify)
    EVT_BUTTON(ModifyOrDeleteFutureTransactions::ID_CANCEL, ModifyOrDeleteFutureTransactions::OnCancel)
wxEND_EVENT_TABLE()

ModifyOrDeleteFutureTransactions::ModifyOrDeleteFutureTransactions(wxWindow* parent, const wxString& title,
                                                                   const wxSize& size)
{
    Create(parent, title, size);
}

bool ModifyOrDeleteFutureTransactions::Create(wxWindow* parent, const wxString& title, const wxSize& size)
{
    // When the window cannot be made, no control is built and the control pointers stay null.
    if (!CreatePatternDialog(parent, ID_MODIFY_OR_DELETE, title, wxDefaultPosition, size, PatternDialogStyle))
        return false;
    CreateControls();
    // A picture that is not found leaves the dialog without this icon; creation goes on.
    if (const char* const* icon = FindAccountsPicture("ecb32.xpm"))
        SetIcon(wxIcon(icon));
    // Return presses Modify once a reach is chosen; Escape is Cancel.
    SetAffirmativeId(ID_MODIFY);
    SetEscapeId(ID_CANCEL);
    FinishCreation();
    return true;
}

void ModifyOrDeleteFutureTransactions::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    // Only the number of columns is fixed, so a further label and field pair needs no count
    // changed here.
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    column->Add(grid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    // Adds the label first and the field second, the order that puts them side by side in two
    // columns, and returns the field for the caller to keep. A width of -1 leaves the control its
    // default width.
    const auto addPair = [&](const wxString& label, wxWindowID id, int width) {
        grid->Add(new wxStaticText(this, wxID_STATIC, label), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
        auto* text = new wxTextCtrl(this, id, wxEmptyString, wxDefaultPosition, wxSize(width, -1), wxTE_READONLY);
        // The transaction shown, typed nowhere: Tab passes it by, it stays readable.
        text->DisableFocusFromKeyboard();
        grid->Add(text, 0, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
        return text;
    };
    m_instrument = addPair(_("Instrument"), ID_INSTRUMENT, 200);
    m_thirdParty = addPair(_("Third party"), ID_THIRD_PARTY, 200);
    m_amount = addPair(_("Amount"), ID_AMOUNT, -1);

    auto* reach = new wxStaticBoxSizer(wxVERTICAL, this, _("Apply to"));
    column->Add(reach, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    // A GTK group always has one button selected: a hidden first one holds the selection until the
    // user picks a reach, so that neither reach starts chosen.
    auto* none = new wxRadioButton(reach->GetStaticBox(), wxID_ANY, wxEmptyString, wxDefaultPosition,
                                   wxDefaultSize, wxRB_GROUP);
    none->SetValue(true);
    none->Hide();
    // Neither visible button carries wxRB_GROUP, so both join the group opened by the hidden one:
    // picking either releases the other.
    m_thisOnly = new wxRadioButton(reach->GetStaticBox(), ID_THIS_ONLY, _("This transaction only"));
    reach->Add(m_thisOnly, 0, wxALIGN_LEFT | wxALL, 5);
    m_withCopies = new wxRadioButton(reach->GetStaticBox(), ID_WITH_COPIES,
                                     _("This transaction and its following copies"));
    reach->Add(m_withCopies, 0, wxALIGN_LEFT | wxALL, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_delete = new wxButton(this, ID_DELETE, _("Delete"));
    m_modify = new wxButton(this, ID_MODIFY, _("Modify"));
    m_cancel = new wxButton(this, ID_CANCEL, _("Cancel"));
    for (wxButton* button : {m_delete, m_modify, m_cancel})
        buttons->Add(button, 0, wxALL, 5);
    // Choose is the one place that enables these two again.
    m_delete->Enable(false);
    m_modify->Enable(false);
}

// Fills the boxes from the record. The record's m_thisOnly is not shown as a selection: whatever
// it holds on entry, the user still has to pick a reach.
bool ModifyOrDeleteFutureTransactions::TransferDataToWindow()
{
    if (m_record.m_font.IsOk())
        SetFontRecursively(this, m_record.m_font);
    // ChangeValue, unlike SetValue, sends no text event while the boxes are filled.
    m_instrument->ChangeValue(m_record.m_instrument);
    m_thirdParty->ChangeValue(m_record.m_thirdParty);
    m_amount->ChangeValue(MoneyText(m_record.m_amount, m_record.m_commaSeparator));
    // Comes after the font and the texts, because the smallest size is worked out from the
    // controls as they are now.
    GetSizer()->SetSizeHints(this);
    return wxDialog::TransferDataToWindow();
}

// Records the reach and unlocks the actions. Picking the copies stores false and enables both
// buttons; switching then to the single transaction stores true and the buttons simply stay
// enabled.
void ModifyOrDeleteFutureTransactions::Choose(bool thisOnly)
{
    m_record.m_thisOnly = thisOnly;
    m_delete->Enable(true);
    m_modify->Enable(true);
}

void ModifyOrDeleteFutureTransactions::OnThisOnly(wxCommandEvent&)
{
    Choose(true);
}

void ModifyOrDeleteFutureTransactions::OnWithCopies(wxCommandEvent&)
{
    Choose(false);
}

// Deletes nothing itself: the end code says Delete, and m_thisOnly in the record says how far it
// reaches.
void ModifyOrDeleteFutureTransactions::OnDelete(wxCommandEvent&)
{
    EndModal(wxID_DELETE);
}

// Modify ends with wxID_OK, not with its own button id, so a caller has to test for wxID_OK.
void ModifyOrDeleteFutureTransactions::OnModify(wxCommandEvent&)
{
    EndModal(wxID_OK);
}

// A reach picked before Cancel stays in the record, so the end code has to be looked at before
// m_thisOnly.
void ModifyOrDeleteFutureTransactions::OnCancel(wxCommandEvent&)
{
    EndModal(wxID_CANCEL);
}
