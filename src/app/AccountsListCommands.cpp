// The main frame's list commands: sort, search, and the instruments list of the displayed account.
#include "app/Accounts.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/listctrl.h>
#include <wx/radiobut.h>

#include "view/AccountViewControls.h"
#include "view/SearchControls.h"
#include "view/TransactionListCtrl.h"
#include "view/TransactionListHeader.h"
#include "view/instrument_lists.h"
#include "view/transaction_search.h"
#include "store/account_types.h"

void Accounts::LoadInstruments(const wxString& type)
{
    LoadInstrumentLists(*m_annualBase, type, m_instrumentLabels, m_instrumentNames, m_instrumentDirections);
}

void Accounts::OnListColumnClick(wxListEvent& event)
{
    TraceHandler(__func__);
    if (!SortByHeaderClick(m_transactionList, event.GetColumn(), m_columnTitles, m_columnFields, m_accountType,
                           m_sortColumn, m_sortDirection, m_sortClause))
        return;
    if (m_accountType == kStocksType) {
        FillStocksList(m_transactionList, *m_annualBase, m_currentAccount, m_sortClause, m_dateOrder, m_commaSeparator);
    } else {
        m_orderBy = m_sortClause;
        const int64_t opening = m_displayedAccounts.consolidated ? m_consolidatedOpeningBalance : m_openingBalance;
        const wxString cutoff = m_statementRadio->GetValue() ? m_statementEndDate : m_cutoffDate;
        LoadTransactionList(m_displayedAccounts, opening, m_statementRadio->GetValue() ? false : m_totalsToDateRow != -1,
                            m_orderBy, cutoff);
    }
    if (m_transactionList->GetItemCount() > 0)
        m_transactionList->EnsureVisible(0);
    m_reorderButton->Enable(true);
}

void Accounts::OnReorder(wxCommandEvent& event)
{
    TraceHandler(__func__);
    if (m_accountType == kStocksType) {
        m_sortClause = m_stocksSortClause;
        FillStocksList(m_transactionList, *m_annualBase, m_currentAccount, m_sortClause, m_dateOrder, m_commaSeparator);
        return;
    }
    m_orderBy = m_defaultOrderBy;
    RedisplayAccount(m_currentAccount, m_cutoffDate, m_statementRadio->GetValue(), false);
}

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
    SearchNext(RememberSearchText(m_searchCombo));
}

void Accounts::OnSearchEnterWindow(wxMouseEvent& event)
{
    TraceHandler(__func__);
    ClearSearchPrompt(m_searchCombo, true);
    event.Skip();
}

void Accounts::OnSearchFocus(wxFocusEvent& event)
{
    // GTK does not report the mouse entering a combo box reliably: the focus clears the prompt.
    ClearSearchPrompt(m_searchCombo, false);
    event.Skip();
}

void Accounts::EnableAccountButton(bool enabled)
{
    m_accountButton->Enable(enabled);
}
