// The most-used third parties dialog; the ranking and the table are most_used_tiers.
#include "refdata/MostFrequentThirdParties.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/wxsqlite3.h>

#include "view/ListBoxSizing.h"
#include "view/MessageBoxes.h"
#include "store/most_used_tiers.h"
#include "store/program_clock.h"

// The runtime class entries let wxWidgets identify and create both classes by name, which is why
// each has a default constructor.
wxIMPLEMENT_DYNAMIC_CLASS(MostFrequentThirdPartiesDTX, wxObject);

wxIMPLEMENT_DYNAMIC_CLASS(MostFrequentThirdParties, PatternDialog);

wxBEGIN_EVENT_TABLE(MostFrequentThirdParties, PatternDialog)
    EVT_LISTBOX(MostFrequentThirdParties::ID_LIST, MostFrequentThirdParties::OnSelect)
    EVT_BUTTON(MostFrequentThirdParties::ID_DELETE, MostFrequentThirdParties::OnDelete)
    EVT_BUTTON(MostFrequentThirdParties::ID_REGENERATE, MostFrequentThirdParties::OnRegenerate)
    EVT_BUTTON(MostFrequentThirdParties::ID_END, PatternDialog::OnOkEnd)
wxEND_EVENT_TABLE()

MostFrequentThirdParties::MostFrequentThirdParties(wxWindow* parent, const wxString& title)
{
    // The result of Create is dropped here, so code that must know whether the window was built
    // should use the default constructor and call Create itself.
    Create(parent, title);
}

bool MostFrequentThirdParties::Create(wxWindow* parent, const wxString& title)
{
    // A failed creation returns before any control exists, so m_list and the button pointers stay
    // null.
    if (!CreatePatternDialog(parent, ID_MOST_FREQUENT, title, wxDefaultPosition, wxSize(280, 300),
                             PatternDialogStyle))
        return false;
    CreateControls();
    FinishCreation();
    return true;
}

void MostFrequentThirdParties::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    // The box starts empty because ShowList fills it once a record has been set.
    m_list = new wxListBox(this, ID_LIST, wxDefaultPosition, wxSize(200, 300), 0, nullptr, wxLB_SINGLE);
    column->Add(m_list, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    column->Add(row, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_deleteButton = new wxButton(this, ID_DELETE, _("Delete"));
    // Delete starts disabled, and the first real selection reported to OnSelect enables it.
    m_deleteButton->Enable(false);
    m_regenerateButton = new wxButton(this, ID_REGENERATE, _("Regenerate"));
    m_endButton = new wxButton(this, ID_END, _("End"));
    for (wxButton* button : {m_deleteButton, m_regenerateButton, m_endButton})
        row->Add(button, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // End is the one way out: Return and Escape both press it.
    m_endButton->SetDefault();
    SetAffirmativeId(ID_END);
    SetEscapeId(ID_END);
}

// Call this before the dialog is shown, since TransferDataToWindow takes the base from m_books and
// the names from keptMostUsed. The incoming keptMostUsed is ignored: it is seeded from *mostUsed,
// so edits here leave the caller's array alone. A null mostUsed gives an empty list and makes
// OnRegenerate do nothing.
void MostFrequentThirdParties::SetRecord(const MostFrequentThirdPartiesDTX& record, BooksHost& books)
{
    m_books = &books;
    m_record.month = record.month;
    m_record.year = record.year;
    m_record.baseFile = record.baseFile;
    m_record.font = record.font;
    m_record.mostUsed = record.mostUsed;
    // Deleted entries leave it and Regenerate refills it.
    m_record.keptMostUsed = record.mostUsed ? *record.mostUsed : wxArrayString();
}

// Rebuilds the box from keptMostUsed, both on opening and after a regeneration.
void MostFrequentThirdParties::ShowList()
{
    m_list->Clear();
    if (!m_record.keptMostUsed.empty())
        m_list->Append(m_record.keptMostUsed);
    FitListBoxToItems(m_list);
    // The box may have a new size, so the dialog is resized and its minimum size set again from
    // the sizer.
    GetSizer()->SetSizeHints(this);
    // Clear dropped the selection, so an index from the previous contents would no longer mean
    // anything.
    m_selectedIndex = wxNOT_FOUND;
}

bool MostFrequentThirdParties::TransferDataToWindow()
{
    // Without a host m_db is null, and both OnDelete and OnRegenerate then return without acting.
    m_db = m_books != nullptr ? m_books->AnnualBase() : nullptr;
    // The list is measured in the font it shows its names in.
    if (m_record.font.IsOk())
        SetFontRecursively(this, m_record.font);
    ShowList();
    // Focus on the list would let wxGTK select its first entry unasked, enabling Delete.
    m_endButton->SetFocus();
    OpenOn(m_endButton);
    return wxDialog::TransferDataToWindow();
}

void MostFrequentThirdParties::OnSelect(wxCommandEvent&)
{
    // wxGTK also reports the selection lost when the list is refilled: that enables nothing.
    m_selectedIndex = m_list->GetSelection();
    if (m_selectedIndex != wxNOT_FOUND)
        m_deleteButton->Enable(true);
}

void MostFrequentThirdParties::OnDelete(wxCommandEvent&)
{
    // The list box's own selection decides: a second press with nothing selected deletes nothing.
    const int index = m_list->GetSelection();
    if (index == wxNOT_FOUND || !m_db)
        return;
    // The name is read before the entry leaves the box, because it is still needed to find the
    // copy in keptMostUsed.
    const wxString name = m_list->GetString(index);
    // The base goes first: when it reports a failure, the box and keptMostUsed still show the
    // entry.
    if (const wxString failure = DeleteMostUsedTier(*m_db, name); !failure.empty()) {
        ShowBaseFailure(wxGetTranslation("Operation failed. Nothing was changed"), failure, this);
        return;
    }
    m_list->Delete(index);
    // The kept list is searched by name, case-sensitively, rather than by the box's index. With A,
    // B, C and B selected, the search gives 1 and A, C remain.
    const int listed = m_record.keptMostUsed.Index(name, true);
    if (listed != wxNOT_FOUND)
        m_record.keptMostUsed.RemoveAt(listed);
    m_list->SetSelection(wxNOT_FOUND);
    m_selectedIndex = wxNOT_FOUND;
}

void MostFrequentThirdParties::OnRegenerate(wxCommandEvent&)
{
    if (!m_db || !m_record.mostUsed)
        return;
    // keptMostUsed is handed over to be refilled in place, so success needs just a redraw from it.
    // On failure the box is left as it was.
    const BaseOutcome regenerated =
        RegenerateMostUsedTiers(m_db, m_record.baseFile, &m_record.keptMostUsed, m_record.month, m_record.year,
                                ProgramToday());
    if (!regenerated) {
        ShowMessage(regenerated.Failure(), this);
        return;
    }
    ShowList();
    ShowMessage(_("The list of most used third party was regenerated"), this);
}
