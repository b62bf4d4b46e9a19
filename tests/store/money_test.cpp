// Money: read from a field or a file under either decimal mark, shown with it, and bound to and
// read from the base's columns as the integer of cents.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "store/annual_schema.h"
#include "store/money.h"
#include "store/movement_rows.h"
#include "store_test_support.h"
#include "support/values.h"

namespace {

struct ReadCase {
    const char* text;
    bool comma;
    std::optional<int64_t> cents;
    AmountRefusal refusal = AmountRefusal::NotAnAmount;
};

TEST(Money, ReadsWhatAPersonOrAFileWritesAndRefusesTheRest)
{
    const ReadCase cases[] = {
        {"12,5", true, 1250},
        {"12.5", false, 1250},
        {"12.5", true, 1250}, // the other mark, once, before two decimals at most
        {"12,50", false, 1250},
        {"12", true, 1200},
        {"12,", true, 1200},
        {"0,00", true, 0},
        {",5", true, 50},
        {"-12,34", true, -1234},
        {"- 0.40", false, -40},
        {"1 234,56", true, 123456},
        {"1.250,00", true, 125000},
        {"1,250.00", true, 125000},
        {"1,250", false, 125000}, // under the point, the comma before three digits groups thousands
        {"99 999 999 999,99", true, kLargestAmountCents},
        {"-99999999999.99", false, -kLargestAmountCents},
        {"100 000 000 000,00", true, std::nullopt, AmountRefusal::TooLarge},
        {"1,234", true, std::nullopt, AmountRefusal::TooManyDecimals},
        {"12,345", true, std::nullopt, AmountRefusal::TooManyDecimals},
        {"", true, std::nullopt},
        {"-", true, std::nullopt},
        {"12a", true, std::nullopt},
        {"1-2", false, std::nullopt},
        {"1,2,3", true, std::nullopt},
        {"12,50.1", true, std::nullopt},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(wxString::Format("'%s' under %s", c.text, c.comma ? "the comma" : "the point").utf8_string());
        AmountRefusal refusal = AmountRefusal::NotAnAmount;
        const std::optional<Money> read = ReadMoney(wxString::FromUTF8(c.text), c.comma, &refusal);
        ASSERT_EQ(read.has_value(), c.cents.has_value());
        if (c.cents)
            EXPECT_EQ(*read, Money(*c.cents));
        else
            EXPECT_EQ(refusal, c.refusal);
    }
}

TEST(Money, AFieldLeftBlankIsZeroAndAnyOtherTextReadsAsTyped)
{
    for (const bool comma : {true, false}) {
        EXPECT_EQ(ReadMoneyField("", comma), Money());
        EXPECT_EQ(ReadMoneyField("   ", comma), Money());
        EXPECT_EQ(ReadMoneyField(comma ? "8,05" : "8.05", comma), Money(805));
        EXPECT_FALSE(ReadMoneyField("huit", comma));
    }
    EXPECT_FALSE(ReadMoneyField("8,055", true));
}

struct TextCase {
    int64_t cents;
    const char* comma;
    const char* point;
};

TEST(Money, ShownWithTheMarkInUseAndReadBackTheSame)
{
    const TextCase cases[] = {
        {0, "0,00", "0.00"},
        {5, "0,05", "0.05"},
        {-40, "-0,40", "-0.40"},
        {1250, "12,50", "12.50"},
        {-123456, "-1234,56", "-1234.56"},
        {kLargestAmountCents, "99999999999,99", "99999999999.99"},
    };
    for (const TextCase& c : cases) {
        EXPECT_EQ(MoneyText(Money(c.cents), true), c.comma);
        EXPECT_EQ(MoneyText(Money(c.cents), false), c.point);
        EXPECT_EQ(ReadMoney(c.comma, true), Money(c.cents)) << c.comma;
        EXPECT_EQ(ReadMoney(c.point, false), Money(c.cents)) << c.point;
    }
}

TEST(Money, SumsDifferencesAndOrder)
{
    const Money debit(-1250), credit(4000);
    EXPECT_EQ(debit + credit, Money(2750));
    EXPECT_EQ(debit - credit, Money(-5250));
    EXPECT_EQ(-debit, Money(1250));
    EXPECT_EQ(debit.Magnitude(), Money(1250));
    EXPECT_EQ(Money(1250).Times(-12), Money(-15000));
    EXPECT_LT(debit, credit);
    EXPECT_TRUE(Money().IsZero());
    // A year of the largest amounts still sums without passing the 64 bits.
    Money year;
    for (int day = 0; day < 366 * 100; ++day)
        year += Money(kLargestAmountCents);
    EXPECT_EQ(year.Cents(), kLargestAmountCents * 366 * 100);
    // Checked in constant expressions too: an overflow there does not compile.
    static_assert((Money(INT64_MAX - 1) + Money(1)).Cents() == INT64_MAX);
    static_assert((Money(INT64_MIN + 1) - Money(1)).Cents() == INT64_MIN);
}

// A composite split in two: the halves sum back to the whole, the odd cent kept by the first.
TEST(Money, HalvedDropsTheOddCentTowardZero)
{
    const struct {
        int64_t cents, half;
    } cases[] = {{0, 0}, {1, 0}, {-1, 0}, {5, 2}, {-5, -2}, {1250, 625}, {INT64_MAX, INT64_MAX / 2}, {INT64_MIN, INT64_MIN / 2}};
    for (const auto& c : cases) {
        EXPECT_EQ(Money(c.cents).Halved(), Money(c.half)) << c.cents;
        EXPECT_EQ(Money(c.cents) - Money(c.cents).Halved() + Money(c.cents).Halved(), Money(c.cents)) << c.cents;
    }
}

// The integer of cents a value bound as text or a record's line carries, and back.
TEST(Money, StoredTextIsTheIntegerOfCentsAndReadsBackOnlyFromOne)
{
    const struct {
        int64_t cents;
        const char* text;
    } written[] = {{0, "0"}, {40, "40"}, {-1250, "-1250"}, {INT64_MAX, "9223372036854775807"},
                   {INT64_MIN, "-9223372036854775808"}};
    for (const auto& c : written) {
        EXPECT_EQ(StoredMoneyText(Money(c.cents)), c.text);
        EXPECT_EQ(ReadStoredMoneyText(c.text), Money(c.cents)) << c.text;
    }
    for (const char* refused : {"", "-", "12,50", "12.50", "12a", "1e3", "9223372036854775808"})
        EXPECT_EQ(ReadStoredMoneyText(refused), std::nullopt) << refused;
}

// A sum past the 64 bits of cents is refused, and the sum it was added to stays as it was.
TEST(Money, ASumPastTheRangeIsRefusedNotWrapped)
{
    const Money top(INT64_MAX), bottom(INT64_MIN), one(1);
    struct Case {
        const char* what;
        Money (*sum)(Money, Money, Money, Money);
    };
    const Case cases[] = {
        {"past the top", [](Money t, Money, Money o, Money) { return t + o; }},
        {"past the bottom", [](Money, Money b, Money o, Money) { return b - o; }},
        {"a debit past the bottom", [](Money t, Money b, Money, Money) { return b - t; }},
        {"two halves past the top", [](Money t, Money, Money, Money) { return Money(t.Cents() / 2 + 1) + Money(t.Cents() / 2 + 1); }},
        {"the bottom turned round", [](Money, Money b, Money, Money) { return -b; }},
        {"its magnitude", [](Money, Money b, Money, Money) { return b.Magnitude(); }},
        {"a line taken over the months", [](Money t, Money, Money, Money) { return Money(t.Cents() / 11).Times(12); }},
        {"a debit taken over the months", [](Money, Money b, Money, Money) { return Money(b.Cents() / 11).Times(12); }},
    };
    for (const Case& c : cases)
        EXPECT_THROW(c.sum(top, bottom, one, Money()), MoneyOverflow) << c.what;

    Money running(INT64_MAX - 5);
    EXPECT_THROW(running += Money(6), MoneyOverflow);
    EXPECT_EQ(running, Money(INT64_MAX - 5));
    EXPECT_THROW(running -= Money(-6), MoneyOverflow);
    EXPECT_EQ(running, Money(INT64_MAX - 5));
    running += Money(5);
    EXPECT_EQ(running, top);

    // The command that hits it says so in words, not a wrapped figure.
    try {
        (void)(top + one);
        FAIL() << "no refusal";
    } catch (const std::exception& e) {
        EXPECT_NE(std::string(e.what()).find("too large"), std::string::npos) << e.what();
    }
}

// An amount taken at a decimal rate: converted (the product's noise rounded away before the cut) or
// the part a percentage added on top of its base (cut as it comes); both toward zero, never wrapped.
TEST(Money, TakenAtARateIsCutTowardZero)
{
    const double nan = std::nan("");
    const struct {
        const char* what;
        int64_t cents;
        double rate;
        int64_t converted, included;
    } cases[] = {
        {"noise of a decimal rate", 100, 0.29, 29, 0},
        {"half a cent dropped", 12345, 0.9, 11110, 110},
        {"below zero, toward zero", -12345, 0.9, -11110, -110},
        {"VAT of 20 %", 12000, 20.0, 240000, 2000},
        {"a rate of nought", 1000, 0.0, 0, 0},
        {"no number", 1000, nan, 0, 0},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(MoneyAtRate(Money(c.cents), c.rate), Money(c.converted)) << c.what;
        EXPECT_EQ(IncludedShareAtRate(Money(c.cents), c.rate), Money(c.included)) << c.what;
    }
    for (const double rate : {2.0, -2.0, 1.0 / 0.0})
        EXPECT_THROW(MoneyAtRate(Money(INT64_C(5000000000000000000)), rate), MoneyOverflow) << rate;
    for (const double percent : {-100.0, -99.999999})
        EXPECT_THROW(IncludedShareAtRate(Money(INT64_C(9000000000000000000)), percent), MoneyOverflow) << percent;
}

// An amount's cents taken into a computation in cents are exact, and come back whole.
TEST(Money, CentsFigureIsExactAndComesBackWhole)
{
    const int64_t cases[] = {0, 1, -1, 1250, -1250, 2147483648, kLargestAmountCents, -kLargestAmountCents,
                             INT64_C(9007199254740992)};
    for (const int64_t cents : cases)
        EXPECT_EQ(static_cast<int64_t>(CentsFigure(Money(cents))), cents) << cents;
    for (const int64_t cents : {INT64_C(1), INT64_C(-1), INT64_C(123456789), -kLargestAmountCents, kLargestAmountCents})
        EXPECT_EQ(TruncatedCents(CentsFigure(Money(cents))), Money(cents)) << cents;
}

// The columns hold the integer of cents, as bases written before hold it.
class MoneyColumn : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(CreateAnnualBase(folder.File("Ravelund2026.db")));
        base.Open(folder.File("Ravelund2026.db"));
    }

    TempFolder folder;
    wxSQLite3Database base;
};

