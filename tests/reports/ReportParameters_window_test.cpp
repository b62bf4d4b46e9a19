// The report parameters as a person uses them: the choices of each section, refused group
// members, the groups editor, and the account chooser over budgets or checking accounts.
#include <gtest/gtest.h>

#include <vector>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/testing.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>
#include <wx/wxsqlite3.h>

#include "app/FeatureWindowOpener.h"
#include "refdata/Composites.h"
#include "reports/ReportParameters.h"
#include "reports/ReportScreen.h"
#include "store/annual_schema.h"
#include "support/RealInput.h"
#include "support/MessageBoxes.h"
#include "support/ModalDriver.h"
#include "support/UseDialog.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"
#include "support/temp_folder.h"
#include "support/values.h"
#include "support/ReportChoiceParts.h"
#include "support/WindowParts.h"

namespace {

// Copies the members into a vector, in the order the selection iterates them, so a test can
// compare them in one EXPECT_EQ with a literal list and have both printed on failure.
std::vector<wxString> Members(const ReportSelection& selection)
{
    return std::vector<wxString>(selection.members.begin(), selection.members.end());
}

// Looks at the direct children of parent, not deeper, and returns the first whose label matches
// exactly. With no match it returns an invalid id, so callers test IsOk() before using it.
wxTreeItemId FindItem(wxTreeCtrl* tree, const wxTreeItemId& parent, const wxString& label)
{
    // The cookie carries the position of the walk from GetFirstChild to GetNextChild, so the same
    // variable must go to both calls.
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = tree->GetFirstChild(parent, cookie); item.IsOk(); item = tree->GetNextChild(parent, cookie))
        if (tree->GetItemText(item) == label)
            return item;
    return {};
}

// The groups editor, answered by creating a group in the list it was given.
AnswerDialog<Composites> ExpectGroupsEditor(wxString* title)
{
    // The lambda keeps the title pointer, not the string, so the caller's wxString must still
    // exist when the editor opens.
    return AnswerDialog<Composites>([title](Composites* dialog) -> int {
        CompositesDTX& record = dialog->Record();
        *title = record.kindLabel;
        // The group is created while the editor is up, through the base and lists that the dialog
        // itself carries.
        CreateGroup(*dialog->Host()->AnnualBase(), record.kind, "Newgroup", dialog->Lists());
        // The editor is answered with cancel although a group was created, so a test that finds
        // "Newgroup" afterwards also shows that the tree is rebuilt whatever the editor returns.
        return wxID_CANCEL;
    });
}

