// The first account as a new user meets it after a rename: the next start still shows an account.
#include <gtest/gtest.h>

#include <wx/msgdlg.h>
#include <wx/testing.h>

#include "account_window_support.h"
#include "app/Accounts.h"
#include "refdata/Compte.h"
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
    CompteDTX record;
    record.db = frame->TheBooks().m_annualBase.get();
    record.generalDb = frame->TheBooks().m_generalBase.get();
    record.accounts = &frame->TheBooks().m_accounts;
    record.accountTypes = &frame->TheBooks().m_accountTypes;
    record.checkingAccounts = &frame->TheBooks().m_checkingAccounts;
    record.stockAccounts = &frame->TheBooks().m_stockAccounts;
    record.consolidatedAccounts = &frame->TheBooks().m_consolidatedAccounts;
    record.groupKindLabels = &frame->TheBooks().m_groupKindLabels;
    record.dbTermsEnglish = &frame->TheBooks().m_dbTermsEnglish;
    record.dbTermsLocal = &frame->TheBooks().m_dbTermsLocal;
    record.font = frame->Look().m_dialogFont;
    record.boxFont = frame->Look().m_applicationFont;
    record.comma = frame->TheBooks().m_commaSeparator;
    record.modify = true;
    record.accountName = account;
    Compte dialog(frame, "Account", wxDefaultPosition, wxSize(800, 800));
    dialog.SetRecord(record);
    return RunModal(dialog, [&] {
        dialog.m_nameText->SetValue(newName);
        Press(dialog.m_okButton);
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
    EXPECT_EQ(again->TheBooks().m_accountCount, 1);
    ProcessPendingEvents();
    SaveWindowPng(again, "first_account_renamed");
    CloseFrame(again);
}

} // namespace
