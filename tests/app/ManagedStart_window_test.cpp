// The program on a screen a window manager manages, as on a person's desktop: the frame shows over a
// seeded book, and the list of pending transactions and the dialogs it opens show, each painted, with
// no toolkit warning (any one fails the test run).
#include <gtest/gtest.h>

#include <optional>

#include <gtk/gtk.h>

#include <wx/wxsqlite3.h>

#include <wx/button.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "actions/DetailDesOperations.h"
#include "actions/MoveOrDeleteMovement.h"
#include "actions/ModifyAmount.h"
#include "actions/ModifyOrDeleteFutureTransactions.h"
#include "app/Accounts.h"
#include "app/RavelundApp.h"
#include "entry/MouvementCC.h"
#include "store/movement_rows.h"
#include "support/DialogParts.h"
#include "support/FixedToday.h"
#include "support/FrameParts.h"
#include "support/InterfaceLanguageScope.h"
#include "support/ListWindowParts.h"
#include "support/ModalWatch.h"
#include "support/SeededBookTest.h"
#include "support/StartUpFixture.h"
#include "support/WaitFor.h"
#include "support/WindowManager.h"
#include "support/WindowShot.h"
#include "support/BooksOnDisk.h"
#include "support/PendingChoiceParts.h"
#include "view/TransactionListCtrl.h"

namespace managed_start {

// Drives the main frame with real mouse clicks over a book seeded on disk, once for each locale
// case. Set-up creates the bases through a first frame, seeds one posted income and two pending
// rents, then clears the frame pointer; each test calls Start() to bring up a new frame on that
// book. Dialogs and pop-up menus run loops of their own, so whatever must act inside them is
// created before the click that opens them. Results come back through captured flags, checked
// after the wait.
const char* const kAccount = "Compte courant";

// The name ends up in test names and picture names, the locale is what the language scope is set
// to.
struct StartCase {
    const char* name;
    const char* locale;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of StartCase; a
// failure then prints the name instead of raw bytes.
void PrintTo(const StartCase& start, std::ostream* out) { *out << start.name; }

class ManagedStart : public SeededBookTest, public ::testing::WithParamInterface<StartCase> {
protected:
    void SetUp() override
    {
        // A skip here keeps the test body from running, but TearDown() still runs, with the
        // language not yet set.
        if (!WindowManagerRuns())
            GTEST_SKIP() << "needs a window manager (run through scripts/own-display.sh --window-manager)";
        // Set before any frame exists, so the first-time frame and the one from Start() both run
        // in the case's language.
        language.emplace(GetParam().locale);
        frame = new Accounts(nullptr, 10005, "Ravelund");
        StartFirstTime(frame, kAccount, "Checking");
        ASSERT_FALSE(frame->IsClosed());
        wxSQLite3Database annual;
        wxSQLite3Database general;
        OpenClosedBases(frame, annual, general);
        // The last field names the pending table; the income row below leaves it out. The two
        // rents differ in their date alone.
        const auto rent = [](const char* date) {
            return SeededRow{kAccount, date, "D", "80000", "Landlord", "Divers", "", "", "", "", "Transfer sent",
                             "MouvementsEnAttente"};
        };
        // A posted row, then a monthly rent still to come, in two copies.
        SeedMovements(annual, general,
                      {{"income",
                        {kAccount, "2026-03-10", "C", "245000", "Association", "Divers", "", "", "", "",
                         "Transfer received"}},
                       {"rent september", rent("2026-09-05")},
                       {"rent october", rent("2026-10-05")}});
        // The test's own connections are closed before Start() brings up a frame on the same
        // bases.
        annual.Close();
        general.Close();
        frame = nullptr;
    }

    void TearDown() override
    {
        // The base class tears down first, so the language outlasts whatever it still has to
        // close.
        SeededBookTest::TearDown();
        language.reset();
    }

    // The program started and its frame shown, painted.
    void Start()
    {
        frame = RavelundApp::CreateMainFrame();
        ASSERT_NE(frame, nullptr);
        frame->StartUp();
        ASSERT_FALSE(frame->IsClosed());
        // The list is tested for null before its rows are counted, because this condition is
        // polled while the frame is still coming up.
        ASSERT_TRUE(WaitFor([this] { return frame->IsShownOnScreen() && List() && List()->GetItemCount() > 0; }));
        ASSERT_TRUE(WaitPainted(frame));
    }

