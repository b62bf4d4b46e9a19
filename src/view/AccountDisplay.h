// The account display: the account the frame shows, its list of transactions, its figures and
// ticks, the bank statement and the header controls that go with them. The frame builds the
// controls and hands them over; the display drives them and keeps what they show.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/string.h>

#include "store/balances.h"
#include "store/display_cutoff.h"
#include "store/most_used_tiers.h"
#include "view/transaction_list_columns.h"
#include "view/transaction_list_fill.h"
#include "store/civil_dates.h"
#include "store/money.h"

class Books;
class TransactionListCtrl;
class wxBitmapButton;
class wxBoxSizer;
class wxButton;
class wxCheckBox;
class wxComboBox;
class wxGridBagSizer;
class wxMenuBar;
class wxRadioButton;
class wxSQLite3Database;
class wxStaticBox;
class wxStaticBoxSizer;
class wxStaticText;
class wxStaticTextBase;
class wxWindow;
struct FrameLook;

// What the entry dialogs take from the displayed account besides its name and type.
struct ShownAccountFacts {
    wxString bank;
    wxString associatedAccount; // a stocks account's current account
    wxString cardCutoffDay;
    wxString otherYearHint;     // where the account's other exercise lies
    bool cardNumbers = false;   // its rows show card numbers
    bool ledgerNumbers = false; // its rows show ledger numbers
    const wxArrayString* usedLedgerNumbers = nullptr; // read while an entry is open
};

// What the display asks of the window that holds it: the band, the floating windows and the menus
// are the window's.
class AccountDisplayHost {
public:
    virtual void FitBandToWorkArea() = 0;
    virtual void CloseFloatingWindows() = 0;
    // The list's columns are measured again when the window is next drawn.
    virtual void MeasureListOnPaint() = 0;
    virtual void OfferLoanLimitCommand(bool offered) = 0;
    // The new-year Update and Generation commands, offered when no row of the base waits for a mark.
    virtual void OfferNewYearCommands(bool offered) = 0;
    // The Association menu, for an exercise that is not a calendar year; its Members command.
    virtual void ShowAssociationMenu(bool shown, bool members) = 0;
    // The account editor over a stocks account with no associated account; true when saved.
    virtual bool DefineAssociatedAccount(const wxString& account) = 0;

protected:
    ~AccountDisplayHost() = default;
};

// The header over the list: the exercise, the account and what it is.
struct DisplayHeaderControls {
    wxBoxSizer* sizer = nullptr;
    wxStaticText* yearLabel = nullptr;
    wxStaticText* typeLabel = nullptr;
    wxStaticText* accountLabel = nullptr;
    wxStaticText* currencyLabel = nullptr;
    wxStaticText* linkedAccountLabel = nullptr;
    wxStaticText* infoLabel = nullptr;
};

// The balances' column beside the list.
struct DisplayBalanceControls {
    wxBoxSizer* column = nullptr;
    wxStaticBox* box = nullptr;
    wxStaticBoxSizer* boxSizer = nullptr;
    std::array<wxStaticTextBase*, 8> texts{};
    wxButton* cardLimitButton = nullptr;
};

// The search under the balances.
struct DisplaySearchControls {
    wxComboBox* combo = nullptr;
    wxStaticText* hintLabel = nullptr;
    wxButton* button = nullptr;
};

// The controls of the band the display drives, as the frame built them.
struct AccountDisplayControls {
    wxMenuBar* menuBar = nullptr;
    wxGridBagSizer* mainGrid = nullptr;
    DisplayHeaderControls header;
    wxCheckBox* previousMonthCheck = nullptr;
    wxCheckBox* runningBalanceCheck = nullptr;
    wxButton* queryButton = nullptr;
    wxButton* reorderButton = nullptr;
    wxButton* undoButton = nullptr;
    wxButton* accountButton = nullptr;
    wxRadioButton* chronologicalRadio = nullptr;
    wxRadioButton* statementRadio = nullptr;
    wxBitmapButton* newTransactionButton = nullptr;
    wxButton* validateButton = nullptr;
    wxColour validateButtonColour;
    DisplayBalanceControls balances;
    wxStaticText* actionsLabel = nullptr;
    DisplaySearchControls search;
};

class AccountDisplay {
public:
    AccountDisplay(wxWindow& window, Books& books, const FrameLook& look, AccountDisplayHost& host);
    ~AccountDisplay();
    AccountDisplay(const AccountDisplay&) = delete;
    AccountDisplay& operator=(const AccountDisplay&) = delete;

    void AttachControls(const AccountDisplayControls& controls);
    // The list of transactions, made (again) by the frame; null before.
    void AttachList(TransactionListCtrl* list) { m_transactionList = list; }

