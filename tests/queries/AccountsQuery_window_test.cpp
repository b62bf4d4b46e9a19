// The main window's Query button: the dialog opens on the displayed exercise with its lists filled.
#include <gtest/gtest.h>

#include <optional>

#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/wxsqlite3.h>

#include "app/Accounts.h"
#include "queries/Interro.h"
#include "support/QueryDialogParts.h"
#include "refdata/Composites.h"
#include "app/interface_language.h"
#include "support/InterfaceLanguageScope.h"
#include "support/RealInput.h"
#include "support/ModalDriver.h"
#include "support/ModalWatch.h"
#include "support/StartUpFixture.h"
#include "support/TextFit.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"
#include "support/values.h"
#include "support/WindowParts.h"

namespace {

class QueryButton : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new Accounts(nullptr, 10005, "Ravelund");
        StartFirstTime(frame, account, "Checking");
        ASSERT_FALSE(frame->IsClosed());
        // Shown, as a person meets it, to press its Query button.
        ASSERT_TRUE(ShowOnScreen(frame));
    }
    void TearDown() override
    {
        if (!frame->IsClosed())
            CloseProgram(frame);
        if (frame && frame->IsClosed()) {
            EXPECT_TRUE(WaitDestroyed(frame));
        }
    }

    // Presses Query and reads the dialog once its lists are filled, then cancels it.
    void PressQuery(const std::function<void(Interro&, const QueryDialogParts&)>& look)
    {
        WhenShown<Interro> query([&](Interro& dialog) { look(dialog, QueryDialogParts(dialog)); },
                                 [](Interro& dialog) { return QueryDialogParts(dialog).FilledIn(); }, wxID_CANCEL);
        EXPECT_TRUE(PressButton(PartOf(frame, Accounts::ID_QUERY_BUTTON)));
        EXPECT_TRUE(query.Acted());
    }

    ProgramDataScope scope;
    Accounts* frame = nullptr;
    wxString account = "Courant";
};

// A long account name and the largest amounts an account holds, in both languages: the main
// window and the query dialog show every text whole and stay on the 1280x1024 screen.
class QueryFit : public QueryButton, public ::testing::WithParamInterface<int> {
protected:
    void SetUp() override
    {
        // The frame takes its language from the environment at start-up, as a user's does.
        languageScope.emplace(GetParam() == wxLANGUAGE_FRENCH ? "fr_FR.UTF-8" : "C");
        interface = SetUpInterfaceLanguage(RAVELUND_PROGRAM_DIR, GetParam());
        // 50 characters, as long as an account name goes.
        account = wxString::FromUTF8("Compte commun de l'association des amis du moulins");
        QueryButton::SetUp();
        const wxString year = frame->TheBooks().Exercise().YearText().Left(4);
        for (const char* side : {"C", "D"})
            SeedMovementOnDisk(frame, {account.utf8_str(), year + "-02-15", side, "9999999999999",
                                       "Association des amis du vieux moulin de Ravelund", "Food", "", "", "", "",
                                       "Transfer received"});
        frame->Display().SetCurrentAccountType(
            frame->DisplayCurrentAccount(frame->Display().CurrentAccount(), frame->TheBooks().Bases().AnnualBaseFile(), false));
    }
    void TearDown() override
    {
        QueryButton::TearDown();
        interface.locale.reset();
        languageScope.reset();
    }
    std::optional<InterfaceLanguageScope> languageScope;
    InterfaceLanguage interface;
};

