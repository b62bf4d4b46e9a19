// The account picker as a person uses it: preselection, a click, OK, a double click, Cancel.
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <dirent.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <sys/types.h>

#include <wx/button.h>
#include <wx/frame.h>
#include <wx/listbox.h>
#include <wx/uiaction.h>

#include "view/ChoixCompte.h"
#include "support/AccountPickerParts.h"
#include "support/RealInput.h"
#include "support/ModalDriver.h"
#include "support/WaitFor.h"
#include "support/WindowManager.h"
#include "support/WindowShot.h"

namespace {

// Drives the account picker as a modal dialog, with clicks, keys and the close box, and checks
// which account name the caller gets back. Run plays the caller: it hands the shared record to a
// new dialog, lets the test act while the dialog is shown, and copies the record back only on OK.
// Since the record starts with "Visa", a cancelled run can be seen to have left it alone. A
// separate parameterised test stops the window manager to type keys while the picker lacks the
// focus, and a last one covers assignment of the record itself.
class ChoixCompteWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The tests refer to these by index: 0 is "Caisse d'Epargne", 1 "CCP", 2 "Livret A", 3
        // "PEA" and 4 "Visa".
        for (const char* name : {"Caisse d'Epargne", "CCP", "Livret A", "PEA", "Visa"})
            accounts.Add(name);
        record.font = wxFont(wxFontInfo(13).Family(wxFONTFAMILY_SWISS));
        // The record holds only a pointer, so the list has to live as long as the record; a test
        // that changes accounts changes what the picker offers.
        record.accounts = &accounts;
        record.account = "Visa"; // the caller's own value
    }

    // The caller's sequence: build, hand the record over, run, copy back on OK only.
    int Run(const std::function<void(ChoixCompte&)>& whileShown, const wxString& builtTitle = "Select account")
    {
        ChoixCompte dialog(nullptr, builtTitle, wxDefaultPosition, wxSize(400, 300));
        dialog.SetRecord(record);
        // The callback runs while the dialog is modal and has to bring about its end, by a button,
        // a key or Close.
        const int result = RunModal(dialog, [&] { whileShown(dialog); });
        if (result == wxID_OK)
            record = dialog.Record();
        // Read while the dialog still exists, because it is a local of this function; the title
        // test looks at this copy.
        shownTitle = dialog.GetTitle();
        return result;
    }

    static void ClickItem(ChoixCompte& dialog, int item)
    {
        // A failed click is recorded but does not stop the callback, so the dialog can still be
        // ended.
        EXPECT_TRUE(ChooseListBoxItem(PickerList(dialog), item));
    }

    static void DoubleClickItem(ChoixCompte& dialog, int item)
    {
        EXPECT_TRUE(DoubleClickListBoxItem(PickerList(dialog), item));
    }

    static void PressButton(wxButton* button)
    {
        // The leading :: picks the global helper; without it the name would mean this member,
        // which hides the global one.
        EXPECT_TRUE(::PressButton(button));
    }

    wxArrayString accounts;
    ChoixCompteDTX record;
    wxString shownTitle;
};

TEST_F(ChoixCompteWindow, PreselectionIsLitAndTakenAndAClickThenOkHandsBackTheName)
{
    record.preselection = "livret a"; // differs from the item only in letter case
    bool okAtOpening = true;
    // -2 is neither a row nor wxNOT_FOUND, which is -1, so a callback that never ran cannot pass
    // for an empty selection.
    int selectedAtOpening = -2;
    int topAtOpening = -2;
    const int result = Run([&](ChoixCompte& dialog) {
        okAtOpening = PickerButton(dialog, wxID_OK)->IsEnabled();
        selectedAtOpening = PickerList(dialog)->GetSelection();
        topAtOpening = PickerList(dialog)->GetTopItem();
        EXPECT_EQ(PickerList(dialog)->GetFont(), record.font);
        EXPECT_EQ(PickerButton(dialog, wxID_OK)->GetFont(), record.font);
        SaveWindowPng(&dialog, "ChoixCompte_preselected");
        ClickItem(dialog, 1);
        EXPECT_TRUE(PickerButton(dialog, wxID_OK)->IsEnabled());
        PressButton(PickerButton(dialog, wxID_OK));
    });
    EXPECT_TRUE(okAtOpening); // the lit row is a choice OK can take
    EXPECT_EQ(selectedAtOpening, 2);
    // Row 2 is lit, yet the list still starts at its first row.
    EXPECT_EQ(topAtOpening, 0);
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(record.account, "CCP");
    EXPECT_EQ(record.accounts, &accounts); // the caller's list, not a copy
}

