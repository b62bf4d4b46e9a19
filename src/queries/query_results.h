// What the query's result list offers without a window: totals of selected rows and the export.
#pragma once

#include <vector>

#include <wx/arrstr.h>
#include <wx/string.h>

#include "store/money.h"
#include "view/shown_format.h"

class TransactionRows;

// One selected row's date, debit and credit cells as the list shows them: the date column holds the
// summary rows' labels too, and the amounts are read back as the list wrote them.
struct SelectedRowTexts {
    wxString dateAsShown;
    wxString debitAsShown;
    wxString creditAsShown;
    bool greyed = false; // a composite's summary, whose lines are rows of the list beside it
};

struct SelectedTotals {
    Money debits;
    Money credits;
};

// Sums the rows' debits, or their credits when the debit is empty; the rows labelled totalsLabel or
// netLabel (the list's own summary rows, in the interface language) and the greyed ones are left out.
// Sums past what the books hold (rows an older program wrote) are refused with MoneyOverflow.
SelectedTotals SumSelectedRows(const std::vector<SelectedRowTexts>& rows, const wxString& totalsLabel,
                               const wxString& netLabel);

// The totalize message: the format's three "%ld,%.2ld" hold the total (credits less debits), the
// debits and the credits, each with the mark the list shows.
wxString TotalizeText(const wxString& format, const SelectedTotals& totals, const ShownFormat& shown);

// The export's path: ".XLS" appended unless the chosen path holds it (case-sensitive).
wxString ExportPath(const wxString& chosen);

// The list's rows as the export writes them: every row but a composite's summary, which the list
// greys and its totals leave out, its lines being listed beside it.
std::vector<wxArrayString> QueryExportRows(const TransactionRows& rows, int columnCount);

// Writes the header and the rows, ';' between cells, CR LF, UTF-8 without a byte-order mark. A cell
// holding ';', '"' or a line break is quoted. Written beside the path and renamed into place, so a
// failure leaves no partial file; false on any failure.
bool WriteQueryExport(const wxString& path, const wxArrayString& header, const std::vector<wxArrayString>& rows);
