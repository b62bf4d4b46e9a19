// The cards grid's plan and its writes on a real annual base.
#include <gtest/gtest.h>

#include "refdata/account_fixture.h"
#include "refdata/credit_card_rows.h"

namespace {

// Checks the path of a card edit from grid row to base: ReadCardRows gives rows holding shown and
// stored values, PlanCardChanges compares them and yields inserts and updates, and
// RecordCardChanges writes these as one unit. The plan is tested without a base, the writes on two
// seeded cards. Refused writes must leave the table as it was and no transaction open. The
// placeholder is the account text of a row whose account is not chosen yet.
const wxString kPlaceholder = "Double-click for list";

class CardRows : public AnnualBaseFixture {
protected:
    void SetUp() override
    {
        AnnualBaseFixture::SetUp();
        base.ExecuteUpdate("INSERT INTO CartesDeCredit (Carte, Compte) VALUES ('1234', 'Courant'), ('5678', 'Joint')");
    }
    wxString Stored() { return Texts("SELECT Carte || '/' || Compte FROM CartesDeCredit ORDER BY rowid"); }
};

// Leaves the stored flag and stored values at their defaults, as for a row typed into the grid
// that the base doesn't hold yet.
CardGridRow NewRow(const char* card, const wxString& account)
{
    CardGridRow row;
    row.shown = {card, account};
    return row;
}

TEST_F(CardRows, ReadingGivesStoredRows)
{
    const std::vector<CardGridRow> rows = ReadCardRows(base);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[1].stored);
    EXPECT_EQ(rows[1].shown.card, "5678");
    // A row just read shows what is stored, so planning it unchanged yields no change.
    EXPECT_EQ(rows[1].storedValues, rows[1].shown);
}

// An unfinished row makes the plan incomplete and adds no change, whether it is new with the
// placeholder as account, new without a card, or a stored row whose card was cleared. Complete
// with 0 changes means there is nothing to record.
TEST(CardPlan, NewAndEditedRowsWaitUntilComplete)
{
    CardGridRow stored;
    stored.stored = true;
    stored.shown = stored.storedValues = {"1234", "Courant"};
    CardGridRow edited = stored;
    edited.shown.account = "Joint";
    const struct {
        const char* what;
        std::vector<CardGridRow> rows;
        size_t changes;
        bool complete;
    } cases[] = {
        {"nothing changed", {stored}, 0, true},
        {"new row without account", {stored, NewRow("9999", kPlaceholder)}, 0, false},
        {"new row without card", {NewRow("", "Courant")}, 0, false},
        {"new row filled", {stored, NewRow("9999", "Courant")}, 1, true},
        {"edited row", {edited, NewRow("9999", "Courant")}, 2, true},
        {"edited row emptied", {CardGridRow{{"", "Courant"}, true, {"1234", "Courant"}}}, 0, false},
    };
    for (const auto& c : cases) {
        const CardPlan plan = PlanCardChanges(c.rows, kPlaceholder);
        EXPECT_EQ(plan.changes.size(), c.changes) << c.what;
        EXPECT_EQ(plan.complete, c.complete) << c.what;
    }
    const CardPlan plan = PlanCardChanges({edited}, kPlaceholder);
    ASSERT_EQ(plan.changes.size(), 1u);
    // An edit becomes an update that keeps the old values in before, which identify the stored
    // row, and the new ones in after.
    EXPECT_FALSE(plan.changes[0].insert);
    EXPECT_EQ(plan.changes[0].before.account, "Courant");
    EXPECT_EQ(plan.changes[0].after.account, "Joint");
}

TEST_F(CardRows, RecordInsertsAndUpdatesInOneGo)
{
    std::vector<CardGridRow> rows = ReadCardRows(base);
    // Only the shown value changes; the stored "1234" still finds the row. The update keeps the
    // rowid, so "4321" stays first in the result.
    rows[0].shown.card = "4321";
    rows.push_back(NewRow("12'4", "Joint"));
    const CardPlan plan = PlanCardChanges(rows, kPlaceholder);
    EXPECT_EQ(RecordCardChanges(base, plan.changes).outcome, CardWrite::Done);
    EXPECT_EQ(Stored(), "4321/Courant|5678/Joint|12'4/Joint");
}

TEST_F(CardRows, DuplicateCardIsRefusedWithNothingWritten)
{
    // In the first case "9999" could be inserted alone, but "5678" then collides, so the first
    // insert must be undone too. The second case has no clash with the base, just between its two
    // new rows.
    const struct {
        const char* what;
        std::vector<CardChange> changes;
    } cases[] = {
        {"new row with a stored card", {{1, true, {}, {"9999", "Courant"}}, {2, true, {}, {"5678", "Courant"}}}},
        {"two new rows with one card", {{1, true, {}, {"9999", "Courant"}}, {2, true, {}, {"9999", "Joint"}}}},
        {"edit onto a stored card", {{0, false, {"1234", "Courant"}, {"5678", "Courant"}}}},
    };
    for (const auto& c : cases) {
        const CardResult result = RecordCardChanges(base, c.changes);
        EXPECT_EQ(result.outcome, CardWrite::CardTaken) << c.what;
        EXPECT_EQ(Stored(), "1234/Courant|5678/Joint") << c.what;
        EXPECT_TRUE(base.GetAutoCommit()) << c.what;
    }
    // The result names the card that collided, not the first card of the batch.
    EXPECT_EQ(RecordCardChanges(base, cases[0].changes).card, "5678");
}

TEST_F(CardRows, RefusedWritesNameTheirCauseAndChangeNothing)
{
    base.ExecuteUpdate("CREATE TRIGGER refuseInsert BEFORE INSERT ON CartesDeCredit BEGIN SELECT RAISE(ABORT, 'no'); END");
    base.ExecuteUpdate("CREATE TRIGGER refuseDelete BEFORE DELETE ON CartesDeCredit BEGIN SELECT RAISE(ABORT, 'no'); END");
    // Both calls run while the list is built, before the loop body checks them. The delete names
    // an existing row because the trigger fires only when a row matches.
    for (const CardResult& result :
         {RecordCardChanges(base, {{1, true, {}, {"9999", "Courant"}}}), DeleteCardRow(base, {"1234", "Courant"})}) {
        EXPECT_EQ(result.outcome, CardWrite::Failed);
        EXPECT_EQ(result.failure, "The change breaks a rule of the base.\nno");
    }
    EXPECT_EQ(Stored(), "1234/Courant|5678/Joint");
    EXPECT_TRUE(base.GetAutoCommit());
}

TEST_F(CardRows, DeleteRemovesOnlyTheMatchingRow)
{
    base.ExecuteUpdate("INSERT INTO CartesDeCredit (Carte, Compte) VALUES ('77''7', 'Courant')");
    // Card and account must both match. "1234" belongs to Courant, so this removes nothing, yet
    // the outcome is still Done.
    EXPECT_EQ(DeleteCardRow(base, {"1234", "Joint"}).outcome, CardWrite::Done);
    EXPECT_EQ(Stored(), "1234/Courant|5678/Joint|77'7/Courant");
    EXPECT_EQ(DeleteCardRow(base, {"77'7", "Courant"}).outcome, CardWrite::Done);
    EXPECT_EQ(DeleteCardRow(base, {"1234", "Courant"}).outcome, CardWrite::Done);
    EXPECT_EQ(Stored(), "5678/Joint");
}

} // namespace
