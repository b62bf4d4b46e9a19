// Preference loading: the Preferences row, lists, exercise months, version text and the cut-off date.
#include <gtest/gtest.h>

#include "store/preferences.h"
#include "store/general_base.h"
#include "support/temp_folder.h"
#include "store/text_dates.h"

#include <wx/wxsqlite3.h>

#include <array>
#include <sstream>
#include <string>

namespace {

// A general base as the program creates it, open in a temp folder.
class PreferencesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const GeneralBaseOpening opening = OpenOrCreateGeneralBase(base, folder.Path(), "Ravelund");
        ASSERT_TRUE(opening.created) << opening.error;
    }
    // TearDown runs before the members are destroyed, so the base is closed while its folder still
    // stands. It also runs when SetUp stopped at its assertion, hence the check that the base is
    // open.
    void TearDown() override
    {
        if (base.IsOpen())
            base.Close();
    }

    // Declared before the base so that it is destroyed after it: members go in reverse order, and
    // the folder must outlast the file open in it.
    TempFolder folder;
    wxSQLite3Database base;
};

// The single-valued preferences on one line, so that a case reads as the values it expects.
std::string Scalars(const PreferenceValues& p)
{
    std::ostringstream out;
    out << "fonts " << p.baseFontSize << '/' << p.listFontSize << '/' << p.applicationFontSize << '/'
        << p.maxApplicationFontSize << ", comma " << p.commaSeparator << ", date order " << p.dateOrder
        << ", days '" << p.daysInAdvanceText << "' " << p.daysInAdvance << " to " << CutoffBound(p.cutoff)
        << ", anti-virus " << p.displayAntiVirusMessage << ", page setup " << p.displayPageSetupDialog
        << ", totals to date " << p.displayTotalsToDate << ", currency '" << p.principalCurrency << "', card '"
        << p.cardPaymentSystem << "', membership '" << p.membershipCategory << "'";
    return out.str();
}

TEST_F(PreferencesTest, CreatedBaseReadsAsItsDefaultRows)
{
    const PreferenceValues p = LoadPreferences(base, CivilDate{2026, 5, 20});
    // The default of 15 days from 20 May uses 11 days to reach 31 May and 4 more to reach 4 June.
    EXPECT_EQ(Scalars(p), "fonts 11/11/11/11, comma 1, date order 1, days '15' 15 to 2026-06-04, "
                          "anti-virus 0, page setup 1, totals to date 0, currency 'EUR', card '', membership ''");

    // The array is a temporary that lives until the end of this statement, long enough for
    // wxArrayString to copy the four texts out of it. The count and the size of the array must
    // agree.
    const wxArrayString currencies(4, std::array<wxString, 4>{"EUR", "GBP", "JPY", "USD"}.data());
    EXPECT_EQ(p.currencies, currencies);
    const wxArrayString exchanges(4, std::array<wxString, 4>{"Euronext:euronext-paris",
                                                             "LSE:london-stock-exchange",
                                                             "NYSE:new-york-stock-exchange-inc",
                                                             "TSE:tokyo-stock-exchange"}
                                         .data());
    EXPECT_EQ(p.exchanges, exchanges);

    // Never asked yet: the opening of the folder asks for the fiscal year.
    EXPECT_EQ(p.monthStartOfExercise, 0);
    EXPECT_EQ(p.monthEndOfExercise, 0);
    EXPECT_FALSE(p.calendarExercise);

    // A created base has no Versions row: its version text is empty, which makes the opening of
    // the folder run the annual upgrade.
    EXPECT_EQ(p.baseVersion, "");

    EXPECT_TRUE(p.AllShares.Names.IsEmpty());
    EXPECT_EQ(p.HeldShares.Count, 0);
    EXPECT_FALSE(p.sharesHistoryEnabled);
    EXPECT_FALSE(p.sharesPortfolioEnabled);
}

