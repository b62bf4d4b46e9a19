// A new version as a user meets it: the offer, the wait window while every base is upgraded, the
// frame closing, and the folder opening upgraded at the next start; "Not now" leaves it running.
#include <gtest/gtest.h>

#include <gtk/gtk.h>

#include <wx/filename.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>
#include <wx/weakref.h>
#include <wx/wxsqlite3.h>

#include <iostream>
#include <vector>

#include "app/Accounts.h"
#include "view/Information.h"
#include "settings/AccountsNewVersion.h"
#include "settings/new_version_poll.h"
#include "store/movement_rows.h"
#include "support/MessageBoxes.h"
#include "support/NativeMessageBoxes.h"
#include "support/StartUpFixture.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"
#include "support/base_dump.h"

namespace {

// A checker that offers version 2.3000 at once; nothing is downloaded or run.
class OfferingChecker : public NewVersionSource {
public:
    int Result() const override { return result; }
    void SetResult(int value) override { result = value; }
    void ProbeDownload() override { result = 3; }
    int RunDownload() override
    {
        ++downloads;
        return wxID_OK;
    }
    wxString LatestVersionDigits() const override { return "23000"; }
    wxString RunningVersion() const override { return "2.2143"; }
    wxString WhatIsNew() const override { return "Quicker start"; }

