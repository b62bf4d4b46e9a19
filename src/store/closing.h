// What closing the program does to the bases: validating open marks, dropping leftover tables.
#pragma once

#include <vector>

#include <wx/string.h>

class wxSQLite3Database;

// "R-" and the month before the given one; January gives the previous December, "R-12".
wxString CloseValidationMark(int currentMonth);

// Every 'r' row of the account, of whatever type, takes the mark (empty clears the ticks), in one
// transaction. False (and nothing changed) when the update failed.
bool ReplaceOpenMarks(wxSQLite3Database& annualBase, const wxString& account, const wxString& mark);
// The same for several accounts (a consolidated account's members), all in one transaction.
bool ReplaceOpenMarks(wxSQLite3Database& annualBase, const std::vector<wxString>& accounts, const wxString& mark);

// Marks every 'r' row of the account(s) with the validation mark: the validation of every path.
bool ValidateOpenMarks(wxSQLite3Database& annualBase, const std::vector<wxString>& accounts, const wxString& mark);
bool ValidateOpenMarks(wxSQLite3Database& annualBase, const wxString& account, const wxString& mark);

// Drops the work tables an upgrade may leave behind: InstrumentsOld, MouvementsTitresOld, DetailNoteDeFrais.
void DropLeftoverTables(wxSQLite3Database& annualBase);
