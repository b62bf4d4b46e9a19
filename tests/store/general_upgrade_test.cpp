// The upgrade after a new version: an old general base with old exercise bases reaches the current
// layout, transaction numbers restart above every old one, share counts and average prices are
// summed over the exercises, and failures stop where they should and say so.
#include <gtest/gtest.h>

#include <wx/filename.h>
#include <wx/utils.h>

#include "store/shares_table.h"
#include "store/base_file.h"
#include "store/general_base.h"
#include "store/general_upgrade.h"
#include "store/movement_rows.h"
#include "store/rename_propagation.h"
#include "store_test_support.h"
#include "support/base_dump.h"
#include "support/schema_dump.h"

namespace {

const char* const kMovementTables[] = {"MouvementsMensualises", "MouvementsEnAttente", "Mouvements",
                                       "MouvementsTitres"};

class GeneralUpgradeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        currencyFile = folder.File("list/currencies.h");
        wxFileName::Mkdir(folder.File("list"));
        WriteFileBytes(currencyFile, "AED\r\nCHF\n\nL'X\nEUR\n");
    }

    wxString Base(const wxString& name, const std::string& script)
    {
        const wxString path = folder.File(name);
        wxSQLite3Database base;
        base.Open(path);
        RunSqlScript(base, script);
        base.Close();
        return path;
    }

    // The folder of an older version: its general base, three exercises of older layouts, and a
    // copy of a base under another name.
    void OldFolder()
    {
        Base("Ravelund.db", StoreTestData("general_base_old_layout.sql"));
        Base("Ravelund2008.db", StoreTestData("annual_base_2008_layout.sql") +
                                    "CREATE TABLE MouvementsMensualises (Ordinal INT, Compte TEXT);\n"
                                    "INSERT INTO MouvementsMensualises VALUES (7, 'Joint');\n");
        Base("Ravelund2012.db", StoreTestData("annual_base_2012_layout.sql"));
        Base("Ravelund2019.db", StoreTestData("annual_base_2019_layout.sql"));
        Base("backup.db", "CREATE TABLE Notes (Text TEXT);\n");
    }

    GeneralUpgradeContext General()
    {
        GeneralUpgradeContext context;
        context.baseWord = "Ravelund";
        context.baseFiles = ListBaseFiles(folder.Path());
        context.applicationFontSize = 13;
        context.currencyFile = currencyFile;
        context.allShares = &shares;
        return context;
    }

    AnnualUpgradeContext Annual()
    {
        AnnualUpgradeContext context;
        context.programVersion = "2.2143";
        context.baseVersion = "2.1800";
        context.generalBaseFile = folder.File("Ravelund.db");
        context.baseWord = "Ravelund";
        context.annualBaseFiles = ListBaseFiles(folder.Path());
        context.principalCurrency = "EUR";
        return context;
    }

    // The shares as start-up would have loaded them from the old Titres.
    void LoadShares(wxSQLite3Database& general)
    {
        shares.Clear();
        wxSQLite3ResultSet rows = general.ExecuteQuery("SELECT Nom, PAMP FROM Titres ORDER BY Nom");
        while (rows.NextRow()) {
            shares.Names.Add(rows.GetAsString(0));
            shares.Pamps.Add(rows.GetAsString(1));
        }
    }

    BasesUpgradeOutcome Run(wxSQLite3Database& general)
    {
        GeneralUpgradeContext context = General();
        AnnualUpgradeContext annual = Annual();
        wxSQLite3Database connection;
        return UpgradeBasesAfterUpdate(general, context, annual, connection);
    }

    static std::string Ordinals(const wxString& path)
    {
        wxSQLite3Database base;
        base.Open(path, wxEmptyString, WXSQLITE_OPEN_READONLY);
        std::string text;
        for (const char* table : kMovementTables) {
            if (!base.TableExists(table))
                continue;
            text += std::string(table) + ":";
            wxSQLite3ResultSet rows = base.ExecuteQuery(wxString::Format("SELECT Ordinal FROM %s ORDER BY rowid", table));
            while (rows.NextRow())
                text += " " + rows.GetAsString(0).ToStdString();
            text += "\n";
        }
        return text;
    }

    // The dump with the share counts left out: they are summed again at every run.
    static std::string DumpWithoutShareCounts(wxSQLite3Database& base)
    {
        wxSQLite3Transaction undone(&base);
        base.ExecuteUpdate("UPDATE Titres SET Nombre = NULL");
        return DumpBase(base);
    }

    static wxString Text(wxSQLite3Database& base, const wxString& sql)
    {
        wxSQLite3ResultSet rows = base.ExecuteQuery(sql);
        wxString text;
        while (rows.NextRow()) {
            if (!text.empty())
                text += "|";
            for (int i = 0; i < rows.GetColumnCount(); ++i)
                text += (i ? "," : "") + rows.GetAsString(i);
        }
        return text;
    }

    TempFolder folder;
    wxString currencyFile;
    SharesTable shares;
};