TEST_F(MoneyColumn, BoundAsTheIntegerAndReadBack)
{
    const int64_t amounts[] = {0, 1, -1, 1250, -123456, kLargestAmountCents, -kLargestAmountCents};
    int ordinal = 1;
    for (const int64_t cents : amounts) {
        MovementRow row;
        row.Ordinal = wxString::Format("%d", ordinal);
        row.Compte = "Courant";
        row.DateOperation = CivilDate{2026, 3, 2};
        row.DateComptabilisation = row.DateOperation;
        row.DebitCredit = "D";
        row.Montant = Money(cents);
        ExecuteMovementInsert(base, BuildMouvementInsert("Mouvements", row));
        wxSQLite3Statement query =
            base.PrepareStatement("SELECT typeof(Montant), quote(Montant), Montant FROM Mouvements WHERE Ordinal = ?");
        query.Bind(1, ordinal);
        wxSQLite3ResultSet rows = query.ExecuteQuery();
        ASSERT_TRUE(rows.NextRow());
        EXPECT_EQ(rows.GetAsString(0), "integer") << cents;
        EXPECT_EQ(rows.GetAsString(1), wxString::Format("%lld", static_cast<long long>(cents)));
        EXPECT_EQ(StoredMoney(rows, 2), Money(cents));
        EXPECT_EQ(StoredMoney(rows, wxString("Montant")), Money(cents));
        ++ordinal;
    }
}