// Fixture with two ways to drive the dialog. Open() shows one that stays up between steps, kept in
// dialog, and Parts() and OkEnabled() look at that one. The tests that need a return code build
// their own on the stack and run it modally. Either way record must be filled first, since
// SetRecord is what hands it over.
class ReportParametersWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        const wxString file = folder.File("Ravelund2026.db");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so no test runs without
        // its base.
        ASSERT_TRUE(CreateAnnualBase(file));
        base.Open(file);
        // The budget tests insert rows that name this column, and those inserts would fail without
        // it. SQLite refuses to add a column twice, so this line holds only as long as
        // CreateAnnualBase does not create it.
        base.ExecuteUpdate("ALTER TABLE Budget ADD COLUMN 'Compte' TEXT DEFAULT ''");
        record.windows = &windows;
        record.font = wxFont(wxFontInfo(11).Family(wxFONTFAMILY_SWISS));
        // The record holds addresses of the fixture's arrays, so a test may still replace an
        // array's content before the dialog is given the record.
        record.accounts = &accounts;
        record.accountGroups = &accountGroups;
        record.groupKindLabels = &kindLabels;
        record.currencies = &currencies;
    }
    void TearDown() override
    {
        // Null in the tests that build their dialog on the stack, where there is nothing to
        // destroy.
        if (dialog)
            dialog->Destroy();
        // Destroy() on a top-level window defers the deletion. Events are run here while the
        // lists, books and base that the dialog was given are still alive.
        ProcessPendingEvents();
    }

    // Call it before Open() or SetRecord(): it changes the record, not a dialog already built from
    // it. The flag and the lists are separate fields, so a test can withdraw the flag and leave
    // the lists set.
    void UseCategories()
    {
        record.withCategories = true;
        record.categories = &categories;
        record.categoryGroups = &categoryGroups;
    }
    void UseThirdParties()
    {
        record.withThirdParties = true;
        record.thirdParties = &thirdParties;
        record.thirdPartyGroups = &thirdPartyGroups;
    }

    // Shown without a modal loop, so that the test can act on it.
    void Open()
    {
        dialog = new ReportParameters(nullptr, "Report parameters");
        // The record and books go in before the transfer to the controls, so that the transfer has
        // data to show.
        dialog->SetRecord(record, books);
        dialog->TransferDataToWindow();
        dialog->Show();
        ProcessPendingEvents();
    }

    // An ASSERT in a helper leaves the helper, not the test: after a disabled button is reported,
    // the calling test goes on with its next line.
    void Click(wxRadioButton* radio)
    {
        ASSERT_TRUE(radio->IsEnabled()) << radio->GetLabel();
        EXPECT_TRUE(ChooseRadioButton(radio));
    }
    void Choose(wxListBox* list, const wxString& text)
    {
        // The second argument makes the search case-sensitive, so the text must match the list
        // entry exactly.
        const int at = list->FindString(text, true);
        ASSERT_NE(at, wxNOT_FOUND) << text;
        EXPECT_TRUE(ChooseListBoxItem(list, at));
    }
    // With no child the top item itself is selected. With one, the child is looked up under that
    // top item alone, so equal labels under other items cannot be picked by mistake.
    void ChooseItem(wxTreeCtrl* tree, const wxString& top, const wxString& child = {})
    {
        wxTreeItemId item = FindItem(tree, tree->GetRootItem(), top);
        ASSERT_TRUE(item.IsOk()) << top;
        if (!child.empty()) {
            item = FindItem(tree, item, child);
            ASSERT_TRUE(item.IsOk()) << child;
        }
        // Selecting from code raises the same selection event as a click, so the dialog's handler
        // runs, message box included. Tests that expect a refusal therefore wrap this whole call
        // in wxTEST_DIALOG.
        tree->SelectItem(item);
        ProcessPendingEvents();
    }
    void Press(wxWindow* button)
    {
        EXPECT_TRUE(PressButton(button));
    }
    // A generic tree keeps its hidden root as the current item: nothing chosen is no item shown selected.
    // Nothing lit and nothing the keys go on from, the hidden root neither once the loop is idle.
    static bool NothingSelected(wxTreeCtrl* tree)
    {
        ProcessPendingEvents();
        return !tree->GetSelection().IsOk();
    }
    // Valid after Open() only, since dialog is null before it. Tests with a dialog on the stack
    // ask PartOf(&modal, wxID_OK) instead.
    bool OkEnabled() const { return PartOf(dialog, wxID_OK)->IsEnabled(); }
    ReportChoiceParts Parts() const { return ReportChoiceParts(*dialog); }

    // Runs the dialog modally; act makes the choice, then OK is pressed when enabled.
    int RunAndAccept(ReportParameters& modal, const std::function<void()>& act)
    {
        return RunModal(modal, [&] {
            act();
            // OK is looked at after act has run, because it is the choices made there that enable
            // it.
            wxWindow* ok = PartOf(&modal, wxID_OK);
            if (ok->IsEnabled())
                Press(ok);
        });
    }

    // Members are destroyed in reverse order of declaration: books goes before the windows and
    // base it points to, and base before the folder that holds its file. Keep this order when
    // adding members.
    TempFolder folder;
    wxSQLite3Database base;
    FeatureWindowOpener windows;
    BooksOnBases books{&base, nullptr, &windows};
    ReportParametersDTX record;
    ReportParameters* dialog = nullptr;
    wxArrayString accounts = TextArray({"Courant", "O'Neil", "Livret"});
    // A row without a colon is a group and "Group:Member" rows are its members. "Home" has two,
    // while "Lonely" has none and serves as the group that cannot be accepted.
    wxArrayString accountGroups = TextArray({"Home", "Home:Courant", "Home:O'Neil", "Lonely"});
    wxArrayString categories = TextArray({"Food", "Food:Restaurant", "Car", "Car:Fuel", "Salary"});
    // The colon already parts group from member, so a sub-category inside a member is written with
    // a dot: "Eating:Food.Restaurant" is the member that comes back as "Food:Restaurant".
    wxArrayString categoryGroups = TextArray({"Eating", "Eating:Food.Restaurant", "Eating:Salary", "Hollow"});
    wxArrayString thirdParties = TextArray({"Baker", "Grandma", "Uncle Bob"});
    wxArrayString thirdPartyGroups = TextArray({"Family", "Family:Grandma", "Family:Uncle Bob"});
    // The groups editor test expects the third label as the title when the editor is opened for
    // accounts and the first when it is opened for categories.
    wxArrayString kindLabels = TextArray({"Grouped categories", "Grouped third parties", "Grouped accounts",
                                     "Consolidated accounts"});
    wxArrayString currencies = TextArray({"EUR"});
};

