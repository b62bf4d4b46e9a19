// The main-category chooser: OK stays disabled until an item is selected.
#include "refdata/SelectCategory.h"

#include <wx/button.h>
#include <wx/icon.h>
#include <wx/sizer.h>
#include <wx/treectrl.h>

#include "view/AccountsPictures.h"
#include "view/CategoryTree.h"

wxIMPLEMENT_DYNAMIC_CLASS(SelectCategoryDTX, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(SelectCategory, PatternDialog);

wxBEGIN_EVENT_TABLE(SelectCategory, PatternDialog)
    EVT_TREE_SEL_CHANGED(SelectCategory::ID_TREE, SelectCategory::OnSelectionChanged)
    EVT_BUTTON(wxID_OK, SelectCategory::OnOk)
    EVT_BUTTON(wxID_CANCEL, PatternDialog::OnCancelEnd)
wxEND_EVENT_TABLE()

SelectCategory::SelectCategory(wxWindow* parent, const wxString& caption, const wxSize& size)
{
    // The result of Create is not passed on here. The default constructor followed by Create lets
    // a caller see a failure.
    Create(parent, caption, size);
}

// Builds the window first, since the controls need it as their parent, then the controls, the icon
// and FinishCreation. Returns false before any control exists when the window cannot be created.
bool SelectCategory::Create(wxWindow* parent, const wxString& caption, const wxSize& size)
{
    if (!CreatePatternDialog(parent, ID_SELECT_CATEGORY, caption, wxDefaultPosition, size, PatternDialogStyle))
        return false;
    CreateControls();
    if (const char* const* icon = FindAccountsPicture("ecb32.xpm"))
        SetIcon(wxIcon(icon));
    FinishCreation();
    return true;
}

void SelectCategory::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    m_tree = new wxTreeCtrl(this, ID_TREE, wxDefaultPosition, wxSize(200, 200),
                            wxTR_HIDE_ROOT | wxTR_HAS_BUTTONS | wxTR_SINGLE);
    column->Add(m_tree, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* buttons = new wxStdDialogButtonSizer;
    m_okButton = new wxButton(this, wxID_OK, _("&OK"));
    // Nothing is selected yet; OnSelectionChanged opens the button.
    m_okButton->Enable(false);
    m_okButton->SetDefault();
    buttons->AddButton(m_okButton);
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
    buttons->Realize();
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
}

// Runs as the dialog is shown, so the record must be filled before ShowModal. Fields left at their
// defaults change nothing: an invalid font, an empty title, a position of -1.
bool SelectCategory::TransferDataToWindow()
{
    if (m_record.font.IsOk())
        SetFontRecursively(this, m_record.font);
    if (!m_record.title.empty())
        SetTitle(m_record.title);
    // With wxSIZE_USE_EXISTING the -1 arguments keep the present y, width and height, so the
    // dialog just moves sideways.
    if (m_record.positionX != -1)
        SetSize(m_record.positionX, -1, -1, -1, wxSIZE_USE_EXISTING);
    FillCategoryTree(m_tree, wxEmptyString, m_record.mainCategories);
    return wxDialog::TransferDataToWindow();
}

void SelectCategory::OnSelectionChanged(wxTreeEvent&)
{
    const wxTreeItemId item = m_tree->GetSelection();
    // The hidden root can still be reported as the selection, and it is no category.
    m_okButton->Enable(item.IsOk() && item != m_tree->GetRootItem());
}

void SelectCategory::OnOk(wxCommandEvent&)
{
    const wxTreeItemId item = m_tree->GetSelection();
    // Same test as in OnSelectionChanged, so a press without a category leaves the dialog open and
    // the record untouched.
    if (!item.IsOk() || item == m_tree->GetRootItem())
        return;
    m_record.selectedCategory = m_tree->GetItemText(item);
    EndModal(wxID_OK);
}
