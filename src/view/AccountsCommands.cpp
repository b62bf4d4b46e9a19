// The main frame's list commands (sort, search) and the management commands that open an editor.
#include "app/Accounts.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>

#include "view/MessageBoxes.h"
#include "refdata/Composites.h"
#include "refdata/GestionComptes.h"
#include "refdata/accounts_management.h"
#include "refdata/account_save.h"
#include "refdata/group_tables.h"
#include "view/AccountViewControls.h"
#include "view/SearchControls.h"
#include "view/TransactionListCtrl.h"
#include "view/TransactionListHeader.h"
#include "view/instrument_lists.h"
#include "view/transaction_search.h"
#include "store/account_types.h"

// The three lists are passed together to one loader. The annual base is dereferenced, so it must
// be open.
void Accounts::LoadInstruments(const wxString& type)
{
    LoadInstrumentLists(*m_annualBase, type, m_instrumentLabels, m_instrumentNames, m_instrumentDirections);
}

// SortByHeaderClick works on the sort column, direction and clause kept in the frame. When it
// returns false, nothing is reloaded and the Reorder button keeps its state; otherwise the list is
// read again with the new clause.
void Accounts::OnListColumnClick(wxListEvent& event)
{
    TraceHandler(__func__);
    if (!SortByHeaderClick(m_transactionList, event.GetColumn(), m_columnTitles, m_columnFields, m_accountType,
                           m_sortColumn, m_sortDirection, m_sortClause))
        return;
    // A stocks list takes the sort clause directly. m_orderBy is left alone, so the order of the
    // other accounts survives a sort made here.
    if (m_accountType == kStocksType) {
        FillStocksList(m_transactionList, *m_annualBase, m_currentAccount, m_sortClause, m_dateOrder, m_commaSeparator);
    } else {
        m_orderBy = m_sortClause;
        // The reload must start from the balance that belongs to what is shown: a consolidated
        // account has its own opening balance, separate from the single account's.
        const int64_t opening = m_displayedAccounts.consolidated ? m_consolidatedOpeningBalance : m_openingBalance;
        const wxString cutoff = m_statementRadio->GetValue() ? m_statementEndDate : m_cutoffDate;
        // In statement view the totals-to-date flag is false and the cut-off is the statement's
        // end date. Otherwise the flag follows the present list: a totals row at 12 asks for it
        // again, and -1 does not.
        LoadTransactionList(m_displayedAccounts, opening, m_statementRadio->GetValue() ? false : m_totalsToDateRow != -1,
                            m_orderBy, cutoff);
    }
    // Row 0 exists only in a list that is not empty, hence the test. Scrolling there shows the new
    // order from its start.
    if (m_transactionList->GetItemCount() > 0)
        m_transactionList->EnsureVisible(0);
    m_reorderButton->Enable(true);
}

// Undoes a header sort. A stocks list goes back to its own default clause and is refilled in
// place; other accounts go through a full redisplay.
void Accounts::OnReorder(wxCommandEvent& event)
{
    TraceHandler(__func__);
    if (m_accountType == kStocksType) {
        m_sortClause = m_stocksSortClause;
        FillStocksList(m_transactionList, *m_annualBase, m_currentAccount, m_sortClause, m_dateOrder, m_commaSeparator);
        return;
    }
    // Must be set before RedisplayAccount, which is not given the order as an argument.
    m_orderBy = m_defaultOrderBy;
    RedisplayAccount(m_currentAccount, m_cutoffDate, m_statementRadio->GetValue(), false);
}

// The Enter key and the search button both end here. The last text, position and first hit row
// live in the frame and are handed over on each call, so they persist from one search to the next.
// The leading :: is needed: without it the name would resolve to this method instead of the free
// function.
void Accounts::SearchNext(const wxString& text)
{
    if (!m_transactionList)
        return;
    ListSearchDisplay display(m_transactionList, m_searchButton, m_searchCombo, this);
    ::SearchNext(display, text, m_stocksDisplayed, m_rowCount, m_searchText, m_searchPosition, m_firstHitRow);
}

