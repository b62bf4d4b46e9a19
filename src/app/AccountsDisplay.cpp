// The main frame's account view: choosing an account and showing it in the transaction list.
#include "app/Accounts.h"

#include <algorithm>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/display.h>
#include <wx/combobox.h>
#include <wx/gbsizer.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "view/ChoixCompte.h"
#include "view/ChoixDate.h"
#include "view/CurrentFonts.h"
#include "view/LabelSizing.h"
#include "view/MessageBoxes.h"
#include "view/stocks_view.h"
#include "store/account_types.h"
#include "store/closing.h"
#include "store/amounts.h"
#include "store/text_dates.h"
#include "store/term_translation.h"
#include "view/AccountHeaderView.h"
#include "view/AccountViewControls.h"
#include "view/TransactionListCtrl.h"
#include "view/account_header.h"
#include "view/card_usage.h"
#include "view/consolidated_display.h"
#include "view/displayed_account.h"
#include "view/totals_to_date.h"
#include "view/ListColumnFit.h"

namespace {

const wxColour kValidateColour(140, 240, 140);

// Lays the list out again after a running-balance change: a consolidated account keeps its own
// layout (Account column shown), any other account gets the transaction layout.
void LayOutListAgain(Accounts& frame, bool consolidated, bool showBalance)
{
    if (consolidated)
        SetCardTransactionListColumns(frame.m_transactionList, &frame.m_dateLeft, &frame.m_dateRight,
                                      &frame.m_categoryLeft, &frame.m_categoryRight, &frame.m_markLeft,
                                      &frame.m_markRight, &frame.m_thirdPartyLeft, &frame.m_thirdPartyRight);
    else
        SetTransactionListColumns(frame.m_transactionList, false, false, showBalance, &frame.m_dateLeft,
                                  &frame.m_dateRight, &frame.m_categoryLeft, &frame.m_categoryRight, &frame.m_markLeft,
                                  &frame.m_markRight, &frame.m_thirdPartyLeft, &frame.m_thirdPartyRight);
}

} // namespace

TransactionListSettings Accounts::ListSettings() const
{
    TransactionListSettings settings;
    settings.dateOrder = m_dateOrder;
    settings.commaSeparator = m_commaSeparator;
    settings.today = m_today;
    return settings;
}

FillTransactionListArgs Accounts::ListOutputs()
{
    FillTransactionListArgs outputs;
    outputs.negativeAhead = &m_negativeAhead;
    outputs.suppressNegativeAhead = &m_suppressNegativeAhead;
    outputs.groupedRowsShown = &m_groupedRowsShown;
    outputs.pendingMarkCount = &m_pendingMarkCount;
    outputs.otherMarkCount = &m_otherMarkCount;
    outputs.openMarkCount = &m_openMarkCount;
    outputs.accountingDates = &m_accountingDates;
    outputs.totalsToDateBound = &m_lastIncludedDate;
    return outputs;
}

void Accounts::ShowAccountHeader(const wxString& account, const wxString& type)
{
    AccountHeaderInput input;
    input.account = account;
    input.accountType = type;
    input.displayedType = m_accountType;
    input.realBalances = m_realBalances;
    input.accountModifiable = m_accountModifiable;
    input.provisionalMark = m_dashText.empty() ? wxString("----------") : m_dashText;
    input.today = m_today;
    input.dateOrder = m_dateOrder;
    input.yearText = m_yearText;
    input.builtSearchHint = _("In Parties, Amounts,\nNotes, (full or partial)");
    const AccountHeaderTexts texts = ComputeAccountHeader(input);

    AccountHeaderControls controls;
    controls.yearLabel = m_yearLabel;
    controls.accountLabel = m_accountLabel;
    controls.linkedAccountLabel = m_linkedAccountLabel;
    controls.todayLabel = m_infoLabel;
    controls.statementRadio = m_statementRadio;
    controls.firstBalanceCaption = m_balanceTexts[0];
    controls.reconciledLabel = m_balanceTexts[7];
    controls.balancesBox = m_balancesBox;
    controls.balancesBoxParent = m_balancesColumn;
    controls.balancesBoxSizer = m_balancesBoxSizer;
    controls.searchHint = m_searchHintLabel;
    ApplyAccountHeader(controls, texts);
    m_yearLabel->SetLabel(m_yearText);
    m_typeLabel->SetLabel(DisplayOfStoredTerm(type));
    if (texts.stocks && !m_associatedAccount.empty()) {
        const int64_t projected = AssociatedAccountProjected(*m_annualBase, m_associatedAccount, m_today);
        m_linkedAccountLabel->SetLabel(AssociatedAccountLine(*m_annualBase, m_associatedAccount, projected));
    }
}

