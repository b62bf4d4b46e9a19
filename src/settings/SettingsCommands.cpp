#include "settings/SettingsCommands.h"

#include <wx/intl.h>

#include "settings/Apropos.h"
#include "view/AccountView.h"
#include "view/FrameLook.h"
#include "view/books.h"

void ShowAbout(AccountView& view)
{
    const Books& books = view.TheBooks();
    AproposDTX record;
    record.productName = wxGetTranslation(books.m_productWord);
    record.versionDate = books.m_versionDate;
    record.databasePath = books.m_dataFolder;
    record.font = view.Look().m_dialogFont;
    record.version = books.m_programVersion;
    Apropos dialog(view.Window(), _("A propos"));
    dialog.m_record = record;
    dialog.ShowModal();
}
