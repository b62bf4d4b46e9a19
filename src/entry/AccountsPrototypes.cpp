// The main frame's Management command "Transaction prototypes".
#include "app/Accounts.h"

#include "entry/GestionPrototypes.h"
#include "store/account_types.h"

void Accounts::OnTransactionPrototypes(wxCommandEvent&)
{
    TraceHandler(__func__);
    if (!m_annualBase)
        return;
    GestionPrototypesDTX record;
    record.Db = m_annualBase.get();
    record.Font = m_dialogFont;
    record.Categories = &m_categories;
    record.InstrumentNames = &m_instrumentNames;
    record.Banks = &m_banks;
    record.TermsEnglish = &m_dbTermsEnglish;
    record.TermsDisplay = &m_dbTermsLocal;
    record.CheckingPro = m_accountType == kCheckingProType;
    record.OddRowColour = m_colours[0];
    record.EvenRowColour = m_colours[5];
    GestionPrototypes dialog(this, wxGetTranslation("Management of transaction prototypes"));
    dialog.SetRecord(record);
    const int result = dialog.ShowModal();
    // Written changes stay whichever button closed the dialog, so the lists follow them.
    if (result == wxID_OK || dialog.Wrote())
        LoadPrototypes(*m_annualBase, m_prototypes);
}
