// The banks dialog's controls found as a person finds them: each carries its identifier; and a
// bank's name typed in as a person types it.
#pragma once

#include <wx/button.h>
#include <wx/listctrl.h>
#include <wx/textctrl.h>

#include "refdata/Bank.h"
#include "support/DialogParts.h"
#include "support/RealInput.h"

struct BankParts {
    explicit BankParts(wxWindow* dialog)
        : list(DialogPart<wxListCtrl>(dialog, Bank::ID_LIST)),
          name(DialogPart<wxTextCtrl>(dialog, Bank::ID_NAME)),
          add(DialogPart<wxButton>(dialog, Bank::ID_ADD)),
          modify(DialogPart<wxButton>(dialog, Bank::ID_MODIFY)),
          remove(DialogPart<wxButton>(dialog, Bank::ID_DELETE)),
          finished(DialogPart<wxButton>(dialog, wxID_OK))
    {
    }

    // The name typed key by key over the field's text; returns once the field shows it, its first
    // letter made a capital by the dialog.
    bool TypeName(const wxString& typed) const
    {
        const wxString shown = typed.Left(1).Upper() + typed.Mid(1);
        return TypeIntoUntil(name, typed, [&] { return name->GetValue() == shown; });
    }

    wxListCtrl* list;
    wxTextCtrl* name;
    wxButton* add;
    wxButton* modify;
    wxButton* remove;
    wxButton* finished;
};
