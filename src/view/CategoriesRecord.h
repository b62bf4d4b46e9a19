// The record of the categories editor: what its callers in every feature fill in, and what it hands back.
#pragma once

#include <wx/arrstr.h>
#include <wx/font.h>
#include <wx/object.h>

class wxSQLite3Database;

class CategoriesDTX : public wxObject {
public:
    CategoriesDTX() = default;

    wxSQLite3Database* annualBase = nullptr;     // borrowed: every statement runs on it
    bool pickMode = false;
    wxSQLite3Database* generalBase = nullptr;    // borrowed: renames reach its membership-fee preference
    bool modified = false;                       // out
    const wxArrayString* annualBaseFiles = nullptr;    // borrowed: the folder's bases, for renames and moves
    const wxArrayString* prototypeBanks = nullptr;     // borrowed, not used
    const wxArrayString* prototypeCategories = nullptr; // borrowed, not used: the opener reads the prototypes again
    const wxArrayString* prototypeInstruments = nullptr; // borrowed, not used
    bool transactionsChanged = false;            // out: stored transactions changed category
    wxString selectedCategory;                   // out: the category added last, or picked at Finished
    wxArrayString* pickedCategories = nullptr;   // borrowed, may be null
    bool pickOnFinish = false;
    wxArrayString* categories = nullptr;         // borrowed: the list shown, kept in step with the base
    wxString dataFolder;                         // not used
    wxFont font;

private:
    wxDECLARE_DYNAMIC_CLASS(CategoriesDTX);
};
