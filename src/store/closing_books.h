// Closing the books: the previous exercise's open card rows carried into the displayed exercise.
#pragma once

#include <wx/string.h>

class wxSQLite3Database;

struct BooksClosing {
    enum class Outcome { Carried, NoPreviousBase, Failed } outcome = Outcome::Failed;
    int carried = 0; // rows that moved into the displayed base
    wxString failure; // with Failed: the cause, for the command to show
};

// In previousFile, open card rows ('Card debit', 'Card credit' with an empty or NULL mark) are
// re-dated firstDay (accounting date accountingDate); then every row of previousFile dated firstDay
// moves into the displayed base with its Ordinal, column by column name. One transaction over both
// bases: a failure changes neither. A missing previous base is refused without making a file.
BooksClosing CloseBooks(wxSQLite3Database& displayed, const wxString& previousFile, const wxString& firstDay,
                        const wxString& accountingDate);
