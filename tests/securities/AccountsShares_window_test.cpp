// Management / Shares on a frame that a new user has just opened: shares of both quote sites
// added through the register, then the frame's share tables reloaded.
#include <gtest/gtest.h>

#include <vector>

#include <wx/app.h>
#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/utils.h>

#include "app/Accounts.h"
#include "securities/GestionTitres.h"
#include "support/StartUpFixture.h"
#include "support/WindowShot.h"

namespace {

wxString SiteFolder(const char* site)
{
    return "file://" + wxString(RAVELUND_TESTS_DIR) + "/securities/data/sites/" + site;
}

struct NewShare {
    const char* name;
    const char* exchange;
    const char* code; // ISIN code on Euronext, exchange code elsewhere
    const char* currency;
};

// Works the register as a person would: each share typed in, Add, the validation waited for.
class ExpectRegister : public wxExpectModalBase<GestionTitres, ExpectRegister> {
public:
    ExpectRegister(std::vector<NewShare> shares, int ending, std::vector<wxString>* messages)
        : m_shares(std::move(shares)), m_ending(ending), m_messages(messages)
    {
    }

protected:
    int OnInvoked(GestionTitres* dialog) const override
    {
        dialog->TransferDataToWindow();
        for (const NewShare& share : m_shares) {
            dialog->m_name->SetValue(share.name);
            Pick(dialog->m_exchange, share.exchange);
            (wxString(share.exchange) == "Euronext" ? dialog->m_isin : dialog->m_code)->SetValue(share.code);
            Pick(dialog->m_currency, share.currency);
            if (!dialog->m_add->IsEnabled()) {
                m_messages->push_back(wxString("Add disabled for ") + share.name);
                continue;
            }
            wxCommandEvent press(wxEVT_BUTTON, dialog->m_add->GetId());
            press.SetEventObject(dialog->m_add);
            dialog->m_add->GetEventHandler()->ProcessEvent(press);
            for (int i = 0; i < 600 && dialog->ValidationRunning(); ++i) {
                PumpEvents(20);
                wxTheApp->ProcessPendingEvents();
            }
        }
        return m_ending;
    }

private:
    static void Pick(wxComboBox* list, const wxString& item)
    {
        list->SetSelection(list->FindString(item, true));
        wxCommandEvent text(wxEVT_TEXT, list->GetId());
        text.SetEventObject(list);
        list->GetEventHandler()->ProcessEvent(text);
    }

    std::vector<NewShare> m_shares;
    int m_ending;
    std::vector<wxString>* m_messages;
};

class ExpectMessage : public wxExpectModalBase<wxMessageDialog, ExpectMessage> {
public:
    explicit ExpectMessage(std::vector<wxString>* texts) : m_texts(texts) {}

protected:
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        m_texts->push_back(dialog->GetMessage());
        return wxID_OK;
    }

private:
    std::vector<wxString>* m_texts;
};

class SharesCommand : public ::testing::Test {
protected:
    void SetUp() override
    {
        wxSetEnv("RAVELUND_EURONEXT_SITE", SiteFolder("euronext"));
        wxSetEnv("RAVELUND_QUOTE_SITE", SiteFolder("quotes"));
        frame = new Accounts(nullptr, 10005, "Ravelund");
        StartFirstTime(frame, "Courant", "Checking");
        ASSERT_FALSE(frame->IsClosed());
    }
    void TearDown() override
    {
        if (!frame->IsClosed())
            frame->OnClose();
        PumpEvents(50);
        wxUnsetEnv("RAVELUND_EURONEXT_SITE");
        wxUnsetEnv("RAVELUND_QUOTE_SITE");
    }

    void RunShares(const std::vector<NewShare>& shares, int ending, std::vector<wxString>& messages)
    {
        wxCommandEvent menu(wxEVT_MENU, Accounts::ID_SHARES);
        menu.SetEventObject(frame);
        wxTEST_DIALOG(frame->ProcessWindowEvent(menu), ExpectRegister(shares, ending, &messages),
                      ExpectMessage(&messages).Optional(), ExpectMessage(&messages).Optional());
    }

    ProgramDataScope scope;
    Accounts* frame = nullptr;
};

TEST_F(SharesCommand, ANewUserAddsOneShareOfEachSite)
{
    EXPECT_EQ(frame->AllShares.Count, 0);
    std::vector<wxString> messages;
    RunShares({{"Alpha Beta", "Euronext", "FR0000000001", "EUR"}, {"Gamma", "NYSE", "XYZ:US", "USD"}}, wxID_OK,
              messages);
    EXPECT_EQ(messages, (std::vector<wxString>{"Added", "Added"}));
    EXPECT_EQ(wxJoin(frame->AllShares.Names, '|'), "ALPHA BETA|GAMMA");
    EXPECT_EQ(wxJoin(frame->AllShares.Exchanges, '|'), "Euronext|NYSE");
    EXPECT_EQ(wxJoin(frame->AllShares.ExchangeCodes, '|'), "|XYZ:US");
    EXPECT_EQ(wxJoin(frame->AllShares.Currencies, '|'), "EUR|USD");
    // New shares are held by nobody yet.
    EXPECT_EQ(frame->HeldShares.Count, 0);
}

TEST_F(SharesCommand, FinishedReloadsTheHeldSharesInNameOrder)
{
    frame->m_generalBase->ExecuteUpdate("INSERT INTO Titres (Nom, Devise, Bourse, Nombre) VALUES "
                                        "('ZETA', 'EUR', 'NYSE', 2), ('BETA', 'EUR', 'NYSE', 1), "
                                        "('NIL', 'EUR', 'NYSE', 0), ('SOLD', 'EUR', 'NYSE', -1)");
    std::vector<wxString> messages;
    RunShares({}, wxID_OK, messages);
    EXPECT_EQ(wxJoin(frame->AllShares.Names, '|'), "BETA|NIL|SOLD|ZETA");
    EXPECT_EQ(frame->HeldShares.Count, 2);
    EXPECT_EQ(wxJoin(frame->HeldShares.Names, '|'), "BETA|ZETA");
    EXPECT_EQ(frame->HeldShares.Counts, (std::vector<int32_t>{1, 2}));
}

TEST_F(SharesCommand, AShareAddedCountsEvenWhenTheRegisterIsClosedByItsBox)
{
    std::vector<wxString> messages;
    RunShares({{"Gamma", "NYSE", "XYZ:US", "USD"}}, wxID_CANCEL, messages);
    EXPECT_EQ(wxJoin(frame->AllShares.Names, '|'), "GAMMA");

    // Nothing changed and cancelled: the tables stay as they were.
    frame->m_generalBase->ExecuteUpdate("INSERT INTO Titres (Nom, Devise, Bourse, Nombre) VALUES ('LATE', 'EUR', 'NYSE', 1)");
    RunShares({}, wxID_CANCEL, messages);
    EXPECT_EQ(wxJoin(frame->AllShares.Names, '|'), "GAMMA");
}

} // namespace
