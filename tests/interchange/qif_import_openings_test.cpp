// A QIF file that states its account's opening balance, imported year by year in either order: the
// file's figures are kept, the years next to each other chain, a base beyond years without one is
// left as it is, and every opening the import changes or cannot meet is said with its figures.
#include "interchange/qif_import_fixture.h"

#include <utility>
#include <vector>

#include <wx/filefn.h>

namespace {

struct OpeningCase {
    const char* name;
    std::vector<std::pair<const char*, long long>> accounts; // bases holding Bank before, its opening there
    std::vector<std::pair<const char*, const char*>> sql;    // run on a year's base before the imports
    const char* file;
    std::vector<const char*> order; // the years imported, one after the other
    std::vector<const char*> years; // the years read back
    // Bank's opening ">" its closing in each year read, worked out by hand; "-" where not held.
    const char* expected;
    std::vector<const char*> said; // the notes of every import, in order, with the comma
};

void PrintTo(const OpeningCase& c, std::ostream* out)
{
    *out << c.name;
}

// Opens at 100.00 in 2019; -20.00 in 2019, -7.00 in 2020.
const char* const kFrom2019 = "!Type:Bank\n"
                              "D1/1/2019\nT100.00\nPOpening Balance\nL[Bank]\n^\n"
                              "D3/1/2019\nT-20.00\nPShop\n^\n"
                              "D1/5/2020\nT-7.00\nPCafe\n^\n";

// Opens at 100.00 in 2023; -20.00 in 2023, -7.00 in 2024, -3.00 in 2025.
const char* const kFrom2023 = "!Type:Bank\n"
                              "D1/1/2023\nT100.00\nPOpening Balance\nL[Bank]\n^\n"
                              "D3/1/2023\nT-20.00\nPShop\n^\n"
                              "D1/5/2024\nT-7.00\nPCafe\n^\n"
                              "D2/2/2025\nT-3.00\nPCafe\n^\n";

// Opens at 100.00 in 2024; -20.00 in 2024, -7.00 in 2025.
const char* const kFrom2024 = "!Type:Bank\n"
                              "D1/1/2024\nT100.00\nPOpening Balance\nL[Bank]\n^\n"
                              "D3/1/2024\nT-20.00\nPShop\n^\n"
                              "D1/5/2025\nT-7.00\nPCafe\n^\n";

const char* const kRowOf2025 = "INSERT INTO Mouvements (Ordinal, Compte, DateOperation, DateComptabilisation, "
                               "DebitCredit, Montant, Nature, Rapprochement) VALUES (900, 'Bank', '2025-05-01', "
                               "'2025-05-01', 'C', 1000, '', '')";

const OpeningCase kOpeningCases[] = {
    // The book's first base holding the account is 2023: 2019 and 2020 are made by the import, and
    // 2023, beyond two years without a base, keeps its opening; each import says so.
    {"before the book's first base, oldest first", {{"2023", 0}}, {}, kFrom2019, {"2019", "2020"},
     {"2019", "2020", "2023"}, "2019:10000>8000 2020:8000>7300 2023:0>0",
     {"The file closes 2019 at 80,00, and 2023 opens at 0,00: it is left as it is, as years without a base lie "
      "between.",
      "The file closes 2020 at 73,00, and 2023 opens at 0,00: it is left as it is, as years without a base lie "
      "between."}},
    {"before the book's first base, newest first", {{"2023", 0}}, {}, kFrom2019, {"2020", "2019"},
     {"2019", "2020", "2023"}, "2019:10000>8000 2020:8000>7300 2023:0>0",
     {"The file closes 2020 at 73,00, and 2023 opens at 0,00: it is left as it is, as years without a base lie "
      "between."}},
    // Two years of the file first, then the one between them: every year chains, nothing moves.
    {"between two chained years", {}, {}, kFrom2023, {"2023", "2025", "2024"}, {"2023", "2024", "2025"},
     "2023:10000>8000 2024:8000>7300 2025:7300>7000", {}},
    {"each year in turn, newest first", {}, {}, kFrom2023, {"2025", "2024", "2023"}, {"2023", "2024", "2025"},
     "2023:10000>8000 2024:8000>7300 2025:7300>7000", {}},
    // The year after holds the account with a row of its own: it is moved to meet the file's closing.
    {"a later year with its own row", {{"2025", 50000}}, {{"2025", kRowOf2025}}, kFrom2024, {"2024"},
     {"2024", "2025"}, "2024:10000>8000 2025:8000>9000",
     {"The file closes 2024 at 80,00, where 2025 opened at 500,00: 2025 now opens at 80,00."}},
    // The year before closes elsewhere: the file's opening is kept, and both figures are said.
    {"an earlier year that closes elsewhere", {{"2023", 50000}}, {}, kFrom2024, {"2024"}, {"2023", "2024", "2025"},
     "2023:50000>50000 2024:10000>8000 2025:-",
     {"2023 closes at 500,00, and the file opens 2024 at 100,00: the file's opening balance is kept."}},
};

class QifOpenings : public QifImportFixture, public ::testing::WithParamInterface<OpeningCase> {};

} // namespace

TEST_P(QifOpenings, TheFilesOpeningIsKeptAndSaid)
{
    const OpeningCase& c = GetParam();
    for (const auto& [year, opening] : c.accounts)
        AddAccount(year, "Bank", opening);
    for (const auto& [year, statement] : c.sql)
        Exec(year, statement);
    std::vector<wxString> said;
    for (const char* year : c.order) {
        QifImportRequest request = Request(year, "Bank");
        request.accountInfo.type = "Checking";
        const QifFileCheck check = CheckQifLines(QifLinesOfBytes(c.file), "bank.qif", 2025);
        ASSERT_TRUE(check.ok) << check.error;
        const QifImportOutcome outcome = RunQifImport(request, check.lines, check.firstLineNumber);
        ASSERT_EQ(outcome.status, QifImportOutcome::Status::Imported) << year << ": " << outcome.message;
        EXPECT_FALSE(outcome.correctionsPending) << year;
        for (const QifOpeningNote& note : outcome.openingNotes)
            said.push_back(QifOpeningNoteText(note, true));
    }
    wxString held;
    for (const char* year : c.years)
        held += (held.empty() ? "" : " ") + Holding(year);
    EXPECT_EQ(held, c.expected);
    EXPECT_EQ(said, std::vector<wxString>(c.said.begin(), c.said.end()));
}

INSTANTIATE_TEST_SUITE_P(Files, QifOpenings, ::testing::ValuesIn(kOpeningCases));

// An import into an account that held rows keeps its closing, and says each opening it lowered.
TEST_F(QifImportFixture, AnOpeningLoweredIsSaidWithItsFigures)
{
    AddAccount("2024", "Bank", 20000);
    AddAccount("2025", "Bank", 20000);
    Exec("2025", kRowOf2025);
    const QifImportOutcome outcome = Import("!Type:Bank\nD6/1/2025\nT-30.00\nPShop\n^\n", "2025", "Bank");
    ASSERT_EQ(outcome.status, QifImportOutcome::Status::Imported) << outcome.message;
    std::vector<wxString> said;
    for (const QifOpeningNote& note : outcome.openingNotes)
        said.push_back(QifOpeningNoteText(note, false));
    EXPECT_EQ(said, (std::vector<wxString>{"The opening balance of 2025 went from 200.00 to 230.00.",
                                           "The opening balance of 2024 went from 200.00 to 230.00."}));
}
