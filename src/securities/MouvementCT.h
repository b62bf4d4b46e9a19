// The securities transaction dialog of a stocks account: a Buy, a Sell, Dividends or a no-cost
// addition or withdrawal of one share, entered new or changed.
#pragma once

#include <optional>

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/datetime.h>
#include <wx/font.h>
#include <wx/timer.h>
#include <wx/treebase.h>

#include "view/BooksHost.h"
#include "view/DialogPattern.h"
#include "securities/securities_entry.h"

class CategoriesDTX;
class FeatureWindows;
class wxBitmapButton;
class wxButton;
class wxBoxSizer;
class wxCalendarEvent;
class wxGenericCalendarCtrl;
class wxGridBagSizer;
class wxListBox;
class wxSQLite3Database;
class wxStaticText;
class wxTextCtrl;
class wxTreeCtrl;
class wxTreeEvent;
class wxWindow;

// The row the securities dialog opens over, as the base holds it; for a new transaction, empty.
struct SecuritiesEntryRow {
    wxString ordinal;
    RowDay operationDate;
    wxString operation;                // in English
    wxString share;
    wxString quantity;                 // as stored: negative for a sale
    std::optional<Money> cost;         // none where the row's kind has no such amount
    std::optional<Money> fees;
    std::optional<Money> dividends;
    wxString quote;
    wxString category;
    wxString statementMark;
    wxString note;
};

// The stocks account the securities entry is made on, and the current account its cash row goes to.
struct SecuritiesEntryAccount {
    wxString name;
    wxString associated;
};

// The exercise the securities entry is made in.
struct SecuritiesEntryExercise {
    int startYear = 0;
    int startMonth = 1;
    int endYear = 0;
    int endMonth = 12;
    wxString text;
    std::optional<CivilDate> today;    // the program's today, a new entry's calendar opens on it; none: the clock's
    wxString dataFolder;
};

// How and where the securities dialog shows.
struct SecuritiesEntryLook {
    bool commaSeparator = false;
    int dateOrder = 0;
    wxFont font;
    int screenWidth = 0;
    int rowY = 0;                      // the row's place on screen; 0: none
    int rowHeight = 0;
};

// The lists the securities dialog offers, borrowed from the caller, which outlives the dialog, and
// only read.
struct SecuritiesEntryLists {
    const wxArrayString* instrumentLabels = nullptr;
    const wxArrayString* shareNames = nullptr;
    const wxArrayString* displayTerms = nullptr;
    const wxArrayString* englishTerms = nullptr;
    const wxArrayString* stockAccounts = nullptr;
    const wxArrayString* investmentCategories = nullptr;
};

// What the securities dialog is opened on, filled by its caller; the dialog only reads it.
class MouvementCTDTX : public wxObject {
public:
    MouvementCTDTX() = default;

    SecuritiesEntryAccount account;
    bool newMovement = false;
    SecuritiesEntryRow row;
    SecuritiesEntryExercise exercise;
    SecuritiesEntryLook look;
    SecuritiesEntryLists lists;

private:
    wxDECLARE_DYNAMIC_CLASS(MouvementCTDTX);
};

// What the securities dialog leaves: the row as it holds it (as saved, after OK), and whether the
// categories editor changed the base.
struct SecuritiesEntryResult {
    SecuritiesEntryRow row;
    bool categoriesChanged = false;
};

// The caller fills the record, runs the dialog on a host and reads its result; the controls and
// the state behind them are the dialog's own.
class MouvementCT : public PatternDialog {
public:
    enum {
        ID_DIALOG = 10400,
        ID_DATE_TEXT = 10401,
        ID_CALENDAR = 10402,
        ID_ACCOUNT_TO_ACCOUNT = 10403,
        ID_SHARE_LETTER = 10404,
        ID_SHARE_TEXT = 10405,
        ID_SHARE_LIST = 10406,
        ID_OPERATION_TEXT = 10407,
        ID_OPERATION_LIST = 10408,
        ID_CATEGORY_LETTER = 10409,
        ID_CATEGORY_TEXT = 10410,
        ID_CATEGORY_EDITOR = 10411,
        ID_CATEGORY_TREE = 10412,
        ID_QUANTITY_TEXT = 10413,
        ID_COST_TEXT = 10414,
        ID_FEES_TEXT = 10415,
        ID_RECONCILED_BOX = 10416,
        ID_NOT_RECONCILED = 10417,
        ID_BANK_STATEMENT = 10418,
        ID_NOTE_TEXT = 10419,
        ID_TIMER = 10420,
    };

    MouvementCT();
    MouvementCT(wxWindow* parent, const wxString& title, const wxSize& size = wxSize(400, 300));
    bool Create(wxWindow* parent, const wxString& title, const wxSize& size = wxSize(400, 300));

    // The host is borrowed: it outlives the dialog.
    void SetRecord(const MouvementCTDTX& record, BooksHost& host);
    const SecuritiesEntryResult& Result() const { return m_result; }
    static wxBitmap GetBitmapResource(const wxString& name);

