// The general ledger read from real exercise bases.
#include <gtest/gtest.h>

#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/wxsqlite3.h>

#include "interchange/grid_export.h"
#include "reports/general_ledger.h"
#include "store/annual_schema.h"
#include "support/temp_folder.h"

namespace {

struct Movement {
    const char* compte;
    const char* date;
    const char* direction;
    long long cents;
    const char* piece;
    const char* nature;
};

wxString Base(TempFolder& temp, const char* name, std::initializer_list<Movement> movements)
{
    const wxString path = temp.File(name);
    EXPECT_TRUE(CreateAnnualBase(path, [](const wxString& english) { return english; }));
    wxSQLite3Database base;
    base.Open(path);
    base.ExecuteUpdate("DELETE FROM Mouvements");
    wxSQLite3Statement insert = base.PrepareStatement(
        "INSERT INTO Mouvements (Compte, DateComptabilisation, DateOperation, Instrument, Tier, DebitCredit, Montant, "
        "Categorie, Note, Nature, NumGrandLivre) VALUES (?, ?, ?, 'Check', 'Shop', ?, ?, 'Food', 'n', ?, ?)");
    for (const Movement& m : movements) {
        insert.Bind(1, m.compte);
        insert.Bind(2, m.date);
        insert.Bind(3, m.date);
        insert.Bind(4, m.direction);
        insert.Bind(5, wxLongLong(m.cents));
        if (m.nature)
            insert.Bind(6, m.nature);
        else
            insert.BindNull(6);
        insert.Bind(7, m.piece);
        insert.ExecuteUpdate();
        insert.Reset();
    }
    return path;
}

std::vector<wxString> Column(const GeneralLedger& ledger, int column)
{
    std::vector<wxString> cells;
    for (const LedgerLine& line : ledger.lines)
        cells.push_back(line[column]);
    return cells;
}

} // namespace

TEST(GeneralLedgerTest, BalanceRunsAcrossAccountsAndTotalsClose)
{
    TempFolder temp;
    const wxString base = Base(temp, "Ravelund2026.db",
                               {{"Courant", "2026-01-05", "D", 10000, "0", ""},
                                {"Courant", "2026-01-06", "D", 5025, "12", nullptr},
                                {"Courant", "2026-01-07", "C", 2000, "", ""},
                                {"Courant", "2026-01-08", "D", 99999, "", "Global"}, // a summary row: left out
                                {"Epargne", "2026-01-01", "X", 500, "", ""},         // neither D nor C: a credit
                                {"Courant", "2027-01-01", "D", 1, "", ""}});         // outside the period
    const GeneralLedger ledger =
        BuildGeneralLedger(wxArrayString(1, &base), DatePeriod::Months(2026, 1, 2026, 12));
    ASSERT_TRUE(ledger.ok) << ledger.error;
    EXPECT_EQ(Column(ledger, 0), (std::vector<wxString>{"Courant", "Courant", "Courant", "Epargne", ""}));
    EXPECT_EQ(Column(ledger, 8), (std::vector<wxString>{"100,00", "50,25", "", "", "150,25"}));
    EXPECT_EQ(Column(ledger, 9), (std::vector<wxString>{"", "", "20,00", "5,00", "25,00"}));
    EXPECT_EQ(Column(ledger, 10), (std::vector<wxString>{"-100,00", "-150,25", "-130,25", "-125,25", "-125,25"}));
    EXPECT_EQ(Column(ledger, 5), (std::vector<wxString>{"", "12", "", "", ""})); // a "0" piece is left empty
    EXPECT_EQ(ledger.lines[0][3], "2026-01-05");
    EXPECT_EQ(ledger.lines[0][2], "");
}

// A base an older program wrote may hold amounts past what a field takes: where the running balance
// or a total passes 64 bits of cents, the ledger fails with the refusal's message, not wrapped figures.
TEST(GeneralLedgerTest, ASumPastWhatTheBooksHoldFailsTheLedger)
{
    const long long half = INT64_C(5000000000000000000);
    for (const char* direction : {"C", "D"}) {
        SCOPED_TRACE(direction);
        TempFolder temp;
        const wxString base = Base(temp, "Ravelund2026.db",
                                   {{"Courant", "2026-01-05", direction, half, "", ""},
                                    {"Epargne", "2026-01-06", direction, half, "", ""}});
        const GeneralLedger ledger =
            BuildGeneralLedger(wxArrayString(1, &base), DatePeriod::Months(2026, 1, 2026, 12));
        EXPECT_FALSE(ledger.ok);
        EXPECT_EQ(ledger.error, wxString::FromUTF8(MoneyOverflow().what()));
        EXPECT_TRUE(ledger.lines.empty());
    }
    // A debit and a credit as large pass nothing: the balance comes back to zero.
    TempFolder temp;
    const wxString base = Base(temp, "Ravelund2026.db",
                               {{"Courant", "2026-01-05", "C", half, "", ""}, {"Epargne", "2026-01-06", "D", half, "", ""}});
    const GeneralLedger ledger =
        BuildGeneralLedger(wxArrayString(1, &base), DatePeriod::Months(2026, 1, 2026, 12));
    ASSERT_TRUE(ledger.ok) << ledger.error;
    EXPECT_EQ(Column(ledger, 10), (std::vector<wxString>{"50000000000000000,00", "", ""}));
}