    int result = 3;
    int downloads = 0;
};

class ReplacedChecker {
public:
    explicit ReplacedChecker(NewVersionSource* source) : previous_(ReplaceNewVersionSource(source)) {}
    ~ReplacedChecker() { ReplaceNewVersionSource(previous_); }

private:
    NewVersionSource* previous_;
};

void CloseFrame(Accounts* frame)
{
    if (!frame->IsClosed())
        CloseProgram(frame);
    ProcessPendingEvents();
}


wxString Text(wxSQLite3Database& base, const wxString& sql)
{
    wxSQLite3ResultSet rows = base.ExecuteQuery(sql);
    wxString text;
    while (rows.NextRow()) {
        if (!text.empty())
            text += "|";
        text += rows.GetAsString(0);
    }
    return text;
}

// Makes the folder look as an older version left it: an old version record, the default currencies, an old share table, an exercise of an old layout and a stray copy.
void AgeFolder(const wxString& dataFolder)
{
    wxSQLite3Database general;
    general.Open(dataFolder + "Ravelund.db");
    general.ExecuteUpdate("INSERT INTO Versions (Version) VALUES ('2.1800')");
    general.ExecuteUpdate("ALTER TABLE Titres ADD DerniereCotation DOUBLE");
    general.ExecuteUpdate("INSERT INTO Titres (Nom, CodeISIN, Nombre, PAMP) VALUES ('World Index Fund', '', 0, 0)");
    general.Close();
    wxSQLite3Database old;
    old.Open(dataFolder + "Ravelund2019.db");
    RunSqlScript(old, ReadFileBytes(wxString(RAVELUND_TESTS_DIR) + "/store/data/annual_base_2019_layout.sql"));
    old.Close();
    wxSQLite3Database stray;
    stray.Open(dataFolder + "backup.db");
    stray.ExecuteUpdate("CREATE TABLE Notes (Text TEXT)");
    stray.Close();
}

TEST(NewVersionWindow, DownloadUpgradesEveryBaseClosesAndTheFolderOpensUpgraded)
{
    ProgramDataScope scope;
    Accounts* first = new Accounts(nullptr, 10005, "Ravelund");
    StartFirstTime(first, "Compte", "Checking");
    const wxString dataFolder = first->TheBooks().Bases().DataFolder();
    CloseFrame(first);
    AgeFolder(dataFolder);
    const std::string stray = DumpBaseFile(dataFolder + "backup.db");

    OfferingChecker checker;
    ReplacedChecker replaced(&checker);
    wxString waitTitle;
    bool waitShown = false;
    Accounts* started = new Accounts(nullptr, 10005, "Ravelund");
    wxWeakRef<Accounts> frame(started);
    const NewVersionWaitHook previousHook = SetNewVersionWaitHook([&] {
        waitShown = frame->InformationWindow() && frame->InformationWindow()->IsShown();
        waitTitle = frame->InformationWindow()->GetTitle();
        // The message is read in the title bar, which a screen without window manager does not draw:
        // the picture is of the frame with the wait window over it.
        frame->InformationWindow()->Raise();
        SaveWindowPng(frame.get(), "new_version_wait");
    });
    wxString startMessage;
    wxTEST_DIALOG(started->StartUp(), ExpectMessageBox(&startMessage).Describe("no transactions yet"));
    ASSERT_FALSE(started->IsClosed()) << startMessage;
    {
        NativeBoxes boxes(GTK_RESPONSE_YES, "New version", "new_version_box");
        EXPECT_TRUE(WaitFor([&] { return !frame; }));
        ASSERT_EQ(boxes.seen.size(), 1u) << (boxes.seen.size() > 1 ? boxes.seen[1].message : wxString());
        EXPECT_EQ(boxes.seen[0].caption, "New version");
        EXPECT_EQ(boxes.seen[0].message, "You are using version 2.2143 of Ravelund. Version 2.3000 is available");
        EXPECT_EQ(boxes.seen[0].whatIsNew, "Quicker start");
        EXPECT_EQ(boxes.seen[0].yesLabel, "Download");
        EXPECT_EQ(boxes.seen[0].noLabel, "Not now");
        EXPECT_FALSE(boxes.shot.empty());
    }
    SetNewVersionWaitHook(previousHook);
    EXPECT_EQ(checker.downloads, 1);
    EXPECT_TRUE(waitShown);
    EXPECT_EQ(waitTitle, "Patience, installing the new version");
    ASSERT_FALSE(frame) << "the frame should have closed";

    // The bases as the next start finds them.
    {
        wxSQLite3Database general;
        general.Open(dataFolder + "Ravelund.db", wxEmptyString, WXSQLITE_OPEN_READONLY);
        EXPECT_EQ(Text(general, "SELECT Version FROM Versions"), "2.2143");
        EXPECT_FALSE(ColumnExists(general, "Titres", "DerniereCotation"));
        EXPECT_EQ(Text(general, "SELECT Nom FROM Titres"), "WORLD INDEX FUND");
        EXPECT_EQ(Text(general, "SELECT Currency FROM Currencies WHERE Currency IN ('AED','CHF','EUR')"), "AED|CHF|EUR");
        wxSQLite3Database old;
        old.Open(dataFolder + "Ravelund2019.db", wxEmptyString, WXSQLITE_OPEN_READONLY);
        EXPECT_TRUE(ColumnExists(old, "MouvementsTitres", "Dividends"));
    }
    EXPECT_EQ(DumpBaseFile(dataFolder + "backup.db"), stray);

    Accounts* again = new Accounts(nullptr, 10005, "Ravelund");
    wxTEST_DIALOG(again->StartUp(), wxExpectModal<wxMessageDialog>(wxOK).Describe("no transactions yet"));
    EXPECT_FALSE(again->IsClosed());
    EXPECT_EQ(again->TheBooks().Bases().BaseVersion(), "2.2143");
    EXPECT_EQ(again->Display().CurrentAccount(), "Compte");
    ProcessPendingEvents();
    SaveWindowPng(again, "new_version_reopened");
    CloseFrame(again);
}

// "Not now", and Escape, which a person expects to cancel: no download, no upgrade, no second offer.
TEST(NewVersionWindow, NotNowOrEscapeLeavesTheProgramRunning)
{
    for (const int answer : {int(GTK_RESPONSE_NO), int(GTK_RESPONSE_DELETE_EVENT)}) {
        SCOPED_TRACE(answer);
        ProgramDataScope scope;
        Accounts* started = new Accounts(nullptr, 10005, "Ravelund");
        StartFirstTime(started, "Compte", "Checking");
        wxWeakRef<Accounts> frame(started);
        OfferingChecker checker;
        ReplacedChecker replaced(&checker);
        {
            NativeBoxes boxes(answer);
            // The offer comes from the frame's timer; answered, the box goes.
            EXPECT_TRUE(WaitFor([&] { return !boxes.seen.empty() && !boxes.Showing(); }));
            EXPECT_EQ(boxes.seen.size(), 1u);
        }
        checker.result = 3;
        // The timer stays stopped (checked below): no second offer can come.
        ProcessPendingEvents();
        ASSERT_TRUE(frame);
        EXPECT_FALSE(started->IsClosed());
        EXPECT_FALSE(started->Timer(Accounts::ID_NEW_VERSION_TIMER).IsRunning());
        EXPECT_EQ(checker.downloads, 0);
        wxSQLite3Database general;
        general.Open(started->TheBooks().Bases().GeneralBaseFile(), wxEmptyString, WXSQLITE_OPEN_READONLY);
        EXPECT_EQ(Text(general, "SELECT COUNT(*) FROM Versions"), "0");
        general.Close();
        CloseProgram(started);
    }
}

} // namespace
