// The rows of one validated statement, listed in the list-of-transactions window, and the seam
// through which the frame opens that list.
#pragma once

#include <functional>

#include <wx/string.h>

class Accounts;

// Opens the list of the rows bearing the mark.
using StatementListOpener = std::function<void(Accounts& frame, const wxString& mark)>;
// Replaces the opener and returns the previous one; an empty one restores the list window.
StatementListOpener SetStatementListOpener(StatementListOpener opener);
void OpenStatementList(Accounts& frame, const wxString& mark);
