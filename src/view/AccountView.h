// What a feature's commands may ask of the main window: the books it shows, the look of its
// windows, its floating windows and menus, and the account display it holds. The frame implements
// it; features never include the frame.
#pragma once

#include <cstdint>

#include <wx/string.h>

#include "store/movement_rows.h"
#include "view/AccountDisplay.h"
#include "view/BooksHost.h"
#include "store/balances.h"
#include "store/money.h"

class Books;
class FeatureWindows;
class TransactionListCtrl;
class wxArrayString;

class wxSQLite3Database;
class wxWindow;
struct AnnualUpgradeContext;
struct FrameLook;

// A stored transaction as the entry dialog takes and leaves it. Its dates are the base's texts: an
// old row's that reads as no date goes in and comes back unchanged.
struct EditedTransaction : MovementColumns {
    wxString DateOperationAsStored;
    wxString DateComptabilisationAsStored;
};

// What the entry dialog ended with over a stored transaction.
struct TransactionEdit {
    int result = 0;        // wxID_OK, wxID_DELETE, or the dialog was left
    bool changed = false;  // the row changed in a way the list cannot follow in place
    EditedTransaction row; // as the dialog left it; Montant as shown, with its decimal separator
};

class AccountView {
public:
    // The window a command's dialogs open over.
    virtual wxWindow* Window() = 0;
    virtual Books& TheBooks() = 0;
    virtual const FrameLook& Look() const = 0;
    // The account display the window holds.
    virtual AccountDisplay& Display() = 0;
    virtual const AccountDisplay& Display() const = 0;

    // The report and help windows closed before a command changes what they show.
    virtual void CloseFloatingWindows() = 0;
    // What an annual base's upgrade needs from the open books.
    virtual AnnualUpgradeContext UpgradeContext() = 0;
    // The start-up sequence, run again on the folder the settings file names.
    virtual void StartUp() = 0;
    // True once the close handler has released the bases and destroyed the frame.
    virtual bool IsClosed() const = 0;
    // Pending rows moved across a changed cut-off, in the displayed base.
    virtual void ChangeCutoffDate(const DisplayCutoff& oldCutoff, const DisplayCutoff& newCutoff) = 0;
    virtual void FitBandToWorkArea() = 0;
    // After a budget was made: the budget report and the budget editor offered in the menus.
    virtual void OfferBudgetMenus() = 0;
    // After the share register changed: a stocks account shown offers New transaction again.
    virtual void SharesChanged() = 0;
    // The reconciliation window is open on the screen.
    virtual bool ReconciliationShown() const = 0;
    // After a dialog's write failed: what it left open is rolled back.
    virtual void RollBackOpenTransactions() = 0;
    // The windows that the dialogs of one feature open from another.
    virtual FeatureWindows& Windows() = 0;
    // What a dialog opened now asks while it is open: the bases open now, and the windows above.
    BooksOnBases Host();
    virtual void RefreshReportMenus() = 0;
    // The windows of other features over a row of the list.
    virtual void ShowCompositeLines(const wxString& category, const wxString& note, const wxString& total) = 0;
    virtual TransactionEdit EditTransaction(const EditedTransaction& stored, int rowY, int rowHeight) = 0;
    virtual void ModifyStocksRow(long row) = 0;

