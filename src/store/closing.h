// What closing the program does to the bases: validating open marks, dropping leftover tables.
#pragma once

#include <wx/string.h>

class wxSQLite3Database;

// "R-" and the month before the given one; January gives the previous December, "R-12".
wxString CloseValidationMark(int currentMonth);

// Every 'r' row of the account, of whatever type, takes the mark (empty clears the ticks), in one
// transaction. False (and nothing changed) when the update failed.
bool ReplaceOpenMarks(wxSQLite3Database& annualBase, const wxString& account, const wxString& mark);

// Marks every 'r' row of the account with the validation mark: the validation of every path.
bool ValidateOpenMarks(wxSQLite3Database& annualBase, const wxString& account, const wxString& mark);

// Drops the work tables an upgrade may leave behind: InstrumentsOld, MouvementsTitresOld, DetailNoteDeFrais.
void DropLeftoverTables(wxSQLite3Database& annualBase);
