// Every window the program opens is mapped laid out as it then stays: its size and each control's
// place when the window manager first shows it are those it has once it is active and idle. A
// window laid out again after it is mapped moves its controls under a click aimed at them.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include <gtk/gtk.h>

#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/toplevel.h>
#include <wx/weakref.h>
#include <wx/wxsqlite3.h>

#include "app/Accounts.h"
#include "entry/MouvementCC.h"
#include "refdata/GestionComptes.h"
#include "store/program_clock.h"
#include "support/FrameParts.h"
#include "support/ModalWatch.h"
#include "support/RealInput.h"
#include "support/SeededBookTest.h"
#include "support/StartUpFixture.h"
#include "support/WaitFor.h"
#include "support/WindowManager.h"
#include "support/WindowParts.h"
#include "support/WindowWalk.h"
#include "view/KeyboardChoices.h"

namespace mapped_layout {
namespace {

// A control as GTK has placed it within its window: what is drawn, and where a click lands. A
// control is known by its class and number, not by what it shows: a line of text that is filled in
// once the window's work is done (the portfolio's status after its quotes come) is the same line.
struct Placed {
    wxString what;
    wxString label;
    wxRect rect;
    // What a click or a key reaches. A text or a progress gauge that shows, changes or hides as the
    // window's work goes on, moving nothing else, leaves no click aimed elsewhere.
    bool takesInput = false;
    bool operator==(const Placed& other) const
    {
        return what == other.what && label == other.label && rect == other.rect && takesInput == other.takesInput;
    }
};

std::vector<Placed> TakingInput(const std::vector<Placed>& controls)
{
    std::vector<Placed> taking;
    for (const Placed& placed : controls)
        if (placed.takesInput)
            taking.push_back({placed.what, {}, placed.rect, true});
    return taking;
}

struct Arrangement {
    wxSize size;
    std::vector<Placed> controls;
    // The control holding the window's keys: keys typed the moment the window shows go to it.
    wxWindow* keys = nullptr;
    bool SameLayout(const Arrangement& other) const
    {
        return size == other.size && TakingInput(controls) == TakingInput(other.controls);
    }
    bool operator==(const Arrangement& other) const
    {
        return size == other.size && controls == other.controls && keys == other.keys;
    }
};

wxString Describe(wxWindow* control)
{
    return control->GetClassInfo()->GetClassName() + wxString::Format(" #%d", control->GetId());
}

wxString DescribeWithLabel(const Placed& placed)
{
    return placed.label.empty() ? placed.what : placed.what + " '" + placed.label + "'";
}

// The window's size and its mapped controls' places as GTK has allocated them, not as wx last asked:
// a size wx asked for after the window was mapped reaches the screen only later.
Arrangement ArrangementOf(wxWindow* window)
{
    GtkWidget* top = window->GetHandle();
    Arrangement arrangement{wxSize(gtk_widget_get_allocated_width(top), gtk_widget_get_allocated_height(top)), {},
                            KeyboardHolderOf(window)};
    for (wxWindow* part : PartsUnder(window, PartsShown::Only)) {
        GtkWidget* widget = part->GetHandle();
        if (widget == nullptr || !gtk_widget_get_mapped(widget))
            continue;
        int x = 0;
        int y = 0;
        gtk_widget_translate_coordinates(widget, top, 0, 0, &x, &y);
        arrangement.controls.push_back(
            {Describe(part), part->GetLabel(),
             wxRect(x, y, gtk_widget_get_allocated_width(widget), gtk_widget_get_allocated_height(widget)),
             part->AcceptsFocus() || part->AcceptsFocusFromKeyboard()});
    }
    return arrangement;
}

wxString DescribeKeys(wxWindow* holder)
{
    return holder != nullptr ? DescribeWithLabel({Describe(holder), holder->GetLabel(), {}, true}) : wxString("no control");
}

wxString Differences(const Arrangement& mapped, const Arrangement& settled)
{
    wxString said;

    if (mapped.size != settled.size)
        said += wxString::Format("\n    size %dx%d when mapped, %dx%d once settled", mapped.size.x, mapped.size.y,
                                 settled.size.x, settled.size.y);
    std::map<wxString, wxRect> before;
    for (const Placed& placed : mapped.controls)
        if (placed.takesInput)
            before[placed.what] = placed.rect;
    std::set<wxString> seen;
    for (const Placed& placed : settled.controls) {
        if (!placed.takesInput)
            continue;
        seen.insert(placed.what);
        const auto found = before.find(placed.what);
        if (found == before.end())
            said += "\n    " + DescribeWithLabel(placed) + " not on screen when mapped";
        else if (found->second != placed.rect)
            said += wxString::Format("\n    %s at %d,%d %dx%d when mapped, at %d,%d %dx%d once settled",
                                     DescribeWithLabel(placed), found->second.x, found->second.y, found->second.width,
                                     found->second.height, placed.rect.x, placed.rect.y, placed.rect.width,
                                     placed.rect.height);
    }
    for (const Placed& placed : mapped.controls)
        if (placed.takesInput && !seen.count(placed.what))
            said += "\n    " + DescribeWithLabel(placed) + " on screen when mapped, gone once settled";
    return said;
}

// Takes each top-level window's arrangement the moment its first map event comes, that is once
// the window manager has put it on the screen.
class MapWatch {
public:
    MapWatch()
    {
        signal_ = g_signal_lookup("map-event", GTK_TYPE_WIDGET);
        hook_ = g_signal_add_emission_hook(signal_, 0, &MapWatch::OnMapEvent, this, nullptr);
    }
    ~MapWatch() { g_signal_remove_emission_hook(signal_, hook_); }
    MapWatch(const MapWatch&) = delete;
    MapWatch& operator=(const MapWatch&) = delete;

