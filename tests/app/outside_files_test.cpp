// Every reader of a file named from outside (chosen by a person, or planted at a name the program
// uses) meets a FIFO, a folder and a regular file: the first two are refused at once, never waited
// on, and the regular file is read.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <functional>
#include <future>

#include <wx/filename.h>
#include <wx/log.h>

#include "actions/statement_reader.h"
#include "interchange/qif_reader.h"
#include "settings/folder_move.h"
#include "settings/settings_file.h"
#include "settings/update_install.h"
#include "store/exclusive_file.h"
#include "store/general_upgrade.h"
#include "store/pending_record.h"
#include "store/regular_file.h"
#include "support/temp_folder.h"

namespace {

// A reader on a path: true when it read the file as one of its kind.
struct Reader {
    const char* name;
    std::function<bool(const wxString& path)> read;
    std::string sound; // bytes of a regular file it reads
};

std::vector<Reader> Readers(const TempFolder& folder)
{
    const wxString installFolder = folder.File("install");
    return {
        {"statement", [](const wxString& p) { wxArrayString l; return ReadStatementFile(p, l) && l.size() == 2; },
         "Releve\n05.03 05.03 CARTE 12,50\n"},
        {"QIF lines", [](const wxString& p) { QifLines l; return ReadQifFile(p, l); }, "!Type:Bank\nD01/02/25\nT-1.00\n^\n"},
        {"QIF check", [](const wxString& p) { return CheckQifFile(p, 2025).ok; }, "!Type:Bank\nD01/02/25\nT-1.00\nPShop\n^\n"},
        {"settings file", [](const wxString& p) { return ReadSettingsFile(p).exists; }, "/home/anne/Ravelund/\r\n"},
        {"pending record", [](const wxString& p) { wxArrayString l; return ReadPendingRecord(p, l); }, "a\nb\nend\n"},
        {"currency list", [](const wxString& p) { wxArrayString c; return ReadCurrencyList(p, c) && c.size() == 2; },
         "EUR\r\nUSD\r\n"},
        {"kept lines", [](const wxString& p) { std::string b; return ReadKeptFile(p, b) && !b.empty(); }, "kept\n"},
        {"update archive", [installFolder](const wxString& p) { return ExtractInstaller(p, installFolder).error !=
                                                                       "The archive cannot be opened."; },
         "PK not really a zip"},
        {"regular file", [](const wxString& p) { std::string b; return ReadRegularFile(p, b, 100) == RegularFileRead::Read; },
         "bytes"},
    };
}

// Runs the reader apart; a reader still waiting after the limit is let go by a writer opening the
// FIFO, and fails the test.
bool ReadsWithoutWaiting(const std::function<bool(const wxString&)>& read, const wxString& path, bool& result)
{
    auto running = std::async(std::launch::async, [&] { return read(path); });
    if (running.wait_for(std::chrono::seconds(20)) == std::future_status::ready) {
        result = running.get();
        return true;
    }
    const int writer = ::open(path.fn_str(), O_WRONLY | O_NONBLOCK);
    running.wait();
    if (writer >= 0)
        ::close(writer);
    return false;
}

TEST(OutsideFiles, AFifoOrAFolderIsRefusedAtOnceAndARegularFileRead)
{
    wxLogNull quiet; // the archive that is no zip is told by its error, not by a log
    TempFolder folder;
    ASSERT_TRUE(wxFileName::Mkdir(folder.File("install"), 0700));
    for (const Reader& reader : Readers(folder)) {
        SCOPED_TRACE(reader.name);
        const wxString fifo = folder.File("chosen.fifo");
        ASSERT_EQ(::mkfifo(fifo.fn_str(), 0600), 0);
        bool result = true;
        EXPECT_TRUE(ReadsWithoutWaiting(reader.read, fifo, result)) << "waited on a FIFO";
        EXPECT_FALSE(result);
        ::unlink(fifo.fn_str());

        const wxString directory = folder.File("chosen.dir");
        ASSERT_TRUE(wxFileName::Mkdir(directory, 0700));
        EXPECT_TRUE(ReadsWithoutWaiting(reader.read, directory, result));
        EXPECT_FALSE(result);
        ::rmdir(directory.fn_str());

        const wxString regular = folder.File("chosen.txt");
        ASSERT_TRUE(WriteFileBytes(regular, reader.sound));
        EXPECT_TRUE(ReadsWithoutWaiting(reader.read, regular, result));
        EXPECT_TRUE(result);
        ::unlink(regular.fn_str());

        EXPECT_TRUE(ReadsWithoutWaiting(reader.read, folder.File("missing.txt"), result));
        EXPECT_FALSE(result);
    }
}

// A FIFO at the name of a move's record, as a start finds it: passed over, never waited on.
TEST(OutsideFiles, AFifoAtTheMoveRecordDoesNotHoldTheStart)
{
    TempFolder folder;
    const wxString settings = folder.File("ravelund.ini");
    ASSERT_TRUE(WriteFileBytes(settings, "/home/anne/Ravelund/\r\n"));
    const wxString record = settings + ".move";
    ASSERT_EQ(::mkfifo(record.fn_str(), 0600), 0);
    bool result = false;
    EXPECT_TRUE(ReadsWithoutWaiting([&](const wxString&) { FinishCutShortMove(settings); return true; }, record, result));
    EXPECT_EQ(ReadFileBytes(settings), "/home/anne/Ravelund/\r\n");
}

TEST(OutsideFiles, SizesAndLinks)
{
    TempFolder folder;
    const wxString file = folder.File("file.txt");
    ASSERT_TRUE(WriteFileBytes(file, "12345"));
    std::string bytes;
    EXPECT_EQ(ReadRegularFile(file, bytes, 4), RegularFileRead::TooLarge);
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(ReadRegularFile(file, bytes, 5), RegularFileRead::Read);
    EXPECT_EQ(bytes, "12345");
    const wxString link = folder.File("link.txt");
    ASSERT_EQ(::symlink(file.fn_str(), link.fn_str()), 0);
    EXPECT_EQ(ReadRegularFile(link, bytes, 5), RegularFileRead::Read);
    EXPECT_EQ(ReadRegularFile(link, bytes, 5, false), RegularFileRead::NotRegular);
    EXPECT_EQ(ReadRegularFile(folder.File("none"), bytes, 5), RegularFileRead::Missing);
}

} // namespace
