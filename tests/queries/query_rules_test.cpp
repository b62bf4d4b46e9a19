// Query rules: similar names, the latest month, exercise texts, criteria, the OK rule, date checks.
#include <gtest/gtest.h>

#include <optional>

#include <wx/wxsqlite3.h>

#include "queries/query_rules.h"
#include "store/exercise_folder.h"
#include "store/text_dates.h"
#include "support/values.h"

namespace {

// Checks the rules behind the query's choices, mostly as plain functions fed with small tables. A
// chosen name is reduced to a key, and the key picks the similar names and the one to tick. The
// latest month is read from a real base that the LatestMonthTest fixture fills row by row, while
// exercise texts and year limits come from the file names of an exercise folder. The rest covers
// category and group values, when OK is allowed, and how the two dates of a range are checked and
// put in order.
TEST(SimilarNameKey, FollowsTheFirstWord)
{
    // An article counts only when a blank follows it: "DR Martin" gives "martin", but "Dr. Martin"
    // and "L'Atelier Bleu" keep their first word. After an article the whole rest is the key
    // ("corner shop"); otherwise the first word is. A leading number such as 24 or -3 keeps the
    // whole name, but 99999999999, too large for 32 bits, is treated as a plain first word. A
    // leading blank makes the first word empty.
    const struct {
        const char* chosen;
        const char* key;
    } cases[] = {
        {"Alba", "alba"},
        {"The Corner Shop", "corner shop"},
        {"LE Bistrot", "bistrot"},
        {"Les Halles", "halles"},
        {"La Poste", "poste"},
        {"DR Martin", "martin"},
        {"Dr. Martin", "dr."},
        {"L'Atelier Bleu", "l'atelier"},
        {"24 Heures Garage", "24 heures garage"},
        {"-3 Shop", "-3 shop"},
        {"99999999999 Shop", "99999999999"},
        {"Garage Martin", "garage"},
        {" Leading", ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SimilarNameKey(wxString::FromUTF8(c.chosen)).utf8_string(), c.key) << c.chosen;
}

TEST(FindSimilarNames, ListsTheNamesHoldingTheKeyInListOrder)
{
    // The key "alba" is looked for anywhere in a name and without regard to case, so "Garage Alba"
    // is found too. "Albani" comes first and holds the key, yet the tick goes to index 1, the
    // chosen name itself.
    const wxArrayString names = TextArray({"Albani", "Alba", "Albano", "Garage Alba", "Bakery"});
    const SimilarNames similar = FindSimilarNames(names, "Alba");
    EXPECT_EQ(Joined(similar.names), "Albani|Alba|Albano|Garage Alba");
    EXPECT_EQ(similar.ticked, 1);
}

TEST(FindSimilarNames, ArticleKeysOnTheRestAndNumberOnTheWhole)
{
    // "The Mill" searches for "mill" and so finds "Old Mill"; "24 Heures" searches for the whole
    // "24 heures", which leaves "Garage 24" out.
    const wxArrayString names = TextArray({"The Mill", "Mill Lane Bakery", "Old Mill", "24 Heures", "24 Heures Plus",
                                       "Garage 24"});
    EXPECT_EQ(Joined(FindSimilarNames(names, "The Mill").names), "The Mill|Mill Lane Bakery|Old Mill");
    EXPECT_EQ(Joined(FindSimilarNames(names, "24 Heures").names), "24 Heures|24 Heures Plus");
}

TEST(FindSimilarNames, LeadingBlankGivesEveryNameAndLaterCaseTwinIsTicked)
{
    // The key of " Odd" is empty, and every name contains an empty text, so all four come back.
    const wxArrayString names = TextArray({" Odd", "Alba", "ALBA", "Bakery"});
    EXPECT_EQ(FindSimilarNames(names, " Odd").names.size(), 4u);
    const SimilarNames twins = FindSimilarNames(names, "Alba");
    EXPECT_EQ(Joined(twins.names), "Alba|ALBA");
    // Index 1 is "ALBA": the chosen name is compared without case and the last match wins, even
    // over the exact spelling before it.
    EXPECT_EQ(twins.ticked, 1);
}

TEST(FindSimilarNames, LoneNameIsItsOwnCandidate)
{
    // "Grocer" is at index 1 in the full list but at 0 among the candidates; the tick counts in
    // the candidates.
    const SimilarNames similar = FindSimilarNames(TextArray({"Bakery", "Grocer"}), "Grocer");
    EXPECT_EQ(Joined(similar.names), "Grocer");
    EXPECT_EQ(similar.ticked, 0);
}

class LatestMonthTest : public ::testing::Test {
protected:
    LatestMonthTest() : folder_(1) { base_.Open(folder_.exercises[0], wxEmptyString, WXSQLITE_OPEN_READONLY); }
    void Book(const char* account, const char* date)
    {
        // The fixture's own connection is read-only, so the row is written through a separate run
        // between closing and reopening it; base_ is open again when the test goes on.
        base_.Close();
        ExerciseFolder::Run(folder_.exercises[0], "INSERT INTO Mouvements (Compte, DateOperation) VALUES (?, ?)",
                            {wxString::FromUTF8(account), date});
        base_.Open(folder_.exercises[0], wxEmptyString, WXSQLITE_OPEN_READONLY);
    }
    // Declared before base_, so the folder exists when the constructor opens the base and is
    // destroyed only after the connection.
    ExerciseFolder folder_;
    wxSQLite3Database base_;
};

TEST_F(LatestMonthTest, ZeroWithoutRowsOfCheckingAccounts)
{
    EXPECT_EQ(LatestTransactionMonth(base_, wxArrayString()), 0);
    // A row now exists, but on an account that is not in the list asked for, so the answer stays
    // 0.
    Book("Shares", "2010-12-01");
    EXPECT_EQ(LatestTransactionMonth(base_, TextArray({"Bank"})), 0);
}

TEST_F(LatestMonthTest, LatestDateOverTheCheckingAccountsOnly)
{
    Book("Bank", "2010-02-15");
    Book("O'Neil Savings", "2010-11-30");
    Book("Bank", "2010-03-01");
    // The latest row of all is on "Shares", which neither list names; counting it would give 12
    // instead of 3 and 11. The apostrophe in "O'Neil Savings" also checks that account names are
    // passed to the query intact.
    Book("Shares", "2010-12-24");
    EXPECT_EQ(LatestTransactionMonth(base_, TextArray({"Bank"})), 3);
    EXPECT_EQ(LatestTransactionMonth(base_, TextArray({"Bank", "O'Neil Savings"})), 11);
}

// The latest date is read for its month alone: a day missing or unreadable keeps it, but a date too
// short to hold a month's two digits gives none.
TEST_F(LatestMonthTest, MonthOfAPartialLatestDate)
{
    Book("Bank", "2010-02-15");
    Book("Bank", "2010-04");
    EXPECT_EQ(LatestTransactionMonth(base_, TextArray({"Bank"})), 4);
    // Dates compare as text, so each new row becomes the latest: "2010-4x" follows "2010-04"
    // because '4' is above '0', and "2010-5" follows both. An unreadable latest date gives 0
    // rather than falling back to the earlier row with a good month.
    Book("Bank", "2010-4x");
    EXPECT_EQ(LatestTransactionMonth(base_, TextArray({"Bank"})), 0);
    Book("Bank", "2010-5");
    EXPECT_EQ(LatestTransactionMonth(base_, TextArray({"Bank"})), 0);
}

TEST(QueryExerciseTexts, ExerciseBasesOnlyWithTheFiscalFlag)
{
    ExerciseFolder calendar(2);
    const QueryExercises plain = QueryExerciseTexts(calendar.files, "Ravelund");
    EXPECT_EQ(Joined(plain.texts), "2010|2011");
    EXPECT_FALSE(plain.fiscalYear);

    // Here both exercises span two years, which turns each text into a pair of years and sets the
    // flag.
    ExerciseFolder fiscal(2, 2);
    const QueryExercises spanning = QueryExerciseTexts(fiscal.files, "Ravelund");
    EXPECT_EQ(Joined(spanning.texts), "2010-2011|2011-2012");
    EXPECT_TRUE(spanning.fiscalYear);
}

TEST(CategoriesOfTreeItem, MainSubAndMainWithSubs)
{
    // An empty first argument means the item is itself a main category. With subcategories it
    // stands for each "Main:Sub" pair and not for "Main" alone; without any it stands for itself.
    EXPECT_EQ(Joined(CategoriesOfTreeItem("", "Main", TextArray({"Sub1", "Sub2"}))), "Main:Sub1|Main:Sub2");
    EXPECT_EQ(Joined(CategoriesOfTreeItem("Main", "Sub", {})), "Main:Sub");
    EXPECT_EQ(Joined(CategoriesOfTreeItem("", "Main", {})), "Main");
    // The apostrophe comes back single: values are not escaped at this stage.
    EXPECT_EQ(Joined(CategoriesOfTreeItem("", "Kid's", {})), "Kid's");
}

TEST(GroupMemberValues, DotsBecomeColonsForCategoriesOnly)
{
    EXPECT_EQ(Joined(GroupMemberValues(GroupKind::Categories, TextArray({"Food.Restaurant", "Food.Take-away"}))),
              "Food:Restaurant|Food:Take-away");
    // In names of third parties a dot is part of the name, so turning it into a colon would make
    // "A.B.C. Garage" match nothing.
    EXPECT_EQ(Joined(GroupMemberValues(GroupKind::ThirdParties, TextArray({"A.B.C. Garage", "O'Neil"}))),
              "A.B.C. Garage|O'Neil");
    EXPECT_EQ(Joined(GroupMemberValues(GroupKind::Accounts, TextArray({"Acc1", "Acc2"}))), "Acc1|Acc2");
}

TEST(QueryOkAllowed, TableOfChoices)
{
    // Builds a state from the defaults with three periods listed, so each row of the table sets
    // only what its case changes.
    const auto state = [](auto change) {
        QueryChoiceState s;
        s.periodListCount = 3;
        change(s);
        return s;
    };
    // OK needs at least one criterion and a usable period. Mode 1 with an empty list fails unless
    // both dates are typed, From alone not being enough, while mode 2 does without the list. A
    // grouped account left unchosen blocks OK even when a category is set.
    const struct {
        const char* what;
        QueryChoiceState state;
        bool allowed;
    } cases[] = {
        {"nothing", state([](auto&) {}), false},
        {"third party", state([](auto& s) { s.thirdParty = true; }), true},
        {"note", state([](auto& s) { s.noteTyped = true; }), true},
        {"amount", state([](auto& s) { s.amountTyped = true; }), true},
        {"grouped account unchosen", state([](auto& s) { s.category = true; s.accountUnchosen = true; }), false},
        {"one exercise, empty list", state([](auto& s) { s.instrument = true; s.periodMode = 1; s.periodListCount = 0; }), false},
        {"all years", state([](auto& s) { s.instrument = true; s.periodMode = 2; s.periodListCount = 0; }), true},
        {"both dates", state([](auto& s) { s.instrument = true; s.periodMode = 1; s.periodListCount = 0;
                                          s.fromTyped = true; s.toTyped = true; }), true},
        {"From only", state([](auto& s) { s.instrument = true; s.periodMode = 1; s.periodListCount = 0;
                                         s.fromTyped = true; }), false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QueryOkAllowed(c.state), c.allowed) << c.what;
}

TEST(DateChecks, BeforeTheFirstBaseOrAfterTheLastRefused)
{
    ExerciseFolder folder(3, 1); // 2010, 2011, 2012-2013
    const BaseYears years = BaseYearsOf(folder.files, "Ravelund");
    EXPECT_EQ(years.first, 2010);
    // The last exercise runs over 2012-2013, and its end year is the limit, so a To date in March
    // 2013 passes.
    EXPECT_EQ(years.last, 2013);
    EXPECT_FALSE(FromDateAllowed(CivilDate{2009, 12, 31}, years));
    EXPECT_TRUE(FromDateAllowed(CivilDate{2010, 1, 1}, years));
    EXPECT_TRUE(ToDateAllowed(CivilDate{2013, 3, 31}, years));
    EXPECT_FALSE(ToDateAllowed(CivilDate{2014, 1, 1}, years));
}

// Without any base every From date passes and every To date is refused; the bases' first and last
// years themselves pass on both sides.
TEST(DateChecks, DatesAgainstNoBaseAndTheBasesYears)
{
    const BaseYears none;
    const BaseYears years{2010, 2013};
    // Each check looks at one side only: 2014-01-01 passes as a From date although it is after
    // 2013, and 2009-12-31 passes as a To date although it is before 2010.
    const struct {
        CivilDate date;
        const BaseYears* years;
        bool from, to;
    } cases[] = {{{2009, 12, 31}, &none, true, false}, {{2013, 12, 31}, &years, true, true},
                 {{2010, 1, 1}, &years, true, true},   {{2014, 1, 1}, &years, true, false},
                 {{2009, 12, 31}, &years, false, true}};
    for (const auto& c : cases) {
        EXPECT_EQ(FromDateAllowed(c.date, *c.years), c.from) << StoredDate(c.date);
        EXPECT_EQ(ToDateAllowed(c.date, *c.years), c.to) << StoredDate(c.date);
    }
}

TEST(DateChecks, BackwardRangeIsSwapped)
{
    std::optional<CivilDate> from = CivilDate{2024, 3, 10}, to = CivilDate{2024, 1, 15};
    wxString fromText = "10-03-2024", toText = "15-01-2024";
    // The dates and their typed texts are swapped together, so the fields keep matching the values
    // behind them. The result tells whether a swap took place: the second call finds the range in
    // order and returns false.
    EXPECT_TRUE(OrderDateRange(from, to, fromText, toText));
    EXPECT_EQ(from, (CivilDate{2024, 1, 15}));
    EXPECT_EQ(to, (CivilDate{2024, 3, 10}));
    EXPECT_EQ(fromText, "15-01-2024");
    EXPECT_EQ(toText, "10-03-2024");
    EXPECT_FALSE(OrderDateRange(from, to, fromText, toText));
}

} // namespace