    // The arrangement the window had when first mapped; false when it was not seen mapped.
    bool Mapped(wxWindow* window, Arrangement& arrangement) const
    {
        const auto found = mapped_.find(window);
        if (found == mapped_.end())
            return false;
        arrangement = found->second;
        return true;
    }
    // A window closed: another may come at its address.
    void Forget(wxWindow* window) { mapped_.erase(window); }

private:
    static gboolean OnMapEvent(GSignalInvocationHint*, guint count, const GValue* values, gpointer data)
    {
        auto* self = static_cast<MapWatch*>(data);
        if (count == 0)
            return TRUE;
        auto* widget = static_cast<GtkWidget*>(g_value_get_object(&values[0]));
        for (wxWindow* window : wxTopLevelWindows)
            if (window->GetHandle() == widget && !self->mapped_.count(window))
                self->mapped_[window] = ArrangementOf(window);
        return TRUE;
    }

    guint signal_ = 0;
    gulong hook_ = 0;
    std::map<wxWindow*, Arrangement> mapped_;
};

// How a window is reached: a command to the main window, then in each window met on the way the
// control clicked to open the next (a list's first row chosen first when asked). Every window met
// is checked; the last one is closed.
struct Step {
    int control;
    bool firstRowFirst = false;
};

struct MappedCase {
    const char* name;
    wxEventType type;
    int command;
    std::vector<Step> onTheWay;
    // Windows seen laid out again once mapped and not yet mended, by class: their change is let
    // through. Each fills itself after it is shown (from a timer, its first paint or its first idle).
    std::vector<const char*> notYetMended = {};
    const char* account = nullptr; // the account shown when the command comes, when not the checking one
};

void PrintTo(const MappedCase& mappedCase, std::ostream* out) { *out << mappedCase.name; }

const char* const kChecking = "Courant";
const char* const kStocks = "Portefeuille";

// Meets each new window as it shows (from inside modal loops too), compares it once active and idle
// with what it was when mapped, then opens the next window from it or closes it.
class Walker : public WindowWalk {
public:
    explicit Walker(const MappedCase& mappedCase) : case_(mappedCase) {}

private:
    // Once the window is active (the window manager gave it the keys), filled in and no longer
    // moving, it must lie as it did when mapped.
    bool Check(wxWeakRef<wxTopLevelWindow>& window) override
    {
        windows.push_back(window->GetClassInfo()->GetClassName());
        wxWindow* const address = window.get();
        Arrangement before;
        bool settled = false;
        const bool ready = WaitFor([&] {
            if (!window)
                return true;
            if (!window->IsShownOnScreen() || !window->IsActive() || !WindowFilledIn(window))
                return false;
            Arrangement now = ArrangementOf(window);
            settled = now == before;
            before = std::move(now);
            return settled;
        });
        if (!window) {
            watch_.Forget(address);
            return false;
        }
        if (!ready) {
            report += "\n  " + windows.back() + " never active and settled";
            return true;
        }
        Arrangement mapped;
        if (!watch_.Mapped(window, mapped))
            report += "\n  " + windows.back() + " was never seen mapped";
        else {
            if (!mapped.SameLayout(before) && !NotYetMended(windows.back()))
                report += "\n  " + windows.back() + " laid out again after it was mapped:" + Differences(mapped, before);
            // A dialog shows with the keys where a person types first: typed at once, they land
            // there, not on a control the program moves them from afterwards.
            if (dynamic_cast<wxDialog*>(window.get()) != nullptr && (mapped.keys == nullptr || mapped.keys != before.keys))
                report += "\n  " + windows.back() + " mapped with the keys on " + DescribeKeys(mapped.keys) +
                          ", on " + DescribeKeys(before.keys) + " once settled";
        }
        watch_.Forget(window);
        return true;
    }

