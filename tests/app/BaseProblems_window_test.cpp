// What a person sees when the books cannot be used: each message names the file and the cause,
// and the program stops without touching them.
#include <gtest/gtest.h>

#include <wx/filename.h>
#include <sys/wait.h>
#include <unistd.h>

#include <wx/dialog.h>
#include <wx/dir.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/wxsqlite3.h>

#include "app/Accounts.h"
#include "settings/settings_file.h"
#include "store/base_file.h"
#include "support/MessageBoxes.h"
#include "support/StartUpFixture.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"
#include "support/read_only_file.h"

namespace {

// The message laid out as its box shows it (caption, text, OK), saved as a screenshot: the
// toolkit's own box is not drawn while the test answers it.
void SaveMessagePng(const wxString& text, const wxString& name)
{
    wxDialog box(nullptr, wxID_ANY, "Message");
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(&box, wxID_ANY, text), 0, wxALL, 15);
    sizer->Add(box.CreateButtonSizer(wxOK), 0, wxALIGN_RIGHT | wxALL, 10);
    box.SetSizerAndFit(sizer);
    box.Centre();
    box.Show();
    SaveWindowPng(&box, name);
    box.Hide();
}

struct Books {
    wxString folder;
    wxString general;
    wxString annual;
};

Books FirstStart()
{
    auto* frame = new Accounts(nullptr, 10005, "Ravelund");
    StartFirstTime(frame, "Courant", "Checking");
    Books books{frame->TheBooks().Bases().DataFolder(), frame->TheBooks().Bases().GeneralBaseFile(), frame->TheBooks().Bases().AnnualBaseFile()};
    CloseProgram(frame);
    EXPECT_TRUE(WaitDestroyed(frame));
    return books;
}

// Starts again; the opening must stop with one message, which is returned.
wxString StartAndStop(const char* what)
{
    auto* frame = new Accounts(nullptr, 10005, "Ravelund");
    wxArrayString texts;
    wxTEST_DIALOG(frame->StartUp(), ExpectMessageBox(&texts).Describe(what));
    EXPECT_TRUE(frame->IsClosed()) << what;
    if (!frame->IsClosed())
        CloseProgram(frame);
    EXPECT_TRUE(WaitDestroyed(frame));
    return texts.empty() ? wxString() : texts[0];
}

TEST(BaseProblemsWindow, LockedBaseIsNamedAfterAShortWait)
{
    ProgramDataScope scope;
    const Books books = FirstStart();
    wxSQLite3Database other; // another program in the middle of a write
    other.Open(books.annual);
    other.ExecuteUpdate("BEGIN EXCLUSIVE");

    const wxString text = StartAndStop("the base is in use");
    EXPECT_TRUE(text.Contains(books.annual)) << text;
    EXPECT_TRUE(text.Contains("in use by another program")) << text;
    // Then the description every command gives, in the database's own words without its code.
    EXPECT_TRUE(text.EndsWith("\n\nThe base is in use by another program.\ndatabase is locked")) << text;
    SaveMessagePng(text, "base_locked_message");
    other.ExecuteUpdate("ROLLBACK");
    other.Close();
}

TEST(BaseProblemsWindow, ReadOnlyBaseIsNamed)
{
    ProgramDataScope scope;
    const Books books = FirstStart();
    ReadOnlyFile readOnly(books.general);
    if (!readOnly.Effective())
        GTEST_SKIP() << "this file system lets the test process write any file";

    const wxString text = StartAndStop("the base is read-only");
    EXPECT_TRUE(text.Contains(books.general)) << text;
    EXPECT_TRUE(text.Contains("read-only")) << text;
    SaveMessagePng(text, "base_read_only_message");
}

TEST(BaseProblemsWindow, DamagedOrForeignBaseIsNamedAndKept)
{
    const struct {
        const char* what;
        bool annual;
        std::string bytes; // empty: a sound database of another program
        const char* cause;
    } cases[] = {
        {"damaged annual base", true, "broken", "damaged"},
        {"general base that is a text file", false, "Ceci n'est pas une base.\n", "damaged"},
        {"general base of another program", false, "", "not a Ravelund base"},
    };
    for (const auto& c : cases) {
        ProgramDataScope scope;
        const Books books = FirstStart();
        const wxString file = c.annual ? books.annual : books.general;
        std::string bytes = ReadFileBytes(file);
        if (c.bytes == "broken") {
            std::fill(bytes.begin() + 100, bytes.begin() + 4096, '\x5a'); // its table list
            ASSERT_TRUE(WriteFileBytes(file, bytes));
        } else if (!c.bytes.empty()) {
            ASSERT_TRUE(WriteFileBytes(file, c.bytes));
        } else {
            ASSERT_TRUE(wxRemoveFile(file));
            wxSQLite3Database other;
            other.Open(file);
            other.ExecuteUpdate("CREATE TABLE Recettes (Nom TEXT)");
            other.Close();
        }
        const std::string before = ReadFileBytes(file);

        const wxString text = StartAndStop(c.what);
        EXPECT_TRUE(text.Contains(file)) << c.what << ": " << text;
        EXPECT_TRUE(text.Contains(c.cause)) << c.what << ": " << text;
        EXPECT_TRUE(ReadFileBytes(file) == before) << c.what << ": the file was changed";
        if (c.annual)
            SaveMessagePng(text, "base_damaged_message");
    }
}

