// Days ahead, currencies, the Preferences row and the card payment system's instrument.
#include <gtest/gtest.h>

#include <wx/wxsqlite3.h>

#include "settings/preferences_values.h"
#include "store/annual_schema.h"
#include "store/general_base.h"
#include "store/pending_posting.h"
#include "store/preferences.h"
#include "support/base_dump.h"
#include "support/temp_folder.h"
#include "store/text_dates.h"

namespace {

// Each text goes through both functions, with "15" as the earlier setting. A refused text leaves
// that setting alone, and so does an empty field, although an empty field counts as accepted.
TEST(DaysInAdvance, OnlyAWholeNumberOrNothingIsAccepted)
{
    // The setting holds the number and not the typed text, so "007" becomes "7". A sign, a blank
    // or a letter refuses the whole text: "5a" is not read as 5.
    const struct {
        const char* text;
        bool accepted;
        const char* setting; // from a previous "15", without the month-end box
    } cases[] = {
        {"", true, "15"},     {"15", true, "15"},   {"0", true, "0"},   {"007", true, "7"},
        {"-", false, "15"},   {"+", false, "15"},   {"-5", false, "15"}, {"+5", false, "15"},
        {"5a", false, "15"},  {" 5", false, "15"},  {"99999999999", false, "15"},
    };
    for (const auto& c : cases) {
        // Acceptance needs today's date, because the limit is on the day reached and not on the
        // count itself.
        EXPECT_EQ(DaysInAdvanceAccepted(c.text, CivilDate{2026, 5, 20}), c.accepted) << c.text;
        EXPECT_EQ(DaysInAdvanceSetting(c.text, false, "15"), c.setting) << c.text;
    }
    // The month-end box wins over whatever the field holds.
    EXPECT_EQ(DaysInAdvanceSetting("", true, "15"), "-1");
    EXPECT_EQ(DaysInAdvanceSetting("20", true, "15"), "-1");
}

TEST(DaysInAdvance, CutoffFromTheSetting)
{
    // Fifteen days from 20 May: eleven reach 31 May and the other four reach 4 June.
    EXPECT_EQ(CutoffBound(CutoffForSetting(CivilDate{2026, 5, 20}, "15")), "2026-06-04");
    EXPECT_EQ(CutoffBound(CutoffForSetting(CivilDate{2026, 5, 20}, "0")), "2026-05-20");
    // "-1" is the setting that the month-end box gives. Its bound is no real date, but as text
    // "2026-05-32" sorts after "2026-05-31" and before "2026-06-01", so it takes in the whole
    // month.
    EXPECT_EQ(CutoffBound(CutoffForSetting(CivilDate{2026, 5, 20}, "-1")), "2026-05-32");
}

TEST(DaysInAdvance, TheCutoffMustFallByTheLastDayOfYear9999)
{
    // From 2026-05-20, 2912303 days lead to 9999-12-31.
    const struct {
        const char* today;
        const char* days;
        bool accepted;
    } cases[] = {
        {"2026-05-20", "2912303", true},    {"2026-05-20", "2912304", false},
        {"2026-05-21", "2912303", false},   {"9999-12-31", "0", true},
        {"9999-12-31", "1", false},         {"2026-05-20", "3000000", false},
        {"2026-05-20", "2147483647", false}, {"2026-05-20", "2147483648", false},
        {"2026-05-20", "99999999999999999999", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DaysInAdvanceAccepted(c.days, *ReadStoredDate(c.today)), c.accepted) << c.today << " + " << c.days;
    // The largest accepted count must also convert to the right day, not just pass the check.
    EXPECT_EQ(CutoffBound(CutoffForSetting(CivilDate{2026, 5, 20}, "2912303")), "9999-12-31");
}

TEST(PrintFontSize, StopsAtTheSmallestFontSize)
{
    // The floor is 6: a step down from there returns 6 again, while a step up still works, so the
    // size cannot get stuck at the bottom.
    EXPECT_EQ(SteppedPrintFontSize(8, -1), 7);
    EXPECT_EQ(SteppedPrintFontSize(6, -1), 6);
    EXPECT_EQ(SteppedPrintFontSize(6, 1), 7);
    int size = 8;
    // Eight steps down from 8 give 7, then 6, then 6 six more times.
    for (int i = 0; i < 8; ++i)
        size = SteppedPrintFontSize(size, -1);
    EXPECT_EQ(size, 6);
}

// Gives each test its own general base in its own temporary folder. The folder is declared before
// the base, so the base is destroyed first and its file is no longer in use when the folder object
// goes.
class PreferencesRowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        base.Open(folder.File("Ravelund.db"));
        // The tests insert no starting data, so the Preferences row and the listed currencies they
        // read come from this call.
        CreateGeneralBaseTables(base);
    }
    // Returns the first column of the first row as text, so the statement has to yield a row.
    wxString Scalar(const char* sql) { return base.ExecuteQuery(sql).GetAsString(0); }

