// A fixture annual base as the program reads it (created, then upgraded), with helpers to read it back.
#pragma once

#include <gtest/gtest.h>

#include <ostream>

#include <wx/wxsqlite3.h>

#include "store/annual_schema.h"
#include "store/annual_upgrade.h"
#include "support/base_dump.h"
#include "support/temp_folder.h"
#include "support/values.h"

// Readable failure output for texts.
inline void PrintTo(const wxString& text, std::ostream* out)
{
    *out << '"' << text.utf8_str() << '"';
}

class AnnualBaseFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        const wxString path = folder.File("Ravelund2026.db");
        ASSERT_TRUE(CreateAnnualBase(path));
        AnnualUpgradeContext context;
        context.programVersion = "2.2143";
        context.generalBaseFile = folder.File("Ravelund.db");
        context.baseWord = "Ravelund";
        context.principalCurrency = "EUR";
        ASSERT_TRUE(InitDB(context, path, base));
        ASSERT_TRUE(base.IsOpen());
    }

    // The first column of the first row, as text; "<none>" when there is no row.
    wxString Text(const wxString& sql)
    {
        try {
            wxSQLite3ResultSet rows = base.ExecuteQuery(sql);
            return rows.NextRow() ? rows.GetAsString(0) : wxString("<none>");
        } catch (const wxSQLite3Exception& e) {
            return "<error: " + e.GetMessage() + ">";
        }
    }

    // Every row of a one-column query, joined by '|'.
    wxString Texts(const wxString& sql)
    {
        wxString joined;
        wxSQLite3ResultSet rows = base.ExecuteQuery(sql);
        while (rows.NextRow())
            joined += (joined.empty() ? "" : "|") + rows.GetAsString(0);
        return joined;
    }

    TempFolder folder;
    wxSQLite3Database base;
};