// By keys alone, from the opening: what is lit is what Return takes, and the first Down lights the
// first account.
TEST_F(ChoixCompteWindow, KeysAloneChooseTheAccountTheyLight)
{
    // Down from no selection lights row 0, and a second Down lights row 1. From "Livret A", row 2,
    // one Down gives row 3, "PEA".
    const struct {
        const char* preselection;
        std::vector<int> keys;
        int result;
        const char* account; // handed back on OK
    } cases[] = {
        {"", {WXK_DOWN, WXK_RETURN}, wxID_OK, "Caisse d'Epargne"},
        {"", {WXK_DOWN, WXK_DOWN, WXK_RETURN}, wxID_OK, "CCP"},
        {"", {WXK_RETURN, WXK_ESCAPE}, wxID_CANCEL, "Visa"}, // nothing lit: Return chooses nothing
        {"Livret A", {WXK_RETURN}, wxID_OK, "Livret A"},
        {"Livret A", {WXK_DOWN, WXK_RETURN}, wxID_OK, "PEA"},
    };
    for (const auto& c : cases) {
        record.preselection = c.preselection;
        // Reset for each case, since a previous OK has overwritten it.
        record.account = "Visa";
        const int result = Run([&](ChoixCompte& dialog) {
            // Keys go to the focused window, so none is sent before the list has the focus. A
            // failed ASSERT here leaves only the lambda, not the test.
            ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == PickerList(dialog); }));
            for (const int key : c.keys) {
                // Return and Escape may end the dialog on their press.
                if (key == WXK_RETURN || key == WXK_ESCAPE) {
                    wxUIActionSimulator().Char(key);
                    // The result is not checked: Return with nothing lit leaves the dialog open,
                    // the wait runs out, and the next key, Escape, is sent.
                    WaitFor([&] { return !dialog.IsModal(); }, 2000);
                } else {
                    EXPECT_TRUE(PressRealKey(key));
                }
                // Once the dialog has ended, further keys would go to some other window.
                if (!dialog.IsModal())
                    break;
            }
        });
        EXPECT_EQ(result, c.result) << c.preselection << " " << c.keys.size();
        EXPECT_EQ(record.account, c.account) << c.preselection << " " << c.keys.size();
    }
}

TEST_F(ChoixCompteWindow, TheLastItemClickedIsTheChoice)
{
    const int result = Run([&](ChoixCompte& dialog) {
        ClickItem(dialog, 0);
        // Replaces the choice of row 0 made just before, so "PEA" must come back and not "Caisse
        // d'Epargne".
        ClickItem(dialog, 3);
        PressButton(PickerButton(dialog, wxID_OK));
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(record.account, "PEA");
}

TEST_F(ChoixCompteWindow, DoubleClickEndsAtOnceWithThatItem)
{
    const int result = Run([&](ChoixCompte& dialog) { DoubleClickItem(dialog, 4); });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(record.account, "Visa");
    // Row 4 is "Visa", the name the record already held, so the run is repeated from an empty name
    // with another row to show that the name really is handed back.
    record.account.clear();
    EXPECT_EQ(Run([&](ChoixCompte& dialog) { DoubleClickItem(dialog, 0); }), wxID_OK);
    EXPECT_EQ(record.account, "Caisse d'Epargne");
}

TEST_F(ChoixCompteWindow, CancelAfterAClickLeavesTheCallersRecord)
{
    const int result = Run([&](ChoixCompte& dialog) {
        ClickItem(dialog, 1);
        // The dialog's own record follows the click at once; the caller's stays as it was because
        // Run copies nothing on Cancel.
        EXPECT_EQ(dialog.Record().account, "CCP");
        PressButton(PickerButton(dialog, wxID_CANCEL));
    });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(record.account, "Visa");
}

TEST_F(ChoixCompteWindow, CloseBoxCancels)
{
    EXPECT_EQ(Run([&](ChoixCompte& dialog) { dialog.Close(); }), wxID_CANCEL);
    EXPECT_EQ(record.account, "Visa");
}

TEST_F(ChoixCompteWindow, RealClickAndEscapeOnScreen)
{
    // What a person does: a mouse click on an item, then Escape.
    const int result = Run([&](ChoixCompte& dialog) {
        wxListBox* list = PickerList(dialog);
        dialog.Raise();
        list->SetFocus();
        ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == list; }));
        const wxRect item = list->GetScreenRect();
        wxUIActionSimulator sim;
        // The first item sits at the top of the list.
        ASSERT_TRUE(ClickAt(wxPoint(item.x + 20, item.y + 8)));
        // The click arrives through the event queue, so both the selection and the record are
        // waited for before they are checked.
        EXPECT_TRUE(WaitFor([&] { return list->GetSelection() == 0 && dialog.Record().account == "Caisse d'Epargne"; }));
        EXPECT_TRUE(PickerButton(dialog, wxID_OK)->IsEnabled());
        EXPECT_EQ(dialog.Record().account, "Caisse d'Epargne");
        sim.Char(WXK_ESCAPE);
    });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(record.account, "Visa");
}

