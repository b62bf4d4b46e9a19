// Moving the data folder: whole copies or none, the settings file written last.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/wxsqlite3.h>

#include "settings/folder_move.h"
#include "settings/settings_file.h"
#include "store/annual_schema.h"
#include "store/base_file.h"
#include "store/data_folder.h"
#include "store/general_base.h"
#include "support/base_dump.h"
#include "support/temp_folder.h"

namespace {

// Every message logged while it exists: the toolkit shows such messages in a box of its own.
class LoggedMessages : public wxLog {
public:
    // Becomes the active log target and remembers the one it replaced. The destructor has to put
    // that back, or the toolkit would go on logging to a destroyed object.
    LoggedMessages() : previous_(wxLog::SetActiveTarget(this)) {}
    ~LoggedMessages() override { wxLog::SetActiveTarget(previous_); }
    std::vector<wxString> messages;

protected:
    void DoLogRecord(wxLogLevel, const wxString& message, const wxLogRecordInfo&) override
    {
        // Messages are kept and not passed on, so nothing is shown while the object lives.
        messages.push_back(message);
    }

private:
    wxLog* previous_;
};

// Under one temporary root, SetUp makes an old folder with a general base, two annual bases and a
// text file, an empty new folder, and a settings file naming the old one. Tests call
// MoveDataFolder and compare folders and settings before and after.
class FolderMoveTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        oldFolder = root.File("old/");
        newFolder = root.File("new/");
        wxMkdir(oldFolder, 0700);
        wxMkdir(newFolder, 0700);
        settings = root.File("ravelund.ini");
        wxArrayString lines;
        lines.push_back(oldFolder);
        ASSERT_TRUE(WriteSettingsFile(settings, lines));

        wxSQLite3Database general;
        general.Open(oldFolder + "Ravelund.db");
        CreateGeneralBaseTables(general);
        general.Close();
        for (const char* year : {"2025", "2026"}) {
            const wxString file = oldFolder + "Ravelund" + year + ".db";
            ASSERT_TRUE(CreateAnnualBase(file));
            wxSQLite3Database annual;
            annual.Open(file);
            // The dates carry the year, so the two annual bases differ and a copy made under the
            // wrong name would show.
            for (int i = 1; i <= 50; ++i)
                annual.ExecuteUpdate(wxString::Format(
                    "INSERT INTO Mouvements (Ordinal, Compte, DateOperation, Montant) VALUES (%d, 'Bank', '%s-03-01', %d)",
                    i, year, i * 100));
            annual.Close();
        }
        // Something that is no base stays where it is.
        WriteFileBytes(oldFolder + "notes.txt", "kept");
    }
    // The hook is set through a free function and outlasts the test, while the tests' lambdas
    // refer to their local variables; clearing it keeps the next test from calling into a finished
    // one.
    void TearDown() override { SetFolderMoveHook({}); }

    // Sorted because a directory listing has no fixed order. The flags take plain files only: no
    // subfolders and no hidden files.
    wxArrayString Files(const wxString& folder)
    {
        wxArrayString files;
        wxDir::GetAllFiles(folder, &files, wxEmptyString, wxDIR_FILES);
        files.Sort();
        return files;
    }
    // Joins each file's name and bytes, so one string comparison notices a file added, removed,
    // renamed or changed.
    std::string Snapshot(const wxString& folder)
    {
        std::string all;
        for (const wxString& file : Files(folder))
            all += file.utf8_string() + "\n" + ReadFileBytes(file) + "\n";
        return all;
    }

    TempFolder root;
    wxString oldFolder, newFolder, settings;
};

TEST_F(FolderMoveTest, CopiesEqualTheOriginalsAndTheSettingsNameTheNewFolder)
{
    bool settingsUntouchedDuringCopies = true;
    const std::string settingsBefore = ReadFileBytes(settings);
    // The hook runs during the move, and returning true lets the copy go on. Comparing the
    // settings at each call shows that they still name the old folder while copies are being made.
    SetFolderMoveHook([&](const wxString&) {
        settingsUntouchedDuringCopies &= ReadFileBytes(settings) == settingsBefore;
        return true;
    });
    const FolderMove move = MoveDataFolder(oldFolder, newFolder, settings, false);
    ASSERT_EQ(move.result, FolderMoveResult::Moved) << move.message;
    EXPECT_TRUE(settingsUntouchedDuringCopies);
    EXPECT_EQ(move.copies.size(), 3u);
    for (const char* name : {"Ravelund.db", "Ravelund2025.db", "Ravelund2026.db"}) {
        EXPECT_EQ(DumpBaseFile(newFolder + name), DumpBaseFile(oldFolder + name)) << name;
        struct stat status {};
        ASSERT_EQ(stat((newFolder + name).fn_str(), &status), 0);
        // The mask keeps only the permission bits; 0600 means that the owner alone can read and
        // write the copy.
        EXPECT_EQ(status.st_mode & 0777, 0600u) << name;
    }
    EXPECT_EQ(Files(newFolder).size(), 3u); // no temporary file and no stray file
    // Without removal the file holds a single line, ended by CR LF.
    EXPECT_EQ(ReadFileBytes(settings), (newFolder + "\r\n").utf8_string());
    EXPECT_TRUE(wxFileExists(oldFolder + "Ravelund2026.db"));
}

