// The ';'-separated export of a grid, byte for byte.
#include <gtest/gtest.h>

#include <wx/filename.h>

#include "interchange/grid_export.h"
#include "support/temp_folder.h"
#include "support/values.h"

namespace {

// Exports small tables into temporary folders and compares the files with literal bytes. The
// timestamps come from At, which takes months from 1 where wxDateTime counts them from 0, and are
// passed in, so file names and title lines can be foretold. In the first test the two exports must
// run in this order, because the second expectation is the first one's bytes plus an addition.
wxDateTime At(int year, int month, int day, int hour, int minute, int second)
{
    return wxDateTime(static_cast<wxDateTime::wxDateTime_t>(day), static_cast<wxDateTime::Month>(month - 1), year,
                      static_cast<wxDateTime::wxDateTime_t>(hour), static_cast<wxDateTime::wxDateTime_t>(minute),
                      static_cast<wxDateTime::wxDateTime_t>(second));
}

TEST(GridExportTest, FileMatchesByteForByteAndASecondExportFollowsTheFirst)
{
    TempFolder temp;
    const wxString folder = temp.Path() + "ExcelDir" + wxFileName::GetPathSeparator(); // not there yet
    const wxArrayString labels = TextArray({"Name", "Card #", "    "});
    const std::vector<wxArrayString> rows = {TextArray({"Adam", "001", "    "}), TextArray({"Zoë", "002", "    "})};

    const GridExportResult first = ExportGridToCsv(folder, "Members", labels, rows, At(2026, 5, 14, 9, 5, 41));
    ASSERT_TRUE(first.ok) << first.error;
    EXPECT_EQ(first.path, folder + "Members  Document made on 2026-05-14 09h05.csv");
    // Each row closes with ';' after its last cell too, so three cells give three separators. The
    // ë arrives as the two UTF-8 bytes C3 AB.
    const std::string once = "Members  Document made on 2026-05-14 09h05\r\n"
                             "Name;Card #;    ;\r\n"
                             "Adam;001;    ;\r\n"
                             "Zo\xC3\xAB;002;    ;\r\n";
    EXPECT_EQ(ReadFileBytes(first.path), once);
    EXPECT_EQ(GridExportMessage(first.path), "Writing the Excel CSV file to:\n\n" + first.path);

    // Same minute, same name: the file holds both exports.
    const GridExportResult second = ExportGridToCsv(folder, "Members", labels, {}, At(2026, 5, 14, 9, 5, 59));
    // 9:05:41 and 9:05:59 both shorten to 09h05, hence the shared name. With no rows, the export
    // still adds its title and label lines.
    ASSERT_TRUE(second.ok);
    EXPECT_EQ(second.path, first.path);
    EXPECT_EQ(ReadFileBytes(first.path), once + "Members  Document made on 2026-05-14 09h05\r\n"
                                                "Name;Card #;    ;\r\n");
}

TEST(GridExportTest, UnwritableFolderIsReported)
{
    TempFolder temp;
    ASSERT_TRUE(WriteFileBytes(temp.File("plain"), "x"));
    // A regular file stands where the folder's path needs a directory, so nothing can be created
    // below it, whatever rights the user running the test has.
    const wxString folder = temp.File("plain") + wxFileName::GetPathSeparator();
    const GridExportResult result = ExportGridToCsv(folder, "Members", TextArray({"Name"}), {}, At(2026, 1, 2, 3, 4, 5));
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
}

} // namespace
