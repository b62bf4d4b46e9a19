// The banks dialog. The rows always show the bank list as it stands after the last commit, so the
// list control, the base and the main window's list cannot drift apart.
#include "refdata/Bank.h"

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/wxsqlite3.h>

#include "view/AccountsPictures.h"
#include "view/MessageBoxes.h"
#include "view/LabelSizing.h"
#include "view/KeysHandOver.h"
#include "refdata/bank_edit.h"
#include "store/reference_lists.h"

wxIMPLEMENT_DYNAMIC_CLASS(BankDTX, wxObject);

wxIMPLEMENT_DYNAMIC_CLASS(Bank, PatternDialog);

// OnNameChanged answers text events. SetValue raises one and ChangeValue does not, and the
// handlers below choose between the two according to whether OnNameChanged should run.
wxBEGIN_EVENT_TABLE(Bank, PatternDialog)
    EVT_TEXT(Bank::ID_NAME, Bank::OnNameChanged)
    EVT_BUTTON(Bank::ID_ADD, Bank::OnAdd)
    EVT_BUTTON(Bank::ID_MODIFY, Bank::OnModify)
    EVT_BUTTON(Bank::ID_DELETE, Bank::OnDelete)
    EVT_BUTTON(wxID_OK, PatternDialog::OnOkEnd)
    EVT_BUTTON(wxID_CANCEL, PatternDialog::OnCancelEnd)
    EVT_LIST_ITEM_RIGHT_CLICK(Bank::ID_LIST, Bank::OnRowRightClick)
wxEND_EVENT_TABLE()

Bank::Bank(wxWindow* parent, const wxString& title, const wxSize& size)
{
    Create(parent, title, size);
}

// Returns false before any control exists if the window cannot be made. A default-constructed
// dialog needs this call before use, as the control pointers are null until CreateControls.
bool Bank::Create(wxWindow* parent, const wxString& title, const wxSize& size)
{
    if (!CreatePatternDialog(parent, ID_BANK, title, wxDefaultPosition, size, PatternDialogStyle))
        return false;
    CreateControls();
    if (const char* const* icon = FindAccountsPicture("ecb32.xpm"))
        SetIcon(wxIcon(icon));
    FinishCreation();
    return true;
}