    // --- The displayed account
    const wxString& CurrentAccount() const { return m_currentAccount; }
    void SetCurrentAccount(const wxString& account) { m_currentAccount = account; }
    const wxString& CurrentAccountType() const { return m_accountType; }
    void SetCurrentAccountType(const wxString& type) { m_accountType = type; }
    bool StocksShown() const { return m_stocksDisplayed; }
    void SetStocksShown(bool shown) { m_stocksDisplayed = shown; }
    bool ConsolidatedShown() const { return m_displayedAccounts.consolidated; }
    // True when a consolidated account is shown and the account is one of its members.
    bool ShowsMember(const wxString& account) const
    {
        return m_displayedAccounts.consolidated &&
               std::find(m_displayedAccounts.names.begin(), m_displayedAccounts.names.end(), account) !=
                   m_displayedAccounts.names.end();
    }
    bool AccountModifiable() const { return m_accountModifiable; }
    wxString AssociatedAccount() const { return m_associatedAccount; }
    Money OpeningBalance() const { return m_openingBalance; }
    ShownAccountFacts ShownAccount();
    // A ledger number an entry took joins those the open entries refuse.
    void AddUsedLedgerNumber(const wxString& number) { m_usedLedgerNumbers.push_back(number); }
    // The exercise and the account as the header shows them.
    wxString ExerciseLabel() const;
    wxString AccountLabel() const;

    // --- Showing an account
    void ShowAccountHeader(const wxString& account, const wxString& type);
    wxString DisplayCurrentAccount(const wxString& account, const wxString& baseFile, bool flag);
    wxString DisplayLoanAccount(const wxString& account, const wxString& baseFile);
    wxString DisplayStocksAccount(const wxString& account);
    void DisplayConsolidatedAccount(const wxString& account);
    // The account made the displayed one, shown as its type says.
    void DisplayChosenAccount(const wxString& account);
    // The displayed account shown again from what the displayed base holds, in the layout of its
    // type: every redisplay goes through here.
    void RedisplayCurrentAccount();
    void RedisplayAccount(const wxString& account, const DisplayCutoff& cutoffDate, bool statement, bool showTotalsToDate);
    // The account made the displayed one and shown as its type says.
    void ShowCurrentAccount(const wxString& account);
    // The displayed account listed again from its base, in the order the list shows, without totals.
    void RelistAccount();
    // The list read again in its default order, without totals to date.
    void ReloadListInDefaultOrder();
    // The instrument lists of the books for an account of that type.
    void LoadInstruments(const wxString& type);

    // --- The list
    TransactionListCtrl* TransactionList() { return m_transactionList; }
    const TransactionListCtrl* TransactionList() const { return m_transactionList; }
    // The base whose rows the list shows: the open statement's exercise when it is another one.
    wxSQLite3Database& ShownRowsBase();
    ListClickZones ClickRanges() const;
    // The list's "Totals to-date" row, -1 when none.
    long TotalsToDateRow() const { return m_totalsToDateRow; }
    void ForgetTotalsToDateRow()
    {
        m_totalsToDateRow = -1;
        m_showTotalsToDate = false;
    }
    // With totals to date turned off: no row of the list is the totals row any more.
    void DropTotalsToDateRow();
    void ListRowsChanged();
    void RemoveTransactionRow(long row, Money cents, const wxString& direction);
    void NoteNewOrdinal(const wxString& ordinal)
    {
        m_newOrdinals.push_back(ordinal);
        m_enteredOrdinal = ordinal;
    }
    void NoteAccountingDate(const wxString& date) { m_accountingDates.push_back(date); }
    void RowAdded(long row);
    // Sorting: by a clicked column, back to the default order.
    void SortByColumn(int column);
    void Reorder();
    // The running balance column shown or hidden as its box says.
    void FollowRunningBalanceChoice();
    // A click on the Engaged caption: totals to date asked for or taken away.
    void ToggleTotalsToDate();
    // Search: the next row holding the text, and the search button as the typed text says.
    void SearchNext(const wxString& text);
    void FollowSearchText();
    // The Year choice starts the search again from the top.
    void RestartSearch() { m_searchPosition = 0; }

    // --- The figures and the ticks
    DisplayFigures ShownFigures() const;
    void ShowFigures(const DisplayFigures& figures);
    // After a change of rows: the balances read again from the base and every running balance.
    void FollowFigures();
    // A mark changed: the figures follow, the rows stay where they are (a person ticking rows one
    // after another keeps the columns under the mouse).
    void FollowMarks();
    void DisplayBalances();
    void ShowLoanLimit(Money limit);
    void UpdateCardUsage();
    void ShowReconciledText(const wxString& text, bool inBlack);
    // The balances of a base just made for the next year start from nothing.
    void ClearBalances();
    int TickCount() const { return m_pendingMarkCount; }
    void AddToTickCount(int delta) { m_pendingMarkCount += delta; }

