// Totals of selected result rows and the export of the result list.
#include "queries/query_results.h"

#include <cstdlib>

#include <wx/ffile.h>
#include <wx/filename.h>

#include "store/cell_writer.h"
#include "store/exclusive_file.h"
#include "view/transaction_list_fill.h"
#include "view/transaction_rows.h"

namespace {

int64_t CentsOf(wxString text)
{
    text.Replace(",", "");
    text.Replace(".", "");
    long long value = 0;
    return text.ToLongLong(&value) ? value : 0;
}

wxString Line(const wxArrayString& cells)
{
    wxString line;
    for (size_t i = 0; i < cells.size(); ++i) {
        if (i)
            line += ";";
        // Third parties, categories and notes may come from an imported file.
        line += SpreadsheetCell(cells[i]);
    }
    return line + "\r\n";
}

} // namespace

SelectedTotals SumSelectedRows(const std::vector<SelectedRowTexts>& rows, const wxString& totalsLabel,
                               const wxString& netLabel)
{
    SelectedTotals totals;
    for (const SelectedRowTexts& row : rows) {
        if (row.greyed || row.date == totalsLabel || row.date == netLabel)
            continue;
        if (!row.debit.empty())
            totals.debits += CentsOf(row.debit);
        else
            totals.credits += CentsOf(row.credit);
    }
    return totals;
}

wxString UnitsText(int64_t cents)
{
    const long long units = std::llabs(cents) / 100;
    return wxString::Format("%s%lld", cents < 0 ? "-" : "", units);
}

wxString CentsText(int64_t cents)
{
    return wxString::Format("%.2lld", std::llabs(cents) % 100);
}

wxString ExportPath(const wxString& chosen)
{
    return chosen.Contains(".XLS") ? chosen : chosen + ".XLS";
}

std::vector<wxArrayString> QueryExportRows(const TransactionRows& rows, int columnCount)
{
    std::vector<wxArrayString> cells;
    for (long row = 0; row < rows.GetItemCount(); ++row) {
        if (rows.GetItemTextColour(row) == kGroupedRowTextColour)
            continue;
        wxArrayString line;
        for (int column = 0; column < columnCount; ++column)
            line.push_back(rows.GetItemText(row, column));
        cells.push_back(line);
    }
    return cells;
}

bool WriteQueryExport(const wxString& path, const wxArrayString& header, const std::vector<wxArrayString>& rows)
{
    wxString text = Line(header);
    for (const wxArrayString& row : rows)
        text += Line(row);
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return ReplaceFileExclusively(path, utf8.data(), utf8.length());
}
