// Every list and picker a person reaches by Tab, from a first start in English and in French: the
// keyboard passes through each and chooses nothing, and in a list where nothing is chosen the first
// Down chooses the first row.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include <wx/calctrl.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/eventfilter.h>
#include <wx/generic/calctrlg.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/treectrl.h>
#include <wx/wxsqlite3.h>

#include "actions/DetailDesOperations.h"
#include "app/Accounts.h"
#include "app/interface_language.h"
#include "entry/CompositeAmount.h"
#include "entry/CompositeAmountItem.h"
#include "entry/GestionPrototypes.h"
#include "entry/MouvementCC.h"
#include "queries/Interro.h"
#include "refdata/Bank.h"
#include "refdata/Categories.h"
#include "refdata/Composites.h"
#include "refdata/GestionComptes.h"
#include "refdata/GestionTiers.h"
#include "refdata/Instruments.h"
#include "refdata/MostFrequentThirdParties.h"
#include "reports/ReportParameters.h"
#include "settings/Preferences.h"
#include "store/movement_rows.h"
#include "support/FixedToday.h"
#include "support/InterfaceLanguageScope.h"
#include "support/KeyboardFocus.h"
#include "support/ModalWatch.h"
#include "support/RealInput.h"
#include "support/SeededBookTest.h"
#include "support/WaitFor.h"
#include "view/ChoixCompte.h"

namespace {

bool IsPicker(const wxWindow* window)
{
    return dynamic_cast<const wxListBox*>(window) || dynamic_cast<const wxListCtrl*>(window) ||
           dynamic_cast<const wxTreeCtrl*>(window) || dynamic_cast<const wxChoice*>(window) ||
           dynamic_cast<const wxComboBox*>(window) || dynamic_cast<const wxGenericCalendarCtrl*>(window);
}

// A list with rows to choose.
bool IsList(const wxWindow* window)
{
    if (auto* list = dynamic_cast<const wxListBox*>(window))
        return list->GetCount() > 0;
    if (auto* rows = dynamic_cast<const wxListCtrl*>(window))
        return rows->GetItemCount() > 0;
    return false;
}

// What a picker has chosen, as a text to compare.
wxString ChoiceOf(wxWindow* window)
{
    if (auto* list = dynamic_cast<wxListBox*>(window)) {
        wxArrayInt rows;
        list->GetSelections(rows);
        wxString chosen;
        for (int row : rows)
            chosen << row << " ";
        return chosen;
    }
    if (auto* rows = dynamic_cast<wxListCtrl*>(window)) {
        wxString chosen;
        for (long row = rows->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED); row != -1;
             row = rows->GetNextItem(row, wxLIST_NEXT_ALL, wxLIST_STATE_SELECTED))
            chosen << row << " ";
        return chosen;
    }
    if (auto* tree = dynamic_cast<wxTreeCtrl*>(window)) {
        const wxTreeItemId item = tree->GetSelection();
        return item.IsOk() && item != tree->GetRootItem() ? tree->GetItemText(item) : wxString();
    }
    if (auto* choice = dynamic_cast<wxChoice*>(window))
        return wxString::Format("%d", choice->GetSelection());
    if (auto* combo = dynamic_cast<wxComboBox*>(window))
        return combo->GetValue();
    if (auto* calendar = dynamic_cast<wxGenericCalendarCtrl*>(window))
        return calendar->GetDate().FormatISODate();
    return wxString();
}

wxString NameOf(const wxWindow* window)
{
    return wxString(window->GetClassInfo()->GetClassName()) + " " + window->GetName() + " #" +
           wxString::Format("%d", window->GetId());
}

void CollectPickers(wxWindow* parent, std::vector<wxWindow*>& pickers)
{
    for (wxWindow* child : parent->GetChildren()) {
        if (child->IsTopLevel())
            continue;
        if (IsPicker(child))
            pickers.push_back(child);
        else
            CollectPickers(child, pickers);
    }
}

