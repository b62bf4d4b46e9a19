// An account's new name reaching every table of one annual base that names it.
#include "store/account_rename.h"

#include <initializer_list>

#include <wx/wxsqlite3.h>

#include "store/movement_rows.h"

namespace {

int Run(wxSQLite3Database& base, const wxString& sql, std::initializer_list<wxString> values)
{
    wxSQLite3Statement statement = base.PrepareStatement(sql);
    int index = 1;
    for (const wxString& value : values)
        statement.Bind(index++, value);
    return statement.ExecuteUpdate();
}

// Another exercise's base may be older than the displayed one: what its level lacks holds no name.
bool Has(wxSQLite3Database& base, const char* table, const char* column)
{
    return base.TableExists(table) && ColumnExists(base, table, column);
}

} // namespace

bool HoldsAccount(wxSQLite3Database& base, const wxString& name)
{
    wxSQLite3Statement query = base.PrepareStatement(
        "SELECT 1 FROM TousLesComptes WHERE Compte = ?1 UNION ALL SELECT 1 FROM ComptesCourants WHERE Compte = ?1 "
        "UNION ALL SELECT 1 FROM ComptesTitres WHERE Compte = ?1");
    query.Bind(1, name);
    return query.ExecuteQuery().NextRow();
}

void RenameAccountReferences(wxSQLite3Database& base, const wxString& oldName, const wxString& newName)
{
    for (const char* table : {"Mouvements", "MouvementsEnAttente", "MouvementsTitres", "Budget", "CartesDeCredit",
                              "PresentationReleve"})
        if (Has(base, table, "Compte"))
            Run(base, wxString("UPDATE ") + table + " SET Compte = ? WHERE Compte = ?", {newName, oldName});
    if (Has(base, "ComptesTitres", "CompteAssocie"))
        Run(base, "UPDATE ComptesTitres SET CompteAssocie = ? WHERE CompteAssocie = ?", {newName, oldName});
    // Member rows "group:member" of account groups and consolidated accounts.
    for (const char* groups : {"CompositeAccounts|CompositeAccount", "ComptesConsolides|CompteConsolide"}) {
        const wxString table = wxString(groups).BeforeFirst('|');
        const wxString column = wxString(groups).AfterFirst('|');
        if (!Has(base, table.c_str(), column.c_str()))
            continue;
        Run(base,
            "UPDATE " + table + " SET " + column + " = substr(" + column + ", 1, instr(" + column + ", ':')) || ? WHERE instr(" +
                column + ", ':') > 0 AND substr(" + column + ", instr(" + column + ", ':') + 1) = ?",
            {newName, oldName});
    }
    // Transfers (a life-insurance contract's Advance and Buy up among them) and the cash rows of
    // share trades name the other account as their third party; so do the prototypes of transfers.
    const char* const named[] = {"Mouvements", "MouvementsEnAttente", "MouvementsType"};
    for (const char* table : named)
        if (Has(base, table, "Tier") && Has(base, table, "Instrument"))
            Run(base,
                wxString("UPDATE ") + table +
                    " SET Tier = ? WHERE Tier = ? AND Instrument IN ('Transfer sent', 'Transfer received', 'Advance', "
                    "'Buy up')",
                {newName, oldName});
    // The third party the account's name made goes with it, unless a row still names it (a payee
    // that happens to bear the name): the list of third parties, and the next exercise built from
    // it, then offer the account under its new name only.
    for (const char* table : named) {
        if (!Has(base, table, "Tier"))
            continue;
        wxSQLite3Statement used = base.PrepareStatement(wxString("SELECT 1 FROM ") + table + " WHERE Tier = ? LIMIT 1");
        used.Bind(1, oldName);
        if (used.ExecuteQuery().NextRow())
            return;
    }
    for (const char* table : {"Tiers", "MostUsedTiers"}) {
        if (!Has(base, table, "Tier"))
            continue;
        Run(base,
            wxString("UPDATE ") + table + " SET Tier = ? WHERE Tier = ? AND NOT EXISTS (SELECT 1 FROM " + table +
                " WHERE Tier = ?1)",
            {newName, oldName});
        Run(base, wxString("DELETE FROM ") + table + " WHERE Tier = ?", {oldName});
    }
}

void RenameAccountInBase(wxSQLite3Database& base, const wxString& oldName, const wxString& newName)
{
    // The name alone changes: the rank, the account's place in the order, stays.
    for (const char* table : {"ComptesCourants", "ComptesTitres", "TousLesComptes"})
        Run(base, wxString("UPDATE ") + table + " SET Compte = ? WHERE Compte = ?", {newName, oldName});
    RenameAccountReferences(base, oldName, newName);
}
