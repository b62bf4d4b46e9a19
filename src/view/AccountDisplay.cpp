// The account display: choosing an account and showing it in the transaction list, its figures,
// its ticks and its bank statement.
#include "view/AccountDisplay.h"

#include <algorithm>
#include <optional>
#include <utility>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/gbsizer.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/wxsqlite3.h>

#include "store/bank_statement.h"
#include "view/statement_lists.h"
#include "store/account_types.h"
#include "store/amounts.h"
#include "store/closing.h"
#include "store/exercise_choice.h"
#include "store/term_translation.h"
#include "store/text_dates.h"
#include "view/AccountHeaderView.h"
#include "view/AccountViewControls.h"
#include "view/ChoixCompte.h"
#include "view/ChoixDate.h"
#include "view/FrameLook.h"
#include "view/LabelSizing.h"
#include "view/ListColumnFit.h"
#include "view/MessageBoxes.h"
#include "view/SearchControls.h"
#include "view/TransactionListCtrl.h"
#include "view/TransactionListHeader.h"
#include "view/account_header.h"
#include "view/books.h"
#include "store/card_usage.h"
#include "view/shown_card_usage.h"
#include "store/consolidated_accounts.h"
#include "view/consolidated_list.h"
#include "store/displayed_account.h"
#include "store/instrument_lists.h"
#include "store/stocks_account.h"
#include "view/account_list.h"
#include "view/balance_display.h"
#include "view/totals_to_date.h"
#include "view/transaction_search.h"

namespace {

// Shows one account at a time: the chosen account's type picks the branch that writes the header,
// moves rows across the display cut-off, fills the list and shows the figures.
// DisplayChosenAccount is the way in for a new account; RedisplayAccount and RefreshList read the
// same account's rows again, and sorting, totals to date and bank statements refill the same list.
// They share the displayed accounts, the order, the mark counts, the balances and the row numbers
// kept beside the list. AttachControls must run first. PrepareAccountList comes before
// LoadAccountList, because the read finishes the cut-off step begun there.
const wxColour kValidateColour(140, 240, 140);

// A header label given a new text, with the room that text needs: the room measured for its
// former text would cut a longer one.
void SetHeaderText(wxStaticTextBase* label, const wxString& text)
{
    // A null label is accepted, so callers need not test for a missing one. An unchanged text
    // returns early and skips the measuring and the repaint it would cause.
    if (label == nullptr || label->GetLabel() == text)
        return;
    label->SetLabel(text);
    FitLabelToText(label);
}

} // namespace

// Keeps the window, books, look and host by pointer or reference without owning them, so they must
// outlive this object. The control pointers come later, through AttachControls.
AccountDisplay::AccountDisplay(wxWindow& window, Books& books, const FrameLook& look, AccountDisplayHost& host)
    : m_window(&window), m_books(books), m_look(look), m_host(host)
{
}

AccountDisplay::~AccountDisplay() = default;

// Copies the control pointers, which stay owned by the window. Most methods use them without a
// null test, so this must run before an account is shown. The transaction list is not among them:
// m_transactionList is not set here, which is why several methods test it first.
void AccountDisplay::AttachControls(const AccountDisplayControls& controls)
{
    m_menuBar = controls.menuBar;
    m_mainGrid = controls.mainGrid;
    m_headerSizer = controls.header.sizer;
    m_yearLabel = controls.header.yearLabel;
    m_typeLabel = controls.header.typeLabel;
    m_accountLabel = controls.header.accountLabel;
    m_currencyLabel = controls.header.currencyLabel;
    m_linkedAccountLabel = controls.header.linkedAccountLabel;
    m_infoLabel = controls.header.infoLabel;
    m_previousMonthCheck = controls.previousMonthCheck;
    m_runningBalanceCheck = controls.runningBalanceCheck;
    m_queryButton = controls.queryButton;
    m_reorderButton = controls.reorderButton;
    m_undoButton = controls.undoButton;
    m_accountButton = controls.accountButton;
    m_chronologicalRadio = controls.chronologicalRadio;
    m_statementRadio = controls.statementRadio;
    m_newTransactionButton = controls.newTransactionButton;
    m_validateButton = controls.validateButton;
    // The button's resting colour, kept so that ShowValidateButton and ClearValidate can restore
    // it after the green of pending ticks.
    m_validateButtonColour = controls.validateButtonColour;
    m_balancesColumn = controls.balances.column;
    m_balancesBox = controls.balances.box;
    m_balancesBoxSizer = controls.balances.boxSizer;
    m_balanceTexts = controls.balances.texts;
    m_cardLimitButton = controls.balances.cardLimitButton;
    m_actionsLabel = controls.actionsLabel;
    m_searchCombo = controls.search.combo;
    m_searchHintLabel = controls.search.hintLabel;
    m_searchButton = controls.search.button;
}

// Lays the list out again after a running-balance change: a consolidated account keeps its own
// layout (Account column shown), any other account gets the transaction layout.
void AccountDisplay::LayOutListAgain(bool consolidated, bool showBalance)
{
    // The caller must lay the rows aside or read them again afterwards: LoadTransactionList swaps
    // them out around this call, and FollowRunningBalanceChoice redisplays the account.
    if (consolidated)
        SetCardTransactionListColumns(m_transactionList);
    else
        SetTransactionListColumns(m_transactionList, false, false, showBalance);
}

// Built anew for each fill, so a changed date order or separator, or a new day, reaches the next
// read without anything here having to be told.
TransactionListSettings AccountDisplay::ListSettings() const
{
    TransactionListSettings settings;
    settings.dateOrder = m_books.Preferences().DateOrder();
    settings.commaSeparator = m_books.Preferences().CommaSeparator();
    settings.today = m_books.Exercise().Today();
    return settings;
}

// Hands the fill the addresses of this object's own counters, so a read updates the mark counts
// and the negative-ahead flag directly. The result must not outlive this object. The totals date
// is an input among these outputs: it is the last day the totals row includes.
FillTransactionListArgs AccountDisplay::ListOutputs()
{
    FillTransactionListArgs outputs;
    outputs.negativeAhead = &m_negativeAhead;
    outputs.suppressNegativeAhead = &m_suppressNegativeAhead;
    outputs.groupedRowsShown = &m_groupedRowsShown;
    outputs.pendingMarkCount = &m_pendingMarkCount;
    outputs.otherMarkCount = &m_otherMarkCount;
    outputs.openMarkCount = &m_openMarkCount;
    outputs.totalsToDateBound = m_totalsToDateDate;
    outputs.totalsToDateRow = &m_totalsToDateFilledRow;
    return outputs;
}

// Gathers the account's state into one input, has the texts computed from it, then applies them to
// the controls. It reads m_accountType, m_realBalances and m_accountModifiable as they stand, so
// what a caller wants reflected must be set before the call; DisplayStocksAccount sets
// m_accountModifiable just before for that reason.
void AccountDisplay::ShowAccountHeader(const wxString& account, const wxString& type)
{
    AccountHeaderInput input;
    input.account = account;
    input.accountType = type;
    input.displayedType = m_accountType;
    input.realBalances = m_realBalances;
    input.accountModifiable = m_accountModifiable;
    // Falls back to ten hyphens when no dash text has been set, so the provisional mark is not
    // empty.
    input.provisionalMark = m_dashText.empty() ? wxString("----------") : m_dashText;
    input.today = m_books.Exercise().Today();
    input.dateOrder = m_books.Preferences().DateOrder();
    input.yearText = m_books.Exercise().YearText();
    input.builtSearchHint = _("In Parties, Amounts,\nNotes, (full or partial)");
    const AccountHeaderTexts texts = ComputeAccountHeader(input);

    AccountHeaderControls controls;
    controls.yearLabel = m_yearLabel;
    controls.accountLabel = m_accountLabel;
    controls.linkedAccountLabel = m_linkedAccountLabel;
    controls.todayLabel = m_infoLabel;
    controls.statementRadio = m_statementRadio;
    // The balance texts are reached by position. Here 0 is the caption of the first balance and 7
    // the reconciled figure; elsewhere 1 and 2 are the captions that change with the account's
    // kind, and 5 and 6 the figures a loan limit changes.
    controls.firstBalanceCaption = m_balanceTexts[0];
    controls.reconciledLabel = m_balanceTexts[7];
    controls.balancesBox = m_balancesBox;
    controls.balancesBoxParent = m_balancesColumn;
    controls.balancesBoxSizer = m_balancesBoxSizer;
    controls.searchHint = m_searchHintLabel;
    ApplyAccountHeader(controls, texts);
    SetHeaderText(m_yearLabel, m_books.Exercise().YearText());
    SetHeaderText(m_typeLabel, DisplayOfStoredTerm(type));
    // The associated account's line needs both a stocks display and a known association. Its
    // projected figure is computed from the annual base at each call, so it follows transactions
    // entered in that other account.
    if (texts.stocks && !m_associatedAccount.empty()) {
        const Money projected =
            AssociatedAccountProjected(*m_books.Bases().AnnualBase(), m_associatedAccount, m_books.Exercise().Today());
        SetHeaderText(m_linkedAccountLabel, AssociatedAccountLine(*m_books.Bases().AnnualBase(), m_associatedAccount, projected,
                                                                m_books.Preferences().CommaSeparator()));
    }
}

