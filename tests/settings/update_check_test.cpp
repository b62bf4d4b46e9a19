// The update check against a local server: the version record, the download's names, the archive's
// signature and the installer run.
#include <gtest/gtest.h>

#include <chrono>

#include <future>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <optional>


#include <wx/dir.h>
#include <wx/filename.h>

#include "settings/http_request.h"
#include "settings/settings_file.h"
#include "settings/update_install.h"
#include "settings/version_record.h"
#include "store/exclusive_file.h"
#include "support/local_http_server.h"
#include "support/temp_folder.h"
#include "support/update_fixture.h"

namespace {

// Short limits, only for a server that never answers: a busy machine cannot make an answering
// server look stalled.
struct ShortLimits {
    // Read before the constructor body changes anything. The defaults are shared by the whole
    // process, and the destructor puts this copy back so that later tests do not inherit the short
    // limits.
    HttpRequest::Limits previous = HttpRequest::DefaultLimits();
    ShortLimits()
    {
        // Starts from the current limits, so only the two waiting times change and the size limits
        // stay as they were.
        HttpRequest::Limits limits = previous;
        limits.connectSeconds = 2;
        limits.stallSeconds = 1;
        HttpRequest::SetDefaultLimits(limits);
    }
    ~ShortLimits() { HttpRequest::SetDefaultLimits(previous); }
};

// Takes the place of a real process: it notes the path and arguments and reports exit code 0. A
// test can then tell from calls whether an installer would have run, without running one.
class RecordingRunner : public InstallerRunner {
public:
    int Run(const wxString& path, const std::vector<wxString>& arguments) override
    {
        calls.push_back({path, arguments});
        return 0;
    }
    std::vector<std::pair<wxString, std::vector<wxString>>> calls;
};

// The query as the checker sends it, waited for.
int QueryResult(LocalHttpServer& server, const wxString& running, VersionRecord& record)
{
    HttpRequest request;
    request.Start(VersionQueryAddress(server.Address(), "Ravelund"), HttpRequest::Storage::Memory);
    // Blocks until the request has ended; the state and body read below are final only after that.
    request.Wait();
    const bool completed = request.GetState() == HttpRequest::State::Completed;
    // Parsed even when the transfer failed. VersionQueryResult is told separately whether it
    // completed, so the text of an error page cannot announce a version.
    record = ParseVersionRecord(request.Body(), "What", true);
    return VersionQueryResult(completed, record, running);
}

int NewFile(const wxString& path)
{
    // O_EXCL makes the call fail if the name is already taken, so the descriptor always belongs to
    // a new file. The tests hand it to HttpRequest and do not close it themselves.
    return ::open(path.fn_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
}

} // namespace

TEST(UpdateCheck, VersionQueryAgainstLocalServer)
{
    // Result 1 announces a newer version, 2 means nothing newer, and 0 means no usable answer. An
    // empty body is usable and gives 2, while a letter among the digits gives 0. The chunks split
    // both the word and the number, so the reply has to be joined before it is parsed.
    struct Case {
        const char* name;
        LocalHttpServer::Answer answer;
        int result;
        const char* digits;
    } cases[] = {
        {"newer", {200, "Version=22150\nWhat is new: faster reports\n"}, 1, "22150"},
        {"equal", {200, "Version=22143\n"}, 2, "22143"},
        {"CR LF equal", {200, "Version=22143\r\nWhat is new\r\n"}, 2, "22143"},
        {"no equals sign", {200, "22150\nWhat else\n"}, 1, "22150"},
        {"shorter but newer as text", {200, "V=2215"}, 1, "2215"},
        {"chunks", {200, "", {"Vers", "ion=2", "2150\nWh", "at is new\n"}}, 1, "22150"},
        {"empty body", {200, ""}, 2, ""},
        {"letters in the digits", {200, "Version=22a50\n"}, 0, ""},
        {"not found", {404, "gone"}, 0, ""},
        {"credentials asked", {401, "who are you"}, 0, ""},
        {"stall", {200, "", {}, {}, true}, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Filled only for the row that stalls, and destroyed at the end of each turn, so the other
        // rows run with the normal limits.
        std::optional<ShortLimits> limits;
        if (c.answer.stall)
            limits.emplace();
        LocalHttpServer server;
        // VersionQueryAddress has to build exactly this path; with any other the request would not
        // meet the prepared answer.
        server.Set("/Ravelund/RavelundLatestVersion", c.answer);
        VersionRecord record;
        EXPECT_EQ(QueryResult(server, "22143", record), c.result);
        // With result 0 there is no version to rely on, so the digits are not compared.
        if (c.result != 0) {
            EXPECT_EQ(record.digits, c.digits);
        }
    }
}

TEST(UpdateCheck, WhatIsNewFollowsTheInterfaceLanguage)
{
    const std::string body = "Version=22150\nWhat is new\n- quicker reports\nNouveautés\n- rapports plus rapides\n";
    // The text starts at the line with the wanted heading and stops before the other language's
    // heading, which is the last argument. The French section comes last in the body and runs to
    // its end. The final line end is dropped in both.
    const VersionRecord english = ParseVersionRecord(body, "What", true, wxString::FromUTF8("Nouveautés"));
    EXPECT_EQ(english.whatIsNew, "What is new\n- quicker reports");
    const VersionRecord french = ParseVersionRecord(body, wxString::FromUTF8("Nouveautés"), false);
    EXPECT_EQ(french.whatIsNew, wxString::FromUTF8("Nouveautés\n- rapports plus rapides"));
    EXPECT_TRUE(ParseVersionRecord("Version=22150\n", "What", true).whatIsNew.empty());
}

// A server's long text is cut to what a question box shows at once, ending with an ellipsis.
TEST(UpdateCheck, ALongWhatIsNewIsCut)
{
    std::string manyLines;
    for (int i = 1; i <= 100; ++i)
        manyLines += "- change " + std::to_string(i) + "\n";
    const wxString ellipsis = wxString::FromUTF8("\xE2\x80\xA6");
    const VersionRecord huge =
        ParseVersionRecord("Version=1\nWhat is new\n" + std::string(3 * 1024 * 1024, 'x'), "What", true);
    // The heading and its line end take 12 characters, and 1988 more make 2000, the limit before
    // the ellipsis.
    EXPECT_EQ(huge.whatIsNew, "What is new\n" + wxString(std::string(1988, 'x')) + ellipsis);
    const VersionRecord hundred = ParseVersionRecord("Version=1\nWhat is new\n" + manyLines, "What", true);
    // Lines are limited as well, to 30: the heading and 29 changes. That leaves 29 line ends
    // between them, as the next check counts.
    EXPECT_TRUE(hundred.whatIsNew.EndsWith("- change 29" + ellipsis)) << hundred.whatIsNew.Right(40);
    EXPECT_EQ(hundred.whatIsNew.Freq('\n'), 29);
    // Cut just before change 30, the text has exactly thirty lines and must come back whole, with
    // no ellipsis.
    const VersionRecord thirty =
        ParseVersionRecord("Version=1\nWhat is new\n" + manyLines.substr(0, manyLines.find("- change 30\n")), "What", true);
    EXPECT_TRUE(thirty.whatIsNew.EndsWith("- change 29")) << thirty.whatIsNew.Right(40);
}

TEST(UpdateCheck, MalformedRecordsNeitherCrashNorAnnounce)
{
    std::string binary;
    // 37 is odd, so its multiples run through all 256 byte values before repeating. The 512 steps
    // give each value twice, in the same order on each run.
    for (int i = 0; i < 512; ++i)
        binary += static_cast<char>(i * 37 % 256);
    // A million digits fit no integer type, yet the record is valid, so the digits have to be
    // handled as text.
    const std::string huge(1024 * 1024, '7');
    const struct {
        const char* name;
        std::string body;
        bool valid;
    } cases[] = {
        {"binary", binary, false},
        {"1 MB of digits without line end", huge, true},
        {"blanks only", "  \r\n", true},
        {"equals at the end", "Version=", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const VersionRecord record = ParseVersionRecord(c.body, "What", true);
        EXPECT_EQ(record.valid, c.valid);
    }
    // A blank record is valid but holds no version, and must therefore lead to "nothing newer" and
    // not to an announcement.
    EXPECT_EQ(VersionQueryResult(true, ParseVersionRecord("  \r\n", "What", true), "22143"), 2);
}

TEST(UpdateCheck, DownloadNamesAreReducedToPlainFileNames)
{
    // Folders in front of a name are dropped, but a name that climbs with "..", starts at the root
    // or names a drive is refused as a whole: "../x" gives nothing and not "x". A name ending with
    // a slash has no last part, so it is empty too.
    const struct {
        const char* given;
        const char* plain;
    } cases[] = {
        {"Ravelund22150.zip", "Ravelund22150.zip"},
        {"folder/sub/Ravelund22150.zip", "Ravelund22150.zip"},
        {"..\\..\\evil.zip", ""},
        {"../x", ""},
        {"/etc/passwd", ""},
        {"C:/Windows/x.exe", ""},
        {"", ""},
        {"folder/", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(PlainFileName(c.given), c.plain) << c.given;
    // ContentDispositionName returns the name just as the server sent it, folders included. It has
    // to pass through PlainFileName before it can serve as a file name.
    EXPECT_EQ(ContentDispositionName("attachment; filename=\"dir/Ravelund22150.zip\""), "dir/Ravelund22150.zip");
    EXPECT_EQ(PlainFileName(ContentDispositionName("attachment; filename=\"dir/Ravelund22150.zip\"")),
              "Ravelund22150.zip");
    // The query after the question mark is not part of the name.
    EXPECT_EQ(AddressLastSegment("https://host/Ravelund/Ravelund22150.zip?x=1"), "Ravelund22150.zip");
}

TEST(UpdateCheck, ContentDispositionArrivesFromTheServer)
{
    LocalHttpServer server;
    // The last member is a raw header line, so it carries its own CR LF.
    server.Set("/Ravelund/Ravelund22150.zip",
               {200, "zip", {}, "Content-Disposition: attachment; filename=\"a/b/Ravelund22150.zip\"\r\n"});
    TempFolder folder;
    HttpRequest request;
    // The address is put together from the program's name, the version digits and the extension,
    // and has to match the path set on the server above.
    request.Start(ArchiveAddress(server.Address(), "Ravelund", "22150", ".zip"), HttpRequest::Storage::File,
                  NewFile(folder.File("download.part")));
    request.Wait();
    ASSERT_EQ(request.GetState(), HttpRequest::State::Completed);
    EXPECT_EQ(PlainFileName(ContentDispositionName(request.ContentDisposition())), "Ravelund22150.zip");
    EXPECT_EQ(ReadFileBytes(folder.File("download.part")), "zip");
    EXPECT_EQ(request.BytesReceived(), 3);
}

TEST(UpdateCheck, ProbeDiscardsTheBody)
{
    LocalHttpServer server;
    server.Set("/Ravelund/Ravelund22150.zip", std::string(300000, 'z'));
    HttpRequest request;
    request.Start(ArchiveAddress(server.Address(), "Ravelund", "22150", ".zip"), HttpRequest::Storage::Discard);
    request.Wait();
    EXPECT_EQ(request.GetState(), HttpRequest::State::Completed);
    EXPECT_TRUE(request.Body().empty());
    // The bytes are still counted although none are kept, so a probe can tell the size of the
    // download.
    EXPECT_EQ(request.BytesReceived(), 300000);
}

TEST(UpdateCheck, OnlyASignedArchiveRunsItsInstaller)
{
    // Both keys produce well-formed signatures, but only the first one's public half is given to
    // the installer step. A signature therefore has to match the key as well as the bytes.
    const SigningKey key;
    const SigningKey otherKey;
    const std::string archive = ZipOf({{"setup.sh", "#!/bin/sh\nexit 0\n"}});
    const struct {
        const char* name;
        std::string signature;
        InstallOutcome outcome;
    } cases[] = {
        {"good", key.Sign(archive), InstallOutcome::Ran},
        {"unsigned", "", InstallOutcome::BadSignature},
        {"signed by another key", otherKey.Sign(archive), InstallOutcome::BadSignature},
        {"signature of other bytes", key.Sign(archive + "x"), InstallOutcome::BadSignature},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const wxString path = folder.File("Ravelund22150.zip");
        ASSERT_TRUE(WriteFileBytes(path, archive));
        // Made anew for each row, so the calls seen below belong to this archive alone.
        RecordingRunner runner;
        EXPECT_EQ(InstallDownloadedArchive(path, c.signature, key.PublicPem(), folder.Path(), "Ravelund", runner), c.outcome);
        if (c.outcome == InstallOutcome::Ran) {
            ASSERT_EQ(runner.calls.size(), 1u);
            // Run from a fresh folder only the user can write, which the next start removes.
            const wxFileName installer(runner.calls[0].first);
            EXPECT_EQ(installer.GetFullName(), "setup.sh");
            const wxString installFolder = installer.GetPath();
            // The installer's folder lies directly inside the given folder. Going through
            // wxFileName on both sides drops the final slash of folder.Path(), which would make
            // equal folders differ as text.
            EXPECT_EQ(wxFileName(installFolder).GetPath(), wxFileName(folder.Path()).GetPath());
            EXPECT_TRUE(wxFileName(installFolder).GetFullName().StartsWith("Ravelund-install.")) << installFolder;
            EXPECT_FALSE(wxFileName::FileExists(folder.File("setup.sh")));
            struct stat info {};
            // lstat does not follow links, so a link to a folder would fail the directory check
            // that comes next.
            ASSERT_EQ(::lstat(installFolder.fn_str(), &info), 0);
            EXPECT_TRUE(S_ISDIR(info.st_mode));
            EXPECT_EQ(info.st_mode & 0777, 0700u);
            ASSERT_EQ(::stat(runner.calls[0].first.fn_str(), &info), 0);
            EXPECT_EQ(info.st_mode & 0777, 0700u);
            EXPECT_EQ(ReadFileBytes(runner.calls[0].first), "#!/bin/sh\nexit 0\n");
            // One is the installer's folder. The archive was written by the test itself and never
            // recorded, so it is not counted.
            EXPECT_EQ(RemoveLeftoverUpdateFiles(folder.Path(), "Ravelund"), 1);
            EXPECT_FALSE(wxFileName::DirExists(installFolder));
        } else {
            EXPECT_TRUE(runner.calls.empty());
            // An archive that fails its signature is deleted, so it does not stay behind under the
            // download's name.
            EXPECT_FALSE(wxFileName::FileExists(path));
            EXPECT_FALSE(wxFileName::FileExists(folder.File("setup.sh")));
        }
    }
}

// The key is the program's own file: a key named by the surroundings (an environment variable a
// script or another user's profile sets) never replaces it, nor stands in for a missing one.
TEST(UpdateCheck, TheUpdateKeyIsOnlyTheOneBesideTheProgram)
{
    const SigningKey shipped;
    const SigningKey planted;
    // Three places: beside the program with the right key, a folder that only the variable points
    // to, and a program folder without a key.
    TempFolder program, elsewhere, bare;
    ASSERT_TRUE(WriteFileBytes(program.File("update-key.pem"), shipped.PublicPem()));
    ASSERT_TRUE(WriteFileBytes(elsewhere.File("update-key.pem"), planted.PublicPem()));
    ASSERT_EQ(setenv("RAVELUND_UPDATE_KEY", elsewhere.File("update-key.pem").fn_str(), 1), 0);
    EXPECT_EQ(UpdatePublicKey(program.Path()), shipped.PublicPem());
    // Without a key file beside the program the answer is empty, even while the variable names a
    // readable key.
    EXPECT_EQ(UpdatePublicKey(bare.Path()), "");
    // Removed so that later tests in this process do not see it; the last check then shows the
    // same key without the variable.
    unsetenv("RAVELUND_UPDATE_KEY");
    EXPECT_EQ(UpdatePublicKey(program.Path()), shipped.PublicPem());
}

TEST(UpdateCheck, UnsafeOrEmptyArchivesWriteNothing)
{
    const SigningKey key;
    const struct {
        const char* name;
        std::string archive;
    } cases[] = {
        {"entry climbing out", ZipOf({{"../x", "boom"}})},
        {"absolute entry", ZipOf({{"/tmp/ravelund-absolute-entry", "boom"}})},
        {"entry in a folder", ZipOf({{"sub/setup.sh", "boom"}})},
        {"empty archive", ZipOf({})},
        {"not a zip", "plain text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const wxString path = folder.File("Ravelund22150.zip");
        ASSERT_TRUE(WriteFileBytes(path, c.archive));
        RecordingRunner runner;
        // Each archive is signed with the right key, so the signature check passes and the refusal
        // must come from unpacking. Unlike after a bad signature, the archive is still there
        // afterwards.
        EXPECT_EQ(InstallDownloadedArchive(path, key.Sign(c.archive), key.PublicPem(), folder.Path(), "Ravelund", runner),
                  InstallOutcome::ExtractFailed);
        EXPECT_TRUE(runner.calls.empty());
        wxArrayString files;
        wxDir::GetAllFiles(folder.Path(), &files, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
        // The order of a folder listing is not defined. Sorted by character code, the capital R of
        // the archive comes before the small r of the record.
        files.Sort();
        // The archive, and the record of the folder that was made for the installer and is gone.
        ASSERT_EQ(files.size(), 2u);
        EXPECT_EQ(files[0], path);
        EXPECT_EQ(files[1], folder.File("ravelund-update-files"));
    }
    // This entry names a place outside the temporary folder, which the listing above would not
    // cover.
    EXPECT_FALSE(wxFileName::FileExists("/tmp/ravelund-absolute-entry"));
}

TEST(UpdateCheck, ProcessRunnerPassesArgumentsWithoutAShell)
{
    TempFolder folder;
    const wxString script = folder.File("setup.sh");
    // The script writes its first argument, unchanged, to a file beside itself and ends with code
    // 3, so the test can check both the argument and the exit code that comes back.
    ASSERT_TRUE(WriteFileBytes(script, "#!/bin/sh\nprintf '%s' \"$1\" > \"$(dirname \"$0\")/marker\"\nexit 3\n"));
    ::chmod(script.fn_str(), 0700);
    ProcessInstallerRunner runner;
    // A shell would end the command at the semicolon and run the touch. Passed directly, the whole
    // text arrives as one argument.
    EXPECT_EQ(runner.Run(script, {"/SILENT; touch injected"}), 3);
    EXPECT_EQ(ReadFileBytes(folder.File("marker")), "/SILENT; touch injected");
    EXPECT_FALSE(wxFileName::FileExists(folder.File("injected")));
    // A program that cannot be started gives -1, which differs from the script's own exit codes.
    EXPECT_EQ(runner.Run(folder.File("missing"), {"/SILENT"}), -1);
}

TEST(UpdateCheck, VersionsCompareAsTheNumbersShown)
{
    // The first digit is the whole part and the rest are decimals, so 22143 stands for 2.2143. A
    // longer number is not a newer one: 2215 comes after 22143, and 10 comes before 9. Zeros at
    // the end change nothing.
    const struct {
        const char* running;
        const char* latest;
        bool newer;
    } cases[] = {
        {"22143", "2215", true},   // 2.215 after 2.2143
        {"2215", "22143", false},
        {"22143", "22144", true},
        {"22143", "22143", false},
        {"22", "220", false},      // 2.20 is 2.2
        {"220", "221", true},
        {"22143", "3", true},
        {"9", "10", false},        // read as 1.0
        {"3", "22143", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsNewerVersion(c.running, c.latest), c.newer) << c.running << " then " << c.latest;
}

TEST(UpdateCheck, OnlyHttpsOrALoopbackAddressIsAsked)
{
    const struct {
        const char* url;
        bool accepted;
    } cases[] = {
        {"https://example.org/Ravelund/x", true},
        {"HTTPS://example.org", true},
        {"http://127.0.0.1:8080/Ravelund/x", true},
        {"http://127.1.2.3/x", true},
        {"http://localhost:99/x", true},
        {"http://[::1]:99/x", true},
        {"http://example.org/Ravelund/x", false},
        {"http://10.0.0.1/x", false},
        {"http://127.0.0.1.example.org/x", false},
        {"http://127.0.0.1@example.org/x", false},
        {"https://user@example.org/x", false},
        {"http://128.0.0.1/x", false},
        {"http://127.0.0.256/x", false},
        {"ftp://127.0.0.1/x", false},
        {"file:///etc/passwd", false},
        {"", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsAcceptedAddress(c.url), c.accepted) << c.url;

    // A refused address sends nothing: the local server sees no request.
    LocalHttpServer server;
    server.Set("/Ravelund/RavelundLatestVersion", "Version=90001\r\n");
    HttpRequest request;
    // Host and port are those of the running server, so only the user part can get the address
    // refused. The hit count then shows that the refusal came before anything was sent.
    request.Start("http://someone@127.0.0.1:" + std::to_string(server.Port()) + "/Ravelund/RavelundLatestVersion",
                  HttpRequest::Storage::Memory);
    request.Wait();
    EXPECT_EQ(request.GetState(), HttpRequest::State::Failed);
    EXPECT_EQ(server.Hits("/Ravelund/RavelundLatestVersion"), 0);
}

TEST(UpdateCheck, ADownloadLargerThanTheBoundIsCutShort)
{
    HttpRequest::Limits limits = HttpRequest::DefaultLimits();
    // Given to each request below as an argument, so the process-wide defaults stay untouched.
    limits.fileCap = 100000;
    LocalHttpServer server;
    LocalHttpServer::Answer announced;
    announced.body = std::string(100001, 'z');
    LocalHttpServer::Answer chunked;
    // Thirty pieces of 5000 bytes make 150000. Twenty fill the bound exactly and the next one
    // passes it, so the transfer must stop while it is under way.
    chunked.chunks = std::vector<std::string>(30, std::string(5000, 'z'));
    chunked.chunkDelayMs = 1;
    LocalHttpServer::Answer atTheBound;
    atTheBound.body = std::string(100000, 'z');
    server.Set("/announced", announced);
    server.Set("/chunked", chunked);
    server.Set("/bound", atTheBound);
    for (const char* path : {"/announced", "/chunked", "/bound"}) {
        SCOPED_TRACE(path);
        TempFolder folder;
        HttpRequest request;
        request.Start(server.Address() + path, HttpRequest::Storage::File, NewFile(folder.File("download")), {}, limits);
        request.Wait();
        const bool within = std::string(path) == "/bound";
        EXPECT_EQ(request.GetState(), within ? HttpRequest::State::Completed : HttpRequest::State::Failed);
        // Holds for the failed transfers too: what was written before the stop never goes past the
        // bound.
        EXPECT_LE(ReadFileBytes(folder.File("download")).size(), 100000u);
        if (!within) {
            EXPECT_EQ(request.Error(), "The answer is too long.");
        }
    }
}

TEST(UpdateCheck, AnArchiveSwappedAfterItsCheckRunsOnlyWhatWasSigned)
{
    const SigningKey key;
    TempFolder folder;
    // Each installer would leave its own marker, so the files show afterwards which of the two
    // really ran.
    const wxString signedMarker = folder.File("signed-ran");
    const wxString plantedMarker = folder.File("planted-ran");
    const std::string archive =
        ZipOf({{"setup.sh", "#!/bin/sh\ntouch '" + std::string(signedMarker.utf8_str()) + "'\n"}});
    const std::string planted =
        ZipOf({{"setup.sh", "#!/bin/sh\ntouch '" + std::string(plantedMarker.utf8_str()) + "'\n"}});
    const wxString path = folder.File("Ravelund123.zip");
    ASSERT_TRUE(WriteFileBytes(path, archive));
    // Another process puts its own archive in place once the signature has been checked.
    int swaps = 0;
    // Returns the hook that was set before, which is put back after the call so that the swap does
    // not reach other tests.
    const auto previous = ReplaceAfterVerificationHook([&] {
        ++swaps;
        // Written under another name and then renamed over the archive. The rename changes what
        // the name points to, not the bytes of a file that is already open.
        const wxString beside = folder.File("other.zip");
        WriteFileBytes(beside, planted);
        ::rename(beside.fn_str(), path.fn_str());
    });
    // The real runner is needed here, because the marker exists only if the script is executed.
    ProcessInstallerRunner runner;
    EXPECT_EQ(InstallDownloadedArchive(path, key.Sign(archive), key.PublicPem(), folder.Path(), "Ravelund", runner),
              InstallOutcome::Ran);
    ReplaceAfterVerificationHook(previous);
    // Without this check the test would also pass if the swap had never happened.
    EXPECT_EQ(swaps, 1);
    EXPECT_TRUE(wxFileName::FileExists(signedMarker));
    EXPECT_FALSE(wxFileName::FileExists(plantedMarker));
}

TEST(UpdateCheck, AnArchiveThatIsALinkIsNotRead)
{
    const SigningKey key;
    TempFolder folder;
    const std::string archive = ZipOf({{"setup.sh", "#!/bin/sh\nexit 0\n"}});
    ASSERT_TRUE(WriteFileBytes(folder.File("elsewhere.zip"), archive));
    const wxString path = folder.File("Ravelund123.zip");
    ASSERT_EQ(::symlink(folder.File("elsewhere.zip").fn_str(), path.fn_str()), 0);
    RecordingRunner runner;
    // The signature fits the bytes behind the link, so this refusal is due to the link and not to
    // the content.
    EXPECT_EQ(InstallDownloadedArchive(path, key.Sign(archive), key.PublicPem(), folder.Path(), "Ravelund", runner),
              InstallOutcome::BadSignature);
    EXPECT_TRUE(runner.calls.empty());
    EXPECT_EQ(ReadFileBytes(folder.File("elsewhere.zip")), archive);
}

// A FIFO or a folder planted at the download's name is refused at once when the archive is checked:
// the program is never held waiting on it.
TEST(UpdateCheck, AFifoOrAFolderAtTheDownloadsNameIsNotWaitedOn)
{
    const SigningKey key;
    const std::string archive = ZipOf({{"setup.sh", "#!/bin/sh\nexit 0\n"}});
    for (const bool fifo : {true, false}) {
        SCOPED_TRACE(fifo ? "FIFO" : "folder");
        TempFolder folder;
        const wxString path = folder.File("Ravelund22150.zip");
        if (fifo)
            ASSERT_EQ(::mkfifo(path.fn_str(), 0600), 0);
        else
            ASSERT_TRUE(wxFileName::Mkdir(path, 0700));
        RecordingRunner runner;
        // Run on another thread so that the wait can be limited: opening a FIFO for reading
        // normally blocks until a writer appears.
        auto checked = std::async(std::launch::async, [&] {
            return InstallDownloadedArchive(path, key.Sign(archive), key.PublicPem(), folder.Path(), "Ravelund",
                                            runner);
        });
        if (checked.wait_for(std::chrono::seconds(20)) != std::future_status::ready) {
            // Let the reader go before failing: a writer opens the FIFO.
            const int writer = ::open(path.fn_str(), O_WRONLY | O_NONBLOCK);
            // The task uses the local folder and runner by reference, so it has to end before FAIL
            // leaves this scope.
            checked.wait();
            if (writer >= 0)
                ::close(writer);
            FAIL() << "waited on the planted name";
        }
        EXPECT_EQ(checked.get(), InstallOutcome::BadSignature);
        EXPECT_TRUE(runner.calls.empty());
    }
}

// Between the download file's creation and the transfer, its name is made a hard link to a file of
// the user's: the transfer writes through the file it created, never through the name.
TEST(UpdateCheck, AHardLinkPlantedAtTheDownloadsNameIsNotWritten)
{
    LocalHttpServer server;
    server.Set("/Ravelund/Ravelund22150.zip", "the archive");
    TempFolder folder;
    const wxString target = folder.File("letter.odt");
    ASSERT_TRUE(WriteFileBytes(target, "the user's letter"));
    wxString path;
    const int fd = CreateExclusiveFile(folder.Path(), "Ravelund", ".zip", 0600, path);
    ASSERT_GE(fd, 0);
    // A second descriptor for the same file. The first is handed to the request, and this one lets
    // the test look at the file after the transfer.
    const int kept = ::dup(fd);
    // Removing the name does not touch the open file. The link then makes the same name lead to
    // the user's letter, so writing by name and writing by descriptor would reach different files.
    ASSERT_EQ(::unlink(path.fn_str()), 0);
    ASSERT_EQ(::link(target.fn_str(), path.fn_str()), 0);

    HttpRequest request;
    request.Start(ArchiveAddress(server.Address(), "Ravelund", "22150", ".zip"), HttpRequest::Storage::File, fd);
    request.Wait();
    ASSERT_EQ(request.GetState(), HttpRequest::State::Completed) << request.Error();
    EXPECT_EQ(ReadFileBytes(target), "the user's letter");
    // The download itself went into the file that was created (now without a name).
    const int reader = ::open(("/proc/self/fd/" + std::to_string(kept)).c_str(), O_RDONLY | O_CLOEXEC);
    // Filled with zeros, so the 11 bytes read below end as a proper string for the comparison.
    char bytes[64] = {};
    EXPECT_EQ(::pread(reader, bytes, sizeof bytes, 0), 11);
    EXPECT_STREQ(bytes, "the archive");
    ::close(reader);
    ::close(kept);
}
