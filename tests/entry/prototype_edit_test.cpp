// Editing and deleting transaction prototypes on a real annual base.
#include <gtest/gtest.h>

#include "entry/entry_fixture.h"
#include "entry/prototype_edit.h"

namespace {

// Fixture with three prototypes whose names and banks are awkward on purpose: an accent, an
// apostrophe that would end an SQL text if left unescaped, and an asterisk that must be taken
// literally.
class Prototypes : public EntryBases {
protected:
    void SetUp() override
    {
        EntryBases::SetUp();
        for (const auto& row : std::vector<PrototypeRow>{{"Garage", "Check", "Car", U8Entry("Crédit Rural")},
                                                         {"O'Brien", "Check", "Food", "Banque Une"},
                                                         {"Acme *B", "Check", "Tools", "Banque Une"}}) {
            // The insert names no columns, so the bindings must follow the table's own order.
            // Binding also stores the apostrophe as it is, without relying on the code under test.
            wxSQLite3Statement insert = calendar.PrepareStatement("INSERT INTO MouvementsType VALUES (?,?,?,?)");
            insert.Bind(1, row.tier);
            insert.Bind(2, row.instrument);
            insert.Bind(3, row.categorie);
            insert.Bind(4, row.banque);
            insert.ExecuteUpdate();
        }
    }

    // The prototype of one third party as "instrument|category|bank". A missing row gives
    // "missing", which cannot be confused with a row of blanks, "||".
    wxString Row(const wxString& tier)
    {
        for (const PrototypeRow& row : ReadPrototypes(calendar)) {
            if (row.tier == tier)
                return row.instrument + "|" + row.categorie + "|" + row.banque;
        }
        return "missing";
    }
};

// The cases run in order on one base with no reset between them, so each case for Garage starts
// from what the previous one stored.
TEST_F(Prototypes, UpdateTable)
{
    struct Case {
        const char* tier;
        const char* instrument;
        const char* categorie;
        // No value means that no bank was picked, which is not the same as picking another one:
        // the stored bank is kept.
        std::optional<const char*> bank;
        const char* expected;
    };
    const Case cases[] = {
        // Confirmed without a pick, on "Checking Pro" or any other account: the bank stays.
        {"Garage", "Check", "Car", std::nullopt, "Check|Car|Crédit Rural"},
        {"Garage", "Client check", "Car:Fuel", std::nullopt, "Client check|Car:Fuel|Crédit Rural"},
        {"Garage", "Client check", "Car:Fuel", "Banque Une", "Client check|Car:Fuel|Banque Une"},
        // An instrument without a display pair is written as shown.
        {"O'Brien", "Virement maison", "Food", std::nullopt, "Virement maison|Food|Banque Une"},
        {"Acme *B", "Check", "Tools *I", "*T", "Check|Tools *I|*T"},
    };
    for (const Case& c : cases) {
        std::optional<wxString> bank;
        if (c.bank)
            bank = wxString(*c.bank);
        // A failed update stops the test, since later cases build on it.
        ASSERT_TRUE(UpdatePrototype(calendar, c.tier, c.instrument, c.categorie, bank)) << c.tier;
        EXPECT_EQ(Row(c.tier), U8Entry(c.expected)) << c.tier;
    }
    // Garage still holds the values of its last case, so the updates of the other two names did
    // not touch it.
    EXPECT_EQ(Row("Garage"), U8Entry("Client check|Car:Fuel|Banque Une"));
    // An update rewrites the row in place and never adds one.
    EXPECT_EQ(ReadPrototypes(calendar).size(), 3u);
}

TEST_F(Prototypes, DeleteTouchesOnlyItsThirdParty)
{
    ASSERT_TRUE(DeletePrototype(calendar, "O'Brien"));
    std::vector<wxString> tiers;
    for (const PrototypeRow& row : ReadPrototypes(calendar))
        tiers.push_back(row.tier);
    // The reader returns the names sorted, not in the order they were inserted, where Garage came
    // first.
    EXPECT_EQ(tiers, (std::vector<wxString>{"Acme *B", "Garage"}));
    EXPECT_EQ(PrototypeBank(calendar, "Garage"), U8Entry("Crédit Rural"));
    // A third party without a prototype gives an empty bank, not a failure.
    EXPECT_EQ(PrototypeBank(calendar, "Nobody"), "");
}

TEST_F(Prototypes, FailedWritesChangeNothingAndCloseTheTransaction)
{
    // The triggers refuse the write from inside the statement, which is a way to make it fail
    // after its transaction has begun.
    calendar.ExecuteUpdate("CREATE TRIGGER NoWrite BEFORE UPDATE ON MouvementsType BEGIN SELECT RAISE(ABORT, 'no'); END");
    calendar.ExecuteUpdate("CREATE TRIGGER NoDelete BEFORE DELETE ON MouvementsType BEGIN SELECT RAISE(ABORT, 'no'); END");
    // Both calls run while the list is being built, before the first check, so the state checked
    // after the loop is the one left by both failures.
    for (const BaseOutcome& refused : {UpdatePrototype(calendar, "Garage", "Client check", "X", wxString("Y")),
                                       DeletePrototype(calendar, "Garage")}) {
        EXPECT_FALSE(refused);
        // The first line is the general sentence for a broken constraint, the second the trigger's
        // own text.
        EXPECT_EQ(refused.Failure(), "The change breaks a rule of the base.\nno");
    }
    // Autocommit is back on only when no transaction is open; one left open would swallow the
    // writes that follow.
    EXPECT_TRUE(calendar.GetAutoCommit());
    EXPECT_EQ(Row("Garage"), U8Entry("Check|Car|Crédit Rural"));
}

TEST(PrototypeTerms, CategoryForms)
{
    // The last argument tells whether the item is itself a main category: if so it stands alone,
    // otherwise its parent goes before it with a colon. MainCategory goes the other way, keeping
    // what precedes the colon, or the whole text if there is none.
    EXPECT_EQ(CategoryOfItem("Fuel", "Car", false), "Car:Fuel");
    EXPECT_EQ(CategoryOfItem("Car", "", true), "Car");
    EXPECT_EQ(MainCategory("Car:Fuel"), "Car");
    EXPECT_EQ(MainCategory("Car"), "Car");
    EXPECT_EQ(MainCategory(""), "");
}

} // namespace
