// The transaction entry dialog of a current account and its record.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/timer.h>
#include <wx/treebase.h>

#include "view/BooksHost.h"
#include "view/DialogPattern.h"
#include "entry/composite_amount.h"
#include "entry/entry_fields.h"
#include "entry/entry_save.h"
#include "entry/entry_update.h"
#include "entry/repetition.h"
#include "store/row_day.h"

class CategoriesDTX;
class CompositeAmountDTX;
class FeatureWindows;
class wxBitmapButton;
class wxButton;
class wxCalendarEvent;
class wxCheckBox;
class wxGenericCalendarCtrl;
class wxGrid;
class wxKeyEvent;
class wxMouseEvent;
class wxBoxSizer;
class wxGridBagSizer;
class wxListBox;
class wxSQLite3Database;
class wxStaticBox;
class wxStaticBoxSizer;
class wxStaticText;
class wxTextCtrl;
class wxTreeCtrl;
class wxTreeEvent;
class wxWindow;

// The account the entry is made on, as the main window shows it.
struct EntryAccount {
    wxString name;
    wxString type;
    wxString bank;                     // a valuation's third party
    wxString cardCutoffDay;            // "0": a card debit keeps its day
    bool cardNumbers = false;
    bool ledgerNumbers = false;
    wxString otherYearHint;
};

// The row the entry dialog opens over: a stored transaction's columns as the list shows them and
// its dates as the base holds them, malformed included; for a new transaction, ordinal "-1" and
// nothing else.
struct EntryOpenedRow {
    bool newMovement = false;
    wxString table;                    // the edited row's table; empty: "Mouvements"
    wxString ordinal = "-1";
    RowDay operationDate;
    RowDay accountingDate;
    wxString instrument;
    wxString thirdParty;
    wxString debitCredit;
    Money amount;
    wxString statementMark;
    wxString category;
    wxString note;
    wxString nature;
    wxString noteDetail;
    wxString ledgerNumber;
};

// The exercise the entry is made in, and where the other exercises' bases are.
struct EntryExerciseFacts {
    int startYear = 0;
    int startMonth = 0;
    int endYear = 0;
    int endMonth = 0;
    bool fiscal = false;
    wxString yearText;                 // the exercise as the messages name it
    wxString nextYearBaseFile;
    std::vector<ExerciseBase> laterBases; // later exercises' bases that exist: their pending rows go there
    wxString dataFolder;
};

// The books' choices the entry follows.
struct EntryChoices {
    bool statementView = false;
    bool commaSeparator = false;
    int dateOrder = 0;
    wxString cardPaymentSystem;
    wxString membershipCategory;
    bool previousMonth = false;        // the calendar opens on the month before today's
};

// How and where the dialog shows.
struct EntryLook {
    wxFont font;
    int screenWidth = 0;
    bool reconcileShown = false;       // the statement-matching window takes the screen's right
    int rowY = 0;                      // the edited row's place on screen; 0: none
    int rowHeight = 0;
};

// The lists the entry offers, borrowed from the caller, which outlives the dialog, and only read;
// what joins them comes back in the result.
struct EntryReadLists {
    const wxArrayString* instrumentLabels = nullptr; // as shown, in the interface's language
    const wxArrayString* instrumentNames = nullptr;
    const wxArrayString* instrumentDirections = nullptr;
    const wxArrayString* thirdParties = nullptr;
    const wxArrayString* mostUsedThirdParties = nullptr;
    const wxArrayString* categories = nullptr;
    const wxArrayString* banks = nullptr;
    const wxArrayString* usedLedgerNumbers = nullptr;
    const wxArrayString* termsDisplay = nullptr;
    const wxArrayString* termsEnglish = nullptr;
    const wxArrayString* prototypeThirdParties = nullptr;
    const wxArrayString* prototypeInstruments = nullptr;
    const wxArrayString* prototypeCategories = nullptr;
    const wxArrayString* prototypeBanks = nullptr;
};

