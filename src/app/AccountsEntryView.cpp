// What the frame shows and does for the entry and securities commands: the display options they
// read, the list they append to, and the reconciliation window they place their dialogs beside.
#include "app/Accounts.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>

#include "actions/Rapprochement.h"
#include "entry/EntryCommands.h"
#include "securities/SecuritiesCommands.h"
#include "view/TransactionListCtrl.h"

ShownAccountFacts Accounts::ShownAccount()
{
    ShownAccountFacts facts;
    facts.bank = m_accountBank;
    facts.associatedAccount = m_associatedAccount;
    facts.cardCutoffDay = m_cardCutoffDay;
    facts.otherYearHint = m_otherYearHint;
    facts.cardNumbers = m_showCardNumber;
    facts.ledgerNumbers = m_showLedgerNumber;
    facts.usedLedgerNumbers = &m_usedLedgerNumbers;
    return facts;
}

bool Accounts::StatementViewChosen() const
{
    return m_statementRadio->GetValue();
}

bool Accounts::PreviousMonthChosen() const
{
    return m_previousMonthCheck->GetValue();
}

bool Accounts::ReconciliationShown() const
{
    return m_reconciliation != nullptr && m_reconciliation->IsShown();
}

void Accounts::ReloadListInDefaultOrder()
{
    m_orderBy = m_defaultOrderBy;
    m_showTotalsToDate = false;
    m_totalsToDateRow = -1;
    LoadTransactionList(m_displayedAccounts, m_openingBalance, m_showTotalsToDate, m_orderBy, m_cutoffDate);
}

void Accounts::RowAdded(long row)
{
    m_lastRow = row;
    m_rowCount = m_transactionList->GetItemCount();
}

void Accounts::ShowReconciledText(const wxString& text, bool inBlack)
{
    m_balanceTexts[7]->SetLabel(text);
    if (inBlack)
        m_balanceTexts[7]->SetForegroundColour(*wxBLACK);
}

void Accounts::FillEntryRecord(MouvementCCDTX& record)
{
    ::FillEntryRecord(*this, record);
}

void Accounts::ModifyStocksTransaction(long row)
{
    ::ModifyStocksTransaction(*this, row);
}