    // A real click on the control that opens the next window, once it takes it.
    bool Act(wxWeakRef<wxTopLevelWindow>& window) override
    {
        if (step_ == case_.onTheWay.size())
            return false;
        const Step step = case_.onTheWay[step_++];
        if (step.firstRowFirst) {
            auto* list = FirstPartOfKind<wxListBox>(window);
            if (list == nullptr || list->GetCount() == 0 || !ChooseListBoxItem(list, 0)) {
                report += "\n  could not choose the first row in " + windows.back();
                return false;
            }
        }
        wxWindow* control = window ? window->FindWindow(step.control) : nullptr;
        if (control != nullptr && WaitFor([control] { return control->IsEnabled(); }) && ClickControl(control))
            return true;
        report += wxString::Format("\n  could not click #%d in %s", step.control, windows.back());
        return false;
    }

    bool NotYetMended(const wxString& window) const
    {
        for (const char* name : case_.notYetMended)
            if (window == name)
                return true;
        return false;
    }

    MappedCase case_;
    MapWatch watch_;
    size_t step_ = 0;
};

class MappedLayout : public SeededBookTest, public ::testing::WithParamInterface<MappedCase> {
protected:
    void SetUp() override
    {
        if (!WindowManagerRuns())
            GTEST_SKIP() << "needs a window manager (run through scripts/own-display.sh --window-manager)";
        previousClock = SetProgramClock([] { return wxDateTime(20, wxDateTime::Aug, 2026); });
        wxSQLite3Database annual;
        wxSQLite3Database general;
        StartFirstAndOpenBases(kChecking, "Checking", annual, general);
        Seed(annual, general);
        StartAgainShown(annual, general);
    }

    void TearDown() override
    {
        SeededBookTest::TearDown();
        if (previousClock)
            SetProgramClock(previousClock);
    }

