// The main frame's commands that open the reference-data editors of this folder.
#include "app/Accounts.h"

#include <wx/wxsqlite3.h>

#include "refdata/Categories.h"
#include "refdata/Compte.h"
#include "refdata/GestionTiers.h"
#include "refdata/MostFrequentThirdParties.h"
#include "store/most_used_tiers.h"
#include "store/preferences.h"
#include "store/reference_lists.h"

// Lends the categories editor the main window's bases and lists by pointer, then brings that
// window up to date whichever button closed the dialog. Without an annual base the command ends
// before the dialog is made.
void Accounts::OnCategories(wxCommandEvent& event)
{
    TraceHandler(__func__);
    CloseFloatingWindows();
    if (!m_annualBase)
        return;
    CategoriesDTX record;
    record.annualBase = m_annualBase.get();
    record.pickMode = false;
    record.generalBase = m_generalBase.get();
    record.annualBaseFiles = &m_annualBaseFiles;
    record.prototypeBanks = &m_prototypes.banks;
    record.prototypeCategories = &m_prototypes.categories;
    record.prototypeInstruments = &m_prototypes.instruments;
    record.pickOnFinish = false;
    record.categories = &m_categories;
    record.dataFolder = m_dataFolder;
    record.font = m_dialogFont;
    Categories dialog(this, wxGetTranslation("Categories"));
    dialog.SetRecord(record);
    dialog.ShowModal();
    // Every change is written when it is made, so Abandon as well as Finished may follow changes.
    record = dialog.Record();
    try {
        LoadPrototypes(*m_annualBase, m_prototypes);
        // A renamed membership-fee category was written to the preference with the rename.
        if (m_generalBase && m_generalBase->IsOpen())
            m_membershipCategory = ReadMembershipCategory(*m_generalBase);
    } catch (const wxSQLite3Exception&) {
    }
    // An empty m_currentAccount means no account is on display. The screen is rebuilt only if the
    // editor reports changed transactions.
    if (record.transactionsChanged && !m_currentAccount.empty())
        DisplayCurrentAccount(m_currentAccount, m_annualBaseFile, false);
}

// Two refreshes follow the dialog, under different conditions: the short list of most used names
// is read again after every run, while the account on display is redrawn only after an OK that
// reports a change.
void Accounts::OnThirdParties(wxCommandEvent& event)
{
    TraceHandler(__func__);
    CloseFloatingWindows();
    if (!m_annualBase)
        return;
    // The dialog borrows this very list, so it is put in order before its address goes into the
    // record.
    m_thirdParties.Sort();
    GestionTiersDTX record;
    record.db = m_annualBase.get();
    record.generalDb = m_generalBase.get();
    record.thirdParties = &m_thirdParties;
    record.font = m_dialogFont;
    record.modified = false;
    record.oddRowColour = m_colours[0];
    record.evenRowColour = m_colours[5];
    record.dataFolder = m_dataFolder;
    record.currentYear = m_currentYearText;
    record.annualBaseFiles = &m_annualBaseFiles;
    record.changed = false;
    GestionTiers dialog(this, wxGetTranslation("Third parties"));
    dialog.SetRecord(record);
    const int answer = dialog.ShowModal();
    // Renames are written as they are made, the short list of most used ones with them.
    try {
        m_mostUsedThirdParties = ReadMostUsedTiers(*m_annualBase);
    } catch (const wxSQLite3Exception&) {
    }
    // This test has to stay below the rereading, which is also needed after a cancelled dialog.
    if (answer != wxID_OK)
        return;
    record = dialog.Record();
    if (record.changed && !m_currentAccount.empty()) {
        const wxString type = DisplayCurrentAccount(m_currentAccount, m_annualBaseFile, false);
        // An empty type leaves the account type as it was.
        if (!type.empty())
            m_accountType = type;
    }
}

// Needs the annual base only. Both mostUsed and mostUsedShown point at the same member, so the
// dialog has one list under two names and nothing is copied back afterwards.
void Accounts::OnMostFrequentThirdParties(wxCommandEvent& event)
{
    TraceHandler(__func__);
    if (!m_annualBase)
        return;
    MostFrequentThirdPartiesDTX record;
    record.db = m_annualBase.get();
    record.month = m_exercise.todayMonth;
    record.year = m_exercise.todayYear;
    record.baseFile = m_exerciseFile;
    record.font = m_dialogFont;
    record.generalDb = m_generalBase.get();
    record.mostUsed = &m_mostUsedThirdParties;
    record.mostUsedShown = &m_mostUsedThirdParties;
    MostFrequentThirdParties dialog(this, wxGetTranslation("Most frequent third parties"));
    dialog.SetRecord(record);
    dialog.ShowModal();
}

// Gathers what the account editor needs. The list fields hold addresses of this window's members
// and the two bases are borrowed raw pointers, so the record must not be used after this window or
// either base is gone. Unlike the commands above, it does not test for an annual base: db is then
// null, and the caller has to look.
CompteDTX Accounts::AccountEditorRecord()
{
    CompteDTX record;
    record.db = m_annualBase.get();
    record.generalDb = m_generalBase.get();
    record.accounts = &m_accounts;
    record.accountTypes = &m_accountTypes;
    record.checkingAccounts = &m_checkingAccounts;
    record.stockAccounts = &m_stockAccounts;
    record.dbTermsEnglish = &m_dbTermsEnglish;
    record.dbTermsLocal = &m_dbTermsLocal;
    record.consolidatedAccounts = &m_consolidatedAccounts;
    record.groupKindLabels = &m_groupKindLabels;
    record.font = m_dialogFont;
    record.comma = m_commaSeparator; // how typed amounts are read
    return record;
}
