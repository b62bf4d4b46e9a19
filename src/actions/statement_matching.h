// Matching the operations of a bank statement against an account's recorded transactions, and
// the results file of the matching window.
#pragma once

#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "actions/statement_reader.h"

class wxSQLite3Database;

// The year of the operations: a calendar exercise (start year = end year) gives its year; a fiscal
// one gives its start year from its start month on, its end year before. 0 for an exercise of no
// years (start year 0).
int StatementYear(int startYear, int endYear, int exerciseStartMonth, long month);

// Looks each row up among the account's transactions of the year (the day before to the day
// after, the same amount and direction) and marks the first one found that no earlier row took:
// 'r' in the base (unless it holds 'r' already) and in the row. Every write in one transaction; a
// database error rolls them all back, clears the rows' marks and propagates.
void MatchStatementRows(wxSQLite3Database& base, const wxString& account, int startYear, int endYear,
                        int exerciseStartMonth, std::vector<StatementRow>& rows);

// The grid's column labels, as they head each block of the results file.
wxArrayString StatementGridLabels();

// One line of the results file: cells joined by ';'. A cell holding ';', '"' or a line break is
// quoted; every cell comes from the bank's file, so one beginning with '=', '+', '-', '@', a tab or
// a carriage return gets a leading apostrophe so that a spreadsheet shows it as text.
wxString ResultsLine(const wxArrayString& cells);

// Appends the label line and one line per row to the results file, CR LF, UTF-8 without a
// byte-order mark; lines already in the file are kept as they were (converted to UTF-8 when they
// were not). The file is replaced whole through a temporary file created exclusively: a failure
// leaves it as it was and returns false.
bool AppendStatementResults(const wxString& path, const std::vector<wxArrayString>& rows);

// "ExcelDir/Rapprochement-" + the year text + ".csv" in the data folder (ending with its separator).
wxString StatementResultsPath(const wxString& dataFolder, const wxString& yearText);
