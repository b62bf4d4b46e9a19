// Removing a transaction of the list with the rows linked to it, moving it to another account,
// handing it over account to account, ungrouping a composite, and putting back what a removal took.
// Rows are found by Ordinal and kept whole (every column), so that Undo gives back what was there.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "store/civil_dates.h"
#include "store/balances.h"
#include "store/money.h"
#include "view/shown_format.h"

class wxSQLite3Database;

// One stored row of a table, every column with its stored type, for putting it back as it was.
struct WholeRow {
    enum class Kind { Null, Integer, Real, Text };
    struct Value {
        wxString column;
        Kind kind = Kind::Null;
        wxString text; // the value as text (C locale); empty for Null
    };
    wxString table; // "Mouvements" or "MouvementsTitres"
    std::vector<Value> values;

    // The text of a column; empty when the column is missing or NULL.
    wxString Get(const wxString& column) const;
    int64_t GetInt(const wxString& column) const;
};

// The words stored rows may carry in either language: each list holds the English term and the
// translation in use when the row was written.
struct RemovalWords {
    wxArrayString groupedCategories;  // "Grouped debits", "Grouped credits"
    wxArrayString dividendsCategories; // "Revenues:Dividends"
    wxArrayString sharesBought;       // "Shares bought"
    wxArrayString sharesSold;         // "Shares sold"
    wxArrayString shareTransfer;      // "Account to account transfer"
    wxArrayString transferFeesNote;   // "Shares transfer"

    // The English terms and their translations through the loaded catalogue.
    static RemovalWords Translated();
};

struct ListContext {
    wxString account;        // the displayed account; the row must be in it
    CivilDate today;
    CivilDate thirtyDaysBack; // first day of the card-usage period
    DisplayFigures figures;  // as before the command
};

enum class ListCommandOutcome {
    Done,
    NotFound,      // no transaction of that Ordinal in the displayed account: nothing changed
    Refused,       // the command does not apply (see message)
    Failed,        // a database error: both bases as they were
    FiguresFailed, // the rows changed; the general base's share figures could not be written
};

// What a removal took away, for the list, the closing message and Undo.
struct RemovalResult {
    ListCommandOutcome outcome = ListCommandOutcome::NotFound;
    WholeRow row;                       // the located row as it was
    std::vector<WholeRow> removed;      // every row taken out of Mouvements, the located row first
    std::vector<WholeRow> securities;   // linked rows taken out of MouvementsTitres
    bool composite = false;
    std::optional<WholeRow> mirror;     // a transfer's mirror row (also in removed)
    wxString linkedAccount;             // the account whose linked row went too, for the message
    wxString unmatchedTransfer;         // a transfer's other account where its other side was not found
    DisplayFigures figures;             // the displayed account's figures afterwards
    bool redisplay = false;             // an "Update value" row: the account is to be shown again
    wxString failure;                   // Failed, FiguresFailed: what the base said, for the user
    wxString message;                   // Refused: why nothing was deleted
};

// Deletes the row of that Ordinal with its linked rows in one annual-base transaction: a composite's
// summary takes its own lines (same reference, same account), a dividends or share cash row takes its
// securities row (the share's count and average price follow in the general base, attached to the
// same transaction), a transfer takes its mirror (FindTransferMirror); a transfer row whose mirror is
// not found goes alone, and unmatchedTransfer says so. Refused, nothing deleted, when a row it would
// take lies on a validated statement (store/validated_statement.h). cardStep: whether a card row of the
// last 30 days moves the card-usage figure.
RemovalResult RemoveTransaction(wxSQLite3Database& annualBase, wxSQLite3Database* generalBase,
                                const wxString& ordinal, const ListContext& context, const RemovalWords& words,
                                bool cardStep);

struct UndoResult {
    ListCommandOutcome outcome = ListCommandOutcome::Failed;
    wxString failure; // Failed, FiguresFailed: what the base said; Refused: why, for the user
};

// Puts the removed rows back, every column, in one transaction, then the share figures of any
// securities row put back. Done, or Failed with both bases as they were (a row of the same Ordinal
// exists again, for instance). Refused when a row would come back onto a validated statement.
UndoResult UndoRemoval(wxSQLite3Database& annualBase, wxSQLite3Database* generalBase,
                       const std::vector<WholeRow>& removed, const std::vector<WholeRow>& securities);

