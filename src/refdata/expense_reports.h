// The expense reports that composite transactions were grouped under.
#pragma once

#include <wx/arrstr.h>

class wxSQLite3Database;

// The references of DetailOperationComposite, each once, in order. Throws wxSQLite3Exception when
// the base cannot be read, as an upgraded base without the table cannot.
wxArrayString ReadExpenseReportReferences(wxSQLite3Database& base);
