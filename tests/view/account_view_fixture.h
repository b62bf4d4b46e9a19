// An annual base made by the program's own creation in a temp folder, with the account rows the
// account-view tests need.
#pragma once

#include <vector>

#include <gtest/gtest.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include "store/annual_schema.h"
#include "support/temp_folder.h"
#include "view/movement_fixture.h"

// Creates the base file and opens it; the identity translator keeps the terms in English.
inline void CreateAndOpenAnnualBase(wxSQLite3Database& base, const wxString& path)
{
    ASSERT_TRUE(CreateAnnualBase(path, [](const wxString& english) { return english; }));
    base.Open(path, wxString(), WXSQLITE_OPEN_READWRITE);
    // The column the upgrades of later versions add.
    base.ExecuteUpdate("ALTER TABLE ComptesCourants ADD COLUMN Currency TEXT DEFAULT 'EUR'");
}

struct FixtureAccount {
    wxString name;
    long long openingBalance = 0;
    wxString statementDay = "0";
    wxString currency = "EUR";
};

inline void InsertCheckingAccounts(wxSQLite3Database& base, const std::vector<FixtureAccount>& accounts)
{
    wxSQLite3Transaction transaction(&base);
    wxSQLite3Statement insert = base.PrepareStatement(
        "INSERT INTO ComptesCourants (Compte,SoldeInitial,Type,SoldeReel,Modifiable,JourReleve,Currency) "
        "VALUES (?,?,'Checking','Y','Y',?,?)");
    for (const FixtureAccount& account : accounts) {
        insert.Reset();
        insert.Bind(1, account.name);
        insert.Bind(2, wxLongLong(account.openingBalance));
        insert.Bind(3, account.statementDay);
        insert.Bind(4, account.currency);
        insert.ExecuteUpdate();
    }
    transaction.Commit();
}

// Rows of ComptesConsolides as the groups editor writes them: "Name", then "Name:Member".
inline void InsertConsolidatedRows(wxSQLite3Database& base, const std::vector<wxString>& rows)
{
    wxSQLite3Transaction transaction(&base);
    wxSQLite3Statement insert = base.PrepareStatement("INSERT INTO ComptesConsolides (CompteConsolide) VALUES (?)");
    for (const wxString& row : rows) {
        insert.Reset();
        insert.Bind(1, row);
        insert.ExecuteUpdate();
    }
    transaction.Commit();
}

inline FixtureMovement Movement(const wxString& account, const char* date, const char* debitCredit, long long amount,
                                const char* instrument = "Check", const char* mark = "", const char* nature = "")
{
    FixtureMovement m;
    m.account = account;
    m.operationDate = date;
    m.debitCredit = debitCredit;
    m.amount = amount;
    m.instrument = instrument;
    m.mark = mark;
    m.nature = nature;
    return m;
}