// What the entry dialog is opened on, filled by its caller; the dialog only reads it.
class MouvementCCDTX : public wxObject {
public:
    MouvementCCDTX() = default;

    EntryAccount account;
    EntryOpenedRow row;
    EntryExerciseFacts exercise;
    EntryChoices choices;
    EntryLook look;
    EntryReadLists lists;

private:
    wxDECLARE_DYNAMIC_CLASS(MouvementCCDTX);
};

// What the entry dialog leaves, whichever button closed it: the row as it holds it (as written,
// after OK), where a new row went, and what joins or changes the lists it read.
struct EntryResult {
    wxString ordinal;
    // None while the dialog holds no day: the row's stored text then stands.
    std::optional<CivilDate> operationDate;
    std::optional<CivilDate> accountingDate;
    wxString instrument;
    wxString thirdParty;
    wxString debitCredit;
    Money amount;
    wxString category;
    wxString note;
    wxString statementMark;
    wxString ledgerNumber;
    bool changed = false;              // the base changed beyond the row: the list is read again
    wxString savedTable;               // "Mouvements" or "MouvementsEnAttente"; empty before a save
    EntryListAdditions added;
};

class MouvementCC : public PatternDialog {
public:
    enum {
        ID_DIALOG = 10376,
        ID_DATE_TEXT = 10377,
        ID_CALENDAR = 10378,
        ID_TRANSFER_BUTTON = 10379,
        ID_THIRD_PARTY_LETTER = 10380,
        ID_THIRD_PARTY_TEXT = 10381,
        ID_MOST_USED_LIST = 10382,
        ID_AMOUNT_TEXT = 10383,
        ID_COMPOSITE_BUTTON = 10384,
        ID_STATEMENT_CHECK = 10385,
        ID_LEDGER_TEXT = 10386,
        ID_CARD_TEXT = 10387,
        ID_NOTE_TEXT = 10388,
        ID_REPETITION_BUTTON = 10389,
        ID_INSTRUMENT_TEXT = 10390,
        ID_INSTRUMENT_LIST = 10391,
        ID_CATEGORY_LETTER = 10392,
        ID_CATEGORY_TEXT = 10393,
        ID_ADD_CATEGORY = 10394,
        ID_CATEGORY_TREE = 10395,
        ID_BANK_TEXT = 10396,
        ID_BANK_LIST = 10397,
        ID_DETAIL_GRID = 10398,
        ID_TIMER = 10399,
        ID_ASSOCIATION_BOX = 10375,
    };

    MouvementCC();
    MouvementCC(wxWindow* parent, const wxString& caption);
    ~MouvementCC() override;

    bool Create(wxWindow* parent, const wxString& caption);

    // The host is borrowed: it outlives the dialog.
    void SetRecord(const MouvementCCDTX& record, BooksHost& host);
    EntryResult Result() const;
    // The dialog's pictures by name ("A.xpm" is the letter picker's), shared with the prototype list.
    static wxBitmap GetBitmapResource(const wxString& name);

    bool TransferDataToWindow() override;

    // The deferred set-up has run.
    bool SetUpDone() const { return m_setUpDone; }

    // The category editor opened in pick mode by "Add category": the chosen category (empty when
    // none) and whether the categories or bases changed. Without a picker installed (tests install
    // one), the category editor opens in pick mode.
    struct CategoryPick {
        wxString chosen;
        bool changed = false;
    };
    // The picker keeps categories (the dialog's list; null when the record lends none) in step
    // with the base.
    using CategoryPicker = std::function<std::optional<CategoryPick>(
        wxWindow* parent, const MouvementCCDTX& record, wxSQLite3Database* base, wxArrayString* categories)>;
    static CategoryPicker SetCategoryPicker(CategoryPicker picker);

