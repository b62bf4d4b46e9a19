// The band of boxes at the top of the main window, over a book whose balances are the largest an
// account holds: every text of it whole and on the screen, every control whole inside its box, in
// English and in French, and the same layout after the account is shown again as at its first
// display. The same again under a window manager, where the frame's first show prints no toolkit
// warning.
#include <gtest/gtest.h>

#include <string>

#include <algorithm>
#include <functional>
#include <optional>

#include <gtk/gtk.h>

#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/display.h>
#include <wx/eventfilter.h>
#include <wx/gbsizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/filefn.h>
#include <wx/wxsqlite3.h>

#include "app/Accounts.h"
#include "app/RavelundApp.h"
#include "app/Years.h"
#include "store/base_file.h"
#include "store/movement_rows.h"
#include "support/FixedToday.h"
#include "support/InterfaceLanguageScope.h"
#include "support/ModalWatch.h"
#include "support/SeededBookTest.h"
#include "support/StartUpFixture.h"
#include "support/seed_accounts.h"
#include "support/TextFit.h"
#include "support/WaitFor.h"
#include "support/WindowManager.h"
#include "support/WindowShot.h"
#include "support/FrameParts.h"
#include "support/WindowParts.h"
#include "view/TransactionListCtrl.h"
#include "support/values.h"

namespace frame_band {

// As long a name as a person gives an account.
const char* const kAccount = "Compte courant de l'association des amis";
// The largest amount an account holds, in cents: 99 999 999 999,99.
const char* const kLargest = "9999999999999";

// The band: every window of the frame but the transaction list, inner ones included.
std::vector<wxWindow*> BandWindows(Accounts* frame)
{
    wxWindow* list = frame->Display().TransactionList();
    std::vector<wxWindow*> band;
    for (wxWindow* part : PartsUnder(frame, PartsShown::Only))
        if (list == nullptr || (part != list && !list->IsDescendant(part)))
            band.push_back(part);
    return band;
}

// Where each window of the band lies and what it shows, one line each (a std::string, which gtest
// shows as a line-by-line difference).
std::string BandLayout(Accounts* frame)
{
    wxString layout;
    for (wxWindow* window : BandWindows(frame)) {
        const wxRect rect = window->GetScreenRect();
        layout += wxString::Format("%s '%s' at %d,%d size %dx%d\n", window->GetClassInfo()->GetClassName(),
                                   window->GetLabel(), rect.x, rect.y, rect.width, rect.height);
    }
    return layout.utf8_string();
}

// The room GTK gives a box's children: inside the frame's lines and under the caption. The
// children's positions are counted from its corner (the box's client rectangle, and so the
// children's screen positions, take the whole box).
wxSize BoxInside(wxStaticBox* box)
{
    GtkWidget* frame = box->GetHandle();
    GtkWidget* inside = GTK_IS_BIN(frame) ? gtk_bin_get_child(GTK_BIN(frame)) : nullptr;
    if (inside == nullptr)
        return box->GetClientSize();
    GtkAllocation inner;
    gtk_widget_get_allocation(inside, &inner);
    return wxSize(inner.width, inner.height);
}

// What of the band is cut or lies outside the work area, one line each.
std::string BandFaults(Accounts* frame)
{
    wxString faults;
    const wxString off = OffScreen(frame);
    if (!off.empty())
        faults += "\n  frame off screen: " + off;
    const wxRect area = wxDisplay(frame).GetClientArea();
    const std::vector<wxWindow*> windows = BandWindows(frame);
    for (wxWindow* window : windows)
        if (window->GetParent() == frame) {
            // Walks the window's own children too.
            for (const wxString& cut : TextsCut(window))
                faults += "\n  cut: " + cut;
        }
    for (wxWindow* window : windows) {
        const wxRect rect = window->GetScreenRect();
        // A box's control lies wholly inside the box's frame, under its caption: GTK shows only
        // what lies in the box's inside, so whatever passes its edge is cut off.
        // dynamic_cast: wxDynamicCast first casts to a box, which the parent may not be.
        auto* box = dynamic_cast<wxStaticBox*>(window->GetParent());
        if (box != nullptr && window->IsShownOnScreen()) {
            const wxSize inside = BoxInside(box);
            const wxRect placed(window->GetPosition(), window->GetSize());
            if (!wxRect(inside).Contains(placed))
                faults += wxString::Format("\n  outside its box '%s' (inside %dx%d): %s '%s' at %d,%d size %dx%d",
                                           box->GetLabel(), inside.x, inside.y, window->GetClassInfo()->GetClassName(),
                                           window->GetLabel(), placed.x, placed.y, placed.width, placed.height);
        }
        if (window->IsShownOnScreen() && !area.Contains(rect))
            faults += wxString::Format("\n  outside the work area: %s '%s' at %d,%d size %dx%d",
                                       window->GetClassInfo()->GetClassName(), window->GetLabel(), rect.x, rect.y,
                                       rect.width, rect.height);
    }
    return faults.utf8_string();
}

// Where the band lies at the first painting of the frame once a command has done its work (when
// done() holds), before whatever the loop runs after that painting.
class FirstPaintLayout : public wxEventFilter {
public:
    FirstPaintLayout(Accounts* frame, std::function<bool()> done) : frame_(frame), done_(std::move(done))
    {
        wxEvtHandler::AddFilter(this);
    }
    ~FirstPaintLayout() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_PAINT && !layout && done_())
            if (auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
                window && wxGetTopLevelParent(window) == frame_)
                layout = BandLayout(frame_);
        return Event_Skip;
    }
    std::optional<std::string> layout;

