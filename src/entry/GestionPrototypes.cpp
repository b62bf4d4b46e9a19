// The prototype list: every change is written at once; the frame reloads its lists when anything was.
#include "entry/GestionPrototypes.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/intl.h>
#include <wx/listctrl.h>
#include <wx/sizer.h>
#include <wx/wxsqlite3.h>

#include "view/AccountsPictures.h"
#include "view/Lettres.h"
#include "view/MessageBoxes.h"
#include "entry/MouvementCC.h"
#include "entry/Prototype.h"
#include "entry/entry_save.h"
#include "entry/prototype_edit.h"

// Shows the stored prototypes in a report list and lets the user edit or delete them one at a
// time. TransferDataToWindow fetches the annual base and fills the list; after that the list's own
// texts are the working copy, and a row's number and its third party in column 0 are what the
// handlers pass on. Buttons, double clicks and right clicks all end in EditRow or DeleteRow, which
// touch the row after the base has accepted the change and then set m_wrote. SetRecord has to come
// before the dialog is shown, since the fonts, colours, term lists and host are read from there.
wxIMPLEMENT_DYNAMIC_CLASS(GestionPrototypesDTX, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(GestionPrototypes, PatternDialog);

wxBEGIN_EVENT_TABLE(GestionPrototypes, PatternDialog)
    EVT_BUTTON(GestionPrototypes::ID_LETTER, GestionPrototypes::OnLetter)
    EVT_LIST_ITEM_SELECTED(GestionPrototypes::ID_LIST, GestionPrototypes::OnRowSelected)
    EVT_LIST_ITEM_DESELECTED(GestionPrototypes::ID_LIST, GestionPrototypes::OnRowDeselected)
    EVT_LIST_ITEM_ACTIVATED(GestionPrototypes::ID_LIST, GestionPrototypes::OnRowActivated)
    EVT_LIST_ITEM_RIGHT_CLICK(GestionPrototypes::ID_LIST, GestionPrototypes::OnRowRightClick)
    EVT_BUTTON(GestionPrototypes::ID_MODIFY, GestionPrototypes::OnModify)
    EVT_BUTTON(GestionPrototypes::ID_DELETE, GestionPrototypes::OnDelete)
    EVT_BUTTON(wxID_OK, GestionPrototypes::OnFinished)
    EVT_BUTTON(wxID_CANCEL, GestionPrototypes::OnAbandon)
wxEND_EVENT_TABLE()

GestionPrototypes::GestionPrototypes(wxWindow* parent, const wxString& title)
{
    CreatePatternDialog(parent, ID_DIALOG, title, wxDefaultPosition, wxDefaultSize, PatternDialogStyle);
    CreateControls();
    if (const char* const* icon = FindAccountsPicture("ecb32.xpm"))
        SetIcon(wxIcon(icon));
    FinishCreation();
}

void GestionPrototypes::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    m_letterButton = new wxBitmapButton(this, ID_LETTER, MouvementCC::GetBitmapResource("A.xpm"));
    column->Add(m_letterButton, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_list = new wxListCtrl(this, ID_LIST, wxDefaultPosition, wxSize(600, 500), wxLC_REPORT | wxLC_SINGLE_SEL);
    column->Add(m_list, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_modifyButton = new wxButton(this, ID_MODIFY, _("Modify"));
    m_deleteButton = new wxButton(this, ID_DELETE, _("Delete"));
    m_finishedButton = new wxButton(this, wxID_OK, _("Finished"));
    m_abandonButton = new wxButton(this, wxID_CANCEL, _("&Abandon"));
    for (wxButton* button : {m_modifyButton, m_deleteButton, m_finishedButton, m_abandonButton})
        buttons->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // Both act on the selected row and there is none yet; UpdateButtons enables them once a row is
    // selected.
    m_modifyButton->Enable(false);
    m_deleteButton->Enable(false);
    column->Add(5, 5);
}

bool GestionPrototypes::TransferDataToWindow()
{
    if (m_record.Font.IsOk())
        SetFontRecursively(this, m_record.Font);
    // Fetched here and kept for DeleteRow, which does nothing while it is null.
    m_base = AnnualBase();
    // Removes the columns along with the rows, so that a second call does not add the columns
    // twice.
    m_list->ClearAll();
    m_list->InsertColumn(0, _("Third party"), wxLIST_FORMAT_LEFT, 200);
    m_list->InsertColumn(1, _("Instrument"), wxLIST_FORMAT_LEFT, 200);
    m_list->InsertColumn(2, _("Category"), wxLIST_FORMAT_LEFT, 250);
    // Column 3 exists under this flag alone, so the code that fills it, here and in EditRow, tests
    // the same flag.
    if (m_record.CheckingPro)
        m_list->InsertColumn(3, _("Bank"), wxLIST_FORMAT_LEFT, 200);
    const int width = m_record.CheckingPro ? 800 : 600;
    // The minimum size is what Fit() below reckons with, so it is set along with the actual size;
    // the height stays as created.
    m_list->SetMinSize(wxSize(width, m_list->GetSize().y));
    m_list->SetSize(wxSize(width, m_list->GetSize().y));
    std::vector<PrototypeRow> rows;
    if (m_base != nullptr) {
        try {
            // If the read throws, rows stays empty: the failure is shown and the dialog opens with
            // an empty list.
            rows = ReadPrototypes(*m_base);
        } catch (const wxSQLite3Exception& baseError) {
            ShowBaseFailure(wxGetTranslation("Technical error; recording aborted"), baseError, this);
        }
    }
    long n = 0;
    for (const PrototypeRow& row : rows) {
        const long item = m_list->InsertItem(n, row.tier);
        // The list shows the instrument in the user's wording, which may differ from the term held
        // in the base.
        m_list->SetItem(item, 1,
                        DisplayedTerm(row.instrument, m_record.TermsEnglish, m_record.TermsDisplay, row.instrument));
        m_list->SetItem(item, 2, row.categorie);
        if (m_record.CheckingPro)
            m_list->SetItem(item, 3, row.banque);
        // Rows count from 0: the first row takes the even colour, the second the odd one.
        m_list->SetItemBackgroundColour(item, n % 2 ? m_record.OddRowColour : m_record.EvenRowColour);
        ++n;
    }
    Fit();
    Layout();
    Centre(wxBOTH);
    return wxDialog::TransferDataToWindow();
}

long GestionPrototypes::SelectedRow() const
{
    // Starting from -1 makes the search include row 0. The result is -1 when nothing is selected,
    // and the list's single-selection style means there is at most one row to find.
    return m_list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED);
}

void GestionPrototypes::UpdateButtons()
{
    // Works from the list's present state rather than from the event, so the same method serves
    // selection, deselection and the removal of a row.
    const bool selected = SelectedRow() != -1;
    m_modifyButton->Enable(selected);
    m_deleteButton->Enable(selected);
}

void GestionPrototypes::OnRowSelected(wxListEvent&)
{
    UpdateButtons();
}

void GestionPrototypes::OnRowDeselected(wxListEvent&)
{
    UpdateButtons();
}

void GestionPrototypes::DeleteRow(long row)
{
    // Also catches the -1 that SelectedRow gives when nothing is selected, and a row number that
    // went stale before a delayed call.
    if (row < 0 || row >= m_list->GetItemCount() || m_base == nullptr)
        return;
    // The prototype is identified by its third party, read from column 0, so that text has to
    // match what the base holds.
    const BaseOutcome deleted = DeletePrototype(*m_base, m_list->GetItemText(row, 0));
    if (!deleted) {
        ShowBaseFailure(wxGetTranslation("Update failed"), deleted.Failure(), this);
        return;
    }
    m_wrote = true;
    // The row goes after the base has dropped the prototype; a failed deletion has already
    // returned and leaves the list as it was.
    m_list->DeleteItem(row);
    UpdateButtons();
}

void GestionPrototypes::OnRowRightClick(wxListEvent& event)
{
    // The question comes after the click's handler has returned, so that the list has ended its
    // handling of the click (the row lit, the mouse let go) before a modal loop starts.
    const long row = event.GetIndex();
    // The row number is captured by value because the event is gone by the time this runs;
    // DeleteRow checks it against the list again.
    CallAfter([this, row] {
        if (AskQuestion(wxGetTranslation("Confirm the suppression?"), wxString(), wxYES_NO, this) == wxYES)
            DeleteRow(row);
    });
}

void GestionPrototypes::OnDelete(wxCommandEvent&)
{
    DeleteRow(SelectedRow());
}

void GestionPrototypes::EditRow(long row)
{
    if (row < 0 || row >= m_list->GetItemCount())
        return;
    // Filled from two sources: the settings and lists come from this dialog's record, the
    // prototype's own fields from the texts of the row.
    PrototypeDTX record;
    record.Categories = m_record.Categories;
    record.InstrumentNames = m_record.InstrumentNames;
    record.Font = m_record.Font;
    record.TermsEnglish = m_record.TermsEnglish;
    record.TermsDisplay = m_record.TermsDisplay;
    record.Banks = m_record.Banks;
    record.CheckingPro = m_record.CheckingPro;
    record.SkipCategoryScroll = 0;
    record.Tier = m_list->GetItemText(row, 0);
    record.Instrument = m_list->GetItemText(row, 1);
    record.Categorie = m_list->GetItemText(row, 2);
    Prototype dialog(this, _("Prototype"), wxDefaultPosition, wxSize(400, 300));
    dialog.SetRecord(record, *m_books);
    // Any other ending leaves the row and m_wrote untouched.
    if (dialog.ShowModal() != wxID_OK)
        return;
    m_wrote = true;
    record = dialog.Record();
    // The row keeps its place, shown as written.
    m_list->SetItem(row, 0, record.Tier);
    m_list->SetItem(row, 1,
                    DisplayedTerm(record.Instrument, m_record.TermsEnglish, m_record.TermsDisplay, record.Instrument));
    m_list->SetItem(row, 2, record.Categorie);
    if (m_record.CheckingPro)
        m_list->SetItem(row, 3, record.Banque);
}

void GestionPrototypes::OnModify(wxCommandEvent&)
{
    EditRow(SelectedRow());
}

void GestionPrototypes::OnRowActivated(wxListEvent& event)
{
    EditRow(event.GetIndex());
}

void GestionPrototypes::ScrollToLetter(int letter)
{
    for (long row = 0; row < m_list->GetItemCount(); ++row) {
        const wxString tier = m_list->GetItemText(row, 0);
        // The first character of the third party is put in upper case but the letter is not, so
        // the letter must come as a capital: 'D' finds "dupont", 'd' finds nothing. Rows with an
        // empty name have no first character and are passed over.
        if (tier.empty() || wxString(tier[0]).Upper() != wxString(wxUniChar(letter)))
            continue;
        const long perPage = m_list->GetCountPerPage();
        // Going a page beyond the target first makes the list scroll down far enough for the
        // target to end near the top. With 20 rows a page, 45 rows and target 30, row 50 does not
        // exist, so the last row, 44, is shown.
        m_list->EnsureVisible(std::min<long>(row + perPage, m_list->GetItemCount() - 1));
        m_list->EnsureVisible(row);
        // Row heights come from the first row's rectangle: scroll so the row is on top.
        wxRect first, target;
        // The distance between the target and the row now on top is what remains to scroll; it is
        // 0 when the target is already there.
        if (m_list->GetItemRect(m_list->GetTopItem(), first) && m_list->GetItemRect(row, target))
            m_list->ScrollList(0, target.y - first.y);
        return;
    }
}

void GestionPrototypes::OnLetter(wxCommandEvent&)
{
    // Opens the picker level with the top of the dialog, at the list's left edge.
    const wxPoint where(GetPosition().x + m_list->GetPosition().x, GetPosition().y);
    Lettres picker(this, wxID_ANY, wxEmptyString, where);
    const int letter = picker.ShowModal();
    // The modal result doubles as the character code, 65 for 'A', so the cancel code has to be
    // told apart from a letter.
    if (letter > 0 && letter != wxID_CANCEL)
        ScrollToLetter(letter);
}

void GestionPrototypes::OnFinished(wxCommandEvent&)
{
    EndModal(wxID_OK);
}

void GestionPrototypes::OnAbandon(wxCommandEvent&)
{
    // Undoes nothing: edits and deletions already written stay written, and Wrote() still reports
    // them. Just the modal result differs from "Finished".
    EndModal(wxID_CANCEL);
}
