// Loan limits: the typed texts and their storing.
#include <gtest/gtest.h>

#include "refdata/account_fixture.h"
#include "refdata/loan_limit.h"
#include "support/values.h"

namespace {

// Checks two halves of the loan limit: the reading of typed text into cents, which needs no base,
// and the storing of that amount in the AuthorizedLimit of an account. The storing tests first add
// their own accounts to the annual base of the fixture, then write a limit and read it back from
// the same base.
TEST(LoanLimitTextTest, TypedTextsInCents)
{
    const struct {
        const char* text;
        // Kept optional so that a refused text ("abc", no value) stays distinct from an empty one,
        // which reads as a limit of 0.
        std::optional<int64_t> cents;
    } cases[] = {{"5", 500},  {"5,5", 550}, {"5.5", 550}, {"5,50", 550}, {"", 0},
                 {"1 500,00", 150000}, {"1,500.00", 150000}, {"abc", std::nullopt}};
    for (const auto& c : cases) {
        // The flag must make no difference for the texts in the table; only a single mark followed
        // by three digits, below, depends on it.
        EXPECT_EQ(ReadLoanLimit(c.text, true), MaybeMoney(c.cents)) << c.text;
        EXPECT_EQ(ReadLoanLimit(c.text, false), MaybeMoney(c.cents)) << c.text;
    }
    // Three digits after the one mark: a third decimal under the comma, thousands under the point.
    EXPECT_EQ(ReadLoanLimit("1,500", true), std::nullopt);
    EXPECT_EQ(ReadLoanLimit("1,500", false), 150000_cents);
}

class LoanLimitTest : public AnnualBaseFixture {
protected:
    // Starts the limit at 0, so an account that was not meant to change can be recognised by still
    // reading 0.
    void Account(const wxString& name, const wxString& type)
    {
        wxSQLite3Statement insert = base.PrepareStatement(
            "INSERT INTO ComptesCourants (Compte, Type, AuthorizedLimit) VALUES (?,?,0)");
        insert.Bind(1, name);
        insert.Bind(2, type);
        insert.ExecuteUpdate();
    }
};

TEST_F(LoanLimitTest, LoanAccountsListedAndLimitStoredAsCents)
{
    Account("House's loan", "Loan");
    Account("Car", "Loan");
    Account("Current", "Checking");
    const wxArrayString loans = ReadLoanAccounts(base);
    // Car was inserted second but comes first, so the list is ordered by name; Current is left out
    // for its type.
    EXPECT_EQ(Joined(loans), "Car|House's loan");

    ASSERT_TRUE(StoreLoanLimit(base, "House's loan", 150000_cents));
    EXPECT_EQ(ReadStoredLoanLimit(base, "House's loan"), 150000_cents);
    EXPECT_EQ(ReadStoredLoanLimit(base, "Car"), 0_cents);
    // An amount read back correctly does not show how SQLite holds it, hence the check of the
    // storage class itself.
    EXPECT_EQ(Text("SELECT typeof(AuthorizedLimit) FROM ComptesCourants WHERE Compte='House''s loan'"), "integer");
}

TEST_F(LoanLimitTest, FailedOrUnknownAccountSaysSoAndChangesNothing)
{
    Account("Car", "Loan");
    EXPECT_FALSE(StoreLoanLimit(base, "Gone", 500_cents));
    // Fires on updates only, so it has to be an update that StoreLoanLimit attempts; the text "no"
    // then reappears as the second line of the failure.
    base.ExecuteUpdate("CREATE TRIGGER refuse BEFORE UPDATE ON ComptesCourants BEGIN SELECT RAISE(ABORT, 'no'); END");
    const BaseOutcome refused = StoreLoanLimit(base, "Car", 500_cents);
    EXPECT_FALSE(refused);
    EXPECT_EQ(refused.Failure(), "The change breaks a rule of the base.\nno");
    // Autocommit is off while a transaction is open, so this shows that the failed store left none
    // behind.
    EXPECT_TRUE(base.GetAutoCommit());
    EXPECT_EQ(ReadStoredLoanLimit(base, "Car"), 0_cents);
}

} // namespace