private:
    Accounts* frame_;
    std::function<bool()> done_;
};

struct BandCase {
    const char* name;
    const char* locale;
    bool underWindowManager;
};

void PrintTo(const BandCase& band, std::ostream* out) { *out << band.name; }

class FrameBand : public SeededBookTest, public ::testing::WithParamInterface<BandCase> {
protected:
    void SetUp() override
    {
        if (GetParam().underWindowManager && !WindowManagerRuns())
            GTEST_SKIP() << "needs a window manager (run through tests/support/under-window-manager.sh)";
        language.emplace(GetParam().locale);
        frame = new Accounts(nullptr, 10005, "Ravelund");
        StartFirstTime(frame, wxString::FromUTF8(kAccount), "Checking");
        ASSERT_FALSE(frame->IsClosed());
        wxSQLite3Database annual;
        wxSQLite3Database general;
        OpenClosedBases(frame, annual, general);
        Seed(annual, general);
        SeedMore(annual);
        const wxString file = MainFileOf(annual);
        annual.Close();
        general.Close();
        frame = nullptr;
        AfterSeed(file);
    }

    // What a fixture adds to the book, and does with its closed base.
    virtual void SeedMore(wxSQLite3Database&) {}
    virtual void AfterSeed(const wxString&) {}

    void TearDown() override
    {
        SeededBookTest::TearDown();
        language.reset();
    }

    // Each balance of the header is eleven digits long: reconciled, open to date, open ahead and
    // the projected balance they make.
    void Seed(wxSQLite3Database& annual, wxSQLite3Database& general)
    {
        const auto row = [](const char* date, const char* direction, const char* mark) {
            return SeededRow{kAccount, date, direction, kLargest, "Association", "Divers", mark, "", "", "",
                             "Transfer received"};
        };
        SeedMovements(annual, general,
                      {{"reconciled", row("2026-01-05", "C", "R-14-Septembre")},
                       {"open", row("2026-03-10", "C", "")},
                       {"ahead", row("2026-08-25", "D", "")}});
    }

    // The program's own start: the frame shown at the size of the work area, then the books opened.
    void Start()
    {
        frame = RavelundApp::CreateMainFrame();
        ASSERT_NE(frame, nullptr);
        frame->StartUp();
        ASSERT_FALSE(frame->IsClosed());
        ASSERT_TRUE(WaitFor([this] { return frame->IsShownOnScreen() && List() && List()->GetItemCount() > 0; }));
        ASSERT_TRUE(WaitPainted(frame));
    }

    // Waits until the band lies still from one painting to the next, and returns where it lies (GTK
    // places a box's frame only when it draws it).
    std::string SettledLayout()
    {
        std::string before;
        WaitFor([&] {
            WaitPainted(frame);
            const std::string now = BandLayout(frame);
            const bool settled = now == before;
            before = now;
            return settled;
        });
        return before;
    }

    wxString Name(const char* step) const
    {
        return wxString::Format("frame_band_%s_%s", GetParam().name, step);
    }

    std::optional<InterfaceLanguageScope> language;
    FixedToday today{wxDateTime(20, wxDateTime::Aug, 2026)};
};

