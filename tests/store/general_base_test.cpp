// The general base: creation with its default rows, reopening, the base-file listing, failures.
#include <gtest/gtest.h>

#include "store/general_base.h"
#include "store/movement_rows.h"
#include "support/schema_dump.h"
#include "support/temp_folder.h"

#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/wxsqlite3.h>

#include <iterator>

namespace {

// Reads an expected dump from the tests' data folder. The bytes are taken as UTF-8, so a golden
// file has to be saved in that encoding.
wxString Golden(const char* name)
{
    return wxString::FromUTF8(ReadFileBytes(wxString(RAVELUND_TESTS_DIR) + "/store/data/" + name));
}

// Gives the first column of the first row. The marker text keeps a query without rows apart from
// one whose value is empty.
wxString ScalarText(wxSQLite3Database& base, const wxString& sql)
{
    wxSQLite3ResultSet row = base.ExecuteQuery(sql);
    return row.NextRow() ? row.GetAsString(0) : wxString("<no row>");
}

TEST(GeneralBase, FileIsFolderPlusBaseWordPlusDb)
{
    // The folder may come with or without its closing slash; either way exactly one separates it
    // from the file name.
    EXPECT_EQ(GeneralBaseFile("/data/Ravelund/", "Ravelund"), "/data/Ravelund/Ravelund.db");
    EXPECT_EQ(GeneralBaseFile("/data/Ravelund", "Ravelund"), "/data/Ravelund/Ravelund.db");
}

TEST(GeneralBase, CreatedInEmptyFolderMatchesGolden)
{
    TempFolder folder;
    wxSQLite3Database base;
    const GeneralBaseOpening opening = OpenOrCreateGeneralBase(base, folder.Path(), "Ravelund");

    ASSERT_TRUE(opening.ok) << opening.error;
    EXPECT_TRUE(opening.created);
    EXPECT_EQ(opening.failure, GeneralBaseFailure::None);
    EXPECT_EQ(opening.file, folder.File("Ravelund.db"));
    EXPECT_TRUE(opening.baseFiles.IsEmpty()); // listed before the base was made
    EXPECT_TRUE(base.IsOpen());
    base.Close();

    // Read back through a fresh connection: the creation was committed.
    EXPECT_EQ(DumpSchemaAndRows(opening.file), Golden("general_base_created.schema"));
}

TEST(GeneralBase, ReopeningRecreatesNothing)
{
    TempFolder folder;
    wxSQLite3Database base;
    ASSERT_TRUE(OpenOrCreateGeneralBase(base, folder.Path(), "Ravelund").created);
    // Changes a second creation would wipe out or duplicate.
    base.ExecuteUpdate("UPDATE Preferences SET DaysInAdvance = 7");
    base.ExecuteUpdate("INSERT INTO Titres (Nom, Nombre) VALUES ('ACME', 3)");
    base.ExecuteUpdate("DELETE FROM Currencies WHERE Currency = 'JPY'");
    // Taken after the three edits, so the comparison below covers a changed default, an added row
    // and a deleted default that a second creation would bring back.
    const wxString before = DumpSchemaAndRows(base);
    base.Close();

    const GeneralBaseOpening opening = OpenOrCreateGeneralBase(base, folder.Path(), "Ravelund");
    ASSERT_TRUE(opening.ok) << opening.error;
    EXPECT_FALSE(opening.created);
    // The listing is made before the base is opened or created. It was empty at the creation, and
    // now holds the file that the first call left.
    ASSERT_EQ(opening.baseFiles.size(), 1u);
    EXPECT_EQ(opening.baseFiles[0], opening.file);
    EXPECT_EQ(DumpSchemaAndRows(base), before);
    base.Close();
}

TEST(GeneralBase, ListsDbFilesOfTheFolderOnlyInCaseSensitiveOrder)
{
    TempFolder folder;
    for (const char* name : {"Ravelund2026.db", "Ravelund.db", "Ravelund2025-2026.db", "alpha.db", "Zeta.db",
                             "notes.txt", "Ravelund2024.db-journal"})
        ASSERT_TRUE(WriteFileBytes(folder.File(name), ""));
    // The base inside this subfolder must not show up, as only the folder itself is listed. The
    // journal name above contains ".db" but does not end with it, so it is left out as well.
    ASSERT_TRUE(wxMkdir(folder.File("old")));
    ASSERT_TRUE(WriteFileBytes(folder.File("old/Ravelund2020.db"), ""));

    const wxArrayString files = ListBaseFiles(folder.Path());
    // The order follows character codes: '.' comes before '2', "2025" before "2026", and the
    // capital Z before the small a.
    const char* expected[] = {"Ravelund.db", "Ravelund2025-2026.db", "Ravelund2026.db", "Zeta.db", "alpha.db"};
    ASSERT_EQ(files.size(), std::size(expected));
    for (size_t i = 0; i < files.size(); ++i)
        EXPECT_EQ(files[i], folder.File(expected[i]));

    // A folder that does not exist gives an empty list, not an error.
    EXPECT_TRUE(ListBaseFiles(folder.File("missing/")).IsEmpty());
}

TEST(GeneralBase, ExistingBaseGainsLastShortlistUpdateMonth)
{
    TempFolder folder;
    const wxString file = folder.File("Ravelund.db");
    {
        // The older base has one table with two columns. Its connection is closed before the
        // opening under test changes the layout of the same file.
        wxSQLite3Database older;
        older.Open(file);
        older.ExecuteUpdate("CREATE TABLE Preferences (SeparatorComma CHAR(1), DaysInAdvance INT)");
        older.ExecuteUpdate("INSERT INTO Preferences VALUES ('N', 3)");
        older.Close();
    }

    wxSQLite3Database base;
    const GeneralBaseOpening opening = OpenOrCreateGeneralBase(base, folder.Path(), "Ravelund");
    ASSERT_TRUE(opening.ok) << opening.error;
    EXPECT_FALSE(opening.created);
    base.Close();

    // The new column comes last and is NULL in the row that was there. No other table appears: an
    // existing base is not filled up with the tables and default rows of a new one.
    EXPECT_EQ(DumpSchemaAndRows(file),
              "CREATE TABLE Preferences (SeparatorComma CHAR(1), DaysInAdvance INT, LastShortlistUpdateMonth INT);\n"
              "INSERT INTO Preferences VALUES('N',3,NULL);\n");
}

TEST(GeneralBase, LowerCaseShortlistColumnIsNotTheColumn)
{
    TempFolder folder;
    wxSQLite3Database base;
    base.Open(folder.File("probe.db"));
    base.ExecuteUpdate("CREATE TABLE Preferences (lastshortlistupdatemonth INT)");
    // SQLite ignores case in column names, so a query naming the column would succeed here. The
    // check has to compare the names as they are written.
    EXPECT_FALSE(ColumnExists(base, "Preferences", "LastShortlistUpdateMonth"));
    EXPECT_TRUE(ColumnExists(base, "Preferences", "lastshortlistupdatemonth"));
    // A missing table counts as a missing column and raises nothing.
    EXPECT_FALSE(ColumnExists(base, "Missing", "lastshortlistupdatemonth"));
    base.Close();
}

// The journal SQLite needs for the creation's transaction cannot be made: the first write fails.
TEST(GeneralBase, FailedCreationLeavesNoFileAndNextOpeningCreatesIt)
{
    TempFolder folder;
    // A folder occupies the name SQLite would give the journal. That name belongs to
    // Ravelund.db.part, the file in which the base is built before it gets its final name.
    ASSERT_TRUE(wxMkdir(folder.File("Ravelund.db.part-journal")));

    wxSQLite3Database base;
    GeneralBaseOpening opening = OpenOrCreateGeneralBase(base, folder.Path(), "Ravelund");
    EXPECT_FALSE(opening.ok);
    EXPECT_FALSE(opening.created);
    EXPECT_EQ(opening.failure, GeneralBaseFailure::Creation);
    EXPECT_FALSE(opening.error.empty());
    EXPECT_FALSE(base.IsOpen());
    EXPECT_FALSE(wxFileExists(opening.file));

    // The unfinished file is removed as well, so a failed creation leaves nothing that a later
    // opening could take for a base.
    EXPECT_FALSE(wxFileExists(folder.File("Ravelund.db.part")));
    EXPECT_FALSE(opening.message.empty());
    // With the obstacle gone, the same connection object is used again. This works because the
    // failed call left it closed.
    ASSERT_TRUE(wxRmdir(folder.File("Ravelund.db.part-journal")));
    opening = OpenOrCreateGeneralBase(base, folder.Path(), "Ravelund");
    ASSERT_TRUE(opening.ok) << opening.error;
    EXPECT_TRUE(opening.created);
    base.Close();
    EXPECT_EQ(DumpSchemaAndRows(opening.file), Golden("general_base_created.schema"));
}

TEST(GeneralBase, CreationInMissingFolderFailsWithoutLeavingAFile)
{
    TempFolder folder;
    wxSQLite3Database base;
    // The missing folder is not created on the way: the call fails as a creation, and the
    // connection stays closed.
    const GeneralBaseOpening opening = OpenOrCreateGeneralBase(base, folder.File("missing/"), "Ravelund");
    EXPECT_FALSE(opening.ok);
    EXPECT_EQ(opening.failure, GeneralBaseFailure::Creation);
    EXPECT_FALSE(base.IsOpen());
    EXPECT_FALSE(wxFileExists(opening.file));
}

// A file that is there but is no usable general base is reported, naming the file, and left
// exactly as it was.
TEST(GeneralBase, UnusableExistingFileIsReportedAndKept)
{
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"not a database", "this is a text file, not a base\n"},
    };
    // Each case gets its own folder, so a file left by one cannot affect the next.
    for (const Case& c : cases) {
        TempFolder folder;
        const wxString file = folder.File("Ravelund.db");
        ASSERT_TRUE(WriteFileBytes(file, c.bytes));

        wxSQLite3Database base;
        const GeneralBaseOpening opening = OpenOrCreateGeneralBase(base, folder.Path(), "Ravelund");
        EXPECT_FALSE(opening.ok) << c.what;
        EXPECT_FALSE(opening.created) << c.what;
        // Opening, not Creation: a file with content is never replaced by a new base, even when
        // SQLite cannot read it.
        EXPECT_EQ(opening.failure, GeneralBaseFailure::Opening) << c.what;
        EXPECT_TRUE(opening.message.Contains(file)) << c.what;
        EXPECT_FALSE(base.IsOpen()) << c.what;
        EXPECT_TRUE(wxFileExists(file)) << c.what;
        EXPECT_TRUE(ReadFileBytes(file) == c.bytes) << c.what;
    }
}

