// Every dialog and report window of the program, opened as a person opens it over a book holding
// the largest amounts and long names, in English and in French: each shown text fits its room and
// each window lies within the 1280x1024 screen. A screenshot of each is left in the test output.
#include <gtest/gtest.h>

#include <functional>

#include <gtk/gtk.h>
#include <map>
#include <vector>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dialog.h>
#include <wx/display.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/textctrl.h>
#include <wx/toplevel.h>
#include <wx/translation.h>
#include <wx/uiaction.h>
#include <wx/weakref.h>
#include <wx/wxsqlite3.h>

#include "app/Accounts.h"
#include "app/interface_language.h"
#include "entry/CompositeAmount.h"
#include "entry/MouvementCC.h"
#include "reports/ReportParameters.h"
#include "securities/RapportPortefeuille.h"
#include "store/annual_schema.h"
#include "store/movement_rows.h"
#include "support/GtkWarnings.h"
#include "support/ModalDriver.h"
#include "support/ModalWatch.h"
#include "support/RealInput.h"
#include "support/SeededBookTest.h"
#include "support/StartUpFixture.h"
#include "support/TextFit.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"
#include "support/WindowWalk.h"
#include "support/FrameParts.h"
#include "support/WindowParts.h"
#include "support/values.h"
#include "store/program_clock.h"

