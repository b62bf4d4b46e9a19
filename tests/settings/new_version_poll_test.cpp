// The polling of the new-version checker, driven by a fake checker and a fake frame whose timer
// ticks only while it runs.
#include <gtest/gtest.h>

#include <wx/defs.h>

#include <string>
#include <vector>

#include "settings/new_version_poll.h"

namespace {

class FakeChecker : public NewVersionSource {
public:
    int Result() const override { return result; }
    void SetResult(int value) override { result = value; }
    void ProbeDownload() override
    {
        ++probes;
        result = afterProbe;
    }
    int RunDownload() override
    {
        ++downloads;
        return downloadAnswer;
    }
    wxString LatestVersionDigits() const override { return "22143"; }
    wxString RunningVersion() const override { return "2.2100"; }
    wxString WhatIsNew() const override { return "Faster reports"; }

    int result = -1;
    int afterProbe = -1; // the result the download request ends with
    int downloadAnswer = wxID_OK;
    int probes = 0;
    int downloads = 0;
};

class FakeFrame : public NewVersionHost {
public:
    void StopPolling() override { polling = false; }
    void StartPolling(int milliseconds) override
    {
        polling = true;
        interval = milliseconds;
    }
    bool AskDownload(const wxString& question, const wxString& whatIsNew) override
    {
        questions.push_back(question);
        shownWhatIsNew.push_back(whatIsNew);
        return download;
    }
    void UpgradeAndClose() override { ++upgrades; }

    bool polling = true; // started by start-up at 500 ms
    int interval = 500;
    bool download = true;
    std::vector<wxString> questions;
    std::vector<wxString> shownWhatIsNew;
    int upgrades = 0;
};

// Ticks the timer while it runs, at most count times; the checker's result may change between ticks.
void Tick(FakeChecker& checker, FakeFrame& frame, int count = 5)
{
    for (int i = 0; i < count && frame.polling; ++i)
        PollNewVersion(checker, frame, "Ravelund");
}

TEST(NewVersionPoll, EachResultValue)
{
    struct Case {
        int result;
        bool stillPolling;
        int probes;
        size_t questions;
    };
    const Case cases[] = {
        {-1, true, 0, 0}, // under way: keep polling
        {7, true, 0, 0},  // unknown: keep polling
        {0, false, 0, 0}, // failed: no more checks this run
        {2, false, 0, 0}, // up to date
        {1, true, 1, 0},  // newer: the download is asked for, polling goes on faster
        {3, false, 0, 1}, // ready: asked once
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        FakeChecker checker;
        checker.result = c.result;
        FakeFrame frame;
        PollNewVersion(checker, frame, "Ravelund");
        EXPECT_EQ(frame.polling, c.stillPolling);
        EXPECT_EQ(checker.probes, c.probes);
        EXPECT_EQ(frame.questions.size(), c.questions);
    }
}

TEST(NewVersionPoll, NewerThenReadyAsksOnceAndUpgrades)
{
    FakeChecker checker;
    checker.result = 1;
    checker.afterProbe = 3;
    FakeFrame frame;
    Tick(checker, frame, 10);
    EXPECT_EQ(checker.probes, 1);
    EXPECT_EQ(frame.interval, 50);
    ASSERT_EQ(frame.questions.size(), 1u);
    EXPECT_EQ(frame.questions[0], "You are using version 2.2100 of Ravelund. Version 2.2143 is available");
    EXPECT_EQ(frame.shownWhatIsNew[0], "Faster reports");
    EXPECT_EQ(checker.downloads, 1);
    EXPECT_EQ(frame.upgrades, 1);
    EXPECT_FALSE(frame.polling);
    EXPECT_EQ(checker.result, -1);
}

TEST(NewVersionPoll, NotNowStopsAskingForTheRun)
{
    FakeChecker checker;
    checker.result = 3;
    FakeFrame frame;
    frame.download = false;
    Tick(checker, frame);
    checker.result = 3; // whatever the checker says later, the stopped timer never asks it
    Tick(checker, frame);
    EXPECT_EQ(frame.questions.size(), 1u);
    EXPECT_EQ(checker.downloads, 0);
    EXPECT_EQ(frame.upgrades, 0);
}

TEST(NewVersionPoll, ADownloadThatEndsWithoutOkUpgradesNothing)
{
    for (const int answer : {int(wxID_CANCEL), int(wxID_NO), 0}) {
        FakeChecker checker;
        checker.result = 3;
        checker.downloadAnswer = answer;
        FakeFrame frame;
        Tick(checker, frame);
        EXPECT_EQ(checker.downloads, 1);
        EXPECT_EQ(frame.upgrades, 0);
        EXPECT_FALSE(frame.polling);
    }
}

TEST(NewVersionPoll, VersionDigitsAndMessageReplacements)
{
    EXPECT_EQ(DisplayVersion("22143"), "2.2143");
    EXPECT_EQ(DisplayVersion("30000"), "3.0000");
    // A value holding another placeholder is left as it is.
    EXPECT_EQ(NewVersionMessage("a*pp", "n*ew", "23000", "c*urrent"),
              "You are using version n*ew of a*pp. Version 2.3000 is available\n\nc*urrent");
}

} // namespace
