// Totals of selected result rows and the export file.
#include <gtest/gtest.h>

#include <wx/filename.h>

#include "queries/query_results.h"
#include "support/temp_folder.h"

namespace {

// Checks the two things done with query results after they are shown: summing the selected rows
// and writing the export. Shown cell texts go through SumSelectedRows into cents, and TotalizeText
// turns those sums into a message. Further tests push the sums past 64 bits, and compare the
// exported file byte for byte.
TEST(QueryResults, TotalsOfSelectedRows)
{
    struct Case {
        const char* name;
        std::vector<SelectedRowTexts> rows;
        int64_t debits;
        int64_t credits;
        wxString message;
    };
    // The T figure is credits minus debits: 250 - 1250 = -1000 cents, shown as -10,00. For -50
    // cents the whole part is 0, which has no sign of its own, so the minus in "-0,50" has to be
    // carried separately. In "1.234,56" the point only groups thousands: with 0,44 it makes 123500
    // cents.
    const Case cases[] = {
        {"debit and credit", {{"2024-01-02", "12,50", ""}, {"2024-01-03", "", "2,50"}}, 1250, 250, "T=-10,00 D=12,50 C=2,50."},
        {"debit and empty row", {{"2024-01-02", "0,50", ""}, {"2024-01-03", "", ""}}, 50, 0, "T=-0,50 D=0,50 C=0,00."},
        {"summary rows left out",
         {{"Totaux", "99,00", "1,00"}, {"Net", "", "98,00"}, {"2024-01-02", "", "3,00"}},
         0,
         300,
         "T=3,00 D=0,00 C=3,00."},
        // A composite's greyed summary beside its two lines: the lines alone are summed.
        {"greyed summary left out",
         {{"2024-01-02", "30,00", "", true}, {"2024-01-02", "10,00", ""}, {"2024-01-02", "20,00", ""}},
         3000,
         0,
         "T=-30,00 D=30,00 C=0,00."},
        {"thousands separators", {{"2024-01-02", "", "1.234,56"}, {"2024-01-02", "", "0,44"}}, 0, 123500, "T=1235,00 D=0,00 C=1235,00."},
        {"nothing selected", {}, 0, 0, "T=0,00 D=0,00 C=0,00."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The two labels are matched against a row's first text; without them the 99,00 of the
        // "Totaux" row would be counted as a debit.
        const SelectedTotals totals = SumSelectedRows(c.rows, "Totaux", "Net");
        EXPECT_EQ(totals.debits, Money(c.debits));
        EXPECT_EQ(totals.credits, Money(c.credits));
        EXPECT_EQ(TotalizeText("T=%ld,%.2ld D=%ld,%.2ld C=%ld,%.2ld.", totals, ShownFormat{true, 1}), c.message);
        // Under the point the same figures read with it.
        wxString pointed = c.message;
        // The expected messages group no thousands, so each comma in a figure is a decimal mark
        // and can be replaced blindly.
        pointed.Replace(",", ".");
        EXPECT_EQ(TotalizeText("T=%ld,%.2ld D=%ld,%.2ld C=%ld,%.2ld.", totals, ShownFormat{false, 1}), pointed);
    }
}

// Cells an older program's rows show past the books' range: their sum is refused, not wrapped
// into a figure of the other sign.
TEST(QueryResults, TotalsPastTheBooksRangeAreRefused)
{
    // The first debit is 9223372036854775807 cents, the largest 64-bit value, so one more cent is
    // too much. The second case does the same on the credit side: twice 5e18 is 1e19, above about
    // 9.22e18.
    const std::vector<SelectedRowTexts> cases[] = {
        {{"2024-01-02", "92233720368547758,07", ""}, {"2024-01-03", "0,01", ""}},
        {{"2024-01-02", "", "50000000000000000,00"}, {"2024-01-03", "", "50000000000000000,00"}},
    };
    for (const std::vector<SelectedRowTexts>& rows : cases)
        EXPECT_THROW(SumSelectedRows(rows, "Totaux", "Net"), MoneyOverflow) << rows[0].debitAsShown << rows[0].creditAsShown;
    // Each sum fits, their difference does not.
    const SelectedTotals apart{Money(INT64_C(9000000000000000000)), Money(INT64_C(-9000000000000000000))};
    // Credits minus debits would be -9e18 - 9e18 = -1.8e19, below the 64-bit minimum of about
    // -9.22e18.
    EXPECT_THROW(TotalizeText("%ld,%.2ld", apart, ShownFormat{}), MoneyOverflow);
}

TEST(QueryResults, ExportPathAndBytes)
{
    // The ending is compared with its case: "report.xls" gets a second ending, and only ".XLS" is
    // left alone.
    EXPECT_EQ(ExportPath("/t/report.xls"), "/t/report.xls.XLS");
    EXPECT_EQ(ExportPath("/t/report"), "/t/report.XLS");
    EXPECT_EQ(ExportPath("/t/report.XLS"), "/t/report.XLS");

    TempFolder folder;
    const wxString path = ExportPath(folder.File("report.xls"));
    // A longer file is put there first, so that an export written over it without replacing it
    // whole would leave a tail of old text.
    ASSERT_TRUE(WriteFileBytes(path, "old content that is longer than the new one\r\n"));
    // The 0 turns off wxSplit's escape character, which is a backslash by default.
    wxArrayString header = wxSplit("Ordinal|Date|Balance|Note", '|', 0);
    auto cells = [](std::initializer_list<wxString> texts) {
        wxArrayString row;
        for (const wxString& text : texts)
            row.push_back(text);
        return row;
    };
    const std::vector<wxArrayString> rows = {cells({"1", "2024-01-02", "", wxString::FromUTF8("Caf\xC3\xA9")}),
                                             cells({"2", "2024-01-03", "", "a;b \"x\""}),
                                             cells({"", "Totals", "", ""})};
    ASSERT_TRUE(WriteQueryExport(path, header, rows));
    // Lines end in CR LF, the last one included, and the text is UTF-8 with no byte order mark. A
    // cell holding the separator or a quote is put in quotes with its own quotes doubled; empty
    // cells stay bare.
    EXPECT_EQ(ReadFileBytes(path), "Ordinal;Date;Balance;Note\r\n"
                                   "1;2024-01-02;;Caf\xC3\xA9\r\n"
                                   "2;2024-01-03;;\"a;b \"\"x\"\"\"\r\n"
                                   ";Totals;;\r\n");
    // No ".part" file may remain beside the export once it has succeeded.
    EXPECT_FALSE(wxFileName::FileExists(path + ".part"));
}

TEST(QueryResults, ExportIntoMissingFolderFails)
{
    TempFolder folder;
    // The parent folder does not exist and is not created for the export; the failure comes back
    // as false.
    const wxString path = folder.File("missing/report.XLS");
    EXPECT_FALSE(WriteQueryExport(path, wxSplit("A|B", '|', 0), {}));
    EXPECT_FALSE(wxFileName::FileExists(path));
}

} // namespace
