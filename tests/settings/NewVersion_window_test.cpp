// The new-version check against a local update server: the offer, the download with its gauge, the
// signed installer run, then the upgrade and the frame closing; and a download that cannot finish.
#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/gauge.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include <set>
#include <vector>

#include "app/Accounts.h"
#include "view/Information.h"
#include "settings/AccountsNewVersion.h"
#include "settings/NewVersion.h"
#include "settings/update_install.h"
#include "settings/version_record.h"
#include "settings/http_request.h"
#include "support/ModalWatch.h"
#include "support/NativeMessageBoxes.h"
#include "support/RealInput.h"
#include "support/StartUpFixture.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"
#include "support/local_http_server.h"
#include "support/update_fixture.h"
#include "support/WindowParts.h"

namespace {

class ScopedEnv {
public:
    ScopedEnv(const wxString& name, const wxString& value) : name_(name)
    {
        had_ = wxGetEnv(name, &previous_);
        wxSetEnv(name, value);
    }
    ~ScopedEnv() { had_ ? wxSetEnv(name_, previous_) : wxUnsetEnv(name_); }

private:
    wxString name_;
    wxString previous_;
    bool had_ = false;
};

// Watches the download dialog: the gauge values it shows, and one picture of it mid-way.
class DownloadWatch : public wxEvtHandler {
public:
    explicit DownloadWatch(wxWindow* parent) : parent_(parent)
    {
        timer_.SetOwner(this);
        Bind(wxEVT_TIMER, &DownloadWatch::OnTimer, this);
        timer_.Start(50);
    }

    std::set<int> values;
    wxString message;
    bool shot = false;

private:
    void OnTimer(wxTimerEvent&)
    {
        // The frame closes itself once the installer runs: its children are gone with it.
        if (!parent_) {
            timer_.Stop();
            return;
        }
        for (NewVersion* dialog : OwnedWindows<NewVersion>(parent_)) {
            if (!dialog->IsShown())
                continue;
            const int value = dialog->GaugeValue();
            values.insert(value);
            if (auto* text = PartOf(dialog, wxID_STATIC))
                message = text->GetLabel();
            if (!shot && value > 0 && value < 100) {
                shot = true;
                SaveWindowPng(dialog, "new_version_download");
            }
        }
    }

    wxWeakRef<wxWindow> parent_;
    wxTimer timer_;
};

// Bytes that do not compress, so the archive is large enough for the gauge to move.
std::string Padding(size_t size)
{
    std::string bytes(size, '\0');
    unsigned value = 12345;
    for (char& c : bytes) {
        value = value * 1103515245u + 12345u;
        c = static_cast<char>(value >> 16);
    }
    return bytes;
}

std::vector<std::string> Pieces(const std::string& bytes, size_t count)
{
    std::vector<std::string> pieces;
    const size_t size = bytes.size() / count + 1;
    for (size_t at = 0; at < bytes.size(); at += size)
        pieces.push_back(bytes.substr(at, size));
    return pieces;
}

struct UpdateServer {
    LocalHttpServer server;
    // Its public half lies beside the test program, where the program reads its key.
    const SigningKey key = SigningKey::OfTheTestPrograms();
    TempFolder keys;
    wxString marker = keys.File("installed");
    std::string archive;
    LocalHttpServer::Answer download;

    // The archive's answer names the file it should be saved as.
    void NameDownload(const wxString& name)
    {
        download.extraHeaders = "Content-Disposition: attachment; filename=\"" + name.utf8_string() + "\"\r\n";
        server.Set("/Ravelund/Ravelund90001.zip", download);
    }

