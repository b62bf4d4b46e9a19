// Every list and picker a person reaches by Tab, from a first start in English and in French: the
// keyboard passes through each and chooses nothing, in a list where nothing is chosen the first Down
// chooses the first row, Space on a calendar takes its lit day, and a list's row menu opens at the
// row, whether a click or a key opens it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

#include <wx/calctrl.h>
#include <wx/checklst.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/display.h>
#include <wx/eventfilter.h>
#include <wx/generic/calctrlg.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>
#include <wx/wxsqlite3.h>

#include "actions/DetailDesOperations.h"
#include "app/Accounts.h"
#include "entry/CompositeAmount.h"
#include "entry/CompositeAmountItem.h"
#include "entry/GestionPrototypes.h"
#include "entry/MouvementCC.h"
#include "queries/Date.h"
#include "queries/Interro.h"
#include "refdata/Bank.h"
#include "refdata/Categories.h"
#include "refdata/Composites.h"
#include "refdata/GestionComptes.h"
#include "refdata/GestionTiers.h"
#include "refdata/Instruments.h"
#include "refdata/MostFrequentThirdParties.h"
#include "reports/ReportParameters.h"
#include "securities/MouvementCT.h"
#include "settings/Preferences.h"
#include "store/movement_rows.h"
#include "store/text_dates.h"
#include "support/CompositeParts.h"
#include "support/WindowParts.h"
#include "support/EntryDialogParts.h"
#include "support/FixedToday.h"
#include "support/LanguageBookTest.h"
#include "support/KeyboardFocus.h"
#include "support/ModalWatch.h"
#include "support/RealInput.h"
#include "support/SeededBookTest.h"
#include "support/WaitFor.h"
#include "support/ModalDriver.h"
#include "support/StocksEntryParts.h"
#include "support/TextFit.h"
#include "support/WindowShot.h"
#include "support/ReportChoiceParts.h"
#include "view/ListMenu.h"
#include "view/TransactionListCtrl.h"
#include "view/ChoixCompte.h"
#include "view/ChoixDate.h"
#include "support/DatePicker.h"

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

// The pickers of the window, a picker's own inner controls left out.
void CollectPickers(wxWindow* parent, std::vector<wxWindow*>& pickers)
{
    // Each control comes before its own: a picker's inner ones follow it.
    for (wxWindow* part : PartsUnder(parent))
        if (IsPicker(part) && (pickers.empty() || !pickers.back()->IsDescendant(part)))
            pickers.push_back(part);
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

using Inside = std::function<void(wxWindow&)>;
class BookForKeys;
// Opens a window as a person does and runs the check inside it while it is shown.
using Opener = std::function<void(BookForKeys&, const Inside&)>;

struct Place {
    const char* name;
    Opener open;
    // Down in each list entered with nothing chosen: the first row chosen, and nothing else follows.
    bool downInLists;
};

struct Case {
    BookLanguage language;
    Place place;
};

// A book from a first start, in the language of the case, with names, accounts and rows to choose.
class BookForKeys : public LanguageBookTest {
public:
    Accounts* Frame() const { return frame; }

    // A window opened by the frame's menu item, checked inside its own modal loop once ready, after
    // what a person does first to show its lists.
    template <class T>
    static Opener ByMenu(int item, std::function<bool(T&)> ready = {}, std::function<void(T&)> first = {})
    {
        return [item, ready, first](BookForKeys& test, const Inside& inside) {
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
        return [button, ready](BookForKeys& test, const Inside& inside) {
            WhenShown<T> shown([&](T& window) { inside(window); }, ready, wxID_CANCEL);
            EXPECT_TRUE(PressButton(PartOf(test.Frame(), button)));
            EXPECT_TRUE(WaitFor([&] { return shown.Acted(); })) << "not shown";
        };
    }

protected:
    void StartIn(const BookLanguage& language)
    {
        LanguageBookTest::StartIn(language, [this](wxSQLite3Database& annual, wxSQLite3Database& general) {
            annual.ExecuteUpdate("INSERT INTO Categories (Categorie) VALUES ('Food'), ('Car')");
            annual.ExecuteUpdate("INSERT INTO ComptesCourants (Compte, RANK, Type) VALUES ('Livret', 2, 'Savings'), "
                                 "('Joint', 3, 'Checking')");
            annual.ExecuteUpdate("INSERT INTO TousLesComptes (Compte, Type, Rank) VALUES ('Livret', 'Savings', 2), "
                                 "('Joint', 'Checking', 3), ('Bourse', 'Stocks', 4)");
            annual.ExecuteUpdate("INSERT INTO ComptesTitres (Compte, Type, Modifiable, CompteAssocie, Rank) VALUES "
                                 "('Bourse', 'Stocks', 'Y', 'Courant', 4)");
            annual.ExecuteUpdate("INSERT INTO MouvementsType (Tier, Instrument, Categorie, Banque) VALUES "
                                 "('Baker', 'Check', 'Food', '')");
            annual.ExecuteUpdate("INSERT INTO Banks (Name) VALUES ('Banque Alpha'), ('Banque Beta')");
            SeedMovements(annual, general,
                          {{"Garage", {"Courant", "2026-08-01", "D", "4000", "Garage", "Food", "", "", "", ""}},
                           {"Baker", {"Courant", "2026-08-01", "D", "4000", "Baker", "Food", "", "", "", ""}},
                           {"Grocer", {"Courant", "2026-08-01", "D", "4000", "Grocer", "Food", "", "", "", ""}},
                           {"Landlord",
                            {"Courant", "2027-01-05", "D", "80000", "Landlord", "Food", "", "", "", "", "Check",
                             "MouvementsEnAttente"}}});
        });
    }

    FixedToday today{wxDateTime(20, wxDateTime::Aug, 2026)};
    // Notes such as the empty stocks account's are read and acknowledged.
    MessageAnswers notes;
};

class PickersByTab : public BookForKeys, public ::testing::WithParamInterface<Case> {
protected:
    void SetUp() override { StartIn(GetParam().language); }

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
                // The program has received the key once it is back; where it moved the keyboard is
                // then known, and a Tab that leaves it where it was is not waited on.
                ASSERT_TRUE(PressRealKey(WXK_TAB));
                ProcessPendingEvents();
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
            EXPECT_TRUE(WaitFor([&] { return ChoiceOf(picker) == "0 "; })) << "Down chose " << ChoiceOf(picker);
        }
    }

    static size_t CountControls(wxWindow* parent) { return PartsUnder(parent).size(); }
};