void Accounts::ApplyDisplayCutoff(const wxString& account, const wxString& cutoff)
{
    const DisplayCutoffResult result = ::ApplyDisplayCutoff(*m_annualBase, account, cutoff, m_today, m_openingBalance);
    if (result.settings) {
        m_realBalances = result.settings->realBalances;
        m_accountModifiable = result.settings->modifiable;
        m_openingBalance = result.settings->openingBalance;
        m_cardCutoffDay = result.settings->cardCutoffDay;
        m_cardDebitDay = result.settings->cardDebitDay;
        m_statementDay = result.settings->statementDay;
        m_accountBank = result.settings->bank;
    }
    m_balances = result.balances;
    ShowBalanceLabels(m_balanceTexts, ComputedBalanceLabels(m_balances, m_commaSeparator));
}

bool Accounts::LoadTransactionList(const DisplayedAccounts& accounts, int64_t openingBalance, bool showTotalsToDate,
                                   const wxString& orderBy, const wxString& cutoff)
{
    CloseFloatingWindows();
    ListLoadRequest request;
    request.accounts = accounts;
    request.openingBalance = openingBalance;
    request.showTotalsToDate = showTotalsToDate;
    request.orderBy = orderBy;
    request.cutoff = cutoff;
    const std::optional<long> result = ::LoadTransactionList(m_transactionList, m_actionsLabel, *m_annualBase, request,
                                                             ListOutputs(), ListSettings());
    // The legend was written again unwrapped: the band is fitted to the screen again.
    FitBandToWorkArea();
    if (!result) {
        m_measureOnPaint = true;
        Refresh();
        return false;
    }
    m_lastRow = *result;
    StoreClickRanges(m_transactionList, &m_dateLeft, &m_dateRight, &m_categoryLeft, &m_categoryRight, &m_markLeft,
                     &m_markRight, &m_thirdPartyLeft, &m_thirdPartyRight);
    if (m_negativeAhead && !m_suppressNegativeAhead) {
        // A balance turns negative ahead: the running balance is shown once, without looping.
        m_suppressNegativeAhead = true;
        m_negativeAhead = false;
        m_runningBalanceCheck->SetValue(true);
        LayOutListAgain(*this, accounts.consolidated, true);
        return LoadTransactionList(accounts, openingBalance, showTotalsToDate, orderBy, cutoff);
    }
    EnableViewControls();
    m_reorderButton->Enable(false);
    return true;
}

void Accounts::EnableViewControls()
{
    ViewControls controls;
    controls.query = m_queryButton;
    controls.reorder = m_reorderButton;
    controls.account = m_accountButton;
    controls.validate = m_validateButton;
    controls.search = m_searchCombo;
    controls.menuBar = m_menuBar;
    ::EnableViewControls(controls, m_accountCount, m_pendingMarkCount);
}

void Accounts::DisplayBalances()
{
    ShowBalanceLabels(m_balanceTexts,
                      DisplayedBalanceLabels(m_balances, m_accountType, m_authorizedLimit, m_commaSeparator,
                                             FormatAmount(m_balances.reconciled, m_commaSeparator)));
}

void Accounts::FollowFigures()
{
    if (!m_annualBase || !m_transactionList || m_stocksDisplayed || m_displayedAccounts.consolidated ||
        m_currentAccount.empty())
        return;
    try {
        m_balances = ComputeBalances(*m_annualBase, m_currentAccount, m_today, m_openingBalance);
    } catch (const wxSQLite3Exception& e) {
        ShowBaseFailure(wxGetTranslation("Database Error"), e, this);
        return;
    }
    DisplayBalances();
    RecountRunningBalances(m_transactionList->Rows(), m_openingBalance, m_commaSeparator);
    m_transactionList->RowsChanged();
}

void Accounts::ShowLoanLimit(int64_t limit)
{
    m_authorizedLimit = limit;
    m_balances.projected = m_balances.openToDate + m_authorizedLimit;
    const auto show = [](wxStaticTextBase* label, const AmountLabel& amount) {
        if (!label)
            return;
        label->SetLabel(amount.text);
        label->SetForegroundColour(wxColour(amount.colour.red, amount.colour.green, amount.colour.blue));
        label->Refresh();
    };
    show(m_balanceTexts[5], AmountLabelFor(m_authorizedLimit, m_commaSeparator));  // "Limit"
    show(m_balanceTexts[6], AmountLabelFor(m_balances.projected, m_commaSeparator)); // "Available"
    Layout();
    Update();
}

