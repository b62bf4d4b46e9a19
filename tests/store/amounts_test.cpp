// Amount texts: read and shown as Money, the digits' rule, quoting and name capitals.
#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <optional>

#include "store/amounts.h"
#include "store/money.h"

namespace {

std::optional<int64_t> Cents(const std::optional<Money>& amount)
{
    return amount ? std::optional<int64_t>(amount->Cents()) : std::nullopt;
}

struct CentsCase {
    const char* text;
    bool comma;
    const char* cents;
};

TEST(AmountTexts, ShownTextsReadBackWhateverTheirMark)
{
    const struct {
        const char* text;
        int64_t cents;
    } cases[] = {
        {"12.34", 1234},      {"12,34", 1234},     {"12", 1200},     {"", 0},
        {"-5,5", -550},       {"abc", 0},          {"12,34abc", 1234},
        {"1.234,56", 123456}, // thousands marks: not cut to 1 cent
        {"1,234.56", 123456}, // nor to 1234 cents
        {"1 234,56", 123456}, {"1.234.567,89", 123456789},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadShownMoney(c.text).Cents(), c.cents) << c.text;
}

TEST(AmountTexts, ShownTextLeavesZeroBlankWhereAsked)
{
    EXPECT_EQ(MoneyTextOrBlank(Money(0), true), "");
    EXPECT_EQ(MoneyTextOrBlank(Money(5), true), "0,05");
    EXPECT_EQ(MoneyTextOrBlank(Money(-123456), false), "-1234.56");
    EXPECT_EQ(MoneyTextOrBlank(Money(-5), false), "-0.05");
    EXPECT_EQ(MoneyTextOrBlank(Money(100), true), "1,00");
    EXPECT_EQ(MoneyTextOrBlank(Money(INT64_C(900719925474099299)), false), "9007199254740992.99");
    EXPECT_EQ(MoneyTextOrBlank(Money(INT64_MIN), false), "-92233720368547758.08");
}

TEST(AmountTexts, FormatAndParseRoundTrip)
{
    for (int32_t cents : {1, -1, 99, 100, 123456, -2147483647, 2147483647})
        for (bool comma : {true, false})
            EXPECT_EQ(ReadShownMoney(MoneyTextOrBlank(Money(cents), comma)).Cents(), cents) << cents;
}

TEST(AmountTexts, ShownTextsKeepTotalsBeyond32Bits)
{
    for (int64_t cents : {INT64_C(0), INT64_C(-1), INT64_C(2147483648), INT64_C(-987654321012), INT64_C(12345678901234),
                          INT64_MIN, INT64_MAX})
        for (bool comma : {true, false})
            EXPECT_EQ(ReadShownMoney(MoneyTextOrBlank(Money(cents), comma)).Cents(), cents) << cents;
    EXPECT_EQ(ReadShownMoney("1.234.567.890,12").Cents(), INT64_C(123456789012));
}

TEST(AmountTexts, ShownTextsNeverWrap)
{
    const struct {
        const char* text;
        int64_t cents;
    } cases[] = {
        {"2147483647", INT64_C(214748364700)},
        {"99999999.99", INT64_C(9999999999)},
        {"-21474836,48", INT64_C(-2147483648)},
        {"92233720368547758,07", INT64_MAX},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadShownMoney(c.text).Cents(), c.cents) << c.text;
}

TEST(AmountTexts, ReadMoneyTakesWhatAPersonTypesOrABankWrites)
{
    const struct {
        const char* text;
        bool comma;
        int64_t cents;
    } cases[] = {
        {"12,34", true, 1234},
        {"12.34", false, 1234},
        {"12,5", false, 1250}, // the other mark with two decimals or fewer is a decimal mark
        {"12.5", true, 1250},
        {"12,", true, 1200},
        {",5", true, 50},
        {"-,05", true, -5},
        {"0", true, 0},
        {"-0,00", true, 0},
        {" 1234 ", false, 123400},
        {"-12", true, -1200},
        {"1.234,56", true, 123456}, // both marks: the last one is the decimal mark
        {"1,234.56", false, 123456},
        {"1.234,56", false, 123456},
        {"1,234.56", true, 123456},
        {"1.234", true, 123400}, // the other mark before three digits is a thousands mark
        {"1,234,567", false, 123456700},
        {"1 234 567,89", true, 123456789},
        {"1\u00a0234,56", true, 123456}, // no-break space of a bank file
        {"2147483647", true, INT64_C(214748364700)},
        {"99999999.99", false, INT64_C(9999999999)},
        {"99999999999,99", true, kLargestAmountCents},
        {"-99.999.999.999,99", true, -kLargestAmountCents},
    };
    for (const auto& c : cases) {
        const std::optional<int64_t> cents = Cents(ReadMoney(wxString::FromUTF8(c.text), c.comma));
        ASSERT_TRUE(cents.has_value()) << c.text;
        EXPECT_EQ(*cents, c.cents) << c.text;
    }
}

// What a person types in an amount field, read whole under either decimal mark of the preferences:
// the last mark before two digits is the decimal mark; one mark before three digits is a third
// decimal under its own preference and thousands under the other one.
TEST(AmountTexts, ReadMoneyOfWhatAPersonTypesUnderEitherPreference)
{
    const struct {
        const char* text;
        std::optional<int64_t> comma; // under the comma preference
        std::optional<int64_t> point; // under the point preference
    } cases[] = {
        {"1,250.00", 125000, 125000},
        {"1 250,00", 125000, 125000},
        {"1.250,00", 125000, 125000},
        {"2450", 245000, 245000},
        {"12..5", std::nullopt, std::nullopt},
        {"12,345", std::nullopt, 1234500},
        {"12.345", 1234500, std::nullopt},
        {"199999999999", std::nullopt, std::nullopt}, // a digit typed before the largest amount
        {"99999999999", INT64_C(9999999999900), INT64_C(9999999999900)},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Cents(ReadMoney(c.text, true)), c.comma) << c.text;
        EXPECT_EQ(Cents(ReadMoney(c.text, false)), c.point) << c.text;
    }
    AmountRefusal why = AmountRefusal::NotAnAmount;
    EXPECT_FALSE(ReadMoney("199999999999", true, &why));
    EXPECT_EQ(why, AmountRefusal::TooLarge);
    EXPECT_FALSE(ReadMoney("12,345", true, &why));
    EXPECT_EQ(why, AmountRefusal::TooManyDecimals);
}