TEST_F(ReportParametersWindow, ByCategoryStartsWithNoAccountChoiceAndAllCategories)
{
    UseCategories();
    Open();
    EXPECT_FALSE(Parts().AllAccounts()->GetValue());
    EXPECT_FALSE(Parts().SelectedAccount()->GetValue());
    EXPECT_FALSE(Parts().ConsolidatedAccounts()->GetValue());
    EXPECT_TRUE(Parts().AllCategories()->GetValue());
    // The categories are settled by default, but no account button is on, and that alone keeps OK
    // disabled.
    EXPECT_FALSE(OkEnabled());
    Click(Parts().AllAccounts());
    EXPECT_TRUE(OkEnabled());
    SaveWindowPng(dialog, "report_parameters_by_category");
    EXPECT_LE(dialog->GetSize().GetWidth(), 1280);
    EXPECT_LE(dialog->GetSize().GetHeight(), 1024);
}

TEST_F(ReportParametersWindow, CategoryChoicesComeBackTyped)
{
    UseCategories();
    struct Case {
        const char* what;
        std::function<void(ReportParameters&)> act;
        ReportSelection::Kind accountsKind;
        wxString accountsName;
        ReportSelection::Kind categoriesKind;
        wxString categoriesName;
        // Compared only when categoriesKind is Group; the other cases leave it empty and it is not
        // looked at.
        std::vector<wxString> members;
        wxString groupName;
    };
    const std::vector<Case> cases = {
        {"all and all", [&](ReportParameters& d) { Click(ReportChoiceParts(d).AllAccounts()); }, ReportSelection::Kind::All, "",
         ReportSelection::Kind::All, "", {}, ""},
        {"one account, a sub-category",
         [&](ReportParameters& d) {
             Click(ReportChoiceParts(d).SelectedAccount());
             Choose(ReportChoiceParts(d).AccountList(), "O'Neil");
             // The button comes before the tree item, because switching to this choice can start
             // the tree cleared and would drop an item selected earlier.
             Click(ReportChoiceParts(d).SelectedCategory());
             ChooseItem(ReportChoiceParts(d).CategoryTree(), "Food", "Restaurant");
         },
         ReportSelection::Kind::One, "O'Neil", ReportSelection::Kind::One, "Food:Restaurant", {}, ""},
        {"a group, a main category",
         [&](ReportParameters& d) {
             Click(ReportChoiceParts(d).ConsolidatedAccounts());
             ChooseItem(ReportChoiceParts(d).AccountTree(), "Home");
             Click(ReportChoiceParts(d).SelectedCategory());
             // A main category is a valid choice by itself and comes back as "Food", without a
             // colon, whereas the sub-category above comes back with its parent as
             // "Food:Restaurant".
             ChooseItem(ReportChoiceParts(d).CategoryTree(), "Food");
         },
         ReportSelection::Kind::Group, "Home", ReportSelection::Kind::One, "Food", {}, "Home"},
        {"a category group",
         [&](ReportParameters& d) {
             Click(ReportChoiceParts(d).AllAccounts());
             Click(ReportChoiceParts(d).GroupedCategories());
             ChooseItem(ReportChoiceParts(d).CategoryGroupTree(), "Eating");
         },
         ReportSelection::Kind::All, "", ReportSelection::Kind::Group, "Eating", {"Food:Restaurant", "Salary"}, ""},
    };
    for (const Case& c : cases) {
        // Each case gets a fresh dialog, so no choice carries over from the case before.
        ReportParameters modal(nullptr, "Report parameters");
        modal.SetRecord(record, books);
        ASSERT_EQ(RunAndAccept(modal, [&] { c.act(modal); }), wxID_OK) << c.what;
        const ReportParametersResult& out = modal.Result();
        EXPECT_EQ(out.accountsChoice.kind, c.accountsKind) << c.what;
        EXPECT_EQ(out.accountsChoice.name, c.accountsName) << c.what;
        EXPECT_EQ(out.categoriesChoice.kind, c.categoriesKind) << c.what;
        EXPECT_EQ(out.categoriesChoice.name, c.categoriesName) << c.what;
        if (c.categoriesKind == ReportSelection::Kind::Group) {
            EXPECT_EQ(Members(out.categoriesChoice), c.members) << c.what;
        }
        // The group name follows the accounts section: "Home" fills it, while the category group
        // "Eating" leaves it empty.
        EXPECT_EQ(out.groupName, c.groupName) << c.what;
        EXPECT_TRUE(out.tiersChoice.IsAll()) << c.what;
    }
}

