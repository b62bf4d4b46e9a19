// The main window as a person sees it before any base is open: menus, controls, layout, timer.
#include <gtest/gtest.h>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/image.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/tooltip.h>
#include <wx/weakref.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <map>
#include <vector>

#include "app/Accounts.h"
#include "catalogue_size.h"
#include "app/RavelundApp.h"
#include "view/ScreenMetrics.h"
#include "store/annual_schema.h"
#include "support/BooksOnDisk.h"
#include "support/MessageBoxes.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"
#include "support/FrameParts.h"
#include "support/WindowParts.h"
#include "support/StartUpFixture.h"
#include "support/temp_folder.h"

namespace {

// Builds the frame as the program does and destroys it at the end of each test.
class AccountsWindow : public ::testing::Test {
protected:
    // When the skip or an assertion ends set-up early, GoogleTest leaves out the test body but
    // still calls TearDown, so frame keeps its null start value until there is a window to
    // destroy.
    void SetUp() override
    {
        if (ScreenMetrics::WorkAreaInDeviceIndependentPixels().x < 1024)
            GTEST_SKIP() << "the main window needs a screen at least 1024 pixels wide";
        frame = RavelundApp::CreateMainFrame();
        ASSERT_NE(frame, nullptr);
        // The tests read visibility, sizes and pixels, and these settle only once the window is
        // really on the screen, so no test body starts before that.
        ASSERT_TRUE(WaitFor([&] { return frame->IsShownOnScreen(); }));
    }
    void TearDown() override
    {
        // The frame is null here after a skip for a narrow screen.
        if (frame) {
            // Destroy only queues a top-level window for deletion, which happens in idle time.
            // Waiting for it keeps this frame from living on into the next test, where searches
            // through the top-level windows could still find it.
            frame->Destroy();
            EXPECT_TRUE(WaitDestroyed(frame));
        }
    }

    // Finds a control by identifier and checks its class. It uses EXPECT because ASSERT cannot
    // return from a function that gives a value, so a missing or wrongly typed control records a
    // failure and yields null, and loops over many controls test the result before using it.
    template <typename T> T* Control(int id)
    {
        wxWindow* window = PartOf(frame, id);
        EXPECT_NE(window, nullptr) << "no control " << id;
        T* control = dynamic_cast<T*>(window);
        EXPECT_NE(control, nullptr) << "control " << id << " is a " << (window ? window->GetClassInfo()->GetClassName() : L"");
        return control;
    }

