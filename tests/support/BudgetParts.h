// The budget editor's and the budget line dialog's controls found as a person finds them, by the
// identifier each carries: the tests drive and read the dialogs' screens, never their members.
#pragma once

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

#include "reports/BudgetManagement.h"
#include "reports/BudgetModification.h"
#include "support/DialogParts.h"

class BudgetEditorParts : public DialogParts {
public:
    explicit BudgetEditorParts(const wxWindow& editor) : DialogParts(editor, "budget editor") {}

    wxGrid* Grid() const { return Part<wxGrid>(BudgetManagement::ID_GRID); }
    wxButton* AddButton() const { return Part<wxButton>(BudgetManagement::ID_ADD_CATEGORY); }
    wxButton* TerminatedButton() const { return Part<wxButton>(wxID_OK); }
};

class BudgetLineParts : public DialogParts {
public:
    explicit BudgetLineParts(const wxWindow& dialog) : DialogParts(dialog, "budget line dialog") {}

    wxStaticText* LineLabel() const { return Part<wxStaticText>(BudgetModification::ID_LINE_LABEL); }
    wxRadioButton* Expenditure() const { return Part<wxRadioButton>(BudgetModification::ID_EXPENDITURE); }
    wxRadioButton* Receipt() const { return Part<wxRadioButton>(BudgetModification::ID_RECEIPT); }
    wxTextCtrl* Amount() const { return Part<wxTextCtrl>(BudgetModification::ID_AMOUNT); }
    wxButton* OkButton() const { return Part<wxButton>(wxID_OK); }
    wxButton* CancelButton() const { return Part<wxButton>(wxID_CANCEL); }
};
