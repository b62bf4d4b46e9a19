// Bases as files: a first start cut anywhere leaves books the next start opens or makes again,
// problems are named, and one copy of the program holds a folder.
#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <stdexcept>
#include <thread>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/wxsqlite3.h>

#include "refdata/fiscal_year.h"
#include "store/annual_schema.h"
#include "store/annual_upgrade.h"
#include "store/base_file.h"
#include "store/data_folder.h"
#include "store/general_base.h"
#include "store/movement_rows.h"
#include "store_test_support.h"
#include "support/read_only_file.h"
#include "support/temp_folder.h"

namespace {

unsigned ModeOf(const wxString& path)
{
    struct stat info {};
    return stat(path.fn_str(), &info) == 0 ? (info.st_mode & 0777) : 0;
}

// The writes of a first start, in the opening's order: the general base, the exercise months
// (read back, as another copy may have stored them first), the annual base, its upgrade.
// Returns the annual base; throws where the opening would stop.
wxString FirstStart(const wxString& folder, int startMonth = 1)
{
    wxSQLite3Database general;
    const GeneralBaseOpening opening = OpenOrCreateGeneralBase(general, folder, "Ravelund");
    if (!opening.ok)
        throw std::runtime_error(opening.message.utf8_string());
    int start = 0, end = 0;
    if (!ReadExerciseMonths(general, start, end)) {
        if (!StoreExerciseMonths(general, startMonth, FiscalYearEndMonth(startMonth)) ||
            !ReadExerciseMonths(general, start, end))
            throw std::runtime_error("months not stored");
    }
    general.Close();
    const ExerciseTexts exercise = ComputeExercise(2026, 6, start, end, folder + "Ravelund");
    const wxString annual = exercise.exerciseFile;
    if (!BaseFileExists(annual) && !CreateAnnualBase(annual))
        throw std::runtime_error("annual base not made");
    AnnualUpgradeContext context;
    context.programVersion = "2.2143";
    context.generalBaseFile = opening.file;
    context.baseWord = "Ravelund";
    context.annualBaseFiles = ListBaseFiles(folder);
    context.principalCurrency = "EUR";
    wxSQLite3Database base;
    base.Open(annual, wxEmptyString, WXSQLITE_OPEN_READWRITE);
    UpgradeAnnualBase(base, annual, context);
    base.Close();
    return annual;
}

// What a sound folder holds after a start: both bases whole, one exercise, nothing half-made.
void ExpectSoundFolder(const wxString& folder, const wxString& annual, const std::string& when)
{
    wxArrayString files;
    wxDir::GetAllFiles(folder, &files, wxEmptyString, wxDIR_FILES);
    for (const wxString& file : files) {
        EXPECT_FALSE(file.EndsWith(".part")) << when << ": " << file;
        EXPECT_GT(wxFileName::GetSize(file), 0u) << when << ": empty " << file;
    }
    wxSQLite3Database general;
    general.Open(folder + "Ravelund.db", wxEmptyString, WXSQLITE_OPEN_READONLY);
    EXPECT_EQ(general.ExecuteScalar("SELECT COUNT(*) FROM ExerciseDates"), 1) << when;
    EXPECT_EQ(general.ExecuteScalar("SELECT COUNT(*) FROM Preferences"), 1) << when;
    general.Close();
    wxSQLite3Database base;
    base.Open(annual, wxEmptyString, WXSQLITE_OPEN_READONLY);
    EXPECT_TRUE(ColumnExists(base, "ComptesCourants", "Currency")) << when;
    EXPECT_GT(base.ExecuteScalar("SELECT COUNT(*) FROM TypesDeCompte"), 0) << when;
    base.Close();
    EXPECT_EQ(ModeOf(folder + "Ravelund.db"), 0600u) << when;
    EXPECT_EQ(ModeOf(annual), 0600u) << when;
}

TEST(BaseFile, CreatedPrivateAndWholeOrNotAtAll)
{
    TempFolder folder;
    const wxString path = folder.File("Ravelund.db");
    wxString error;
    ASSERT_TRUE(CreateBaseFile(
        path, [](wxSQLite3Database& base) { base.ExecuteUpdate("CREATE TABLE T (x)"); }, error))
        << error;
    EXPECT_EQ(ModeOf(path), 0600u);
    EXPECT_FALSE(wxFileName::Exists(path + ".part"));

    // An existing base is never made again.
    EXPECT_FALSE(CreateBaseFile(
        path, [](wxSQLite3Database& base) { base.ExecuteUpdate("CREATE TABLE U (x)"); }, error));
    EXPECT_FALSE(error.empty());
    wxSQLite3Database base;
    base.Open(path, wxEmptyString, WXSQLITE_OPEN_READONLY);
    EXPECT_TRUE(base.TableExists("T"));
    EXPECT_FALSE(base.TableExists("U"));
    base.Close();

    // A build that fails leaves nothing, not even its temporary file.
    const wxString other = folder.File("Ravelund2026.db");
    EXPECT_FALSE(CreateBaseFile(
        other, [](wxSQLite3Database& made) { made.ExecuteUpdate("CREATE TABLE broken ("); }, error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(wxFileName::Exists(other));
    EXPECT_FALSE(wxFileName::Exists(other + ".part"));
}

// A fault at each write of a first start: that start fails, the next one makes sound books.
TEST(BaseFile, FaultAtEachWriteOfAFirstStartLeavesBooksTheNextStartMakes)
{
    for (const char* step : {"opened", "built", "closed", "private", "renamed"}) {
        for (int base = 0; base < 2; ++base) { // the general base, then the annual one
            TempFolder folder;
            int reached = 0;
            const BaseFileStepHook previous = SetBaseFileStepHook([&](const char* name) {
                if (std::string(name) == step && reached++ == base)
                    throw std::runtime_error("disk full");
            });
            EXPECT_ANY_THROW(FirstStart(folder.Path())) << step << " " << base;
            SetBaseFileStepHook(previous);

            const std::string when = std::string(step) + (base ? " (annual base)" : " (general base)");
            wxString annual;
            ASSERT_NO_THROW(annual = FirstStart(folder.Path())) << when;
            ExpectSoundFolder(folder.Path(), annual, when);
        }
    }
}

// The process killed at each write of a first start (in a child), then a start again.
TEST(BaseFile, KilledAtEachWriteOfAFirstStartTheNextStartOpens)
{
    const char* steps[] = {"opened", "built", "closed", "private", "renamed"};
    for (int point = 0; point < 10; ++point) {
        TempFolder folder;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            int seen = 0;
            SetBaseFileStepHook([&](const char* name) {
                if (std::string(name) == steps[point % 5] && seen++ == point / 5)
                    _exit(9); // as sudden as a kill: no clean-up runs
            });
            try {
                FirstStart(folder.Path());
            } catch (...) {
            }
            _exit(0);
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        const std::string when = std::string("killed at ") + steps[point % 5] + (point < 5 ? " (general)" : " (annual)");
        EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 9) << when;

        wxString annual;
        ASSERT_NO_THROW(annual = FirstStart(folder.Path())) << when;
        ExpectSoundFolder(folder.Path(), annual, when);
    }
}

// Killed at any moment of a first start, never a 0-byte base: a sweep of kill times.
TEST(BaseFile, KilledAtAnyMomentNoEmptyBaseIsLeft)
{
    const auto started = std::chrono::steady_clock::now();
    {
        TempFolder probe;
        FirstStart(probe.Path());
    }
    const auto whole = std::chrono::steady_clock::now() - started;
    for (int slice = 0; slice <= 12; ++slice) {
        TempFolder folder;
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            try {
                FirstStart(folder.Path());
            } catch (...) {
            }
            _exit(0);
        }
        std::this_thread::sleep_for(whole * slice / 10);
        kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);

        const std::string when = "killed after " + std::to_string(slice) + "/10 of a start";
        for (const char* name : {"Ravelund.db", "Ravelund2026.db"}) {
            const wxString file = folder.File(name);
            if (wxFileName::FileExists(file)) {
                EXPECT_GT(wxFileName::GetSize(file), 0u) << when << ": " << name;
            }
        }
        wxString annual;
        ASSERT_NO_THROW(annual = FirstStart(folder.Path())) << when;
        ExpectSoundFolder(folder.Path(), annual, when);
    }
}

