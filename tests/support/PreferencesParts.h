// The preferences dialog's controls found as a person finds them: by their identifiers, the texts
// that carry none by their names.
#pragma once

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/filepicker.h>
#include <wx/radiobut.h>
#include <wx/spinctrl.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include "settings/Preferences.h"
#include "support/WindowParts.h"

// Looks up the controls of a Preferences dialog once, while it is being constructed, and keeps a
// plain pointer to each for a test to read or act on. Controls with an identifier come through
// PartOf, the two static texts through PartNamed. Nothing is owned here: the controls belong to
// the dialog, so the pointers hold only while it lives, and a control created or replaced later is
// not picked up.
struct PreferencesParts {
    // Build this after the dialog has created its controls. No result is checked here and a lookup
    // can give null, so a test should check a pointer before using it.
    explicit PreferencesParts(const Preferences& dialog)
        : comma(PartOf<wxRadioButton>(&dialog, Preferences::ID_COMMA)),
          point(PartOf<wxRadioButton>(&dialog, Preferences::ID_POINT)),
          dateYmd(PartOf<wxRadioButton>(&dialog, Preferences::ID_DATE_YMD)),
          dateDmy(PartOf<wxRadioButton>(&dialog, Preferences::ID_DATE_DMY)),
          dateMdy(PartOf<wxRadioButton>(&dialog, Preferences::ID_DATE_MDY)),
          folder(PartOf<wxDirPickerCtrl>(&dialog, Preferences::ID_FOLDER)),
          currentFolder(PartNamed<wxStaticText>(&dialog, "currentFolder")),
          removeOriginals(PartOf<wxRadioButton>(&dialog, Preferences::ID_REMOVE_ORIGINALS)),
          days(PartOf<wxTextCtrl>(&dialog, Preferences::ID_DAYS)),
          endOfMonth(PartOf<wxCheckBox>(&dialog, Preferences::ID_END_OF_MONTH)),
          printFontSize(PartNamed<wxStaticText>(&dialog, "printFontSize")),
          futureWarning(PartOf<wxCheckBox>(&dialog, Preferences::ID_FUTURE_WARNING)),
          principalCurrency(PartOf<wxTextCtrl>(&dialog, Preferences::ID_PRINCIPAL_CURRENCY)),
          currencies(PartOf<wxComboBox>(&dialog, Preferences::ID_CURRENCIES)),
          cardSystem(PartOf<wxTextCtrl>(&dialog, Preferences::ID_CARD_SYSTEM)),
          feeTree(PartOf<wxTreeCtrl>(&dialog, Preferences::ID_FEE_TREE)),
          feeCategory(PartOf<wxTextCtrl>(&dialog, Preferences::ID_FEE_CATEGORY)),
          ok(PartOf<wxButton>(&dialog, wxID_OK))
    {
    }

    wxRadioButton* comma;
    wxRadioButton* point;
    wxRadioButton* dateYmd;
    wxRadioButton* dateDmy;
    wxRadioButton* dateMdy;
    wxDirPickerCtrl* folder;
    // Found by a name string, so renaming the control in the dialog still compiles and only the
    // lookup fails.
    wxStaticText* currentFolder;
    wxRadioButton* removeOriginals;
    wxTextCtrl* days;
    wxCheckBox* endOfMonth;
    wxStaticText* printFontSize;
    wxCheckBox* futureWarning;
    wxTextCtrl* principalCurrency;
    wxComboBox* currencies;
    wxTextCtrl* cardSystem;
    wxTreeCtrl* feeTree;
    wxTextCtrl* feeCategory;
    // Found by the stock wxID_OK, not by an identifier of Preferences.
    wxButton* ok;
};
