// The ';' exports: grids (plain and period), the Mouvements table and the account's list, byte for byte.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <wx/filename.h>
#include <wx/wxsqlite3.h>

#include "interchange/grid_export.h"
#include "interchange/table_exports.h"
#include "store/annual_schema.h"
#include "support/temp_folder.h"
#include "support/values.h"

namespace {

// Pins down the exact text of the ';' exports, line ends and quoting included. The grid and
// Mouvements tests write real files into a temporary folder and read their bytes back, while the
// month tests compare the text that MonthExportText returns and touch no disk. The fixed day, 14
// May 2026, keeps the stamp in the grid exports' names and first lines predictable, whatever the
// clock says. MainList and Request build the list and the request that the month tests pass on,
// with amounts of the request in cents and amounts of the list as shown text.
wxDateTime At(int hour, int minute, int second)
{
    return wxDateTime(14, wxDateTime::May, 2026, static_cast<wxDateTime::wxDateTime_t>(hour),
                      static_cast<wxDateTime::wxDateTime_t>(minute), static_cast<wxDateTime::wxDateTime_t>(second));
}

// The grid exporters get their folder as text that ends with the separator.
// AFailedWriteLeavesNoFile builds the same form by hand, from the path of a plain file.
wxString Folder(TempFolder& temp)
{
    return temp.Path() + wxFileName::GetPathSeparator();
}

} // namespace

TEST(GridExportTest, GridsWithoutRowsOrColumnsAndThePeriodVariant)
{
    TempFolder temp;
    // The seconds are dropped, not rounded: 9:05:59 is stamped 09h05. Without rows the titles
    // still make a line, and the last title has its ';' too.
    const GridExportResult noRows = ExportGridToCsv(Folder(temp), "Members", TextArray({"Name", "Card"}), {}, At(9, 5, 59));
    ASSERT_TRUE(noRows.ok);
    EXPECT_TRUE(noRows.path.EndsWith("Members  Document made on 2026-05-14 09h05.csv")) << noRows.path;
    EXPECT_EQ(ReadFileBytes(noRows.path), "Members  Document made on 2026-05-14 09h05\r\nName;Card;\r\n");

    // No titles and two rows without cells still give their lines: the stamp, an empty title line
    // and two empty rows, so four line ends in all.
    const GridExportResult noColumns =
        ExportGridToCsv(Folder(temp), "Empty", wxArrayString(), {wxArrayString(), wxArrayString()}, At(10, 0, 0));
    ASSERT_TRUE(noColumns.ok);
    EXPECT_EQ(ReadFileBytes(noColumns.path), "Empty  Document made on 2026-05-14 10h00\r\n\r\n\r\n\r\n");

    // The period follows the title both in the file's name and in its first line. The cell 10,00
    // goes out unquoted, since the comma separates nothing in a ';' file.
    const GridExportResult ledger = ExportPeriodGridToCsv(Folder(temp), "GL", DatePeriod::Months(2026, 1, 2026, 12),
                                                          TextArray({"Date", "Debit"}), {TextArray({"2026-03-01", "10,00"})},
                                                          At(9, 5, 12));
    ASSERT_TRUE(ledger.ok);
    EXPECT_EQ(wxFileName(ledger.path).GetFullName(), "GL 2026-01 - 2026-12  Document made on 2026-05-14 09h05.csv");
    EXPECT_EQ(ReadFileBytes(ledger.path),
              "GL 2026-01 - 2026-12  Document made on 2026-05-14 09h05\r\nDate;Debit;\r\n2026-03-01;10,00;\r\n");
}

// A FIFO at the export's name is opened without waiting, never read, and replaced by the export.
TEST(GridExportTest, AFifoAtTheNameIsReplacedWithoutWaiting)
{
    TempFolder temp;
    const wxString name = "Members  Document made on 2026-05-14 09h05";
    const wxString path = wxFileName(Folder(temp), name + ".csv").GetFullPath();
    // With wxPATH_MKDIR_FULL a folder that exists already is no error, so this holds whether or
    // not the temporary folder has been made yet.
    ASSERT_TRUE(wxFileName::Mkdir(Folder(temp), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL));
    // Nothing opens the other end of this FIFO, so an export that opened it in the ordinary
    // blocking way would hang here instead of failing an expectation.
    ASSERT_EQ(::mkfifo(path.fn_str(), 0600), 0);
    const GridExportResult result =
        ExportGridToCsv(Folder(temp), "Members", TextArray({"Name"}), {TextArray({"Anne"})}, At(9, 5, 59));
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.path, path);
    EXPECT_EQ(ReadFileBytes(path), (name + "\r\nName;\r\nAnne;\r\n").utf8_string());
}

