// The groups editor as a person uses it: creating a group, adding members from the candidates,
// the duplicate messages, deleting, the currency choice of accounts, and absent lists.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include <vector>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>
#include <wx/wxsqlite3.h>

#include "refdata/Composites.h"
#include "support/GroupsEditorParts.h"
#include "store/annual_schema.h"
#include "support/RealInput.h"
#include "support/KeyboardFocus.h"
#include "support/MessageBoxes.h"
#include "support/ModalDriver.h"
#include "support/ModalWatch.h"
#include "support/TextFit.h"
#include "support/TreeParts.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"
#include "support/temp_folder.h"
#include "support/values.h"
#include "support/WindowParts.h"

namespace {

// Each test works on a new base in its own folder. It fills record with pointers to its lists and
// calls Open, or hands record to a modal editor of its own. Results are checked in three places
// that must agree: the controls, the lists from Edited, and the rows Committed reads through a
// second connection.
class CompositesWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so no test starts on a base
        // that was not created. TearDown still runs then, with dialog still null.
        ASSERT_TRUE(CreateAnnualBase(File()));
        base.Open(File());
        // AddChecking names the Currency column in both tables, so both need it before any account
        // is inserted. SQLite refuses to add a column that exists, so this works only while the
        // created schema has none.
        base.ExecuteUpdate("ALTER TABLE ComptesCourants ADD COLUMN Currency TEXT DEFAULT 'EUR'");
        base.ExecuteUpdate("ALTER TABLE TousLesComptes ADD COLUMN Currency TEXT DEFAULT 'EUR'");
        // A test that assigns a whole new CompositesDTX to record drops this font and the label
        // pointer, and runs with the defaults of the struct instead.
        record.font = wxFont(wxFontInfo(11).Family(wxFONTFAMILY_SWISS));
        record.groupKindLabels = &kindLabels;
    }
    void TearDown() override
    {
        // The pointer is null in tests that build a modal editor on the stack, and in those that
        // destroyed the dialog themselves and cleared it. Destroy only queues a top-level window
        // for deletion, so the events are run here to let it go before the fixture's members do.
        if (dialog)
            dialog->Destroy();
        ProcessPendingEvents();
    }

    wxString File() const { return folder.File("Ravelund2026.db"); }

    // Stores a checking account in both tables under the same name, rank and currency. Tests that
    // create or delete consolidated accounts look at TousLesComptes, where the rank gives the
    // order.
    void AddChecking(const char* name, const char* currency, int rank)
    {
        // The name is bound, not pasted into the SQL, so that one such as "Amy's" needs no doubled
        // apostrophe. Bind positions count from 1.
        wxSQLite3Statement insert = base.PrepareStatement(
            "INSERT INTO ComptesCourants (Compte, RANK, Type, Currency) VALUES (?, ?, 'Checking', ?)");
        insert.Bind(1, U8(name));
        insert.Bind(2, rank);
        insert.Bind(3, U8(currency));
        insert.ExecuteUpdate();
        wxSQLite3Statement all = base.PrepareStatement(
            "INSERT INTO TousLesComptes (Compte, Type, Rank, Currency) VALUES (?, 'Checking', ?, ?)");
        all.Bind(1, U8(name));
        all.Bind(2, rank);
        all.Bind(3, U8(currency));
        all.ExecuteUpdate();
    }

    // The caller's sequence, shown without a modal loop so that the test can act on it.
    void Open()
    {
        // The record has to be set before the transfer, which fills the controls from it. The
        // dialog belongs to wxWidgets once created: it goes through Destroy, not delete.
        dialog = new Composites(nullptr, "Composites");
        dialog->SetRecord(record, books);
        dialog->TransferDataToWindow();
        dialog->Show();
        ProcessPendingEvents();
    }

    // The finder is built anew at each call, so it refers to the current dialog even in tests that
    // open several one after another. It needs a dialog: calling it before Open dereferences null.
    GroupsEditorParts Parts() const { return GroupsEditorParts(*dialog); }
    // The lists as the editor's changes left them, which it hands back.
    GroupsEdited Edited() const { return dialog->Edited(); }

    // Rows of a table as another connection sees them.
    wxString Committed(const char* sql)
    {
        // A second connection sees committed rows only, so a change left in an open transaction on
        // base would be missing here. Columns are joined by '/' and rows by '|', as in
        // "Zed/Checking/0|Amy's/Checking/1"; no rows give an empty string. Give the query an ORDER
        // BY when several rows are compared.
        wxSQLite3Database other;
        other.Open(File());
        wxArrayString rows;
        wxSQLite3ResultSet result = other.ExecuteQuery(sql);
        while (result.NextRow()) {
            wxString row;
            for (int i = 0; i < result.GetColumnCount(); ++i)
                row += (i ? "/" : "") + result.GetAsString(i);
            rows.push_back(row);
        }
        // The escape character 0 turns off the escaping of wxJoin, so the text holds the values
        // exactly as stored.
        return wxJoin(rows, '|', 0);
    }

    // A press that fails is reported with the button's label but does not stop the test, so later
    // checks may fail as a consequence of it.
    void Press(wxButton* button)
    {
        EXPECT_TRUE(PressButton(button)) << button->GetLabel();
    }

    void TypeName(const wxString& name) { EXPECT_TRUE(TypeInto(Parts().NameText(), name)) << name; }

    // The search is case-sensitive. The assertion leaves only this helper, not the test that
    // called it, so after a missing candidate the test goes on with nothing chosen; read the first
    // failure first.
    void ChooseCandidate(const wxString& name)
    {
        const int at = Parts().CandidateList()->FindString(name, true);
        ASSERT_NE(at, wxNOT_FOUND) << name;
        EXPECT_TRUE(ChooseListBoxItem(Parts().CandidateList(), at)) << name;
    }

    void ChooseCurrency(const wxString& code)
    {
        const int at = Parts().Currency()->FindString(code, true);
        ASSERT_NE(at, wxNOT_FOUND) << code;
        EXPECT_TRUE(ChooseChoiceItem(Parts().Currency(), at)) << code;
    }

    // Selects a group (or, given a member, the member of that group) in the groups tree by a click.
    void SelectGroupItem(const wxString& group, const wxString& member = {})
    {
        wxTreeCtrl* tree = Parts().GroupTree();
        wxTreeItemId item = ChildLabelled(tree, tree->GetRootItem(), group);
        ASSERT_TRUE(item.IsOk()) << group;
        // The group is looked for among the top items and the member only among the children of
        // that group, so the same member name in two groups is no trouble. An empty member stops
        // at the group itself.
        if (!member.empty()) {
            item = ChildLabelled(tree, item, member);
            ASSERT_TRUE(item.IsOk()) << member;
        }
        EXPECT_TRUE(PickTreeItem(tree, item));
    }

    void SelectCandidateItem(const wxString& main, const wxString& sub = {})
    {
        wxTreeCtrl* tree = Parts().CandidateTree();
        wxTreeItemId item = ChildLabelled(tree, tree->GetRootItem(), main);
        ASSERT_TRUE(item.IsOk()) << main;
        // Works as SelectGroupItem does, on the tree of categories: with no sub-category the main
        // one itself is picked, which stands for its sub-categories too when it is added.
        if (!sub.empty()) {
            item = ChildLabelled(tree, item, sub);
            ASSERT_TRUE(item.IsOk()) << sub;
        }
        EXPECT_TRUE(PickTreeItem(tree, item));
    }

    // The outline separates groups by '|' and puts members in brackets, separated by commas: the
    // rows "Family", "Family:Amy's" and "Family:Zed" read "Family[Amy's,Zed]".
    std::string GroupOutline() { return TreeText(Parts().GroupTree(), Parts().GroupTree()->GetRootItem()); }

    // Members are destroyed in reverse order, so base closes its connection to the file before
    // folder is destroyed. Keep folder declared first.
    TempFolder folder;
    wxSQLite3Database base;
    BooksOnBases books{&base, nullptr}; // the displayed exercise's base
    wxArrayString kindLabels =
        TextArray({"Grouped categories", "Grouped third parties", "Grouped accounts", "Consolidated accounts"});
    CompositesDTX record;
    // A test that destroys the dialog itself must set this back to null, or TearDown would destroy
    // it a second time.
    Composites* dialog = nullptr;
    // Message texts gather here in the order the boxes appear, over the whole test unless it
    // clears them. That is why a second expected box is checked as messages[1]; captions runs
    // alongside where a test asks for it.
    std::vector<wxString> messages;
    std::vector<wxString> captions;
};

