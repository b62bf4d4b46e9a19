// The payment instruments dialog. Its three lists (labels, stored names, directions) stay parallel:
// every insertion or removal goes to the same position in all three, and only after a commit.
#include "refdata/Instruments.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/wxsqlite3.h>

#include "view/AccountsPictures.h"
#include "view/MessageBoxes.h"
#include "view/LabelSizing.h"
#include "view/KeysHandOver.h"
#include "refdata/account_save.h"
#include "store/term_translation.h"

wxIMPLEMENT_DYNAMIC_CLASS(InstrumentsDTX, wxObject);

wxIMPLEMENT_DYNAMIC_CLASS(Instruments, PatternDialog);

wxBEGIN_EVENT_TABLE(Instruments, PatternDialog)
    EVT_LISTBOX(Instruments::ID_LIST, Instruments::OnListSelected)
    EVT_LISTBOX_DCLICK(Instruments::ID_LIST, Instruments::OnListDoubleClick)
    EVT_TEXT(Instruments::ID_NAME, Instruments::OnNameChanged)
    EVT_BUTTON(Instruments::ID_ADD, Instruments::OnAdd)
    EVT_BUTTON(Instruments::ID_MODIFY, Instruments::OnModify)
    EVT_BUTTON(Instruments::ID_DELETE, Instruments::OnDelete)
    EVT_BUTTON(wxID_OK, PatternDialog::OnOkEnd)
    EVT_BUTTON(wxID_CANCEL, PatternDialog::OnCancelEnd)
wxEND_EVENT_TABLE()

Instruments::Instruments(wxWindow* parent, const wxString& title)
{
    Create(parent, title);
}

bool Instruments::Create(wxWindow* parent, const wxString& title)
{
    // Zero would point at the first box, so each flag column starts at -1. DialogValues and
    // OnListSelected skip such a column; without this they would index m_typeBoxes while it is
    // still empty.
    m_typeBoxOf.fill(-1);
    if (!CreatePatternDialog(parent, ID_INSTRUMENTS, title, wxDefaultPosition, wxDefaultSize, PatternDialogStyle))
        return false;
    CreateControls();
    if (const char* const* icon = FindAccountsPicture("ecb32.xpm"))
        SetIcon(wxIcon(icon));
    FinishCreation();
    return true;
}