    void Seed(wxSQLite3Database& annual, wxSQLite3Database& general)
    {
        annual.ExecuteUpdate("INSERT INTO Tiers (Tier, InfoDivers, NCarte) VALUES ('Boulangerie du port', '', '')");
        annual.ExecuteUpdate("INSERT INTO Categories (Categorie) VALUES ('Alimentation')");
        SeedMovements(annual, general,
                      {{"card", {kChecking, "2026-03-10", "D", "12345", "Boulangerie du port", "Alimentation", "", "",
                                 "", "", "Debit card"}},
                       {"check", {kChecking, "2026-08-02", "C", "40000", "Boulangerie du port", "Alimentation", "",
                                  "", "", ""}},
                       // Beyond today: start-up leaves it pending, so the pending list has a row.
                       {"pending", {kChecking, "2026-11-02", "D", "5000", "Boulangerie du port", "Alimentation", "",
                                    "", "", "", "Transfer sent", "MouvementsEnAttente"}}});
        annual.ExecuteUpdate("INSERT INTO Budget (Categorie, Montant, DebitCredit, Compte) "
                             "VALUES ('Alimentation', -3000, 'D', 'Courant')");
        general.ExecuteUpdate("INSERT INTO Titres (Nom, Bourse, CodeISIN, CodeExch, Devise, Nombre, NombrePamp, PAMP) "
                              "VALUES ('Eaux et forêts', 'Euronext', 'FR0000000001', '', 'EUR', 10, 10, '12.500000')");
        annual.ExecuteUpdate("INSERT INTO ComptesTitres (Compte, Type, Modifiable, CompteAssocie) "
                             "VALUES ('Portefeuille', 'Stocks', 'Y', 'Courant')");
        annual.ExecuteUpdate("INSERT INTO TousLesComptes (Compte, Type, Rank) VALUES ('Portefeuille', 'Stocks', 2)");
        annual.ExecuteUpdate("INSERT INTO MouvementsTitres (Compte, DateOperation, Operation, Titre, Nombre, CoutTitres, "
                             "Frais, Cours, Categorie, Rapprochement, Note) VALUES ('Portefeuille', '2026-08-03', "
                             "'Buy', 'Eaux et forêts', 10, 12500, 100, 12.5, 'Alimentation', '', '')");
        // Printing goes straight to the choice of a month: GTK's own page set-up is no window of ours.
        general.ExecuteUpdate("UPDATE Preferences SET DisplayPageSetupDialog='N'");
    }

    // The case's command as a person gives it: from the menu bar, by the main window's button, or
    // from the first row's pop-up menu.
    bool OpenAsAPersonDoes(const MappedCase& mappedCase)
    {
        if (mappedCase.command == Accounts::ID_POPUP_MODIFY || mappedCase.command == Accounts::ID_POPUP_MOVE_DELETE) {
            if (!ClickListRow(List(), 0) || !WaitFor([&] { return List()->GetItemState(0, wxLIST_STATE_SELECTED); }))
                return false;
            PopUpChoice choice(mappedCase.command == Accounts::ID_POPUP_MODIFY ? 1 : 2);
            return ClickListRowAt(List(), 0, 5, wxMOUSE_BTN_RIGHT) && choice.Chosen();
        }
        if (mappedCase.type == wxEVT_MENU)
            return ChooseMenuItem(frame, mappedCase.command);
        return PressButton(PartOf(frame, mappedCase.command));
    }

