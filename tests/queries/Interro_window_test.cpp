// The query dialog as a person uses it: the lists a moment after opening, the periods, accounts and
// their instruments, groups, the amount box, similar third parties and the two dates. The tests find
// its controls as a person does and read what it shows, or the criteria its OK leaves.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include <wx/calctrl.h>
#include <wx/filefn.h>
#include <wx/generic/calctrlg.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/testing.h>
#include <wx/uiaction.h>
#include <wx/wxsqlite3.h>

#include "app/FeatureWindowOpener.h"
#include "app/interface_language.h"
#include "queries/Date.h"
#include "queries/Interro.h"
#include "queries/SimilarThirdParties.h"
#include "support/SimilarNamesParts.h"
#include "queries/query_rules.h"
#include "refdata/Composites.h"
#include "store/exercise_folder.h"
#include "support/KeyboardFocus.h"
#include "support/MessageBoxes.h"
#include "support/ModalDriver.h"
#include "support/ModalWatch.h"
#include "support/QueryDialogParts.h"
#include "support/RealInput.h"
#include "support/TextFit.h"
#include "support/WaitFor.h"
#include "support/WindowParts.h"
#include "support/WindowShot.h"
#include "support/temp_folder.h"
#include "support/seed_movements.h"
#include "support/values.h"
#include "view/FolderPrompt.h"
#include "view/ListColumnFit.h"
#include "view/ScreenMetrics.h"
#include "view/TransactionListCtrl.h"
#include "view/frame_tables.h"

namespace {

// Drives the query dialog with real key presses and clicks on bases made for the purpose, then
// checks what it shows and the criteria it holds. The helpers here act on one control and report a
// failure themselves. The InterroWindow fixture writes a folder of yearly bases and fills record_,
// which a test may change before it calls Run. Run shows a new dialog, waits for its lists and
// calls the test's function inside the modal loop. What that function sees is copied into locals,
// because the dialog is gone by the time Run returns.
void PressIn(wxWindow* window, int id)
{
    EXPECT_TRUE(PressButton(PartOf(window, id)));
}

// The text must match in full and in case. A missing text ends this helper alone: the caller goes
// on, with the failure recorded.
void SelectInList(wxListBox* list, const wxString& text)
{
    const int index = list->FindString(text, true);
    ASSERT_NE(index, wxNOT_FOUND) << text;
    EXPECT_TRUE(ChooseListBoxItem(list, index));
}

void TickBox(wxCheckBox* box, bool on)
{
    EXPECT_TRUE(TickCheckBox(box, on));
}

void ChooseRadio(wxRadioButton* radio)
{
    EXPECT_TRUE(ChooseRadioButton(radio));
}

// The text takes the place of what the field held, so an empty text clears it, as the amount test
// does.
void Type(wxWindow* field, const wxString& text)
{
    EXPECT_TRUE(TypeInto(field, text));
}

// A real click on the item of the tree's first level with that label.
void PickTopItem(wxTreeCtrl* tree, const wxString& label)
{
    EXPECT_TRUE(PickTreeItem(tree, QueryDialogParts::TopItem(tree, label)));
}

// OK pressed on conditions that no row meets: the criteria the dialog then holds.
QueryCriteria CriteriaOfAnEmptyRun(Interro& dialog)
{
    // The box is part of the expectation: a run that finds rows shows none and fails here. The
    // dialog stays open after it, so a test can change a condition and call this again.
    wxTEST_DIALOG(PressIn(&dialog, wxID_OK), wxExpectModal<wxMessageDialog>(wxOK).Describe("no data"));
    return dialog.Criteria();
}

// Picks a day in the date dialog the button opens, by keys in its calendar, and accepts it; the
// calendar's range is kept where asked.
void PickDate(Interro& dialog, int button, const wxDateTime& day, wxDateTime* lower = nullptr,
              wxDateTime* upper = nullptr)
{
    // Set up before the button is pressed, because the press opens a modal dialog and control
    // comes back only once that dialog is closed.
    WhenOnScreen<Date> pick([&](Date& picker) {
        auto* calendar = PartOf<wxGenericCalendarCtrl>(&picker, Date::ID_CALENDAR);
        ASSERT_NE(calendar, nullptr);
        // Read before a day is picked, and only when both ends are asked for.
        if (lower && upper)
            calendar->GetDateRange(lower, upper);
        EXPECT_TRUE(PickCalendarDate(calendar, day));
        PressIn(&picker, wxID_OK);
    });
    PressIn(&dialog, button);
    EXPECT_TRUE(pick.Done());
}

// Twelve yearly bases, 2010 to 2021, with the last as the displayed exercise. Nearly everything is
// written into that one; the first holds a third party of its own, so a test can tell which bases
// a list was filled from. annual_ plays the program's own connection to the displayed base and
// stays open throughout a test.
class InterroWindow : public ::testing::Test {
protected:
    InterroWindow() : folder_(12)
    {
        displayed_ = folder_.exercises.back(); // 2021
        const wxString first = folder_.exercises[0];
        // Three names close to one another, which the similar names dialog offers together, and
        // one apart from them.
        ExerciseFolder::Run(displayed_, "INSERT INTO Tiers (Tier) VALUES ('Alba'),('Albani'),('Albano'),('Bakery')");
        ExerciseFolder::Run(displayed_, "INSERT INTO ComptesCourants (Compte) VALUES ('Bank'),('Pro Bank')");
        // The two accounts differ in type, which is what changes the instruments offered when Pro
        // Bank is chosen.
        ExerciseFolder::Run(displayed_, "INSERT INTO TousLesComptes (Compte, Type, Rank) VALUES "
                                        "('Bank','Checking',0),('Pro Bank','Checking Pro',1)");
        // The later of these dates ends the list of months at March.
        ExerciseFolder::Run(displayed_, "INSERT INTO Mouvements (Compte, DateOperation) VALUES "
                                        "('Bank','2021-02-11'),('Bank','2021-03-15')");
        ExerciseFolder::Run(displayed_, "INSERT INTO Categories VALUES ('Food'),('Food:Restaurant'),"
                                        "('Food:Take-away'),('Travel')");
        // A group's member is stored after the group's name and a colon, so the colon inside a
        // category is written as a point: Dining:Food.Restaurant stands for the category
        // Food:Restaurant in the group Dining.
        ExerciseFolder::Run(displayed_, "INSERT INTO CompositeCategories VALUES ('Dining'),"
                                        "('Dining:Food.Restaurant'),('Dining:Food.Take-away')");
        // This name is in the 2010 base alone: it must appear for that year and for all years, and
        // be absent for 2021.
        ExerciseFolder::Run(first, "INSERT INTO Tiers (Tier) VALUES ('Zeta Old')");
        files_ = folder_.files;
        files_.Sort();
        annual_.Open(displayed_, wxEmptyString, WXSQLITE_OPEN_READWRITE);
        // With All in front, a month's index in the list is its number: January is 1.
        months_.push_back("All");
        for (int m = 0; m < 12; ++m)
            months_.push_back(wxDateTime::GetEnglishMonthName(static_cast<wxDateTime::Month>(m)));
        kinds_ = wxArrayString();
        for (const char* kind : {"Categories", "Third parties", "Accounts", "Consolidated accounts"})
            kinds_.push_back(kind);

        record_.look.commaSeparator = true;
        // The record takes the addresses of the fixture's lists here and below. A test that points
        // it at arrays of its own must keep them alive until Run has returned.
        record_.lists.groupKindLabels = &kinds_;
        record_.exercise.exerciseLabel = "2021";
        record_.exercise.yearText = "2021";
        record_.exercise.startYear = record_.exercise.endYear = 2021;
        record_.exercise.monthStartOfExercise = 1;
        record_.exercise.monthEndOfExercise = 12;
        record_.lists.baseFiles = &files_;
        record_.exercise.basePrefix = folder_.File("Ravelund");
        record_.lists.monthNames = &months_;
        record_.lists.dbTermsEnglish = &english_;
        record_.lists.dbTermsLocal = &local_;
        wxArrayString checking;
        checking.push_back("Bank");
        // Worked out once, from the rows written above: Bank's 15 March 2021. Rows that a test
        // adds afterwards do not change it.
        record_.exercise.latestMonth = LatestTransactionMonth(annual_, checking);
    }

