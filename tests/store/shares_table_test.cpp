// The tables of every share and of the shares held, and the share menus they enable.
#include <gtest/gtest.h>

#include "store/preferences.h"
#include "store/shares_table.h"
#include "store/general_base.h"
#include "support/temp_folder.h"

#include <wx/wxsqlite3.h>

namespace {

// Checks that the rows of Titres come back as parallel lists, one entry per share, and that the
// share menus follow the counts. Each test gets its own folder and a newly created general base,
// fills it through AddShare, then reads it back through LoadPreferences or directly with
// LoadAllShares and LoadHeldShares.
class SharesTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here makes GoogleTest skip the test body, so no test runs against a base
        // that was not created.
        ASSERT_TRUE(OpenOrCreateGeneralBase(base, folder.Path(), "Ravelund").created);
    }
    void TearDown() override
    {
        // TearDown still runs when SetUp fails, so the base may not be open.
        if (base.IsOpen())
            base.Close();
    }
    // NombrePamp is 7 in each row, so a loader that copied it would break the zero PampCounts
    // expected below. The codes derive from the name: Apple gets FR000Apple and APP.
    void AddShare(const char* name, int count, const char* currency = "EUR", double pamp = 10.5)
    {
        wxSQLite3Statement insert = base.PrepareStatement(
            "INSERT INTO Titres (Nom, CodeISIN, CodeExch, Nombre, NombrePamp, PAMP, Devise, Bourse) "
            "VALUES (?, ?, ?, ?, 7, ?, ?, 'Euronext')");
        insert.Bind(1, wxString(name));
        insert.Bind(2, wxString("FR000") + name);
        insert.Bind(3, wxString(name).Left(3).Upper());
        insert.Bind(4, count);
        insert.Bind(5, pamp);
        insert.Bind(6, wxString(currency));
        insert.ExecuteUpdate();
    }

    // Members are destroyed in reverse order, so the folder must be declared before the base to
    // outlive it.
    TempFolder folder;
    wxSQLite3Database base;
};

TEST_F(SharesTableTest, AllSharesInNameOrderHeldSharesAboveZero)
{
    // Inserted out of name order, so the sorted result cannot come from insertion order. Shell's
    // negative count tells "above zero" from "not zero".
    AddShare("Vinci", 0, "EUR", 98.25);
    AddShare("Apple", 12, "USD", 150.0);
    AddShare("Orange", 40, "EUR", 11.5);
    AddShare("Shell", -3, "GBP");

    const PreferenceValues p = LoadPreferences(base, CivilDate{2026, 5, 20});
    const SharesTable& all = p.shares.all;
    ASSERT_EQ(all.Names.size(), 4u);
    EXPECT_EQ(all.Names[0], "Apple");
    EXPECT_EQ(all.Names[1], "Orange");
    EXPECT_EQ(all.Names[2], "Shell");
    EXPECT_EQ(all.Names[3], "Vinci");
    // Counts line up with Names: Apple 12, Orange 40, Shell -3, Vinci 0.
    EXPECT_EQ(all.Counts, (std::vector<int32_t>{12, 40, -3, 0}));
    EXPECT_EQ(all.IsinCodes[0], "FR000Apple");
    EXPECT_EQ(all.ExchangeCodes[0], "APP");
    EXPECT_EQ(all.Exchanges[0], "Euronext");
    EXPECT_EQ(all.Currencies[0], "USD");
    EXPECT_EQ(all.Currencies[2], "GBP");
    EXPECT_EQ(all.Pamps[0], "150.0"); // as stored
    EXPECT_EQ(all.Pamps[3], "98.25");
    for (size_t i = 0; i < all.Names.size(); ++i) {
        EXPECT_EQ(all.Quotes[i], "");
        EXPECT_FALSE(all.QuoteTimes[i].day);
        EXPECT_EQ(all.QuoteTimes[i].timeOfDay, "");
    }
    // Filled by the holdings computation, not from the stored NombrePamp.
    EXPECT_EQ(all.PampCounts, (std::vector<int32_t>{0, 0, 0, 0}));
    EXPECT_EQ(all.Costs, (std::vector<Money>{Money(), Money(), Money(), Money()}));

    const SharesTable& held = p.shares.held;
    EXPECT_EQ(held.Count, 2);
    ASSERT_EQ(held.Names.size(), 2u);
    EXPECT_EQ(held.Names[0], "Apple");
    EXPECT_EQ(held.Names[1], "Orange");
    EXPECT_EQ(held.Counts, (std::vector<int32_t>{12, 40}));
    EXPECT_EQ(held.Currencies[1], "EUR");
    EXPECT_EQ(held.Quotes.size(), 2u);

    EXPECT_TRUE(p.shares.menus.history);
    EXPECT_TRUE(p.shares.menus.portfolio);
}

TEST_F(SharesTableTest, ShareMenusFollowTheTitresRows)
{
    struct Case {
        std::vector<int> counts;
        bool history, portfolio;
    };
    const Case cases[] = {
        {{}, false, false},
        {{0, 0}, true, false},
        {{5, -5}, true, false}, // counts that cancel out hold nothing in total
        {{0, 2}, true, true},
    };
    for (const Case& c : cases) {
        // The cases share one base, so each must start without the previous one's rows.
        base.ExecuteUpdate("DELETE FROM Titres");
        int n = 0;
        for (int count : c.counts)
            AddShare(wxString::Format("Share%d", n++).utf8_str(), count);
        const PreferenceValues p = LoadPreferences(base, CivilDate{2026, 5, 20});
        EXPECT_EQ(p.shares.menus.history, c.history) << c.counts.size();
        EXPECT_EQ(p.shares.menus.portfolio, c.portfolio) << c.counts.size();
    }
}

TEST_F(SharesTableTest, ReloadingReplacesTheLists)
{
    AddShare("Apple", 12);
    SharesTable all, held;
    LoadAllShares(base, all);
    LoadHeldShares(base, held);
    // Apple stays in the table but is no longer held, so the two reloads must differ: two shares
    // in all, Orange alone in held.
    base.ExecuteUpdate("UPDATE Titres SET Nombre = 0");
    AddShare("Orange", 1);

    // The result is 1 though two rows are loaded: it is not the row count. Appending to the old
    // list would leave three names.
    EXPECT_EQ(LoadAllShares(base, all), 1);
    EXPECT_EQ(all.Names.size(), 2u);
    EXPECT_EQ(all.PampCounts.size(), 2u);
    LoadHeldShares(base, held);
    EXPECT_EQ(held.Count, 1);
    ASSERT_EQ(held.Names.size(), 1u);
    EXPECT_EQ(held.Names[0], "Orange");
    EXPECT_EQ(held.Pamps.size(), 1u);
}

} // namespace