TEST(GridExportTest, AFailedWriteLeavesNoFile)
{
    TempFolder temp;
    // A plain file stands where the folder should be, so no file can be made below it, whatever
    // rights the tests run with.
    ASSERT_TRUE(WriteFileBytes(temp.File("plain"), "x"));
    const wxString folder = temp.File("plain") + wxFileName::GetPathSeparator();
    const GridExportResult result =
        ExportPeriodGridToCsv(folder, "GL", DatePeriod::Months(2026, 1, 2026, 12), TextArray({"Date"}), {}, At(9, 5, 0));
    EXPECT_FALSE(result.ok);
    // Holds for an empty path as well as for the path of a file that could not be made.
    EXPECT_FALSE(wxFileExists(result.path));
    EXPECT_FALSE(ReplaceFileWithText(temp.File("plain") + "/inside.txt", "text"));
    // The file that stood in the way keeps its one byte: neither failed write touched it.
    EXPECT_EQ(ReadFileBytes(temp.File("plain")), "x");
}

TEST(MovementsExportTest, HeaderRowsZeroAndNullAndAnOlderFileReplaced)
{
    TempFolder temp;
    const wxString basePath = temp.File("Ravelund2026.db");
    // The function passed in gives back the English text it receives, so the base is made with
    // English terms whatever the interface language.
    ASSERT_TRUE(CreateAnnualBase(basePath, [](const wxString& english) { return english; }));
    wxSQLite3Database base;
    base.Open(basePath);
    // The first export below expects the header alone, so the table is emptied of whatever a new
    // base might hold.
    base.ExecuteUpdate("DELETE FROM Mouvements");
    ASSERT_TRUE(WriteFileBytes(temp.File("MouvementsRavelund.txt"), "old content that is longer than the new one"));

    // An empty table: the header line only.
    GridExportResult result = ExportMovements(base, temp.Path());
    ASSERT_TRUE(result.ok);
    std::string header;
    {
        // The header is read from the table itself, so columns added after the known ones need no
        // change here. The braces end the result set before the base is written to again.
        wxSQLite3ResultSet columns = base.ExecuteQuery("SELECT * FROM Mouvements");
        for (int c = 0; c < columns.GetColumnCount(); ++c)
            header += std::string(columns.GetColumnName(c)) + ";";
    }
    // rfind with position 0 can match at the start only, which makes this a test of the prefix:
    // the first eight columns are fixed by name and order.
    ASSERT_EQ(header.rfind("Ordinal;Compte;DateComptabilisation;DateOperation;Instrument;Tier;DebitCredit;Montant;", 0),
              0u);
    EXPECT_EQ(ReadFileBytes(result.path), header + "\r\n");

    wxSQLite3Statement insert = base.PrepareStatement(
        "INSERT INTO Mouvements (Ordinal, Compte, DateComptabilisation, DateOperation, Instrument, Tier, DebitCredit, "
        "Montant, Categorie, Rapprochement, Note) VALUES (?, 'Courant', '2026-03-01', '2026-03-01', 'Check', ?, 'D', ?, "
        "'Food', NULL, ?)");
    // Montant is stored in cents: 123456 is exported as 1234,56, and 0 as an empty field rather
    // than 0,00. The note x;y holds the separator and so comes out in double quotes, while the
    // empty note and the NULL Rapprochement leave nothing between their ';'.
    const struct {
        int ordinal;
        const char* tier;
        long long cents;
        const char* note;
    } rows[] = {{1, "Shop", 123456, "x;y"}, {2, "Free", 0, ""}};
    for (const auto& row : rows) {
        insert.Bind(1, row.ordinal);
        insert.Bind(2, row.tier);
        insert.Bind(3, wxLongLong(row.cents));
        insert.Bind(4, row.note);
        insert.ExecuteUpdate();
        // SQLite accepts new bindings only on a statement that is back at its start. The old
        // values stay bound after a reset, which does no harm as the next turn replaces the four
        // of them.
        insert.Reset();
    }
    result = ExportMovements(base, temp.Path());
    ASSERT_TRUE(result.ok);
    // The length of the header up to Note, the last of the eleven columns the insert fills. The
    // ';' found beyond it count the remaining columns, so these names must stay the first eleven
    // in this order.
    const size_t after = std::string("Ordinal;Compte;DateComptabilisation;DateOperation;Instrument;Tier;DebitCredit;Montant;"
                                     "Categorie;Rapprochement;Note;")
                             .size();
    // Columns past Note are NULL in these rows: one ';' each.
    size_t extra = 0;
    for (size_t i = after; i < header.size(); ++i)
        extra += header[i] == ';';
    const std::string nulls(extra, ';');
    EXPECT_EQ(ReadFileBytes(result.path), header + "\r\n" +
                                              "1;Courant;2026-03-01;2026-03-01;Check;Shop;D;1234,56;Food;;\"x;y\";" +
                                              nulls + "\r\n" + "2;Courant;2026-03-01;2026-03-01;Check;Free;D;;Food;;;" +
                                              nulls + "\r\n");
    EXPECT_NE(MovementsExportMessage("/tmp/out").Find("'/tmp/out'"), wxNOT_FOUND);
}

