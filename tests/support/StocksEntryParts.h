// The securities transaction dialog's controls found as a person finds them, by the identifier each
// carries: the tests drive and read the dialog's screen, never its members.
#pragma once

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/calctrl.h>
#include <wx/generic/calctrlg.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include "securities/MouvementCT.h"
#include "support/DialogParts.h"

// Keeps no control pointer of its own: each accessor calls the base's Part again, with the
// control's class and an identifier from MouvementCT or wx. The class named must match the control
// the dialog creates.
class StocksEntryParts : public DialogParts {
public:
    explicit StocksEntryParts(const wxWindow& dialog) : DialogParts(dialog, "securities dialog") {}

    wxTextCtrl* DateText() const { return Part<wxTextCtrl>(MouvementCT::ID_DATE_TEXT); }
    // On GTK, wxCalendarCtrl is the native calendar and a different class from the generic one, so
    // the two cannot be swapped here.
    wxGenericCalendarCtrl* Calendar() const { return Part<wxGenericCalendarCtrl>(MouvementCT::ID_CALENDAR); }
    wxButton* AccountToAccountButton() const { return Part<wxButton>(MouvementCT::ID_ACCOUNT_TO_ACCOUNT); }
    wxTextCtrl* ShareText() const { return Part<wxTextCtrl>(MouvementCT::ID_SHARE_TEXT); }
    wxListBox* ShareList() const { return Part<wxListBox>(MouvementCT::ID_SHARE_LIST); }
    wxListBox* OperationList() const { return Part<wxListBox>(MouvementCT::ID_OPERATION_LIST); }
    wxTextCtrl* CategoryText() const { return Part<wxTextCtrl>(MouvementCT::ID_CATEGORY_TEXT); }
    wxBitmapButton* CategoryEditorButton() const { return Part<wxBitmapButton>(MouvementCT::ID_CATEGORY_EDITOR); }
    // CategoryItem and TreeText in TreeParts.h take such a tree, to find an item by its "Main:Sub"
    // name or write out its labels.
    wxTreeCtrl* CategoryTree() const { return Part<wxTreeCtrl>(MouvementCT::ID_CATEGORY_TREE); }
    wxTextCtrl* QuantityText() const { return Part<wxTextCtrl>(MouvementCT::ID_QUANTITY_TEXT); }
    wxTextCtrl* CostText() const { return Part<wxTextCtrl>(MouvementCT::ID_COST_TEXT); }
    wxTextCtrl* FeesText() const { return Part<wxTextCtrl>(MouvementCT::ID_FEES_TEXT); }
    wxTextCtrl* NoteText() const { return Part<wxTextCtrl>(MouvementCT::ID_NOTE_TEXT); }
    // OK and Cancel carry wx's stock identifiers, which other dialogs use too, so they single out
    // a button only within one dialog.
    wxButton* OkButton() const { return Part<wxButton>(wxID_OK); }
    wxButton* CancelButton() const { return Part<wxButton>(wxID_CANCEL); }
};
