#include "entry/EntryCommands.h"

#include <wx/intl.h>

#include "entry/GestionPrototypes.h"
#include "store/account_types.h"
#include "view/AccountView.h"
#include "view/FrameLook.h"
#include "view/books.h"

void ManageTransactionPrototypes(AccountView& view)
{
    Books& books = view.TheBooks();
    if (!books.m_annualBase)
        return;
    const FrameLook& look = view.Look();
    GestionPrototypesDTX record;
    record.Db = books.m_annualBase.get();
    record.Font = look.m_dialogFont;
    record.Categories = &books.m_categories;
    record.InstrumentNames = &books.m_instrumentNames;
    record.Banks = &books.m_banks;
    record.TermsEnglish = &books.m_dbTermsEnglish;
    record.TermsDisplay = &books.m_dbTermsLocal;
    record.CheckingPro = view.CurrentAccountType() == kCheckingProType;
    record.OddRowColour = look.m_colours[0];
    record.EvenRowColour = look.m_colours[5];
    GestionPrototypes dialog(view.Window(), wxGetTranslation("Management of transaction prototypes"));
    dialog.SetRecord(record);
    const int result = dialog.ShowModal();
    // Written changes stay whichever button closed the dialog, so the lists follow them.
    if (result == wxID_OK || dialog.Wrote())
        LoadPrototypes(*books.m_annualBase, books.m_prototypes);
}