// Stores a number of days and loads with a chosen today, so that the result does not depend on the
// machine's date.
TEST_F(PreferencesTest, CutoffDateFollowsDaysInAdvance)
{
    struct Case {
        const char* daysInAdvance; // as stored in the row
        const char* today;
        int days;
        const char* cutoff;
    };
    // With -1 the bound is day 32 of today's month, whatever the month's length: as text
    // "2026-05-32" sorts after "2026-05-31" and before "2026-06-01". Other values count days: 20
    // December plus 15 takes 11 days to the 31st and 4 into January; 25 February 2028 plus 10
    // takes 4 days to the 29th and 6 into March.
    const Case cases[] = {
        {"-1", "2026-05-20", -1, "2026-05-32"}, // to the end of the month
        {"-1", "2026-02-01", -1, "2026-02-32"},
        {"0", "2026-05-20", 0, "2026-05-20"},
        {"15", "2026-05-20", 15, "2026-06-04"},
        {"15", "2026-12-20", 15, "2027-01-04"},
        {"10", "2028-02-25", 10, "2028-03-06"}, // leap year
    };
    for (const Case& c : cases) {
        wxSQLite3Statement update = base.PrepareStatement("UPDATE Preferences SET DaysInAdvance = ?");
        update.Bind(1, wxString(c.daysInAdvance));
        update.ExecuteUpdate();

        // ReadStoredDate's result is dereferenced without a check, so a new case needs a valid
        // date as its today.
        const PreferenceValues p = LoadPreferences(base, *ReadStoredDate(c.today));
        EXPECT_EQ(p.daysInAdvanceText, c.daysInAdvance) << c.daysInAdvance << " " << c.today;
        EXPECT_EQ(p.daysInAdvance, c.days) << c.daysInAdvance << " " << c.today;
        EXPECT_EQ(CutoffBound(p.cutoff), c.cutoff) << c.daysInAdvance << " " << c.today;
    }
}

TEST_F(PreferencesTest, FlagsAreSetOnlyByCapitalY)
{
    struct Case {
        const char* stored; // nullptr = NULL
        bool flag;
    };
    // The comparison is exact: lower case, a longer word starting with Y, an empty text and NULL
    // all read as false.
    const Case cases[] = {{"Y", true}, {"y", false}, {"N", false}, {"Yes", false}, {"", false}, {nullptr, false}};
    for (const Case& c : cases) {
        // The numbered parameter ?1 stands in four places, so a single bind sets all four columns
        // and each case covers the four flags together.
        wxSQLite3Statement update = base.PrepareStatement(
            "UPDATE Preferences SET SeparatorComma = ?1, DisplayAntiVirusMessage = ?1, "
            "DisplayPageSetupDialog = ?1, DisplayTotalsToDate = ?1");
        // NULL needs its own bind call; an empty text is a different stored value and has its own
        // case.
        if (c.stored)
            update.Bind(1, wxString(c.stored));
        else
            update.BindNull(1);
        update.ExecuteUpdate();

        const PreferenceValues p = LoadPreferences(base, CivilDate{2026, 5, 20});
        // A printable label, since the stored pointer is null in the last case.
        const char* what = c.stored ? c.stored : "NULL";
        EXPECT_EQ(p.commaSeparator, c.flag) << what;
        EXPECT_EQ(p.displayAntiVirusMessage, c.flag) << what;
        EXPECT_EQ(p.displayPageSetupDialog, c.flag) << what;
        EXPECT_EQ(p.displayTotalsToDate, c.flag) << what;
    }
}

TEST_F(PreferencesTest, RowValuesMapToTheirFields)
{
    // Each number differs from the others and from the value a created base holds, so two fields
    // read from each other's column would show. The three texts differ for the same reason.
    base.ExecuteUpdate(
        "UPDATE Preferences SET BaseFontSize = 9, DateYYYYMMDD = 2, ListControlFontSize = 12, "
        "ApplicationFontSize = 13, MaxApplicationFontSize = 16, PrincipalCurrency = 'CHF', "
        "CardPaymentSystem = 'Carte Bleue', CategorieCotisation = 'Cotisations'");
    const PreferenceValues p = LoadPreferences(base, CivilDate{2026, 5, 20});
    EXPECT_EQ(p.baseFontSize, 9);
    EXPECT_EQ(p.dateOrder, 2);
    EXPECT_EQ(p.listFontSize, 12);
    EXPECT_EQ(p.applicationFontSize, 13);
    EXPECT_EQ(p.maxApplicationFontSize, 16);
    EXPECT_EQ(p.principalCurrency, "CHF");
    EXPECT_EQ(p.cardPaymentSystem, "Carte Bleue");
    EXPECT_EQ(p.membershipCategory, "Cotisations");
}

