// The main frame's commands that open the list-of-transactions window: the pending transactions and
// the card-limit check.
#include "app/Accounts.h"

#include "actions/DetailDesOperations.h"

namespace {

// What every main-window caller hands over: base, colours, list font, preferences and lists.
void FillFromFrame(Accounts& frame, DetailDesOperationsDTX& record)
{
    record.m_db = frame.m_annualBase.get();
    record.m_futureAltRowColour = frame.m_colours[0];
    record.m_futureRowColour = frame.m_colours[1];
    record.m_evenRowColour = frame.m_colours[2];
    record.m_oddRowColour = frame.m_colours[3];
    record.m_font = frame.m_listFont;
    record.m_commaSeparator = frame.m_commaSeparator;
    record.m_dateOrder = frame.m_dateOrder;
    record.m_termsEnglish = &frame.m_dbTermsEnglish;
    record.m_termsDisplay = &frame.m_dbTermsLocal;
    record.m_instrumentNames = &frame.m_instrumentNames;
    record.m_instrumentDirections = &frame.m_instrumentDirections;
    record.m_thirdParties = &frame.m_thirdParties;
    record.m_categories = &frame.m_categories;
    record.m_year = frame.m_today.Left(4);
}

void RunList(Accounts& frame, const DetailDesOperationsDTX& record)
{
    auto* window = new DetailDesOperations(&frame, _("List of transactions"));
    window->SetRecord(record);
    window->ShowModal();
    window->Destroy();
}

} // namespace

void Accounts::OnPendingTransactions(wxCommandEvent& event)
{
    TraceHandler(__func__);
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
    RunList(*this, record);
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
    record.m_startDate = m_thirtyDaysBack;
    record.m_endDate = m_today;
    record.m_attachFile = m_previousYearBaseFile;
    record.m_table = "Mouvements";
    RunList(*this, record);
}
