// The query dialog: a period, criteria and groups chosen over the transactions of the exercises.
#pragma once

#include <map>
#include <memory>

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/listctrl.h>
#include <wx/timer.h>
#include <wx/treebase.h>
#include <wx/wxsqlite3.h>

#include "view/DialogPattern.h"
#include "queries/Date.h"
#include "queries/query_element_lists.h"
#include "queries/query_rules.h"
#include "queries/query_statements.h"
#include "refdata/group_tables.h"

class CompositesDTX;
class FeatureWindows;
struct GroupsEdited;
class wxBitmapButton;
class wxBoxSizer;
class wxButton;
class wxCheckBox;
class wxGridBagSizer;
class wxListBox;
class wxRadioButton;
class wxStaticBox;
class wxStaticText;
class wxTextCtrl;
class wxTimerEvent;
class wxTreeCtrl;
class wxTreeEvent;
class TransactionListCtrl;

// How the query dialog and its results look, and the size of the window it opens over.
struct QueryLook {
    bool commaSeparator = false;
    int dateOrder = 0;
    wxFont dialogFont;
    wxFont listFont;
    wxColour rowColour1;
    wxColour rowColour2;
    wxColour rowColour3;
    wxColour rowColour4;
    int windowWidth = 0;
    int windowHeight = 0;
    int listMarginX = 42;
};

// The exercise shown, and the bases of all exercises.
struct QueryExercise {
    int monthStartOfExercise = 1;
    int monthEndOfExercise = 12;
    int startYear = 0;
    int endYear = 0;
    int latestMonth = 0;
    wxString yearText;
    wxString exerciseLabel;
    wxString basePrefix; // data folder and product word
};

// The frame's lists, borrowed: read while the dialog is open, never changed or freed here.
struct QueryLists {
    const wxArrayString* groupKindLabels = nullptr;
    const wxArrayString* baseFiles = nullptr;
    const wxArrayString* dbTermsEnglish = nullptr;
    const wxArrayString* dbTermsLocal = nullptr;
    const wxArrayString* columnLabels = nullptr;
    const wxArrayString* columnFields = nullptr;
    const wxArrayString* monthNames = nullptr; // "All" then January to December, translated
};

// What the dialog is opened on, filled from the main frame at every opening; the dialog only reads
// it. What it hands back are its criteria (QueryCriteria).
class InterroDTX : public wxObject {
public:
    InterroDTX() = default;

    QueryLook look;
    QueryExercise exercise;
    QueryLists lists;

private:
    wxDECLARE_DYNAMIC_CLASS(InterroDTX);
};

// What the query dialog asks while it is open.
class QueryHost {
public:
    // The displayed exercise's base, where the groups live; null when none is open.
    virtual wxSQLite3Database* AnnualBase() const = 0;
    // The groups editor over parent on record; its rows, and whether it was finished.
    virtual GroupsEdited EditGroups(wxWindow* parent, const wxString& title, const CompositesDTX& record) = 0;

protected:
    ~QueryHost() = default;
};

// The base the frame has open, and its windows.
class QueryOnBase final : public QueryHost {
public:
    QueryOnBase(wxSQLite3Database* annual, FeatureWindows* windows) : m_annual(annual), m_windows(windows) {}
    wxSQLite3Database* AnnualBase() const override { return m_annual; }
    GroupsEdited EditGroups(wxWindow* parent, const wxString& title, const CompositesDTX& record) override;

private:
    wxSQLite3Database* m_annual;
    FeatureWindows* m_windows;
};

