// Text dates: parsing, display orders, date arithmetic and exercise membership.
#include <gtest/gtest.h>

#include "store/text_dates.h"

namespace {

struct ParseCase {
    const char* text;
    bool ok;
    int year, month, day;
};

TEST(TextDates, ParseIsoDate)
{
    const ParseCase cases[] = {
        {"2026-03-07", true, 2026, 3, 7},
        {"20260307", true, 2026, 3, 7},    // dashes are optional
        {"2026-12-31", true, 2026, 12, 31},
        {"2026-5-3", false, 2026, 53, 0}, // 202653: month 53, day field empty
        {"", false, 0, -1, -1},
        {"abcd-01-01", false, 0, -1, -1},
        {"2026-0x-01", false, 2026, 0, -1}, // trailing non-digit fails, leading part kept
        {"0000-00-00", true, 0, 0, 0},
        {"2026-03-07 ", true, 2026, 3, 7},  // a blank after the day is outside its two digits
        {"2026-03+07", true, 2026, 3, 0},   // no dash: the day field is "+0"
        {"-026-03-07", true, 260, 30, 7},   // every dash goes: 0260, 30, 7
    };
    for (const ParseCase& c : cases) {
        int y = -1, m = -1, d = -1;
        EXPECT_EQ(ParseIsoDate(c.text, y, m, d), c.ok) << c.text;
        EXPECT_EQ(y, c.year) << c.text;
        EXPECT_EQ(m, c.month) << c.text;
        EXPECT_EQ(d, c.day) << c.text;
    }
}

TEST(TextDates, ParseDmyDate)
{
    const ParseCase cases[] = {
        {"07-03-2026", true, 2026, 3, 7},
        {"07032026", true, 2026, 3, 7},
        {"07-03-", false, 0, 3, 7}, // year field empty
        {"x7-03-2026", false, -1, -1, 0},
        {"31-12-0000", true, 0, 12, 31},
        {"31-12+2026", true, 202, 12, 31}, // no dash: the year field is "+202"
    };
    for (const ParseCase& c : cases) {
        int y = -1, m = -1, d = -1;
        EXPECT_EQ(ParseDmyDate(c.text, y, m, d), c.ok) << c.text;
        EXPECT_EQ(y, c.year) << c.text;
        EXPECT_EQ(m, c.month) << c.text;
        EXPECT_EQ(d, c.day) << c.text;
    }
}

struct DisplayCase {
    const char* iso;
    int order;
    const char* display;
};

TEST(TextDates, IsoToDisplayDate)
{
    const DisplayCase cases[] = {
        {"2026-03-07", 0, "2026-03-07"}, {"2026-03-07", 1, "07-03-2026"},
        {"2026-03-07", 2, "03-07-2026"}, {"2026-03-07", 5, "03-07-2026"},
        {"", 1, ""},                     {"2026-03", 1, "-03-2026"},
    };
    for (const DisplayCase& c : cases)
        EXPECT_EQ(IsoToDisplayDate(c.iso, c.order), c.display) << c.iso << " order " << c.order;
}

TEST(TextDates, DisplayToIsoDate)
{
    const DisplayCase cases[] = {
        {"2026-03-07", 0, "2026-03-07"}, {"2026-03-07", 1, "07-03-2026"},
        {"2026-03-07", 1, "07/03/2026"}, // separators are not examined
        {"2026-03-07", 2, "03-07-2026"}, {"", 1, ""},
    };
    for (const DisplayCase& c : cases)
        EXPECT_EQ(DisplayToIsoDate(c.display, c.order), c.iso) << c.display << " order " << c.order;
}

struct AddCase {
    const char* date;
    int months, days;
    const char* result;
};

TEST(TextDates, AddToDate)
{
    const AddCase cases[] = {
        {"2026-01-31", 1, 0, "2026-02-28"},  // day clamps to the month's end
        {"2024-01-31", 1, 0, "2024-02-29"},  // leap year
        {"2026-12-20", 0, 15, "2027-01-04"}, // days carry into the next year
        {"2026-05-10", 0, -1, "2026-05-09"}, // a day back is a day, no month-end bound
        {"2026-05-10", 0, -2, "2026-05-08"},
        {"10-05-2026", 0, 1, "2026-05-11"}, // first '-' at index 2: day-month-year
        {"2026-03-31", -1, 0, "2026-02-28"},
        {"2026-01-15", -1, 0, "2025-12-15"},
        {"2026-01-15", -13, 0, "2024-12-15"},
        {"2026-03-01", 0, -1, "2026-02-28"},
        {"2026-03-01", 1, -1, "2026-03-31"}, // months first, then days
        {"2026-01-31", 1, 1, "2026-03-01"},
        {"2026-12-31", 12, 0, "2027-12-31"},
        {"2024-02-29", 12, 0, "2025-02-28"},
        {"2026-02-30", 0, 1, ""}, // no such calendar date
        {"9999-12-31", 0, 1, ""},        // past the last four-digit year
        {"0001-01-01", 0, -2, ""},       // before the first
        {"2026-01-01", 0, 23936532, ""}, // 67562-01-01: 65,536 years on, no wrap back to 2026
        {"2026-01-01", 0, 2912442, "9999-12-31"},
        {"garbage", 1, 0, ""},
    };
    for (const AddCase& c : cases)
        EXPECT_EQ(AddToDate(c.date, c.months, c.days), c.result)
            << c.date << " +" << c.months << "m " << c.days << "d";
}

// Both orders, read by the fields' places: what a pending copy is counted from.
TEST(TextDates, ReadEitherOrderDate)
{
    const struct {
        const char* text;
        std::optional<CivilDate> date;
    } cases[] = {
        {"2024-03-10", CivilDate{2024, 3, 10}},
        {"10-03-2024", CivilDate{2024, 3, 10}}, // first dash third: day first
        {"2024-03-5", CivilDate{2024, 3, 5}},   // an old row's short day still reads
        {"2024-02-30", std::nullopt},           // no such day
        {"2024-03", std::nullopt},              // partial: no day
        {"", std::nullopt},
        {"not a date", std::nullopt},
        {"20240310", std::nullopt}, // no dash at all reads day first: day 20, month 24
    };
    for (const auto& c : cases)
        EXPECT_EQ(ReadEitherOrderDate(c.text), c.date) << c.text;
}

struct PeriodCase {
    int sy, sm, ey, em;
    const char* date;
    bool inside;
};

TEST(TextDates, IsDateInPeriod)
{
    const PeriodCase cases[] = {
        {2025, 9, 2026, 8, "2026-08-31", true}, {2025, 9, 2026, 8, "2025-09-01", true},
        {2025, 9, 2026, 8, "2025-08-31", false}, {2025, 9, 2026, 8, "2026-09-01", false},
        {2024, 1, 2024, 2, "2024-02-29", true},  {2026, 1, 2026, 12, "2026-02-30", false},
        {2026, 1, 2026, 12, "", false},
    };
    for (const PeriodCase& c : cases)
        EXPECT_EQ(IsDateInPeriod(c.sy, c.sm, c.ey, c.em, c.date), c.inside) << c.date;
}

TEST(TextDates, MonthNameDateToIso)
{
    EXPECT_EQ(MonthNameDateToIso("05-Mar-2024"), "2024-03-05");
    EXPECT_EQ(MonthNameDateToIso("31-Dec-2025"), "2025-12-31");
    // Month names compare with their case; no month never becomes "2024--1-05" or "2024-00-05".
    EXPECT_EQ(MonthNameDateToIso("05-mar-2024"), "");
    EXPECT_EQ(MonthNameDateToIso("05-All-2024"), "");
    EXPECT_EQ(MonthNameDateToIso(""), "");
}

TEST(TextDates, IsoTextToDateTime)
{
    const wxDateTime date = IsoTextToDateTime("2026-03-07");
    ASSERT_TRUE(date.IsValid());
    EXPECT_EQ(date.GetYear(), 2026);
    EXPECT_EQ(date.GetMonth(), wxDateTime::Mar);
    EXPECT_EQ(date.GetDay(), 7);
    EXPECT_EQ(date.GetHour(), 0);
    EXPECT_FALSE(IsoTextToDateTime("2026-02-30").IsValid());
    EXPECT_FALSE(IsoTextToDateTime("").IsValid());
}

// A typed date is read in the order the preference shows dates, with any one of the usual marks.
TEST(TextDates, ReadTypedDate)
{
    const struct {
        const char* typed;
        int order; // 0 year first, 1 day first, 2 month first
        int year, month, day; // 0 when refused
    } cases[] = {
        {"10-11-2025", 1, 2025, 11, 10},  {"10/11/2025", 1, 2025, 11, 10}, {"10.11.2025", 1, 2025, 11, 10},
        {" 1-2-2025 ", 1, 2025, 2, 1},    {"10-11-2025", 2, 2025, 10, 11}, {"2025-11-10", 0, 2025, 11, 10},
        {"29-02-2024", 1, 2024, 2, 29},   {"29-02-2025", 1, 0, 0, 0},      // not a leap year
        {"31-04-2025", 1, 0, 0, 0},       {"10-13-2025", 1, 0, 0, 0},      {"10-11-25", 1, 0, 0, 0},
        {"10-11/2025", 1, 0, 0, 0},       {"10--11-2025", 1, 0, 0, 0},     {"10-11-2025-", 1, 0, 0, 0},
        {"10-11-20255", 1, 0, 0, 0},      {"2025-11-10", 1, 0, 0, 0},      {"", 1, 0, 0, 0},
        {"10 11 2025", 1, 0, 0, 0},       {"a0-11-2025", 1, 0, 0, 0},      {"00-11-2025", 1, 0, 0, 0},
    };
    for (const auto& c : cases) {
        const std::optional<CivilDate> read = ReadTypedDate(c.typed, c.order);
        if (c.year == 0) {
            EXPECT_FALSE(read) << c.typed << " order " << c.order;
            continue;
        }
        ASSERT_TRUE(read) << c.typed << " order " << c.order;
        EXPECT_EQ(*read, (CivilDate{c.year, c.month, c.day})) << c.typed << " order " << c.order;
    }
}

TEST(TextDates, StoredDateReadsOnlyTheBaseForm)
{
    struct Case { const char* text; std::optional<CivilDate> date; };
    const Case cases[] = {
        {"2024-02-29", CivilDate{2024, 2, 29}}, {"0001-01-01", CivilDate{1, 1, 1}},
        {"9999-12-31", CivilDate{9999, 12, 31}}, {"2023-02-29", std::nullopt}, {"2024-13-01", std::nullopt},
        {"2024-1-01", std::nullopt},  {"24-01-01", std::nullopt},   {"2024/01/01", std::nullopt},
        {"2024-01-01 ", std::nullopt}, {"", std::nullopt},          {"2024-01-32", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadStoredDate(c.text), c.date) << c.text;
        if (c.date) {
            EXPECT_EQ(StoredDate(*c.date), c.text);
        }
    }
    EXPECT_EQ(ShownDate(CivilDate{2024, 3, 5}, 0), "2024-03-05");
    EXPECT_EQ(ShownDate(CivilDate{2024, 3, 5}, 1), "05-03-2024");
    EXPECT_EQ(ShownDate(CivilDate{2024, 3, 5}, 2), "03-05-2024");
    EXPECT_LT((CivilDate{2023, 12, 31}), (CivilDate{2024, 1, 1}));
    EXPECT_LT((CivilDate{2024, 1, 31}), (CivilDate{2024, 2, 1}));
}

// A wxDateTime's month counts from 0: the calendar day keeps January as 1 and December as 12.
TEST(TextDates, CivilDateOfADateTime)
{
    EXPECT_EQ(CivilDateOf(wxDateTime(1, wxDateTime::Jan, 2025)), (CivilDate{2025, 1, 1}));
    EXPECT_EQ(CivilDateOf(wxDateTime(31, wxDateTime::Dec, 2024, 23, 59, 59)), (CivilDate{2024, 12, 31}));
    EXPECT_EQ(CivilDateOf(wxDateTime(29, wxDateTime::Feb, 2024)), (CivilDate{2024, 2, 29}));
    EXPECT_EQ(CivilDateOf(wxDateTime(31, wxDateTime::Dec, 999, 23, 59)), (CivilDate{999, 12, 31}));
}

// A statement's bound is read as written, a day past its month's end or a day 0 included, and
// written back the same; any other shape gives nothing.
TEST(TextDates, StoredBoundsReadAsWritten)
{
    const struct {
        const char* text;
        std::optional<CivilDate> bound;
    } cases[] = {
        {"2024-02-31", CivilDate{2024, 2, 31}}, {"2024-06-31", CivilDate{2024, 6, 31}},
        {"2024-05-00", CivilDate{2024, 5, 0}},  {"2026-05-05", CivilDate{2026, 5, 5}},
        {"2024-5-31", std::nullopt},            {"2024-05-31 ", std::nullopt},
        {"31-05-2024", std::nullopt},           {"", std::nullopt},
        {"2024/05/31", std::nullopt},           {"2024-0a-31", std::nullopt},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ReadStoredBound(c.text), c.bound) << c.text;
        if (c.bound) {
            EXPECT_EQ(StoredDate(*c.bound), c.text);
        }
    }
}

