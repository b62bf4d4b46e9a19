// The main frame's About command.
#include "app/Accounts.h"

#include "settings/Apropos.h"

// Fills a record from the frame's members and hands it to the dialog before ShowModal blocks;
// nothing is read back once it closes.
void Accounts::OnAbout(wxCommandEvent& event)
{
    TraceHandler(__func__);
    AproposDTX record;
    record.productName = wxGetTranslation(m_productWord);
    record.versionDate = m_versionDate;
    record.databasePath = m_dataFolder;
    record.font = m_dialogFont;
    record.version = m_programVersion;
    Apropos dialog(this, _("A propos"));
    dialog.m_record = record;
    dialog.ShowModal();
}
