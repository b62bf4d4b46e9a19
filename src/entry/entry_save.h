// Saving a new transaction of a current account: the row, its transfer mirror, the anticipated
// membership fee, a composite's summary and lines, new third party, bank and prototype, in one
// transaction of the annual base with its numbers reserved first.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "store/civil_dates.h"
#include "store/money.h"
#include "store/later_bases.h"
#include "store/money_rows.h"

class wxSQLite3Database;
struct EntryListCopies;
struct RepetitionPlan;

// Where a row of a given date goes.
enum class EntryPlacement {
    Mouvements, // inside the displayed exercise
    Pending,    // after it: MouvementsEnAttente
    Refused,    // before it: another exercise's base must be opened
};

EntryPlacement PlaceByDate(const CivilDate& dateOperation, int startYear, int startMonth, int endYear, int endMonth);

// The credited side of an account-to-account transfer.
struct TransferCounterpart {
    wxString compte;     // the credited account
    wxString instrument; // "Transfer received"
    wxString tier;       // the debited account
    wxString categorie;
};

// One detail line of a composite amount, as the composite dialog hands it over.
struct CompositeLine {
    CivilDate date;
    wxString tier;
    wxString instrument;   // stored English name
    Money amount;
    wxString categorie;
    wxString ledgerNumber; // empty: "0"
    wxString cardNumber;   // empty: none
    wxString mark;
    wxString nature = kNatureDetail; // Detail, Multi (a split line, whole) or Split (one half)
    wxString noteDetail;        // the line's own note
};

// A row or a composite's line naming an account of the base under a transfer's instrument or
// category is one side of a transfer: only the set-up, which writes the other side, may write it. The
// rule of a plain row and of a composite's line alike. A database error propagates.
bool NamesAccountUnderTransfer(wxSQLite3Database& annualBase, const wxString& tier, const wxString& instrument,
                               const wxString& categorie);

// The third party of the first line the rule above refuses; nothing when every line may be written.
std::optional<wxString> LineNamingAccountUnderTransfer(wxSQLite3Database& annualBase,
                                                       const std::vector<CompositeLine>& lines);

// What every line written for one composite shares.
struct CompositeLineContext {
    wxString table = "Mouvements";
    wxString compte;
    wxString debitCredit;
    wxString rapprochement;
    wxString reference;          // the composite's note
    int startYear = 0, endYear = 0, endMonth = 12;
    wxString membershipCategory; // preference CategorieCotisation
    wxString anticipatedFee = "Anticipated fee";
};

// How many transaction numbers writing the line takes (its anticipated fee takes one more).
int CompositeLineOrdinalCount(const CompositeLine& line, const CompositeLineContext& context);
// Writes one line, its anticipated fee when due, and its third party's row and card number; take
// hands out the numbers reserved beforehand. Returns true when the third party's row was added.
// Database errors propagate: the caller's transaction rolls back.
bool InsertCompositeLine(wxSQLite3Database& base, const CompositeLine& line, const CompositeLineContext& context,
                         const std::function<wxString()>& take);

// The translated words the save compares with or writes.
struct EntryWords {
    wxString membershipFee = "Membership Fee";
    wxString anticipatedFee = "Anticipated fee";
    wxString recordedValue = "Recorded value: ";
};

// The exercise the new row is saved in.
struct NewMovementExercise {
    bool fiscal = false;
    int startYear = 0, startMonth = 1, endYear = 0, endMonth = 12;
    int64_t highestCardNumber = 0; // of the exercise's year
    // The bases of later exercises that exist: a pending row dated in one goes there in the same
    // transaction (LaterExerciseBases).
    std::vector<ExerciseBase> laterBases;
    wxString yearText; // the displayed exercise
};

// The dialog's field texts.
struct NewMovementFields {
    wxString thirdPartyText;
    Money amount;                  // as the amount field reads
    wxString categoryText;
    wxString ledgerText;
    wxString cardText;
    wxString bankText;
    wxString noteText;
};

// Everything the save reads: the record's columns and exercise, and the dialog's field texts.
struct NewMovementInput {
    wxString compte;
    wxString accountType;
    wxString instrument;           // stored English name of the chosen instrument
    CivilDate dateOperation;
    CivilDate dateComptabilisation;
    wxString note;                 // the record's Note before the save
    wxString noteDetail;
    wxString debitCredit;          // kept when the instrument has no direction
    bool statementView = false;
    bool separatorComma = true;
    NewMovementExercise exercise;
    wxString membershipCategory;   // preference CategorieCotisation
    NewMovementFields fields;

    bool ledgerNumberChanged = false;
    bool noMatch = false;          // the third party is new
    bool compositeMode = false;
    std::optional<TransferCounterpart> transfer;
    std::vector<CompositeLine> compositeLines; // a composite amount when not empty
    const RepetitionPlan* repetition = nullptr; // copies chosen in the Repetition dialog, written with the row
};