TEST_F(ReportParametersWindow, IncompleteChoicesKeepOkDisabled)
{
    UseCategories();
    Open();
    // Settles the accounts first, so that the checks on OK that follow depend on the categories
    // section.
    Click(Parts().AllAccounts());
    // "Selected category" with nothing chosen in the tree.
    Click(Parts().SelectedCategory());
    EXPECT_FALSE(OkEnabled());
    ChooseItem(Parts().CategoryTree(), "Car", "Fuel");
    EXPECT_TRUE(OkEnabled());
    // "Grouped categories" without a group, then a group without members.
    Click(Parts().GroupedCategories());
    EXPECT_FALSE(OkEnabled());
    ChooseItem(Parts().CategoryGroupTree(), "Hollow");
    EXPECT_FALSE(OkEnabled());
    ChooseItem(Parts().CategoryGroupTree(), "Eating");
    EXPECT_TRUE(OkEnabled());
    // Back to "Selected category": the tree starts cleared, so the former category is no choice.
    Click(Parts().SelectedCategory());
    EXPECT_FALSE(OkEnabled());
    Click(Parts().GroupedCategories());
    // An accounts group without members.
    Click(Parts().ConsolidatedAccounts());
    EXPECT_FALSE(OkEnabled());
    ChooseItem(Parts().AccountTree(), "Lonely");
    EXPECT_FALSE(OkEnabled());
}

TEST_F(ReportParametersWindow, OneCheckingAccountLeavesOnlyAllAccounts)
{
    // Must come before Open(). The record points at this array, so the new content reaches the
    // dialog without touching the record.
    accounts = TextArray({"Courant"});
    UseCategories();
    Open();
    EXPECT_FALSE(Parts().SelectedAccount()->IsEnabled());
    EXPECT_FALSE(Parts().ConsolidatedAccounts()->IsEnabled());
    EXPECT_TRUE(Parts().AllAccounts()->IsEnabled());
}

