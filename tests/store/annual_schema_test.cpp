// The annual base as created: schema and default rows against the golden text, translated terms,
// and what a failed creation leaves behind.
#include <gtest/gtest.h>

#include <stdexcept>

#include <wx/filename.h>

#include "store/annual_schema.h"
#include "store_test_support.h"
#include "support/base_dump.h"

namespace {

TEST(AnnualSchema, NewBaseMatchesGoldenText)
{
    TempFolder folder;
    const wxString path = folder.File("Ravelund2026.db");
    ASSERT_TRUE(CreateAnnualBase(path));

    const std::string actual = DumpBaseFile(path);
    const std::string expected = StoreTestData("annual_base_new.golden.txt");
    // Only a mismatch writes the dump to a file, so that it can be compared with the golden text
    // outside the test; a passing run writes nothing.
    if (actual != expected)
        WriteFileBytes(wxString(RAVELUND_TEST_OUTPUT_DIR) + "/annual_base_new.txt", actual);
    EXPECT_EQ(actual, expected) << "actual dump written to the test output folder";
}

TEST(AnnualSchema, DisplayTermsComeFromTheTranslatorWithQuotesKept)
{
    TempFolder folder;
    const wxString path = folder.File("Ravelund2026.db");
    // One translation holds a quote and one a letter outside ASCII; every other term comes back
    // unchanged. A quote pasted undoubled into an SQL literal would end it early and break the
    // insert.
    auto translator = [](const wxString& english) {
        if (english == "Debit card")
            return wxString("Carte d'achat");
        if (english == "Loan")
            return U8("Prêt");
        return english;
    };
    ASSERT_TRUE(CreateAnnualBase(path, translator));

    wxSQLite3Database base;
    base.Open(path);
    wxSQLite3ResultSet rows = base.ExecuteQuery("SELECT en, fr FROM DBTerms ORDER BY rowid");
    int count = 0;
    while (rows.NextRow()) {
        ++count;
        const wxString en = rows.GetAsString(0);
        const wxString expected = en == "Debit card" ? wxString("Carte d'achat") : en == "Loan" ? U8("Prêt") : en;
        EXPECT_EQ(rows.GetAsString(1), expected) << en;
    }
    // The count keeps the loop from passing on too few rows or none. A term added to or removed
    // from the defaults has to change this number.
    EXPECT_EQ(count, 29);
}

TEST(AnnualSchema, CreationOnAnExistingBaseChangesNothing)
{
    TempFolder folder;
    const wxString path = folder.File("Ravelund2026.db");
    ASSERT_TRUE(CreateAnnualBase(path));
    {
        // The added row marks this base as one in use: a creation that started over would lose it,
        // and the dumps would differ. The block closes the connection before the file is dumped
        // and creation is tried again.
        wxSQLite3Database base;
        base.Open(path);
        base.ExecuteUpdate(U8("INSERT INTO Banks (Name) VALUES ('Crédit d''ici')"));
    }
    const std::string before = DumpBaseFile(path);

    const BaseOutcome created = CreateAnnualBase(path);
    EXPECT_FALSE(created);
    EXPECT_TRUE(created.Failure().StartsWith("Creation of annual database failed\n\n" + path + "\n"))
        << created.Failure();
    ASSERT_TRUE(wxFileName::FileExists(path));
    EXPECT_EQ(DumpBaseFile(path), before);
}

TEST(AnnualSchema, FailedCreationRemovesTheFileItMade)
{
    TempFolder folder;
    const wxString path = folder.File("Ravelund2027.db");
    // The exception comes from the caller's own function and for one term only. It must not escape
    // CreateAnnualBase but come back as a failed outcome that carries its text.
    auto failingTranslator = [](const wxString& english) -> wxString {
        if (english == "Sell")
            throw std::runtime_error("catalogue read failed");
        return english;
    };
    const BaseOutcome created = CreateAnnualBase(path, failingTranslator);
    EXPECT_FALSE(created);
    EXPECT_TRUE(created.Failure().Contains("catalogue read failed")) << created.Failure();
    // This path was free before the call, so nothing may remain there. The next test holds the
    // opposite case, where the file was there first and has to stay.
    EXPECT_FALSE(wxFileName::Exists(path));
}

// An empty file (left by a crash) is no base: a failed creation leaves it as it was.
TEST(AnnualSchema, FailedCreationKeepsAFileThatWasThere)
{
    TempFolder folder;
    const wxString path = folder.File("Ravelund2027.db");
    ASSERT_TRUE(WriteFileBytes(path, ""));
    auto failingTranslator = [](const wxString&) -> wxString { throw std::runtime_error("no catalogue"); };
    EXPECT_FALSE(CreateAnnualBase(path, failingTranslator));
    ASSERT_TRUE(wxFileName::FileExists(path));
    wxSQLite3Database base;
    base.Open(path);
    // An empty file opens as a base without tables, so zero entries here mean that no part of the
    // schema was left in it.
    EXPECT_EQ(base.ExecuteScalar("SELECT count(*) FROM sqlite_master"), 0);
}

TEST(AnnualSchema, ColumnDefaultsOfRowsInsertedWithoutThem)
{
    TempFolder folder;
    const wxString path = folder.File("Ravelund2026.db");
    ASSERT_TRUE(CreateAnnualBase(path));
    wxSQLite3Database base;
    base.Open(path);
    base.ExecuteUpdate("INSERT INTO Tiers (Tier) VALUES ('Dupont')");
    base.ExecuteUpdate("INSERT INTO ComptesCourants (Compte) VALUES ('Courant')");
    base.ExecuteUpdate("INSERT INTO Mouvements (Ordinal) VALUES (1)");
    // quote() shows an empty text as '' and a missing value as NULL, which a plain read could not
    // tell apart. NCarte has a default of its own in each table: empty in Tiers, N in
    // ComptesCourants.
    EXPECT_EQ(base.ExecuteQuery("SELECT quote(NCarte) FROM Tiers").GetAsString(0), "''");
    EXPECT_EQ(base.ExecuteQuery("SELECT NCarte FROM ComptesCourants").GetAsString(0), "N");
    EXPECT_EQ(base.ExecuteQuery("SELECT quote(ReportDateOp) FROM Mouvements").GetAsString(0), "''");
}

} // namespace
