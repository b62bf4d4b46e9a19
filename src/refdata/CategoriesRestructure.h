// A list of category names edited as a whole and handed back by OK.
#pragma once

#include <wx/arrstr.h>

#include "view/DialogPattern.h"

// A modal list editor and the record that carries its data both ways. The caller fills a record,
// hands it over with SetRecord, runs the dialog and reads the result through Record(), as the
// dialog works on its own copy.
class wxButton;
class wxListBox;
class wxTextCtrl;

class CatgoriesRestructureDTX : public wxObject {
public:
    CatgoriesRestructureDTX() = default;

    // Copying the record copies this pointer and not the list, so the caller's array must still
    // exist when TransferDataToWindow reads it. Null gives an empty list.
    const wxArrayString* categories = nullptr; // borrowed: the list shown first
    wxArrayString restructured;                // out, on OK: the list as the dialog left it
    wxFont font;

private:
    wxDECLARE_DYNAMIC_CLASS(CatgoriesRestructureDTX);
};

class CategoriesRestructure : public PatternDialog {
public:
    enum { ID_DIALOG = 10122, ID_LIST = 10123, ID_NAME = 10124, ID_APPEND = 10125, ID_DELETE = 10126 };

    // Leaves the window uncreated: Create must follow before the controls can be used, as their
    // pointers stay null until then.
    CategoriesRestructure() = default;
    CategoriesRestructure(wxWindow* parent, const wxString& title, wxWindowID id = ID_DIALOG,
                          const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                          long style = PatternDialogStyle);
    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position, const wxSize& size,
                long style);

    CatgoriesRestructureDTX& Record() { return m_record; }
    void SetRecord(const CatgoriesRestructureDTX& record) { m_record = record; }

    bool TransferDataToWindow() override;

private:
    // The controls are children of the dialog, which destroys them with itself.
    wxListBox* m_list = nullptr;
    wxTextCtrl* m_name = nullptr;
    wxButton* m_appendButton = nullptr;
    wxButton* m_deleteButton = nullptr;

    void CreateControls();
    void OnSelect(wxCommandEvent& event);
    void OnAppend(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);

    CatgoriesRestructureDTX m_record;

    wxDECLARE_DYNAMIC_CLASS(CategoriesRestructure);
    wxDECLARE_EVENT_TABLE();
};
