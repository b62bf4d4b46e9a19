// The general ledger dialog's controls found as a person finds them, by the identifier each carries:
// the tests drive and read the dialog's screen, never its members.
#pragma once

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/grid.h>
#include <wx/radiobut.h>

#include "reports/GrandLivre.h"
#include "support/DialogParts.h"

class LedgerParts : public DialogParts {
public:
    explicit LedgerParts(const wxWindow& dialog) : DialogParts(dialog, "general ledger") {}

    wxRadioButton* CurrentExercise() const { return Part<wxRadioButton>(GrandLivre::ID_CURRENT_EXERCISE); }
    wxChoice* StartYear() const { return Part<wxChoice>(GrandLivre::ID_START_YEAR); }
    wxChoice* StartMonth() const { return Part<wxChoice>(GrandLivre::ID_START_MONTH); }
    wxChoice* EndYear() const { return Part<wxChoice>(GrandLivre::ID_END_YEAR); }
    wxChoice* EndMonth() const { return Part<wxChoice>(GrandLivre::ID_END_MONTH); }
    wxButton* GenerateButton() const { return Part<wxButton>(GrandLivre::ID_GENERATE); }
    wxGrid* Grid() const { return Part<wxGrid>(GrandLivre::ID_GRID); }
    wxButton* ExcelButton() const { return Part<wxButton>(GrandLivre::ID_EXCEL); }
    wxButton* FinishedButton() const { return Part<wxButton>(GrandLivre::ID_FINISHED); }
};