TEST_F(QueryButton, OpensOnTheDisplayedExerciseWithMonthsUpToTheLatest)
{
    std::string months, accounts, label;
    PressQuery([&](Interro&, const QueryDialogParts& parts) {
        months = Joined(parts.PeriodList()->GetStrings());
        accounts = Joined(parts.AccountList()->GetStrings());
    });
    EXPECT_EQ(months, "All");
    EXPECT_EQ(accounts, "All accounts|Courant");

    const wxString year = frame->TheBooks().Exercise().YearText().Left(4);
    for (const char* day : {"-02-15", "-11-30"})
        SeedMovementOnDisk(frame, {"Courant", year + day, "D", "1000", "Shop", "", "", "", "", ""});
    int width = 0;
    PressQuery([&](Interro& dialog, const QueryDialogParts& parts) {
        months = Joined(parts.PeriodList()->GetStrings());
        label = parts.PeriodBox()->GetLabel().utf8_string();
        SaveWindowPng(&dialog, "Interro_from_the_query_button");
        width = dialog.GetSizer()->CalcMin().x;
    });
    EXPECT_EQ(months, "All|January|February|March|April|May|June|July|August|September|October|November");
    EXPECT_NE(label.find(frame->TheBooks().Exercise().YearText().utf8_string()), std::string::npos);
    EXPECT_LE(width, 1280);
}

TEST_F(QueryButton, TheQueryEditsAccountGroupsInTheGroupsEditor)
{
    wxString editorTitle;
    bool edited = false;
    PressQuery([&](Interro& dialog, const QueryDialogParts&) {
        WhenShown<Composites> editor([&](Composites& shown) { editorTitle = shown.GetTitle(); }, {}, wxID_CANCEL);
        EXPECT_TRUE(PressButton(PartOf(&dialog, Interro::ID_EDIT_ACCOUNT_GROUPS)));
        edited = editor.Acted();
    });
    EXPECT_TRUE(edited);
    EXPECT_EQ(editorTitle, "Grouped accounts");
}

// The items of the dialog's element lists that GTK cuts at the list's inside edge.
wxString ListItemsCut(const QueryDialogParts& parts)
{
    // GTK's margin around a list box row's text.
    constexpr int kRowPadding = 6;
    wxString cuts;
    for (wxListBox* list : {parts.PeriodList(), parts.AccountList(), parts.ThirdPartyList(), parts.InstrumentList()}) {
        if (!list->IsShownOnScreen())
            continue;
        for (const wxString& item : list->GetStrings())
            if (list->GetTextExtent(item).x + kRowPadding > list->GetClientSize().x)
                cuts += wxString::Format("\n  cut: '%s': needs %d, has %d", item,
                                         list->GetTextExtent(item).x + kRowPadding, list->GetClientSize().x);
    }
    return cuts;
}

TEST_P(QueryFit, QueryDialogShowsItsTextsWhole)
{
    const wxString language = GetParam() == wxLANGUAGE_FRENCH ? "fr" : "en";
    wxString query;
    std::string listed;
    PressQuery([&](Interro& dialog, const QueryDialogParts& parts) {
        // The list's header is realised some time after the dialog takes keys.
        WaitFor([&] { return FitReport(&dialog, "query dialog").empty() && ListItemsCut(parts).empty(); });
        SaveWindowPng(&dialog, "fit_query_" + language);
        query = FitReport(&dialog, "query dialog");
        listed = Joined(parts.AccountList()->GetStrings()) + ListItemsCut(parts).utf8_string();
    });
    EXPECT_TRUE(query.empty()) << query;
    EXPECT_EQ(listed, wxGetTranslation("All accounts").utf8_string() + "|" + account.utf8_string());
}

TEST_P(QueryFit, MainWindowShowsItsTextsWhole)
{
    const wxString language = GetParam() == wxLANGUAGE_FRENCH ? "fr" : "en";
    ASSERT_TRUE(ShowOnScreen(frame));
    SaveWindowPng(frame, "fit_main_window_" + language);
    const wxString main = FitReport(frame, "main window");
    EXPECT_TRUE(main.empty()) << main;
}

INSTANTIATE_TEST_SUITE_P(Languages, QueryFit, ::testing::Values(wxLANGUAGE_ENGLISH, wxLANGUAGE_FRENCH));

} // namespace