    TempFolder folder;
    wxSQLite3Database base;
};

TEST_F(PreferencesRowTest, TypedCurrencies)
{
    // Read once and passed to each call below, so every typed code is judged against the list as
    // it stood at the start.
    const wxArrayString listed = ReadCurrencyCodes(base);
    ASSERT_EQ(listed.size(), 4u);
    // Case does not matter: "usd" is found as USD, and "chf" is stored as CHF. Two or four letters
    // are ignored without an error.
    const struct {
        const char* typed;
        CurrencyAddition result;
    } cases[] = {
        {"usd", CurrencyAddition::AlreadyListed},
        {"us", CurrencyAddition::Ignored},
        {"usdx", CurrencyAddition::Ignored},
        {"chf", CurrencyAddition::Added},
    };
    for (const auto& c : cases) {
        wxString error;
        EXPECT_EQ(AddTypedCurrency(base, c.typed, listed, error), c.result) << c.typed;
    }
    const wxArrayString after = ReadCurrencyCodes(base);
    // Comparing the whole list also shows that the ignored texts left no row. CHF was added last
    // yet comes first, so the codes are read back in alphabetical order.
    EXPECT_EQ(std::vector<wxString>(after.begin(), after.end()),
              (std::vector<wxString>{"CHF", "EUR", "GBP", "JPY", "USD"}));
}

TEST_F(PreferencesRowTest, RowStoredWithQuotesIntact)
{
    // The three texts at the end each contain an apostrophe, which would end an SQL literal early
    // if it were pasted in unescaped.
    PreferencesRowValues values;
    values.separatorComma = false;
    values.dateFormat = 2;
    values.daysInAdvance = "-1";
    values.displayAntiVirusMessage = false;
    values.displayPageSetupDialog = false;
    values.listFontSize = 12;
    values.printFontSize = 6;
    values.displayTotalsToDate = true;
    values.principalCurrency = "G'P";
    values.cardPaymentSystem = "Pay'Pal";
    values.membershipCategory = "Dues:Members' fees";
    wxString error;
    ASSERT_TRUE(StorePreferencesRow(base, values, error)) << error;
    // In SQLite, joining with || gives NULL as soon as one operand is NULL, so a single column
    // left unset would spoil the whole line. Booleans are expected as Y or N, and apostrophes come
    // back single.
    EXPECT_EQ(Scalar("SELECT SeparatorComma || '|' || DateYYYYMMDD || '|' || DaysInAdvance || '|' || "
                     "DisplayAntiVirusMessage || '|' || DisplayPageSetupDialog || '|' || ListControlFontSize || '|' || "
                     "PrintFontSize || '|' || DisplayTotalsToDate || '|' || PrincipalCurrency || '|' || "
                     "CardPaymentSystem || '|' || CategorieCotisation FROM Preferences"),
              "N|2|-1|N|N|12|6|Y|G'P|Pay'Pal|Dues:Members' fees");
    // Columns the dialog does not edit keep their values.
    EXPECT_EQ(Scalar("SELECT DisplayFutureTransactionWarning FROM Preferences"), "Y");
    // This column has its own function; the row stored above had to leave it at Y.
    ASSERT_TRUE(StoreFutureDateWarning(base, false, error));
    EXPECT_EQ(Scalar("SELECT DisplayFutureTransactionWarning FROM Preferences"), "N");
}