namespace {

// The account view's twelve columns.
PrintTable MainList(std::vector<std::vector<wxString>> rows)
{
    PrintTable table;
    for (const char* title : {"Ordinal", "Transaction date", "Accounting date", "Account", "Operation", "Third party",
                              "Debit", "Credit", "Balance", "Rec", "Category", "Note"})
        table.titles.push_back(title);
    // The Ordinal column has width 0 here, yet the expected texts keep its title and its figures:
    // the width on screen does not decide what is exported.
    table.screenWidths = {0, 80, 80, 80, 80, 120, 80, 80, 80, 30, 120, 120};
    for (const auto& row : rows) {
        table.rows.emplace_back();
        for (const wxString& cell : row)
            table.rows.back().push_back(cell);
        // Rows may stop at their last telling cell: one given eight cells gets four empty ones.
        // The exported lines then have their twelve fields.
        table.rows.back().resize(12);
    }
    return table;
}

// The month is an index into monthNames: 0 stands for the whole list and 2 gives February. Names
// are filled in up to April, so a test asking for a later month must add them. The opening balance
// is in cents, so 100000 reads 1000.00.
ListPrintRequest Request(int month, int64_t opening = 0)
{
    ListPrintRequest request;
    request.month = month;
    request.soldeInitial = Money(opening);
    request.exerciseText = "2026";
    for (const char* name : {"All", "January", "February", "March", "April"})
        request.monthNames.push_back(name);
    return request;
}

// Unlike the grid exports, the last title has no ';' after it. The tests put this line after the
// account's line and the opening balance.
const char* const kTitles = "Ordinal;Transaction date;Accounting date;Account;Operation;Third party;Debit;Credit;"
                            "Balance;Rec;Category;Note\r\n";

} // namespace

// The rows are written as the list shows them, in the preferences' mark: the sums follow that mark,
// so that a spreadsheet set for either mark reads every figure of the file as a number.
TEST(MonthExportTest, WholeListInOneDecimalMarkLeavesOutTheListsOwnTotalsAndNet)
{
    for (const bool comma : {false, true}) {
        // Applied to the list's cells and to the expected text alike, so both sides of the
        // comparison carry the same mark. The expected text has no point other than the decimal
        // ones.
        auto mark = [comma](const char* text) {
            wxString shown = text;
            if (comma)
                shown.Replace(".", ",");
            return shown;
        };
        // The export adds up the two dated rows itself. With the opening 1000.00, less 250.10,
        // plus 12345678901.23, the closing balance is 12345679651.13. The list's own Totals and
        // Net rows must not be written beside these, nor be counted a second time.
        const PrintTable list =
            MainList({{"1", "2026-01-05", "", "", "", "Shop", mark("250.10"), ""},
                      {"2", "2026-02-01", "", "", "", "Pay", "", mark("12345678901.23")},
                      {"", "Totals", "", "", "", "", mark("250.10"), mark("12345678901.23")},
                      {"", "Net", "", "", "", "", "", mark("12345678651.13")}});
        // For month 0 the first line is the account's name alone, without a month. A positive
        // balance goes to the eighth field, under Credit.
        EXPECT_EQ(MonthExportText(list, Request(0, 100000), "Courant", comma),
                  wxString("Courant\r\nOpening balance;;;;;;;") + mark("1000.00") + "\r\n" + kTitles +
                      mark("1;2026-01-05;;;;Shop;250.10;;;;;\r\n"
                           "2;2026-02-01;;;;Pay;;12345678901.23;;;;\r\n"
                           "Totals;;;;;;250.10;12345678901.23\r\n"
                           "Net;;;;;;;12345678651.13\r\n"
                           "Closing balance;;;;;;;12345679651.13\r\n"))
            << (comma ? "comma" : "point");
    }
}

// The account's name is the user's text: a spreadsheet reads the first cell as text, never as a
// formula, and the ';' in the name does not split it.
TEST(MonthExportTest, AnAccountNameThatReadsAsAFormulaIsProtected)
{
    const PrintTable list = MainList({{"1", "2026-02-05", "", "", "", "Shop", "12.50", ""}});
    for (const char* name : {"=1+1;x", "+x", "-x", "@x"}) {
        const wxString text = MonthExportText(list, Request(2), wxString::FromUTF8(name), false);
        const wxString first = text.BeforeFirst('\r');
        // The apostrophe goes before the name, and the double quotes around the whole when a ';'
        // is inside: =1+1;x gives "'=1+1;x February 2026".
        const wxString expected = wxString("'") + name + " February 2026";
        EXPECT_EQ(first, wxString(name).Contains(";") ? "\"" + expected + "\"" : expected) << name;
    }
}