    // Offers version 9.0001 whose installer writes its argument into the marker file; the archive
    // can be fetched archiveTimes times (0: always).
    explicit UpdateServer(bool signedArchive = true, int archiveTimes = 0)
    {
        const std::string installer = "#!/bin/sh\nprintf '%s' \"$1\" > '" + std::string(marker.utf8_str()) + "'\n";
        archive = ZipOf({{"setup.sh", installer}, {"padding.bin", Padding(400000)}});
        server.Set("/Ravelund/RavelundLatestVersion", "Version=90001\r\nWhat is new\r\n- a quicker start\r\n");
        download.chunks = Pieces(archive, 20);
        download.chunkDelayMs = 80;
        download.sized = true;
        download.answerTimes = archiveTimes;
        server.Set("/Ravelund/Ravelund90001.zip", download);
        if (signedArchive)
            server.Set("/Ravelund/Ravelund90001.zip.sig", key.Sign(archive));
    }
};

} // namespace

TEST(NewVersionDownload, SignedVersionIsDownloadedInstalledAndTheFrameCloses)
{
    ProgramDataScope scope;
    UpdateServer update;
    ScopedEnv server("RAVELUND_UPDATE_SERVER", update.server.Address());

    Accounts* started = new Accounts(nullptr, 10005, "Ravelund");
    wxWeakRef<Accounts> frame(started);
    wxString waitTitle;
    const NewVersionWaitHook previousHook = SetNewVersionWaitHook([&] {
        waitTitle = frame->InformationWindow()->GetTitle();
        frame->InformationWindow()->Raise();
        SaveWindowPng(frame.get(), "new_version_installing");
    });
    StartFirstTime(started, "Compte", "Checking");
    ASSERT_FALSE(started->IsClosed());
    const wxString downloadFolder = started->TheBooks().Bases().DataRoot();
    const wxString runningVersion = started->TheBooks().Bases().ProgramVersion();
    {
        NativeBoxes boxes(GTK_RESPONSE_YES);
        DownloadWatch watch(started);
        EXPECT_TRUE(WaitFor([&] { return !frame; }));
        ASSERT_FALSE(boxes.seen.empty()) << "queries: " << update.server.Hits("/Ravelund/RavelundLatestVersion");
        EXPECT_EQ(boxes.seen[0].caption, "New version");
        EXPECT_EQ(boxes.seen[0].message,
                  "You are using version " + runningVersion + " of Ravelund. Version 9.0001 is available");
        EXPECT_EQ(boxes.seen[0].whatIsNew, "What is new\n- a quicker start");
        EXPECT_EQ(boxes.seen.size(), 1u) << boxes.seen.back().message;
        EXPECT_EQ(watch.message, "Downloading version 9.0001");
        // The gauge moved: some values between the start and the end were shown.
        int between = 0;
        for (const int value : watch.values)
            between += value > 0 && value < 100;
        EXPECT_GE(between, 2);
        EXPECT_TRUE(watch.shot);
    }
    SetNewVersionWaitHook(previousHook);
    EXPECT_EQ(ReadFileBytes(update.marker), "/SILENT");
    EXPECT_EQ(waitTitle, "Patience, installing the new version");
    // Saved under a name of the program's own, which the next start clears away.
    wxArrayString archives;
    wxDir::GetAllFiles(downloadFolder, &archives, "Ravelund*.zip", wxDIR_FILES);
    ASSERT_EQ(archives.size(), 1u);
    EXPECT_TRUE(wxFileName(archives[0]).GetName().Mid(8).IsNumber()) << archives[0];
    EXPECT_EQ(ReadFileBytes(archives[0]), update.archive);
    EXPECT_EQ(update.server.Hits("/Ravelund/Ravelund90001.zip"), 2); // the probe, then the download
    EXPECT_FALSE(frame) << "the frame should have closed";
}