TEST_F(PreferencesRowTest, RefusedWriteIsReportedAndChangesNothing)
{
    // RAISE(ABORT) makes the triggering statement fail with the given message. The first trigger
    // stops both functions that update Preferences, the second stops a new currency.
    base.ExecuteUpdate("CREATE TRIGGER refuse BEFORE UPDATE ON Preferences BEGIN SELECT RAISE(ABORT, 'locked'); END");
    base.ExecuteUpdate("CREATE TRIGGER refuse2 BEFORE INSERT ON Currencies BEGIN SELECT RAISE(ABORT, 'locked'); END");
    // Taken once the triggers exist, so that creating them cannot count as a change.
    const std::string before = DumpBase(base);
    wxString error;
    EXPECT_FALSE(StorePreferencesRow(base, PreferencesRowValues(), error));
    // The text raised by the trigger must reach the caller's error message.
    EXPECT_NE(error.Find("locked"), wxNOT_FOUND);
    EXPECT_FALSE(StoreFutureDateWarning(base, false, error));
    // "chf" is a code that is otherwise added, so the failure can only come from the trigger.
    EXPECT_EQ(AddTypedCurrency(base, "chf", ReadCurrencyCodes(base), error), CurrencyAddition::Failed);
    EXPECT_EQ(DumpBase(base), before);
}

class CardSystemBaseTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal assertion in SetUp keeps the test body from running, so no test goes on without
        // an annual base.
        ASSERT_TRUE(CreateAnnualBase(folder.File("Ravelund2026.db")));
        base.Open(folder.File("Ravelund2026.db"));
    }
    long long Count(const wxString& sql) { return base.ExecuteScalar(sql); }

    TempFolder folder;
    wxSQLite3Database base;
};

TEST_F(CardSystemBaseTest, CardPaymentSystemRows)
{
    // IGNORE keeps a row that is already there. The statement gives no Display value, and the
    // check for NULL further down relies on that.
    base.ExecuteUpdate("INSERT OR IGNORE INTO Instruments (Instrument, Sens) VALUES ('Cheque', 'D')");
    // Both counts are taken after the insert above, so the later ones measure only what
    // AddCardPaymentSystem adds.
    const long long instruments = Count("SELECT COUNT(*) FROM Instruments");
    const long long terms = Count("SELECT COUNT(*) FROM DBTerms");
    wxString error;

    EXPECT_EQ(AddCardPaymentSystem(base, "Paylib", "Paylib", error), CardSystemChange::Unchanged);
    EXPECT_EQ(AddCardPaymentSystem(base, "Paylib", "", error), CardSystemChange::Emptied);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Instruments"), instruments);

    EXPECT_EQ(AddCardPaymentSystem(base, "", "Pay'Pal", error), CardSystemChange::Added) << error;
    // Two apostrophes inside an SQL literal stand for one. The new instrument is switched on for
    // the two checking columns and off for the other account types.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Instruments WHERE Instrument = 'Pay''Pal' AND Sens = 'D' AND "
                    "Display = 'Y' AND Checking = 'Y' AND \"Checking Pro\" = 'Y' AND \"Life Insurance\" = 'N' "
                    "AND Savings = 'N' AND Stocks = 'N' AND Loan = 'N'"),
              1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM DBTerms WHERE en = 'Pay''Pal' AND fr = 'Pay''Pal'"), 1);

    // Back to a name that exists: kept as it is, nothing doubled, no failure.
    EXPECT_EQ(AddCardPaymentSystem(base, "Paylib", "Pay'Pal", error), CardSystemChange::Kept);
    // An existing instrument without a term gets only the term.
    EXPECT_EQ(AddCardPaymentSystem(base, "Pay'Pal", "Cheque", error), CardSystemChange::Added);
    // Over all the calls one instrument was added but two terms, since Cheque lacked only its
    // term.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Instruments"), instruments + 1);
    // Display is still NULL, so the existing row was not rewritten with a new instrument's values.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Instruments WHERE Instrument = 'Cheque' AND Display IS NULL"), 1);
    EXPECT_EQ(Count("SELECT COUNT(*) FROM DBTerms"), terms + 2);
}

