// What a feature's commands may ask of the main window: the books it shows, the look of its
// windows, and the account display. The frame implements it; features never include the frame.
#pragma once

#include <cstdint>

#include <wx/string.h>

#include "store/movement_rows.h"
#include "view/balances.h"

class Books;
class FeatureWindows;
class TransactionListCtrl;
class wxArrayString;

class wxSQLite3Database;
class wxWindow;
struct AnnualUpgradeContext;
struct FrameLook;

// --- entrysec
// What the entry dialogs take from the displayed account besides its name and type.
struct ShownAccountFacts {
    wxString bank;
    wxString associatedAccount; // a stocks account's current account
    wxString cardCutoffDay;
    wxString otherYearHint;     // where the account's other exercise lies
    bool cardNumbers = false;   // its rows show card numbers
    bool ledgerNumbers = false; // its rows show ledger numbers
    wxArrayString* usedLedgerNumbers = nullptr;
};
// --- end of entrysec

// --- actions
// Where the list's columns take clicks, in list coordinates.
struct ListClickRanges {
    int dateLeft = 0, dateRight = 0, categoryLeft = 0, categoryRight = 0;
    int markLeft = 0, markRight = 0, thirdPartyLeft = 0, thirdPartyRight = 0;
};

// What the entry dialog ended with over a stored transaction.
struct TransactionEdit {
    int result = 0;       // wxID_OK, wxID_DELETE, or the dialog was left
    bool changed = false; // the row changed in a way the list cannot follow in place
    MovementRow row;      // as the dialog left it; Montant as shown, with its decimal separator
};
// --- end of actions

class AccountView {
public:
    // The window a command's dialogs open over.
    virtual wxWindow* Window() = 0;
    virtual Books& TheBooks() = 0;
    virtual const FrameLook& Look() const = 0;

    // The report and help windows closed before a command changes what they show.
    virtual void CloseFloatingWindows() = 0;
    // Shows the displayed account again from what the displayed base holds.
    virtual void RedisplayCurrentAccount() = 0;
    virtual wxString DisplayCurrentAccount(const wxString& account, const wxString& baseFile, bool flag) = 0;
    virtual void DisplayChosenAccount(const wxString& account) = 0;
    virtual void ShowAccountHeader(const wxString& account, const wxString& type) = 0;
    // After a change of rows: the balances and running balances read again.
    virtual void FollowFigures() = 0;

    // --- refdata
    // The displayed account and its stored type; empty when none is shown.
    virtual const wxString& CurrentAccount() const = 0;
    virtual const wxString& CurrentAccountType() const = 0;
    virtual void SetCurrentAccountType(const wxString& type) = 0;
    // The displayed loan account's limit changed: its Limit and Available figures shown again.
    virtual void ShowLoanLimit(int64_t limit) = 0;
    // The Account button, which chooses among the accounts.
    virtual void EnableAccountButton(bool enabled) = 0;
    // --- end of refdata

    // --- queries
    // The exercise as the account header shows it.
    virtual wxString ExerciseLabel() const = 0;

    // --- interchange
    // The displayed account's list; null before the frame has made it.
    virtual TransactionListCtrl* TransactionList() = 0;
    // The displayed account's name as the account header shows it.
    virtual wxString AccountLabel() const = 0;
    virtual wxString DisplayStocksAccount(const wxString& account) = 0;
    // What an annual base's upgrade needs from the open books.
    virtual AnnualUpgradeContext UpgradeContext() = 0;

    // --- settings
    // The start-up sequence, run again on the folder the settings file names.
    virtual void StartUp() = 0;
    // True once the close handler has released the bases and destroyed the frame.
    virtual bool IsClosed() const = 0;
    // Pending rows moved across a changed cut-off, in the displayed base.
    virtual void ChangeCutoffDate(const wxString& oldCutoff, const wxString& newCutoff) = 0;
    virtual void LoadInstruments(const wxString& type) = 0;
    virtual void FitBandToWorkArea() = 0;
    // With totals to date turned off: no row of the list is the totals row any more.
    virtual void DropTotalsToDateRow() = 0;

    // --- Reports
    // The opening balance of the displayed account, handed to a report.
    virtual int64_t DisplayedOpeningBalance() const = 0;
    // After a budget was made: the budget report and the budget editor offered in the menus.
    virtual void OfferBudgetMenus() = 0;