TEST_F(FolderMoveTest, FailedThirdCopyLeavesEverythingAsItWas)
{
    const std::string oldBefore = Snapshot(oldFolder);
    const std::string settingsBefore = ReadFileBytes(settings);
    int copies = 0;
    // Returns true for calls 1 and 2 and false for call 3, so the move stops at Ravelund2026.db
    // with two copies already made, and these have to be taken away again.
    SetFolderMoveHook([&](const wxString&) { return ++copies < 3; });
    const FolderMove move = MoveDataFolder(oldFolder, newFolder, settings, true);
    EXPECT_EQ(move.result, FolderMoveResult::Failed);
    EXPECT_EQ(move.message, "File " + oldFolder + "Ravelund2026.db not copied. Copy interrupted.");
    EXPECT_EQ(Snapshot(oldFolder), oldBefore);
    EXPECT_EQ(ReadFileBytes(settings), settingsBefore);
    EXPECT_TRUE(Files(newFolder).empty());
}

TEST_F(FolderMoveTest, ExistingFileInTheNewFolderIsKeptWhenTheMoveFails)
{
    WriteFileBytes(newFolder + "Ravelund.db", "someone else's");
    // The move is stopped at the 2026 base only, so the foreign Ravelund.db has to come through
    // both the steps before it and the clean-up after it.
    SetFolderMoveHook([](const wxString& source) { return !source.EndsWith("2026.db"); });
    EXPECT_EQ(MoveDataFolder(oldFolder, newFolder, settings, false).result, FolderMoveResult::Failed);
    EXPECT_EQ(ReadFileBytes(newFolder + "Ravelund.db"), "someone else's");
    EXPECT_EQ(Files(newFolder).size(), 1u);
}

TEST_F(FolderMoveTest, TheSameFolderUnderAnotherSpellingIsNoMove)
{
    ASSERT_EQ(symlink(oldFolder.fn_str(), root.File("link").fn_str()), 0);
    const std::string before = Snapshot(oldFolder);
    const std::string settingsBefore = ReadFileBytes(settings);
    // The link, with and without its last slash, and the path through ".." all lead to the old
    // folder, and an empty choice counts as no move too. Removal is asked for, so taking one of
    // them for a different folder would put the only originals at risk.
    for (const wxString& chosen : {root.File("link/"), root.File("link"), root.File("new/../old/"), oldFolder,
                                   wxString()}) {
        EXPECT_EQ(MoveDataFolder(oldFolder, chosen, settings, true).result, FolderMoveResult::NoMove) << chosen;
    }
    EXPECT_EQ(Snapshot(oldFolder), before);
    EXPECT_EQ(ReadFileBytes(settings), settingsBefore);
}

TEST_F(FolderMoveTest, MissingOrUnwritableFolderIsRefused)
{
    const std::string settingsBefore = ReadFileBytes(settings);
    const FolderMove missing = MoveDataFolder(oldFolder, root.File("nowhere/"), settings, false);
    EXPECT_EQ(missing.result, FolderMoveResult::Failed);
    EXPECT_NE(missing.message.Find("nowhere"), wxNOT_FOUND);
    // The refusal must not create the missing folder on the way.
    EXPECT_FALSE(wxDirExists(root.File("nowhere/")));
    // Root can write whatever the permission bits say, so the check would prove nothing when the
    // tests run as root.
    if (geteuid() != 0) {
        chmod(newFolder.fn_str(), 0500);
        EXPECT_EQ(MoveDataFolder(oldFolder, newFolder, settings, false).result, FolderMoveResult::Failed);
        // Write permission is given back so that the folder can be used and cleared afterwards.
        chmod(newFolder.fn_str(), 0700);
    }
    EXPECT_EQ(ReadFileBytes(settings), settingsBefore);
}

