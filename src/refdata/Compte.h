// The account editor: creates an account of any type or edits one, and saves it on OK.
#pragma once

#include <cstdint>

#include <wx/arrstr.h>

#include "view/BooksHost.h"
#include "view/DialogPattern.h"
#include "refdata/account_save.h"

enum class OkBlocker;

class wxButton;
class wxCheckBox;
class wxComboBox;
class wxGridBagSizer;
class wxRadioButton;
class wxSizer;
class wxSQLite3Database;
class wxStaticBox;
class wxStaticText;
class wxTextCtrl;

// What the account editor is opened on, filled by its caller; the editor only reads it. The first
// four lists are copied: the copies, as a save leaves them, come back in its result.
class CompteDTX : public wxObject {
public:
    CompteDTX() = default;

    bool modify = false;                        // edit accountName rather than create
    const wxArrayString* groupKindLabels = nullptr;   // borrowed, for the groups editor
    const wxArrayString* checkingAccounts = nullptr;
    const wxArrayString* consolidatedAccounts = nullptr; // borrowed, for the groups editor
    const wxArrayString* stockAccounts = nullptr;
    wxString accountName;                       // the account edited (modify)
    bool comma = false;                         // ',' is the decimal separator
    wxFont font;
    const wxArrayString* accountTypes = nullptr; // parallel to accounts
    wxFont boxFont;                             // font of the two group boxes
    const wxArrayString* accounts = nullptr;     // all names in rank order
    const wxArrayString* annualBaseFiles = nullptr; // borrowed: the data folder's bases, which a rename reaches

private:
    wxDECLARE_DYNAMIC_CLASS(CompteDTX);
};

// What the account editor leaves: the account as saved, what the save wrote on its path, and the
// lists the caller gave, as the save left them.
struct AccountEdited {
    wxString accountName; // the saved name
    wxString accountType; // English type
    bool active = false;  // Yes (true) or No last picked
    // A new stocks account.
    wxString newStocksName;
    wxString newStocksTypeText;
    // A new current account.
    wxString bank;
    wxString accountNumber;
    wxString cardDebitDay;
    wxString cardCutoffDay;
    // A current account kept or renamed.
    Money initialBalance;
    Money authorizedLimit;
    AccountNameLists keptLists;
};

class Compte : public PatternDialog {
public:
    // The identifiers of the editor's fields: a field is found by its identifier, as for any window.
    enum {
        ID_ACCOUNT_EDITOR = 10202,
        ID_TYPE_CHOICE = 10203,
        ID_NAME = 10204,
        ID_CURRENCY = 10205,
        ID_GENERAL_LEDGER = 10206,
        ID_MEMBER_CARDS = 10207,
        ID_MONTH_START = 10208,
        ID_MONTH_END = 10209,
        ID_INITIAL_BALANCE = 10210,
        ID_AUTHORIZED_LIMIT = 10211,
        ID_CARD_CUTOFF_DAY = 10212,
        ID_ASSOCIATED_LABEL = 10213,
        ID_ASSOCIATED_ACCOUNT = 10214,
        ID_CARD_DEBIT_DAY = 10215,
        ID_CARD_DEBIT_MONTH_END = 10216,
        ID_STATEMENT_DAY = 10217,
        ID_STATEMENT_MONTH_END = 10218,
        ID_RANK_INSTRUMENT = 10219,
        ID_RANK_DATE = 10220,
        ID_RANK_AMOUNT = 10221,
        ID_BANK = 10222,
        ID_ACTIVE_YES = 10223,
        ID_ACTIVE_NO = 10224,
        ID_ACCOUNT_NUMBER = 10225,
        ID_TYPE_WORD = 10226,  // the type of the account edited, shown in place of the choice
        ID_OK_REASON = 10227,  // beside OK while it is off: the field still to complete
    };

    Compte() { Init(); }
    Compte(wxWindow* parent, const wxString& title, const wxPoint& position = wxDefaultPosition,
           const wxSize& size = wxSize(800, 800));
    bool Create(wxWindow* parent, const wxString& title, const wxPoint& position, const wxSize& size);

    // The caller fills the record, shows the editor modally and reads its result back: the kept
    // lists whichever button closed it, the rest after OK. The host is borrowed: it outlives the dialog.
    void SetRecord(const CompteDTX& record, BooksHost& books);
    const CompteDTX& Record() const { return m_record; }
    const AccountEdited& Result() const { return m_result; }

    bool TransferDataToWindow() override;
    bool TransferDataFromWindow() override;

private:
    // What OK does before the dialog ends: the save. False when the dialog must stay open (a name
    // already taken, a failed write: the user has been told).
    bool AcceptValues();
    // The kept lists whose original was given, for the save to read.
    AccountLists KeptLists() const;
    void UpdateOkButton();
    // The window grows to what its contents need now, within the work area: GTK measures some of
    // them only once they are shown, and a reason for OK comes and grows with the fields typed.
    void GrowToContents();
    void ShowFieldChecks();
    // The name of the field that keeps OK off, as its label shows it (first line).
    wxString BlockingFieldName(OkBlocker blocker) const;
    wxString GetAccountType(const wxString& name);

