// The choice of one main category from a list, shown as a tree under a hidden root.
#pragma once

#include <wx/arrstr.h>
#include <wx/font.h>

#include "view/DialogPattern.h"

class wxButton;
class wxTreeCtrl;
class wxTreeEvent;

class SelectCategoryDTX : public wxObject {
public:
    SelectCategoryDTX() = default;
    ~SelectCategoryDTX() override = default;

    wxString selectedCategory;               // out: the label of the chosen item
    wxFont font;
    int positionX = -1;                      // -1 keeps the position given at creation
    const wxArrayString* mainCategories = nullptr; // borrowed
    wxString title;                          // when not empty, replaces the caption

private:
    wxDECLARE_DYNAMIC_CLASS(SelectCategoryDTX);
};

class SelectCategory : public PatternDialog {
public:
    enum { ID_SELECT_CATEGORY = 10542, ID_TREE = 10543 };

    SelectCategory() = default;
    SelectCategory(wxWindow* parent, const wxString& caption, const wxSize& size = wxSize(400, 300));
    bool Create(wxWindow* parent, const wxString& caption, const wxSize& size);

    // The caller copies the fields in one by one before ShowModal, and back after it.
    SelectCategoryDTX& Record() { return m_record; }

    bool TransferDataToWindow() override;

private:
    void CreateControls();
    void OnSelectionChanged(wxTreeEvent& event);
    void OnOk(wxCommandEvent& event);

    SelectCategoryDTX m_record;
    wxTreeCtrl* m_tree = nullptr;
    wxButton* m_okButton = nullptr;

    wxDECLARE_DYNAMIC_CLASS(SelectCategory);
    wxDECLARE_EVENT_TABLE();
};