    // Runs the dialog; act runs once the lists are filled.
    int Run(const std::function<void(Interro&, const QueryDialogParts&)>& act)
    {
        Interro dialog(nullptr, "Query");
        dialog.SetRecord(record_, host_);
        const QueryDialogParts parts(dialog);
        // The result is the code the dialog ended with. When act leaves the dialog open it is
        // closed below with wxID_CANCEL, so only an act that ends the dialog itself gets its own
        // code back.
        return RunModal(dialog, [&] {
            // The lists fill from a timer once the dialog is on screen.
            WaitFor([&] { return parts.FilledIn() || !dialog.IsModal(); });
            act(dialog, parts);
            if (dialog.IsModal())
                dialog.EndModal(wxID_CANCEL);
        }, 30000);
    }

    // Transactions written into a closed base under the numbers given: the folder has no real general
    // base, and each number follows the rows the base holds already.
    static void SeedRows(const wxString& file, KeyedRows rows)
    {
        // A connection of its own, which ends when the function returns. For the displayed base,
        // annual_ remains open beside it.
        wxSQLite3Database base;
        base.Open(file, wxEmptyString, WXSQLITE_OPEN_READWRITE);
        SeedNumberedMovements(base, rows);
    }

    // Declared first and so destroyed last: the connection in annual_ is gone before the folder
    // that holds its file.
    ExerciseFolder folder_;
    wxString displayed_;
    wxArrayString files_;
    wxSQLite3Database annual_;
    wxArrayString months_;
    wxArrayString kinds_;
    // This list and local_ go in pairs by index: a stored English term and the text shown for it.
    // Both are empty unless a test fills them.
    wxArrayString english_;
    wxArrayString local_;
    FeatureWindowOpener windows_;
    // Holds pointers to two members declared above it, which therefore exist before it and outlive
    // it.
    QueryOnBase host_{&annual_, &windows_};
    // Filled by the constructor and read at each Run, so a change made by a test counts from its
    // next Run on.
    InterroDTX record_;
};

TEST_F(InterroWindow, ListsFillAfterOpeningWithMonthsUpToTheLatest)
{
    std::string months, thirdParties, accounts, label;
    int monthSelection = -1;
    bool okEnabled = true;
    wxSize size;
    Run([&](Interro& dialog, const QueryDialogParts& parts) {
        months = Joined(parts.PeriodList()->GetStrings());
        monthSelection = parts.PeriodList()->GetSelection();
        thirdParties = Joined(parts.ThirdPartyList()->GetStrings());
        accounts = Joined(parts.AccountList()->GetStrings());
        label = parts.PeriodBox()->GetLabel().utf8_string();
        okEnabled = parts.OkButton()->IsEnabled();
        SaveWindowPng(&dialog, "Interro_opened");
        size = dialog.GetSizer()->CalcMin();
    });
    EXPECT_EQ(months, "All|January|February|March");
    EXPECT_EQ(monthSelection, 0);
    // Zeta Old is absent: the dialog opens on the displayed exercise and lists that base's names
    // only.
    EXPECT_EQ(thirdParties, "Alba|Albani|Albano|Bakery");
    EXPECT_EQ(accounts, "All accounts|Bank|Pro Bank");
    EXPECT_EQ(label, "Year (Current: 2021)");
    // The lists are filled but nothing is asked for yet, so there is no query to run.
    EXPECT_FALSE(okEnabled);
    // The smallest size the layout needs must fit a 1280x1024 screen.
    EXPECT_LE(size.x, 1280);
    EXPECT_LE(size.y, 1024);
}

// A category taken back by a right click leaves the tree lighting nothing, and nothing chosen in
// it, once the loop is idle too; Down then starts from the top.
TEST_F(InterroWindow, ACategoryTakenBackLeavesTheTreeUnlit)
{
    wxTreeItemId afterRightClick, afterDown, food;
    Run([&](Interro&, const QueryDialogParts& parts) {
        wxTreeCtrl* tree = parts.CategoryTree();
        const wxTreeItemId travel = QueryDialogParts::TopItem(tree, "Travel");
        food = QueryDialogParts::TopItem(tree, "Food");
        ASSERT_TRUE(PickTreeItem(tree, travel));
        ASSERT_TRUE(RightClickTreeItem(tree, travel));
        // The idle time where the generic tree lights its root when nothing is lit.
        ProcessPendingEvents();
        afterRightClick = tree->GetSelection();
        ASSERT_TRUE(PressRealKey(WXK_DOWN));
        // The wait's result is not checked here: if Down lights nothing, the comparison with Food
        // after the run fails.
        WaitFor([&] { return tree->GetSelection().IsOk(); });
        afterDown = tree->GetSelection();
    });
    EXPECT_FALSE(afterRightClick.IsOk());
    EXPECT_TRUE(food.IsOk());
    // Food is the first category. A tree that still remembered Travel would have moved on from
    // there instead. The ids are only compared, since the tree no longer exists at this point.
    EXPECT_EQ(afterDown, food);
}

// The days of the period come from the date buttons: the fields that show them are no Tab stops.
TEST_F(InterroWindow, TheDaysShownAreNoTabStops)
{
    std::vector<wxTextCtrl*> shownOnly;
    std::vector<wxWindow*> met;
    wxString stuck;
    bool readable = false;
    Run([&](Interro& dialog, const QueryDialogParts&) {
        CollectShownOnly(&dialog, shownOnly);
        met = TabAround(stuck, 150);
        readable = !shownOnly.empty() && shownOnly.front()->IsShownOnScreen();
    });
    // One field for the first day and one for the last.
    EXPECT_EQ(shownOnly.size(), 2u);
    // An empty walk would let the loop below pass without having tested a single stop.
    ASSERT_FALSE(met.empty()) << "Tab stuck at " << stuck;
    // The controls are gone by now; their addresses are compared and not followed.
    for (wxTextCtrl* field : shownOnly)
        EXPECT_EQ(std::find(met.begin(), met.end(), field), met.end()) << "Tab stops on a day field";
    EXPECT_TRUE(readable);
}

TEST_F(InterroWindow, SelectAYearThenAllYears)
{
    std::string years, yearParties, allParties;
    bool listEnabled = true;
    Run([&](Interro&, const QueryDialogParts& parts) {
        // Select changes what the period list holds: the years of the bases in place of the
        // months.
        ChooseRadio(parts.SelectRadio());
        years = Joined(parts.PeriodList()->GetStrings());
        SelectInList(parts.PeriodList(), "2010");
        yearParties = Joined(parts.ThirdPartyList()->GetStrings());
        // All years leaves nothing to pick in the period list, which is therefore off, and the
        // third parties of the bases come together in one list.
        ChooseRadio(parts.AllYearsRadio());
        allParties = Joined(parts.ThirdPartyList()->GetStrings());
        listEnabled = parts.PeriodList()->IsEnabled();
    });
    EXPECT_EQ(years, "2010|2011|2012|2013|2014|2015|2016|2017|2018|2019|2020|2021");
    EXPECT_EQ(yearParties, "Zeta Old");
    EXPECT_EQ(allParties, "Alba|Albani|Albano|Bakery|Zeta Old");
    EXPECT_FALSE(listEnabled);
}

TEST_F(InterroWindow, NamesLongerThanTheScreenShareItAndScrollSideways)
{
    // Each name alone is wider than the screen; they live in the first exercise only.
    wxString longName;
    // The phrase has 37 characters with its final space, so six turns make a name of 222.
    while (longName.length() < 220)
        longName += "Association des amis du vieux moulin ";
    const wxString first = folder_.exercises[0];
    wxSQLite3Database base;
    base.Open(first, wxEmptyString, WXSQLITE_OPEN_READWRITE);
    // The same name serves as third party and as account, so both lists need the same width and an
    // even share can be checked.
    for (const char* sql : {"INSERT INTO Tiers (Tier) VALUES (?)", "INSERT INTO ComptesCourants (Compte) VALUES (?)",
                            "INSERT INTO TousLesComptes (Compte, Type, Rank) VALUES (?, 'Checking', 0)"}) {
        wxSQLite3Statement insert = base.PrepareStatement(sql);
        insert.Bind(1, longName);
        insert.ExecuteUpdate();
    }
    base.Close();

    wxRect area, dialogRect, clientRect, accountRect, thirdPartyRect, yearRect;
    int needed = 0, yearNeeded = 0;
    bool listed = false;
    Run([&](Interro& dialog, const QueryDialogParts& parts) {
        area = ScreenMetrics::WorkArea();
        // The names are in the 2010 base alone, so the lists become wide only after that year is
        // chosen, with the dialog already on screen.
        ChooseRadio(parts.SelectRadio());
        SelectInList(parts.PeriodList(), "2010");
        listed = parts.ThirdPartyList()->FindString(longName, true) != wxNOT_FOUND &&
                 parts.AccountList()->FindString(longName, true) != wxNOT_FOUND;
        needed = parts.ThirdPartyList()->GetTextExtent(longName).x;
        yearNeeded = parts.PeriodList()->GetTextExtent("2021").x;
        // Read once the toolkit has placed the widened lists.
        WaitFor([&] {
            dialogRect = dialog.GetScreenRect();
            // The client area is turned into screen coordinates, as the lists' rectangles are, so
            // that Contains compares like with like.
            clientRect = wxRect(dialog.GetClientAreaOrigin() + dialog.GetScreenPosition(), dialog.GetClientSize());
            accountRect = parts.AccountList()->GetScreenRect();
            thirdPartyRect = parts.ThirdPartyList()->GetScreenRect();
            yearRect = parts.PeriodList()->GetScreenRect();
            return area.Contains(dialogRect) && clientRect.Contains(thirdPartyRect) && accountRect.width > 150;
        });
    });
    ASSERT_TRUE(listed);
    EXPECT_TRUE(area.Contains(dialogRect)) << dialogRect.x << "," << dialogRect.y << " " << dialogRect.width << "x"
                                           << dialogRect.height;
    EXPECT_TRUE(clientRect.Contains(accountRect));
    EXPECT_TRUE(clientRect.Contains(thirdPartyRect));
    // Both long lists grew past the width they were made with, to an even share: neither shows its
    // name whole, it scrolls sideways; the short list of years beside them keeps its texts whole.
    EXPECT_GT(accountRect.width, 150);
    // One pixel of difference is allowed, as an odd width cannot be split evenly.
    EXPECT_LE(std::abs(accountRect.width - thirdPartyRect.width), 1);
    EXPECT_LT(thirdPartyRect.width, needed);
    EXPECT_GT(yearRect.width, yearNeeded);
}

TEST_F(InterroWindow, CheckingProAccountOffersItsInstruments)
{
    std::string before, after;
    wxString shown;
    QueryCriteria criteria;
    Run([&](Interro& dialog, const QueryDialogParts& parts) {
        before = Joined(parts.InstrumentList()->GetStrings());
        SelectInList(parts.AccountList(), "Pro Bank");
        after = Joined(parts.InstrumentList()->GetStrings());
        shown = parts.AccountList()->GetStringSelection();
        // An account alone is no query: a note makes one, which keeps the account as chosen.
        Type(parts.NoteText(), "gift");
        criteria = CriteriaOfAnEmptyRun(dialog);
    });
    EXPECT_NE(before, after);
    // Client card comes with the Checking Pro type, and Advance must not be offered for it.
    EXPECT_NE(after.find("Client card"), std::string::npos);
    EXPECT_EQ(after.find("Advance"), std::string::npos);
    EXPECT_EQ(shown, "Pro Bank");
    EXPECT_EQ(Joined(criteria.accounts), "Pro Bank");
}

// Back to every account, the list offers every instrument again, and an instrument of the account
// left no longer counts unseen.
TEST_F(InterroWindow, AllAccountsOffersEveryInstrumentAgain)
{
    std::string before, again;
    wxString lit;
    QueryCriteria criteria;
    Run([&](Interro& dialog, const QueryDialogParts& parts) {
        before = Joined(parts.InstrumentList()->GetStrings());
        SelectInList(parts.AccountList(), "Pro Bank");
        SelectInList(parts.InstrumentList(), "Client card");
        SelectInList(parts.AccountList(), "All accounts");
        again = Joined(parts.InstrumentList()->GetStrings());
        lit = parts.InstrumentList()->GetStringSelection();
        Type(parts.NoteText(), "gift");
        criteria = CriteriaOfAnEmptyRun(dialog);
    });
    EXPECT_EQ(again, before);
    // All accounts is passed on as an empty list of accounts, not as the names of the accounts.
    EXPECT_TRUE(criteria.accounts.empty());
    // The instrument counts only while it is shown chosen.
    EXPECT_EQ(criteria.instrument.empty(), lit.empty()) << lit;
}

TEST_F(InterroWindow, GroupedCategoriesSwapTheTreesAndAGroupGivesItsMembers)
{
    bool treeShown = true, groupShown = false, okEnabled = false;
    QueryCriteria single, grouped;
    Run([&](Interro& dialog, const QueryDialogParts& parts) {
        PickTopItem(parts.CategoryTree(), "Travel");
        // Taken before the box is ticked, so that the single category and the group can be
        // compared from the same dialog.
        single = CriteriaOfAnEmptyRun(dialog);
        TickBox(parts.GroupedCategoriesBox(), true);
        ProcessPendingEvents();
        treeShown = parts.CategoryTree()->IsShown();
        groupShown = parts.CategoryGroupTree()->IsShown();
        PickTopItem(parts.CategoryGroupTree(), "Dining");
        okEnabled = parts.OkButton()->IsEnabled();
        SaveWindowPng(&dialog, "Interro_grouped_categories");
        grouped = CriteriaOfAnEmptyRun(dialog);
    });
    EXPECT_EQ(Joined(single.categories), "Travel");
    EXPECT_FALSE(treeShown);
    EXPECT_TRUE(groupShown);
    // The group is replaced by its members, and the points of the stored form are colons again.
    // The group's own name is not among the categories searched.
    EXPECT_EQ(Joined(grouped.categories), "Food:Restaurant|Food:Take-away");
    EXPECT_TRUE(okEnabled);
}

TEST_F(InterroWindow, AmountBoxAndItsComparisons)
{
    QueryCriteria equal, more;
    bool enabledTyping = false, enabledEmpty = true, equalAfterEmpty = false;
    Run([&](Interro& dialog, const QueryDialogParts& parts) {
        Type(parts.AmountText(), "12,5");
        enabledTyping = parts.MoreRadio()->IsEnabled();
        EXPECT_TRUE(parts.OkButton()->IsEnabled());
        equal = CriteriaOfAnEmptyRun(dialog);
        ChooseRadio(parts.MoreRadio());
        more = CriteriaOfAnEmptyRun(dialog);
        // Clearing the amount turns the comparisons off and puts the choice back to Equal,
        // although More was chosen just before.
        Type(parts.AmountText(), "");
        enabledEmpty = parts.MoreRadio()->IsEnabled();
        equalAfterEmpty = parts.EqualRadio()->GetValue();
    });
    EXPECT_TRUE(enabledTyping);
    // One digit after the mark means tenths: 12,5 is 12.50, so 1250 cents.
    EXPECT_EQ(equal.amount, Money(1250));
    EXPECT_EQ(equal.amountSign, "=");
    EXPECT_EQ(more.amount, Money(1250));
    EXPECT_EQ(more.amountSign, ">");
    EXPECT_FALSE(enabledEmpty);
    EXPECT_TRUE(equalAfterEmpty);
}

// The amount stays as typed and is read whole: a comma before two digits is the decimal mark.
TEST_F(InterroWindow, ACommaDecimalIsReadAsTypedUnderThePointPreference)
{
    // The preference governs how amounts are shown. Typed with a comma, 12,5 must still be 1250
    // cents and must not be rewritten with a point in the field.
    record_.look.commaSeparator = false;
    wxString shown;
    QueryCriteria criteria;
    Run([&](Interro& dialog, const QueryDialogParts& parts) {
        Type(parts.AmountText(), "12,5");
        shown = parts.AmountText()->GetValue();
        criteria = CriteriaOfAnEmptyRun(dialog);
    });
    EXPECT_EQ(shown, "12,5");
    EXPECT_EQ(criteria.amount, Money(1250));
}

TEST_F(InterroWindow, SimilarNamesKeptShowTheirCount)
{
    std::string offered, items;
    bool okEnabled = false;
    QueryCriteria criteria;
    Run([&](Interro& dialog, const QueryDialogParts& parts) {
        // Set up before the name is chosen, because choosing it opens the similar names dialog at
        // once and SelectInList returns only after that dialog is answered.
        WhenOnScreen<SimilarThirdParties> answer([&](SimilarThirdParties& similar) {
            offered = SimilarNamesOffered(similar);
            EXPECT_TRUE(TickCheckBox(SimilarName(similar, "Albano"), true)); // besides Alba
            PressIn(&similar, wxID_OK);
        });
        SelectInList(parts.ThirdPartyList(), "Alba");
        EXPECT_TRUE(answer.Done());
        items = parts.ItemsLabel()->GetLabel().utf8_string();
        okEnabled = parts.OkButton()->IsEnabled();
        SaveWindowPng(&dialog, "Interro_two_similar_names");
        criteria = CriteriaOfAnEmptyRun(dialog);
    });
    // Bakery resembles none of them and is not offered.
    EXPECT_EQ(offered, "Alba|Albani|Albano");
    // Alba, the name picked in the list, was ticked from the start; Albani was left unticked and
    // is not searched.
    EXPECT_EQ(Joined(criteria.thirdParties), "Alba|Albano");
    EXPECT_EQ(items, "2 items");
    EXPECT_TRUE(okEnabled);
}

TEST_F(InterroWindow, NothingKeptOrCancelForgetsTheName)
{
    // Two ways to end with no name: OK with Alba unticked, and Cancel. Both must leave the dialog
    // as if no third party had been picked.
    for (const bool cancel : {false, true}) {
        int selection = 0;
        bool okWithoutName = true;
        QueryCriteria criteria;
        // A value put in beforehand, so that the empty list expected at the end can only come from
        // the dialog.
        criteria.thirdParties.push_back("x");
        Run([&](Interro& dialog, const QueryDialogParts& parts) {
            WhenOnScreen<SimilarThirdParties> answer([&](SimilarThirdParties& similar) {
                EXPECT_TRUE(TickCheckBox(SimilarName(similar, "Alba"), false));
                PressIn(&similar, cancel ? wxID_CANCEL : wxID_OK);
            });
            SelectInList(parts.ThirdPartyList(), "Alba");
            EXPECT_TRUE(answer.Done());
            selection = parts.ThirdPartyList()->GetSelection();
            okWithoutName = parts.OkButton()->IsEnabled();
            // With the name forgotten nothing is asked for and OK is off, so a note is needed to
            // have a query that can run.
            Type(parts.NoteText(), "gift");
            criteria = CriteriaOfAnEmptyRun(dialog);
        });
        EXPECT_EQ(selection, wxNOT_FOUND) << cancel;
        EXPECT_FALSE(okWithoutName) << cancel;
        EXPECT_TRUE(criteria.thirdParties.empty()) << cancel;
    }
}

// Result rows: the date, third party, debit and credit columns, one text per row.
std::string ResultRows(const QueryDialogParts& parts)
{
    // Cells are parted by a space and rows by a bar. An empty cell keeps its space: a debit row
    // reads "2021-02-11 Alba 5,00 " and a credit row has two spaces before its amount.
    wxString rows;
    const TransactionListCtrl* list = parts.ResultList();
    for (long row = 0; row < list->GetItemCount(); ++row) {
        rows += row ? "|" : "";
        for (int column : {kTransactionDateColumn, kThirdPartyColumn, kDebitColumn, kCreditColumn})
            rows += list->GetItemText(row, column) + (column == kCreditColumn ? "" : " ");
    }
    return rows.utf8_string();
}

TEST_F(InterroWindow, DatesPickedBackwardsAreSwapped)
{
    // One row before the period, one inside and one after it, with the same note, so that only the
    // dates can tell them apart.
    SeedRows(displayed_, {{"3", {"Bank", "2021-01-10", "D", "100", "Alba", "Food", "", "gift", "", ""}},
                          {"4", {"Bank", "2021-02-11", "D", "500", "Alba", "Food", "", "gift", "", ""}},
                          {"5", {"Bank", "2021-03-20", "D", "900", "Alba", "Food", "", "gift", "", ""}}});
    bool okEnabled = false, radiosEnabled = true;
    wxDateTime lower, upper;
    std::string rows;
    Run([&](Interro& dialog, const QueryDialogParts& parts) {
        Type(parts.NoteText(), "gift");
        // The later day is given as the first one. This call also brings back the calendar's
        // limits, which are the first and last day of the displayed exercise.
        PickDate(dialog, Interro::ID_FROM, wxDateTime(10, wxDateTime::Mar, 2021), &lower, &upper);
        // A picked day replaces the choice by year, so the radio buttons of the years are off from
        // then on.
        radiosEnabled = parts.CurrentRadio()->IsEnabled();
        PickDate(dialog, Interro::ID_TO, wxDateTime(15, wxDateTime::Jan, 2021));
        okEnabled = parts.OkButton()->IsEnabled();
        MessageAnswers noRows; // told and answered, should the dates stay backwards
        PressIn(&dialog, wxID_OK);
        // The message after << is evaluated only when the expectation fails, that is when there is
        // a first message to show.
        EXPECT_TRUE(noRows.messages.empty()) << noRows.messages.front();
        rows = ResultRows(parts);
    });
    EXPECT_EQ(lower.FormatISODate(), "2021-01-01");
    EXPECT_EQ(upper.FormatISODate(), "2021-12-31");
    EXPECT_FALSE(radiosEnabled);
    EXPECT_TRUE(okEnabled);
    // From 15 January to 10 March: the February row alone.
    EXPECT_EQ(rows, "2021-02-11 Alba 5,00 ");
}

TEST_F(InterroWindow, GroupsEditedFromTheDialogGoToTheDisplayedExercise)
{
    std::string groups;
    bool groupedEnabled = false;
    Run([&](Interro& dialog, const QueryDialogParts& parts) {
        // All years is chosen so that the dialog reads from every exercise. The group made below
        // must go to the displayed one even then.
        ChooseRadio(parts.AllYearsRadio());
        TickBox(parts.GroupedAccountsBox(), true);
        // Set up before the button is pressed, since the editor is modal. The group is kept by the
        // editor's own OK.
        WhenOnScreen<Composites> edit([](Composites& editor) {
            Type(PartOf(&editor, Composites::ID_GROUP_NAME), "Household");
            PressIn(&editor, Composites::ID_ADD_GROUP);
            PressIn(&editor, wxID_OK);
        });
        PressIn(&dialog, Interro::ID_EDIT_ACCOUNT_GROUPS);
        EXPECT_TRUE(edit.Done());
        // Read back from the tree while the query is still open: the new group has to appear there
        // without opening the dialog again.
        groups = Joined(QueryDialogParts::TopItems(parts.AccountGroupTree()));
        groupedEnabled = parts.GroupedAccountsBox()->IsEnabled();
    });
    EXPECT_EQ(groups, "Household");
    EXPECT_TRUE(groupedEnabled);
    EXPECT_EQ(ExerciseFolder::Column(displayed_, "SELECT CompositeAccount FROM CompositeAccounts"), "Household");
}

TEST_F(InterroWindow, FrenchInstrumentGivesItsStoredTerm)
{
    // The language must last as long as the dialog, which takes its texts from it. It is ended
    // after Run, before the checks and before any later test.
    InterfaceLanguage french = SetUpInterfaceLanguage(RAVELUND_PROGRAM_DIR, wxLANGUAGE_FRENCH);
    ASSERT_TRUE(french.catalogueLoaded);
    // The pair that leads from the shown text back to the stored one. The bases keep the English
    // term, so a search for the French word would find nothing.
    english_.push_back("Check");
    local_.push_back(wxString::FromUTF8("Ch\xC3\xA8que"));
    QueryCriteria criteria;
    bool listed = false;
    Run([&](Interro& dialog, const QueryDialogParts& parts) {
        listed = parts.InstrumentList()->FindString(wxString::FromUTF8("Ch\xC3\xA8que"), true) != wxNOT_FOUND;
        SelectInList(parts.InstrumentList(), wxString::FromUTF8("Ch\xC3\xA8que"));
        criteria = CriteriaOfAnEmptyRun(dialog);
    });
    french.locale.reset();
    EXPECT_TRUE(listed);
    EXPECT_EQ(criteria.instrument, "Check");
}

TEST_F(InterroWindow, FrenchNoteHintIsFrench)
{
    InterfaceLanguage french = SetUpInterfaceLanguage(RAVELUND_PROGRAM_DIR, wxLANGUAGE_FRENCH);
    ASSERT_TRUE(french.catalogueLoaded);
    bool found = false;
    Run([&](Interro& dialog, const QueryDialogParts&) {
        // Looked up by its whole label, so a hint left in English gives no control and found stays
        // false.
        found = PartLabelled<wxStaticText>(&dialog, wxString::FromUTF8("(\xC3\xA9 ne trouve pas \xC3\x89)")) != nullptr;
    });
    french.locale.reset();
    EXPECT_TRUE(found);
}

// A text that is no amount is refused as typed: OK stays off and Return runs nothing, until the
// text is an amount again.
TEST_F(InterroWindow, AmountIsJudgedWholeAtOk)
{
    bool okRefused = true, okAfter = false, exportEnabled = true, stillOpen = false;
    QueryCriteria criteria;
    // A value put in beforehand: it must be replaced by the dialog's own criteria for the check at
    // the end to hold.
    criteria.note = "x";
    Run([&](Interro& dialog, const QueryDialogParts& parts) {
        Type(parts.NoteText(), "gift");
        Type(parts.AmountText(), "12,5,7");
        okRefused = !parts.OkButton()->IsEnabled();
        {
            // Answers a message box that should not come, so that a failure is reported here
            // instead of leaving the box open. The braces end it before the dialog is used
            // further.
            MessageAnswers refusal; // answered, should Return reach OK
            EXPECT_TRUE(PressKeyAndWait(WXK_RETURN));
            ProcessPendingEvents();
            EXPECT_TRUE(refusal.messages.empty()) << refusal.messages.front();
        }
        stillOpen = dialog.IsModal();
        criteria = dialog.Criteria();
        Type(parts.AmountText(), "12,57");
        okAfter = parts.OkButton()->IsEnabled();
        exportEnabled = parts.ExportButton()->IsEnabled();
    });
    EXPECT_TRUE(okRefused);
    EXPECT_TRUE(stillOpen);
    // The note gift stood in its field, yet the criteria do not hold it: they are taken from the
    // fields by a run, and Return started none.
    EXPECT_TRUE(criteria.note.empty());
    EXPECT_TRUE(okAfter);
    // OK is on again, but no query has run, so there are no results to export.
    EXPECT_FALSE(exportEnabled);
}

TEST_F(InterroWindow, AnAccountAloneIsNoQueryAndTheCloseBoxEndsAsOk)
{
    bool okWithAccount = true, okWithNote = false;
    const int closed = Run([&](Interro& dialog, const QueryDialogParts& parts) {
        SelectInList(parts.AccountList(), "Bank");
        okWithAccount = parts.OkButton()->IsEnabled();
        // The note is what makes the query; the account only narrows it.
        Type(parts.NoteText(), "gift");
        okWithNote = parts.OkButton()->IsEnabled();
        dialog.Close();
    });
    EXPECT_FALSE(okWithAccount);
    EXPECT_TRUE(okWithNote);
    // The close box ends the dialog with wxID_OK although no query was run, so a caller cannot
    // take that code as a sign of results.
    EXPECT_EQ(closed, wxID_OK);
    EXPECT_EQ(Run([](Interro& dialog, const QueryDialogParts&) { PressIn(&dialog, wxID_CANCEL); }), wxID_CANCEL);
}

} // namespace