// A control character in the chosen folder's name would split the settings file's line: the move is
// refused with a message, and the books stay where they are.
TEST_F(FolderMoveTest, AFolderNameWithAControlCharacterIsRefused)
{
    const std::string settingsBefore = ReadFileBytes(settings);
    for (const char* name : {"line\nfeed", "carriage\rreturn", "tab\there"}) {
        SCOPED_TRACE(name);
        const wxString chosen = root.File(name) + "/";
        // The folder really exists and is writable, so the refusal can only come from its name.
        ASSERT_TRUE(wxFileName::Mkdir(chosen, 0700));
        const FolderMove move = MoveDataFolder(oldFolder, chosen, settings, true);
        EXPECT_EQ(move.result, FolderMoveResult::Failed);
        EXPECT_TRUE(move.message.Contains("control character")) << move.message;
        EXPECT_TRUE(Files(chosen).empty());
        EXPECT_EQ(ReadFileBytes(settings), settingsBefore);
        // The first start's choice is refused alike, before anything is created there.
        EXPECT_EQ(DataFolderProblem(DataFolderFromChoice(chosen, "Ravelund")), move.message);
        EXPECT_FALSE(wxDirExists(chosen + "Ravelund"));
    }
    // Three bases and notes.txt: asking for removal has taken nothing from the old folder.
    EXPECT_EQ(Files(oldFolder).size(), 4u);
}

TEST_F(FolderMoveTest, RemovingTheOriginalsWaitsForTheNextStart)
{
    const FolderMove move = MoveDataFolder(oldFolder, newFolder, settings, true);
    ASSERT_EQ(move.result, FolderMoveResult::Moved) << move.message;
    const SettingsLines lines = ReadSettingsFile(settings);
    ASSERT_EQ(lines.lines.size(), 2u);
    EXPECT_EQ(lines.lines[0], newFolder);
    EXPECT_EQ(lines.lines[1], oldFolder);
    EXPECT_TRUE(wxFileExists(oldFolder + "Ravelund.db"));

    // What the next start does with line 2 once the new folder has opened.
    const wxArrayString removed = RemoveFormerFolderBases(lines.lines[1], lines.lines[0], "Ravelund");
    // Only the three bases go. notes.txt is no base and stays, so the old folder itself cannot
    // simply be deleted.
    EXPECT_EQ(removed.size(), 3u);
    EXPECT_EQ(Files(oldFolder).size(), 1u); // notes.txt
    for (const char* name : {"Ravelund.db", "Ravelund2025.db", "Ravelund2026.db"})
        EXPECT_TRUE(wxFileExists(newFolder + name)) << name;
}

// With no base to copy the move still counts as a change of folder: the settings name the new one,
// and a result of its own tells the caller that nothing was copied.
TEST_F(FolderMoveTest, EmptyFolderOnlyNamesTheNewOne)
{
    TempFolder empty;
    const FolderMove move = MoveDataFolder(empty.Path(), newFolder, settings, false);
    EXPECT_EQ(move.result, FolderMoveResult::NothingToCopy);
    EXPECT_EQ(ReadFileBytes(settings), (newFolder + "\r\n").utf8_string());
}

// The other set is called Compte, so none of its file names clashes with a Ravelund base. The move
// must refuse because a set is there at all, and leave both folders as they were.
TEST_F(FolderMoveTest, AFolderHoldingAnotherSetOfBooksIsRefused)
{
    TempFolder other;
    const wxString otherBooks = other.Path();
    wxSQLite3Database general;
    general.Open(otherBooks + "Compte.db");
    CreateGeneralBaseTables(general);
    general.Close();
    ASSERT_TRUE(CreateAnnualBase(otherBooks + "Compte2026.db"));
    const std::string oldBefore = Snapshot(oldFolder);
    const std::string otherBefore = Snapshot(otherBooks);
    const std::string settingsBefore = ReadFileBytes(settings);

    const FolderMove move = MoveDataFolder(oldFolder, otherBooks, settings, true);
    EXPECT_EQ(move.result, FolderMoveResult::Failed);
    EXPECT_EQ(move.message, "The folder " + otherBooks +
                                " already holds the base Compte.db of a set of books. Choose an empty folder.");
    EXPECT_EQ(Snapshot(oldFolder), oldBefore);
    EXPECT_EQ(Snapshot(otherBooks), otherBefore);
    EXPECT_EQ(ReadFileBytes(settings), settingsBefore);
    EXPECT_FALSE(wxFileExists(settings + ".move"));
}