void Instruments::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    // wxLB_SORT decides where an entry lands, so the code works with the position Append returns,
    // not with the end of the list.
    m_list = new wxListBox(this, ID_LIST, wxDefaultPosition, wxSize(250, -1), 0, nullptr, wxLB_SINGLE | wxLB_SORT);
    column->Add(m_list, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    // Mouse events do not climb from a control to its parent, so the dialog's event table would
    // not receive this one.
    m_list->Bind(wxEVT_RIGHT_UP, &Instruments::OnListRightUp, this);

    auto* data = new wxStaticBoxSizer(wxVERTICAL, this, _("Data elements"));
    m_dataBox = data->GetStaticBox();
    column->Add(data, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* nameBox = new wxStaticBoxSizer(wxVERTICAL, m_dataBox, _("Name"));
    data->Add(nameBox, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    nameBox->Add(new wxStaticText(nameBox->GetStaticBox(), wxID_STATIC, _("(Double click in list to copy name here)")),
                 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_name = new wxTextCtrl(nameBox->GetStaticBox(), ID_NAME, wxEmptyString, wxDefaultPosition, wxSize(250, -1));
    nameBox->Add(m_name, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* row = new wxBoxSizer(wxHORIZONTAL);
    data->Add(row, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* effect = new wxStaticBoxSizer(wxVERTICAL, m_dataBox, _("Effect"));
    row->Add(effect, 0, wxALIGN_TOP | wxALL, 5);
    // wxRB_GROUP starts a group, which Credit joins; the Yes button below starts another, so
    // direction and display are chosen independently.
    m_debit = new wxRadioButton(effect->GetStaticBox(), ID_DEBIT, _("Debit"), wxDefaultPosition, wxDefaultSize,
                                wxRB_GROUP);
    m_debit->SetValue(true);
    effect->Add(m_debit, 0, wxALIGN_LEFT | wxALL, 5);
    m_credit = new wxRadioButton(effect->GetStaticBox(), ID_CREDIT, _("Credit"));
    effect->Add(m_credit, 0, wxALIGN_LEFT | wxALL, 5);

    auto* display = new wxStaticBoxSizer(wxVERTICAL, m_dataBox, _("Display"));
    row->Add(display, 0, wxALIGN_TOP | wxALL, 5);
    m_displayYes = new wxRadioButton(display->GetStaticBox(), ID_DISPLAY_YES, _("Yes"), wxDefaultPosition,
                                     wxDefaultSize, wxRB_GROUP);
    m_displayYes->SetValue(true);
    display->Add(m_displayYes, 0, wxALIGN_LEFT | wxALL, 5);
    m_displayNo = new wxRadioButton(display->GetStaticBox(), ID_DISPLAY_NO, _("No"));
    display->Add(m_displayNo, 0, wxALIGN_LEFT | wxALL, 5);

    // Left empty here: the account types come from the annual base, which is read in
    // TransferDataToWindow.
    m_typesSizer = new wxStaticBoxSizer(wxVERTICAL, m_dataBox, _("Applies to accounts"));
    row->Add(m_typesSizer, 0, wxALIGN_TOP | wxALL, 5);

    auto* actions = new wxBoxSizer(wxHORIZONTAL);
    column->Add(actions, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_add = new wxButton(this, ID_ADD, _("Add"));
    actions->Add(m_add, 0, wxALL, 5);
    m_modify = new wxButton(this, ID_MODIFY, _("Modify"));
    m_modify->Enable(false);
    actions->Add(m_modify, 0, wxALL, 5);
    m_delete = new wxButton(this, ID_DELETE, _("Delete"));
    m_delete->Enable(false);
    actions->Add(m_delete, 0, wxALL, 5);

    auto* buttons = new wxStdDialogButtonSizer;
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_ok = new wxButton(this, wxID_OK, _("&OK"));
    m_ok->SetDefault();
    buttons->AddButton(m_ok);
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("Abandon")));
    buttons->Realize();
    column->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
}

// Fills the list and the type boxes from the annual base, so SetRecord must have supplied the host
// before. Without a base the list stays empty, and the handlers for selection, Modify and Delete
// return early.
bool Instruments::TransferDataToWindow()
{
    if (m_record.font.IsOk()) {
        SetFontRecursively(this, m_record.font);
        // The frame gets its larger font after the recursive call, which would otherwise set it
        // back. Scale changes the object it is called on, hence the copy: the record's own font is
        // used again for the type boxes.
        m_dataBox->SetFont(wxFont(m_record.font).Scale(1.2f));
    }
    m_db = AnnualBase();
    m_list->Clear();
    m_instrumentNames.clear();
    m_instrumentDirections.clear();
    if (m_db) {
        for (const StoredInstrument& instrument : ReadInstruments(*m_db)) {
            // The label may be a translation while the array keeps the stored name. With B and D
            // listed, appending C returns 1, and both arrays take their new element at 1, pushing
            // D's to 2.
            const int at = m_list->Append(CatalogueTranslation(instrument.name));
            m_instrumentNames.Insert(instrument.name, at);
            m_instrumentDirections.Insert(instrument.values.direction, at);
        }
    }
    m_capitalise = true;

    // The list is refilled on each transfer, but the boxes are built once; a second pass would add
    // them again.
    if (m_typeBoxes.empty() && m_db) {
        for (const wxString& type : ReadAccountTypes(*m_db, true)) {
            const int column = InstrumentTypeIndex(type);
            // The size before push_back is the index the new box will have: if the first type read
            // belongs to flag column 2, m_typeBoxOf[2] becomes 0. A type without a flag column
            // still gets a box, but no column points to it.
            if (column >= 0)
                m_typeBoxOf[column] = static_cast<int>(m_typeBoxes.size());
            auto* box = new wxCheckBox(m_typesSizer->GetStaticBox(), wxID_ANY, wxGetTranslation(type),
                                       wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator, "check");
            if (m_record.font.IsOk())
                box->SetFont(m_record.font);
            m_typesSizer->Add(box, 0, wxALIGN_LEFT | wxALL, 3);
            box->Bind(wxEVT_CHECKBOX, &Instruments::OnTypeBoxClicked, this);
            m_typeBoxes.push_back(box);
        }
    }
    FitLabelsToFont(this);
    for (wxWindow* box : {static_cast<wxWindow*>(m_dataBox), m_name->GetParent(), m_debit->GetParent(),
                          m_displayYes->GetParent(), static_cast<wxWindow*>(m_typesSizer->GetStaticBox())}) {
        FitLabelsToFont(box);
        // GTK does not widen a frame for its own title.
        box->SetMinSize(wxSize(box->GetTextExtent(box->GetLabel()).x + 24, -1));
    }
    // The minimum size is taken only now, once the fonts and type boxes that determine it are in
    // place.
    GetSizer()->SetSizeHints(this);
    Fit();
    Layout();
    Centre(wxBOTH);
    // Focus in the list would make GTK select its first entry before the user chose one.
    m_name->SetFocus();
    OpenOn(m_name);
    return wxWindow::TransferDataToWindow();
}

int Instruments::SelectedInstrument() const
{
    // The lists are parallel, so the entry's position names its instrument, whether or not its
    // label has a term pair (a renamed instrument has none).
    const int selection = m_list->GetSelection();
    if (selection == wxNOT_FOUND || static_cast<size_t>(selection) >= m_instrumentNames.size())
        return -1;
    return selection;
}

// Gathers the controls' state for RenameInstrument and UpdateInstrument. A flag column without a
// box counts as false; the test on m_typeBoxOf comes first so that -1 is not used as an index.
InstrumentValues Instruments::DialogValues() const
{
    InstrumentValues values;
    values.direction = m_debit->GetValue() ? "D" : "C";
    values.display = m_displayYes->GetValue();
    for (int column = 0; column < kInstrumentTypeCount; ++column)
        values.applies[column] = m_typeBoxOf[column] >= 0 && m_typeBoxes[m_typeBoxOf[column]]->GetValue();
    return values;
}

void Instruments::ClearTypeBoxes()
{
    for (wxCheckBox* box : m_typeBoxes) {
        box->SetValue(false);
        box->Enable(false);
    }
}

// Loads the selected instrument into the controls. The direction comes from the parallel array,
// the display and type flags from the base, so when ReadInstrument returns false the direction is
// still shown and the other controls keep their state.
void Instruments::OnListSelected(wxCommandEvent&)
{
    const int k = SelectedInstrument();
    if (k < 0 || !m_db)
        return;
    (m_instrumentDirections[k] == "D" ? m_debit : m_credit)->SetValue(true);
    InstrumentValues values;
    if (ReadInstrument(*m_db, m_instrumentNames[k], values)) {
        for (int column = 0; column < kInstrumentTypeCount; ++column)
            if (m_typeBoxOf[column] >= 0)
                m_typeBoxes[m_typeBoxOf[column]]->SetValue(values.applies[column]);
        (values.display ? m_displayYes : m_displayNo)->SetValue(true);
    }
    for (wxCheckBox* box : m_typeBoxes)
        box->Enable(true);
    m_delete->Enable(true);
    // Add is off once an entry is chosen; a change in the name field turns it on again through
    // OnNameChanged.
    m_add->Enable(false);
}

// Copies the label as shown, not the stored name. OnModify compares the field with that label, so
// an untouched copy is not taken for a rename.
void Instruments::OnListDoubleClick(wxCommandEvent&)
{
    const int selection = m_list->GetSelection();
    if (selection != wxNOT_FOUND)
        m_name->SetValue(m_list->GetString(selection));
}

// Makes the same copy from the current selection, not from the entry under the pointer. Skip lets
// the list box handle the click as well.
void Instruments::OnListRightUp(wxMouseEvent& event)
{
    event.Skip();
    const int selection = m_list->GetSelection();
    if (selection != wxNOT_FOUND)
        m_name->SetValue(m_list->GetString(selection));
}

// Turns the first letter typed into an empty field into a capital: "c" becomes "C", and the flag
// then stays off until the field is emptied. SetValue also sends this event, so handlers that fill
// or clear the field pass through here.
void Instruments::OnNameChanged(wxCommandEvent&)
{
    const wxString value = m_name->GetValue();
    if (value.empty())
        m_capitalise = true;
    if (value.length() == 1 && m_capitalise) {
        m_capitalise = false;
        // ChangeValue sends no text event, so the handler is not entered again from within itself.
        m_name->ChangeValue(value.Upper());
        m_name->SetInsertionPointEnd();
    }
    m_add->Enable(true);
}

namespace {

// A function and not a constant, because _() translates at the moment it runs and needs the locale
// to be set by then.
wxString BuiltInMessage()
{
    return _("The program's own rules use this instrument: it cannot be renamed or deleted.");
}

} // namespace

void Instruments::OnAdd(wxCommandEvent&)
{
    ShowMessage(_("New payment instruments cannot be added."), this);
}

// A new name goes through RenameInstrument together with the flags; otherwise UpdateInstrument
// writes the flags alone. The button goes off first and comes back on when the write is refused or
// fails, so the user can try again.
void Instruments::OnModify(wxCommandEvent&)
{
    DisableKeepingKeys(m_modify);
    const int selection = m_list->GetSelection();
    const int k = SelectedInstrument();
    if (selection == wxNOT_FOUND || k < 0 || !m_db)
        return;
    const wxString name = m_name->GetValue();
    const InstrumentValues values = DialogValues();
    // Say stored name A is shown as B: with B or nothing in the field this is a plain update; with
    // C it is a rename, and A is the name passed as the one to change.
    if (!name.empty() && name != m_list->GetString(selection)) {
        const InstrumentResult renamed = RenameInstrument(*m_db, m_instrumentNames[k], name, values);
        switch (renamed.outcome) {
        case InstrumentWrite::NameTaken:
            ShowMessage(_("An instrument of that name already exists."), this);
            m_modify->Enable(true);
            return;
        case InstrumentWrite::BuiltIn:
            // The flags typed with the refused name can still be written.
            ShowMessage(BuiltInMessage(), this);
            // With the field empty, the next Modify skips the rename and goes straight to
            // UpdateInstrument.
            m_name->SetValue(wxEmptyString);
            m_modify->Enable(true);
            return;
        case InstrumentWrite::Failed:
            ShowBaseFailure(wxGetTranslation("Update failed"), renamed.failure, this);
            m_modify->Enable(true);
            return;
        case InstrumentWrite::Done:
            break;
        }
        m_record.changed = true;
        ShowMessage(_("Data base updated"), this);
        // Removed and added again because the new name may sort elsewhere: if the first of three
        // entries now sorts last, position 0 is removed and Append returns 2. Both k and selection
        // are the same position.
        m_list->Delete(selection);
        m_instrumentNames.RemoveAt(k);
        m_instrumentDirections.RemoveAt(k);
        const int at = m_list->Append(name);
        m_instrumentNames.Insert(name, at);
        m_instrumentDirections.Insert(values.direction, at);
        m_name->SetValue(wxEmptyString);
        return;
    }
    if (const InstrumentResult updated = UpdateInstrument(*m_db, m_instrumentNames[k], values);
        updated.outcome != InstrumentWrite::Done) {
        ShowBaseFailure(wxGetTranslation("Update failed"), updated.failure, this);
        m_modify->Enable(true);
        return;
    }
    m_record.changed = false;
    // OnListSelected shows the direction from this array, so an old value would reappear at the
    // next selection.
    m_instrumentDirections[k] = values.direction;
    // Deselecting from code sends no event, so the boxes have to be cleared here as well.
    m_list->SetSelection(wxNOT_FOUND);
    ClearTypeBoxes();
}

// The built-in check comes before the question, so the user is not asked to confirm a deletion
// that would be refused.
void Instruments::OnDelete(wxCommandEvent&)
{
    const int selection = m_list->GetSelection();
    const int k = SelectedInstrument();
    if (selection == wxNOT_FOUND || k < 0 || !m_db)
        return;
    if (IsBuiltInInstrument(m_instrumentNames[k])) {
        ShowMessage(BuiltInMessage(), this);
        return;
    }
    if (AskQuestion(_("Confirm the suppression?"), wxEmptyString, wxYES_NO, this) != wxYES)
        return;
    if (const InstrumentResult deleted = DeleteInstrument(*m_db, m_instrumentNames[k]);
        deleted.outcome != InstrumentWrite::Done) {
        ShowBaseFailure(wxGetTranslation("Update failed"), deleted.failure, this);
        return;
    }
    m_list->Delete(selection);
    m_instrumentNames.RemoveAt(k);
    m_instrumentDirections.RemoveAt(k);
    ClearTypeBoxes();
    // Emptying the field runs OnNameChanged, which turns Add back on and rearms the capital
    // letter.
    m_name->SetValue(wxEmptyString);
    DisableKeepingKeys(m_modify);
    DisableKeepingKeys(m_delete);
}

// SetValue on a check box sends no event, so loading the flags in OnListSelected does not arrive
// here; a user's click does.
void Instruments::OnTypeBoxClicked(wxCommandEvent&)
{
    m_modify->Enable(true);
}
