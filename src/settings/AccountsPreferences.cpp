// The main frame's Preferences command: the dialog, the move of the data folder, the new values.
#include "app/Accounts.h"

#include <wx/utils.h>

#include "view/MessageBoxes.h"
#include "settings/Preferences.h"
#include "settings/folder_move.h"
#include "settings/preferences_values.h"
#include "settings/settings_file.h"
#include "view/TransactionListCtrl.h"

void Accounts::OnPreferences(wxCommandEvent& event)
{
    TraceHandler(__func__);
    if (!m_generalBase || !m_generalBase->IsOpen() || !m_annualBase || !m_annualBase->IsOpen())
        return;

    PreferencesDTX record;
    record.annualBase = m_annualBase.get();
    record.generalBase = m_generalBase.get();
    record.dateFormat = m_dateOrder;
    record.separatorComma = m_commaSeparator;
    record.daysInAdvance = m_daysInAdvanceText;
    record.today = m_today;
    record.displayAntiVirusMessage = m_displayAntiVirusMessage;
    record.displayPageSetupDialog = m_displayPageSetupDialog;
    record.font = m_listFont;
    record.cardPaymentSystem = m_cardPaymentSystem;
    record.membershipCategory = m_membershipCategory;
    record.categories = &m_categories;
    record.calendarExercise = m_exercise.isCalendarYear;
    record.principalCurrency = m_principalCurrency;
    record.iniPath = m_settingsFile;
    record.dataFolder = m_dataFolder;
    record.folderPrompt = m_folderPrompt;

    int result = wxID_CANCEL;
    {
        Preferences dialog(this, wxGetTranslation("Preferences"), wxDefaultPosition, wxSize(400, 300));
        dialog.SetRecord(record);
        result = dialog.ShowModal();
        if (result == wxID_OK)
            record = dialog.Record();
    }

    if (result == wxID_OK) {
        // The bases move first: a failed move leaves the program on its old folder, unchanged.
        FolderMove move;
        {
            wxBusyCursor busy;
            move = MoveDataFolder(m_dataFolder, record.dataFolder, m_settingsFile, record.removeOriginals);
        }
        if (move.result == FolderMoveResult::Failed) {
            ShowMessage(move.message, this);
            return;
        }
        if (move.result == FolderMoveResult::Moved) {
            const SettingsLines lines = ReadSettingsFile(m_settingsFile);
            m_oldDataFolder = lines.lines.size() > 1 ? lines.lines[1] : wxString();
            wxString text = wxGetTranslation(
                "All database files have been copied to the new folder. Ravelund will now use the new folder.");
            if (!m_oldDataFolder.empty()) {
                wxString removal = wxGetTranslation("Files in 'd*ataPath' will be removed next time Ravelund is launched.");
                removal.Replace("d*ataPath", m_dataFolder);
                text += "\n\n" + removal;
            }
            ShowMessage(text, this);
        }
        // The old bases go only at the next launch, once the new folder has opened there.
        if (move.result != FolderMoveResult::NoMove)
            m_normalStart = false;

        m_commaSeparator = record.separatorComma;
        m_dateOrder = record.dateFormat;
        m_daysInAdvanceText = record.daysInAdvance;
        m_displayAntiVirusMessage = record.displayAntiVirusMessage;
        m_displayPageSetupDialog = record.displayPageSetupDialog;
        m_displayTotalsToDate = record.displayTotalsToDate;
        m_principalCurrency = record.principalCurrency;
        m_membershipCategory = record.membershipCategory;
        if (!m_displayTotalsToDate && m_transactionList)
            m_totalsToDateRow = m_transactionList->GetItemCount();

        // The cut-off is always worked out from today, whichever exercise is shown.
        const wxString oldCutoff = m_cutoffDate;
        m_cutoffDate = CutoffForSetting(m_today, m_daysInAdvanceText);
        long days = 0;
        if (m_daysInAdvanceText.ToLong(&days))
            m_daysInAdvance = static_cast<int>(days);
        const wxString previousCardSystem = m_cardPaymentSystem;
        m_cardPaymentSystem = record.cardPaymentSystem;

        // Rows moved across the cut-off and the card system's instrument go into the books the
        // program goes on with: after a move, the new folder's copies, once they are open.
        const auto writeIntoBooks = [&] {
            if (!m_annualBase || !m_annualBase->IsOpen())
                return;
            if (m_cutoffDate != oldCutoff)
                ChangeCutoffDate(oldCutoff, m_cutoffDate);
            wxString error;
            if (AddCardPaymentSystem(*m_annualBase, previousCardSystem, m_cardPaymentSystem, error) ==
                CardSystemChange::Failed)
                ShowMessage(wxString::Format(_("The payment instrument %s cannot be added:\n\n%s"),
                                             m_cardPaymentSystem, error),
                            this);
        };
        if (move.result == FolderMoveResult::NoMove)
            writeIntoBooks();

        // The start-up sequence opens the folder the settings file names, afresh.
        if (m_annualBase->IsOpen())
            m_annualBase->Close();
        StartUp();
        if (m_closed)
            return;
        if (move.result != FolderMoveResult::NoMove)
            writeIntoBooks();
    }

    if (!m_annualBase || !m_annualBase->IsOpen())
        return;
    m_accountType = DisplayCurrentAccount(m_currentAccount, m_annualBaseFile, false);
    LoadInstruments(m_accountType);
    // The sequence run again laid the frame out afresh: it must fit the screen again.
    FitBandToWorkArea();
}