TEST_F(CompositesWindow, CategoryGroupTakesAMainCategoryWithItsSubs)
{
    // The order is mixed on purpose for the check below: "Food:Restaurant" comes before "Food"
    // itself, and the tree must still nest each sub-category under its main one and sort both
    // levels.
    wxArrayString categories = TextArray({"Food:Restaurant", "Car", "Food", "Car:Fuel", "Food:Groceries", "Health"});
    wxArrayString groupRows;
    record.kind = GroupKind::Categories;
    record.kindLabel = "Grouped categories";
    record.candidatesLabel = "Categories";
    record.groupLabel = "Grouped categories";
    record.candidates = &categories;
    record.groupRows = &groupRows;
    Open();

    EXPECT_EQ(dialog->GetTitle(), "Grouped categories");
    EXPECT_EQ(Parts().NameBox()->GetLabel(), ""); // the command hands an empty prompt
    EXPECT_TRUE(Parts().CandidateTree()->IsShown());
    EXPECT_FALSE(Parts().CandidateList()->IsShown());
    EXPECT_EQ(TreeText(Parts().CandidateTree(), Parts().CandidateTree()->GetRootItem()),
              "Car[Fuel]|Food[Groceries,Restaurant]|Health");
    // On opening the name box is empty, so no group can be added; there is no group to delete; and
    // the arrow lacks both a group and a candidate.
    EXPECT_FALSE(Parts().AddGroup()->IsEnabled());
    EXPECT_FALSE(Parts().Delete()->IsEnabled());
    EXPECT_FALSE(Parts().AddMember()->IsEnabled());

    TypeName("bANK accounts");
    Press(Parts().AddGroup());
    // The name is tidied before it is stored: "bANK accounts" becomes "Bank accounts", with a
    // capital first and small letters after. The group is a row of its own, even without members.
    EXPECT_EQ(Committed("SELECT * FROM CompositeCategories"), "Bank accounts");
    EXPECT_EQ(GroupOutline(), "Bank accounts");
    EXPECT_EQ(Parts().NameText()->GetValue(), "");
    // The first group is selected at once: a candidate is all the arrow still needs.
    EXPECT_TRUE(Parts().Delete()->IsEnabled());
    EXPECT_FALSE(Parts().AddMember()->IsEnabled());

    SelectCandidateItem("Food");
    ASSERT_TRUE(Parts().AddMember()->IsEnabled());
    Press(Parts().AddMember());
    // Adding "Food" writes three rows, one for the main category and one for each sub-category.
    // The ':' now parts group from member, so the one inside a candidate turns into '.':
    // "Food:Groceries" is stored as "Bank accounts:Food.Groceries".
    EXPECT_EQ(Committed("SELECT * FROM CompositeCategories ORDER BY 1"),
              "Bank accounts|Bank accounts:Food|Bank accounts:Food.Groceries|Bank accounts:Food.Restaurant");
    EXPECT_EQ(GroupOutline(), "Bank accounts[Food,Food.Groceries,Food.Restaurant]");
    EXPECT_EQ(wxJoin(Edited().groupRows, '|'), "Bank accounts|Bank accounts:Food|Bank accounts:Food.Groceries|"
                                      "Bank accounts:Food.Restaurant");
    EXPECT_FALSE(Parts().AddMember()->IsEnabled());
    // The candidate taken is lit no longer, nor kept as the row the keys go on from, nor the hidden
    // root once the loop is idle.
    ProcessPendingEvents();
    EXPECT_FALSE(Parts().CandidateTree()->GetSelection().IsOk());

    // One sub-category alone.
    SelectGroupItem("Bank accounts");
    // A sub-category taken alone does not bring its main one: "Car.Fuel" joins without "Car", and
    // the table goes from four rows to five.
    SelectCandidateItem("Car", "Fuel");
    Press(Parts().AddMember());
    EXPECT_EQ(GroupOutline(), "Bank accounts[Car.Fuel,Food,Food.Groceries,Food.Restaurant]");

    ProcessPendingEvents();
    SaveWindowPng(dialog, "composites_categories");

    // Food again: each of its three rows is there already, one message each, nothing written.
    SelectGroupItem("Bank accounts");
    SelectCandidateItem("Food");
    // The macro needs these three boxes, in this order, while the press runs; one missing or one
    // too many fails the test. They stand for Food, Food.Groceries and Food.Restaurant.
    wxTEST_DIALOG(Press(Parts().AddMember()), ExpectMessageBox(&messages).Captions(&captions),
                  ExpectMessageBox(&messages).Captions(&captions), ExpectMessageBox(&messages).Captions(&captions));
    ASSERT_EQ(messages.size(), 3u);
    EXPECT_EQ(messages[0], "'Food' already exists in group 'Bank accounts'");
    EXPECT_EQ(messages[2], "'Food.Restaurant' already exists in group 'Bank accounts'");
    EXPECT_EQ(captions[0], "Message");
    // Still five rows: the group, Food with its two sub-categories, and Car.Fuel.
    EXPECT_EQ(Committed("SELECT count(*) FROM CompositeCategories"), "5");
}

