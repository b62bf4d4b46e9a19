// The record of the composite amount dialog: what its callers in every feature fill in, and what it
// hands back.
#pragma once

#include <wx/arrstr.h>
#include <wx/font.h>
#include <wx/object.h>

class CompositeLines;
class wxSQLite3Database;

// The dialog's record. The caller fills it, assigns it into the dialog, shows the dialog and, on
// wxID_OK, reads the results back. Lists are borrowed; the dialog never writes a base.
class CompositeAmountDTX : public wxObject {
public:
    wxSQLite3Database* Db = nullptr;
    // The caller's lines, replaced by the edited ones on OK; none: the lines are read from Table.
    CompositeLines* Lines = nullptr;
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
    wxString Total; // as shown; out: the total of the lines
    wxString Reference;
    wxString DebitCredit; // "C" ticks Credit, "D" Debit
    bool SeparatorComma = true;
    wxString Table = "Mouvements";
    const wxArrayString* TermsDisplay = nullptr;
    int ExerciseStartYear = 0;
    wxString MembershipCategory;
    wxString EntryDate; // the entry's date, day first as the lines write it: where a new line starts
    bool Deleted = false; // out: the last line was deleted, the composite goes with it

private:
    wxDECLARE_DYNAMIC_CLASS(CompositeAmountDTX);
};
