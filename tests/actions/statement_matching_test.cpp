// The statement parser on single lines and fixture files, the matching on a real annual base, and
// the results file.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <wx/dir.h>
#include <wx/filename.h>

#include "actions/statement_matching.h"
#include "view/annual_fixture.h"

namespace {

// The cents a case writes in place; a text that is no digits, or none, is no amount.
std::optional<Money> CentsOrNone(const wxString& cents)
{
    long long value = 0;
    if (cents.empty() || !cents.IsNumber() || !cents.ToLongLong(&value))
        return std::nullopt;
    return Money(value);
}

const StatementLayout& Bank()
{
    return StatementLayouts().front();
}

// The rows of a statement whose heading is followed by the given lines.
StatementParse ParseLines(std::initializer_list<const char*> lines)
{
    wxArrayString all;
    all.push_back("heading");
    for (const char* line : lines)
        all.push_back(Utf8(line));
    return ParseStatement(all, Bank());
}

wxString DataFile(const char* name)
{
    return wxString(RAVELUND_TESTS_DIR) + "/actions/data/" + name;
}

TEST(StatementParser, OperationLinesByTitle)
{
    const struct {
        const char* title;
        const char* line;
        const char* date;
        const char* thirdParty;
        const char* instrument;
        const char* amount;
        bool credit;
        const char* cents;
    } cases[] = {
        {"PRELEVEMENTS/AMORTISSEMENTS DE PRETS", "05.03 05.03 PRLV SEPA SOCIETE X REF/987 1 234,56", "05.03",
         "PRLV SEPA SOCIETE X REF/987", "Direct debit", "1234,56", false, "123456"},
        {"VIREMENTS RECUS", "02.03 02.03 VIR SEPA RECU /DE JEAN DUPONT 250,00", "02.03", "DE JEAN DUPONT",
         "Transfer received", "250,00", true, "25000"},
        {"VIREMENTS RECUS", "02.03 02.03 VIR SEPA RECU JEAN 250,00", "02.03", "VIR SEPA RECU JEAN",
         "Transfer received", "250,00", true, "25000"},
        {"CHEQUES EMIS", "03.03 03.03 CHEQUE /DE MARTIN 45,00", "03.03", "MARTIN", "Check", "45,00", false, "4500"},
        {"CHEQUES EMIS", "03.03 03.03 CHEQUE 0001234 45,00", "03.03", "CHEQUE 0001234", "Check",
         "45,00", false, "4500"},
        {"RETRAITS ESPECES", "04.03 04.03 RETRAIT DAB 60,00", "04.03", "Retrait DAB", "Withdrawal", "60,00",
         false, "6000"},
        {"DEPOT CHEQUES", "06.03 06.03 REMISE /DE CLIENT 120,00", "06.03", "CLIENT", "Check deposit", "120,00", true,
         "12000"},
        {"SERVICES BANCAIRES-COTISATIONS ET FRAIS", "07.03 07.03 COMMISSION 8,00", "07.03", "COMMISSION",
         "Bank services", "8,00", false, "800"},
        {"DIVERS", "08.03 08.03 PRELEVEMENT SEPA ASSURANCE 32,10", "08.03", " ASSURANCE", "Direct debit", "32,10",
         false, "3210"},
        {"GROUPEE DE SERVICES ESPRIT LIBRE", "08.03 08.03 COTISATION ESPRIT 5,00", "08.03", "COTISATION ESPRIT",
         "Direct debit", "5,00", false, "500"},
        {"DIVERS", "09.03 09.03 PRLV REMBOURST MUTUELLE 19,90", "09.03", "PRLV REMBOURST MUTUELLE", "Direct debit",
         "19,90", true, "1990"},
        {"VIREMENTS EMIS", "10.03 10.03 VIRT CPTE A CPTE EMIS 300,00", "10.03", "VIRT CPTE A CPTE", "Transfer sent",
         "300,00", false, "30000"},
        {"VIREMENTS EMIS", "10.03 10.03 VIREMENT ETRANGER /BEN: ACME LTD 99,00", "10.03", "ACME LTD 99,00",
         "Transfer sent", "99,00", false, "9900"},
        {"VIREMENTS EMIS", "10.03 10.03 VIR SEPA EMIS LOYER 700,00", "10.03", "", "Transfer sent", "700,00", false,
         "70000"},
        // A number of the label that cannot open an amount is left to the label.
        {"PAIEMENTS PAR CARTE", "11.03 11.03 CARTE X1234 SHOP 0603 2,34", "11.03", "CARTE X1234 SHOP 0603",
         "Card debit", "2,34", false, "234"},
        // A number of the label before the amount is not joined to it: "0603 2,34" cannot be one amount.
        {"CHEQUES EMIS", "11.03 11.03 CHEQUE N 0603 2,34", "11.03", "CHEQUE N 0603", "Check", "2,34", false,
         "234"},
        {"CHEQUES EMIS", "11.03 11.03 CHEQUE N 06033 2,34", "11.03", "CHEQUE N 06033", "Check", "2,34", false,
         "234"},
        // The label keeps a year that ends it.
        {"PAIEMENTS PAR CARTE", "30.03 30.03 CB SNCF 2 AR 2026 45,00", "30.03", "CB SNCF 2 AR 2026", "Card debit",
         "45,00", false, "4500"},
        // Thousands apart by points, the comma the statement's decimal mark: read whole, and never
        // joined to a number of the label before them.
        {"DIVERS", "12.03 12.03 FRAIS 1.234,56", "12.03", "FRAIS", "Direct debit", "1.234,56", false, "123456"},
        {"DIVERS", "12.03 12.03 FRAIS 5 1.234,56", "12.03", "FRAIS 5", "Direct debit", "1.234,56", false, "123456"},
        {"DIVERS", "12.03 12.03 FRAIS 1.234.567,89", "12.03", "FRAIS", "Direct debit", "1.234.567,89", false,
         "123456789"},
        // Points that are no thousands: shown as written, matched with nothing.
        {"DIVERS", "12.03 12.03 FRAIS 12.34,56", "12.03", "FRAIS", "Direct debit", "12.34,56", false, ""},
    };
    for (const auto& c : cases) {
        const StatementParse parse = ParseLines({c.title, c.line});
        ASSERT_EQ(parse.rows.size(), 1u) << c.line;
        const StatementRow& row = parse.rows[0];
        EXPECT_EQ(row.dateAsWritten, c.date) << c.line;
        EXPECT_EQ(row.thirdParty, Utf8(c.thirdParty)) << c.line;
        EXPECT_EQ(row.instrument, c.instrument) << c.line;
        EXPECT_EQ(row.amountAsWritten, c.amount) << c.line;
        EXPECT_EQ(row.credit, c.credit) << c.line;
        EXPECT_EQ(row.Direction(), c.credit ? "C" : "D") << c.line;
        EXPECT_EQ(row.cents, CentsOrNone(c.cents)) << c.line;
        EXPECT_TRUE(parse.lastRow.dateAsWritten.empty()) << c.line;
    }
}

TEST(StatementParser, LinesThatAreNoOperation)
{
    // A title with blanks or in another case leaves the instrument; only real titles set it.
    const StatementParse parse = ParseLines({"VIREMENTS RECUS", " PAIEMENTS PAR CARTE", "PAIEMENTS PAR CARTE ",
                                             "Paiements par carte", "", "05.03 abcde 12,00", "05.03", "hello 12,00",
                                             "05.03 05.03 DE /DE X 1,00"});
    ASSERT_EQ(parse.rows.size(), 1u);
    EXPECT_EQ(parse.rows[0].instrument, "Transfer received");
    EXPECT_TRUE(parse.rows[0].credit);

    // The heading line is never read, even when it is a title or an operation.
    wxArrayString single;
    single.push_back("05.03 05.03 X 1,00");
    EXPECT_TRUE(ParseStatement(single, Bank()).rows.empty());
    EXPECT_TRUE(ParseLines({"05.03 05.03 X 1,00"}).rows[0].instrument.empty());
    wxArrayString titleFirst;
    titleFirst.push_back("VIREMENTS RECUS");
    titleFirst.push_back("05.03 05.03 X 1,00");
    EXPECT_TRUE(ParseStatement(titleFirst, Bank()).rows[0].instrument.empty());

    EXPECT_TRUE(IsDayMonth("45.99"));
    for (const char* text : {"5.03", "05.03 ", "05/03", "0a.03", "05.3 ", "  .03", ""})
        EXPECT_FALSE(IsDayMonth(text)) << text;
}

TEST(StatementParser, UnreadAmountsAndInstantTransfers)
{
    // No ',' or no cents: the line still comes out, its amount as written and matched with nothing.
    StatementParse parse = ParseLines({"DIVERS", "05.03 05.03 FRAIS 1234", "06.03 06.03 FRAIS 12,x4",
                                       "07.03 07.03 FRAIS"});
    ASSERT_EQ(parse.rows.size(), 3u);
    const char* const amounts[] = {"1234", "12,x4", ""};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(parse.rows[i].thirdParty, "FRAIS") << i;
        EXPECT_EQ(parse.rows[i].amountAsWritten, amounts[i]) << i;
        EXPECT_FALSE(parse.rows[i].cents) << i;
        EXPECT_EQ(parse.rows[i].instrument, "Direct debit") << i;
    }
    EXPECT_TRUE(parse.lastRow.dateAsWritten.empty());