TEST_F(GeneralUpgradeTest, AnOldFolderReachesTheCurrentLayout)
{
    OldFolder();
    wxSQLite3Database general;
    general.Open(folder.File("Ravelund.db"));
    LoadShares(general);

    const BasesUpgradeOutcome outcome = Run(general);
    ASSERT_TRUE(outcome.generalUpgraded) << outcome.generalError;
    EXPECT_TRUE(outcome.annualUpgraded);
    EXPECT_TRUE(outcome.versionWritten);
    EXPECT_EQ(outcome.annualError, "");

    std::string dump = DumpSchemaAndRows(general).ToStdString(wxConvUTF8);
    for (const char* year : {"2008", "2012", "2019"})
        dump += std::string("-- Ravelund") + year + ".db\n" + Ordinals(folder.File(wxString("Ravelund") + year + ".db"));
    const std::string expected = StoreTestData("general_upgrade.golden.txt");
    if (dump != expected)
        WriteFileBytes(wxString(RAVELUND_TEST_OUTPUT_DIR) + "/general_upgrade.txt", dump);
    EXPECT_EQ(dump, expected) << "actual dump written to the test output folder";

    // The golden's figures worked out by hand from the fixtures. Numbering: the highest old number
    // is 305 (2019's last securities row); the new numbers start ten above, at 315, and go to the
    // rows of 2008 (8 rows), 2012 (5) and 2019 (13) in turn, so the 26 rows take 315 to 340 and
    // the counter keeps the next free one.
    EXPECT_EQ(Text(general, "SELECT Ordinal FROM Ordinals"), wxString::Format("%d", 305 + 10 + 8 + 5 + 13));
    EXPECT_EQ(Ordinals(folder.File("Ravelund2019.db")).substr(0, 25), "MouvementsEnAttente: 328 ");
    // The currencies are the list file's lines in order, the blank one and its CR left out; the
    // version is the running program's; the fund's price is its one buy: (1500,00 + 5,00) / 10.
    EXPECT_EQ(Text(general, "SELECT Currency FROM Currencies"), "AED|CHF|L'X|EUR");
    EXPECT_EQ(Text(general, "SELECT Version FROM Versions"), "2.2143");
    EXPECT_EQ(Text(general, "SELECT PAMP, NombrePamp FROM Titres WHERE Nom='WORLD INDEX FUND'"),
              wxString::Format("%g,%d", (1500.00 + 5.00) / 10, 10));
    // ACME: the rows named exactly 'acme', as the old Titres names it, in date order. 2008 buys 3, 2,
    // 1 and 1 for cost + fees of 1500 + 12.5, "1500,0" (no number in C notation: 0) + "", "1500" +
    // NULL, and "" + 0; 2012 withdraws 1 ('acme') and deposits 5 under 'Acme', another name, not
    // counted. Held 3 + 2 + 1 + 1 - 1; the buys' 7 shares cost 3012.5 hundredths in all (the old
    // price of 12.5 counts for nothing: no share was counted at it).
    EXPECT_EQ(Text(general, "SELECT Nombre, PAMP, NombrePamp FROM Titres WHERE Nom='ACME'"),
              wxString::Format("%d,%s,%d", 3 + 2 + 1 + 1 - 1,
                               wxString::FromCDouble((1500 + 12.5 + 0 + 1500 + 0) / 7 / 100, 6), 7));
    // The two shares with no rows under their own names (the 2019 reduction names 'l''oréal') hold none.
    EXPECT_EQ(Text(general, wxString::FromUTF8("SELECT Nombre, NombrePamp FROM Titres WHERE Nom IN ('TOTAL', 'L''ORéAL')")),
              "0,0|0,0");

    // The stray base was neither upgraded nor read.
    EXPECT_EQ(DumpBaseFile(folder.File("backup.db")), [&] {
        wxSQLite3Database fresh;
        fresh.Open(folder.File("fresh.db"));
        RunSqlScript(fresh, "CREATE TABLE Notes (Text TEXT);\n");
        return DumpBase(fresh);
    }());
}

