// The least form of a new account: its rows in TousLesComptes and in its type's table.
#pragma once

#include <wx/string.h>

class wxSQLite3Database;

// Writes a new account of the given type (one of the six account types) at the last rank, with
// the principal currency as its currency, in one transaction. False when the name is empty or
// taken, the type unknown, or the write failed; nothing is then changed.
bool CreateAccount(wxSQLite3Database& annualBase, const wxString& name, const wxString& type,
                   const wxString& currency);
