// The header of the main window names the figures of the account it shows: chosen one after the
// other through the Account button, accounts with and without rows of the exercise on 5 January,
// each figure read off the screen (and while the "no transactions" message is up) against sums
// worked out by hand, under both decimal marks, in English and in French.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include <wx/button.h>
#include <wx/filefn.h>
#include <wx/msgdlg.h>
#include <wx/stattext.h>
#include <wx/wxsqlite3.h>

#include "app/Accounts.h"
#include "app/interface_language.h"
#include "refdata/account_save.h"
#include "store/movement_rows.h"
#include "support/AccountChoice.h"
#include "support/BooksOnDisk.h"
#include "support/FixedToday.h"
#include "support/FrameParts.h"
#include "support/InterfaceLanguageScope.h"
#include "support/ModalWatch.h"
#include "support/RealInput.h"
#include "support/StartUpFixture.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"
#include "support/new_account_request.h"
#include "support/seed_movements.h"
#include "support/values.h"

namespace {

// What the header shows of the account: its name, the two captions, the four figures, the card use
// and the legend under the list (its line breaks taken as blanks).
struct Header {
    wxString account, toCome, projected;
    wxString engaged, second, third, reconciled;
    wxString card;
    wxString legend;
    wxString linked; // a stocks account's line about its current account
};

Header ReadHeader(wxWindow* frame)
{
    Header header;
    header.account = FrameControl<wxStaticText>(frame, Accounts::ID_ACCOUNT_LABEL)->GetLabel();
    header.toCome = BalanceText(frame, 1)->GetLabel();
    header.projected = BalanceText(frame, 2)->GetLabel();
    header.engaged = BalanceText(frame, 4)->GetLabel();
    header.second = BalanceText(frame, 5)->GetLabel();
    header.third = BalanceText(frame, 6)->GetLabel();
    header.reconciled = BalanceText(frame, 7)->GetLabel();
    header.card = FrameControl<wxButton>(frame, Accounts::ID_CARD_LIMIT_BUTTON)->GetLabel();
    header.legend = FrameControl<wxStaticText>(frame, Accounts::ID_ACTIONS_LABEL)->GetLabel();
    header.legend.Replace("\n", " ");
    header.linked = FrameControl<wxStaticText>(frame, Accounts::ID_LINKED_ACCOUNT_LABEL)->GetLabel();
    return header;
}

// Message boxes answered with OK; the header as it stands while each one is up is kept too.
class HeaderWhileTold : public MessageAnswers {
public:
    explicit HeaderWhileTold(wxWindow* frame) : frame_(frame) {}
    std::vector<Header> headers;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (dynamic_cast<wxMessageDialog*>(dialog) != nullptr && frame_ != nullptr)
            headers.push_back(ReadHeader(frame_));
        return MessageAnswers::Enter(dialog);
    }

private:
    wxWindow* frame_;
};

// One account chosen and what a person reads then. Amounts are written with ',' and read under the
// mark in force. An empty caption or figure is not looked at (a stocks account hides the box).
struct Step {
    const char* account;
    bool told;        // "No transactions recorded for the period" comes up
    bool loanCaptions; // "Limit" and "Available" in place of "To come" and "Projected"
    const char* engaged;
    const char* second;
    const char* third;
    const char* reconciled;
    const char* card;
    const char* openingInLegend; // nullptr: no opening balance in the legend
    const char* linkedBalance = nullptr; // the current account's balance on a stocks account's line
};

// On 5 January 2027, nothing of 2027 on Courant and Vide; December's card rows of 2026 in the
// previous exercise's base (the 30 days run from 6 December):
// - Courant: opened at 1250,00; card debit 45,67 (20 Dec), card credit 10,00 (28 Dec), card debit
//   99,00 (20 Nov, too early): 45,67 - 10,00 = 35,67, the button shows 35.
// - Emprunt, a loan opened at -10000,00 with a limit of 2500,00: credit of 350,00 on 2 January,
//   open; engaged 0 - 350,00 = -350,00, available -350,00 + 2500,00 = 2150,00; card debit 45,00
//   (30 Dec).
// - Vide, a checking account with nothing anywhere.
// - Joint, opened at 300,00: credit 500,00 (2 Jan) and card debit 12,00 (3 Jan), both open:
//   engaged 12,00 - 500,00 = -488,00, projected 300,00 + 488,00 = 788,00; card 12,00 + 20,00 of
//   15 December = 32.
// - Livret, savings opened at 5000,00 with no limit and no rows.
// - Titres, a stocks account on Courant without securities rows; its line gives Courant's 1250,00.
const Step kSteps[] = {
    {"Emprunt", false, true, "-350,00", "2500,00", "2150,00", "-10000,00", "45", "-10000,00"},
    {"Vide", true, false, "0,00", "0,00", "0,00", "0,00", "0", "0,00"},
    {"Joint", false, false, "-488,00", "0,00", "788,00", "300,00", "32", "300,00"},
    {"Livret", true, true, "0,00", "0,00", "0,00", "5000,00", "0", "5000,00"},
    {"Courant", true, false, "0,00", "0,00", "1250,00", "1250,00", "35", "1250,00"},
    {"Titres", true, false, "", "", "", "", "", nullptr, "1250,00"},
};