TEST_F(ChoixCompteWindow, AbsentPreselectionHighlightsNothing)
{
    record.preselection = "Compte joint";
    int selected = -2;
    Run([&](ChoixCompte& dialog) {
        // Read inside the callback, as the dialog is gone once Run returns.
        selected = PickerList(dialog)->GetSelection();
        dialog.Close();
    });
    EXPECT_EQ(selected, wxNOT_FOUND);
}

TEST_F(ChoixCompteWindow, EmptyListLeavesOnlyCancel)
{
    // The record points at this same list, so the picker opens with no rows.
    accounts.clear();
    // Both start at values the test does not expect, so they pass only if the callback has set
    // them.
    bool ok = true;
    unsigned count = 99;
    EXPECT_EQ(Run([&](ChoixCompte& dialog) {
        ok = PickerButton(dialog, wxID_OK)->IsEnabled();
        count = PickerList(dialog)->GetCount();
        dialog.Close();
    }), wxID_CANCEL);
    EXPECT_FALSE(ok);
    EXPECT_EQ(count, 0u);
}

TEST_F(ChoixCompteWindow, TitleRule)
{
    struct Case {
        const char* title;
        const char* titleName;
        const char* expected;
    };
    // A given title wins over the name; without a title, the name is put in brackets after a fixed
    // text; with neither, the title the dialog was built with stays.
    const Case cases[] = {
        {"Move the transaction", "2026", "Move the transaction"},
        {"", "2026", "Selection of account (2026)"},
        {"", "", "Select account"},
    };
    for (const Case& c : cases) {
        record.title = c.title;
        record.titleName = c.titleName;
        Run([&](ChoixCompte& dialog) { dialog.Close(); });
        EXPECT_EQ(shownTitle, c.expected);
    }
}

// The window manager of this screen: the openbox whose DISPLAY is ours.
pid_t WindowManagerProcess()
{
    // A std::string must not be built from a null pointer, so an unset DISPLAY counts as empty.
    const std::string display = std::string("DISPLAY=") + (std::getenv("DISPLAY") ? std::getenv("DISPLAY") : "");
    DIR* processes = opendir("/proc");
    pid_t found = 0;
    // If /proc cannot be opened the loop is skipped and 0 is returned, which the caller treats as
    // not found.
    for (dirent* entry = processes ? readdir(processes) : nullptr; entry && !found; entry = readdir(processes)) {
        const std::string folder = std::string("/proc/") + entry->d_name;
        std::ifstream comm(folder + "/comm");
        std::string name;
        // Entries of /proc that are not processes have no comm file, so the read fails and they
        // are passed over here too.
        if (!std::getline(comm, name) || name != "openbox")
            continue;
        // The environment is a run of NAME=value entries separated by NUL bytes, hence the binary
        // read and the split below.
        std::ifstream environ(folder + "/environ", std::ios::binary);
        const std::string all((std::istreambuf_iterator<char>(environ)), std::istreambuf_iterator<char>());
        for (size_t start = 0; start < all.size() && !found;) {
            // The last entry may have no closing NUL; find then returns npos and the minimum
            // brings it back to the end of the text.
            const size_t end = std::min(all.find('\0', start), all.size());
            // Compares the whole entry, length included: "DISPLAY=:1" matches neither
            // "DISPLAY=:10" nor a longer variable name that ends in DISPLAY.
            if (all.compare(start, end - start, display) == 0)
                found = static_cast<pid_t>(std::atoi(entry->d_name));
            start = end + 1;
        }
    }
    // closedir must not be given the null pointer of a failed opendir.
    if (processes)
        closedir(processes);
    return found;
}

struct TypedBeforeTheFocus {
    // Becomes the end of the test's name, so it must be unique and use only letters, digits and
    // underscores.
    const char* name;
    std::vector<int> keys;
    const char* account; // handed back on OK
};

// Carries only the parameter; the test builds its own accounts, record and windows, because the
// picker needs a parent window below it here.
class KeysBeforeTheFocus : public ::testing::TestWithParam<TypedBeforeTheFocus> {};