// Each problem with an existing base is told apart, and the message names the file.
TEST(BaseFile, ProblemsAreNamedWithTheFile)
{
    TempFolder folder;
    const auto sound = [&](const char* name) {
        const wxString path = folder.File(name);
        wxString error;
        CreateBaseFile(
            path,
            [](wxSQLite3Database& base) {
                base.ExecuteUpdate("CREATE TABLE Preferences (x)");
                base.ExecuteUpdate("CREATE TABLE Filler (t)");
                for (int i = 0; i < 300; ++i)
                    base.ExecuteUpdate("INSERT INTO Filler VALUES (printf('%0200d', 1))");
            },
            error);
        return path;
    };
    const wxString good = sound("good.db");
    const wxString locked = sound("locked.db");
    const wxString damaged = sound("damaged.db");
    {
        std::string bytes = ReadFileBytes(damaged);
        std::fill(bytes.begin() + 100, bytes.begin() + 4096, '\x5a'); // the table list's page
        ASSERT_TRUE(WriteFileBytes(damaged, bytes));
    }
    const wxString text = folder.File("notes.db");
    ASSERT_TRUE(WriteFileBytes(text, "Ceci n'est pas une base.\n"));
    const wxString empty = folder.File("empty.db");
    ASSERT_TRUE(WriteFileBytes(empty, ""));
    const wxString other = folder.File("other.db");
    {
        wxSQLite3Database base;
        base.Open(other);
        base.ExecuteUpdate("CREATE TABLE Recettes (x)");
        base.Close();
    }

    wxSQLite3Database holder;
    holder.Open(locked);
    holder.ExecuteUpdate("BEGIN EXCLUSIVE");

    // The database's failures end with the description every command shows, without its code prefix.
    const struct {
        wxString path;
        BaseProblem problem;
        const char* cause;
    } cases[] = {
        {good, BaseProblem::None, ""},
        {folder.File("missing.db"), BaseProblem::Missing, ""},
        {empty, BaseProblem::Missing, ""},
        {text, BaseProblem::Damaged, "The base is damaged or is not a database.\nfile is not a database"},
        {damaged, BaseProblem::Damaged, "The base is damaged or is not a database.\ndatabase disk image is malformed"},
        {other, BaseProblem::NotOurs, ""},
        {locked, BaseProblem::Locked, "The base is in use by another program.\ndatabase is locked"},
    };
    for (const auto& c : cases) {
        const BaseCheck check = CheckBaseFile(c.path, "Preferences");
        EXPECT_EQ(check.problem, c.problem) << c.path;
        if (c.problem == BaseProblem::None) {
            EXPECT_TRUE(check.message.empty()) << check.message;
        } else {
            EXPECT_TRUE(check.message.Contains(c.path)) << check.message;
        }
        if (*c.cause) {
            EXPECT_TRUE(check.message.EndsWith(wxString("\n\n") + c.cause)) << check.message;
        }
    }
    holder.ExecuteUpdate("ROLLBACK");
    holder.Close();
    EXPECT_EQ(CheckBaseFile(locked, "Preferences").problem, BaseProblem::None);

    ReadOnlyFile readOnly(good);
    if (!readOnly.Effective())
        GTEST_SKIP() << "this file system lets the test process write any file";
    const BaseCheck check = CheckBaseFile(good, "Preferences");
    EXPECT_EQ(check.problem, BaseProblem::ReadOnly);
    EXPECT_TRUE(check.message.Contains(good)) << check.message;
}