    // --- The account display (see AccountDisplay), as the features' commands ask for it
    void RedisplayCurrentAccount() { Display().RedisplayCurrentAccount(); }
    wxString DisplayCurrentAccount(const wxString& account, const wxString& baseFile, bool flag)
    {
        return Display().DisplayCurrentAccount(account, baseFile, flag);
    }
    void DisplayChosenAccount(const wxString& account) { Display().DisplayChosenAccount(account); }
    void ShowAccountHeader(const wxString& account, const wxString& type)
    {
        Display().ShowAccountHeader(account, type);
    }
    void FollowFigures() { Display().FollowFigures(); }
    void FollowMarks() { Display().FollowMarks(); }
    const wxString& CurrentAccount() const { return Display().CurrentAccount(); }
    const wxString& CurrentAccountType() const { return Display().CurrentAccountType(); }
    void SetCurrentAccountType(const wxString& type) { Display().SetCurrentAccountType(type); }
    void ShowLoanLimit(Money limit) { Display().ShowLoanLimit(limit); }
    void EnableAccountButton(bool enabled) { Display().EnableAccountButton(enabled); }
    wxString ExerciseLabel() const { return Display().ExerciseLabel(); }
    TransactionListCtrl* TransactionList() { return Display().TransactionList(); }
    wxString AccountLabel() const { return Display().AccountLabel(); }
    wxString DisplayStocksAccount(const wxString& account) { return Display().DisplayStocksAccount(account); }
    void LoadInstruments(const wxString& type) { Display().LoadInstruments(type); }
    void DropTotalsToDateRow() { Display().DropTotalsToDateRow(); }
    Money DisplayedOpeningBalance() const { return Display().OpeningBalance(); }
    ShownAccountFacts ShownAccount() { return Display().ShownAccount(); }
    void AddUsedLedgerNumber(const wxString& number) { Display().AddUsedLedgerNumber(number); }
    bool StatementViewChosen() const { return Display().StatementViewChosen(); }
    bool PreviousMonthChosen() const { return Display().PreviousMonthChosen(); }
    void ReloadListInDefaultOrder() { Display().ReloadListInDefaultOrder(); }
    void RedisplayAccount(const wxString& account, const DisplayCutoff& cutoffDate, bool statement, bool showTotalsToDate)
    {
        Display().RedisplayAccount(account, cutoffDate, statement, showTotalsToDate);
    }
    void NoteNewOrdinal(const wxString& ordinal) { Display().NoteNewOrdinal(ordinal); }
    void NoteAccountingDate(const wxString& date) { Display().NoteAccountingDate(date); }
    void RowAdded(long row) { Display().RowAdded(row); }
    void ShowReconciledText(const wxString& text, bool inBlack) { Display().ShowReconciledText(text, inBlack); }
    void UpdateCardUsage() { Display().UpdateCardUsage(); }
    bool StocksShown() const { return Display().StocksShown(); }
    bool ConsolidatedShown() const { return Display().ConsolidatedShown(); }
    bool ShowsMember(const wxString& account) const { return Display().ShowsMember(account); }
    bool StatementShown() const { return Display().StatementShown(); }
    bool AccountModifiable() const { return Display().AccountModifiable(); }
    wxString AssociatedAccount() const { return Display().AssociatedAccount(); }
    wxSQLite3Database& ShownRowsBase() { return Display().ShownRowsBase(); }
    ListClickZones ClickRanges() const { return Display().ClickRanges(); }
    long TotalsToDateRow() const { return Display().TotalsToDateRow(); }
    void ForgetTotalsToDateRow() { Display().ForgetTotalsToDateRow(); }
    void ListRowsChanged() { Display().ListRowsChanged(); }
    void RemoveTransactionRow(long row, Money cents, const wxString& direction)
    {
        Display().RemoveTransactionRow(row, cents, direction);
    }
    DisplayFigures ShownFigures() const { return Display().ShownFigures(); }
    void ShowFigures(const DisplayFigures& figures) { Display().ShowFigures(figures); }
    int TickCount() const { return Display().TickCount(); }
    void AddToTickCount(int delta) { Display().AddToTickCount(delta); }
    void ShowValidateState() { Display().ShowValidateButton(); }
    void EnableValidate() { Display().EnableValidate(); }
    void ClearValidate() { Display().ClearValidate(); }
    void EnableUndo(bool enabled) { Display().EnableUndo(enabled); }
    void EnableReorder(bool enabled) { Display().EnableReorder(enabled); }
    void RelistAccount() { Display().RelistAccount(); }
    void ShowCurrentAccount(const wxString& account) { Display().ShowCurrentAccount(account); }
    void ShowChronological() { Display().ShowChronological(); }
    wxString StatementEndDate() const { return Display().StatementEndDate(); }
    DisplayCutoff StatementCutoff() const { return Display().StatementCutoff(); }
    int StatementIssueDay() const { return Display().StatementIssueDay(); }
    void ShowBankStatement() { Display().ShowBankStatement(); }
    bool ShowFormerStatement(const CivilDate& start) { return Display().ShowFormerStatement(start); }

protected:
    ~AccountView() = default;
};
