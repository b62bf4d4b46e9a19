// A start on a data folder, run by the crash child: the folder's lock, then the first start's bases.
#include "support/crash_ops.h"

#include <wx/wxsqlite3.h>

#include "store/annual_schema.h"
#include "store/base_file.h"
#include "store/general_base.h"

// args: the data folder, the program-data folder that holds the lock.
RAVELUND_CRASH_OPERATION(start_on_folder)
{
    const wxString folder = wxString::FromUTF8(args.at(0));
    FolderLock lock(folder, wxString::FromUTF8(args.at(1)));
    if (!lock.Acquired())
        return 3;
    wxSQLite3Database general;
    const GeneralBaseOpening opening = OpenOrCreateGeneralBase(general, folder, "Ravelund");
    if (!opening.ok)
        return 1;
    general.Close();
    const wxString annual = folder + "Ravelund2026.db";
    return BaseFileExists(annual) || CreateAnnualBase(annual) ? 0 : 1;
}