    // The instant transfer takes its beneficiary from the next line, which yields no row itself;
    // a dated next line is an operation of its own.
    parse = ParseLines({"VIREMENTS EMIS", "13.03 13.03 VIR INSTANTANE EMIS 50,00", "14.03 14.03 /BEN PAUL 75,00",
                        "15.03 15.03 VIR INSTANTANE EMI 20,00", "ABC MARIE"});
    ASSERT_EQ(parse.rows.size(), 3u);
    EXPECT_EQ(parse.rows[0].thirdParty, "");
    EXPECT_EQ(parse.rows[0].cents, Money(5000));
    EXPECT_EQ(parse.rows[1].dateAsWritten, "14.03");
    EXPECT_EQ(parse.rows[1].cents, Money(7500));
    EXPECT_EQ(parse.rows[2].thirdParty, " MARIE");

    // Each statement starts without an instrument.
    EXPECT_TRUE(ParseLines({"05.03 05.03 X 1,00"}).rows[0].instrument.empty());
}

// Labels with commas, references before the amount and card numbers against the label, as banks
// write them.
TEST(StatementParser, CommasReferencesAndNumbersOfTheLabel)
{
    const struct {
        const char* title;
        const char* line;
        const char* thirdParty;
        const char* amount;
        const char* cents;
    } cases[] = {
        {"DIVERS", "05.03 05.03 PRLV SEPA DGFIP, IMPOT REVENUS 250,00", "PRLV SEPA DGFIP, IMPOT REVENUS", "250,00",
         "25000"},
        {"VIREMENTS RECUS", "05.03 05.03 VIR SEPA RECU /DE DUPONT, MARIE 50,00", "DE DUPONT, MARIE", "50,00", "5000"},
        {"DIVERS", "05.03 05.03 PRLV SEPA CAISSE 1,5 PCT 12,00", "PRLV SEPA CAISSE 1,5 PCT", "12,00", "1200"},
        {"VIREMENTS RECUS", "05.03 05.03 VIR SEPA RECU /DE EMPLOYEUR /REF 000123 2 345,67", "DE EMPLOYEUR /REF 000123",
         "2345,67", "234567"},
        {"DIVERS", "05.03 05.03 PRET 0458 12 345,67", "PRET 0458", "12345,67", "1234567"},
        {"PAIEMENTS PAR CARTE", "05.03 05.03 CARTE 4974XXXXXXXX1234 12,00", "CARTE 4974XXXXXXXX1234", "12,00",
         "1200"},
        {"PAIEMENTS PAR CARTE", "05.03 05.03 CARTE 4974XXXXXXXX1234 1 012,00", "CARTE 4974XXXXXXXX1234",
         "1012,00", "101200"},
        // A number that may open a group before one that may: both readings stay possible.
        {"DIVERS", "05.03 05.03 REF 123 2 345,67", "REF", "123 2 345,67", ""},
        {"DIVERS", "05.03 05.03 X 0458 3 45 6 123,40", "X", "0458 3 45 6 123,40", ""},
        // A comma of the label after which no amount can be read: shown as written.
        {"DIVERS", "05.03 05.03 FRAIS 12, RETENUE", "FRAIS", "12, RETENUE", ""},
    };
    for (const auto& c : cases) {
        const StatementParse parse = ParseLines({c.title, c.line});
        ASSERT_EQ(parse.rows.size(), 1u) << c.line;
        EXPECT_EQ(parse.rows[0].thirdParty, c.thirdParty) << c.line;
        EXPECT_EQ(parse.rows[0].amountAsWritten, c.amount) << c.line;
        EXPECT_EQ(parse.rows[0].cents, CentsOrNone(c.cents)) << c.line;
    }
}

TEST(StatementFile, FixturesInBothEncodingsReadAlike)
{
    for (const char* name : {"statements/statement_utf8.txt", "statements/statement_cp1252.txt"}) {
        wxArrayString lines;
        ASSERT_TRUE(ReadStatementFile(DataFile(name), lines)) << name;
        EXPECT_EQ(lines[0], Utf8("Relev\xC3\xA9 de compte")) << name;
        const StatementParse parse = ParseStatement(lines, Bank());
        ASSERT_EQ(parse.rows.size(), 3u) << name;
        EXPECT_EQ(parse.rows[0].thirdParty, Utf8("DE SOCI\xC3\x89T\xC3\x89 G\xC3\x89N\xC3\x89RALE /MOTIF LOYER"));
        EXPECT_EQ(parse.rows[0].cents, Money(150000));
        EXPECT_EQ(parse.rows[1].instrument, "Card debit");
        EXPECT_EQ(parse.rows[2].cents, Money(123456));
    }
    wxArrayString lines;
    EXPECT_FALSE(ReadStatementFile(DataFile("statements/missing.txt"), lines));
    EXPECT_EQ(SplitStatementText("a\r\nb\rc\n\nd").size(), 5u);
}

TEST(StatementFile, MalformedSamplesParseWithoutHarm)
{
    wxDir dir(DataFile("malformed_statements"));
    ASSERT_TRUE(dir.IsOpened());
    wxString name;
    int files = 0;
    for (bool more = dir.GetFirst(&name, "*.txt", wxDIR_FILES); more; more = dir.GetNext(&name)) {
        ++files;
        wxArrayString lines;
        ReadStatementFile(DataFile("malformed_statements/") + name, lines);
        const StatementParse parse = ParseStatement(lines, Bank());
        for (const StatementRow& row : parse.rows)
            EXPECT_TRUE(IsDayMonth(row.dateAsWritten)) << name;
    }
    EXPECT_GT(files, 0);
}

class StatementMatchingTest : public AnnualBaseTest {
protected:
    void SetUp() override
    {
        AnnualBaseTest::SetUp();
        AddAccount("Compte d'Anne", "Checking");
        AddAccount("Autre", "Checking");
    }

    wxString Mark(long long ordinal)
    {
        wxSQLite3Statement query = base_.PrepareStatement("SELECT Rapprochement FROM Mouvements WHERE Ordinal = ?");
        query.Bind(1, wxLongLong(ordinal));
        wxSQLite3ResultSet rows = query.ExecuteQuery();
        return rows.NextRow() ? rows.GetAsString(0) : wxString("?");
    }

