// Transactions a test seeds into closed bases, each numbered by the general base as the program
// numbers its own and known afterwards by a key: the one table every seeded book is written from.
#pragma once

#include <initializer_list>
#include <map>
#include <utility>

#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include "store/movement_rows.h"
#include "support/values.h"

// A transaction on that date, paid by check unless said, posted unless its table is the pending one
// ("MouvementsEnAttente"). Its texts are UTF-8, whatever the test's locale.
struct SeededRow {
    const char* account;
    wxString date;
    const char* direction;
    const char* cents;
    const char* tier;
    const char* category;
    const char* mark;
    const char* note;
    const char* nature;
    const char* noteDetail;
    const char* instrument = "Check";
    const char* table = "Mouvements";
};

// A table of rows, each under its key, seeded in its order.
using KeyedRows = std::initializer_list<std::pair<const char*, SeededRow>>;

// The number each seeded row was given, by its key.
using SeededOrdinals = std::map<wxString, wxString>;

// The row written under the number the test gave it, for a book whose numbers the test sets itself
// (a base seeded without its general base, or rows whose numbers tell their order).
inline void SeedNumberedMovement(wxSQLite3Database& annual, const wxString& ordinal, const SeededRow& row)
{
    const auto text = [](const char* utf8) { return wxString::FromUTF8(utf8); };
    ExecuteMovementInsert(annual, BuildMouvementInsert(text(row.table), ordinal, text(row.account),
                                                       RowDay::FromStored(row.date), RowDay::FromStored(row.date),
                                                       text(row.instrument), text(row.tier), text(row.direction),
                                                       CentsOf(row.cents), text(row.category), text(row.mark),
                                                       text(row.note), 0, text(row.nature), text(row.noteDetail)));
}

// A table of rows each written under its key as its number, in its order.
inline void SeedNumberedMovements(wxSQLite3Database& annual, KeyedRows rows)
{
    for (const auto& [ordinal, row] : rows)
        SeedNumberedMovement(annual, ordinal, row);
}

// The row numbered by the general base, for a test that never looks it up again; its number returned.
inline wxString SeedMovement(wxSQLite3Database& annual, wxSQLite3Database& general, const SeededRow& row)
{
    const wxString ordinal = NextOrdinal(general);
    SeedNumberedMovement(annual, ordinal, row);
    return ordinal;
}

inline void SeedMovement(wxSQLite3Database& annual, wxSQLite3Database& general, const char* key, const SeededRow& row,
                         SeededOrdinals& ordinals)
{
    ordinals[key] = SeedMovement(annual, general, row);
}

inline void SeedMovements(wxSQLite3Database& annual, wxSQLite3Database& general, KeyedRows rows,
                          SeededOrdinals& ordinals)
{
    for (const auto& [key, row] : rows)
        SeedMovement(annual, general, key, row, ordinals);
}