// An empty file is what a crash during a creation used to leave: it is no base, and is made again.
TEST(GeneralBase, EmptyFileIsMadeAgain)
{
    TempFolder folder;
    const wxString file = folder.File("Ravelund.db");
    // SQLite accepts a file of zero bytes as a valid database without tables. Opening it would
    // therefore succeed, and the emptiness has to be noticed separately.
    ASSERT_TRUE(WriteFileBytes(file, ""));
    wxSQLite3Database base;
    const GeneralBaseOpening opening = OpenOrCreateGeneralBase(base, folder.Path(), "Ravelund");
    ASSERT_TRUE(opening.ok) << opening.error;
    // The base counts as created although a file of that name was there, so a caller cannot take
    // this flag to mean that the file was missing.
    EXPECT_TRUE(opening.created);
    base.Close();
    EXPECT_EQ(DumpSchemaAndRows(file), Golden("general_base_created.schema"));
}

TEST(GeneralBase, OpeningClosesTheBaseItHeldBefore)
{
    // Both folders get a base of the same name, so only the full path tells them apart.
    TempFolder first, second;
    wxSQLite3Database base;
    ASSERT_TRUE(OpenOrCreateGeneralBase(base, first.Path(), "Ravelund").ok);
    const GeneralBaseOpening opening = OpenOrCreateGeneralBase(base, second.Path(), "Ravelund");
    ASSERT_TRUE(opening.ok) << opening.error;
    // Asks the connection itself which file it has open. A successful result alone would not show
    // that it had moved from the first folder's base to the second's.
    EXPECT_EQ(ScalarText(base, "SELECT file FROM pragma_database_list WHERE name = 'main'"), opening.file);
    base.Close();
}

} // namespace