    // The marks the base holds for these ordinals, in their order.
    std::vector<wxString> Marks(std::initializer_list<long long> ordinals)
    {
        std::vector<wxString> marks;
        for (const long long ordinal : ordinals)
            marks.push_back(Mark(ordinal));
        return marks;
    }

    static std::vector<wxString> MarksOf(const std::vector<StatementRow>& rows)
    {
        std::vector<wxString> marks;
        for (const StatementRow& row : rows)
            marks.push_back(row.mark);
        return marks;
    }

    static StatementRow Row(const char* date, const char* cents, bool credit = false)
    {
        StatementRow row;
        row.dateAsWritten = date;
        row.cents = CentsOrNone(cents);
        row.credit = credit;
        return row;
    }
};

TEST_F(StatementMatchingTest, DayBeforeToDayAfterInTheMonth)
{
    const wxString anne = "Compte d'Anne";
    InsertMovements(base_, {Movement(1, anne, "2026-03-00", "D", 100), Movement(2, anne, "2026-03-02", "D", 200),
                            Movement(3, anne, "2026-03-03", "D", 300), Movement(4, anne, "2026-03-30", "D", 400),
                            Movement(5, anne, "2026-04-01", "D", 500), Movement(6, anne, "2026-03-15", "C", 600, "R-15-Mars"),
                            Movement(7, anne, "2026-03-15", "D", 600, "r"), Movement(8, "Autre", "2026-03-15", "D", 700)});
    const struct {
        const char* date;
        const char* cents;
        bool credit;
        const char* mark;
    } cases[] = {
        {"01.03", "100", false, "r"},  // bound day 00
        {"01.03", "200", false, "r"},  // bound day 02
        {"01.03", "300", false, ""},   // two days later
        {"31.03", "400", false, "r"},  // bound day 30
        {"31.03", "500", false, ""},   // the next month's first day is out
        {"15.03", "600", true, "r"},   // matched, but a validated row keeps its mark
        {"15.03", "600", false, "r"},  // already 'r': shown, not written
        {"15.03", "700", false, ""},   // another account's row
        {"15.03", "60 0", false, ""},  // cents that are no digits match nothing
    };
    std::vector<StatementRow> rows;
    for (const auto& c : cases)
        rows.push_back(Row(c.date, c.cents, c.credit));
    try {
        MatchStatementRows(base_, anne, 2026, 2026, 1, rows);
    } catch (const wxSQLite3Exception& e) {
        FAIL() << e.GetMessage();
    }
    for (size_t i = 0; i < rows.size(); ++i)
        EXPECT_EQ(rows[i].mark, cases[i].mark) << cases[i].date << " " << cases[i].cents;
    EXPECT_EQ(Marks({1, 2, 3, 4, 5, 6, 7, 8}),
              (std::vector<wxString>{"r", "r", "", "r", "", "R-15-Mars", "r", ""}));
}

// A day written with a blank still reads; a month not written in two digits never matched a date.
TEST_F(StatementMatchingTest, DayAndMonthAsTheStatementWritesThem)
{
    const wxString anne = "Compte d'Anne";
    InsertMovements(base_, {Movement(1, anne, "2026-03-05", "D", 100), Movement(2, anne, "2026-03-05", "D", 200),
                            Movement(3, anne, "2026-03-05", "D", 300), Movement(4, anne, "2026-12-31", "D", 400)});
    std::vector<StatementRow> rows = {Row(" 5.03", "100"), Row("05. 3", "200"), Row("05.+3", "300"),
                                      Row("30.12", "400")};
    MatchStatementRows(base_, anne, 2026, 2026, 1, rows);
    const std::vector<wxString> expected = {"r", "", "", "r"};
    EXPECT_EQ(MarksOf(rows), expected);
    EXPECT_EQ(Marks({1, 2, 3, 4}), expected);
}

TEST_F(StatementMatchingTest, OneTransactionAnswersOneLine)
{
    const wxString anne = "Compte d'Anne";
    InsertMovements(base_, {Movement(1, anne, "2026-03-05", "D", 1250), Movement(2, anne, "2026-03-05", "D", 1250),
                            Movement(3, anne, "2026-03-06", "D", 990)});
    std::vector<StatementRow> rows = {Row("05.03", "1250"), Row("05.03", "1250"), Row("06.03", "990"),
                                      Row("06.03", "990")};
    MatchStatementRows(base_, anne, 2026, 2026, 1, rows);
    EXPECT_EQ(MarksOf(rows), (std::vector<wxString>{"r", "r", "r", ""}));
    EXPECT_EQ(Marks({1, 2, 3}), (std::vector<wxString>{"r", "r", "r"}));
}

TEST_F(StatementMatchingTest, InjectionLineMarksNothing)
{
    InsertMovements(base_, {Movement(1, "Autre", "2025-01-01", "D", 1234), Movement(2, "Autre", "2026-03-05", "D", 1234)});
    StatementParse parse = ParseLines({"PAIEMENTS PAR CARTE", "05.03 05.03 CARTE 12,34'OR'1'='1"});
    ASSERT_EQ(parse.rows.size(), 1u);
    MatchStatementRows(base_, "Compte d'Anne", 2026, 2026, 1, parse.rows);
    EXPECT_EQ(parse.rows[0].mark, "");
    EXPECT_EQ(Mark(1), "");
    EXPECT_EQ(Mark(2), "");
}

TEST_F(StatementMatchingTest, FiscalExerciseYears)
{
    const wxString anne = "Compte d'Anne";
    InsertMovements(base_, {Movement(1, anne, "2023-10-05", "D", 100), Movement(2, anne, "2024-03-05", "D", 200),
                            Movement(3, anne, "2024-10-06", "D", 300)});
    std::vector<StatementRow> rows = {Row("05.10", "100"), Row("05.03", "200"), Row("06.10", "300")};
    MatchStatementRows(base_, anne, 2023, 2024, 9, rows);
    EXPECT_EQ(rows[0].mark, "r");
    EXPECT_EQ(rows[1].mark, "r");
    EXPECT_EQ(rows[2].mark, "");
    EXPECT_EQ(StatementYear(2024, 2024, 1, 12), 2024);
    EXPECT_EQ(StatementYear(2023, 2024, 9, 8), 2024);
    EXPECT_EQ(StatementYear(2023, 2024, 9, 9), 2023);
    EXPECT_EQ(StatementYear(0, 0, 1, 1), 0);
}

