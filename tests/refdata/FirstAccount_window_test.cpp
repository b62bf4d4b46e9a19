// The first account as a new user meets it after a rename: the next start still shows an account.
#include <gtest/gtest.h>

#include <wx/msgdlg.h>
#include <wx/testing.h>

#include "account_window_support.h"
#include "app/Accounts.h"
#include "refdata/Compte.h"
#include "refdata/RefdataCommands.h"
#include "support/AccountEditorParts.h"
#include "support/ModalDriver.h"
#include "support/StartUpFixture.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"

namespace {

void CloseFrame(Accounts* frame)
{
    if (!frame->IsClosed())
        CloseProgram(frame);
    ProcessPendingEvents();
}

// The account editor opened on one account of the frame, as the accounts management opens it.
int RenameAccount(Accounts* frame, const wxString& account, const wxString& newName)
{
    AccountListCopies lists;
    CompteDTX record = AccountEditorRecord(*frame, lists);
    record.boxFont = frame->Look().m_applicationFont;
    record.modify = true;
    record.accountName = account;
    Compte dialog(frame, "Account", wxDefaultPosition, wxSize(800, 800));
    BooksOnBases host = frame->Host();
    dialog.SetRecord(record, host);
    return RunModal(dialog, [&] {
        const AccountEditorParts parts(&dialog);
        Type(parts.name, newName);
        Press(parts.ok);
    });
}

TEST(FirstAccountWindow, RenamedFirstAccountIsShownAtTheNextStart)
{
    ProgramDataScope scope;
    Accounts* frame = new Accounts(nullptr, 10005, "Ravelund");
    StartFirstTime(frame, "Compte", "Checking");
    ASSERT_EQ(frame->Display().CurrentAccount(), "Compte");
    ASSERT_EQ(RenameAccount(frame, "Compte", "Compte joint"), wxID_OK);
    CloseFrame(frame);

    // The next start goes straight to the renamed account: no "at least one account" question.
    Accounts* again = new Accounts(nullptr, 10005, "Ravelund");
    wxTEST_DIALOG(again->StartUp(), wxExpectModal<wxMessageDialog>(wxOK).Describe("no transactions yet"));
    EXPECT_EQ(again->Display().CurrentAccount(), "Compte joint");
    EXPECT_EQ(again->TheBooks().Lists().AccountCount(), 1);
    ProcessPendingEvents();
    SaveWindowPng(again, "first_account_renamed");
    CloseFrame(again);
}

} // namespace