    bool TransferDataToWindow() override;
    bool SetUpDone() const { return m_setUpDone; }
    void UpdateOkButton();

private:
    wxStaticText* m_quantityCaption = nullptr;
    wxStaticText* m_costCaption = nullptr;
    wxStaticText* m_feesCaption = nullptr;
    wxTextCtrl* m_dateText = nullptr;
    wxGenericCalendarCtrl* m_calendar = nullptr;
    wxButton* m_accountToAccountButton = nullptr;
    wxBitmapButton* m_shareLetter = nullptr;
    wxTextCtrl* m_shareText = nullptr;
    wxListBox* m_shareList = nullptr;
    wxTextCtrl* m_operationText = nullptr;
    wxListBox* m_operationList = nullptr;
    wxBitmapButton* m_categoryLetter = nullptr;
    wxTextCtrl* m_categoryText = nullptr;
    wxBitmapButton* m_categoryEditorButton = nullptr;
    wxTreeCtrl* m_categoryTree = nullptr;
    wxTextCtrl* m_quantityText = nullptr;
    wxTextCtrl* m_costText = nullptr;
    wxTextCtrl* m_feesText = nullptr;
    wxTextCtrl* m_noteText = nullptr;
    wxButton* m_okButton = nullptr;
    wxButton* m_cancelButton = nullptr;

    void Init();
    void CreateControls();
    // The cost, fees, note and reconciled column; the OK and Cancel row.
    void CreateAmountColumn(wxGridBagSizer* grid);
    void CreateButtons(wxGridBagSizer* grid);

    void OnSetupTimer(wxTimerEvent& event);
    void OnDateText(wxCommandEvent& event);
    void OnCalendarDoubleClick(wxCalendarEvent& event);
    void OnCalendarSelChanged(wxCalendarEvent& event);
    void ClearStepDate(const wxDateTime& shown);
    void OnCalendarMonthChanged(wxCalendarEvent& event);
    void OnAccountToAccount(wxCommandEvent& event);
    void OnShareLetter(wxCommandEvent& event);
    void OnShareSelected(wxCommandEvent& event);
    void OnOperationSelected(wxCommandEvent& event);
    void OnCategoryLetter(wxCommandEvent& event);
    void OnCategoryEditor(wxCommandEvent& event);
    void OnCategorySelected(wxTreeEvent& event);
    void OnCategoryRightClick(wxTreeEvent& event);
    void OnQuantityText(wxCommandEvent& event);
    void OnCostText(wxCommandEvent& event);
    void OnFeesText(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

    // Takes the calendar's date unless it comes before the exercise's first year.
    bool TakeCalendarDate();
    void ApplyKind();
    // Marks the field refused while its text is no amount; the amount is read once, at OK.
    void FilterAmountControl(wxTextCtrl* field);
    // The transaction as the fields show it, or empty (with the field refused) when one cannot be read.
    std::optional<SecuritiesTransaction> GatherTransaction();
    int SaveNewMovement(const SecuritiesTransaction& transaction);
    int SaveModifiedMovement(const SecuritiesTransaction& transaction);
    void KeepSaved(const SecuritiesTransaction& transaction, const SecuritiesSaveResult& saved);
    wxString DisplayTerm(const wxString& english) const;
    wxString EnglishTerm(const wxString& display) const;
    // The share list, the category's tree and its box as wide as the longest names they may show;
    // when the columns side by side cannot give them that within the work area, the category takes
    // rows of its own under the columns. Past the work area's width the list and the tree scroll
    // sideways.
    void FitSharesAndCategory();
    void PutCategoryUnderColumns();
    // Every name the category box may be given: the book's investment categories and the program's own.
    wxArrayString CategoryBoxTexts() const;

    wxGridBagSizer* m_grid = nullptr;
    wxStaticText* m_categoryCaption = nullptr;
    wxBoxSizer* m_categoryRow = nullptr; // the category's letter button, box and "+" button
    wxBoxSizer* m_buttonRow = nullptr;

    MouvementCTDTX m_input;
    SecuritiesEntryResult m_result;
    BooksHost* m_host = nullptr;
    // The investment categories the categories editor keeps in step with the base: the dialog's own
    // copy once it has run, the record's list before.
    wxArrayString m_editedCategories;
    bool m_categoriesEdited = false;
    const wxArrayString* InvestmentCategories() const
    {
        return m_categoriesEdited ? &m_editedCategories : m_input.lists.investmentCategories;
    }
    wxTimer m_timer;
    // A refused field; a date field holding its day; a field filled by picking.
    static const wxColour kRed;
    static const wxColour kGrey;
    static const wxColour kReadOnly;
    // A month as one number, to tell a step to another month from a day of the month shown.
    static int MonthNumber(const wxDateTime& date);
    bool m_setUpDone = false;
    int m_shownMonth = -1; // year * 12 + month of the month the calendar shows, -1 before any
    bool m_transferChosen = false;
    bool m_dividendsLayout = false;
    bool m_freeLayout = false;
    wxTreeItemId m_categoryRoot;
    wxPoint m_categoryTextPosition;
    wxSize m_categoryTextSize;
    SecuritiesTransaction m_opening; // a modification's values at opening

    wxDECLARE_DYNAMIC_CLASS(MouvementCT);
    wxDECLARE_EVENT_TABLE();
};

// The time the dialog waits before filling its lists, so that it shows at once.
inline constexpr int kSecuritiesSetUpDelayMs = 100;