TEST_F(StatementMatchingTest, AFailedRunWritesNothing)
{
    const wxString anne = "Compte d'Anne";
    InsertMovements(base_, {Movement(1, anne, "2026-03-05", "D", 100), Movement(2, anne, "2026-03-06", "D", 200)});
    // The second update fails: the first one must not stay.
    base_.ExecuteUpdate("CREATE TRIGGER refuse BEFORE UPDATE ON Mouvements WHEN old.Ordinal = 2 "
                        "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    std::vector<StatementRow> rows = {Row("05.03", "100"), Row("06.03", "200")};
    EXPECT_THROW(MatchStatementRows(base_, anne, 2026, 2026, 1, rows), wxSQLite3Exception);
    EXPECT_EQ(Mark(1), "");
    EXPECT_EQ(rows[0].mark, "");
}

TEST(StatementResults, LinesAndAppending)
{
    const struct {
        std::vector<const char*> cells;
        const char* line;
    } cases[] = {
        {{"05.03", "SHOP", "Card debit", "12,50", "", "r"}, "05.03;SHOP;Card debit;12,50;;r"},
        {{"", "", "", "", "", ""}, ";;;;;"},
        {{"05.03", "=HYPERLINK(1)", "", "", "", ""}, "05.03;'=HYPERLINK(1);;;;"},
        {{"05.03", "-2+3", "+x", "", "", ""}, "05.03;'-2+3;'+x;;;"},
        // Every cell comes from the bank's file: amounts and dates too.
        {{"05.03", "X", "", "=10+10,00", "", ""}, "05.03;X;;'=10+10,00;;"},
        // A plain amount stays a number for the spreadsheet; a text that only starts like one does not.
        {{"-1.03", "X", "", "", "@1", ""}, "-1.03;X;;;'@1;"},
        {{"05.03", "SHOP", "", "-12,50", "-1 234,50", ""}, "05.03;SHOP;;-12,50;-1 234,50;"},
        {{"05.03", "-12,50 refund", "", "-12,50=", "", ""}, "05.03;'-12,50 refund;;'-12,50=;;"},
        {{"\t05.03", "\rX", "", "", "", ""}, "'\t05.03;\"'\rX\";;;;"},
        {{"05.03", "@A;B", "", "", "", ""}, "05.03;\"'@A;B\";;;;"},
        {{"05.03", "say \"hi\"", "a\nb", "", "", ""}, "05.03;\"say \"\"hi\"\"\";\"a\nb\";;;"},
    };
    for (const auto& c : cases) {
        wxArrayString cells;
        for (const char* cell : c.cells)
            cells.push_back(cell);
        EXPECT_EQ(ResultsLine(cells), c.line);
    }

    TempFolder folder;
    const wxString path = StatementResultsPath(folder.Path(), "2026");
    ASSERT_TRUE(wxFileName::Mkdir(folder.Path() + "ExcelDir"));
    EXPECT_EQ(path, folder.Path() + "ExcelDir/Rapprochement-2026.csv");
    wxArrayString row;
    for (const char* cell : {"05.03", "Caf\xC3\xA9", "Card debit", "12,50", "", "r"})
        row.push_back(Utf8(cell));
    ASSERT_TRUE(AppendStatementResults(path, {row}));
    const std::string once = "Date;Tiers;Instrument;Debit;Credit;Rap\r\n05.03;Caf\xC3\xA9;Card debit;12,50;;r\r\n";
    EXPECT_EQ(ReadFileBytes(path), once);
    ASSERT_TRUE(AppendStatementResults(path, {row}));
    EXPECT_EQ(ReadFileBytes(path), once + once);

    // Kept lines keep their ends; a Windows-1252 file comes back as UTF-8.
    ASSERT_TRUE(WriteFileBytes(path, "old\ncaf\xE9"));
    ASSERT_TRUE(AppendStatementResults(path, {}));
    EXPECT_EQ(ReadFileBytes(path), "old\ncaf\xC3\xA9\r\nDate;Tiers;Instrument;Debit;Credit;Rap\r\n");

    // A FIFO at the name is opened without waiting, never read, and replaced by the file.
    ASSERT_EQ(::unlink(path.fn_str()), 0);
    ASSERT_EQ(::mkfifo(path.fn_str(), 0600), 0);
    ASSERT_TRUE(AppendStatementResults(path, {row}));
    EXPECT_EQ(ReadFileBytes(path), once);

    // No ExcelDir: the write fails and says so.
    EXPECT_FALSE(AppendStatementResults(StatementResultsPath(folder.Path() + "nowhere/", "2026"), {row}));
}

} // namespace

// A number that ends the label is not joined to the amount; where the blanks could be read either
// way the line is left unmatched rather than guessed.
TEST_F(StatementMatchingTest, ANumberOfTheLabelIsNotJoinedToTheAmount)
{
    const wxString anne = "Compte d'Anne";
    InsertMovements(base_, {Movement(1, anne, "2026-03-05", "D", 1250), Movement(2, anne, "2026-03-05", "D", 31250),
                            Movement(3, anne, "2026-03-06", "D", 12340), Movement(4, anne, "2026-03-06", "D", 612340),
                            Movement(5, anne, "2026-03-07", "D", 123456), Movement(6, anne, "2026-03-08", "D", 98000)});
    const struct {
        const char* line;
        const char* amount;
        const char* cents; // "" when left unmatched
        const char* mark;
    } cases[] = {
        {"05.03 05.03 ABONNEMENT MOIS 3 12,50", "12,50", "1250", "r"},
        // "45" cannot open an amount here; what follows it reads as 6 123,40 or as 123,40: shown,
        // matched with nothing.
        {"06.03 06.03 ABONNEMENT 3 45 6 123,40", "3 45 6 123,40", "", ""},
        // Thousands as the statement writes them stay one amount.
        {"07.03 07.03 LOYER 1 234,56", "1234,56", "123456", "r"},
        {"08.03 08.03 LOYER 980,00", "980,00", "98000", "r"},
    };
    for (const auto& c : cases) {
        const StatementParse parse = ParseLines({"DIVERS", c.line});
        ASSERT_EQ(parse.rows.size(), 1u) << c.line;
        std::vector<StatementRow> rows = parse.rows;
        EXPECT_EQ(rows[0].amountAsWritten, c.amount) << c.line;
        EXPECT_EQ(rows[0].cents, CentsOrNone(c.cents)) << c.line;
        MatchStatementRows(base_, anne, 2026, 2026, 1, rows);
        EXPECT_EQ(rows[0].mark, c.mark) << c.line;
    }
    EXPECT_EQ(Marks({1, 2, 3, 4, 5}), (std::vector<wxString>{"r", "", "", "", "r"}));
}

// Amounts in thousands after labels ending in letters, in digits and in a label number; '0,5' is
// no amount.
TEST(StatementParser, AmountsInThousandsAreReadWhole)
{
    const struct {
        const char* title;
        const char* line;
        const char* amount;
        const char* cents; // "" when left unmatched
    } cases[] = {
        {"DIVERS", "05.03 05.03 PRLV SEPA SOCIETE X 100 000,00", "100000,00", "10000000"},
        {"DIVERS", "05.03 05.03 PRLV SEPA SOCIETE X 123 456,78", "123456,78", "12345678"},
        {"DIVERS", "05.03 05.03 PRLV SEPA SOCIETE X 1 234 567,89", "1234567,89", "123456789"},
        {"PAIEMENTS PAR CARTE", "05.03 05.03 FACTURE CARTE GARAGE 12 345,67", "12345,67", "1234567"},
        // Written in thousands, whatever word comes before.
        {"DIVERS", "05.03 05.03 LOYER 12 750,00", "12750,00", "1275000"},
        {"DIVERS", "05.03 05.03 LOYER 1234567,89", "1234567,89", "123456789"},
        // No-break spaces between thousands, as a converted statement may keep them.
        {"DIVERS", "05.03 05.03 PRLV SEPA SOCIETE X 1\xC2\xA0" "234\xE2\x80\xAF" "567,89", "1234567,89", "123456789"},
        // Digits against the label's '/' or letter are the label's.
        {"DIVERS", "05.03 05.03 PRLV REF/987 123 456,78", "123456,78", "12345678"},
        {"DIVERS", "05.03 05.03 PRLV N12 345,67", "345,67", "34567"},
        // A label number that cannot open an amount: the rest reads one way only, or none.
        {"DIVERS", "05.03 05.03 PRET 0458 12 345,67", "12345,67", "1234567"},
        {"DIVERS", "05.03 05.03 SALAIRE /REF 000123 2 345,67", "2345,67", "234567"},
        {"DIVERS", "05.03 05.03 ASSURANCE MOIS 3 12 000,00", "12000,00", "1200000"},
        {"DIVERS", "05.03 05.03 PRET 2024 000,00", "2024 000,00", ""},
        // Cents are two digits; an amount does not start with 0.
        {"PAIEMENTS PAR CARTE", "05.03 05.03 CAFE 0,5", "0,5", ""},
        {"PAIEMENTS PAR CARTE", "05.03 05.03 CAFE 0,50", "0,50", "050"},
        {"PAIEMENTS PAR CARTE", "05.03 05.03 CAFE 0,505", "0,505", ""},
        {"PAIEMENTS PAR CARTE", "05.03 05.03 CAFE 012,50", "012,50", ""},
        {"PAIEMENTS PAR CARTE", "05.03 05.03 CAFE 000 000,00", "000 000,00", ""},
    };
    for (const auto& c : cases) {
        const StatementParse parse = ParseLines({c.title, c.line});
        ASSERT_EQ(parse.rows.size(), 1u) << c.line;
        EXPECT_EQ(parse.rows[0].amountAsWritten, c.amount) << c.line;
        EXPECT_EQ(parse.rows[0].cents, CentsOrNone(c.cents)) << c.line;
    }
}