namespace {

// A real click on the column's heading, the list's child above its rows; returns once the program
// has received it.
void ClickHeader(const QueryDialogParts& parts, int column)
{
    wxListCtrl* list = parts.ResultList();
    wxWindow* headings = ListHeadings(list);
    ASSERT_NE(headings, nullptr) << "the list shows no headings";
    // The widths of the columns to the left are added up to find where this heading starts; the
    // click goes to its middle, away from the borders that resize columns.
    int x = 0;
    for (int before = 0; before < column; ++before)
        x += list->GetColumnWidth(before);
    // Counted before the click, so that the wait below is for this click's release and not for an
    // earlier one.
    const int before = MouseReleasesSeen();
    ASSERT_TRUE(ClickControlAt(headings, wxPoint(x + list->GetColumnWidth(column) / 2, headings->GetClientSize().y / 2)));
    ASSERT_TRUE(WaitFor([&] { return MouseReleasesSeen() > before; }));
}

} // namespace

TEST_F(InterroWindow, AllYearsQueryListsSortsTotalsAndExports)
{
    // Of these two rows only the first is in the group asked for. The Travel row must appear
    // neither in the list nor in the totals.
    SeedRows(folder_.exercises[0], {{"1", {"Bank", "2010-05-01", "D", "1250", "Alba", "Food", "", "n1", "", ""}},
                                    {"2", {"Bank", "2010-06-01", "D", "999", "Bakery", "Travel", "", "n2", "", ""}}});
    SeedRows(folder_.exercises[5], {{"1", {"Bank", "2015-03-02", "C", "250", "Bakery", "Food", "", "n3", "", ""}}});
    // A composite's summary: it is listed because the group names it, but its 7,00 stays out of
    // Totals and Net.
    SeedRows(displayed_, {{"3", {"Bank", "2021-01-03", "D", "700", "Alba", "Grouped debits", "", "g", "", ""}}});
    // The group asked for: Food itself (not its sub-categories) and the composites' summaries.
    ExerciseFolder::Run(displayed_, "INSERT INTO CompositeCategories VALUES ('Meals'),('Meals:Food'),"
                                    "('Meals:Grouped debits')");
    const ColumnTable columns = BuildColumnTable();
    wxArrayString labels = columns.labels;
    wxArrayString fields = columns.fields;
    // The record keeps pointers to these two local arrays, so they must live until Run has
    // returned.
    record_.lists.columnLabels = &labels;
    record_.lists.columnFields = &fields;
    TempFolder out;
    const wxString chosen = out.File("report.xls");
    // The lower-case ending is not taken for the export's own, so .XLS is added after it.
    const wxString written = out.File("report.xls.XLS");
    // A file at the final name makes the export ask before it replaces anything.
    WriteFileBytes(written, "an older export\r\n");
    // The chooser is shared by the whole program and refers to a local of this test, so the
    // previous one is put back after Run. A failed ASSERT inside the function given to Run leaves
    // that function only, and the line that puts it back is still reached.
    const FileChooser previous = SetSaveFileChooser([&](wxWindow*, const wxString&, const wxString&) { return chosen; });

    std::string byDate, ascending, descending;
    bool noteShown = false, exportAfter = true, escapeClosed = false;
    wxString totals, question, done;
    Run([&](Interro& dialog, const QueryDialogParts& parts) {
        ChooseRadio(parts.AllYearsRadio());
        TickBox(parts.GroupedCategoriesBox(), true);
        PickTopItem(parts.CategoryGroupTree(), "Meals");
        PressIn(&dialog, wxID_OK);
        ProcessPendingEvents();
        byDate = ResultRows(parts);
        noteShown = parts.GreyedItemsNote()->IsShown();
        SaveWindowPng(&dialog, "Interro_all_years_results");
        // The first click on a heading sorts upwards and the second downwards, so the order of
        // these two readings matters.
        ClickHeader(parts, kDebitColumn);
        ascending = ResultRows(parts);
        ClickHeader(parts, kDebitColumn);
        descending = ResultRows(parts);

        // Debit 12,50 and credit 2,50 with the Totals row.
        // Picked by a click then control-clicks, totalized from the pop-up of a right click.
        TransactionListCtrl* list = parts.ResultList();
        // The row clicked last, or -1 before the first click. It decides whether Control is held
        // and later receives the right click.
        long picked = -1;
        for (long row = 0; row < list->GetItemCount(); ++row) {
            const wxString date = list->GetItemText(row, kTransactionDateColumn);
            if (date != "2010-05-01" && date != "2015-03-02" && date != "Totals")
                continue;
            wxUIActionSimulator keys;
            // From the second row on Control is held, because a plain click would drop the rows
            // selected before.
            if (picked >= 0)
                keys.KeyDown(WXK_CONTROL);
            EXPECT_TRUE(ClickListRow(list, row));
            if (picked >= 0)
                keys.KeyUp(WXK_CONTROL);
            EXPECT_TRUE(WaitFor([&] { return list->GetItemState(row, wxLIST_STATE_SELECTED) != 0; }));
            picked = row;
        }
        ASSERT_EQ(list->GetSelectedItemCount(), 3);
        {
            // Made ready before the right click, since the pop-up menu holds the program until a
            // choice is made.
            PopUpChoice totalize(1);
            // The click lands on a row already selected, which keeps the three rows selected. The
            // wait ends when the message box has handed over its text.
            wxTEST_DIALOG(EXPECT_TRUE(ClickListRow(list, picked, wxMOUSE_BTN_RIGHT) &&
                                      WaitFor([&] { return !totals.empty(); })),
                          ExpectMessageBox(&totals, wxID_OK));
            EXPECT_TRUE(totalize.Chosen());
        }

        // The boxes come in this order: first whether to replace the older file, then the notice
        // that the export is made.
        wxTEST_DIALOG(EXPECT_TRUE(PressButton(parts.ExportButton())), ExpectMessageBox(&question, wxID_YES),
                      ExpectMessageBox(&done, wxID_OK));
        exportAfter = parts.ExportButton()->IsEnabled();
        // The button turned itself off while it held the keys: it handed them on, and Escape still
        // closes the query.
        wxUIActionSimulator().Char(WXK_ESCAPE);
        escapeClosed = WaitFor([&] { return !IsStillModal(dialog); });
    });
    SetSaveFileChooser(previous);
    EXPECT_TRUE(escapeClosed) << "Escape did nothing after the export";

    // Totals are 12,50 and 2,50, Net 2,50 - 12,50 = -10,00. The summary's 7,00 is in neither.
    EXPECT_EQ(byDate, "2010-05-01 Alba 12,50 |2015-03-02 Bakery  2,50|2021-01-03 Alba 7,00 |Totals  12,50 2,50|"
                      "Net  -10,00 ");
    EXPECT_TRUE(noteShown);
    // The row without a debit comes first, then 7,00 before 12,50: the column is compared as
    // amounts, since as text 12,50 would come before 7,00.
    EXPECT_EQ(ascending.substr(0, 40), "2015-03-02 Bakery  2,50|2021-01-03 Alba ");
    EXPECT_EQ(descending.substr(0, 20), "2010-05-01 Alba 12,5");
    // The Totals row was among the three selected and is not added again; otherwise the debits
    // would read 25,00.
    EXPECT_EQ(totals, "Total = -10,00 \n\nTotal debits = 12,50 \nTotal credits = 2,50 \n\nClick any line to remove "
                      "selection");
    EXPECT_NE(question.Find(written), wxNOT_FOUND);
    EXPECT_EQ(done, "Excel file created: '" + written + "'");
    // Once exported, the same results cannot be exported again without another run.
    EXPECT_FALSE(exportAfter);
    const std::string bytes = ReadFileBytes(written);
    // The older text is gone altogether: the file is replaced, not added to.
    EXPECT_EQ(bytes.find("an older export"), std::string::npos);
    EXPECT_EQ(bytes.substr(bytes.size() - 2), "\r\n");
    EXPECT_NE(bytes.find("Totals"), std::string::npos);
}