TEST_F(ReportParametersWindow, MemberClickedIsRefused)
{
    UseThirdParties();
    Open();
    std::vector<wxString> messages, captions;
    ExpectMessageBox box(&messages);
    // Both vectors collect across uses of the box, which is why the second refusal below is
    // expected at index 1 with a count of 2.
    box = box.Captions(&captions);
    Click(Parts().ConsolidatedAccounts());
    wxTEST_DIALOG(ChooseItem(Parts().AccountTree(), "Home", "O'Neil"), box);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Please select the group name");
    EXPECT_EQ(captions[0], "Message");
    // The refused member does not stay selected, so the tree cannot show a choice that the dialog
    // did not accept.
    EXPECT_TRUE(NothingSelected(Parts().AccountTree()));
    EXPECT_FALSE(OkEnabled());
    ChooseItem(Parts().AccountTree(), "Home");
    EXPECT_TRUE(OkEnabled());

    Click(Parts().GroupedThirdParties());
    // The accounts are complete by now, so it is the third-party section that disables OK.
    EXPECT_FALSE(OkEnabled());
    wxTEST_DIALOG(ChooseItem(Parts().ThirdPartyTree(), "Family", "Grandma"), box);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1], "Select top group item, not a child item");
    EXPECT_FALSE(OkEnabled());
    ChooseItem(Parts().ThirdPartyTree(), "Family");
    EXPECT_TRUE(OkEnabled());
    SaveWindowPng(dialog, "report_parameters_by_third_party");
}

TEST_F(ReportParametersWindow, ThirdPartyGroupComesBackWithItsMembers)
{
    UseThirdParties();
    ReportParameters modal(nullptr, "Report parameters");
    modal.SetRecord(record, books);
    ASSERT_EQ(RunAndAccept(modal,
                           [&] {
                               Click(ReportChoiceParts(modal).AllAccounts());
                               Click(ReportChoiceParts(modal).GroupedThirdParties());
                               ChooseItem(ReportChoiceParts(modal).ThirdPartyTree(), "Family");
                           }),
              wxID_OK);
    EXPECT_EQ(modal.Result().tiersChoice.name, "Family");
    // Members come back without the "Family:" prefix and in the order of the list.
    EXPECT_EQ(Members(modal.Result().tiersChoice), (std::vector<wxString>{"Grandma", "Uncle Bob"}));
    EXPECT_TRUE(modal.Result().categoriesChoice.IsAll());
}

TEST_F(ReportParametersWindow, GroupsEditorRebuildsTheTreeWithNothingChosen)
{
    UseCategories();
    Open();
    Click(Parts().ConsolidatedAccounts());
    ChooseItem(Parts().AccountTree(), "Home");
    // OK has to be enabled here for the later check to mean something: it shows that rebuilding
    // the tree takes the choice away.
    ASSERT_TRUE(OkEnabled());
    wxString title;
    wxTEST_DIALOG(Press(Parts().AccountPlus()), ExpectGroupsEditor(&title));
    EXPECT_EQ(title, "Grouped accounts");
    EXPECT_TRUE(FindItem(Parts().AccountTree(), Parts().AccountTree()->GetRootItem(), "Newgroup").IsOk());
    EXPECT_TRUE(NothingSelected(Parts().AccountTree()));
    EXPECT_FALSE(OkEnabled());

    Click(Parts().GroupedCategories());
    ASSERT_TRUE(Parts().SectionPlus()->IsShown());
    wxTEST_DIALOG(Press(Parts().SectionPlus()), ExpectGroupsEditor(&title));
    EXPECT_EQ(title, "Grouped categories");
    EXPECT_TRUE(FindItem(Parts().CategoryGroupTree(), Parts().CategoryGroupTree()->GetRootItem(), "Newgroup").IsOk());
}

