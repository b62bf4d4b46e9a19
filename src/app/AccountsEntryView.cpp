// What the frame does for the entry and securities commands: the reconciliation window they place
// their dialogs beside, the entry record they fill, and the securities command over a row.
#include "app/Accounts.h"

#include "actions/Rapprochement.h"
#include "entry/EntryCommands.h"
#include "securities/SecuritiesCommands.h"

bool Accounts::ReconciliationShown() const
{
    return m_reconciliation != nullptr && m_reconciliation->IsShown();
}

void Accounts::FillEntryRecord(MouvementCCDTX& record, EntryListCopies& lists)
{
    ::FillEntryRecord(*this, record, lists);
}

void Accounts::ModifyStocksTransaction(long row)
{
    ::ModifyStocksTransaction(*this, row);
}
