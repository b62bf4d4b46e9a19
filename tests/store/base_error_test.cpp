// A database failure is described the same way whatever command meets it: a
// sentence on what went wrong, then the database's own words without its code
// prefix.
#include <gtest/gtest.h>

#include <functional>

#include <wx/wxsqlite3.h>

#include "store/base_error.h"
#include "support/temp_folder.h"

namespace {

// One row of the table: `provoke` gets the path of a fresh base holding the table Tiers with its
// single row 'Garage'. It must throw wxSQLite3Exception, as a normal return counts as a test
// failure, and it must leave that row as it was.
struct FailureCase {
    const char* name;
    std::function<void(const wxString& path)> provoke; // throws the database's exception
    // Joined to `words` by one line break to give the whole expected text, so neither holds a line
    // break of its own.
    const char* sentence;
    const char* words;
};

// The default flags make the file when it is absent; a case that needs a narrower opening passes
// its own.
void OpenBase(wxSQLite3Database& base, const wxString& path, int flags = WXSQLITE_OPEN_READWRITE | WXSQLITE_OPEN_CREATE)
{
    base.Open(path, wxEmptyString, flags);
}

// The UNIQUE column and its one row are what the cases lean on: a second 'Garage' is refused, and
// a DELETE has something to remove. The connection closes on return, so no lock outlives the
// set-up.
void MakeTiers(const wxString& path)
{
    wxSQLite3Database base;
    OpenBase(base, path);
    base.ExecuteUpdate("CREATE TABLE Tiers (Tier TEXT UNIQUE)");
    base.ExecuteUpdate("INSERT INTO Tiers VALUES ('Garage')");
}

const FailureCase kCases[] = {
    {"locked by another connection",
     [](const wxString& path) {
         wxSQLite3Database holder;
         OpenBase(holder, path);
         // An exclusive transaction in the default journal mode keeps even readers out, so a plain
         // SELECT is enough to fail. Unwinding destroys `holder`, which ends the lock before the
         // test opens the base again.
         holder.ExecuteUpdate("BEGIN EXCLUSIVE");
         wxSQLite3Database base;
         OpenBase(base, path);
         // Fail at once: `holder` cannot let go while this same thread waits.
         base.SetBusyTimeout(0);
         base.ExecuteQuery("SELECT * FROM Tiers");
     },
     "The base is in use by another program.", "database is locked"},
    {"unique constraint broken",
     [](const wxString& path) {
         wxSQLite3Database base;
         OpenBase(base, path);
         base.ExecuteUpdate("INSERT INTO Tiers VALUES ('Garage')");
     },
     "The change breaks a rule of the base.", "UNIQUE constraint failed: Tiers.Tier"},
    {"missing table",
     [](const wxString& path) {
         wxSQLite3Database base;
         OpenBase(base, path);
         base.ExecuteQuery("SELECT * FROM Budget");
     },
     "The database reported an error.", "no such table: Budget"},
    {"write on a read-only connection",
     [](const wxString& path) {
         wxSQLite3Database base;
         // Opening succeeds here; it is the DELETE that SQLite refuses.
         OpenBase(base, path, WXSQLITE_OPEN_READONLY);
         base.ExecuteUpdate("DELETE FROM Tiers");
     },
     "The base cannot be written: the file or its folder is read-only.", "attempt to write a readonly database"},
    {"missing file",
     [](const wxString& path) {
         wxSQLite3Database base;
         // Without the CREATE flag SQLite refuses an absent file instead of making an empty one.
         OpenBase(base, path + "-gone", WXSQLITE_OPEN_READWRITE);
     },
     "The base cannot be found or opened.", "unable to open database file"},
};

TEST(DescribeBaseError, NamesTheCauseOfRealFailures)
{
    for (const FailureCase& failure : kCases) {
        SCOPED_TRACE(failure.name);
        TempFolder folder;
        const wxString path = folder.File("base.db");
        MakeTiers(path);
        try {
            failure.provoke(path);
            // Unlike FAIL, this lets the remaining cases run.
            ADD_FAILURE() << "no failure";
        } catch (const wxSQLite3Exception& e) {
            const wxString expected = wxString(failure.sentence) + "\n" + failure.words;
            EXPECT_EQ(DescribeBaseError(e), expected);
            // The base stays as it was.
            wxSQLite3Database base;
            OpenBase(base, path, WXSQLITE_OPEN_READONLY);
            // A DELETE that went through would give 0, a duplicate insert 2.
            EXPECT_EQ(base.ExecuteScalar("SELECT count(*) FROM Tiers WHERE Tier = 'Garage'"), 1);
        }
    }
}

TEST(DescribeBaseError, FollowsTheCommandsOwnTextAfterABlankLine)
{
    TempFolder folder;
    const wxString path = folder.File("base.db");
    MakeTiers(path);
    try {
        wxSQLite3Database base;
        OpenBase(base, path);
        base.ExecuteQuery("SELECT * FROM Budget");
        FAIL() << "no failure";
    } catch (const wxSQLite3Exception& e) {
        // Two line breaks set the command's text apart; a single one still parts the sentence from
        // the database's words.
        EXPECT_EQ(BaseFailureText("Update failed", e), "Update failed\n\nThe database reported an error.\nno such "
                                                       "table: Budget");
        // With no text of its own, a command shows the description alone.
        EXPECT_EQ(BaseFailureText(wxString(), e), "The database reported an error.\nno such table: Budget");
    }
}

} // namespace
