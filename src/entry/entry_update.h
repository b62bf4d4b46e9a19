// Saving an edited transaction of a current account: only the changed columns of its row, its
// transfer mirror and, when asked, its pending copies, in one transaction with the next
// exercise's base attached; and the full rewrite of one composite line.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "entry/entry_save.h"

class wxSQLite3Database;

// One line of a composite amount, every column rewritten by its Ordinal.
struct CompositeLineColumns {
    wxString ordinal;
    wxString compte;
    CivilDate date;
    wxString instrument;  // stored form
    wxString tier;
    Money montant;
    wxString categorie;   // stored form
    wxString rapprochement;
    wxString note;        // the composite's reference
    wxString noteDetail;
    wxString nature;
    wxString numGrandLivre;
    wxString cardNumber;  // without its year; empty: the third party's card is left alone
    int exerciseStartYear = 0;
};


// The changed lines of an edited composite, written in the update's transaction.
struct CompositeChanges {
    std::vector<CompositeLineColumns> modified;
    std::vector<CompositeLine> added;
    wxArrayString deletedOrdinals;
    CompositeLineContext context;
    long long firstOrdinal = 0; // first of the numbers reserved for the added lines
};

// The translated words the update compares with or writes.
struct UpdateWords {
    wxString transferCategory = "Account to account transfer"; // as displayed
    wxString originalDate = "Original date '*' ";
    wxString pendingMessage = "Transaction recorded in 'Pending future transactions', dated *";
    wxString nextYearMessage = "Transaction recorded in next year base, dated *";
};

// The row as it was opened (stored forms, amount as displayed).
struct EditedRowAsOpened {
    wxString tier;
    Money amount;             // as the field showed it when opened
    wxString categorie;       // stored form
    // The row's date as the base holds it, malformed included: the copies' dates move by the span
    // from it, and the row counts as re-dated only when another date is written.
    wxString dateOperationAsStored;
    wxString instrument;      // stored form
    wxString note;
    wxString rapprochement;
    wxString card;            // card number as shown when opened
};

// The dialog's fields when OK is pressed.
struct EditedFields {
    std::optional<CivilDate> dateOperation; // the date chosen; nothing: the row keeps its own
    wxString thirdPartyText;
    Money amount;             // as the amount field reads
    wxString instrument;      // stored form
    wxString categoryText;    // as displayed
    wxString noteText;
    wxString ledgerText;
    wxString cardText;
    bool cardShown = false;
    bool statementTicked = false;
};

// What the update reads: the row as it was, the dialog's fields and its change flags.
struct EditedMovementInput {
    wxString ordinal;
    wxString compte;
    EditedRowAsOpened opened;
    EditedFields fields;

    bool dateChanged = false;     // with a date chosen other than the stored one
    bool ledgerNumberChanged = false;
    bool bankStatementChanged = false;
    bool compositeMode = false;

    bool separatorComma = true;
    int exerciseStartYear = 0;
    int cardDayThreshold = 0;     // day after which a December card debit goes to January; 0: none
    wxString nextYearBaseFile;    // path of the next exercise's base, may not exist
    std::vector<ExerciseBase> laterBases; // later exercises' bases that exist: their pending rows go there
    wxString yearText;            // the displayed exercise, for where the copies went
    const CompositeChanges* composite = nullptr; // an edited composite's lines, or none
    const RepetitionPlan* repetition = nullptr;  // copies chosen in the Repetition dialog, rows numbered
    // The other side as the transfer set-up chose it during this edit (its account, instrument and
    // category); none when the set-up did not run.
    std::optional<TransferCounterpart> transfer;
    // Numbers reserved for the other sides the edit writes anew, when a row or a pending copy
    // becomes a transfer: EditMirrorNumbers says how many.
    long long firstMirrorOrdinal = 0;
    int mirrorOrdinals = 0;
};

struct UpdateLists {
    const wxArrayString* tiers = nullptr;        // read only: the names added come back in the result
    const wxArrayString* instrumentNames = nullptr;
    const wxArrayString* instrumentSens = nullptr;
    const wxArrayString* termsDisplay = nullptr;
    const wxArrayString* termsEnglish = nullptr;
};

enum class UpdateOutcome {
    Saved,
    DatabaseError, // rolled back in both bases
    Refused,       // it would alter a validated bank statement: nothing written, failure says which
};

// The edited row's columns as written.
struct UpdatedRowColumns {
    // The row's dates after the edit: the chosen one or the one it moved to, and the accounting
    // date written with it; nothing where none was chosen (the row keeps its stored dates).
    std::optional<CivilDate> dateOperation;
    std::optional<CivilDate> dateComptabilisation;
    wxString tier;
    Money montant;
    wxString debitCredit;
    wxString categorie;            // stored form
    wxString note;
    wxString rapprochement;
    wxString numGrandLivre;
    wxString ncarte;
};

struct UpdatedMovement {
    UpdateOutcome outcome = UpdateOutcome::DatabaseError;
    int changeCount = 0;           // rows of Mouvements changed for the edited row
    bool changed = false;          // the date moved: the account must be redisplayed
    bool written = false;          // something was written
    bool moved = false;            // the row left the displayed exercise's Mouvements
    wxString message;              // to show after the commit, empty for none
    UpdatedRowColumns row;
    int repetitionCopies = 0;      // pending copies written with the change, mirrors not counted
    std::vector<CopiesInBase> repetitionPlaces; // the same copies, by the base they went to
    std::vector<PendingSent> sentToLaterBases;  // pending rows that went to a later base
    wxString failure;              // DatabaseError: what went wrong; Refused: why, for the user
    wxArrayString addedTiers;      // Saved: third parties written that the list read did not hold
};

// Asked when the transaction has pending copies: true to apply the change to them.
using PendingQuestion = std::function<bool()>;

// How many numbers the edit's new other sides may take: when the edit makes the row a transfer to
// another account than its own other side's, one for the row and one for each pending copy of its
// series (in this base and the next exercise's); otherwise none. A database error propagates.
int EditMirrorNumbers(wxSQLite3Database& annualBase, const EditedMovementInput& input, const UpdateLists& lists);

// The update of an edited transaction. A transfer keeps its other side: a new date, amount or note
// reaches it; a new account on the other side (or a new direction) moves it into that account; a
// row that stops being a transfer loses it, and one that becomes a transfer gets one, numbered from
// the reserved numbers; the pending copies the change is applied to alike: the later copies of the
// row's own series, in this base and the next exercise's, as the pending list tells a series. Refused,
// nothing written, when the row or its other side lies on a validated statement and the change
// would alter it (the person unticking "In bank statement" frees the row itself). A database error rolls
// everything back, in both bases.
UpdatedMovement UpdateEditedMovement(wxSQLite3Database& annualBase, const EditedMovementInput& input,
                                     const UpdateLists& lists, const UpdateWords& words,
                                     const PendingQuestion& applyToPending);

// Returns the number of rows changed. The table must be "Mouvements" or "MouvementsEnAttente"
// (std::invalid_argument otherwise); database errors propagate.
int UpdateAllColumns(wxSQLite3Database& base, const wxString& table, const CompositeLineColumns& line);

// The account's card cut-off day, 0 when it has none.
int AccountCardCutoffDay(wxSQLite3Database& base, const wxString& compte);