TEST(BaseFile, DataFolderIsMadePrivateAndItsProblemsAreNamed)
{
    TempFolder root;
    const wxString made = root.File("Compta/Ravelund/");
    EXPECT_EQ(DataFolderProblem(made), "");
    EXPECT_TRUE(wxFileName::DirExists(made));
    EXPECT_EQ(ModeOf(made), 0700u);

    const wxString file = root.File("plain");
    ASSERT_TRUE(WriteFileBytes(file, "x"));
    EXPECT_TRUE(DataFolderProblem(file).Contains(file));
    EXPECT_TRUE(DataFolderProblem(file + "/Ravelund/").Contains(file));

    const wxString locked = root.File("locked/");
    ASSERT_TRUE(wxFileName::Mkdir(locked));
    ReadOnlyFile readOnly(locked);
    if (!readOnly.Effective())
        GTEST_SKIP() << "this file system lets the test process write any folder";
    EXPECT_TRUE(DataFolderProblem(locked).Contains(locked));
}

// Waits for one byte on a pipe; false at end of file.
bool WaitByte(int fd)
{
    char byte = 0;
    return read(fd, &byte, 1) == 1;
}

TEST(BaseFile, ASecondProcessOnTheFolderIsRefusedUntilTheFirstEnds)
{
    TempFolder folder, locks;
    int ready[2], release[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(release), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        FolderLock lock(folder.Path(), locks.Path());
        const char byte = lock.Acquired() ? 'y' : 'n';
        (void)!write(ready[1], &byte, 1);
        WaitByte(release[0]);
        _exit(0);
    }
    char byte = 0;
    ASSERT_EQ(read(ready[0], &byte, 1), 1);
    EXPECT_EQ(byte, 'y');
    {
        // The same folder by another spelling is the same folder.
        FolderLock second(folder.Path() + "./", locks.Path());
        EXPECT_FALSE(second.Acquired());
        FolderLock elsewhere(folder.Path() + "other/", locks.Path());
        EXPECT_TRUE(elsewhere.Acquired());
    }
    (void)!write(release[1], "x", 1);
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    FolderLock after(folder.Path(), locks.Path());
    EXPECT_TRUE(after.Acquired());
    EXPECT_FALSE(FolderInUseMessage(folder.Path()).empty());
    for (int fd : {ready[0], ready[1], release[0], release[1]})
        close(fd);
}

