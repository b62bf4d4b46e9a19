// An account shown as a person shows one: the Account button, then the account double-clicked in
// the chooser.
#pragma once

#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/listbox.h>

#include "app/Accounts.h"
#include "support/FrameParts.h"
#include "support/ModalWatch.h"
#include "support/RealInput.h"
#include "support/WaitFor.h"
#include "view/ChoixCompte.h"
#include "support/AccountPickerParts.h"

// Returns once the account is the one displayed and the command has ended; a message box the display
// raises is answered by whatever hook the caller installed.
inline bool ShowAccountByButton(Accounts* frame, const wxString& account)
{
    WhenShown<ChoixCompte> picker([account](ChoixCompte& chooser) {
        const int line = PickerList(chooser)->FindString(account, true);
        ASSERT_NE(line, wxNOT_FOUND) << account;
        DoubleClickListBoxItem(PickerList(chooser), line);
    });
    if (!ClickControl(FrameControl<wxButton>(frame, Accounts::ID_ACCOUNT_BUTTON)))
        return false;
    const bool shown = WaitFor([&] { return picker.Acted() && frame->Display().CurrentAccount() == account; });
    ProcessPendingEvents();
    return shown;
}
