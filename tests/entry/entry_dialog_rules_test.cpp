// The entry dialog's window-free decisions: shown fields, picked instruments, the composite
// dialog's aftermath, display terms, and the numbers an edit reserves in a real general base.
#include <gtest/gtest.h>

#include "entry/entry_dialog_rules.h"
#include "entry/entry_fixture.h"

namespace {

// Exercises the entry dialog's decisions without opening a window, mostly through tables of cases
// run in a loop, with a trace naming the failing case. The first tests pass plain values and
// string lists to functions that return a choice or change a list. The last ones use a general
// base, because reserving ordinals reads and advances a stored number. There, the added lines of a
// composite and the copies of a repetition draw on the same numbering, so their order matters.
TEST(EntryFieldsShown, NumbersOnlyOnProAccountsBankOnlyWithinOneYear)
{
    struct Case {
        const char* type;
        bool ledger, card;
        int startYear, endYear;
        EntryFieldsShown expected;
    };
    // The association box follows either number: with the ledger off and the card on it still
    // shows, with both off it goes. The bank field does not depend on them, but 2024-2025 hides
    // it. A plain Checking account shows nothing, even with both numbers on.
    const Case cases[] = {
        {"Checking Pro", true, true, 2024, 2024, {true, true, true, true}},
        {"Checking Pro", false, true, 2024, 2024, {true, false, true, true}},
        {"Checking Pro", false, false, 2024, 2024, {false, false, false, true}},
        {"Checking Pro", true, false, 2024, 2025, {true, true, false, false}},
        {"Checking", true, true, 2024, 2024, {false, false, false, false}},
    };
    for (const Case& c : cases) {
        const EntryFieldsShown shown = FieldsShown(c.type, c.ledger, c.card, c.startYear, c.endYear);
        SCOPED_TRACE(wxString::Format("%s ledger %d card %d %d-%d", c.type, c.ledger, c.card, c.startYear, c.endYear));
        EXPECT_EQ(shown.associationBox, c.expected.associationBox);
        EXPECT_EQ(shown.ledger, c.expected.ledger);
        EXPECT_EQ(shown.card, c.expected.card);
        EXPECT_EQ(shown.bank, c.expected.bank);
    }
}

TEST(EntryDisplayedTerm, PairedTermOrTheCallersFallback)
{
    wxArrayString english, display, shortDisplay;
    english.push_back("Check");
    english.push_back("Client check");
    display.push_back(U8Entry("Chèque"));
    display.push_back(U8Entry("Chèque client"));
    shortDisplay.push_back(U8Entry("Chèque"));
    struct Case {
        const char* stored;
        const wxArrayString* english;
        const wxArrayString* display;
        const char* fallback;
        wxString expected;
    };
    // Matching is by position and exact case: "Client check" is at index 1, so it takes display
    // index 1, while "check" does not match "Check" and keeps the fallback. A null list also gives
    // the fallback.
    const Case cases[] = {
        {"Client check", &english, &display, "Client check", U8Entry("Chèque client")},
        {"Cash", &english, &display, "Cash", "Cash"},
        {"Cash", &english, &display, "Espèces", U8Entry("Espèces")},
        // A display list shorter than the English one has no pair for the last terms.
        {"Client check", &english, &shortDisplay, "Client check", "Client check"},
        {"Check", nullptr, &display, "Check", "Check"},
        {"check", &english, &display, "check", "check"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        EXPECT_EQ(DisplayedTerm(c.stored, c.english, c.display, U8Entry(c.fallback)), c.expected);
    }
}

TEST(EntryInstrumentPick, StoredNameAndDirectionThroughTheParallelLists)
{
    // The list box shows labels in its own order; names and directions follow the record's order.
    wxArrayString labels, names, sens, display, english;
    labels.push_back(U8Entry("Chèque client"));
    labels.push_back("Card debit");
    labels.push_back("Extra");
    names.push_back("Client check");
    names.push_back("Card debit");
    names.push_back("Extra");
    // One entry fewer than labels and names, so "Extra" at index 2 has a name but no direction to
    // read.
    sens.push_back("C");
    sens.push_back("D");
    display.push_back(U8Entry("Virement émis"));
    english.push_back("Transfer sent");
    struct Case {
        const char* label;
        const char* instrument;
        const char* debitCredit; // nullptr: the lists give no direction
    };
    const Case cases[] = {
        {"Chèque client", "Client check", "C"},
        {"Card debit", "Card debit", "D"},
        {"Extra", "Extra", nullptr},                  // named, but no direction stored for it
        {"Virement émis", "Transfer sent", nullptr},  // not in the list: its stored term
        {"Unknown", "Unknown", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // "Chèque client" is label 0, giving names[0] and sens[0], "C". "Virement émis" is no
        // label, so its place in the display terms gives the English one. A text found in neither
        // comes back unchanged.
        const InstrumentPick pick = ResolveInstrumentLabel(U8Entry(c.label), &labels, names, sens, &display, &english);
        EXPECT_EQ(pick.instrument, c.instrument);
        EXPECT_EQ(pick.debitCredit.has_value(), c.debitCredit != nullptr);
        // EXPECT lets the test run on after a mismatch, so the optional is checked again before it
        // is dereferenced.
        if (c.debitCredit && pick.debitCredit) {
            EXPECT_EQ(*pick.debitCredit, c.debitCredit);
        }
    }
}

TEST(EntryInstrumentPick, RoleOfEachKindOfInstrument)
{
    struct Case {
        const char* label;
        const char* instrument;
        const char* cardSystem;
        InstrumentRole expected;
    };
    // A card payment needs the label to equal the card system's name; having one configured does
    // not alter "Update value". The last row has both empty, and that equality must not count as a
    // card.
    const Case cases[] = {
        {"Visa", "Visa", "Visa", InstrumentRole::CardPayment},
        // The card system's name wins over what the lists made of it.
        {"Visa", "Year-end value", "Visa", InstrumentRole::CardPayment},
        {"Year-end value", "Year-end value", "", InstrumentRole::YearEndValue},
        {"Update value", "Update value", "Visa", InstrumentRole::UpdateValue},
        {"Advance", "Advance", "", InstrumentRole::Transfer},
        {"Buy up", "Buy up", "", InstrumentRole::Transfer},
        {"Check", "Check", "", InstrumentRole::Plain},
        {"", "", "", InstrumentRole::Plain},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(RoleOfInstrument(c.label, c.instrument, c.cardSystem), c.expected);
    }
}

TEST(EntryCategories, ValuationCategoryAddedOnceInOrder)
{
    wxArrayString categories;
    categories.push_back("Car");
    categories.push_back("Food");
    // The result tells whether the list changed: true on insertion, false for a duplicate or a
    // null list.
    EXPECT_TRUE(AddSortedWhenMissing(&categories, "Donations"));
    EXPECT_FALSE(AddSortedWhenMissing(&categories, "Donations"));
    EXPECT_FALSE(AddSortedWhenMissing(nullptr, "Donations"));
    // Stops here on a wrong size, since the indexes below would run past the end.
    ASSERT_EQ(categories.size(), 3u);
    EXPECT_EQ(categories[0], "Car");
    EXPECT_EQ(categories[1], "Donations");
    EXPECT_EQ(categories[2], "Food");
}

TEST(EntryCompositeStep, WhatFollowsTheCompositeDialog)
{
    struct Case {
        bool accepted, deleted, modifying, stored, noLines;
        CompositeStep expected;
    };
    // Deleting needs a transaction that is both being modified and stored; otherwise an emptied
    // composite just closes the entry. After a refusal, only a new entry without lines goes back
    // to plain: lines already present, or a stored transaction being modified, keep it as it is.
    const Case cases[] = {
        {true, true, true, true, true, CompositeStep::DeleteComposite},
        {true, true, false, false, true, CompositeStep::CloseEntry},
        // An edited plain transaction made composite, then emptied: nothing stored to delete.
        {true, true, true, false, true, CompositeStep::CloseEntry},
        {true, false, true, true, false, CompositeStep::TakeLines},
        {false, false, false, false, true, CompositeStep::BackToPlain},
        {false, false, false, false, false, CompositeStep::Keep},
        {false, false, true, true, true, CompositeStep::Keep},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(wxString::Format("%d%d%d%d%d", c.accepted, c.deleted, c.modifying, c.stored, c.noLines));
        EXPECT_EQ(AfterCompositeDialog(c.accepted, c.deleted, c.modifying, c.stored, c.noLines), c.expected);
    }
}

// Two added lines and two copies, so a full reservation takes four ordinals.
class EditOrdinals : public EntryBases {
protected:
    // An edit adding two plain lines to a composite and repeating the transaction twice.
    void SetUp() override
    {
        EntryBases::SetUp();
        CompositeLine line;
        line.date = CivilDate{2024, 5, 10};
        line.tier = "Boulangerie";
        line.instrument = "Check";
        line.amount = Money(1250);
        line.categorie = "Dons";
        changes.added = {line, line};
        changes.context.membershipCategory = "Cotisation";
        repetition.active = true;
        repetition.rows.resize(2);
    }

    CompositeChanges changes;
    RepetitionPlan repetition;
};

TEST_F(EditOrdinals, LinesNumberedFirstThenTheCopies)
{
    // The numbers expected below hold only if the base starts at 0.
    ASSERT_EQ(LastOrdinal(), 0);
    // An empty optional means success; a value carries the cause of the failure.
    EXPECT_FALSE(ReserveEditOrdinals(&general, &changes, repetition).has_value());
    // Only the first line's number is kept: the two lines take 1 and 2, so the copies start at 3.
    EXPECT_EQ(changes.firstOrdinal, 1);
    EXPECT_EQ(repetition.rows[0].Ordinal, "3");
    EXPECT_EQ(repetition.rows[1].Ordinal, "4");
    EXPECT_EQ(LastOrdinal(), 4);
}

TEST_F(EditOrdinals, NothingToNumberReservesNothing)
{
    CompositeChanges onlyModified;
    RepetitionPlan none;
    EXPECT_FALSE(ReserveEditOrdinals(&general, &onlyModified, none).has_value());
    // Null changes are accepted too, and count as no lines to number.
    EXPECT_FALSE(ReserveEditOrdinals(&general, nullptr, none).has_value());
    EXPECT_EQ(LastOrdinal(), 0);
}

TEST_F(EditOrdinals, FailureGivesItsCauseAndNumbersNoCopy)
{
    // A missing base fails with an empty text, so a caller must test has_value() and not whether
    // the message is empty.
    const std::optional<wxString> noBase = ReserveEditOrdinals(nullptr, nullptr, repetition);
    ASSERT_TRUE(noBase.has_value());
    EXPECT_TRUE(noBase->empty());
    EXPECT_TRUE(repetition.rows[0].Ordinal.empty());

    // Without its table the reservation fails in SQL, and the database's own message must reach
    // the caller.
    general.ExecuteUpdate("DROP TABLE Ordinals");
    const std::optional<wxString> broken = ReserveEditOrdinals(&general, &changes, repetition);
    ASSERT_TRUE(broken.has_value());
    EXPECT_TRUE(broken->Contains("no such table")) << *broken;
    // Copies get their numbers only once the reservation has succeeded, so a failed one leaves
    // them blank.
    EXPECT_TRUE(repetition.rows[0].Ordinal.empty());
}

} // namespace