void Accounts::UpdateCardUsage()
{
    CardUsageRequest request;
    request.account = m_currentAccount;
    request.today = m_today;
    request.thirtyDaysBack = m_thirtyDaysBack;
    request.previousYearBaseFile = m_previousYearBaseFile;
    m_cardUsage = ComputeCardUsage(*m_annualBase, request).usage;
    ShowCardUsage(m_cardLimitButton, m_cardUsage);
}

void Accounts::TrimRowsAfterYear()
{
    ::TrimRowsAfterYear(m_transactionList->Rows(), m_currentYearText, m_dateOrder);
    m_transactionList->RowsChanged();
}

void Accounts::PrepareAccountList(const wxString& account)
{
    m_cutoffDate = ExerciseDisplayCutoff(m_yearText, m_currentExerciseText, m_today, m_daysInAdvance);
    ApplyDisplayCutoff(account, m_cutoffDate);
    SetTransactionListColumns(m_transactionList, false, false, m_runningBalanceCheck->GetValue(), &m_dateLeft,
                              &m_dateRight, &m_categoryLeft, &m_categoryRight, &m_markLeft, &m_markRight,
                              &m_thirdPartyLeft, &m_thirdPartyRight);
    m_accountLabel->SetLabel(account);
    m_typeLabel->SetLabel(DisplayOfStoredTerm(m_accountType));
    m_currencyLabel->SetLabel(m_accountCurrency.empty() ? wxString() : "(" + m_accountCurrency + ")");
    Layout();
}

bool Accounts::LoadAccountList(const wxString& account)
{
    EnableViewControls();
    m_showTotalsToDate = false;
    m_totalsToDateRow = -1; // the new list has no such row: the next header click asks for a date
    m_sortColumn = "DateOperation";
    m_orderBy = m_defaultOrderBy;
    m_displayedAccounts = DisplayedAccounts::Single(account);
    return LoadTransactionList(m_displayedAccounts, m_openingBalance, m_showTotalsToDate, m_orderBy, m_cutoffDate);
}

void Accounts::ShowValidateButton()
{
    const bool pending = m_pendingMarkCount >= 1;
    m_validateButton->Enable(pending);
    m_validateButton->SetBackgroundColour(pending ? kValidateColour : m_validateButtonColour);
}

void Accounts::ShowEmptyAccount()
{
    m_transactionList->DeleteAllItems();
    m_lastRow = 0;
    m_accountingDates.clear();
    m_reorderButton->Enable(false);
    m_measureOnPaint = true;
    Refresh();
    ShowMessage(wxGetTranslation("No transactions recorded for the period\n\n "), this);
}

