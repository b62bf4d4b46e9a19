// The securities transaction dialog of a stocks account: a Buy, a Sell, Dividends or a no-cost
// addition or withdrawal of one share, entered new or changed.
#pragma once

#include <optional>

#include <wx/arrstr.h>
#include <wx/font.h>
#include <wx/timer.h>
#include <wx/treebase.h>

#include "view/DialogPattern.h"
#include "securities/securities_entry.h"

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

// Lists and bases are borrowed from the main frame, never owned.
class MouvementCTDTX : public wxObject {
public:
    MouvementCTDTX() = default;
    MouvementCTDTX(const MouvementCTDTX&) = default;
    MouvementCTDTX& operator=(const MouvementCTDTX&) = default;
    ~MouvementCTDTX() override = default;

    wxString AccountType;
    wxSQLite3Database* AnnualBase = nullptr;
    const wxArrayString* InstrumentLabels = nullptr;
    const wxArrayString* InstrumentDirections = nullptr;
    SecuritiesDay DateOperation; // in: a changed row's; out: the day saved
    wxString Ordinal;
    int ExerciseEndMonth = 12;
    int ExerciseStartMonth = 1;
    wxString Categorie;
    wxString Note;
    wxString Nombre;
    wxString ExerciseText;
    wxSQLite3Database* GeneralBase = nullptr;
    int ScreenWidth = 0;
    wxString Cours;
    int DateOrder = 0;
    wxString Rapprochement;
    bool CategoriesChanged = false;
    wxString Compte;
    wxString DebitCredit;
    bool CommaSeparator = false;
    wxString Titre;
    const wxArrayString* ShareNames = nullptr;
    wxString CompteAssocie;
    std::optional<Money> Dividends; // none where the row's kind has no such amount
    const wxArrayString* DisplayTerms = nullptr;
    int ListRowY = 0;
    int ExerciseEndYear = 0;
    int ExerciseStartYear = 0;
    const wxArrayString* EnglishTerms = nullptr;
    std::optional<Money> CoutTitres; // none where the row's kind has no such amount
    bool NewMovement = false;
    wxString BaseWord;
    wxString DataFolder;
    wxString Operation;
    wxString Etablissement;
    wxFont Font;
    std::optional<Money> Frais; // none where the row's kind has no such amount
    const wxArrayString* StockAccounts = nullptr;
    int ListRowHeight = 0;
    const wxArrayString* InvestmentCategories = nullptr;
    const wxArrayString* InstrumentNames = nullptr;
    FeatureWindows* Windows = nullptr; // opens the categories editor
    std::optional<CivilDate> Today;    // the program's today, a new entry's calendar opens on it; none: the clock's

private:
    wxDECLARE_DYNAMIC_CLASS(MouvementCTDTX);
};

// The caller fills the record, runs the dialog and reads the record back; the controls and the
// state behind them are the dialog's own.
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

    MouvementCTDTX& Record() { return m_record; }
    void SetRecord(const MouvementCTDTX& record) { m_record = record; }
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

    MouvementCTDTX m_record;
    // The investment categories the categories editor keeps in step with the base: the dialog's own
    // copy once it has run, the record's list before.
    wxArrayString m_editedCategories;
    bool m_categoriesEdited = false;
    const wxArrayString* InvestmentCategories() const
    {
        return m_categoriesEdited ? &m_editedCategories : m_record.InvestmentCategories;
    }
    wxTimer m_timer;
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
