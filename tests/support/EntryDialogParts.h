// The transaction entry dialog's controls found as a person finds them: by the identifier each
// carries, a label by its name, never through the dialog's members.
#pragma once

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/generic/calctrlg.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include "entry/MouvementCC.h"
#include "support/DialogParts.h"
#include "support/WindowParts.h"

// Finds a control of the entry dialog afresh at each call and hands back a plain pointer to it.
// The object keeps nothing but a reference to the dialog; the public accessors pass an identifier
// to Part or a name to Named, and both record a test failure and return null when the control is
// not found as the kind asked for. Because nothing is cached, a control created later is found by
// the next call, and a missing one fails again at each call.
class EntryDialogParts {
public:
    explicit EntryDialogParts(MouvementCC& dialog) : dialog_(dialog) {}

    wxTextCtrl* DateText() const { return Part<wxTextCtrl>(MouvementCC::ID_DATE_TEXT); }
    // The line under the date that says why a typed date is refused.
    wxStaticText* HintText() const { return Named<wxStaticText>("dateHint"); }
    wxGenericCalendarCtrl* Calendar() const { return Part<wxGenericCalendarCtrl>(MouvementCC::ID_CALENDAR); }
    wxButton* TransferButton() const { return Part<wxButton>(MouvementCC::ID_TRANSFER_BUTTON); }
    // Asks for the bitmap kind: a plain wxButton under this identifier would count as missing,
    // whereas an accessor asking for wxButton would also accept a bitmap button, which derives
    // from it.
    wxBitmapButton* ThirdPartyLetter() const { return Part<wxBitmapButton>(MouvementCC::ID_THIRD_PARTY_LETTER); }
    wxTextCtrl* ThirdPartyText() const { return Part<wxTextCtrl>(MouvementCC::ID_THIRD_PARTY_TEXT); }
    wxListBox* MostUsedList() const { return Part<wxListBox>(MouvementCC::ID_MOST_USED_LIST); }
    wxTextCtrl* AmountText() const { return Part<wxTextCtrl>(MouvementCC::ID_AMOUNT_TEXT); }
    wxButton* CompositeButton() const { return Part<wxButton>(MouvementCC::ID_COMPOSITE_BUTTON); }
    wxCheckBox* StatementCheck() const { return Part<wxCheckBox>(MouvementCC::ID_STATEMENT_CHECK); }
    wxStaticBox* AssociationBox() const { return Part<wxStaticBox>(MouvementCC::ID_ASSOCIATION_BOX); }
    wxTextCtrl* LedgerText() const { return Part<wxTextCtrl>(MouvementCC::ID_LEDGER_TEXT); }
    wxTextCtrl* CardText() const { return Part<wxTextCtrl>(MouvementCC::ID_CARD_TEXT); }
    wxTextCtrl* NoteText() const { return Part<wxTextCtrl>(MouvementCC::ID_NOTE_TEXT); }
    wxButton* RepetitionButton() const { return Part<wxButton>(MouvementCC::ID_REPETITION_BUTTON); }
    wxTextCtrl* InstrumentText() const { return Part<wxTextCtrl>(MouvementCC::ID_INSTRUMENT_TEXT); }
    wxListBox* InstrumentList() const { return Part<wxListBox>(MouvementCC::ID_INSTRUMENT_LIST); }
    wxBitmapButton* CategoryLetter() const { return Part<wxBitmapButton>(MouvementCC::ID_CATEGORY_LETTER); }
    wxTextCtrl* CategoryText() const { return Part<wxTextCtrl>(MouvementCC::ID_CATEGORY_TEXT); }
    wxBitmapButton* AddCategoryButton() const { return Part<wxBitmapButton>(MouvementCC::ID_ADD_CATEGORY); }
    wxTreeCtrl* CategoryTree() const { return Part<wxTreeCtrl>(MouvementCC::ID_CATEGORY_TREE); }
    wxTextCtrl* BankText() const { return Part<wxTextCtrl>(MouvementCC::ID_BANK_TEXT); }
    wxListBox* BankList() const { return Part<wxListBox>(MouvementCC::ID_BANK_LIST); }
    wxGrid* DetailGrid() const { return Part<wxGrid>(MouvementCC::ID_DETAIL_GRID); }
    wxButton* OkButton() const { return Part<wxButton>(wxID_OK); }
    wxButton* CancelButton() const { return Part<wxButton>(wxID_CANCEL); }

private:
    template <class Control>
    Control* Part(int id) const
    {
        // DialogPart takes a non-const window; this compiles in a const method because constness
        // does not reach through a reference member.
        return DialogPart<Control>(&dialog_, id);
    }
    template <class Control>
    Control* Named(const char* name) const
    {
        Control* control = PartNamed<Control>(&dialog_, name);
        // EXPECT and not ASSERT, which can only be used in a function returning void. The null is
        // still returned, so a caller that uses it unchecked would crash after the failure is
        // recorded.
        EXPECT_NE(control, nullptr) << "no '" << name << "' in the entry dialog";
        return control;
    }

    // Not owned: the dialog must outlive this object. Copies refer to the same dialog, and the
    // reference makes the class unassignable.
    MouvementCC& dialog_;
};

// The entry dialog's controls, for a test that reaches one or two of them in a line.
inline EntryDialogParts EntryParts(MouvementCC& dialog)
{
    // The returned object may be a temporary, as in EntryParts(dialog).OkButton(): the pointer
    // obtained belongs to the dialog's window tree, so it stays usable after the temporary is
    // gone.
    return EntryDialogParts(dialog);
}