    Accounts* frame = nullptr;
};

struct MenuItemCase {
    // For an item inside a submenu this is the top menu that holds the submenu. The position is
    // compared only when submenuId is 0.
    int menuPosition;
    int id;
    const char* label;
    bool enabled;      // the item itself; the top menus 0 to 4 are disabled as a whole
    int submenuId;     // the Management item that holds it, or 0
};

// The order of the rows matters: the order test builds the expected contents of each menu from it.
// A new command therefore needs its row at the place where it appears in its menu, and a submenu's
// holder counts as an item of the menu above it.
const MenuItemCase kMenuItems[] = {
    {0, 10006, "Choose year", true, 0},
    {1, 10007, "Reconcile", true, 0},
    {1, 10008, "Accounts", true, 0},
    {1, 10009, "Credit cards", false, 0},
    {1, 10010, "Third parties", true, 0},
    {1, 10011, "Most frequent third parties", true, 0},
    {1, 10012, "Categories", true, 0},
    {1, 10013, "Pending future transactions", true, 0},
    {1, 10014, "Shares", true, 0},
    {1, 10015, "Transaction prototypes", true, 0},
    {1, 10016, "Accounts groups", true, 0},
    {1, 10017, "Categories groups", true, 0},
    {1, 10018, "Third parties groups", true, 0},
    {1, 10019, "Consolidated checking accounts", true, 0},
    {1, 10020, "Preferences", true, 0},
    {1, 10021, "Instruments", true, 0},
    {1, 10022, "Import QIF file", false, 0},
    {1, 10023, "Banks", true, 0},
    {1, 10024, "Import base", true, 0},
    {1, 10025, "Export transactions to Excel", true, 0},
    {1, 10026, "Update loan limit", false, 0},
    {1, 10027, "Budget", true, 0},
    {1, 10028, "Modify a budget", true, 10027},
    {1, 10029, "Create with manual entry of amounts", true, 10027},
    {1, 10030, "Create from last year's results", true, 10027},
    {1, 10031, "New year", true, 0},
    {1, 10032, "Generation", true, 10031},
    {1, 10033, "Creation", true, 10031},
    {1, 10034, "Update", true, 10031},
    {1, 10035, "Close books", true, 10031},
    {1, 10036, "Other base", true, 0},
    {1, 10037, "Open a different base", true, 10036},
    {1, 10038, "Create a new base", true, 10036},
    {2, 10039, "By Category", true, 0},
    {2, 10040, "By Third party", true, 0},
    {2, 10041, "Budget report", true, 0},
    {2, 10042, "Former account statement", true, 0},
    {2, 10043, "Shares history", true, 0},
    {2, 10044, "Shares portfolio", true, 0},
    {2, 10045, "Global", true, 0},
    {3, 10046, "General ledger", true, 0},
    {3, 10047, "Members", true, 0},
    {4, 10048, "Version", true, 0},
    {4, 10049, "Database location", true, 0},
    {4, 10050, "Check for updates", false, 0},
    {5, 10051, "Help", true, 0},
};

// Where the picture of the window shows the text of each labelled control that lies within it: in
// the control's rectangle, enough pixels stand apart from the colour most of it has (its background)
// to be its label's letters. The labels of every shown control with text, whether enabled or not.
void ExpectLabelsDrawn(const wxImage& picture, wxWindow* top, std::vector<wxString>& checked)
{
    for (wxWindow* child : PartsUnder(top, PartsShown::Only)) {
        // IsShownOnScreen also looks at the ancestors, so a control that is itself shown inside a
        // hidden box is passed over rather than reported as undrawn.
        if (!child->IsShownOnScreen())
            continue;
        // Other classes are left out because their label need not be text they paint. A bitmap
        // button counts as a wxButton here, but one with no label drops out at the next test.
        const bool labelled = dynamic_cast<wxButton*>(child) || dynamic_cast<wxStaticText*>(child) ||
                              dynamic_cast<wxCheckBox*>(child) || dynamic_cast<wxRadioButton*>(child);
        const wxString label = child->GetLabel();
        if (!labelled || label.Strip(wxString::both).empty())
            continue;
        wxRect rect = child->GetScreenRect();
        // Moves the rectangle from screen to picture coordinates. This relies on the picture
        // covering the whole frame, borders included, from its top left corner at one pixel to one
        // pixel, which the caller secures by comparing sizes.
        rect.Offset(-top->GetScreenPosition());
        // Pixels may only be read inside the image, so a control that reaches past the edge is
        // judged by the part within it, and one wholly outside is skipped.
        rect.Intersect(wxRect(picture.GetSize()));
        if (rect.IsEmpty())
            continue;
        auto luminance = [&](int x, int y) {
            // Integer brightness with weights 3, 6 and 1 over 10, which stays within 0 to 255 and
            // so can index the counts: white gives 2550 / 10 = 255, and pure blue gives 255 / 10 =
            // 25.
            return (picture.GetRed(x, y) * 3 + picture.GetGreen(x, y) * 6 + picture.GetBlue(x, y)) / 10;
        };
        int counts[256] = {};
        for (int y = rect.y; y < rect.GetBottom(); ++y)
            for (int x = rect.x; x < rect.GetRight(); ++x)
                ++counts[luminance(x, y)];
        // The position of the highest count is the shade itself. If two shades are equally
        // frequent, the darker one is taken, as max_element returns the first.
        const int background = static_cast<int>(std::max_element(std::begin(counts), std::end(counts)) - counts);
        int apart = 0;
        // The margin of 50 keeps slight shading and faint edges from passing as text. On a
        // background of 240, only shades from 0 to 189 count.
        for (int shade = 0; shade < 256; ++shade)
            if (std::abs(shade - background) > 50)
                apart += counts[shade];
        // A letter of the smallest font shows a few pixels of its own; each visible letter counts.
        int letters = 0;
        // The ampersand marks a mnemonic and a space leaves no ink, so neither adds to the pixels
        // expected.
        for (const wxUniChar c : label)
            letters += c != ' ' && c != '&';
        // Noted before the expectation, so the list tells which labels were examined, whether they
        // passed or not. Mnemonic marks are removed to let the caller search for the plain words.
        checked.push_back(wxStripMenuCodes(label));
        // Three pixels are asked for each letter, up to four letters: a one-letter label needs 3,
        // while "Query" with its five needs 12, not 15. The cap lets a long label that is partly
        // cut off still pass.
        EXPECT_GE(apart, 3 * std::min(letters, 4))
            << child->GetClassInfo()->GetClassName() << " '" << label << "' at " << rect.x << "," << rect.y << " "
            << rect.width << "x" << rect.height << " shows no text";
    }
}

TEST_F(AccountsWindow, TheScreenshotShowsEachLabelWhereItsControlLies)
{
    const wxString path = SaveWindowPng(frame, "main_window");
    ASSERT_FALSE(path.empty());
    wxImage picture;
    ASSERT_TRUE(picture.LoadFile(path, wxBITMAP_TYPE_PNG));
    // Label positions are worked out from the frame's screen rectangle, so a picture of another
    // size would make every rectangle point at the wrong pixels.
    ASSERT_EQ(picture.GetSize(), frame->GetScreenRect().GetSize());
    std::vector<wxString> checked;
    ExpectLabelsDrawn(picture, frame, checked);
    // Controls that are hidden, unlabelled or outside the picture are skipped silently, so the
    // check above would also pass with nothing examined. These two names, one of an enabled button
    // and one of a disabled one, prove that it did look.
    for (const char* label : {"Query", "Account"})
        EXPECT_NE(std::find(checked.begin(), checked.end(), label), checked.end()) << label << " was not looked at";
}

TEST_F(AccountsWindow, FrameIsSizedToTheWorkAreaAtTheTopLeftCorner)
{
    EXPECT_EQ(frame->GetId(), 10005);
    EXPECT_EQ(frame->GetTitle(), "Ravelund");
    EXPECT_EQ(frame->GetName(), "frame");
    EXPECT_TRUE(frame->IsShown());
    EXPECT_TRUE(frame->GetIcon().IsOk());
    const wxRect workArea = ScreenMetrics::WorkArea();
    EXPECT_EQ(frame->GetSize(), workArea.GetSize());
    EXPECT_EQ(frame->GetBackgroundColour(), wxColour(240, 240, 240));
    EXPECT_EQ(frame->GetForegroundColour(), wxColour(0, 0, 0));
}

TEST_F(AccountsWindow, MenuBarHasTheSixMenusAndOnlyHelpIsUsable)
{
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar, frame->GetMenuBar());
    const char* const titles[] = {"Year", "Management", "Reports", "Association", "About", "Help"};
    // Each menu named by a command it holds.
    const int commands[] = {Accounts::ID_CHOOSE_YEAR, Accounts::ID_MANAGE_ACCOUNTS, Accounts::ID_REPORT_BY_CATEGORY,
                            Accounts::ID_MEMBERS,     Accounts::ID_VERSION,         Accounts::ID_HELP};
    // Fatal, because the loop below reads six menus by position.
    ASSERT_EQ(bar->GetMenuCount(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(bar->GetMenuLabelText(i), titles[i]);
        // Ties the position of each menu to a command inside it, so two menus that merely swapped
        // their titles would be noticed.
        EXPECT_EQ(bar->GetMenu(i), MenuHolding(frame, commands[i])) << titles[i];
        // Only position 5 may be enabled. The items under the other five keep their own enabled
        // state, which is checked separately.
        EXPECT_EQ(bar->IsEnabledTop(i), i == 5) << titles[i];
    }
}

TEST_F(AccountsWindow, MenuItemsHaveTheirIdentifiersLabelsOrderAndStates)
{
    wxMenuBar* bar = frame->GetMenuBar();
    ASSERT_NE(bar, nullptr);
    // Items of each menu in the order they were appended, submenu items after their holder.
    std::map<int, std::vector<int>> expectedOrder; // menu id (position or submenu holder) -> item ids
    for (const MenuItemCase& c : kMenuItems) {
        SCOPED_TRACE(c.label);
        wxMenu* owner = nullptr;
        // FindItem searches submenus too and reports the menu that directly holds the item, which
        // is how the nesting is checked below.
        wxMenuItem* item = bar->FindItem(c.id, &owner);
        ASSERT_NE(item, nullptr);
        // GetItemLabel returns the raw text, with any mnemonic mark or accelerator, so equality
        // also shows that the item has neither.
        EXPECT_EQ(item->GetItemLabel(), c.label);
        EXPECT_EQ(item->GetHelp(), "");
        EXPECT_EQ(item->GetAccel(), nullptr);
        EXPECT_EQ(item->IsEnabled(), c.enabled);
        if (c.id == 10027 || c.id == 10031 || c.id == 10036)
            EXPECT_TRUE(item->IsSubMenu());
        else
            EXPECT_EQ(item->GetKind(), wxITEM_NORMAL);
        if (c.submenuId == 0)
            EXPECT_EQ(owner, bar->GetMenu(c.menuPosition));
        else
            EXPECT_EQ(owner, bar->FindItem(c.submenuId)->GetSubMenu());
        // One map holds both kinds of key: a submenu uses its holder's positive identifier, a top
        // menu a negative number. Position 0 becomes -1 and position 5 becomes -6; without the
        // extra -1, position 0 would not be negative and would be taken for an identifier.
        expectedOrder[c.submenuId ? c.submenuId : -1 - c.menuPosition].push_back(c.id);
    }
    for (const auto& [key, ids] : expectedOrder) {
        // Reverses the key: -3 gives -1 - (-3) = 2, the Reports menu, while 10027 is looked up as
        // the item that holds a submenu.
        wxMenu* menu = key < 0 ? bar->GetMenu(-1 - key) : bar->FindItem(key)->GetSubMenu();
        std::vector<int> actual;
        // Separators are in this list as well, with an identifier of their own, so the comparison
        // also fails if one is added to a menu.
        for (wxMenuItem* item : menu->GetMenuItems())
            actual.push_back(item->GetId());
        EXPECT_EQ(actual, ids) << "menu " << key;
    }
}

TEST_F(AccountsWindow, ControlsStartInTheirInitialState)
{
    struct LabelCase {
        int id;
        const wchar_t* label;
    };
    const LabelCase labels[] = {
        {10052, L"1900"},
        {10053, L"Type"},
        {10054, L"Account"},
        {10055, L"Currency"},
        {10056, L"Linked account"},
        {10057, L""},
        {10068, L""},
        {10069, L"To come"},
        {10070, L"Projected"},
        {10071, L"Reconciled"},
        {10072, L""},
        {10073, L""},
        {10074, L""},
        {10075, L""},
        {10076, L"Current card use (last 30 days, all cards): "},
    };
    // 10068 takes clicks, which a native static text never gets on GTK: it draws itself.
    for (const LabelCase& c : labels)
        if (auto* text = Control<wxStaticTextBase>(c.id)) {
            EXPECT_EQ(text->GetLabel(), wxString(c.label)) << c.id;
        }

    struct ButtonCase {
        int id;
        const char* label;
        bool enabled;
    };
    const ButtonCase buttons[] = {
        {10060, "Query", true},      {10061, "Reorder", false}, {10062, "Undo", false},
        {10063, "Account", false},   {10067, "Validate", false}, {10077, "", true},
        {10079, "Search", false},
    };
    // A null result has already been recorded as a failure by Control, so the loop just goes on to
    // the next button.
    for (const ButtonCase& c : buttons)
        if (auto* button = Control<wxButton>(c.id)) {
            EXPECT_EQ(button->GetLabel(), c.label) << c.id;
            EXPECT_EQ(button->IsEnabled(), c.enabled) << c.id;
        }
    for (int id : {10066, 10080, 10081, 10082, 10083, 10084, 10085})
        if (auto* button = Control<wxBitmapButton>(id)) {
            EXPECT_TRUE(button->GetBitmapLabel().IsOk()) << id;
        }

    EXPECT_FALSE(Control<wxCheckBox>(10058)->GetValue());
    EXPECT_FALSE(Control<wxCheckBox>(10059)->GetValue());
    EXPECT_EQ(Control<wxCheckBox>(10058)->GetLabel(), "Operations of previous month");
    EXPECT_EQ(Control<wxCheckBox>(10059)->GetLabel(), "Display running balance");
    // The three radio buttons are one choice, with the first selected. The third has identifier
    // 10000, outside the run of its neighbours.
    EXPECT_TRUE(Control<wxRadioButton>(10064)->GetValue());
    EXPECT_FALSE(Control<wxRadioButton>(10065)->GetValue());
    EXPECT_FALSE(Control<wxRadioButton>(10000)->GetValue());
    EXPECT_EQ(Control<wxRadioButton>(10065)->GetLabel(), "Bank statement (=> *)");
    EXPECT_EQ(Control<wxRadioButton>(10000)->GetLabel(), "Reconciled bank statement");

    wxComboBox* search = Control<wxComboBox>(10078);
    // The prompt is the real value of the box, not a hint drawn over an empty one, so code that
    // reads the box at this stage gets this text.
    EXPECT_EQ(search->GetValue(), "Search...");
    EXPECT_EQ(search->GetCount(), 0u);
    EXPECT_EQ(search->GetBackgroundColour(), wxColour(255, 255, 255));
    EXPECT_EQ(FrameControl<wxStaticText>(frame, Accounts::ID_SEARCH_HINT_LABEL)->GetLabel(), "In Parties, Amounts,\nNotes, (full or partial)");
    EXPECT_EQ(FrameControl<wxStaticText>(frame, Accounts::ID_ACTIONS_LABEL)->GetLabel(), "Actions");
    EXPECT_EQ(FrameControl<wxStaticText>(frame, Accounts::ID_CARD_USE_LABEL)->GetForegroundColour(), wxColour(0, 0, 255));
    EXPECT_EQ(FrameControl<wxButton>(frame, Accounts::ID_CARD_LIMIT_BUTTON)->GetBackgroundColour(), wxColour(237, 255, 236));
    EXPECT_EQ(FrameControl<wxButton>(frame, Accounts::ID_CARD_LIMIT_BUTTON)->GetSize().x, 100);

    // Tooltips a person sees on hovering.
    const auto tip = [&](int id) {
        // A window without a tooltip returns null, which becomes "(none)" so that its absence can
        // be compared like any other text.
        wxToolTip* toolTip = PartOf(frame, id)->GetToolTip();
        return toolTip ? toolTip->GetTip() : wxString("(none)");
    };
    EXPECT_EQ(tip(10056), "Click this line to display this account");
    EXPECT_EQ(tip(10066), "New transaction");
    EXPECT_EQ(tip(10067), "Shift+Click to confirm\nShift+Right-click to erase all 'r'");
    EXPECT_EQ(tip(10068), "Click to display/hide Totals to-date");
    EXPECT_EQ(tip(10072), "Click to display/hide Totals to-date");
    EXPECT_EQ(tip(10077), "Click for details");
    EXPECT_EQ(tip(10081), "Create an Excel file");
    EXPECT_EQ(tip(10080), "(none)");

    // The balances box and everything in it stay hidden until an account is displayed.
    EXPECT_EQ(FrameControl<wxStaticBox>(frame, Accounts::ID_BALANCES_BOX)->GetLabel(), "Balances");
    EXPECT_FALSE(FrameControl<wxStaticBox>(frame, Accounts::ID_BALANCES_BOX)->IsShown());
    // The texts need not be hidden one by one: IsShownOnScreen is false as soon as an ancestor is
    // hidden.
    for (wxStaticTextBase* text : BalanceTexts(frame))
        EXPECT_FALSE(text->IsShownOnScreen()) << text->GetId();
    EXPECT_FALSE(FrameControl<wxButton>(frame, Accounts::ID_CARD_LIMIT_BUTTON)->IsShownOnScreen());
    // The counterpart to the hidden parts: it shows that the frame itself is visible, so the false
    // answers above come from the balances box.
    EXPECT_TRUE(FrameControl<wxStaticText>(frame, Accounts::ID_ACTIONS_LABEL)->IsShownOnScreen());

    // The transaction list is not merely hidden but absent, so both its pointer and a search by
    // identifier give null.
    EXPECT_EQ(frame->Display().TransactionList(), nullptr);
    EXPECT_EQ(PartOf(frame, Accounts::ID_TRANSACTION_LIST), nullptr);
}

TEST_F(AccountsWindow, CommandButtonsFillTheGridRowByRow)
{
    // GetRect is relative to the parent window, so these positions can be compared only while the
    // controls share a parent. Just their order is checked, which leaves fonts and themes free to
    // change the exact pixels.
    const wxRect query = FrameControl<wxButton>(frame, Accounts::ID_QUERY_BUTTON)->GetRect();
    const wxRect reorder = FrameControl<wxButton>(frame, Accounts::ID_REORDER_BUTTON)->GetRect();
    const wxRect undo = FrameControl<wxButton>(frame, Accounts::ID_UNDO_BUTTON)->GetRect();
    const wxRect account = FrameControl<wxButton>(frame, Accounts::ID_ACCOUNT_BUTTON)->GetRect();
    EXPECT_LT(query.x, reorder.x);
    EXPECT_LT(query.y, undo.y);
    EXPECT_LT(reorder.y, account.y);
    EXPECT_LT(undo.x, account.x);
    // Columns 1 to 4 of the band sit side by side, right of the options box.
    EXPECT_LT(FrameControl<wxStaticBox>(frame, Accounts::ID_OPTIONS_BOX)->GetRect().GetRight(), FrameControl<wxBitmapButton>(frame, Accounts::ID_NEW_TRANSACTION_BUTTON)->GetRect().x);
    EXPECT_LT(FrameControl<wxBitmapButton>(frame, Accounts::ID_NEW_TRANSACTION_BUTTON)->GetRect().GetRight(), FrameControl<wxStaticBox>(frame, Accounts::ID_SEARCH_BOX)->GetRect().x);
    EXPECT_LT(FrameControl<wxStaticBox>(frame, Accounts::ID_SEARCH_BOX)->GetRect().GetRight(), FrameControl<wxStaticBox>(frame, Accounts::ID_FONT_SIZE_BOX)->GetRect().x);
}

TEST_F(AccountsWindow, MembersTakeTheirDefaultsAndScreenSizes)
{
    // The version and its date are literals and have to be changed here together with the
    // program's own.
    EXPECT_EQ(frame->TheBooks().Bases().ProgramVersion(), "2.2143");
    EXPECT_EQ(frame->TheBooks().Bases().VersionDate(), "14/05/2026 12:20");
    EXPECT_EQ(frame->TheBooks().Bases().ExpectedCatalogueSize(), kShippedCatalogueSize); // the catalogue this build ships
    EXPECT_EQ(frame->TheBooks().Bases().BaseWord(), "Ravelund");
    EXPECT_EQ(frame->TheBooks().Bases().BaseWordLength(), 8);
    EXPECT_TRUE(frame->TheBooks().Bases().NormalStart());
    EXPECT_EQ(frame->TheBooks().Lists().ColumnFields().size(), 20u);
    EXPECT_EQ(frame->TheBooks().Lists().MonthNames().size(), 13u);
    EXPECT_EQ(frame->TheBooks().Lists().GroupKindLabels().size(), 4u);
    EXPECT_EQ(frame->TheBooks().Exercise().Today(), wxDateTime::Today().Format("%Y-%m-%d"));
    EXPECT_EQ(frame->TheBooks().Exercise().Values().todayYear, wxDateTime::Today().GetYear());
    // The date is in year-month-day form, so its first four characters are the year: "2031-02-03"
    // gives "2031".
    EXPECT_EQ(frame->TheBooks().Exercise().CurrentYearText(), frame->TheBooks().Exercise().Today().Left(4));
    EXPECT_FALSE(frame->Display().StocksShown());
    EXPECT_TRUE(frame->Display().CurrentAccount().empty());

    // No base is opened by construction.
    ASSERT_TRUE(frame->TheBooks().Bases().AnnualBase() && frame->TheBooks().Bases().GeneralBase());
    EXPECT_FALSE(frame->TheBooks().Bases().AnnualBase()->IsOpen());
    EXPECT_FALSE(frame->TheBooks().Bases().GeneralBase()->IsOpen());

    // The test display is English and 1280 pixels wide.
    EXPECT_EQ(frame->TheBooks().Preferences().Language(), "en");
    EXPECT_TRUE(frame->TheBooks().Preferences().LocaleName().empty());
    EXPECT_TRUE(frame->TheBooks().Preferences().CatalogueLoaded());
    // These figures belong to a display of 1280 by 1024. SetUp turns away only screens narrower
    // than 1024, so on another wider size this test fails rather than being skipped.
    EXPECT_EQ(frame->Look().m_screenWidth, 1280);
    EXPECT_EQ(frame->Look().m_screenHeight, 1024);
    EXPECT_EQ(frame->TheBooks().Preferences().BaseFontSize(), 9);
    EXPECT_EQ(frame->Look().m_buttonWidth, 50);
    EXPECT_EQ(frame->Look().m_frameFont.GetPointSize(), 10);
    EXPECT_EQ(frame->Look().m_applicationFont.GetPointSize(), 11);
    EXPECT_EQ(frame->Look().m_largeFont.GetPointSize(), 15);
    EXPECT_EQ(frame->Look().m_largeFont.GetWeight(), wxFONTWEIGHT_BOLD);
    EXPECT_EQ(frame->GetFont().GetPointSize(), 10);
    EXPECT_FALSE(frame->Look().m_dialogFont.IsOk());
}

TEST_F(AccountsWindow, StartUpTimerIsAFiftyMillisecondOneShot)
{
    // The switch is static and has to be on while the constructor runs, since that is what starts
    // the timer. It is turned off again at once so that frames built by later tests do not start
    // up.
    Accounts::EnableStartUp(true);
    Accounts* fresh = new Accounts(nullptr, 10005, "Ravelund");
    Accounts::EnableStartUp(false);
    // No events are processed between construction and the stop below, so the timer cannot fire in
    // between, however slow the machine is.
    EXPECT_TRUE(fresh->Timer(Accounts::ID_START_UP_TIMER).IsRunning());
    EXPECT_TRUE(fresh->Timer(Accounts::ID_START_UP_TIMER).IsOneShot());
    EXPECT_EQ(fresh->Timer(Accounts::ID_START_UP_TIMER).GetInterval(), 50);
    EXPECT_EQ(fresh->Timer(Accounts::ID_START_UP_TIMER).GetId(), 10086);
    EXPECT_FALSE(fresh->Timer(Accounts::ID_NEW_VERSION_TIMER).IsRunning());
    EXPECT_FALSE(fresh->Timer(Accounts::ID_RECONCILE_TIMER).IsRunning());
    // Start-up itself is exercised by the start-up tests, with a program-data folder of their own.
    fresh->Timer(Accounts::ID_START_UP_TIMER).Stop();
    // The timer has to be stopped before this point: deletion needs the event loop to run, and a
    // timer still going could then fire and begin the start-up.
    fresh->Destroy();
    EXPECT_TRUE(WaitDestroyed(fresh));
}

TEST_F(AccountsWindow, PicturesAreFoundByTheirExactNames)
{
    struct PictureCase {
        const char* name;
        int size;
    };
    const PictureCase pictures[] = {
        {"AddDoc48.xpm", 48}, {"printer_new.xpm", 48}, {"xls.xpm", 48}, {"minus.xpm", 16}, {"plus.xpm", 16},
    };
    for (const PictureCase& c : pictures) {
        const wxBitmap bitmap = frame->GetBitmapResource(c.name);
        // Fatal, because an invalid bitmap has no size to ask for.
        ASSERT_TRUE(bitmap.IsOk()) << c.name;
        EXPECT_EQ(bitmap.GetWidth(), c.size) << c.name;
        EXPECT_EQ(bitmap.GetHeight(), c.size) << c.name;
        // Transparency may arrive as a mask or as an alpha channel, depending on how the platform
        // stores the bitmap, so either will do.
        EXPECT_TRUE(bitmap.ConvertToImage().HasMask() || bitmap.ConvertToImage().HasAlpha()) << c.name;
    }
    // Names are matched with their case and extension: a lower-case "adddoc48.xpm", a capital
    // "Plus.xpm" and a bare "minus" all miss. A miss gives an invalid bitmap, which callers can
    // test with IsOk.
    for (const char* name : {"adddoc48.xpm", "Plus.xpm", "minus", "", "ecb32.xpm"})
        EXPECT_FALSE(frame->GetBitmapResource(name).IsOk()) << name;
}

TEST_F(AccountsWindow, PaintMeasuresNothingBeforeAFolderIsOpen)
{
    // A name for the measure to measure, were it to run: read by the books from a base of their own.
    TempFolder folder;
    ASSERT_TRUE(CreateAnnualBase(folder.File("names.db")));
    wxSQLite3Database names;
    names.Open(folder.File("names.db"));
    AddNamesToBooks(frame->TheBooks(), names, {"Food"});
    names.Close();
    int paints = 0;
    // A handler added with Bind is called before the frame's own, and Skip passes the event on.
    // Without Skip the frame would never handle the paint, and the zeros below would prove
    // nothing.
    frame->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
        ++paints;
        event.Skip();
    });
    frame->Refresh();
    ASSERT_TRUE(WaitFor([&] { return paints > 0; }));
    // Zero is the value before any measuring; the test with an open folder expects larger values
    // after the same kind of paint.
    EXPECT_EQ(frame->Reports().m_reportRowHeight, 0);
    EXPECT_EQ(frame->Reports().m_categoryColumnWidth, 0);
}

