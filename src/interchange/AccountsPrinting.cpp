// The main frame's print command: the page set-up, the month chooser and the list's printout.
#include "app/Accounts.h"

#include "view/MessageBoxes.h"
#include "interchange/ListCtrlPrint.h"
#include "interchange/SelectMonthToPrint.h"
#include "interchange/table_exports.h"
#include "store/account_types.h"
#include "store/preferences.h"
#include "view/TransactionListCtrl.h"

// The selection decides the course: selected rows are passed on with month left at 0; without them
// the month chooser is shown, and leaving it by Cancel ends the command before printing.
void Accounts::OnPrint(wxCommandEvent& event)
{
    TraceHandler(__func__);
    if (!m_annualBase || !m_annualBase->IsOpen() || !m_generalBase || !m_generalBase->IsOpen() ||
        m_transactionList == nullptr)
        return;
    try {
        wxPrintData printData;
        printData.SetPaperId(wxPAPER_A4);
        printData.SetOrientation(wxLANDSCAPE);
        printData.SetPrintMode(wxPRINT_MODE_PRINTER);
        printData.SetNoCopies(1);
        wxPageSetupDialogData pageSetup(printData);
        // wxPageSetupDialogData counts margins in millimetres, so each side gets 2 cm.
        pageSetup.SetMarginTopLeft(wxPoint(20, 20));
        pageSetup.SetMarginBottomRight(wxPoint(20, 20));

        if (m_displayPageSetupDialog) {
            // pageSetup took its own copy of printData when it was built, so accepted settings
            // must be copied back; otherwise the A4 landscape defaults remain.
            if (RunPageSetupPrompt(this, pageSetup))
                printData = pageSetup.GetPrintData();
            if (AskQuestion(_("Deactivate Page Setup button?"), _("Page Setup Dialog option"), wxYES_NO, this) ==
                wxYES) {
                // The base is written before the member changes: if the write throws, the flag
                // keeps its value and the prompt is still offered next time.
                TurnOffPageSetupDialog(*m_generalBase);
                m_displayPageSetupDialog = false;
            }
        }

        const int printFontSize = ReadPrintFontSize(*m_generalBase);
        // The months offered end at the latest transaction's; without one only "All" is.
        const int lastMonth = LatestTransactionMonth(*m_annualBase);

        // GetNextItem starts from -1 so that row 0 is included, and returns -1 when no selected
        // row is left; without a selection the vector stays empty.
        std::vector<int> selected;
        for (long item = m_transactionList->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); item != -1;
             item = m_transactionList->GetNextItem(item, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
            selected.push_back(static_cast<int>(item));

        int month = 0;
        if (selected.empty()) {
            SelectMonthToPrintDTX record;
            record.pageSetupEnabled = m_displayPageSetupDialog;
            record.exportMode = false;
            record.font = m_dialogFont;
            record.lastMonth = lastMonth;
            record.monthNames = &m_monthNames;
            SelectMonthToPrint chooser(this, _("Select month to print"));
            chooser.SetRecord(record);
            if (chooser.ShowModal() != wxID_OK)
                return;
            month = chooser.Record().month;
        }

        PrintListCtrlDocument(m_annualBase.get(), m_transactionList, m_currentAccount, m_accountType, m_yearText,
                              selected, month, m_monthNames, &pageSetup, &printData, m_commaSeparator, m_dateOrder,
                              printFontSize, m_dialogFont);

        // A stocks list is emptied and filled again once the printout returns; other kinds of
        // account keep their rows.
        if (m_accountType == kStocksType) {
            m_transactionList->DeleteAllItems();
            DisplayStocksAccount(m_currentAccount);
        }
    } catch (const wxSQLite3Exception& e) {
        ShowMessage(e.GetMessage(), this);
    }
}
