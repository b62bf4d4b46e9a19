// The field rules of the entry dialog: card accounting dates, the exercise test of a date, the
// type-ahead, digits only, card proposals and bank completion.
#include <gtest/gtest.h>

#include "entry/entry_fields.h"
#include "entry/entry_fixture.h"
#include "store/text_dates.h"

namespace {

// A day up to and including the cut-off is booked in its own month, a later one in the next; the
// debit day is then capped at that month's last day. For 2024-01-20 with cut-off 10 and debit day
// 31, 20 is past 10, so the month becomes February and 31 becomes 29. A debit day of 99 therefore
// gives the end of the month.
TEST(CardDebitDateRule, FollowsCutoffAndDebitDay)
{
    // Dates are held as stored text because some rows are empty or stop at the month, which a full
    // year, month and day cannot express.
    struct Case {
        const char* date;
        long cutoff;
        long debit;
        const char* booked;
    } cases[] = {
        {"2024-03-20", 25, 99, "2024-03-31"},
        {"2024-03-26", 25, 99, "2024-04-30"},
        {"2024-12-30", 25, 99, "2025-01-31"},
        {"2024-03-25", 25, 99, "2024-03-31"},
        {"2024-03-08", 10, 5, "2024-03-05"},
        {"2024-04-02", 10, 31, "2024-04-30"},
        // February has 29 days in a leap year, 28 otherwise
        {"2024-02-02", 10, 31, "2024-02-29"},
        {"2024-01-20", 10, 31, "2024-02-29"},
        {"2024-01-20", 10, 99, "2024-02-29"},
        {"2025-01-20", 10, 99, "2025-02-28"},
        {"2100-02-02", 10, 30, "2100-02-28"},
        {"2000-02-02", 10, 30, "2000-02-29"},
        {"2023-02-02", 10, 31, "2023-02-28"},
        // cut-off 0: immediate debit, whatever the debit day
        {"2026-12-03", 0, 99, "2026-12-03"},
        {"2026-12-31", 0, 5, "2026-12-31"},
        {"2024-02-29", 0, 0, "2024-02-29"},
        // the last day of the month as cut-off keeps every day in the month
        {"2026-12-31", 31, 5, "2026-12-05"},
           // a date stored empty stays empty; a partial one keeps its year and month
        {"", 25, 99, ""},
        {"2024-03", 25, 5, "2024-03-05"},
        {"2024-12", 10, 99, "2024-12-31"},
    };
    // A partial date has no day to compare with the cut-off, so it stays in its month: 2024-12
    // with cut-off 10 gives 2024-12-31, not January.
    for (const Case& c : cases)
        EXPECT_EQ(CardDebitDate(RowDay::FromStored(c.date), c.cutoff, c.debit).Stored(), c.booked)
            << c.date << " " << c.cutoff << "/" << c.debit;
}

// This overload looks the two days up in ComptesCourants by account name, where they are written
// here as text. An account without a row gets its date back unchanged, just as with cut-off 0.
TEST_F(EntryBases, CardDebitDateReadsTheAccountsDays)
{
    calendar.ExecuteUpdate("INSERT INTO ComptesCourants (Compte, CardCutoffDay, CardDebitDay, Type) "
                           "VALUES ('A', '25', '99', 'Checking')");
    EXPECT_EQ(CardDebitDate(calendar, CivilDate{2024, 3, 26}, "A"), (CivilDate{2024, 4, 30}));
    EXPECT_EQ(CardDebitDate(calendar, CivilDate{2024, 3, 26}, "Unknown"), (CivilDate{2024, 3, 26}))
        << "no cut-off day: immediate debit";
    EXPECT_EQ(CardDebitDate(calendar, RowDay::FromStored("2024-03"), "A").Stored(), "2024-03-31")
        << "a partial stored date keeps its year and month";
    // The debit day of 5 shows that cut-off 0 is decided first: 2026-12-03 comes back as it is,
    // not moved to the 5th.
    calendar.ExecuteUpdate("INSERT INTO ComptesCourants (Compte, CardCutoffDay, CardDebitDay, Type) "
                           "VALUES ('Immediate', '0', '5', 'Checking')");
    EXPECT_EQ(CardDebitDate(calendar, CivilDate{2026, 12, 3}, "Immediate"), (CivilDate{2026, 12, 3}));
}

// Both ends of the exercise are inclusive: from the first day of the start month to the last day
// of the end month. For July 2023 to June 2024, 2023-06-30 is refused although its year is the
// start year, 2024-06-30 still belongs, and 2024-07-01 waits as pending.
TEST(ExerciseDateTest, PlacesDatesAsTheCalendarDoes)
{
    struct Case {
        CivilDate date;
        int startYear, startMonth, endYear, endMonth;
        EntryPlacement placement;
    } cases[] = {
        {{2023, 8, 10}, 2023, 7, 2024, 6, EntryPlacement::Mouvements},
        {{2024, 6, 30}, 2023, 7, 2024, 6, EntryPlacement::Mouvements},
        {{2023, 6, 30}, 2023, 7, 2024, 6, EntryPlacement::Refused},
        {{2024, 7, 1}, 2023, 7, 2024, 6, EntryPlacement::Pending},
        {{2023, 12, 31}, 2024, 1, 2024, 12, EntryPlacement::Refused},
        {{2025, 1, 1}, 2024, 1, 2024, 12, EntryPlacement::Pending},
        {{2024, 2, 29}, 2024, 1, 2024, 12, EntryPlacement::Mouvements},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlaceByDate(c.date, c.startYear, c.startMonth, c.endYear, c.endMonth), c.placement)
            << StoredDate(c.date);
}

// The state carries over from one key to the next within a test, as in a field being typed in;
// gtest builds a new fixture for each test, so every test starts with nothing typed.
class TypeAhead : public ::testing::Test {
protected:
    TypeAhead()
    {
        // The names are in alphabetical order, and the tests rely on it: "B" and "Ba" must meet
        // Baker before Bank.
        for (const char* name : {"Baker", "Bank", "Butcher"})
            tiers.push_back(name);
    }
    // Character 0 with a key code stands for a key that types nothing, such as Backspace or an
    // arrow.
    TypeAheadStep Type(int character, int keyCode = 0) { return ThirdPartyTypeAhead(state, character, keyCode, tiers); }