namespace {

// Names as long as a person types them: the editors set no length of their own.
const char* const kAccount = "Compte courant de l'association des amis";
const char* const kThirdParty = "Association des amis du vieux moulin de Ravelund";
const char* const kCategory = "Entretien et réparation des bâtiments communs";
// A sub-category under it, stored "Main:Sub": the longest name a pick puts in the entry's category box.
const char* const kSubCategory =
    "Entretien et réparation des bâtiments communs:Remplacement des gouttières et descentes d'eau pluviale";
// What the categories editor adds when a main category gets its first sub: its own rows go to "Main:Main".
const char* const kMainAsSub = "Entretien et réparation des bâtiments communs:Entretien et réparation des "
                               "bâtiments communs";
const char* const kStocksAccount = "Portefeuille d'actions de l'association";
// The largest amount an account holds, in cents: 99 999 999 999,99.
const char* const kLargest = "9999999999999";

// What a person does in a window met on the way.
struct Action {
    enum Kind {
        Click,     // a real click on a radio button or a button, once it is enabled
        FirstRow,  // a real click on the first row of the window's list
        LookAgain, // the click before changed this window in place: check it again once it has
        Pick,      // a real click on a drop-down, keys in its pop-up to an entry: the window it opens is
                   // met, and this one closed after it
        Type,      // real key presses in the text box of that id, clicked first
    } kind;
    int id;            // the control clicked, by its id...
    const char* label; // ...or by its text as the program writes it before translation (a pick's entry);
                       // what is typed
};

Action Click(int id) { return {Action::Click, id, nullptr}; }
Action Click(const char* label) { return {Action::Click, wxID_ANY, label}; }
Action FirstRow() { return {Action::FirstRow, wxID_ANY, nullptr}; }
Action LookAgain() { return {Action::LookAgain, wxID_ANY, nullptr}; }
Action Pick(int id, const char* entry) { return {Action::Pick, id, entry}; }
Action Type(int id, const char* text) { return {Action::Type, id, text}; }

// How a window is reached: a command sent to the main window, then for each window met on the way
// what is done in it. A window whose actions end with a click leads to the next; the last window
// met is checked and closed.
struct WindowCase {
    const char* name;
    wxEventType type;
    int command;
    std::vector<std::vector<Action>> onTheWay;
    // Cuts seen today and not yet mended: their lines are let through, each by a part of its text.
    std::vector<const char*> knownCuts;
    // The answers to the questions met on the way, in order; other message boxes are acknowledged.
    std::vector<int> answers = {};
    // The account shown when the command comes, when not the checking account.
    const char* account = nullptr;
};

void PrintTo(const WindowCase& windowCase, std::ostream* out) { *out << windowCase.name; }

// A real click in the middle of a control, where a person clicks it.
bool ClickMiddleOf(wxWindow* control)
{
    const wxRect rect = control->GetScreenRect();
    return ClickAt(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
}

// The shown control of a window that the action clicks: its list, or the button or radio button
// with that id or with that text in the interface's language.
wxWindow* FindControl(wxWindow* window, const Action& action)
{
    for (wxWindow* child : PartsUnder(window, PartsShown::Only)) {
        if (!child->IsShownOnScreen())
            continue;
        auto* control = dynamic_cast<wxControl*>(child);
        if (action.kind == Action::FirstRow) {
            if (dynamic_cast<wxListBox*>(child))
                return child;
        } else if (action.kind == Action::Pick) {
            if (dynamic_cast<wxChoice*>(child) && child->GetId() == action.id)
                return child;
        } else if (action.kind == Action::Type) {
            if (dynamic_cast<wxTextCtrl*>(child) && child->GetId() == action.id)
                return child;
        } else if (control && (dynamic_cast<wxButton*>(control) || dynamic_cast<wxRadioButton*>(control)) &&
                   (action.label ? control->GetLabelText() == wxStripMenuCodes(wxGetTranslation(action.label))
                                 : control->GetId() == action.id)) {
            return control;
        }
    }
    return nullptr;
}

// Clicks a control as a person does: once the window takes input and the control is enabled. A radio
// button is clicked when it shows as chosen.
bool ClickIn(wxWindow* top, const Action& action)
{
    wxWindow* control = FindControl(top, action);
    if (control == nullptr)
        return false;
    if (auto* dialog = dynamic_cast<wxDialog*>(top); dialog && dialog->IsModal() && !WaitReadyForInput(*dialog))
        return false;
    if (!WaitFor([control] { return control->IsEnabled(); }))
        return false;
    if (auto* choice = dynamic_cast<wxChoice*>(control))
        return PickEntry(choice, wxGetTranslation(action.label));
    if (auto* list = dynamic_cast<wxListBox*>(control)) {
        // The first row lies at the top of the list's inside, one line of its font high.
        const wxPoint firstRow = list->ClientToScreen(wxPoint(list->GetCharWidth(), list->GetCharHeight() / 2 + 3));
        return list->GetCount() > 0 && ClickAt(firstRow) && WaitFor([list] { return list->GetSelection() == 0; });
    }
    if (!ClickMiddleOf(control))
        return false;
    if (auto* text = dynamic_cast<wxTextCtrl*>(control)) {
        const wxString typed = action.label;
        return WaitFor([text] { return wxWindow::FindFocus() == text; }) && wxUIActionSimulator().Text(action.label) &&
               WaitFor([text, typed] { return text->GetValue().EndsWith(typed); });
    }
    if (auto* radio = dynamic_cast<wxRadioButton*>(control))
        return WaitFor([radio] { return radio->GetValue(); });
    return true;
}

// Where a window and each of its shown controls lie: unchanged from one drained event queue to the
// next once the window is laid out.
std::vector<wxRect> Geometry(wxWindow* window)
{
    std::vector<wxRect> rects{window->GetScreenRect()};
    for (wxWindow* part : PartsUnder(window, PartsShown::Only))
        rects.push_back(part->GetScreenRect());
    return rects;
}

// List-box items against the list's inside, which GTK cuts at its edge (beside what FitReport
// measures): "  cut: ..." lines as FitReport writes them.
wxString ListBoxCuts(wxWindow* window)
{
    constexpr int kRowPadding = 6;
    wxString cuts;
    if (!window->IsShownOnScreen())
        return cuts;
    std::vector<wxWindow*> windows = PartsUnder(window, PartsShown::Only);
    windows.insert(windows.begin(), window);
    for (wxWindow* shown : windows) {
        auto* list = dynamic_cast<wxListBox*>(shown);
        if (list == nullptr)
            continue;
        const int room = list->GetClientSize().x;
        for (const wxString& item : list->GetStrings()) {
            const int needed = list->GetTextExtent(item).x + kRowPadding;
            if (!item.empty() && needed > room)
                cuts += wxString::Format("\n  cut: '%s' wxListBox '%s': needs %d, has %d",
                                         wxGetTopLevelParent(list)->GetLabel(), item, needed, room);
        }
    }
    return cuts;
}

// Message boxes are acknowledged as MessageAnswers does, but questions get the case's answers.
class QuestionAnswers : public MessageAnswers {
public:
    explicit QuestionAnswers(std::vector<int> answers) : answers_(std::move(answers)) {}

protected:
    int Enter(wxDialog* dialog) override
    {
        auto* message = dynamic_cast<wxMessageDialog*>(dialog);
        if (message == nullptr || next_ == answers_.size())
            return MessageAnswers::Enter(dialog);
        messages.push_back(message->GetMessage());
        return answers_[next_++];
    }

private:
    std::vector<int> answers_;
    size_t next_ = 0;
};

// Meets each new window as it shows (from inside modal loops too), checks and photographs it once
// it is filled in and laid out, then acts in it as the case says or closes it.
class WindowWalker : public WindowWalk {
public:
    WindowWalker(const WindowCase& windowCase, const wxString& language) : case_(windowCase), language_(language) {}

    // The toolkit's warnings and criticals printed since the last look, as report lines naming the
    // window open then: each one is a fault, though the window may look right.
    void TakeWarnings(const wxString& when)
    {
        const std::vector<std::string>& printed = GtkWarningsPrinted();
        for (; warningsSeen_ < printed.size(); ++warningsSeen_)
            report += "\n  " + when + ": " + wxString::FromUTF8(printed[warningsSeen_]);
    }

private:
    bool Check(wxWeakRef<wxTopLevelWindow>& window) override { return CheckLaidOut(window, {}); }

    bool Act(wxWeakRef<wxTopLevelWindow>& here) override
    {
        const std::vector<Action> actions =
            metCount_ < case_.onTheWay.size() ? case_.onTheWay[metCount_] : std::vector<Action>{};
        ++metCount_;
        std::vector<wxRect> beforeClick;
        const size_t metBefore = metCount_;
        bool clicked = true;
        for (const Action& action : actions) {
            if (!here)
                break;
            if (action.kind == Action::LookAgain) {
                CheckLaidOut(here, beforeClick);
                continue;
            }
            beforeClick = Geometry(here);
            clicked = ClickIn(here, action);
            if (!clicked) {
                const wxString what = action.kind == Action::FirstRow ? wxString("the first row")
                                      : action.kind == Action::Pick   ? wxString("the entry ") + action.label
                                      : action.kind == Action::Type   ? wxString::Format("text #%d", action.id)
                                      : action.label                  ? wxString(action.label)
                                                                      : wxString::Format("#%d", action.id);
                report += "\n  could not click " + what + " in " + here->GetClassInfo()->GetClassName();
                break;
            }
        }
        // A click last leads to the next window, looked for meanwhile.
        if (clicked && !actions.empty() && actions.back().kind == Action::Click)
            return true;
        // A pick's window was met, checked and closed while the drop-down took the pick.
        if (clicked && !actions.empty() && actions.back().kind == Action::Pick && metCount_ == metBefore)
            report += wxString("\n  picking ") + actions.back().label + " opened no window";
        return false;
    }

    // Checks and photographs the window once it is filled in and laid out (and, after a click that
    // changes it in place, once it no longer lies as it did). False if it closed meanwhile.
    bool CheckLaidOut(wxWeakRef<wxTopLevelWindow>& window, const std::vector<wxRect>& changedFrom)
    {
        const wxString name = wxString::Format("fit_%s_%zu_%s", case_.name, windows.size(), language_);
        std::vector<wxRect> before;
        bool changed = changedFrom.empty();
        const bool ready = WaitFor([&] {
            if (!window)
                return true;
            if (!window->IsShownOnScreen() || !WindowFilledIn(window))
                return false;
            std::vector<wxRect> now = Geometry(window);
            changed = changed || now != changedFrom;
            const bool settled = changed && now == before;
            before = std::move(now);
            return settled;
        });
        if (!window)
            return false;
        windows.push_back(window->GetClassInfo()->GetClassName());
        if (!ready)
            report += "\n  not filled in and laid out in time: " + name;
        SaveWindowPng(window, name);
        report += FitReport(window, name) + ListBoxCuts(window);
        TakeWarnings("while " + name + " opened");
        return true;
    }

    WindowCase case_;
    wxString language_;
    size_t metCount_ = 0;
    size_t warningsSeen_ = GtkWarningsPrinted().size();
};

class WindowsFit : public SeededBookTest,
                   public ::testing::WithParamInterface<std::tuple<WindowCase, int>> {
protected:
    void SetUp() override
    {
        // The program takes its language from the environment at start-up, as a French user's does.
        if (std::get<1>(GetParam()) == wxLANGUAGE_FRENCH) {
            for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"}) {
                wxString value;
                if (wxGetEnv(name, &value))
                    environment[name] = value;
            }
            wxSetEnv("LC_ALL", "fr_FR.UTF-8");
            wxUnsetEnv("LC_MESSAGES");
            wxUnsetEnv("LANGUAGE");
            wxFileTranslationsLoader::AddCatalogLookupPathPrefix(RAVELUND_PROGRAM_DIR);
        }
        interface = SetUpInterfaceLanguage(RAVELUND_PROGRAM_DIR, std::get<1>(GetParam()));
        // Quotes come from the tests' own pages, never from the network.
        const wxString sites = "file://" + wxString(RAVELUND_TESTS_DIR) + "/securities/data/sites/";
        wxSetEnv("RAVELUND_EURONEXT_SITE", sites + "euronext");
        wxSetEnv("RAVELUND_QUOTE_SITE", sites + "quotes");
        previousClock = SetProgramClock([] { return wxDateTime(20, wxDateTime::Aug, 2026); });
        frame = new Accounts(nullptr, 10005, "Ravelund");
        StartFirstTime(frame, kAccount, "Checking");
        ASSERT_FALSE(frame->IsClosed());
        const wxString previousExercise = frame->TheBooks().Bases().PreviousExerciseFile();

        wxSQLite3Database annual;
        wxSQLite3Database general;
        OpenClosedBases(frame, annual, general);
        Seed(annual, general, previousExercise);
        annual.Close();
        general.Close();

        frame = new Accounts(nullptr, 10005, "Ravelund");
        frame->StartUp();
        ASSERT_FALSE(frame->IsClosed());
        ASSERT_TRUE(ShowOnScreen(frame));
    }

    void TearDown() override
    {
        SeededBookTest::TearDown();
        SetProgramClock(previousClock);
        interface.locale.reset();
        wxUnsetEnv("RAVELUND_EURONEXT_SITE");
        wxUnsetEnv("RAVELUND_QUOTE_SITE");
        if (std::get<1>(GetParam()) == wxLANGUAGE_FRENCH)
            for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
                environment.count(name) ? wxSetEnv(name, environment[name]) : wxUnsetEnv(name);
    }

    void Seed(wxSQLite3Database& annual, wxSQLite3Database& general, const wxString& previousExercise)
    {
        const std::pair<const char*, const char*> names[] = {
            {"INSERT INTO Tiers (Tier, InfoDivers, NCarte) VALUES (?, '', '')", kThirdParty},
            {"INSERT INTO Categories (Categorie) VALUES (?)", kCategory},
            {"INSERT INTO Categories (Categorie) VALUES (?)", kMainAsSub},
            {"INSERT INTO Categories (Categorie) VALUES (?)", kSubCategory}};
        for (const auto& [sql, name] : names) {
            wxSQLite3Statement insert = annual.PrepareStatement(sql);
            insert.Bind(1, wxString::FromUTF8(name));
            insert.ExecuteUpdate();
        }
        SeedMovements(
            annual, general,
            {{"largest credit",
              {kAccount, "2026-01-05", "C", kLargest, kThirdParty, kSubCategory, "R-14-Septembre", "", "", "",
               "Transfer received"}},
             {"card", {kAccount, "2026-03-10", "D", "123456789", kThirdParty, kSubCategory, "", "", "", "", "Debit card"}},
             {"ticked", {kAccount, "2026-06-15", "D", "9876543210", kThirdParty, kSubCategory, "r", "", "", "",
                         "Transfer sent"}},
             {"check", {kAccount, "2026-08-02", "C", "40", kThirdParty, kSubCategory, "", "", "", ""}},
             // Beyond today and the days posted in advance: start-up leaves it pending, so the pending
             // list has a row to show instead of closing on "No data".
             {"pending", {kAccount, "2026-11-02", "D", kLargest, kThirdParty, kSubCategory, "", "", "", "",
                          "Transfer sent", "MouvementsEnAttente"}}});
        // Budgets hold whole units, spending below zero: the largest an account holds.
        wxSQLite3Statement budget = annual.PrepareStatement(
            "INSERT INTO Budget (Categorie, Montant, DebitCredit, Compte) VALUES (?, -99999999999, 'D', ?)");
        budget.Bind(1, wxString::FromUTF8(kCategory));
        budget.Bind(2, wxString::FromUTF8(kAccount));
        budget.ExecuteUpdate();
        // Last year's base, for a budget made from its results.
        ASSERT_TRUE(CreateAnnualBase(previousExercise));
        wxSQLite3Database previous;
        previous.Open(previousExercise);
        SeedMovement(previous, general, "last year",
                     {kAccount, "2025-05-05", "D", kLargest, kThirdParty, kCategory, "", "", "", "", "Debit card"});
        general.ExecuteUpdate(
            "INSERT INTO Titres (Nom, Bourse, CodeISIN, CodeExch, Devise, Nombre, NombrePamp, PAMP) VALUES "
            "('Compagnie générale des eaux et forêts', 'Euronext', 'FR0000000001', '', 'EUR', 999999, 999999, "
            "'99999.500000')");
        // Portfolio values recorded over the last month, up to the largest an account holds, for the
        // chart: neighbour days with close values, two recordings on one day, and a day near nothing.
        const struct {
            const char* date;
            const char* time;
            long long value;
        } values[] = {{"2026-07-23", "09:05", 99999999999}, {"2026-07-23", "17:35", 99999999000},
                      {"2026-07-24", "17:35", 99999999500}, {"2026-07-25", "17:35", 99999999800},
                      {"2026-07-26", "17:35", 99999999700}, {"2026-08-03", "17:35", 55555555555},
                      {"2026-08-04", "17:35", 55555555000}, {"2026-08-18", "17:35", 99999999998},
                      {"2026-08-19", "17:35", 1},           {"2026-08-20", "09:05", 99999999990},
                      {"2026-08-20", "17:35", 0}};
        for (const auto& value : values) {
            wxSQLite3Statement insert = general.PrepareStatement("INSERT INTO StatBourse VALUES (?, ?, ?)");
            insert.Bind(1, value.date);
            insert.Bind(2, value.time);
            insert.Bind(3, wxLongLong(value.value));
            insert.ExecuteUpdate();
        }
        // A stocks account beside the checking account, for the securities dialog.
        wxSQLite3Statement stocks = annual.PrepareStatement(
            "INSERT INTO ComptesTitres (Compte, Type, Modifiable, CompteAssocie) VALUES (?, 'Stocks', 'Y', ?)");
        stocks.Bind(1, wxString::FromUTF8(kStocksAccount));
        stocks.Bind(2, wxString::FromUTF8(kAccount));
        stocks.ExecuteUpdate();
        wxSQLite3Statement listed =
            annual.PrepareStatement("INSERT INTO TousLesComptes (Compte, Type, Rank) VALUES (?, 'Stocks', 2)");
        listed.Bind(1, wxString::FromUTF8(kStocksAccount));
        listed.ExecuteUpdate();
        // Its rows: the largest quote, cost and fees, the longest share name and category.
        if (annual.ExecuteScalar("SELECT COUNT(*) FROM pragma_table_info('MouvementsTitres') "
                                 "WHERE name = 'Dividends'") == 0)
            annual.ExecuteUpdate("ALTER TABLE MouvementsTitres ADD Dividends INT");
        for (const char* operation : {"Buy", "Sell"}) {
            wxSQLite3Statement share = annual.PrepareStatement(
                "INSERT INTO MouvementsTitres (Compte, DateOperation, Operation, Titre, Nombre, CoutTitres, Frais, "
                "Cours, Categorie, Rapprochement, Note, Dividends) VALUES (?, '2026-08-03', ?, "
                "'Compagnie générale des eaux et forêts', 999999, ?, ?, 99999.5, ?, '', ?, ?)");
            share.Bind(1, wxString::FromUTF8(kStocksAccount));
            share.Bind(2, operation);
            share.Bind(3, wxLongLong(9999999999999LL));
            share.Bind(4, wxLongLong(9999999999999LL));
            share.Bind(5, wxString::FromUTF8(kCategory));
            share.Bind(6, wxString::FromUTF8(kThirdParty));
            share.Bind(7, wxLongLong(9999999999999LL));
            share.ExecuteUpdate();
        }
        // Printing goes straight to the choice of a month: GTK's own page set-up is no window of ours.
        general.ExecuteUpdate("UPDATE Preferences SET DisplayPageSetupDialog='N'");
    }

    // The case's command as a person gives it: from the menu bar, by the main window's button, or
    // from the first row's pop-up menu. Returns once the command and the windows it opened are done.
    bool OpenAsAPersonDoes(const WindowCase& windowCase)
    {
        if (windowCase.command == Accounts::ID_POPUP_MODIFY || windowCase.command == Accounts::ID_POPUP_MOVE_DELETE) {
            if (!ClickListRow(List(), 0) || !WaitFor([&] { return List()->GetItemState(0, wxLIST_STATE_SELECTED); }))
                return false;
            PopUpChoice choice(windowCase.command == Accounts::ID_POPUP_MODIFY ? 1 : 2);
            return ClickListRowAt(List(), 0, 5, wxMOUSE_BTN_RIGHT) && choice.Chosen();
        }
        if (windowCase.command == Accounts::ID_GENERAL_LEDGER || windowCase.command == Accounts::ID_MEMBERS) {
            // The Association menu shows only over an exercise that is not a calendar year; this
            // book keeps the calendar year, so no person could choose these: the command is sent.
            wxCommandEvent command(wxEVT_MENU, windowCase.command);
            command.SetEventObject(frame);
            return frame->ProcessWindowEvent(command);
        }
        if (windowCase.type == wxEVT_MENU)
            return ChooseMenuItem(frame, windowCase.command);
        return PressButton(PartOf(frame, windowCase.command));
    }

    InterfaceLanguage interface;
    ProgramClock previousClock;
    std::map<wxString, wxString> environment;
};

TEST_P(WindowsFit, ShowsEveryTextWholeWithinTheScreen)
{
    const WindowCase& windowCase = std::get<0>(GetParam());
    const wxString language = std::get<1>(GetParam()) == wxLANGUAGE_FRENCH ? "fr" : "en";
    QuestionAnswers answers(windowCase.answers);
    if (windowCase.account)
        frame->DisplayChosenAccount(wxString::FromUTF8(windowCase.account));
    WindowWalker walker(windowCase, language);
    const bool opened = OpenAsAPersonDoes(windowCase);
    const bool finished = walker.Finish();
    EXPECT_TRUE(opened) << "the command was not given";
    walker.TakeWarnings("while the windows closed");
    wxString met;
    for (const wxString& window : walker.windows)
        met += " " + window;
    wxString messages;
    for (const wxString& message : answers.messages)
        messages += " '" + message + "'";
    ASSERT_TRUE(finished) << "the walk did not end; met:" << met << "; messages:" << messages << walker.report;

    wxString unexpected;
    for (const wxString& line : wxSplit(walker.report, '\n', '\0')) {
        if (!line.StartsWith("  "))
            continue;
        bool known = false;
        for (const char* cut : windowCase.knownCuts)
            known = known || line.Contains(wxString::FromUTF8(cut));
        if (!known)
            unexpected += "\n" + line;
    }
    EXPECT_TRUE(unexpected.empty()) << windowCase.name << " (" << met << "):" << unexpected;
}

// The main window itself, over the checking account and over the stocks account with the largest
// values: every text whole (the list's headings and cells, the header, the band) and the window,
// its outer frame and borders included, within the screen.
using MainWindowFit = WindowsFit;

// The window's outer frame as the window manager draws it, borders and title bar included.
wxRect OuterFrame(wxWindow* window)
{
    GdkRectangle outer{};
    GdkWindow* drawn = gtk_widget_get_window(window->GetHandle());
    if (drawn == nullptr)
        return window->GetScreenRect();
    gdk_window_get_frame_extents(drawn, &outer);
    return wxRect(outer.x, outer.y, outer.width, outer.height);
}

TEST_P(MainWindowFit, OverTheLargestValuesEveryTextIsWholeWithinTheScreen)
{
    const wxString language = std::get<1>(GetParam()) == wxLANGUAGE_FRENCH ? "fr" : "en";
    const wxRect screen = wxDisplay(0u).GetGeometry();
    const auto check = [&](const wxString& step) {
        SCOPED_TRACE(step.utf8_string());
        ProcessPendingEvents();
        wxString report;
        // The band settles once drawn: its last state is the one judged.
        WaitFor([&] {
            ProcessPendingEvents();
            report = FitReport(frame, "main window");
            return report.empty();
        });
        EXPECT_TRUE(report.empty()) << report;
        const wxRect outer = OuterFrame(frame);
        EXPECT_TRUE(screen.Contains(outer)) << "outer frame at " << outer.x << "," << outer.y << " size "
                                            << outer.width << "x" << outer.height;
        // The font-size box's buttons lie inside the window, where a person can reach them.
        for (wxWindow* button : std::initializer_list<wxWindow*>{FrameControl<wxBitmapButton>(frame, Accounts::ID_APP_FONT_SMALLER), FrameControl<wxBitmapButton>(frame, Accounts::ID_APP_FONT_LARGER),
                                                                  FrameControl<wxBitmapButton>(frame, Accounts::ID_LIST_FONT_SMALLER), FrameControl<wxBitmapButton>(frame, Accounts::ID_LIST_FONT_LARGER)})
            EXPECT_TRUE(button->IsShownOnScreen() && frame->GetScreenRect().Contains(button->GetScreenRect()))
                << button->GetScreenRect().x << "+" << button->GetScreenRect().width;
        SaveWindowPng(frame, "fit_main_window_" + step + "_" + language);
    };
    check("checking");

    frame->DisplayChosenAccount(wxString::FromUTF8(kStocksAccount));
    ASSERT_TRUE(WaitFor([&] { return List()->GetItemCount() == 2; }));
    // Every figure column of the list as wide as its heading and its cells need; a long name may
    // give way, as in every list.
    const auto figure = [](const wxString& text) {
        return !text.empty() && text.find_first_not_of("0123456789 .,-+") == wxString::npos;
    };
    for (int column = 0; column < List()->GetColumnCount(); ++column) {
        if (!figure(List()->GetItemText(0, column)))
            continue;
        if (List()->GetColumnWidth(column) == 0)
            continue;
        wxListItem heading;
        heading.SetMask(wxLIST_MASK_TEXT);
        List()->GetColumn(column, heading);
        int needed = List()->GetTextExtent(heading.GetText()).x;
        for (long row = 0; row < List()->GetItemCount(); ++row)
            needed = std::max(needed, List()->GetTextExtent(List()->GetItemText(row, column)).x);
        EXPECT_GE(List()->GetColumnWidth(column), needed + 8) << heading.GetText() << " " << List()->GetItemText(0, column);
    }
    check("stocks");
}

INSTANTIATE_TEST_SUITE_P(Main, MainWindowFit,
                         ::testing::Combine(::testing::Values(WindowCase{"main_window", wxEVT_NULL, 0, {}, {}}),
                                            ::testing::Values(wxLANGUAGE_ENGLISH, wxLANGUAGE_FRENCH)),
                         [](const ::testing::TestParamInfo<std::tuple<WindowCase, int>>& info) {
                             return std::string(std::get<1>(info.param) == wxLANGUAGE_FRENCH ? "fr" : "en");
                         });

const WindowCase kCases[] = {
    {"year_chooser", wxEVT_MENU, Accounts::ID_CHOOSE_YEAR, {}, {}},
    {"reconciliation", wxEVT_MENU, Accounts::ID_RECONCILE, {}, {}},
    {"accounts", wxEVT_MENU, Accounts::ID_MANAGE_ACCOUNTS, {}, {}},
    {"third_parties", wxEVT_MENU, Accounts::ID_THIRD_PARTIES, {}, {}},
    {"frequent_third_parties", wxEVT_MENU, Accounts::ID_MOST_FREQUENT_THIRD_PARTIES, {}, {}},
    {"categories", wxEVT_MENU, Accounts::ID_CATEGORIES, {}, {}},
    {"pending", wxEVT_MENU, Accounts::ID_PENDING_TRANSACTIONS, {}, {}},
    {"shares", wxEVT_MENU, Accounts::ID_SHARES, {}, {}},
    {"prototypes", wxEVT_MENU, Accounts::ID_TRANSACTION_PROTOTYPES, {}, {}},
    {"account_groups", wxEVT_MENU, Accounts::ID_ACCOUNT_GROUPS, {}, {}},
    {"category_groups", wxEVT_MENU, Accounts::ID_CATEGORY_GROUPS, {}, {}},
    {"third_party_groups", wxEVT_MENU, Accounts::ID_THIRD_PARTY_GROUPS, {}, {}},
    {"consolidated", wxEVT_MENU, Accounts::ID_CONSOLIDATED_ACCOUNTS, {}, {}},
    {"preferences", wxEVT_MENU, Accounts::ID_PREFERENCES, {}, {}},
    {"instruments", wxEVT_MENU, Accounts::ID_INSTRUMENTS, {}, {}},
    {"import_qif", wxEVT_MENU, Accounts::ID_IMPORT_QIF, {}, {}},
    {"banks", wxEVT_MENU, Accounts::ID_BANKS, {}, {}},
    {"modify_budget", wxEVT_MENU, Accounts::ID_MODIFY_BUDGET, {}, {}},
    {"budget_manual_entry", wxEVT_MENU, Accounts::ID_BUDGET_MANUAL_ENTRY, {}, {}, {wxID_YES}},
    {"budget_from_last_year", wxEVT_MENU, Accounts::ID_BUDGET_FROM_LAST_YEAR, {}, {}, {wxID_YES}},
    {"report_by_category", wxEVT_MENU, Accounts::ID_REPORT_BY_CATEGORY,
     {{Click(ReportParameters::ID_ALL_ACCOUNTS), Click(wxID_OK)}}, {}},
    {"report_by_third_party", wxEVT_MENU, Accounts::ID_REPORT_BY_THIRD_PARTY,
     {{Click(ReportParameters::ID_ALL_ACCOUNTS), Click(wxID_OK)}}, {}},
    {"budget_report", wxEVT_MENU, Accounts::ID_BUDGET_REPORT, {}, {}},
    {"former_statement", wxEVT_MENU, Accounts::ID_FORMER_STATEMENT, {}, {}},
    {"shares_history", wxEVT_MENU, Accounts::ID_SHARES_HISTORY, {{FirstRow(), Click(wxID_OK)}}, {}},
    {"shares_portfolio", wxEVT_MENU, Accounts::ID_SHARES_PORTFOLIO, {}, {}},
    {"value_chart", wxEVT_MENU, Accounts::ID_SHARES_PORTFOLIO,
     {{Pick(RapportPortefeuille::ID_EVOLUTION, "Last 30 days")}}, {}},
    {"global_report", wxEVT_MENU, Accounts::ID_GLOBAL_REPORT, {}, {}},
    {"general_ledger", wxEVT_MENU, Accounts::ID_GENERAL_LEDGER, {{Click("Generate"), LookAgain()}}, {}},
    {"members", wxEVT_MENU, Accounts::ID_MEMBERS, {}, {}},
    {"about", wxEVT_MENU, Accounts::ID_VERSION, {}, {}},
    // Past their share of the screen the element lists scroll sideways: the longest names give way.
    {"query", wxEVT_BUTTON, Accounts::ID_QUERY_BUTTON, {},
     {"wxListBox 'Association des Amis du Vieux Moulin de Ravelund'",
      "wxListBox 'Compte courant de l'association des amis'"}},
    {"account_chooser", wxEVT_BUTTON, Accounts::ID_ACCOUNT_BUTTON, {}, {}},
    {"new_transaction", wxEVT_BUTTON, Accounts::ID_NEW_TRANSACTION_BUTTON, {}, {}},
    {"new_securities_transaction", wxEVT_BUTTON, Accounts::ID_NEW_TRANSACTION_BUTTON, {}, {}, {}, kStocksAccount},
    {"modify_transaction", wxEVT_MENU, Accounts::ID_POPUP_MODIFY, {}, {}},
    // The composite amount dialog is checked on the way to its line dialog, after the entry dialog.
    {"composite_amount_line", wxEVT_BUTTON, Accounts::ID_NEW_TRANSACTION_BUTTON,
     {{Click(MouvementCC::ID_COMPOSITE_BUTTON)},
      {Type(CompositeAmount::ID_REFERENCE, "R-1"), Click(CompositeAmount::ID_CREDIT),
       Click(CompositeAmount::ID_ADD_AMOUNT)}},
     {}},
    {"move_or_delete", wxEVT_MENU, Accounts::ID_POPUP_MOVE_DELETE, {}, {}},
    {"print_month", wxEVT_BUTTON, Accounts::ID_PRINT_BUTTON, {}, {}},
    {"export_month", wxEVT_BUTTON, Accounts::ID_EXCEL_BUTTON, {}, {}},
};

INSTANTIATE_TEST_SUITE_P(Windows, WindowsFit,
                         ::testing::Combine(::testing::ValuesIn(kCases),
                                            ::testing::Values(wxLANGUAGE_ENGLISH, wxLANGUAGE_FRENCH)),
                         [](const ::testing::TestParamInfo<std::tuple<WindowCase, int>>& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == wxLANGUAGE_FRENCH ? "_fr" : "_en");
                         });

} // namespace
