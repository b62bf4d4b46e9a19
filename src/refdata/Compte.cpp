// The account editor: a form that shows the fields of the chosen account type, checks them as
// they are typed, and saves the account through the headless save paths.
#include "refdata/Compte.h"

#include <algorithm>
#include <initializer_list>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/gbsizer.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/wxsqlite3.h>

#include "view/AccountsPictures.h"
#include "view/AmountField.h"
#include "view/MessageBoxes.h"
#include "view/LabelSizing.h"
#include "view/WorkAreaFit.h"
#include "refdata/account_form_rules.h"
#include "refdata/fiscal_year.h"
#include "refdata/principal_currency.h"
#include "store/account_types.h"
#include "store/amounts.h"
#include "store/preferences.h"
#include "store/reference_lists.h"

namespace {

// File-local names for the window ids declared in Compte. The event table and the control
// constructors both use them, so a handler and its control meet through the same constant. The two
// association tick boxes and the account number have no table entry, because their values are only
// read when the form is gathered for saving.
constexpr int CompteId = Compte::ID_ACCOUNT_EDITOR;
constexpr int TypeChoiceId = Compte::ID_TYPE_CHOICE;
constexpr int NameTextId = Compte::ID_NAME;
constexpr int CurrencyChoiceId = Compte::ID_CURRENCY;
constexpr int GeneralLedgerId = Compte::ID_GENERAL_LEDGER;
constexpr int MemberCardsId = Compte::ID_MEMBER_CARDS;
constexpr int MonthStartId = Compte::ID_MONTH_START;
constexpr int MonthEndId = Compte::ID_MONTH_END;
constexpr int InitialBalanceId = Compte::ID_INITIAL_BALANCE;
constexpr int AuthorizedLimitId = Compte::ID_AUTHORIZED_LIMIT;
constexpr int CardCutoffId = Compte::ID_CARD_CUTOFF_DAY;
constexpr int AssociatedLabelId = Compte::ID_ASSOCIATED_LABEL;
constexpr int AssociatedChoiceId = Compte::ID_ASSOCIATED_ACCOUNT;
constexpr int CardDebitId = Compte::ID_CARD_DEBIT_DAY;
constexpr int CardDebitMonthEndId = Compte::ID_CARD_DEBIT_MONTH_END;
constexpr int StatementDayId = Compte::ID_STATEMENT_DAY;
constexpr int StatementMonthEndId = Compte::ID_STATEMENT_MONTH_END;
constexpr int RankInstrumentId = Compte::ID_RANK_INSTRUMENT;
constexpr int RankDateId = Compte::ID_RANK_DATE;
constexpr int RankAmountId = Compte::ID_RANK_AMOUNT;
constexpr int BankId = Compte::ID_BANK;
constexpr int ActiveYesId = Compte::ID_ACTIVE_YES;
constexpr int ActiveNoId = Compte::ID_ACTIVE_NO;
constexpr int AccountNumberId = Compte::ID_ACCOUNT_NUMBER;

// Null pointers are skipped. Showing or hiding a window does not move its neighbours, so callers
// run Relayout once they have finished changing what is shown. A static box is a window like the
// others and has to be listed together with the fields it frames.
void ShowWindows(std::initializer_list<wxWindow*> windows, bool show)
{
    for (wxWindow* window : windows)
        if (window)
            window->Show(show);
}

// Quiet writes: the dialog's own changes are not user input.
class Quiet {
public:
    // The guard counts rather than sets a flag, so guards can nest. TransferDataToWindow holds one
    // (depth 1) while FillCurrencies opens a second (depth 2); when the inner one ends the depth
    // is back to 1, and the text handlers still ignore what the dialog writes.
    explicit Quiet(int& depth) : depth_(depth) { ++depth_; }
    ~Quiet() { --depth_; }

private:
    // Refers to the dialog's own m_quiet, so a guard belongs in a local scope that ends before the
    // dialog does.
    int& depth_;
};

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CompteDTX, wxObject);

wxIMPLEMENT_DYNAMIC_CLASS(Compte, PatternDialog);

// The read-only choices answer to EVT_COMBOBOX, while the currency can also be typed and is
// therefore followed through EVT_TEXT. The text handlers start by testing m_quiet, and the user's
// changes end in UpdateOkButton, which judges the whole form again.
wxBEGIN_EVENT_TABLE(Compte, PatternDialog)
    EVT_COMBOBOX(TypeChoiceId, Compte::OnAccountTypeChoice)
    EVT_TEXT(NameTextId, Compte::OnNameText)
    EVT_TEXT(CurrencyChoiceId, Compte::OnCurrencyText)
    EVT_TEXT(MonthStartId, Compte::OnMonthStartText)
    EVT_TEXT(MonthEndId, Compte::OnMonthEndText)
    EVT_TEXT(InitialBalanceId, Compte::OnInitialBalanceText)
    EVT_TEXT(AuthorizedLimitId, Compte::OnAuthorizedLimitText)
    EVT_TEXT(CardCutoffId, Compte::OnCardCutoffDayText)
    EVT_COMBOBOX(AssociatedChoiceId, Compte::OnRequiredFieldChange)
    EVT_TEXT(CardDebitId, Compte::OnCardDebitDayText)
    EVT_CHECKBOX(CardDebitMonthEndId, Compte::OnCardDebitMonthEnd)
    EVT_TEXT(StatementDayId, Compte::OnStatementDayText)
    EVT_CHECKBOX(StatementMonthEndId, Compte::OnStatementMonthEnd)
    EVT_TEXT(RankInstrumentId, Compte::OnRankInstrumentText)
    EVT_TEXT(RankDateId, Compte::OnRankDateText)
    EVT_TEXT(RankAmountId, Compte::OnRankAmountText)
    EVT_TEXT(BankId, Compte::OnRequiredFieldChange)
    EVT_RADIOBUTTON(ActiveYesId, Compte::OnActiveYes)
    EVT_RADIOBUTTON(ActiveNoId, Compte::OnActiveNo)
    EVT_BUTTON(wxID_OK, Compte::OnOK)
    EVT_BUTTON(wxID_CANCEL, PatternDialog::OnCancelEnd)
wxEND_EVENT_TABLE()

Compte::Compte(wxWindow* parent, const wxString& title, const wxPoint& position, const wxSize& size)
{
    Init();
    Create(parent, title, position, size);
}

// The month flags start as valid because the month fields are created with 1 and 12, and
// capitaliseNext starts true so that the first letter typed into an empty name is raised.
void Compte::Init()
{
    monthStartValid = true;
    monthEndValid = true;
    capitaliseNext = true;
    activeChanged = false;
}

// Returns false before any control exists when the window itself cannot be created; on success the
// controls are made, but they hold no account data until TransferDataToWindow runs.
bool Compte::Create(wxWindow* parent, const wxString& title, const wxPoint& position, const wxSize& size)
{
    if (!CreatePatternDialog(parent, CompteId, title, position, size, PatternDialogStyle))
        return false;
    CreateControls();
    if (const char* const* icon = FindAccountsPicture("ecb32.xpm"))
        SetIcon(wxIcon(icon));
    FinishCreation();
    // Once shown, GTK's own measures of the fields are known: the window takes the room they need.
    Bind(wxEVT_SHOW, [this](wxShowEvent& event) {
        // Skip lets the normal handling of the show event go on. The event also arrives when the
        // window is hidden, hence the IsShown test, and CallAfter puts the measuring off until the
        // current event has been dealt with.
        event.Skip();
        if (event.IsShown())
            CallAfter([this] {
                GrowToContents();
                Layout();
            });
    });
    return true;
}