// Moves the account's rows across the cut-off and takes over the settings read along the way. It
// also opens the step that the next list read completes: m_cutoffStepRest starts with today and
// the opening balance, its moves and balances still empty. ShowCutoffStepRest then shows what the
// read put there.
void AccountDisplay::ApplyDisplayCutoff(const wxString& account, const DisplayCutoff& cutoff)
{
    const DisplayCutoffResult result = PrepareDisplayCutoff(*m_books.Bases().AnnualBase(), account, cutoff);
    ShowMoveFailure(result.moves.failure);
    if (result.settings) {
        m_realBalances = result.settings->realBalances;
        m_accountModifiable = result.settings->modifiable;
        m_openingBalance = result.settings->openingBalance;
        m_cardCutoffDay = result.settings->cardCutoffDay;
        m_cardDebitDay = result.settings->cardDebitDay;
        m_statementDay = result.settings->statementDay;
        m_accountBank = result.settings->bank;
    }
    // The rows past the cut-off and the balances come with the list's read of the rows.
    m_cutoffStepRest = CutoffStepRest{m_books.Exercise().Today(), m_openingBalance, {}, {}};
}

// Tells a failed move unless the person has just been told its cause. With "disk full" remembered,
// a failure ending in a blank line and "disk full" stays silent. The remembered cause serves for
// one failure: it is cleared whether or not it matched, so a later failure is told again. An empty
// failure returns earlier and leaves it in place.
void AccountDisplay::ShowMoveFailure(const wxString& failure)
{
    if (failure.empty())
        return;
    const bool told = !m_causeAlreadyTold.empty() && failure.EndsWith("\n\n" + m_causeAlreadyTold);
    m_causeAlreadyTold.clear();
    if (!told)
        ShowMessage(failure, m_window);
}

// Second half of the step ApplyDisplayCutoff begins: shows the failure and balances that the
// list's read left in m_cutoffStepRest. Without a step under way it does nothing, so the balances
// shown stay.
void AccountDisplay::ShowCutoffStepRest()
{
    if (!m_cutoffStepRest)
        return;
    // Copied out before the reset, which destroys the stored value. The step is thus closed before
    // a message can appear, and is not shown twice.
    const CutoffStepRest rest = *m_cutoffStepRest;
    m_cutoffStepRest.reset();
    ShowMoveFailure(rest.moves.failure);
    m_balances = rest.balances;
    ShowBalanceLabels(m_balanceTexts, ComputedBalanceLabels(m_balances, m_books.Preferences().CommaSeparator()));
}

// Reads the rows for these accounts and fills the list. True means rows were listed; false means
// there were none, and then the former rows, m_lastRow and m_totalsToDateRow are left alone, so a
// caller that must not keep them clears them itself, as ShowEmptyAccount does. An exception passes
// through once the list has been marked as not filled.
bool AccountDisplay::LoadTransactionList(const DisplayedAccounts& accounts, Money openingBalance,
                                         bool showTotalsToDate, const wxString& orderBy, const DisplayCutoff& cutoff,
                                         bool closeFloatingWindows)
{
    if (closeFloatingWindows)
        m_host.CloseFloatingWindows();
    ListLoadRequest request;
    request.accounts = accounts;
    request.openingBalance = openingBalance;
    request.showTotalsToDate = showTotalsToDate;
    request.orderBy = orderBy;
    request.cutoff = cutoff;
    // Lends the open cut-off step to this read, which completes it in place; the pointer leads
    // into m_cutoffStepRest, so the step must not be reset during the read. A consolidated account
    // takes no part: its members' rows are moved by their own loop.
    if (m_cutoffStepRest && !accounts.consolidated)
        request.cutoffStep = &*m_cutoffStepRest;
    // The tally is meant for one read. It is taken off the member before the read starts, so a
    // read that throws does not leave it for the next one.
    request.tally = m_nextReadTally;
    m_nextReadTally = nullptr;
    std::optional<long> result;
    try {
        result = ::LoadTransactionList(m_transactionList, m_actionsLabel, *m_books.Bases().AnnualBase(), request,
                                       ListOutputs(), ListSettings());
    } catch (...) {
        // The refusal is told by the command; the view says the list is not there, and shows no
        // figure of it, rather than a part of it as if whole.
        TellListNotFilled();
        throw;
    }
    // The legend was written again unwrapped: the band is fitted to the screen again.
    m_host.FitBandToWorkArea();
    // No result means nothing to list. The view controls and the reorder button keep their state
    // on this path.
    if (!result) {
        m_host.MeasureListOnPaint();
        m_window->Refresh();
        return false;
    }
    m_lastRow = *result;
    // The fill wrote the row's place into m_totalsToDateFilledRow. That value counts when the row
    // was asked for; otherwise -1 records that there is none, so an old place is not taken for a
    // present one.
    m_totalsToDateRow = showTotalsToDate ? m_totalsToDateFilledRow : -1;
    if (m_negativeAhead) {
        // A balance turns negative ahead: the running balance is shown. The rows hold it already,
        // so they are kept through the new layout rather than read again.
        m_negativeAhead = false;
        // Setting a check box from code raises no event, so FollowRunningBalanceChoice does not
        // run and the rows are not read a second time.
        m_runningBalanceCheck->SetValue(true);
        TransactionRows rows;
        // The rows wait in a local while the columns are laid out again, and the second swap puts
        // them back. Without the first swap the new layout would work on the filled list.
        std::swap(rows, m_transactionList->Rows());
        LayOutListAgain(accounts.consolidated, true);
        std::swap(rows, m_transactionList->Rows());
        // The swap went around the control, which must be told to take up its rows again before
        // the columns are fitted and a row is scrolled to.
        m_transactionList->RowsChanged();
        FitColumnsToTexts(m_transactionList);
        if (m_lastRow < m_transactionList->GetItemCount())
            m_transactionList->EnsureVisible(m_lastRow);
    }
    EnableViewControls();
    // Comes after EnableViewControls, which is handed this button too. A freshly loaded list
    // offers no reordering; SortByColumn enables the button again once its own load is done, and
    // RefreshList puts back the state it found.
    m_reorderButton->Enable(false);
    return true;
}

// Called while an exception is on its way out of LoadTransactionList. It empties the list, marks
// it as not filled and replaces the four figures with "not available", so that no total of an
// earlier read stands beside a missing list. The exception itself is left for the caller to
// report.
void AccountDisplay::TellListNotFilled()
{
    m_transactionList->DeleteAllItems();
    m_transactionList->RowsChanged();
    m_transactionList->MarkNotFilled();
    m_lastRow = 0;
    m_accountingDates.clear();
    m_actionsLabel->SetLabel(wxGetTranslation("The list could not be filled: none of its rows is shown."));
    // Drops the cached size of the label, so the fitting of the band and the layout below measure
    // the new sentence and not the legend it replaces.
    m_actionsLabel->InvalidateBestSize();
    const AmountLabel missing{wxGetTranslation("not available"), kAmountColour};
    BalanceLabels labels;
    labels.openToDate = labels.openFuture = labels.projected = missing;
    labels.reconciled = missing.text;
    ShowBalanceLabels(m_balanceTexts, labels);
    m_host.FitBandToWorkArea();
    m_window->Layout();
    m_window->Refresh();
}

// Passes the controls on with the number of accounts and of pending ticks. The call inside needs
// its leading "::"; without it the name would find this method. Callers that want one of these
// buttons in another state set it afterwards.
void AccountDisplay::EnableViewControls()
{
    ViewControls controls;
    controls.query = m_queryButton;
    controls.reorder = m_reorderButton;
    controls.account = m_accountButton;
    controls.validate = m_validateButton;
    controls.search = m_searchCombo;
    controls.menuBar = m_menuBar;
    ::EnableViewControls(controls, m_books.Lists().AccountCount(), m_pendingMarkCount);
}

// Writes m_balances with the account's type and authorized limit taken into account, unlike the
// ComputedBalanceLabels used after a load. That is why DisplayLoanAccount calls it once the limit
// is known.
void AccountDisplay::DisplayBalances()
{
    ShowBalanceLabels(m_balanceTexts,
                      DisplayedBalanceLabels(m_balances, m_accountType, m_authorizedLimit, m_books.Preferences().CommaSeparator(),
                                             AmountLabelFor(m_balances.reconciled, m_books.Preferences().CommaSeparator()).text));
}

// Computes the balances again from the annual base and shows them. False means that nothing was
// refreshed: no base, no list, no account, or a stocks or consolidated display, whose figures come
// by other ways. A database failure is told here and also gives false, so callers just stop.
bool AccountDisplay::ShowBalancesOfBase()
{
    if (!m_books.Bases().AnnualBase() || !m_transactionList || m_stocksDisplayed || m_displayedAccounts.consolidated ||
        m_currentAccount.empty())
        return false;
    try {
        m_balances = ComputeBalances(*m_books.Bases().AnnualBase(), m_currentAccount, m_books.Exercise().Today(), m_openingBalance);
    } catch (const wxSQLite3Exception& e) {
        ShowBaseFailure(wxGetTranslation("Database Error"), e, m_window);
        return false;
    }
    DisplayBalances();
    return true;
}

