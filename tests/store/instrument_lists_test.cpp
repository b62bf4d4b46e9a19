// The instrument lists of an account type, read from a real annual base.
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <vector>

#include <wx/wxsqlite3.h>

#include "store/annual_schema.h"
#include "support/temp_folder.h"
#include "store/instrument_lists.h"
#include "support/values.h"

namespace {

// Loads the instrument lists of an account type from a freshly created annual base and checks that
// labels, names and directions stay parallel: index i of each array describes the same instrument.
// Tests either replace the default instruments through SetInstruments or keep those the base was
// created with, then call Load, which fills the three shared arrays. Expected lists are written
// out or read from the same table by a direct query.
class InstrumentLists : public ::testing::Test {
protected:
    void SetUp() override
    {
        const wxString path = folder_.File("Ravelund2026.db");
        ASSERT_TRUE(CreateAnnualBase(path, English));
        base_.Open(path);
    }

    // Returns the term unchanged, so labels equal the stored names unless a test passes its own
    // translator.
    static wxString English(const wxString& term) { return term; }

    // Replaces the instruments by rows of (name, Sens, Display, Savings flag); the other flags are 'N'.
    void SetInstruments(const std::vector<std::array<const char*, 4>>& rows)
    {
        base_.ExecuteUpdate("DELETE FROM Instruments");
        // Column names with a space must be quoted. The four placeholders take a row in its own
        // order, the last one being the Savings flag, so these rows can only show up under
        // "Savings".
        wxSQLite3Statement insert = base_.PrepareStatement(
            "INSERT INTO Instruments (Instrument, Sens, Display, Checking, 'Checking Pro', 'Life Insurance', "
            "Savings, Stocks, Loan) VALUES (?,?,?,'N','N','N',?,'N','N')");
        for (const auto& row : rows) {
            // SQLite takes new values only on a statement that has been reset since its last run.
            insert.Reset();
            for (int i = 0; i < 4; ++i)
                insert.Bind(i + 1, wxString(row[static_cast<size_t>(i)]));
            insert.ExecuteUpdate();
        }
    }

    void Load(const wxString& type, const TermTranslator& translator = English)
    {
        LoadInstrumentLists(base_, type, labels, names, directions, translator);
    }

    TempFolder folder_;
    // Declared after folder_, so it is destroyed first and the file is closed before the folder
    // goes.
    wxSQLite3Database base_;
    wxArrayString labels, names, directions;
};

TEST_F(InstrumentLists, LabelsAreSortedAndNamesAndDirectionsFollow)
{
    SetInstruments({{"Transfer sent", "D", "Y", "Y"}, {"Check", "D", "Y", "Y"}, {"Interest", "C", "Y", "Y"}});
    Load("Savings");
    EXPECT_EQ(labels, TextArray({"Check", "Interest", "Transfer sent"}));
    EXPECT_EQ(names, TextArray({"Check", "Interest", "Transfer sent"}));
    EXPECT_EQ(directions, TextArray({"D", "C", "D"}));
}

TEST_F(InstrumentLists, LabelsAreTranslatedAndNamesStayStored)
{
    SetInstruments({{"Transfer sent", "D", "Y", "Y"}, {"Check", "D", "Y", "Y"}, {"Interest", "C", "Y", "Y"}});
    const std::map<wxString, wxString> french = {
        {"Transfer sent", wxString::FromUTF8("Virement émis")},
        {"Check", wxString::FromUTF8("Chèque")},
        {"Interest", wxString::FromUTF8("Intérêts")}};
    // at() throws on a term outside the map, so translating anything but the three stored names
    // fails the test.
    Load("Savings", [&](const wxString& term) { return french.at(term); });
    ASSERT_EQ(labels.size(), 3u);
    EXPECT_EQ(labels[0], wxString::FromUTF8("Chèque"));
    EXPECT_EQ(labels[1], wxString::FromUTF8("Intérêts"));
    EXPECT_EQ(labels[2], wxString::FromUTF8("Virement émis"));
    EXPECT_EQ(names, TextArray({"Check", "Interest", "Transfer sent"}));
    EXPECT_EQ(directions, TextArray({"D", "C", "D"}));
}

TEST_F(InstrumentLists, LeavesOutWhatIsHiddenOrForAnotherType)
{
    // Check is for Savings but hidden, Withdrawal is shown but not for Savings; only Deposit has
    // both flags at 'Y'.
    SetInstruments({{"Check", "D", "N", "Y"}, {"Withdrawal", "D", "Y", "N"}, {"Deposit", "C", "Y", "Y"}});
    Load("Savings");
    EXPECT_EQ(names, TextArray({"Deposit"}));
    EXPECT_EQ(directions, TextArray({"C"}));
}

TEST_F(InstrumentLists, EqualTranslationsGoAtTheFirstEqualLabel)
{
    // Deposit cash goes in first; Cash withdrawal has the same label, takes index 0 and pushes it
    // to 1; Check sorts last. The differing directions, C and D, show that all three arrays moved
    // together.
    SetInstruments({{"Deposit cash", "C", "Y", "Y"}, {"Cash withdrawal", "D", "Y", "Y"}, {"Check", "D", "Y", "Y"}});
    Load("Savings", [](const wxString& term) { return term == "Check" ? wxString("Check") : wxString("Cash"); });
    EXPECT_EQ(labels, TextArray({"Cash", "Cash", "Check"}));
    // The second "Cash" was inserted at the index of the first: it comes before it.
    EXPECT_EQ(names, TextArray({"Cash withdrawal", "Deposit cash", "Check"}));
    EXPECT_EQ(directions, TextArray({"D", "C", "D"}));
}

TEST_F(InstrumentLists, EveryTypeReadsItsOwnColumnOfTheDefaultTable)
{
    for (const char* type : {"Checking", "Checking Pro", "Savings", "Life Insurance", "Stocks", "Loan"}) {
        Load(type);
        // A column name cannot be bound as a value, so the type is joined into the text, in double
        // quotes because of names such as "Checking Pro".
        wxSQLite3Statement query = base_.PrepareStatement(
            wxString("SELECT Instrument, Sens FROM Instruments WHERE \"") + type +
            "\" = 'Y' AND Display = 'Y' ORDER BY Instrument");
        wxSQLite3ResultSet expected = query.ExecuteQuery();
        wxArrayString expectedNames, expectedDirections;
        while (expected.NextRow()) {
            expectedNames.Add(expected.GetString(0));
            expectedDirections.Add(expected.GetString(1));
        }
        // SQLite may read an unknown double-quoted name as plain text, which would match no row;
        // without this check two empty lists would pass as equal.
        EXPECT_FALSE(expectedNames.empty()) << type;
        EXPECT_EQ(names, expectedNames) << type;
        EXPECT_EQ(labels, expectedNames) << type;
        EXPECT_EQ(directions, expectedDirections) << type;
    }
}

TEST_F(InstrumentLists, AnotherTypeEmptiesTheLists)
{
    // Fills the lists first, so that "Consolidation" has something to empty.
    Load("Checking");
    ASSERT_FALSE(labels.empty());
    // "Display" and "Instrument" are real columns but no account types, and "checking" differs
    // only in case, which SQLite ignores in column names; the type must therefore match exactly
    // before it reaches a query.
    for (const char* type : {"Consolidation", "", "checking", "Display", "Instrument", "Savings\" OR 1=1 --"}) {
        Load(type);
        EXPECT_TRUE(labels.empty()) << type;
        EXPECT_TRUE(names.empty()) << type;
        EXPECT_TRUE(directions.empty()) << type;
    }
}

} // namespace
