// The movement tables of an annual base in a temp base, and rows for them, for the list tests.
// The one place that makes these tables: switch it to the annual base creation when that lands.
#pragma once

#include <vector>

#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include "store/civil_dates.h"

// The day the list tests take for today.
inline const wxString kToday = "2026-06-15";
inline const CivilDate kTodayDay{2026, 6, 15};

// Both tables as an annual base declares them.
inline void CreateMovementTables(wxSQLite3Database& base)
{
    base.ExecuteUpdate(
        "CREATE TABLE Mouvements (Ordinal INTEGER PRIMARY KEY, Compte TEXT, DateComptabilisation DATE, "
        "DateOperation DATE, Instrument TEXT, Tier TEXT, DebitCredit TEXT, Montant INT, Categorie TEXT, "
        "Rapprochement TEXT, Note TEXT, Nature TEXT, NumGrandLivre INT, NoteDetail TEXT, "
        "ReportDateOp TEXT DEFAULT '')");
    base.ExecuteUpdate(
        "CREATE TABLE MouvementsEnAttente (Ordinal INTEGER PRIMARY KEY, Compte TEXT, DateComptabilisation DATE, "
        "DateOperation DATE, Instrument TEXT, Tier TEXT, DebitCredit TEXT, Montant INT, Categorie TEXT, "
        "Rapprochement TEXT, Note TEXT, Nature TEXT, NumGrandLivre INT, NoteDetail TEXT)");
}

struct FixtureMovement {
    long long ordinal = 0;
    wxString account = "Courant";
    wxString accountingDate;  // the operation date when empty
    wxString operationDate;
    wxString instrument = "Check";
    wxString thirdParty;
    wxString debitCredit = "D";
    long long amount = 0;
    wxString category;
    wxString mark;
    wxString note;
    wxString nature;
};

// Writes the rows in one transaction; an ordinal of 0 lets SQLite number the row.
inline void InsertMovements(wxSQLite3Database& base, const std::vector<FixtureMovement>& movements,
                            const wxString& table = "Mouvements")
{
    wxSQLite3Transaction transaction(&base);
    wxSQLite3Statement insert = base.PrepareStatement(
        "INSERT INTO " + table +
        " (Ordinal,Compte,DateComptabilisation,DateOperation,Instrument,Tier,DebitCredit,Montant,Categorie,"
        "Rapprochement,Note,Nature,NumGrandLivre,NoteDetail) VALUES (?,?,?,?,?,?,?,?,?,?,?,?,0,'')");
    for (const FixtureMovement& m : movements) {
        insert.Reset();
        if (m.ordinal > 0)
            insert.Bind(1, wxLongLong(m.ordinal));
        else
            insert.BindNull(1);
        insert.Bind(2, m.account);
        insert.Bind(3, m.accountingDate.empty() ? m.operationDate : m.accountingDate);
        insert.Bind(4, m.operationDate);
        insert.Bind(5, m.instrument);
        insert.Bind(6, m.thirdParty);
        insert.Bind(7, m.debitCredit);
        insert.Bind(8, wxLongLong(m.amount));
        insert.Bind(9, m.category);
        insert.Bind(10, m.mark);
        insert.Bind(11, m.note);
        insert.Bind(12, m.nature);
        insert.ExecuteUpdate();
    }
    transaction.Commit();
}

// The account's rows in the account view's default order, all columns, Detail rows included.
inline wxSQLite3ResultSet QueryAccountMovements(wxSQLite3Database& base, const wxString& account)
{
    wxSQLite3Statement query = base.PrepareStatement(
        "SELECT * FROM Mouvements WHERE Compte = ? ORDER BY DateOperation ASC, DebitCredit ASC, Montant ASC");
    query.Bind(1, account);
    return query.ExecuteQuery();
}
