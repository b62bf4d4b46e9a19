// Every dialog and report window of the program, opened as a person opens it over a book holding
// the largest amounts and long names, in English and in French: each shown text fits its room and
// each window lies within the 1280x1024 screen. A screenshot of each is left in the test output.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <set>
#include <vector>

#include <wx/button.h>
#include <wx/dialog.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/translation.h>
#include <wx/weakref.h>
#include <wx/wxsqlite3.h>

#include "app/Accounts.h"
#include "app/interface_language.h"
#include "entry/MouvementCC.h"
#include "queries/Interro.h"
#include "reports/BudgetManagement.h"
#include "reports/GlobalReport.h"
#include "reports/Report.h"
#include "store/movement_rows.h"
#include "support/ModalDriver.h"
#include "support/ModalWatch.h"
#include "support/SeededBookTest.h"
#include "support/StartUpFixture.h"
#include "support/TextFit.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"

namespace {

// Names as long as a person types them: the editors set no length of their own.
const char* const kAccount = "Compte courant de l'association des amis";
const char* const kThirdParty = "Association des amis du vieux moulin de Ravelund";
const char* const kCategory = "Entretien et réparation des bâtiments communs";
// The largest amount an account holds, in cents: 99 999 999 999,99.
const char* const kLargest = "9999999999999";

// How a window is reached: a command sent to the main window, then for each window met on the way
// the button pressed to go on (0: the window is the one checked, and is closed after).
struct WindowCase {
    const char* name;
    wxEventType type;
    int command;
    std::vector<int> pressOnTheWay;
    // Cuts seen today and not yet mended: their lines are let through, each by a part of its text.
    std::vector<const char*> knownCuts;
};

void PrintTo(const WindowCase& windowCase, std::ostream* out) { *out << windowCase.name; }

// The first radio button offered in a window (children in their order), or none.
wxRadioButton* FirstRadio(wxWindow* window)
{
    for (wxWindow* child : window->GetChildren()) {
        if (auto* radio = dynamic_cast<wxRadioButton*>(child); radio && radio->IsEnabled() && radio->IsShownOnScreen())
            return radio;
        if (wxRadioButton* inner = FirstRadio(child))
            return inner;
    }
    return nullptr;
}

// A real click in the middle of a control, where a person clicks it.
bool ClickMiddleOf(wxWindow* control)
{
    const wxRect rect = control->GetScreenRect();
    return ClickAt(wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2));
}

// Clicks a button as a person does. A button not yet enabled waits for a choice: the first radio
// button offered is clicked, and the button is clicked once that enables it.
bool Press(wxWindow* top, int id)
{
    auto* button = dynamic_cast<wxButton*>(top->FindWindow(id));
    if (button == nullptr || !button->IsShownOnScreen())
        return false;
    if (auto* dialog = dynamic_cast<wxDialog*>(top); dialog && dialog->IsModal() && !WaitReadyForInput(*dialog))
        return false;
    if (!button->IsEnabled()) {
        wxRadioButton* radio = FirstRadio(top);
        if (radio == nullptr || !ClickMiddleOf(radio) || !WaitFor([button] { return button->IsEnabled(); }))
            return false;
    }
    return ClickMiddleOf(button);
}

// Whether a window that fills itself once shown (from a timer, or at its first paint) has done so.
bool FilledIn(wxWindow* window)
{
    if (auto* entry = dynamic_cast<MouvementCC*>(window))
        return entry->SetUpDone();
    if (auto* query = dynamic_cast<Interro*>(window))
        return query->m_resultList != nullptr;
    if (auto* report = dynamic_cast<Report*>(window))
        return !report->m_buildTimer.IsRunning();
    if (auto* global = dynamic_cast<GlobalReport*>(window))
        return global->m_grid->GetNumberRows() > 0;
    if (auto* budget = dynamic_cast<BudgetManagement*>(window))
        return budget->m_grid->IsShown();
    return true;
}

// Where a window and each of its shown controls lie: unchanged from one drained event queue to the
// next once the window is laid out.
std::vector<wxRect> Geometry(wxWindow* window)
{
    std::vector<wxRect> rects{window->GetScreenRect()};
    for (wxWindow* child : window->GetChildren())
        if (!child->IsTopLevel() && child->IsShown()) {
            const std::vector<wxRect> inner = Geometry(child);
            rects.insert(rects.end(), inner.begin(), inner.end());
        }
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
    if (auto* list = dynamic_cast<wxListBox*>(window)) {
        const int room = list->GetClientSize().x;
        for (const wxString& item : list->GetStrings()) {
            const int needed = list->GetTextExtent(item).x + kRowPadding;
            if (!item.empty() && needed > room)
                cuts += wxString::Format("\n  cut: '%s' wxListBox '%s': needs %d, has %d",
                                         wxGetTopLevelParent(list)->GetLabel(), item, needed, room);
        }
    }
    for (wxWindow* child : window->GetChildren())
        if (!child->IsTopLevel())
            cuts += ListBoxCuts(child);
    return cuts;
}

