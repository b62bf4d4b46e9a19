// The record of an unfinished write: any text comes back as written, and a record cut short is none.
#include <gtest/gtest.h>

#include <vector>

#include "store/pending_record.h"
#include "support/temp_folder.h"

TEST(PendingRecord, LinesComeBackAsWritten)
{
    TempFolder folder;
    // The empty name given to File leaves the record's own name to the second argument.
    const wxString path = PendingRecordPath(folder.File(""), ".write.pending");
    // Each list holds values a record could mistake for its own syntax: no line at all, a percent
    // sign, text that looks like an escape ("%0A"), real line breaks, an empty value, and the word
    // "end" both last and in the middle.
    const std::vector<std::vector<wxString>> cases = {
        {},
        {"rename", "Food", "Meals"},
        {"100 %", "a\nb", "c\r\nd", "%0A", "", "end"},
        {wxString::FromUTF8("Café:Opéra"), "end", "last"},
    };
    // The cases share one path, so each write has to replace the record before it.
    for (const std::vector<wxString>& values : cases) {
        wxArrayString lines;
        for (const wxString& value : values)
            lines.push_back(value);
        ASSERT_TRUE(WritePendingRecord(path, lines));
        wxArrayString read;
        ASSERT_TRUE(ReadPendingRecord(path, read));
        EXPECT_EQ(read, lines);
    }
    ASSERT_TRUE(RemovePendingRecord(path));
    wxArrayString read;
    // A missing record reads as false, while the empty list above read as true: the two stay
    // distinct.
    EXPECT_FALSE(ReadPendingRecord(path, read));
    EXPECT_TRUE(RemovePendingRecord(path)); // none left is what was asked
}

TEST(PendingRecord, ARecordCutShortIsNoRecord)
{
    TempFolder folder;
    const wxString path = folder.File("cut.pending");
    // The cuts fall before the first line, before the end line, inside it, and just before its
    // line break, so "end" counts only as a complete line.
    for (const char* bytes : {"", "rename\nFood\n", "rename\nFood\nen", "rename\nend"}) {
        ASSERT_TRUE(WriteFileBytes(path, bytes));
        wxArrayString read;
        // A failed read must also clear what the caller's list held.
        read.push_back("stale");
        EXPECT_FALSE(ReadPendingRecord(path, read)) << bytes;
        EXPECT_TRUE(read.empty()) << bytes;
    }
}

TEST(PendingRecord, OnlyABaseOfTheFolderIsNamed)
{
    const struct {
        const char* name;
        bool base;
    } cases[] = {{"Ravelund2024.db", true}, {"Ravelund2024-2025.db", true}, {".db", false}, {"", false},
                 {"../Ravelund2024.db", false}, {"/tmp/Ravelund2024.db", false}, {"sub/Ravelund.db", false},
                 {"sub\\Ravelund.db", false}, {"Ravelund2024.db-journal", false}};
    for (const auto& c : cases)
        EXPECT_EQ(IsBaseFileName(c.name), c.base) << c.name;
}
