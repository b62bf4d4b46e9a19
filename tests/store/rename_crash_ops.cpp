// A category rename carried into every exercise base of a folder, run by the crash child.
#include "support/crash_ops.h"

#include <wx/wxsqlite3.h>

#include "store/general_base.h"
#include "store/rename_propagation.h"

// args: the data folder, the displayed exercise's base, the old name, the new name.
RAVELUND_CRASH_OPERATION(rename_category)
{
    const wxString folder = wxString::FromUTF8(args.at(0));
    wxSQLite3Database displayed;
    displayed.Open(wxString::FromUTF8(args.at(1)), wxEmptyString, WXSQLITE_OPEN_READWRITE);
    wxArrayString files = ListBaseFiles(folder);
    const RenameResult outcome =
        PropagateRename(&displayed, &files, "Categories", "Categorie", wxString::FromUTF8(args.at(2)),
                        wxString::FromUTF8(args.at(3)), "Rename", "Ravelund");
    return outcome == RenameOutcome::Done ? 0 : 1;
}

// The same with the general base, whose membership-fee preference follows the category.
// args: as above, then the general base.
RAVELUND_CRASH_OPERATION(rename_category_with_general)
{
    const wxString folder = wxString::FromUTF8(args.at(0));
    wxSQLite3Database displayed;
    displayed.Open(wxString::FromUTF8(args.at(1)), wxEmptyString, WXSQLITE_OPEN_READWRITE);
    wxSQLite3Database general;
    general.Open(wxString::FromUTF8(args.at(4)), wxEmptyString, WXSQLITE_OPEN_READWRITE);
    wxArrayString files = ListBaseFiles(folder);
    const RenameResult outcome =
        PropagateRename(&displayed, &files, "Categories", "Categorie", wxString::FromUTF8(args.at(2)),
                        wxString::FromUTF8(args.at(3)), "Rename", "Ravelund", &general);
    return outcome == RenameOutcome::Done ? 0 : 1;
}