TEST_F(ReportParametersWindow, BudgetChooserListsAccountsWithABudget)
{
    // This row has an empty account and must not appear in the chooser, so the expected list is
    // "Checking1" alone.
    base.ExecuteUpdate("INSERT INTO Budget (Categorie, Montant, DebitCredit, Compte) VALUES ('Food', -5, 'D', '')");
    base.ExecuteUpdate("INSERT INTO Budget (Categorie, Montant, DebitCredit, Compte) VALUES ('Food', -5, 'D', 'Checking1')");
    record.accountsOnly = true;
    record.title = "Select account";
    UseCategories();
    record.withCategories = false;
    ReportParameters modal(nullptr, "Report parameters");
    modal.SetRecord(record, books);
    wxArrayString listed;
    const int result = RunAndAccept(modal, [&] {
        // The strings are copied while the dialog is up and compared after it has closed.
        listed = ReportChoiceParts(modal).AccountList()->GetStrings();
        EXPECT_EQ(modal.GetTitle(), "Select account");
        EXPECT_FALSE(ReportChoiceParts(modal).AllAccounts()->IsShown());
        EXPECT_FALSE(PartOf(&modal, wxID_OK)->IsEnabled());
        SaveWindowPng(&modal, "report_parameters_budget_chooser");
        Choose(ReportChoiceParts(modal).AccountList(), "Checking1");
    });
    EXPECT_EQ(wxJoin(listed, '|'), "Checking1");
    ASSERT_EQ(result, wxID_OK);
    EXPECT_EQ(modal.Result().accountsChoice.kind, ReportSelection::Kind::One);
    EXPECT_EQ(modal.Result().accountsChoice.name, "Checking1");
    EXPECT_TRUE(modal.Result().groupName.empty());
}

TEST_F(ReportParametersWindow, EmptyBudgetIsCancelledWithTheMessage)
{
    record.accountsOnly = true;
    ReportParameters modal(nullptr, "Report parameters");
    modal.SetRecord(record, books);
    std::vector<wxString> messages, captions;
    ExpectMessageBox box(&messages);
    box = box.Captions(&captions);
    int result = 0;
    // No budget row was inserted, so the dialog ends with cancel by itself once the message is
    // answered; nothing here presses a button.
    wxTEST_DIALOG(result = modal.ShowModal(), box);
    EXPECT_EQ(result, wxID_CANCEL);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "No budgets defined. Use Management/Budget menu to define");
    EXPECT_EQ(captions[0], "Message");
}

TEST_F(ReportParametersWindow, CheckingAccountChooserListsTheCheckingAccounts)
{
    // Inserted out of alphabetical order and with one savings account, so that "Alpha|Zeta" checks
    // both the sorting and the filter on the type.
    base.ExecuteUpdate("INSERT INTO ComptesCourants (Compte, Type) VALUES ('Zeta', 'Checking')");
    base.ExecuteUpdate("INSERT INTO ComptesCourants (Compte, Type) VALUES ('Alpha', 'Checking')");
    base.ExecuteUpdate("INSERT INTO ComptesCourants (Compte, Type) VALUES ('Saved', 'Savings')");
    record.accountsOnly = true;
    record.listCheckingAccounts = true;
    record.title = "Select account";
    ReportParameters modal(nullptr, "Report parameters");
    modal.SetRecord(record, books);
    wxArrayString listed;
    const int result = RunAndAccept(modal, [&] {
        listed = ReportChoiceParts(modal).AccountList()->GetStrings();
        SaveWindowPng(&modal, "report_parameters_checking_chooser");
        Choose(ReportChoiceParts(modal).AccountList(), "Zeta");
    });
    EXPECT_EQ(wxJoin(listed, '|'), "Alpha|Zeta");
    ASSERT_EQ(result, wxID_OK);
    EXPECT_EQ(modal.Result().accountsChoice.name, "Zeta");
}

