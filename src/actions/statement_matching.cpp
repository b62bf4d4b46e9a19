// Ticking the transactions a bank statement names, and saving the matching grid.
#include "actions/statement_matching.h"

#include <set>

#include <wx/file.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/translation.h>
#include <wx/wxsqlite3.h>

#include "store/cell_writer.h"
#include "store/exclusive_file.h"
#include "store/base_transaction.h"
#include "store/plain_text.h"
#include "store/text_dates.h"

namespace {

// The day and the month of a statement's "DD.MM" as IsDayMonth accepts it, the month of two digits
// as the stored dates write it: a month written " 3" or "+3" never matched a stored date.
bool ReadStatementDay(const wxString& text, long& day, long& month)
{
    const auto digit = [&text](size_t at) { return at < text.length() && text[at] >= '0' && text[at] <= '9'; };
    if (!text.Mid(0, 2).ToLong(&day, 10) || !digit(3) || !digit(4))
        return false;
    month = (text[3].GetValue() - '0') * 10 + (text[4].GetValue() - '0');
    return true;
}

} // namespace

int StatementYear(int startYear, int endYear, int exerciseStartMonth, long month)
{
    if (startYear == 0)
        return 0;
    if (startYear == endYear)
        return startYear;
    return month >= exerciseStartMonth ? startYear : endYear;
}

void MatchStatementRows(wxSQLite3Database& base, const wxString& account, int startYear, int endYear,
                        int exerciseStartMonth, std::vector<StatementRow>& rows)
{
    try {
        BaseTransaction transaction(base);
        base.ExecuteUpdate("CREATE INDEX IF NOT EXISTS MouvementsCompteMontant ON Mouvements (Compte, Montant)");
        wxSQLite3Statement select = base.PrepareStatement(
            "SELECT Ordinal,Rapprochement FROM Mouvements WHERE Compte = ? AND (DateOperation BETWEEN ? AND ?) "
            "AND Montant = ? and DebitCredit = ? ORDER BY Ordinal");
        wxSQLite3Statement update = base.PrepareStatement("UPDATE Mouvements SET Rapprochement='r' WHERE Ordinal=?");
        std::set<wxLongLong> taken;
        for (StatementRow& row : rows) {
            row.mark.clear();
            if (!row.cents)
                continue;
            long day = 0;
            long month = 0;
            if (!ReadStatementDay(row.dateAsWritten, day, month))
                continue;
            const int year = StatementYear(startYear, endYear, exerciseStartMonth, month);
            if (year == 0)
                continue;
            // Bounds of the stored form, a day either side: the 1st's lower one is the day 00.
            select.Reset();
            select.Bind(1, account);
            select.Bind(2, StoredDate(CivilDate{year, static_cast<int>(month), static_cast<int>(day) - 1}));
            select.Bind(3, StoredDate(CivilDate{year, static_cast<int>(month), static_cast<int>(day) + 1}));
            BindMoney(select, 4, *row.cents);
            select.Bind(5, row.Direction());
            wxSQLite3ResultSet found = select.ExecuteQuery();
            while (found.NextRow()) {
                const wxLongLong ordinal = found.GetInt64(0);
                if (taken.count(ordinal))
                    continue;
                taken.insert(ordinal);
                // A row already on a validated statement ('R' and its number) keeps its mark.
                const wxString stored = found.GetAsString(1);
                if (stored != "r" && !stored.StartsWith("R")) {
                    update.Reset();
                    update.Bind(1, ordinal);
                    update.ExecuteUpdate();
                }
                row.mark = "r";
                break;
            }
        }
        select.Finalize();
        update.Finalize();
        transaction.Commit();
    } catch (...) {
        for (StatementRow& row : rows)
            row.mark.clear();
        throw;
    }
}

wxArrayString StatementGridLabels()
{
    wxArrayString labels;
    // "Tiers" and "Rap" are the grid's fixed headings; the others are the interface's words.
    for (const wxString& label : {_("Date"), wxString("Tiers"), _("Instrument"), _("Debit"), _("Credit"), wxString("Rap")})
        labels.push_back(label);
    return labels;
}

wxString ResultsLine(const wxArrayString& cells)
{
    wxString line;
    for (size_t i = 0; i < cells.size(); ++i) {
        // Every cell comes from the bank's file: its texts are protected, its plain amounts stay numbers.
        if (i > 0)
            line += ';';
        line += SpreadsheetCell(cells[i]);
    }
    return line;
}

bool AppendStatementResults(const wxString& path, const std::vector<wxArrayString>& rows)
{
    wxLogNull quiet; // the caller reports a failure in its own words
    // Opened before it is looked at: a FIFO put there never blocks the window.
    std::string kept;
    if (!ReadKeptFile(path, kept))
        return false;
    wxString text = DecodeStatementText(kept);
    if (!text.empty() && text.Last() != '\n' && text.Last() != '\r')
        text += "\r\n";
    text += ResultsLine(StatementGridLabels()) + "\r\n";
    for (const wxArrayString& row : rows)
        text += ResultsLine(row) + "\r\n";
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return ReplaceFileExclusively(path, utf8.data(), utf8.length());
}

wxString StatementResultsPath(const wxString& dataFolder, const wxString& yearText)
{
    return dataFolder + "ExcelDir/Rapprochement-" + yearText + ".csv";
}
