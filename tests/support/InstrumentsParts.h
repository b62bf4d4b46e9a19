// The payment instruments dialog's controls found as a person finds them: by their identifiers, the
// type boxes by the type's name they show.
#pragma once

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/translation.h>

#include "refdata/Instruments.h"
#include "support/DialogParts.h"

struct InstrumentsParts {
    explicit InstrumentsParts(wxWindow* dialog)
        : dialog(dialog),
          list(DialogPart<wxListBox>(dialog, Instruments::ID_LIST)),
          name(DialogPart<wxTextCtrl>(dialog, Instruments::ID_NAME)),
          debit(DialogPart<wxRadioButton>(dialog, Instruments::ID_DEBIT)),
          credit(DialogPart<wxRadioButton>(dialog, Instruments::ID_CREDIT)),
          displayYes(DialogPart<wxRadioButton>(dialog, Instruments::ID_DISPLAY_YES)),
          displayNo(DialogPart<wxRadioButton>(dialog, Instruments::ID_DISPLAY_NO)),
          add(DialogPart<wxButton>(dialog, Instruments::ID_ADD)),
          modify(DialogPart<wxButton>(dialog, Instruments::ID_MODIFY)),
          remove(DialogPart<wxButton>(dialog, Instruments::ID_DELETE)),
          ok(DialogPart<wxButton>(dialog, wxID_OK))
    {
    }

    // The box of that (English) account type, shown under its name in the interface language; null
    // when the base lists no such type.
    wxCheckBox* TypeBox(const wxString& englishType) const
    {
        return LabelledPart<wxCheckBox>(dialog, wxGetTranslation(englishType));
    }

    wxWindow* dialog;
    wxListBox* list;
    wxTextCtrl* name;
    wxRadioButton* debit;
    wxRadioButton* credit;
    wxRadioButton* displayYes;
    wxRadioButton* displayNo;
    wxButton* add;
    wxButton* modify;
    wxButton* remove;
    wxButton* ok;
};