// Two copies started together on one empty folder, each answering the fiscal-year question
// differently: one exercise row and one annual base in the end.
TEST(BaseFile, TwoProcessesOnOneEmptyFolderMakeOneSetOfBooks)
{
    TempFolder folder, locks;
    int go[2];
    ASSERT_EQ(pipe(go), 0);
    pid_t children[2];
    for (int k = 0; k < 2; ++k) {
        children[k] = fork();
        ASSERT_GE(children[k], 0);
        if (children[k] == 0) {
            close(go[1]);
            WaitByte(go[0]);
            FolderLock lock(folder.Path(), locks.Path());
            if (!lock.Acquired())
                _exit(3); // "already running on that folder"
            try {
                FirstStart(folder.Path(), k == 0 ? 1 : 4);
                std::this_thread::sleep_for(std::chrono::milliseconds(300));
            } catch (...) {
                _exit(1);
            }
            _exit(0);
        }
    }
    close(go[0]);
    close(go[1]); // both children start at once
    int refused = 0;
    for (pid_t child : children) {
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_NE(WEXITSTATUS(status), 1);
        refused += WEXITSTATUS(status) == 3;
    }
    EXPECT_LE(refused, 1);

    wxSQLite3Database general;
    general.Open(folder.File("Ravelund.db"), wxEmptyString, WXSQLITE_OPEN_READONLY);
    EXPECT_EQ(general.ExecuteScalar("SELECT COUNT(*) FROM ExerciseDates"), 1);
    general.Close();
    EXPECT_EQ(ListBaseFiles(folder.Path()).size(), 2u); // the general base and one annual base
}

// Even without the lock, storing the months twice keeps the first answer.
TEST(BaseFile, ExerciseMonthsAreStoredOnce)
{
    TempFolder folder;
    wxSQLite3Database general;
    ASSERT_TRUE(OpenOrCreateGeneralBase(general, folder.Path(), "Ravelund").ok);
    ASSERT_TRUE(StoreExerciseMonths(general, 1, 12));
    ASSERT_TRUE(StoreExerciseMonths(general, 4, 3));
    EXPECT_EQ(general.ExecuteScalar("SELECT COUNT(*) FROM ExerciseDates"), 1);
    int start = 0, end = 0;
    ASSERT_TRUE(ReadExerciseMonths(general, start, end));
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 12);
    general.Close();
}

} // namespace

// A program-data folder where the lock cannot be made is told as what it is, not as another copy
// running on the books.
TEST(BaseFile, ALockFolderThatCannotBeWrittenIsNamedInTheMessage)
{
    TempFolder folder, locks;
    struct Case {
        const char* name;
        wxString lockFolder;
        int error;
    };
    std::vector<Case> cases = {{"missing", locks.Path() + "missing/", ENOENT}};
    const wxString readOnly = locks.Path() + "read-only/";
    ASSERT_TRUE(wxFileName::Mkdir(readOnly, 0500));
    if (geteuid() != 0) // the superuser writes into a read-only folder all the same
        cases.push_back({"read-only", readOnly, EACCES});
    for (const Case& c : cases) {
        const FolderLock lock(folder.Path(), c.lockFolder);
        EXPECT_FALSE(lock.Acquired()) << c.name;
        EXPECT_FALSE(lock.HeldByAnother()) << c.name;
        EXPECT_EQ(lock.OpenError(), c.error) << c.name;
        const wxString text = FolderLockMessage(lock, folder.Path(), c.lockFolder);
        EXPECT_FALSE(text.Contains("already running")) << text;
        EXPECT_TRUE(text.Contains(c.lockFolder)) << text;
        EXPECT_TRUE(text.Contains("cannot be written")) << text;
    }
    const FolderLock first(folder.Path(), locks.Path());
    ASSERT_TRUE(first.Acquired());
    EXPECT_TRUE(first.Locks(folder.Path() + "./"));
    const FolderLock second(folder.Path(), locks.Path());
    EXPECT_TRUE(second.HeldByAnother());
    EXPECT_TRUE(FolderLockMessage(second, folder.Path(), locks.Path()).Contains("already running"));
}
