// A transfer between two current accounts is two rows of one table, written together: the row
// of each account names the other account as its third party, both carry a transfer instrument,
// the same date and amount, and opposite directions. No column links them: the other side is
// found by these values, which both rows were written with and which every path changes on both.
#pragma once

#include <optional>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "store/money.h"
#include "store/row_day.h"

class wxSQLite3Database;

// What locates a transfer row and its other side.
struct TransferRow {
    wxString ordinal;
    wxString compte;
    wxString tier;
    // An old row's text that reads as no day is kept: bound back as it was to find the other side.
    RowDay dateOperation;
    Money montant;
    wxString debitCredit; // "D" or "C"
    wxString instrument;  // stored English name
};

// "Transfer sent", "Transfer received", and a life-insurance contract's "Advance" and "Buy up".
bool IsTransferInstrument(const wxString& instrument);

// A table a transfer may lie in: "Mouvements" or "MouvementsEnAttente", in the schema "main" or an
// attached one of a fixed list ("\"nextyear\""). Anything else throws std::invalid_argument.
wxString TransferTable(const wxString& schema, const wxString& table);

// The row of that Ordinal in schema.table, when there is one.
std::optional<TransferRow> ReadTransferRow(wxSQLite3Database& base, const wxString& schema, const wxString& table,
                                           const wxString& ordinal);

// Whether the row is one side of a transfer: a transfer instrument and, as third party, a current
// account of the same base (itself included: such a row is a broken transfer).
bool IsTransferRow(wxSQLite3Database& base, const wxString& schema, const TransferRow& row);

// The Ordinal of the row's other side in the same table, empty when it has none. Rows alike
// (same accounts, date, amount and direction) are paired one to one, the nearest numbers together:
// when this side holds more of them than the other, the others belong to the rest and none is
// this row's.
wxString FindTransferMirror(wxSQLite3Database& base, const wxString& schema, const wxString& table,
                            const TransferRow& row);

// The rows given, each transfer row followed by its other side in the same table when that is not
// among them already: what a move between the two tables or two bases takes so that no transfer is
// left with one side behind. Rows not in the table are kept as given.
wxArrayString WithTransferMirrors(wxSQLite3Database& base, const wxString& table, const wxArrayString& ordinals);