TEST_P(FrameBand, EveryTextWholeOnScreenAndTheSameAfterARedisplay)
{
    Start();
    const std::string first = SettledLayout();
    SaveWindowPng(frame, Name("first"));
    // The four figures are there, each eleven digits long.
    for (int text = 4; text < 8; ++text)
        EXPECT_GE(BalanceText(frame, text)->GetLabel().Length(), 14u) << BalanceText(frame, text)->GetLabel();
    EXPECT_TRUE(FrameControl<wxStaticBox>(frame, Accounts::ID_FONT_SIZE_BOX)->IsShownOnScreen());
    EXPECT_EQ(BandFaults(frame), "") << first;

    // Running balance on, then off: the list is loaded again each time, its legend written anew.
    for (const char* step : {"running_balance", "no_running_balance"}) {
        const bool ticked = FrameControl<wxCheckBox>(frame, Accounts::ID_RUNNING_BALANCE_CHECK)->GetValue();
        const wxRect box = FrameControl<wxCheckBox>(frame, Accounts::ID_RUNNING_BALANCE_CHECK)->GetScreenRect();
        ASSERT_TRUE(ClickAt(wxPoint(box.x + 10, box.y + box.height / 2)));
        ASSERT_TRUE(WaitFor([&] { return FrameControl<wxCheckBox>(frame, Accounts::ID_RUNNING_BALANCE_CHECK)->GetValue() != ticked; }));
        EXPECT_EQ(SettledLayout(), first) << step;
        EXPECT_EQ(BandFaults(frame), "") << step;
        SaveWindowPng(frame, Name(step));
    }

    // The bank statement, then the chronological list again: the whole header is shown anew.
    for (wxRadioButton* radio : {FrameControl<wxRadioButton>(frame, Accounts::ID_STATEMENT_RADIO), FrameControl<wxRadioButton>(frame, Accounts::ID_CHRONOLOGICAL_RADIO)}) {
        ASSERT_TRUE(radio->IsEnabled());
        const wxRect rect = radio->GetScreenRect();
        ASSERT_TRUE(ClickAt(wxPoint(rect.x + 8, rect.y + rect.height / 2)));
        ASSERT_TRUE(WaitFor([&] { return radio->GetValue(); }));
        SettledLayout();
    }
    EXPECT_EQ(SettledLayout(), first) << "chronological again";
    EXPECT_EQ(BandFaults(frame), "") << "chronological again";
    SaveWindowPng(frame, Name("chronological_again"));
}

// The band is laid out before it is painted: what a person sees at the first painting after the
// account is shown again or the font size is changed is where it stays.
TEST_P(FrameBand, LaidOutOnceBeforeItIsPainted)
{
    Start();
    SettledLayout();
    const int general = frame->TheBooks().Preferences().ApplicationFontSize();
    const int list = frame->TheBooks().Preferences().ListFontSize();
    const struct {
        const char* name;
        wxWindow* clicked;
        std::function<bool()> done;
    } steps[] = {
        {"bank statement", FrameControl<wxRadioButton>(frame, Accounts::ID_STATEMENT_RADIO), [&] { return FrameControl<wxRadioButton>(frame, Accounts::ID_STATEMENT_RADIO)->GetValue(); }},
        {"chronological", FrameControl<wxRadioButton>(frame, Accounts::ID_CHRONOLOGICAL_RADIO), [&] { return FrameControl<wxRadioButton>(frame, Accounts::ID_CHRONOLOGICAL_RADIO)->GetValue(); }},
        {"general font smaller", FrameControl<wxBitmapButton>(frame, Accounts::ID_APP_FONT_SMALLER), [&] { return frame->TheBooks().Preferences().ApplicationFontSize() == general - 1; }},
        {"general font larger", FrameControl<wxBitmapButton>(frame, Accounts::ID_APP_FONT_LARGER), [&] { return frame->TheBooks().Preferences().ApplicationFontSize() == general; }},
        {"list font smaller", FrameControl<wxBitmapButton>(frame, Accounts::ID_LIST_FONT_SMALLER), [&] { return frame->TheBooks().Preferences().ListFontSize() == list - 1; }},
        {"list font larger", FrameControl<wxBitmapButton>(frame, Accounts::ID_LIST_FONT_LARGER), [&] { return frame->TheBooks().Preferences().ListFontSize() == list; }},
    };
    for (const auto& step : steps) {
        ASSERT_TRUE(step.clicked->IsShownOnScreen() && step.clicked->IsEnabled()) << step.name;
        FirstPaintLayout painted(frame, step.done);
        const wxRect rect = step.clicked->GetScreenRect();
        ASSERT_TRUE(ClickAt(wxPoint(rect.x + std::min(8, rect.width / 2), rect.y + rect.height / 2))) << step.name;
        ASSERT_TRUE(WaitFor([&] { return painted.layout.has_value(); })) << step.name;
        EXPECT_EQ(SettledLayout(), *painted.layout) << step.name;
        EXPECT_EQ(BandFaults(frame), "") << step.name;
    }
}

