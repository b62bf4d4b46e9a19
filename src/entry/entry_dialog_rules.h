// The entry dialog's decisions that need no window: which fields it shows, what an instrument
// picked from its list stands for, what follows the composite dialog, and the numbers an edit
// reserves before its write.
#pragma once

#include <cstdint>
#include <optional>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "entry/entry_update.h"
#include "entry/repetition.h"
#include "store/money.h"
#include "store/row_day.h"

class wxSQLite3Database;

// The table the entry's rows live in: the pending transactions' or the exercise's.
wxString EntryTable(const wxString& recordTable);

// The words a save or an edit writes into rows and messages, in the interface language.
EntryWords TranslatedEntryWords();
UpdateWords TranslatedUpdateWords();

// Which of the optional fields the dialog shows. Ledger and card numbers belong to professional
// checking accounts that keep them; the bank column to an exercise within one calendar year.
struct EntryFieldsShown {
    bool associationBox = false;
    bool ledger = false;
    bool card = false;
    bool bank = false;
};
EntryFieldsShown FieldsShown(const wxString& accountType, bool ledgerNumbers, bool cardNumbers, int exerciseStartYear,
                             int exerciseEndYear);

// The category tree's width on a screen this wide.
int CategoryTreeWidth(int screenWidth);

// What the dialog reads when it opens on a transaction: the exercise's highest card number, the
// third party's card and the transaction's ledger number, each only when asked for.
struct EntryOpeningQuery {
    wxString tier;
    wxString dateOperationAsStored; // the row's text, even a partial one: bound to find the same row
    Money amount;
    int exerciseStartYear = 0;
    bool fiscalExercise = false; // the highest card number is needed
    bool cardNumbers = false;
    bool ledgerNumbers = false;
};
struct EntryOpening {
    std::optional<int64_t> highestCardNumber;
    bool cardRead = false;
    bool cardFound = false;
    wxString cardStored;
    std::optional<wxString> cardShown;
    bool ledgerRead = false;
    std::optional<wxString> ledger;
};
// Throws wxSQLite3Exception.
EntryOpening ReadEntryOpening(wxSQLite3Database& annualBase, const EntryOpeningQuery& query);

// An instrument picked by its label: the stored name through the record's parallel lists (the
// list box is sorted, so its row number says nothing), and the direction the instrument gives.
struct InstrumentPick {
    wxString instrument;
    std::optional<wxString> debitCredit;
};
InstrumentPick ResolveInstrumentLabel(const wxString& label, const wxArrayString* labels, const wxArrayString& names,
                                      const wxArrayString& sens, const wxArrayString* termsDisplay,
                                      const wxArrayString* termsEnglish);

// What a picked instrument asks of the dialog.
enum class InstrumentRole {
    CardPayment,  // the account's card payment system: a card debit noted with the system's name
    YearEndValue, // a valuation, one each exercise
    UpdateValue,  // a valuation
    Transfer,     // advance or buy-up: money goes to another account, which the user picks
    Plain,
};
InstrumentRole RoleOfInstrument(const wxString& label, const wxString& instrument, const wxString& cardPaymentSystem);

// Why a year-end value cannot be entered (the account already has the exercise's one); nothing
// when it can. Throws wxSQLite3Exception.
std::optional<wxString> YearEndValueRefusal(wxSQLite3Database& annualBase, const wxString& compte);

// The date a picked instrument books the transaction on: a card's deferred debit date, the
// operation date otherwise. Throws wxSQLite3Exception.
RowDay AccountingDateOfPick(wxSQLite3Database& annualBase, const wxString& instrument, const RowDay& dateOperation,
                            const wxString& compte);

// The category shown for a composite in this direction ("D" or "C").
wxString GroupedCategory(const wxString& debitCredit);

// What the entry dialog does once the composite dialog is closed.
enum class CompositeStep {
    CloseEntry,      // every line went from a composite never stored: nothing to keep
    DeleteComposite, // every line went from a stored composite: it goes, and the entry closes
    TakeLines,       // the lines are the entry's amount
    BackToPlain,     // cancelled before any line existed: the entry is a plain transaction again
    Keep,            // cancelled: the entry stays as it was
};
CompositeStep AfterCompositeDialog(bool accepted, bool deleted, bool modifying, bool storedComposite, bool noLines);

// The numbers an edit's new composite lines, repetition copies and new transfer sides (the
// edit's mirrorOrdinals, numbered from its firstMirrorOrdinal) take, reserved in the general base
// before the edit's transaction so that all are written in it. The lines are numbered first.
// Nothing on success; otherwise the cause (empty when there is no general base), and what was not
// yet numbered keeps no number.
std::optional<wxString> ReserveEditOrdinals(wxSQLite3Database* generalBase, CompositeChanges* composite,
                                            RepetitionPlan& repetition, EditedMovementInput* edit = nullptr);