    // Shot("pending_list") in the French case gives "managed_pending_list_French", so the two
    // locales do not overwrite each other's pictures.
    wxString Shot(const char* what) const { return wxString::Format("managed_%s_%s", what, GetParam().name); }

    // Optional because the locale is known only from the parameter in SetUp(), and so that
    // TearDown() can choose when it ends.
    std::optional<InterfaceLanguageScope> language;
    // With today at 20 August 2026, the income of 10 March is past and the rents of 5 September
    // and 5 October are still to come. As a member it is in force before SetUp() runs.
    FixedToday today{wxDateTime(20, wxDateTime::Aug, 2026)};
};

TEST_P(ManagedStart, TheFrameShowsWithItsMenusAndList)
{
    Start();
    // The menu bar was laid out at the frame's real width, not in a placeholder.
    wxMenuBar* menus = frame->GetMenuBar();
    ASSERT_NE(menus, nullptr);
    EXPECT_GT(menus->GetSize().GetWidth(), frame->GetClientSize().GetWidth() / 2);
    SaveWindowPng(frame, wxString::Format("managed_start_%s", GetParam().name));
}

// Where a GTK widget lies on the screen.
wxRect ScreenRectOf(GtkWidget* widget)
{
    // The widget's place inside its top-level window is added to that window's origin on the
    // screen: a widget at (4, 30) in a window at (200, 100) lies at (204, 130). An entry of an
    // open menu has the menu's own pop-up window as top level. The widget must be realized, since
    // the top level has no GDK window before that.
    GtkWidget* top = gtk_widget_get_toplevel(widget);
    int x = 0, y = 0;
    gtk_widget_translate_coordinates(widget, top, 0, 0, &x, &y);
    int originX = 0, originY = 0;
    gdk_window_get_origin(gtk_widget_get_window(top), &originX, &originY);
    return wxRect(originX + x, originY + y, gtk_widget_get_allocated_width(widget),
                  gtk_widget_get_allocated_height(widget));
}

wxPoint Centre(const wxRect& rect) { return rect.GetPosition() + wxSize(rect.width / 2, rect.height / 2); }

wxPoint CentreOf(wxWindow* window) { return Centre(window->GetScreenRect()); }

// A real click on a menu's title in the menu bar, then on its item once the menu is up.
void ClickMenuItem(wxMenu* menu, int id)
{
    // The assertions leave only this helper, which is why it returns void.
    wxMenuItem* item = menu->FindItem(id);
    ASSERT_NE(item, nullptr);
    ASSERT_TRUE(ClickAt(Centre(ScreenRectOf(menu->m_owner))));
    GtkWidget* entry = item->GetMenuItem();
    // GTK gives a widget a 1 by 1 allocation before its first layout, so being mapped is not
    // enough: a click worked out too early would miss the entry.
    ASSERT_TRUE(WaitFor([&] { return gtk_widget_get_mapped(entry) && gtk_widget_get_allocated_width(entry) > 1; }))
        << "the menu did not open";
    ASSERT_TRUE(ClickAt(Centre(ScreenRectOf(entry))));
}

// A real click of that button on the list's row, in its first column.
void ClickRow(wxListCtrl* list, long row, int button)
{
    wxRect rect;
    // The rectangle is in the list's own coordinates and must be turned into screen ones: a row at
    // y 40, 20 high, is clicked at (10, 50) of the list.
    ASSERT_TRUE(list->GetItemRect(row, rect));
    ASSERT_TRUE(ClickAt(list->ClientToScreen(wxPoint(10, rect.y + rect.height / 2)), button));
}

TEST_P(ManagedStart, TheListOfPendingTransactionsAndItsDialogsShowPainted)
{
    Start();
    MessageAnswers boxes;
    bool amountShown = false;
    // Set just before the click on Delete. An assertion failing inside a dialog's callback leaves
    // only that callback, so this flag tells the test that the callback got that far.
    bool chosen = false;
    wxString modified;
    // The condition passed after the action asks for at least one row, because the action clicks
    // row 0.
    WhenShown<DetailDesOperations> listWindow(
        [&](DetailDesOperations& window) {
            SaveWindowPng(&window, Shot("pending_list"));
            // Counted before anything changes, to be compared with the list after the deletion.
            const long rows = ListOf(window)->GetItemCount();

            // Modify: the reach, then the amount dialog, left with Escape. Each dialog's answer is
            // read once its own loop has ended, so each action ends before the next dialog opens.
            WhenShown<ModifyAmount> amount(
                [&](ModifyAmount& asked) {
                    // Read while the dialog is still up, and kept in a variable of the test for
                    // the check at the end.
                    modified = DialogPart<wxTextCtrl>(&asked, ModifyAmount::ID_CURRENT_AMOUNT)->GetValue();
                    SaveWindowPng(&asked, Shot("modify_amount"));
                    wxUIActionSimulator().Char(WXK_ESCAPE);
                    WaitFor([&] { return !asked.IsModal(); });
                },
                {}, wxID_CANCEL);
            WhenShown<ModifyOrDeleteFutureTransactions> modifyOrDelete(
                [&](ModifyOrDeleteFutureTransactions& dialog) {
                    SaveWindowPng(&dialog, Shot("modify_or_delete"));
                    ASSERT_TRUE(ClickAt(CentreOf(ReachButton(dialog, true))));
                    // The action buttons are waited for because they become usable only after a
                    // reach has been chosen.
                    ASSERT_TRUE(WaitFor([&] { return ActionButton(dialog, ModifyOrDeleteFutureTransactions::ID_MODIFY)->IsEnabled(); }));
                    ASSERT_TRUE(ClickAt(CentreOf(ActionButton(dialog, ModifyOrDeleteFutureTransactions::ID_MODIFY))));
                    WaitFor([&] { return !dialog.IsModal(); });
                },
                {}, wxID_CANCEL);
            ClickRow(ListOf(window), 0, wxMOUSE_BTN_RIGHT);
            // Both dialogs must have been handled before the deletion starts on the same row.
            EXPECT_TRUE(WaitFor([&] { return modifyOrDelete.Acted() && amount.Acted(); }));
            amountShown = amount.Acted();

            // Delete: this copy only, which leaves the list shorter.
            WhenShown<ModifyOrDeleteFutureTransactions> deleteOne(
                [&](ModifyOrDeleteFutureTransactions& dialog) {
                    SaveWindowPng(&dialog, Shot("modify_or_delete_again"));
                    ASSERT_TRUE(ClickAt(CentreOf(ReachButton(dialog, true))));
                    ASSERT_TRUE(WaitFor([&] { return ActionButton(dialog, ModifyOrDeleteFutureTransactions::ID_DELETE)->IsEnabled(); }));
                    chosen = true;
                    ASSERT_TRUE(ClickAt(CentreOf(ActionButton(dialog, ModifyOrDeleteFutureTransactions::ID_DELETE))));
                    WaitFor([&] { return !dialog.IsModal(); });
                },
                {}, wxID_CANCEL);
            ClickRow(ListOf(window), 0, wxMOUSE_BTN_RIGHT);
            // The dialog having been handled is not enough: the list must also have lost a row, so
            // the picture that follows shows the result.
            EXPECT_TRUE(WaitFor([&] { return deleteOne.Acted() && ListOf(window)->GetItemCount() < rows; }));
            SaveWindowPng(&window, Shot("pending_list_after_delete"));
        },
        [](DetailDesOperations& window) { return ListOf(window)->GetItemCount() > 0; }, wxID_CANCEL);
    ClickMenuItem(MenuHolding(frame, Accounts::ID_PENDING_TRANSACTIONS), Accounts::ID_PENDING_TRANSACTIONS);
    ASSERT_TRUE(WaitFor([&] { return listWindow.Acted(); }));
    EXPECT_TRUE(amountShown);
    EXPECT_TRUE(modified.StartsWith("800")) << modified;
    EXPECT_TRUE(chosen);
    // One message box in all, over a change given up and a deletion carried out.
    EXPECT_EQ(boxes.messages.size(), 1u);
    // Read back from the base on disk: two pending rents were seeded, the change was cancelled and
    // one copy deleted, which leaves 1.
    EXPECT_EQ(AnnualOnDisk(frame)->ExecuteScalar("SELECT COUNT(*) FROM MouvementsEnAttente"), 1);
}

// Clicks the entry of the pop-up menu that the window opens next, as a person does once it is up.
class PopUpClick {
public:
    // Must exist before the click that opens the menu, or the opening event is missed. The menu
    // holds the program in its own loop while it is up, so a timer looks every 10 ms and clicks
    // from inside that loop.
    PopUpClick(wxWindow* owner, int id) : owner_(owner), id_(id)
    {
        owner_->Bind(wxEVT_MENU_OPEN, &PopUpClick::OnOpen, this);
        timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Look(); });
        timer_.Start(10);
    }
    // The handler points to this object, so it is taken off the window, which must outlive it.
    ~PopUpClick() { owner_->Unbind(wxEVT_MENU_OPEN, &PopUpClick::OnOpen, this); }
    bool Clicked() const { return clicked_; }

private:
    void OnOpen(wxMenuEvent& event)
    {
        // Other menus of the window can send this event too; only one that holds the wanted entry
        // is remembered. Skipping the event lets the program's own handlers see it.
        if (event.GetMenu() != nullptr && event.GetMenu()->FindItem(id_) != nullptr)
            menu_ = event.GetMenu();
        event.Skip();
    }
    void Look()
    {
        if (menu_ == nullptr || clicked_)
            return;
        GtkWidget* entry = menu_->FindItem(id_)->GetMenuItem();
        // The opening event comes before the menu is on the screen, so the first looks may find
        // the entry unmapped or without its size; the timer then tries again.
        if (!gtk_widget_get_mapped(entry) || gtk_widget_get_allocated_width(entry) <= 1)
            return;
        // Stopped and marked before the click, so that no later tick clicks a second time.
        timer_.Stop();
        clicked_ = true;
        ClickAt(Centre(ScreenRectOf(entry)));
    }

