/*
 * Builds two semicolon-separated texts: one read row by row from the annual base, one taken from a
 * list already laid out as cells, whose sums are worked out again from the amounts shown.
 * ExportMovements goes from the query to the file by itself, while MonthExportText returns its
 * text and writes nothing. No database exception is caught here, so a read error reaches the
 * caller.
 */
#include "interchange/table_exports.h"

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/wxsqlite3.h>

#include "store/amounts.h"
#include "store/cell_writer.h"
#include "store/text_dates.h"

wxString MovementsExportText(wxSQLite3Database& annualBase)
{
    wxString text;
    wxSQLite3ResultSet rows = annualBase.ExecuteQuery("SELECT * FROM Mouvements");
    const int columns = rows.GetColumnCount();
    // Stays -1 when no column is named Montant, and then no cell is taken for the amount.
    int amount = -1;
    for (int c = 0; c < columns; ++c) {
        const wxString name = rows.GetColumnName(c);
        if (name == "Montant")
            amount = c;
        text += name + ";";
    }
    text += "\r\n";
    while (rows.NextRow()) {
        for (int c = 0; c < columns; ++c) {
            // NULL is tested first, so that neither the money reader nor the text reader meets
            // one; the ';' below is still written and the columns stay lined up.
            if (rows.IsNull(c)) {
            } else if (c == amount) {
                text += SpreadsheetCell(MoneyTextOrBlank(StoredMoney(rows, c), true));
            } else if (rows.GetColumnType(c) == WXSQLITE_TEXT) {
                // Notes, third parties and categories may come from an imported file.
                text += SpreadsheetCell(ProtectedCell(rows.GetAsString(c)));
            } else {
                text += SpreadsheetCell(rows.GetAsString(c));
            }
            text += ";";
        }
        text += "\r\n";
    }
    rows.Finalize();
    return text;
}

GridExportResult ExportMovements(wxSQLite3Database& annualBase, const wxString& folder)
{
    GridExportResult result;
    result.path = wxFileName(folder, kMovementsExportFile).GetFullPath();
    // The text is complete before the file is touched: a read error thrown here leaves the former
    // export as it was.
    const wxString text = MovementsExportText(annualBase);
    result.ok = ReplaceFileWithText(result.path, text);
    if (!result.ok)
        result.error = result.path;
    return result;
}

wxString MovementsExportMessage(const wxString& folder)
{
    // The file name is spelled out in the message, so a change of kMovementsExportFile must be
    // made here and in the translations too.
    wxString message =
        wxGetTranslation("'MouvementsRavelund.txt' is saved in 'P*ath' with the semicolon as separator");
    message.Replace("P*ath", folder);
    return message;
}

wxString MonthExportPath(const wxString& chosen)
{
    return chosen.Contains(".XLS") ? chosen : chosen + ".XLS";
}

namespace {

// A summary line: its label, then the amount in the credit column (7 separators) when it is 0 or
// more, in the debit column (6) when it is negative.
wxString SummaryLine(const wxString& label, Money amount, bool comma)
{
    return label + wxString(';', amount.IsNegative() ? 6 : 7) + MoneyTextOrBlank(amount, comma);
}

} // namespace

wxString MonthExportText(const PrintTable& list, const ListPrintRequest& request, const wxString& accountName,
                         bool comma)
{
    const ListPrintChoice choice = ChooseListRows(list, request);
    const ListAmountColumns amounts = FindListAmountColumns(list);
    const wxString totalsToDate = wxGetTranslation("Totals to-date");
    Money debits, credits;
    for (int row : choice.rows) {
        // Such a row is still written below, but its amounts stay out of the sums. The test is on
        // translated text, so the list must carry the same translation.
        if (list.Cell(row, 1) == totalsToDate)
            continue;
        if (amounts.debit >= 0)
            debits += ReadShownMoney(list.Cell(row, amounts.debit));
        if (amounts.credit >= 0)
            credits += ReadShownMoney(list.Cell(row, amounts.credit));
    }
    // The account's name is the user's own text, which may read as a formula.
    wxString heading = accountName;
    if (request.selected.empty() && request.month > 0 && request.month < static_cast<int>(request.monthNames.size()))
        heading += " " + request.monthNames[request.month] + " " + request.exerciseText;
    wxString text = SpreadsheetCell(heading);
    text += "\r\n" + SummaryLine(wxGetTranslation("Opening balance"), choice.openingBalance, comma) + "\r\n";
    for (size_t c = 0; c < list.titles.size(); ++c)
        text += (c > 0 ? ";" : "") + SpreadsheetCell(list.titles[c]);
    text += "\r\n";
    for (int row : choice.rows) {
        for (size_t c = 0; c < list.titles.size(); ++c)
            text += (c > 0 ? ";" : "") + SpreadsheetCell(list.Cell(row, c));
        text += "\r\n";
    }
    text += wxGetTranslation("Totals") + wxString(';', 6) + MoneyTextOrBlank(debits, comma) + ";" +
            MoneyTextOrBlank(credits, comma) + "\r\n";
    // With an opening balance of 100.00, debits of 30.00 and credits of 50.00, the net is 20.00
    // and the closing balance 120.00, both after seven separators.
    text += SummaryLine("Net", credits - debits, comma) + "\r\n";
    text += SummaryLine(wxGetTranslation("Closing balance"), choice.openingBalance + credits - debits, comma) +
            "\r\n";
    return text;
}

wxString MonthExportMessage(const wxString& path)
{
    wxString message = _("Excel file created: '*'");
    message.Replace("*", path);
    return message;
}

int LatestTransactionMonth(wxSQLite3Database& annualBase)
{
    wxSQLite3ResultSet row =
        annualBase.ExecuteQuery("SELECT DateOperation FROM Mouvements ORDER BY DateOperation DESC LIMIT 1");
    // SQLite sorts NULL last in descending order, so a NULL here means that no row has a date.
    if (!row.NextRow() || row.IsNull(0))
        return 0;
    const int month = StoredDateMonth(row.GetAsString(0)).value_or(0);
    return month >= 1 && month <= 12 ? month : 0;
}