TEST(FrameOnAFolder, PaintMeasuresTheReportColumnsOnceTheFolderIsOpen)
{
    // Declared before the frame is built, so the program-data folder it provides is in place
    // through the whole start-up and until the frame has gone.
    ProgramDataScope scope;
    auto* frame = new Accounts(nullptr, 10005, "Ravelund");
    StartFirstTime(frame, "Courant", "Checking");
    ASSERT_FALSE(frame->IsClosed());
    int paints = 0;
    frame->Bind(wxEVT_PAINT, [&](wxPaintEvent& event) {
        ++paints;
        event.Skip();
    });
    auto paint = [&] {
        // Compares with the count at the time of the call, so a paint that happened earlier cannot
        // satisfy the wait.
        const int before = paints;
        frame->Refresh();
        return WaitFor([&] { return paints > before; });
    };
    // Names the first start does not make, for the measure to have something to measure.
    AddNamesToBooks(frame->TheBooks(), *frame->TheBooks().Bases().AnnualBase(), {"Food", "Car:Fuel"}, {"Baker"});
    // The names have to be in the books before this point: the widths are measured once, so names
    // added after that paint would not count.
    ASSERT_TRUE(ShowOnScreen(frame));
    ASSERT_TRUE(paint());
    const ReportSession& reports = frame->Reports();
    EXPECT_GT(reports.m_categoryColumnWidth, 0);
    EXPECT_GT(reports.m_reportRowHeight, 5);
    // The months share what the category column leaves, in seventeenths: with a screen of 1280 and
    // a category column of 260, each gets 1020 / 17 = 60.
    EXPECT_EQ(reports.m_monthColumnWidth, (frame->Look().m_screenWidth - reports.m_categoryColumnWidth) / 17);
    EXPECT_GT(reports.m_thirdPartyColumnWidth, 10);

    // A later paint measures nothing again.
    const int width = reports.m_categoryColumnWidth;
    // Longer than the names already there, so a second measurement would widen the category column
    // and show up in the comparison below.
    AddNamesToBooks(frame->TheBooks(), *frame->TheBooks().Bases().AnnualBase(),
                    {"A much longer category name than any the book has"});
    ASSERT_TRUE(paint());
    EXPECT_EQ(reports.m_categoryColumnWidth, width);
    CloseProgram(frame);
    EXPECT_TRUE(WaitDestroyed(frame));
}