// Meets each new window as it shows (from inside modal loops too), checks and photographs it once
// it is filled in and laid out, then clicks on or closes it.
class WindowWalker {
public:
    WindowWalker(const WindowCase& windowCase, const wxString& language)
        : case_(windowCase), language_(language)
    {
        // A window made beforehand and shown by the command is met too.
        for (wxWindow* window : wxTopLevelWindows)
            if (window->IsShown())
                met_.insert(window);
        timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Look(); });
        timer_.StartOnce(kLookEveryMs);
    }
    ~WindowWalker() { timer_.Stop(); }

    // Waits, with a deadline, until the checked window was met and closed.
    bool Finish()
    {
        return WaitFor([this] { return done_ && (!last_ || !last_->IsShown()); });
    }

    wxString report;
    std::vector<wxString> windows;

private:
    static constexpr int kLookEveryMs = 20;

    void Look()
    {
        wxTopLevelWindow* found = nullptr;
        for (wxWindow* window : wxTopLevelWindows)
            if (!met_.count(window) && window->IsShownOnScreen() && !window->IsBeingDeleted())
                found = static_cast<wxTopLevelWindow*>(window);
        if (found == nullptr) {
            if (!done_)
                timer_.StartOnce(kLookEveryMs);
            return;
        }
        met_.insert(found);
        const size_t step = windows.size();
        const wxString name = wxString::Format("fit_%s_%zu_%s", case_.name, step, language_);
        last_ = found;
        std::vector<wxRect> before;
        const bool ready = WaitFor([&] {
            if (!last_)
                return true;
            if (!last_->IsShownOnScreen() || !FilledIn(last_))
                return false;
            std::vector<wxRect> now = Geometry(last_);
            const bool settled = now == before;
            before = std::move(now);
            return settled;
        });
        if (!last_) {
            // It closed by itself (a report with nothing to show): look on.
            timer_.StartOnce(kLookEveryMs);
            return;
        }
        windows.push_back(found->GetClassInfo()->GetClassName());
        if (!ready)
            report += "\n  not filled in and laid out in time: " + name;
        SaveWindowPng(found, name);
        report += FitReport(found, name) + ListBoxCuts(found);
        timer_.StartOnce(kLookEveryMs);
        const int press = step < case_.pressOnTheWay.size() ? case_.pressOnTheWay[step] : 0;
        if (press != 0 && Press(found, press))
            return;
        done_ = true;
        timer_.Stop();
        if (auto* dialog = dynamic_cast<wxDialog*>(found); dialog && dialog->IsModal())
            dialog->EndModal(wxID_CANCEL);
        else
            found->Close(true);
    }

    WindowCase case_;
    wxString language_;
    std::set<wxWindow*> met_;
    wxWeakRef<wxTopLevelWindow> last_;
    wxTimer timer_;
    bool done_ = false;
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
        previousClock = Accounts::SetClock([] { return wxDateTime(20, wxDateTime::Aug, 2026); });
        frame = new Accounts(nullptr, 10005, "Ravelund");
        StartFirstTime(frame, kAccount, "Checking");
        ASSERT_FALSE(frame->IsClosed());

        wxSQLite3Database annual;
        wxSQLite3Database general;
        OpenClosedBases(frame, annual, general);
        Seed(annual, general);
        annual.Close();
        general.Close();

        frame = new Accounts(nullptr, 10005, "Ravelund");
        frame->StartUp();
        ASSERT_FALSE(frame->IsClosed());
        frame->Show();
        ASSERT_TRUE(WaitFor([this] { return frame->IsShownOnScreen(); }));
    }

    void TearDown() override
    {
        SeededBookTest::TearDown();
        Accounts::SetClock(previousClock);
        interface.locale.reset();
        wxUnsetEnv("RAVELUND_EURONEXT_SITE");
        wxUnsetEnv("RAVELUND_QUOTE_SITE");
        if (std::get<1>(GetParam()) == wxLANGUAGE_FRENCH)
            for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANGUAGE"})
                environment.count(name) ? wxSetEnv(name, environment[name]) : wxUnsetEnv(name);
    }

    void Seed(wxSQLite3Database& annual, wxSQLite3Database& general)
    {
        const std::pair<const char*, const char*> names[] = {
            {"INSERT INTO Tiers (Tier, InfoDivers, NCarte) VALUES (?, '', '')", kThirdParty},
            {"INSERT INTO Categories (Categorie) VALUES (?)", kCategory}};
        for (const auto& [sql, name] : names) {
            wxSQLite3Statement insert = annual.PrepareStatement(sql);
            insert.Bind(1, wxString::FromUTF8(name));
            insert.ExecuteUpdate();
        }
        const struct {
            const char* date;
            const char* instrument;
            const char* direction;
            const char* cents;
            const char* mark;
        } rows[] = {{"2026-01-05", "Transfer received", "C", kLargest, "R-14-Septembre"},
                    {"2026-03-10", "Debit card", "D", "123456789", ""},
                    {"2026-06-15", "Transfer sent", "D", "9876543210", "r"},
                    {"2026-08-02", "Check", "C", "40", ""}};
        for (const auto& row : rows) {
            const wxString ordinal = NextOrdinal(general);
            ExecuteMovementInsert(annual,
                                  BuildMouvementInsert("Mouvements", ordinal, wxString::FromUTF8(kAccount), row.date,
                                                       row.date, row.instrument, wxString::FromUTF8(kThirdParty),
                                                       row.direction, row.cents, wxString::FromUTF8(kCategory),
                                                       row.mark, "", 0, "", ""));
        }
        ExecuteMovementInsert(annual, BuildMouvementInsert("MouvementsEnAttente", NextOrdinal(general),
                                                           wxString::FromUTF8(kAccount), "2026-09-01", "2026-09-01",
                                                           "Transfer sent", wxString::FromUTF8(kThirdParty), "D",
                                                           kLargest, wxString::FromUTF8(kCategory), "", "", 0, "", ""));
        wxSQLite3Statement budget = annual.PrepareStatement(
            "INSERT INTO Budget (Categorie, Montant, DebitCredit) VALUES (?, 9999999999999, 'D')");
        budget.Bind(1, wxString::FromUTF8(kCategory));
        budget.ExecuteUpdate();
        general.ExecuteUpdate(
            "INSERT INTO Titres (Nom, Bourse, CodeISIN, CodeExch, Devise, Nombre, NombrePamp, PAMP) VALUES "
            "('Compagnie générale des eaux et forêts', 'Euronext', 'FR0000000001', '', 'EUR', 999999, 999999, "
            "'99999.500000')");
        // Printing goes straight to the choice of a month: GTK's own page set-up is no window of ours.
        general.ExecuteUpdate("UPDATE Preferences SET DisplayPageSetupDialog='N'");
    }

    InterfaceLanguage interface;
    Accounts::Clock previousClock;
    std::map<wxString, wxString> environment;
};

