// The expense reports that composite transactions were grouped under.
#include "refdata/expense_reports.h"

#include <wx/wxsqlite3.h>

wxArrayString ReadExpenseReportReferences(wxSQLite3Database& base)
{
    wxArrayString references;
    wxSQLite3ResultSet rows =
        base.ExecuteQuery("SELECT DISTINCT Reference FROM DetailOperationComposite ORDER BY Reference");
    while (rows.NextRow())
        references.Add(rows.GetAsString(0));
    return references;
}