TEST_F(MoneyColumn, RowsOfEarlierBasesReadTheSame)
{
    // Earlier writers bound the cents as a text; the column's integer affinity stored an integer.
    base.ExecuteUpdate("INSERT INTO Mouvements (Ordinal, Compte, Montant) VALUES (1, 'Courant', '4550')");
    base.ExecuteUpdate("INSERT INTO Mouvements (Ordinal, Compte, Montant) VALUES (2, 'Courant', NULL)");
    wxSQLite3ResultSet rows =
        base.ExecuteQuery("SELECT typeof(Montant), Montant FROM Mouvements ORDER BY Ordinal");
    ASSERT_TRUE(rows.NextRow());
    EXPECT_EQ(rows.GetAsString(0), "integer");
    EXPECT_EQ(StoredMoney(rows, 1), Money(4550));
    ASSERT_TRUE(rows.NextRow());
    EXPECT_EQ(StoredMoney(rows, 1), Money()); // no amount counts as none

    // A bound amount finds them as the text did.
    wxSQLite3Statement find = base.PrepareStatement("SELECT Ordinal FROM Mouvements WHERE Montant = ?");
    BindMoney(find, 1, Money(4550));
    wxSQLite3ResultSet found = find.ExecuteQuery();
    ASSERT_TRUE(found.NextRow());
    EXPECT_EQ(found.GetInt(0), 1);
}

// A price computed from a column of cents reads the figure stored, fraction included.
TEST_F(MoneyColumn, CentsFigureKeepsWhatTheColumnHolds)
{
    const struct {
        const char* stored; // SQL literal
        double figure;
    } cases[] = {
        {"1250", 1250.0}, {"'-301'", -301.0}, {"'100.5'", 100.5}, {"12.25", 12.25}, {"' 7 '", 7.0},
        {"''", 0.0},      {"NULL", 0.0},      {"'abc'", 0.0},     {"'12abc'", 0.0},
    };
    int ordinal = 1;
    for (const auto& c : cases) {
        base.ExecuteUpdate(wxString::Format("INSERT INTO Mouvements (Ordinal, Compte, Montant) VALUES (%d, 'C', %s)",
                                            ordinal, c.stored));
        wxSQLite3Statement query = base.PrepareStatement("SELECT Montant FROM Mouvements WHERE Ordinal = ?");
        query.Bind(1, ordinal);
        wxSQLite3ResultSet rows = query.ExecuteQuery();
        ASSERT_TRUE(rows.NextRow());
        EXPECT_EQ(StoredCentsFigure(rows, 0), c.figure) << c.stored;
        ++ordinal;
    }
}

} // namespace