// A calendar takes the day back as it gave it, January and December included; a day that does not
// exist gives no date rather than one wx would roll into the next month.
TEST(TextDates, DateTimeOfACivilDate)
{
    for (const CivilDate day : {CivilDate{2025, 1, 1}, CivilDate{2024, 12, 31}, CivilDate{2024, 2, 29}}) {
        const wxDateTime taken = DateTimeOf(day);
        ASSERT_TRUE(taken.IsValid()) << StoredDate(day);
        EXPECT_EQ(CivilDateOf(taken), day);
        EXPECT_EQ(taken.GetHour(), 0);
    }
    for (const CivilDate day : {CivilDate{2025, 2, 29}, CivilDate{2024, 13, 1}, CivilDate{2024, 0, 10}, CivilDate{}})
        EXPECT_FALSE(DateTimeOf(day).IsValid()) << day.year << "-" << day.month << "-" << day.day;
}

// The year and the month are read from their places alone, so a row with a partial or malformed day
// still gives them; a place that holds no whole number gives nothing.
TEST(TextDates, StoredDateYearAndMonthReadTheirPlacesAlone)
{
    struct Case { const char* text; std::optional<int> year, month; };
    const Case cases[] = {
        {"2024-03-15", 2024, 3}, {"2024-03", 2024, 3},     {"2024-03-xx", 2024, 3},
        {"2024-13-01", 2024, 13}, {"2024-3-15", 2024, std::nullopt}, {"2024", 2024, std::nullopt},
        {"", std::nullopt, std::nullopt}, {"20x4-03-15", std::nullopt, 3}, {"2024/03/15", 2024, 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StoredDateYear(c.text), c.year) << c.text;
        EXPECT_EQ(StoredDateMonth(c.text), c.month) << c.text;
    }
}

