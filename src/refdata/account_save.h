// Saving an account from the account editor, deleting one and writing the accounts' order: the
// writes behind the editor and the accounts management, each in one transaction on the annual base.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "store/amounts.h"
#include "store/money.h"

#include <wx/arrstr.h>
#include <wx/string.h>

class wxSQLite3Database;

// The stored values of an account: the columns of its ComptesCourants row, or those of its
// ComptesTitres row for a stocks account (the others stay empty). The two amounts are none where
// the column is empty or missing; every other column is its text.
struct StoredAccount {
    bool found = false;
    wxString compte;
    std::optional<Money> soldeInitial;
    wxString cardCutoffDay;
    wxString cardDebitDay;
    wxString type;
    wxString etablissement;
    wxString numeroDeCompte;
    wxString modifiable;
    wxString compteAssocie;
    wxString jourReleve;
    wxString rankInstrument;
    wxString rankDateOperation;
    wxString rankMontant;
    wxString monthStartOfExercise;
    wxString monthEndOfExercise;
    wxString numGL;
    wxString nCarte;
    wxString currency;
    std::optional<Money> authorizedLimit;
};

// The stored row of an account, from ComptesTitres when stocks is true, else ComptesCourants.
StoredAccount ReadStoredAccount(wxSQLite3Database& base, const wxString& name, bool stocks);
// Names of the current accounts (ComptesCourants) in the table's order.
wxArrayString ReadCurrentAccountNames(wxSQLite3Database& base);
// The account types of TypesDeCompte in the table's order, without "Stocks" unless withStocks.
// Throws wxSQLite3Exception on a read failure.
wxArrayString ReadAccountTypes(wxSQLite3Database& base, bool withStocks);

// What the account editor holds when OK is pressed: its texts as typed, its two amounts as read
// (ReadInitialBalance, ReadAuthorizedLimit); a stocks account has no amount.
struct AccountForm {
    wxString name;
    wxString bank;
    wxString number;
    Money initialBalance;
    Money authorizedLimit; // zero: no limit
    wxString cardCutoffDay;
    wxString cardDebitDay;
    bool cardDebitMonthEnd = false;
    wxString statementDay;
    bool statementMonthEnd = false;
    wxString rankInstrument = "1";
    wxString rankDate = "2";
    wxString rankAmount = "3";
    wxString monthStart = "1";
    wxString monthEnd = "12";
    bool memberCards = false;   // "Member cards" ticked
    bool generalLedger = false; // "General ledger" ticked
    bool activeYes = true;      // "Yes" of Active selected
    bool activeChanged = false; // the Active choice differs from the stored Modifiable
    wxString currency;
    wxString associatedAccount; // text of the associated-account choice
    wxString typeText;          // text of the type choice
};

// A window's own copies of the lists of account names it was given, which its writes keep in step
// with the base and which it hands back to its caller.
struct AccountNameLists {
    wxArrayString accounts;     // all names in Rank order
    wxArrayString accountTypes; // parallel to accounts
    wxArrayString checkingAccounts;
    wxArrayString stockAccounts;
};

// The lists of account names a caller keeps, as a write reads them and gives them back: a list
// none is one the caller does not keep, which a write neither reads nor gives back.
struct AccountLists {
    std::optional<wxArrayString> accounts;     // all names in Rank order
    std::optional<wxArrayString> accountTypes; // parallel to accounts
    std::optional<wxArrayString> checkingAccounts;
    std::optional<wxArrayString> stockAccounts;
};

// A dialog's own copies of the lists its record lends it (a list not lent stays empty): the dialog
// changes only its copies and hands them back.
template <class Record>
void KeepListsOf(const Record& record, AccountNameLists& kept)
{
    const auto copy = [](const wxArrayString* list) { return list ? *list : wxArrayString(); };
    kept = {copy(record.accounts), copy(record.accountTypes), copy(record.checkingAccounts),
            copy(record.stockAccounts)};
}

// The dialog's copies of the lists its record lent, for a write to read; a list not lent is none.
template <class Record>
AccountLists KeptListsOf(const Record& record, const AccountNameLists& kept)
{
    const auto held = [](const wxArrayString* lent, const wxArrayString& copy) {
        return lent ? std::optional<wxArrayString>(copy) : std::nullopt;
    };
    return {held(record.accounts, kept.accounts), held(record.accountTypes, kept.accountTypes),
            held(record.checkingAccounts, kept.checkingAccounts), held(record.stockAccounts, kept.stockAccounts)};
}