// Makes the controls for every account type once; later code only shows or hides them. The outer
// grid holds the required box at (0, 0), the optional box at (0, 1), the buttons on row 1 and the
// reason for a disabled OK on row 2. The inner grid has a label in column 0 and a field in column
// 1, on rows 0 to 12.
void Compte::CreateControls()
{
    auto* main = new wxGridBagSizer(10, 20);
    SetSizer(main);

    m_requiredBox = new wxStaticBox(this, wxID_ANY, _("Required elements"));
    auto* required = new wxStaticBoxSizer(m_requiredBox, wxVERTICAL);
    main->Add(required, wxGBPosition(0, 0), wxDefaultSpan, wxALL, 5);
    auto* grid = new wxGridBagSizer(10, 20);
    grid->SetEmptyCellSize(wxSize(0, 0)); // a row whose fields are hidden takes no room
    required->Add(grid, 0, wxALL, 5);
    // The label is returned so that the caller can keep it in a member. It is needed later to hide
    // the row, and its first line serves as the field's name in messages, so the text before the
    // line break must make sense alone.
    const auto label = [this, grid](int row, int id, const wxString& text) {
        auto* control = new wxStaticText(this, id, text);
        grid->Add(control, wxGBPosition(row, 0), wxDefaultSpan, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        return control;
    };
    const auto cell = [grid](int row, wxWindow* window) {
        grid->Add(window, wxGBPosition(row, 1), wxDefaultSpan, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    };
    const auto cellSizer = [grid](int row, wxSizer* sizer) {
        grid->Add(sizer, wxGBPosition(row, 1), wxDefaultSpan, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    };

    // Row 0: type.
    m_typeFieldLabel = label(0, wxID_STATIC, _("Account type\nFor Association select Checking Pro"));
    auto* typeRow = new wxBoxSizer(wxHORIZONTAL);
    // Read-only, so the selection is an index into the list. That index is also the position in
    // typeNames, which TransferDataToWindow fills in step with this choice.
    m_typeChoice = new wxComboBox(this, TypeChoiceId, wxEmptyString, wxDefaultPosition, wxSize(200, -1), 0, nullptr,
                                  wxCB_READONLY);
    typeRow->Add(m_typeChoice, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // Takes the place of the choice when an existing account is edited. A text here also counts as
    // a chosen type in UpdateOkButton, so it must stay empty for a new account.
    m_typeLabel = new wxStaticText(this, Compte::ID_TYPE_WORD, wxEmptyString);
    m_typeLabel->Hide();
    typeRow->Add(m_typeLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    cellSizer(0, typeRow);

    // Row 1: name.
    m_nameLabel = label(1, wxID_STATIC, _("Name\n(in this application)"));
    m_nameText = new wxTextCtrl(this, NameTextId, wxEmptyString, wxDefaultPosition, wxSize(250, -1));
    cell(1, m_nameText);

    // Row 2: associated current account.
    m_associatedLabel = label(2, AssociatedLabelId, _("Associated current account"));
    m_associatedChoice = new wxComboBox(this, AssociatedChoiceId, wxEmptyString, wxDefaultPosition, wxSize(250, -1),
                                        0, nullptr, wxCB_READONLY);
    cell(2, m_associatedChoice);

    // Row 3: currency.
    m_currencyLabel = label(3, wxID_STATIC, _("Currency (3 characters)"));
    m_currencyLabel->Hide();
    // An editable drop-down, unlike the other two choices, so that a currency code absent from the
    // list can be typed.
    m_currencyChoice = new wxComboBox(this, CurrencyChoiceId, wxEmptyString, wxDefaultPosition, wxSize(100, -1), 0,
                                      nullptr, wxCB_DROPDOWN);
    m_currencyChoice->Hide();
    cell(3, m_currencyChoice);

    // Row 4: association boxes and the exercise months.
    m_associationLabel = label(4, wxID_STATIC, _("Association"));
    m_associationLabel->Hide();
    cellSizer(4, CreateAssociationRow());

    // Rows 5 to 7: amounts and the card cutoff.
    m_initialBalanceLabel = label(5, wxID_STATIC, _("Initial balance\n(balance of the latest bank statement)"));
    m_initialBalanceText = new wxTextCtrl(this, InitialBalanceId, wxEmptyString, wxDefaultPosition, wxSize(120, -1));
    cell(5, m_initialBalanceText);
    m_limitLabel = label(6, wxID_STATIC, _("Authorized limit"));
    m_limitLabel->Hide();
    // Starts at 0 because GatherForm reads the limit for every type other than stocks, although
    // only a loan shows the field.
    m_limitText = new wxTextCtrl(this, AuthorizedLimitId, "0", wxDefaultPosition, wxSize(120, -1));
    m_limitText->Hide();
    cell(6, m_limitText);
    m_cardCutoffLabel = label(7, wxID_STATIC, _("Card cutoff day\n(0 for immediate debit)"));
    m_cardCutoffText = new wxTextCtrl(this, CardCutoffId, wxEmptyString, wxDefaultPosition, wxSize(40, -1));
    cell(7, m_cardCutoffText);

    // Row 8: card debit day.
    m_cardDebitLabel = label(8, wxID_STATIC, _("Card debit day"));
    cellSizer(8, CreateCardDebitRow());

    // Row 9: statement day.
    m_statementLabel = label(9, wxID_STATIC, _("Bank statement day"));
    cellSizer(9, CreateStatementDayRow());

    // Row 10: the bank statement's sort order.
    m_sortLabel = label(10, wxID_STATIC, _("Bank statement sorting order\n(0 means 'Ignore')"));
    cellSizer(10, CreateSortOrderRow());

    // Rows 11 and 12: bank and Active.
    m_bankLabel = label(11, wxID_STATIC, _("Bank"));
    m_bankText = new wxTextCtrl(this, BankId, wxEmptyString, wxDefaultPosition, wxSize(250, -1));
    cell(11, m_bankText);
    m_activeLabel = label(12, wxID_STATIC, _("Active"));
    auto* active = new wxBoxSizer(wxHORIZONTAL);
    // wxRB_GROUP opens a new group and the No button created next joins it, so choosing one clears
    // the other. Another radio button created between the two would join the same group.
    m_activeYes = new wxRadioButton(this, ActiveYesId, _("Yes"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    active->Add(m_activeYes, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_activeNo = new wxRadioButton(this, ActiveNoId, _("No"));
    active->Add(m_activeNo, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    cellSizer(12, active);

    CreateOptionalDataAndButtons(main);
}

// Returns a sizer that the caller adds to the grid, which then owns it. The windows in it are
// children of the dialog and are hidden one by one, since ShowWindows works on windows and not on
// sizers.
wxSizer* Compte::CreateAssociationRow()
{
    auto* associationRow = new wxBoxSizer(wxHORIZONTAL);
    auto* checks = new wxBoxSizer(wxVERTICAL);
    m_generalLedgerCheck = new wxCheckBox(this, GeneralLedgerId, _("General ledger"));
    m_generalLedgerCheck->Hide();
    checks->Add(m_generalLedgerCheck, 0, wxALL, 5);
    m_memberCardsCheck = new wxCheckBox(this, MemberCardsId, _("Member cards"));
    m_memberCardsCheck->Hide();
    checks->Add(m_memberCardsCheck, 0, wxALL, 5);
    associationRow->Add(checks, 0, wxALIGN_CENTER_VERTICAL);
    m_exerciseBox = new wxStaticBox(this, wxID_ANY, _("Exercise"));
    auto* exercise = new wxStaticBoxSizer(m_exerciseBox, wxVERTICAL);
    auto* months = new wxFlexGridSizer(2, 0, 0);
    m_monthStartLabel = new wxStaticText(this, wxID_STATIC, _("Month start of exercise"));
    m_monthStartLabel->Hide();
    months->Add(m_monthStartLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The starting texts 1 and 12 describe an exercise equal to the calendar year, the case in
    // which the association fields stay out of sight.
    m_monthStartText = new wxTextCtrl(this, MonthStartId, "1", wxDefaultPosition, wxSize(40, -1));
    m_monthStartText->Hide();
    months->Add(m_monthStartText, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_monthEndLabel = new wxStaticText(this, wxID_STATIC, _("Month end of exercise"));
    m_monthEndLabel->Hide();
    months->Add(m_monthEndLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_monthEndText = new wxTextCtrl(this, MonthEndId, "12", wxDefaultPosition, wxSize(40, -1));
    m_monthEndText->Hide();
    months->Add(m_monthEndText, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    exercise->Add(months, 0, wxALL, 5);
    associationRow->Add(exercise, 0, wxLEFT, 10);
    return associationRow;
}

// The box is kept in a member because it must be shown and hidden with its content; otherwise an
// empty frame would stay on the form.
wxSizer* Compte::CreateCardDebitRow()
{
    m_cardDebitBox = new wxStaticBox(this, wxID_ANY, wxEmptyString);
    auto* debit = new wxStaticBoxSizer(m_cardDebitBox, wxHORIZONTAL);
    m_cardDebitText = new wxTextCtrl(this, CardDebitId, wxEmptyString, wxDefaultPosition, wxSize(40, -1));
    debit->Add(m_cardDebitText, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_cardDebitMonthEnd = new wxCheckBox(this, CardDebitMonthEndId, _("Month end"));
    debit->Add(m_cardDebitMonthEnd, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    return debit;
}

wxSizer* Compte::CreateStatementDayRow()
{
    auto* statement = new wxBoxSizer(wxHORIZONTAL);
    m_statementText = new wxTextCtrl(this, StatementDayId, wxEmptyString, wxDefaultPosition, wxSize(40, -1));
    statement->Add(m_statementText, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_statementMonthEnd = new wxCheckBox(this, StatementMonthEndId, _("Month end"));
    statement->Add(m_statementMonthEnd, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    return statement;
}

wxSizer* Compte::CreateSortOrderRow()
{
    auto* ranks = new wxBoxSizer(wxHORIZONTAL);
    const wxString rankNames[3] = {_("Instrument"), _("Transaction date"), _("Amount")};
    const int rankIds[3] = {RankInstrumentId, RankDateId, RankAmountId};
    // Addresses of the member pointers, so that the loop can store each new field in its member.
    // The three arrays are read with the same index and must keep the same order: index 1, for
    // example, is the transaction date in all of them.
    wxTextCtrl** rankFields[3] = {&m_rankInstrumentText, &m_rankDateText, &m_rankAmountText};
    for (int i = 0; i < 3; ++i) {
        m_rankLabels[i] = new wxStaticText(this, wxID_STATIC, rankNames[i]);
        ranks->Add(m_rankLabels[i], 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
        *rankFields[i] = new wxTextCtrl(this, rankIds[i], wxEmptyString, wxDefaultPosition, wxSize(30, -1));
        ranks->Add(*rankFields[i], 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    }
    return ranks;
}

void Compte::CreateOptionalDataAndButtons(wxGridBagSizer* main)
{
    // Optional data, to the right.
    m_optionalBox = new wxStaticBox(this, wxID_ANY, _("Optional data"));
    auto* optional = new wxStaticBoxSizer(m_optionalBox, wxVERTICAL);
    main->Add(optional, wxGBPosition(0, 1), wxDefaultSpan, wxALL, 5);
    m_numberLabel = new wxStaticText(this, wxID_STATIC, _("Account number"));
    optional->Add(m_numberLabel, 0, wxALL, 5);
    m_numberText = new wxTextCtrl(this, AccountNumberId, wxEmptyString, wxDefaultPosition, wxSize(200, -1));
    optional->Add(m_numberText, 0, wxALL, 5);

    auto* buttons = new wxStdDialogButtonSizer;
    main->Add(buttons, wxGBPosition(1, 0), wxGBSpan(1, 2), wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_okButton = new wxButton(this, wxID_OK, _("&OK"));
    buttons->AddButton(m_okButton);
    // The wxID_CANCEL id, not the caption, is what leads this button to PatternDialog::OnCancelEnd
    // and lets the button sizer put it in the platform's usual place when Realize runs.
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("Abandon")));
    buttons->Realize();
    // Empty at first; UpdateOkButton writes here which field still keeps OK disabled.
    m_okReason = new wxStaticText(this, Compte::ID_OK_REASON, wxEmptyString);
    m_okReason->SetForegroundColour(*wxRED);
    main->Add(m_okReason, wxGBPosition(2, 0), wxGBSpan(1, 2), wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
}

// Gives an empty string when no annual base is open, which then matches none of the known types.
wxString Compte::GetAccountType(const wxString& name)
{
    return m_db ? AccountTypeOf(*m_db, name) : wxString();
}

// Runs again on each choice of a type that has a currency, so the list is cleared first to avoid
// double entries. Clearing also loses the text, which is why it is saved and put back: selected
// when the list has it in the same case, otherwise written as typed. With a list holding EUR, the
// text EUR is selected and eur stays as plain text.
void Compte::FillCurrencies()
{
    Quiet quiet(m_quiet);
    const wxString typed = m_currencyChoice->GetValue();
    m_currencyChoice->Clear();
    if (m_generalDb) {
        for (const wxString& code : ReadCurrencyCodes(*m_generalDb))
            m_currencyChoice->Append(code);
    }
    const int index = m_currencyChoice->FindString(typed, true);
    if (index != wxNOT_FOUND)
        m_currencyChoice->SetSelection(index);
    else
        m_currencyChoice->ChangeValue(typed);
}

// A new account starts in the principal currency rather than in none.
void Compte::SetPrincipalCurrencyWhenEmpty()
{
    // A currency already typed or picked is kept, also when the user changes the account type
    // afterwards.
    if (!m_generalDb || !m_currencyChoice->GetValue().empty())
        return;
    wxString principal;
    // A failed read is not reported: the field stays empty and the user can still pick or type a
    // currency.
    try {
        principal = ReadPrincipalCurrency(*m_generalDb);
    } catch (const wxSQLite3Exception&) {
        return;
    }
    // The principal currency is set only when the list contains it, so FillCurrencies has to run
    // before this method, as both callers do.
    const int index = m_currencyChoice->FindString(principal, true);
    if (index != wxNOT_FOUND) {
        Quiet quiet(m_quiet);
        m_currencyChoice->SetSelection(index);
    }
}

// To be called after a change in which fields are shown. Unlike GrowToContents, it fits the window
// again to the visible fields and may make it smaller.
void Compte::Relayout()
{
    FitLabelsToFont(this);
    // The size hints follow the fields now shown, so that the dialog can also shrink.
    SetMinSize(wxDefaultSize);
    GetSizer()->SetSizeHints(this);
    Layout();
    // Centred only after the size is settled, since fitting the window to its sizer changes its
    // size.
    Centre(wxBOTH);
    Refresh();
}

// Fills the form from the record given to SetRecord, which must have been called before; without
// it both base pointers are null and the lists stay empty. The order matters: defaults and lists
// come first, because FillModifyMode writes the stored values over the defaults and looks them up
// in the lists. The guard lasts for the whole method, so UpdateOkButton is called explicitly at
// the end.
bool Compte::TransferDataToWindow()
{
    Quiet quiet(m_quiet);
    m_db = m_books != nullptr ? m_books->AnnualBase() : nullptr;
    m_generalDb = m_books != nullptr ? m_books->GeneralBase() : nullptr;
    if (m_record.font.IsOk())
        SetFontRecursively(this, m_record.font);
    if (m_record.boxFont.IsOk()) {
        m_optionalBox->SetFont(m_record.boxFont);
        m_requiredBox->SetFont(m_record.boxFont);
    }
    FitLabelsToFont(this);

    m_monthStartText->ChangeValue("1");
    m_monthEndText->ChangeValue("12");
    // The ranks 1, 2 and 3 satisfy the rule that each value is present once, so a new account
    // starts with an acceptable sort order.
    m_rankInstrumentText->ChangeValue("1");
    m_rankDateText->ChangeValue("2");
    m_rankAmountText->ChangeValue("3");

    FillCurrencies();

    // Read into locals so that a base that gives no months leaves monthStart and monthEnd as they
    // were.
    int startMonth = 0;
    int endMonth = 0;
    if (m_generalDb && ReadExerciseMonths(*m_generalDb, startMonth, endMonth)) {
        monthStart = startMonth;
        monthEnd = endMonth;
    }
    monthStartValid = true;
    monthEndValid = true;
    // An exercise from 1 to 12 hides the association fields. They come back when the stored
    // account or the user's typing gives other months.
    if (monthStart == 1 && monthEnd == 12)
        ShowWindows({m_associationLabel, m_generalLedgerCheck, m_memberCardsCheck}, false);

    // The lists are emptied before filling, so that a second transfer does not add the same names
    // again.
    typeNames.clear();
    m_typeChoice->Clear();
    m_associatedChoice->Clear();
    if (m_db) {
        const wxArrayString current = ReadCurrentAccountNames(*m_db);
        for (const wxString& name : current)
            m_associatedChoice->Append(name);
        // No stocks account before a current account exists to receive its cash.
        for (const wxString& type : ReadAccountTypes(*m_db, !current.empty())) {
            // typeNames keeps the type as stored while the choice shows its translation. Both must
            // grow together, because OnAccountTypeChoice uses the selected index on typeNames, and
            // the tests against constants such as kStocksType need the untranslated name.
            typeNames.push_back(type);
            m_typeChoice->Append(wxGetTranslation(type));
        }
    }

    if (m_record.modify)
        FillModifyMode();
    else
        HideForCreateMode();
    UpdateOkButton();
    return wxDialog::TransferDataToWindow();
}

// Shows an existing account. Its type cannot be changed here, so a word replaces the choice. The
// account is read into storedRow, which is kept afterwards: AcceptValues hands it to the save as
// the state before editing, and the Active handlers compare with it. Stocks accounts take a
// separate branch because they show an associated account instead of balance, cards, statements
// and currency.
void Compte::FillModifyMode()
{
    m_typeChoice->Hide();
    m_result.accountType = GetAccountType(m_record.accountName);
    SetLabelFitted(m_typeLabel, wxGetTranslation(m_result.accountType));
    m_typeLabel->Show();
    m_typeChoice->Enable(false);
    // The kind is settled before the read, because ReadStoredAccount has to be told whether it is
    // looking for a stocks account.
    const bool stocks = m_result.accountType == kStocksType;
    storedRow = m_db ? ReadStoredAccount(*m_db, m_record.accountName, stocks) : StoredAccount();
    const wxString& s_modifiable = storedRow.modifiable;

    if (!stocks) {
        m_memberCardsCheck->SetValue(storedRow.nCarte == "Y");
        m_generalLedgerCheck->SetValue(storedRow.numGL == "Y");
        m_nameText->ChangeValue(storedRow.compte);
        // A balance that is not stored gives an empty field rather than a zero, so the two cases
        // stay distinct on the form.
        m_initialBalanceText->ChangeValue((storedRow.soldeInitial ? MoneyText(*storedRow.soldeInitial, m_record.comma) : wxString()));
        m_cardCutoffText->ChangeValue(storedRow.cardCutoffDay);
        m_monthStartText->ChangeValue(storedRow.monthStartOfExercise);
        m_monthEndText->ChangeValue(storedRow.monthEndOfExercise);
        // A stored currency that is no longer in the list is still shown, as plain text, so that a
        // save does not lose it.
        const int currency = m_currencyChoice->FindString(storedRow.currency, true);
        if (currency != wxNOT_FOUND)
            m_currencyChoice->SetSelection(currency);
        else
            m_currencyChoice->ChangeValue(storedRow.currency);
        // A stored day of 99 means the end of the month. It is shown as an empty day with the box
        // ticked, while a stored 15 gives the text 15 and no tick. The card debit day below
        // follows the same convention.
        const bool statementMonthEnd = storedRow.jourReleve == "99";
        m_statementText->ChangeValue(statementMonthEnd ? wxString() : storedRow.jourReleve);
        m_statementMonthEnd->SetValue(statementMonthEnd);
        m_rankInstrumentText->ChangeValue(storedRow.rankInstrument);
        m_rankDateText->ChangeValue(storedRow.rankDateOperation);
        m_rankAmountText->ChangeValue(storedRow.rankMontant);
        const bool debitMonthEnd = storedRow.cardDebitDay == "99";
        m_cardDebitText->ChangeValue(debitMonthEnd ? wxString() : storedRow.cardDebitDay);
        m_cardDebitMonthEnd->SetValue(debitMonthEnd);
        // The choice is hidden in this mode but still needs its selection, because GatherForm
        // reads the type's text from it.
        const int type = typeNames.Index(storedRow.type, true);
        if (type != wxNOT_FOUND)
            m_typeChoice->SetSelection(type);
        m_bankText->ChangeValue(storedRow.etablissement);
        m_numberText->ChangeValue(storedRow.numeroDeCompte);
        (s_modifiable == "Y" ? m_activeYes : m_activeNo)->SetValue(true);
        // The limit is kept in the form for every type, so that a save leaves it as stored.
        m_limitText->ChangeValue((storedRow.authorizedLimit ? MoneyText(*storedRow.authorizedLimit, m_record.comma) : wxString()));

        // Shows the fields common to the non-stocks types first. The steps after this one add or
        // remove fields for the particular account, so they have to stay after it.
        ShowWindows({m_nameLabel, m_nameText, m_initialBalanceLabel, m_initialBalanceText, m_cardCutoffLabel,
                     m_cardCutoffText, m_cardDebitLabel, m_cardDebitBox, m_cardDebitText, m_cardDebitMonthEnd,
                     m_bankLabel, m_bankText, m_activeLabel, m_activeYes, m_activeNo, m_optionalBox, m_numberLabel,
                     m_numberText, m_statementLabel, m_statementText, m_currencyLabel, m_currencyChoice},
                    true);
        ShowWindows({m_associatedLabel, m_associatedChoice}, false);
        ShowWindows({m_monthStartLabel, m_monthStartText, m_monthEndLabel, m_monthEndText, m_exerciseBox}, false);
        // The months appear only for an exercise that differs from the calendar year: 9 to 8 shows
        // them together with the association fields, 1 to 12 leaves them hidden.
        if (storedRow.monthStartOfExercise != "1" || storedRow.monthEndOfExercise != "12") {
            ShowWindows({m_monthStartLabel, m_monthStartText, m_monthEndLabel, m_monthEndText, m_exerciseBox,
                         m_associationLabel, m_generalLedgerCheck, m_memberCardsCheck},
                        true);
        }
        if (m_result.accountType == kLoanType)
            ShowWindows({m_limitLabel, m_limitText}, true);
        // Takes back card fields that the common list above has just shown, so it must run after
        // that list.
        if (!HasCardAndStatementFields(m_result.accountType))
            ShowWindows({m_cardCutoffLabel, m_cardCutoffText, m_cardDebitLabel, m_cardDebitBox, m_cardDebitText,
                         m_cardDebitMonthEnd, m_statementLabel, m_statementText, m_statementMonthEnd, m_sortLabel,
                         m_rankLabels[0], m_rankLabels[1], m_rankLabels[2], m_rankInstrumentText, m_rankDateText,
                         m_rankAmountText},
                        false);
    } else {
        ShowWindows({m_sortLabel, m_rankLabels[0], m_rankLabels[1], m_rankLabels[2], m_rankInstrumentText,
                     m_rankDateText, m_rankAmountText},
                    false);
        m_nameText->ChangeValue(storedRow.compte);
        m_bankText->ChangeValue(storedRow.etablissement);
        m_numberText->ChangeValue(storedRow.numeroDeCompte);
        (s_modifiable == "Y" ? m_activeYes : m_activeNo)->SetValue(true);
        const int type = typeNames.Index(storedRow.type, true);
        if (type != wxNOT_FOUND)
            m_typeChoice->SetSelection(type);
        // When the stored associated account is not among the current accounts, nothing is
        // selected, as this read-only choice cannot show a name outside its list.
        const int associated = m_associatedChoice->FindString(storedRow.compteAssocie, true);
        if (associated != wxNOT_FOUND)
            m_associatedChoice->SetSelection(associated);
        ShowWindows({m_nameLabel, m_nameText, m_associatedLabel, m_associatedChoice, m_bankLabel, m_bankText,
                     m_activeLabel, m_activeYes, m_activeNo, m_optionalBox, m_numberLabel, m_numberText},
                    true);
        ShowWindows({m_initialBalanceLabel, m_initialBalanceText, m_cardCutoffLabel, m_cardCutoffText,
                     m_cardDebitLabel, m_cardDebitBox, m_cardDebitText, m_cardDebitMonthEnd, m_generalLedgerCheck,
                     m_memberCardsCheck, m_associationLabel, m_statementLabel, m_statementText, m_statementMonthEnd,
                     m_currencyLabel, m_currencyChoice, m_monthStartLabel, m_monthStartText, m_monthEndLabel,
                     m_monthEndText, m_exerciseBox},
                    false);
    }
    // The box follows the month fields it frames, so that no empty frame is left whichever branch
    // ran.
    if (!m_monthStartText->IsShown())
        m_exerciseBox->Hide();
    // Filling the form does not count as a change by the user: activeChanged becomes true only
    // when a click on Yes or No departs from the stored value.
    activeChanged = false;
    capitaliseNext = true;
    Relayout();
}

// Leaves the type as the only field to fill in, since the type decides which others apply;
// OnAccountTypeChoice then shows them. The currency and the limit are not listed because they are
// hidden from their creation.
void Compte::HideForCreateMode()
{
    ShowWindows({m_nameLabel, m_nameText, m_initialBalanceLabel, m_initialBalanceText, m_associationLabel,
                 m_cardCutoffLabel, m_cardCutoffText, m_cardDebitLabel, m_cardDebitBox, m_cardDebitText,
                 m_cardDebitMonthEnd, m_associatedLabel, m_associatedChoice, m_bankLabel, m_bankText, m_activeLabel,
                 m_activeYes, m_activeNo, m_optionalBox, m_numberLabel, m_numberText, m_statementLabel,
                 m_statementText, m_statementMonthEnd, m_sortLabel, m_rankLabels[0], m_rankLabels[1],
                 m_rankLabels[2], m_rankInstrumentText, m_rankDateText, m_rankAmountText, m_monthStartLabel,
                 m_monthStartText, m_monthEndLabel, m_monthEndText, m_exerciseBox},
                false);
    Relayout();
}

bool Compte::TransferDataFromWindow()
{
    activeChanged = false;
    return PatternDialog::TransferDataFromWindow();
}

// Turns the selection into the stored type name and shows the fields that this type needs. An
// index outside typeNames is ignored, leaving the form as it was. The optional data is shown for
// every type that reaches the end.
void Compte::OnAccountTypeChoice(wxCommandEvent&)
{
    const int index = m_typeChoice->GetSelection();
    if (index == wxNOT_FOUND || static_cast<size_t>(index) >= typeNames.size())
        return;
    m_result.accountType = typeNames[index];
    const wxString& type = m_result.accountType;

    if (type == kConsolidationType) {
        // A consolidated account is made in the groups editor; without it nothing is created here.
        EndModal(wxID_CANCEL);
        // EndModal only ends the modal loop and does not leave this method, so the return keeps
        // the code below from laying out a form that is closing.
        return;
    }
    if (type == kStocksType) {
        ShowWindows({m_nameLabel, m_nameText}, true);
        ShowWindows({m_initialBalanceLabel, m_initialBalanceText, m_cardCutoffLabel, m_cardCutoffText,
                     m_cardDebitLabel, m_cardDebitBox, m_cardDebitText, m_cardDebitMonthEnd},
                    false);
        ShowWindows({m_associatedLabel, m_associatedChoice, m_bankLabel, m_bankText, m_activeLabel, m_activeYes,
                     m_activeNo},
                    true);
    } else if (type == kLifeInsuranceType) {
        // A contract: name, balance, bank, currency and Active; no cards, statements or sort order.
        ShowWindows({m_nameLabel, m_nameText, m_initialBalanceLabel, m_initialBalanceText, m_bankLabel, m_bankText,
                     m_activeLabel, m_activeYes, m_activeNo, m_currencyLabel, m_currencyChoice},
                    true);
        ShowWindows({m_cardCutoffLabel, m_cardCutoffText, m_cardDebitLabel, m_cardDebitBox, m_cardDebitText,
                     m_cardDebitMonthEnd, m_associatedLabel, m_associatedChoice, m_statementLabel, m_statementText,
                     m_statementMonthEnd, m_sortLabel, m_rankLabels[0], m_rankLabels[1], m_rankLabels[2],
                     m_rankInstrumentText, m_rankDateText, m_rankAmountText},
                    false);
        // The list comes first: SetPrincipalCurrencyWhenEmpty can only select a code that the list
        // already holds.
        FillCurrencies();
        SetPrincipalCurrencyWhenEmpty();
    } else {
        ShowWindows({m_nameLabel, m_nameText, m_initialBalanceLabel, m_initialBalanceText, m_cardCutoffLabel,
                     m_cardCutoffText, m_cardDebitLabel, m_cardDebitBox, m_cardDebitText, m_cardDebitMonthEnd},
                    true);
        ShowWindows({m_associatedLabel, m_associatedChoice}, false);
        ShowWindows({m_bankLabel, m_bankText, m_activeLabel, m_activeYes, m_activeNo, m_statementLabel,
                     m_statementText, m_statementMonthEnd, m_sortLabel, m_rankLabels[0], m_rankLabels[1],
                     m_rankLabels[2], m_rankInstrumentText, m_rankDateText, m_rankAmountText, m_currencyLabel,
                     m_currencyChoice},
                    true);
        FillCurrencies();
        SetPrincipalCurrencyWhenEmpty();
        // The month end stays disabled until a start month within range has been typed;
        // OnMonthStartText then enables it.
        if (type == kCheckingProType) {
            ShowWindows({m_exerciseBox, m_monthStartLabel, m_monthStartText, m_monthEndLabel, m_monthEndText}, true);
            m_monthStartText->Enable(true);
            m_monthEndText->Enable(false);
        }
        if (type == kLoanType)
            ShowWindows({m_limitLabel, m_limitText}, true);
    }
    ShowWindows({m_optionalBox, m_numberLabel, m_numberText}, true);
    Relayout();
    UpdateOkButton();
}

// The single place that decides whether OK is available. It gathers the fields as typed, asks
// FirstOkBlocker for the first obstacle, refreshes the marks on the fields and names the obstacle
// next to the buttons. Handlers call it after their own work, so flags such as m_nameTaken and
// monthEndValid must be up to date by then.
void Compte::UpdateOkButton()
{
    AccountFormFields fields;
    fields.accountType = m_result.accountType;
    // Either sign is enough: a new account has a selection in the choice, an existing one has the
    // type word shown in its place.
    fields.typeChosen = m_typeChoice->GetSelection() != wxNOT_FOUND || !m_typeLabel->GetLabel().empty();
    fields.name = m_nameText->GetValue();
    fields.initialBalance = ReadInitialBalance(m_initialBalanceText->GetValue(), m_record.comma);
    fields.authorizedLimit = ReadAuthorizedLimit(m_limitText->GetValue(), m_record.comma);
    // Surrounding spaces are ignored here as they are in GatherForm, so a code that passes the
    // check is the one that gets saved, apart from its case.
    fields.currency = m_currencyChoice->GetValue().Strip(wxString::both);
    fields.card = TypedCardDays();
    fields.bank = m_bankText->GetValue();
    fields.statement = TypedStatementDay();
    fields.ranks = TypedRanks();
    fields.monthStartValid = monthStartValid;
    fields.monthEndValid = monthEndValid;
    fields.associatedAccount = m_associatedChoice->GetValue();
    OkBlocker blocker = FirstOkBlocker(fields);
    // Whether a name is in use is known from the list of accounts, which is not part of the fields
    // passed to FirstOkBlocker. It is therefore applied afterwards and takes precedence over any
    // other obstacle.
    if (m_nameTaken)
        blocker = OkBlocker::Name;
    ShowFieldChecks();
    m_okButton->Enable(blocker == OkBlocker::None);
    wxString reason;
    // The star in the translated sentence is replaced by the field's name: with the bank missing,
    // the untranslated text becomes "To complete: Bank".
    if (blocker != OkBlocker::None) {
        reason = _("To complete: *");
        // Before a type is chosen the other fields are not shown yet.
        reason.Replace("*", BlockingFieldName(fields.typeChosen ? blocker : OkBlocker::Type));
    }
    // The label is rewritten and the window measured only when the reason differs from the one
    // shown, not at each key typed.
    if (reason != m_okReason->GetLabel()) {
        SetLabelFitted(m_okReason, reason);
        m_okButton->SetToolTip(reason);
        // A longer reason, or one that comes under a window laid out without it, makes room for itself.
        GrowToContents();
        Layout();
    }
}

// Only enlarges the window, each direction on its own: with 500 by 420 needed and 520 by 400
// present, the client area becomes 520 by 420. The minimum size is raised in the same way, so the
// user cannot shrink the window below its contents. Making it smaller is left to Relayout.
void Compte::GrowToContents()
{
    const wxSize needed = GetSizer()->GetMinSize();
    const wxSize has = GetClientSize();
    if (needed.x <= has.x && needed.y <= has.y)
        return;
    SetMinClientSize(wxSize(std::max(needed.x, GetMinClientSize().x), std::max(needed.y, GetMinClientSize().y)));
    SetClientSize(wxSize(std::max(needed.x, has.x), std::max(needed.y, has.y)));
    KeepWithinWorkArea(this);
}

// Names the field by the label the user sees, in the user's language. The switch has no default,
// so a compiler can warn when a new OkBlocker value is not handled; such a value would give an
// empty name.
wxString Compte::BlockingFieldName(OkBlocker blocker) const
{
    const wxWindow* label = nullptr;
    switch (blocker) {
    case OkBlocker::None: return wxString();
    case OkBlocker::Name: label = m_nameLabel; break;
    case OkBlocker::InitialBalance: label = m_initialBalanceLabel; break;
    case OkBlocker::Type: label = m_typeFieldLabel; break;
    case OkBlocker::CardCutoffDay: label = m_cardCutoffLabel; break;
    case OkBlocker::CardDebitDay: label = m_cardDebitLabel; break;
    case OkBlocker::Bank: label = m_bankLabel; break;
    case OkBlocker::StatementDay: label = m_statementLabel; break;
    case OkBlocker::SortOrder: label = m_sortLabel; break;
    case OkBlocker::MonthStart: label = m_monthStartLabel; break;
    case OkBlocker::MonthEnd: label = m_monthEndLabel; break;
    case OkBlocker::AssociatedAccount: label = m_associatedLabel; break;
    case OkBlocker::AuthorizedLimit: label = m_limitLabel; break;
    case OkBlocker::Currency: label = m_currencyLabel; break;
    }
    // Labels may carry a hint on a second line, which is cut off: "Card cutoff day" is kept and
    // "(0 for immediate debit)" is dropped. A label of one line is returned whole.
    return label ? label->GetLabel().BeforeFirst('\n') : wxString();
}

// Each field that holds a wrong value is shown refused with its reason, as it is typed: no message
// box takes the keys, and the text stays as typed.
void Compte::ShowFieldChecks()
{
    const auto wrongValue = [](const wxStaticText* fieldLabel) {
        wxString message = _("Wrong value: *");
        message.Replace("*", fieldLabel->GetLabelText().BeforeFirst('\n'));
        return message;
    };
    // Only the two refusals give a text. Any other outcome, month end included, gives an empty
    // reason, which stands for a field that is not refused.
    const auto dayReason = [&](FieldCheck check, const wxStaticText* fieldLabel) {
        switch (check) {
        case FieldCheck::NotANumber: return wxString(_("Must be a number"));
        case FieldCheck::WrongValue: return wrongValue(fieldLabel);
        default: return wxString();
        }
    };
    ShowFieldRefusal(m_nameText, m_nameTaken ? wxString(_("Account already exists")) : wxString());
    const CardDayTexts card = TypedCardDays();
    ShowFieldRefusal(m_cardCutoffText, dayReason(CheckCardCutoffDay(card.cutoffDay), m_cardCutoffLabel));
    ShowFieldRefusal(m_cardDebitText, dayReason(CheckCardDebit(card), m_cardDebitLabel));
    // The day is checked without its tick box. A typed value that means month end is turned into a
    // wrong value here, because for the statement only the box can say month end; the card debit
    // day accepts it as typed text.
    FieldCheck statement = CheckStatementDay(TypedStatementDay().day);
    ShowFieldRefusal(m_statementText, dayReason(statement == FieldCheck::MonthEnd ? FieldCheck::WrongValue : statement,
                                                m_statementLabel));
    // A rank outside the accepted values is reported first; otherwise it is compared with the
    // other two. With 1, 1 and 3 the first two fields are both refused and the third is not. An
    // empty field that passes the first test is not compared, so two empty ranks do not count as a
    // repetition.
    wxTextCtrl* const ranks[3] = {m_rankInstrumentText, m_rankDateText, m_rankAmountText};
    for (wxTextCtrl* rank : ranks) {
        wxString reason;
        if (CheckRank(rank->GetValue()) == FieldCheck::WrongValue)
            reason = _("Acceptable values: 1, 2 or 3");
        else if (!rank->GetValue().empty())
            for (wxTextCtrl* other : ranks)
                if (other != rank && other->GetValue() == rank->GetValue())
                    reason = _("Each of the values 1, 2 and 3 must be present once");
        ShowFieldRefusal(rank, reason);
    }
    // An empty month gives no reason, so a field not yet filled in is not marked. A text such as
    // 13 is refused because it is outside 1 to 12.
    const auto monthReason = [](const wxTextCtrl* field) {
        bool inRange = false;
        long month = 0;
        const wxString text = field->GetValue();
        return text.empty() || (ReadMonthField(text, month, inRange) && inRange) ? wxString()
                                                                                 : wxString(_("Expected value: 1 to 12"));
    };
    ShowFieldRefusal(m_monthStartText, monthReason(m_monthStartText));
    wxString monthEndReason = monthReason(m_monthEndText);
    // The length of the exercise is judged only when the month end has no fault of its own, can be
    // edited and is filled in, and the start is valid. Otherwise monthStart or monthEnd might not
    // match what the fields show.
    if (monthEndReason.empty() && m_monthEndText->IsEnabled() && !m_monthEndText->GetValue().empty() &&
        monthStartValid && ExerciseTooLong(monthStart, monthEnd))
        monthEndReason = _("The exercise cannot have more than 12 months. Please correct");
    ShowFieldRefusal(m_monthEndText, monthEndReason);
}

// Raises the first letter of a name, then checks whether the name is in use. The letter is raised
// once: d becomes D, but if the user replaces it directly by d again, it stays. Emptying the field
// arms the capital again.
void Compte::OnNameText(wxCommandEvent&)
{
    if (m_quiet)
        return;
    const wxString name = m_nameText->GetValue();
    if (name.length() == 1 && capitaliseNext) {
        capitaliseNext = false;
        Quiet quiet(m_quiet);
        m_nameText->ChangeValue(name.Upper());
        // ChangeValue puts the insertion point back at the start, so without this the second
        // letter would be typed before the first.
        m_nameText->SetInsertionPointEnd();
    } else if (name.empty()) {
        capitaliseNext = true;
    }
    // The field is read again because its first letter may just have been raised. Only new
    // accounts are checked, since an edited account would find its own name in the list; a rename
    // to a name in use is answered by the NameTaken outcome in AcceptValues.
    m_nameTaken =
        !m_record.modify && m_record.accounts && IsAccountNameTaken(m_result.keptLists.accounts, m_nameText->GetValue());
    UpdateOkButton();
}

void Compte::FilterAmountField(wxTextCtrl* field)
{
    // The comma setting of the record is also the one used to write and to read the amounts, so
    // what is typed, shown and saved follow the same decimal sign.
    CheckAmountField(field, m_record.comma);
}

void Compte::OnInitialBalanceText(wxCommandEvent&)
{
    if (m_quiet)
        return;
    FilterAmountField(m_initialBalanceText);
    UpdateOkButton();
}

void Compte::OnAuthorizedLimitText(wxCommandEvent&)
{
    if (m_quiet)
        return;
    FilterAmountField(m_limitText);
    UpdateOkButton(); // a limit that is no amount keeps OK disabled
}

void Compte::OnCardCutoffDayText(wxCommandEvent&)
{
    if (m_quiet)
        return;
    UpdateOkButton();
}

void Compte::OnCardDebitDayText(wxCommandEvent&)
{
    if (m_quiet)
        return;
    // Keeps the box in step with the text: a value that means month end ticks it, an ordinary day
    // unticks it, and a wrong value leaves it alone. SetValue on a check box sends no event, so
    // OnCardDebitMonthEnd does not run and clear the text being typed.
    switch (CheckCardDebit(TypedCardDays())) {
    case FieldCheck::MonthEnd: m_cardDebitMonthEnd->SetValue(true); break;
    case FieldCheck::Accepted: m_cardDebitMonthEnd->SetValue(false); break;
    default: break;
    }
    UpdateOkButton();
}

void Compte::OnStatementDayText(wxCommandEvent&)
{
    if (m_quiet)
        return;
    // An accepted day and the month end exclude each other, so the tick goes. Unlike the card
    // debit day, no typed value sets it.
    if (CheckStatementDay(TypedStatementDay().day) == FieldCheck::Accepted)
        m_statementMonthEnd->SetValue(false);
    UpdateOkButton();
}

void Compte::OnCardDebitMonthEnd(wxCommandEvent&)
{
    // The tick replaces the day, so the text is removed. Clear sends a text event of its own, so
    // the text handler for this field can run before the call below; it then finds the box already
    // ticked. Unticking does not bring the former day back.
    if (m_cardDebitMonthEnd->GetValue())
        m_cardDebitText->Clear();
    UpdateOkButton();
}

void Compte::OnStatementMonthEnd(wxCommandEvent&)
{
    if (m_statementMonthEnd->GetValue())
        m_statementText->Clear();
    UpdateOkButton();
}

// Shared by the three rank fields. A change in one can alter the verdict on another: starting from
// 1, 2, 3, typing 2 in the first field makes the second one refused as well. That is why the whole
// form is checked again.
void Compte::OnRankText(wxTextCtrl* field)
{
    if (m_quiet)
        return;
    static_cast<void>(field);
    UpdateOkButton();
}

void Compte::OnRankInstrumentText(wxCommandEvent&)
{
    OnRankText(m_rankInstrumentText);
}

void Compte::OnRankDateText(wxCommandEvent&)
{
    OnRankText(m_rankDateText);
}

void Compte::OnRankAmountText(wxCommandEvent&)
{
    OnRankText(m_rankAmountText);
}

void Compte::OnMonthStartText(wxCommandEvent&)
{
    if (m_quiet)
        return;
    bool inRange = false;
    // The month is valid only when the text could be read and lies in range; both results are
    // needed, since ReadMonthField reports them separately.
    monthStartValid = ReadMonthField(m_monthStartText->GetValue(), monthStart, inRange);
    if (!inRange)
        monthStartValid = false;
    // The end of the exercise is judged against its start, so it can be edited only while the
    // start is usable.
    m_monthEndText->Enable(inRange);
    UpdateOkButton();
}

void Compte::OnMonthEndText(wxCommandEvent&)
{
    if (m_quiet)
        return;
    bool inRange = false;
    monthEndValid = ReadMonthField(m_monthEndText->GetValue(), monthEnd, inRange);
    // Leaves before the length test, which needs a real month in monthEnd.
    if (!inRange) {
        monthEndValid = false;
        UpdateOkButton();
        return;
    }
    // An exercise longer than twelve months keeps OK off, the month end shown refused.
    monthEndValid = !ExerciseTooLong(monthStart, monthEnd);
    // Months other than 1 and 12 bring out the association fields, which changes the rows shown
    // and so calls for a new layout.
    if (m_monthStartText->GetValue() != "1" || m_monthEndText->GetValue() != "12") {
        ShowWindows({m_associationLabel, m_generalLedgerCheck, m_memberCardsCheck}, true);
        Relayout();
    }
    UpdateOkButton();
}

// A typed currency is written to the general base only when the account is saved.
void Compte::OnCurrencyText(wxCommandEvent&)
{
    if (m_quiet)
        return;
    UpdateOkButton();
}

// The change is measured against the stored account and not against the previous click: for an
// account stored as active, clicking No and then Yes ends with activeChanged false. No m_quiet
// test is needed, because SetValue on a radio button sends no event.
void Compte::OnActiveYes(wxCommandEvent&)
{
    m_result.active = true;
    activeChanged = storedRow.modifiable != "Y";
    UpdateOkButton();
}

void Compte::OnActiveNo(wxCommandEvent&)
{
    m_result.active = false;
    activeChanged = storedRow.modifiable == "Y";
    UpdateOkButton();
}

// Serves the bank and the associated account, which need no work of their own beyond a new check
// of the form.
void Compte::OnRequiredFieldChange(wxCommandEvent&)
{
    if (m_quiet)
        return;
    UpdateOkButton();
}

// Texts are handed over unconverted, so the check made while typing and the save work from the
// same values. The order must match the members of CardDayTexts: cutoff day, debit day, month end.
CardDayTexts Compte::TypedCardDays() const
{
    return {m_cardCutoffText->GetValue(), m_cardDebitText->GetValue(), m_cardDebitMonthEnd->GetValue()};
}

StatementDayText Compte::TypedStatementDay() const
{
    return {m_statementText->GetValue(), m_statementMonthEnd->GetValue()};
}

SortRankTexts Compte::TypedRanks() const
{
    return {m_rankInstrumentText->GetValue(), m_rankDateText->GetValue(), m_rankAmountText->GetValue()};
}

// Collects the form for saving without changing the dialog. When an amount cannot be read it
// returns no form at all, and why tells the caller which message to show.
std::optional<AccountForm> Compte::GatherForm(AmountRefusal& why) const
{
    AccountForm form;
    form.identity.name = m_nameText->GetValue();
    form.identity.bank = m_bankText->GetValue();
    form.identity.number = m_numberText->GetValue();
    // The case is settled here and not while typing, so " eur " is saved as EUR.
    form.identity.currency = m_currencyChoice->GetValue().Strip(wxString::both).Upper();
    form.identity.associatedAccount = m_associatedChoice->GetValue();
    form.identity.typeText = m_typeChoice->GetValue();
    // A stocks account has neither balance nor limit on its form, so the two fields are not read
    // and cannot stop its save. For the other types a hidden limit is read too, which carries a
    // stored limit through unchanged.
    if (m_result.accountType != kStocksType) {
        const std::optional<Money> balance = ReadInitialBalance(m_initialBalanceText->GetValue(), m_record.comma, &why);
        const std::optional<Money> limit = ReadAuthorizedLimit(m_limitText->GetValue(), m_record.comma, &why);
        if (!balance || !limit)
            return std::nullopt;
        form.amounts = {*balance, *limit};
    }
    form.card = TypedCardDays();
    form.statement = TypedStatementDay();
    form.ranks = TypedRanks();
    form.months = {m_monthStartText->GetValue(), m_monthEndText->GetValue()};
    form.ticks = {m_memberCardsCheck->GetValue(), m_generalLedgerCheck->GetValue(), m_activeYes->GetValue(),
                  activeChanged};
    return form;
}

// To be called before the form is filled. The record is copied, but the books are kept by address,
// so they must outlive the dialog's use of them. The result is reset before KeepListsOf, because
// that call fills the lists inside the new result.
void Compte::SetRecord(const CompteDTX& record, BooksHost& books)
{
    m_record = record;
    m_books = &books;
    m_result = AccountEdited();
    KeepListsOf(m_record, m_result.keptLists);
}

AccountLists Compte::KeptLists() const
{
    return KeptListsOf(m_record, m_result.keptLists);
}

// Saves the form and copies the outcome into m_result for the caller of the dialog. False means
// that nothing was accepted and the user has been told why, so the dialog stays open; true covers
// both a save and a form without changes.
bool Compte::AcceptValues()
{
    if (!m_db) {
        ShowMessage(_("Update failed"), this);
        return false;
    }
    AmountRefusal why = AmountRefusal::NotAnAmount;
    const std::optional<AccountForm> form = GatherForm(why);
    if (!form) {
        ShowMessage(AmountRefusalMessage(why), this);
        return false;
    }
    AccountSaveRequest request;
    request.modify = m_record.modify;
    request.accountType = m_result.accountType;
    // The name under which the account was opened; the name typed by the user travels in the form.
    // The save needs both to tell a rename from a plain change.
    request.accountName = m_record.accountName;
    request.stored = storedRow;
    request.form = *form;
    request.sharesBought = _("Shares bought");
    request.sharesSold = _("Shares sold");
    request.baseFiles = m_record.annualBaseFiles;
    const AccountSaveResult result = SaveAccount(*m_db, request, KeptLists());
    switch (result.outcome) {
    case SaveOutcome::NameTaken:
        ShowMessage(_("Account already exists"), this);
        return false;
    case SaveOutcome::Failed:
        ShowBaseFailure(_("Update failed"), result.failure, this);
        return false;
    case SaveOutcome::Saved:
    case SaveOutcome::Unchanged:
        break;
    }
    // The lists are taken over only past the switch, so a refused or failed save leaves them as
    // they were.
    TakeAccountLists(m_result.keptLists, result.lists);
    // A currency typed rather than picked joins the list once the account holding it is saved.
    if (m_result.accountType != kStocksType && IsCurrencyCode(request.form.identity.currency) && m_generalDb) {
        // This comes after the account's own save and does not undo it: a failure here is
        // reported, but the method goes on and returns true. Stocks accounts are left out because
        // they have no currency field.
        const BaseOutcome added = AddCurrencyWhenMissing(*m_generalDb, request.form.identity.currency);
        if (!added)
            ShowBaseFailure(_("The account is saved, but its currency could not be added to the list of currencies"),
                            added.Failure(), this);
    }
    m_result.accountName = result.accountName;
    // Copies only what the path taken has produced. A new current account brings back its bank,
    // number and card days, an existing one its two amounts in cents, and the remaining paths
    // nothing beyond the name.
    switch (result.path) {
    case SavePath::NewStocks:
        m_result.newStocksName = result.newStocksName;
        m_result.newStocksTypeText = result.newStocksTypeText;
        break;
    case SavePath::NewCurrent:
        m_result.bank = result.bank;
        m_result.accountNumber = result.accountNumber;
        m_result.cardDebitDay = result.cardDebitDay;
        m_result.cardCutoffDay = result.cardCutoffDay;
        break;
    case SavePath::CurrentSameName:
    case SavePath::CurrentRenamed:
        m_result.initialBalance = result.initialBalanceCents;
        m_result.authorizedLimit = result.authorizedLimitCents;
        break;
    default:
        break;
    }
    return true;
}

// The dialog closes only when AcceptValues returns true. After a refusal, or an exception caught
// here, it stays open with the text as typed, so the user can correct it or abandon.
void Compte::OnOK(wxCommandEvent&)
{
    try {
        if (AcceptValues())
            EndModal(wxID_OK);
    } catch (const std::exception&) {
        ShowMessage(_("Update failed"), this);
    }
}