// The entry, with a day picked first when asked, so that its names and lists take the keyboard.
void OpenEntry(const Inside& inside, Accounts* frame, bool dayFirst = true)
{
    WhenShown<MouvementCC> entry(
        [&](MouvementCC& dialog) {
            if (dayFirst) {
                ASSERT_TRUE(PickCalendarDate(EntryParts(dialog).Calendar(), wxDateTime(20, wxDateTime::Aug, 2026)));
                ASSERT_TRUE(WaitFor([&] { return EntryParts(dialog).MostUsedList()->IsEnabled(); }));
            }
            inside(dialog);
        },
        [](MouvementCC& dialog) { return dialog.SetUpDone(); }, wxID_CANCEL);
    EXPECT_TRUE(PressButton(PartOf(frame, Accounts::ID_NEW_TRANSACTION_BUTTON)));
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
                    const CompositeParts parts(&lines);
                    ASSERT_TRUE(TypeInto(parts.reference, "Lot7"));
                    ASSERT_TRUE(ChooseRadioButton(parts.debit));
                    ASSERT_TRUE(PressButton(parts.add));
                    EXPECT_TRUE(WaitFor([&] { return line.Acted(); })) << "no line dialog";
                },
                {}, wxID_CANCEL);
            ASSERT_TRUE(PressButton(EntryParts(dialog).CompositeButton()));
            EXPECT_TRUE(WaitFor([&] { return composite.Acted(); })) << "no composite dialog";
        },
        [](MouvementCC& dialog) { return dialog.SetUpDone(); }, wxID_CANCEL);
    EXPECT_TRUE(PressButton(PartOf(frame, Accounts::ID_NEW_TRANSACTION_BUTTON)));
    EXPECT_TRUE(WaitFor([&] { return entry.Acted(); })) << "not shown";
}


std::vector<Place> Places()
{
    using T = BookForKeys;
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
                                         EXPECT_TRUE(ChooseRadioButton(ReportChoiceParts(choice).SelectedAccount()));
                                         EXPECT_TRUE(ChooseRadioButton(ReportChoiceParts(choice).SelectedCategory()));
                                     }),
         false},
        {"query", T::ByButton<Interro>(Accounts::ID_QUERY_BUTTON, [](Interro& query) { return PartOf<TransactionListCtrl>(&query, Interro::ID_RESULTS); }),
         false},
    };
}