// The caller fills the record, runs the dialog on a host and reads the criteria back; the controls and the
// state behind them are the dialog's own. Each control carries its identifier, and the three texts
// that change as it is used a name ("periodBox", "itemsCount", "greyedItemsNote").
class Interro : public PatternDialog {
public:
    enum {
        ID_INTERRO = 10318,
        ID_CURRENT = 10319,
        ID_SELECT = 10320,
        ID_ALL_YEARS = 10321,
        ID_FROM = 10322,
        ID_FROM_TEXT = 10323,
        ID_TO = 10324,
        ID_TO_TEXT = 10325,
        ID_CLEAR_DATES = 10326,
        ID_EXPORT = 10327,
        ID_PERIOD_LIST = 10328,
        ID_ACCOUNTS = 10329,
        ID_ACCOUNT_GROUPS = 10330,
        ID_GROUPED_ACCOUNTS = 10331,
        ID_EDIT_ACCOUNT_GROUPS = 10332,
        ID_THIRD_PARTY_LETTER = 10333,
        ID_THIRD_PARTIES = 10334,
        ID_THIRD_PARTY_GROUPS = 10335,
        ID_GROUPED_THIRD_PARTIES = 10336,
        ID_EDIT_THIRD_PARTY_GROUPS = 10337,
        ID_INSTRUMENTS = 10338,
        ID_CATEGORY_LETTER = 10339,
        ID_CATEGORIES = 10340,
        ID_CATEGORY_GROUPS = 10341,
        ID_GROUPED_CATEGORIES = 10342,
        ID_EDIT_CATEGORY_GROUPS = 10343,
        ID_AMOUNT = 10344,
        ID_EQUAL = 10345,
        ID_LESS = 10346,
        ID_MORE = 10347,
        ID_RECONCILED_YES = 10348,
        ID_RECONCILED_NO = 10349,
        ID_RECONCILED_ALL = 10350,
        ID_NOTE = 10351,
        ID_RESULTS = 10352,
        ID_SETUP_TIMER = 10353,
        ID_TOTALIZE = 10354,
    };

    Interro();
    Interro(wxWindow* parent, const wxString& title);
    ~Interro() override;
    bool Create(wxWindow* parent, const wxString& title);

    // The host is borrowed: it outlives the dialog.
    void SetRecord(const InterroDTX& record, QueryHost& host)
    {
        m_record = record;
        m_host = &host;
    }

    bool TransferDataToWindow() override;

    // The values of the conditions as the last OK left them.
    const QueryCriteria& Criteria() const { return m_criteria; }

private:
    // Runs the criteria over the period's bases and shows the rows; called by OK.
    void RunQuery();
    // Debits and credits (cents) of the selected result rows, the summary rows left out.
    QueryPeriod Period() const;
    void SetCurrentPeriod();
    void UpdateOkButton();
    wxBitmap GetBitmapResource(const wxString& name);