// The settings point at a folder of truncated copies, and name the real folder as the one to
// clear: the opening stops on the copies, and the real books stay.
TEST(BaseProblemsWindow, TruncatedCopiesNeverCostTheRealBooks)
{
    ProgramDataScope scope;
    const Books books = FirstStart();
    TempFolder copies;
    for (const wxString& file : {books.general, books.annual}) {
        const std::string bytes = ReadFileBytes(file);
        ASSERT_TRUE(WriteFileBytes(copies.File(wxFileName(file).GetFullName()), bytes.substr(0, bytes.size() / 3)));
    }
    wxArrayString lines;
    lines.push_back(copies.Path());
    lines.push_back(books.folder);
    ASSERT_TRUE(WriteSettingsFile(scope.programData.File("ravelund.ini"), lines));

    StartAndStop("the truncated copy");
    for (const wxString& file : {books.general, books.annual}) {
        EXPECT_TRUE(wxFileName::FileExists(file)) << file;
        wxSQLite3Database base;
        base.Open(file, wxEmptyString, WXSQLITE_OPEN_READONLY);
        EXPECT_EQ(base.ExecuteQuery("PRAGMA quick_check").GetAsString(0), "ok") << file;
    }
}

// A cancelled folder choice makes nothing anywhere, not even relative to the working folder.
TEST(BaseProblemsWindow, CancelledFolderChoiceCreatesNothing)
{
    ProgramDataScope scope;
    scope.chosenFolder.clear();
    TempFolder working;
    const wxString previous = wxGetCwd();
    ASSERT_TRUE(wxSetWorkingDirectory(working.Path()));

    auto* frame = new Accounts(nullptr, 10005, "Ravelund");
    wxArrayString texts;
    wxTEST_DIALOG(frame->StartUp(), ExpectMessageBox(&texts).Describe("the data folder question"),
                  ExpectMessageBox(&texts).Describe("no folder chosen"));
    EXPECT_TRUE(frame->IsClosed());
    if (!frame->IsClosed())
        CloseProgram(frame);
    EXPECT_TRUE(WaitDestroyed(frame));
    wxSetWorkingDirectory(previous);

    ASSERT_EQ(texts.size(), 2u);
    EXPECT_TRUE(texts[1].Contains("nothing was created")) << texts[1];
    EXPECT_FALSE(wxFileName::Exists(working.File("Ravelund")));
    EXPECT_FALSE(wxFileName::Exists(scope.programData.File("ravelund.ini")));
}

// What a crash during a first start used to leave: empty bases. The next start makes them again.
TEST(BaseProblemsWindow, EmptyBasesLeftByACrashAreMadeAgain)
{
    ProgramDataScope scope;
    const wxString folder = scope.chosenFolder + "Ravelund/";
    ASSERT_TRUE(wxFileName::Mkdir(folder, 0700, wxPATH_MKDIR_FULL));
    wxArrayString lines;
    lines.push_back(folder);
    ASSERT_TRUE(WriteSettingsFile(scope.programData.File("ravelund.ini"), lines));
    ASSERT_TRUE(WriteFileBytes(folder + "Ravelund.db", ""));

    auto* frame = new Accounts(nullptr, 10005, "Ravelund");
    wxTEST_DIALOG(frame->StartUp(), ExpectFiscalYear(1).Describe("the fiscal year"),
                  wxExpectModal<wxMessageDialog>(wxOK).Describe("at least one account"),
                  ExpectNewAccount("Courant", "Checking").Describe("the first account"),
                  wxExpectModal<wxMessageDialog>(wxOK).Describe("no transactions yet"));
    EXPECT_FALSE(frame->IsClosed());
    EXPECT_EQ(frame->Display().CurrentAccount(), "Courant");
    EXPECT_GT(wxFileName::GetSize(folder + "Ravelund.db"), 0u);
    SaveWindowPng(frame, "opened_after_a_crash");
    CloseProgram(frame);
    EXPECT_TRUE(WaitDestroyed(frame));
}

