// The opening balance of a current account as the features read it: a stored one, an empty one,
// and an account the base lacks, which a caller tells from a zero balance.
#include <gtest/gtest.h>

#include <optional>

#include <wx/wxsqlite3.h>

#include "store/account_rows.h"
#include "store/annual_schema.h"
#include "support/temp_folder.h"
#include "support/values.h"

TEST(AccountRows, OpeningBalanceOfTheNamedAccountInCents)
{
    TempFolder folder;
    ASSERT_TRUE(CreateAnnualBase(folder.File("Ravelund2026.db")));
    wxSQLite3Database annual;
    annual.Open(folder.File("Ravelund2026.db"));
    annual.ExecuteUpdate("INSERT INTO ComptesCourants (Compte, SoldeInitial) VALUES ('Bank', 123456)");
    annual.ExecuteUpdate("INSERT INTO ComptesCourants (Compte, SoldeInitial) VALUES ('O''Neil', -250)");
    annual.ExecuteUpdate("INSERT INTO ComptesCourants (Compte, SoldeInitial) VALUES ('Empty', NULL)");
    const struct {
        const char* account;
        std::optional<int64_t> stored;
        int64_t shown;
    } cases[] = {
        {"Bank", 123456, 123456},
        {"O'Neil", -250, -250},
        {"Empty", 0, 0},
        {"Nobody", std::nullopt, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StoredOpeningBalance(annual, c.account), MaybeMoney(c.stored)) << c.account;
        EXPECT_EQ(OpeningBalanceOf(annual, c.account), Money(c.shown)) << c.account;
    }
    StoreOpeningBalance(annual, "O'Neil", Money(-9007199254740993LL));
    EXPECT_EQ(StoredOpeningBalance(annual, "O'Neil"), Money(-9007199254740993LL));
    EXPECT_EQ(StoredOpeningBalance(annual, "Bank"), Money(123456));
}
