// The account display as the list and statement commands see it: the open statement's rows, the
// figures and buttons those commands move, and the rows they take out.
#include "app/Accounts.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>

#include "actions/bank_statement.h"
#include "view/AccountHeaderView.h"
#include "view/ListColumnFit.h"
#include "view/MessageBoxes.h"
#include "view/TransactionListCtrl.h"

// Switches the transaction list between the open statement, a former statement and the account's
// chronological view, and lets commands remove rows and move the figures beside it.
// DisplayBankStatement keeps the statement's other base, when there is one, in m_statementBase and
// turns m_statementMode on; ShownRowsBase reads both, so that a command reaches the base the
// listed rows came from. ShowChronological, and ShowFormerStatement when it succeeds, turn the
// mode off. Commands take the figures with ShownFigures and hand them back through ShowFigures.
wxSQLite3Database& Accounts::ShownRowsBase()
{
    const bool statementShown = m_statementMode && !m_stocksDisplayed && m_statementRadio->GetValue();
    return m_statementBase && statementShown ? *m_statementBase : *m_annualBase;
}

bool Accounts::StatementShown() const
{
    return m_statementRadio != nullptr && m_statementRadio->GetValue();
}

ListClickRanges Accounts::ClickRanges() const
{
    // Filled by position, as left and right pairs: the order must stay that of the fields of
    // ListClickRanges. StoreClickRanges renews these bounds after each statement fill.
    return {m_dateLeft, m_dateRight, m_categoryLeft, m_categoryRight,
            m_markLeft, m_markRight, m_thirdPartyLeft, m_thirdPartyRight};
}

void Accounts::SetStatementEndDate(int issueDay, bool modifiable)
{
    // The label is built afresh from m_statementRadioLabel, not from what the radio shows, so
    // repeated calls do not pile up text.
    const StatementEnd end =
        ComputeStatementEnd(issueDay, modifiable, m_today, wxGetTranslation(m_statementRadioLabel));
    if (end.issueDayMissing) {
        ShowMessage(wxGetTranslation("Account statement issue day is not specified for this account.\nPlease use "
                                     "menu 'Management/Accounts' to update this element in the account data"),
                    this);
        // Without an issue day, no end date or month of the account shown before may remain, and
        // the statement cannot be chosen.
        m_statementEndDate.clear();
        m_statementMonth.clear();
        m_statementRadio->Enable(false);
    } else {
        m_statementEndDate = end.endDate;
        m_statementMonth = end.month;
        m_statementRadio->Enable(true);
    }
    m_statementRadio->SetLabel(end.label);
    Refresh();
    Layout();
}

// Answers quietly: a base that cannot be read counts as having no open rows, as does a statement
// without a base.
bool Accounts::StatementHasOpenRows(const wxString& account)
{
    try {
        StatementSource source = LocateBankStatement(*m_annualBase, m_previousExerciseFile, m_today,
                                                     m_exercise.startYear, m_exercise.monthStartOfExercise);
        return source.base && HasUnreconciledBefore(*source.base, account, source.bound);
    } catch (const wxSQLite3Exception&) {
        return false;
    }
}

void Accounts::DisplayBankStatement()
{
    m_newTransactionButton->Show(true);
    m_redisplayStatement = true;
    m_statementBase.reset();
    // Marks counted for the rows shown before must not carry over to the new list.
    m_pendingMarkCount = m_otherMarkCount = m_openMarkCount = 0;
    m_totalsToDateRow = -1;
    m_showTotalsToDate = false;
    try {
        StatementSource source = LocateBankStatement(*m_annualBase, m_previousExerciseFile, m_today,
                                                     m_exercise.startYear, m_exercise.monthStartOfExercise);
        // The frame takes ownership, so that this base outlives the local source and ShownRowsBase
        // can still return it after the fill. The object itself does not move: source.base stays
        // usable below.
        m_statementBase = std::move(source.other);
        if (source.base) {
            FillTransactionListArgs args = ListOutputs();
            args.callerTag = "accounts";
            args.openingBalance = m_openingBalance;
            args.sortColumn = "DateOperation";
            args.showTotalsToDate = false;
            wxSQLite3ResultSet rows = QueryBankStatement(*source.base, m_currentAccount, source.bound);
            m_lastRow = FillTransactionList(m_transactionList, &rows, args, ListSettings());
            StoreClickRanges(m_transactionList, &m_dateLeft, &m_dateRight, &m_categoryLeft, &m_categoryRight,
                             &m_markLeft, &m_markRight, &m_thirdPartyLeft, &m_thirdPartyRight);
            rows.Finalize();
        } else {
            // With no base to read, the accounting dates go together with the rows:
            // RemoveTransactionRow finds a date by its row's position.
            m_transactionList->DeleteAllItems();
            m_accountingDates.clear();
            m_lastRow = 0;
        }
    } catch (const wxSQLite3Exception&) {
        ShowMessage(wxGetTranslation("Database Error"), this);
    }
    // Counted from the control itself, which holds true even when the fill was cut short by a
    // database error.
    m_rowCount = m_transactionList->GetItemCount();
    ShowValidateButton();
    Refresh();
    Layout();
    // An empty list has no row 0 to scroll to.
    if (m_transactionList->GetItemCount() > 0)
        m_transactionList->EnsureVisible(0);
    m_previousMonthCheck->SetValue(true);
    m_statementMode = true;
}

void Accounts::ShowBankStatement()
{
    m_previousMonthCheck->SetValue(true);
    DisplayBankStatement();
}

