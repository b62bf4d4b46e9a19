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

struct Entry {
    LedgerLine cells;
    bool debit = false;
    int64_t cents = 0;
};

} // namespace

GeneralLedger BuildGeneralLedger(const wxArrayString& baseFiles, const wxString& startBound, const wxString& endBound)
{
    GeneralLedger ledger;
    if (baseFiles.empty()) {
        ledger.error = wxGetTranslation("No exercise base holds this period.");
        return ledger;
    }
    std::vector<Entry> entries;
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
            Entry entry;
            LedgerLine& cells = entry.cells;
            cells[0] = rows.GetAsString(0);
            cells[1] = rows.GetAsString(1);
            cells[3] = rows.GetAsString(2);
            cells[4] = rows.GetAsString(3);
            const wxString piece = rows.GetAsString(4);
            cells[5] = piece == "0" ? wxString() : piece;
            cells[6] = rows.GetAsString(5);
            cells[7] = rows.GetAsString(6);
            entry.debit = rows.GetAsString(7) == "D";
            entry.cents = rows.IsNull(8) ? 0 : rows.GetInt64(8).GetValue();
            cells[entry.debit ? 8 : 9] = InsertDecimalSeparator(rows.GetAsString(8), true);
            entries.push_back(std::move(entry));
        }
        rows.Finalize();
        query.Finalize();
        base.Close();
    }
    if (baseFiles.size() > 1)
        std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
            if (a.cells[0] != b.cells[0])
                return a.cells[0] < b.cells[0];
            if (a.cells[3] != b.cells[3])
                return a.cells[3] < b.cells[3];
            return a.cells[6] < b.cells[6];
        });
    int64_t balance = 0;
    ledger.lines.reserve(entries.size() + 1);
    for (Entry& entry : entries) {
        if (entry.debit) {
            ledger.debitTotal += entry.cents;
            balance -= entry.cents;
        } else {
            ledger.creditTotal += entry.cents;
            balance += entry.cents;
        }
        entry.cells[10] = FormatAmount(balance, true);
        ledger.lines.push_back(std::move(entry.cells));
    }
    LedgerLine totals;
    totals[8] = FormatAmount(ledger.debitTotal, true);
    totals[9] = FormatAmount(ledger.creditTotal, true);
    totals[10] = FormatAmount(balance, true);
    ledger.lines.push_back(totals);
    ledger.ok = true;
    return ledger;
}