class ShownAccountFigures : public ::testing::TestWithParam<int> {
protected:
    void SetUp() override
    {
        const bool french = GetParam() == wxLANGUAGE_FRENCH;
        language.emplace(french ? "fr_FR.UTF-8" : "C");
        interface = SetUpInterfaceLanguage(RAVELUND_PROGRAM_DIR, GetParam());
        frame = new Accounts(nullptr, 10005, "Ravelund");
        StartFirstTime(frame, "Courant", "Checking");
        ASSERT_FALSE(frame->IsClosed());
        const wxString previousFile = frame->TheBooks().Bases().PreviousExerciseFile();
        const wxString annualFile = frame->TheBooks().Bases().AnnualBaseFile();
        ASSERT_FALSE(previousFile.empty());
        {
            wxSQLite3Database annual;
            wxSQLite3Database general;
            OpenClosedBases(frame, annual, general);
            annual.ExecuteUpdate("UPDATE ComptesCourants SET SoldeInitial = 125000 WHERE Compte = 'Courant'");
            AddAccount(annual, "Emprunt", "Loan", "-10000.00", "2500.00");
            AddAccount(annual, "Vide", "Checking", "0.00");
            AddAccount(annual, "Joint", "Checking", "300.00");
            AddAccount(annual, "Livret", "Savings", "5000.00");
            AccountSaveRequest stocks;
            stocks.accountType = "Stocks";
            stocks.form.identity.name = "Titres";
            stocks.form.identity.bank = "Courtier";
            stocks.form.identity.associatedAccount = "Courant";
            stocks.form.identity.typeText = "Stocks";
            ASSERT_EQ(::SaveAccount(annual, stocks, {}).outcome, SaveOutcome::Saved);
            // Last year's exercise, as the year's change leaves it beside this one.
            annual.Close();
            ASSERT_TRUE(wxCopyFile(annualFile, previousFile));
            annual.Open(annualFile, wxEmptyString, WXSQLITE_OPEN_READWRITE);
            wxSQLite3Database previous;
            previous.Open(previousFile, wxEmptyString, WXSQLITE_OPEN_READWRITE);
            const auto row = [](const char* account, const char* date, const char* instrument,
                                const char* direction, const char* cents) {
                return SeededRow{account, date, direction, cents, "Shop", "Divers", "", "", "", "", instrument};
            };
            // Last year's rows, then this year's, each in the base of its year.
            SeededOrdinals ordinals;
            SeedMovements(previous, general,
                          {{"card", row("Courant", "2026-12-20", "Card debit", "D", "4567")},
                           {"card credit", row("Courant", "2026-12-28", "Card credit", "C", "1000")},
                           {"card november", row("Courant", "2026-11-20", "Card debit", "D", "9900")},
                           {"loan card", row("Emprunt", "2026-12-30", "Card debit", "D", "4500")},
                           {"joint card", row("Joint", "2026-12-15", "Card debit", "D", "2000")}},
                          ordinals);
            SeedMovements(annual, general,
                          {{"loan check", row("Emprunt", "2027-01-02", "Check", "C", "35000")},
                           {"joint check", row("Joint", "2027-01-02", "Check", "C", "50000")},
                           {"joint card 2027", row("Joint", "2027-01-03", "Card debit", "D", "1200")}},
                          ordinals);
        }
        frame = new Accounts(nullptr, 10005, "Ravelund");
    }

    void TearDown() override
    {
        if (frame && !frame->IsClosed())
            CloseProgram(frame);
        if (frame && frame->IsClosed()) {
            EXPECT_TRUE(WaitDestroyed(frame));
        }
        interface.locale.reset();
        language.reset();
    }

