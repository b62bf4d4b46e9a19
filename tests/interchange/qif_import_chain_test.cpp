// QIF imports across a year turn, in either order, into new and existing accounts: the opening of
// each year against the closing of the year before, read back from the bases.
#include "interchange/qif_import_fixture.h"

#include <utility>
#include <vector>

#include <wx/filefn.h>

namespace {

struct ChainCase {
    const char* name;
    std::vector<std::pair<const char*, long long>> accounts; // bases holding Bank, its opening there
    std::vector<std::pair<const char*, const char*>> sql;    // run on a year's base before the imports
    std::vector<const char*> removed;                        // bases that do not exist
    const char* file;
    std::vector<const char*> order; // the years imported, one after the other
    // Each base of 2023 to 2026 in turn: "-" when it does not hold Bank (or does not exist), else
    // Bank's opening ">" its closing, worked out by hand.
    const char* expected;
};

void PrintTo(const ChainCase& c, std::ostream* out)
{
    *out << c.name;
}

// 28 and 31 December, then 4 January.
const char* const kAcrossTheTurn = "!Type:Bank\n"
                                   "D12/28/2025\nT-10.00\nPShop\n^\n"
                                   "D12/31/2025\nT-20.00\nPShop\n^\n"
                                   "D1/4/2026\nT-5.00\nPCafe\n^\n";

// Written newest first, as a bank's export: 2 January, then December.
const char* const kNewestFirst = "!Type:Bank\n"
                                 "D1/2/2025\nT-13.00\nPCafe\n^\n"
                                 "D12/20/2024\nT-13.00\nPShop\n^\n"
                                 "D12/15/2024\nT-18.00\nPShop\n^\n";

// An opening balance the file states, then a row of each year.
const char* const kWithItsOpening = "!Type:Bank\n"
                                    "D1/1/2024\nT100.00\nPOpening Balance\nL[Bank]\n^\n"
                                    "D3/1/2024\nT-20.00\nPShop\n^\n"
                                    "D1/5/2025\nT-7.00\nPCafe\n^\n";

const char* const kOneRowOf2024 = "!Type:Bank\nD6/1/2024\nT-30.00\nPShop\n^\n";

const ChainCase kChainCases[] = {
    // 2025 keeps its end balance, 0.00; the 2026 the import makes opens there, not at -30.00.
    {"a later year made by the import", {{"2025", 0}}, {}, {}, kAcrossTheTurn, {"2025", "2026"},
     "2023:- 2024:- 2025:3000>0 2026:0>-500"},
    // The same file the other way round: 2026 first, then 2025 into the account it holds.
    {"a later year imported first", {{"2025", 0}}, {}, {}, kAcrossTheTurn, {"2026", "2025"},
     "2023:- 2024:- 2025:3000>0 2026:0>-500"},
    // 2025 opens 13.00 higher and keeps its end; the 2024 the import makes closes where 2025 opens.
    {"an earlier year made by the import", {{"2025", 100000}}, {}, {"2023", "2024"}, kNewestFirst,
     {"2025", "2024"}, "2023:- 2024:104400>101300 2025:101300>100000 2026:-"},
    {"an earlier year imported first", {{"2025", 100000}}, {}, {"2023", "2024"}, kNewestFirst,
     {"2024", "2025"}, "2023:- 2024:104400>101300 2025:101300>100000 2026:-"},
    // 2024's base is there without the account, and 2025 holds it without a row: 2024 opens where
    // the file states, and 2025, in either order, where the file carries it.
    {"an earlier base without the account", {{"2025", 0}}, {}, {}, kWithItsOpening, {"2024", "2025"},
     "2023:- 2024:10000>8000 2025:8000>7300 2026:-"},
    {"an earlier base without the account, the later year first", {{"2025", 0}}, {}, {}, kWithItsOpening,
     {"2025", "2024"}, "2023:- 2024:10000>8000 2025:8000>7300 2026:-"},
    // 2023 closed at 510.00 where 2025 opened: 2024 goes between them, and 2023 opens 30.00 higher.
    {"between two years that chained",
     {{"2023", 50000}, {"2025", 51000}},
     {{"2023", "INSERT INTO Mouvements (Ordinal, Compte, DateOperation, DateComptabilisation, DebitCredit, Montant, "
               "Nature, Rapprochement) VALUES (900, 'Bank', '2023-05-01', '2023-05-01', 'C', 1000, '', 'R')"}},
     {}, kOneRowOf2024, {"2024"}, "2023:53000>54000 2024:54000>51000 2025:51000>51000 2026:-"},
    // 2025 was opened at 0 by the year turn and never generated: no chain to keep there. 2024 opens
    // at 2023's closing, and the others stay as they were.
    {"after a year turn never generated", {{"2023", 50000}, {"2025", 0}}, {}, {}, kOneRowOf2024, {"2024"},
     "2023:50000>50000 2024:50000>47000 2025:0>0 2026:-"},
    // Every year made by the import: each opens where the one before closes.
    {"every year made by the import", {}, {}, {"2023", "2024"}, kWithItsOpening, {"2024", "2025"},
     "2023:- 2024:10000>8000 2025:8000>7300 2026:-"},
};

class QifChain : public QifImportFixture, public ::testing::WithParamInterface<ChainCase> {};

} // namespace

TEST_P(QifChain, EachYearOpensWhereTheYearBeforeCloses)
{
    const ChainCase& c = GetParam();
    for (const auto& [year, opening] : c.accounts)
        AddAccount(year, "Bank", opening);
    for (const auto& [year, statement] : c.sql)
        Exec(year, statement);
    for (const char* year : c.removed)
        ASSERT_TRUE(wxRemoveFile(File(year)));
    for (const char* year : c.order) {
        QifImportRequest request = Request(year, "Bank");
        request.accountInfo.type = "Checking"; // as the dialog reads it where the displayed base lacks it
        const QifFileCheck check = CheckQifLines(QifLinesOfBytes(c.file), "bank.qif", 2025);
        ASSERT_TRUE(check.ok) << check.error;
        const QifImportOutcome outcome = RunQifImport(request, check.lines, check.firstLineNumber);
        ASSERT_EQ(outcome.status, QifImportOutcome::Status::Imported) << year << ": " << outcome.message;
        EXPECT_FALSE(outcome.correctionsPending) << year;
    }
    wxString held;
    for (const char* year : {"2023", "2024", "2025", "2026"})
        held += (held.empty() ? "" : " ") + Holding(year);
    EXPECT_EQ(held, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Orders, QifChain, ::testing::ValuesIn(kChainCases));