    // Controls.
    wxStaticBox* m_periodBox = nullptr;
    wxRadioButton* m_currentRadio = nullptr;
    wxRadioButton* m_selectRadio = nullptr;
    wxRadioButton* m_allYearsRadio = nullptr;
    wxBitmapButton* m_fromButton = nullptr;
    wxTextCtrl* m_fromText = nullptr;
    wxBitmapButton* m_toButton = nullptr;
    wxTextCtrl* m_toText = nullptr;
    wxBitmapButton* m_clearButton = nullptr;
    wxBitmapButton* m_exportButton = nullptr;
    wxStaticText* m_periodLabel = nullptr;
    wxListBox* m_periodList = nullptr;
    wxStaticText* m_accountLabel = nullptr;
    wxStaticText* m_groupedAccountsLabel = nullptr;
    wxListBox* m_accountList = nullptr;
    wxTreeCtrl* m_accountGroupTree = nullptr;
    wxCheckBox* m_groupedAccountsBox = nullptr;
    wxBitmapButton* m_editAccountGroupsButton = nullptr;
    wxStaticText* m_thirdPartyLabel = nullptr;
    wxStaticText* m_groupedThirdPartiesLabel = nullptr;
    wxBitmapButton* m_thirdPartyLetterButton = nullptr;
    wxListBox* m_thirdPartyList = nullptr;
    wxTreeCtrl* m_thirdPartyGroupTree = nullptr;
    wxCheckBox* m_groupedThirdPartiesBox = nullptr;
    wxBitmapButton* m_editThirdPartyGroupsButton = nullptr;
    wxStaticText* m_itemsLabel = nullptr;
    wxListBox* m_instrumentList = nullptr;
    wxStaticText* m_categoryLabel = nullptr;
    wxStaticText* m_groupedCategoriesLabel = nullptr;
    wxBitmapButton* m_categoryLetterButton = nullptr;
    wxTreeCtrl* m_categoryTree = nullptr;
    wxTreeCtrl* m_categoryGroupTree = nullptr;
    wxCheckBox* m_groupedCategoriesBox = nullptr;
    wxBitmapButton* m_editCategoryGroupsButton = nullptr;
    wxTextCtrl* m_amountText = nullptr;
    wxRadioButton* m_equalRadio = nullptr;
    wxRadioButton* m_lessRadio = nullptr;
    wxRadioButton* m_moreRadio = nullptr;
    wxRadioButton* m_reconciledYes = nullptr;
    wxRadioButton* m_reconciledNo = nullptr;
    wxRadioButton* m_reconciledAll = nullptr;
    wxTextCtrl* m_noteText = nullptr;
    wxStaticText* m_deselectLabel = nullptr;
    wxStaticText* m_greyedItemsNote = nullptr;
    wxButton* m_okButton = nullptr;
    wxButton* m_cancelButton = nullptr;
    TransactionListCtrl* m_resultList = nullptr; // from the set-up timer on

    // Criteria kept as values.
    wxArrayString m_accounts;
    wxString m_thirdParty;
    wxArrayString m_thirdParties;
    wxString m_instrument;
    wxArrayString m_categories;
    std::optional<Money> m_amount; // none while the field holds no amount
    wxString m_amountSign = "=";

    // Period.
    int m_periodMode = 0;
    int m_monthIndex = 0;
    wxString m_periodText; // the exercise whose base is open
    std::optional<CivilDate> m_from;
    std::optional<CivilDate> m_to;
    wxArrayString m_exerciseTexts;
    bool m_fiscalYear = false;
    wxString m_sortColumn;
    wxString m_sortDirection;
    wxDateTime m_exerciseFirstDay;
    wxDateTime m_exerciseLastDay;
    DateDTX m_dateRecord;
    Date* m_fromPicker = nullptr;
    Date* m_toPicker = nullptr;
    QueryElementLists m_lists;
    wxSQLite3Database m_db;
    QueryRun m_run;
    bool m_greyedRows = false;

    void Init();
    // The layout (InterroLayout.cpp): the controls in two rows, then the buttons.
    void CreateControls();
    void CreatePeriodControls();
    void CreateAccountAndThirdPartyControls();
    void CreateInstrumentAndCategoryControls();
    void CreateAmountAndNoteControls();
    void CreateButtons(wxBoxSizer* top);
    // Each check box's and radio button's room beside its label, measured in the font it was built with.
    void MeasureToggles();
    // Each label's size in the present font.
    void FitTextsToFont();
    wxString BaseWord() const;
    wxString BaseFileOf(const wxString& exerciseText) const;
    bool OpenPeriodBase(const wxString& exerciseText);
    void LoadElementLists(const wxArrayString& files);
    void ClearElementLists();
    void FillElementControls();
    void FitElementLists();
    void ClearResults();
    void SetPeriodControlsEnabled(bool enabled);
    void ShowGroupedAccounts(bool on);
    void ShowGroupedThirdParties(bool on);
    void ShowGroupedCategories(bool on);
    void EditGroups(GroupKind kind);
    wxArrayString ChildLabels(wxTreeCtrl* tree, const wxTreeItemId& item) const;
    void GroupSelected(wxTreeCtrl* tree, const wxTreeItemId& root, GroupKind kind);
    wxString PickerDateText(const wxDateTime& date) const;
    wxPoint LetterPickerPosition(wxWindow* beside) const;

