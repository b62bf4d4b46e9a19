// An account's new name written into one annual base: every table that names the account.
#pragma once

#include <wx/string.h>

class wxSQLite3Database;

// Whether an account of the base (TousLesComptes, ComptesCourants or ComptesTitres) bears the name.
bool HoldsAccount(wxSQLite3Database& base, const wxString& name);

// Inside the caller's transaction: the rows that name the account take the new name (its rows,
// its budget, cards and statement layout, the stocks accounts it is associated with, the account
// groups and consolidated accounts it belongs to, the transfers and prototypes that name it as
// their third party), and the third party its name made goes with it unless a row still names it
// (a payee that happens to bear the name). A table or column a base not yet upgraded lacks is
// passed over. The account's own rows (ComptesCourants, ComptesTitres, TousLesComptes) are left to
// the caller. Throws wxSQLite3Exception.
void RenameAccountReferences(wxSQLite3Database& base, const wxString& oldName, const wxString& newName);

// The whole rename in a base of another exercise, inside the caller's transaction: the account's
// own rows keep their ranks and other columns, then RenameAccountReferences. Run again on a base it
// already reached, it changes nothing. Throws wxSQLite3Exception.
void RenameAccountInBase(wxSQLite3Database& base, const wxString& oldName, const wxString& newName);