    // Controls.
    wxComboBox* m_typeChoice = nullptr;
    wxStaticText* m_typeLabel = nullptr;
    wxStaticText* m_nameLabel = nullptr;
    wxTextCtrl* m_nameText = nullptr;
    wxStaticText* m_associatedLabel = nullptr;
    wxComboBox* m_associatedChoice = nullptr;
    wxStaticText* m_currencyLabel = nullptr;
    wxComboBox* m_currencyChoice = nullptr;
    wxStaticText* m_associationLabel = nullptr;
    wxCheckBox* m_generalLedgerCheck = nullptr;
    wxCheckBox* m_memberCardsCheck = nullptr;
    wxStaticBox* m_exerciseBox = nullptr;
    wxStaticText* m_monthStartLabel = nullptr;
    wxTextCtrl* m_monthStartText = nullptr;
    wxStaticText* m_monthEndLabel = nullptr;
    wxTextCtrl* m_monthEndText = nullptr;
    wxStaticText* m_initialBalanceLabel = nullptr;
    wxTextCtrl* m_initialBalanceText = nullptr;
    wxStaticText* m_limitLabel = nullptr;
    wxTextCtrl* m_limitText = nullptr;
    wxStaticText* m_cardCutoffLabel = nullptr;
    wxTextCtrl* m_cardCutoffText = nullptr;
    wxStaticText* m_cardDebitLabel = nullptr;
    wxStaticBox* m_cardDebitBox = nullptr;
    wxTextCtrl* m_cardDebitText = nullptr;
    wxCheckBox* m_cardDebitMonthEnd = nullptr;
    wxStaticText* m_statementLabel = nullptr;
    wxTextCtrl* m_statementText = nullptr;
    wxCheckBox* m_statementMonthEnd = nullptr;
    wxStaticText* m_sortLabel = nullptr;
    wxStaticText* m_rankLabels[3] = {nullptr, nullptr, nullptr};
    wxTextCtrl* m_rankInstrumentText = nullptr;
    wxTextCtrl* m_rankDateText = nullptr;
    wxTextCtrl* m_rankAmountText = nullptr;
    wxStaticText* m_bankLabel = nullptr;
    wxTextCtrl* m_bankText = nullptr;
    wxStaticText* m_activeLabel = nullptr;
    wxRadioButton* m_activeYes = nullptr;
    wxRadioButton* m_activeNo = nullptr;
    wxStaticBox* m_optionalBox = nullptr;
    wxStaticBox* m_requiredBox = nullptr;
    wxStaticText* m_numberLabel = nullptr;
    wxTextCtrl* m_numberText = nullptr;
    wxButton* m_okButton = nullptr;
    // Beside OK while it is off: the field still to complete.
    wxStaticText* m_okReason = nullptr;
    wxStaticText* m_typeFieldLabel = nullptr;

    // Dialog state.
    StoredAccount storedRow;
    wxArrayString typeNames;
    long monthStart = 1;
    long monthEnd = 12;
    bool monthStartValid = true;
    bool monthEndValid = true;
    bool m_nameTaken = false;
    bool capitaliseNext = true;
    bool activeChanged = false;


    void Init();
    void CreateControls();
    // Parts of the layout: the association's boxes and months, the card debit day, the statement's
    // day and sort order, the optional data and the buttons.
    wxSizer* CreateAssociationRow();
    wxSizer* CreateCardDebitRow();
    wxSizer* CreateStatementDayRow();
    wxSizer* CreateSortOrderRow();
    void CreateOptionalDataAndButtons(wxGridBagSizer* main);
    void FillCurrencies();
    void SetPrincipalCurrencyWhenEmpty();
    void FillModifyMode();
    void HideForCreateMode();
    void Relayout();
    // Nothing when an amount is refused, with the reason in why.
    std::optional<AccountForm> GatherForm(AmountRefusal& why) const;

    void OnAccountTypeChoice(wxCommandEvent& event);
    void OnNameText(wxCommandEvent& event);
    void OnCurrencyText(wxCommandEvent& event);
    void OnMonthStartText(wxCommandEvent& event);
    void OnMonthEndText(wxCommandEvent& event);
    void OnInitialBalanceText(wxCommandEvent& event);
    void OnAuthorizedLimitText(wxCommandEvent& event);
    void OnCardCutoffDayText(wxCommandEvent& event);
    void OnRequiredFieldChange(wxCommandEvent& event);
    void OnCardDebitDayText(wxCommandEvent& event);
    void OnCardDebitMonthEnd(wxCommandEvent& event);
    void OnStatementDayText(wxCommandEvent& event);
    void OnStatementMonthEnd(wxCommandEvent& event);
    void OnRankInstrumentText(wxCommandEvent& event);
    void OnRankDateText(wxCommandEvent& event);
    void OnRankAmountText(wxCommandEvent& event);
    void OnActiveYes(wxCommandEvent& event);
    void OnActiveNo(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);
    void OnRankText(wxTextCtrl* field);
    void FilterAmountField(wxTextCtrl* field);

    CompteDTX m_record;
    AccountEdited m_result;
    BooksHost* m_books = nullptr;
    wxSQLite3Database* m_db = nullptr;
    wxSQLite3Database* m_generalDb = nullptr;
    int m_quiet = 0; // above 0 while the dialog itself writes its fields

    wxDECLARE_DYNAMIC_CLASS(Compte);
    wxDECLARE_EVENT_TABLE();
};
