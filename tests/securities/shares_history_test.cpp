// The shares history's rows, running average and account choices over real exercise bases.
#include "securities/history_fixture.h"

#include <wx/filename.h>

#include "securities/shares_history.h"
#include "support/numeric_locale.h"

namespace {

// Works on the bases the tests add through AddBase. Each test fills files first, then loads, since
// Load reads whatever files holds at that moment. A test may also push a bare path into files to
// name a base that was not created.
class SharesHistoryTest : public HistoryBases {
protected:
    // With all set, the tests pass an empty account: the rows of every account come back.
    // Otherwise only the rows of the named account do.
    SharesHistory Load(const wxString& account, bool all)
    {
        return LoadSharesHistory(files, "Ravelund", account, all, shares);
    }
    // Goes through CellText, so the cells follow the commaSeparator and dateOrder the history has
    // at the time of the call, not those at loading.
    std::vector<wxString> Column(const SharesHistory& history, int column)
    {
        std::vector<wxString> cells;
        for (size_t r = 0; r < history.rows.size(); ++r)
            cells.push_back(history.CellText(r, column));
        return cells;
    }
    // The shares that get a running average. A purchase of a name not in this list, such as GHOST
    // below, is listed with an empty average.
    wxArrayString shares = [] { wxArrayString s; s.push_back("ACME"); s.push_back("BETA"); return s; }();
};

TEST_F(SharesHistoryTest, RunningAverageFollowsTheWorkedExample)
{
    // Amounts are in cents. First purchase: (100000 + 500) / 10 = 10050, shown as 100.500000. The
    // sale leaves the pair alone, so the next purchase divides by 20, not 15: (100500 + 120500) /
    // 20 = 11050. The 20 shares at no cost then spread the same 221000 over 40: 5525.
    AddBase("2024", {"PEA"}, {{"PEA", "2024-03-01", "Buy", "ACME", 10, "100000", "500"},
                             {"PEA", "2024-04-01", "Sell", "ACME", -5, "60000", "500"},
                             {"PEA", "2024-05-01", "Buy", "ACME", 10, "120000", "500"},
                             {"PEA", "2024-06-01", "No-cost shares addition", "ACME", 20, "0", "0"}});
    const SharesHistory history = Load("PEA", false);
    ASSERT_TRUE(history.failedFile.empty());
    // The sale keeps its row with an empty average, so the cells stay aligned with the rows.
    EXPECT_EQ(Column(history, kHistoryAverageColumn),
              (std::vector<wxString>{"100.500000", "", "110.500000", "55.250000"}));
    EXPECT_EQ(history.CellText(0, 0), "");
}

// The average follows the decimal-mark preference, not the process's locale (a French interface
// sets a ',' locale whatever the preference says).
TEST_F(SharesHistoryTest, AverageTakesThePreferredDecimalMarkUnderEitherLocale)
{
    AddBase("2024", {"PEA"}, {{"PEA", "2024-03-01", "Buy", "ACME", 10, "100000", "500"},
                              {"PEA", "2024-04-01", "Sell", "ACME", -5, "60000", "500"},
                              {"PEA", "2024-05-01", "Buy", "ACME", 10, "120000", "500"}});
    // Not const: the decimal mark is changed after loading, and the one loaded history must show
    // its cells anew each time.
    SharesHistory history = Load("PEA", false);
    for (const char* locale : {"C", "fr_FR.UTF-8"}) {
        NumericLocale scope(locale);
        // If the locale could not be set, the ',' case would run under the previous one and pass
        // without proving anything.
        ASSERT_TRUE(scope.active) << locale;
        SCOPED_TRACE(locale);
        // (10 x 10050 + 120000 + 500) / 20 = 11050 cents.
        history.commaSeparator = false;
        EXPECT_EQ(Column(history, kHistoryAverageColumn), (std::vector<wxString>{"100.500000", "", "110.500000"}));
        history.commaSeparator = true;
        EXPECT_EQ(Column(history, kHistoryAverageColumn), (std::vector<wxString>{"100,500000", "", "110,500000"}));
        // Amounts and the quote take the preferred mark, as the average.
        EXPECT_EQ(history.CellText(0, kHistoryFeesColumn), "5,00");
        // The rows above give no quote: 12.5 is what the base fixture stores for them.
        EXPECT_EQ(history.CellText(0, kHistoryQuoteColumn), "12,5");
        history.commaSeparator = false;
        EXPECT_EQ(history.CellText(0, kHistoryQuoteColumn), "12.5");
    }
}

// Costs past 2^31 cents (21 474 836,48) are read whole, not wrapped into a negative figure.
TEST_F(SharesHistoryTest, AverageOfALargePurchaseReadsItsWholeCost)
{
    // The fees, 2147483648, are one more than a signed 32-bit integer holds. (3000000000 +
    // 2147483648) / 10 = 514748364.8 cents, and the six decimals of the average keep the fraction
    // of a cent.
    AddBase("2024", {"PEA"}, {{"PEA", "2024-03-01", "Buy", "ACME", 10, "3000000000", "2147483648"}});
    const SharesHistory history = Load("PEA", false);
    EXPECT_EQ(Column(history, kHistoryAverageColumn), (std::vector<wxString>{"5147483.648000"}));
    EXPECT_EQ(history.CellText(0, kHistoryCostColumn), "30000000.00");
    EXPECT_EQ(history.CellText(0, kHistoryFeesColumn), "21474836.48");
}

TEST_F(SharesHistoryTest, AllAccountsShareOneRunningPairAcrossAccountsAndBases)
{
    // Listed out of order: the bases are read in ascending file order.
    AddBase("2025", {"CTO"}, {{"CTO", "2025-01-10", "Buy", "ACME", 10, "120000", "500"}});
    AddBase("2024", {"PEA", "CTO"}, {{"PEA", "2024-02-01", "Buy", "ACME", 10, "100000", "500"},
                                     {"CTO", "2024-03-01", "Buy", "BETA", 4, "4000", "0"}});
    const SharesHistory all = Load(wxString(), true);
    // One pair for each share, not for each account: ACME bought in PEA and then in CTO gives
    // (100500 + 120500) / 20 = 11050 cents, while BETA keeps its own 4000 / 4 = 1000.
    EXPECT_EQ(Column(all, kHistoryAverageColumn), (std::vector<wxString>{"100.500000", "10.000000", "110.500000"}));
    EXPECT_EQ(Column(all, kHistoryDateColumn), (std::vector<wxString>{"01-02-2024", "01-03-2024", "10-01-2025"}));

    // One account: the other account's purchases do not count.
    const SharesHistory cto = Load("CTO", false);
    // Without the PEA purchase, ACME starts afresh in 2025: 120500 / 10 = 12050 cents.
    EXPECT_EQ(Column(cto, kHistoryAverageColumn), (std::vector<wxString>{"10.000000", "120.500000"}));
}

TEST_F(SharesHistoryTest, PurchasesWithoutARunningEntryOrWithNothingHeldShowNoAverage)
{
    // The first purchase leaves nothing held, so there is no quantity to divide by. Its cost is
    // not carried over either: the last row is (2000 + 100) / 2 = 1050 cents, where a kept 1000
    // would make it 1550. Nor does "acme" count for ACME, as names differ by case.
    AddBase("2024", {"PEA"}, {{"PEA", "2024-01-01", "Buy", "ACME", 0, "1000", "0"},
                              {"PEA", "2024-01-02", "Buy", "GHOST", 5, "5000", "0"},
                              {"PEA", "2024-01-03", "Buy", "acme", 5, "5000", "0"},
                              {"PEA", "2024-01-04", "Buy", "ACME", 2, "2000", "100"}});
    EXPECT_EQ(Column(Load("PEA", false), kHistoryAverageColumn), (std::vector<wxString>{"", "", "", "10.500000"}));
}

TEST_F(SharesHistoryTest, AccountNamesAreMatchedExactly)
{
    // The apostrophes, in the account and in the note, would end a quoted SQL text if they were
    // pasted into a statement. The second account bears the very name of the choice for all
    // accounts.
    AddBase("2024", {"L'Épargne", "All stock accounts"},
            {{"L'Épargne", "2024-01-01", "Buy", "ACME", 1, "1000", "0", "it's mine"},
             {"All stock accounts", "2024-01-02", "Buy", "BETA", 1, "2000", "0"}});
    // The literal is UTF-8, and a plain conversion to wxString would depend on the current locale.
    const SharesHistory quoted = Load(wxString::FromUTF8("L'Épargne"), false);
    ASSERT_EQ(quoted.rows.size(), 1u);
    EXPECT_EQ(quoted.CellText(0, kHistoryNoteColumn), "it's mine");
    // The caller compares with the translated "All stock accounts" and asks for every row.
    EXPECT_EQ(Load(wxString(), true).rows.size(), 2u);
    // An unknown account is no failure, only an empty list.
    EXPECT_TRUE(Load("Nobody", false).rows.empty());
}

TEST_F(SharesHistoryTest, CellsShowDatesAndAmountsAsThePreferencesSay)
{
    // The December row is entered first and stays row 0: rows within a base are not sorted by
    // date. Its fees are NULL and show blank, while its cost of "0" shows "0,00".
    AddBase("2024", {"PEA"}, {{"PEA", "2024-12-31", "Dividends", "ACME", 0, "0", nullptr},
                              {"PEA", "2024-01-05", "Buy", "ACME", 3, "107", "123456"}});
    SharesHistory history = Load("PEA", false);
    ASSERT_EQ(history.rows.size(), 2u);
    // As the expected texts show, dateOrder 0 is year-month-day, 1 day-month-year and 2
    // month-day-year.
    struct Case { bool comma; int dateOrder; size_t row; int column; const char* text; } cases[] = {
        {true, 1, 0, kHistoryDateColumn, "31-12-2024"}, {true, 1, 0, kHistoryCostColumn, "0,00"},
        {true, 1, 0, kHistoryFeesColumn, ""},           {true, 1, 0, kHistoryDividendsColumn, ""},
        {true, 1, 0, kHistoryAverageColumn, ""},        {true, 1, 1, kHistoryCostColumn, "1,07"},
        {true, 1, 1, kHistoryFeesColumn, "1234,56"},    {true, 1, 1, kHistoryQuantityColumn, "3"},
        {true, 1, 1, kHistoryQuoteColumn, "12,5"},      {true, 1, 1, kHistoryShareColumn, "ACME"},
        // The point and the other orders, as a person may choose them.
        {false, 0, 0, kHistoryDateColumn, "2024-12-31"}, {false, 2, 0, kHistoryDateColumn, "12-31-2024"},
        {false, 2, 1, kHistoryCostColumn, "1.07"},       {false, 2, 1, kHistoryFeesColumn, "1234.56"},
        {false, 2, 1, kHistoryQuoteColumn, "12.5"},
    };
    for (const Case& c : cases) {
        // Both preferences are set for each case, because the cases share one history and would
        // otherwise inherit the previous one's.
        history.commaSeparator = c.comma;
        history.dateOrder = c.dateOrder;
        EXPECT_EQ(history.CellText(c.row, c.column), c.text) << c.row << "," << c.column << " " << c.comma;
    }
    EXPECT_TRUE(SharesHistory::IsColouredRow(0));
    EXPECT_FALSE(SharesHistory::IsColouredRow(1));
}

// The securities entry stores an amount left blank as an empty text: shown blank, as NULL is, where a
// zero shows "0,00"; the running average reads it as nothing paid.
TEST_F(SharesHistoryTest, AnAmountLeftBlankShowsBlank)
{
    AddBase("2024", {"PEA"}, {{"PEA", "2024-03-01", "Buy", "ACME", 4, "", ""}});
    const SharesHistory history = Load("PEA", false);
    ASSERT_EQ(history.rows.size(), 1u);
    EXPECT_EQ(history.CellText(0, kHistoryCostColumn), "");
    EXPECT_EQ(history.CellText(0, kHistoryFeesColumn), "");
    EXPECT_EQ(history.CellText(0, kHistoryDividendsColumn), "");
}

// A row an older writer left without a day, or with one that is no date, is still listed, its text
// shown as the list always showed a stored day.
TEST_F(SharesHistoryTest, ARowWhoseDayIsNoDateShowsItsText)
{
    // The first day has the right shape but February has no 30th, the second lacks its padding
    // zeros, and the third is empty.
    AddBase("2024", {"PEA"}, {{"PEA", "2024-02-30", "Buy", "ACME", 1, "100", "0"},
                              {"PEA", "2024-3-1", "Buy", "ACME", 1, "100", "0"},
                              {"PEA", "", "Buy", "ACME", 1, "100", "0"}});
    SharesHistory history = Load("PEA", false);
    ASSERT_EQ(history.rows.size(), 3u);
    history.dateOrder = 0;
    EXPECT_EQ(Column(history, kHistoryDateColumn), (std::vector<wxString>{"2024-02-30", "2024-3-1", ""}));
    history.dateOrder = 1;
    // The text is cut at fixed places: year from the first four characters, month from the sixth
    // and seventh, day from the ninth on. "2024-3-1" thus gives "2024", "3-" and no day, joined as
    // "-3--2024". An empty text stays empty, without separators.
    EXPECT_EQ(Column(history, kHistoryDateColumn), (std::vector<wxString>{"30-02-2024", "-3--2024", ""}));
}

TEST_F(SharesHistoryTest, OnlyExerciseBasesAreReadAndAnUnreadableOneShowsNothing)
{
    AddBase("2024", {"PEA"}, {{"PEA", "2024-01-01", "Buy", "ACME", 1, "1000", "0"}});
    // The general base and foreign files are skipped, never opened.
    files.push_back(folder.File("Ravelund.db"));
    // Neither of these two files exists on disk, so an attempt to read one would show up as a
    // failed file or as a file created.
    files.push_back(folder.File("Other2024.db"));
    EXPECT_EQ(Load(wxString(), true).rows.size(), 1u);
    // SQLite creates a missing file when it opens it by default, so the file's absence shows that
    // it was left alone.
    EXPECT_FALSE(wxFileName::FileExists(folder.File("Ravelund.db")));

    // This name has the form of an exercise base, so it must be read, unlike the two above, and
    // its absence is a failure.
    const wxString missing = folder.File("Ravelund2023.db");
    files.push_back(missing);
    const SharesHistory history = Load(wxString(), true);
    EXPECT_EQ(history.failedFile, missing);
    // The row of the 2024 base is not shown either: a partial list would give wrong running
    // averages without a sign of it.
    EXPECT_TRUE(history.rows.empty());
    EXPECT_FALSE(wxFileName::FileExists(missing));
}

TEST_F(SharesHistoryTest, ChoicesListEachStockAccountOnceWhereFirstFound)
{
    // 2025 is added first on purpose. The choices follow the order of files, unlike the history's
    // rows: ascending order would put PEA and Livret before CTO.
    AddBase("2025", {"CTO", "PEA"}, {});
    AddBase("2024", {"PEA", "Livret"}, {});
    files.push_back(folder.File("Ravelund.db"));
    wxString failed;
    const wxArrayString choices = StockAccountChoices(files, "Ravelund", "All stock accounts", failed);
    EXPECT_TRUE(failed.empty());
    EXPECT_EQ(std::vector<wxString>(choices.begin(), choices.end()),
              (std::vector<wxString>{"All stock accounts", "CTO", "PEA", "Livret"}));

    // Placed last, after two bases that give three accounts.
    files.push_back(folder.File("Ravelund2019.db"));
    const wxArrayString none = StockAccountChoices(files, "Ravelund", "All stock accounts", failed);
    EXPECT_EQ(failed, folder.File("Ravelund2019.db"));
    // The accounts already found are dropped, and one choice remains.
    EXPECT_EQ(none.size(), 1u);
    EXPECT_FALSE(wxFileName::FileExists(failed));
}

} // namespace