// The upgrade of a base the opening has just made fails (here a table went missing meanwhile):
// the opening stops with the upgrade's own words, and never reaches the account editor.
TEST(BaseProblemsWindow, FailedUpgradeOfANewBaseStopsWithItsMessage)
{
    ProgramDataScope scope;
    const wxString folder = scope.chosenFolder + "Ravelund/";
    int renamed = 0;
    const BaseFileStepHook previous = SetBaseFileStepHook([&](const char* step) {
        if (wxString(step) != "renamed" || ++renamed != 2) // the second base made is the annual one
            return;
        wxString name;
        wxDir dir(folder);
        ASSERT_TRUE(dir.GetFirst(&name, "Ravelund2*.db", wxDIR_FILES));
        wxSQLite3Database base;
        base.Open(folder + name, wxEmptyString, WXSQLITE_OPEN_READWRITE);
        base.ExecuteUpdate("DROP TABLE Mouvements");
        base.Close();
    });
    auto* frame = new Accounts(nullptr, 10005, "Ravelund");
    wxArrayString texts;
    wxTEST_DIALOG(frame->StartUp(), wxExpectModal<wxMessageDialog>(wxOK).Describe("the data folder question"),
                  ExpectFiscalYear(1).Describe("the fiscal year"), ExpectMessageBox(&texts).Describe("the upgrade failed"));
    SetBaseFileStepHook(previous);
    EXPECT_TRUE(frame->IsClosed());
    if (!frame->IsClosed())
        CloseProgram(frame);
    EXPECT_TRUE(WaitDestroyed(frame));
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_TRUE(texts[0].StartsWith("InitDB " + folder + "Ravelund")) << texts[0];
    EXPECT_TRUE(texts[0].Contains("Mouvements")) << texts[0];
}

// A transaction number counter that cannot be raised to the numbers in use is reported, and the
// opening stops rather than hand out numbers twice.
TEST(BaseProblemsWindow, RefusedNumberCounterIsReported)
{
    ProgramDataScope scope;
    const Books books = FirstStart();
    {
        wxSQLite3Database annual;
        annual.Open(books.annual);
        annual.ExecuteUpdate("INSERT INTO Mouvements (Ordinal, Compte) VALUES (50, 'Courant')");
        annual.Close();
        wxSQLite3Database general;
        general.Open(books.general);
        general.ExecuteUpdate("CREATE TRIGGER Refuse BEFORE UPDATE ON Ordinals BEGIN SELECT RAISE(ABORT, 'no'); END");
        general.Close();
    }
    const wxString text = StartAndStop("the counter refused");
    EXPECT_TRUE(text.Contains(books.general)) << text;
    EXPECT_TRUE(text.Contains("counter")) << text;
}

// Another copy of the program holds the folder: this one says so and stops, touching nothing.
TEST(BaseProblemsWindow, SecondCopyOnTheFolderStops)
{
    ProgramDataScope scope;
    const Books books = FirstStart();
    const std::string before = ReadFileBytes(books.general);
    int ready[2], release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    const pid_t other = fork();
    ASSERT_GE(other, 0);
    if (other == 0) { // the other copy: holds the folder until told to end
        FolderLock lock(books.folder, scope.programData.Path());
        const char byte = lock.Acquired() ? 'y' : 'n';
        (void)!write(ready[1], &byte, 1);
        char end = 0;
        (void)!read(release[0], &end, 1);
        _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    ASSERT_EQ(byte, 'y');

    const wxString text = StartAndStop("already running");
    EXPECT_TRUE(text.Contains("already running")) << text;
    EXPECT_TRUE(text.Contains(books.folder)) << text;
    EXPECT_TRUE(ReadFileBytes(books.general) == before);
    SaveMessagePng(text, "folder_in_use_message");

    (void)!write(release[1], "x", 1);
    int status = 0;
    waitpid(other, &status, 0);
    for (int fd : {ready[0], ready[1], release[0], release[1]})
        close(fd);
}

// The former folder's bases go only once the new folder has opened: while it cannot be opened,
// they are the only books that surely work.
TEST(BaseProblemsWindow, FormerBasesStayUntilTheNewFolderOpens)
{
    ProgramDataScope scope;
    const Books books = FirstStart();
    TempFolder moved;
    for (const wxString& file : {books.general, books.annual})
        ASSERT_TRUE(WriteFileBytes(moved.File(wxFileName(file).GetFullName()), ReadFileBytes(file)));
    wxArrayString lines;
    lines.push_back(moved.Path());
    lines.push_back(books.folder);
    const wxString settings = scope.programData.File("ravelund.ini");
    ASSERT_TRUE(WriteSettingsFile(settings, lines));

    wxSQLite3Database other;
    other.Open(moved.File("Ravelund.db"));
    other.ExecuteUpdate("BEGIN EXCLUSIVE");
    const wxString text = StartAndStop("the moved general base is in use");
    other.ExecuteUpdate("ROLLBACK");
    other.Close();
    EXPECT_TRUE(text.Contains(moved.File("Ravelund.db"))) << text;
    EXPECT_TRUE(wxFileName::FileExists(books.general));
    EXPECT_TRUE(wxFileName::FileExists(books.annual));

    // Once the new folder opens, the whole sound copies stand for the former bases.
    auto* frame = new Accounts(nullptr, 10005, "Ravelund");
    wxTEST_DIALOG(frame->StartUp(), wxExpectModal<wxMessageDialog>(wxOK).Optional().Describe("no transactions yet"));
    EXPECT_FALSE(frame->IsClosed());
    CloseProgram(frame);
    EXPECT_TRUE(WaitDestroyed(frame));
    EXPECT_FALSE(wxFileName::FileExists(books.general));
    EXPECT_FALSE(wxFileName::FileExists(books.annual));
    EXPECT_EQ(ReadFileBytes(settings), std::string(moved.Path().utf8_str()) + "\r\n");
}

} // namespace