TEST_F(PreferencesTest, NoPreferencesRowReadsZerosAndEmptyTexts)
{
    // An empty table is accepted, unlike a missing one. Zero days in advance puts the cut-off on
    // today itself, not on the 15 days a created base has.
    base.ExecuteUpdate("DELETE FROM Preferences");
    const PreferenceValues p = LoadPreferences(base, CivilDate{2026, 5, 20});
    EXPECT_EQ(Scalars(p), "fonts 0/0/0/0, comma 0, date order 0, days '' 0 to 2026-05-20, "
                          "anti-virus 0, page setup 0, totals to date 0, currency '', card '', membership ''");
    // The rest of the base is still read.
    EXPECT_EQ(p.currencies.size(), 4u);
    EXPECT_EQ(p.exchanges.size(), 4u);
}

TEST_F(PreferencesTest, ExerciseMonthsAndCalendarFlag)
{
    struct Case {
        int start, end;
        bool calendar;
    };
    // Only the pair 1 and 12 is a calendar year: 1 to 11 starts in January and still does not
    // count, and the two pairs that cross the new year do not either.
    const Case cases[] = {{1, 12, true}, {4, 3, false}, {1, 11, false}, {7, 6, false}};
    for (const Case& c : cases) {
        // Emptied on each pass so that the load finds this case's row alone.
        base.ExecuteUpdate("DELETE FROM ExerciseDates");
        wxSQLite3Statement insert = base.PrepareStatement("INSERT INTO ExerciseDates VALUES (?, ?)");
        insert.Bind(1, c.start);
        insert.Bind(2, c.end);
        insert.ExecuteUpdate();

        const PreferenceValues p = LoadPreferences(base, CivilDate{2026, 5, 20});
        EXPECT_EQ(p.monthStartOfExercise, c.start);
        EXPECT_EQ(p.monthEndOfExercise, c.end);
        EXPECT_EQ(p.calendarExercise, c.calendar) << c.start << "-" << c.end;
    }
}

TEST_F(PreferencesTest, VersionTextIsTheStoredVersion)
{
    base.ExecuteUpdate("INSERT INTO Versions (Version) VALUES ('2.2143')");
    // The version is compared as text, digit for digit, not as a number.
    EXPECT_EQ(LoadPreferences(base, CivilDate{2026, 5, 20}).baseVersion, "2.2143");
}

TEST_F(PreferencesTest, CurrenciesKeepTheBaseOrderAndTexts)
{
    // The default rows are in alphabetical order and could not tell table order from sorting. USD
    // put in before CHF can: a sorted list would swap them.
    base.ExecuteUpdate("DELETE FROM Currencies");
    base.ExecuteUpdate("INSERT INTO Currencies VALUES ('USD')");
    base.ExecuteUpdate("INSERT INTO Currencies VALUES ('CHF')");
    base.ExecuteUpdate("INSERT INTO Currencies VALUES ('Złoty €')"); // read back as UTF-8
    const PreferenceValues p = LoadPreferences(base, CivilDate{2026, 5, 20});
    ASSERT_EQ(p.currencies.size(), 3u);
    EXPECT_EQ(p.currencies[0], "USD");
    EXPECT_EQ(p.currencies[1], "CHF");
    // A plain literal would be converted with the locale's encoding, so the expected text is
    // decoded from UTF-8 explicitly.
    EXPECT_EQ(p.currencies[2], wxString::FromUTF8("Złoty €"));
}

// An older base lacking a column the loading reads: the error reaches the caller, which keeps
// the values it held.
TEST_F(PreferencesTest, MissingColumnThrows)
{
    // The table is rebuilt with three columns, without BaseFontSize among others. It is given a
    // row because an empty table alone loads without error, as the test without a Preferences row
    // shows.
    base.ExecuteUpdate("DROP TABLE Preferences");
    base.ExecuteUpdate("CREATE TABLE Preferences (SeparatorComma CHAR(1), DateYYYYMMDD INT, DaysInAdvance INT)");
    base.ExecuteUpdate("INSERT INTO Preferences VALUES ('Y', 0, 5)");
    EXPECT_THROW(LoadPreferences(base, CivilDate{2026, 5, 20}), wxSQLite3Exception);
}

TEST_F(PreferencesTest, MissingTableThrows)
{
    // Exchanges is dropped while Preferences stays whole, so the error comes from a table of list
    // values and still reaches the caller.
    base.ExecuteUpdate("DROP TABLE Exchanges");
    EXPECT_THROW(LoadPreferences(base, CivilDate{2026, 5, 20}), wxSQLite3Exception);
}

} // namespace
