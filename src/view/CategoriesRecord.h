// The record of the categories editor: what its callers in every feature fill in, and what it hands back.
#pragma once

#include <optional>

#include <wx/arrstr.h>
#include <wx/font.h>
#include <wx/object.h>

class CategoriesDTX : public wxObject {
public:
    CategoriesDTX() = default;

    bool pickMode = false;
    bool modified = false;                       // out
    const wxArrayString* annualBaseFiles = nullptr;    // borrowed: the folder's bases, for renames and moves
    const wxArrayString* prototypeBanks = nullptr;     // borrowed, not used
    const wxArrayString* prototypeCategories = nullptr; // borrowed, not used: the opener reads the prototypes again
    const wxArrayString* prototypeInstruments = nullptr; // borrowed, not used
    bool transactionsChanged = false;            // out: stored transactions changed category
    wxString selectedCategory;                   // out: the category added last, or picked at Finished
    wxArrayString pickedCategories;              // out: the categories added, then the main one picked at Finished
    bool pickOnFinish = false;
    const wxArrayString* categories = nullptr;   // in: the list shown
    // out: the list shown, sorted and kept in step with the base by every change, Abandon or not;
    // none when the editor was not shown
    std::optional<wxArrayString> keptCategories;
    wxString dataFolder;                         // not used
    wxFont font;

private:
    wxDECLARE_DYNAMIC_CLASS(CategoriesDTX);
};
