// What an account's display reads besides its rows: the account's settings and an association's lists.
#include <gtest/gtest.h>

#include <wx/wxsqlite3.h>

#include "refdata/account_fixture.h"
#include "store/displayed_account.h"

namespace {

using DisplayedAccountTest = AnnualBaseFixture;

// Builds a list from UTF-8 texts in the order given. wxArrayString compares position by position,
// so an expected list built here checks the order of a result as well as its content.
wxArrayString Strings(std::initializer_list<const char*> texts)
{
    wxArrayString list;
    for (const char* text : texts)
        list.Add(wxString::FromUTF8(text));
    return list;
}

} // namespace

TEST_F(DisplayedAccountTest, SettingsOfACurrentAndOfALoanAccount)
{
    // The doubled quote is SQL's escape, so the stored name is O'Neil Bank. The lookup below
    // passes the plain name, which must reach the query without ending its text early.
    base.ExecuteUpdate("INSERT INTO ComptesCourants (Compte, Type, JourReleve, NCarte, NumGL, Currency, AuthorizedLimit) "
                        "VALUES ('O''Neil Bank', 'Checking', '12', 'Y', 'N', 'GBP', 5000), "
                        "('Home', 'Loan', '', 'N', 'Y', 'EUR', 15000000)");

    const auto bank = ReadCurrentAccountSettings(base, "O'Neil Bank");
    ASSERT_TRUE(bank);
    EXPECT_EQ(bank->type, "Checking");
    EXPECT_EQ(bank->statementDay, 12);
    EXPECT_TRUE(bank->showCardNumber);
    EXPECT_FALSE(bank->showLedgerNumber);
    EXPECT_EQ(bank->currency, "GBP");
    EXPECT_EQ(bank->authorizedLimit, Money()); // a current account's limit is not its display's business

    const auto loan = ReadLoanAccountSettings(base, "Home");
    ASSERT_TRUE(loan);
    EXPECT_EQ(loan->type, "Loan");
    // Home has an empty JourReleve, which reads as day 0.
    EXPECT_EQ(loan->statementDay, 0);
    EXPECT_EQ(loan->currency, "EUR");
    EXPECT_EQ(loan->authorizedLimit, Money(15000000));

    EXPECT_FALSE(ReadCurrentAccountSettings(base, "Nobody"));
    EXPECT_FALSE(ReadLoanAccountSettings(base, "Nobody"));
}

TEST_F(DisplayedAccountTest, AssociationListsAndMarks)
{
    EXPECT_FALSE(HasTransactionInCategory(base, "Fees:Members"));
    EXPECT_TRUE(ReadUsedLedgerNumbers(base).empty());
    EXPECT_FALSE(HasBlankMarkedTransaction(base));

    base.ExecuteUpdate("INSERT INTO Mouvements (Compte, Categorie, NumGrandLivre, Rapprochement) VALUES "
                        "('Bank', 'Fees:Members', 0, 'R'), ('Bank', 'Food', 12, ''), ('Bank', 'Food', 7, NULL)");
    EXPECT_TRUE(HasTransactionInCategory(base, "Fees:Members"));
    // A category matches only as a whole: "Fees" is just the part before the colon of the stored
    // "Fees:Members".
    EXPECT_FALSE(HasTransactionInCategory(base, "Fees"));
    // The number 0 of the first row is left out, and 12 stands before 7, so the list is not in
    // order of value.
    EXPECT_EQ(ReadUsedLedgerNumbers(base), Strings({"12", "7"}));
    // Neither the empty mark nor NULL counts as blank; the single space written next does.
    EXPECT_FALSE(HasBlankMarkedTransaction(base));
    base.ExecuteUpdate("UPDATE Mouvements SET Rapprochement = ' ' WHERE NumGrandLivre = 7");
    EXPECT_TRUE(HasBlankMarkedTransaction(base));

    base.ExecuteUpdate("INSERT INTO Tiers (Tier, NCarte) VALUES ('Zoe', 'CARD-00042'), ('Adam', ''), "
                        "('Marc', 'CARD-')");
    // The stale entries show that the call replaces what both lists held instead of adding to it.
    wxArrayString parties = Strings({"stale"});
    wxArrayString cards = Strings({"stale"});
    ReadThirdPartiesWithCards(base, parties, cards);
    EXPECT_EQ(parties, Strings({"Adam", "Marc", "Zoe"}));
    // The "CARD-" prefix is cut off, and Adam's empty number and Marc's bare prefix give no entry.
    // Three parties against one card means the two lists cannot be matched by index.
    EXPECT_EQ(cards, Strings({"00042"}));
}