// An archive that has gone between the probe and the download: a message, and no dialog left open.
TEST(NewVersionDownload, FailedDownloadEndsWithAMessage)
{
    ProgramDataScope scope;
    UpdateServer update(true, 1);
    ScopedEnv server("RAVELUND_UPDATE_SERVER", update.server.Address());

    Accounts* started = new Accounts(nullptr, 10005, "Ravelund");
    wxWeakRef<Accounts> frame(started);
    StartFirstTime(started, "Compte", "Checking");
    const wxString downloadFolder = started->TheBooks().Bases().DataRoot();
    {
        NativeBoxes boxes(GTK_RESPONSE_YES);
        // The offer, then the message after the download; each answered, the box goes.
        EXPECT_TRUE(WaitFor([&] { return boxes.seen.size() >= 2 && !boxes.Showing(); }));
        ASSERT_EQ(boxes.seen.size(), 2u);
        EXPECT_EQ(boxes.seen[1].message, "The new version could not be downloaded. Please retry later.");
    }
    ASSERT_TRUE(frame);
    EXPECT_FALSE(started->IsClosed());
    EXPECT_FALSE(wxFileName::FileExists(update.marker));
    for (NewVersion* dialog : OwnedWindows<NewVersion>(started))
        EXPECT_FALSE(dialog->IsShown());
    // Nothing of the download is left in the folder.
    wxArrayString left;
    wxDir::GetAllFiles(downloadFolder, &left, "Ravelund*", wxDIR_FILES);
    for (const wxString& file : left)
        EXPECT_TRUE(file.EndsWith(".db") || file.EndsWith(".ini")) << file;
    CloseProgram(started);
    ProcessPendingEvents();
}

TEST(NewVersionDownload, UnsignedVersionRunsNothingAndTheProgramGoesOn)
{
    ProgramDataScope scope;
    UpdateServer update(false);
    ScopedEnv server("RAVELUND_UPDATE_SERVER", update.server.Address());

    Accounts* started = new Accounts(nullptr, 10005, "Ravelund");
    wxWeakRef<Accounts> frame(started);
    StartFirstTime(started, "Compte", "Checking");
    const wxString downloadFolder = started->TheBooks().Bases().DataRoot();
    {
        NativeBoxes boxes(GTK_RESPONSE_YES);
        // The offer, then the message after the download; each answered, the box goes.
        EXPECT_TRUE(WaitFor([&] { return boxes.seen.size() >= 2 && !boxes.Showing(); }));
        ASSERT_EQ(boxes.seen.size(), 2u);
        EXPECT_EQ(boxes.seen[1].caption, "Message");
        EXPECT_EQ(boxes.seen[1].message, "The downloaded version is not signed by its publisher. It was removed and "
                                        "nothing was installed.");
    }
    ASSERT_TRUE(frame);
    EXPECT_FALSE(started->IsClosed());
    EXPECT_FALSE(wxFileName::FileExists(update.marker));
    EXPECT_FALSE(wxFileName::FileExists(downloadFolder + "Ravelund90001.zip"));
    EXPECT_FALSE(wxFileName::FileExists(downloadFolder + "setup.sh"));
    CloseProgram(started);
    ProcessPendingEvents();
}