// The lists a committed write gave back replace the dialog's copies; a list not given back stays.
void TakeAccountLists(AccountNameLists& kept, const AccountLists& given);

enum class SavePath {
    NewStocks = 1,
    StocksSameName = 2,
    StocksRenamed = 3,
    NewCurrent = 4,
    CurrentRenamed = 5,
    CurrentSameName = 6,
};

struct AccountSaveRequest {
    bool modify = false;
    wxString accountType;   // English type
    wxString accountName;   // modify mode: the edited account
    StoredAccount stored;   // modify mode: what was read when the dialog opened
    AccountForm form;
    wxString sharesBought;  // the categories of share purchase and sale rows, as stored
    wxString sharesSold;
    // The base files of the data folder: a rename reaches every exercise among them. None: the
    // displayed exercise alone.
    const wxArrayString* baseFiles = nullptr;
    wxString baseWord; // the exercises' file names begin with it; empty: the translated product word
};

SavePath ChooseSavePath(const AccountSaveRequest& request);

enum class SaveOutcome {
    Saved,
    Unchanged, // nothing differed from the stored values: nothing written
    NameTaken, // "Account already exists": nothing written
    Failed,    // the write failed and was rolled back: nothing written
};

struct AccountSaveResult {
    SaveOutcome outcome = SaveOutcome::Failed;
    SavePath path = SavePath::NewCurrent;
    wxString accountName;
    Money initialBalanceCents;  // paths 4, 5 and 6
    Money authorizedLimitCents; // paths 5 and 6
    wxString failure;                 // Failed: what went wrong, for the user
    wxString newStocksName;           // path 1
    wxString newStocksTypeText;       // path 1
    // Copies of a new current account's fields, as typed (path 4).
    wxString bank;
    wxString accountNumber;
    wxString cardDebitDay;
    wxString cardCutoffDay;
    // The caller's lists as the committed write left them; none when nothing was committed or the
    // write leaves every name where it was.
    AccountLists lists;
};

// Writes the account by the path its type and mode choose. Every value is bound. A renamed
// account keeps its other columns and its new name reaches every table that names it, in every
// exercise of baseFiles, all or nothing; a new name already held by an account of any of them is
// refused. An account created or renamed goes last, the ranks staying 0..n-1. The caller's lists
// (accounts: the names a new name must not take, and their count the new rank) come back changed in
// the result only when the write committed.
AccountSaveResult SaveAccount(wxSQLite3Database& base, const AccountSaveRequest& request, const AccountLists& lists);

enum class DeleteOutcome {
    Deleted,
    DeletedConsolidated,
    HasTransactions, // "It is impossible to suppress an account with transactions"
    Failed,
};

struct AccountDeletion {
    DeleteOutcome outcome = DeleteOutcome::Failed;
    wxString failure;   // Failed: what went wrong, for the user
    AccountLists lists; // Deleted, DeletedConsolidated: the caller's lists without the account
};

// Deletes an account with no rows in Mouvements, MouvementsEnAttente or MouvementsTitres (a
// consolidated account with its definition rows), then numbers the remaining ranks 0..n-1 in
// their order.
AccountDeletion DeleteAccount(wxSQLite3Database& base, const wxString& name, const AccountLists& lists);

// Writes ranks 0..n-1 in the given order into TousLesComptes and the account's own table, and gives
// back the caller's lists with accounts (and accountTypes in step) in that order. None when the
// write failed: nothing changed.
std::optional<AccountLists> ApplyAccountOrder(wxSQLite3Database& base, const wxArrayString& order,
                                              const AccountLists& lists);

// The ComptesConsolides rows of one consolidated account: its own row and its member rows
// (the name followed by ':'), in the table's order; another account's rows never match.
wxArrayString ConsolidatedAccountRows(wxSQLite3Database& base, const wxString& name);

// The account the main window shows after the accounts management: the displayed one while it
// still exists, else the first of the order, else none.
wxString AccountToShowAfterManagement(const wxArrayString& accounts, const wxString& displayed);
