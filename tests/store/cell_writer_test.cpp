// The ';' cell: outside text kept from formulas, a plain number left a number, quotes where a cell
// would split a row.
#include <gtest/gtest.h>

#include <string>

#include <wx/string.h>

#include "store/cell_writer.h"

TEST(CellWriter, OnlyAPlainNumberIsLeftAsItIsInAShownGrid)
{
    const struct {
        const char* cell;
        const char* grid;    // in a shown grid, where the program's amounts stand
        const char* outside; // in a cell that carries outside text
    } cases[] = {
        {"-12,50", "-12,50", "'-12,50"},
        {"-1 234,50", "-1 234,50", "'-1 234,50"},
        {"-1.03", "-1.03", "'-1.03"},
        {"-", "'-", "'-"},
        {"-12,50+1", "'-12,50+1", "'-12,50+1"},
        {"-1,", "'-1,", "'-1,"},
        {"12,50", "12,50", "12,50"},
        {"a=b", "a=b", "a=b"},
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ProtectedGridCell(wxString::FromUTF8(c.cell)), wxString::FromUTF8(c.grid)) << c.cell;
        EXPECT_EQ(ProtectedCell(wxString::FromUTF8(c.cell)), wxString::FromUTF8(c.outside)) << c.cell;
    }
}

// The one ';' cell, as the exports written row by row append it: bytes worked out by hand.
TEST(CellWriter, ACellIsWrittenProtectedAndQuotedWhereItMustBe)
{
    const struct {
        const char* text;
        const char* cell;
    } cases[] = {
        {"-1 234,50", "-1 234,50"},
        {"-1\xC2\xA0" "234,50", "-1\xC2\xA0" "234,50"},         // a non-breaking space groups the digits
        {"-1\xE2\x80\xAF" "234,50", "-1\xE2\x80\xAF" "234,50"}, // so does the narrow one
        {"-1\xC2\xA0", "'-1\xC2\xA0"},
        {"-1\xC3\xA9" "2", "'-1\xC3\xA9" "2"},
        {"-12", "-12"},
        {"=1+1;x", "\"'=1+1;x\""},
        {"@A1 \"b\"", "\"'@A1 \"\"b\"\"\""},
        {"\xC3\x89pargne; \"bis\"", "\"\xC3\x89pargne; \"\"bis\"\"\""},
        {"two\nlines", "\"two\nlines\""},
        {"+", "'+"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string out = "x;";
        AppendSpreadsheetCell(c.text, out);
        EXPECT_EQ(out, std::string("x;") + c.cell);
        EXPECT_EQ(SpreadsheetCell(wxString::FromUTF8(c.text)), wxString::FromUTF8(c.cell));
    }
}

TEST(CellWriter, CellsThatWouldSplitARowAreQuoted)
{
    const struct {
        const char* cell;
        const char* written;
    } cases[] = {{"plain", "plain"},          {"", ""},
                 {"a;b", "\"a;b\""},          {"say \"hi\"", "\"say \"\"hi\"\"\""},
                 {"two\nlines", "\"two\nlines\""}, {"cr\rhere", "\"cr\rhere\""}};
    for (const auto& c : cases)
        EXPECT_EQ(SpreadsheetCell(c.cell), c.written) << c.cell;
}