// A statement of large amounts, two-date lines and a card section, read and matched on a base; a
// recorded 0,00 is never ticked by a large amount.
TEST_F(StatementMatchingTest, LargeAmountsAndTwoDateLinesFromAFile)
{
    wxArrayString lines;
    ASSERT_TRUE(ReadStatementFile(DataFile("statements/large_amounts_two_dates.txt"), lines));
    StatementParse parse = ParseStatement(lines, Bank());
    const struct {
        const char* date;
        const char* thirdParty;
        const char* instrument;
        const char* amount;
        const char* cents;
        bool credit;
        const char* mark;
    } expected[] = {
        {"05.03", "PRLV SEPA SOCIETE X", "Direct debit", "100000,00", "10000000", false, "r"},
        {"06.03", "PRLV SEPA SOCIETE X", "Direct debit", "123456,78", "12345678", false, "r"},
        {"07.03", "PRLV SEPA SOCIETE X", "Direct debit", "1234567,89", "123456789", false, "r"},
        {"08.03", "PRLV SEPA ASSURANCE REF/2024", "Direct debit", "12345,67", "1234567", false, "r"},
        {"09.03", "ECHEANCE PRET 0458", "Direct debit", "123456,78", "12345678", false, ""},
        {"10.03", "PRLV SEPA ASSURANCE MOIS 3", "Direct debit", "12000,00", "1200000", false, ""},
        {"11.03", "FACTURE CARTE DU 100324 GARAGE", "Card debit", "12345,67", "1234567", false, "r"},
        {"12.03", "FACTURE CARTE DU 110324 CAFE", "Card debit", "0,5", "", false, ""},
        {"13.03", "FACTURE CARTE DU 120324 HOTEL", "Card debit", "1050000,00", "105000000", false, "r"},
        {"14.03", "DE EMPLOYEUR SA", "Transfer received", "3250,00", "325000", true, "r"},
    };
    const wxString anne = "Compte d'Anne";
    InsertMovements(base_, {Movement(1, anne, "2026-03-05", "D", 0), Movement(2, anne, "2026-03-05", "D", 10000000),
                            Movement(3, anne, "2026-03-06", "D", 12345678), Movement(4, anne, "2026-03-07", "D", 123456789),
                            Movement(5, anne, "2026-03-08", "D", 1234567), Movement(6, anne, "2026-03-09", "D", 45678),
                            Movement(7, anne, "2026-03-11", "D", 1234567), Movement(8, anne, "2026-03-12", "D", 5),
                            Movement(9, anne, "2026-03-13", "D", 105000000), Movement(10, anne, "2026-03-14", "C", 325000)});
    ASSERT_EQ(parse.rows.size(), std::size(expected));
    MatchStatementRows(base_, anne, 2026, 2026, 1, parse.rows);
    for (size_t i = 0; i < std::size(expected); ++i) {
        const StatementRow& row = parse.rows[i];
        const auto& e = expected[i];
        EXPECT_EQ(row.dateAsWritten, e.date) << i;
        EXPECT_EQ(row.thirdParty, e.thirdParty) << i;
        EXPECT_EQ(row.instrument, e.instrument) << i;
        EXPECT_EQ(row.amountAsWritten, e.amount) << i;
        EXPECT_EQ(row.cents, CentsOrNone(e.cents)) << i;
        EXPECT_EQ(row.credit, e.credit) << i;
        EXPECT_EQ(row.mark, e.mark) << i;
    }
    EXPECT_EQ(Mark(1), "") << "a recorded 0,00 stays unticked";
    EXPECT_EQ(Mark(6), "") << "456,78 is not read from 0458 123 456,78";
    EXPECT_EQ(Mark(8), "") << "0,5 is not 5 cents";
    for (long long ordinal : {2, 3, 4, 5, 7, 9, 10})
        EXPECT_EQ(Mark(ordinal), "r") << ordinal;
}

// Every operation line of a statement in real-world shapes comes out: matched, or listed unmatched.
TEST_F(StatementMatchingTest, EveryOperationLineIsMatchedOrListedUnmatched)
{
    const wxString path = DataFile("statements/real_shapes.txt");
    wxArrayString lines;
    ASSERT_TRUE(ReadStatementFile(path, lines));
    // The lines that start with two dates, counted apart from the parser.
    size_t dated = 0;
    for (const wxString& line : lines)
        if (line.length() > 11 && wxIsdigit(line[0]) && wxIsdigit(line[1]) && line[2] == '.' && wxIsdigit(line[3]) &&
            wxIsdigit(line[4]) && line[5] == ' ' && wxIsdigit(line[6]) && wxIsdigit(line[7]) && line[8] == '.' &&
            wxIsdigit(line[9]) && wxIsdigit(line[10]))
            ++dated;
    EXPECT_EQ(dated, 13u);

    const wxString anne = "Compte d'Anne";
    InsertMovements(base_, {Movement(1, anne, "2026-03-02", "C", 5000), Movement(2, anne, "2026-03-03", "C", 234567),
                            Movement(3, anne, "2026-03-05", "D", 25000), Movement(4, anne, "2026-03-06", "D", 1200),
                            Movement(5, anne, "2026-03-08", "D", 2390), Movement(6, anne, "2026-03-09", "D", 123450),
                            Movement(7, anne, "2026-03-11", "D", 7500), Movement(8, anne, "2026-03-15", "D", 350)});
    StatementParse parse = ParseStatement(lines, Bank());
    MatchStatementRows(base_, anne, 2026, 2026, 1, parse.rows);
    const struct {
        const char* date;
        const char* thirdParty;
        const char* amount;
        bool credit;
        const char* mark;
    } expected[] = {
        {"02.03", "DE DUPONT, MARIE", "50,00", true, "r"},
        {"03.03", "DE EMPLOYEUR SA /REF 000123", "2345,67", true, "r"},
        {"05.03", "PRLV SEPA DGFIP, IMPOT REVENUS", "250,00", false, "r"},
        {"06.03", "PRLV SEPA CAISSE 1,5 PCT", "12,00", false, "r"},
        {"07.03", "ECHEANCE PRET 0458", "123456,78", false, ""},
        {"08.03", "FACTURE CARTE DU 070326 4974XXXXXXXX1234", "23,90", false, "r"},
        {"09.03", "FACTURE CARTE DU 080326 LIBRAIRIE, PAPETERIE", "1234,50", false, "r"},
        {"10.03", "FACTURE CARTE DU 090326 SANS MONTANT", "", false, ""},
        {"11.03", " PAUL MARTIN", "75,00", false, "r"},
        {"12.03", "", "20,00", false, ""},
        {"13.03", "VIRT CPTE A CPTE", "300,00", false, ""},
        {"14.03", "COMMISSION N", "45 6 123,40", false, ""},
        {"15.03", "FRAIS, TENUE DE COMPTE", "3,50", false, "r"},
    };
    ASSERT_EQ(parse.rows.size(), dated);
    ASSERT_EQ(parse.rows.size(), std::size(expected));
    size_t matched = 0;
    size_t unmatched = 0;
    for (size_t i = 0; i < parse.rows.size(); ++i) {
        const StatementRow& row = parse.rows[i];
        EXPECT_EQ(row.dateAsWritten, expected[i].date) << i;
        EXPECT_EQ(row.thirdParty, expected[i].thirdParty) << i;
        EXPECT_EQ(row.amountAsWritten, expected[i].amount) << i;
        EXPECT_EQ(row.credit, expected[i].credit) << i;
        EXPECT_EQ(row.mark, expected[i].mark) << i;
        (row.mark == "r" ? matched : unmatched) += 1;
    }
    EXPECT_EQ(matched, 8u);
    EXPECT_EQ(matched + unmatched, dated);
    for (long long ordinal = 1; ordinal <= 8; ++ordinal)
        EXPECT_EQ(Mark(ordinal), "r") << ordinal;
}