TEST(AmountTexts, ReadMoneyRefusesWhatItCannotCarry)
{
    const struct {
        const char* text;
        bool comma;
        AmountRefusal why;
    } cases[] = {
        {"", true, AmountRefusal::NotAnAmount},
        {"-", true, AmountRefusal::NotAnAmount},
        {",", true, AmountRefusal::NotAnAmount},
        {"1e3", true, AmountRefusal::NotAnAmount},
        {"abc", false, AmountRefusal::NotAnAmount},
        {"12,34abc", true, AmountRefusal::NotAnAmount},
        {"12-3", true, AmountRefusal::NotAnAmount},
        {"--5", true, AmountRefusal::NotAnAmount},
        {"+5", true, AmountRefusal::NotAnAmount},
        {"1,234", true, AmountRefusal::TooManyDecimals}, // three decimals after the decimal mark
        {"1.234", false, AmountRefusal::TooManyDecimals},
        {"12..5", false, AmountRefusal::NotAnAmount},    // the decimal mark twice
        {"12..5", true, AmountRefusal::NotAnAmount},     // thousands marks out of their groups
        {"1,2,3", true, AmountRefusal::NotAnAmount},   // the decimal mark twice
        {"1.2.3", true, AmountRefusal::NotAnAmount},   // thousands marks out of their groups
        {"12.34,56", true, AmountRefusal::NotAnAmount},
        {"1,234.567", false, AmountRefusal::TooManyDecimals},
        {"1.234,56.7", true, AmountRefusal::NotAnAmount},
        {"0x10", true, AmountRefusal::NotAnAmount},
        {"100000000000", true, AmountRefusal::TooLarge},
        {"99999999999,999", true, AmountRefusal::TooManyDecimals},
        {"-100000000000,00", true, AmountRefusal::TooLarge},
        {"92233720368547758,08", true, AmountRefusal::TooLarge}, // would wrap in 64 bits
        {"99999999999999999999999999", false, AmountRefusal::TooLarge},
        // A mark that cannot separate thousands is a decimal mark: "0.123" is never 123,00.
        {"0.123", true, AmountRefusal::TooManyDecimals},
        {"01,234", false, AmountRefusal::TooManyDecimals},
    };
    for (const auto& c : cases) {
        AmountRefusal why = AmountRefusal::NotAnAmount;
        EXPECT_FALSE(ReadMoney(c.text, c.comma, &why).has_value()) << c.text;
        EXPECT_EQ(why, c.why) << c.text;
    }
    EXPECT_NE(AmountRefusalMessage(AmountRefusal::TooLarge), AmountRefusalMessage(AmountRefusal::NotAnAmount));
    EXPECT_NE(AmountRefusalMessage(AmountRefusal::TooManyDecimals), AmountRefusalMessage(AmountRefusal::NotAnAmount));
}