    void OnSetupTimer(wxTimerEvent& event);
    void OnCurrentPeriod(wxCommandEvent& event);
    void OnSelectYearPeriod(wxCommandEvent& event);
    void OnAllYearsPeriod(wxCommandEvent& event);
    void OnFromDate(wxCommandEvent& event);
    void OnToDate(wxCommandEvent& event);
    void OnClearDates(wxCommandEvent& event);
    void OnPeriodListSelected(wxCommandEvent& event);
    // The instrument list replaced by these labels, the chosen one kept where offered.
    void ShowInstruments(const wxArrayString& labels);
    void OnAccountSelected(wxCommandEvent& event);
    void OnAccountGroupSelected(wxTreeEvent& event);
    void OnGroupedAccountsCheck(wxCommandEvent& event);
    void OnEditAccountGroups(wxCommandEvent& event);
    void OnThirdPartyLetter(wxCommandEvent& event);
    void OnThirdPartySelected(wxCommandEvent& event);
    void OnThirdPartyGroupSelected(wxTreeEvent& event);
    void OnGroupedThirdPartiesCheck(wxCommandEvent& event);
    void OnEditThirdPartyGroups(wxCommandEvent& event);
    void OnInstrumentSelected(wxCommandEvent& event);
    void OnCategoryLetter(wxCommandEvent& event);
    void OnCategorySelected(wxTreeEvent& event);
    void OnCategoryGroupSelected(wxTreeEvent& event);
    void OnGroupedCategoriesCheck(wxCommandEvent& event);
    void OnEditCategoryGroups(wxCommandEvent& event);
    void OnAmountText(wxCommandEvent& event);
    void OnCriterionChanged(wxCommandEvent& event);
    void OnAccountGroupRightClick(wxTreeEvent& event);
    void OnThirdPartyGroupRightClick(wxTreeEvent& event);
    void OnCategoryTreeRightClick(wxTreeEvent& event);
    void OnCategoryGroupRightClick(wxTreeEvent& event);
    void OnPeriodListRightDown(wxMouseEvent& event);
    void OnAccountListRightDown(wxMouseEvent& event);
    void OnThirdPartyListRightDown(wxMouseEvent& event);
    void OnInstrumentRightDown(wxMouseEvent& event);
    void OnAmountRightDown(wxMouseEvent& event);
    void OnResultColumnClick(wxListEvent& event);
    void OnResultRightClick(wxListEvent& event);
    void OnTotalize(wxCommandEvent& event);
    void ExportToXls(wxCommandEvent& event);
    // Fills the result list from the merged rows in the order of tail; false when there are none.
    bool ShowResults(const wxString& tail);
    void OnOK(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

    static constexpr int kRowBorder = 5;

    InterroDTX m_record;
    QueryHost* m_host = nullptr;
    QueryCriteria m_criteria;
    // The controls' two rows, and each list's or tree's size as made: the least it keeps when its
    // width is shared again.
    wxGridBagSizer* m_upperRow = nullptr;
    wxGridBagSizer* m_lowerRow = nullptr;
    std::map<const wxWindow*, wxSize> m_madeSizes;
    wxTimer m_setupTimer;
    // Room a check box or radio button takes beside its label (box or circle, margins), measured
    // by GTK in the font it was built with.
    std::map<const wxWindow*, wxSize> m_toggleOverhead;
    wxTreeItemId m_categoryRoot;
    wxTreeItemId m_categoryGroupRoot;
    wxTreeItemId m_thirdPartyGroupRoot;
    wxTreeItemId m_accountGroupRoot;
    bool m_quiet = false; // true while the code itself changes the amount box

    wxDECLARE_DYNAMIC_CLASS(Interro);
    wxDECLARE_EVENT_TABLE();
};
