/*
 * Shows a list of category names that can be extended and shortened, then copied whole into the
 * record when OK is pressed. TransferDataToWindow fills the list from the record's borrowed array,
 * so the record has to be set before the dialog is shown. From then on the list box is the working
 * copy: Append and Delete change only its rows, and the array given is left untouched. OnOk reads
 * the rows back, while Cancel leaves the record's output as it was.
 */
#include "refdata/CategoriesRestructure.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/textctrl.h>

wxIMPLEMENT_DYNAMIC_CLASS(CatgoriesRestructureDTX, wxObject);

wxIMPLEMENT_DYNAMIC_CLASS(CategoriesRestructure, PatternDialog);

wxBEGIN_EVENT_TABLE(CategoriesRestructure, PatternDialog)
    EVT_LISTBOX(CategoriesRestructure::ID_LIST, CategoriesRestructure::OnSelect)
    EVT_BUTTON(CategoriesRestructure::ID_APPEND, CategoriesRestructure::OnAppend)
    EVT_BUTTON(CategoriesRestructure::ID_DELETE, CategoriesRestructure::OnDelete)
    EVT_BUTTON(wxID_OK, CategoriesRestructure::OnOk)
    EVT_BUTTON(wxID_CANCEL, PatternDialog::OnCancelEnd)
wxEND_EVENT_TABLE()

CategoriesRestructure::CategoriesRestructure(wxWindow* parent, const wxString& title, wxWindowID id,
                                             const wxPoint& position, const wxSize& size, long style)
{
    // The constructor takes the title before the id and Create takes the id first, so the
    // arguments change places here.
    Create(parent, id, title, position, size, style);
}

bool CategoriesRestructure::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                                   const wxSize& size, long style)
{
    // Stops before any control is made, since the controls need an existing window as parent.
    if (!CreatePatternDialog(parent, id, title, position, size, style))
        return false;
    CreateControls();
    FinishCreation();
    return true;
}

void CategoriesRestructure::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    m_list = new wxListBox(this, ID_LIST, wxDefaultPosition, wxSize(240, 220), wxArrayString(), wxLB_SINGLE);
    column->Add(m_list, 1, wxEXPAND | wxALL, 5);
    m_name = new wxTextCtrl(this, ID_NAME, wxEmptyString, wxDefaultPosition, wxSize(240, -1));
    column->Add(m_name, 0, wxEXPAND | wxALL, 5);
    auto* edit = new wxBoxSizer(wxHORIZONTAL);
    column->Add(edit, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_appendButton = new wxButton(this, ID_APPEND, _("Append"));
    m_deleteButton = new wxButton(this, ID_DELETE, _("Delete"));
    edit->Add(m_appendButton, 0, wxALL, 5);
    edit->Add(m_deleteButton, 0, wxALL, 5);
    auto* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_OK, _("&OK")));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
    buttons->Realize();
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
}

bool CategoriesRestructure::TransferDataToWindow()
{
    if (m_record.font.IsOk())
        SetFont(m_record.font);
    m_list->Clear();
    // A null pointer means no list was given, and the dialog then opens with no rows.
    if (m_record.categories)
        m_list->Append(*m_record.categories);
    Fit();
    Layout();
    return wxDialog::TransferDataToWindow();
}

// Only the part before the first colon goes to the name box: "Food:Bread" gives "Food", and a name
// with no colon comes over whole. The row itself keeps its full text.
void CategoriesRestructure::OnSelect(wxCommandEvent&)
{
    m_name->SetValue(m_list->GetStringSelection().BeforeFirst(':'));
}

// The list box is unsorted, so the new name becomes the last row and comes last in the result.
// Text taken over by OnSelect is added as a further row and does not replace the selected one.
void CategoriesRestructure::OnAppend(wxCommandEvent&)
{
    m_list->Append(m_name->GetValue());
    m_name->Clear();
}

void CategoriesRestructure::OnDelete(wxCommandEvent&)
{
    const int selected = m_list->GetSelection();
    // Without a selection the index is -1, which the cast would turn into a huge row number, hence
    // the test first.
    if (selected != wxNOT_FOUND)
        m_list->Delete(static_cast<unsigned>(selected));
}

void CategoriesRestructure::OnOk(wxCommandEvent&)
{
    // The record may arrive with names already in its output, and they must not mix with the rows
    // copied below.
    m_record.restructured.clear();
    for (unsigned i = 0; i < m_list->GetCount(); ++i)
        m_record.restructured.Add(m_list->GetString(i));
    EndModal(wxID_OK);
}
