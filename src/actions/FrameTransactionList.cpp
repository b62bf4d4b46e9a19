// The list-of-transactions window as the main frame's commands open it.
#include "actions/FrameTransactionList.h"

#include "actions/DetailDesOperations.h"
#include "app/Accounts.h"

// Links the main frame to the list window: the frame's base, colours, font, preferences and lists
// go into the record, then the window runs modally on a record. The base and the lists are passed
// as pointers to what the frame holds, so the record is usable only while the frame keeps them.
void FillListRecordFromFrame(Accounts& frame, DetailDesOperationsDTX& record)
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
    record.m_instrumentLabels = &frame.m_instrumentLabels;
    record.m_instrumentDirections = &frame.m_instrumentDirections;
    record.m_thirdParties = &frame.m_thirdParties;
    record.m_categories = &frame.m_categories;
}

void RunTransactionListWindow(Accounts& frame, const DetailDesOperationsDTX& record)
{
    auto* window = new DetailDesOperations(&frame, _("List of transactions"));
    window->SetRecord(record);
    window->ShowModal();
    // The dialog is on the heap, and ending its modal loop does not delete it; Destroy does.
    window->Destroy();
}