wxString Accounts::DisplayCurrentAccount(const wxString& account, const wxString& baseFile, bool flag)
{
    m_negativeAhead = false;
    m_queryButton->Enable(true);
    m_pendingMarkCount = m_otherMarkCount = m_openMarkCount = 0;
    // Named by the exercise itself: replacing the year in the whole path would also rewrite a
    // folder named after a year, and misses a fiscal exercise's two-year name.
    m_previousYearBaseFile = m_previousExerciseFile;
    m_newTransactionButton->Enable(true);
    m_validateButton->Enable(true);
    m_linkedAccountLabel->SetLabel(wxEmptyString);
    m_currencyLabel->SetLabel(wxEmptyString);
    m_balanceTexts[1]->SetLabel(wxGetTranslation("To come"));
    m_balanceTexts[2]->SetLabel(wxGetTranslation("Projected"));
    m_previousMonthCheck->SetValue(false);
    m_previousMonthCheck->Enable(true);

    wxString type;
    try {
        if (const std::optional<DisplayedAccountSettings> settings = ReadCurrentAccountSettings(*m_annualBase, account)) {
            type = settings->type;
            m_statementDay = settings->statementDay;
            m_showCardNumber = settings->showCardNumber;
            m_showLedgerNumber = settings->showLedgerNumber;
            m_accountCurrency = settings->currency;
        }
    } catch (const wxSQLite3Exception&) {
        ShowMessage("Error accessing ComptesCourants", this);
        Close();
        return wxString();
    }

    if (m_exercise.isCalendarYear) {
        m_associationMode = false;
        m_yearLabel->SetLabel(m_yearText);
    } else {
        m_associationMode = true;
        const auto monthName = [this](int month) {
            return month >= 1 && static_cast<size_t>(month) < m_monthNames.size() ? m_monthNames[month] : wxString();
        };
        m_yearLabel->SetLabel(monthName(m_exercise.monthStartOfExercise) + " " + m_yearText.Left(4) + " - " +
                              monthName(m_exercise.monthEndOfExercise) + " " + m_yearText.Mid(5, 4));
    }
    m_headerSizer->Layout();

    wxString hint = wxGetTranslation("For transactions in another *\nload that * (Menu Year)");
    hint.Replace("*", m_exercise.startYear == m_exercise.endYear ? wxGetTranslation("year") : wxGetTranslation("exercise"));
    if (m_exercise.startYear != m_exercise.endYear && m_language == "fr") {
        hint.Replace("une", "un");
        hint.Replace("cette", "cet");
    }
    m_otherYearHint = hint;

    // The Association menu at position 3, for an exercise that is not a calendar year.
    const wxString association = wxGetTranslation("Association");
    const bool present = m_menuBar->GetMenuCount() > 3 && m_menuBar->GetMenuLabelText(3) == association;
    if (m_associationMode) {
        if (!present) {
            m_associationMenu = new wxMenu;
            m_associationMenu->Append(ID_GENERAL_LEDGER, wxGetTranslation("General ledger"));
            m_associationMenu->Append(ID_MEMBERS, wxGetTranslation("Members"));
            m_menuBar->Insert(3, m_associationMenu, association);
        }
        const bool members = HasTransactionInCategory(*m_annualBase, m_membershipCategory);
        m_menuBar->Enable(ID_MEMBERS, !m_membershipCategory.empty() && members);
    } else if (present) {
        delete m_menuBar->Remove(3);
        m_associationMenu = nullptr;
    }

    // A stocks account shown before hid the balances box and changed the search hint; the list's
    // load then writes the balances into the header.
    ShowAccountHeader(account, type);
    PrepareAccountList(account);
    m_statementBase.reset();
    const bool checking = type == kCheckingType || type == kCheckingProType;
    if (checking)
        SetStatementEndDate(m_statementDay, m_accountModifiable);

    if (m_associationMode) {
        m_usedLedgerNumbers = ReadUsedLedgerNumbers(*m_annualBase);
        ReadThirdPartiesWithCards(*m_annualBase, m_thirdParties, m_thirdPartyCardNumbers);
    }

    if (LoadAccountList(account)) {
        UpdateCardUsage();
        ShowValidateButton();
        if (m_openMarkCount == 0 && m_pendingMarkCount == 0) {
            const bool none = !HasBlankMarkedTransaction(*m_annualBase);
            m_menuBar->Enable(ID_NEW_YEAR_UPDATE, none);
            m_menuBar->Enable(ID_NEW_YEAR_GENERATION, none);
        }
    } else {
        ShowEmptyAccount();
    }
    m_rowCount = m_transactionList->GetItemCount();
    m_currentAccount = account;
    if (checking && !StatementHasOpenRows(account))
        m_statementRadio->Enable(false);
    m_statementRadio->Show(true);
    // The statement radio's dated label is wider than its template: on a narrow screen the date
    // goes under the words.
    if (checking) {
        FitBandToWorkArea();
        if (m_mainGrid->CalcMin().x + 10 > GetClientSize().x) {
            wxString label = m_statementRadio->GetLabel();
            label.Replace(" (", "\n(", false);
            m_statementRadio->SetLabel(label);
            m_statementRadio->InvalidateBestSize();
            FitBandToWorkArea();
            // The box measures itself from the radio's size, known only once laid out.
            m_statementRadio->GetParent()->InvalidateBestSize();
            FitBandToWorkArea();
        }
    }
    return type;
}

