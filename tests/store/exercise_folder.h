// A data folder of several exercise bases made as the program makes them, with helpers to put
// rows in and read them back, and a byte picture of every file to prove that nothing changed.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include <wx/filefn.h>
#include <wx/string.h>
#include <wx/wxsqlite3.h>

#include "store/annual_schema.h"
#include "support/temp_folder.h"

class ExerciseFolder {
public:
    // count exercises: calendar years from 2010, the last ones fiscal ("2021-2022", ...) when
    // fiscal > 0; a general base "Ravelund.db" and a stray "Ravelund-old.db" that is no base at all.
    explicit ExerciseFolder(int count, int fiscal = 0)
    {
        const wxString model = folder_.File("model.sqlite");
        EXPECT_TRUE(CreateAnnualBase(model, [](const wxString& english) { return english; }));
        for (int i = 0; i < count; ++i) {
            const int year = 2010 + i;
            const wxString text = i >= count - fiscal ? wxString::Format("%d-%d", year, year + 1)
                                                      : wxString::Format("%d", year);
            const wxString file = folder_.File("Ravelund" + text + ".db");
            EXPECT_TRUE(wxCopyFile(model, file));
            exercises.push_back(file);
        }
        wxRemoveFile(model);
        files = exercises;
        const wxString general = folder_.File("Ravelund.db");
        {
            wxSQLite3Database base;
            base.Open(general);
            base.ExecuteUpdate("CREATE TABLE Categories (Categorie TEXT)");
            base.ExecuteUpdate("INSERT INTO Categories VALUES ('Food')");
        }
        files.push_back(general);
        const wxString stray = folder_.File("Ravelund-old.db");
        WriteFileBytes(stray, "not a base at all\n");
        files.push_back(stray);
    }

    // Runs one statement with bound texts on every exercise (or one).
    void RunEverywhere(const wxString& sql, const std::vector<wxString>& values = {})
    {
        for (const wxString& file : exercises)
            Run(file, sql, values);
    }

    static void Run(const wxString& file, const wxString& sql, const std::vector<wxString>& values = {})
    {
        wxSQLite3Database base;
        base.Open(file, wxEmptyString, WXSQLITE_OPEN_READWRITE);
        // Making the fixture needs no crash safety; the code under test keeps its own settings.
        base.ExecuteUpdate("PRAGMA synchronous = OFF");
        wxSQLite3Statement statement = base.PrepareStatement(sql);
        for (size_t i = 0; i < values.size(); ++i)
            statement.Bind(static_cast<int>(i) + 1, values[i]);
        statement.ExecuteUpdate();
    }

    // The first column of a query on one base, in row order, joined by '|'.
    static std::string Column(const wxString& file, const wxString& sql)
    {
        wxSQLite3Database base;
        base.Open(file, wxEmptyString, WXSQLITE_OPEN_READONLY);
        wxSQLite3ResultSet rows = base.ExecuteQuery(sql);
        wxString joined;
        bool first = true;
        while (rows.NextRow()) {
            if (!first)
                joined += "|";
            joined += rows.GetAsString(0);
            first = false;
        }
        return joined.utf8_string();
    }

    std::map<wxString, std::string> Bytes() const
    {
        std::map<wxString, std::string> bytes;
        for (const wxString& file : files)
            bytes[file] = ReadFileBytes(file);
        return bytes;
    }

    wxString File(const wxString& name) const { return folder_.File(name); }

    wxArrayString exercises; // the exercise bases, in year order
    wxArrayString files;     // everything the folder holds, as the frame lists it (unsorted here)

private:
    TempFolder folder_;
};
