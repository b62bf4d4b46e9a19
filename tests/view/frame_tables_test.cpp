// The main frame's fixed tables: columns, account query, month names, today's texts.
#include <gtest/gtest.h>

#include "view/frame_tables.h"
#include "store/text_dates.h"

namespace {

// Pins the column order by position, since labels, titles and fields are parallel arrays read with
// one index.
TEST(FrameTables, ColumnTableRowsInOrder)
{
    const ColumnTable table = BuildColumnTable();
    // The sizes are asserted, not just expected, because the loop below indexes up to 19 and would
    // read past the end of a shorter array.
    ASSERT_EQ(table.labels.size(), 20u);
    ASSERT_EQ(table.titles.size(), 20u);
    ASSERT_EQ(table.fields.size(), 20u);
    // Montant stands at three positions and two fields are empty, so a field name does not
    // identify a column.
    const char* const fields[] = {"DateComptabilisation", "DateOperation", "Compte", "Instrument", "Tier",
                                  "Montant", "Montant", "Montant", "Rapprochement", "Categorie", "Note", "Nature",
                                  "NumGrandLivre", "Nom", "Nombre", "Cours", "", "CoutTitres", "Frais", ""};
    for (size_t i = 0; i < 20; ++i)
        EXPECT_EQ(table.fields[i], fields[i]) << i;
    EXPECT_EQ(table.labels[0], "Accounting date");
    EXPECT_EQ(table.labels[19], "Dividends");
    // Without a catalogue the titles are the English labels.
    EXPECT_EQ(table.titles, table.labels);
}

TEST(FrameTables, LookUpTakesTheFirstMatchingTitle)
{
    const ColumnTable table = BuildColumnTable();
    EXPECT_EQ(ColumnFieldOfTitle(table, "Share name"), "NumGrandLivre");
    EXPECT_EQ(ColumnFieldOfTitle(table, "Operation"), "Instrument");
    EXPECT_EQ(ColumnFieldOfTitle(table, "Debit"), "Montant");
    // Dividends is a real title, the last one, whose field is empty: an empty answer does not by
    // itself mean the title is missing.
    EXPECT_EQ(ColumnFieldOfTitle(table, "Dividends"), "");
    EXPECT_EQ(ColumnFieldOfTitle(table, "Balance"), "");
}

TEST(FrameTables, AccountQueryTemplate)
{
    const wxString query = AccountQueryTemplate();
    EXPECT_EQ(query.length(), 145u);
    // "ORDER BY " is 9 characters and 136 + 9 = 145, so the text ends right after its trailing
    // space and sort columns can be appended directly.
    EXPECT_EQ(query.Find("ORDER BY"), 136);
    EXPECT_TRUE(query.StartsWith("SELECT * FROM Mouvements WHERE (Compte='%') AND" + wxString(' ', 19) + "(Nature"));
    EXPECT_TRUE(query.EndsWith("<= 'LatestDate'  ORDER BY "));
}

TEST(FrameTables, MonthNamesAndGroupKinds)
{
    const wxArrayString months = TranslatedMonthNames();
    // "All" takes index 0, so a month's number, 1 to 12, is also its index.
    ASSERT_EQ(months.size(), 13u);
    EXPECT_EQ(months[0], "All");
    EXPECT_EQ(months[1], "January");
    EXPECT_EQ(months[12], "December");
    const wxArrayString kinds = TranslatedGroupKindLabels();
    ASSERT_EQ(kinds.size(), 4u);
    EXPECT_EQ(kinds[0], "Grouped categories");
    EXPECT_EQ(kinds[3], "Consolidated accounts");
}

TEST(FrameTables, TodayAndThirtyDaysBack)
{
    struct Case {
        int year;
        wxDateTime::Month month;
        int day;
        const char* today;
        const char* thirtyDaysBack;
    };
    // Thirty days back is counted in calendar days. From 30 March, where clocks went forward the
    // day before, subtracting 30 times 24 hours from midnight would land at 23:00 on 27 February,
    // not on the 28th.
    const Case cases[] = {
        {2026, wxDateTime::Mar, 15, "2026-03-15", "2026-02-13"},
        {2026, wxDateTime::Jan, 10, "2026-01-10", "2025-12-11"},
        {2024, wxDateTime::Mar, 1, "2024-03-01", "2024-01-31"}, // leap year
        {2026, wxDateTime::Mar, 30, "2026-03-30", "2026-02-28"}, // across the summer-time change
    };
    for (const Case& c : cases) {
        const TodayDates dates = MakeTodayDates(wxDateTime(c.day, c.month, c.year));
        EXPECT_EQ(StoredDate(dates.today), c.today);
        EXPECT_EQ(StoredDate(dates.thirtyDaysBack), c.thirtyDaysBack) << c.today;
        // The year follows today, not the earlier date: 10 January 2026 gives 2026 although thirty
        // days back is in 2025.
        EXPECT_EQ(dates.currentYear, wxString(c.today).Left(4));
    }
}

} // namespace
