// The main frame's commands that open the list-of-transactions window: the pending transactions and
// the card-limit check.
#include "app/Accounts.h"

#include "actions/DetailDesOperations.h"
#include "actions/FrameTransactionList.h"

namespace {

// The pending and card-limit lists also take the current year.
void FillFromFrame(Accounts& frame, DetailDesOperationsDTX& record)
{
    // This shared fill runs first in both handlers, so the fields they assign afterwards win over
    // whatever it put in the record.
    FillListRecordFromFrame(frame, record);
    // Left(4) relies on m_today starting with the four-digit year: a date beginning with 2024
    // gives "2024".
    record.m_year = frame.m_today.Left(4);
}

} // namespace

void Accounts::OnPendingTransactions(wxCommandEvent& event)
{
    TraceHandler(__func__);
    // Without an open annual base the command ends silently: no window and no message.
    if (!m_annualBase || !m_annualBase->IsOpen())
        return;
    DetailDesOperationsDTX record;
    FillFromFrame(*this, record);
    record.m_accountName = "MyAccount";
    record.m_title = _("Pending transactions");
    record.m_headerTemplate = _("Click on Column Header 'Transaction date' or on 'Third party' to sort the display "
                                "accordingly. Right-click a transaction to Delete or Modify it");
    record.m_listMode = "Yes";
    record.m_table = "MouvementsEnAttente";
    RunTransactionListWindow(*this, record);
}

void Accounts::OnCardLimitButton(wxCommandEvent& event)
{
    TraceHandler(__func__);
    if (!m_annualBase || !m_annualBase->IsOpen())
        return;
    DetailDesOperationsDTX record;
    FillFromFrame(*this, record);
    record.m_title = _("Card limit check");
    record.m_headerTemplate = _("Card usage Between Start and End");
    record.m_accountName = m_currentAccount;
    // The span runs from m_thirtyDaysBack to today, so early in the year it begins in the previous
    // one: on 10 January it starts on 11 December. The previous year's base file goes into the
    // record for that reason.
    record.m_startDate = m_thirtyDaysBack;
    record.m_endDate = m_today;
    record.m_attachFile = m_previousYearBaseFile;
    record.m_table = "Mouvements";
    RunTransactionListWindow(*this, record);
}