TEST(GeneralLedgerTest, AFiscalPeriodOverTwoCalendarBases)
{
    EXPECT_EQ(LedgerCalendarYear("2025-2026", 4, 4), 2025);
    EXPECT_EQ(LedgerCalendarYear("2025-2026", 3, 4), 2026);
    EXPECT_EQ(LedgerCalendarYear("2026", 3, 4), 2026);
    EXPECT_EQ(LedgerCalendarYear("", 3, 4), 0);

    TempFolder temp;
    wxArrayString files;
    files.push_back(Base(temp, "Ravelund2024.db", {{"Courant", "2024-08-01", "D", 1, "", ""}}));
    files.push_back(Base(temp, "Ravelund2025.db",
                         {{"Courant", "2025-06-30", "D", 700, "", ""}, {"Courant", "2025-07-10", "D", 100, "", ""}}));
    files.push_back(Base(temp, "Ravelund2026.db",
                         {{"Courant", "2026-02-01", "C", 300, "", ""}, {"Courant", "2026-07-01", "C", 900, "", ""},
                          {"Banque", "2026-01-15", "D", 50, "", ""}}));
    const DatePeriod period = DatePeriod::Months(2025, 7, 2026, 6);
    const wxArrayString bases = LedgerBaseFiles(files, "Ravelund", period);
    ASSERT_EQ(bases.size(), 2u);
    const GeneralLedger ledger = BuildGeneralLedger(bases, period);
    ASSERT_TRUE(ledger.ok);
    EXPECT_EQ(Column(ledger, 3), (std::vector<wxString>{"2026-01-15", "2025-07-10", "2026-02-01", ""}));
    EXPECT_EQ(Column(ledger, 10), (std::vector<wxString>{"-0,50", "-1,50", "1,50", "1,50"}));

    // A period that no base holds: an error, and no base made.
    const DatePeriod later = DatePeriod::Months(2030, 1, 2030, 12);
    const wxArrayString none = LedgerBaseFiles(files, "Ravelund", later);
    EXPECT_TRUE(none.empty());
    EXPECT_FALSE(BuildGeneralLedger(none, later).ok);
    const wxString missing = temp.File("Ravelund2030.db");
    EXPECT_FALSE(BuildGeneralLedger(wxArrayString(1, &missing), later).ok);
    EXPECT_FALSE(wxFileName::FileExists(missing));
}

namespace {

wxString FileText(const wxString& path)
{
    wxString text;
    wxFFile file(path, "rb");
    EXPECT_TRUE(file.IsOpened() && file.ReadAll(&text, wxConvUTF8)) << path;
    return text;
}

} // namespace

