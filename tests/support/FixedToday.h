// The day the program takes for today, fixed for the life of the object, so that a window test
// gives the same result whatever day it runs.
#pragma once

#include <wx/datetime.h>

#include "app/Accounts.h"
#include "entry/entry_setup.h"

class FixedToday {
public:
    explicit FixedToday(const wxDateTime& day)
        : day_(day),
          previousFrame_(Accounts::SetClock([day] { return day; })),
          previousEntry_(SetEntryClock([day] { return day; }))
    {
    }
    ~FixedToday()
    {
        Accounts::SetClock(previousFrame_);
        SetEntryClock(previousEntry_);
    }
    FixedToday(const FixedToday&) = delete;
    FixedToday& operator=(const FixedToday&) = delete;

    const wxDateTime& Day() const { return day_; }

private:
    wxDateTime day_;
    Accounts::Clock previousFrame_;
    EntryClock previousEntry_;
};
