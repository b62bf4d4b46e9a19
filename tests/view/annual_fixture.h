// An annual base made as the program makes it, in a temp folder, with a few accounts, for the
// balance and cut-off tests.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include "store/annual_schema.h"
#include "support/temp_folder.h"
#include "view/movement_fixture.h"

// Test sources are UTF-8; a plain literal would go through the C locale.
inline wxString Utf8(const char* text)
{
    return wxString::FromUTF8(text);
}

// GoogleTest makes a new object of this class for each test, so rows inserted by one test cannot
// reach another.
class AnnualBaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const wxString file = folder_.File("Ravelund2026.db");
        // A failed assertion returns from SetUp and GoogleTest then skips the test body, so no
        // test runs on a base that was not created.
        ASSERT_TRUE(CreateAnnualBase(file, [](const wxString& english) { return english; }));
        base_.Open(file);
    }

    // Adds the account to TousLesComptes, then to ComptesCourants unless its type has no row
    // there.
    void AddAccount(const wxString& name, const wxString& type, long long openingBalance = 0,
                    const wxString& realBalances = "Y")
    {
        wxSQLite3Statement all = base_.PrepareStatement("INSERT INTO TousLesComptes (Compte, Type, Rank) VALUES (?,?,1)");
        all.Bind(1, name);
        all.Bind(2, type);
        all.ExecuteUpdate();
        // For these two types openingBalance and realBalances are ignored, since the row that
        // would hold them is not written.
        if (type == "Stocks" || type == "Consolidation")
            return;
        wxSQLite3Statement current = base_.PrepareStatement(
            "INSERT INTO ComptesCourants (Compte, SoldeInitial, CardCutoffDay, CardDebitDay, Type, Etablissement, "
            "SoldeReel, Modifiable, JourReleve) VALUES (?,?,'25','99',?,'Banque Sud',?,'Y','12')");
        current.Bind(1, name);
        current.Bind(2, wxLongLong(openingBalance));
        current.Bind(3, type);
        current.Bind(4, realBalances);
        current.ExecuteUpdate();
    }

    // The Ordinals of a table, or of one account's rows in it, ascending.
    std::vector<long long> Ordinals(const wxString& table, const wxString& account = wxString())
    {
        // The table name is joined into the SQL because a name cannot be bound, so it must come
        // from the test itself; the account is bound.
        std::vector<long long> ordinals;
        wxSQLite3Statement query = base_.PrepareStatement(
            "SELECT Ordinal FROM " + table + (account.empty() ? wxString() : wxString(" WHERE Compte = ?")) +
            " ORDER BY Ordinal");
        // The placeholder exists only when an account is given, so binding without one would fail.
        if (!account.empty())
            query.Bind(1, account);
        wxSQLite3ResultSet rows = query.ExecuteQuery();
        while (rows.NextRow())
            ordinals.push_back(rows.GetInt64(0).GetValue());
        return ordinals;
    }

    // Declared before base_ so that it is destroyed after it: the database is closed before the
    // folder object goes.
    TempFolder folder_;
    wxSQLite3Database base_;
};

// The caller picks the ordinal, so that a test can name the row it expects. Third party and
// category are fixed.
inline FixtureMovement Movement(long long ordinal, const wxString& account, const char* date, const char* debitCredit,
                                long long amount, const char* mark = "", const char* nature = "")
{
    FixtureMovement m;
    m.ordinal = ordinal;
    m.account = account;
    m.operationDate = date;
    m.debitCredit = debitCredit;
    m.amount = amount;
    m.mark = mark;
    m.nature = nature;
    m.thirdParty = "Tiers";
    m.category = "Divers";
    return m;
}
