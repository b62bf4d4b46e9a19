// Transaction rows: the insert builders, transaction numbers, instrument direction, moves between
// the two movement tables, and the column test of the upgrades.
#pragma once

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include "store/civil_dates.h"
#include "store/money.h"
#include "store/row_day.h"

// The columns of a row of Mouvements or MouvementsEnAttente but its two dates, in table order.
struct MovementColumns {
    wxString Ordinal;
    wxString Compte;
    wxString Instrument;
    wxString Tier;
    wxString DebitCredit;
    Money Montant;
    wxString Categorie;
    wxString Rapprochement;
    wxString Note;
    wxString Nature;
    wxString NumGrandLivre;
    wxString NoteDetail;
};

// One row the program writes into Mouvements or MouvementsEnAttente.
struct MovementRow : MovementColumns {
    std::optional<CivilDate> DateComptabilisation; // none: written blank
    CivilDate DateOperation;
};

// The in-memory copy of a transaction's main columns, kept for Undo, in the column order of
// Mouvements. Its dates are not kept: the row goes back whole, as the base held it.
struct MouvementRecord {
    wxString Ordinal;
    wxString Compte;
    wxString Instrument;
    wxString Tier;
    wxString DebitCredit;
    Money Montant;
    wxString Categorie;
    wxString Rapprochement;
    wxString Note;
};

// A value bound to a statement on the movement tables: a text, or an amount bound as its integer.
using MovementValue = std::variant<wxString, Money>;
void BindMovementValue(wxSQLite3Statement& statement, int index, const MovementValue& value);

// An INSERT of one movement row: the statement with one ? per value, and the values in order.
// Values are bound, never pasted, so a quote in a name is stored as typed.
struct MovementInsert {
    wxString sql;
    std::vector<MovementValue> values;

    bool operator==(const MovementInsert&) const = default;
};

// The table must be "Mouvements" or "MouvementsEnAttente" (std::invalid_argument otherwise). Each
// date is written in the base's form, an empty one blank, an old row's kept text as it was.
MovementInsert BuildMouvementInsert(const wxString& table, const wxString& ordinal, const wxString& compte,
                                    const RowDay& dateComptabilisation, const RowDay& dateOperation,
                                    const wxString& instrument, const wxString& tier,
                                    const wxString& debitCredit, Money montant,
                                    const wxString& categorie, const wxString& rapprochement,
                                    const wxString& note, long numGrandLivre, const wxString& nature,
                                    const wxString& noteDetail);

// The same, with the ledger number as a text taken unchanged (an empty text stays empty).
MovementInsert BuildMouvementInsertText(const wxString& table, const wxString& ordinal, const wxString& compte,
                                        const RowDay& dateComptabilisation, const RowDay& dateOperation,
                                        const wxString& instrument, const wxString& tier,
                                        const wxString& debitCredit, Money montant,
                                        const wxString& categorie, const wxString& rapprochement,
                                        const wxString& note, const wxString& numGrandLivre,
                                        const wxString& nature, const wxString& noteDetail);

MovementInsert BuildMouvementInsert(const wxString& table, const MovementRow& row);

// Binds the insert's values to a statement prepared from its text, for a writer that reuses one.
void BindMovementInsert(wxSQLite3Statement& statement, const MovementInsert& insert);

// Binds only the row's number and dates to a statement prepared from BuildMouvementInsert, whose
// other values are bound already.
void BindMovementNumberAndDates(wxSQLite3Statement& statement, const MovementRow& row);

// Prepares the statement, binds the values and runs it; wxSQLite3Exception on failure.
void ExecuteMovementInsert(wxSQLite3Database& base, const MovementInsert& insert);

// Deletes the row of that Ordinal from "Mouvements" or "MouvementsEnAttente" (std::invalid_argument
// for any other table); returns the rows deleted. wxSQLite3Exception on failure.
int DeleteMovementRow(wxSQLite3Database& base, const wxString& table, const wxString& ordinal);

// The next transaction number from the general base's Ordinals table, committed there at once;
// "-1" on any failure (rolled back, nothing shown).
wxString NextOrdinal(wxSQLite3Database& generalBase);

// A block of count numbers reserved in one general-base transaction, for the bulk writers.
// Returns the first number of the block (the block is first .. first + count - 1), or "-1".
wxString NextOrdinals(wxSQLite3Database& generalBase, int count);
// The same, with the cause of a failure described in `failure`.
wxString NextOrdinals(wxSQLite3Database& generalBase, int count, wxString& failure);

// The Sens ('D' or 'C') of an instrument, or an empty text when it has none or is unknown.
wxString GetInstrumentSens(wxSQLite3Database& base, const wxString& instrument);

// Moves rows by Ordinal between "Mouvements" and "MouvementsEnAttente", all or nothing.
// Returns an empty text when everything moved; on failure, after the rollback, the text to show
// with its cause.
wxString MoveMouvements(wxSQLite3Database& base, const wxArrayString& ordinals, const wxString& toTable,
                        const wxString& fromTable);

// True when the table has a column of exactly that name (case included).
bool ColumnExists(wxSQLite3Database& base, const wxString& table, const wxString& column);