// The query over the displayed exercise is run again with the dialog open: each run lists what the
// program wrote meanwhile through its own connection, and the base as it is once put back from a
// copy.
TEST_F(InterroWindow, ARunAgainListsTheBaseAsItIsNow)
{
    SeedRows(displayed_, {{"3", {"Bank", "2021-01-03", "D", "700", "Alba", "Travel", "", "n1", "", ""}}});
    std::vector<std::string> runs;
    Run([&](Interro& dialog, const QueryDialogParts& parts) {
        const auto query = [&] {
            // Another category picked, then Travel again, asks for the query again.
            for (const char* category : {"Food", "Travel"})
                PickTopItem(parts.CategoryTree(), category);
            PressIn(&dialog, wxID_OK);
            ProcessPendingEvents();
            runs.push_back(ResultRows(parts));
        };
        query();
        // Written meanwhile through the program's own connection.
        SeedNumberedMovement(annual_, "4", {"Bank", "2021-02-04", "C", "300", "Bakery", "Travel", "", "n2", "", ""});
        query();
        // Put back from a copy made apart, as a restore does.
        const wxString copy = folder_.File("restored.db");
        // Copied from annual_, so the copy holds both rows, the one just added included.
        annual_.Backup(copy);
        // Changes the copy only, from 7,00 to 42,00, so that the third run shows which file it has
        // read.
        ExerciseFolder::Run(copy, "UPDATE Mouvements SET Montant = 4200 WHERE Tier = 'Alba'");
        // The path now leads to another file while annual_ was opened on the earlier one. The
        // dialog must find the new content through the path.
        ASSERT_TRUE(wxRenameFile(copy, displayed_, true));
        query();
        SaveWindowPng(&dialog, "Interro_run_again");
    });
    // A single row gets neither Totals nor Net; both come with the second row. Net is credit less
    // debit: 3,00 - 7,00 = -4,00, then 3,00 - 42,00 = -39,00.
    EXPECT_EQ(runs, (std::vector<std::string>{
                        "2021-01-03 Alba 7,00 ",
                        "2021-01-03 Alba 7,00 |2021-02-04 Bakery  3,00|Totals  7,00 3,00|Net  -4,00 ",
                        "2021-01-03 Alba 42,00 |2021-02-04 Bakery  3,00|Totals  42,00 3,00|Net  -39,00 ",
                    }));
}

