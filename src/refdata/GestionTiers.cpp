// The third-parties editor: its list, fields and button rules; the writes are the third_party_edit operations.
#include "refdata/GestionTiers.h"

#include <algorithm>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/icon.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/wxsqlite3.h>

#include "view/AccountsPictures.h"
#include "view/LabelSizing.h"
#include "view/Lettres.h"
#include "view/MessageBoxes.h"
#include "refdata/ThirdPartyPictures.h"
#include "refdata/third_party_edit.h"
#include "store/amounts.h"
#include "view/ListColumnFit.h"
#include "view/TextBoxSizing.h"
#include "view/WorkAreaFit.h"
#include "view/SteadyScrollbars.h"
#include "view/KeysHandOver.h"

// Runs a modal dialog that lists third parties with their additional info and edits them one at a
// time. SetRecord must come first: it stores the books host and copies the names into
// keptThirdParties, from which TransferDataToWindow fills the list. A right click loads a row into
// the fields and remembers its stored name and info; typing is compared with these, and the
// resulting flags decide through UpdateButtons which actions are allowed. Add, Modify and Delete
// write to the annual base at once and then bring the list rows in line.
wxIMPLEMENT_DYNAMIC_CLASS(GestionTiersDTX, wxObject);

wxIMPLEMENT_DYNAMIC_CLASS(GestionTiers, PatternDialog);

// Text events come from typing and from Clear, but not from ChangeValue; the handlers rely on that
// difference. Rows are chosen by right click, and an ordinary left click has no handler here.
wxBEGIN_EVENT_TABLE(GestionTiers, PatternDialog)
    EVT_BUTTON(GestionTiers::ID_LETTERS, GestionTiers::OnLetters)
    EVT_TEXT(GestionTiers::ID_NAME, GestionTiers::OnNameText)
    EVT_TEXT(GestionTiers::ID_INFO, GestionTiers::OnInfoText)
    EVT_BUTTON(GestionTiers::ID_ADD, GestionTiers::OnAdd)
    EVT_BUTTON(GestionTiers::ID_MODIFY, GestionTiers::OnModify)
    EVT_BUTTON(GestionTiers::ID_DELETE, GestionTiers::OnDelete)
    EVT_BUTTON(wxID_OK, PatternDialog::OnOkEnd)
    EVT_BUTTON(wxID_CANCEL, PatternDialog::OnCancelEnd)
    EVT_LIST_ITEM_RIGHT_CLICK(GestionTiers::ID_LIST, GestionTiers::OnRightClick)
wxEND_EVENT_TABLE()

namespace {

// Labels measured before a new font took effect would be cut or wrapped: measure them again.
void ResizeToLabels(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren())
        ResizeToLabels(child);
    window->InvalidateBestSize();
}

wxString FailedText()
{
    return wxGetTranslation("Operation failed. Nothing was changed");
}

} // namespace

GestionTiers::GestionTiers(wxWindow* parent, const wxString& title)
{
    Create(parent, title);
}

// The window must exist before CreateControls gives it children. A missing icon picture is simply
// skipped.
bool GestionTiers::Create(wxWindow* parent, const wxString& title)
{
    if (!CreatePatternDialog(parent, ID_GESTION_TIERS, title, wxDefaultPosition, wxDefaultSize, PatternDialogStyle))
        return false;
    CreateControls();
    if (const char* const* icon = FindAccountsPicture("ecb32.xpm"))
        SetIcon(wxIcon(icon));
    FinishCreation();
    return true;
}