TEST_F(CardSystemBaseTest, FailedCardPaymentSystemWritesNeitherRow)
{
    // Only the term's insert is refused. The dumps can match only if an instrument row written in
    // the same call is undone as well.
    base.ExecuteUpdate("CREATE TRIGGER refuse BEFORE INSERT ON DBTerms BEGIN SELECT RAISE(ABORT, 'full'); END");
    const std::string before = DumpBase(base);
    wxString error;
    EXPECT_EQ(AddCardPaymentSystem(base, "", "Lydia", error), CardSystemChange::Failed);
    EXPECT_EQ(DumpBase(base), before);
}

TEST_F(CardSystemBaseTest, FewerDaysAheadSendsLaterRowsBackToPending)
{
    // Fifteen days from 20 May reach 4 June and cover all four rows; five days reach 25 May. The
    // row dated 25 May stays, because the cut-off day itself is included, and the last two rows
    // leave.
    const struct {
        int ordinal;
        const char* date;
    } rows[] = {{1, "2026-05-18"}, {2, "2026-05-25"}, {3, "2026-05-26"}, {4, "2026-06-03"}};
    for (const auto& row : rows)
        base.ExecuteUpdate(wxString::Format("INSERT INTO Mouvements (Ordinal, Compte, DateOperation, Montant) "
                                            "VALUES (%d, 'Bank', '%s', 100)",
                                            row.ordinal, row.date));
    const DisplayCutoff before = CutoffForSetting(CivilDate{2026, 5, 20}, "15");
    const DisplayCutoff after = CutoffForSetting(CivilDate{2026, 5, 20}, "5");
    EXPECT_EQ(after, DisplayCutoff::ThroughDay({2026, 5, 25}));
    wxArrayString ordinals;
    wxString failure;
    ASSERT_TRUE(ChangeCutoffDate(base, before, after, true, ordinals, failure));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Mouvements"), 2);
    // The later rows must turn up in the pending table, which shows that they were moved and not
    // deleted.
    EXPECT_EQ(Count("SELECT COUNT(*) FROM MouvementsEnAttente WHERE DateOperation > '2026-05-25'"), 2);
}

TEST_F(CardSystemBaseTest, ACutoffNotKnownMovesNothing)
{
    // One row is posted and one is pending, so a move in either direction would be noticed.
    base.ExecuteUpdate("INSERT INTO Mouvements (Ordinal, Compte, DateOperation, Montant) VALUES (1, 'Bank', '2026-05-18', 100)");
    base.ExecuteUpdate("INSERT INTO MouvementsEnAttente (Ordinal, Compte, DateOperation, Montant) "
                       "VALUES (2, 'Bank', '2026-06-18', 100)");
    // Past the last day of year 9999 the setting gives no cut-off.
    const DisplayCutoff cutoff = CutoffForSetting(CivilDate{9999, 12, 31}, "1");
    EXPECT_FALSE(cutoff.IsKnown());
    {
        wxArrayString ordinals;
        wxString failure;
        EXPECT_FALSE(ChangeCutoffDate(base, DisplayCutoff::ThroughDay({2026, 6, 4}), cutoff, true, ordinals, failure));
        EXPECT_TRUE(ordinals.empty());
        // An unknown cut-off is refused by the return value alone: no ordinals and no failure
        // text, unlike an error from the base.
        EXPECT_EQ(failure, "");
        EXPECT_EQ(Count("SELECT COUNT(*) FROM Mouvements WHERE Ordinal = 1"), 1);
        EXPECT_EQ(Count("SELECT COUNT(*) FROM MouvementsEnAttente WHERE Ordinal = 2"), 1);
    }
    // The whole month is a cut-off.
    wxArrayString ordinals;
    wxString failure;
    // Going from 4 June to the whole of June brings 18 June inside the cut-off, so the pending row
    // is posted.
    EXPECT_TRUE(ChangeCutoffDate(base, DisplayCutoff::ThroughDay({2026, 6, 4}), DisplayCutoff::ThroughMonth(2026, 6), true,
                                 ordinals, failure));
    EXPECT_EQ(Count("SELECT COUNT(*) FROM Mouvements WHERE Ordinal = 2"), 1);
}

} // namespace
