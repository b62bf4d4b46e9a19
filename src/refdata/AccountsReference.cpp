// The main frame's commands that open the reference-data editors of this folder.
#include "app/Accounts.h"

#include <wx/wxsqlite3.h>

#include "refdata/Categories.h"
#include "store/reference_lists.h"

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
    } catch (const wxSQLite3Exception&) {
    }
    if (record.transactionsChanged && !m_currentAccount.empty())
        DisplayCurrentAccount(m_currentAccount, m_annualBaseFile, false);
}
