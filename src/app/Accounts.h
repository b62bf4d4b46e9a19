// The main frame: the whole state of the program, its menus and controls, and its timers.
#pragma once

#include <array>
#include <functional>
#include <memory>

#include <wx/arrstr.h>
#include <wx/bitmap.h>
#include <wx/colour.h>
#include <wx/datetime.h>
#include <wx/font.h>
#include <wx/frame.h>
#include <wx/textfile.h>
#include <wx/timer.h>
#include <wx/weakref.h>
#include <wx/wxsqlite3.h>

#include "view/AccountDisplay.h"
#include "view/AccountView.h"
#include "view/FrameLook.h"
#include "view/books.h"
#include "view/frame_tables.h"
#include "actions/ActionsCommands.h"
#include "store/movement_rows.h"
#include "store/next_year_base.h"
#include "store/shares_table.h"
#include "store/annual_upgrade.h"
#include "store/reference_lists.h"
#include "reports/ReportCommands.h"

class CompteDTX;
class MovementsTally;
class wxBitmapButton;
class wxBoxSizer;
class wxButton;
class wxCheckBox;
class wxComboBox;
class wxGridBagSizer;
class wxGridSizer;
class wxListCtrl;
class wxListEvent;
class wxLocale;
class wxMenu;
class MouvementCCDTX;
class TransactionRows;
class wxMenuBar;
class wxRadioButton;
class wxStaticBox;
class wxStaticBoxSizer;
class wxStaticText;
class wxStaticTextBase;

class HelpViewer;
class TransactionListCtrl;
class wxSizer;
class Information;
class NewVersion;
class FolderLock;
class Rapprochement;
class RapprochementDTX;
class ReportDTX;