// Runs only on a screen narrower than 1024 pixels (its own test entry with a 1000-pixel screen).
TEST(NarrowScreen, MessageThenTheFrameIsDestroyed)
{
    const int width = ScreenMetrics::WorkAreaInDeviceIndependentPixels().x;
    if (width >= 1024)
        GTEST_SKIP() << "needs a screen narrower than 1024 pixels";

    wxString shown, caption;
    Accounts* frame = nullptr;
    // The message box is modal and would block the test, so wxTEST_DIALOG answers it while the
    // frame is being created and keeps its text and caption. It also reports a failure if no box
    // appears.
    wxTEST_DIALOG(frame = RavelundApp::CreateMainFrame(), ExpectMessageBox(&shown).Caption(&caption));
    EXPECT_EQ(frame, nullptr);
    EXPECT_EQ(shown, wxString::Format("This program requires a screen with a width of at least 1024 pixels; "
                                      "your screen is %d pixels wide",
                                      width));
    EXPECT_EQ(caption, "Message");

    // The frame is gone after the next idle time and its start-up never ran.
    wxWeakRef<wxWindow> left;
    // The creating function returned null, so the frame has to be found among the top-level
    // windows by its identifier. The weak reference clears itself when the window is deleted,
    // where a plain pointer would dangle.
    for (wxWindow* window : wxTopLevelWindows)
        if (window->GetId() == 10005)
            left = window;
    ASSERT_TRUE(left);
    EXPECT_FALSE(left->IsShown());
    // The frame is queued but not yet deleted, as no idle time has passed. Its state and timer can
    // therefore still be read here, and these checks must stay ahead of the wait that lets it go.
    EXPECT_TRUE(wxTheApp->IsScheduledForDestruction(left.get()));
    EXPECT_FALSE(static_cast<Accounts*>(left.get())->Timer(Accounts::ID_START_UP_TIMER).IsRunning());
    EXPECT_TRUE(WaitFor([&] { return !left; }));
}

} // namespace