// Keys typed as the picker shows, before the window manager has given it the focus (a busy
// machine's): the server sends them to the window below, GTK hands them to the modal picker's list,
// which without the focus moved no cursor: Down was lost and Return took nothing. Made certain here:
// the manager stopped, the focus put back on the window below, the keys typed, the manager let go.
TEST_P(KeysBeforeTheFocus, AreTakenOnceThePickerHasIt)
{
    ASSERT_TRUE(WindowManagerRuns());
    const pid_t manager = WindowManagerProcess();
    ASSERT_NE(manager, 0) << "no window manager found for this screen";
    wxArrayString accounts;
    for (const char* name : {"Caisse d'Epargne", "CCP", "Livret A"})
        accounts.Add(name);
    ChoixCompteDTX record;
    record.accounts = &accounts;
    auto* below = new wxFrame(nullptr, wxID_ANY, "below", wxPoint(100, 100), wxSize(500, 400));
    // The window must be on screen, since the X server refuses the focus to a window that is not
    // viewable.
    ASSERT_TRUE(ShowOnScreen(below));
    int result = 0;
    {
        // Lives in an inner block so that it is destroyed before its parent, below.
        ChoixCompte dialog(below, "Select account", wxDefaultPosition, wxSize(400, 300));
        dialog.SetRecord(record);
        result = RunModal(dialog, [&] {
            ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == PickerList(dialog); }));
            GtkWindow* picker = GTK_WINDOW(dialog.GetHandle());
            // The picker has to be active first; otherwise the later check that it lost the focus
            // would prove nothing.
            ASSERT_TRUE(WaitFor([&] { return gtk_window_is_active(picker); }));
            // Stopped, the manager cannot give the focus back while the keys are typed. No ASSERT
            // may stand between here and SIGCONT, or a failure would leave it stopped for later
            // tests.
            kill(manager, SIGSTOP);
            Display* x = GDK_DISPLAY_XDISPLAY(gdk_display_get_default());
            XSetInputFocus(x, GDK_WINDOW_XID(gtk_widget_get_window(below->GetHandle())), RevertToParent, CurrentTime);
            // Xlib buffers requests; this sends the focus change and waits until the server has
            // handled it.
            XSync(x, False);
            const bool moved = WaitFor([&] { return !gtk_window_is_active(picker); });
            for (const int key : GetParam().keys)
                wxUIActionSimulator().Char(key);
            // Comes before the check of moved, so the manager runs again even when that check
            // fails.
            kill(manager, SIGCONT);
            ASSERT_TRUE(moved) << "the focus stayed on the picker";
            WaitFor([&] { return !dialog.IsModal(); });
            // If the keys did not end the dialog, it is cancelled here, so the test fails on its
            // result instead of hanging in the modal loop.
            if (dialog.IsModal())
                dialog.EndModal(wxID_CANCEL);
        });
        if (result == wxID_OK)
            record = dialog.Record();
    }
    below->Destroy();
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(record.account, GetParam().account);
}

// No account is preselected, so the first Down lights row 0 and the second row 1.
const TypedBeforeTheFocus kTypedBeforeTheFocus[] = {
    {"DownReturn", {WXK_DOWN, WXK_RETURN}, "Caisse d'Epargne"},
    {"DownDownReturn", {WXK_DOWN, WXK_DOWN, WXK_RETURN}, "CCP"},
};
INSTANTIATE_TEST_SUITE_P(UnderWindowManager, KeysBeforeTheFocus, ::testing::ValuesIn(kTypedBeforeTheFocus),
                         [](const ::testing::TestParamInfo<TypedBeforeTheFocus>& info) { return info.param.name; });

TEST(ChoixCompteDTX, CopySharesTheListAndSelfAssignmentKeepsTheRecord)
{
    wxArrayString accounts;
    accounts.Add("CCP");
    ChoixCompteDTX record;
    record.accounts = &accounts;
    record.account = "CCP";
    record.font = wxFont(wxFontInfo(11));
    ChoixCompteDTX copy;
    // Assigned after construction, so the assignment operator is tested and not the copy
    // constructor.
    copy = record;
    EXPECT_EQ(copy.accounts, &accounts);
    EXPECT_EQ(copy.account, "CCP");
    EXPECT_EQ(copy.font, record.font);
    // Another name for the same object, so the next line assigns the record to itself; its name
    // and list pointer must survive that.
    ChoixCompteDTX& same = record;
    record = same;
    EXPECT_EQ(record.account, "CCP");
    EXPECT_EQ(record.accounts, &accounts);
}

} // namespace