// The ledger writes its file from its compact lines: byte for byte what the cell-by-cell export
// writes of the same cells, accents, quotes and separators included, and a second export in the
// same minute keeps the first one's lines.
TEST(GeneralLedgerTest, ExportWritesTheCellsAsTheGridExportDoes)
{
    TempFolder temp;
    wxArrayString files;
    files.push_back(Base(temp, "Ravelund2025.db",
                         {{"\xC3\x89pargne; \"bis\"", "2025-12-01", "D", 123456, "7", ""},
                          {"Caf\xC3\xA9", "2025-11-30", "C", 5, "", ""}}));
    files.push_back(Base(temp, "Ravelund2026.db",
                         {{"Caf\xC3\xA9", "2026-01-02", "D", 0, "0", ""}, {"Zoo", "2026-01-03", "C", 99, "", ""}}));
    const DatePeriod period = DatePeriod::Months(2025, 11, 2026, 2);
    const GeneralLedger ledger = BuildGeneralLedger(files, period);
    ASSERT_TRUE(ledger.ok) << ledger.error;
    ASSERT_EQ(ledger.lines.size(), 5u);
    EXPECT_EQ(ledger.lines[0][0], wxString::FromUTF8("Caf\xC3\xA9"));
    EXPECT_EQ(ledger.lines[2][0], "Zoo");
    EXPECT_EQ(ledger.lines[3][0], wxString::FromUTF8("\xC3\x89pargne; \"bis\""));

    wxArrayString labels;
    for (int c = 0; c < kLedgerColumns; ++c)
        labels.push_back(c == 4 ? wxString("Note;\"x\"") : wxString::Format("C%d", c));
    std::vector<wxArrayString> rows;
    for (const LedgerLine& line : ledger.lines)
        rows.emplace_back(kLedgerColumns, line.data());
    const wxDateTime now(2, wxDateTime::Mar, 2026, 10, 30);
    const wxString cells = temp.File("cells") + wxFileName::GetPathSeparator();
    const wxString compact = temp.File("compact") + wxFileName::GetPathSeparator();
    for (int time = 0; time < 2; ++time) {
        const GridExportResult expected = ExportPeriodGridToCsv(cells, "GL", period, labels, rows, now);
        const GridExportResult written = ExportGeneralLedgerToCsv(compact, period, labels, ledger.lines, now);
        ASSERT_TRUE(expected.ok && written.ok) << written.error;
        EXPECT_EQ(wxFileName(written.path).GetFullName(), wxFileName(expected.path).GetFullName());
        EXPECT_EQ(FileText(written.path), FileText(expected.path));
    }
    EXPECT_TRUE(FileText(temp.File("compact") + wxFileName::GetPathSeparator() +
                         PeriodGridExportName("GL", period, now) + ".csv")
                    .Contains(wxString::FromUTF8("\"\xC3\x89pargne; \"\"bis\"\"\";")));
}

// The amount cells of the export as a person reads them, whatever the base stored: cents under
// the debit or the credit column with a decimal comma, the balance beside them.
TEST(GeneralLedgerTest, ExportWritesEachStoredAmountWithItsComma)
{
    TempFolder temp;
    const wxString file = Base(temp, "Ravelund2026.db",
                               {{"A", "2026-01-02", "D", 123456, "", ""},
                                {"B", "2026-01-02", "C", 5, "", ""},
                                {"C", "2026-01-02", "D", 0, "", ""},
                                {"D", "2026-01-02", "C", 0, "", ""},
                                {"E", "2026-01-02", "D", 0, "", ""},
                                {"F", "2026-01-02", "C", 0, "", ""}});
    {
        wxSQLite3Database base;
        base.Open(file);
        // A negative amount, a text the column could not make a number of, and zero.
        base.ExecuteUpdate("UPDATE Mouvements SET Montant = -5 WHERE Compte = 'C'");
        base.ExecuteUpdate("UPDATE Mouvements SET Montant = '12,5' WHERE Compte = 'D'");
        base.ExecuteUpdate("UPDATE Mouvements SET Montant = 100 WHERE Compte = 'F'");
    }
    const GeneralLedger ledger = BuildGeneralLedger(wxArrayString(1, &file), DatePeriod::Month(2026, 1));
    ASSERT_TRUE(ledger.ok) << ledger.error;
    wxArrayString labels;
    for (int c = 0; c < kLedgerColumns; ++c)
        labels.push_back(wxString::Format("C%d", c));
    const GridExportResult written = ExportGeneralLedgerToCsv(temp.File("out") + wxFileName::GetPathSeparator(),
                                                              DatePeriod::Month(2026, 1), labels, ledger.lines,
                                                              wxDateTime(2, wxDateTime::Mar, 2026, 10, 30));
    ASSERT_TRUE(written.ok) << written.error;
    const wxArrayString lines = wxSplit(FileText(written.path), '\n');
    // Debit, credit and balance of each line: 1234,56 out; 0,05 in; 0,05 out (a negative debit is
    // shown as stored); "12,5" kept as written, counted as 12 cents; nothing out; 1,00 in.
    const char* const expected[][3] = {{"1234,56", "", "-1234,56"}, {"", "0,05", "-1234,51"},
                                       {"-0,05", "", "-1234,46"},   {"", "12,5", "-1234,34"},
                                       {"0,00", "", "-1234,34"},   {"", "1,00", "-1233,34"}};
    ASSERT_GE(lines.size(), 2u + std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const wxArrayString cells = wxSplit(lines[2 + i].BeforeLast('\r'), ';', '\0');
        ASSERT_GE(cells.size(), 11u) << lines[2 + i];
        EXPECT_EQ(cells[8], expected[i][0]) << i;
        EXPECT_EQ(cells[9], expected[i][1]) << i;
        EXPECT_EQ(cells[10], expected[i][2]) << i;
    }
}

