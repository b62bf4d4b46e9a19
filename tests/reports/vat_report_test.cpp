// The VAT report's figures read from a real annual base.
#include <gtest/gtest.h>

#include <wx/wxsqlite3.h>

#include "refdata/account_fixture.h"
#include "reports/vat_report.h"
#include "store/money.h"
#include "support/values.h"

namespace {

// Rows are inserted as movements and categories, ComputeVatFigures reads them back with a list of
// rates, and the result is compared as one line of text. A rate's position in this list is the
// class number stored with a category, so class 2 is taxed at 5.5. The fixture empties both tables
// before each test, so expected figures come from the test's own rows. The tests without the
// fixture check the per-amount calculation and the rate text.
const std::vector<double> kNewBaseRates = {20.0, 10.0, 5.5, 2.1, 0.0};

class VatReportTest : public AnnualBaseFixture {
protected:
    void SetUp() override
    {
        AnnualBaseFixture::SetUp();
        base.ExecuteUpdate("DELETE FROM Mouvements");
        base.ExecuteUpdate("DELETE FROM Categories");
    }

    // classText: the stored ClasseTVA, or nullptr for none.
    void Category(const char* name, const char* classText)
    {
        wxSQLite3Statement insert = base.PrepareStatement("INSERT INTO Categories (Categorie, ClasseTVA) VALUES (?, ?)");
        insert.Bind(1, name);
        if (classText)
            insert.Bind(2, classText);
        else
            insert.BindNull(2);
        insert.ExecuteUpdate();
    }

    void Movement(const char* direction, int64_t cents, const char* category, const char* nature = "")
    {
        wxSQLite3Statement insert = base.PrepareStatement(
            "INSERT INTO Mouvements (Compte, DateComptabilisation, DateOperation, Instrument, Tier, DebitCredit, "
            "Montant, Categorie, Note, Nature) VALUES ('Current', '2026-03-01', '2026-03-01', 'Check', 'Shop', ?, ?, "
            "?, 'n', ?)");
        insert.Bind(1, direction);
        insert.Bind(2, wxLongLong(cents));
        insert.Bind(3, category);
        // The default empty text and nullptr store different things, '' and NULL; both have to
        // count as ordinary movements.
        if (nature)
            insert.Bind(4, nature);
        else
            insert.BindNull(4);
        insert.ExecuteUpdate();
    }