// A file far beyond a statement, or with a line no statement has, is refused before it is parsed;
// a FIFO or a folder chosen as the statement is not read, and never waited on.
TEST(StatementFile, LargeFilesAndLinesAreRefused)
{
    TempFolder folder;
    const std::string line = "05.03 05.03 PRLV SEPA SOCIETE X 12,50\n";
    std::string large = "Releve\n";
    while (large.size() <= kLargestStatementBytes)
        large += line;
    const struct {
        const char* name;
        std::string bytes;
        StatementFileRead read;
    } cases[] = {
        {"large.txt", large, StatementFileRead::TooLarge},
        {"fits.txt", large.substr(0, kLargestStatementBytes - kLargestStatementBytes % line.size()),
         StatementFileRead::Read},
        {"long_line.txt", "Releve\n05.03 05.03 X " + std::string(kLongestStatementLine, 'A') + " 1,00\n",
         StatementFileRead::TooLarge},
        {"long_enough.txt", "Releve\n05.03 05.03 X " + std::string(kLongestStatementLine - 22, 'A') + " 1,00\n",
         StatementFileRead::Read},
    };
    for (const auto& c : cases) {
        const wxString path = folder.File(c.name);
        ASSERT_TRUE(WriteFileBytes(path, c.bytes));
        wxArrayString lines;
        EXPECT_EQ(ReadStatementLines(path, lines), c.read) << c.name;
        EXPECT_EQ(lines.empty(), c.read != StatementFileRead::Read) << c.name;
    }
    const wxString fifo = folder.File("statement.fifo");
    ASSERT_EQ(::mkfifo(fifo.fn_str(), 0600), 0);
    wxArrayString lines;
    EXPECT_EQ(ReadStatementLines(fifo, lines), StatementFileRead::Unreadable);
    EXPECT_EQ(ReadStatementLines(folder.Path(), lines), StatementFileRead::Unreadable);
}

// A line that keeps its columns ends its label at a run of blanks or a tab: a short number ending
// the label is not glued to the amount; thousands are single blanks, no-break or not; a decimal
// number of the label leaves the amount readable.
TEST(StatementParser, ColumnsAndNumbersOfTheLabel)
{
    const struct {
        const char* title;
        const char* line;
        const char* thirdParty;
        const char* amount;
        const char* cents; // "" when left unmatched
    } cases[] = {
        {"PAIEMENTS PAR CARTE", "07.03 07.03 CB BOULANGERIE PARIS 11          100,00", "CB BOULANGERIE PARIS 11",
         "100,00", "10000"},
        {"DIVERS", "05.03 05.03 PRLV SEPA LOYER 3      150,00", "PRLV SEPA LOYER 3", "150,00", "15000"},
        {"PAIEMENTS PAR CARTE", "08.03 08.03 CB FNAC 2                1 234,56", "CB FNAC 2", "1234,56", "123456"},
        {"PAIEMENTS PAR CARTE", "08.03 08.03 CB FNAC 2\t1 234,56", "CB FNAC 2", "1234,56", "123456"},
        {"PAIEMENTS PAR CARTE", "08.03 08.03 CB FNAC 2\t   \xC2\xA0 1 234,56", "CB FNAC 2", "1234,56", "123456"},
        {"PAIEMENTS PAR CARTE", "08.03 08.03 CB GARAGE 7   1\xC2\xA0" "050,00", "CB GARAGE 7", "1050,00", "105000"},
        {"PAIEMENTS PAR CARTE", "08.03 08.03 CB GARAGE 7   1\xE2\x80\xAF" "050,00  ", "CB GARAGE 7", "1050,00",
         "105000"},
        // A run of blanks inside the label is the label's; the last one ends it.
        {"DIVERS", "06.03 06.03 PRLV SEPA  EDF  CLIENT 2     78,40", "PRLV SEPA  EDF  CLIENT 2", "78,40", "7840"},
        // Two blanks are no thousands mark: what stands after them is the amount.
        {"DIVERS", "06.03 06.03 LOYER 1  234,56", "LOYER 1", "234,56", "23456"},
        // In columns, the field after the last run is one amount or none.
        {"DIVERS", "06.03 06.03 LOYER      12 34,56", "LOYER", "12 34,56", ""},
        {"DIVERS", "06.03 06.03 LOYER      0,5", "LOYER", "0,5", ""},
        // A decimal number of the label, with single blanks.
        {"SERVICES BANCAIRES-COTISATIONS ET FRAIS", "11.03 11.03 FRAIS TENUE 2,0 13,00", "FRAIS TENUE 2,0", "13,00",
         "1300"},
        {"DIVERS", "11.03 11.03 PRLV CAISSE 1,5 1 013,00", "PRLV CAISSE 1,5", "1013,00", "101300"},
        // With single blanks a short number before the amount still reads as its thousands.
        {"PAIEMENTS PAR CARTE", "07.03 07.03 CB BOULANGERIE PARIS 11 100,00", "CB BOULANGERIE PARIS", "11100,00",
         "1110000"},
    };
    for (const auto& c : cases) {
        const StatementParse parse = ParseLines({c.title, c.line});
        ASSERT_EQ(parse.rows.size(), 1u) << c.line;
        EXPECT_TRUE(parse.unplaced.empty()) << c.line;
        EXPECT_EQ(parse.rows[0].thirdParty, Utf8(c.thirdParty)) << c.line;
        EXPECT_EQ(parse.rows[0].amountAsWritten, c.amount) << c.line;
        EXPECT_EQ(parse.rows[0].cents, CentsOrNone(c.cents)) << c.line;
    }
}