// The lists the save reads; it changes none of them.
struct EntryLists {
    const wxArrayString* tiers = nullptr;
    const wxArrayString* banks = nullptr;
    const wxArrayString* usedLedgerNumbers = nullptr;
    const wxArrayString* instrumentNames = nullptr;
    const wxArrayString* instrumentSens = nullptr;
    const wxArrayString* termsDisplay = nullptr;
    const wxArrayString* termsEnglish = nullptr;
    const wxArrayString* prototypeTiers = nullptr;
    const wxArrayString* prototypeInstruments = nullptr;
    const wxArrayString* prototypeCategories = nullptr;
    const wxArrayString* prototypeBanks = nullptr;
};

// What a committed save added that the lists it read did not hold, and what the entry dialog
// changed in them while open, for its caller to keep.
struct EntryListAdditions {
    wxArrayString tiers;                 // in the order met; the list read may hold none of them
    std::optional<wxString> bank;
    std::optional<wxString> ledgerNumber;
    struct Prototype {
        wxString tier, instrument, categorie, bank;
    };
    std::optional<Prototype> prototype;
    // The categories as the dialog left them: the categories editor or a valuation's category
    // changed them.
    std::optional<wxArrayString> categories;
    // The most-used third parties as the dialog left them: one was deleted.
    std::optional<wxArrayString> mostUsedTiers;
};

// The names join the caller's own lists: third parties and banks sorted, once each; the rest at
// the end. The lists changed while the dialog was open are taken as it left them.
void KeepEntryAdditions(const EntryListAdditions& added, EntryListCopies& lists, wxArrayString& usedLedgerNumbers);

enum class EntrySaveOutcome {
    Saved,
    LedgerRefused,      // the taken ledger number was not to be used: nothing written, stay open
    DateBeforeExercise, // nothing written, stay open
    TransferNotSetUp,   // an account named under a transfer's instrument or category, no set-up: nothing written
    LineNamesAccount,   // a composite's line names an account so (tier): nothing written, stay open
    OrdinalFailure,     // no numbers: nothing written
    DatabaseError,      // rolled back: nothing written
};

// How many of a repetition's copies went into one base.
struct CopiesInBase {
    wxString yearText; // the exercise of the base
    int copies = 0;
};

// Where each copy the plan writes lies: the displayed base (yearText) unless its date falls in one of
// the later bases, in the order of the bases, those with no copy left out.
std::vector<CopiesInBase> PlaceRepetitionCopies(const RepetitionPlan& plan, const wxString& yearText,
                                                const std::vector<ExerciseBase>& laterBases);

// What the person is told of the copies written: how many, and in which base when any went to
// another than the displayed one. Empty when none was written.
wxString RepetitionWrittenMessage(const std::vector<CopiesInBase>& placed, const wxString& displayedYearText);

// The saved values, for the record and the caller.
struct SavedMovement {
    EntrySaveOutcome outcome = EntrySaveOutcome::DatabaseError;
    wxString table;        // where the row went: "Mouvements" or "MouvementsEnAttente"
    wxString ordinal = "-1";
    wxString mirrorOrdinal;
    wxString tier;
    Money montant;
    wxString debitCredit;
    wxString categorie;    // stored English form
    wxString note;
    wxString rapprochement;
    wxString numGrandLivre;
    wxString ncarte;
    int64_t highestCardNumber = 0;
    int repetitionCopies = 0; // pending copies written with the row, mirrors not counted
    std::vector<CopiesInBase> repetitionPlaces; // the same copies, by the base they went to
    std::vector<PendingSent> sentToLaterBases; // pending rows (mirrors and fees included) that went to a later base
    wxString failure;         // DatabaseError, OrdinalFailure: what went wrong, for the user
    EntryListAdditions added; // Saved: the names the lists read did not hold
};

// Asked when the ledger number is already used: true to use it anyway.
using LedgerQuestion = std::function<bool(const wxString& ledgerNumber)>;

// The save of a new transaction. A database error rolls everything back and adds nothing.
SavedMovement SaveNewMovement(wxSQLite3Database& annualBase, wxSQLite3Database& generalBase,
                              const NewMovementInput& input, const EntryLists& lists, const EntryWords& words,
                              const LedgerQuestion& useTakenLedgerNumber);

// The stored form of a display term: its English pair, or the text itself when it has none.
wxString StoredTerm(const wxString& display, const wxArrayString* termsDisplay, const wxArrayString* termsEnglish);
// Adds the name to the sorted list unless it is there; true when it was added.
bool AddSortedWhenMissing(wxArrayString* list, const wxString& name);

// The display form of a stored term; whenUnpaired when the lists hold no pair for it (the term
// itself, or its catalogue translation, as the caller needs).
wxString DisplayedTerm(const wxString& stored, const wxArrayString* termsEnglish, const wxArrayString* termsDisplay,
                       const wxString& whenUnpaired);
