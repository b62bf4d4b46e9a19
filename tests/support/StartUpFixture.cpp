// The first start of a frame, answered as a new user would.
#include "support/StartUpFixture.h"

#include <wx/msgdlg.h>

#include "app/Accounts.h"

void StartFirstTime(Accounts* frame, const wxString& account, const wxString& type, int startMonth)
{
    wxTEST_DIALOG(frame->StartUp(),
                  wxExpectModal<wxMessageDialog>(wxOK).Describe("the data folder question"),
                  ExpectFiscalYear(startMonth).Describe("the fiscal year"),
                  wxExpectModal<wxMessageDialog>(wxOK).Describe("at least one account"),
                  ExpectNewAccount(account, type).Describe("the first account"),
                  wxExpectModal<wxMessageDialog>(wxOK).Describe("no transactions yet"),
                  // A fiscal exercise without transactions and without a previous base says so.
                  wxExpectModal<wxMessageDialog>(wxOK).Optional().Describe("incoherent bases"));
}
