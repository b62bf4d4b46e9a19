// The frame's command handlers that hand a command to the feature that owns it. Each feature's
// commands take the frame as the account view; the handler only reports its name first.
#include "app/Accounts.h"

#include "settings/SettingsCommands.h"

// --- settings

void Accounts::OnAbout(wxCommandEvent&)
{
    TraceHandler(__func__);
    ShowAbout(*this);
}

// --- end of settings

// --- queries

// --- end of queries

// --- interchange

// --- end of interchange

// --- entry

// --- end of entry

// --- reports

// --- end of reports

// --- securities

// --- end of securities

// --- refdata

// --- end of refdata