TEST_F(FolderMoveTest, AFailureAtEachStepRemovesOnlyWhatTheMoveMade)
{
    const struct {
        const char* name;
        FolderMoveStep step;
        bool plantsABase; // someone else's base appears under the second final name, the step goes on
    } cases[] = {
        {"second copy", FolderMoveStep::Copy, false},
        {"second rename", FolderMoveStep::Rename, false},
        {"second rename, onto a base that appeared meanwhile", FolderMoveStep::Rename, true},
        {"settings file", FolderMoveStep::Settings, false},
    };
    const std::string oldBefore = Snapshot(oldFolder);
    const std::string settingsBefore = ReadFileBytes(settings);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteFileBytes(newFolder + "someone.txt", "someone else's"));
        int seen = 0;
        SetFolderMoveStepHook([&](FolderMoveStep step, const wxString& file) {
            // Steps of another kind pass uncounted. For "second rename" the three copies go
            // through, the first rename makes seen 1 and passes, and the second makes it 2 and
            // reaches the failure. The settings file is written once, so its first call is the
            // one.
            if (step != c.step || ++seen < (c.step == FolderMoveStep::Settings ? 1 : 2))
                return true;
            // The hook puts a file under the final name and then lets the step go on, so here the
            // move itself has to notice that the name is taken.
            if (c.plantsABase)
                return WriteFileBytes(file, "someone else's base");
            return false;
        });
        FolderMove move;
        {
            // The failure is told once, by the caller, in the message handed back.
            LoggedMessages logged;
            move = MoveDataFolder(oldFolder, newFolder, settings, true);
            EXPECT_TRUE(logged.messages.empty()) << logged.messages.front();
        }
        SetFolderMoveStepHook({});
        EXPECT_EQ(move.result, FolderMoveResult::Failed);
        EXPECT_EQ(Snapshot(oldFolder), oldBefore);
        EXPECT_EQ(ReadFileBytes(settings), settingsBefore);
        EXPECT_FALSE(wxFileExists(settings + ".move"));
        EXPECT_EQ(ReadFileBytes(newFolder + "someone.txt"), "someone else's");
        wxArrayString expected;
        // The planted base was not made by the move, so undoing the move must leave it with its
        // content.
        if (c.plantsABase) {
            EXPECT_EQ(ReadFileBytes(newFolder + "Ravelund2025.db"), "someone else's base");
            expected.push_back(newFolder + "Ravelund2025.db");
        }
        expected.push_back(newFolder + "someone.txt");
        // Files returns its list sorted, so the expected list needs the same order.
        expected.Sort();
        EXPECT_EQ(Files(newFolder), expected);
        ::unlink((newFolder + "Ravelund2025.db").fn_str());
    }
}

// A move killed before each of its writes (three copies, three renames, the settings file), then
// the next start or the next move: no "*.moving" copy is left, the old folder is whole, and a move
// into the folder succeeds.
TEST_F(FolderMoveTest, AKilledMoveLeavesNoCopyAfterTheNextStartOrMove)
{
    const std::string oldBefore = Snapshot(oldFolder);
    const std::string settingsBefore = ReadFileBytes(settings);
    ASSERT_TRUE(WriteFileBytes(newFolder + "someone.txt", "someone else's"));
    for (int killAt = 1; killAt <= 7; ++killAt) {
        SCOPED_TRACE(killAt);
        // The move runs in a child process because SIGKILL ends it on the spot: no destructor or
        // error path gets a chance to tidy up. Should the kill not happen, the child leaves
        // through _exit, which skips destructors that would delete the folders the parent still
        // uses, and the WIFSIGNALED check below fails.
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int steps = 0;
            SetFolderMoveStepHook([&](FolderMoveStep, const wxString&) {
                // The hook is called before the write, so 1 dies before any copy, 4 after three
                // copies but before the first rename, and 7 with only the settings file left to
                // write.
                if (++steps == killAt)
                    ::kill(::getpid(), SIGKILL);
                return true;
            });
            MoveDataFolder(oldFolder, newFolder, settings, true);
            ::_exit(0);
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the move ran to its end";
        EXPECT_EQ(Snapshot(oldFolder), oldBefore);
        EXPECT_EQ(ReadFileBytes(settings), settingsBefore);

        // Odd values go through the clean-up of a start first; even ones go straight to another
        // move, which then has to clear the remains by itself.
        if (killAt % 2 == 1) {
            // The next start.
            FinishCutShortMove(settings);
            wxArrayString expected;
            expected.push_back(newFolder + "someone.txt");
            EXPECT_EQ(Files(newFolder), expected);
            EXPECT_FALSE(wxFileExists(settings + ".move"));
        }
        // The next move.
        const FolderMove move = MoveDataFolder(oldFolder, newFolder, settings, true);
        ASSERT_EQ(move.result, FolderMoveResult::Moved) << move.message;
        wxArrayString moving;
        // Hidden files are included here, unlike in Files, so a hidden leftover would be found
        // too.
        wxDir::GetAllFiles(newFolder, &moving, "*.moving", wxDIR_FILES | wxDIR_HIDDEN);
        EXPECT_TRUE(moving.empty());
        // The three bases and someone.txt.
        EXPECT_EQ(Files(newFolder).size(), 4u);
        EXPECT_EQ(ReadFileBytes(newFolder + "someone.txt"), "someone else's");
        EXPECT_FALSE(wxFileExists(settings + ".move"));
        // Back as it was for the next kill.
        for (const char* name : {"Ravelund.db", "Ravelund2025.db", "Ravelund2026.db"})
            wxRemoveFile(newFolder + name);
        // The move that succeeded made the settings name the new folder; the next child must again
        // start from the old one. The old bases need no restoring, as their removal waits for a
        // start.
        ASSERT_TRUE(WriteFileBytes(settings, settingsBefore));
    }
}

} // namespace

