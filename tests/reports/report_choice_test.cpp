// The typed choice the report parameters hand over: each kind of choice, groups read from the
// editor's rows, and groups that would select nothing refused.
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include <wx/wxsqlite3.h>

#include "reports/report_choice.h"

namespace {

// Builds the list as the group editor holds it, from UTF-8 literals: a bare name is a group, and
// "group:member" adds a member to it.
wxArrayString Rows(std::initializer_list<const char*> texts)
{
    wxArrayString rows;
    for (const char* text : texts)
        rows.push_back(wxString::FromUTF8(text));
    return rows;
}

std::vector<wxString> Members(const ReportSelection& selection)
{
    return std::vector<wxString>(selection.members.begin(), selection.members.end());
}

TEST(ReportChoice, EachKindOfChoice)
{
    // The lists hold near misses: "Joint" belongs to two groups, and "Familyx" begins with
    // "Family". A group must be matched on its whole name up to the colon, or "Other" would turn
    // up in Family.
    const wxArrayString accounts = Rows({"Home", "Home:Joint", "Home:O'Neil", "Solo", "Solo:Joint"});
    const wxArrayString parties = Rows({"Family", "Family:Grandma", "Family:Uncle Bob", "Familyx", "Familyx:Other"});
    const wxArrayString categories = Rows({"Eating", "Eating:Food.Restaurant", "Eating:Snacks"});
    struct Case {
        const char* what;
        // Only SelectGroup can refuse; the plain selections convert to a filled optional, so one
        // table serves every kind.
        std::optional<ReportSelection> selection;
        ReportSelection::Kind kind;
        wxString name;
        std::vector<wxString> members;
    };
    // A group of one member stays a Group and keeps its own name, so a title can still show it. A
    // sub-category is a One whose name joins both parts with a colon, the same form that a dotted
    // group member is turned into.
    const Case cases[] = {
        {"all accounts", SelectAll(), ReportSelection::Kind::All, "", {}},
        {"one account", SelectOne("O'Neil 100%"), ReportSelection::Kind::One, "O'Neil 100%", {}},
        {"account group", SelectGroup(accounts, "Home", GroupKind::Accounts), ReportSelection::Kind::Group, "Home",
         {"Joint", "O'Neil"}},
        {"one-member group", SelectGroup(accounts, "Solo", GroupKind::Accounts), ReportSelection::Kind::Group, "Solo",
         {"Joint"}},
        {"third-party group", SelectGroup(parties, "Family", GroupKind::ThirdParties), ReportSelection::Kind::Group,
         "Family", {"Grandma", "Uncle Bob"}},
        {"main category", SelectCategory("Food"), ReportSelection::Kind::One, "Food", {}},
        {"sub-category", SelectCategory("Food", "Restaurant"), ReportSelection::Kind::One, "Food:Restaurant", {}},
        {"category group", SelectGroup(categories, "Eating", GroupKind::Categories), ReportSelection::Kind::Group,
         "Eating", {"Food:Restaurant", "Snacks"}},
    };
    for (const Case& c : cases) {
        // The optional is checked with ASSERT because the lines below dereference it.
        ASSERT_TRUE(c.selection.has_value()) << c.what;
        EXPECT_EQ(c.selection->kind, c.kind) << c.what;
        EXPECT_EQ(c.selection->name, c.name) << c.what;
        EXPECT_EQ(Members(*c.selection), c.members) << c.what;
    }
}

TEST(ReportChoice, GroupsWithoutMembersAreRefused)
{
    // "Empty" has its own row but no member, and "Missing" has no row at all. "Full" is there to
    // show that the same list still gives a selection when a member exists.
    const wxArrayString rows = Rows({"Empty", "Full", "Full:A"});
    EXPECT_FALSE(SelectGroup(rows, "Empty", GroupKind::Accounts).has_value());
    EXPECT_FALSE(SelectGroup(rows, "Missing", GroupKind::ThirdParties).has_value());
    EXPECT_FALSE(SelectGroup(rows, "", GroupKind::Categories).has_value());
    EXPECT_TRUE(SelectGroup(rows, "Full", GroupKind::Accounts).has_value());
}

TEST(ReportChoice, AccountsTitleNamesTheGroupOrTheAccount)
{
    // With no single name to show, the title is this fixed marker.
    EXPECT_EQ(AccountsTitle(SelectAll()), "__AllAccounts__");
    EXPECT_EQ(AccountsTitle(SelectOne("CORSE")), "CORSE");
    EXPECT_EQ(AccountsTitle(*SelectGroup(Rows({"Home", "Home:A"}), "Home", GroupKind::Accounts)), "Home");
}

// The chooser lists the plain checking accounts, or the accounts the budget names.
TEST(ReportChoice, ChooserReadsCheckingAccountsOrBudgetAccounts)
{
    // A base in memory with these two small tables is enough for the chooser.
    wxSQLite3Database db;
    db.Open(":memory:");
    db.ExecuteUpdate("CREATE TABLE ComptesCourants (Compte TEXT, Type TEXT)");
    db.ExecuteUpdate("CREATE TABLE Budget (Compte TEXT, Categorie TEXT)");
    // "Checking Pro" is left out, so the type must match as a whole and not by its beginning. Bank
    // is inserted last but expected first: the list is sorted.
    db.ExecuteUpdate("INSERT INTO ComptesCourants VALUES ('Joint', 'Checking'), ('Pro', 'Checking Pro'), "
                     "('Livret', 'Savings'), ('Bank', 'Checking')");
    const ChooserAccounts checking = ReadChooserAccounts(db, true);
    EXPECT_EQ(std::vector<wxString>(checking.accounts.begin(), checking.accounts.end()),
              (std::vector<wxString>{"Bank", "Joint"}));

    // The Budget table exists here but has no rows, and that counts as no budget found.
    EXPECT_FALSE(ReadChooserAccounts(db, false).budgetFound);
    // Livret has two budget lines and is listed once. It is a savings account, so the account's
    // type plays no part in this list.
    db.ExecuteUpdate("INSERT INTO Budget VALUES ('Livret', 'Food'), ('Livret', 'Car'), ('', 'Tax')");
    const ChooserAccounts budget = ReadChooserAccounts(db, false);
    EXPECT_TRUE(budget.budgetFound);
    EXPECT_EQ(std::vector<wxString>(budget.accounts.begin(), budget.accounts.end()), (std::vector<wxString>{"Livret"}));
}

} // namespace