// Both trees widen to a long category, on opening and when it joins a group through the window
// (a name typed with the keys, clicks on the items and the arrow); the window stays on the screen.
TEST_F(CompositesWindow, LongCategoryShowsWholeInBothTrees)
{
    const wxString longName = U8("Entretien et réparation des bâtiments communs du vieux moulin");
    wxArrayString categories = TextArray({"Car", "Food"});
    categories.push_back(longName);
    wxArrayString groupRows;
    record.kind = GroupKind::Categories;
    record.kindLabel = "Grouped categories";
    record.candidatesLabel = "Categories";
    record.groupLabel = "Grouped categories";
    record.candidates = &categories;
    record.groupRows = &groupRows;
    Open();
    // The clicks below go to points on the screen, so the dialog must lie above other windows to
    // receive them.
    dialog->Raise();
    auto middle = [](const wxRect& rect) { return wxPoint(rect.x + rect.width / 2, rect.y + rect.height / 2); };
    // The rectangle covers the label only and is in the tree's own coordinates, hence the
    // conversion to the screen. The result is false when the item is missing or is not in view, so
    // the caller's assertion catches both.
    auto clickItem = [&](wxTreeCtrl* tree, const wxString& label) {
        wxRect rect;
        const wxTreeItemId item = ChildLabelled(tree, tree->GetRootItem(), label);
        return item.IsOk() && tree->GetBoundingRect(item, rect, true) && ClickAt(tree->ClientToScreen(middle(rect)));
    };
    // This is the width of the group tree while it is empty, kept to show later that it grew. The
    // candidate tree is wider from the start because it already holds the long name.
    const int groupWidth = Parts().GroupTree()->GetSize().x;
    EXPECT_GT(Parts().CandidateTree()->GetSize().x, groupWidth);

    Parts().NameText()->SetFocus();
    // Simulated keys go to whichever control has the focus, and the focus may come only after some
    // events, so typing must wait for it.
    ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == Parts().NameText(); }));
    wxUIActionSimulator keys;
    keys.Text("works");
    // Real input takes effect only as the event loop handles it. Each step therefore waits for its
    // visible result before the next one; without that, a click could land on a button that is
    // still disabled.
    ASSERT_TRUE(WaitFor([&] { return Parts().AddGroup()->IsEnabled(); }));
    ASSERT_TRUE(ClickAt(middle(Parts().AddGroup()->GetScreenRect())));
    ASSERT_TRUE(WaitFor([&] { return GroupOutline() == "Works"; })) << GroupOutline();
    // Here the candidate is clicked before the group, the reverse of the other tests: the arrow
    // needs both, in either order.
    ASSERT_TRUE(clickItem(Parts().CandidateTree(), longName));
    ASSERT_TRUE(clickItem(Parts().GroupTree(), "Works"));
    ASSERT_TRUE(WaitFor([&] { return Parts().AddMember()->IsEnabled(); }));
    ASSERT_TRUE(ClickAt(middle(Parts().AddMember()->GetScreenRect())));
    ASSERT_TRUE(WaitFor([&] { return GroupOutline() == "Works[" + longName.utf8_string() + "]"; })) << GroupOutline();
    EXPECT_EQ(Committed("SELECT * FROM CompositeCategories ORDER BY 1"), "Works|Works:" + longName);

    EXPECT_GT(Parts().GroupTree()->GetSize().x, groupWidth);
    // The layout may still be settling after the tree widens, so the check is repeated until the
    // report of ill-fitting texts is empty.
    EXPECT_TRUE(WaitFor([&] { return FitReport(dialog, "category groups").empty(); }))
        << FitReport(dialog, "category groups");
    EXPECT_EQ(OffScreen(dialog), "");
    SaveWindowPng(dialog, "composites_long_category");
}

TEST_F(CompositesWindow, ThirdPartyGroupsWithApostrophesAndTheirDuplicates)
{
    // The groups go both into the base and into groupRows below, because the editor shows the rows
    // it is handed but writes to the base. A doubled apostrophe is one apostrophe in SQL.
    base.ExecuteUpdate("INSERT INTO CompositeTiers VALUES ('Rock ''n'' roll')");
    base.ExecuteUpdate("INSERT INTO CompositeTiers VALUES ('Rock ''n'' roll:Bar')");
    wxArrayString thirdParties = TextArray({"Bar", "L'\xc3\xa9picerie d'Anne", "Zinc"});
    wxArrayString groupRows = TextArray({"Rock 'n' roll", "Rock 'n' roll:Bar"});
    record.kind = GroupKind::ThirdParties;
    record.kindLabel = "Grouped third parties";
    record.candidatesLabel = "Third parties";
    record.groupLabel = "Grouped third parties";
    record.namePrompt = "Group name";
    record.candidates = &thirdParties;
    record.groupRows = &groupRows;
    Open();

    EXPECT_FALSE(Parts().CandidateTree()->IsShown());
    // Third parties have no sub-level, so the flat list stands in for the tree used with
    // categories.
    EXPECT_EQ(Parts().CandidateList()->GetCount(), 3u);
    EXPECT_EQ(Parts().NameBox()->GetLabel(), "Group name");
    // The groups already stored are shown, so that they can be extended and deleted.
    EXPECT_EQ(GroupOutline(), "Rock 'n' roll[Bar]");

    SelectGroupItem("Rock 'n' roll");
    ChooseCandidate(U8("L'\xc3\xa9picerie d'Anne"));
    Press(Parts().AddMember());
    EXPECT_EQ(Committed("SELECT * FROM CompositeTiers ORDER BY 1"),
              U8("Rock 'n' roll|Rock 'n' roll:Bar|Rock 'n' roll:L'\xc3\xa9picerie d'Anne"));
    EXPECT_EQ(Parts().CandidateList()->GetSelection(), wxNOT_FOUND);

    // Chosen again: the message names it as entered, and the choices stay for another try.
    SelectGroupItem("Rock 'n' roll");
    ChooseCandidate(U8("L'\xc3\xa9picerie d'Anne"));
    wxTEST_DIALOG(Press(Parts().AddMember()), ExpectMessageBox(&messages).Captions(&captions));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], U8("'L'\xc3\xa9picerie d'Anne' already exists in group 'Rock 'n' roll'"));
    EXPECT_TRUE(Parts().AddMember()->IsEnabled());
    EXPECT_NE(Parts().CandidateList()->GetSelection(), wxNOT_FOUND);

    // An existing group name is refused and the box emptied.
    TypeName("rock 'N' ROLL");
    wxTEST_DIALOG(Press(Parts().AddGroup()), ExpectMessageBox(&messages).Captions(&captions));
    ASSERT_EQ(messages.size(), 2u);
    // Names are compared without regard to case, as the typed name is tidied first: "rock 'N'
    // ROLL" becomes "Rock 'n' roll", which is the spelling the message shows.
    EXPECT_EQ(messages[1], "Group 'Rock 'n' roll' already exists");
    EXPECT_EQ(Parts().NameText()->GetValue(), "");

    // Deleting a member takes its row only; deleting the group takes the rest.
    SelectGroupItem("Rock 'n' roll", "Bar");
    Press(Parts().Delete());
    EXPECT_EQ(Committed("SELECT * FROM CompositeTiers ORDER BY 1"),
              U8("Rock 'n' roll|Rock 'n' roll:L'\xc3\xa9picerie d'Anne"));
    // Nothing is selected after a deletion, so a second press cannot remove a neighbour by
    // accident.
    EXPECT_FALSE(Parts().Delete()->IsEnabled());
    SelectGroupItem("Rock 'n' roll");
    Press(Parts().Delete());
    // Deleting a group removes its own row and the member rows that begin with its name, here the
    // one member left.
    EXPECT_EQ(Committed("SELECT * FROM CompositeTiers"), "");
    EXPECT_EQ(GroupOutline(), "");
    EXPECT_TRUE(Edited().groupRows.empty());
}