std::vector<Case> Cases()
{
    std::vector<Case> cases;
    for (const BookLanguage& language : kBookLanguages)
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

// A calendar of the program, where it is opened, and what shows that its day was taken.
struct CalendarPlace {
    const char* name;
    Opener open;
    std::function<wxGenericCalendarCtrl*(wxWindow&)> calendar;
    std::function<bool(wxWindow&)> taken;
};

struct CalendarCase {
    BookLanguage language;
    CalendarPlace place;
};

std::vector<CalendarPlace> CalendarPlaces()
{
    using T = BookForKeys;
    return {
        {"entry", [](T& test, const Inside& inside) { OpenEntry(inside, test.Frame(), false); },
         [](wxWindow& w) { return EntryParts(dynamic_cast<MouvementCC&>(w)).Calendar(); },
         [](wxWindow& w) {
             auto& entry = dynamic_cast<MouvementCC&>(w);
             return entry.Result().operationDate == CivilDateOf(EntryParts(entry).Calendar()->GetDate()) &&
                    EntryParts(entry).ThirdPartyText()->IsEnabled();
         }},
        {"composite_line", [](T& test, const Inside& inside) { OpenCompositeLine(inside, test.Frame()); },
         [](wxWindow& w) { return CompositeLineParts(&w).calendar; },
         [](wxWindow& w) {
             const CompositeLineParts line(&w);
             return line.dateText->GetValue() == line.calendar->GetDate().Format("%d-%m-%Y");
         }},
        {"securities_entry",
         [](T& test, const Inside& inside) {
             test.Frame()->DisplayChosenAccount("Bourse");
             ASSERT_TRUE(WaitFor([&] { return test.Frame()->Display().CurrentAccount() == "Bourse"; }));
             T::ByButton<MouvementCT>(Accounts::ID_NEW_TRANSACTION_BUTTON)(test, inside);
         },
         [](wxWindow& w) { return StocksEntryParts(w).Calendar(); },
         [](wxWindow& w) {
             auto& entry = dynamic_cast<MouvementCT&>(w);
             return entry.Result().row.operationDate.Stored() == StocksEntryParts(entry).Calendar()->GetDate().FormatISODate();
         }},
        {"query_from_date",
         [](T& test, const Inside& inside) {
             T::ByButton<Interro>(Accounts::ID_QUERY_BUTTON, [](Interro& query) { return PartOf<TransactionListCtrl>(&query, Interro::ID_RESULTS); })(
                 test, [&](wxWindow& w) {
                     WhenShown<Date> picker([&](Date& date) { inside(date); }, {}, wxID_CANCEL);
                     ASSERT_TRUE(PressButton(PartOf(&w, Interro::ID_FROM)));
                     EXPECT_TRUE(WaitFor([&] { return picker.Acted(); })) << "no date picker";
                 });
         },
         [](wxWindow& w) { return PickerCalendar(dynamic_cast<Date&>(w)); },
         [](wxWindow& w) { return PickerButton(dynamic_cast<Date&>(w), wxID_OK)->IsEnabled(); }},
        {"totals_to_date",
         [](T&, const Inside& inside) {
             ChoixDate dialog(nullptr, 10152, wxEmptyString, wxDefaultPosition, wxSize(400, 300));
             ChoixDateDTX record;
             record.prompt = wxGetTranslation("Last included date");
             dialog.SetRecord(record);
             RunModal(dialog, [&] {
                 inside(dialog);
                 if (dialog.IsModal())
                     dialog.EndModal(wxID_CANCEL);
             });
         },
         [](wxWindow& w) { return PickerCalendar(dynamic_cast<ChoixDate&>(w)); },
         [](wxWindow& w) { return PickerButton(dynamic_cast<ChoixDate&>(w), wxID_OK)->IsEnabled(); }},
    };
}

std::vector<CalendarCase> CalendarCases()
{
    std::vector<CalendarCase> cases;
    for (const BookLanguage& language : kBookLanguages)
        for (const CalendarPlace& place : CalendarPlaces())
            cases.push_back({language, place});
    return cases;
}

class CalendarsBySpace : public BookForKeys, public ::testing::WithParamInterface<CalendarCase> {
protected:
    void SetUp() override { StartIn(GetParam().language); }
};

// Each calendar opens with a day lit: Space takes that day, as a click on it does.
TEST_P(CalendarsBySpace, TakeTheLitDay)
{
    const CalendarPlace& place = GetParam().place;
    bool taken = false;
    place.open(*this, [&](wxWindow& window) {
        wxGenericCalendarCtrl* calendar = place.calendar(window);
        const wxDateTime lit = calendar->GetDate();
        for (int press = 0; press < 60 && !HasKeyboard(calendar); ++press)
            ASSERT_TRUE(PressRealKey(WXK_TAB));
        ASSERT_TRUE(WaitFor([&] { return HasKeyboard(calendar); }));
        ASSERT_TRUE(PressRealKey(WXK_SPACE));
        taken = WaitFor([&] { return place.taken(window); });
        EXPECT_TRUE(calendar->GetDate().IsSameDate(lit)) << "Space moved the calendar";
    });
    EXPECT_TRUE(taken) << "Space did not take the lit day";
}

// Each calendar, once its window is shown and framed, has the room its days need in the window's
// font (the room given against the room asked for: a width fixed before the font cut the last
// column), lies within its window, and leaves the window's texts whole. A calendar that chooses
// its month and year in a list and a field above the days counts their room with its own.
TEST_P(CalendarsBySpace, StandWholeInTheirWindow)
{
    const CalendarPlace& place = GetParam().place;
    bool seen = false;
    place.open(*this, [&](wxWindow& window) {
        wxGenericCalendarCtrl* calendar = place.calendar(window);
        ASSERT_TRUE(WaitFor([&] { return calendar->IsShownOnScreen(); }));
        ProcessPendingEvents();
        seen = true;
        SaveWindowPng(&window, wxString("calendar_whole_") + place.name + "_" + GetParam().language.name);
        // The days' own window (the control's position names the top of its month list).
        wxRect given(calendar->GetParent()->ScreenToClient(calendar->GetScreenPosition()), calendar->GetSize());
        for (wxControl* header : {calendar->GetMonthControl(), calendar->GetYearControl()})
            if (header != nullptr && header->IsShown() && header->GetParent() == calendar->GetParent())
                given.Union(header->GetRect());
        const wxSize needs = calendar->GetBestSize();
        EXPECT_GE(given.width, needs.x) << "width given, width needed";
        EXPECT_GE(given.height, needs.y) << "height given, height needed";
        EXPECT_TRUE(wxRect(calendar->GetParent()->GetClientSize()).Contains(given))
            << "at " << given.x << "," << given.y << " " << given.width << "x" << given.height;
        std::vector<wxString> cut;
        WaitFor([&] { cut = TextsCut(&window); return cut.empty(); });
        wxString cuts;
        for (const wxString& text : cut)
            cuts += text + "\n";
        EXPECT_TRUE(cuts.empty()) << cuts.utf8_string();
    });
    EXPECT_TRUE(seen);
}

INSTANTIATE_TEST_SUITE_P(UnderWindowManager, CalendarsBySpace, ::testing::ValuesIn(CalendarCases()),
                         [](const ::testing::TestParamInfo<CalendarCase>& info) {
                             return std::string(info.param.place.name) + "_" + info.param.language.name;
                         });


// A list with a row menu: opened as a person does, two of its rows chosen by clicks, the second
// one's click point handed on.
struct MenuList {
    const char* name;
    std::function<void(BookForKeys&, const std::function<void(TransactionListCtrl*, long row, wxPoint clicked)>&)> open;
};

// How the row menu is asked for.
struct MenuWay {
    const char* name;
    int key; // 0: a right click on the row
    int modifiers;
};

struct MenuCase {
    BookLanguage language;
    MenuList list;
    MenuWay way;
};

// Clicks the row a little past the first column, where a click chooses it; the second row with Ctrl.
wxPoint ChooseRow(TransactionListCtrl* list, long row, bool adding)
{
    const int x = list->GetColumnWidth(0) + 5;
    wxUIActionSimulator keys;
    if (adding)
        keys.KeyDown(WXK_CONTROL);
    EXPECT_TRUE(ClickListRowAt(list, row, x));
    if (adding)
        keys.KeyUp(WXK_CONTROL);
    EXPECT_TRUE(WaitFor([&] { return list->GetItemState(row, wxLIST_STATE_SELECTED) != 0; }));
    return wxGetMousePosition();
}

long FirstRowOf(TransactionListCtrl* list, const wxString& thirdParty)
{
    for (long row = 0; row < list->GetItemCount(); ++row)
        if (list->GetItemText(row, kThirdPartyColumn) == thirdParty)
            return row;
    return -1;
}

std::vector<MenuList> MenuLists()
{
    return {
        {"transactions",
         [](BookForKeys& test, const auto& act) {
             TransactionListCtrl* list = test.Frame()->Display().TransactionList();
             const long row = FirstRowOf(list, "Baker");
             ASSERT_GE(row, 0);
             act(list, row, ChooseRow(list, row, false));
         }},
        {"query_results",
         [](BookForKeys& test, const auto& act) {
             BookForKeys::ByButton<Interro>(Accounts::ID_QUERY_BUTTON, [](Interro& query) { return PartOf<TransactionListCtrl>(&query, Interro::ID_RESULTS); })(
                 test, [&](wxWindow& window) {
                     auto& query = dynamic_cast<Interro&>(window);
                     // Every row was paid by check: the instrument is the query's one criterion.
                     const int check = PartOf<wxListBox>(&query, Interro::ID_INSTRUMENTS)->FindString(wxGetTranslation("Check"));
                     ASSERT_NE(check, wxNOT_FOUND);
                     ASSERT_TRUE(ChooseListBoxItem(PartOf<wxListBox>(&query, Interro::ID_INSTRUMENTS), check));
                     ASSERT_TRUE(PressButton(PartOf(&query, wxID_OK)));
                     TransactionListCtrl* list = PartOf<TransactionListCtrl>(&query, Interro::ID_RESULTS);
                     ASSERT_TRUE(WaitFor([&] { return list->GetItemCount() >= 3; }));
                     // The menu totals several rows: two are chosen.
                     const long first = FirstRowOf(list, "Garage"), second = FirstRowOf(list, "Baker");
                     ASSERT_TRUE(first >= 0 && second >= 0);
                     ChooseRow(list, first, false);
                     act(list, second, ChooseRow(list, second, true));
                 });
         }},
    };
}

const MenuWay kMenuWays[] = {{"right_click", 0, wxMOD_NONE}, {"shift_f10", WXK_F10, wxMOD_SHIFT}, {"menu_key", WXK_MENU, wxMOD_NONE}};

std::vector<MenuCase> MenuCases()
{
    std::vector<MenuCase> cases;
    for (const BookLanguage& language : kBookLanguages)
        for (const MenuList& list : MenuLists())
            for (const MenuWay& way : kMenuWays)
                cases.push_back({language, list, way});
    return cases;
}

class RowMenus : public BookForKeys, public ::testing::WithParamInterface<MenuCase> {
protected:
    void SetUp() override { StartIn(GetParam().language); }
};

// The menu opens on the row it acts on: at the point clicked, or at the row the keys stand on,
// never wherever the pointer rests.
TEST_P(RowMenus, OpenAtTheRow)
{
    const MenuCase& c = GetParam();
    std::optional<wxPoint> shownAt;
    const ListMenuPresenter previous = SetListMenuPresenter([&](wxWindow* owner, wxMenu&, const wxPoint& at) {
        shownAt = at == wxDefaultPosition ? wxPoint(-1, -1) : owner->ClientToScreen(at);
    });
    c.list.open(*this, [&](TransactionListCtrl* list, long row, wxPoint clicked) {
        wxRect rect;
        ASSERT_TRUE(list->GetItemRect(row, rect));
        if (c.way.key == 0) {
            ASSERT_TRUE(ClickListRowAt(list, row, list->GetColumnWidth(0) + 5, wxMOUSE_BTN_RIGHT));
            clicked = wxGetMousePosition();
        } else {
            // The pointer goes away from the list: the menu must not follow it.
            const wxRect screen = wxDisplay(0u).GetGeometry();
            ASSERT_TRUE(wxUIActionSimulator().MouseMove(screen.GetBottomRight() - wxPoint(5, 5)));
            ASSERT_TRUE(PressRealKey(c.way.key, c.way.modifiers));
        }
        ASSERT_TRUE(WaitFor([&] { return shownAt.has_value(); })) << "no menu";
        const wxRect listOnScreen = list->GetScreenRect();
        EXPECT_TRUE(listOnScreen.Contains(*shownAt)) << shownAt->x << "," << shownAt->y;
        // On the row clicked: within its half-height of the point where the row was clicked.
        EXPECT_LE(std::abs(shownAt->y - clicked.y), rect.height / 2 + 1) << shownAt->y << " for " << clicked.y;
    });
    SetListMenuPresenter(previous);
    EXPECT_TRUE(shownAt.has_value());
}

INSTANTIATE_TEST_SUITE_P(UnderWindowManager, RowMenus, ::testing::ValuesIn(MenuCases()),
                         [](const ::testing::TestParamInfo<MenuCase>& info) {
                             return std::string(info.param.list.name) + "_" + info.param.way.name + "_" +
                                    info.param.language.name;
                         });

} // namespace