// Brings figures and rows up to date after a change in the base. The rows are not read when the
// balances could not be, so one fault is not told twice. A failed read has already marked the list
// as not filled by the time it is caught here.
void AccountDisplay::FollowFigures()
{
    if (!ShowBalancesOfBase())
        return;
    try {
        RefreshList();
    } catch (const wxSQLite3Exception& e) {
        ShowBaseFailure(wxGetTranslation("Database Error"), e, m_window);
    }
}

// The light counterpart of FollowFigures for a tick: the balances are read again, but the rows
// stay, and with them the selection and the scroll position.
void AccountDisplay::FollowMarks()
{
    if (!ShowBalancesOfBase())
        return;
    // A mark moves no row and no total: the running balances are counted again in place.
    RecountRunningBalances(m_transactionList->Rows(), m_openingBalance, m_books.Preferences().CommaSeparator());
    m_transactionList->RowsChanged();
}

// Reads the shown rows again while keeping the person's place. Rows are remembered by the text of
// column 0, their ordinal, because row numbers shift when a transaction is added, removed or moved
// by its date. The order is fixed: note the selection, reload, select again, then scroll.
void AccountDisplay::RefreshList()
{
    TransactionListCtrl* list = m_transactionList;
    // What the person was looking at: the first row shown, the selected rows, the row just entered.
    const long top = list->GetItemCount() > 0 ? list->GetTopItem() : -1;
    std::vector<wxString> selected;
    for (long row = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
         row = list->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
        selected.push_back(list->GetItemText(row, 0));
    // Taken and cleared at once: the row just entered is brought into view by this refresh and not
    // by later ones.
    const wxString entered = m_enteredOrdinal;
    m_enteredOrdinal.clear();
    // Noted now because the load below disables the button. Without it, a refresh of a list sorted
    // by a column would withdraw the way back to the default order.
    const bool reorderOffered = m_reorderButton->IsEnabled();

    // The list as a redisplay fills it: order, totals rows, colours and running balances. New rows
    // are moved beyond the display cut-off at the next redisplay, as before.
    if (StatementShown()) {
        // ShowFormerStatement leaves m_statementMode false, which is how its rows are told from
        // those of the current statement. Returning here leaves their selection and scroll
        // position untouched.
        if (!m_statementMode || !m_redisplayStatement) {
            // A former statement's rows stay as they were read; their running balances follow.
            RecountRunningBalances(list->Rows(), m_openingBalance, m_books.Preferences().CommaSeparator());
            list->RowsChanged();
            return;
        }
        DisplayBankStatement();
    } else {
        // Floating windows stay: the change may have come from one of them.
        if (!LoadTransactionList(m_displayedAccounts, m_openingBalance,
                                 m_showTotalsToDate && m_totalsToDateRow != -1, m_orderBy, m_books.Exercise().CutoffDate(),
                                 false)) {
            // No row left to list: none of the former rows (nor their totals) stays.
            list->DeleteAllItems();
            m_accountingDates.clear();
            m_lastRow = 0;
        }
    }
    m_rowCount = list->GetItemCount();
    m_reorderButton->Enable(reorderOffered);

    const long count = list->GetItemCount();
    if (count == 0)
        return;
    // The selection is cleared first: after a reload, a row number that is still selected may
    // belong to another transaction.
    list->SetItemState(-1, 0, wxLIST_STATE_SELECTED);
    long shown = -1;
    for (long row = 0; row < count; ++row) {
        // Totals rows are passed over, so that their first column is not compared with transaction
        // ordinals.
        if (list->Rows().GetItemKind(row) != RowKind::Transaction)
            continue;
        const wxString ordinal = list->GetItemText(row, 0);
        if (std::find(selected.begin(), selected.end(), ordinal) != selected.end()) {
            list->SetItemState(row, wxLIST_STATE_SELECTED, wxLIST_STATE_SELECTED);
            if (shown == -1) {
                shown = row;
                // The list's current row too: a plain click elsewhere then selects that row alone.
                list->SetItemState(row, wxLIST_STATE_FOCUSED, wxLIST_STATE_FOCUSED);
            }
        }
        // For scrolling, the row just entered wins over the selected ones wherever it stands: it
        // overwrites an earlier choice, and a later selected row is taken just when nothing has
        // been chosen yet.
        if (!entered.empty() && ordinal == entered)
            shown = row;
    }
    // The same rows in view: the old first row brought to the top, then the row acted on into view.
    if (top >= 0) {
        // Going to the end first makes the second call scroll upwards, which puts the old first
        // row at the top of the view. With 200 rows and row 50 formerly first, the list goes to
        // 199 and back up to 50. If 100 rows remain and 150 was first, the smaller of 150 and 99
        // is used.
        list->EnsureVisible(count - 1);
        list->EnsureVisible(std::min(top, count - 1));
    }
    if (shown >= 0)
        list->EnsureVisible(shown);
}

// Shows a new limit without reading the list again. What is available is the balance to date plus
// the limit: a balance of -300,00 with a limit of 1 000,00 leaves 700,00. DisplayLoanAccount
// applies the same sum after its load, and the two must agree.
void AccountDisplay::ShowLoanLimit(Money limit)
{
    m_authorizedLimit = limit;
    m_balances.projected = m_balances.openToDate + m_authorizedLimit;
    const auto show = [](wxStaticTextBase* label, const AmountLabel& amount) {
        if (!label)
            return;
        SetHeaderText(label, amount.text);
        label->SetForegroundColour(wxColour(amount.colour.red, amount.colour.green, amount.colour.blue));
        label->Refresh();
    };
    show(m_balanceTexts[5], AmountLabelFor(m_authorizedLimit, m_books.Preferences().CommaSeparator()));  // "Limit"
    show(m_balanceTexts[6], AmountLabelFor(m_balances.projected, m_books.Preferences().CommaSeparator())); // "Available"
    m_window->Layout();
    // Paints at once, so the new figures are visible even if the command that changed the limit
    // goes on working.
    m_window->Update();
}

// Computes the card use of m_currentAccount, so that member must already name the account being
// shown. A database error passes to the caller; ShowFigures catches it and keeps a figure of its
// own.
void AccountDisplay::UpdateCardUsage()
{
    m_cardUsage = ComputeCardUsage(*m_books.Bases().AnnualBase(), CardUsageRequestOf(m_books, m_currentAccount)).usage;
    ShowCardUsage(m_cardLimitButton, m_cardUsage);
}

// Prepares what LoadAccountList needs. The exercise's cut-off is set first, since the moves made
// by ApplyDisplayCutoff and the later read both use it. The type and currency shown are the
// members' present values, so the account's settings must have been read before.
void AccountDisplay::PrepareAccountList(const wxString& account)
{
    m_books.Exercise().SetCutoffDate(ExerciseDisplayCutoff(m_books.Exercise().YearText(), m_books.Exercise().CurrentExerciseText(), m_books.Exercise().Today(),
                                                 m_books.Preferences().DaysInAdvance(), m_books.Exercise().DisplayedExerciseEnd()));
    ApplyDisplayCutoff(account, m_books.Exercise().CutoffDate());
    SetTransactionListColumns(m_transactionList, false, false, m_runningBalanceCheck->GetValue());
    SetHeaderText(m_accountLabel, account);
    SetHeaderText(m_typeLabel, DisplayOfStoredTerm(m_accountType));
    SetHeaderText(m_currencyLabel, m_accountCurrency.empty() ? wxString() : "(" + m_accountCurrency + ")");
    m_window->Layout();
}

// Fills the list for one account in the default order, without a totals row. It follows
// PrepareAccountList, whose open cut-off step this read completes; the step's balances are shown
// after the read because they do not exist before it. False means no rows, and the caller then
// calls ShowEmptyAccount.
bool AccountDisplay::LoadAccountList(const wxString& account)
{
    EnableViewControls();
    m_showTotalsToDate = false;
    m_totalsToDateRow = -1; // the new list has no such row: the next header click asks for a date
    m_sortColumn = "DateOperation";
    m_orderBy = m_defaultOrderBy;
    m_displayedAccounts = DisplayedAccounts::Single(account);
    bool loaded = false;
    try {
        loaded = LoadTransactionList(m_displayedAccounts, m_openingBalance, m_showTotalsToDate, m_orderBy,
                                     m_books.Exercise().CutoffDate());
    } catch (...) {
        // A read that fails leaves the step to the next display, which reads the rows again.
        m_cutoffStepRest.reset();
        throw;
    }
    ShowCutoffStepRest();
    return loaded;
}

// Enabled and green from one pending tick on, disabled in its resting colour at none. It relies on
// m_pendingMarkCount, so it belongs after the fill that counts the ticks.
void AccountDisplay::ShowValidateButton()
{
    const bool pending = m_pendingMarkCount >= 1;
    m_validateButton->Enable(pending);
    m_validateButton->SetBackgroundColour(pending ? kValidateColour : m_validateButtonColour);
}

// Takes away the rows of the account shown before, which a load that finds nothing leaves in the
// list. The accounting dates go with them, since they are kept in step with the rows.
void AccountDisplay::ShowEmptyAccount()
{
    m_transactionList->DeleteAllItems();
    m_lastRow = 0;
    m_accountingDates.clear();
    m_reorderButton->Enable(false);
    m_host.MeasureListOnPaint();
    m_window->Refresh();
}

void AccountDisplay::TellNoTransactions()
{
    // Told once the header holds the new account's figures: the box stands over them.
    m_window->Update();
    ShowMessage(wxGetTranslation("No transactions recorded for the period\n\n "), m_window);
}

// Undoes what another kind of account may have left in the header: mark counts of the earlier
// list, the associated account's line, and the captions "Limit" and "Available" of a loan account.
// It runs before the new account's settings are read.
void AccountDisplay::ResetAccountHeader()
{
    m_negativeAhead = false;
    m_queryButton->Enable(true);
    m_pendingMarkCount = m_otherMarkCount = m_openMarkCount = 0;
    // Named by the exercise itself: replacing the year in the whole path would also rewrite a
    // folder named after a year, and misses a fiscal exercise's two-year name.
    m_books.Bases().SetPreviousYearBaseFile(m_books.Bases().PreviousExerciseFile());
    m_newTransactionButton->Enable(true);
    m_validateButton->Enable(true);
    SetHeaderText(m_linkedAccountLabel, wxEmptyString);
    SetHeaderText(m_currencyLabel, wxEmptyString);
    SetHeaderText(m_balanceTexts[1], wxGetTranslation("To come"));
    SetHeaderText(m_balanceTexts[2], wxGetTranslation("Projected"));
    m_previousMonthCheck->SetValue(false);
    m_previousMonthCheck->Enable(true);
}

// Tells two empty outcomes apart. No value means the base could not be read: the failure has been
// told, the window is asked to close, and the caller must stop. An empty text means the read
// worked but found no settings for the account; the members then keep their values.
std::optional<wxString> AccountDisplay::ReadDisplayedAccountSettings(const wxString& account)
{
    wxString type;
    try {
        if (const std::optional<DisplayedAccountSettings> settings =
                ReadCurrentAccountSettings(*m_books.Bases().AnnualBase(), account)) {
            type = settings->type;
            m_statementDay = settings->statementDay;
            m_showCardNumber = settings->showCardNumber;
            m_showLedgerNumber = settings->showLedgerNumber;
            m_accountCurrency = settings->currency;
        }
    } catch (const wxSQLite3Exception& e) {
        ShowBaseFailure(_("Error accessing ComptesCourants"), e, m_window);
        RequestClose();
        return std::nullopt;
    }
    return type;
}

// The exercise's name, the hint toward other exercises and the Association menu.
void AccountDisplay::ShowExerciseHeader()
{
    // A calendar year is named by its exercise text alone. For other exercises the label gives
    // both ends, and association mode is switched on, which also governs the menu and the ledger
    // numbers read by DisplayCurrentAccount.
    if (m_books.Exercise().Values().isCalendarYear) {
        m_associationMode = false;
        SetHeaderText(m_yearLabel, m_books.Exercise().YearText());
    } else {
        m_associationMode = true;
        // Month names are indexed by month number, so January is at 1 and entry 0 is not used. A
        // month below 1 or beyond the table gives an empty name instead of a read outside it.
        const auto monthName = [this](int month) {
            return month >= 1 && static_cast<size_t>(month) < m_books.Lists().MonthNames().size() ? m_books.Lists().MonthNames()[month]
                                                                                          : wxString();
        };
        int startYear = 0, endYear = 0;
        ParseExerciseText(m_books.Exercise().YearText(), startYear, endYear);
        // Months 9 and 8 with years 2023 and 2024 give "September 2023 - August 2024", in the
        // language of the month names.
        SetHeaderText(m_yearLabel, monthName(m_books.Exercise().Values().monthStartOfExercise) + " " +
                                       wxString::Format("%04d", startYear) + " - " +
                                       monthName(m_books.Exercise().Values().monthEndOfExercise) + " " +
                                       wxString::Format("%04d", endYear));
    }
    m_headerSizer->Layout();

    wxString hint = wxGetTranslation("For transactions in another *\nload that * (Menu Year)");
    // Both stars are replaced by the same word: within one year the hint reads "another year" and
    // "load that year", across two years "another exercise" and "load that exercise".
    hint.Replace("*", m_books.Exercise().Values().startYear == m_books.Exercise().Values().endYear ? wxGetTranslation("year")
                                                                                 : wxGetTranslation("exercise"));
    // In French the word for year is feminine and the one for exercise masculine, so the articles
    // around the replaced word change too: "une" becomes "un", and "cette" becomes "cet", the
    // masculine form before a vowel.
    if (m_books.Exercise().Values().startYear != m_books.Exercise().Values().endYear && m_books.Preferences().Language() == "fr") {
        hint.Replace("une", "un");
        hint.Replace("cette", "cet");
    }
    m_otherYearHint = hint;

    // The Association menu, for an exercise that is not a calendar year.
    bool members = false;
    // The base is searched when association mode is on and a membership category has been chosen;
    // with an empty category the answer stays false without a query.
    if (m_associationMode)
        members = !m_books.Preferences().MembershipCategory().empty() &&
                  HasTransactionInCategory(*m_books.Bases().AnnualBase(), m_books.Preferences().MembershipCategory());
    m_host.ShowAssociationMenu(m_associationMode, members);
}

// Shows an account that is neither consolidated, stocks, loan, savings nor life insurance. Header,
// settings, cut-off, rows and figures follow in that order, since each step uses what the one
// before has set. It returns the account's type, which the caller stores, or an empty text when
// the settings could not be read and the window is closing.
wxString AccountDisplay::DisplayCurrentAccount(const wxString& account, const wxString& baseFile, bool flag)
{
    ResetAccountHeader();
    const std::optional<wxString> settingsType = ReadDisplayedAccountSettings(account);
    if (!settingsType)
        return wxString();
    const wxString type = *settingsType;
    ShowExerciseHeader();

    // A stocks account shown before hid the balances box and changed the search hint; the list's
    // load then writes the balances into the header.
    ShowAccountHeader(account, type);
    PrepareAccountList(account);
    m_statementBase.reset();
    const bool checking = type == kCheckingType || type == kCheckingProType;
    // Placed after PrepareAccountList, which brings the statement day and the modifiable flag of
    // this account; earlier, the statement's end would be worked out from those of the account
    // shown before.
    if (checking)
        SetStatementEndDate(m_statementDay, m_accountModifiable);

    if (m_associationMode) {
        m_usedLedgerNumbers = ReadUsedLedgerNumbers(*m_books.Bases().AnnualBase());
        m_books.Lists().LoadThirdPartiesWithCards(*m_books.Bases().AnnualBase());
    }

    const bool listed = LoadAccountList(account);
    m_currentAccount = account;
    // The card use of this account, whether it has rows in the exercise or not: the 30 days may
    // lie in the previous exercise's base.
    UpdateCardUsage();
    ShowValidateButton();
    if (listed) {
        // When this account's list holds neither open nor pending marks, the base as a whole is
        // asked, since the call names no account. The new year commands are offered when no
        // transaction in it has a blank mark.
        if (m_openMarkCount == 0 && m_pendingMarkCount == 0) {
            const bool none = !HasBlankMarkedTransaction(*m_books.Bases().AnnualBase());
            m_host.OfferNewYearCommands(none);
        }
    } else {
        ShowEmptyAccount();
    }
    m_rowCount = m_transactionList->GetItemCount();
    // SetStatementEndDate may have enabled the choice on the strength of the issue day alone. It
    // is withdrawn here when nothing up to the statement's last day is left to reconcile.
    if (checking && !StatementHasOpenRows(account))
        m_statementRadio->Enable(false);
    m_statementRadio->Show(true);
    // Shown again, the statement choice takes its room; on a narrow screen the band puts its date
    // under its words.
    m_host.FitBandToWorkArea();
    if (!listed)
        TellNoTransactions();
    return type;
}

// Shows loan, savings and life insurance accounts, whose second and third figures are the limit
// and what is available under it. The load writes ordinary balances, so the limit's figures are
// put in place after it. An empty text is returned when the settings cannot be read; the window is
// then asked to close.
wxString AccountDisplay::DisplayLoanAccount(const wxString& account, const wxString& baseFile)
{
    ShowExerciseHeader();
    m_queryButton->Enable(true);
    m_pendingMarkCount = m_otherMarkCount = m_openMarkCount = 0;
    m_host.OfferLoanLimitCommand(true);
    m_newTransactionButton->Enable(true);
    m_validateButton->Enable(true);
    // A stocks account shown before leaves its associated-account line, which a click would follow.
    SetHeaderText(m_linkedAccountLabel, wxEmptyString);
    // Starts from zero, so an account whose settings are not found does not inherit the limit of
    // the one shown before.
    m_authorizedLimit = Money();
    try {
        if (const std::optional<DisplayedAccountSettings> settings =
                ReadLoanAccountSettings(*m_books.Bases().AnnualBase(), account)) {
            m_statementDay = settings->statementDay;
            m_accountCurrency = settings->currency;
            m_authorizedLimit = settings->authorizedLimit;
        }
    } catch (const wxSQLite3Exception& e) {
        ShowBaseFailure(_("Error accessing ComptesCourants"), e, m_window);
        RequestClose();
        return wxString();
    }
    SetHeaderText(m_balanceTexts[1], wxGetTranslation("Limit"));
    SetHeaderText(m_balanceTexts[2], wxGetTranslation("Available"));
    LoadInstruments(m_accountType);
    SetHeaderText(m_yearLabel, m_books.Exercise().YearText());
    m_headerSizer->Layout();
    m_showCardNumber = m_showLedgerNumber = false;

    PrepareAccountList(account);
    const bool listed = LoadAccountList(account);
    ShowValidateButton();
    if (!listed)
        ShowEmptyAccount();
    // The figure is this account's, not the one shown before it.
    UpdateCardUsage();
    // "Available" is the room left under the limit.
    m_balances.projected = m_balances.openToDate + m_authorizedLimit;
    DisplayBalances();
    m_rowCount = m_transactionList->GetItemCount();
    if (!listed)
        TellNoTransactions();
    return m_accountType;
}

void AccountDisplay::DisplayConsolidatedAccount(const wxString& account)
{
    // Nothing of the account shown before stays: its marks, loan command, captions, currency, card
    // usage and statement radio. Transactions are entered and validated in a member, not here;
    // the instrument lists are those of a checking account.
    m_pendingMarkCount = m_otherMarkCount = m_openMarkCount = 0;
    ShowExerciseHeader();
    m_host.OfferLoanLimitCommand(false);
    // The type becomes that of a checking account, so from here on m_accountType no longer says
    // that the display is consolidated. Code that needs to know asks
    // m_displayedAccounts.consolidated.
    m_accountType = kCheckingType;
    SetHeaderText(m_balanceTexts[1], wxGetTranslation("To come"));
    SetHeaderText(m_balanceTexts[2], wxGetTranslation("Projected"));
    m_newOrdinals.clear();
    m_newTransactionButton->Enable(false);
    m_validateButton->Enable(false);
    m_validateButton->SetBackgroundColour(m_validateButtonColour);
    m_previousMonthCheck->Enable(false);
    m_statementRadio->Show(false);
    SetHeaderText(m_currencyLabel, wxEmptyString);
    m_accountCurrency.clear();
    m_cardUsage = Money();
    ShowCardUsage(m_cardLimitButton, m_cardUsage);

    const std::vector<wxString> members = ReadConsolidatedMembers(*m_books.Bases().AnnualBase(), account);
    wxString moveFailure;
    // Each member's rows are moved, even after one has failed, and the first failure is the one
    // kept. The moves come before the rows are read, so the list shows them in their new places.
    for (const wxString& member : members) {
        const CutoffMoves moves = MoveRowsAcrossCutoff(*m_books.Bases().AnnualBase(), member, m_books.Exercise().CutoffDate());
        if (moveFailure.empty())
            moveFailure = moves.failure;
    }
    ShowMoveFailure(moveFailure); // told once for all the members
    SetHeaderText(m_linkedAccountLabel, wxEmptyString);
    SetCardTransactionListColumns(m_transactionList);
    m_orderBy = m_defaultOrderBy;
    m_sortColumn = "DateOperation";
    m_showTotalsToDate = false;
    m_totalsToDateRow = -1;
    // The rows are read here directly, not through LoadTransactionList, so what that method does
    // around a read, such as telling the control and writing the legend, is done by hand below.
    FillTransactionListArgs args = ListOutputs();
    args.callerTag = "accounts";
    const ConsolidatedDisplay display =
        LoadConsolidatedDisplay(*m_books.Bases().AnnualBase(), account, m_books.Exercise().Today(), m_defaultOrderBy,
                                m_transactionList->Rows(), args, ListSettings());
    m_transactionList->RowsChanged();
    m_displayedAccounts = DisplayedAccounts::Consolidated(display.account.members);
    // The sum is kept because later reloads, RedisplayAccount and SortByColumn among them, start a
    // consolidated list from it and not from m_openingBalance.
    m_consolidatedOpeningBalance = display.account.openingBalance;
    // The legend names the opening balance the running balance starts from: the members' sum.
    m_actionsLabel->SetLabel(ListLegendFor(m_consolidatedOpeningBalance, m_books.Preferences().CommaSeparator()).Label());
    m_balances.openToDate = display.balances.openToDate;
    m_balances.openFuture = display.balances.openFuture;
    m_balances.projected = display.balances.projected;
    m_balances.reconciled = display.balances.reconciled;
    ShowBalanceLabels(m_balanceTexts, ComputedBalanceLabels(m_balances, m_books.Preferences().CommaSeparator()));
    if (display.statementDay)
        m_statementDay = *display.statementDay;
    SetHeaderText(m_accountLabel, account);
    SetHeaderText(m_typeLabel, DisplayOfStoredTerm(kConsolidationType));
    EnableViewControls();
    // No last row means the members have no transactions listed. The message about it waits until
    // the end, when the header already shows this account.
    if (!display.lastRow) {
        m_lastRow = 0;
    } else {
        m_lastRow = *display.lastRow;
        if (m_transactionList->GetItemCount() > 1)
            m_transactionList->EnsureVisible(m_transactionList->GetItemCount() - 1);
        m_queryButton->Enable(false);
    }
    // Disabled a second time: EnableViewControls was handed this button after the first time, and
    // ticks are not validated from here.
    m_validateButton->Enable(false);
    m_window->Layout();
    m_currentAccount = account;
    m_rowCount = m_transactionList->GetItemCount();
    if (!display.lastRow)
        TellNoTransactions();
}

// Shows the securities of a stocks account. It needs an associated current account: when none is
// recorded, the person is asked to define one, and if that is declined, the method returns an
// empty text before touching the list. Otherwise it returns the account's type.
wxString AccountDisplay::DisplayStocksAccount(const wxString& account)
{
    ShowExerciseHeader();
    m_host.OfferLoanLimitCommand(false);
    SetHeaderText(m_currencyLabel, wxEmptyString);
    // The securities list has no running balance: no opening balance of another account under it.
    m_actionsLabel->SetLabel(StocksListLegend().Label());
    SetHeaderText(m_balanceTexts[1], wxGetTranslation("To come"));
    SetHeaderText(m_balanceTexts[2], wxGetTranslation("Projected"));
    m_pendingMarkCount = m_otherMarkCount = m_openMarkCount = 0;

    StocksAccountLink link = ReadStocksAccountLink(*m_books.Bases().AnnualBase(), account);
    if (link.associatedAccount.empty()) {
        // Hidden until an association exists, so no transaction can be entered meanwhile; it is
        // shown again below once the account can be used.
        m_newTransactionButton->Hide();
        ShowMessage(wxGetTranslation("Before using this account, an associated current account must be defined\n\n "),
                    m_window);
        if (!m_host.DefineAssociatedAccount(account)) {
            ShowMessage(wxGetTranslation("Before using this account, an associated current account must be defined\n "),
                        m_window);
            return wxString();
        }
        // The dialog has just saved the association: the header names it from now on.
        link = ReadStocksAccountLink(*m_books.Bases().AnnualBase(), account);
    }
    m_newTransactionButton->Show();
    m_associatedAccount = link.associatedAccount;
    m_currentAccount = account;
    m_displayedAccounts = DisplayedAccounts::Single(account);
    SetHeaderText(m_accountLabel, account);
    m_transactionList->SetFont(m_look.m_listFont);
    // The header is written as for a modifiable account, then the flag is withdrawn if the
    // associated account cannot be modified. The stocks account thus becomes inactive with its
    // associated account: the name gets " (Inactive)" and new transactions are disabled.
    m_accountModifiable = true;
    ShowAccountHeader(account, m_accountType);
    if (!link.associatedModifiable)
        m_accountModifiable = false;
    m_transactionList->DeleteAllItems();
    if (!m_accountModifiable)
        SetHeaderText(m_accountLabel, account + wxGetTranslation(" (Inactive)"));
    m_newTransactionButton->Enable(m_accountModifiable);

    SetSharesListColumns(m_transactionList, false);
    // The stocks fill returns the number of pending ticks, where the other lists write it through
    // ListOutputs.
    m_pendingMarkCount = FillStocksAccountRows(m_transactionList->Rows(), *m_books.Bases().AnnualBase(), account,
                                               m_books.Preferences().DateOrder(), m_books.Preferences().CommaSeparator());
    m_transactionList->RowsChanged();
    FitColumnsToTexts(m_transactionList);
    m_rowCount = m_transactionList->GetItemCount();
    // Row numbers start at 0: 12 rows give 11 as the last one, and an empty list gives 0, not -1.
    m_lastRow = m_rowCount > 0 ? m_rowCount - 1 : 0;
    EnableViewControls();
    if (m_rowCount == 0)
        m_reorderButton->Enable(false);
    else
        ShowValidateButton();
    m_host.MeasureListOnPaint();
    m_window->Layout();
    m_window->Refresh();
    // Comes after EnableViewControls, which is handed the query button as well; a stocks list
    // keeps it disabled.
    m_queryButton->Enable(false);
    if (m_rowCount == 0)
        TellNoTransactions();
    return m_accountType;
}

void AccountDisplay::RequestClose()
{
    // Asked once the command that showed the account has returned: the close handler releases the
    // bases that command may still be using.
    wxWindow* window = m_window;
    // The queued call holds the window's pointer and not this object, so it does not depend on the
    // account display still being there when it runs.
    window->CallAfter([window] { window->Close(); });
}

// The single place where an account's type decides how it is displayed. m_currentAccount is set
// first because the branches and the card usage read it. RedisplayCurrentAccount,
// FollowAssociatedAccount and ChooseAccount come through here, so a new kind of account needs its
// branch in this method.
void AccountDisplay::DisplayChosenAccount(const wxString& account)
{
    m_statementBase.reset(); // the open statement's other base belonged to the account shown before
    m_currentAccount = account;
    m_accountType = AccountTypeOf(*m_books.Bases().AnnualBase(), account);
    // A consolidated account may have no type of its own. It is recognised by having members; a
    // name with neither type nor members falls through to the current account branch.
    if (m_accountType.empty() && !ReadConsolidatedMembers(*m_books.Bases().AnnualBase(), account).empty())
        m_accountType = kConsolidationType;
    // A search starts afresh in the new list; a position in the former account's rows means
    // nothing here.
    m_searchPosition = 0;
    if (m_accountType == kConsolidationType) {
        m_stocksDisplayed = false;
        DisplayConsolidatedAccount(m_currentAccount);
    } else if (m_accountType == kStocksType) {
        m_stocksDisplayed = true;
        m_accountType = DisplayStocksAccount(m_currentAccount);
    } else if (m_accountType == kLoanType || m_accountType == kSavingsType || m_accountType == kLifeInsuranceType) {
        m_stocksDisplayed = false;
        DisplayLoanAccount(m_currentAccount, m_books.Bases().AnnualBaseFile());
    } else {
        m_stocksDisplayed = false;
        m_accountType = DisplayCurrentAccount(m_currentAccount, m_books.Bases().AnnualBaseFile(), false);
    }
    // Loaded after the branch, since the branch may have replaced the type: a consolidated account
    // arrives here as a checking account and gets that kind's instruments.
    LoadInstruments(m_accountType);
    m_host.FitBandToWorkArea();
}

// Reads an account's rows again without rebuilding its whole header. A plan is prepared first: it
// moves rows across the cut-off and says which cut-off to use from now on; then the stocks list or
// the transaction list is filled. DisplayChosenAccount is the heavier way, for when type or
// settings may have changed.
void AccountDisplay::RedisplayAccount(const wxString& account, const DisplayCutoff& cutoffDate, bool statement,
                                bool showTotalsToDate)
{
    // While a current bank statement is on screen, it is read again as a statement. The exclusions
    // matter: stocks and consolidated displays have no such statement, and another account must
    // not be shown with this one's.
    if (m_redisplayStatement && m_statementRadio->GetValue() && !m_stocksDisplayed && account == m_currentAccount &&
        !m_displayedAccounts.consolidated) {
        DisplayBankStatement();
        return;
    }
    // Reuses the displayed accounts for the current name, which keeps the member list of a
    // consolidated account; Single would look for rows under the composite's own name.
    const DisplayedAccounts accounts =
        account == m_currentAccount ? m_displayedAccounts : DisplayedAccounts::Single(account);
    const RedisplayPlan plan = PrepareRedisplay(*m_books.Bases().AnnualBase(), accounts, cutoffDate, m_books.Exercise().CutoffDate(),
                                                m_statementRadio->GetValue(),
                                                ExerciseDisplayCutoff(m_books.Exercise().YearText(), m_books.Exercise().CurrentExerciseText(),
                                                                      m_books.Exercise().Today(), m_books.Preferences().DaysInAdvance(),
                                                                      m_books.Exercise().DisplayedExerciseEnd()),
                                                m_newOrdinals);
    ShowMoveFailure(plan.failure);
    // Stored before the load below, which reads the cut-off back from the exercise.
    m_books.Exercise().SetCutoffDate(plan.cutoff);
    if (m_stocksDisplayed) {
        FillStocksList(m_transactionList, *m_books.Bases().AnnualBase(), m_currentAccount, m_stocksSortClause,
                       m_books.Preferences().DateOrder(), m_books.Preferences().CommaSeparator());
    } else {
        const Money opening = accounts.consolidated ? m_consolidatedOpeningBalance : m_openingBalance;
        LoadTransactionList(accounts, opening, showTotalsToDate, m_orderBy, m_books.Exercise().CutoffDate());
        m_sortColumn = "DateOperation";
    }
    m_reorderButton->Enable(false);
}

// Validates the open ticks in the base, with a mark derived from the current month. False means
// the update failed. The list still shows the old marks afterwards, so the caller redisplays the
// account.
bool AccountDisplay::ValidateShownTicks()
{
    // The ticks counted are those of the accounts listed: a consolidated account's are its members'.
    const std::vector<wxString> accounts =
        m_displayedAccounts.consolidated ? m_displayedAccounts.names : std::vector<wxString>{m_currentAccount};
    return ValidateOpenMarks(*m_books.Bases().AnnualBase(), accounts,
                             CloseValidationMark(m_books.Exercise().Values().todayMonth));
}

// Settles the account on screen before another is offered: pending ticks may be validated, new
// rows go through the cut-off, floating windows close. Cancelling the question stops here;
// answering no goes on and leaves the ticks pending in the base.
void AccountDisplay::ChooseAccount()
{
    if (m_pendingMarkCount >= 1) {
        const int answer = AskQuestion(
            wxGetTranslation("This account has reconciled transactions which have not been validated.\n\n"
                             "Should they be validated now?"),
            wxString(), wxYES_NO | wxCANCEL, m_window);
        if (answer == wxCANCEL)
            return;
        if (answer == wxYES) {
            if (!ValidateShownTicks())
                ShowMessage(wxGetTranslation("Update failed"), m_window);
            RedisplayCurrentAccount();
        }
    }
    // Rows entered since the last display have not yet been moved across the cut-off. A redisplay
    // does that for this account before it is left.
    if (!m_newOrdinals.empty())
        RedisplayAccount(m_currentAccount, m_books.Exercise().CutoffDate(), m_statementRadio->GetValue(), false);
    m_host.CloseFloatingWindows();

    ChoixCompteDTX record;
    // The exercise on screen, which need not be the one that holds today.
    record.titleName = m_books.Exercise().YearText();
    record.font = m_look.m_dialogFont;
    record.secondFont = m_look.m_applicationFont;
    record.accounts = &m_books.Lists().Accounts();
    wxString shown = m_accountLabel->GetLabel();
    // A stocks account's label may carry the translated " (Inactive)". It is cut off through the
    // same translation, so "Shares (Inactive)" preselects "Shares", the name the account list
    // knows.
    const int inactive = shown.Find(wxGetTranslation(" (Inactive)"));
    if (inactive != wxNOT_FOUND)
        shown = shown.Left(static_cast<size_t>(inactive));
    record.account = shown;
    record.preselection = shown;
    ChoixCompte dialog(m_window, wxGetTranslation("Select account"), wxDefaultPosition, wxSize(400, 300));
    dialog.SetRecord(record);
    if (dialog.ShowModal() != wxID_OK)
        return;
    DisplayChosenAccount(dialog.Record().account);
}

void AccountDisplay::FollowAssociatedAccount()
{
    // The line names m_associatedAccount; reading the name back from the text would cut a name
    // that holds a '-' or a ':'.
    if (m_linkedAccountLabel->GetLabel().empty() || m_associatedAccount.empty())
        return;
    // A copy, because showing the account may assign m_associatedAccount again while
    // DisplayChosenAccount still works through its reference parameter.
    const wxString account = m_associatedAccount;
    DisplayChosenAccount(account);
}

void AccountDisplay::ShowChronologicalOrder()
{
    RedisplayCurrentAccount();
    // Unticked here for any kind of account: ResetAccountHeader does it for current accounts, but
    // the other branches do not.
    m_previousMonthCheck->SetValue(false);
    m_statementMode = false;
}

// The columns come first, then the rows are read into them. A totals to-date row that was asked
// for is asked for again.
void AccountDisplay::FollowRunningBalanceChoice()
{
    if (!m_transactionList)
        return;
    LayOutListAgain(m_displayedAccounts.consolidated, m_runningBalanceCheck->GetValue());
    RedisplayAccount(m_currentAccount, m_books.Exercise().CutoffDate(), false, m_showTotalsToDate);
}

// Puts in or takes out the totals row. The decision lies in the global function of the same name,
// which gets two callbacks: one asks for the date, the other reloads the list. No date means the
// dialog was cancelled.
void AccountDisplay::ToggleTotalsToDate()
{
    if (!m_transactionList)
        return;
    const auto pickDate = [this]() -> std::optional<CivilDate> {
        ChoixDateDTX record;
        record.prompt = wxGetTranslation("Last included date");
        ChoixDate dialog(m_window, 10152, wxEmptyString, wxDefaultPosition, wxSize(400, 300));
        dialog.SetRecord(record);
        if (dialog.ShowModal() != wxID_OK)
            return std::nullopt;
        return dialog.Record().date;
    };
    const auto reload = [this](const std::optional<CivilDate>& lastIncluded) {
        m_showTotalsToDate = lastIncluded.has_value();
        m_totalsToDateDate = lastIncluded;
        // Set to -1 before the reload, so the value returned tells whether this very fill placed
        // the row. Without it, the row number of an earlier fill would pass for a success.
        m_totalsToDateFilledRow = -1; // no fill, no row
        RedisplayAccount(m_currentAccount, m_books.Exercise().CutoffDate(), false, m_showTotalsToDate);
        return m_totalsToDateFilledRow;
    };
    switch (::ToggleTotalsToDate(m_totalsToDateRow, m_sortColumn, m_transactionList->Rows(), pickDate, reload)) {
    case TotalsToDateOutcome::SortMessage:
        ShowMessage(TotalsToDateSortMessage(), m_window);
        break;
    case TotalsToDateOutcome::Removed:
        // The row was taken out of the stored rows without a reload, so the flag is lowered, to
        // keep later redisplays from bringing it back, and the control is told that its rows
        // changed.
        m_showTotalsToDate = false;
        m_transactionList->RowsChanged();
        break;
    case TotalsToDateOutcome::Shown:
        m_transactionList->EnsureVisible(m_totalsToDateRow);
        break;
    case TotalsToDateOutcome::NotShown:
        break;
    }
}

// Gives the base that the rows on screen were read from, so that edits go to the right one: the
// statement's other base while a current statement that lies in it is shown, the annual base
// otherwise. The reference must not be kept across a redisplay, which may reset m_statementBase.
wxSQLite3Database& AccountDisplay::ShownRowsBase()
{
    const bool statementShown = m_statementMode && !m_stocksDisplayed && m_statementRadio->GetValue();
    return m_statementBase && statementShown ? *m_statementBase : *m_books.Bases().AnnualBase();
}

bool AccountDisplay::StatementShown() const
{
    return m_statementRadio != nullptr && m_statementRadio->GetValue();
}

ListClickZones AccountDisplay::ClickRanges() const
{
    return m_transactionList->ClickZones();
}

// An empty text stands for "no end date", as when the account has no issue day.
wxString AccountDisplay::StatementEndDate() const
{
    return m_statementEndDate ? StoredDate(*m_statementEndDate) : wxString();
}

DisplayCutoff AccountDisplay::StatementCutoff() const
{
    return DisplayCutoff::ThroughDayIfAny(m_statementEndDate);
}

// Works out the statement's end from the issue day and writes it into the radio's label. Without
// an issue day, the person is told where to enter it, the end date and month are cleared so that
// no other account's remain, and the choice is disabled. The label is composed afresh from
// m_statementRadioLabel, so dates do not pile up in it.
void AccountDisplay::SetStatementEndDate(int issueDay, bool modifiable)
{
    const StatementEnd end =
        ComputeStatementEnd(issueDay, modifiable, m_books.Exercise().Today(), wxGetTranslation(m_statementRadioLabel),
                            m_books.Preferences().DateOrder());
    if (end.issueDayMissing) {
        ShowMessage(wxGetTranslation("Account statement issue day is not specified for this account.\nPlease use "
                                     "menu 'Management/Accounts' to update this element in the account data"),
                    m_window);
        m_statementEndDate.reset();
        m_statementMonth.clear();
        m_statementRadio->Enable(false);
    } else {
        m_statementEndDate = end.endDate;
        m_statementMonth = end.month;
        m_statementRadio->Enable(true);
    }
    m_statementRadio->SetLabel(end.label);
    FitLabelToText(m_statementRadio);
    m_window->Refresh();
    m_window->Layout();
}

// Asks whether the current statement still has something to reconcile. No statement base and a
// database error both give false without a message, which leaves the statement choice disabled.
bool AccountDisplay::StatementHasOpenRows(const wxString& account)
{
    try {
        StatementSource source =
            LocateBankStatement(*m_books.Bases().AnnualBase(), m_books.Bases().PreviousExerciseFile(), m_books.Exercise().Today(),
                                m_books.Exercise().Values().startYear, m_books.Exercise().Values().monthStartOfExercise);
        // The base is used while source is alive, since source may be what holds the other base
        // open.
        return source.base && HasUnreconciledUpTo(*source.base, account, source.lastDay);
    } catch (const wxSQLite3Exception &) {
        return false;
    }
}

// Fills the list with the current statement, whose rows may lie in the previous exercise's base.
// Marks are counted from zero and the totals row is dropped, because this list has none. A
// database failure is told and does not reach the caller; the flags are still set, so the display
// counts as a statement afterwards.
void AccountDisplay::DisplayBankStatement()
{
    m_newTransactionButton->Show(true);
    // Lets RefreshList and RedisplayAccount come back here while the statement radio is on,
    // instead of filling the chronological list.
    m_redisplayStatement = true;
    m_statementBase.reset();
    m_pendingMarkCount = m_otherMarkCount = m_openMarkCount = 0;
    m_totalsToDateRow = -1;
    m_showTotalsToDate = false;
    try {
        StatementSource source =
            LocateBankStatement(*m_books.Bases().AnnualBase(), m_books.Bases().PreviousExerciseFile(), m_books.Exercise().Today(),
                                m_books.Exercise().Values().startYear, m_books.Exercise().Values().monthStartOfExercise);
        // Kept in a member so that the other base stays open after this call: ShownRowsBase hands
        // it out for work on the rows listed here.
        m_statementBase = std::move(source.other);
        if (source.base) {
            FillTransactionListArgs args = ListOutputs();
            args.callerTag = "accounts";
            args.openingBalance = m_openingBalance;
            args.sortColumn = "DateOperation";
            args.showTotalsToDate = false;
            m_transactionList->DeleteAllItems();
            m_lastRow = FillListRows(m_transactionList, [&](TransactionRows& rows) {
                return FillBankStatementRows(rows, *source.base, m_currentAccount, source.lastDay, args, ListSettings());
            });
        } else {
            // Without a base that holds the statement, the list is emptied along with what is kept
            // beside its rows, so the former list does not pass for a statement.
            m_transactionList->DeleteAllItems();
            m_accountingDates.clear();
            m_lastRow = 0;
        }
    } catch (const wxSQLite3Exception& e) {
        ShowBaseFailure(wxGetTranslation("Database Error"), e, m_window);
    }
    m_rowCount = m_transactionList->GetItemCount();
    ShowValidateButton();
    m_window->Refresh();
    m_window->Layout();
    if (m_transactionList->GetItemCount() > 0)
        m_transactionList->EnsureVisible(0);
    m_previousMonthCheck->SetValue(true);
    m_statementMode = true;
}

void AccountDisplay::ShowBankStatement()
{
    m_previousMonthCheck->SetValue(true);
    DisplayBankStatement();
}

// Lists an earlier statement, from the given start to the end derived from it. The request carries
// the exercise's first and last months along with the file and the exercise's name, so the fill
// can tell where the period lies. Returns false once a database failure has been told; the radio
// and the mode are then left as they were.
bool AccountDisplay::ShowFormerStatement(const CivilDate& start)
{
    FormerStatementRequest request;
    request.account = m_currentAccount;
    request.start = start;
    request.end = FormerStatementEnd(request.start);
    request.exerciseFirst = {m_books.Exercise().Values().startYear, m_books.Exercise().Values().monthStartOfExercise};
    request.exerciseLast = {m_books.Exercise().Values().endYear, m_books.Exercise().Values().monthEndOfExercise};
    request.annualBaseFile = m_books.Bases().AnnualBaseFile();
    request.exerciseText = m_books.Exercise().YearText();
    m_statementBase.reset();
    m_pendingMarkCount = m_otherMarkCount = m_openMarkCount = 0;
    m_totalsToDateRow = -1;
    try {
        FillTransactionListArgs args = ListOutputs();
        args.callerTag = "accounts";
        args.openingBalance = m_openingBalance;
        args.sortColumn = "DateOperation";
        m_transactionList->DeleteAllItems();
        m_lastRow = FillListRows(m_transactionList, [&](TransactionRows& rows) {
            return FillFormerStatementRows(rows, *m_books.Bases().AnnualBase(), request, args, ListSettings());
        });
    } catch (const wxSQLite3Exception& e) {
        ShowBaseFailure(wxGetTranslation("Database Error"), e, m_window);
        return false;
    }
    m_rowCount = m_transactionList->GetItemCount();
    ShowValidateButton();
    m_statementRadio->SetValue(true);
    // False even though a statement is on screen. RefreshList then keeps these rows instead of
    // replacing them with the current statement, and ShownRowsBase answers with the annual base.
    m_statementMode = false;
    return true;
}

void AccountDisplay::ShowChronological()
{
    RedisplayCurrentAccount();
    // The list is chronological again: the radios say so.
    m_chronologicalRadio->SetValue(true);
    m_statementMode = false;
}

void AccountDisplay::ShowCurrentAccount(const wxString& account)
{
    DisplayChosenAccount(account);
}

void AccountDisplay::RelistAccount()
{
    // A Totals to-date row shown stays, with its figures as they are now.
    RedisplayAccount(m_currentAccount, m_books.Exercise().CutoffDate(), m_statementRadio->GetValue(),
                     m_showTotalsToDate && m_totalsToDateRow != -1);
}

// For changes made to the rows from outside: m_rowCount is a copy, and SearchNext works with it,
// so it must follow the list.
void AccountDisplay::ListRowsChanged()
{
    m_rowCount = m_transactionList->GetItemCount();
}

// Takes one row out without reading the list again, and keeps in step with it the accounting
// dates, the place of the totals row, the running balances and the row count. The accounting dates
// are corrected first, while the totals row still has its old number.
void AccountDisplay::RemoveTransactionRow(long row, Money cents, const wxString& direction)
{
    TransactionListCtrl* list = m_transactionList;
    // The totals row has no accounting date, so below it the dates lag one behind the rows. With
    // the totals at row 5, removing row 8 erases date 7, while removing row 3 erases date 3.
    const long dateIndex = m_totalsToDateRow >= 0 && m_totalsToDateRow < row ? row - 1 : row;
    if (dateIndex >= 0 && static_cast<size_t>(dateIndex) < m_accountingDates.size())
        m_accountingDates.erase(m_accountingDates.begin() + dateIndex);
    // A totals row below the removed one moves up: at 5, it is at 4 once row 3 has gone.
    if (m_totalsToDateRow > row)
        --m_totalsToDateRow;
    // From here on, the same number names the row that followed the removed one, which is where
    // the correction of the running balances starts.
    list->Rows().DeleteItem(row);
    ::UpdateRunningBalances(list->Rows(), row, direction == "C" ? cents : -cents, direction, m_books.Preferences().CommaSeparator());
    list->RowsChanged();
    m_rowCount = list->GetItemCount();
}

DisplayFigures AccountDisplay::ShownFigures() const
{
    DisplayFigures figures;
    figures.balances = m_balances;
    figures.cardUsage = m_cardUsage;
    figures.tickedCount = m_pendingMarkCount;
    figures.validatedCount = m_otherMarkCount;
    return figures;
}

// Puts figures given from outside on screen, then lets the base have the last word: FollowFigures
// computes the balances again where it can. For stocks and consolidated displays it cannot, and
// the given figures stay. The validate button comes last, because the reload counts the pending
// ticks again.
void AccountDisplay::ShowFigures(const DisplayFigures& figures)
{
    m_balances = figures.balances;
    m_pendingMarkCount = figures.tickedCount;
    m_otherMarkCount = figures.validatedCount;
    // A removal moves the figure by the row it took out; the bases say what the 30 days hold now,
    // whatever the figure shown before (an account whose card rows lie elsewhere, a composite).
    if (m_cardUsage != figures.cardUsage) {
        try {
            UpdateCardUsage();
        } catch (const wxSQLite3Exception&) {
            // Unreadable now: the figure moved by the row removed is the best one known.
            m_cardUsage = figures.cardUsage;
            ShowCardUsage(m_cardLimitButton, m_cardUsage);
        }
    }
    DisplayBalances();
    FollowFigures();
    ShowValidateButton();
}

void AccountDisplay::EnableValidate()
{
    m_validateButton->Enable(true);
}

void AccountDisplay::ClearValidate()
{
    m_validateButton->Enable(false);
    m_validateButton->SetBackgroundColour(m_validateButtonColour);
}

void AccountDisplay::EnableUndo(bool enabled)
{
    m_undoButton->Enable(enabled);
}

void AccountDisplay::EnableReorder(bool enabled)
{
    m_reorderButton->Enable(enabled);
}

// A snapshot of the account's facts, apart from the used ledger numbers: these are lent by
// address, so they follow later reads and must not be used once this object is gone.
ShownAccountFacts AccountDisplay::ShownAccount()
{
    ShownAccountFacts facts;
    facts.bank = m_accountBank;
    facts.associatedAccount = m_associatedAccount;
    facts.cardCutoffDay = m_cardCutoffDay;
    facts.otherYearHint = m_otherYearHint;
    facts.cardNumbers = m_showCardNumber;
    facts.ledgerNumbers = m_showLedgerNumber;
    facts.usedLedgerNumbers = &m_usedLedgerNumbers;
    return facts;
}

bool AccountDisplay::StatementViewChosen() const
{
    return m_statementRadio->GetValue();
}

bool AccountDisplay::PreviousMonthChosen() const
{
    return m_previousMonthCheck->GetValue();
}

// Loads the list directly, without the plan RedisplayAccount prepares: no rows are moved and the
// cut-off stays as it is. The totals row is given up first, so the load does not ask for it.
void AccountDisplay::ReloadListInDefaultOrder()
{
    m_orderBy = m_defaultOrderBy;
    m_showTotalsToDate = false;
    m_totalsToDateRow = -1;
    LoadTransactionList(m_displayedAccounts, m_openingBalance, m_showTotalsToDate, m_orderBy, m_books.Exercise().CutoffDate());
}

// The new row becomes the last one noted, and the row count follows. A stocks list also has its
// columns fitted again, since the new texts may be wider.
void AccountDisplay::RowAdded(long row)
{
    m_lastRow = row;
    m_rowCount = m_transactionList->GetItemCount();
    if (m_stocksDisplayed)
        FitColumnsToTexts(m_transactionList);
}

// Writes the reconciled figure alone. When black is not asked for, the label keeps the colour it
// has.
void AccountDisplay::ShowReconciledText(const wxString& text, bool inBlack)
{
    SetHeaderText(m_balanceTexts[7], text);
    if (inBlack)
        m_balanceTexts[7]->SetForegroundColour(*wxBLACK);
    m_window->Layout();
}

void AccountDisplay::LoadInstruments(const wxString& type)
{
    m_books.Lists().LoadInstruments(*m_books.Bases().AnnualBase(), type);
}

// A click that does not lead to a sort returns at once, with the list as it is. Otherwise the rows
// are read again in the new order, from the opening balance that suits the display, and the list
// goes back to its top.
void AccountDisplay::SortByColumn(int column)
{
    if (!SortByHeaderClick(m_transactionList, column, m_books.Lists().ColumnTitles(), m_books.Lists().ColumnFields(), m_accountType,
                           m_sortColumn, m_sortDirection, m_sortClause))
        return;
    if (m_accountType == kStocksType) {
        FillStocksList(m_transactionList, *m_books.Bases().AnnualBase(), m_currentAccount, m_sortClause, m_books.Preferences().DateOrder(),
                       m_books.Preferences().CommaSeparator());
    } else {
        m_orderBy = m_sortClause;
        const Money opening = m_displayedAccounts.consolidated ? m_consolidatedOpeningBalance : m_openingBalance;
        // With the statement choice on, the sorted list ends at the statement's last day and
        // carries no totals row; otherwise it ends at the exercise's cut-off and keeps a totals
        // row that is shown.
        const DisplayCutoff cutoff = m_statementRadio->GetValue() ? StatementCutoff() : m_books.Exercise().CutoffDate();
        LoadTransactionList(m_displayedAccounts, opening,
                            m_statementRadio->GetValue() ? false : m_totalsToDateRow != -1, m_orderBy, cutoff);
    }
    if (m_transactionList->GetItemCount() > 0)
        m_transactionList->EnsureVisible(0);
    // Must follow the load, which disables the button. Once sorted, the list has a default order
    // to return to.
    m_reorderButton->Enable(true);
}

// Goes back to the order a list has when first shown. Stocks lists have a sort clause of their
// own; other lists take the default order and pass through RedisplayAccount, without a totals row.
void AccountDisplay::Reorder()
{
    if (m_accountType == kStocksType) {
        m_sortClause = m_stocksSortClause;
        FillStocksList(m_transactionList, *m_books.Bases().AnnualBase(), m_currentAccount, m_sortClause, m_books.Preferences().DateOrder(),
                       m_books.Preferences().CommaSeparator());
        return;
    }
    m_orderBy = m_defaultOrderBy;
    RedisplayAccount(m_currentAccount, m_books.Exercise().CutoffDate(), m_statementRadio->GetValue(), false);
}

// Each call goes on from where the last one stopped: the text, the position and the first hit are
// members handed to the search. m_rowCount must match the list, which is why the methods that
// change rows update it.
void AccountDisplay::SearchNext(const wxString& text)
{
    if (!m_transactionList)
        return;
    ListSearchDisplay display(m_transactionList, m_searchButton, m_searchCombo, m_window);
    ::SearchNext(display, text, m_stocksDisplayed, m_books.Preferences().CommaSeparator(), m_rowCount, m_searchText,
                 m_searchPosition, m_firstHitRow);
}

// Brings the search button in line with the text being typed. It shares the position and first hit
// with SearchNext, so the two must keep using the same members.
void AccountDisplay::FollowSearchText()
{
    if (m_searchCombo && m_searchButton)
        UpdateSearchButton(m_searchCombo, m_searchButton, m_window->GetFont(), m_searchPosition, m_firstHitRow);
}

void AccountDisplay::EnableAccountButton(bool enabled)
{
    m_accountButton->Enable(enabled);
}

void AccountDisplay::DropTotalsToDateRow()
{
    // One past the last row, not -1. No row has that number, so none is taken for the totals; yet
    // the tests against -1 in RefreshList and RelistAccount still see a totals row as shown, and
    // it is asked for again at the next read.
    if (m_transactionList)
        m_totalsToDateRow = m_transactionList->GetItemCount();
}

wxString AccountDisplay::ExerciseLabel() const
{
    return m_yearLabel ? m_yearLabel->GetLabel() : m_books.Exercise().YearText();
}

// Returns the text on screen, which for an inactive stocks account ends in " (Inactive)";
// ChooseAccount removes that before using the name.
wxString AccountDisplay::AccountLabel() const
{
    return m_accountLabel != nullptr ? m_accountLabel->GetLabel() : m_currentAccount;
}

void AccountDisplay::RedisplayCurrentAccount()
{
    // Its type read again: the layout is the account's, whatever the path that asks.
    DisplayChosenAccount(m_currentAccount);
}

// Zeroes three of the balances in memory. The reconciled one is kept, and the labels do not change
// until the balances are next shown.
void AccountDisplay::ClearBalances()
{
    m_balances.openToDate = Money();
    m_balances.openFuture = Money();
    m_balances.projected = Money();
}