// A printed list's date cell gives its month in each order, an older row's missing day included; a
// total row's label or a month past December gives none.
TEST(TextDates, ShownDateMonthOfAListCell)
{
    struct Case { int dateOrder; const char* shown; std::optional<int> month; };
    const Case cases[] = {
        {0, "2024-05-10", 5},  {1, "10-05-2024", 5}, {2, "05-10-2024", 5},  {2, "10-05-2024", 10},
        {1, "31-04-2024", 4},  {1, "10-12-2024", 12}, {1, "10-13-2024", std::nullopt},
        {1, "10-00-2024", std::nullopt}, {1, "Totals to-date", std::nullopt}, {0, "Net", std::nullopt},
        {1, "", std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ShownDateMonth(c.shown, c.dateOrder), c.month) << c.shown << " in order " << c.dateOrder;
}

// The list's fast path shows every text exactly as IsoToDisplayDate does, malformed ones included.
TEST(TextDates, ShownDateUtf8FollowsIsoToDisplayDate)
{
    const char* const texts[] = {"2024-03-05", "", "2024-03", "2024-03-32", "abcdefghij", "2024-03-05x",
                                 "\xC3\xA9t\xC3\xA9-03-05"};
    std::string scratch;
    for (const char* text : texts) {
        for (int order : {0, 1, 2}) {
            const std::string shown(ShownDateUtf8(text, order, scratch));
            EXPECT_EQ(wxString::FromUTF8(shown), IsoToDisplayDate(wxString::FromUTF8(text), order))
                << text << " order " << order;
        }
    }
    EXPECT_EQ(std::string(ShownDateUtf8("2024-03-05", 1, scratch)), "05-03-2024");
    EXPECT_EQ(std::string(ShownDateUtf8("2024-03-05", 2, scratch)), "03-05-2024");
}

} // namespace