// Returns false after a database error, with the radios and m_statementMode left as they were; the
// former counts and statement base are already gone by then.
bool Accounts::ShowFormerStatement(const wxString& start)
{
    FormerStatementRequest request;
    request.account = m_currentAccount;
    request.start = start;
    request.end = FormerStatementEnd(request.start);
    request.exerciseFirst = {m_exercise.startYear, m_exercise.monthStartOfExercise};
    request.exerciseLast = {m_exercise.endYear, m_exercise.monthEndOfExercise};
    request.annualBaseFile = m_annualBaseFile;
    request.exerciseText = m_yearText;
    m_statementBase.reset();
    m_pendingMarkCount = m_otherMarkCount = m_openMarkCount = 0;
    m_totalsToDateRow = -1;
    try {
        ReadFormerStatement(*m_annualBase, request, [this](wxSQLite3ResultSet& rows) {
            FillTransactionListArgs args = ListOutputs();
            args.callerTag = "accounts";
            args.openingBalance = m_openingBalance;
            args.sortColumn = "DateOperation";
            m_lastRow = FillTransactionList(m_transactionList, &rows, args, ListSettings());
            StoreClickRanges(m_transactionList, &m_dateLeft, &m_dateRight, &m_categoryLeft, &m_categoryRight,
                             &m_markLeft, &m_markRight, &m_thirdPartyLeft, &m_thirdPartyRight);
        });
    } catch (const wxSQLite3Exception&) {
        ShowMessage(wxGetTranslation("Database Error"), this);
        return false;
    }
    m_rowCount = m_transactionList->GetItemCount();
    ShowValidateButton();
    // SetValue sends no command event, so the radio changes without asking for another display.
    m_statementRadio->SetValue(true);
    // With the mode off, ShownRowsBase answers with the annual base although the radio stands on
    // the statement.
    m_statementMode = false;
    return true;
}

void Accounts::ShowChronological()
{
    DisplayCurrentAccount(m_currentAccount, m_annualBaseFile, false);
    // The list is chronological again: the radios say so.
    m_chronologicalRadio->SetValue(true);
    m_statementMode = false;
}

void Accounts::ShowCurrentAccount(const wxString& account)
{
    m_currentAccount = account;
    m_accountType = DisplayCurrentAccount(m_currentAccount, m_annualBaseFile, false);
}

void Accounts::RelistAccount()
{
    // The radio's present value goes along, so the account is listed again in the view the user
    // had.
    RedisplayAccount(m_currentAccount, m_cutoffDate, m_statementRadio->GetValue(), false);
}

void Accounts::ListRowsChanged()
{
    m_rowCount = m_transactionList->GetItemCount();
}

void Accounts::RemoveTransactionRow(long row, int64_t cents, const wxString& direction)
{
    TransactionListCtrl* list = m_transactionList;
    // The totals-to-date row has no accounting date, so rows below it sit one place earlier in
    // m_accountingDates. With totals at row 3, removing row 5 erases date 4, while removing row 2
    // erases date 2. This must be worked out before m_totalsToDateRow moves.
    const long dateIndex = m_totalsToDateRow >= 0 && m_totalsToDateRow < row ? row - 1 : row;
    if (dateIndex >= 0 && static_cast<size_t>(dateIndex) < m_accountingDates.size())
        m_accountingDates.erase(m_accountingDates.begin() + dateIndex);
    // A totals row below the removed one moves up: from 3 to 2 when row 2 goes.
    if (m_totalsToDateRow > row)
        --m_totalsToDateRow;
    // After the deletion, index row names the following transaction, where the balances start to
    // be corrected. The amount is signed by direction: 1250 cents are passed as 1250 for "C" and
    // as -1250 otherwise.
    list->Rows().DeleteItem(row);
    ::UpdateRunningBalances(list->Rows(), row, direction == "C" ? cents : -cents, direction, m_commaSeparator);
    list->RowsChanged();
    m_rowCount = list->GetItemCount();
}

DisplayFigures Accounts::ShownFigures() const
{
    DisplayFigures figures;
    figures.balances = m_balances;
    figures.cardUsage = m_cardUsage;
    figures.tickedCount = m_pendingMarkCount;
    figures.validatedCount = m_otherMarkCount;
    return figures;
}

void Accounts::ShowFigures(const DisplayFigures& figures)
{
    m_balances = figures.balances;
    m_pendingMarkCount = figures.tickedCount;
    m_otherMarkCount = figures.validatedCount;
    // The card button is redrawn only when its usage changed; the balances and the Validate button
    // are refreshed on every call.
    if (m_cardUsage != figures.cardUsage) {
        m_cardUsage = figures.cardUsage;
        ShowCardUsage(m_cardLimitButton, m_cardUsage);
    }
    DisplayBalances();
    FollowFigures();
    ShowValidateButton();
}

void Accounts::EnableValidate()
{
    m_validateButton->Enable(true);
}

void Accounts::ClearValidate()
{
    m_validateButton->Enable(false);
    // Disabling alone would leave any highlight on the button, so its stored colour is put back
    // too.
    m_validateButton->SetBackgroundColour(m_validateButtonColour);
}

void Accounts::EnableUndo(bool enabled)
{
    m_undoButton->Enable(enabled);
}

void Accounts::EnableReorder(bool enabled)
{
    m_reorderButton->Enable(enabled);
}

void Accounts::RefreshReportMenus()
{
    // The base object must exist here, but it may be closed: UpdateReportMenus then returns
    // without touching the menus.
    UpdateReportMenus(*m_annualBase);
}
