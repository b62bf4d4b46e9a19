#include "reports/general_ledger.h"

#include <algorithm>

#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/wxsqlite3.h>

#include "store/amounts.h"
#include "store/data_folder.h"

wxString LedgerStartBound(const wxString& year, int month)
{
    return wxString::Format("%s-%02d-00", year, month);
}

wxString LedgerEndBound(const wxString& year, int month)
{
    return wxString::Format("%s-%02d-32", year, month);
}

wxArrayString LedgerBaseFiles(const wxArrayString& baseFiles, const wxString& baseWord, const wxString& startBound,
                              const wxString& endBound)
{
    wxArrayString found;
    const wxString firstYear = startBound.Left(4);
    const wxString lastYear = endBound.Left(4);
    for (const wxString& file : baseFiles) {
        const wxArrayString texts = YearTextsOfBaseFiles(wxArrayString(1, &file), baseWord);
        if (texts.empty())
            continue;
        // "2026" spans 2026; "2025-2026" spans 2025 to 2026.
        if (texts[0].Left(4) <= lastYear && texts[0].Right(4) >= firstYear)
            found.push_back(file);
    }
    return found;
}

namespace {

// A new line at the end. Growing swaps the texts into the larger block instead of copying them.
LedgerLine& AddLine(std::vector<LedgerLine>& lines)
{
    if (lines.size() == lines.capacity()) {
        std::vector<LedgerLine> larger;
        larger.reserve(std::max<size_t>(1024, 2 * lines.capacity()));
        for (LedgerLine& line : lines) {
            LedgerLine& moved = larger.emplace_back();
            for (int c = 0; c < kLedgerColumns; ++c)
                moved[c].swap(line[c]);
        }
        lines.swap(larger);
    }
    return lines.emplace_back();
}

} // namespace

GeneralLedger BuildGeneralLedger(const wxArrayString& baseFiles, const wxString& startBound, const wxString& endBound)
{
    GeneralLedger ledger;
    if (baseFiles.empty()) {
        ledger.error = wxGetTranslation("No exercise base holds this period.");
        return ledger;
    }
    // Per line: its amount, negative for a debit.
    std::vector<int64_t> amounts;
    for (const wxString& file : baseFiles) {
        if (!wxFileName::FileExists(file)) {
            ledger.error = file;
            return ledger;
        }
        wxSQLite3Database base;
        base.Open(file, wxEmptyString, WXSQLITE_OPEN_READONLY);
        // A NULL Nature is no summary row either.
        wxSQLite3Statement query = base.PrepareStatement(
            "SELECT Compte, Ordinal, DateOperation, Note, NumGrandLivre, Categorie, Tier, DebitCredit, Montant "
            "FROM Mouvements WHERE IFNULL(Nature, '') != 'Global' AND DateOperation BETWEEN ? AND ? "
            "ORDER BY Compte, DateOperation,Categorie ASC");
        query.Bind(1, startBound);
        query.Bind(2, endBound);
        wxSQLite3ResultSet rows = query.ExecuteQuery();
        while (rows.NextRow()) {
            LedgerLine& cells = AddLine(ledger.lines);
            cells[0] = rows.GetAsString(0);
            cells[1] = rows.GetAsString(1);
            cells[3] = rows.GetAsString(2);
            cells[4] = rows.GetAsString(3);
            cells[5] = rows.GetAsString(4);
            if (cells[5] == "0")
                cells[5].clear();
            cells[6] = rows.GetAsString(5);
            cells[7] = rows.GetAsString(6);
            const bool debit = rows.GetAsString(7) == "D";
            const int64_t cents = rows.IsNull(8) ? 0 : rows.GetInt64(8).GetValue();
            cells[debit ? 8 : 9] = InsertDecimalSeparator(rows.GetAsString(8), true);
            amounts.push_back(debit ? -cents : cents);
        }
        rows.Finalize();
        query.Finalize();
        base.Close();
    }
    if (baseFiles.size() > 1) {
        // Each base comes in order; the bases together are put in order again.
        std::vector<size_t> order(amounts.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = i;
        const std::vector<LedgerLine>& lines = ledger.lines;
        std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
            if (lines[a][0] != lines[b][0])
                return lines[a][0] < lines[b][0];
            if (lines[a][3] != lines[b][3])
                return lines[a][3] < lines[b][3];
            return lines[a][6] < lines[b][6];
        });
        std::vector<LedgerLine> sorted;
        sorted.reserve(order.size() + 1);
        std::vector<int64_t> sortedAmounts;
        sortedAmounts.reserve(order.size());
        for (size_t i : order) {
            sorted.push_back(lines[i]);
            sortedAmounts.push_back(amounts[i]);
        }
        ledger.lines.swap(sorted);
        amounts.swap(sortedAmounts);
    }
    int64_t balance = 0;
    for (size_t i = 0; i < amounts.size(); ++i) {
        if (amounts[i] < 0)
            ledger.debitTotal -= amounts[i];
        else
            ledger.creditTotal += amounts[i];
        balance += amounts[i];
        ledger.lines[i][10] = FormatAmount(balance, true);
    }
    LedgerLine& totals = AddLine(ledger.lines);
    totals[8] = FormatAmount(ledger.debitTotal, true);
    totals[9] = FormatAmount(ledger.creditTotal, true);
    totals[10] = FormatAmount(balance, true);
    ledger.ok = true;
    return ledger;
}