// The choices the toolkit and the program announce, counted by the picker they come from.
class ChoiceEvents : public wxEventFilter {
public:
    explicit ChoiceEvents(const std::vector<wxWindow*>& pickers) : pickers_(pickers) { wxEvtHandler::AddFilter(this); }
    ~ChoiceEvents() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override
    {
        static const std::set<wxEventType> kinds = {
            wxEVT_LISTBOX, wxEVT_LISTBOX_DCLICK, wxEVT_CHECKLISTBOX, wxEVT_LIST_ITEM_SELECTED, wxEVT_LIST_ITEM_ACTIVATED,
            wxEVT_TREE_SEL_CHANGED, wxEVT_TREE_ITEM_ACTIVATED, wxEVT_CHOICE, wxEVT_COMBOBOX,
            wxEVT_CALENDAR_SEL_CHANGED, wxEVT_CALENDAR_DAY_CHANGED, wxEVT_CALENDAR_DOUBLECLICKED};
        if (kinds.count(event.GetEventType()) == 0)
            return Event_Skip;
        auto* source = dynamic_cast<wxWindow*>(event.GetEventObject());
        for (wxWindow* picker : pickers_)
            if (source == picker || (source && picker->IsDescendant(source)))
                seen.push_back(NameOf(picker));
        return Event_Skip;
    }
    std::vector<wxString> seen;

private:
    std::vector<wxWindow*> pickers_;
};

struct Language {
    const char* name;
    const char* locale;
    int language;
};

using Inside = std::function<void(wxWindow&)>;
class PickersByTab;
// Opens a window as a person does and runs the check inside it while it is shown.
using Opener = std::function<void(PickersByTab&, const Inside&)>;

struct Place {
    const char* name;
    Opener open;
    // Down in each list entered with nothing chosen: the first row chosen, and nothing else follows.
    bool downInLists;
};

struct Case {
    Language language;
    Place place;
};

class PickersByTab : public SeededBookTest, public ::testing::WithParamInterface<Case> {
public:
    Accounts* Frame() const { return frame; }

    // A window opened by the frame's menu item, checked inside its own modal loop once ready, after
    // what a person does first to show its lists.
    template <class T>
    static Opener ByMenu(int item, std::function<bool(T&)> ready = {}, std::function<void(T&)> first = {})
    {
        return [item, ready, first](PickersByTab& test, const Inside& inside) {
            WhenShown<T> shown(
                [&](T& window) {
                    if (first)
                        first(window);
                    inside(window);
                },
                ready, wxID_CANCEL);
            EXPECT_TRUE(ChooseMenuItem(test.Frame(), item));
            EXPECT_TRUE(shown.Acted()) << "not shown";
        };
    }
    // The same from a button of the frame.
    template <class T>
    static Opener ByButton(int button, std::function<bool(T&)> ready = {})
    {
        return [button, ready](PickersByTab& test, const Inside& inside) {
            WhenShown<T> shown([&](T& window) { inside(window); }, ready, wxID_CANCEL);
            EXPECT_TRUE(PressButton(test.Frame()->FindWindow(button)));
            EXPECT_TRUE(WaitFor([&] { return shown.Acted(); })) << "not shown";
        };
    }

protected:
    void SetUp() override
    {
        scopeLanguage.emplace(GetParam().language.locale);
        interface = SetUpInterfaceLanguage(RAVELUND_PROGRAM_DIR, GetParam().language.language);
        wxSQLite3Database annual;
        wxSQLite3Database general;
        StartFirstAndOpenBases("Courant", "Checking", annual, general);
        annual.ExecuteUpdate("INSERT INTO Categories (Categorie) VALUES ('Food'), ('Car')");
        annual.ExecuteUpdate("INSERT INTO ComptesCourants (Compte, RANK, Type) VALUES ('Livret', 2, 'Savings'), "
                             "('Joint', 3, 'Checking')");
        annual.ExecuteUpdate("INSERT INTO TousLesComptes (Compte, Type, Rank) VALUES ('Livret', 'Savings', 2), "
                             "('Joint', 'Checking', 3)");
        annual.ExecuteUpdate("INSERT INTO MouvementsType (Tier, Instrument, Categorie, Banque) VALUES "
                             "('Baker', 'Check', 'Food', '')");
        annual.ExecuteUpdate("INSERT INTO Banks (Name) VALUES ('Banque Alpha'), ('Banque Beta')");
        for (const char* tier : {"Garage", "Baker", "Grocer"})
            ExecuteMovementInsert(annual, BuildMouvementInsert("Mouvements", NextOrdinal(general), "Courant",
                                                               "2026-08-01", "2026-08-01", "Check", tier, "D",
                                                               Money(4000), "Food", "", "", 0, "", ""));
        ExecuteMovementInsert(annual, BuildMouvementInsert("MouvementsEnAttente", NextOrdinal(general), "Courant",
                                                           "2027-01-05", "2027-01-05", "Check", "Landlord", "D",
                                                           Money(80000), "Food", "", "", 0, "", ""));
        annual.Close();
        general.Close();
        StartAgainShown();
    }