// The server names the download after a file of the program's, or a path outside its folder: no
// name from the server is used, the unsigned archive goes, and every file of the program stays.
TEST(NewVersionDownload, TheNameTheServerGivesIsNeverUsed)
{
    TempFolder outside;
    const wxString absolute = outside.File("absolute.zip");
    ASSERT_TRUE(WriteFileBytes(absolute, "kept"));
    for (const char* kind : {"settings file", "lock file", "parent folder", "absolute path"}) {
        SCOPED_TRACE(kind);
        ProgramDataScope scope;
        UpdateServer update(false);
        ScopedEnv server("RAVELUND_UPDATE_SERVER", update.server.Address());
    
        Accounts* started = new Accounts(nullptr, 10005, "Ravelund");
        wxWeakRef<Accounts> frame(started);
        StartFirstTime(started, "Compte", "Checking");
        const wxString downloadFolder = started->TheBooks().Bases().DataRoot();
        const wxString settingsFile = started->TheBooks().Bases().SettingsFile();
        wxArrayString locks;
        wxDir::GetAllFiles(downloadFolder, &locks, "*.lock", wxDIR_FILES | wxDIR_HIDDEN);
        ASSERT_EQ(locks.size(), 1u);
        const std::string kindText = kind;
        const wxString name = kindText == "settings file" ? wxFileName(settingsFile).GetFullName()
                              : kindText == "lock file"   ? wxFileName(locks[0]).GetFullName()
                              : kindText == "parent folder" ? wxString("../x")
                                                            : absolute;
        update.NameDownload(name);
        const std::string settingsBefore = ReadFileBytes(settingsFile);
        ASSERT_FALSE(settingsBefore.empty());
        {
            NativeBoxes boxes(GTK_RESPONSE_YES);
            // The offer, then the message after the download; each answered, the box goes.
            EXPECT_TRUE(WaitFor([&] { return boxes.seen.size() >= 2 && !boxes.Showing(); }));
            ASSERT_EQ(boxes.seen.size(), 2u);
            EXPECT_EQ(boxes.seen[1].message, "The downloaded version is not signed by its publisher. It was removed "
                                            "and nothing was installed.");
        }
        EXPECT_EQ(update.server.Hits("/Ravelund/Ravelund90001.zip"), 2);
        EXPECT_EQ(ReadFileBytes(settingsFile), settingsBefore);
        EXPECT_TRUE(wxFileName::FileExists(locks[0]));
        EXPECT_FALSE(wxFileName::FileExists(downloadFolder + "../x"));
        EXPECT_EQ(ReadFileBytes(absolute), "kept");
        wxArrayString archives;
        wxDir::GetAllFiles(downloadFolder, &archives, "*.zip", wxDIR_FILES | wxDIR_HIDDEN);
        EXPECT_TRUE(archives.empty());
        ASSERT_TRUE(frame);
        CloseProgram(started);
        ProcessPendingEvents();
    }
}

namespace {

// The archives of the program's naming in the folder, whatever their state.
wxArrayString DownloadsIn(const wxString& folder)
{
    wxArrayString archives;
    wxDir::GetAllFiles(folder, &archives, "Ravelund*.zip", wxDIR_FILES | wxDIR_HIDDEN);
    return archives;
}

// Once the offer is taken, the archive trickles in a byte at a time for as long as anyone listens.
void TrickleTheDownload(UpdateServer& update)
{
    LocalHttpServer::Answer trickle;
    trickle.trickle = true;
    trickle.chunkDelayMs = 100;
    update.server.Set("/Ravelund/Ravelund90001.zip", trickle);
}

} // namespace

TEST(NewVersionDownload, AnEndlessDownloadIsStoppedByCancel)
{
    ProgramDataScope scope;
    UpdateServer update;
    ScopedEnv server("RAVELUND_UPDATE_SERVER", update.server.Address());

    Accounts* started = new Accounts(nullptr, 10005, "Ravelund");
    wxWeakRef<Accounts> frame(started);
    StartFirstTime(started, "Compte", "Checking");
    const wxString downloadFolder = started->TheBooks().Bases().DataRoot();
    {
        NativeBoxes boxes(GTK_RESPONSE_YES);
        boxes.beforeOfferAnswered = [&] { TrickleTheDownload(update); };
        // Pressed once the archive is asked for and its partial file made (its bytes, a few a second,
        // may still sit in the writer's buffer).
        bool ended = false;
        WhenShown<NewVersion> cancel(
            [&](NewVersion& dialog) {
                ASSERT_TRUE(PressButton(PartOf(&dialog, wxID_CANCEL)));
                ended = !dialog.IsModal();
            },
            [&](NewVersion&) {
                return update.server.Hits("/Ravelund/Ravelund90001.zip") > 0 &&
                       DownloadsIn(downloadFolder).size() == 1;
            },
            wxID_OK, 60000);
        ASSERT_TRUE(WaitFor([&] { return cancel.Acted(); }, 60000));
        EXPECT_TRUE(ended);
        ProcessPendingEvents();
        ASSERT_EQ(boxes.seen.size(), 1u) << boxes.seen.back().message; // the offer, and no message after
    }
    EXPECT_TRUE(DownloadsIn(downloadFolder).empty());
    EXPECT_FALSE(wxFileName::FileExists(update.marker));
    ASSERT_TRUE(frame);
    EXPECT_FALSE(started->IsClosed());
    CloseProgram(started);
    ProcessPendingEvents();
}

