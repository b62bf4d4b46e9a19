// Exercise bases holding only what the shares history reads, in a temp folder.
#pragma once

#include <gtest/gtest.h>

#include <wx/arrstr.h>
#include <wx/wxsqlite3.h>

#include "support/temp_folder.h"

// Writes small SQLite bases to a temp folder, one for each AddBase call, and fills them from
// HistoryMovement rows. The connection is local to the call, so the file is closed on return and
// can be opened afresh by its path. The fixture gathers these paths in files, in the order of the
// calls.
struct HistoryMovement {
    const char* account;
    const char* date;
    const char* operation;
    const char* share;
    long quantity;
    const char* cost; // nullptr: NULL
    const char* fees;
    const char* note = "";
};

class HistoryBases : public ::testing::Test {
protected:
    // Creates base word + year + ".db" with the stocks accounts and the rows, in that order.
    wxString AddBase(const wxString& year, const std::vector<const char*>& stockAccounts,
                     const std::vector<HistoryMovement>& movements)
    {
        const wxString file = folder.File("Ravelund" + year + ".db");
        wxSQLite3Database base;
        base.Open(file);
        base.ExecuteUpdate("CREATE TABLE MouvementsTitres (Ordinal INTEGER PRIMARY KEY, Compte TEXT, "
                           "DateOperation DATE, Operation TEXT, Titre TEXT, Nombre INT, CoutTitres INT, Frais INT, "
                           "Cours DOUBLE, Categorie TEXT, Rapprochement TEXT, Note TEXT, Dividends INT)");
        base.ExecuteUpdate("CREATE TABLE TousLesComptes (Compte TEXT, Type TEXT, Rank INT)");
        // A row of another type than 'Stocks', so that a reader has to select the accounts by
        // Type.
        base.ExecuteUpdate("INSERT INTO TousLesComptes VALUES ('Checking', 'Checking', 1)");
        for (const char* account : stockAccounts) {
            wxSQLite3Statement insert = base.PrepareStatement("INSERT INTO TousLesComptes VALUES (?, 'Stocks', 2)");
            insert.Bind(1, wxString::FromUTF8(account));
            insert.ExecuteUpdate();
        }
        base.Begin();
        for (const HistoryMovement& m : movements) {
            // Ordinal is left to SQLite, which numbers the rows 1, 2, 3 in the order of movements;
            // Dividends stays NULL.
            wxSQLite3Statement insert = base.PrepareStatement(
                "INSERT INTO MouvementsTitres (Compte, DateOperation, Operation, Titre, Nombre, CoutTitres, Frais, "
                "Cours, Categorie, Rapprochement, Note) VALUES (?, ?, ?, ?, ?, ?, ?, 12.5, 'Investment', '', ?)");
            insert.Bind(1, wxString::FromUTF8(m.account));
            insert.Bind(2, m.date);
            insert.Bind(3, m.operation);
            insert.Bind(4, wxString::FromUTF8(m.share));
            insert.Bind(5, static_cast<int>(m.quantity));
            // Bound as text: the INT column turns a whole number such as "1250" into an integer. A
            // nullptr is stored as NULL, which is not the same as "0".
            if (m.cost) insert.Bind(6, m.cost); else insert.BindNull(6);
            if (m.fees) insert.Bind(7, m.fees); else insert.BindNull(7);
            insert.Bind(8, wxString::FromUTF8(m.note));
            insert.ExecuteUpdate();
        }
        base.Commit();
        // Reached only after the commit, so a base whose creation threw is not listed.
        files.push_back(file);
        return file;
    }

    TempFolder folder;
    wxArrayString files;
};