wxString Accounts::DisplayLoanAccount(const wxString& account, const wxString& baseFile)
{
    m_queryButton->Enable(true);
    m_pendingMarkCount = m_otherMarkCount = m_openMarkCount = 0;
    m_menuBar->Enable(ID_UPDATE_LOAN_LIMIT, true);
    m_newTransactionButton->Enable(true);
    m_validateButton->Enable(true);
    // A stocks account shown before leaves its associated-account line, which a click would follow.
    m_linkedAccountLabel->SetLabel(wxEmptyString);
    m_authorizedLimit = 0;
    try {
        if (const std::optional<DisplayedAccountSettings> settings = ReadLoanAccountSettings(*m_annualBase, account)) {
            m_statementDay = settings->statementDay;
            m_accountCurrency = settings->currency;
            m_authorizedLimit = settings->authorizedLimit;
        }
    } catch (const wxSQLite3Exception&) {
        ShowMessage("Error accessing ComptesCourants", this);
        Close();
        return wxString();
    }
    m_balanceTexts[1]->SetLabel(wxGetTranslation("Limit"));
    m_balanceTexts[2]->SetLabel(wxGetTranslation("Available"));
    LoadInstruments(m_accountType);
    m_yearLabel->SetLabel(m_yearText);
    m_headerSizer->Layout();
    m_showCardNumber = m_showLedgerNumber = false;

    PrepareAccountList(account);
    if (LoadAccountList(account)) {
        ShowValidateButton();
    } else {
        ShowEmptyAccount();
    }
    // "Available" is the room left under the limit.
    m_balances.projected = m_balances.openToDate + m_authorizedLimit;
    DisplayBalances();
    m_rowCount = m_transactionList->GetItemCount();
    return m_accountType;
}

void Accounts::DisplayConsolidatedAccount(const wxString& account)
{
    // Nothing of the account shown before stays: its marks, loan command, captions, currency, card
    // usage and statement radio. Transactions are entered and validated in a member, not here;
    // the instrument lists are those of a checking account.
    m_pendingMarkCount = m_otherMarkCount = m_openMarkCount = 0;
    m_menuBar->Enable(ID_UPDATE_LOAN_LIMIT, false);
    m_accountType = kCheckingType;
    m_balanceTexts[1]->SetLabel(wxGetTranslation("To come"));
    m_balanceTexts[2]->SetLabel(wxGetTranslation("Projected"));
    m_newOrdinals.clear();
    m_newTransactionButton->Enable(false);
    m_validateButton->Enable(false);
    m_validateButton->SetBackgroundColour(m_validateButtonColour);
    m_previousMonthCheck->Enable(false);
    m_statementRadio->Show(false);
    m_currencyLabel->SetLabel(wxEmptyString);
    m_accountCurrency.clear();
    m_cardUsage = 0;
    ShowCardUsage(m_cardLimitButton, m_cardUsage);

    const std::vector<wxString> members = ReadConsolidatedMembers(*m_annualBase, account);
    for (const wxString& member : members)
        MoveRowsAcrossCutoff(*m_annualBase, member, m_cutoffDate);
    m_linkedAccountLabel->SetLabel(wxEmptyString);
    SetCardTransactionListColumns(m_transactionList, &m_dateLeft, &m_dateRight, &m_categoryLeft, &m_categoryRight,
                                  &m_markLeft, &m_markRight, &m_thirdPartyLeft, &m_thirdPartyRight);
    m_orderBy = m_defaultOrderBy;
    m_sortColumn = "DateOperation";
    m_showTotalsToDate = false;
    m_totalsToDateRow = -1;
    FillTransactionListArgs args = ListOutputs();
    args.callerTag = "accounts";
    const ConsolidatedDisplay display = LoadConsolidatedDisplay(*m_annualBase, account, m_today, m_defaultOrderBy,
                                                                m_transactionList->Rows(), args, ListSettings());
    m_transactionList->RowsChanged();
    m_displayedAccounts = DisplayedAccounts::Consolidated(display.account.members);
    m_consolidatedOpeningBalance = display.account.openingBalance;
    // The legend names the opening balance the running balance starts from: the members' sum.
    m_actionsLabel->SetLabel(ListLegendFor(m_consolidatedOpeningBalance).Label());
    m_balances.openToDate = display.balances.openToDate;
    m_balances.openFuture = display.balances.openFuture;
    m_balances.projected = display.balances.projected;
    m_balances.reconciled = display.balances.reconciled;
    ShowBalanceLabels(m_balanceTexts, ComputedBalanceLabels(m_balances, m_commaSeparator));
    if (display.statementDay)
        m_statementDay = *display.statementDay;
    m_accountLabel->SetLabel(account);
    m_typeLabel->SetLabel(DisplayOfStoredTerm(kConsolidationType));
    EnableViewControls();
    if (!display.lastRow) {
        ShowMessage(wxGetTranslation("No transactions recorded for the period\n\n "), this);
        m_lastRow = 0;
    } else {
        m_lastRow = *display.lastRow;
        if (m_transactionList->GetItemCount() > 1)
            m_transactionList->EnsureVisible(m_transactionList->GetItemCount() - 1);
        m_queryButton->Enable(false);
    }
    m_validateButton->Enable(false);
    Layout();
    m_currentAccount = account;
    m_rowCount = m_transactionList->GetItemCount();
}