void Accounts::OnSearchText(wxCommandEvent& event)
{
    TraceHandler(__func__);
    // A text event that comes before both controls exist is dropped.
    if (m_searchCombo && m_searchButton)
        UpdateSearchButton(m_searchCombo, m_searchButton, GetFont(), m_searchPosition, m_firstHitRow);
}

void Accounts::OnSearchEnter(wxCommandEvent& event)
{
    TraceHandler(__func__);
    SearchNext(m_searchCombo->GetValue());
}

void Accounts::OnSearchButton(wxCommandEvent& event)
{
    TraceHandler(__func__);
    // The button takes its text from RememberSearchText, whereas Enter passes the combo box's
    // value as it stands.
    SearchNext(RememberSearchText(m_searchCombo));
}

void Accounts::OnSearchEnterWindow(wxMouseEvent& event)
{
    TraceHandler(__func__);
    ClearSearchPrompt(m_searchCombo, true);
    // Skipping lets the control go on with its own handling of the mouse event.
    event.Skip();
}

void Accounts::OnSearchFocus(wxFocusEvent& event)
{
    // GTK does not report the mouse entering a combo box reliably: the focus clears the prompt.
    ClearSearchPrompt(m_searchCombo, false);
    // Focus events have to be skipped, or the native control misses its own focus handling.
    event.Skip();
}

// Shared by the four group commands. The record mostly carries pointers to the frame's own lists,
// so these must stay in place while the dialog runs. The switch chooses the lists and wording for
// the kind, then the dialog opens modally.
void Accounts::OpenGroupsEditor(int kind)
{
    CloseFloatingWindows();
    CompositesDTX record;
    record.db = m_annualBase.get();
    record.font = m_dialogFont;
    record.groupKindLabels = &m_groupKindLabels;
    // The cast also covers negative values: -1 becomes a huge size_t, fails the test and gives an
    // empty label instead of an index outside the array.
    record.kindLabel = static_cast<size_t>(kind) < m_groupKindLabels.size() ? m_groupKindLabels[kind] : wxString();
    // Declared outside the switch because the record keeps its address: inside the case it would
    // be destroyed before the dialog opens.
    wxArrayString checkingCurrencies;
    switch (static_cast<GroupKind>(kind)) {
    case GroupKind::Categories:
        record.kind = GroupKind::Categories;
        record.candidatesLabel = wxGetTranslation("Categories");
        record.groupLabel = wxGetTranslation("Grouped categories");
        record.candidates = &m_categories;
        record.groupRows = &m_categoryGroups;
        record.currencies = &m_currencies;
        break;
    case GroupKind::ThirdParties:
        record.kind = GroupKind::ThirdParties;
        record.candidatesLabel = wxGetTranslation("Third parties");
        record.groupLabel = wxGetTranslation("Grouped third parties");
        record.namePrompt = wxGetTranslation("Group name");
        record.candidates = &m_thirdParties;
        record.groupRows = &m_thirdPartyGroups;
        record.currencies = &m_currencies;
        break;
    case GroupKind::Accounts:
        record.kind = GroupKind::Accounts;
        record.candidatesLabel = wxGetTranslation("Accounts");
        record.groupLabel = wxGetTranslation("Grouped accounts");
        record.namePrompt = wxGetTranslation("Group name");
        record.candidates = &m_checkingAccounts;
        record.groupRows = &m_accountGroups;
        record.currencies = &m_currencies;
        break;
    // This kind sets no candidates list. It hands over all accounts with their types, and takes
    // its currencies from the annual base instead of m_currencies.
    case GroupKind::ConsolidatedAccounts: {
        record.kind = GroupKind::ConsolidatedAccounts;
        record.candidatesLabel = wxGetTranslation("Checking accounts");
        record.groupLabel = wxGetTranslation("Consolidated account");
        record.namePrompt = wxGetTranslation("Consolidated account name");
        record.groupRows = &m_consolidatedAccounts;
        record.accounts = &m_accounts;
        record.accountTypes = &m_accountTypes;
        checkingCurrencies = ReadCheckingCurrencies(*m_annualBase);
        record.currencies = &checkingCurrencies;
        break;
    }
    }
    Composites dialog(this, wxGetTranslation("Composites"));
    // The record has to be set before ShowModal, which does not return until the editor closes.
    dialog.SetRecord(record);
    dialog.ShowModal();
    // The editor may have added or removed groups and consolidated accounts.
    LoadReferenceLists(*m_annualBase);
}