TEST_F(GeneralUpgradeTest, ASecondRunChangesOnlyTheUnguardedSteps)
{
    OldFolder();
    wxSQLite3Database general;
    general.Open(folder.File("Ravelund.db"));
    LoadShares(general);
    ASSERT_TRUE(Run(general).generalUpgraded);
    const std::string once = DumpWithoutShareCounts(general);
    const std::string annualOnce = DumpBaseFile(folder.File("Ravelund2019.db"));

    LoadShares(general);
    const BasesUpgradeOutcome again = Run(general);
    ASSERT_TRUE(again.generalUpgraded) << again.generalError;
    EXPECT_EQ(DumpWithoutShareCounts(general), once);
    EXPECT_EQ(DumpBaseFile(folder.File("Ravelund2019.db")), annualOnce);

    // The share counts are summed again at every run, from the movements as they stand.
    general.ExecuteUpdate("UPDATE Titres SET Nombre = 999");
    ASSERT_TRUE(Run(general).generalUpgraded);
    EXPECT_EQ(Text(general, "SELECT COUNT(*) FROM Titres WHERE Nombre = 999"), "0");
}

TEST_F(GeneralUpgradeTest, NumbersRestartTenAboveTheHighestOfEveryExercise)
{
    const std::string tables = "CREATE TABLE MouvementsMensualises (Ordinal INT, Compte TEXT);\n"
                               "CREATE TABLE MouvementsEnAttente (Ordinal INTEGER PRIMARY KEY, Compte TEXT);\n"
                               "CREATE TABLE Mouvements (Ordinal INTEGER PRIMARY KEY, Compte TEXT);\n"
                               "CREATE TABLE MouvementsTitres (Ordinal INTEGER PRIMARY KEY, Titre TEXT, Nombre INT, "
                               "Operation TEXT, CoutTitres INT, Frais INT, DateOperation DATE);\n";
    Base("Ravelund2024.db", tables +
                                "INSERT INTO MouvementsMensualises VALUES (5, 'a'), (3, 'b');\n"
                                "INSERT INTO MouvementsEnAttente VALUES (8, 'c'), (9, 'd');\n"
                                "INSERT INTO Mouvements VALUES (1, 'e'), (2, 'f'), (41, 'g');\n"
                                "INSERT INTO MouvementsTitres VALUES (12, 'X', 1, 'Buy', 0, 0, '2024-01-01');\n");
    Base("Ravelund2025.db", "CREATE TABLE Mouvements (Ordinal INTEGER PRIMARY KEY, Compte TEXT);\n"
                            "CREATE TABLE MouvementsTitres (Ordinal INTEGER PRIMARY KEY, Titre TEXT, Nombre INT);\n"
                            "INSERT INTO Mouvements VALUES (40, 'h'), (7, 'i');\n");
    wxString error;
    ASSERT_TRUE(CreateBaseFile(folder.File("Ravelund.db"), [](wxSQLite3Database& made) { CreateGeneralBaseTables(made); },
                               error));
    wxSQLite3Database general;
    general.Open(folder.File("Ravelund.db"));
    general.ExecuteUpdate("DROP TABLE Ordinals");

    GeneralUpgradeContext context = General();
    ASSERT_TRUE(UpgradeGeneralBase(general, context, error)) << error;

    // The first exercise first; within it the pending and booked rows from the highest old number down.
    wxSQLite3Database first;
    first.Open(folder.File("Ravelund2024.db"));
    EXPECT_EQ(Text(first, "SELECT Compte, Ordinal FROM MouvementsMensualises ORDER BY Compte"), "a,51|b,52");
    EXPECT_EQ(Text(first, "SELECT Compte, Ordinal FROM MouvementsEnAttente ORDER BY Compte"), "c,54|d,53");
    EXPECT_EQ(Text(first, "SELECT Compte, Ordinal FROM Mouvements ORDER BY Compte"), "e,57|f,56|g,55");
    EXPECT_EQ(Text(first, "SELECT Titre, Ordinal FROM MouvementsTitres"), "X,58");
    wxSQLite3Database second;
    second.Open(folder.File("Ravelund2025.db"));
    EXPECT_EQ(Text(second, "SELECT Compte, Ordinal FROM Mouvements ORDER BY Compte"), "h,59|i,60");
    EXPECT_EQ(Text(general, "SELECT Ordinal FROM Ordinals"), "61");
}

