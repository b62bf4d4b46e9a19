// The main frame's Shares history command: the stocks account chooser, then the history dialog.
#include "app/Accounts.h"

#include <wx/wxsqlite3.h>

#include "view/ChoixCompte.h"
#include "view/MessageBoxes.h"
#include "securities/SharesAccountHistory.h"
#include "securities/shares_history.h"

// Lists the stock accounts found in the annual bases, lets the user pick one, and opens the
// history dialog on that choice. A base that cannot be read, or a cancelled chooser, ends the
// command before the history opens.
void Accounts::OnSharesHistory(wxCommandEvent& event)
{
    TraceHandler(__func__);
    const wxString allAccounts = wxGetTranslation("All stock accounts");
    wxString failedFile;
    wxArrayString choices;
    {
        // The block limits the busy cursor to the reading, so it is gone before a message or the
        // chooser appears.
        wxBusyCursor busy;
        choices = StockAccountChoices(m_annualBaseFiles, m_baseWord, allAccounts, failedFile);
    }
    // One unreadable base stops the whole command, so a partial list of accounts is not offered.
    if (!failedFile.empty()) {
        ShowMessage(wxString::Format(wxGetTranslation("The base %s could not be read: nothing is shown."),
                                     failedFile),
                    this);
        return;
    }
    ChoixCompteDTX chooser;
    chooser.db = m_annualBase.get();
    chooser.font = m_dialogFont;
    chooser.accounts = &choices;
    ChoixCompte picker(this, wxGetTranslation("Select account"), wxDefaultPosition, wxSize(400, 300));
    picker.SetRecord(chooser);
    if (picker.ShowModal() != wxID_OK)
        return;
    // The chosen account is in the picker's record, so it is copied back before use below.
    chooser = picker.Record();

    SharesAccountHistoryDTX record;
    record.m_annualBase = m_annualBase.get();
    record.m_account = chooser.account;
    record.m_baseFiles = &m_annualBaseFiles;
    record.m_font = m_listFont;
    record.m_generalBase = m_generalBase.get();
    record.m_rowColour = wxColour(220, 255, 220);
    record.m_shareNames = &AllShares.Names;
    record.m_baseWord = m_baseWord;
    SharesAccountHistory history(this, wxGetTranslation("Shares history"));
    history.SetRecord(record);
    history.ShowModal();
}