    void TearDown() override
    {
        SeededBookTest::TearDown();
        interface.locale.reset();
        scopeLanguage.reset();
    }

    // Tab round the window: every picker the keyboard passes through keeps what it had chosen and
    // announces no choice. Then, where asked, Down in each list reached with nothing chosen.
    void CheckPickers(wxWindow& window, bool downInLists)
    {
        std::vector<wxWindow*> pickers;
        CollectPickers(&window, pickers);
        std::map<wxWindow*, wxString> before;
        for (wxWindow* picker : pickers)
            before[picker] = ChoiceOf(picker);
        std::set<wxWindow*> reached;
        {
            ChoiceEvents events(pickers);
            // Twice round the window at most: each control takes the keyboard once a round.
            const int presses = 2 * static_cast<int>(CountControls(&window)) + 4;
            for (int press = 0; press < presses && !HasFailure(); ++press) {
                wxWindow* was = wxWindow::FindFocus();
                ASSERT_TRUE(PressRealKey(WXK_TAB));
                WaitFor([&] { return wxWindow::FindFocus() != was; }, 1000);
                if (getenv("KC_DEBUG")) fprintf(stderr, "tab -> %s\n", wxWindow::FindFocus() ? (const char*)NameOf(wxWindow::FindFocus()).utf8_str() : "none");
                for (wxWindow* picker : pickers)
                    if (HasKeyboard(picker))
                        reached.insert(picker);
            }
            EXPECT_EQ(events.seen, std::vector<wxString>{}) << "a picker entered by Tab announced a choice";
        }
        for (wxWindow* picker : reached)
            EXPECT_EQ(ChoiceOf(picker), before[picker]) << NameOf(picker) << " chose as Tab passed";
        EXPECT_FALSE(reached.empty()) << "Tab reached no list or picker";
        if (!downInLists)
            return;
        for (wxWindow* picker : pickers) {
            if (!IsList(picker) || reached.count(picker) == 0 || !before[picker].empty() || !picker->IsEnabled() ||
                !picker->IsShownOnScreen())
                continue;
            SCOPED_TRACE(NameOf(picker));
            for (int press = 0; press < 2 * static_cast<int>(CountControls(&window)) && !HasKeyboard(picker); ++press)
                ASSERT_TRUE(PressRealKey(WXK_TAB));
            ASSERT_TRUE(WaitFor([&] { return HasKeyboard(picker); }));
            ASSERT_TRUE(PressRealKey(WXK_DOWN));
            if (getenv("KC_DEBUG")) { WaitFor([]{return false;}, 500); fprintf(stderr, "focus %s choice '%s'\n", (const char*)NameOf(wxWindow::FindFocus()).utf8_str(), (const char*)ChoiceOf(picker).utf8_str()); }
            EXPECT_TRUE(WaitFor([&] { return ChoiceOf(picker) == "0 "; })) << "Down chose " << ChoiceOf(picker);
        }
    }

    static size_t CountControls(wxWindow* parent)
    {
        size_t count = 0;
        for (wxWindow* child : parent->GetChildren())
            if (!child->IsTopLevel())
                count += 1 + CountControls(child);
        return count;
    }

    FixedToday today{wxDateTime(20, wxDateTime::Aug, 2026)};
    std::optional<InterfaceLanguageScope> scopeLanguage;
    InterfaceLanguage interface;
};

// The entry with a day picked, so that its names and lists take the keyboard.
void OpenEntry(const Inside& inside, Accounts* frame)
{
    WhenShown<MouvementCC> entry(
        [&](MouvementCC& dialog) {
            ASSERT_TRUE(PickCalendarDate(dialog.m_calendar, wxDateTime(20, wxDateTime::Aug, 2026)));
            ASSERT_TRUE(WaitFor([&] { return dialog.m_mostUsedList->IsEnabled(); }));
            inside(dialog);
        },
        [](MouvementCC& dialog) { return dialog.SetUpDone(); }, wxID_CANCEL);
    EXPECT_TRUE(PressButton(frame->FindWindow(Accounts::ID_NEW_TRANSACTION_BUTTON)));
    EXPECT_TRUE(WaitFor([&] { return entry.Acted(); })) << "not shown";
}

