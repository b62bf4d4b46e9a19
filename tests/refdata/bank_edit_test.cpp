// Bank adds, renames, merges and deletes on a real annual base, with the caller's list in step.
#include <gtest/gtest.h>

#include "refdata/account_fixture.h"
#include "refdata/bank_edit.h"
#include "store/reference_lists.h"

namespace {

// Checks bank edits by running them on an annual base and comparing three views: the Banks table,
// the caller's in-memory list and the Banque column of the prototypes in MouvementsType. The
// fixture seeds two banks with one prototype each, then loads the list, so table and list start
// equal. Tests call an edit with that list, which the edit updates in place, and compare it with
// what Stored and Prototypes read back.
class BankEdit : public AnnualBaseFixture {
protected:
    void SetUp() override
    {
        AnnualBaseFixture::SetUp();
        base.ExecuteUpdate("INSERT INTO Banks (Name) VALUES ('Banque Sud'), ('Credit Nord')");
        base.ExecuteUpdate("INSERT INTO MouvementsType (Tier, Instrument, Categorie, Banque) VALUES "
                           "('Garage', 'Check', 'Car', 'Banque Sud'), ('Shop', 'Check', 'Food', 'Credit Nord')");
        banks = LoadBanks(base);
    }

    wxString Stored() { return Texts("SELECT Name FROM Banks ORDER BY Name"); }
    wxString Prototypes() { return Texts("SELECT Banque FROM MouvementsType ORDER BY rowid"); }

    wxArrayString banks;
};

TEST_F(BankEdit, AddKeepsBaseAndListSortedAlike)
{
    const BankResult added = AddBank(base, banks, "  Alpha Bank ");
    EXPECT_EQ(added.outcome, BankWrite::Done);
    EXPECT_EQ(added.name, "Alpha Bank");
    // Position is the index in the sorted list after the add: the trimmed "Alpha Bank" comes
    // before "Banque Sud", hence 0.
    EXPECT_EQ(added.position, 0);
    EXPECT_EQ(Stored(), "Alpha Bank|Banque Sud|Credit Nord");
    EXPECT_EQ(Joined(banks), Stored());
    // Another case is another bank.
    EXPECT_EQ(AddBank(base, banks, "banque sud").outcome, BankWrite::Done);
    // Sorting is by character code, so a lower-case b comes after the capital C.
    EXPECT_EQ(Joined(banks), "Alpha Bank|Banque Sud|Credit Nord|banque sud");
    EXPECT_EQ(Joined(banks), Stored());
}

TEST_F(BankEdit, AddRefusesListedAndBlankNames)
{
    EXPECT_EQ(AddBank(base, banks, "Credit Nord ").outcome, BankWrite::AlreadyListed);
    EXPECT_EQ(AddBank(base, banks, "   ").outcome, BankWrite::Empty);
    EXPECT_EQ(Stored(), "Banque Sud|Credit Nord");
    EXPECT_EQ(Joined(banks), Stored());
}

TEST_F(BankEdit, RenameMovesTheBankAndItsPrototypes)
{
    const BankResult renamed = RenameBank(base, banks, "Banque Sud", " Zeta l'autre  ");
    EXPECT_EQ(renamed.outcome, BankWrite::Done);
    EXPECT_FALSE(renamed.merged);
    // Position is counted after the re-sort: Credit Nord moves up to 0 and the new name lands at
    // 1.
    EXPECT_EQ(renamed.position, 1);
    EXPECT_EQ(Stored(), "Credit Nord|Zeta l'autre");
    EXPECT_EQ(Joined(banks), Stored());
    EXPECT_EQ(Prototypes(), "Zeta l'autre|Credit Nord");
    EXPECT_TRUE(base.GetAutoCommit());
}

TEST_F(BankEdit, RenameOntoAnExistingBankMerges)
{
    const BankResult merged = RenameBank(base, banks, "Banque Sud", "Credit Nord");
    EXPECT_EQ(merged.outcome, BankWrite::Done);
    EXPECT_TRUE(merged.merged);
    // With Banque Sud gone, the surviving bank moves from index 1 to 0.
    EXPECT_EQ(merged.position, 0);
    EXPECT_EQ(Stored(), "Credit Nord");
    EXPECT_EQ(Joined(banks), "Credit Nord");
    EXPECT_EQ(Prototypes(), "Credit Nord|Credit Nord");
}

TEST_F(BankEdit, FailedRenameChangesNeitherBaseNorList)
{
    // The trigger breaks the prototype part of the rename, so the change to Banks must be undone
    // with it. Autocommit being on again shows that no transaction was left open.
    base.ExecuteUpdate("CREATE TRIGGER refuse BEFORE UPDATE ON MouvementsType BEGIN SELECT RAISE(ABORT, 'no'); END");
    const BankResult result = RenameBank(base, banks, "Banque Sud", "Alpha");
    EXPECT_EQ(result.outcome, BankWrite::Failed);
    EXPECT_EQ(result.failure, "The change breaks a rule of the base.\nno");
    EXPECT_TRUE(base.GetAutoCommit());
    EXPECT_EQ(Stored(), "Banque Sud|Credit Nord");
    EXPECT_EQ(Joined(banks), Stored());
    EXPECT_EQ(Prototypes(), "Banque Sud|Credit Nord");
}

TEST_F(BankEdit, DeleteLeavesPrototypesNamingIt)
{
    EXPECT_EQ(DeleteBank(base, banks, "Credit Nord").outcome, BankWrite::Done);
    EXPECT_EQ(Stored(), "Banque Sud");
    EXPECT_EQ(Joined(banks), "Banque Sud");
    // Unlike a rename, a delete does not touch MouvementsType: the second prototype keeps the name
    // of a bank that is no longer listed.
    EXPECT_EQ(Prototypes(), "Banque Sud|Credit Nord");
}

} // namespace
