// The main frame's import command: the QIF import dialog, then the Year menu and the earlier years.
#include "app/Accounts.h"

#include "view/MessageBoxes.h"
#include "interchange/ImportQuickenFile.h"
#include "store/data_folder.h"
#include "store/general_base.h"

void Accounts::OnImportQif(wxCommandEvent& event)
{
    TraceHandler(__func__);
    if (!m_annualBase || !m_annualBase->IsOpen() || !m_generalBase || !m_generalBase->IsOpen())
        return;
    ImportQuickenFileDTX record;
    record.db = m_annualBase.get();
    record.generalDb = m_generalBase.get();
    record.dataFolder = m_dataFolder;
    record.baseWord = m_baseWord;
    record.exerciseYear = m_yearText;
    // No next-exercise base is made during a run yet: the displayed base is the reference.
    record.referenceYear = wxEmptyString;
    record.font = m_dialogFont;
    record.today = m_today;
    record.upgrade = UpgradeContext();
    record.netTotal = 0;

    ImportQuickenFile dialog(this, wxGetTranslation("Import Quicken QIF file"), wxDefaultPosition, wxSize(400, 300));
    dialog.SetRecord(record);
    dialog.ShowModal();
    record = dialog.Record();

    // The folder is listed again, so that a base the import made is offered in the Year menu.
    m_annualBaseFiles = ListBaseFiles(m_dataFolder);
    m_baseFileCount = static_cast<int>(m_annualBaseFiles.size());
    m_annualBaseCount = m_baseFileCount - 1;
    m_yearTexts = YearTextsOfBaseFiles(m_annualBaseFiles, m_baseWord);
    m_yearTexts.Sort();

    // The earlier years' opening balances were lowered with each import.

    // After an import the rows may have gone into the account on display; it is shown again by
    // its own kind of view. Without one nothing changed, and the view stays as it is.
    if (!record.accountName.empty() && m_annualBase->IsOpen() && !m_currentAccount.empty())
        DisplayChosenAccount(m_currentAccount);
}