// A statement whose text keeps its columns, as a bank's text export and a converted PDF give it:
// every operation line is a row with its amount, matched against the account, or listed.
TEST_F(StatementMatchingTest, AStatementInColumnsIsReadWhole)
{
    wxArrayString lines;
    ASSERT_TRUE(ReadStatementFile(DataFile("statements/columns_layout_kept.txt"), lines));
    StatementParse parse = ParseStatement(lines, Bank());
    const struct {
        const char* date;
        const char* thirdParty;
        const char* amount;
        const char* cents;
        bool credit;
        const char* mark;
    } expected[] = {
        {"02.03", "DE DUPONT MARIE", "250,00", "25000", true, "r"},
        {"03.03", "DE EMPLOYEUR SA", "2345,67", "234567", true, "r"},
        {"05.03", "PRLV SEPA LOYER 3", "150,00", "15000", false, "r"},
        {"06.03", "PRLV SEPA  EDF  CLIENT 2", "78,40", "7840", false, "r"},
        {"07.03", "CB BOULANGERIE PARIS 11", "100,00", "10000", false, "r"},
        {"08.03", "CB FNAC 2", "1234,56", "123456", false, "r"},
        {"09.03", "CB PHARMACIE 12", "12,00", "1200", false, "r"},
        {"10.03", "CB LIBRAIRIE 9", "45,90", "4590", false, "r"},
        {"14.03", "CB GARAGE 7", "1050,00", "105000", false, "r"},
        {"15.03", "CB CAFE DES ARTS", "3,50", "350", false, ""},
        {"16.03", "CB SANS MONTANT", "", "", false, ""},
        {"11.03", "FRAIS TENUE 2,0", "13,00", "1300", false, "r"},
        {"12.03", "COMMISSION INTERVENTION 1", "8,00", "800", false, "r"},
    };
    const wxString anne = "Compte d'Anne";
    // The recorded rows, worked out from the statement by hand; the café's 3,50 was never recorded.
    InsertMovements(base_, {Movement(1, anne, "2026-03-02", "C", 25000), Movement(2, anne, "2026-03-03", "C", 234567),
                            Movement(3, anne, "2026-03-05", "D", 15000), Movement(4, anne, "2026-03-06", "D", 7840),
                            Movement(5, anne, "2026-03-07", "D", 10000), Movement(6, anne, "2026-03-08", "D", 123456),
                            Movement(7, anne, "2026-03-09", "D", 1200), Movement(8, anne, "2026-03-10", "D", 4590),
                            Movement(9, anne, "2026-03-14", "D", 105000), Movement(10, anne, "2026-03-11", "D", 1300),
                            Movement(11, anne, "2026-03-12", "D", 800)});
    MatchStatementRows(base_, anne, 2026, 2026, 1, parse.rows);
    ASSERT_EQ(parse.rows.size(), std::size(expected));
    for (size_t i = 0; i < std::size(expected); ++i) {
        const StatementRow& row = parse.rows[i];
        EXPECT_EQ(row.dateAsWritten, expected[i].date) << i;
        EXPECT_EQ(row.thirdParty, expected[i].thirdParty) << i;
        EXPECT_EQ(row.amountAsWritten, expected[i].amount) << i;
        EXPECT_EQ(row.cents, CentsOrNone(expected[i].cents)) << i;
        EXPECT_EQ(row.credit, expected[i].credit) << i;
        EXPECT_EQ(row.mark, expected[i].mark) << i;
    }
    for (long long ordinal = 1; ordinal <= 11; ++ordinal)
        EXPECT_EQ(Mark(ordinal), "r") << ordinal;
    EXPECT_TRUE(parse.unplaced.empty());
    EXPECT_EQ(StatementReadingMessage(parse, "releve.txt"), "");
}

// Lines that start with a date the layout cannot place (one date, a date with its year, a slashed
// date) are told, naming each; a statement with no operation says so.
TEST(StatementParser, LinesItCannotPlaceAreTold)
{
    wxArrayString lines;
    ASSERT_TRUE(ReadStatementFile(DataFile("statements/dates_of_other_forms.txt"), lines));
    const StatementParse parse = ParseStatement(lines, Bank());
    ASSERT_EQ(parse.rows.size(), 1u);
    EXPECT_EQ(parse.rows[0].thirdParty, "CB FNAC");
    EXPECT_EQ(parse.rows[0].cents, Money(2000));
    EXPECT_EQ(StatementReadingMessage(parse, "/home/anne/releve.txt"),
              "Lines of /home/anne/releve.txt that could not be placed: 3. An operation line starts with its date and "
              "its value date, written DD.MM DD.MM.\n\n"
              "Line 3: 06.03 CB BOULANGERIE 12,00\n"
              "Line 4: 06.03.26 06.03.26 CB GARAGE 45,00\n"
              "Line 5: 07/03 07/03 CB PHARMACIE 9,90");

    const struct {
        std::vector<const char*> lines;
        const char* told;
    } cases[] = {
        {{"DIVERS", "VIR RECU 12,00"},
         "No operation was found in s.txt. An operation line starts with its date and its value date, written DD.MM "
         "DD.MM."},
        {{"05.03"}, "Lines of s.txt that could not be placed: 1. An operation line starts with its date and its value "
                    "date, written DD.MM DD.MM.\n\nLine 2: 05.03"},
        {{"05.03 05.03 A 1,00", "5 PCT 2,00", "12,00 C", "2026 RELEVE"}, ""},
    };
    for (const auto& c : cases) {
        wxArrayString all;
        all.push_back("heading");
        for (const char* line : c.lines)
            all.push_back(line);
        EXPECT_EQ(StatementReadingMessage(ParseStatement(all, Bank()), "s.txt"), c.told) << c.lines[0];
    }
    // Past twelve lines the rest are counted, and a long line is cut.
    wxArrayString many;
    many.push_back("heading");
    for (int k = 0; k < 14; ++k)
        many.push_back("06/03 " + wxString('X', 80));
    const wxString told = StatementReadingMessage(ParseStatement(many, Bank()), "s.txt");
    EXPECT_TRUE(told.EndsWith("\nLine 13: 06/03 " + wxString('X', 64) + wxString::FromUTF8("\u2026") + "\nAnd 2 more."))
        << told;
}