// The frame holds the books it shows, the look of its windows and the account display, and is the
// account view the features' commands are given; features reach them through view/, never through
// this header.
class Accounts : public wxFrame, public Books, public FrameLook, public AccountView, private AccountDisplayHost {
    wxDECLARE_CLASS(Accounts);
    wxDECLARE_EVENT_TABLE();

public:
    // Identifiers of the frame, its menus, controls and timers.
    enum {
        ID_RECONCILED_STATEMENT_RADIO = 10000,
        ID_ACCOUNTS_FRAME = 10005,
        ID_CHOOSE_YEAR = 10006,
        ID_RECONCILE = 10007,
        ID_MANAGE_ACCOUNTS = 10008,
        ID_CREDIT_CARDS = 10009,
        ID_THIRD_PARTIES = 10010,
        ID_MOST_FREQUENT_THIRD_PARTIES = 10011,
        ID_CATEGORIES = 10012,
        ID_PENDING_TRANSACTIONS = 10013,
        ID_SHARES = 10014,
        ID_TRANSACTION_PROTOTYPES = 10015,
        ID_ACCOUNT_GROUPS = 10016,
        ID_CATEGORY_GROUPS = 10017,
        ID_THIRD_PARTY_GROUPS = 10018,
        ID_CONSOLIDATED_ACCOUNTS = 10019,
        ID_PREFERENCES = 10020,
        ID_INSTRUMENTS = 10021,
        ID_IMPORT_QIF = 10022,
        ID_BANKS = 10023,
        ID_IMPORT_BASE = 10024,
        ID_EXPORT_MOVEMENTS = 10025,
        ID_UPDATE_LOAN_LIMIT = 10026,
        ID_BUDGET_MENU = 10027,
        ID_MODIFY_BUDGET = 10028,
        ID_BUDGET_MANUAL_ENTRY = 10029,
        ID_BUDGET_FROM_LAST_YEAR = 10030,
        ID_NEW_YEAR_MENU = 10031,
        ID_NEW_YEAR_GENERATION = 10032,
        ID_NEW_YEAR_CREATION = 10033,
        ID_NEW_YEAR_UPDATE = 10034,
        ID_CLOSE_BOOKS = 10035,
        ID_OTHER_BASE_MENU = 10036,
        ID_OPEN_OTHER_BASE = 10037,
        ID_CREATE_NEW_BASE = 10038,
        ID_REPORT_BY_CATEGORY = 10039,
        ID_REPORT_BY_THIRD_PARTY = 10040,
        ID_BUDGET_REPORT = 10041,
        ID_FORMER_STATEMENT = 10042,
        ID_SHARES_HISTORY = 10043,
        ID_SHARES_PORTFOLIO = 10044,
        ID_GLOBAL_REPORT = 10045,
        ID_GENERAL_LEDGER = 10046,
        ID_MEMBERS = 10047,
        ID_VERSION = 10048,
        ID_DATABASE_LOCATION = 10049,
        ID_CHECK_FOR_UPDATES = 10050,
        ID_HELP = 10051,
        ID_YEAR_LABEL = 10052,
        ID_TYPE_LABEL = 10053,
        ID_ACCOUNT_LABEL = 10054,
        ID_CURRENCY_LABEL = 10055,
        ID_LINKED_ACCOUNT_LABEL = 10056,
        ID_INFO_LABEL = 10057,
        ID_PREVIOUS_MONTH_CHECK = 10058,
        ID_RUNNING_BALANCE_CHECK = 10059,
        ID_QUERY_BUTTON = 10060,
        ID_REORDER_BUTTON = 10061,
        ID_UNDO_BUTTON = 10062,
        ID_ACCOUNT_BUTTON = 10063,
        ID_CHRONOLOGICAL_RADIO = 10064,
        ID_STATEMENT_RADIO = 10065,
        ID_NEW_TRANSACTION_BUTTON = 10066,
        ID_VALIDATE_BUTTON = 10067,
        ID_FIRST_BALANCE_TEXT = 10068, // 10068 to 10075, in grid order
        ID_CARD_USE_LABEL = 10076,
        ID_CARD_LIMIT_BUTTON = 10077,
        ID_SEARCH_COMBO = 10078,
        ID_SEARCH_BUTTON = 10079,
        ID_PRINT_BUTTON = 10080,
        ID_EXCEL_BUTTON = 10081,
        ID_APP_FONT_SMALLER = 10082,
        ID_APP_FONT_LARGER = 10083,
        ID_LIST_FONT_SMALLER = 10084,
        ID_LIST_FONT_LARGER = 10085,
        ID_START_UP_TIMER = 10086,
        ID_RECONCILE_TIMER = 10087,
        ID_TRANSACTION_LIST = 10090,
        ID_POPUP_MODIFY = 10091,
        ID_POPUP_MOVE_DELETE = 10092,
        ID_POPUP_DELETE_UNGROUP = 10093,
        ID_POPUP_TOGGLE_MARK = 10094,
        ID_POPUP_TOTALIZE = 10095,
        ID_POPUP_PLACE_R = 10096,
        ID_POPUP_ACCOUNT_TO_ACCOUNT = 10097,
        ID_NEW_VERSION_TIMER = 10098,
        ID_OPTIONS_BOX = 10099,
        ID_BALANCES_BOX = 10100,
        ID_ACTIONS_LABEL = 10101,
        ID_SEARCH_BOX = 10102,
        ID_SEARCH_HINT_LABEL = 10103,
        ID_FONT_SIZE_BOX = 10104,
    };

    // The account view.
    wxWindow* Window() override { return this; }
    Books& TheBooks() override { return *this; }
    const FrameLook& Look() const override { return *this; }
    AccountDisplay& Display() override { return m_display; }
    const AccountDisplay& Display() const override { return m_display; }
    void OfferBudgetMenus() override;
    void SharesChanged() override;
    FeatureWindows& Windows() override;

    Accounts(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position = wxDefaultPosition,
             const wxSize& size = wxDefaultSize, long style = wxDEFAULT_FRAME_STYLE);
    ~Accounts() override;

