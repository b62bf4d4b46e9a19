// Finding the other side of a transfer by what both rows were written with.
#include "store/transfer_pair.h"

#include <initializer_list>
#include <set>
#include <stdexcept>

#include <wx/wxsqlite3.h>

#include "store/instrument_names.h"
#include "store/money_rows.h"

namespace {

// The next free place is not returned, so callers work it out themselves: three values from 1 fill
// places 1 to 3, the amount takes 4, and the next list starts at 5.
void BindAll(wxSQLite3Statement& statement, int index, std::initializer_list<wxString> values)
{
    for (const wxString& value : values)
        statement.Bind(index++, value);
}

// Transfer instruments and no composite's line: the lines of a composite are no transfer's side.
// A life-insurance contract sends with Advance or Buy up, received as "Transfer received".
const char* const kTransferSide =
    " AND Instrument IN (?, ?, ?, ?) AND COALESCE(Nature, '') NOT IN (?, ?, ?, ?)";

// Counts one side's rows that share the given row's date and amount. FindTransferMirror calls it
// twice, the second time with the accounts swapped and the direction reversed.
int CountAlike(wxSQLite3Database& base, const wxString& table, const wxString& compte, const wxString& tier,
               const TransferRow& row, const wxString& direction)
{
    wxSQLite3Statement query = base.PrepareStatement(
        "SELECT COUNT(*) FROM " + table + " WHERE Compte = ? AND Tier = ? AND DateOperation = ? AND Montant = ? AND "
        "DebitCredit = ?" + kTransferSide);
    BindAll(query, 1, {compte, tier, row.dateOperation.Stored()});
    BindMoney(query, 4, row.montant);
    // Nine values for places 5 to 13: the direction, then the four instruments and the four
    // natures in the order kTransferSide expects. A change to that text must be matched here and
    // in FindTransferMirror.
    BindAll(query, 5, {direction, kTransferSent, kTransferReceived, kAdvance, kBuyUp, kNatureGlobal, kNatureDetail,
                       kNatureMulti, kNatureSplit});
    wxSQLite3ResultSet rows = query.ExecuteQuery();
    return rows.NextRow() ? rows.GetInt(0) : 0;
}

} // namespace

bool IsTransferInstrument(const wxString& instrument)
{
    return instrument == kTransferSent || instrument == kTransferReceived || instrument == kAdvance ||
           instrument == kBuyUp;
}

wxString TransferTable(const wxString& schema, const wxString& table)
{
    // Schema and table names cannot be bound as parameters and are joined into the SQL, so only
    // these fixed spellings pass; the quotes around nextyear are part of the name expected.
    if (schema != "main" && schema != "\"nextyear\"")
        throw std::invalid_argument("not a transfer schema");
    if (table != "Mouvements" && table != "MouvementsEnAttente")
        throw std::invalid_argument("not a transfer table");
    return schema + "." + table;
}

std::optional<TransferRow> ReadTransferRow(wxSQLite3Database& base, const wxString& schema, const wxString& table,
                                           const wxString& ordinal)
{
    wxSQLite3Statement query = base.PrepareStatement(
        "SELECT Ordinal, Compte, Tier, DateOperation, Montant, DebitCredit, Instrument FROM " +
        TransferTable(schema, table) + " WHERE Ordinal = ?");
    query.Bind(1, ordinal);
    wxSQLite3ResultSet rows = query.ExecuteQuery();
    if (!rows.NextRow())
        return std::nullopt;
    // The columns are read by number, so these lines must keep the order of the SELECT list above.
    TransferRow row;
    row.ordinal = rows.GetAsString(0);
    row.compte = rows.GetAsString(1);
    row.tier = rows.GetAsString(2);
    row.dateOperation = RowDay::FromStored(rows.GetAsString(3));
    row.montant = StoredMoney(rows, 4);
    row.debitCredit = rows.GetAsString(5);
    row.instrument = rows.GetAsString(6);
    return row;
}

bool IsTransferRow(wxSQLite3Database& base, const wxString& schema, const TransferRow& row)
{
    // The tests that need no query come first; a row with another instrument or no third party
    // never reaches the base.
    if (!IsTransferInstrument(row.instrument) || row.tier.empty())
        return false;
    // Called only for its check: it throws on an unknown schema before that name is joined into
    // the SQL below. The name it returns is not needed.
    TransferTable(schema, "Mouvements");
    wxSQLite3Statement query =
        base.PrepareStatement("SELECT 1 FROM " + schema + ".ComptesCourants WHERE Compte = ?");
    query.Bind(1, row.tier);
    return query.ExecuteQuery().NextRow();
}

wxString FindTransferMirror(wxSQLite3Database& base, const wxString& schema, const wxString& table,
                            const TransferRow& row)
{
    // A row whose third party is its own account has no other account to search, so it gets no
    // mirror.
    if (!IsTransferRow(base, schema, row) || row.tier == row.compte)
        return wxString();
    const wxString qualified = TransferTable(schema, table);
    const wxString opposite = row.debitCredit == "D" ? "C" : "D";
    const int ownSide = CountAlike(base, qualified, row.compte, row.tier, row, row.debitCredit);
    const int otherSide = CountAlike(base, qualified, row.tier, row.compte, row, opposite);
    // With two alike rows on this side and one on the other, neither of the two gets a mirror, as
    // nothing tells which one it belongs to. With two on each side, or more on the other, the
    // search goes on.
    if (otherSide < ownSide || otherSide == 0)
        return wxString();
    // The nearest Ordinal wins, and the lower one on a tie: for row 10, candidates 9 and 14 give
    // 9, and so do 9 and 11. The accounts are bound swapped, since the other side names this row's
    // account as its third party.
    wxSQLite3Statement query = base.PrepareStatement(
        "SELECT Ordinal FROM " + qualified +
        " WHERE Compte = ? AND Tier = ? AND DateOperation = ? AND Montant = ? AND DebitCredit = ?" + kTransferSide +
        " ORDER BY ABS(Ordinal - ?), Ordinal LIMIT 1");
    BindAll(query, 1, {row.tier, row.compte, row.dateOperation.Stored()});
    BindMoney(query, 4, row.montant);
    // The same nine values as in CountAlike, then the row's own Ordinal at place 14 for the ORDER
    // BY.
    BindAll(query, 5, {opposite, kTransferSent, kTransferReceived, kAdvance, kBuyUp, kNatureGlobal, kNatureDetail,
                       kNatureMulti, kNatureSplit, row.ordinal});
    wxSQLite3ResultSet rows = query.ExecuteQuery();
    return rows.NextRow() ? rows.GetAsString(0) : wxString();
}

wxArrayString WithTransferMirrors(wxSQLite3Database& base, const wxString& table, const wxArrayString& ordinals)
{
    wxArrayString all;
    // Filled with all the given rows before the loop, so a mirror that comes later in the list is
    // not added early and then repeated: 10 and 11, each the other's side, come back as 10, 11.
    std::set<wxString> taken(ordinals.begin(), ordinals.end());
    for (const wxString& ordinal : ordinals) {
        all.push_back(ordinal);
        const std::optional<TransferRow> row = ReadTransferRow(base, "main", table, ordinal);
        if (!row)
            continue;
        const wxString mirror = FindTransferMirror(base, "main", table, *row);
        // insert reports false for a number already in the set, so a mirror found for two given
        // rows is added once.
        if (!mirror.empty() && taken.insert(mirror).second)
            all.push_back(mirror);
    }
    return all;
}