    // --- The buttons and options
    void ShowValidateButton();
    void EnableValidate();
    void ClearValidate();
    void EnableUndo(bool enabled);
    void EnableReorder(bool enabled);
    void EnableAccountButton(bool enabled);
    void EnableViewControls();
    bool StatementViewChosen() const;
    bool PreviousMonthChosen() const;
    // The Account button: unvalidated ticks settled, then another account chosen.
    void ChooseAccount();
    // The ticks the list counts validated with the month before today's, whatever the account's
    // kind (at the account choice and at closing); false when the base refused.
    bool ValidateShownTicks();
    // A click on the associated-account line of a stocks account.
    void FollowAssociatedAccount();
    // The Chronological radio.
    void ShowChronologicalOrder();

    // --- The bank statement
    // The bank statement's rows are listed (the Bank statement radio is on).
    bool StatementShown() const;
    // The last statement's end as the queries bind it; empty while none is known.
    wxString StatementEndDate() const;
    // The same end as a cut-off: not known while no statement's end is known.
    DisplayCutoff StatementCutoff() const;
    int StatementIssueDay() const { return m_statementDay; }
    void SetStatementEndDate(int issueDay, bool modifiable);
    void DisplayBankStatement();
    void ShowBankStatement();
    // The rows of a former statement starting on that day; false after a database error, said.
    bool ShowFormerStatement(const CivilDate& start);
    // After validating or clearing the ticks: the account again, in chronological order.
    void ShowChronological();
    // Whether the open statement has rows to tick, in the base that holds its month.
    bool StatementHasOpenRows(const wxString& account);
    // A new data folder shows its first statement afresh.
    void ForgetStatementRedisplay() { m_redisplayStatement = false; }
    bool ShowingTotalsToDate() const { return m_showTotalsToDate; }
    // The provisional mark's text, set once a data folder is open.
    void SetDashText(const wxString& text) { m_dashText = text; }
    // The sort a session starts with.
    void StartSort(const wxString& column, const wxString& direction)
    {
        m_sortColumn = column;
        m_sortDirection = direction;
    }
    // The next read of the list's rows, when it passes every row of the base, counts the third
    // parties' use in tally; nullptr forgets it.
    void TallyThirdPartiesInNextRead(MovementsTally* tally) { m_nextReadTally = tally; }
    // The cause of a refused posting of the due pending rows, already told: the next move across
    // the cut-off that fails with that same cause is not told a second time.
    void CauseAlreadyTold(const wxString& cause) { m_causeAlreadyTold = cause; }

private:
    // A failed move across the cut-off is told, unless its cause was just told.
    void ShowMoveFailure(const wxString& failure);
    wxString m_causeAlreadyTold;
    // The shown account's balances read again from the base and shown; false when none is shown
    // or the base failed (the failure told).
    bool ShowBalancesOfBase();
    TransactionListSettings ListSettings() const;
    FillTransactionListArgs ListOutputs();
    void ApplyDisplayCutoff(const wxString& account, const DisplayCutoff& cutoff);
    // The balances (and a failed move's message) the list's read finished the cut-off step with.
    void ShowCutoffStepRest();
    bool LoadTransactionList(const DisplayedAccounts& accounts, Money openingBalance, bool showTotalsToDate,
                             const wxString& orderBy, const DisplayCutoff& cutoff, bool closeFloatingWindows = true);
    // The steps of DisplayCurrentAccount, in their order.
    void ResetAccountHeader();
    // The account's type, its settings kept; nothing when the base failed (told, the window asked
    // to close).
    std::optional<wxString> ReadDisplayedAccountSettings(const wxString& account);
    void ShowExerciseHeader();
    void PrepareAccountList(const wxString& account);
    bool LoadAccountList(const wxString& account);
    // A list whose fill failed: no row, the legend saying so, no balance figure.
    void TellListNotFilled();
    void ShowEmptyAccount();
    void TellNoTransactions();
    // The main window asked to close, as a person closing it would.
    void RequestClose();
    void LayOutListAgain(bool consolidated, bool showBalance);
    // The displayed list filled again as a redisplay fills it, the rows in view kept.
    void RefreshList();

    wxWindow* m_window;
    Books& m_books;
    const FrameLook& m_look;
    AccountDisplayHost& m_host;