wxString Accounts::DisplayStocksAccount(const wxString& account)
{
    m_menuBar->Enable(ID_UPDATE_LOAN_LIMIT, false);
    m_currencyLabel->SetLabel(wxEmptyString);
    m_balanceTexts[1]->SetLabel(wxGetTranslation("To come"));
    m_balanceTexts[2]->SetLabel(wxGetTranslation("Projected"));
    m_pendingMarkCount = m_otherMarkCount = m_openMarkCount = 0;

    StocksAccountLink link = ReadStocksAccountLink(*m_annualBase, account);
    if (link.associatedAccount.empty()) {
        m_newTransactionButton->Hide();
        ShowMessage(wxGetTranslation("Before using this account, an associated current account must be defined\n\n "),
                    this);
        if (!DefineAssociatedAccount(account)) {
            ShowMessage(wxGetTranslation("Before using this account, an associated current account must be defined\n "),
                        this);
            return wxString();
        }
        // The dialog has just saved the association: the header names it from now on.
        link = ReadStocksAccountLink(*m_annualBase, account);
    }
    m_newTransactionButton->Show();
    m_associatedAccount = link.associatedAccount;
    m_currentAccount = account;
    m_displayedAccounts = DisplayedAccounts::Single(account);
    m_accountLabel->SetLabel(account);
    m_transactionList->SetFont(m_listFont);
    m_accountModifiable = true;
    ShowAccountHeader(account, m_accountType);
    if (!link.associatedModifiable)
        m_accountModifiable = false;
    m_transactionList->DeleteAllItems();
    if (!m_accountModifiable)
        m_accountLabel->SetLabel(account + wxGetTranslation(" (Inactive)"));
    m_newTransactionButton->Enable(m_accountModifiable);

    SetSharesListColumns(m_transactionList, false);
    m_pendingMarkCount = FillStocksAccountRows(m_transactionList->Rows(), *m_annualBase, account, m_dateOrder,
                                               m_commaSeparator);
    m_transactionList->RowsChanged();
    m_rowCount = m_transactionList->GetItemCount();
    m_lastRow = m_rowCount > 0 ? m_rowCount - 1 : 0;
    EnableViewControls();
    if (m_rowCount == 0) {
        m_reorderButton->Enable(false);
        ShowMessage(wxGetTranslation("No transactions recorded for the period\n\n "), this);
    } else {
        ShowValidateButton();
    }
    m_measureOnPaint = true;
    Layout();
    Refresh();
    m_queryButton->Enable(false);
    return m_accountType;
}

void Accounts::DisplayChosenAccount(const wxString& account)
{
    m_statementBase.reset(); // the open statement's other base belonged to the account shown before
    m_currentAccount = account;
    m_accountType = AccountTypeOf(*m_annualBase, account);
    if (m_accountType.empty() && !ReadConsolidatedMembers(*m_annualBase, account).empty())
        m_accountType = kConsolidationType;
    m_searchPosition = 0;
    if (m_accountType == kConsolidationType) {
        m_stocksDisplayed = false;
        m_currentAccountDisplayed = true;
        DisplayConsolidatedAccount(m_currentAccount);
    } else if (m_accountType == kStocksType) {
        m_stocksDisplayed = true;
        m_currentAccountDisplayed = false;
        m_accountType = DisplayStocksAccount(m_currentAccount);
    } else if (m_accountType == kLoanType || m_accountType == kSavingsType || m_accountType == kLifeInsuranceType) {
        m_stocksDisplayed = false;
        m_currentAccountDisplayed = true;
        DisplayLoanAccount(m_currentAccount, m_annualBaseFile);
    } else {
        m_stocksDisplayed = false;
        m_currentAccountDisplayed = true;
        m_accountType = DisplayCurrentAccount(m_currentAccount, m_annualBaseFile, false);
    }
    LoadInstruments(m_accountType);
    FitBandToWorkArea();
}

