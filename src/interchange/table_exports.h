// The ';'-separated exports of the Mouvements table and of the displayed account's list.
#pragma once

#include <wx/string.h>

#include "interchange/grid_export.h"
#include "view/print_layout.h"

class wxSQLite3Database;

constexpr const char* kMovementsExportFile = "MouvementsRavelund.txt";

// Every row of Mouvements under the line of its column names, each cell followed by ';'; the
// amount by MoneyTextOrBlank with a decimal comma, a NULL as an empty cell. Read errors throw.
wxString MovementsExportText(wxSQLite3Database& annualBase);

// Writes the text above into folder/MouvementsRavelund.txt, replacing a former file whole.
GridExportResult ExportMovements(wxSQLite3Database& annualBase, const wxString& folder);

wxString MovementsExportMessage(const wxString& folder);

// The chosen path, with ".XLS" added when it does not hold it.
wxString MonthExportPath(const wxString& chosen);

// The account line, the opening balance, the titles, the chosen rows of the list, then its
// totals, net and closing balance, lined up with the list's debit and credit columns. The sums are
// written in the decimal mark the rows show (comma true: ','), so that the file reads in one mark.
wxString MonthExportText(const PrintTable& list, const ListPrintRequest& request, const wxString& accountName,
                         bool comma);

wxString MonthExportMessage(const wxString& path);

// The month (1 to 12) of the latest transaction of any account; 0 when there is none.
int LatestTransactionMonth(wxSQLite3Database& annualBase);
