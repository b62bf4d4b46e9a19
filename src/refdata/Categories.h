// The categories editor: the two-level category tree kept, or browsed to pick a category.
#pragma once

#include <wx/arrstr.h>
#include <wx/font.h>
#include <wx/treebase.h>

#include "view/BooksHost.h"
#include "view/CategoriesRecord.h"
#include "view/DialogPattern.h"

class wxButton;
class wxMouseEvent;
class wxSQLite3Database;
class wxStaticText;
class wxTextCtrl;
class wxTreeCtrl;
class wxTreeEvent;

class Categories : public PatternDialog {
public:
    enum {
        ID_CATEGORIES = 10137,
        ID_TREE = 10138,
        ID_NEW_ITEM = 10139,
        ID_ORIGINAL_ITEM = 10140,
        ID_ADD = 10141,
        ID_RENAME = 10142,
        ID_MOVE = 10143,
        ID_DELETE = 10144
    };

    Categories() = default;
    Categories(wxWindow* parent, const wxString& title);
    bool Create(wxWindow* parent, const wxString& title);

    CategoriesDTX& Record() { return m_record; }
    // The host is borrowed: it outlives the dialog.
    void SetRecord(const CategoriesDTX& record, BooksHost& books)
    {
        m_record = record;
        m_books = &books;
    }

    bool TransferDataToWindow() override;

private:
    void CreateControls();
    void UpdateButtons();
    void OnSelectionChanged(wxTreeEvent& event);
    void OnItemRightClick(wxTreeEvent& event);
    void OnNewItemText(wxCommandEvent& event);
    void OnAdd(wxCommandEvent& event);
    void OnRename(wxCommandEvent& event);
    void OnMove(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnFinished(wxCommandEvent& event);
    void OnTreeDoubleClick(wxMouseEvent& event);
    // Fills the tree from the record's list and selects the item of fullName (the root when absent).
    void Refill(const wxString& fullName = wxString());
    // Widens the tree to its longest name, within the screen.
    void FitTree();
    wxTreeItemId FindCategoryItem(const wxString& fullName) const;
    void HidePickerControls();
    wxString SelectedParentLabel() const;
    // The editor's own copy of the list shown; null when no list was given.
    wxArrayString* Kept() { return m_record.keptCategories ? &*m_record.keptCategories : nullptr; }

    CategoriesDTX m_record;
    wxTreeCtrl* m_tree = nullptr;
    wxStaticText* m_instruction = nullptr;
    wxStaticText* m_attachmentLabel = nullptr;
    wxStaticText* m_originalLabel = nullptr;
    wxTextCtrl* m_originalText = nullptr;
    wxStaticText* m_newLabel = nullptr;
    wxTextCtrl* m_newItemText = nullptr;
    wxButton* m_addButton = nullptr;
    wxButton* m_renameButton = nullptr;
    wxButton* m_moveButton = nullptr;
    wxButton* m_deleteButton = nullptr;
    wxButton* m_finishedButton = nullptr;
    wxButton* m_abandonButton = nullptr;
    BooksHost* m_books = nullptr;
    wxSQLite3Database* m_annualBase = nullptr;
    wxSQLite3Database* m_generalBase = nullptr;
    wxTreeItemId m_root;
    wxTreeItemId m_selected;
    wxTreeItemId m_parent;
    wxString m_selectedName;
    bool m_capitalised = false;
    bool m_renameArmed = false;
    bool m_modified = false;
    wxFont m_largerFont;

    wxDECLARE_DYNAMIC_CLASS(Categories);
    wxDECLARE_EVENT_TABLE();
};

// The editor over parent on the record, as the windows of other features open it; false when
// abandoned, else the record holds what the editor hands back.
bool RunCategoriesEditor(wxWindow* parent, BooksHost& books, CategoriesDTX& record);