// The book with a stocks account holding a share, and the exercise before it, for the year's
// choice.
class StocksBand : public FrameBand {
protected:
    void SeedMore(wxSQLite3Database& annual) override
    {
        AddStocksAccount(annual, 2);
        // Tied to the checking account of the long name and the largest balances.
        wxSQLite3Statement tie = annual.PrepareStatement("UPDATE ComptesTitres SET CompteAssocie = ?");
        tie.Bind(1, wxString::FromUTF8(kAccount));
        tie.ExecuteUpdate();
        annual.ExecuteUpdate("INSERT INTO MouvementsTitres (Compte,DateOperation,Operation,Titre,Nombre,CoutTitres,"
                             "Frais,Cours,Categorie,Rapprochement,Note,Dividends) VALUES ('Bourse','2026-06-04','Buy',"
                             "'Amour','10','95000','150','95.0000','Investment:Shares','','','')");
    }
    void AfterSeed(const wxString& file) override
    {
        ASSERT_TRUE(CopyAsTheYearBefore(file)) << file;
    }
};

// The stocks account, tied to the checking account of the long name and the largest balances,
// shown; then another year chosen in the year's picker, the stocks account chosen again, and back:
// the band lies whole within the screen after each step, as at the first display.
TEST_P(StocksBand, WholeAfterTheYearIsChosen)
{
    Start();
    frame->DisplayChosenAccount("Bourse");
    ASSERT_TRUE(frame->Display().StocksShown());
    const std::string first = SettledLayout();
    EXPECT_EQ(BandFaults(frame), "") << first;
    SaveWindowPng(frame, Name("stocks_first"));
    for (const int column : {0, 1}) {
        {
            WhenShown<Years> picker([column](Years& dialog) { EXPECT_TRUE(dialog.ChooseCell(0, column)); }, {},
                                    wxID_OK);
            EXPECT_TRUE(ChooseMenuItem(frame, Accounts::ID_CHOOSE_YEAR));
            EXPECT_TRUE(picker.Acted());
        }
        EXPECT_EQ(frame->TheBooks().Exercise().YearText(), column == 0 ? "2025" : "2026");
        SettledLayout();
        EXPECT_EQ(BandFaults(frame), "") << column << " year";
        SaveWindowPng(frame, Name(column == 0 ? "stocks_2025_year" : "stocks_2026_year"));
        frame->DisplayChosenAccount("Bourse");
        ASSERT_TRUE(frame->Display().StocksShown());
        const std::string now = SettledLayout();
        EXPECT_EQ(BandFaults(frame), "") << column << "\n" << now;
        SaveWindowPng(frame, Name(column == 0 ? "stocks_2025" : "stocks_2026"));
        if (column == 1) {
            EXPECT_EQ(now, first) << "the same exercise again";
        }
    }
}

std::string CaseName(const ::testing::TestParamInfo<BandCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Languages, FrameBand,
                         ::testing::Values(BandCase{"English", "C", false}, BandCase{"French", "fr_FR.UTF-8", false}),
                         CaseName);

// Run on a screen that openbox manages (see tests/CMakeLists.txt): a toolkit warning printed at the
// frame's first show fails the test.
INSTANTIATE_TEST_SUITE_P(UnderWindowManager, FrameBand,
                         ::testing::Values(BandCase{"EnglishManaged", "C", true},
                                           BandCase{"FrenchManaged", "fr_FR.UTF-8", true}),
                         CaseName);

INSTANTIATE_TEST_SUITE_P(UnderWindowManager, StocksBand,
                         ::testing::Values(BandCase{"EnglishManaged", "C", true},
                                           BandCase{"FrenchManaged", "fr_FR.UTF-8", true}),
                         CaseName);

} // namespace frame_band