TEST_F(CompositesWindow, ConsolidatedAccountsByCurrency)
{
    // The ranks and the alphabet disagree on purpose: "Zed" comes first by rank and "Amy's" first
    // by name, so the checks below tell which order each place uses.
    AddChecking("Zed", "EUR", 1);
    AddChecking("Amy's", "EUR", 2);
    AddChecking("Yen", "JPY", 3);
    wxArrayString currencies = TextArray({"EUR", "JPY"});
    wxArrayString consolidated;
    wxArrayString accounts = TextArray({"Zed", "Amy's", "Yen"});
    wxArrayString accountTypes = TextArray({"Checking", "Checking", "Checking"});
    record.kind = GroupKind::ConsolidatedAccounts;
    record.kindLabel = "Consolidated accounts";
    record.candidatesLabel = "Checking accounts";
    record.groupLabel = "Consolidated account";
    record.namePrompt = "Consolidated account name";
    record.currencies = &currencies;
    record.groupRows = &consolidated;
    record.accounts = &accounts;
    record.accountTypes = &accountTypes;
    Open();

    // Two currencies: nothing to choose from until one is chosen.
    EXPECT_TRUE(Parts().Currency()->IsEnabled());
    EXPECT_EQ(Parts().CandidateList()->GetCount(), 0u);
    // Choosing a currency refills the candidates from the accounts in that currency, sorted by
    // name: JPY gives "Yen" alone, then EUR gives "Amy's" before "Zed".
    ChooseCurrency("JPY");
    EXPECT_EQ(wxJoin(Parts().CandidateList()->GetStrings(), '|'), "Yen");
    ChooseCurrency("EUR");
    EXPECT_EQ(wxJoin(Parts().CandidateList()->GetStrings(), '|'), "Amy's|Zed");

    TypeName("family");
    Press(Parts().AddGroup());
    TypeName("cards");
    Press(Parts().AddGroup());
    // Creating a consolidated account also lists it among all accounts, at the end, and the ranks
    // are renumbered from 0: Zed, Amy's and Yen go from 1, 2, 3 to 0, 1, 2, and the new ones take
    // 3 and 4.
    EXPECT_EQ(Committed("SELECT Compte, Type, Rank FROM TousLesComptes ORDER BY Rank"),
              "Zed/Checking/0|Amy's/Checking/1|Yen/Checking/2|Family/Consolidation/3|Cards/Consolidation/4");
    // New accounts are appended in order of creation, unlike the tree, which sorts them. The
    // accounts and their types are parallel lists: entry i of one describes entry i of the other.
    EXPECT_EQ(wxJoin(Edited().accounts, '|'), "Zed|Amy's|Yen|Family|Cards");
    EXPECT_EQ(wxJoin(Edited().accountTypes, '|'), "Checking|Checking|Checking|Consolidation|Consolidation");
    // The record names the consolidated account created last.
    EXPECT_EQ(dialog->Record().consolidatedAccount, "Cards");

    SelectGroupItem("Family");
    ChooseCandidate("Amy's");
    Press(Parts().AddMember());
    SelectGroupItem("Family");
    ChooseCandidate("Zed");
    Press(Parts().AddMember());
    EXPECT_EQ(Committed("SELECT CompteConsolide FROM ComptesConsolides ORDER BY 1"),
              "Cards|Family|Family:Amy's|Family:Zed");
    EXPECT_EQ(GroupOutline(), "Cards|Family[Amy's,Zed]");

    // A consolidated account may not take the name of an account.
    TypeName("yen");
    wxTEST_DIALOG(Press(Parts().AddGroup()), ExpectMessageBox(&messages).Captions(&captions));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Account already exists");
    // Unlike a duplicate group name, which empties the box, this refusal leaves the name there,
    // already tidied from "yen" to "Yen".
    EXPECT_EQ(Parts().NameText()->GetValue(), "Yen");

    ProcessPendingEvents();
    SaveWindowPng(dialog, "composites_consolidated");

    SelectGroupItem("Family");
    Press(Parts().Delete());
    EXPECT_EQ(Committed("SELECT CompteConsolide FROM ComptesConsolides"), "Cards");
    EXPECT_EQ(Committed("SELECT Compte FROM TousLesComptes WHERE Type='Consolidation'"), "Cards");
    // The deletion takes "Family" out of both parallel lists at the same position, so the
    // remaining types still match their accounts.
    EXPECT_EQ(wxJoin(Edited().accounts, '|'), "Zed|Amy's|Yen|Cards");
    EXPECT_EQ(wxJoin(Edited().accountTypes, '|'), "Checking|Checking|Checking|Consolidation");
}

