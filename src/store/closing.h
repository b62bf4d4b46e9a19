// What closing the program does to the bases: validating open marks, dropping leftover tables.
#pragma once

#include <wx/string.h>

class wxSQLite3Database;

// "R-" and the month before the given one; January gives the previous December, "R-12".
wxString CloseValidationMark(int currentMonth);

// Marks every 'r' row of the account with the validation mark, in one transaction.
// False (and nothing changed) when the update failed.
bool ValidateOpenMarks(wxSQLite3Database& annualBase, const wxString& account, const wxString& mark);

// Drops the work tables an upgrade may leave behind: InstrumentsOld, MouvementsTitresOld, DetailNoteDeFrais.
void DropLeftoverTables(wxSQLite3Database& annualBase);