    // --- The controls driven
    TransactionListCtrl* m_transactionList = nullptr;
    wxMenuBar* m_menuBar = nullptr;
    wxGridBagSizer* m_mainGrid = nullptr;
    wxBoxSizer* m_headerSizer = nullptr;
    wxStaticText* m_yearLabel = nullptr;
    wxStaticText* m_typeLabel = nullptr;
    wxStaticText* m_accountLabel = nullptr;
    wxStaticText* m_currencyLabel = nullptr;
    wxStaticText* m_linkedAccountLabel = nullptr;
    wxStaticText* m_infoLabel = nullptr;
    wxCheckBox* m_previousMonthCheck = nullptr;
    wxCheckBox* m_runningBalanceCheck = nullptr;
    wxButton* m_queryButton = nullptr;
    wxButton* m_reorderButton = nullptr;
    wxButton* m_undoButton = nullptr;
    wxButton* m_accountButton = nullptr;
    wxRadioButton* m_chronologicalRadio = nullptr;
    wxRadioButton* m_statementRadio = nullptr;
    wxBitmapButton* m_newTransactionButton = nullptr;
    wxButton* m_validateButton = nullptr;
    wxColour m_validateButtonColour;
    wxBoxSizer* m_balancesColumn = nullptr;
    wxStaticBox* m_balancesBox = nullptr;
    wxStaticBoxSizer* m_balancesBoxSizer = nullptr;
    std::array<wxStaticTextBase*, 8> m_balanceTexts{};
    wxButton* m_cardLimitButton = nullptr;
    wxStaticText* m_actionsLabel = nullptr;
    wxComboBox* m_searchCombo = nullptr;
    wxStaticText* m_searchHintLabel = nullptr;
    wxButton* m_searchButton = nullptr;

    // --- What the list shows and how
    wxString m_currentAccount;
    wxString m_accountType;
    wxString m_sortClause = " DateOperation ASC, DebitCredit ASC, Montant ASC";
    wxString m_stocksSortClause = " DateOperation ASC,Titre ASC";
    wxString m_sortDirection;
    wxString m_sortColumn;
    wxString m_statementRadioLabel = "Bank statement (=> *)";
    bool m_stocksDisplayed = false;
    bool m_redisplayStatement = false;
    wxString m_dashText;
    std::optional<CivilDate> m_statementEndDate; // see StatementEnd::endDate
    wxString m_statementMonth;
    // The previous exercise's base while the open statement shows its rows; ticks go there.
    std::unique_ptr<wxSQLite3Database> m_statementBase;

    // --- The displayed account (set by the displays)
    DisplayedAccounts m_displayedAccounts;
    Balances m_balances;
    Money m_openingBalance;
    bool m_realBalances = true;
    bool m_accountModifiable = true;
    wxString m_cardCutoffDay;
    wxString m_cardDebitDay;
    int m_statementDay = 0;
    wxString m_accountBank;
    wxString m_accountCurrency;
    bool m_showCardNumber = false;
    bool m_showLedgerNumber = false;
    Money m_authorizedLimit;
    bool m_associationMode = false;
    wxArrayString m_usedLedgerNumbers;
    wxString m_otherYearHint;
    wxArrayString m_newOrdinals;
    bool m_negativeAhead = false;
    bool m_suppressNegativeAhead = false;
    bool m_groupedRowsShown = false;
    int m_pendingMarkCount = 0;
    int m_otherMarkCount = 0;
    int m_openMarkCount = 0;
    std::vector<wxString> m_accountingDates;
    // Between ApplyDisplayCutoff and the list's read, what that read finishes of the step.
    std::optional<CutoffStepRest> m_cutoffStepRest;
    MovementsTally* m_nextReadTally = nullptr;
    std::optional<CivilDate> m_totalsToDateDate; // the last included date picked for the Totals to-date row
    long m_totalsToDateFilledRow = -1;           // where the last fill placed that row, -1 nowhere
    wxString m_enteredOrdinal;   // the row just entered, brought into view by the next refresh
    long m_totalsToDateRow = -1;
    long m_lastRow = 0;
    bool m_showTotalsToDate = false;
    wxString m_orderBy = " DateOperation ASC, DebitCredit ASC, Montant ASC";
    wxString m_defaultOrderBy = " DateOperation ASC, DebitCredit ASC, Montant ASC";
    int m_rowCount = 0;
    int m_searchPosition = 0;
    wxString m_searchText;
    int m_firstHitRow = -1;
    bool m_statementMode = false;
    Money m_cardUsage;
    wxString m_associatedAccount;
    Money m_consolidatedOpeningBalance;
    // The click ranges of the list's columns, from its layout.
};
