// Share counts and average purchase prices summed over the securities rows of every exercise base.
#include <gtest/gtest.h>

#include <wx/wxsqlite3.h>

#include "store/holdings.h"
#include "store/general_base.h"
#include "store/rename_propagation.h"
#include "support/base_dump.h"
#include "support/temp_folder.h"

namespace {

// Builds small yearly bases from hand-written SQL in a temporary folder, runs the share
// computations over them and compares counts, prices and costs with figures worked out by hand.
// Three tests pass the listed files to ComputeHoldingsAllYears, whose results sit at the index of
// each asked name; the last lets RecomputeShareCounts rewrite the Titres table and reads it back
// as text. A test must write its bases before it lists the folder, because the listing decides
// which files are read.
class HoldingsTest : public ::testing::Test {
protected:
    // Open creates the file when it is missing. The base is local, so it is closed on return,
    // before the code under test opens the same file.
    void Base(const wxString& name, const std::string& script)
    {
        wxSQLite3Database base;
        base.Open(folder.File(name));
        RunSqlScript(base, script);
    }

    // Commas part the columns and bars the rows, so one comparison covers a whole table, row order
    // included.
    static wxString Text(wxSQLite3Database& base, const wxString& sql)
    {
        wxSQLite3ResultSet rows = base.ExecuteQuery(sql);
        wxString text;
        while (rows.NextRow()) {
            if (!text.empty())
                text += "|";
            for (int i = 0; i < rows.GetColumnCount(); ++i)
                text += (i ? "," : "") + rows.GetAsString(i);
        }
        return text;
    }

