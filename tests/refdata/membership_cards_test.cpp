// The numbering of membership cards on a real annual base.
#include <gtest/gtest.h>

#include "refdata/account_fixture.h"
#include "refdata/membership_cards.h"
#include "store/movement_rows.h"

namespace {

// Numbers membership cards from the third parties and movements that each test inserts in an
// annual base. Party and Movement supply the rows, NumberMembershipCards gives out the numbers,
// and the result is then checked in three places: the returned members, the NCarte column through
// Cards, and ReadCardHolders. Parties have to be named in a movement exactly as in Tiers for a fee
// to count as theirs.
class MembershipCardsTest : public AnnualBaseFixture {
protected:
    // Without a card the column gets an empty text, which Cards leaves out.
    void Party(const wxString& name, const wxString& card = wxEmptyString)
    {
        wxSQLite3Statement insert = base.PrepareStatement("INSERT INTO Tiers (Tier, InfoDivers, NCarte) VALUES (?,'',?)");
        insert.Bind(1, name);
        insert.Bind(2, card);
        insert.ExecuteUpdate();
    }
    // The date stays in March 2024 and the amount is fixed, so tests vary only the third party,
    // the direction and the category. The ordinal goes up with each call, which gives each
    // movement its own number.
    void Movement(const wxString& third, const wxString& direction, const wxString& category)
    {
        ExecuteMovementInsert(base, BuildMouvementInsertText("Mouvements", wxString::Format("%d", ++ordinal), "Courant",
                                                             CivilDate{2024, 3, 1}, CivilDate{2024, 3, 1}, "Check",
                                                             third, direction, Money(2000), category, "", "", "0", "",
                                                             ""));
    }
    // Reads the full stored number, year included, where Joined shows only the part after the
    // year.
    wxString Cards() { return Texts("SELECT Tier || '=' || NCarte FROM Tiers WHERE NCarte != '' ORDER BY Tier"); }

    int ordinal = 0;
};

wxString Joined(const std::vector<MemberCard>& members)
{
    wxString joined;
    for (const MemberCard& m : members)
        joined += (joined.empty() ? "" : "|") + m.name + "=" + ShownCardNumber(m.card);
    return joined;
}

TEST(MembershipCardNumberTest, NumberHasAtLeastThreeDigits)
{
    EXPECT_EQ(MembershipCardNumber("2024", 3), "2024-003");
    EXPECT_EQ(MembershipCardNumber("2024", 1000), "2024-1000");
    // The year and its dash are dropped while leading zeros stay, as 007 below shows.
    EXPECT_EQ(ShownCardNumber("2024-1000"), "1000");
    EXPECT_EQ(ShownCardNumber("2024-007"), "007");
}

// Zoe is inserted first but gets 003, since numbers follow the names and not the order of entry.
// Carl's old 2024-002 is cleared and goes to O'Brien, so the number is never held twice.
TEST_F(MembershipCardsTest, MembersNumberedByNameOnceEachAndFormerCardsCleared)
{
    Party("Zoe");
    Party("Adam", "2023-017");
    Party("O'Brien");
    Party("Carl", "2024-002"); // a former holder of a number of this year, no fee now
    Party("Eve");
    Movement("Zoe", "C", "0 Cotisation");
    Movement("Adam", "C", "0 Cotisation");
    Movement("Zoe", "C", "0 Cotisation"); // paid twice
    Movement("O'Brien", "C", "0 Cotisation");
    Movement("Eve", "D", "0 Cotisation");  // a debit is no fee
    Movement("Eve", "C", "Donation");      // another category neither

    const std::vector<MemberCard> members = NumberMembershipCards(base, "2024", "0 Cotisation");
    EXPECT_EQ(Joined(members), "Adam=001|O'Brien=002|Zoe=003");
    EXPECT_EQ(Cards(), "Adam=2024-001|O'Brien=2024-002|Zoe=2024-003");
    EXPECT_EQ(Joined(ReadCardHolders(base, 1)), "Adam=001|O'Brien=002|Zoe=003");
}

TEST_F(MembershipCardsTest, FiscalExerciseNumbersFromItsStartYear)
{
    Party("Adam");
    Movement("Adam", "C", "Fees");
    // The movement is dated 2024, yet the card begins with 2023: the year comes from the argument,
    // not from the date of the fee.
    EXPECT_EQ(Joined(NumberMembershipCards(base, "2023", "Fees")), "Adam=001");
    EXPECT_EQ(Cards(), "Adam=2023-001");
}

TEST_F(MembershipCardsTest, NoFeeOrNoFeeCategoryClearsEveryCard)
{
    for (const char* category : {"0 Cotisation", ""}) {
        SCOPED_TRACE(category);
        Party("Adam", "2023-001");
        Party("Bea", "2024-001");
        // The movement has no category on purpose. In the second pass the fee category is empty
        // too, and a plain comparison of the two would take this movement for a fee.
        Movement("Adam", "C", "");
        EXPECT_TRUE(NumberMembershipCards(base, "2024", category).empty());
        EXPECT_EQ(Cards(), "");
        EXPECT_TRUE(ReadCardHolders(base, 0).empty());
        // The second pass inserts the same two names again, so the rows of the first must go.
        base.ExecuteUpdate("DELETE FROM Tiers");
        base.ExecuteUpdate("DELETE FROM Mouvements");
    }
}

TEST_F(MembershipCardsTest, ThousandthMemberAndSortByCardNumber)
{
    // One transaction for the 2000 inserts; SQLite would otherwise commit each one on its own.
    base.Begin();
    for (int i = 1; i <= 1000; ++i) {
        // Four digits with leading zeros make the order of the names match that of the numbers:
        // M0002 comes before M0010, and M1000 is last.
        const wxString name = wxString::Format("M%04d", i);
        Party(name);
        Movement(name, "C", "Fees");
    }
    base.Commit();
    const std::vector<MemberCard> members = NumberMembershipCards(base, "2024", "Fees");
    ASSERT_EQ(members.size(), 1000u);
    EXPECT_EQ(members.back().name, "M1000");
    EXPECT_EQ(members.back().card, "2024-1000");
    EXPECT_EQ(ShownCardNumber(members.back().card), "1000");
    // By number: 2024-1000 comes last, after 2024-999, not between 2024-100 and 2024-101.
    const std::vector<MemberCard> byCard = ReadCardHolders(base, 1);
    ASSERT_EQ(byCard.size(), 1000u);
    // The index is the number less one. Sorted as text, 2024-1000 would fall right after 2024-100
    // and take index 100.
    EXPECT_EQ(byCard[99].card, "2024-100");
    EXPECT_EQ(byCard[100].card, "2024-101");
    EXPECT_EQ(byCard[998].card, "2024-999");
    EXPECT_EQ(byCard[999].card, "2024-1000");
    EXPECT_EQ(ReadCardHolders(base, 0).front().name, "M0001");
}

TEST_F(MembershipCardsTest, FailedNumberingChangesNothing)
{
    Party("Adam", "2023-001");
    Movement("Adam", "C", "Fees");
    // Emptying a card passes this trigger and only giving a number aborts. If cards were emptied
    // before the failure, that has to be undone as well for Adam to keep 2023-001.
    base.ExecuteUpdate("CREATE TRIGGER refuse BEFORE UPDATE OF NCarte ON Tiers WHEN NEW.NCarte != '' "
                       "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_THROW(NumberMembershipCards(base, "2024", "Fees"), wxSQLite3Exception);
    EXPECT_TRUE(base.GetAutoCommit());
    EXPECT_EQ(Cards(), "Adam=2023-001");
}

} // namespace