TEST(NewVersionDownload, AnEndlessDownloadEndsAtTheTimeLimit)
{
    ProgramDataScope scope;
    UpdateServer update;
    ScopedEnv server("RAVELUND_UPDATE_SERVER", update.server.Address());
    const HttpRequest::Limits previous = HttpRequest::DefaultLimits();

    Accounts* started = new Accounts(nullptr, 10005, "Ravelund");
    wxWeakRef<Accounts> frame(started);
    StartFirstTime(started, "Compte", "Checking");
    const wxString downloadFolder = started->TheBooks().Bases().DataRoot();
    {
        NativeBoxes boxes(GTK_RESPONSE_YES);
        // Only the download is limited: the bytes never stop, so the limit alone can end it.
        boxes.beforeOfferAnswered = [&] {
            TrickleTheDownload(update);
            HttpRequest::Limits limits = previous;
            limits.totalSeconds = 3;
            HttpRequest::SetDefaultLimits(limits);
        };
        EXPECT_TRUE(WaitFor([&] { return boxes.seen.size() >= 2 && !boxes.Showing(); }, 120000));
        HttpRequest::SetDefaultLimits(previous);
        ASSERT_EQ(boxes.seen.size(), 2u);
        EXPECT_EQ(boxes.seen[1].message, "The new version could not be downloaded. Please retry later.");
    }
    EXPECT_TRUE(DownloadsIn(downloadFolder).empty());
    EXPECT_FALSE(wxFileName::FileExists(update.marker));
    ASSERT_TRUE(frame);
    EXPECT_FALSE(started->IsClosed());
    CloseProgram(started);
    ProcessPendingEvents();
}

// A server's what's-new of 3 MB: the offer comes at once with the text cut, and Escape answers it.
TEST(NewVersionDownload, AHugeWhatIsNewIsOfferedCutAndAnswered)
{
    ProgramDataScope scope;
    UpdateServer update;
    std::string record = "Version=90001\r\nWhat is new\r\n";
    for (int line = 0; record.size() < 3 * 1024 * 1024; ++line)
        record += "- change number " + std::to_string(line) + "\r\n";
    update.server.Set("/Ravelund/RavelundLatestVersion", record);
    ScopedEnv server("RAVELUND_UPDATE_SERVER", update.server.Address());

    Accounts* started = new Accounts(nullptr, 10005, "Ravelund");
    wxWeakRef<Accounts> frame(started);
    StartFirstTime(started, "Compte", "Checking");
    {
        NativeBoxes boxes(GTK_RESPONSE_DELETE_EVENT);
        EXPECT_TRUE(WaitFor([&] { return !boxes.seen.empty() && !boxes.Showing(); }));
        ASSERT_EQ(boxes.seen.size(), 1u);
        const wxString shown = boxes.seen[0].whatIsNew;
        EXPECT_TRUE(shown.StartsWith("What is new\n- change number 0\n- change number 1\n")) << shown.Left(80);
        EXPECT_TRUE(shown.EndsWith(wxString::FromUTF8("\xE2\x80\xA6"))) << shown.Right(80);
        EXPECT_LE(shown.length(), kMaxWhatIsNewCharacters + 1);
    }
    EXPECT_EQ(update.server.Hits("/Ravelund/Ravelund90001.zip"), 1); // the probe only: nothing downloaded
    ASSERT_TRUE(frame);
    EXPECT_FALSE(started->IsClosed());
    CloseProgram(started);
    ProcessPendingEvents();
}
