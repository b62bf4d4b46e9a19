// What the transaction list's commands read and write: an edited row's stored columns, and the
// reconciliation mark of a row or of a composite.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <wx/string.h>

#include "store/money.h"
#include "store/row_day.h"

class wxSQLite3Database;

// The stored columns of one row of Mouvements.
struct StoredMovement {
    wxString ordinal;
    wxString compte;
    // A malformed date's text is kept, shown and handed on unchanged.
    RowDay dateOperation;
    RowDay dateComptabilisation;
    wxString instrument;
    wxString tier;
    wxString debitCredit;
    Money montant;
    wxString categorie;
    wxString rapprochement;
    wxString note;
    wxString nature;
    wxString numGrandLivre;
    wxString noteDetail;
};

// The row of that Ordinal, none when it is gone. A database error propagates.
std::optional<StoredMovement> ReadStoredMovement(wxSQLite3Database& base, const wxString& ordinal);

// The signed amount of a list row from its Debit and Credit cells, debits negative; both "," and
// "." are taken out, so "12,34" and "12.34" are 1234 cents.
Money SignedCellAmount(const wxString& debitCell, const wxString& creditCell);

// The mark after a toggle: an empty mark becomes "r", any other becomes empty.
wxString ToggledMark(const wxString& mark);

// Writes a mark in one transaction and returns the rows changed; a database error rolls back and
// propagates. The plain form marks one row of Mouvements (or of MouvementsTitres for a stocks
// account); the composite form marks the summary and detail rows of one composite of an account.
int WriteRowMark(wxSQLite3Database& base, const wxString& ordinal, const wxString& mark, bool stocks = false);
int WriteCompositeMark(wxSQLite3Database& base, const wxString& compte, const wxString& reference,
                       const wxString& mark);

// Where a right click on the transaction list falls and what is selected.
struct ListClick {
    int x = 0;                    // in list coordinates
    int selectedCount = 0;
    bool transactionRow = true;   // not a totals or net row
    bool totalsToDateRow = false; // the "Totals to-date" row
    bool grouped = false;         // the Category cell holds the "Grouped" word
    // Where the shown list takes clicks: none where it has no such column.
    std::optional<int> compositeFrom; // right of Category, where rows may be composites
    std::optional<int> markLeft, markRight;
    bool statementView = false;   // "Bank statement (=> *)" is selected
    bool modifiable = true;
    bool consolidated = false;    // a consolidated account is shown: its rows are edited in their members
};

enum class ListClickAction {
    Nothing,
    ShowComposite,  // the composite shown read-only
    ToggleInPlace,  // the mark toggled without a question
    Menu,           // the items below pop up
    NotModifiable,  // "Account is not modifiable"
    ToggleMark,     // the mark toggled, a validated one asked about first
    CashSideCheck,  // the row may be the cash side of a stocks account's transaction
};

struct ListMenuItem {
    int id;
    const char* label; // untranslated
    bool enabled = true;
};

struct ListClickDecision {
    ListClickAction action = ListClickAction::Nothing;
    std::vector<ListMenuItem> items;
};

ListClickDecision DecideListClick(const ListClick& click);

// True when the name is a stocks account of the base.
bool IsStocksAccount(wxSQLite3Database& base, const wxString& name);
