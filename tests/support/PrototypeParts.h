// The prototype list and the prototype edit dialog's controls found as a person finds them: by the
// identifier each carries.
#pragma once

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include "entry/GestionPrototypes.h"
#include "entry/Prototype.h"
#include "support/DialogParts.h"

// Each of the two structs resolves its dialog's controls through DialogPart when it is built and
// afterwards only holds the pointers. A test therefore builds a new one for each dialog it opens,
// once that dialog has its controls. The dialog owns them, so the pointers must not be used after
// it is destroyed.
struct PrototypeListParts {
    // Any wxWindow is accepted, so the compiler cannot catch the wrong dialog being passed: the
    // identifiers searched for are those of GestionPrototypes.
    explicit PrototypeListParts(wxWindow* dialog)
        : list(DialogPart<wxListCtrl>(dialog, GestionPrototypes::ID_LIST)),
          modify(DialogPart<wxButton>(dialog, GestionPrototypes::ID_MODIFY)),
          remove(DialogPart<wxButton>(dialog, GestionPrototypes::ID_DELETE)),
          finished(DialogPart<wxButton>(dialog, wxID_OK)),
          abandon(DialogPart<wxButton>(dialog, wxID_CANCEL))
    {
    }

    wxListCtrl* list;
    wxButton* modify;
    wxButton* remove;
    // This button and abandon answer to the stock wxID_OK and wxID_CANCEL, unlike modify and
    // remove.
    wxButton* finished;
    wxButton* abandon;
};

struct PrototypeEditParts {
    explicit PrototypeEditParts(wxWindow* dialog)
        : thirdParty(DialogPart<wxTextCtrl>(dialog, Prototype::ID_THIRD_PARTY)),
          instrument(DialogPart<wxChoice>(dialog, Prototype::ID_INSTRUMENT_CHOICE)),
          categoryText(DialogPart<wxTextCtrl>(dialog, Prototype::ID_CATEGORY_TEXT)),
          categoryTree(DialogPart<wxTreeCtrl>(dialog, Prototype::ID_CATEGORY_TREE)),
          bankText(DialogPart<wxTextCtrl>(dialog, Prototype::ID_BANK_TEXT)),
          bankPicker(DialogPart<wxComboBox>(dialog, Prototype::ID_BANK_PICKER)),
          ok(DialogPart<wxButton>(dialog, wxID_OK))
    {
    }

    wxTextCtrl* thirdParty;
    wxChoice* instrument;
    wxTextCtrl* categoryText;
    wxTreeCtrl* categoryTree;
    wxTextCtrl* bankText;
    wxComboBox* bankPicker;
    wxButton* ok;
};
