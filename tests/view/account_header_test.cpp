// The account header's texts for each kind of account, and a stocks account's associated line.
#include <gtest/gtest.h>

#include <wx/wxsqlite3.h>

#include "view/account_header.h"
#include "view/account_view_fixture.h"
#include "support/values.h"

namespace {

// Builds the header texts of an account from a filled AccountHeaderInput and compares them field
// by field. Each test starts from the checking account made by Checking(), changes the fields its
// case is about, and passes the result to ComputeAccountHeader. Several texts are optional: an
// empty string and nullopt are different results, and the tests tell them apart. The associated
// account's line and projected balance are instead read with the help of an annual base created in
// a temp folder. The loan and savings figures come from a Balances value built in the test, with
// no base.
const wxString kBuiltHint = "In Parties, Amounts,\nNotes, (full or partial)";

// Fields not set here, such as realBalances and accountModifiable, keep the defaults of
// AccountHeaderInput. The plain "Balances" title and the unmarked name expected in CheckingAccount
// therefore rest on those defaults.
AccountHeaderInput Checking()
{
    AccountHeaderInput input;
    input.account = "Courant";
    input.accountType = "Checking";
    input.displayedType = "Checking";
    input.today = CivilDate{2026, 6, 15};
    input.yearText = "2026";
    input.builtSearchHint = kBuiltHint;
    return input;
}

TEST(AccountHeader, CheckingAccount)
{
    const AccountHeaderTexts texts = ComputeAccountHeader(Checking());
    EXPECT_FALSE(texts.stocks);
    EXPECT_EQ(texts.today, (CivilDate{2026, 6, 15}));
    EXPECT_TRUE(texts.statementRadioShown);
    EXPECT_TRUE(texts.balancesBoxShown);
    EXPECT_EQ(texts.balancesBoxTitle, wxString("Balances"));
    // The label is optional, and an unset one would not equal wxString(). This asks for a text
    // that is present and empty.
    EXPECT_EQ(texts.reconciledLabel, wxString());
    EXPECT_EQ(texts.firstBalanceCaption, wxString("Engaged*"));
    EXPECT_EQ(texts.accountLabel, "Courant");
    EXPECT_EQ(texts.linkedAccountLabel, wxString());
    // The input does hold "2026", but a checking account's header leaves the year unset; the
    // stocks test below gets it back.
    EXPECT_EQ(texts.yearLabel, std::nullopt);
    EXPECT_EQ(texts.searchHint, kBuiltHint);
}

TEST(AccountHeader, CaptionsFollowTheAccountSettings)
{
    // The four rows pair both values of realBalances with both values of modifiable. The caption
    // follows the type, the box title and the dashes follow realBalances, and "(Inactive)" follows
    // modifiable. The Loan row, with both false, shows that the last two effects combine.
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
    // displayedType stays "Checking", so the stocks layout has to follow from accountType alone.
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
    // realBalances is false, which gives "Provisional balances" on other accounts. Here the box is
    // hidden, so neither the title nor the reconciled label is given at all.
    EXPECT_EQ(texts.balancesBoxTitle, std::nullopt);
    EXPECT_EQ(texts.reconciledLabel, std::nullopt);
    EXPECT_EQ(texts.linkedAccountLabel, std::nullopt);  // set from AssociatedAccountLine

    // A checking account shown next gets everything back.
    const AccountHeaderTexts next = ComputeAccountHeader(Checking());
    EXPECT_TRUE(next.balancesBoxShown);
    EXPECT_TRUE(next.statementRadioShown);
    // Empty rather than unset, in contrast to the stocks result above: a caller that applies the
    // texts which are present thereby clears the associated line.
    EXPECT_EQ(next.linkedAccountLabel, wxString());
    EXPECT_EQ(next.searchHint, kBuiltHint);
}

TEST(AccountHeader, AssociatedAccountLine)
{
    TempFolder folder;
    wxSQLite3Database base;
    CreateAndOpenAnnualBase(base, folder.File("Ravelund2026.db"));
    // The apostrophe in "d'ici" would end a quoted SQL string early, so this name checks that the
    // currency lookup copes with it. The two currencies differ so that a row taken from the wrong
    // account shows.
    InsertCheckingAccounts(base, {{"Courant", 0, "0", "USD"}, {"d'ici", 0, "0", "EUR"}});

    // The balance as the header's others, under either mark; no row in ComptesCourants: empty currency.
    const struct {
        const char* account;
        // In cents: -123456 gives -1234,56, and 5 needs its zeros filled in to give 0,05.
        int64_t projected;
        bool comma;
        const char* line;
    } cases[] = {
        {"Courant", -123456, true, "(Associated current account: Courant - balance: -1234,56 (USD))"},
        {"Courant", -123456, false, "(Associated current account: Courant - balance: -1234.56 (USD))"},
        {"d'ici", 5, true, "(Associated current account: d'ici - balance: 0,05 (EUR))"},
        {"Ailleurs", 0, true, "(Associated current account: Ailleurs - balance: 0,00 ())"},
        {"Ailleurs", 0, false, "(Associated current account: Ailleurs - balance: 0.00 ())"},
    };
    // The balance is handed in, so the base is needed here just for the currency in the brackets.
    for (const auto& c : cases)
        EXPECT_EQ(AssociatedAccountLine(base, c.account, Money(c.projected), c.comma), c.line);
}

TEST(AccountHeader, AssociatedAccountBalanceStartsFromItsOwnOpeningBalance)
{
    TempFolder folder;
    wxSQLite3Database base;
    CreateAndOpenAnnualBase(base, folder.File("Ravelund2026.db"));
    // The account shown before the stocks account has a large opening balance of its own.
    InsertCheckingAccounts(base, {{"Compte-Joint", 100000}, {"Livret", 900000}});
    // Livret's credit has the same date and the same mark as a Compte-Joint row, so only the
    // account name keeps it out of the sum. The September debit falls after the 15 June passed
    // below and still counts: the expected result is 97200 cents, or 972,00.
    InsertMovements(base, {Movement("Compte-Joint", "2026-03-01", "D", 2500, "Check", "R"),
                           Movement("Compte-Joint", "2026-03-02", "C", 700),
                           Movement("Compte-Joint", "2026-09-01", "D", 1000),
                           Movement("Livret", "2026-03-01", "C", 50000, "Check", "R")});

    // 1000,00 - 25,00 reconciled, then the open credit of 7,00 and the later debit of 10,00.
    EXPECT_EQ(AssociatedAccountProjected(base, "Compte-Joint", CivilDate{2026, 6, 15}), Money(100000 - 2500 + 700 - 1000));
    // An account without a ComptesCourants row starts from nothing.
    EXPECT_EQ(AssociatedAccountProjected(base, "Ailleurs", CivilDate{2026, 6, 15}), Money(0));
}

TEST(AccountHeader, LoanAndSavingsShowTheirLimitAndWhatIsAvailable)
{
    Balances balances;
    // The four amounts differ, so a label that reads the wrong field shows a wrong text.
    balances.openToDate = -12345_cents;
    balances.openFuture = 999_cents;
    balances.projected = 77_cents;
    balances.reconciled = 5000_cents;
    // For Loan and Savings the second figure is the limit plus openToDate: 250000 - 12345 =
    // 237655, shown as 2376,55, and 10000 - 12345 = -2345, shown as -23,45. A limit of zero is
    // still shown, as 0,00. Checking ignores its limit and shows openFuture and projected, 9,99
    // and 0,77.
    const struct {
        const char* type;
        int64_t limit;
        const char* underLimit;  // 10073: the limit, or "To come" for the other types
        const char* underAvailable; // 10074
    } cases[] = {
        {"Loan", 250000, "2500,00", "2376,55"},
        {"Loan", 0, "0,00", "-123,45"},
        {"Savings", 10000, "100,00", "-23,45"},
        {"Checking", 250000, "9,99", "0,77"},
    };
    for (const auto& c : cases) {
        const BalanceLabels labels = DisplayedBalanceLabels(balances, c.type, Money(c.limit), true, wxString("50,00"));
        // Both are optional and are dereferenced below, so the test must stop here if either is
        // unset.
        ASSERT_TRUE(labels.openFuture && labels.projected) << c.type;
        EXPECT_EQ(labels.openToDate->text, "-123,45") << c.type;
        EXPECT_EQ(labels.openFuture->text, c.underLimit) << c.type << " " << c.limit;
        EXPECT_EQ(labels.projected->text, c.underAvailable) << c.type << " " << c.limit;
        EXPECT_EQ(labels.reconciled, wxString("50,00"));
        EXPECT_EQ(labels.captions, BalanceLabels::Captions::Enabled);
    }
    // Life Insurance shows neither.
    const BalanceLabels life = DisplayedBalanceLabels(balances, "Life Insurance", 250000_cents, true, std::nullopt);
    // The limit of 2500,00 passed in does not bring the label back for this type.
    EXPECT_FALSE(life.openFuture);
    EXPECT_EQ(life.captions, BalanceLabels::Captions::EmptiedAndDisabled);
}

} // namespace