// The account choosers hide the radio buttons GTK gave the keyboard to: the keyboard must be on a
// control in sight, where Escape reaches the dialog and leaves it.
TEST_F(ReportParametersWindow, AccountChoosersLeaveOnEscape)
{
    // Both choosers need at least one account to list; without this row the budget chooser would
    // show its message and cancel before any key is sent.
    base.ExecuteUpdate("INSERT INTO Budget (Categorie, Montant, DebitCredit, Compte) VALUES ('Food', -5, 'D', 'Checking1')");
    base.ExecuteUpdate("INSERT INTO ComptesCourants (Compte, Type) VALUES ('Alpha', 'Checking')");
    for (const bool checkingAccounts : {false, true}) {
        SCOPED_TRACE(checkingAccounts ? "checking-account chooser" : "budget chooser");
        record.accountsOnly = true;
        record.listCheckingAccounts = checkingAccounts;
        record.title = "Select account";
        ReportParameters modal(nullptr, "Report parameters");
        modal.SetRecord(record, books);
        const int result = RunModal(modal, [&] {
            // Focus arrives through the event loop some time after the dialog is shown, so it is
            // waited for; the next line dereferences it.
            ASSERT_TRUE(WaitFor([] { return wxWindow::FindFocus() != nullptr; }));
            EXPECT_TRUE(wxWindow::FindFocus()->IsShownOnScreen()) << "the keyboard is on a hidden control";
            wxUIActionSimulator keyboard;
            // The key goes to whichever control has the focus, not to the dialog directly, so a
            // badly placed focus makes the test fail.
            keyboard.Char(WXK_ESCAPE);
            EXPECT_TRUE(WaitFor([&] { return !modal.IsModal(); })) << "Escape did not leave the chooser";
        });
        EXPECT_EQ(result, wxID_CANCEL);
    }
}

TEST_F(ReportParametersWindow, AbandonCancels)
{
    UseCategories();
    ReportParameters modal(nullptr, "Report parameters");
    modal.SetRecord(record, books);
    const int result = RunModal(modal, [&] {
        EXPECT_TRUE(PressButton(PartOf(&modal, wxID_CANCEL)));
    });
    EXPECT_EQ(result, wxID_CANCEL);
    // The result keeps its default of all accounts, although no account button was chosen.
    EXPECT_TRUE(modal.Result().accountsChoice.IsAll());
}

} // namespace

namespace {

TEST(ReportScreenWindow, ScreenMetricsGiveAFullReportTheRoomLeft)
{
    const ReportScreen screen = MeasureReportScreen();
    EXPECT_GT(screen.clientWidth, 0);
    EXPECT_LE(screen.clientWidth, 1280);
    EXPECT_LE(screen.clientHeight, 1024);
    EXPECT_GT(screen.frameBorderHeight, 0);
    EXPECT_GT(screen.captionHeight, 0);

    BuiltReport report;
    report.categories.rowCount = 200;
    report.table.rowHeight = 20;
    report.table.cornerHeight = 40;
    report.exercise.columnCount = 12;
    report.table.columnWidth = 70;
    report.table.cornerWidth = 180;
    // At 20 a row plus a corner of 40, 200 rows would need 4040, far above the 1024 limit, so the
    // rows must be cut: 49 rows take 1020, and 50 would already take 1040.
    FitReportToScreen(ReportRequest{}, report, screen);
    EXPECT_GT(report.table.visibleRows, 0);
    EXPECT_LT(report.table.visibleRows * report.table.rowHeight + report.table.cornerHeight, screen.clientHeight);
    // Twelve columns of 70 plus a corner of 180 make 1020, so on a screen at least that wide the
    // columns all stay visible.
    EXPECT_EQ(report.table.visibleColumns, 12);
}

} // namespace
