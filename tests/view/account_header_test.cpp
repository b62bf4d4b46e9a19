// The account header's texts for each kind of account, and a stocks account's associated line.
#include <gtest/gtest.h>

#include <wx/wxsqlite3.h>

#include "view/account_header.h"
#include "view/account_view_fixture.h"

namespace {

const wxString kBuiltHint = "In Parties, Amounts,\nNotes, (full or partial)";

AccountHeaderInput Checking()
{
    AccountHeaderInput input;
    input.account = "Courant";
    input.accountType = "Checking";
    input.displayedType = "Checking";
    input.today = "2026-06-15";
    input.dateOrder = 1;
    input.yearText = "2026";
    input.builtSearchHint = kBuiltHint;
    return input;
}

TEST(AccountHeader, CheckingAccount)
{
    const AccountHeaderTexts texts = ComputeAccountHeader(Checking());
    EXPECT_FALSE(texts.stocks);
    EXPECT_EQ(texts.todayLabel, "15-06-2026");
    EXPECT_TRUE(texts.statementRadioShown);
    EXPECT_TRUE(texts.balancesBoxShown);
    EXPECT_EQ(texts.balancesBoxTitle, wxString("Balances"));
    EXPECT_EQ(texts.reconciledLabel, wxString());
    EXPECT_EQ(texts.firstBalanceCaption, wxString("Engaged*"));
    EXPECT_EQ(texts.accountLabel, "Courant");
    EXPECT_EQ(texts.linkedAccountLabel, wxString());
    EXPECT_EQ(texts.yearLabel, std::nullopt);
    EXPECT_EQ(texts.searchHint, kBuiltHint);
}

TEST(AccountHeader, CaptionsFollowTheAccountSettings)
{
    const struct {
        const char* displayedType;
        bool realBalances;
        bool modifiable;
        const char* caption;
        const char* boxTitle;
        const char* reconciled;
        const char* name;
    } cases[] = {
        {"Life Insurance", true, true, "Initial", "Balances", "", "Courant"},
        {"Savings", true, false, "Engaged*", "Balances", "", "Courant (Inactive)"},
        {"Checking", false, true, "Engaged*", "Provisional balances", "----------", "Courant"},
        {"Loan", false, false, "Engaged*", "Provisional balances", "----------", "Courant (Inactive)"},
    };
    for (const auto& c : cases) {
        AccountHeaderInput input = Checking();
        input.accountType = c.displayedType;
        input.displayedType = c.displayedType;
        input.realBalances = c.realBalances;
        input.accountModifiable = c.modifiable;
        const AccountHeaderTexts texts = ComputeAccountHeader(input);
        EXPECT_EQ(texts.firstBalanceCaption, wxString(c.caption)) << c.displayedType;
        EXPECT_EQ(texts.balancesBoxTitle, wxString(c.boxTitle)) << c.displayedType;
        EXPECT_EQ(texts.reconciledLabel, wxString(c.reconciled)) << c.displayedType;
        EXPECT_EQ(texts.accountLabel, c.name) << c.displayedType;
    }
}

TEST(AccountHeader, StocksAccountHidesBalancesAndNarrowsTheHint)
{
    AccountHeaderInput input = Checking();
    input.account = "Titres";
    input.accountType = "Stocks";
    input.accountModifiable = false;  // no inactive mark on a stocks account
    input.realBalances = false;
    const AccountHeaderTexts texts = ComputeAccountHeader(input);
    EXPECT_TRUE(texts.stocks);
    EXPECT_FALSE(texts.balancesBoxShown);
    EXPECT_FALSE(texts.statementRadioShown);
    EXPECT_EQ(texts.yearLabel, wxString("2026"));
    EXPECT_EQ(texts.accountLabel, "Titres");
    EXPECT_EQ(texts.searchHint, "In Share name, Amounts,\n(full or partial)");
    EXPECT_EQ(texts.balancesBoxTitle, std::nullopt);
    EXPECT_EQ(texts.reconciledLabel, std::nullopt);
    EXPECT_EQ(texts.linkedAccountLabel, std::nullopt);  // set from AssociatedAccountLine

    // A checking account shown next gets everything back.
    const AccountHeaderTexts next = ComputeAccountHeader(Checking());
    EXPECT_TRUE(next.balancesBoxShown);
    EXPECT_TRUE(next.statementRadioShown);
    EXPECT_EQ(next.linkedAccountLabel, wxString());
    EXPECT_EQ(next.searchHint, kBuiltHint);
}

TEST(AccountHeader, AssociatedAccountLine)
{
    TempFolder folder;
    wxSQLite3Database base;
    CreateAndOpenAnnualBase(base, folder.File("Ravelund2026.db"));
    InsertCheckingAccounts(base, {{"Courant", 0, "0", "USD"}, {"d'ici", 0, "0", "EUR"}});

    EXPECT_EQ(AssociatedAccountLine(base, "Courant", -123456),
              "(Associated current account: Courant - balance: -1234,56 (USD))");
    EXPECT_EQ(AssociatedAccountLine(base, "d'ici", 5), "(Associated current account: d'ici - balance: 0,05 (EUR))");
    // No row in ComptesCourants: empty currency. A zero balance is an empty amount.
    EXPECT_EQ(AssociatedAccountLine(base, "Ailleurs", 0), "(Associated current account: Ailleurs - balance:  ())");
}

} // namespace