// A query counts a composite by its lines: listed with their categories, in the totals and in the
// export; its summary stays greyed, out of the totals and of the balance.
TEST_F(InterroWindow, CompositeLinesAreListedTotalledAndExported)
{
    // The names must be in Tiers to be offered by the third party list. Garage has no movements
    // and serves later to change the choice.
    for (const wxString& base : {folder_.exercises[5], displayed_})
        ExerciseFolder::Run(base, "INSERT INTO Tiers (Tier) VALUES ('Supermarket'), ('Garage')");
    SeedRows(folder_.exercises[5],
             {{"1", {"Bank", "2015-12-02", "D", "6435", "Supermarket", "Groceries", "", "", "", ""}}});
    // A summary of 120,00 and its two lines, 80,00 and 40,00, tied together by S1. Counting the
    // three would double the purchase.
    SeedRows(displayed_,
             {{"3", {"Bank", "2021-01-20", "D", "12000", "Supermarket", "Grouped debits", "", "S1", "Global", "", "Card"}},
              {"4", {"Bank", "2021-01-20", "D", "8000", "Supermarket", "Groceries", "", "S1", "Detail", "", "Card"}},
              {"5", {"Bank", "2021-01-20", "D", "4000", "Supermarket", "Household", "", "S1", "Detail", "", "Card"}}});
    const ColumnTable columns = BuildColumnTable();
    wxArrayString labels = columns.labels;
    wxArrayString fields = columns.fields;
    record_.lists.columnLabels = &labels;
    record_.lists.columnFields = &fields;
    TempFolder out;
    // A name without an ending: the export adds .XLS, which is where the bytes are read below.
    const wxString chosen = out.File("supermarket");
    const FileChooser previous = SetSaveFileChooser([&](wxWindow*, const wxString&, const wxString&) { return chosen; });
    std::string shown;
    wxString count, totals, done;
    bool exportWithoutResults = true;
    Run([&](Interro& dialog, const QueryDialogParts& parts) {
        ChooseRadio(parts.AllYearsRadio());
        TransactionListCtrl* list = parts.ResultList();
        // Used twice, with another third party chosen between. The wait for rows works because the
        // list is empty before each run.
        const auto query = [&] {
            SelectInList(parts.ThirdPartyList(), "Supermarket");
            PressIn(&dialog, wxID_OK);
            ASSERT_TRUE(WaitFor([&] { return list->GetItemCount() > 0; }));
        };
        query();
        for (long row = 0; row < list->GetItemCount(); ++row) {
            shown += row ? "|" : "";
            for (int column : {kTransactionDateColumn, kDebitColumn, kBalanceColumn, kCategoryColumn})
                shown += (list->GetItemText(row, column) + (column == kCategoryColumn ? "" : " ")).utf8_string();
        }
        // The last row is Totals, which carries the number of transactions in its operation
        // column.
        count = list->GetItemText(list->GetItemCount() - 1, kOperationColumn);

        // The summary picked with its two lines: the lines alone are summed.
        for (long row = 1; row <= 3; ++row) {
            wxUIActionSimulator keys;
            if (row > 1)
                keys.KeyDown(WXK_CONTROL);
            EXPECT_TRUE(ClickListRow(list, row));
            if (row > 1)
                keys.KeyUp(WXK_CONTROL);
            EXPECT_TRUE(WaitFor([&] { return list->GetItemState(row, wxLIST_STATE_SELECTED) != 0; }));
        }
        ASSERT_EQ(list->GetSelectedItemCount(), 3);
        {
            PopUpChoice totalize(1);
            wxTEST_DIALOG(EXPECT_TRUE(ClickListRow(list, 3, wxMOUSE_BTN_RIGHT) &&
                                      WaitFor([&] { return !totals.empty(); })),
                          ExpectMessageBox(&totals, wxID_OK));
            EXPECT_TRUE(totalize.Chosen());
        }

        // Another third party picked: the rows go, and the export with them until the query runs again.
        SelectInList(parts.ThirdPartyList(), "Garage");
        ASSERT_TRUE(WaitFor([&] { return list->GetItemCount() == 0; }));
        exportWithoutResults = parts.ExportButton()->IsEnabled();
        // Brings the results back after Garage emptied the list, since the export is offered only
        // with results.
        query();
        // No file stands at the name yet, so the single box expected is the notice at the end.
        wxTEST_DIALOG(EXPECT_TRUE(PressButton(parts.ExportButton())),
                      ExpectMessageBox(&done, wxID_OK));
    });
    SetSaveFileChooser(previous);
    // 64,35 + 80,00 + 40,00; the summary's 120,00 greyed beside them.
    EXPECT_EQ(shown, "2015-12-02 64,35 -64,35 Groceries|2021-01-20 120,00 -64,35 Grouped debits|"
                     "2021-01-20 80,00 -144,35 Groceries|2021-01-20 40,00 -184,35 Household|Totals 184,35  ");
    // Four rows are listed and three counted, because the summary is not a transaction of its own
    // here.
    EXPECT_EQ(count, "Transactions: 3");
    // 80,00 + 40,00.
    EXPECT_EQ(totals, "Total = -120,00 \n\nTotal debits = 120,00 \nTotal credits = 0,00 \n\nClick any line to "
                      "remove selection");
    EXPECT_FALSE(exportWithoutResults);
    // Without the notice there may be no file, and the byte checks below would say little about
    // the reason.
    ASSERT_FALSE(done.empty());
    const std::string bytes = ReadFileBytes(chosen + ".XLS");
    EXPECT_NE(bytes.find(";80,00;"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find(";40,00;"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find(";184,35;"), std::string::npos) << bytes;
    // The header, the three rows counted and the totals: the greyed summary is not exported.
    EXPECT_EQ(bytes.find(";120,00;"), std::string::npos) << bytes;
    EXPECT_NE(bytes.find("Transactions: 3"), std::string::npos) << bytes;
}

namespace {

// The figure columns of the results: what must never be shown cut.
constexpr int kFigureColumns[] = {kTransactionDateColumn, kDebitColumn, kCreditColumn, kMarkColumn};

} // namespace

// Eleven-digit figures beside names far longer than their columns, in English and French: every
// figure, its heading and the totals are shown whole; the names give way, and Rec, Category and
// Note are in sight without scrolling sideways.
TEST_F(InterroWindow, LargestFiguresShowWholeBesideLongNames)
{
    const wxString account = "Compte courant de l'association des amis du moulin"; // 49 characters
    const wxString thirdParty = "Societe nationale des chemins de fer et des transports regionaux";
    const wxString note = "A note long enough to run past the right edge of any list on the screen";
    // The converted texts are kept in named buffers that outlive the calls of row below, which
    // refer to them.
    const wxScopedCharBuffer accountText = account.utf8_str(), thirdPartyText = thirdParty.utf8_str(),
                             noteText = note.utf8_str();
    const auto row = [&](const char* date, const char* direction, const char* cents) {
        return SeededRow{accountText, date, direction, cents, thirdPartyText, "Travel", "R-0503", noteText, "", ""};
    };
    // The two credits add up to 199999999999,98, one digit longer than either, so the Totals row
    // is the widest text of its column.
    SeedRows(displayed_, {{"3", row("2021-04-01", "C", "9999999999999")}, // 99999999999,99
                          {"4", row("2021-04-02", "C", "9999999999999")},
                          {"5", row("2021-04-03", "D", "8888888888888")}});

    for (const bool french : {false, true}) {
        SCOPED_TRACE(french ? "French" : "English");
        // Left empty for English. For French it must live as long as the dialog, hence its place
        // outside the if.
        InterfaceLanguage language;
        if (french) {
            language = SetUpInterfaceLanguage(RAVELUND_PROGRAM_DIR, wxLANGUAGE_FRENCH);
            ASSERT_TRUE(language.catalogueLoaded);
        }
        std::vector<wxString> figures, cuts;
        int noteRight = 0, room = 0;
        Run([&](Interro& dialog, const QueryDialogParts& parts) {
            ChooseRadio(parts.AllYearsRadio());
            PickTopItem(parts.CategoryTree(), "Travel");
            PressIn(&dialog, wxID_OK);
            TransactionListCtrl* list = parts.ResultList();
            ASSERT_TRUE(WaitFor([&] { return list->GetItemCount() == 5; })); // three rows, Totals, Net
            for (const int column : kFigureColumns) {
                wxListItem heading;
                // The mask tells GetColumn which part to fill in; here only the text is wanted.
                heading.SetMask(wxLIST_MASK_TEXT);
                list->GetColumn(column, heading);
                // The heading is kept with a word in front, so that it is searched for below as a
                // text apart from the cells.
                figures.push_back("heading " + heading.GetText());
                for (long row = 0; row < list->GetItemCount(); ++row)
                    if (!list->GetItemText(row, column).empty())
                        figures.push_back(list->GetItemText(row, column));
            }
            // The columns may be fitted a moment after the rows appear, so the readings are
            // repeated until Note ends inside the list. The last ones are kept for the checks.
            WaitFor([&] {
                cuts = TextsCut(&dialog);
                noteRight = ColumnSpan(list, kNoteColumn).right;
                room = list->GetClientSize().x;
                return noteRight <= room;
            });
        });
        // Ended before the checks and before the next turn. The rows stay in the base, so both
        // languages show the same figures.
        language.locale.reset();
        // The totals of eleven-digit figures have twelve.
        EXPECT_NE(std::find(figures.begin(), figures.end(), "199999999999,98"), figures.end());
        // Cut texts as such are allowed, since the long names must give way. Only a cut text that
        // is one of the figures or headings gathered above counts as a failure.
        for (const wxString& figure : figures)
            for (const wxString& cut : cuts)
                EXPECT_EQ(cut.Find("'" + figure + "'"), wxNOT_FOUND) << cut;
        // Note comes after the other columns named, so its right edge inside the list means they
        // are in sight too.
        EXPECT_LE(noteRight, room);
    }
}