void Accounts::FitBandToWorkArea()
{
    const int displayIndex = wxDisplay::GetFromWindow(this);
    const wxRect area = wxDisplay(displayIndex == wxNOT_FOUND ? 0u : static_cast<unsigned>(displayIndex)).GetClientArea();
    const int decoration = GetSize().x - GetClientSize().x;
    // The band sits in the client area with a 5-pixel border on each side, and some room to spare.
    const int available = std::min(area.width - decoration, GetClientSize().x) - 20;

    // Each fit starts from the band as built, whatever an earlier fit made of it: both boxes in the
    // row, the legend as last written and the card-use caption on one line. A redisplay then lays
    // the band out as its first display did.
    PlaceBoxesBesideLegend(0);
    if (m_actionsLabel->GetLabel() != m_legendWrapped)
        m_legendWritten = m_actionsLabel->GetLabel();
    m_actionsLabel->SetLabel(m_legendWritten);
    wxString caption = m_cardUseLabel->GetLabel();
    caption.Replace("\n", " ");
    m_cardUseLabel->SetLabel(caption);
    for (wxStaticText* text : {m_actionsLabel, m_cardUseLabel}) {
        text->SetMinSize(wxDefaultSize);
        text->InvalidateBestSize();
    }
    // Measured in the fonts the band has now, not in those GTK last drew it with: laid out once,
    // before it is drawn, it stays where it is drawn.
    for (wxWindow* child : GetChildren())
        if (!child->IsTopLevel() && child != m_transactionList)
            TakeCurrentFonts(child);
    // The header's texts changed: their room follows.
    for (wxWindow* parent : {static_cast<wxWindow*>(this), static_cast<wxWindow*>(m_balancesBox),
                             static_cast<wxWindow*>(m_optionsBox), static_cast<wxWindow*>(m_searchBox)})
        FitLabelsToFont(parent);
    // A box is at least as wide as its caption, which may have changed ("Taille des caractères" is
    // wider than the font-size box's buttons).
    for (wxWindow* box : {static_cast<wxWindow*>(m_optionsBox), m_chronologicalRadio->GetParent(),
                          static_cast<wxWindow*>(m_balancesBox), static_cast<wxWindow*>(m_searchBox),
                          static_cast<wxWindow*>(m_fontSizeBox), static_cast<wxWindow*>(m_appFontBox),
                          static_cast<wxWindow*>(m_listFontBox)})
        box->InvalidateBestSize();

    // Too wide (large figures, a narrow screen): the font-size box, then the search box, go under
    // the balances beside the legend; then the legend and the card-use caption, the band's widest
    // texts, take two or more lines.
    const auto fits = [this, available] { return m_mainGrid->CalcMin().x <= available; };
    for (const int moved : {1, 2}) {
        if (fits())
            break;
        PlaceBoxesBesideLegend(moved);
    }
    for (const int wrap : {area.width * 3 / 10, area.width / 4}) {
        if (fits())
            break;
        // The legend keeps its own line breaks, only its long lines wrap; the card-use caption
        // shares its line with the card-use button.
        m_actionsLabel->SetLabel(m_legendWritten);
        m_actionsLabel->Wrap(wrap);
        m_cardUseLabel->SetLabel(caption);
        // It may take the width the balances already give the box: large figures make that wider
        // than the share of the screen, and a caption wrapped narrower only takes more lines.
        const int besideButton = m_cardLimitButton->GetSize().x + 40;
        m_cardUseLabel->Wrap(
            std::max({120, wrap - besideButton, m_balancesGrid->CalcMin().x - besideButton}));
        for (wxStaticText* text : {m_actionsLabel, m_cardUseLabel}) {
            text->SetMinSize(wxDefaultSize);
            text->InvalidateBestSize();
        }
    }
    m_legendWrapped = m_actionsLabel->GetLabel();

    const wxSize size(std::min(GetSize().x, area.width), std::min(GetSize().y, area.height));
    if (size != GetSize())
        SetSize(size);
    wxRect frame = GetScreenRect();
    if (!area.Contains(frame))
        Move(std::max(area.x, std::min(frame.x, area.GetRight() - frame.width + 1)),
             std::max(area.y, std::min(frame.y, area.GetBottom() - frame.height + 1)));
    Layout();
}

void Accounts::RedisplayAccount(const wxString& account, const wxString& cutoffDate, bool statement,
                                bool showTotalsToDate)
{
    if (m_redisplayStatement && m_statementRadio->GetValue() && !m_stocksDisplayed && account == m_currentAccount &&
        !m_displayedAccounts.consolidated) {
        DisplayBankStatement();
        return;
    }
    const DisplayedAccounts accounts =
        account == m_currentAccount ? m_displayedAccounts : DisplayedAccounts::Single(account);
    const RedisplayPlan plan = PrepareRedisplay(
        *m_annualBase, accounts, cutoffDate, m_cutoffDate, m_statementRadio->GetValue(),
        ExerciseDisplayCutoff(m_yearText, m_currentExerciseText, m_today, m_daysInAdvance), m_newOrdinals);
    m_cutoffDate = plan.cutoff;
    if (m_stocksDisplayed) {
        FillStocksList(m_transactionList, *m_annualBase, m_currentAccount, m_stocksSortClause, m_dateOrder,
                       m_commaSeparator);
    } else {
        const int64_t opening = accounts.consolidated ? m_consolidatedOpeningBalance : m_openingBalance;
        LoadTransactionList(accounts, opening, showTotalsToDate, m_orderBy, m_cutoffDate);
        m_sortColumn = "DateOperation";
    }
    m_reorderButton->Enable(false);
}

