// VAT rates and the VAT classes of categories.
#include <gtest/gtest.h>

#include "refdata/account_fixture.h"
#include "refdata/vat_rates.h"
#include "store/general_base.h"
#include "support/numeric_locale.h"

namespace {

// Reads and writes VAT rates and classes at three levels: typed texts, the table of rates in a
// general base, and the class kept on each category of an annual base. The text tests run without
// a base. The others store values, read them back with the matching read function, and use
// triggers to make a write fail halfway.
TEST(VatRateTextTest, EitherMarkUnderEitherLocale)
{
    for (const char* locale : {"C", "fr_FR.UTF-8"}) {
        NumericLocale scope(locale);
        // A system without this locale cannot run the pass, so it is skipped rather than failed.
        if (!scope.active)
            continue;
        SCOPED_TRACE(locale);
        EXPECT_EQ(ReadVatRate("5,5"), 5.5);
        EXPECT_EQ(ReadVatRate("5.5"), 5.5);
        EXPECT_EQ(ReadVatRate("20"), 20.0);
        // Includes "inf", which the standard number parsers accept, and a second mark, at which
        // they would merely stop.
        for (const char* bad : {"abc", "", ",", "5,5,5", "-5", "5 5", "inf"})
            EXPECT_FALSE(ReadVatRate(bad)) << bad;
    }
    EXPECT_EQ(VatRateFieldText("5.5"), "5,5");
}

TEST(VatClassTextTest, WholeNumberIndexingARate)
{
    EXPECT_EQ(ReadVatClass("2", 5), 2);
    EXPECT_EQ(ReadVatClass("0", 5), 0);
    EXPECT_FALSE(ReadVatClass("x", 5));
    // With 5 rates the valid classes are 0 to 4.
    EXPECT_FALSE(ReadVatClass("9", 5));
    EXPECT_FALSE(ReadVatClass("2x", 5));
    EXPECT_FALSE(ReadVatClass("", 5));
}

TEST(SubCategoryRowsTest, OnlyTheMainCategorysOwnSubCategories)
{
    const wxArrayString categories = [] {
        wxArrayString list;
        for (const char* name : {"Food", "Food:Groceries", "Food:Restaurant", "Foodstuff", "Food:Late", "Travel"})
            list.Add(name);
        return list;
    }();
    // Food:Late at index 4 is not returned: the search covers only the entries directly after the
    // main category and ends at Foodstuff, which shares its letters but has no colon after Food.
    EXPECT_EQ(SubCategoryRows(categories, 0), (std::vector<size_t>{1, 2}));
    EXPECT_TRUE(SubCategoryRows(categories, 1).empty()); // a sub-category reaches nothing
    EXPECT_TRUE(SubCategoryRows(categories, 3).empty());
    EXPECT_TRUE(SubCategoryRows(categories, 5).empty());
}

class VatRatesGeneralTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(OpenOrCreateGeneralBase(base, folder.Path(), "Ravelund").created); }
    TempFolder folder;
    wxSQLite3Database base;
};

TEST_F(VatRatesGeneralTest, RatesStoredAsNumbersInClassOrder)
{
    EXPECT_EQ(Joined(ReadVatRates(base)), "20,0|10,0|5,5|2,1|0,0");
    // Under this locale C formatting writes a decimal comma, which must not get into the stored
    // numbers.
    NumericLocale french("fr_FR.UTF-8");
    ASSERT_TRUE(StoreVatRates(base, {19.6, 7.0, 5.5, 2.1, 0.0}));
    EXPECT_EQ(Joined(ReadVatRates(base)), "19,6|7,0|5,5|2,1|0,0");
    // DISTINCT gives one row per storage class, so a single row "real" covers all five rates,
    // whole ones such as 7.0 included.
    wxSQLite3ResultSet kinds = base.ExecuteQuery("SELECT DISTINCT typeof(Taux) FROM ClassesTva");
    ASSERT_TRUE(kinds.NextRow());
    EXPECT_EQ(kinds.GetAsString(0), "real");
    EXPECT_FALSE(kinds.NextRow());
}

TEST_F(VatRatesGeneralTest, FailedWriteKeepsTheFormerRates)
{
    // Only class 4 is refused, so whatever the store has already removed or written by then must
    // be undone for the former rates to read back.
    base.ExecuteUpdate("CREATE TRIGGER refuse BEFORE INSERT ON ClassesTva WHEN NEW.Classe = 4 "
                       "BEGIN SELECT RAISE(ABORT, 'no'); END");
    const BaseOutcome stored = StoreVatRates(base, {1, 2, 3, 4, 5});
    EXPECT_FALSE(stored);
    EXPECT_EQ(stored.Failure(), "The change breaks a rule of the base.\nno");
    EXPECT_TRUE(base.GetAutoCommit());
    EXPECT_EQ(Joined(ReadVatRates(base)), "20,0|10,0|5,5|2,1|0,0");
}

class CategoryClassesTest : public AnnualBaseFixture {};

TEST_F(CategoryClassesTest, ClassesStoredAsNumbersAndNamesBound)
{
    base.ExecuteUpdate("INSERT INTO Categories (Categorie, ClasseTVA) VALUES ('Children''s', 0)");
    base.ExecuteUpdate("INSERT INTO Categories (Categorie, ClasseTVA) VALUES ('Food', 1)");
    EXPECT_EQ(ReadCategoryVatClass(base, "Food"), 1);
    // A category that does not exist reads as class 0, the same as one that has class 0.
    EXPECT_EQ(ReadCategoryVatClass(base, "Missing"), 0);
    // Food is given twice and the later entry wins, so it ends at 4.
    ASSERT_TRUE(StoreCategoryVatClasses(base, {{"Children's", 2}, {"Food", 3}, {"Food", 4}}));
    EXPECT_EQ(ReadCategoryVatClass(base, "Children's"), 2);
    EXPECT_EQ(ReadCategoryVatClass(base, "Food"), 4);
    EXPECT_EQ(Text("SELECT typeof(ClasseTVA) FROM Categories WHERE Categorie='Food'"), "integer");

    base.ExecuteUpdate("CREATE TRIGGER refuse BEFORE UPDATE ON Categories WHEN NEW.ClasseTVA = 0 "
                       "BEGIN SELECT RAISE(ABORT, 'no'); END");
    // Food's new class 1 passes the trigger, then class 0 for Children's is refused. Food reading
    // 4 again shows that both changes stand or fall together.
    EXPECT_FALSE(StoreCategoryVatClasses(base, {{"Food", 1}, {"Children's", 0}}));
    EXPECT_EQ(ReadCategoryVatClass(base, "Food"), 4);
}

} // namespace