// The detail-line dialog of a composite, from the entry's composite button.
void OpenCompositeLine(const Inside& inside, Accounts* frame)
{
    WhenShown<MouvementCC> entry(
        [&](MouvementCC& dialog) {
            WhenShown<CompositeAmount> composite(
                [&](CompositeAmount& lines) {
                    WhenShown<CompositeAmountItem> line([&](CompositeAmountItem& item) { inside(item); }, {},
                                                        wxID_CANCEL);
                    // A line is added once the composite has its reference and its direction.
                    ASSERT_TRUE(TypeInto(lines.m_referenceText, "Lot7"));
                    ASSERT_TRUE(ChooseRadioButton(lines.m_debitButton));
                    ASSERT_TRUE(PressButton(lines.m_addButton));
                    EXPECT_TRUE(WaitFor([&] { return line.Acted(); })) << "no line dialog";
                },
                {}, wxID_CANCEL);
            ASSERT_TRUE(PressButton(dialog.m_compositeButton));
            EXPECT_TRUE(WaitFor([&] { return composite.Acted(); })) << "no composite dialog";
        },
        [](MouvementCC& dialog) { return dialog.SetUpDone(); }, wxID_CANCEL);
    EXPECT_TRUE(PressButton(frame->FindWindow(Accounts::ID_NEW_TRANSACTION_BUTTON)));
    EXPECT_TRUE(WaitFor([&] { return entry.Acted(); })) << "not shown";
}

const Language kLanguages[] = {{"English", "C", wxLANGUAGE_ENGLISH}, {"French", "fr_FR.UTF-8", wxLANGUAGE_FRENCH}};

std::vector<Place> Places()
{
    using T = PickersByTab;
    return {
        {"main_window", [](T& test, const Inside& inside) { inside(*test.Frame()); }, true},
        {"entry", [](T& test, const Inside& inside) { OpenEntry(inside, test.Frame()); }, true},
        {"composite_line", [](T& test, const Inside& inside) { OpenCompositeLine(inside, test.Frame()); }, true},
        {"account_picker", T::ByButton<ChoixCompte>(Accounts::ID_ACCOUNT_BUTTON), true},
        {"accounts", T::ByMenu<GestionComptes>(Accounts::ID_MANAGE_ACCOUNTS), true},
        {"most_frequent_third_parties", T::ByMenu<MostFrequentThirdParties>(Accounts::ID_MOST_FREQUENT_THIRD_PARTIES),
         true},
        {"third_parties", T::ByMenu<GestionTiers>(Accounts::ID_THIRD_PARTIES), true},
        {"prototypes", T::ByMenu<GestionPrototypes>(Accounts::ID_TRANSACTION_PROTOTYPES), true},
        {"banks", T::ByMenu<Bank>(Accounts::ID_BANKS), true},
        {"instruments", T::ByMenu<Instruments>(Accounts::ID_INSTRUMENTS), true},
        {"categories", T::ByMenu<Categories>(Accounts::ID_CATEGORIES), false},
        {"preferences", T::ByMenu<Preferences>(Accounts::ID_PREFERENCES), false},
        {"account_groups", T::ByMenu<Composites>(Accounts::ID_ACCOUNT_GROUPS), true},
        {"pending_transactions", T::ByMenu<DetailDesOperations>(Accounts::ID_PENDING_TRANSACTIONS), false},
        {"report_by_category",
         T::ByMenu<ReportParameters>(Accounts::ID_REPORT_BY_CATEGORY, {},
                                     [](ReportParameters& choice) {
                                         // The account and category lists show once asked for.
                                         EXPECT_TRUE(ChooseRadioButton(choice.m_selectedAccount));
                                         EXPECT_TRUE(ChooseRadioButton(choice.m_selectedCategory));
                                     }),
         false},
        {"query", T::ByButton<Interro>(Accounts::ID_QUERY_BUTTON, [](Interro& query) { return query.m_resultList; }),
         false},
    };
}

std::vector<Case> Cases()
{
    std::vector<Case> cases;
    for (const Language& language : kLanguages)
        for (const Place& place : Places())
            cases.push_back({language, place});
    return cases;
}

TEST_P(PickersByTab, ChooseNothingAsTabPasses)
{
    const Place& place = GetParam().place;
    bool checked = false;
    place.open(*this, [&](wxWindow& window) {
        CheckPickers(window, place.downInLists);
        checked = true;
    });
    EXPECT_TRUE(checked);
}

INSTANTIATE_TEST_SUITE_P(UnderWindowManager, PickersByTab, ::testing::ValuesIn(Cases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                             return std::string(info.param.place.name) + "_" + info.param.language.name;
                         });

} // namespace
