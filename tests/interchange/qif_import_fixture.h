// A data folder with a general base and the annual bases 2023 to 2025 (2025 displayed), for the
// QIF import tests.
#pragma once

#include <gtest/gtest.h>

#include <map>

#include <wx/filefn.h>
#include <wx/wxsqlite3.h>

#include "interchange/qif_import.h"
#include "store/annual_schema.h"
#include "store/annual_upgrade.h"
#include "store/general_base.h"
#include "support/temp_folder.h"

// Builds the books a QIF import works on and gives tests the means to prepare, import and read
// back. SetUp makes the general base, then creates and upgrades each annual base, and leaves 2025
// open as the displayed one. The helpers that change or query a year open a connection of their
// own for that call, so they work on any year whose base exists. Import checks the text, builds a
// request around the open bases and runs it; tests fill answers beforehand and can read asked
// afterwards.
class QifImportFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(OpenOrCreateGeneralBase(general, folder.Path(), "Ravelund").ok);
        for (const char* year : {"2023", "2024", "2025"}) {
            const wxString path = File(year);
            ASSERT_TRUE(CreateAnnualBase(path));
            wxSQLite3Database base;
            AnnualUpgradeContext context = Upgrade();
            ASSERT_TRUE(InitDB(context, path, base));
            base.Close();
        }
        displayed.Open(File("2025"), wxEmptyString, WXSQLITE_OPEN_READWRITE);
    }

    // Used both for the bases made in SetUp and in each request, so a base made during an import
    // is upgraded with the same settings.
    AnnualUpgradeContext Upgrade()
    {
        AnnualUpgradeContext context;
        context.programVersion = "2.2143";
        context.generalBaseFile = folder.File("Ravelund.db");
        context.baseWord = "Ravelund";
        context.principalCurrency = "EUR";
        return context;
    }

    wxString File(const wxString& year) const { return folder.File("Ravelund" + year + ".db"); }

    void Exec(const wxString& year, const wxString& sql)
    {
        wxSQLite3Database base;
        // The flags leave out creation, so a year without a base makes the open throw instead of
        // producing an empty file.
        base.Open(File(year), wxEmptyString, WXSQLITE_OPEN_READWRITE);
        base.ExecuteUpdate(sql);
        base.Close();
    }

    // The opening is in hundredths, so 50000 stands for 500.00. The account goes into both
    // ComptesCourants and TousLesComptes, with the same rank, type and currency.
    void AddAccount(const wxString& year, const wxString& account, long long opening, int rank = 1)
    {
        wxSQLite3Database base;
        base.Open(File(year), wxEmptyString, WXSQLITE_OPEN_READWRITE);
        wxSQLite3Statement insert = base.PrepareStatement(
            "INSERT INTO ComptesCourants (Compte, SoldeInitial, Rank, Type, Currency) VALUES (?, ?, ?, 'Checking', 'USD')");
        insert.Bind(1, account);
        // wxLongLong selects the 64-bit overload of Bind.
        insert.Bind(2, wxLongLong(opening));
        insert.Bind(3, rank);
        insert.ExecuteUpdate();
        wxSQLite3Statement list =
            base.PrepareStatement("INSERT INTO TousLesComptes (Compte, Type, Rank, Currency) VALUES (?, 'Checking', ?, 'USD')");
        list.Bind(1, account);
        list.Bind(2, rank);
        list.ExecuteUpdate();
        base.Close();
    }

    // What a year's base holds of account Bank: "year:opening>closing", or "year:-" without it.
    wxString Holding(const char* year)
    {
        // The file is looked for first because Rows opens read-only and would throw on a missing
        // base.
        if (!wxFileExists(File(year)) ||
            Rows(year, "SELECT COUNT(*) FROM ComptesCourants WHERE Compte = 'Bank'") == "0")
            return wxString(year) + ":-";
        // Closing is the opening minus the 'D' rows plus the others: an opening of 10000 and one
        // debit of 2000 give "2024:10000>8000". SUM over no rows is NULL, which would turn the
        // whole text into NULL, hence the IFNULL. The brackets around the addition are needed
        // because || binds tighter than +.
        return wxString(year) + ":" +
               Rows(year, "SELECT c.SoldeInitial || '>' || (c.SoldeInitial + IFNULL((SELECT SUM(CASE m.DebitCredit "
                          "WHEN 'D' THEN -m.Montant ELSE m.Montant END) FROM Mouvements m WHERE m.Compte = c.Compte), "
                          "0)) FROM ComptesCourants c WHERE c.Compte = 'Bank'");
    }

    // Rows of a query on a year's base, cells joined by ',' and rows by '|'.
    wxString Rows(const wxString& year, const wxString& sql)
    {
        wxSQLite3Database base;
        base.Open(File(year), wxEmptyString, WXSQLITE_OPEN_READONLY);
        wxSQLite3ResultSet rows = base.ExecuteQuery(sql);
        wxString joined;
        while (rows.NextRow()) {
            if (!joined.empty())
                joined += "|";
            // NULL is spelled out so that it differs from an empty text; rows (1, NULL) and (2, x)
            // come back as "1,NULL|2,x".
            for (int c = 0; c < rows.GetColumnCount(); ++c)
                joined += (c ? "," : "") + (rows.IsNull(c) ? wxString("NULL") : rows.GetAsString(c));
        }
        return joined;
    }

    QifImportRequest Request(const wxString& year, const wxString& account)
    {
        QifImportRequest request;
        request.dataFolder = folder.Path();
        request.baseWord = "Ravelund";
        request.yearText = year;
        request.exerciseYear = "2025";
        request.account = account;
        // Read from the displayed base, not from the year imported into, so displayed must be open
        // here.
        request.accountInfo = ReadImportAccountInfo(displayed, account);
        request.displayedBase = &displayed;
        request.generalBase = &general;
        request.upgrade = Upgrade();
        request.currentYear = 2025;
        // Notes every code asked about, then replies from answers. A code without an entry returns
        // false and leaves chosen untouched. The function captures the fixture, so the request
        // must not outlive the test.
        request.askCode = [this](const wxString& code, const wxArrayString&, wxString& chosen) {
            asked.push_back(code);
            const auto answer = answers.find(code);
            if (answer == answers.end())
                return false;
            chosen = answer->second;
            return true;
        };
        return request;
    }

    QifImportOutcome Import(const char* text, const wxString& year, const wxString& account)
    {
        const QifFileCheck check = CheckQifLines(QifLinesOfBytes(text), "bank.qif", 2025);
        // EXPECT rather than ASSERT, because a fatal assertion can only be used in a function
        // returning void; the import therefore still runs after a failed check.
        EXPECT_TRUE(check.ok);
        return RunQifImport(Request(year, account), check.lines, check.firstLineNumber);
    }

    // Declared before the databases so that it is destroyed after them, once their connections to
    // files in the folder are closed.
    TempFolder folder;
    wxSQLite3Database general;
    wxSQLite3Database displayed;
    std::map<wxString, wxString> answers;
    std::vector<wxString> asked;
};
