// Management / Shares on a frame that a new user has just opened: shares of both quote sites
// added through the register, then the frame's share tables reloaded.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/utils.h>

#include <wx/bmpbuttn.h>
#include <wx/wxsqlite3.h>

#include "app/Accounts.h"
#include "securities/MouvementCT.h"
#include "securities/GestionTitres.h"
#include "securities/securities_window_support.h"
#include "support/seed_accounts.h"
#include "support/RealInput.h"
#include "support/MessageBoxes.h"
#include "support/StartUpFixture.h"
#include "support/UseDialog.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"
#include "support/FrameParts.h"
#include "support/BooksOnDisk.h"
#include "support/StocksEntryParts.h"
#include "support/SharesRegisterParts.h"

namespace {

// Runs the frame's shares command from its menu and checks which shares the frame's lists hold
// afterwards. RunShares hands the shares to ExpectRegister, whose answer works the register's
// controls in place of a person and returns the id the dialog ends with. Message texts, and notes
// about a disabled Add, gather in one vector. Some tests write rows straight to the general base,
// which tells a list read again from one left as it was. The last test also opens the securities
// dialog to see the shares offered there.
struct NewShare {
    const char* name;
    const char* exchange;
    const char* code; // ISIN code on Euronext, exchange code elsewhere
    const char* currency;
};

// Sent, as the register is answered by the testing hook and never shown.
void Pick(wxComboBox* list, const wxString& item)
{
    // SetSelection sends no event, so the text event that a person's pick would cause is made by
    // hand below; without it the dialog would not learn of the choice.
    list->SetSelection(list->FindString(item, true));
    wxCommandEvent text(wxEVT_TEXT, list->GetId());
    text.SetEventObject(list);
    list->GetEventHandler()->ProcessEvent(text);
}

// Works the register: each share typed in, Add, the validation waited for.
AnswerDialog<GestionTitres> ExpectRegister(std::vector<NewShare> shares, int ending, std::vector<wxString>* messages)
{
    // The shares and the ending are copied, since these parameters are gone by the time the dialog
    // opens; messages stays a pointer, so the caller's vector must outlive the run.
    return AnswerDialog<GestionTitres>([shares, ending, messages](GestionTitres* dialog) -> int {
        // Showing a dialog normally fills its controls; as this one is not shown, the filling is
        // asked for here.
        dialog->TransferDataToWindow();
        const SharesRegisterParts parts(*dialog);
        for (const NewShare& share : shares) {
            parts.Name()->SetValue(share.name);
            Pick(parts.Exchange(), share.exchange);
            (wxString(share.exchange) == "Euronext" ? parts.Isin() : parts.Code())->SetValue(share.code);
            Pick(parts.Currency(), share.currency);
            // A disabled Add starts no validation to wait for, so the share's name is recorded and
            // the next one is tried; comparing the messages then tells which share failed.
            if (!parts.Add()->IsEnabled()) {
                messages->push_back(wxString("Add disabled for ") + share.name);
                continue;
            }
            // Sent, as above.
            wxCommandEvent press(wxEVT_BUTTON, GestionTitres::ID_ADD);
            press.SetEventObject(parts.Add());
            parts.Add()->GetEventHandler()->ProcessEvent(press);
            // The pages are the test's own files, but a share's validation may wait for several.
            EXPECT_TRUE(WaitFor([&] { return !dialog->ValidationRunning(); }, 60000)) << share.name;
        }
        return ending;
    });
}

class SharesCommand : public QuoteSitesTest {
protected:
    void RunShares(const std::vector<NewShare>& shares, int ending, std::vector<wxString>& messages)
    {
        // One optional box per share, enough for the two shares a test adds at most; optional
        // because a run with no shares adds nothing to report.
        wxTEST_DIALOG(EXPECT_TRUE(ChooseMenuItem(frame, Accounts::ID_SHARES)), ExpectRegister(shares, ending, &messages),
                      ExpectMessageBox(&messages).Optional(), ExpectMessageBox(&messages).Optional());
    }
};

TEST_F(SharesCommand, ANewUserAddsOneShareOfEachSite)
{
    EXPECT_EQ(frame->TheBooks().Lists().AllShares().Count, 0);
    std::vector<wxString> messages;
    RunShares({{"Alpha Beta", "Euronext", "FR0000000001", "EUR"}, {"Gamma", "NYSE", "XYZ:US", "USD"}}, wxID_OK,
              messages);
    EXPECT_EQ(messages, (std::vector<wxString>{"Added", "Added"}));
    EXPECT_EQ(wxJoin(frame->TheBooks().Lists().AllShares().Names, '|'), "ALPHA BETA|GAMMA");
    EXPECT_EQ(wxJoin(frame->TheBooks().Lists().AllShares().Exchanges, '|'), "Euronext|NYSE");
    // The Euronext share has no exchange code, so its place is empty and the joined text starts
    // with the separator.
    EXPECT_EQ(wxJoin(frame->TheBooks().Lists().AllShares().ExchangeCodes, '|'), "|XYZ:US");
    EXPECT_EQ(wxJoin(frame->TheBooks().Lists().AllShares().Currencies, '|'), "EUR|USD");
    // New shares are held by nobody yet.
    EXPECT_EQ(frame->TheBooks().Lists().HeldShares().Count, 0);
}

TEST_F(SharesCommand, FinishedReloadsTheHeldSharesInNameOrder)
{
    // ZETA goes in before BETA so that name order differs from insertion order. Only counts above
    // 0 are held: 2 and 1 stay, 0 and -1 drop out, and the counts follow their names as 1, 2.
    GeneralOnDisk(frame)->ExecuteUpdate("INSERT INTO Titres (Nom, Devise, Bourse, Nombre) VALUES "
                                        "('ZETA', 'EUR', 'NYSE', 2), ('BETA', 'EUR', 'NYSE', 1), "
                                        "('NIL', 'EUR', 'NYSE', 0), ('SOLD', 'EUR', 'NYSE', -1)");
    std::vector<wxString> messages;
    RunShares({}, wxID_OK, messages);
    EXPECT_EQ(wxJoin(frame->TheBooks().Lists().AllShares().Names, '|'), "BETA|NIL|SOLD|ZETA");
    EXPECT_EQ(frame->TheBooks().Lists().HeldShares().Count, 2);
    EXPECT_EQ(wxJoin(frame->TheBooks().Lists().HeldShares().Names, '|'), "BETA|ZETA");
    EXPECT_EQ(frame->TheBooks().Lists().HeldShares().Counts, (std::vector<int32_t>{1, 2}));
}

TEST_F(SharesCommand, AShareAddedCountsEvenWhenTheRegisterIsClosedByItsBox)
{
    std::vector<wxString> messages;
    RunShares({{"Gamma", "NYSE", "XYZ:US", "USD"}}, wxID_CANCEL, messages);
    EXPECT_EQ(wxJoin(frame->TheBooks().Lists().AllShares().Names, '|'), "GAMMA");

    // Nothing changed and cancelled: the tables stay as they were.
    GeneralOnDisk(frame)->ExecuteUpdate("INSERT INTO Titres (Nom, Devise, Bourse, Nombre) VALUES ('LATE', 'EUR', 'NYSE', 1)");
    // LATE is in the base already, so its absence afterwards shows that no reload took place;
    // ending with wxID_OK would have brought it in.
    RunShares({}, wxID_CANCEL, messages);
    EXPECT_EQ(wxJoin(frame->TheBooks().Lists().AllShares().Names, '|'), "GAMMA");
}

TEST_F(SharesCommand, TheSecuritiesDialogOffersTheAddedShares)
{
    // A stocks account beside the checking account, as a user who made one would have.
    const wxString annualFile = frame->TheBooks().Bases().AnnualBaseFile();
    CloseProgram(frame);
    ProcessPendingEvents();
    {
        wxSQLite3Database annual;
        // Read-write without the create flag makes a wrong path fail instead of starting an empty
        // base. The enclosing block closes this connection before the new frame starts up on the
        // books.
        annual.Open(annualFile, wxEmptyString, WXSQLITE_OPEN_READWRITE);
        AddStocksAccount(annual);
    }
    frame = new Accounts(nullptr, 10005, "Ravelund");
    wxTEST_DIALOG(frame->StartUp(), wxExpectModal<wxMessageDialog>(wxOK).Optional().Describe("no transactions yet"));
    ASSERT_FALSE(frame->IsClosed());
    ASSERT_TRUE(ShowOnScreen(frame));
    frame->Display().SetCurrentAccountType("Stocks");
    wxTEST_DIALOG(frame->DisplayChosenAccount("Bourse"),
                  wxExpectModal<wxMessageDialog>(wxID_OK).Optional().Describe("no transactions yet"));

    std::vector<wxString> messages;
    RunShares({{"Alpha Beta", "Euronext", "FR0000000001", "EUR"}, {"Gamma", "NYSE", "XYZ:US", "USD"}}, wxID_OK,
              messages);
    EXPECT_EQ(messages, (std::vector<wxString>{"Added", "Added"}));
    EXPECT_TRUE(FrameControl<wxBitmapButton>(frame, Accounts::ID_NEW_TRANSACTION_BUTTON)->IsEnabled());

    wxArrayString offered;
    // The driver must exist before the button is pressed, as it acts on the dialog that the press
    // opens. The strings are copied out so that they can be compared without the dialog.
    SecuritiesDriver driver([&](MouvementCT& dialog) {
        offered = StocksEntryParts(dialog).ShareList()->GetStrings();
        SaveWindowPng(&dialog, "securities_dialog_offers_added_shares");
    });
    EXPECT_TRUE(PressButton(PartOf(frame, Accounts::ID_NEW_TRANSACTION_BUTTON)));
    EXPECT_TRUE(WaitFor([&] { return driver.Acted(); }));
    EXPECT_EQ(wxJoin(offered, '|'), "ALPHA BETA|GAMMA");
}

} // namespace
