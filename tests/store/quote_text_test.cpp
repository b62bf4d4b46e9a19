#include <gtest/gtest.h>

#include "store/quote_text.h"

namespace {

// A quote as SQLite hands back a stored real, or as typed: the preference's mark, two decimals at
// least, the four of a computed quote kept, zeros beyond two dropped; what is no number is left as it is.
TEST(QuoteText, ShownWithThePreferredMark)
{
    const struct {
        const char* stored;
        bool comma;
        const char* shown;
    } cases[] = {
        {"99999.5", true, "99999,50"}, {"99999.5", false, "99999.50"}, {"12.3456", true, "12,3456"},
        {"100.0", false, "100.00"},    {"7", true, "7,00"},            {"-3.25", true, "-3,25"},
        {"1.0e-05", false, "0.00"},    {"2.5e+15", true, "2500000000000000,00"}, {"9.5000", true, "9,50"},
        {"", true, ""},                {"n/a", false, "n/a"},          {"1.2.3", true, "1.2.3"},
        {"-", true, "-"},              {".5", true, ".5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FormatQuote(c.stored, c.comma), c.shown) << c.stored;
}

} // namespace