    // Runs the composite amount dialog on a filled record and returns its end code, the record
    // holding its results. Tests replace it; by default the dialog is shown.
    using CompositeRunner = std::function<CompositeEdited(wxWindow* parent, const class CompositeAmountDTX& record)>;
    static CompositeRunner SetCompositeRunner(CompositeRunner runner);

private:
    // Controls
    wxGridBagSizer* m_grid = nullptr;
    wxBoxSizer* m_dateGroup = nullptr;
    wxBoxSizer* m_tierGroup = nullptr;
    wxBoxSizer* m_amountGroup = nullptr;
    wxBoxSizer* m_instrumentGroup = nullptr;
    wxBoxSizer* m_bankGroup = nullptr;
    wxBoxSizer* m_categoryGroup = nullptr;
    wxBoxSizer* m_categoryRow = nullptr; // the category's letter button and box
    wxTextCtrl* m_dateText = nullptr;
    wxStaticText* m_hintText = nullptr;
    wxGenericCalendarCtrl* m_calendar = nullptr;
    wxButton* m_transferButton = nullptr;
    wxBitmapButton* m_thirdPartyLetter = nullptr;
    wxTextCtrl* m_thirdPartyText = nullptr;
    wxListBox* m_mostUsedList = nullptr;
    wxTextCtrl* m_amountText = nullptr;
    wxButton* m_compositeButton = nullptr;
    wxCheckBox* m_statementCheck = nullptr;
    wxStaticBox* m_associationBox = nullptr;
    wxStaticBoxSizer* m_associationSizer = nullptr;
    wxStaticText* m_ledgerLabel = nullptr;
    wxTextCtrl* m_ledgerText = nullptr;
    wxStaticText* m_cardLabel = nullptr;
    wxTextCtrl* m_cardText = nullptr;
    wxTextCtrl* m_noteText = nullptr;
    wxButton* m_repetitionButton = nullptr;
    wxTextCtrl* m_instrumentText = nullptr;
    wxListBox* m_instrumentList = nullptr;
    wxBitmapButton* m_categoryLetter = nullptr;
    wxTextCtrl* m_categoryText = nullptr;
    wxBitmapButton* m_addCategoryButton = nullptr;
    wxTreeCtrl* m_categoryTree = nullptr;
    wxStaticText* m_bankLabel = nullptr;
    wxTextCtrl* m_bankText = nullptr;
    wxListBox* m_bankList = nullptr;
    wxGrid* m_detailGrid = nullptr;
    wxButton* m_okButton = nullptr;
    wxButton* m_cancelButton = nullptr;

    // State shared by the set-up and the handlers
    BooksHost* m_host = nullptr;
    wxSQLite3Database* Db = nullptr;
    wxSQLite3Database* GeneralDb = nullptr;
    std::unique_ptr<wxSQLite3Database> m_nextYearBase;
    bool m_modifying = false;
    bool m_compositeMode = false;
    CivilDate m_today;
    int64_t m_highestCardNumber = 0;
    wxString m_thirdPartyCardNumber;
    wxString m_cardNumber; // the third party's card number, as shown
    wxString m_compositeNote;
    bool m_showFutureWarning = false;
    wxString m_accountType;
    wxArrayString m_otherAccounts;
    wxArrayString m_instrumentNames;
    wxArrayString m_instrumentSens;
    wxTreeItemId m_categoryRoot;
    wxString m_initialCompte;
    // The edited row as the dialog opened it: the update path's starting point.
    EditedRowAsOpened m_opened;
    // The operation date held: a day, or an old row's text that reads as none, shown and written
    // back as it was.
    RowDay m_operationDate;
    // The accounting date holds a text that reads as no date.
    bool m_unreadAccountingDate = false;
    bool HasOperationDate() const { return !m_operationDate.IsEmpty(); }
    bool HasAccountingDate() const;
    // From a row's day; a kept text read as the repetition reads it (an old row's may be day first).
    void SetAccountingDate(const RowDay& day);
    // The edited row's amount as its field first shows it; empty for a new transaction.
    wxString InitialAmountText() const;
    bool m_amountValid = false;
    bool m_ledgerNumberValid = true;
    bool m_cardNumberValid = true;
    bool m_dateChanged = false, m_tierChanged = false, m_amountChanged = false, m_instrumentChanged = false,
         m_categoryChanged = false, m_noteChanged = false, m_ledgerNumberChanged = false,
         m_cardNumberChanged = false, m_bankStatementChanged = false, m_compositeNoteChanged = false;
    bool m_fromList = false;
    int m_cardDayThreshold = 0; // the account's card cut-off day; 0: a card debit is not re-dated
    int m_changeCount = 0;
    int m_updateResult = 0;
    RepetitionPlan m_repetition; // chosen in the Repetition dialog, written by OK
    int m_thirdPartyCount = 0;
    bool m_transferChosen = false;
    std::optional<TransferCounterpart> m_transferCounterpart;
    // A transfer is in force (set up here, or the edited row is one side of a transfer): its third
    // party, instrument and category are the transfer's.
    bool m_transferHeld = false;
    CompositeLines m_composite; // the composite's lines, written by OK only
    TypeAheadState m_typeAhead;
    bool m_noMatch = false;
    int m_prototypeIndex = -1;
    int m_mostUsedSelection = wxNOT_FOUND;
    bool m_futureWarningDue = false; // a typed future date not yet warned of
    wxString m_creditedAccount;
    wxString m_chosenInstrumentLabel;
    wxPoint m_categoryTextPosition;
    wxSize m_categoryTextSize;