void GestionTiers::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);

    auto* countRow = new wxBoxSizer(wxHORIZONTAL);
    column->Add(countRow, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_countLabel = new wxStaticText(this, wxID_STATIC, _("* items"));
    m_countLabel->SetName("count");
    countRow->Add(m_countLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    m_lettersButton = new wxBitmapButton(this, ID_LETTERS, wxBitmap(FindThirdPartyPicture("A.xpm")),
                                         wxDefaultPosition, wxDefaultSize, wxBU_AUTODRAW);
    column->Add(m_lettersButton, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    m_list = new wxListCtrl(this, ID_LIST, wxDefaultPosition, wxSize(-1, 300),
                            wxLC_REPORT | wxLC_HRULES | wxLC_VRULES);
    // Its rows grow with the books: steady bars, painted once (see SteadyScrollbars.h).
    UseSteadyScrollbars(m_list);
    m_list->AppendColumn(_("Third party"), wxLIST_FORMAT_LEFT, 300);
    m_list->AppendColumn(_("Additional info"), wxLIST_FORMAT_LEFT, 300);
    column->Add(m_list, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* entryBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Data entry"));
    column->Add(entryBox, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    // The entry controls take the static box as parent, as wxWidgets advises for a
    // wxStaticBoxSizer, rather than the dialog itself.
    wxWindow* box = entryBox->GetStaticBox();
    auto* hint = new wxStaticText(box, wxID_STATIC, _("Right-click an item to select/modify\nRight-click again to unselect"),
                                  wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
    entryBox->Add(hint, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    entryBox->Add(grid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    grid->Add(new wxStaticText(box, wxID_STATIC, _("Third party")), 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_nameText = new wxTextCtrl(box, ID_NAME, wxEmptyString, wxDefaultPosition, wxSize(280, -1));
    grid->Add(m_nameText, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    grid->Add(new wxStaticText(box, wxID_STATIC, _("Additional info")), 0, wxALIGN_RIGHT | wxALIGN_TOP | wxALL, 5);
    m_infoText = new wxTextCtrl(box, ID_INFO, wxEmptyString, wxDefaultPosition, wxSize(280, -1), wxTE_MULTILINE);
    // A long note scrolls: the box keeps the height its scroll bar needs.
    SetMultilineMinSize(m_infoText, 280);
    grid->Add(m_infoText, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* editButtons = new wxBoxSizer(wxHORIZONTAL);
    entryBox->Add(editButtons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_addButton = new wxButton(box, ID_ADD, _("Add"));
    m_modifyButton = new wxButton(box, ID_MODIFY, _("Modify"));
    m_deleteButton = new wxButton(box, ID_DELETE, _("Delete"));
    // All three start disabled; UpdateButtons enables them once there is a selection or some text
    // to act on.
    for (wxButton* button : {m_addButton, m_modifyButton, m_deleteButton}) {
        button->Enable(false);
        editButtons->Add(button, 0, wxALL, 5);
    }

    auto* buttons = new wxStdDialogButtonSizer;
    m_finishedButton = new wxButton(this, wxID_OK, _("Finished"));
    m_finishedButton->SetDefault();
    buttons->AddButton(m_finishedButton);
    m_abandonButton = new wxButton(this, wxID_CANCEL, _("Abandon"));
    buttons->AddButton(m_abandonButton);
    buttons->Realize();
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    // Comes last, as it needs the finished list control, and before any data, as it empties the
    // list.
    MeasureRows();
}

// The list shows whole rows; the letter picker scrolls by pageRows.
void GestionTiers::MeasureRows()
{
    // A row's height can only be asked of an existing row, so a temporary one is inserted,
    // measured and removed.
    m_list->InsertItem(0, "test");
    wxRect cell;
    if (m_list->GetItemRect(0, cell) && cell.height > 0)
        m_rowHeight = cell.height;
    m_list->DeleteAllItems();
    // Keeps the division below from dividing by zero when no height could be measured.
    if (m_rowHeight <= 0)
        m_rowHeight = 20;
    const int height = m_list->GetSize().y;
    // Integer division drops the partial row. For a list 300 high with rows of 17, rows is 17, the
    // height becomes 289 and m_pageRows is 14; with the fallback of 20 the results are 15, 300 and
    // 12.
    const int rows = height / m_rowHeight;
    const wxSize size(600, m_rowHeight * rows);
    m_list->SetMinSize(size);
    m_list->SetSize(size);
    m_pageRows = rows - 3;
}

// The names are copied after the whole record, or the assignment would overwrite them. A null
// thirdParties gives an empty list, and Add, Modify and Delete then do nothing.
void GestionTiers::SetRecord(const GestionTiersDTX& record, BooksHost& books)
{
    m_books = &books;
    m_record = record;
    // Added, renamed and deleted names change the dialog's own list, kept in step with the base.
    m_record.keptThirdParties = record.thirdParties ? *record.thirdParties : wxArrayString();
}

// Runs when the dialog is initialised for showing: it applies the font, fills the rows and resets
// the selection and the change flags. The writes made later update the rows themselves and do not
// come back here.
bool GestionTiers::TransferDataToWindow()
{
    if (m_record.font.IsOk())
        SetFontRecursively(this, m_record.font);
    SetMultilineMinSize(m_infoText, 280);
    const size_t count = m_record.keptThirdParties.size();
    wxString label = _("* items");
    // The star in the translated label stands for the number: with 12 names, "* items" becomes "12
    // items".
    label.Replace("*", wxString::Format("%d", static_cast<int>(count)));
    SetLabelFitted(m_countLabel, label);

    m_list->DeleteAllItems();
    std::map<wxString, wxString> infos;
    if (AnnualBase() && count > 0) {
        try {
            // The infos are read in one go and looked up by name below. If the read fails the user
            // is told, and the names are still listed with an empty second column.
            infos = ReadThirdPartyInfos(*AnnualBase());
        } catch (const wxSQLite3Exception& baseError) {
            ShowBaseFailure(FailedText(), baseError, this);
        }
    }
    for (size_t i = 0; i < count; ++i) {
        const wxString& name = m_record.keptThirdParties[i];
        const auto found = infos.find(name);
        InsertRow(static_cast<long>(i), name, found == infos.end() ? wxString() : found->second);
    }
    ColourRows();

    m_addButton->Enable(false);
    m_modifyButton->Enable(false);
    m_deleteButton->Enable(false);
    m_selectedRow = -1;
    m_nameChanged = false;
    m_infoChanged = false;
    // The cached sizes are dropped before FitListToTexts, because its SetSizeHints computes the
    // dialog's minimum size from them.
    ResizeToLabels(this);
    FitListToTexts();
    return wxDialog::TransferDataToWindow();
}

// The second column holds a one-line form of the info. It must not be taken for the stored text,
// which is why OnRightClick reads the base again.
void GestionTiers::InsertRow(long row, const wxString& name, const wxString& info)
{
    m_list->InsertItem(row, name);
    m_list->SetItem(row, 1, InfoOnOneLine(info));
}

// The columns are widened first, so the sizer sees the list's new width; only then is the dialog
// laid out and brought back within the work area.
void GestionTiers::FitListToTexts()
{
    WidenListColumnsToTexts(m_list, WidestWithinWorkArea(m_list));
    GetSizer()->SetSizeHints(this);
    Layout();
    KeepWithinWorkArea(this);
}

// The colour depends on the row's position, so this must run after each insertion or deletion.
// Removing row 1 turns the former row 2 into row 1, which then needs the odd colour.
void GestionTiers::ColourRows()
{
    for (int row = 0; row < m_list->GetItemCount(); ++row)
        m_list->SetItemBackgroundColour(row, row % 2 == 0 ? m_record.evenRowColour : m_record.oddRowColour);
}

// The present button states are passed along with the selection, the name and the two flags, so
// the result may depend on what was enabled before. Set the flags and m_selectedRow before calling
// this.
void GestionTiers::UpdateButtons()
{
    const ThirdPartyButtons current{m_addButton->IsEnabled(), m_modifyButton->IsEnabled(), m_deleteButton->IsEnabled()};
    const ThirdPartyButtons states =
        ThirdPartyButtonStates(current, m_selectedRow >= 0, m_nameText->GetValue(), m_nameChanged, m_infoChanged);
    m_addButton->Enable(states.add);
    m_modifyButton->Enable(states.modify);
    m_deleteButton->Enable(states.remove);
}

// Clears the highlight of one row, or of all rows when the index is negative. An index past the
// end does nothing, which matters when the list has shrunk since the row was chosen. Neither
// m_selectedRow nor the fields are touched.
void GestionTiers::Unselect(int row)
{
    if (row >= 0) {
        if (row < m_list->GetItemCount())
            m_list->SetItemState(row, 0, wxLIST_STATE_SELECTED);
        return;
    }
    for (int i = 0; i < m_list->GetItemCount(); ++i)
        m_list->SetItemState(i, 0, wxLIST_STATE_SELECTED);
}

// ChangeValue sends no text event, so OnNameText and OnInfoText do not run, and the flags and
// buttons stay as they are. Callers set those themselves.
void GestionTiers::ClearFieldsQuietly()
{
    m_nameText->ChangeValue(wxString());
    m_infoText->ChangeValue(wxString());
}

void GestionTiers::OnNameText(wxCommandEvent&)
{
    const long caret = m_nameText->GetInsertionPoint();
    // A caret at 0 is taken as an emptied field: the row's highlight goes and the name counts as
    // changed. With no selected row, m_selectedRow is -1 and Unselect clears every row.
    if (caret == 0) {
        Unselect(m_selectedRow);
        m_nameChanged = true;
    } else {
        const wxString typed = m_nameText->GetValue();
        const wxString capitalised = CapitalizeName(typed);
        if (capitalised != typed) {
            // ChangeValue is needed here, since SetValue would send another text event and enter
            // this handler again. It can also move the caret, so the position is put back, limited
            // to the end of the text.
            m_nameText->ChangeValue(capitalised);
            m_nameText->SetInsertionPoint(std::min<long>(caret, m_nameText->GetLastPosition()));
        }
        m_nameChanged = typed != m_storedName;
    }
    UpdateButtons();
}

void GestionTiers::OnInfoText(wxCommandEvent&)
{
    // Blanks at either end do not count as a change: " paid monthly " against a stored "paid
    // monthly" leaves the flag false.
    m_infoChanged = wxString(m_infoText->GetValue()).Strip(wxString::both) != m_storedInfo;
    UpdateButtons();
}

// Works as a toggle. The first right click on a row loads it into the fields; a second one on the
// same row, recognised through m_lastClickedRow, clears the fields and the selection.
void GestionTiers::OnRightClick(wxListEvent& event)
{
    const int row = static_cast<int>(event.GetIndex());
    if (row < 0 || row >= m_list->GetItemCount())
        return;
    m_selectedRow = row;
    if (row == m_lastClickedRow) {
        m_storedName.clear();
        m_storedInfo.clear();
        Unselect(row);
        m_lastClickedRow = -1;
        ClearFieldsQuietly();
        m_selectedRow = -1;
    } else {
        m_lastClickedRow = row;
        // The name is kept exactly as listed, because OnModify passes it on as the name to change.
        m_storedName = m_list->GetItemText(row, 0);
        const wxString capitalised = CapitalizeName(m_storedName);
        m_nameText->ChangeValue(capitalised);
        // If capitalising alters the stored name, the field already differs from the base, so the
        // name counts as changed before anything is typed.
        m_nameChanged = capitalised != m_storedName;
        // Cleared before the read, so that a failed read or a name without info does not leave the
        // previous row's text in the field.
        m_storedInfo.clear();
        if (AnnualBase()) {
            try {
                const std::map<wxString, wxString> infos = ReadThirdPartyInfos(*AnnualBase());
                const auto found = infos.find(m_storedName);
                if (found != infos.end())
                    m_storedInfo = found->second;
            } catch (const wxSQLite3Exception& baseError) {
                ShowBaseFailure(FailedText(), baseError, this);
            }
        }
        m_infoText->ChangeValue(m_storedInfo);
        // Set by hand because ChangeValue ran no handler; UpdateButtons is called directly below
        // for the same reason.
        m_infoChanged = false;
    }
    UpdateButtons();
}

void GestionTiers::OnAdd(wxCommandEvent&)
{
    if (!AnnualBase() || !m_record.thirdParties)
        return;
    const wxString name = m_nameText->GetValue();
    const wxString info = m_infoText->GetValue();
    const ThirdPartyResult added = AddThirdParty(*AnnualBase(), m_record.keptThirdParties, name, info);
    switch (added.outcome) {
    case ThirdPartyEdit::Done: {
        // The row is the name's index in keptThirdParties, so the list must show the names in the
        // same order as that array. A name found at index 3 is inserted as row 3, and the later
        // rows move down.
        const int row = m_record.keptThirdParties.Index(name, true);
        InsertRow(row, name, info);
        ColourRows();
        FitListToTexts();
        m_list->EnsureVisible(row);
        // These clearings run the name handler with the caret at 0, as a person emptying the field would.
        m_nameText->Clear();
        m_infoText->Clear();
        break;
    }
    case ThirdPartyEdit::Exists:
        ShowMessage(_("Third party already in the list"), this);
        break;
    // A blank name adds nothing and gives no message.
    case ThirdPartyEdit::Blank:
        break;
    default:
        ShowBaseFailure(FailedText(), added.failure, this);
        break;
    }
    // Reached after every outcome, so Add stays off until a further edit or right click runs
    // UpdateButtons.
    DisableKeepingKeys(m_addButton);
}

void GestionTiers::OnModify(wxCommandEvent&)
{
    if (!AnnualBase() || !m_record.thirdParties)
        return;
    const ThirdPartyChange change =
        ModifyThirdParty(*AnnualBase(), m_record.annualBaseFiles, m_record.keptThirdParties, m_storedName,
                         m_nameText->GetValue(), m_infoText->GetValue(), m_infoChanged);
    // The failure text and done are tested separately, so a result carrying both shows the message
    // and still refreshes the list.
    if (!change.failure.empty())
        ShowMessage(change.failure, this);
    if (change.done) {
        // The list is rebuilt from the base rather than patched, so a renamed third party appears
        // wherever the base's order puts it. If the read fails, rows is empty and the list stays
        // empty after the message.
        m_list->DeleteAllItems();
        std::vector<ThirdPartyRow> rows;
        try {
            rows = ReadThirdParties(*AnnualBase());
        } catch (const wxSQLite3Exception& baseError) {
            ShowBaseFailure(FailedText(), baseError, this);
        }
        for (size_t i = 0; i < rows.size(); ++i)
            InsertRow(static_cast<long>(i), rows[i].name, rows[i].info);
        ColourRows();
        FitListToTexts();
        const long row = m_list->FindItem(-1, change.name);
        if (row != wxNOT_FOUND)
            m_list->EnsureVisible(row);
        m_record.changed = true;
    }
    // Set whatever the result, unlike changed, which needs a completed change.
    m_record.modified = true;
    ClearFieldsQuietly();
    // The rows may have been rebuilt with fewer entries; Unselect ignores an index past the end.
    Unselect(m_selectedRow);
    m_selectedRow = -1;
    DisableKeepingKeys(m_modifyButton);
}

// Deletes the third party named in the field, not simply the highlighted one. When it is in use or
// the operation fails, the fields and the selection stay as they were.
void GestionTiers::OnDelete(wxCommandEvent&)
{
    if (!AnnualBase() || !m_record.thirdParties)
        return;
    const wxString name = wxString(m_nameText->GetValue()).Strip(wxString::both);
    const ThirdPartyResult deleted = DeleteThirdParty(*AnnualBase(), m_record.keptThirdParties, name);
    switch (deleted.outcome) {
    case ThirdPartyEdit::Done: {
        long row = m_selectedRow;
        // The selected row is trusted only if it shows the deleted name. If row 4 was chosen and
        // another name was then typed, the texts differ and the row is searched for by name
        // instead.
        if (row < 0 || row >= m_list->GetItemCount() || m_list->GetItemText(row, 0) != name)
            row = m_list->FindItem(-1, name);
        if (row != wxNOT_FOUND)
            m_list->DeleteItem(row);
        ColourRows();
        DisableKeepingKeys(m_deleteButton);
        ClearFieldsQuietly();
        m_selectedRow = -1;
        break;
    }
    case ThirdPartyEdit::InUse: {
        wxString text = _("'T*ier' cannot be removed since it is used in transactions");
        text.Replace("T*ier", name);
        ShowMessage(text, this);
        break;
    }
    default:
        ShowBaseFailure(FailedText(), deleted.failure, this);
        break;
    }
}

// Opens the letter picker over the list and scrolls to the first name starting with the chosen
// letter. The row is only highlighted: m_selectedRow and the fields do not change, so editing it
// still takes a right click.
void GestionTiers::OnLetters(wxCommandEvent&)
{
    const wxPoint at(GetPosition().x + m_list->GetPosition().x, GetPosition().y);
    int letter = 0;
    {
        Lettres picker(this, wxID_ANY, wxString(), at);
        // The modal result is itself the letter's character code; zero or less means that there is
        // nothing to look for. The block destroys the picker before the list is scrolled.
        letter = picker.ShowModal();
    }
    if (letter > 0) {
        wxArrayString names;
        for (int row = 0; row < m_list->GetItemCount(); ++row)
            names.push_back(m_list->GetItemText(row, 0));
        const int found = FirstRowStartingWith(names, wxUniChar(letter));
        if (found >= 0) {
            // Going to the top first makes the next scroll a downward one, which brings its target
            // in at the bottom and leaves the found row near the top. With m_pageRows 14 and 100
            // rows, a match at 40 scrolls to 54, and one at 95 is limited to the last row, 99.
            m_list->EnsureVisible(0);
            m_list->SetItemState(found, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
            m_list->EnsureVisible(std::min(found + m_pageRows, m_list->GetItemCount() - 1));
            m_list->Update();
        }
    }
    m_list->SetFocus();
}