TEST_P(WindowsFit, ShowsEveryTextWholeWithinTheScreen)
{
    const WindowCase& windowCase = std::get<0>(GetParam());
    const wxString language = std::get<1>(GetParam()) == wxLANGUAGE_FRENCH ? "fr" : "en";
    if (windowCase.command == Accounts::ID_POPUP_MODIFY || windowCase.command == Accounts::ID_POPUP_MOVE_DELETE)
        frame->m_selectedRow = 0;
    MessageAnswers answers;
    WindowWalker walker(windowCase, language);
    wxCommandEvent command(windowCase.type, windowCase.command);
    command.SetEventObject(frame);
    frame->ProcessWindowEvent(command);
    ASSERT_TRUE(walker.Finish()) << "no window was met; messages: " << answers.messages.size();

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
    wxString met;
    for (const wxString& window : walker.windows)
        met += " " + window;
    EXPECT_TRUE(unexpected.empty()) << windowCase.name << " (" << met << "):" << unexpected;
}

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
    {"report_by_category", wxEVT_MENU, Accounts::ID_REPORT_BY_CATEGORY, {wxID_OK}, {}},
    {"report_by_third_party", wxEVT_MENU, Accounts::ID_REPORT_BY_THIRD_PARTY, {wxID_OK}, {}},
    {"former_statement", wxEVT_MENU, Accounts::ID_FORMER_STATEMENT, {}, {}},
    {"shares_history", wxEVT_MENU, Accounts::ID_SHARES_HISTORY, {wxID_OK}, {}},
    {"shares_portfolio", wxEVT_MENU, Accounts::ID_SHARES_PORTFOLIO, {}, {}},
    {"global_report", wxEVT_MENU, Accounts::ID_GLOBAL_REPORT, {wxID_OK}, {}},
    {"general_ledger", wxEVT_MENU, Accounts::ID_GENERAL_LEDGER, {wxID_OK}, {}},
    {"members", wxEVT_MENU, Accounts::ID_MEMBERS, {}, {}},
    {"about", wxEVT_MENU, Accounts::ID_VERSION, {}, {}},
    {"query", wxEVT_BUTTON, Accounts::ID_QUERY_BUTTON, {}, {}},
    {"account_chooser", wxEVT_BUTTON, Accounts::ID_ACCOUNT_BUTTON, {}, {}},
    {"new_transaction", wxEVT_BUTTON, Accounts::ID_NEW_TRANSACTION_BUTTON, {}, {}},
    {"modify_transaction", wxEVT_MENU, Accounts::ID_POPUP_MODIFY, {}, {}},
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