TEST(MonthExportTest, AMonthAfterEarlierRowsAndANegativeOpeningBalance)
{
    // January's debit of 12.50 comes before the month and makes the opening balance: 0 less 12.50.
    // The March row is left out. The to-date row has no date of its own but stays at its place
    // among February's rows.
    const PrintTable list = MainList({{"1", "2026-01-05", "", "", "", "Shop", "12.50", ""},
                                      {"2", "2026-02-01", "", "", "", "Pay", "", "3.00", "", "", "", "a;b\nc"},
                                      {"", "Totals to-date", "", "", "", "", "3.00", ""},
                                      {"3", "2026-02-20", "", "", "", "Late", "1.00", ""},
                                      {"4", "2026-03-01", "", "", "", "Next", "9.00", ""}});
    // Totals count the dated rows alone: debit 1.00 and credit 3.00, so the to-date row's 3.00 is
    // not added. Net is 2.00 and the closing balance -12.50 + 2.00 = -10.50. Negative balances
    // stand in the seventh field, under Debit, with their sign. The note is quoted because it
    // holds a ';' and a line break.
    EXPECT_EQ(MonthExportText(list, Request(2), "Courant", false),
              wxString("Courant February 2026\r\nOpening balance;;;;;;-12.50\r\n") + kTitles +
                  "2;2026-02-01;;;;Pay;;3.00;;;;\"a;b\nc\"\r\n"
                  ";Totals to-date;;;;;3.00;;;;;\r\n"
                  "3;2026-02-20;;;;Late;1.00;;;;;\r\n"
                  "Totals;;;;;;1.00;3.00\r\n"
                  "Net;;;;;;;2.00\r\n"
                  "Closing balance;;;;;;-10.50\r\n");
}

TEST(MonthExportTest, StocksDayFirstDatesAndAMonthWithoutRows)
{
    // A stocks account: no opening balance whatever comes before.
    const PrintTable stocks = MainList({{"1", "05-01-2026", "", "", "", "Buy", "100.00", ""},
                                        {"2", "07-02-2026", "", "", "", "Sell", "", "40.00"}});
    // The 50.00 given here and January's 100.00 would both show in the opening balance of an
    // ordinary account; for stocks that line stays without a figure.
    ListPrintRequest request = Request(2, 5000);
    request.stocks = true;
    // Goes with the list's day-first dates: 07-02-2026 is then 7 February and belongs to the month
    // asked for. Read month first, it would fall in July and the row would be missing.
    request.dateOrder = 1;
    const wxString text = MonthExportText(stocks, request, "Titres", false);
    EXPECT_TRUE(text.StartsWith("Titres February 2026\r\nOpening balance;;;;;;;\r\n")) << text;
    EXPECT_NE(text.Find("2;07-02-2026;"), wxNOT_FOUND);
    EXPECT_EQ(text.Find("1;05-01-2026;"), wxNOT_FOUND);

    // April has no row: only the earlier months make the balance, not March's later rows.
    const PrintTable list = MainList({{"1", "2026-01-05", "", "", "", "Shop", "12.50", ""},
                                      {"2", "2026-05-01", "", "", "", "Later", "", "99.00"},
                                      {"", "Totals", "", "", "", "", "12.50", "99.00"}});
    // With nothing to add up, Totals and Net are left empty rather than 0.00, and the closing
    // balance repeats the opening one.
    EXPECT_EQ(MonthExportText(list, Request(4), "Courant", false),
              wxString("Courant April 2026\r\nOpening balance;;;;;;-12.50\r\n") + kTitles +
                  "Totals;;;;;;;\r\nNet;;;;;;;\r\nClosing balance;;;;;;-12.50\r\n");
}

TEST(MonthExportTest, PathTakesXlsOnce)
{
    // Only the ending in capitals counts as present: report.xls becomes report.xls.XLS, while
    // REPORT.XLS stays as chosen.
    const struct {
        const char* chosen;
        const char* path;
    } cases[] = {{"/d/report.xls", "/d/report.xls.XLS"}, {"/d/REPORT.XLS", "/d/REPORT.XLS"}, {"/d/report", "/d/report.XLS"}};
    for (const auto& c : cases)
        EXPECT_EQ(MonthExportPath(c.chosen), c.path);
}