// Statements in the shapes banks and a converter keeping the page's layout write them: the two
// dates apart by several blanks, the amount beside a running balance, in Debit and Credit columns
// named by a heading in French or English, a signed amount, comma or point decimals, thousands
// apart by blanks, no-break spaces, points or commas. Each operation line is read right, or told
// when which of its amounts is the operation's cannot be known.
TEST(StatementParser, ShapesOfStatementsInColumns)
{
    struct Row {
        const char* date;
        const char* thirdParty;
        const char* amount;
        long long cents;
        bool credit;
    };
    const struct {
        const char* file;
        std::vector<Row> rows;
        std::vector<int> told; // the file lines told, from 1
    } cases[] = {
        {"statements/layout_debit_credit_balance_fr.txt",
         {{"28.03", "CB CARREFOUR CITY", "12,34", 1234, false},
          {"29.03", "VIR SEPA SALAIRE", "2000,00", 200000, true},
          {"30.03", "CB SNCF 2 AR 2026", "45,00", 4500, false},
          {"31.03", "REMISE CHEQUE 0458", "1234,56", 123456, true},
          {"31.03", "FRAIS TENUE 2,0", "13,00", 1300, false}},
         {}},
        {"statements/layout_debit_credit_balance_en.txt",
         {{"02.03", "CARD TESCO STORES 4021", "23.50", 2350, false},
          {"03.03", "TRANSFER FROM J SMITH", "1250.00", 125000, true},
          {"04.03", "RENT MARCH", "3281.50", 328150, false},
          {"05.03", "CARD CAFE", "4.20", 420, false}},
         {}},
        // No heading: the balance column is the one whose changes are the other amounts, and its
        // change says a credit under a card title.
        {"statements/layout_amount_balance_no_heading.txt",
         {{"02.03", "CB BOULANGERIE", "12,50", 1250, false},
          {"03.03", "VIR SEPA SALAIRE", "2000,00", 200000, true},
          {"04.03", "CB FNAC", "1234,56", 123456, false}},
         {}},
        {"statements/layout_debit_credit.txt",
         {{"06.03", "PRLV SEPA EDF", "78,40", 7840, false}, {"07.03", "DUPONT", "250,00", 25000, true}},
         {}},
        {"statements/layout_signed_amount.txt",
         {{"08.03", "CB PHARMACIE", "9,90", 990, false}, {"09.03", "VIR SEPA RECU MARIE", "150,00", 15000, true}},
         {}},
        // Headings a bank writes besides Debit and Credit, the balance on some lines only.
        {"statements/layout_paid_out_in_some_balances_en.txt",
         {{"02.03", "CARD TESCO STORES 4021", "23.50", 2350, false},
          {"03.03", "TRANSFER FROM J SMITH", "1250.00", 125000, true},
          {"04.03", "RENT MARCH", "3281.50", 328150, false}},
         {}},
        {"statements/layout_retraits_depots_fr.txt",
         {{"02.03", "CB BOULANGERIE", "12,50", 1250, false}, {"03.03", "VIR SEPA SALAIRE", "2000,00", 200000, true}},
         {}},
        // No heading, a balance every other line or so: the sums across the lines between still show
        // the balance column; a lone amount under it is a balance without its amount, told.
        {"statements/layout_balance_on_some_lines.txt",
         {{"02.03", "CB BOULANGERIE", "12,50", 1250, false},
          {"03.03", "CB FNAC", "20,00", 2000, false},
          {"04.03", "CB PHARMACIE", "7,50", 750, false},
          {"05.03", "CB TABAC", "8,00", 800, false},
          {"05.03", "CB CAFE", "2,00", 200, false}},
         {8}},
        // Two amounts, no heading, and sums that show no balance: told, never guessed.
        {"malformed_statements/two_amounts_no_balance_column.txt", {}, {2, 3}},
    };
    for (const auto& c : cases) {
        wxArrayString lines;
        ASSERT_TRUE(ReadStatementFile(DataFile(c.file), lines)) << c.file;
        const StatementParse parse = ParseStatement(lines, Bank());
        ASSERT_EQ(parse.rows.size(), c.rows.size()) << c.file;
        for (size_t i = 0; i < c.rows.size(); ++i) {
            const StatementRow& row = parse.rows[i];
            EXPECT_EQ(row.dateAsWritten, c.rows[i].date) << c.file << " " << i;
            EXPECT_EQ(row.thirdParty, c.rows[i].thirdParty) << c.file << " " << i;
            EXPECT_EQ(row.amountAsWritten, c.rows[i].amount) << c.file << " " << i;
            EXPECT_EQ(row.cents, Money(c.rows[i].cents)) << c.file << " " << i;
            EXPECT_EQ(row.credit, c.rows[i].credit) << c.file << " " << i;
        }
        std::vector<int> told;
        for (const StatementUnplacedLine& unplaced : parse.unplaced) {
            told.push_back(unplaced.line);
            EXPECT_TRUE(unplaced.amountUnsure) << c.file;
        }
        EXPECT_EQ(told, c.told) << c.file;
    }

    // What is said of lines whose amount is unsure names them and how a statement shows it.
    wxArrayString lines;
    ASSERT_TRUE(ReadStatementFile(DataFile("malformed_statements/two_amounts_no_balance_column.txt"), lines));
    EXPECT_EQ(StatementReadingMessage(ParseStatement(lines, Bank()), "s.txt"),
              "Lines of s.txt that could not be placed: 2. Where a line ends with several amounts, a heading naming "
              "the columns (Debit, Credit, Balance) or a running balance must show which one is its amount.\n\n"
              "Line 2: " + lines[1].Left(70) + wxString::FromUTF8("\u2026") + "\nLine 3: " + lines[2].Left(70) +
                  wxString::FromUTF8("\u2026"));
}

// Lines as a converter keeping the layout writes them, one at a time: several blanks between the
// two dates are one separator, a label keeps its words, and two amounts nothing names are told.
TEST(StatementParser, DatesApartAndHeadings)
{
    const struct {
        std::vector<const char*> lines;
        const char* thirdParty; // of the last row
        const char* amount;
        size_t rows;
        size_t told;
    } cases[] = {
        {{"PAIEMENTS PAR CARTE", "28.03       28.03    CB CARREFOUR CITY                 12,34"}, "CB CARREFOUR CITY",
         "12,34", 1, 0},
        {{"PAIEMENTS PAR CARTE", "28.03\t28.03\tCB CARREFOUR CITY\t12,34"}, "CB CARREFOUR CITY", "12,34", 1, 0},
        {{"PAIEMENTS PAR CARTE", "28.03  28.03 CB SNCF 2 AR 2026 45,00"}, "CB SNCF 2 AR 2026", "45,00", 1, 0},
        // A heading's words among digits are a sentence, not a heading: two amounts are then told.
        {{"Solde au 31.03 Debit Credit", "28.03 28.03 CB X      12,34      1 987,66"}, "", "", 0, 1},
        // A date, blanks and no value date: told.
        {{"28.03       CB CARREFOUR CITY      12,34"}, "", "", 0, 1},
    };
    for (const auto& c : cases) {
        wxArrayString all;
        all.push_back("heading");
        for (const char* line : c.lines)
            all.push_back(Utf8(line));
        const StatementParse parse = ParseStatement(all, Bank());
        EXPECT_EQ(parse.rows.size(), c.rows) << c.lines.back();
        EXPECT_EQ(parse.unplaced.size(), c.told) << c.lines.back();
        if (!parse.rows.empty()) {
            EXPECT_EQ(parse.rows.back().thirdParty, c.thirdParty) << c.lines.back();
            EXPECT_EQ(parse.rows.back().amountAsWritten, c.amount) << c.lines.back();
        }
    }
}

// The columns a heading names, in the words banks write in English and French; words of a name of
// two stand one blank apart, and a line with digits is a sentence.
TEST(StatementParser, HeadingsNameTheirColumns)
{
    using Kind = StatementHeadColumn::Kind;
    const struct {
        const char* line;
        std::vector<Kind> kinds;
    } cases[] = {
        {"Date    Description   Paid out   Paid in   Balance", {Kind::Debit, Kind::Credit, Kind::Balance}},
        {"Date  Details  Money out  Money in  Balance", {Kind::Debit, Kind::Credit, Kind::Balance}},
        {"Date  Description  Withdrawals  Deposits  Balance", {Kind::Debit, Kind::Credit, Kind::Balance}},
        {"Date  Description  Debit  Credit  Amount", {Kind::Debit, Kind::Credit, Kind::Amount}},
        {"Date  Libellé  Débit  Crédit  Solde", {Kind::Debit, Kind::Credit, Kind::Balance}},
        {"DATE  LIBELLÉ  DÉBIT  CRÉDIT", {Kind::Debit, Kind::Credit}},
        {"Date Valeur Libellé Montant Solde", {Kind::Amount, Kind::Balance}},
        {"Date  Retraits  Dépôts  Solde", {Kind::Debit, Kind::Credit, Kind::Balance}},
        {"Paid      in      Balance", {}},
        {"Money in the bank", {}},
        {"Balance  Solde", {}},
        {"Solde au 31.03  Débit  Crédit", {}},
    };
    for (const auto& c : cases) {
        std::vector<Kind> kinds;
        for (const StatementHeadColumn& head : StatementHeadColumns(Utf8(c.line)))
            kinds.push_back(head.kind);
        EXPECT_EQ(kinds, c.kinds) << c.line;
    }
}

// Every line of a statement in columns is matched once the amount is the amount, never the balance.
TEST_F(StatementMatchingTest, ABalanceColumnIsNeverTheAmount)
{
    wxArrayString lines;
    ASSERT_TRUE(ReadStatementFile(DataFile("statements/layout_debit_credit_balance_fr.txt"), lines));
    StatementParse parse = ParseStatement(lines, Bank());
    const wxString anne = "Compte d'Anne";
    InsertMovements(base_, {Movement(1, anne, "2026-03-28", "D", 1234), Movement(2, anne, "2026-03-29", "C", 200000),
                            Movement(3, anne, "2026-03-30", "D", 4500), Movement(4, anne, "2026-03-31", "C", 123456),
                            Movement(5, anne, "2026-03-31", "D", 1300), Movement(6, anne, "2026-03-28", "D", 198766)});
    MatchStatementRows(base_, anne, 2026, 2026, 1, parse.rows);
    EXPECT_EQ(Marks({1, 2, 3, 4, 5, 6}), (std::vector<wxString>{"r", "r", "r", "r", "r", ""}));
}