void Bank::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    m_list = new wxListCtrl(this, ID_LIST, wxDefaultPosition, wxSize(500, 400),
                            wxLC_REPORT | wxLC_HRULES | wxLC_VRULES);
    m_list->AppendColumn(_("Bank"), wxLIST_FORMAT_LEFT, 150);
    column->Add(m_list, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    // The fields of this group are children of its static box, not of the dialog, which is why
    // TransferDataToWindow reaches the box through the parent of m_name.
    auto* entry = new wxStaticBoxSizer(wxVERTICAL, this, _("Data entry"));
    column->Add(entry, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    entry->Add(new wxStaticText(entry->GetStaticBox(), wxID_STATIC,
                                _("Right-click an item to select/modify\nRight-click again to unselect"),
                                wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE),
               0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    entry->Add(grid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    grid->Add(new wxStaticText(entry->GetStaticBox(), wxID_STATIC, _("Bank")), 0,
              wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_name = new wxTextCtrl(entry->GetStaticBox(), ID_NAME, wxEmptyString, wxDefaultPosition, wxSize(280, -1));
    grid->Add(m_name, 0, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* actions = new wxBoxSizer(wxHORIZONTAL);
    column->Add(actions, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_add = new wxButton(this, ID_ADD, _("Add"));
    actions->Add(m_add, 0, wxALL, 5);
    m_modify = new wxButton(this, ID_MODIFY, _("Modify"));
    actions->Add(m_modify, 0, wxALL, 5);
    m_delete = new wxButton(this, ID_DELETE, _("Delete"));
    actions->Add(m_delete, 0, wxALL, 5);
    for (wxButton* button : {m_add, m_modify, m_delete})
        button->Enable(false);

    auto* buttons = new wxStdDialogButtonSizer;
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_finished = new wxButton(this, wxID_OK, _("Finished"));
    m_finished->SetDefault();
    buttons->AddButton(m_finished);
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("Abandon")));
    buttons->Realize();
    column->Add(5, 5, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
}

// Prepares a showing: font, then label sizes, then window size, each step building on the one
// before. The bank list comes from the base if there is one, else from the caller's list, else it
// is empty. Selection and button states start afresh.
bool Bank::TransferDataToWindow()
{
    if (m_record.font.IsOk())
        SetFontRecursively(this, m_record.font);
    FitLabelsToFont(m_name->GetParent());
    GetSizer()->SetSizeHints(this);
    m_db = AnnualBase();
    // The list is read again from the base, so that rows and list start out the same.
    m_record.keptBanks = m_db ? LoadBanks(*m_db) : m_record.banks ? *m_record.banks : wxArrayString();
    ShowBanks();
    for (wxButton* button : {m_add, m_modify, m_delete})
        button->Enable(false);
    m_selectedRow = -1;
    m_capitalised = false;
    m_differs = false;
    return wxWindow::TransferDataToWindow();
}

// Rebuilds all rows from keptBanks, so row 0 is banks[0] and so on. Every row number held from
// before is stale afterwards.
void Bank::ShowBanks()
{
    m_list->DeleteAllItems();
    const wxArrayString& banks = m_record.keptBanks;
    for (size_t i = 0; i < banks.size(); ++i)
        m_list->InsertItem(static_cast<long>(i), banks[i]);
    ColourRows();
}

// Rows 0, 2, 4 take the first colour and rows 1, 3, 5 the second. The colour goes with the
// position, not the bank, so it is set again after each refill.
void Bank::ColourRows()
{
    for (int row = 0; row < m_list->GetItemCount(); ++row)
        m_list->SetItemBackgroundColour(row, row % 2 == 0 ? wxColour(239, 210, 247) : wxColour(182, 205, 255));
}

// With no row selected, only Add can be enabled, and only for a non-empty field. With one
// selected, Modify needs a changed name and Delete an unchanged one: for a selected "Abc", Delete
// is on, and typing "Abcd" turns it off and Modify on.
void Bank::UpdateButtons()
{
    const bool empty = m_name->GetValue().empty();
    if (m_selectedRow < 0) {
        m_add->Enable(!empty);
        m_modify->Enable(false);
        m_delete->Enable(false);
        return;
    }
    m_modify->Enable(m_differs);
    m_delete->Enable(!m_differs && !empty);
}

// Has to run before ShowBanks, while m_selectedRow still matches the rows on screen. It also
// clears m_selectedName, so callers use that name first.
void Bank::DropSelection()
{
    if (m_selectedRow >= 0 && m_selectedRow < m_list->GetItemCount())
        m_list->SetItemState(m_selectedRow, 0, wxLIST_STATE_SELECTED);
    m_selectedRow = -1;
    m_selectedName.clear();
    m_differs = false;
}

void Bank::OnNameChanged(wxCommandEvent&)
{
    const wxString value = m_name->GetValue();
    if (value.empty()) {
        // Emptying the field ends the selection, so the next text typed is offered to Add and not
        // to Modify.
        m_selectedRow = -1;
        m_capitalised = false;
    } else if (value.length() == 1 && !m_capitalised) {
        // Typing "b" gives "B", once per entry: the flag holds until the field is emptied.
        // ChangeValue raises no text event, so this handler does not call itself, and the caret is
        // then put back behind the letter.
        m_capitalised = true;
        m_name->ChangeValue(value.Upper());
        m_name->SetInsertionPointEnd();
    }
    // Spaces at either end do not count: " Abc " equals a selected "Abc" and leaves Modify
    // disabled.
    m_differs = wxString(m_name->GetValue()).Trim(true).Trim(false) != m_selectedName;
    UpdateButtons();
}

// Works as a switch. A right click on row 3 selects it, a second one on row 3 unselects it, while
// one on row 4 moves the selection there.
void Bank::OnRowRightClick(wxListEvent& event)
{
    const int row = static_cast<int>(event.GetIndex());
    if (row < 0 || row >= m_list->GetItemCount())
        return;
    if (row == m_lastRightClicked) {
        // Emptying the field may already have set this to -1. It is set again so that
        // DropSelection finds the row whose highlight it must remove.
        m_selectedRow = row;
        DropSelection();
        m_lastRightClicked = -1;
        m_name->ChangeValue(wxEmptyString);
    } else {
        m_selectedRow = row;
        m_lastRightClicked = row;
        m_selectedName = m_list->GetItemText(row);
        m_list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
        m_name->ChangeValue(m_selectedName);
        m_differs = false;
    }
    UpdateButtons();
}

// Every outcome but Done leaves the typed name in the field, where it can be corrected. Done
// refills the rows from keptBanks, the list handed to AddBank.
void Bank::OnAdd(wxCommandEvent&)
{
    DisableKeepingKeys(m_add);
    if (!m_db)
        return;
    const BankResult result = AddBank(*m_db, m_record.keptBanks, m_name->GetValue());
    switch (result.outcome) {
    case BankWrite::AlreadyListed:
        ShowMessage(_("Bank already in the list"), this);
        return;
    case BankWrite::Failed:
        ShowBaseFailure(wxGetTranslation("Update failed"), result.failure, this);
        return;
    case BankWrite::Empty:
        return;
    case BankWrite::Done:
        break;
    }
    DropSelection();
    ShowBanks();
    // SetValue is wanted here: its text event runs OnNameChanged, which updates the buttons for
    // the empty field. OnModify and OnDelete use ChangeValue and call UpdateButtons themselves.
    m_name->SetValue(wxEmptyString);
    m_capitalised = false;
    DisableKeepingKeys(m_add);
}

// The bank is found by the name it had when selected, and the field gives the new one. A failure
// is reported; other refusals return quietly with selection and text kept.
void Bank::OnModify(wxCommandEvent&)
{
    if (m_selectedRow < 0 || !m_db)
        return;
    const BankResult result = RenameBank(*m_db, m_record.keptBanks, m_selectedName, m_name->GetValue());
    if (result.outcome == BankWrite::Failed) {
        ShowBaseFailure(wxGetTranslation("Update failed"), result.failure, this);
        return;
    }
    if (result.outcome != BankWrite::Done)
        return;
    DropSelection();
    ShowBanks();
    m_name->ChangeValue(wxEmptyString);
    m_capitalised = false;
    UpdateButtons();
}

// Deletes the bank that was selected, by m_selectedName and not by the field's text. UpdateButtons
// enables Delete only while the two agree, apart from outer spaces.
void Bank::OnDelete(wxCommandEvent&)
{
    if (m_selectedRow < 0 || !m_db)
        return;
    if (const BankResult deleted = DeleteBank(*m_db, m_record.keptBanks, m_selectedName);
        deleted.outcome != BankWrite::Done) {
        ShowBaseFailure(wxGetTranslation("Update failed"), deleted.failure, this);
        return;
    }
    // The order matters: the highlight is removed by its old row number before the rows are
    // replaced.
    DropSelection();
    ShowBanks();
    m_name->ChangeValue(wxEmptyString);
    m_capitalised = false;
    UpdateButtons();
}