    // The account-to-account set-up: wxID_OK when an account to credit was chosen.
    int SetUpTransfer();
    int RunTransferSetUp();
    // Holds or frees the fields a transfer in force owns; Tab passes held fields by.
    void HoldTransferFields(bool held);
    // The object of a credit to a life-insurance contract, as the investment category it makes.
    std::optional<wxString> AskInvestmentObject();
    // Makes a category visible in the tree without selecting it.
    bool ShowCategoryInTree(const wxString& category);
    wxTreeItemId CategoryItem(const wxString& category) const;
    // After a sub-dialog chose for the entry: the keyboard where the entry goes on.
    void FocusWhereEntryGoesOn();
    // The category field emptied, and the tree lighting nothing.
    void ClearCategoryShown();
    // The category field set; a row the tree lights for another category is lit no longer.
    void ShowCategory(const wxString& category);

    void Init();
    // The deferred set-up, run once by the timer 100 ms after the dialog is shown.
    void OnTimer(wxTimerEvent& event);
    void UpdateOkState();
    bool CheckThirdPartyName();
    // The layout (MouvementCCLayout.cpp): five columns in a grid, the composite's grid, the buttons.
    void CreateControls();
    wxBoxSizer* AddColumn(int column);
    void CreateDateAndThirdPartyColumns();
    void CreateAmountColumn();
    void CreateCategoryAndBankColumns();
    void FillMostUsedList();
    // On a narrow screen the bank column goes under the date column, so that the dialog fits.
    void PlaceBankColumn();
    // The category tree as wide as its longest name, up to `widest`; the same after a refill,
    // within the work area.
    void FitCategoryTree(int widest);
    void RefitCategoryTree();
    // The tree as wide as its longest name while the dialog keeps within the work area; when the four
    // columns side by side leave it too little, the third party goes under the date.
    void FitCategoryTreeWithinWorkArea();
    // Tries the third party under the date, and the bank back in a column of its own when the date's
    // column would otherwise be taller than the work area; keeps it when the dialog, the tree at its
    // full width, then fits the work area, and says so.
    bool PlaceThirdPartyUnderDate();
    void PutThirdPartyUnderDate(bool underDate);
    void PutBankUnderDate(bool underDate);
    // The category box shows whole the longest name a pick may put in it: in its column while the
    // column can hold it within the work area, else in a row of its own under the columns.
    void PlaceCategoryBox();
    void PutCategoryBoxInColumn(bool inColumn);
    // Every name the category box may be given: the book's categories and the program's own.
    wxArrayString CategoryBoxTexts() const;
    // The categories shown: the record's, as this dialog has changed them.
    const wxArrayString* ShownCategories() const;