    wxWindow* owner_;
    int id_;
    wxMenu* menu_ = nullptr;
    bool clicked_ = false;
    wxTimer timer_;
};

TEST_P(ManagedStart, TheListsModifyAndMoveOrDeleteDialogsShowPainted)
{
    Start();
    const int rows = List()->GetItemCount();
    struct Case {
        int entry;
        const char* shot;
    };
    // Each turn opens one entry of the list's pop-up menu and leaves its dialog with Escape, so
    // the second turn finds the same rows as the first.
    for (const Case& c : {Case{Accounts::ID_POPUP_MODIFY, "entry_modify"},
                          Case{Accounts::ID_POPUP_MOVE_DELETE, "move_or_delete"}}) {
        SCOPED_TRACE(c.shot);
        bool shown = false;
        // Shared by both dialog types. It closes the dialog itself, since the menu command does
        // not return while the dialog is modal.
        const auto shoot = [&](wxDialog& dialog) {
            shown = true;
            SaveWindowPng(&dialog, Shot(c.shot));
            wxUIActionSimulator().Char(WXK_ESCAPE);
            WaitFor([&] { return !dialog.IsModal(); });
        };
        // Both dialog types are watched in each turn, and the check at the end of the turn asks
        // for the one that belongs to the entry.
        WhenShown<MouvementCC> entry([&](MouvementCC& dialog) { shoot(dialog); }, {}, wxID_CANCEL);
        WhenShown<MoveOrDeleteMovement> moveOrDelete([&](MoveOrDeleteMovement& dialog) { shoot(dialog); }, {},
                                                     wxID_CANCEL);
        ClickRow(List(), 0, wxMOUSE_BTN_LEFT);
        // The selection must have taken effect before the right click, as the menu's commands act
        // on the list's current row.
        ASSERT_TRUE(WaitFor([&] { return List()->GetItemState(0, wxLIST_STATE_SELECTED) != 0; }));
        // Listens on the frame, where the list's pop-up menu reports its opening, and is in place
        // before the right click.
        PopUpClick click(frame, c.entry);
        ClickRow(List(), 0, wxMOUSE_BTN_RIGHT);
        EXPECT_TRUE(WaitFor([&] { return click.Clicked() && shown; }));
        EXPECT_TRUE(c.entry == Accounts::ID_POPUP_MODIFY ? entry.Acted() : moveOrDelete.Acted());
    }
    // Both left with Escape: nothing changed.
    EXPECT_EQ(List()->GetItemCount(), rows);
}

// Gives names such as TheFrameShowsWithItsMenusAndList/French; GoogleTest wants them unique and
// made of letters, digits or underscores.
std::string CaseName(const ::testing::TestParamInfo<StartCase>& info) { return info.param.name; }

// Run on a screen that openbox manages (see tests/CMakeLists.txt).
INSTANTIATE_TEST_SUITE_P(UnderWindowManager, ManagedStart,
                         ::testing::Values(StartCase{"English", "C"}, StartCase{"French", "fr_FR.UTF-8"}),
                         CaseName);

} // namespace managed_start
