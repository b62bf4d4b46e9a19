// The actions feature's commands, given the main window as the account view: the transaction
// list's clicks and pop-up menu, removal and Undo, the bank statements and the reconciliation
// window, and the windows that list transactions.
#pragma once

#include <functional>
#include <vector>

#include <wx/gdicmn.h>
#include <wx/string.h>

#include "actions/transaction_removal.h"
#include "store/movement_rows.h"

class AccountView;
class Rapprochement;
class RapprochementDTX;
class wxTimer;

// What the list commands keep between two commands; the main window holds it.
struct ActionsSession {
    long m_selectedRow = -1;        // the row of the last right or middle click
    int m_clickX = 0, m_clickY = 0; // where it fell
    wxString m_lastOrdinal;         // the row whose mark was written last
    // What the last removal took, kept for Undo: the transaction, its mirror (Ordinal "-1" when none),
    // and every row taken away, whole.
    MouvementRecord m_undoRecord;
    MouvementRecord m_undoMirrorRecord;
    std::vector<WholeRow> m_undoRows;
    std::vector<WholeRow> m_undoSecurities;
};

// The clicks on the list: `at` is where the click fell, in list coordinates.
void ListRightClick(AccountView& view, ActionsSession& session, long row, const wxPoint& at);
void ListMiddleClick(AccountView& view, ActionsSession& session, long row, const wxPoint& at);

// The pop-up menu's commands, on the row of the last right click or on the selection.
void ToggleMarkOfRow(AccountView& view, ActionsSession& session);
void ModifyRow(AccountView& view, ActionsSession& session);
void MoveOrDeleteRow(AccountView& view, ActionsSession& session);
void DeleteOrUngroupRow(AccountView& view, ActionsSession& session);
void TransferRowToAccount(AccountView& view, ActionsSession& session);
void TotalizeSelection(AccountView& view);
void PlaceROnSelection(AccountView& view);
// Puts back what the last removal took.
void UndoLastRemoval(AccountView& view, ActionsSession& session);

// The bank statements: the open statement's rows, a former statement's, a validated one's in the
// list window, and the ticks validated (with Shift) or cleared (with Shift, right click).
void ShowStatementRows(AccountView& view);
void ShowFormerStatementRows(AccountView& view);
void ChooseValidatedStatement(AccountView& view);
void ValidateTicks(AccountView& view, bool shiftDown);
void ClearAllTicks(AccountView& view, bool shiftDown);

// The reconciliation window, made at start-up and shown again by each Reconcile; once the user has
// hidden it, the timer's tick shows its marks in the list.
void ShowReconciliation(AccountView& view, Rapprochement* window, RapprochementDTX* record, wxTimer& timer);
void ReconciliationTimerTick(AccountView& view, Rapprochement* window, wxTimer& timer);

// The list-of-transactions window over the pending transactions and over the card's last 30 days.
void ListPendingTransactions(AccountView& view);
void CheckCardLimit(AccountView& view);

// Opens the list of the rows bearing the mark.
using StatementListOpener = std::function<void(AccountView& view, const wxString& mark)>;
// Replaces the opener and returns the previous one; an empty one restores the list window.
StatementListOpener SetStatementListOpener(StatementListOpener opener);
void OpenStatementList(AccountView& view, const wxString& mark);
