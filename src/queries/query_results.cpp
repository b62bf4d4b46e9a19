// Totals of selected result rows and the export of the result list.
#include "queries/query_results.h"

#include <wx/ffile.h>
#include <wx/filename.h>

#include "actions/transaction_removal.h"
#include "store/cell_writer.h"
#include "store/exclusive_file.h"
#include "view/transaction_list_fill.h"
#include "view/transaction_rows.h"

namespace {

// Builds one line of the export. The separator goes before each cell but the first, so three cells
// give two ';' and columns keep their place.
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
        // The list's summary rows are known only by the text in their date cell, so the labels
        // passed in must be exactly those the list displays.
        if (row.greyed || row.dateAsShown == totalsLabel || row.dateAsShown == netLabel)
            continue;
        // A row counts on one side only: the credit cell is read just when the debit cell is
        // empty.
        if (!row.debitAsShown.empty())
            totals.debits += ReadShownMoney(row.debitAsShown);
        else
            totals.credits += ReadShownMoney(row.creditAsShown);
    }
    return totals;
}

wxString TotalizeText(const wxString& format, const SelectedTotals& totals, const ShownFormat& shown)
{
    // The list window's Totalize fills the same three figures; its format writes "%02ld".
    wxString shared = format;
    // Replace changes every occurrence, so all three figures are converted. Both forms print the
    // cents with two digits, 5 as "05".
    shared.Replace("%ld,%.2ld", "%ld,%02ld");
    return TotalizeMessage(shared, SelectionSums{totals.debits, totals.credits}, shown);
}

wxString ExportPath(const wxString& chosen)
{
    // The test looks anywhere in the path and at capitals only: "report" becomes "report.XLS", and
    // "report.xls" becomes "report.xls.XLS".
    return chosen.Contains(".XLS") ? chosen : chosen + ".XLS";
}

std::vector<wxArrayString> QueryExportRows(const TransactionRows& rows, int columnCount)
{
    std::vector<wxArrayString> cells;
    for (long row = 0; row < rows.GetItemCount(); ++row) {
        // A composite's summary is recognised by its text colour alone, so the fill of the list
        // must go on using this same constant for it.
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
    // The buffer is held in a variable so that data() stays valid during the write. Its length is
    // in bytes, not characters: "é" counts as two.
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return ReplaceFileExclusively(path, utf8.data(), utf8.length());
}