    static void AddAccount(wxSQLite3Database& annual, const wxString& name, const wxString& type,
                            const char* balance, const char* limit = "0")
    {
        ASSERT_EQ(::SaveAccount(annual, NewAccountRequest(name, type, balance, limit), {}).outcome, SaveOutcome::Saved) << name;
    }

    // The header against the step's figures, written with the mark in force.
    void ExpectHeader(const Header& shown, const Step& step, bool comma, const char* when)
    {
        const auto amount = [comma](const char* text) {
            wxString written(text);
            if (!comma)
                written.Replace(",", ".");
            return written;
        };
        SCOPED_TRACE(::testing::Message() << step.account << " " << when << (comma ? " (',')" : " ('.')"));
        EXPECT_EQ(shown.account, step.account);
        if (step.openingInLegend) {
            EXPECT_TRUE(shown.legend.Contains(": " + amount(step.openingInLegend) + ")")) << shown.legend;
        } else {
            EXPECT_FALSE(shown.legend.Contains("(*)")) << shown.legend;
        }
        if (step.linkedBalance) {
            EXPECT_TRUE(shown.linked.Contains(": " + amount(step.linkedBalance) + " (EUR))")) << shown.linked;
        }
        if (*step.card == '\0')
            return;
        EXPECT_EQ(shown.toCome, wxGetTranslation(step.loanCaptions ? "Limit" : "To come"));
        EXPECT_EQ(shown.projected, wxGetTranslation(step.loanCaptions ? "Available" : "Projected"));
        EXPECT_EQ(shown.engaged, amount(step.engaged));
        EXPECT_EQ(shown.second, amount(step.second));
        EXPECT_EQ(shown.third, amount(step.third));
        EXPECT_EQ(shown.reconciled, amount(step.reconciled));
        EXPECT_EQ(shown.card, step.card);
    }

    std::optional<InterfaceLanguageScope> language;
    InterfaceLanguage interface;
    ProgramDataScope scope;
    FixedToday today{wxDateTime(5, wxDateTime::Jan, 2027)};
    Accounts* frame = nullptr;
};

} // namespace

TEST_P(ShownAccountFigures, EachAccountsFiguresEvenWhileItsEmptyListIsTold)
{
    const Step& courant = kSteps[4];
    {
        // The program starts on Courant, which has no row of 2027 yet.
        HeaderWhileTold told(frame);
        frame->StartUp();
        ASSERT_FALSE(frame->IsClosed());
        ASSERT_TRUE(ShowOnScreen(frame));
        ProcessPendingEvents();
        ASSERT_EQ(told.headers.size(), 1u);
        EXPECT_EQ(told.messages[0], wxGetTranslation("No transactions recorded for the period\n\n "));
        ExpectHeader(told.headers[0], courant, frame->TheBooks().Preferences().CommaSeparator(), "while told");
        ExpectHeader(ReadHeader(frame), courant, frame->TheBooks().Preferences().CommaSeparator(), "at start");
    }
    // The preferences as they came, then the other decimal mark.
    const bool asTheyCame = frame->TheBooks().Preferences().CommaSeparator();
    for (const bool comma : {asTheyCame, !asTheyCame}) {
        ChangeBooksPreferences(frame->TheBooks(), [comma](ChosenPreferences& chosen) { chosen.commaSeparator = comma; });
        for (const Step& step : kSteps) {
            HeaderWhileTold told(frame);
            ASSERT_TRUE(ShowAccountByButton(frame, step.account)) << step.account;
            ASSERT_EQ(told.headers.size(), step.told ? 1u : 0u) << step.account;
            if (step.told)
                ExpectHeader(told.headers[0], step, comma, "while told");
            ExpectHeader(ReadHeader(frame), step, comma, "shown");
        }
    }
    SaveWindowPng(frame, GetParam() == wxLANGUAGE_FRENCH ? "shown_figures_fr" : "shown_figures_en");
}

INSTANTIATE_TEST_SUITE_P(Languages, ShownAccountFigures, ::testing::Values(wxLANGUAGE_ENGLISH, wxLANGUAGE_FRENCH),
                         [](const ::testing::TestParamInfo<int>& info) {
                             return std::string(info.param == wxLANGUAGE_FRENCH ? "French" : "English");
                         });
