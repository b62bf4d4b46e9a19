// The record of the composite amount dialog: what its callers in every feature fill in, and what it
// hands back.
#pragma once

#include <optional>

#include <wx/arrstr.h>
#include <wx/font.h>
#include <wx/object.h>

#include "store/civil_dates.h"
#include "store/money.h"

class CompositeLines;

// The lists a composite's dialogs offer, borrowed from the caller and only read.
struct CompositeLists {
    const wxArrayString* categories = nullptr;
    const wxArrayString* thirdParties = nullptr;
    const wxArrayString* instruments = nullptr; // as shown; their stored terms through the term pairs
    const wxArrayString* usedLedgerNumbers = nullptr;
    const wxArrayString* termsDisplay = nullptr;
    const wxArrayString* termsEnglish = nullptr;
};

enum class CompositeMode { New, Modify, DisplayOnly };

// What the composite dialog is opened on, filled by its caller; the dialog only reads it and never
// writes a base, which it asks of the books it is given. What it hands back comes in its result
// (CompositeEdited).
class CompositeAmountDTX : public wxObject {
public:
    // The caller's lines; none: the lines are read from table.
    const CompositeLines* lines = nullptr;
    wxString table = "Mouvements";
    CompositeMode mode = CompositeMode::New;

    // The composite as its entry holds it.
    wxString reference;
    wxString category;
    wxString debitCredit; // "C" ticks Credit, "D" Debit
    Money total;          // shown while it has no line
    std::optional<CivilDate> entryDate; // where a new line starts; none: undated

    wxFont font;
    bool commaSeparator = true;
    bool associationAccount = false;
    int exerciseStartYear = 0;
    wxString membershipCategory;
    CompositeLists lists;

private:
    wxDECLARE_DYNAMIC_CLASS(CompositeAmountDTX);
};
