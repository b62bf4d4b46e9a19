// A data folder with a general base and annual bases made as the program makes them, and the
// rows the year-to-year tests put in them.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/wxsqlite3.h>

#include "store/annual_schema.h"
#include "store/general_base.h"
#include "store/movement_rows.h"
#include "store/text_dates.h"
#include "support/base_dump.h"
#include "support/temp_folder.h"

// Gives each test a fresh temporary folder holding an open general base, plus helpers to create
// annual bases beside it, fill them with accounts and movements, and read the result back as text.
// A test usually calls MakeBase, opens the file named by BaseFile itself, adds accounts and then
// rows built by Row and stored by Insert. Column, TableRows and FolderFiles turn what is left into
// plain lists of strings, so states taken before and after an operation compare with a single
// equality.
class YearFolderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        folder = std::make_unique<TempFolder>();
        ASSERT_TRUE(OpenOrCreateGeneralBase(general, folder->Path(), "Ravelund").ok);
    }

    // Plain concatenation, so the folder path has to end with its separator; "2026" gives
    // Ravelund2026.db.
    wxString BaseFile(const wxString& yearText) const { return folder->Path() + "Ravelund" + yearText + ".db"; }

    // An annual base with its default rows and English terms, left closed.
    void MakeBase(const wxString& yearText)
    {
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_TRUE(CreateAnnualBase(BaseFile(yearText), [](const wxString& english) { return english; }));
    }

    static void Run(wxSQLite3Database& base, const wxString& sql, const std::vector<wxString>& values = {})
    {
        wxSQLite3Statement statement = base.PrepareStatement(sql);
        // SQL parameters count from 1, so values[0] fills the first question mark. Values are
        // bound as text, and a placeholder without a value stays NULL.
        for (size_t k = 0; k < values.size(); ++k)
            statement.Bind(static_cast<int>(k + 1), values[k]);
        statement.ExecuteUpdate();
    }

    static void AddAccount(wxSQLite3Database& base, const wxString& name, const wxString& type,
                           const wxString& openingBalance = "0")
    {
        Run(base, "INSERT INTO TousLesComptes (Compte, Type, Rank) VALUES (?,?,'3')", {name, type});
        // Every account is listed in TousLesComptes, and its type then decides the second table. A
        // Stocks account goes to ComptesTitres and its openingBalance is ignored.
        if (type == "Stocks") {
            Run(base,
                "INSERT INTO ComptesTitres (Compte, Etablissement, NumeroDeCompte, Matched, Type, Modifiable, Rank, "
                "CompteAssocie, DerniereEvaluation) VALUES (?,'Broker','T-1','Y','Stocks','Y','4','Courant','99')",
                {name});
            return;
        }
        // A consolidation has no row beyond the list entry.
        if (type == "Consolidation")
            return;
        Run(base,
            "INSERT INTO ComptesCourants (Compte, SoldeInitial, CardCutoffDay, CardDebitDay, RANK, Type, "
            "Etablissement, NumeroDeCompte, SoldeReel, Modifiable, Matched) "
            "VALUES (?,?,'25','99','2',?,'Banque Sud','FR-1','Y','N','Y')",
            {name, openingBalance, type});
    }

    static MovementRow Row(long long ordinal, const wxString& account, const wxString& date, const wxString& direction,
                           long long amount, const wxString& mark = "", const wxString& thirdParty = "Garage",
                           const wxString& instrument = "Check", const wxString& nature = "")
    {
        MovementRow row;
        row.Ordinal = wxString::Format("%lld", ordinal);
        row.Compte = account;
        // value() throws on text that no date reads from, so rows with unreadable dates cannot be
        // built here.
        row.DateOperation = ReadStoredDate(date).value();
        row.DateComptabilisation = row.DateOperation;
        row.Instrument = instrument;
        row.Tier = thirdParty;
        row.DebitCredit = direction;
        // The amount is in cents: 1250 means 12.50.
        row.Montant = Money(amount);
        row.Categorie = "Car:Fuel";
        row.Rapprochement = mark;
        row.Note = "note";
        row.Nature = nature;
        row.NumGrandLivre = "7";
        row.NoteDetail = "detail";
        return row;
    }

    static void Insert(wxSQLite3Database& base, const MovementRow& row, const wxString& table = "Mouvements")
    {
        ExecuteMovementInsert(base, BuildMouvementInsert(table, row));
    }

    static std::vector<wxString> Column(wxSQLite3Database& base, const wxString& sql)
    {
        std::vector<wxString> texts;
        wxSQLite3ResultSet rows = base.ExecuteQuery(sql);
        // Only the first selected column is kept, and a NULL reads the same as the stored text
        // NULL.
        while (rows.NextRow())
            texts.push_back(rows.IsNull(0) ? wxString("NULL") : rows.GetAsString(0));
        return texts;
    }

    // Every row of a table, all columns quoted, in rowid order.
    static std::vector<wxString> TableRows(wxSQLite3Database& base, const wxString& table)
    {
        std::vector<wxString> texts;
        wxSQLite3ResultSet rows = base.ExecuteQuery("SELECT * FROM " + table + " ORDER BY rowid");
        while (rows.NextRow()) {
            wxString text;
            // Quoting keeps NULL apart from text: the values 1, NULL and an empty string give
            // '1'|NULL|''|.
            for (int k = 0; k < rows.GetColumnCount(); ++k)
                text += (rows.IsNull(k) ? wxString("NULL") : "'" + rows.GetAsString(k) + "'") + "|";
            texts.push_back(text);
        }
        return texts;
    }

    // The names of the folder's files, sorted, so that a stray temporary file shows.
    std::vector<wxString> FolderFiles() const
    {
        wxArrayString files;
        wxDir::GetAllFiles(folder->Path(), &files, wxEmptyString, wxDIR_FILES);
        files.Sort();
        std::vector<wxString> names;
        for (const wxString& file : files)
            names.push_back(file.Mid(folder->Path().length()));
        return names;
    }

    // Declared before the general base, so it is destroyed after it and the folder outlives the
    // open connection.
    std::unique_ptr<TempFolder> folder;
    wxSQLite3Database general;
};