namespace {

// A second copy of the program started while the first one moves the folder, held at each of the
// move's writes (three copies, three renames, the settings file): it finds the folder the settings
// name held and removes nothing; the move ends whole and the settings name the new folder.
TEST_F(FolderMoveTest, ASecondStartDuringAMoveRemovesNothing)
{
    TempFolder programData;
    // Plays the running program: it holds the lock on the old folder throughout the move.
    const FolderLock first(oldFolder, programData.Path());
    ASSERT_TRUE(first.Acquired());
    int steps = 0;
    std::vector<std::string> seen;
    SetFolderMoveStepHook([&](FolderMoveStep, const wxString&) {
        ++steps;
        const std::string before = Snapshot(newFolder);
        const SettingsLines lines = ReadSettingsFile(settings);
        EXPECT_FALSE(lines.lines.empty());
        std::unique_ptr<FolderLock> second;
        // The second start is made inside the hook, in the middle of the move. It takes its folder
        // from the settings, which name the old one until the last write, and so runs into the
        // first lock.
        HoldFolderAndFinishCutShortMove(second, lines.lines[0], programData.Path(), settings);
        EXPECT_FALSE(second->Acquired()) << steps;
        EXPECT_TRUE(second->HeldByAnother()) << steps;
        EXPECT_TRUE(FolderLockMessage(*second, lines.lines[0], programData.Path()).Contains("already running"));
        EXPECT_EQ(Snapshot(newFolder), before) << "removed at step " << steps;
        // The ".move" file is there at each step and gone after the move, so the second start sees
        // the signs of an unfinished move and must still leave the copies alone.
        EXPECT_TRUE(wxFileExists(settings + ".move")) << steps;
        return true;
    });
    const FolderMove move = MoveDataFolder(oldFolder, newFolder, settings, true);
    SetFolderMoveStepHook({});
    ASSERT_EQ(move.result, FolderMoveResult::Moved) << move.message;
    // 3 copies, 3 renames and 1 settings file. The count also proves that the checks inside the
    // hook were run.
    EXPECT_EQ(steps, 7);
    wxArrayString expected;
    for (const char* name : {"Ravelund.db", "Ravelund2025.db", "Ravelund2026.db"})
        expected.push_back(newFolder + name);
    EXPECT_EQ(Files(newFolder), expected);
    EXPECT_EQ(ReadSettingsFile(settings).lines[0], newFolder);
    EXPECT_FALSE(wxFileExists(settings + ".move"));

    // Once the first copy has let go, a start holds the folder and finishes what is left.
    std::unique_ptr<FolderLock> later;
    HoldFolderAndFinishCutShortMove(later, newFolder, programData.Path(), settings);
    EXPECT_TRUE(later->Acquired());
    // Held already, the lock is kept rather than taken again.
    FolderLock* held = later.get();
    HoldFolderAndFinishCutShortMove(later, newFolder, programData.Path(), settings);
    EXPECT_EQ(later.get(), held);
    // Finishing after a completed move finds nothing to undo, so the moved bases all stay.
    EXPECT_EQ(Files(newFolder), expected);
}

} // namespace
