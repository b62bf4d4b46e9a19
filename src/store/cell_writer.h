// The ';' cell that a spreadsheet does not read as a formula, for every export a spreadsheet opens.
#pragma once

#include <string>
#include <string_view>

#include <wx/string.h>

// True when a spreadsheet could take the text for a formula: it starts with '=', '+', '-', '@', a
// tab or a carriage return.
bool CellNeedsProtection(const wxString& text);
bool CellNeedsProtection(const std::string& utf8);

// The text with a leading apostrophe when CellNeedsProtection: for cells that carry outside text.
wxString ProtectedCell(const wxString& text);

// As ProtectedCell, except for a plain number (an amount the program formatted, such as "-1 234,50"),
// which a spreadsheet reads as a number and never as a formula: for cells of a shown grid, where
// outside texts and the program's amounts stand side by side.
wxString ProtectedGridCell(const wxString& text);

// The one writer of a ';' cell, for every export a spreadsheet opens: the text as ProtectedGridCell
// leaves it (a plain number stays a number), in double quotes (doubled inside) when it holds ';',
// '"' or a line end.
wxString SpreadsheetCell(const wxString& text);
// The same cell appended as UTF-8 bytes, for the exports written row by row.
void AppendSpreadsheetCell(std::string_view utf8, std::string& out);