    wxArrayString tiers;
    TypeAheadState state;
};

// The proposal fills the field while the caret stays behind the typed letters, at 1 after "b". No
// name starts with "Be", so the second key leaves just the typed letters, with a capital first.
TEST_F(TypeAhead, BProposesBakerThenBeStopsAtButcher)
{
    TypeAheadStep step = Type('b');
    EXPECT_EQ(step.result, TypeAheadResult::Matched);
    EXPECT_EQ(step.name, "Baker");
    EXPECT_EQ(state.text, "Baker");
    EXPECT_EQ(state.caret, 1);
    step = Type('e');
    EXPECT_EQ(step.result, TypeAheadResult::NoMatch);
    EXPECT_EQ(state.text, "Be");
}

// The first Backspace shortens "Ba" to "B", which still proposes Baker. The second leaves nothing
// to search for, so the scan index goes back to -1 along with the empty text.
TEST_F(TypeAhead, BackspaceToNothingEmpties)
{
    Type('b');
    Type('a');
    EXPECT_EQ(Type(0, kKeyBackspace).result, TypeAheadResult::Matched);
    EXPECT_EQ(state.text, "Baker");
    EXPECT_EQ(state.caret, 1);
    EXPECT_EQ(Type(0, kKeyBackspace).result, TypeAheadResult::Emptied);
    EXPECT_EQ(state.text, "");
    EXPECT_EQ(state.length, 0);
    EXPECT_EQ(state.scanIndex, -1);
}

// "Ban" has moved the scan on to Bank. Left shortens the prefix to "Ba", which Baker also matches,
// so searching on from Bank would miss it. Right then takes its letter from the name now proposed:
// the "k" of Baker, not the "n" typed before.
TEST_F(TypeAhead, LeftShortensAndRightTakesTheNextLetter)
{
    Type('b');
    Type('a');
    Type('n');
    EXPECT_EQ(state.text, "Bank");
    EXPECT_EQ(Type(0, kKeyLeft).result, TypeAheadResult::Matched);
    EXPECT_EQ(state.text, "Baker") << "the scan starts again from the first name";
    EXPECT_EQ(state.length, 2);
    EXPECT_EQ(Type(0, kKeyRight).result, TypeAheadResult::Matched);
    EXPECT_EQ(state.prefix, "Bak");
    EXPECT_EQ(state.caret, 3);
}

TEST_F(TypeAhead, RightWithNothingTypedDoesNothing)
{
    EXPECT_EQ(Type(0, kKeyRight).result, TypeAheadResult::Nothing);
    EXPECT_EQ(state.text, "");
    EXPECT_EQ(Type(0, 127).result, TypeAheadResult::Nothing) << "Delete";
}

// After "bo" the proposal is the whole name "Bo". The third letter makes the prefix longer than
// that name, and the scan has to go on past it to reach "Bob".
TEST_F(TypeAhead, ShorterNameIsPassedOver)
{
    tiers.Clear();
    tiers.push_back("Bo");
    tiers.push_back("Bob");
    Type('b');
    Type('o');
    EXPECT_EQ(Type('b').name, "Bob");
}

// A key typed over a selection, or after GTK already took the selection out, starts the name again
// from what precedes it; any other key leaves the state following the field.
TEST_F(TypeAhead, TypingOverASelectionStartsTheNameAgain)
{
    struct Case {
        const char* name;
        const char* before; // the state's text before the key
        const char* shown;  // what the field shows when the key arrives
        long from, to, caret;
        int character, keyCode;
        const char* prefix; // the state after
        int length;
    };
    // The kept prefix is what stands before the selection: 2 to 5 selected in "Baker" leaves "Ba".
    // The new letter is not in it yet. For Backspace the length is one above the prefix, 3 for
    // "Ba", while for a letter the two agree.
    const Case cases[] = {
        {"a letter over Ctrl+A", "Baker", "Baker", 0, 5, 5, 'c', 0, "", 0},
        {"a letter over the selection's end", "Baker", "Baker", 2, 5, 5, 'c', 0, "Ba", 2},
        {"the selection already taken out", "Baker", "", 0, 0, 0, 'c', 0, "", 0},
        {"Backspace over a selection", "Baker", "Baker", 2, 5, 5, 0, kKeyBackspace, "Ba", 3},
    };
    for (const Case& c : cases) {
        state = TypeAheadState();
        state.text = c.before;
        // A marker no case expects, so a prefix that was never rewritten fails the test.
        state.prefix = "unchanged";
        FollowTypedOver(state, c.shown, c.from, c.to, c.caret, c.character, c.keyCode);
        EXPECT_EQ(state.prefix, c.prefix) << c.name;
        EXPECT_EQ(state.text, c.prefix) << c.name;
        EXPECT_EQ(state.length, c.length) << c.name;
        EXPECT_EQ(state.scanIndex, -1) << c.name;
    }
    // A key with no character (an arrow) or an unchanged field: the state follows the field only.
    state = TypeAheadState();
    state.text = "Ba";
    state.prefix = "Ba";
    state.length = 2;
    // Nothing is selected and no character arrives, so the field's longer text is copied while
    // prefix and length keep the two typed letters.
    FollowTypedOver(state, "Baker", 0, 0, 2, 0, kKeyRight);
    EXPECT_EQ(state.text, "Baker");
    EXPECT_EQ(state.prefix, "Ba");
    EXPECT_EQ(state.length, 2);
}

// An empty field is accepted, a lone minus sign is not. The upper limit is that of a signed 32-bit
// number: 2147483647 passes and one more fails.
TEST(DigitsOnly, AcceptsWholeNumbersWithin32Bits)
{
    struct Case {
        const char* text;
        bool accepted;
    } cases[] = {{"", true},       {"12", true},           {"-5", true},           {"12a", false},
                 {"12ab", false},  {"-", false},           {"2147483647", true},   {"2147483648", false},
                 {"12345678901", false}, {"1 2", false}};
    for (const Case& c : cases)
        EXPECT_EQ(IsDigitsOnly(c.text), c.accepted) << c.text;
}

// The numbers after the year are compared as numbers: as text "2024-9" would sort after "2024-10"
// and 10 would be proposed again. The 400 of 2023 and the 3 of 2025 do not count, and a year
// without cards starts at 1.
TEST_F(EntryBases, CardProposalCountsOnFromTheYearsHighest)
{
    EXPECT_EQ(ProposedCardNumber(association, 2024), 1);
    association.ExecuteUpdate("INSERT INTO Tiers (Tier, NCarte) VALUES ('A', '2024-9'), ('B', '2024-10'), "
                              "('C', '2023-400'), ('D', '2025-3')");
    EXPECT_EQ(ProposedCardNumber(association, 2024), 11);
}

TEST(BankCompletionRule, CompletesByPrefixIgnoringCase)
{
    wxArrayString banks;
    for (const char* bank : {"BNP", "Crédit Mutuel", "Crédit du Nord", "LCL"})
        banks.push_back(wxString::FromUTF8(bank));
    // Two banks start with "Cr"; the first in list order wins, hence index 1.
    BankCompletion completion = CompleteBank(banks, "cr", 2);
    EXPECT_EQ(completion.index, 1);
    EXPECT_EQ(completion.text, wxString::FromUTF8("Crédit Mutuel"));
    // Without a match the typed text comes back with a capital first letter and the rest in lower
    // case, and the index is -1.
    completion = CompleteBank(banks, "xyZ", 3);
    EXPECT_EQ(completion.index, -1);
    EXPECT_EQ(completion.text, "Xyz");
    // The last argument limits how many typed characters are compared: with 1 only the "l" counts,
    // so "lcl bank" still finds LCL.
    EXPECT_EQ(CompleteBank(banks, "lcl bank", 1).text, "LCL");
}

} // namespace