// Like the three handlers after it, this one supplies nothing but the kind. It travels as an int
// because OpenGroupsEditor also uses it as an index into the kind labels.
void Accounts::OnCategoryGroups(wxCommandEvent& event)
{
    TraceHandler(__func__);
    OpenGroupsEditor(static_cast<int>(GroupKind::Categories));
}

void Accounts::OnThirdPartyGroups(wxCommandEvent& event)
{
    TraceHandler(__func__);
    OpenGroupsEditor(static_cast<int>(GroupKind::ThirdParties));
}

void Accounts::OnAccountGroups(wxCommandEvent& event)
{
    TraceHandler(__func__);
    OpenGroupsEditor(static_cast<int>(GroupKind::Accounts));
}

void Accounts::OnConsolidatedAccounts(wxCommandEvent& event)
{
    TraceHandler(__func__);
    OpenGroupsEditor(static_cast<int>(GroupKind::ConsolidatedAccounts));
}

// Runs the accounts editor, then decides what the main window shows: the account as it was, the
// same one renamed, another one, or a message when none is left.
void Accounts::OnManageAccounts(wxCommandEvent& event)
{
    TraceHandler(__func__);
    CloseFloatingWindows();
    // These outlive the dialog, which gets their addresses: the two name lists are read after it
    // closes to follow renames of the displayed account.
    wxArrayString newNames, oldNames;
    std::vector<int64_t> initialBalances;
    GestionComptesDTX record;
    record.db = m_annualBase.get();
    record.generalDb = m_generalBase.get();
    record.font = m_dialogFont;
    record.boxFont = m_applicationFont;
    record.newNames = &newNames;
    record.oldNames = &oldNames;
    record.initialBalances = &initialBalances;
    record.accounts = &m_accounts;
    record.dbTermsEnglish = &m_dbTermsEnglish;
    record.accountTypes = &m_accountTypes;
    record.groupKindLabels = &m_groupKindLabels;
    record.checkingAccounts = &m_checkingAccounts;
    record.consolidatedAccounts = &m_consolidatedAccounts;
    record.stockAccounts = &m_stockAccounts;
    record.currencies = &m_currencies;
    record.dbTermsLocal = &m_dbTermsLocal;
    record.comma = m_commaSeparator;
    GestionComptes dialog(this, wxGetTranslation("Accounts management"));
    dialog.SetRecord(record);
    const bool applied = dialog.ShowModal() == wxID_OK;
    // Creations, modifications and deletions are committed as they happen, so Abandon keeps them
    // too: the lists are read again and the displayed account is shown under its new name, or
    // replaced when it was deleted. After Abandon an account left as it was is not shown again.
    LoadReferenceLists(*m_annualBase);
    // Needs the lists just read again, since the choice is made among the accounts that now exist.
    // If the displayed account "Joint" became "House", the old name is first turned into the new
    // one.
    const wxString shown =
        AccountToShowAfterManagement(m_accounts, FollowRenames(m_currentAccount, oldNames, newNames));
    // Consolidated accounts are kept in a list of their own, so the displayed one is looked up
    // there as well. A renamed account gives a different name here and is therefore shown again,
    // even after Abandon.
    const bool stillThere =
        shown == m_currentAccount || m_consolidatedAccounts.Index(m_currentAccount) != wxNOT_FOUND;
    if (!applied && !shown.empty() && stillThere) {
        // The display can stay, but accounts may have been added or deleted: with 2 the button is
        // enabled, with 1 it is disabled.
        m_accountButton->Enable(m_accounts.size() > 1);
        return;
    }
    // Tested after the branch above, which requires a name, so this is reached with no account to
    // show whether the dialog was applied or abandoned. Nothing is redisplayed.
    if (shown.empty()) {
        ShowMessage(wxGetTranslation("Without an account, it is impossible to use this application.\n\nTo add an "
                                     "account, use menu entry 'Management/Accounts (Add)'"),
                    this);
        return;
    }
    DisplayChosenAccount(shown);
    m_accountButton->Enable(m_accounts.size() > 1);
}