    TempFolder folder;
};

TEST_F(HoldingsTest, CountsAndAveragePricesSumEveryExerciseInOrder)
{
    const std::string table = "CREATE TABLE MouvementsTitres (Ordinal INTEGER PRIMARY KEY, Titre TEXT, Nombre INT, "
                              "Operation TEXT, CoutTitres INT, Frais INT, DateOperation DATE);\n";
    // The dividend's NULL count adds nothing, and Nobody is not among the asked names, so its 4
    // shares must not reach a result.
    Base("Ravelund2024.db", table + "INSERT INTO MouvementsTitres VALUES (1, 'ACME', 10, 'Buy', 100000, 500, '2024-03-01');\n"
                                    "INSERT INTO MouvementsTitres VALUES (2, 'ACME', NULL, 'Dividends', 0, 0, '2024-02-01');\n"
                                    "INSERT INTO MouvementsTitres VALUES (3, 'Nobody', 4, 'Buy', 400, 0, '2024-02-01');\n");
    Base("Ravelund2025.db", table + "INSERT INTO MouvementsTitres VALUES (1, 'ACME', 10, 'Buy', 120000, 0, '2025-06-01');\n"
                                    "INSERT INTO MouvementsTitres VALUES (2, 'ACME', -5, 'Sell', 70000, 0, '2025-07-01');\n"
                                    "INSERT INTO MouvementsTitres VALUES (3, 'HELD', 2, 'No-cost shares withdrawal', 0, 0, '2025-01-01');\n");
    const wxArrayString files = ListBaseFiles(folder.Path());

    wxArrayString names;
    names.Add("ACME");
    names.Add("HELD");
    names.Add("NONE");
    std::vector<int32_t> counts, pampCounts;
    std::vector<Money> costs;
    wxArrayString pamps;
    pamps.Add("0");
    pamps.Add("12.5");
    pamps.Add("7");
    ComputeHoldingsAllYears(files, names, counts, pampCounts, costs, pamps);
    // ACME: 10 + 10 - 5 = 15 across the two bases.
    EXPECT_EQ(counts, (std::vector<int32_t>{15, 2, 0}));
    // The sale and HELD's no-cost withdrawal stay out of this count, which leaves 10 + 10 = 20 and
    // 0.
    EXPECT_EQ(pampCounts, (std::vector<int32_t>{20, 0, 0}));
    // The 500 of fees are not in the cost, 100000 + 120000, though they do enter the price.
    EXPECT_EQ(costs, (std::vector<Money>{Money(220000), Money(), Money()}));
    // The first buy gives (100000 + 500) / 10 cents, or 100.50 a share; the second makes it (10 x
    // 100.50 + 1200) / 20 = 110.25. The sale does not move it.
    EXPECT_EQ(pamps[0], "110.250000");
    EXPECT_EQ(pamps[1], "12.5"); // no buy: the stored price stays
    EXPECT_EQ(pamps[2], "7");

    // After the first exercise alone, the average is that of the first buy.
    wxArrayString first;
    // The listing puts 2024 before 2025, so files[0] holds only the first buy.
    first.Add(files[0]);
    pamps[0] = "0";
    ComputeHoldingsAllYears(first, names, counts, pampCounts, costs, pamps);
    EXPECT_EQ(pamps[0], "100.500000");

    // The vectors still hold the three entries of the last call, so this also checks that a call
    // without names clears them.
    wxArrayString noNames, noPamps;
    ComputeHoldingsAllYears(files, noNames, counts, pampCounts, costs, noPamps);
    EXPECT_TRUE(counts.empty() && pampCounts.empty() && costs.empty() && noPamps.empty());
}

TEST_F(HoldingsTest, AQuantityThatCancelsTheCountedOneGivesAPriceOfZero)
{
    Base("Ravelund2024.db",
         "CREATE TABLE MouvementsTitres (Ordinal INTEGER PRIMARY KEY, Titre TEXT, Nombre INT, Operation TEXT, "
         "CoutTitres INT, Frais INT, DateOperation DATE);\n"
         "INSERT INTO MouvementsTitres VALUES (1, 'ALPHA', 10, 'Buy', 100000, 0, '2024-01-01');\n"
         "INSERT INTO MouvementsTitres VALUES (2, 'ALPHA', -10, 'No-cost shares addition', 0, 0, '2024-02-01');\n");
    wxArrayString names, pamps;
    names.Add("ALPHA");
    pamps.Add("0");
    std::vector<int32_t> counts, pampCounts;
    std::vector<Money> costs;
    ComputeHoldingsAllYears(ListBaseFiles(folder.Path()), names, counts, pampCounts, costs, pamps);
    // 10 - 10 leaves no share to divide by; the price is then written as zero with six decimals,
    // not left at the "0" passed in.
    EXPECT_EQ(pampCounts[0], 0);
    EXPECT_EQ(pamps[0], "0.000000");
}

// Rows an older writer left: a cost with a fraction of a cent, blank fees, a text that is no number.
// The price rests on the figures as stored; the costs are whole cents.
TEST_F(HoldingsTest, StoredFiguresOfOlderRowsKeepTheirPrice)
{
    Base("Ravelund2024.db",
         "CREATE TABLE MouvementsTitres (Ordinal INTEGER PRIMARY KEY, Titre TEXT, Nombre INT, Operation TEXT, "
         "CoutTitres INT, Frais INT, DateOperation DATE);\n"
         "INSERT INTO MouvementsTitres VALUES (1, 'ALPHA', 3, 'Buy', '100.5', '', '2024-01-01');\n"
         "INSERT INTO MouvementsTitres VALUES (2, 'ALPHA', 1, 'Buy', 'none', ' 7 ', '2024-02-01');\n"
         "INSERT INTO MouvementsTitres VALUES (3, 'BETA', 2, 'Buy', -301, NULL, '2024-03-01');\n");
    wxArrayString names, pamps;
    names.Add("ALPHA");
    names.Add("BETA");
    std::vector<int32_t> counts, pampCounts;
    std::vector<Money> costs;
    // pamps goes in empty and comes back with one price per name.
    ComputeHoldingsAllYears(ListBaseFiles(folder.Path()), names, counts, pampCounts, costs, pamps);
    // ALPHA: (100.5 / 3) then (3 x 0.335 x 100 + 7) / 4 / 100; BETA: -3.01 / 2.
    EXPECT_EQ(pamps[0], "0.268750");
    EXPECT_EQ(pamps[1], "-1.505000");
    // ALPHA's 100.5 becomes 100 and 'none' adds nothing, yet the share bought on that second row
    // still counts: 3 + 1 = 4 below.
    EXPECT_EQ(costs, (std::vector<Money>{Money(100), Money(-301)}));
    EXPECT_EQ(pampCounts, (std::vector<int32_t>{4, 2}));
}

TEST_F(HoldingsTest, ShareCountsAreRewrittenFromEveryExercise)
{
    const std::string table = "CREATE TABLE MouvementsTitres (Ordinal INTEGER PRIMARY KEY, Titre TEXT, Nombre INT);\n";
    Base("Ravelund2024.db", table + "INSERT INTO MouvementsTitres VALUES (1, 'L''OREAL', 10), (2, 'TOTAL', 3);\n");
    Base("Ravelund2025.db", table + "INSERT INTO MouvementsTitres VALUES (1, 'L''OREAL', 4), (2, 'L''OREAL', NULL);\n");
    Base("Ravelund2026.db", table + "INSERT INTO MouvementsTitres VALUES (1, 'L''OREAL', -6), (2, 'total', 50);\n");
    Base("Ravelund.db", "CREATE TABLE Titres (Nom TEXT, Nombre INT);\n"
                        "INSERT INTO Titres VALUES ('L''OREAL', 99), ('TOTAL', 99), ('NONE', 99);\n");
    wxSQLite3Database general;
    general.Open(folder.File("Ravelund.db"));
    RecomputeShareCounts(general, ExerciseBaseFiles(ListBaseFiles(folder.Path()), "Ravelund"));
    // L'OREAL: 10 + 4 - 6 = 8, the NULL adding nothing. The 50 of 'total' do not go to TOTAL,
    // since names match by exact case, and NONE falls from 99 to 0 for lack of rows.
    EXPECT_EQ(Text(general, "SELECT Nom, Nombre FROM Titres ORDER BY rowid"), "L'OREAL,8|TOTAL,3|NONE,0");
}

} // namespace
