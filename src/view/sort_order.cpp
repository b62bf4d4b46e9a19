// The ORDER BY tails of the transaction lists, built from fixed tables of column names.
#include "view/sort_order.h"

#include <wx/translation.h>

#include "store/account_types.h"

namespace {

struct SortColumn {
    const char* name;       // the only text pasted into ORDER BY
    bool reversed;          // sorts against the clicked direction
    const char* tieBreaks;
};

// Mouvements, for the transaction lists of every type but "Stocks".
const SortColumn kMovementColumns[] = {
    {"DateOperation", false, ", Montant ASC"},
    {"Instrument", false, ", DateOperation ASC, Montant ASC"},
    {"Tier", false, ", DateOperation ASC, Montant ASC"},
    {"Categorie", false, ", DateOperation ASC, Montant ASC"},
    {"Compte", false, ", DateOperation ASC, Montant ASC"},
    {"Montant", false, ", Tier ASC, DateOperation ASC, Montant ASC"},
    {"Rapprochement", true, ", DateOperation, Montant ASC"},
    {"Note", true, ""},
};

// MouvementsTitres, for the stocks list: its own columns, tie-broken like its default order.
const SortColumn kSecuritiesColumns[] = {
    {"DateOperation", false, ", Titre ASC"},
    {"Compte", false, ", DateOperation ASC, Titre ASC"},
    {"Titre", false, ", DateOperation ASC"},
    {"Nombre", false, ", DateOperation ASC, Titre ASC"},
    {"Cours", false, ", DateOperation ASC, Titre ASC"},
    {"Operation", false, ", DateOperation ASC, Titre ASC"},
    {"CoutTitres", false, ", DateOperation ASC, Titre ASC"},
    {"Frais", false, ", DateOperation ASC, Titre ASC"},
    {"Categorie", false, ", DateOperation ASC, Titre ASC"},
    {"Rapprochement", true, ", DateOperation ASC, Titre ASC"},
    {"Note", true, ""},
};

// The securities headers (untranslated labels) and the MouvementsTitres column of each.
const char* const kSecuritiesHeaders[][2] = {
    {"Transaction date", "DateOperation"},
    {"Account", "Compte"},
    {"Share name", "Titre"},
    {"Quantity", "Nombre"},
    {"Quote", "Cours"},
    {"Operation", "Operation"},
    {"Shares cost", "CoutTitres"},
    {"Fees", "Frais"},
    {"Category", "Categorie"},
    {"Rec", "Rapprochement"},
    {"Note", "Note"},
};

template <size_t N> const SortColumn* Find(const SortColumn (&table)[N], const wxString& column)
{
    for (const SortColumn& entry : table)
        if (column == entry.name)
            return &entry;
    return nullptr;
}

const SortColumn* FindSortColumn(const wxString& accountType, const wxString& column)
{
    return accountType == kStocksType ? Find(kSecuritiesColumns, column) : Find(kMovementColumns, column);
}

} // namespace

wxString BuildSortClause(wxString accountType, wxString column, wxString& direction)
{
    direction = direction == "ASC" ? "DESC" : "ASC";
    const SortColumn* entry = FindSortColumn(accountType, column);
    if (!entry)
        return wxString();
    const wxString own = entry->reversed ? wxString(direction == "DESC" ? "ASC" : "DESC") : direction;
    return " " + wxString(entry->name) + " " + own + entry->tieBreaks;
}

wxString SortColumnOfHeader(const wxArrayString& titles, const wxArrayString& fields, const wxString& accountType,
                            const wxString& header)
{
    if (accountType == kStocksType) {
        // The securities layout writes its Note header untranslated: accept both.
        for (const auto& row : kSecuritiesHeaders)
            if (header == wxGetTranslation(row[0]) || header == row[0])
                return row[1];
        return wxString();
    }
    const int index = titles.Index(header, true);
    if (index == wxNOT_FOUND || static_cast<size_t>(index) >= fields.size())
        return wxString();
    return fields[index];
}

bool ApplyHeaderSort(const wxString& accountType, const wxString& column, wxString& sortColumn,
                     wxString& sortDirection, wxString& orderBy)
{
    if (column.empty() || !FindSortColumn(accountType, column))
        return false;
    if (column != sortColumn) {
        sortColumn = column;
        sortDirection = "DESC";
    }
    orderBy = BuildSortClause(accountType, column, sortDirection);
    return true;
}