    void Init();
    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                const wxSize& size, long style);
    void CreateControls();
    wxBitmap GetBitmapResource(const wxString& name);

    // The start-up sequence, run once by the start-up timer.
    void StartUp() override;
    // Closes the bases and destroys the frame, unless the user cancels. True when closed.
    bool OnClose();
    void OnCloseWindow(wxCloseEvent& event);
    void CloseFloatingWindows() override;

    // Opening a data folder and its general base.
    void OpenDataFolder(const wxString& folder);
    bool OpenOrCreateGeneralBase(const wxString& file);
    bool LoadPreferences();

    // The displayed exercise, its first account and the lists that go with it.
    void OnBaseOpened(const wxString& yearText, const wxString& baseFile, const wxString& account);
    void FirstAccountStep(bool firstOpening);
    // A tally the display took during its read spares the ranking its own pass over the base.
    void RefreshMostUsedThirdParties(const MovementsTally* tally = nullptr);
    void SendEarlierPendingRows();
    void PostDuePendingTransactions();
    void ChangeCutoffDate(const DisplayCutoff& oldCutoff, const DisplayCutoff& newCutoff) override;
    // Failed after its message was shown; AlreadyThere when the file was there or the source is the
    // general base.
    NextYearBaseOutcome CreateNextYearBase(wxString file, wxString previousFile, wxString yearText,
                                           wxString previousYearText);
    // Shows the notice of every year turn of the data folder not yet told (one made now, or one a
    // stopped run left in place), then marks it told.
    void TellYearTurnsDone();
    bool UpdateNextYearBase(wxSQLite3Database& source, wxString targetFile, wxString targetText, wxString& report);
    wxString AccountHasBlankMarkRows(wxSQLite3Database& base, const wxString& account);
    AnnualUpgradeContext UpgradeContext() override;
    void CreateTransactionList();
    void ApplyApplicationFont(wxSizer* sizer, const wxFont& font);

    // Modify on a stocks account's row: the securities command.
    void ModifyStocksTransaction(long row);
    // Keeps the frame and its band of boxes within the screen's work area: when the band is too
    // wide, the font-size and search boxes go under the balances, then its widest texts wrap; the
    // frame is no larger than the work area.
    void FitBandToWorkArea() override;
    // The fit's steps: the band as first built (one-line labels, both boxes in the row, current
    // fonts); then moved boxes and wrapped texts until it fits the room; then the frame within the area.
    void ResetBandAsBuilt();
    void NarrowBandTo(int available, int screenWidth);
    void KeepFrameOnWorkArea(const wxRect& area);
    // Puts the last count boxes of the band's row (font size, then search) under the balances,
    // beside the legend; 3 stacks the two there, one over the other; 0 puts both back in the row.
    void PlaceBoxesBesideLegend(int count);
    void OnSearchFocus(wxFocusEvent& event);
    void UpdateReportMenus(wxSQLite3Database& base);

    // True once the close handler has released the bases and destroyed the frame.
    bool IsClosed() const override { return m_closed; }

    // Tests build frames without running the start-up sequence; the program always runs it.
    static void EnableStartUp(bool enabled);
    static bool StartUpEnabled();

    // Command handlers of the event table.
    void OnChooseYear(wxCommandEvent& event);
    void OnReconcile(wxCommandEvent& event);
    void OnManageAccounts(wxCommandEvent& event);
    void OnCreditCards(wxCommandEvent& event);
    void OnThirdParties(wxCommandEvent& event);
    void OnMostFrequentThirdParties(wxCommandEvent& event);
    void OnCategories(wxCommandEvent& event);
    void OnPendingTransactions(wxCommandEvent& event);
    void OnManageShares(wxCommandEvent& event);
    void OnTransactionPrototypes(wxCommandEvent& event);
    void OnAccountGroups(wxCommandEvent& event);
    void OnCategoryGroups(wxCommandEvent& event);
    void OnThirdPartyGroups(wxCommandEvent& event);
    void OnConsolidatedAccounts(wxCommandEvent& event);
    void OnPreferences(wxCommandEvent& event);
    void OnInstruments(wxCommandEvent& event);
    void OnImportQif(wxCommandEvent& event);
    void OnBanks(wxCommandEvent& event);
    void OnImportBase(wxCommandEvent& event);
    void OnExportMovements(wxCommandEvent& event);
    void OnUpdateLoanLimit(wxCommandEvent& event);
    void OnModifyBudget(wxCommandEvent& event);
    void OnBudgetManualEntry(wxCommandEvent& event);
    void OnBudgetFromLastYear(wxCommandEvent& event);
    void GenerateOpeningBalances(wxCommandEvent& event);
    void OnNewYearCreation(wxCommandEvent& event);
    void OnNewYearUpdate(wxCommandEvent& event);
    void CloseBooks(wxCommandEvent& event);
    void OnOpenOtherBase(wxCommandEvent& event);
    void OnCreateNewBase(wxCommandEvent& event);
    void OnReportByCategory(wxCommandEvent& event);
    void OnReportByThirdParty(wxCommandEvent& event);
    void OnBudgetReport(wxCommandEvent& event);
    void OnFormerStatement(wxCommandEvent& event);
    void OnSharesHistory(wxCommandEvent& event);
    void OnSharesPortfolio(wxCommandEvent& event);
    void OnGlobalReport(wxCommandEvent& event);
    void OnGeneralLedger(wxCommandEvent& event);
    void OnMembers(wxCommandEvent& event);
    void OnAbout(wxCommandEvent& event);
    void OnDatabaseLocation(wxCommandEvent& event);
    void OnHelp(wxCommandEvent& event);
    void OnDisplayRunningBalance(wxCommandEvent& event);
    void OnQuery(wxCommandEvent& event);
    void OnReorder(wxCommandEvent& event);
    void OnUndo(wxCommandEvent& event);
    void OnAccountButton(wxCommandEvent& event);
    void OnChronological(wxCommandEvent& event);
    void OnStatementRadio(wxCommandEvent& event);
    void OnReconciledStatementRadio(wxCommandEvent& event);
    void OnNewTransaction(wxCommandEvent& event);
    void OnCardLimitButton(wxCommandEvent& event);
    void OnSearchEnter(wxCommandEvent& event);
    void OnSearchText(wxCommandEvent& event);
    void OnSearchButton(wxCommandEvent& event);
    void OnPrint(wxCommandEvent& event);
    void OnExportMonth(wxCommandEvent& event);
    void OnAppFontSmaller(wxCommandEvent& event);
    void OnAppFontLarger(wxCommandEvent& event);
    void OnListFontSmaller(wxCommandEvent& event);
    void OnListFontLarger(wxCommandEvent& event);
    void OnModify(wxCommandEvent& event);
    void OnMoveDelete(wxCommandEvent& event);
    void OnDeleteUngroup(wxCommandEvent& event);
    void OnToggleMarkMenu(wxCommandEvent& event);
    void OnPlaceR(wxCommandEvent& event);
    void OnAccountToAccount(wxCommandEvent& event);
    void OnTotalize(wxCommandEvent& event);
    void OnReconcileTimer(wxTimerEvent& event);
    void OnNewVersionTimer(wxTimerEvent& event);
    void OnListRightClick(wxListEvent& event);
    // Modify on a row: the entry record's fields from the books and the display, as the entry command fills them.
    void FillEntryRecord(MouvementCCDTX& record, EntryListCopies& lists);
    void OnListMiddleClick(wxListEvent& event);
    void OnListColumnClick(wxListEvent& event);

    // Every handler reports its name here first, so that a test can see which handler an event reached.
    using HandlerTrace = std::function<void(const char* handler)>;
    static HandlerTrace SetHandlerTrace(HandlerTrace trace);
    static void TraceHandler(const char* handler);

    // No exception leaves a handler of the frame: open transactions are rolled back and the user told.
    bool ProcessEvent(wxEvent& event) override;
    void RollBackOpenTransactions() override;

    // The font buttons' common steps.
    void ResizeTransactionList();
    void ShowListEndAfterFontChange();
    void ChangeListFontSize(int step);

    void OnStartUpTimer(wxTimerEvent& event);
    void OnPaint(wxPaintEvent& event);
    void OnSkipEvent(wxEvent& event);
    // Mouse bindings made at run time on single controls.
    void OnAccountsLineClick(wxMouseEvent& event);
    void OnValidate(wxMouseEvent& event);
    void OnValidateRightClick(wxMouseEvent& event);
    void OnTotalsToDateClick(wxMouseEvent& event);
    void OnSearchEnterWindow(wxMouseEvent& event);

    // The account view, for the entry and securities commands.
    bool ReconciliationShown() const override;

    // The search box above the list, where a person types what to find.
    wxComboBox* SearchBox() const { return m_searchCombo; }
    // The report commands' session and the list commands' one, as the frame hands them over.
    ReportSession& Reports() { return m_reports; }
    ActionsSession& RowActions() { return m_actions; }
    // The frame's timer of that identifier (ID_START_UP_TIMER, ID_NEW_VERSION_TIMER or
    // ID_RECONCILE_TIMER).
    wxTimer& Timer(int id);
    // The floating windows the frame keeps: the reconciliation and the new-version message; null
    // until first shown.
    Rapprochement* ReconciliationWindow() const { return m_reconciliation; }
    Information* InformationWindow() const { return m_information; }