    void OnCalendarDayChanged(wxCalendarEvent& event);
    void OnCalendarDoubleClick(wxCalendarEvent& event);
    void OnCalendarMonthChanged(wxCalendarEvent& event);
    void OnDateText(wxCommandEvent& event);
    void OnDateKey(wxKeyEvent& event);
    // The calendar's day becomes the transaction's date. A typed date is refused in its field, not
    // by a message box, and its future-date warning waits until the field is left or OK pressed.
    void TakeDate(bool typed);
    void RefuseDate(bool typed, const wxString& reason);
    void WarnOfFutureDate();
    void WarnOfTypedFutureDate();
    static wxString OtherExerciseMessage();
    void OnTransferButton(wxCommandEvent& event);
    void OnThirdPartyLetter(wxCommandEvent& event);
    void OnThirdPartyText(wxCommandEvent& event);
    void OnThirdPartyChar(wxKeyEvent& event);
    void OnMostUsedRightUp(wxMouseEvent& event);
    void OnInstrumentText(wxCommandEvent& event);
    void OnCategoryText(wxCommandEvent& event);
    void OnCategoryRightClick(wxTreeEvent& event);
    void LookUpCardNumber(bool keepWhenMissing);
    void PrefillAfterTyping(const wxString& tier);
    void PrefillAfterPick(const wxString& tier);
    wxString DisplayTerm(const wxString& stored) const;
    void OnMostUsedSelected(wxCommandEvent& event);
    void OnAmountText(wxCommandEvent& event);
    void OnCompositeAmount(wxCommandEvent& event);
    void OnBankStatementCheck(wxCommandEvent& event);
    void OnLedgerNumberText(wxCommandEvent& event);
    void OnCardNumberText(wxCommandEvent& event);
    void OnNoteText(wxCommandEvent& event);
    void OnRepetition(wxCommandEvent& event);
    void OnInstrumentSelected(wxCommandEvent& event);
    void OnCategoryLetter(wxCommandEvent& event);
    void OnAddCategory(wxCommandEvent& event);
    void OnCategorySelected(wxTreeEvent& event);
    void OnBankText(wxCommandEvent& event);
    void OnBankSelected(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    // What a save reads from the fields and the record, and what it gives back to the record.
    NewMovementInput NewMovementOfFields() const;
    EntryLists NewMovementLists() const;
    // The amount field as read under the decimal mark in use; zero while it holds none.
    Money FieldAmount() const;
    void KeepSavedMovement(const NewMovementInput& input, const SavedMovement& saved);
    // Saves an edited transaction and ends the dialog; returns its end code.
    int UpdateMovement();
    EditedMovementInput EditedMovementOfFields() const;
    CompositeChanges EditedCompositeChanges() const;
    void KeepUpdatedMovement(const EditedMovementInput& input, const UpdatedMovement& updated);
    // The opening's card and ledger numbers, read and shown.
    void ShowEntryOpening();
    // The composite dialog: the stored lines read once (false, after saying why, when they
    // cannot be), its record, and the lines it gave taken as the entry's amount.
    bool LoadStoredComposite(const wxString& table);
    CompositeAmountDTX CompositeRecord(const wxString& table);
    void TakeCompositeLines(const CompositeEdited& composite);
    // A picked valuation instrument fills the third party, the category and the note.
    void ShowValuation(const wxString& english);
    // Advance or buy-up: the investment category and the account to credit.
    void SetUpInvestmentTransfer();

    // A date field without an accepted date; a field filled by picking.
    static const wxColour kRefusedDate;
    static const wxColour kReadOnlyGrey;

    MouvementCCDTX m_input;
    EntryResult m_result;
    wxTimer m_timer;
    bool m_setUpDone = false;

    wxDECLARE_DYNAMIC_CLASS(MouvementCC);
    wxDECLARE_EVENT_TABLE();
};