    // The figures as the report writes them: "class expenditure/vat" for the non-empty slots.
    wxString Shown(const std::vector<double>& rates = kNewBaseRates)
    {
        const VatFigures figures = ComputeVatFigures(base, rates);
        wxString shown;
        // The bound is inclusive so that the totals slot is written too, last and marked T.
        // Spending at rate 0 still shows, with nothing after the slash.
        for (int i = 0; i <= kVatTotalsSlot; ++i)
            if (!figures.expenditure[i].IsZero() || !figures.vat[i].IsZero())
                shown += wxString::Format("%s%s %s/%s", shown.empty() ? "" : " ",
                                          i == kVatTotalsSlot ? wxString("T") : wxString::Format("%d", i),
                                          MoneyTextOrBlank(figures.expenditure[i], true), MoneyTextOrBlank(figures.vat[i], true));
        return shown;
    }
};

TEST(VatContainedTest, TruncatedTowardZeroPerAmount)
{
    // The VAT inside an amount is amount x rate / (100 + rate): 1000 x 2.1 / 102.1 = 20.57 gives
    // 20, not 21. The negative case tells truncation from rounding down, which would give -53.
    const struct {
        int64_t cents;
        double rate;
        int64_t vat;
    } cases[] = {
        {12000, 20.0, 2000}, {1000, 5.5, 52}, {1000, 2.1, 20}, {999, 20.0, 166}, {1000, 0.0, 0}, {-1000, 5.5, -52},
        {INT64_C(9999999999999), 20.0, INT64_C(1666666666666)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(VatContained(Money(c.cents), c.rate), Money(c.vat)) << c.cents << " at " << c.rate;
    // A stored rate that makes the share pass what 64 bits of cents hold is refused, not wrapped.
    for (const double rate : {-100.0, -99.999999})
        EXPECT_THROW(VatContained(Money(INT64_C(9000000000000000000)), rate), MoneyOverflow) << rate;
}

TEST(VatReportRateTextTest, TwoDecimalsWithAPoint)
{
    EXPECT_EQ(VatReportRateText(20.0), "20.00");
    EXPECT_EQ(VatReportRateText(5.5), "5.50");
    EXPECT_EQ(VatReportRateText(2.1), "2.10");
}

TEST_F(VatReportTest, DebitsCountedByTheirCategorysClass)
{
    Category("Food", "0");
    Category("Books", "2");
    Movement("D", 12000, "Food");
    Movement("D", 1000, "Books");
    EXPECT_EQ(Shown(), "0 120,00/20,00 2 10,00/0,52 T 130,00/20,52");
}

// A base an older program wrote may hold amounts past what a field takes: two of them together pass
// 64 bits of cents, and the report is refused rather than shown wrapped.
TEST_F(VatReportTest, ASumPastWhatTheBooksHoldIsRefused)
{
    // Class 4 has rate 0, so it is the expenditure sum that overflows: 5e18 + 4e18 still fits
    // below about 9.22e18, while the third movement makes 14e18.
    Category("Food", "4");
    Movement("D", INT64_C(5000000000000000000), "Food");
    Movement("D", INT64_C(4000000000000000000), "Food");
    EXPECT_EQ(Shown(), "4 90000000000000000,00/ T 90000000000000000,00/");
    Movement("D", INT64_C(5000000000000000000), "Food");
    EXPECT_THROW(ComputeVatFigures(base, kNewBaseRates), MoneyOverflow);
}

// The credit is in a class 0 category, so only its direction can keep it out; the debit that
// follows shows the category itself does count.
TEST_F(VatReportTest, CreditsAreLeftOutAndAnEmptyBaseShowsNothing)
{
    Category("Food", "0");
    EXPECT_EQ(Shown(), "");
    Movement("C", 50000, "Food");
    EXPECT_EQ(Shown(), "");
    Movement("D", 12000, "Food");
    EXPECT_EQ(Shown(), "0 120,00/20,00 T 120,00/20,00");
}

// The Global row repeats the 7000 and 5000 of its Detail rows, so counting it would double them.
// Class 0 gets 1166 + 166 = 1332; taking VAT once on the summed 8000 would give 1333.
TEST_F(VatReportTest, CompositeCountsItsLinesNotItsSummary)
{
    Category("Food", "0");
    Category("Books", "2");
    Movement("D", 12000, "Grouped debits", "Global");
    Movement("D", 7000, "Food", "Detail");
    Movement("D", 5000, "Books", "Detail");
    Movement("D", 1000, "Food", nullptr); // a row without nature is an ordinary row
    // 7000 x 20 / 120 = 1166.67 and 1000 x 20 / 120 = 166.67, each truncated on its own.
    EXPECT_EQ(Shown(), "0 80,00/13,32 2 50,00/2,60 T 130,00/15,92");
}

// Only the Multi row counts: the Global summary and the two Split halves repeat the same 12000,
// and counting the halves too would show 240,00.
TEST_F(VatReportTest, ASharedLineCountsWholeNotAgainInItsHalves)
{
    Category("Food", "0");
    Movement("D", 12000, "Grouped debits", "Global");
    Movement("D", 12000, "Food", "Multi");
    Movement("D", 6000, "Food", "Split");
    Movement("D", 6000, "Food", "Split");
    EXPECT_EQ(Shown(), "0 120,00/20,00 T 120,00/20,00");
}

TEST_F(VatReportTest, ClassesOutsideTheRatesCountAsClassZero)
{
    Category("Seven", "7");
    Category("Negative", "-1");
    Category("Unset", nullptr);
    Category("Third", "3");
    Movement("D", 12000, "Seven");
    Movement("D", 12000, "Negative");
    Movement("D", 12000, "Unset");
    Movement("D", 12000, "Unknown"); // no row in Categories
    EXPECT_EQ(Shown(), "0 480,00/80,00 T 480,00/80,00");
    // A class that is in 0 to 4 but has no rate in the list counts in class 0 too.
    Movement("D", 12000, "Third");
    // With two rates Third joins the other four in class 0: 5 x 2000 = 10000 cents of VAT. With
    // the full list it goes to class 3, where 12000 x 2.1 / 102.1 = 246.8 gives 246.
    EXPECT_EQ(Shown({20.0, 10.0}), "0 600,00/100,00 T 600,00/100,00");
    EXPECT_EQ(Shown(), "0 480,00/80,00 3 120,00/2,46 T 600,00/82,46");
}

TEST_F(VatReportTest, SumsBeyondThirtyTwoBits)
{
    Category("Car", "1");
    for (int i = 0; i < 3; ++i)
        Movement("D", kLargestAmountCents, "Car");
    const VatFigures figures = ComputeVatFigures(base, kNewBaseRates);
    EXPECT_EQ(figures.expenditure[1], Money(3 * kLargestAmountCents));
    // VAT is truncated per movement and then added, so three times one truncated share is
    // expected, not the share of the tripled sum.
    EXPECT_EQ(figures.vat[1], VatContained(Money(kLargestAmountCents), 10.0).Times(3));
    EXPECT_EQ(figures.expenditure[kVatTotalsSlot], Money(3 * kLargestAmountCents));
}

// Pasted into a query, the apostrophe would end the quoted SQL text early and the category's class
// could not be looked up.
TEST_F(VatReportTest, CategoryNamesAreBoundNotPasted)
{
    Category("Children's books", "2");
    Movement("D", 1000, "Children's books");
    EXPECT_EQ(Shown(), "2 10,00/0,52 T 10,00/0,52");
}

// A failed read has to reach the caller as an exception, since empty figures would look like a
// base without debits.
TEST_F(VatReportTest, UnreadableBaseThrows)
{
    base.ExecuteUpdate("DROP TABLE Mouvements");
    EXPECT_THROW(ComputeVatFigures(base, kNewBaseRates), wxSQLite3Exception);
}

} // namespace