// Escape abandons the consolidated accounts editor from whichever of its controls holds the keys,
// each reached by Tab as a person reaches it.
TEST_F(CompositesWindow, EscapeAbandonsFromEachControl)
{
    AddChecking("Zed", "EUR", 1);
    AddChecking("Yen", "JPY", 2);
    wxArrayString currencies = TextArray({"EUR", "JPY"});
    wxArrayString consolidated = TextArray({"Family", "Family:Zed"});
    record.kind = GroupKind::ConsolidatedAccounts;
    record.kindLabel = "Consolidated accounts";
    record.currencies = &currencies;
    record.groupRows = &consolidated;
    // The control is given as a function, not a pointer, because each case opens a new editor and
    // the control exists only then. The lambdas below spell out their return type: without it each
    // would return its own control class and not convert to this function type.
    struct Case {
        const char* what;
        wxWindow* (*control)(const Composites&);
    };
    const Case cases[] = {
        {"currency", [](const Composites& d) -> wxWindow* { return GroupsEditorParts(d).Currency(); }},
        {"candidates", [](const Composites& d) -> wxWindow* { return GroupsEditorParts(d).CandidateList(); }},
        {"groups", [](const Composites& d) -> wxWindow* { return GroupsEditorParts(d).GroupTree(); }},
        {"name", [](const Composites& d) -> wxWindow* { return GroupsEditorParts(d).NameText(); }},
        {"ok", [](const Composites& d) -> wxWindow* { return PartOf<wxButton>(&d, wxID_OK); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A modal editor lives on the stack, so the fixture's dialog stays null and TearDown
        // leaves it alone.
        Composites modal(nullptr, "Composites");
        modal.SetRecord(record, books);
        const int result = RunModal(modal, [&] {
            wxWindow* control = c.control(modal);
            ASSERT_TRUE(TabTo(control)) << "Tab never reached it; the keys on " << FocusName();
            wxUIActionSimulator().Char(WXK_ESCAPE);
            EXPECT_TRUE(WaitFor([&] { return !IsStillModal(modal); })) << "the keys on " << FocusName();
        });
        EXPECT_EQ(result, wxID_CANCEL);
    }
}

// What a person does in the consolidated accounts editor before pressing Escape: a click, a pick
// or typing into one of its controls, or a button that writes at once and keeps the keys.
struct EscapeAfter {
    // This also serves as the last part of the test's name, so it must be unique in the table and
    // made of letters, digits or underscores only.
    const char* name;
    // A plain function pointer accepts only lambdas without captures, so an act reaches what it
    // needs through the editor it is given.
    void (*act)(Composites&);
    // Whether the act itself writes to the base (the Escape then only has to leave).
    bool writes = false;
    // The Escape presses that close the editor: 2 where the first closes a drop-down left open.
    int escapes = 1;
};

// GoogleTest finds this through the namespace of EscapeAfter and uses it in failure messages;
// without it the parameter would be printed as raw bytes. It must stay in the same namespace as
// the type.
void PrintTo(const EscapeAfter& c, std::ostream* out)
{
    *out << c.name;
}

// The entries of the table below have no fixture at hand, so they use free functions in place of
// ChooseCurrency and ChooseCandidate. A missing entry ends this function only; the act goes on.
void ChooseIn(wxChoice* choice, const char* item)
{
    const int at = choice->FindString(item, true);
    ASSERT_NE(at, wxNOT_FOUND) << item;
    EXPECT_TRUE(ChooseChoiceItem(choice, at)) << item;
}

void ChooseInList(wxListBox* list, const char* item)
{
    const int at = list->FindString(item, true);
    ASSERT_NE(at, wxNOT_FOUND) << item;
    EXPECT_TRUE(ChooseListBoxItem(list, at)) << item;
}

void PickGroupItem(Composites& editor, const char* group, const char* member = nullptr)
{
    wxTreeCtrl* tree = GroupsEditorParts(editor).GroupTree();
    wxTreeItemId item = ChildLabelled(tree, tree->GetRootItem(), group);
    ASSERT_TRUE(item.IsOk()) << group;
    if (member) {
        // A member of a collapsed group has no visible row to click, so the group is opened first.
        tree->Expand(item);
        item = ChildLabelled(tree, item, member);
        ASSERT_TRUE(item.IsOk()) << member;
    }
    EXPECT_TRUE(PickTreeItem(tree, item));
}

// Returns once the control really has the keys. Without the wait, the Escape that follows could go
// to the control that held them before, and the case would test the wrong one.
void ClickTaking(wxWindow* control)
{
    EXPECT_TRUE(ClickControl(control));
    EXPECT_TRUE(WaitFor([&] { return HasKeyboard(control); })) << "the keys on " << FocusName();
}

// Each entry starts from the same new editor with two currencies, so no currency is chosen and the
// candidates are empty at first. An entry that needs a candidate has to choose EUR before it.
// Entries that press a button set writes to true, as the base changes at once.
const EscapeAfter kEscapeAfter[] = {
    {"CurrencyListOpenedThenEscape",
     [](Composites& e) { EXPECT_TRUE(OpenComboPopUp(GroupsEditorParts(e).Currency())); }, false, 2},
    {"CurrencyChosen", [](Composites& e) { ChooseIn(GroupsEditorParts(e).Currency(), "JPY"); }},
    {"EmptyCandidatesClicked", [](Composites& e) { ClickTaking(GroupsEditorParts(e).CandidateList()); }},
    {"CandidateChosen",
     [](Composites& e) {
         ChooseIn(GroupsEditorParts(e).Currency(), "EUR");
         ChooseInList(GroupsEditorParts(e).CandidateList(), "Amy's");
     }},
    {"CandidateChosenThenTyped",
     [](Composites& e) {
         ChooseIn(GroupsEditorParts(e).Currency(), "EUR");
         ChooseInList(GroupsEditorParts(e).CandidateList(), "Amy's");
         EXPECT_TRUE(PressRealKey('Z'));
     }},
    {"GroupClicked", [](Composites& e) { PickGroupItem(e, "Family"); }},
    {"MemberClicked", [](Composites& e) { PickGroupItem(e, "Family", "Zed"); }},
    {"NameClicked", [](Composites& e) { ClickTaking(GroupsEditorParts(e).NameText()); }},
    {"NameTyped", [](Composites& e) { EXPECT_TRUE(TypeInto(GroupsEditorParts(e).NameText(), "Cards")); }},
    {"CaptionClicked",
     [](Composites& e) {
         // The name box takes the keys first, and then the caption around it is clicked. The
         // editor must still hold the keys afterwards for Escape to work.
         ClickTaking(GroupsEditorParts(e).NameText());
         EXPECT_TRUE(ClickControl(GroupsEditorParts(e).NameBox()));
     }},
    {"MemberAdded",
     [](Composites& e) {
         ChooseIn(GroupsEditorParts(e).Currency(), "EUR");
         PickGroupItem(e, "Family");
         ChooseInList(GroupsEditorParts(e).CandidateList(), "Amy's");
         EXPECT_TRUE(PressButton(GroupsEditorParts(e).AddMember()));
     },
     true},
    {"GroupAdded",
     [](Composites& e) {
         EXPECT_TRUE(TypeInto(GroupsEditorParts(e).NameText(), "Cards"));
         EXPECT_TRUE(PressButton(GroupsEditorParts(e).AddGroup()));
     },
     true},
    {"MemberDeleted",
     [](Composites& e) {
         PickGroupItem(e, "Family", "Zed");
         EXPECT_TRUE(PressButton(GroupsEditorParts(e).Delete()));
     },
     true},
    {"GroupDeleted",
     [](Composites& e) {
         PickGroupItem(e, "Family");
         EXPECT_TRUE(PressButton(GroupsEditorParts(e).Delete()));
     },
     true},
};

// Joins the fixture's base and helpers with one entry of kEscapeAfter as the parameter, so every
// entry runs as a test of its own on a new base.
class CompositesEscape : public CompositesWindow, public ::testing::WithParamInterface<EscapeAfter> {};

// Escape abandons the consolidated accounts editor after whatever control a person clicked,
// chose in or typed into took the keys; a drop-down left open takes the first Escape, as in GTK.
TEST_P(CompositesEscape, AbandonsTheEditor)
{
    const EscapeAfter& c = GetParam();
    AddChecking("Zed", "EUR", 1);
    AddChecking("Amy's", "EUR", 2);
    AddChecking("Yen", "JPY", 3);
    // The base is made to match the lists handed over below, so that acts which delete "Family" or
    // its member, or add to it, find real rows to work on.
    base.ExecuteUpdate("INSERT INTO TousLesComptes (Compte, Type, Rank, Currency) VALUES ('Family', 'Consolidation', 4, 'EUR')");
    base.ExecuteUpdate("INSERT INTO ComptesConsolides (CompteConsolide) VALUES ('Family')");
    base.ExecuteUpdate("INSERT INTO ComptesConsolides (CompteConsolide) VALUES ('Family:Zed')");
    wxArrayString currencies = TextArray({"EUR", "JPY"});
    wxArrayString consolidated = TextArray({"Family", "Family:Zed"});
    wxArrayString accounts = TextArray({"Zed", "Amy's", "Yen", "Family"});
    wxArrayString accountTypes = TextArray({"Checking", "Checking", "Checking", "Consolidation"});
    record.kind = GroupKind::ConsolidatedAccounts;
    record.kindLabel = "Consolidated accounts";
    record.namePrompt = "Consolidated account name";
    record.currencies = &currencies;
    record.groupRows = &consolidated;
    record.accounts = &accounts;
    record.accountTypes = &accountTypes;
    const char* const stored = "SELECT CompteConsolide FROM ComptesConsolides ORDER BY 1";
    const char* const listed = "SELECT Compte, Type FROM TousLesComptes ORDER BY Rank";
    // Taken before the editor opens, for the entries that must leave the base untouched.
    const wxString storedBefore = Committed(stored);
    const wxString listedBefore = Committed(listed);

    Composites modal(nullptr, "Composites");
    modal.SetRecord(record, books);
    wxString written;
    const int result = RunModal(modal, [&] {
        c.act(modal);
        // Taken after the act and before any Escape, so that what the act wrote can be told apart
        // from anything written on leaving.
        written = Committed(stored) + " " + Committed(listed);
        // Covers all presses but the last. With escapes at 1 the loop does not run; with 2 it runs
        // once, closing the open drop-down while the editor must stay. The press after the loop
        // closes the editor.
        for (int press = 1; press < c.escapes; ++press) {
            ASSERT_TRUE(ComboPopUpShown(GroupsEditorParts(modal).Currency()));
            wxUIActionSimulator().Char(WXK_ESCAPE);
            ASSERT_TRUE(WaitFor([&] { return !ComboPopUpShown(GroupsEditorParts(modal).Currency()); }));
            EXPECT_TRUE(IsStillModal(modal)) << "the Escape that closed the list closed the editor too";
        }
        // A control that turned itself off handed the keys on within the editor.
        EXPECT_TRUE(WaitFor([&] { return HasKeyboard(&modal); })) << "the keys on " << FocusName();
        wxUIActionSimulator().Char(WXK_ESCAPE);
        EXPECT_TRUE(WaitFor([&] { return !IsStillModal(modal); })) << "the keys on " << FocusName();
    });
    EXPECT_EQ(result, wxID_CANCEL);
    // Escape writes nothing: what the act wrote stays, nothing else is.
    EXPECT_EQ(Committed(stored) + " " + Committed(listed), written);
    // Only entries that write nothing can be compared with the state before the act; the lists
    // handed back must then equal the ones handed in.
    if (!c.writes) {
        EXPECT_EQ(Committed(stored), storedBefore);
        EXPECT_EQ(Committed(listed), listedBefore);
        EXPECT_EQ(wxJoin(modal.Edited().groupRows, '|'), "Family|Family:Zed");
        EXPECT_EQ(wxJoin(modal.Edited().accounts, '|'), "Zed|Amy's|Yen|Family");
    }
}

// The name field becomes the suffix, as in "CompositesEscape.AbandonsTheEditor/GroupAdded", so one
// case can be run by filter.
INSTANTIATE_TEST_SUITE_P(, CompositesEscape, ::testing::ValuesIn(kEscapeAfter),
                         [](const ::testing::TestParamInfo<EscapeAfter>& info) { return std::string(info.param.name); });

TEST_F(CompositesWindow, OneCurrencyIsPreselectedAndItsAccountsLoaded)
{
    // The EUR account is there to show the filter at work: only the JPY one may appear. Neither
    // account is in the record, so the candidates come from the base.
    AddChecking("Zed", "EUR", 1);
    AddChecking("Yen", "JPY", 2);
    wxArrayString currencies = TextArray({"JPY"});
    wxArrayString groupRows;
    record.kind = GroupKind::Accounts;
    record.kindLabel = "Grouped accounts";
    record.currencies = &currencies;
    record.groupRows = &groupRows;
    Open();
    EXPECT_FALSE(Parts().Currency()->IsEnabled());
    EXPECT_EQ(Parts().Currency()->GetStringSelection(), "JPY");
    EXPECT_EQ(wxJoin(Parts().CandidateList()->GetStrings(), '|'), "Yen");
}

// Accounts management: one consolidated account, its currency from its members.
TEST_F(CompositesWindow, SingleAccountModeShowsTheAccountsOfItsCurrency)
{
    AddChecking("Zed", "EUR", 1);
    AddChecking("Amy's", "EUR", 2);
    AddChecking("Yen", "JPY", 3);
    base.ExecuteUpdate("INSERT INTO ComptesConsolides (CompteConsolide) VALUES ('Family')");
    base.ExecuteUpdate("INSERT INTO ComptesConsolides (CompteConsolide) VALUES ('Family:Zed')");
    wxArrayString rows = TextArray({"Family", "Family:Zed"});
    wxArrayString currencies = TextArray({"EUR", "JPY"});
    record.kind = GroupKind::ConsolidatedAccounts;
    record.kindLabel = "Consolidated accounts";
    // Naming an account here opens the editor for that account alone.
    record.consolidatedAccount = "Family";
    record.currencies = &currencies;
    record.groupRows = &rows;
    Open();
    // "Family" has the member "Zed", which is in EUR, so EUR is selected although two currencies
    // are on offer, and the choice is locked. "Zed" stays among the candidates even though it is
    // already a member.
    EXPECT_EQ(Parts().Currency()->GetStringSelection(), "EUR");
    EXPECT_FALSE(Parts().Currency()->IsEnabled());
    EXPECT_EQ(wxJoin(Parts().CandidateList()->GetStrings(), '|'), "Amy's|Zed");
    EXPECT_EQ(GroupOutline(), "Family[Zed]");

    SelectGroupItem("Family");
    ChooseCandidate("Amy's");
    Press(Parts().AddMember());
    EXPECT_EQ(Committed("SELECT CompteConsolide FROM ComptesConsolides ORDER BY 1"), "Family|Family:Amy's|Family:Zed");
}

TEST_F(CompositesWindow, SingleAccountWithoutMembersHasNoCurrencyAndNoCandidates)
{
    AddChecking("Zed", "EUR", 1);
    // With no member there is nothing to take a currency from, so none is selected, and "Zed" is
    // not offered although the base holds it.
    wxArrayString rows = TextArray({"Empty"});
    record.kind = GroupKind::ConsolidatedAccounts;
    record.consolidatedAccount = "Empty";
    record.groupRows = &rows;
    Open();
    EXPECT_EQ(Parts().Currency()->GetSelection(), wxNOT_FOUND);
    EXPECT_EQ(Parts().CandidateList()->GetCount(), 0u);
    EXPECT_EQ(GroupOutline(), "Empty");
}

// A base another program holds: the lists the editor reads are said to be unread, once, with the
// cause, rather than shown as empty books.
TEST_F(CompositesWindow, UnreadableListsAreSaidOnceWithTheirCause)
{
    AddChecking("Zed", "EUR", 1);
    base.ExecuteUpdate("INSERT INTO ComptesConsolides (CompteConsolide) VALUES ('Family:Zed')");
    base.ExecuteUpdate("INSERT INTO CompositeTiers VALUES ('Shops')");
    // The lock is held throughout: any wait for it ends in the same failure.
    base.SetBusyTimeout(100);
    wxArrayString noRows;
    wxArrayString familyRows = TextArray({"Family", "Family:Zed"});
    wxArrayString euro = TextArray({"EUR"});
    struct Case {
        const char* name;
        GroupKind kind;
        const char* consolidatedAccount;
        wxArrayString* currencies;
        wxArrayString* groupRows;
    };
    for (const Case& test : {Case{"third party groups", GroupKind::ThirdParties, "", nullptr, &noRows},
                             Case{"accounts of the one currency", GroupKind::Accounts, "", &euro, &noRows},
                             Case{"one consolidated account", GroupKind::ConsolidatedAccounts, "Family", &euro,
                                  &familyRows}}) {
        SCOPED_TRACE(test.name);
        // A new record for each case, so that no list or account name carries over from the case
        // before.
        CompositesDTX locked;
        locked.kind = test.kind;
        locked.consolidatedAccount = test.consolidatedAccount;
        locked.currencies = test.currencies;
        locked.groupRows = test.groupRows;
        record = locked;
        wxSQLite3Database other;
        other.Open(File());
        // An exclusive transaction on a second connection keeps base from reading, which stands in
        // for another program using the file.
        other.ExecuteUpdate("BEGIN EXCLUSIVE");
        messages.clear();
        // Shown as the caller shows it: the dialog reads its lists once, as it is shown.
        dialog = new Composites(nullptr, "Composites");
        dialog->SetRecord(record, books);
        wxTEST_DIALOG(dialog->Show(), ExpectMessageBox(&messages).Describe("the unread lists"));
        // The lock is released before the assertions, so a failed one does not leave the base held
        // while the dialog is taken down.
        other.ExecuteUpdate("ROLLBACK");
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_EQ(messages[0], "Database error: the list could not be read\n\n"
                               "The base is in use by another program.\ndatabase is locked");
        dialog->Destroy();
        dialog = nullptr;
        ProcessPendingEvents();
    }

    // The accounts of a currency chosen while the base is held.
    AddChecking("Yen", "JPY", 2);
    wxArrayString currencies = TextArray({"EUR", "JPY"});
    record = CompositesDTX();
    record.kind = GroupKind::Accounts;
    record.currencies = &currencies;
    record.groupRows = &noRows;
    // Opened before the lock is taken: with two currencies the accounts are read only when one is
    // chosen, so the failure falls on that choice and not on opening.
    Open();
    wxSQLite3Database other;
    other.Open(File());
    other.ExecuteUpdate("BEGIN EXCLUSIVE");
    messages.clear();
    wxTEST_DIALOG(ChooseCurrency("JPY"), ExpectMessageBox(&messages).Describe("the unread accounts"));
    other.ExecuteUpdate("ROLLBACK");
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Database error: the list could not be read\n\n"
                           "The base is in use by another program.\ndatabase is locked");
    // With the lock gone, another choice reads normally: the earlier failure does not stay with
    // the editor.
    ChooseCurrency("EUR");
    EXPECT_EQ(wxJoin(Parts().CandidateList()->GetStrings(), '|'), "Zed");
}

// Callers that hand no list at all: every absent list reads as empty and the editor still works.
TEST_F(CompositesWindow, AbsentListsAreEmptyLists)
{
    // The account is in the base but must not be offered: with no currencies in the record, the
    // candidates are the caller's own, and here there are none.
    AddChecking("Zed", "EUR", 1);
    for (GroupKind kind :
         {GroupKind::Categories, GroupKind::ThirdParties, GroupKind::Accounts, GroupKind::ConsolidatedAccounts}) {
        CompositesDTX bare;
        bare.kind = kind;
        record = bare;
        Open();
        EXPECT_EQ(Parts().Currency()->GetCount(), 0u);
        EXPECT_EQ(Parts().CandidateList()->GetCount(), 0u);
        TypeName("new group");
        Press(Parts().AddGroup());
        EXPECT_EQ(GroupOutline(), "New group");
        // The editor keeps its changes in its own lists, so an absent list stays absent in the
        // record instead of being created for the caller.
        EXPECT_EQ(dialog->Record().groupRows, nullptr);
        dialog->Destroy();
        dialog = nullptr;
        ProcessPendingEvents();
    }
    // Each kind wrote to its own table, and each holds just the one group.
    EXPECT_EQ(Committed("SELECT * FROM CompositeCategories"), "New group");
    EXPECT_EQ(Committed("SELECT * FROM CompositeTiers"), "New group");
    EXPECT_EQ(Committed("SELECT * FROM CompositeAccounts"), "New group");
    EXPECT_EQ(Committed("SELECT CompteConsolide FROM ComptesConsolides"), "New group");

    // Accounts management hands no candidates in single-account mode either.
    CompositesDTX single;
    single.kind = GroupKind::ConsolidatedAccounts;
    single.consolidatedAccount = "New group";
    record = single;
    Open();
    // "New group" is in the base from the loop above, yet the tree is empty: it is built from the
    // rows handed over, not from the table.
    EXPECT_EQ(GroupOutline(), "");
}

// The account editor hands no currencies: its own candidates are offered.
TEST_F(CompositesWindow, NoCurrenciesOffersTheCallersAccounts)
{
    wxArrayString checking = TextArray({"Joint", "Main"});
    wxArrayString consolidated;
    record.kind = GroupKind::ConsolidatedAccounts;
    record.candidates = &checking;
    record.groupRows = &consolidated;
    Open();
    // No account was put in the base, so the two names can only come from the candidates of the
    // record.
    EXPECT_FALSE(Parts().Currency()->IsEnabled());
    EXPECT_EQ(wxJoin(Parts().CandidateList()->GetStrings(), '|'), "Joint|Main");
}

// A write the base refuses is reported and leaves the tree, the lists and the typed name as they were.
TEST_F(CompositesWindow, RefusedWriteSaysSoAndChangesNothing)
{
    base.ExecuteUpdate("INSERT INTO CompositeTiers VALUES ('Shops')");
    wxArrayString thirdParties = TextArray({"Bakery"});
    wxArrayString groupRows = TextArray({"Shops"});
    record.kind = GroupKind::ThirdParties;
    record.candidates = &thirdParties;
    record.groupRows = &groupRows;
    Open();
    // Created after "Shops" is stored and the editor is open, so that only the editor's own
    // inserts are refused. The text 'no' comes back as the last line of each message.
    base.ExecuteUpdate("CREATE TRIGGER refuse BEFORE INSERT ON CompositeTiers BEGIN SELECT RAISE(ABORT, 'no'); END");

    TypeName("markets");
    wxTEST_DIALOG(Press(Parts().AddGroup()), ExpectMessageBox(&messages).Captions(&captions));
    SelectGroupItem("Shops");
    ChooseCandidate("Bakery");
    wxTEST_DIALOG(Press(Parts().AddMember()), ExpectMessageBox(&messages).Captions(&captions));
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[0], "Update failed\n\nThe change breaks a rule of the base.\nno");
    EXPECT_EQ(messages[1], "Update failed\n\nThe change breaks a rule of the base.\nno");
    EXPECT_EQ(captions[1], "Message");
    EXPECT_EQ(GroupOutline(), "Shops");
    EXPECT_EQ(wxJoin(Edited().groupRows, '|'), "Shops");
    // The name stays in the box for another try, already tidied to "Markets"; a name refused as a
    // duplicate group is cleared instead.
    EXPECT_EQ(Parts().NameText()->GetValue(), "Markets");
    EXPECT_EQ(Committed("SELECT * FROM CompositeTiers"), "Shops");
}