    ProgramClock previousClock;
};

TEST_P(MappedLayout, EachWindowLiesWhenMappedAsItStays)
{
    const MappedCase& mappedCase = GetParam();
    MessageAnswers messages;
    if (mappedCase.account)
        frame->DisplayChosenAccount(wxString::FromUTF8(mappedCase.account));
    Walker walker(mappedCase);
    const bool opened = OpenAsAPersonDoes(mappedCase);
    const bool finished = walker.Finish();
    EXPECT_TRUE(opened) << "the command was not given";
    wxString met;
    for (const wxString& window : walker.windows)
        met += " " + window;
    ASSERT_TRUE(finished) << "the walk did not end; met:" << met << walker.report;
    EXPECT_TRUE(walker.report.empty()) << mappedCase.name << " (" << met << "):" << walker.report;
}

const MappedCase kMappedCases[] = {
    {"move_or_delete", wxEVT_MENU, Accounts::ID_POPUP_MOVE_DELETE, {}},
    {"account_groups", wxEVT_MENU, Accounts::ID_ACCOUNT_GROUPS, {}},
    {"category_groups", wxEVT_MENU, Accounts::ID_CATEGORY_GROUPS, {}},
    {"third_party_groups", wxEVT_MENU, Accounts::ID_THIRD_PARTY_GROUPS, {}},
    {"consolidated", wxEVT_MENU, Accounts::ID_CONSOLIDATED_ACCOUNTS, {}},
    {"repetition", wxEVT_MENU, Accounts::ID_POPUP_MODIFY, {{MouvementCC::ID_REPETITION_BUTTON}}, {"MouvementCC"}},
    // Its values come once the quotes are fetched: the totals row and the wider columns then grow it.
    {"shares_portfolio", wxEVT_MENU, Accounts::ID_SHARES_PORTFOLIO, {}, {"RapportPortefeuille"}},
    {"new_account", wxEVT_MENU, Accounts::ID_MANAGE_ACCOUNTS, {{GestionComptes::ID_NEW_ACCOUNT}}},
    {"modify_account", wxEVT_MENU, Accounts::ID_MANAGE_ACCOUNTS, {{GestionComptes::ID_MODIFY, true}}},
    {"year_chooser", wxEVT_MENU, Accounts::ID_CHOOSE_YEAR, {}, {"Years"}},
    {"reconciliation", wxEVT_MENU, Accounts::ID_RECONCILE, {}, {"Rapprochement"}},
    {"third_parties", wxEVT_MENU, Accounts::ID_THIRD_PARTIES, {}},
    {"frequent_third_parties", wxEVT_MENU, Accounts::ID_MOST_FREQUENT_THIRD_PARTIES, {}},
    {"categories", wxEVT_MENU, Accounts::ID_CATEGORIES, {}},
    {"pending", wxEVT_MENU, Accounts::ID_PENDING_TRANSACTIONS, {}},
    {"shares", wxEVT_MENU, Accounts::ID_SHARES, {}},
    {"prototypes", wxEVT_MENU, Accounts::ID_TRANSACTION_PROTOTYPES, {}},
    {"preferences", wxEVT_MENU, Accounts::ID_PREFERENCES, {}, {"Preferences"}},
    {"instruments", wxEVT_MENU, Accounts::ID_INSTRUMENTS, {}},
    {"banks", wxEVT_MENU, Accounts::ID_BANKS, {}},
    {"modify_budget", wxEVT_MENU, Accounts::ID_MODIFY_BUDGET, {}, {"BudgetManagement"}},
    {"report_by_category", wxEVT_MENU, Accounts::ID_REPORT_BY_CATEGORY, {}},
    {"budget_report", wxEVT_MENU, Accounts::ID_BUDGET_REPORT, {}, {"Report"}},
    {"former_statement", wxEVT_MENU, Accounts::ID_FORMER_STATEMENT, {}},
    {"shares_history", wxEVT_MENU, Accounts::ID_SHARES_HISTORY, {}},
    {"global_report", wxEVT_MENU, Accounts::ID_GLOBAL_REPORT, {}, {"GlobalReport"}},
    {"about", wxEVT_MENU, Accounts::ID_VERSION, {}},
    {"query", wxEVT_BUTTON, Accounts::ID_QUERY_BUTTON, {}, {"Interro"}},
    {"account_chooser", wxEVT_BUTTON, Accounts::ID_ACCOUNT_BUTTON, {}},
    {"new_transaction", wxEVT_BUTTON, Accounts::ID_NEW_TRANSACTION_BUTTON, {}, {"MouvementCC"}},
    {"new_securities_transaction", wxEVT_BUTTON, Accounts::ID_NEW_TRANSACTION_BUTTON, {}, {"MouvementCT"}, kStocks},
    {"composite_amount", wxEVT_BUTTON, Accounts::ID_NEW_TRANSACTION_BUTTON, {{MouvementCC::ID_COMPOSITE_BUTTON}}, {"MouvementCC"}},
    {"print_month", wxEVT_BUTTON, Accounts::ID_PRINT_BUTTON, {}},
    {"export_month", wxEVT_BUTTON, Accounts::ID_EXCEL_BUTTON, {}},
};

INSTANTIATE_TEST_SUITE_P(UnderWindowManager, MappedLayout, ::testing::ValuesIn(kMappedCases),
                         [](const ::testing::TestParamInfo<MappedCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace mapped_layout