private:
    // Steps of the start-up.
    bool SettleDataFolder();
    void StartFloatingHelpers();

    // The start-up's paths, the folder lock, the locale, the years it builds and the preferences it caps
    wxArrayString m_displayedYearList;
    wxTextFile m_settingsText;
    // Held while a data folder is open: a second copy of the program on that folder stops.
    std::unique_ptr<FolderLock> m_folderLock;
    // Why the general base could not be opened or made, naming the file; empty when it was.
    wxString m_openingFailure;
    wxString m_exeFolder;
    wxString m_catalogueFolder;
    wxString m_nextYearText;
    wxString m_createdYearText;
    int m_previousStartYear = 0;
    std::unique_ptr<wxLocale> m_locale;
    wxDateTime m_todayDate;
    int m_maxApplicationFontSize = 0;

private:
    // The account view, for the list and statement commands.
    void RefreshReportMenus() override;
    void ShowCompositeLines(const wxString& category, const wxString& note, const wxString& total) override;
    TransactionEdit EditTransaction(const EditedTransaction& stored, int rowY, int rowHeight) override;
    void ModifyStocksRow(long row) override { ModifyStocksTransaction(row); }

    // What the account display asks of the frame.
    void MeasureListOnPaint() override { m_measureOnPaint = true; }
    void OfferLoanLimitCommand(bool offered) override;
    void OfferNewYearCommands(bool offered) override;
    void ShowAssociationMenu(bool shown, bool members) override;
    bool DefineAssociatedAccount(const wxString& account) override;
    // The display's controls, once the frame has built them.
    void AttachDisplayControls();
    // The frame's layout in CreateControls' order: the menus, the header line, then the band's boxes.
    wxMenuBar* CreateMenuBar();
    void CreateHeaderLine();
    void CreateOptionsAndCommands();
    void CreateDisplayColumn();
    void CreateBalancesColumn();
    void CreateSearchBox();
    void CreateFontSizeBoxes();
    // The opening of a data folder in OpenDataFolder's order; false when it stopped, said why and
    // closed the frame.
    bool LockFolderAndOpenGeneralBase(const wxString& folder);
    bool SettleExerciseMonths();
    void SetExerciseOfToday();
    bool OpenAnnualBaseOfExercise();
    void ShowOpenedFolder();

    // The account display: what the list shows, its figures, ticks and statement.
    AccountDisplay m_display{*this, *this, *this, *this};

    // --- Windows, timers and scratch objects
    wxTimer m_startUpTimer;
    wxTimer m_newVersionTimer;
    wxTimer m_reconcileTimer;
    Rapprochement* m_reconciliation = nullptr;
    Information* m_information = nullptr;
    // The report commands' last choices, window and grid measures.
    ReportSession m_reports;
    // --- actions
    // The list commands' last clicked row and what Undo puts back.
    ActionsSession m_actions;
    // --- end of actions

    // --- Menu bar and controls
    wxMenuBar* m_menuBar = nullptr;
    wxMenu* m_yearMenu = nullptr;
    wxMenu* m_managementMenu = nullptr;
    wxMenu* m_reportsMenu = nullptr;
    wxMenu* m_associationMenu = nullptr;
    wxMenu* m_aboutMenu = nullptr;
    wxMenu* m_helpMenu = nullptr;
    wxGridBagSizer* m_mainGrid = nullptr;
    wxStaticText* m_yearLabel = nullptr;
    wxStaticText* m_typeLabel = nullptr;
    wxStaticText* m_accountLabel = nullptr;
    wxStaticText* m_currencyLabel = nullptr;
    wxStaticText* m_linkedAccountLabel = nullptr;
    wxStaticBox* m_optionsBox = nullptr;
    wxStaticText* m_infoLabel = nullptr;
    wxCheckBox* m_previousMonthCheck = nullptr;
    wxCheckBox* m_runningBalanceCheck = nullptr;
    wxButton* m_queryButton = nullptr;
    wxButton* m_reorderButton = nullptr;
    wxButton* m_undoButton = nullptr;
    wxButton* m_accountButton = nullptr;
    wxRadioButton* m_chronologicalRadio = nullptr;
    wxRadioButton* m_statementRadio = nullptr;
    wxRadioButton* m_reconciledStatementRadio = nullptr;
    wxBitmapButton* m_newTransactionButton = nullptr;
    wxButton* m_validateButton = nullptr;
    wxStaticBox* m_balancesBox = nullptr;
    // 10068 to 10075, in identifier order; 10068 ("Engaged*") takes clicks, so it is a generic text.
    std::array<wxStaticTextBase*, 8> m_balanceTexts{};
    wxStaticText* m_cardUseLabel = nullptr;
    wxButton* m_cardLimitButton = nullptr;
    wxStaticText* m_actionsLabel = nullptr;
    wxStaticBox* m_searchBox = nullptr;
    wxStaticText* m_searchHintLabel = nullptr;
    wxStaticBox* m_fontSizeBox = nullptr;
    wxBitmapButton* m_appFontSmaller = nullptr;
    wxBitmapButton* m_appFontLarger = nullptr;
    wxBitmapButton* m_listFontSmaller = nullptr;
    wxBitmapButton* m_listFontLarger = nullptr;
    wxBoxSizer* m_listSizer = nullptr;
    wxColour m_validateButtonColour;

    // --- Text measurement for the report grids
    bool m_generalBaseOpened = false;
    bool m_measureOnPaint = false;

    // --- Used by the frame alone: the list's measures, windows it owns, sizers and the legend
    wxSize m_listSize;
    int m_listRowHeight = 0;
    bool m_closed = false;
    NewVersion* m_newVersion = nullptr;
    RapprochementDTX* m_reconciliationRecord = nullptr;
    HelpViewer* m_helpController = nullptr;
    int m_reportParameter = 0;
    wxBoxSizer* m_frameSizer = nullptr;
    wxBoxSizer* m_headerSizer = nullptr;
    wxGridSizer* m_commandGrid = nullptr;
    wxBoxSizer* m_displayColumn = nullptr;
    wxBoxSizer* m_balancesColumn = nullptr;
    wxStaticBoxSizer* m_balancesBoxSizer = nullptr;
    wxGridBagSizer* m_balancesGrid = nullptr;
    wxBoxSizer* m_cardUseSizer = nullptr;
    wxBoxSizer* m_actionsSizer = nullptr;
    wxComboBox* m_searchCombo = nullptr;
    wxButton* m_searchButton = nullptr;
    wxBitmapButton* m_printButton = nullptr;
    wxBitmapButton* m_excelButton = nullptr;
    wxStaticBox* m_appFontBox = nullptr;
    wxStaticBoxSizer* m_appFontSizer = nullptr;
    wxStaticBox* m_listFontBox = nullptr;
    wxStaticBoxSizer* m_listFontSizer = nullptr;
    // Where the search and font-size boxes go, under the balances beside the legend, when the band
    // has no room for them in its row.
    wxBoxSizer* m_balancesTail = nullptr;
    wxStaticBoxSizer* m_searchSizer = nullptr;
    wxStaticBoxSizer* m_fontSizeSizer = nullptr;
    // The two boxes one over the other beside the legend, when side by side they are still too wide.
    wxBoxSizer* m_stackedBoxes = nullptr;
    // The legend as last written, and as the band last wrapped it: each fit wraps the written one.
    wxString m_legendWritten;
    wxString m_legendWrapped;
    // The window manager's frame, in width, when the band was last fitted (none before it frames
    // the window).
    int m_bandFitDecoration = 0;
};