// Outside texts that a spreadsheet would take for a formula are kept from it, quoted where they hold
// a ';'; a name that is a plain number stays a number, as in every other export; the program's
// amounts and balances are written as numbers.
TEST(GeneralLedgerTest, ExportKeepsOutsideTextsFromFormulas)
{
    TempFolder temp;
    const wxString file = Base(temp, "Ravelund2026.db",
                               {{"=1+1;x", "2026-01-02", "C", 250, "@7", "+N"}, {"-12", "2026-01-03", "D", 1000, "", ""}});
    const GeneralLedger ledger = BuildGeneralLedger(wxArrayString(1, &file), DatePeriod::Month(2026, 1));
    ASSERT_TRUE(ledger.ok) << ledger.error;
    const GridExportResult written = ExportGeneralLedgerToCsv(temp.File("out") + wxFileName::GetPathSeparator(),
                                                              DatePeriod::Month(2026, 1), wxArrayString(),
                                                              ledger.lines, wxDateTime(2, wxDateTime::Mar, 2026, 10, 30));
    ASSERT_TRUE(written.ok) << written.error;
    const wxArrayString lines = wxSplit(FileText(written.path), '\n', '\0');
    ASSERT_GE(lines.size(), 5u) << FileText(written.path);
    // Account; ordinal; journal; date; note; piece; category; third party; debit; credit; balance.
    EXPECT_EQ(lines[2].utf8_string(), "-12;2;;2026-01-03;n;;Food;Shop;10,00;;-10,00;\r");
    EXPECT_EQ(lines[3].utf8_string(), "\"'=1+1;x\";1;;2026-01-02;n;'@7;Food;Shop;;2,50;-7,50;\r");
    EXPECT_EQ(lines[4].utf8_string(), ";;;;;;;;10,00;2,50;-7,50;\r");
}


// The rows a ledger's period takes at its bounds, in one base and across two: whole months, so a
// stored day the calendar lacks ("04-31", day 00 or 32) still falls in its month.
TEST(GeneralLedgerTest, APeriodTakesItsMonthsWhole)
{
    TempFolder temp;
    wxArrayString files;
    files.push_back(Base(temp, "Ravelund2025.db",
                         {{"A", "2025-11-30", "D", 1, "", ""},
                          {"A", "2025-12-00", "D", 1, "", ""},
                          {"A", "2025-12-31", "D", 1, "", ""},
                          {"A", "2025-12-32", "D", 1, "", ""}}));
    files.push_back(Base(temp, "Ravelund2026.db",
                         {{"A", "2026-01-00", "D", 1, "", ""},
                          {"A", "2026-01-01", "D", 1, "", ""},
                          {"A", "2026-03-31", "D", 1, "", ""},
                          {"A", "2026-04-00", "D", 1, "", ""},
                          {"A", "2026-04-01", "D", 1, "", ""},
                          {"A", "2026-04-30", "D", 1, "", ""},
                          {"A", "2026-04-31", "D", 1, "", ""},
                          {"A", "2026-04-32", "D", 1, "", ""},
                          {"A", "2026-05-00", "D", 1, "", ""},
                          {"A", "2026-05-01", "D", 1, "", ""},
                          {"A", "2026-12-31", "D", 1, "", ""},
                          {"A", "2027-01-01", "D", 1, "", ""}}));
    struct Case {
        int startYear, startMonth, endYear, endMonth;
        std::vector<wxString> dates;
    } const cases[] = {
        {2026, 4, 2026, 4, {"2026-04-00", "2026-04-01", "2026-04-30", "2026-04-31", "2026-04-32"}},
        {2026, 3, 2026, 4, {"2026-03-31", "2026-04-00", "2026-04-01", "2026-04-30", "2026-04-31", "2026-04-32"}},
        {2026, 5, 2026, 12, {"2026-05-00", "2026-05-01", "2026-12-31"}},
        {2025, 12, 2026, 1, {"2025-12-00", "2025-12-31", "2025-12-32", "2026-01-00", "2026-01-01"}},
        {2025, 11, 2025, 11, {"2025-11-30"}},
        {2027, 1, 2027, 12, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(wxString::Format("%d-%02d to %d-%02d", c.startYear, c.startMonth, c.endYear, c.endMonth));
        const DatePeriod period = DatePeriod::Months(c.startYear, c.startMonth, c.endYear, c.endMonth);
        const wxArrayString bases = LedgerBaseFiles(files, "Ravelund", period);
        if (c.dates.empty()) {
            EXPECT_TRUE(bases.empty());
            continue;
        }
        const GeneralLedger ledger = BuildGeneralLedger(bases, period);
        ASSERT_TRUE(ledger.ok) << ledger.error;
        std::vector<wxString> dates = Column(ledger, 3);
        dates.pop_back(); // the totals row
        EXPECT_EQ(dates, c.dates);
    }
}