    // --- Securities
    // After the share register changed: a stocks account shown offers New transaction again.
    virtual void SharesRegisterChanged() = 0;

    // --- entrysec
    virtual ShownAccountFacts ShownAccount() = 0;
    // The display options the user ticked: the bank statement view, the previous month.
    virtual bool StatementViewChosen() const = 0;
    virtual bool PreviousMonthChosen() const = 0;
    // The reconciliation window is open on the screen.
    virtual bool ReconciliationShown() const = 0;
    // The list read again in its default order, without totals to date.
    virtual void ReloadListInDefaultOrder() = 0;
    virtual void RedisplayAccount(const wxString& account, const wxString& cutoffDate, bool statement,
                                  bool showTotalsToDate) = 0;
    // A row written by an entry: its ordinal is coloured as new on a redisplay, its accounting date
    // follows the list's rows.
    virtual void NoteNewOrdinal(const wxString& ordinal) = 0;
    virtual void NoteAccountingDate(const wxString& date) = 0;
    // A row added to the list: the last row, and the row count follows the list.
    virtual void RowAdded(long row) = 0;
    // The reconciled balance's box showing a value of its own (a year-end value).
    virtual void ShowReconciledText(const wxString& text, bool inBlack) = 0;
    virtual void UpdateCardUsage() = 0;
    // After a dialog's write failed: what it left open is rolled back.
    virtual void RollBackOpenTransactions() = 0;
    // --- end of entrysec

    // --- cross
    // The windows that the dialogs of one feature open from another.
    virtual FeatureWindows& Windows() = 0;
    // --- end of cross

    // --- actions
    // What the list shows.
    virtual bool StocksShown() const = 0;
    virtual bool ConsolidatedShown() const = 0;
    // The bank statement's rows are listed (the Bank statement radio is on).
    virtual bool StatementShown() const = 0;
    virtual bool AccountModifiable() const = 0;
    virtual wxString AssociatedAccount() const = 0;
    // The base whose rows the list shows: the open statement's exercise when it is another one.
    virtual wxSQLite3Database& ShownRowsBase() = 0;
    virtual ListClickRanges ClickRanges() const = 0;
    // The list's "Totals to-date" row, -1 when none.
    virtual long TotalsToDateRow() const = 0;
    virtual void ForgetTotalsToDateRow() = 0;
    // After rows were taken out of the list by hand.
    virtual void ListRowsChanged() = 0;
    // Takes a transaction row out of the list; the running balances below it follow.
    virtual void RemoveTransactionRow(long row, int64_t cents, const wxString& direction) = 0;

    // The figures shown, and new ones shown with the running balances and the Validate button.
    virtual DisplayFigures ShownFigures() const = 0;
    virtual void ShowFigures(const DisplayFigures& figures) = 0;
    // The rows ticked "r" and waiting for validation.
    virtual int TickCount() const = 0;
    virtual void AddToTickCount(int delta) = 0;
    // The Validate button as the tick count says; enabled without a question; disabled and plain.
    virtual void ShowValidateState() = 0;
    virtual void EnableValidate() = 0;
    virtual void ClearValidate() = 0;
    virtual void EnableUndo(bool enabled) = 0;
    virtual void EnableReorder(bool enabled) = 0;
    virtual void RefreshReportMenus() = 0;

    // The displayed account listed again from its base, in the order the list shows, without totals.
    virtual void RelistAccount() = 0;
    // The account made the displayed one and shown as a current account, its type taken again.
    virtual void ShowCurrentAccount(const wxString& account) = 0;
    // After validating or clearing the ticks: the account again, in chronological order.
    virtual void ShowChronological() = 0;

    // The bank statement: its end date, its issue day, the open statement's rows, and the rows of a
    // former statement starting on that day (false after a database error, said).
    virtual wxString StatementEndDate() const = 0;
    virtual int StatementIssueDay() const = 0;
    virtual void ShowBankStatement() = 0;
    virtual bool ShowFormerStatement(const wxString& start) = 0;

    // The windows of other features over a row of the list.
    virtual void ShowCompositeLines(const wxString& category, const wxString& note, const wxString& total) = 0;
    virtual TransactionEdit EditTransaction(const MovementRow& stored, int rowY, int rowHeight) = 0;
    virtual void ModifyStocksRow(long row) = 0;
    // --- end of actions

protected:
    ~AccountView() = default;
};
