// The entry feature's commands, given the main window as the account view.
#pragma once

class AccountView;

// The prototypes' manager; the books' prototype lists follow what it wrote.
void ManageTransactionPrototypes(AccountView& view);

// --- entrysec
class MouvementCCDTX;
struct EntryListCopies;
struct EntryResult;

// New transaction on an account other than a stocks account: the entry dialog, then the new row
// appended to the list with the balances adjusted for it.
void NewTransaction(AccountView& view);
// The entry record's fields that come from the books and the displayed account, for a new or an
// edited transaction; the dialog reads the copies given, the books keep them after KeepEntryChanges.
void FillEntryRecord(AccountView& view, MouvementCCDTX& record, EntryListCopies& lists);
// What the closed entry dialog handed back joins the copies and the displayed account's ledger numbers.
void KeepEntryChanges(AccountView& view, const EntryResult& result, EntryListCopies& lists);
// --- end of entrysec

// --- actions
struct EditedTransaction;
struct TransactionEdit;
class wxString;

// The composite's lines, read-only, as the list shows the composite.
void ShowCompositeLines(AccountView& view, const wxString& category, const wxString& note, const wxString& total);
// The entry dialog over a stored row; `record` comes filled with what the main window gives every
// entry, the row's columns as shown and its place in the list are added here; what the dialog
// handed back joins `lists`, as after a new transaction.
TransactionEdit EditStoredTransaction(AccountView& view, MouvementCCDTX record, const EditedTransaction& stored,
                                      int rowY, int rowHeight, EntryListCopies& lists);
// --- end of actions