TEST_F(CompositesWindow, ModalRunEndsWithOkOrAbandonAndKeepsTheChanges)
{
    wxArrayString groupRows;
    record.kind = GroupKind::Accounts;
    record.groupRows = &groupRows;
    Composites modal(nullptr, "Composites");
    modal.SetRecord(record, books);
    const int result = RunModal(modal, [&] {
        EXPECT_TRUE(TypeInto(GroupsEditorParts(modal).NameText(), "daily"));
        EXPECT_TRUE(PressButton(GroupsEditorParts(modal).AddGroup()));
        // Cancel closes the editor but undoes nothing: the group was written when its button was
        // pressed, so it is both in the base and in the lists handed back.
        EXPECT_TRUE(PressButton(PartOf(&modal, wxID_CANCEL)));
    });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(wxJoin(modal.Edited().groupRows, '|'), "Daily");
    EXPECT_EQ(Committed("SELECT * FROM CompositeAccounts"), "Daily");
}

// As the windows of other features run it: the caller's lists are only read, and what the editor's
// changes left comes back whichever button closed it, with whether it was finished.
TEST_F(CompositesWindow, RunEditorHandsBackItsListsAndHowItEnded)
{
    AddChecking("Zed", "EUR", 1);
    // The lists are const, so the compiler itself holds the record to pointers that cannot change
    // them.
    const wxArrayString consolidated;
    const wxArrayString accounts = TextArray({"Zed"});
    const wxArrayString accountTypes = TextArray({"Checking"});
    record.kind = GroupKind::ConsolidatedAccounts;
    record.groupRows = &consolidated;
    record.accounts = &accounts;
    record.accountTypes = &accountTypes;
    struct Case {
        int endCode;
        const char* name;
        bool finished;
        const char* rows;
        const char* accounts;
    };
    // Both runs start from the same unchanged lists, so the second does not list "Family" although
    // the first stored it: its accounts are "Zed|Cards".
    for (const Case& c : {Case{wxID_OK, "family", true, "Family", "Zed|Family"},
                          Case{wxID_CANCEL, "cards", false, "Cards", "Zed|Cards"}}) {
        SCOPED_TRACE(c.name);
        // This must exist before RunGroupsEditor is called, since that call returns only once the
        // editor is closed. It acts on the editor when it is shown and ends it with the given
        // code.
        WhenShown<Composites> editor(
            [&](Composites& shown) {
                EXPECT_TRUE(TypeInto(GroupsEditorParts(shown).NameText(), c.name));
                EXPECT_TRUE(PressButton(GroupsEditorParts(shown).AddGroup()));
            },
            {}, c.endCode);
        const GroupsEdited edited = RunGroupsEditor(nullptr, books, "Composites", record);
        // Shows that the editor really appeared and the act ran.
        EXPECT_TRUE(editor.Acted());
        EXPECT_EQ(edited.finished, c.finished);
        EXPECT_EQ(wxJoin(edited.groupRows, '|'), c.rows);
        EXPECT_EQ(wxJoin(edited.accounts, '|'), c.accounts);
        EXPECT_EQ(wxJoin(edited.accountTypes, '|'), "Checking|Consolidation");
    }
    EXPECT_TRUE(consolidated.empty());
    EXPECT_EQ(wxJoin(accounts, '|'), "Zed");
    // The base, unlike the lists of a single run, has gathered the accounts of both runs, in order
    // of creation.
    EXPECT_EQ(Committed("SELECT Compte FROM TousLesComptes WHERE Type='Consolidation' ORDER BY Rank"), "Family|Cards");
}

} // namespace
