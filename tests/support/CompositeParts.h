// The composite amount dialog's and its line dialog's controls found as a person finds them: by the
// identifier each carries, the reference shown in place of the field by its name.
#pragma once

#include <wx/button.h>
#include <wx/generic/calctrlg.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include "entry/CompositeAmount.h"
#include "entry/CompositeAmountItem.h"
#include "support/DialogParts.h"

// Looks up the controls of two dialogs once, at construction, and keeps them as plain pointers for
// a test to read and drive. Lookups by identifier go through DialogPart, which records a test
// failure and leaves a null when the identifier is absent or belongs to another kind of control. A
// control created after construction is therefore not picked up. Nothing is owned here, so the
// pointers hold only while the dialog lives.
struct CompositeParts {
    explicit CompositeParts(wxWindow* dialog)
        : reference(DialogPart<wxTextCtrl>(dialog, CompositeAmount::ID_REFERENCE)),
          referenceShown(PartNamed<wxStaticText>(dialog, "referenceShown")),
          credit(DialogPart<wxRadioButton>(dialog, CompositeAmount::ID_CREDIT)),
          debit(DialogPart<wxRadioButton>(dialog, CompositeAmount::ID_DEBIT)),
          total(DialogPart<wxTextCtrl>(dialog, CompositeAmount::ID_TOTAL)),
          add(DialogPart<wxButton>(dialog, CompositeAmount::ID_ADD_AMOUNT)),
          grid(DialogPart<wxGrid>(dialog, CompositeAmount::ID_GRID)),
          ok(DialogPart<wxButton>(dialog, CompositeAmount::ID_OK)),
          cancel(DialogPart<wxButton>(dialog, CompositeAmount::ID_CANCEL))
    {
        // The label is found by name, not through DialogPart, so its check is made here. EXPECT
        // lets construction finish, and the field stays null for a test that goes on to use it.
        EXPECT_NE(referenceShown, nullptr) << "no 'referenceShown' in the composite dialog";
    }

    wxTextCtrl* reference;
    // Both this label and the reference field must exist for construction to pass, so a non-null
    // pointer does not tell which of the two is on screen; IsShown does.
    wxStaticText* referenceShown;
    wxRadioButton* credit;
    wxRadioButton* debit;
    wxTextCtrl* total;
    wxButton* add;
    wxGrid* grid;
    wxButton* ok;
    wxButton* cancel;
};

struct CompositeLineParts {
    // The first lookup already calls through the pointer, so line must not be null. Each lookup
    // uses only that pointer, so none depends on a field set before it.
    explicit CompositeLineParts(wxWindow* line)
        : dateText(DialogPart<wxTextCtrl>(line, CompositeAmountItem::ID_DATE_TEXT)),
          calendar(DialogPart<wxGenericCalendarCtrl>(line, CompositeAmountItem::ID_CALENDAR)),
          thirdPartyText(DialogPart<wxTextCtrl>(line, CompositeAmountItem::ID_THIRD_PARTY_TEXT)),
          thirdPartyList(DialogPart<wxListBox>(line, CompositeAmountItem::ID_THIRD_PARTY_LIST)),
          amountText(DialogPart<wxTextCtrl>(line, CompositeAmountItem::ID_AMOUNT_TEXT)),
          noteText(DialogPart<wxTextCtrl>(line, CompositeAmountItem::ID_NOTE_TEXT)),
          natureText(DialogPart<wxTextCtrl>(line, CompositeAmountItem::ID_NATURE_TEXT)),
          cardText(DialogPart<wxTextCtrl>(line, CompositeAmountItem::ID_CARD_TEXT)),
          ledgerText(DialogPart<wxTextCtrl>(line, CompositeAmountItem::ID_LEDGER_TEXT)),
          splitButton(DialogPart<wxButton>(line, CompositeAmountItem::ID_SPLIT)),
          instrumentText(DialogPart<wxTextCtrl>(line, CompositeAmountItem::ID_INSTRUMENT_TEXT)),
          instrumentList(DialogPart<wxListBox>(line, CompositeAmountItem::ID_INSTRUMENT_LIST)),
          categoryText(DialogPart<wxTextCtrl>(line, CompositeAmountItem::ID_CATEGORY_TEXT)),
          categoryTree(DialogPart<wxTreeCtrl>(line, CompositeAmountItem::ID_CATEGORY_TREE)),
          ok(DialogPart<wxButton>(line, CompositeAmountItem::ID_OK)),
          abandon(DialogPart<wxButton>(line, CompositeAmountItem::ID_ABANDON)),
          remove(DialogPart<wxButton>(line, CompositeAmountItem::ID_DELETE))
    {
    }

    wxTextCtrl* dateText;
    // The generic class, not wxCalendarCtrl: where wxWidgets has a native calendar the two are
    // different classes, and the cast in DialogPart would give null for the native one.
    wxGenericCalendarCtrl* calendar;
    wxTextCtrl* thirdPartyText;
    wxListBox* thirdPartyList;
    wxTextCtrl* amountText;
    wxTextCtrl* noteText;
    wxTextCtrl* natureText;
    wxTextCtrl* cardText;
    wxTextCtrl* ledgerText;
    wxButton* splitButton;
    wxTextCtrl* instrumentText;
    wxListBox* instrumentList;
    wxTextCtrl* categoryText;
    wxTreeCtrl* categoryTree;
    wxButton* ok;
    wxButton* abandon;
    wxButton* remove;
};
