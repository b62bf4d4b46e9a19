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
class wxSQLite3Database;

// The dialog's record. The caller fills it, assigns it into the dialog, shows the dialog and, on
// wxID_OK, reads the results back; the lines as edited come back apart (CompositeEdited). Lists
// are borrowed and only read; the dialog never writes a base.
class CompositeAmountDTX : public wxObject {
public:
    wxSQLite3Database* Db = nullptr;
    // The caller's lines; none: the lines are read from Table.
    const CompositeLines* Lines = nullptr;
    wxString CardColumns; // not empty: the card and ledger columns are shown
    wxString Categorie;   // in: the composite's category; out: the summary's grouped category
    const wxArrayString* Categories = nullptr;
    bool AssociationAccount = false;
    bool Credit = false; // out: Credit was ticked at OK
    const wxArrayString* TermsEnglish = nullptr;
    wxFont Font;
    const wxArrayString* UsedLedgerNumbers = nullptr;
    const wxArrayString* Instruments = nullptr;
    const wxArrayString* Tiers = nullptr;
    wxString Mode; // "New", "Modify" or "DisplayOnly"
    bool Changed = false;
    Money Total; // the composite's amount, shown while it has no line; out: the total of the lines
    wxString Reference;
    wxString DebitCredit; // "C" ticks Credit, "D" Debit
    bool SeparatorComma = true;
    wxString Table = "Mouvements";
    const wxArrayString* TermsDisplay = nullptr;
    int ExerciseStartYear = 0;
    wxString MembershipCategory;
    std::optional<CivilDate> EntryDate; // the entry's date, where a new line starts; none: undated
    bool Deleted = false; // out: the last line was deleted, the composite goes with it

private:
    wxDECLARE_DYNAMIC_CLASS(CompositeAmountDTX);
};
