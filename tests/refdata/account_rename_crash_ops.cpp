// An account renamed in the displayed exercise and carried into the others, run by the crash child.
#include "support/crash_ops.h"

#include <wx/wxsqlite3.h>

#include "refdata/account_rename_folder.h"
#include "refdata/account_save.h"

// args: the data folder, the account's name, its new name, its new opening balance in the displayed
// exercise (2026).
RAVELUND_CRASH_OPERATION(rename_account)
{
    using namespace account_rename_folder;
    const wxString folder = wxString::FromUTF8(args.at(0));
    wxSQLite3Database displayed;
    displayed.Open(BaseOf(folder, "2026"), wxEmptyString, WXSQLITE_OPEN_READWRITE);
    const wxArrayString files = FolderFiles(folder);
    AccountSaveRequest request = ModifyRequest(displayed, wxString::FromUTF8(args.at(1)));
    request.form.identity.name = wxString::FromUTF8(args.at(2));
    request.form.amounts.initialBalance = ReadMoney(wxString::FromUTF8(args.at(3)), false).value();
    request.baseFiles = &files;
    const AccountSaveResult result = SaveAccount(displayed, request, AccountLists());
    return result.outcome == SaveOutcome::Saved ? 0 : 1;
}
