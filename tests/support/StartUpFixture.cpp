// The first start of a frame, answered as a new user would, and its bases opened for seeding.
#include "support/StartUpFixture.h"

#include <stdexcept>

#include <gtest/gtest.h>

#include <wx/msgdlg.h>
#include <wx/wxsqlite3.h>

#include "app/Accounts.h"
#include "support/ModalWatch.h"
#include "support/RealInput.h"
#include "support/WaitFor.h"
#include "support/WindowParts.h"
#include "view/ChoixCompte.h"
#include "support/AccountPickerParts.h"

void StartFirstTime(Accounts* frame, const wxString& account, const wxString& type, int startMonth)
{
    const bool failedBefore = ::testing::Test::HasFailure();
    wxTEST_DIALOG(frame->StartUp(),
                  wxExpectModal<wxMessageDialog>(wxOK).Describe("the data folder question"),
                  ExpectFiscalYear(startMonth).Describe("the fiscal year"),
                  wxExpectModal<wxMessageDialog>(wxOK).Describe("at least one account"),
                  ExpectNewAccount(account, type).Describe("the first account"),
                  wxExpectModal<wxMessageDialog>(wxOK).Describe("no transactions yet"),
                  // A fiscal exercise without transactions and without a previous base says so.
                  wxExpectModal<wxMessageDialog>(wxOK).Optional().Describe("incoherent bases"));
    // A start that failed half-way leaves a book the test's next steps would wait on for ever (a
    // message nobody answers): the test stops here, as failed, and the run goes on.
    if (!failedBefore && ::testing::Test::HasFailure())
        throw std::runtime_error("the first start did not go through: the test stops there");
}

bool CloseProgram(Accounts* frame)
{
    bool closed = false;
    wxTEST_DIALOG(closed = frame->OnClose(), wxExpectModal<wxMessageDialog>(wxID_NO)
                                                  .Optional()
                                                  .Describe("validate the ticked rows before closing?"));
    return closed;
}

void ShowAccountAsChosen(Accounts* frame, const wxString& account)
{
    MessageAnswers messages;
    WhenShown<ChoixCompte> picker([&](ChoixCompte& dialog) {
        ASSERT_TRUE(ChooseListBoxItem(PickerList(dialog), PickerList(dialog)->FindString(account)));
        ASSERT_TRUE(PressButton(PickerButton(dialog, wxID_OK)));
    });
    ASSERT_TRUE(PressButton(PartOf(frame, Accounts::ID_ACCOUNT_BUTTON)));
    ASSERT_TRUE(WaitFor([&] { return picker.Acted(); })) << "the account picker was not shown";
    ASSERT_TRUE(WaitFor([&] { return frame->Display().CurrentAccount() == account; }));
}

void OpenClosedBases(Accounts* frame, wxSQLite3Database& annual, wxSQLite3Database& general)
{
    const wxString annualFile = frame->TheBooks().Bases().AnnualBaseFile();
    const wxString generalFile = frame->TheBooks().Bases().GeneralBaseFile();
    ASSERT_TRUE(CloseProgram(frame));
    // The frame's files are closed by now; its deletion waits for an idle loop.
    EXPECT_TRUE(WaitDestroyed(frame));
    annual.Open(annualFile, wxEmptyString, WXSQLITE_OPEN_READWRITE);
    general.Open(generalFile, wxEmptyString, WXSQLITE_OPEN_READWRITE);
}