// The rule a file reader shares: which texts read differently under the two decimal marks, and
// the zeros past the cents that a file may write.
TEST(AmountTexts, DigitsUnderEitherMark)
{
    const struct {
        const char* digits;
        bool open;
        std::optional<int64_t> comma, point; // with zeros past the cents read
    } cases[] = {
        {"1,234", true, std::nullopt, 123400},     {"12.345", true, 1234500, std::nullopt},
        {"1.000", true, 100000, 100},              {"0,123", false, std::nullopt, std::nullopt},
        {"1234,567", false, std::nullopt, std::nullopt}, {"1,234,567", false, std::nullopt, 123456700},
        {"1,23", false, 123, 123},                 {"1.234,560", false, 123456, 123456},
        {"1234", false, 123400, 123400},           {"1,2345", false, std::nullopt, std::nullopt},
    };
    const AmountDigitsRule file{kLargestAmountCents, true};
    for (const auto& c : cases) {
        EXPECT_EQ(AmountMarkIsOpen(c.digits), c.open) << c.digits;
        EXPECT_EQ(Cents(ReadAmountDigits(c.digits, true, file)), c.comma) << c.digits;
        EXPECT_EQ(Cents(ReadAmountDigits(c.digits, false, file)), c.point) << c.digits;
    }
    // Typed, a third decimal is told even when it is 0.
    AmountRefusal why = AmountRefusal::NotAnAmount;
    EXPECT_FALSE(ReadAmountDigits("1,230", true, AmountDigitsRule(), &why));
    EXPECT_EQ(why, AmountRefusal::TooManyDecimals);
}

TEST(AmountTexts, InsertDecimalSeparator)
{
    const CentsCase cases[] = {
        {"", true, ""},          {"0", true, "0,00"},  {"0", false, "0.00"},
        {"7", true, "0,07"},     {"40", true, "0,40"}, {"40", false, "0.40"},
        {"-40", true, "-0,40"},  {"-5", true, "-0,05"}, {"1234", true, "12,34"},
        {"-1234", true, "-12,34"}, {"12,34", true, "12,34"}, {"1234", false, "12.34"},
    };
    for (const CentsCase& c : cases)
        EXPECT_EQ(InsertDecimalSeparator(c.text, c.comma), c.cents) << c.text;
}

TEST(AmountTexts, FiguresInUnitsAreCutToTheCentsInAnyLocale)
{
    const struct {
        double units;
        int64_t cents;
    } cases[] = {
        {2.999, 299}, {1234.56, 123456}, {-0.5, -50}, {0.1 + 0.2, 30}, {-2.999, -299},
        {-0.004, 0}, {-0.0, 0}, {12.3499999999, 1235}, // rounded at six decimals, then cut
        {1e15, INT64_C(100000000000000000)},
    };
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    for (const char* locale : {"C", "fr_FR.UTF-8"}) {
        if (std::setlocale(LC_NUMERIC, locale) == nullptr)
            continue;
        for (const auto& c : cases)
            EXPECT_EQ(MoneyCutFromUnits(c.units), Money(c.cents)) << c.units << " in " << locale;
    }
    std::setlocale(LC_NUMERIC, previous.c_str());
    // No figure wraps: what 64 bits of cents cannot hold, and what is no number, is refused.
    for (const double beyond : {1e20, -1e17, std::numeric_limits<double>::infinity(), std::nan("")})
        EXPECT_THROW(MoneyCutFromUnits(beyond), MoneyOverflow) << beyond;
}

TEST(AmountTexts, LongToStringAndEscapeQuotes)
{
    EXPECT_EQ(LongToString(-42), "-42");
    EXPECT_EQ(EscapeQuotes("l'ami d'en face"), "l''ami d''en face");
    EXPECT_EQ(EscapeQuotes("plain"), "plain");
    EXPECT_EQ(EscapeQuotes(""), "");
}

TEST(AmountTexts, CapitalizeName)
{
    const struct {
        const char* name;
        const char* capitalized;
    } cases[] = {
        {"jean de la fontaine", "Jean de la Fontaine"},
        {"JEAN DE LA FONTAINE", "Jean De La Fontaine"},
        {"jean d'ormesson", "Jean d'Ormesson"},
        {"marie-louise dupont", "Marie-Louise Dupont"},
        {"jean - luc", "Jean-Luc"},
        {"  l'abbaye", "L'Abbaye"},
        {"", ""},
        {"x", "X"},
        {"caf\xc3\xa9 du port", "Caf\xc3\xa9 du Port"},
        {"a ", "A "}, // trailing blanks stay
    };
    for (const auto& c : cases)
        EXPECT_EQ(CapitalizeName(wxString::FromUTF8(c.name)), wxString::FromUTF8(c.capitalized))
            << c.name;
}

} // namespace

// The quick reading of a list's own cells reads every text as ReadShownMoney does, at the edges of its
// shape too: both marks, a sign, the longest it takes and one longer, and texts of other shapes.
TEST(AmountTexts, ListedCellsReadAsShownTexts)
{
    for (const char* text : {"", "0,00", "-0,05", "123.45", "-123,45", "1 234,56", "1.234,56", "+12.34", "12,3",
                             "12,345", "-,45", "-", "abc", "12.3a", "999999999999999,99", "-9999999999999999,99",
                             "99999999999999999,99", "-99999999999999999,99", "92233720368547758,07", "Totals"}) {
        EXPECT_EQ(ReadListedMoney(text), ReadShownMoney(text)) << text;
    }
}