TEST_F(GeneralUpgradeTest, AFailedExerciseStopsTheRunAndKeepsTheOldVersion)
{
    OldFolder();
    // An exercise base that the annual upgrade cannot bring up: it lacks the tables it changes.
    wxRemoveFile(folder.File("Ravelund2012.db"));
    Base("Ravelund2012.db", "CREATE TABLE Mouvements (Ordinal INTEGER PRIMARY KEY, Compte TEXT);\n"
                            "CREATE TABLE MouvementsTitres (Ordinal INTEGER PRIMARY KEY, Titre TEXT, Nombre INT, "
                            "Operation TEXT, CoutTitres INT, Frais INT, DateOperation DATE);\n");
    const std::string last = DumpBaseFile(folder.File("Ravelund2019.db"));
    wxSQLite3Database general;
    general.Open(folder.File("Ravelund.db"));
    LoadShares(general);

    const BasesUpgradeOutcome outcome = Run(general);
    EXPECT_TRUE(outcome.generalUpgraded) << outcome.generalError;
    EXPECT_FALSE(outcome.annualUpgraded);
    EXPECT_EQ(outcome.failedAnnualBase, folder.File("Ravelund2012.db"));
    EXPECT_FALSE(outcome.versionWritten);
    // The text names the base and, after a blank line, the cause.
    EXPECT_TRUE(outcome.annualError.StartsWith("InitDB " + folder.File("Ravelund2012.db") + "\n\n"))
        << outcome.annualError;
    EXPECT_EQ(Text(general, "SELECT Version FROM Versions"), "2.1800");
    EXPECT_TRUE(ColumnExists(general, "Preferences", "DisplayTotalsToDate"));
    // 2019 was neither upgraded nor changed after its renumbering.
    wxSQLite3Database base;
    base.Open(folder.File("Ravelund2019.db"));
    EXPECT_FALSE(ColumnExists(base, "MouvementsTitres", "Dividends"));
}

TEST_F(GeneralUpgradeTest, TheCurrencyListReplacesTheDefaultsOnlyWhenItCanBeRead)
{
    struct Case {
        const char* name;
        const char* fileText; // nullptr: no file
        const char* expected;
    };
    const Case cases[] = {
        {"list with a quote and a blank line", "AED\r\nCHF\n\nL'X\n", "AED|CHF|L'X"},
        {"missing file", nullptr, "EUR|GBP|JPY|USD"},
        {"blank file", "\n\n", "EUR|GBP|JPY|USD"},
        {"windows-1252 text", "AED\n\x80UR\n", "AED|\xE2\x82\xACUR"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder data;
        wxString error;
        ASSERT_TRUE(CreateBaseFile(data.File("Ravelund.db"), [](wxSQLite3Database& made) { CreateGeneralBaseTables(made); },
                                   error));
        if (c.fileText)
            WriteFileBytes(data.File("currencies.h"), c.fileText);
        wxSQLite3Database general;
        general.Open(data.File("Ravelund.db"));
        GeneralUpgradeContext context;
        context.baseWord = "Ravelund";
        context.currencyFile = data.File("currencies.h");
        ASSERT_TRUE(UpgradeGeneralBase(general, context, error)) << error;
        EXPECT_EQ(Text(general, "SELECT Currency FROM Currencies ORDER BY rowid"), wxString::FromUTF8(c.expected));
    }
}

TEST_F(GeneralUpgradeTest, AVersionIsRecordedWhereNoRowExistedAndEqualVersionsSkipTheExercises)
{
    wxString error;
    ASSERT_TRUE(CreateBaseFile(folder.File("Ravelund.db"), [](wxSQLite3Database& made) { CreateGeneralBaseTables(made); },
                               error));
    Base("Ravelund2019.db", StoreTestData("annual_base_2019_layout.sql"));
    const std::string annual = DumpBaseFile(folder.File("Ravelund2019.db"));
    wxSQLite3Database general;
    general.Open(folder.File("Ravelund.db"));
    GeneralUpgradeContext context = General();
    AnnualUpgradeContext same = Annual();
    same.baseVersion = same.programVersion;
    wxSQLite3Database connection;
    const BasesUpgradeOutcome outcome = UpgradeBasesAfterUpdate(general, context, same, connection);
    EXPECT_TRUE(outcome.generalUpgraded && outcome.annualUpgraded && outcome.versionWritten);
    EXPECT_EQ(Text(general, "SELECT Version FROM Versions"), "2.2143");
    EXPECT_EQ(DumpBaseFile(folder.File("Ravelund2019.db")), annual);
}

TEST_F(GeneralUpgradeTest, AFailingStepLeavesTheGeneralBaseAsItWas)
{
    OldFolder();
    // Two shares whose names become equal in capitals break the unique name of Titres.
    wxSQLite3Database general;
    general.Open(folder.File("Ravelund.db"));
    general.ExecuteUpdate("INSERT INTO Titres VALUES ('ACME', '', 0, 0, 0)");
    const std::string before = DumpBase(general);
    GeneralUpgradeContext context = General();
    wxString error;
    EXPECT_FALSE(UpgradeGeneralBase(general, context, error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(DumpBase(general), before);
}

} // namespace