struct MoveResult {
    ListCommandOutcome outcome = ListCommandOutcome::NotFound;
    WholeRow row;           // the row as it was (its old account)
    DisplayFigures figures; // the displayed account's figures afterwards
    wxString message;       // why it was refused
    wxString failure;       // Failed: what went wrong, for the user
    wxString mirrorAccount;     // a transfer's other account, whose row now names the chosen one
    wxString unmatchedTransfer; // a transfer's other account where its other side was not found
};

// Hands the row to another account under its own Ordinal; only its account changes, and for a
// transfer its other side's third party, in the same transaction; the row leaves its mark behind.
// Refused for the displayed account itself, for a composite's summary, for a transfer into the account
// it is made with, and when the row or its other side lies on a validated statement.
MoveResult MoveTransaction(wxSQLite3Database& annualBase, const wxString& ordinal, const wxString& chosenAccount,
                           const ListContext& context);

// The source row keeps its place with a note saying what happened; a compensation row of the other
// direction in the displayed account (with the source's tick, never a validated mark) and an unmarked
// copy in the chosen account, both under new numbers taken from the general base. Refused for a transfer between two accounts, which Move hands over whole. accountToAccountWord is the translated "Account to account".
MoveResult AccountToAccount(wxSQLite3Database& annualBase, wxSQLite3Database& generalBase, const wxString& ordinal,
                            const wxString& chosenAccount, const ListContext& context,
                            const wxString& accountToAccountWord);

// The note of the source row after an account-to-account.
wxString AccountToAccountNote(const wxString& note, const wxString& word);

// Dissolves the composite whose summary row has that Ordinal: the summary goes, and each of its lines
// (Detail, Multi and Split) becomes a plain row whose note is its own line note. Returns the lines
// freed; a database error rolls back and propagates.
int UngroupComposite(wxSQLite3Database& annualBase, const wxString& ordinal, const wxString& account);

// A securities movement of a stocks account.
struct SecuritiesRemovalResult {
    ListCommandOutcome outcome = ListCommandOutcome::NotFound;
    WholeRow row;
    std::vector<WholeRow> removedCash;     // cash or fees rows taken out of Mouvements
    std::optional<WholeRow> mirror;        // the other stocks account's movement of a share transfer
    wxString message;                      // the closing message, or why it was refused
    wxString failure;                      // Failed, FiguresFailed: what went wrong, for the user
};

struct SecuritiesContext {
    wxString account;     // the displayed stocks account
    wxString cashAccount; // its associated current account
};

// Deletes exactly the securities row of that Ordinal with its cash row (Buy, Sell, Dividends) or,
// for a share transfer, the other account's movement and the fees row; the count and the average
// price follow in the general base, attached to the same transaction. Refused (nothing changed) when
// the cash row is not found as written, or when it or a fees row lies on a validated statement.
SecuritiesRemovalResult DeleteSecuritiesMovement(wxSQLite3Database& annualBase, wxSQLite3Database& generalBase,
                                                 const wxString& ordinal, const SecuritiesContext& context,
                                                 const RemovalWords& words);

// Hands the securities row to another stocks account under a new number, every column kept (note and
// dividends included); a buy's, a sale's or a dividend's cash row follows into the chosen account's
// cash account. Refused for the displayed account, when no number can be taken, and when the cash
// row lies on a validated statement.
SecuritiesRemovalResult MoveSecuritiesMovement(wxSQLite3Database& annualBase, wxSQLite3Database& generalBase,
                                               const wxString& ordinal, const wxString& chosenAccount,
                                               const SecuritiesContext& context);

// The debits and credits (cents, both positive) of list cells, for Totalize and Place 'r'.
struct SelectionSums {
    Money debits;
    Money credits;
};
// The message of Totalize: the amounts as the list shows them, a minus before a negative total.
wxString TotalizeMessage(const wxString& format, const SelectionSums& sums, const ShownFormat& shown);

// Marks "r" the rows of those Ordinals in one transaction; returns for each row whether its mark
// changed, and adjusts the figures (ticked count, reconciled balance) for the rows that changed.
struct PlaceRResult {
    std::vector<bool> changed;
    DisplayFigures figures;
};
PlaceRResult PlaceR(wxSQLite3Database& base, const wxArrayString& ordinals, const ListContext& context);