void Accounts::OnAccountButton(wxCommandEvent& event)
{
    TraceHandler(__func__);
    if (m_pendingMarkCount >= 1) {
        const int answer = AskQuestion(
            wxGetTranslation("This account has reconciled transactions which have not been validated.\n\n"
                             "Should they be validated now?"),
            wxString(), wxYES_NO | wxCANCEL, this);
        if (answer == wxCANCEL)
            return;
        if (answer == wxYES) {
            if (!ValidateOpenMarks(*m_annualBase, m_currentAccount, CloseValidationMark(m_exercise.todayMonth)))
                ShowMessage(wxGetTranslation("Update failed"), this);
            DisplayCurrentAccount(m_currentAccount, m_annualBaseFile, false);
        }
    }
    if (!m_newOrdinals.empty())
        RedisplayAccount(m_currentAccount, m_cutoffDate, m_statementRadio->GetValue(), false);
    CloseFloatingWindows();

    ChoixCompteDTX record;
    record.db = m_annualBase.get();
    // The exercise on screen, which need not be the one that holds today.
    record.titleName = m_yearText;
    record.font = m_dialogFont;
    record.secondFont = m_applicationFont;
    record.accounts = &m_accounts;
    wxString shown = m_accountLabel->GetLabel();
    const int inactive = shown.Find(wxGetTranslation(" (Inactive)"));
    if (inactive != wxNOT_FOUND)
        shown = shown.Left(static_cast<size_t>(inactive));
    record.account = shown;
    record.preselection = shown;
    ChoixCompte dialog(this, wxGetTranslation("Select account"), wxDefaultPosition, wxSize(400, 300));
    dialog.SetRecord(record);
    if (dialog.ShowModal() != wxID_OK)
        return;
    DisplayChosenAccount(dialog.Record().account);
}

void Accounts::OnAccountsLineClick(wxMouseEvent& event)
{
    TraceHandler(__func__);
    // The line names m_associatedAccount; reading the name back from the text would cut a name
    // that holds a '-' or a ':'.
    if (m_linkedAccountLabel->GetLabel().empty() || m_associatedAccount.empty())
        return;
    const wxString account = m_associatedAccount;
    DisplayChosenAccount(account);
}

void Accounts::OnChronological(wxCommandEvent& event)
{
    TraceHandler(__func__);
    DisplayCurrentAccount(m_currentAccount, m_annualBaseFile, false);
    m_previousMonthCheck->SetValue(false);
    m_statementMode = false;
}

void Accounts::OnDisplayRunningBalance(wxCommandEvent& event)
{
    TraceHandler(__func__);
    if (!m_transactionList)
        return;
    LayOutListAgain(*this, m_displayedAccounts.consolidated, m_runningBalanceCheck->GetValue());
    RedisplayAccount(m_currentAccount, m_cutoffDate, false, m_showTotalsToDate);
}

void Accounts::OnTotalsToDateClick(wxMouseEvent& event)
{
    TraceHandler(__func__);
    if (!m_transactionList)
        return;
    const auto pickDate = [this]() -> std::optional<wxString> {
        ChoixDateDTX record;
        record.prompt = wxGetTranslation("Last included date");
        ChoixDate dialog(this, 10152, wxEmptyString, wxDefaultPosition, wxSize(400, 300));
        dialog.SetRecord(record);
        if (dialog.ShowModal() != wxID_OK)
            return std::nullopt;
        return dialog.Record().date;
    };
    const auto reload = [this](bool show) {
        m_showTotalsToDate = show;
        RedisplayAccount(m_currentAccount, m_cutoffDate, false, show);
    };
    switch (ToggleTotalsToDate(m_lastIncludedDate, m_totalsToDateRow, m_sortColumn, m_transactionList->Rows(), pickDate,
                               reload)) {
    case TotalsToDateOutcome::SortMessage:
        ShowMessage(TotalsToDateSortMessage(), this);
        break;
    case TotalsToDateOutcome::Removed:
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
