// Small checks and escapes of plain texts, shared by the readers, the entry and the reports.
#pragma once

#include <wx/string.h>

// True for a non-empty text of the digits 0-9 only (no sign, no space).
bool AllDigits(const wxString& text);

// A month's name shortened as the statements' marks and the reports' month columns write it: its
// first four letters ("Janu", "Dece", "May").
wxString ShortMonthName(const wxString& monthName);

// The text with SQL LIKE's wildcards and the escape itself escaped by '\', for "LIKE ? ESCAPE '\'".
wxString EscapeLike(const wxString& text);
