// The frame's polling of the new-version checker: when a newer version is ready, offer it once,
// and after an accepted installation upgrade the bases and close.
#pragma once

#include <wx/string.h>

// What the poll needs of the new-version checker.
class NewVersionSource {
public:
    virtual ~NewVersionSource() = default;
    // -1 request under way, 0 check failed, 1 newer version exists, 2 up to date, 3 download ready.
    virtual int Result() const = 0;
    virtual void SetResult(int result) = 0;
    // Asks for the latest version's download; the result becomes 3 later.
    virtual void ProbeDownload() = 0;
    // The modal download and installation; wxID_OK once the installer has run.
    virtual int RunDownload() = 0;
    virtual wxString LatestVersionDigits() const = 0; // as received, "22143"
    virtual wxString RunningVersion() const = 0;      // "2.2143"
    virtual wxString WhatIsNew() const = 0;
};

// What the poll needs of the frame.
class NewVersionHost {
public:
    virtual ~NewVersionHost() = default;
    virtual void StopPolling() = 0;
    virtual void StartPolling(int milliseconds) = 0;
    // The "New version" question, what is new shown beside it; false for "Not now".
    virtual bool AskDownload(const wxString& question, const wxString& whatIsNew) = 0;
    // Shows the wait window, upgrades every base, reports a failure, closes the frame.
    virtual void UpgradeAndClose() = 0;
};

// One tick of the polling timer.
void PollNewVersion(NewVersionSource& source, NewVersionHost& host, const wxString& productWord);

// The received digits in display form: the first digit, a point, the rest ("22143" gives "2.2143").
wxString DisplayVersion(const wxString& digits);

// The offer's text: the translated template with "a*pp", "c*urrent", "n*ew" and "WhatIsNew" replaced
// in one pass, so that a replaced value is never searched again.
wxString NewVersionMessage(const wxString& productWord, const wxString& runningVersion,
                           const wxString& latestDigits, const wxString& whatIsNew);
