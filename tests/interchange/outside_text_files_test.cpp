// Every ';' writer: links planted at the names it writes are replaced, never written through, and
// cells carrying outside text cannot reach a spreadsheet as formulas.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <functional>

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/wxsqlite3.h>

#include "actions/statement_matching.h"
#include "interchange/grid_export.h"
#include "interchange/table_exports.h"
#include "queries/query_results.h"
#include "reports/general_ledger.h"
#include "store/annual_schema.h"
#include "store/exclusive_file.h"
#include "support/temp_folder.h"

namespace {

// Puts every ';' writer through the same two tests by way of the table in Writers(), where each
// entry pairs a function that tells the output path with one that writes outside text there. The
// first test plants symbolic links before the write and then checks the link target and the
// folder; the second reads the output back and looks at how its cells begin. BaseWithRow supplies
// the database for the two writers that read an exercise base. The time is fixed because path and
// write build the dated file names separately and must agree.
const wxDateTime kNow(14, wxDateTime::May, 2026, 9, 5, 0);

wxArrayString Cells(std::initializer_list<wxString> texts)
{
    wxArrayString cells;
    for (const wxString& text : texts)
        cells.Add(text);
    return cells;
}

// An exercise base whose one row carries the outside text as third party, category and note; its
// amount is a debit of 12,50.
wxString BaseWithRow(const wxString& folder, const wxString& outside)
{
    const wxString path = folder + "Ravelund2026.db";
    EXPECT_TRUE(CreateAnnualBase(path, [](const wxString& english) { return english; }));
    wxSQLite3Database base;
    base.Open(path);
    // Leaves the row inserted below as the only movement, whatever the new base came with.
    base.ExecuteUpdate("DELETE FROM Mouvements");
    wxSQLite3Statement insert = base.PrepareStatement(
        "INSERT INTO Mouvements (Compte, DateComptabilisation, DateOperation, Instrument, Tier, DebitCredit, Montant, "
        "Categorie, Note, Nature) VALUES ('Courant', '2026-03-01', '2026-03-01', 'Check', ?, 'D', -1250, ?, ?, '')");
    // The text is bound rather than spliced into the SQL, so one holding quotes, such as -1+cmd|'
    // /C calc'!A0, reaches all three columns unchanged.
    insert.Bind(1, outside);
    insert.Bind(2, outside);
    insert.Bind(3, outside);
    insert.ExecuteUpdate();
    return path;
}

// Both functions must lead to the same file from the folder alone: one test asks for the path
// before writing, the other after. The folder text ends with its separator, since entries append
// file names to it directly.
struct Writer {
    const char* name;
    // The file the writer puts in the folder.
    std::function<wxString(const wxString& folder)> path;
    // Writes with the outside text in the cells that may come from outside; false when it failed.
    std::function<bool(const wxString& folder, const wxString& outside)> write;
    // A cell the program formatted, which stays as it is ("" when the file holds none).
    const char* keptAmount;
};

const std::vector<Writer>& Writers()
{
    // Built on the first call and then shared, so the reference returned stays valid for both
    // tests.
    static const std::vector<Writer> writers = {
        {"month export", [](const wxString& folder) { return folder + "month.XLS"; },
         [](const wxString& folder, const wxString& outside) {
             PrintTable list;
             for (const char* title : {"Ordinal", "Transaction date", "Accounting date", "Account", "Operation",
                                       "Third party", "Debit", "Credit", "Balance", "Rec", "Category", "Note"})
                 list.titles.push_back(title);
             list.screenWidths = std::vector<int>(12, 80);
             // Twelve cells, matching the twelve titles and widths. The outside text sits under
             // Third party, Category and Note, while the balance -12.50 is the program's own and
             // must keep its leading minus.
             list.rows.push_back({"1", "2026-01-05", "", "", "", outside, "12.50", "", "-12.50", "", outside, outside});
             ListPrintRequest request;
             request.exerciseText = "2026";
             request.monthNames = Cells({"All", "January"});
             return ReplaceFileWithText(folder + "month.XLS", MonthExportText(list, request, "Courant", false));
         },
         ";-12.50;"},
        {"Mouvements export", [](const wxString& folder) { return folder + kMovementsExportFile; },
         [](const wxString& folder, const wxString& outside) {
             const wxString path = BaseWithRow(folder, outside);
             wxSQLite3Database base;
             base.Open(path);
             // The outcome is kept so that the base can be closed and deleted before returning. A
             // base left in the folder would upset the file count in the link test.
             const bool ok = ExportMovements(base, folder).ok;
             base.Close();
             wxRemoveFile(path);
             return ok;
         },
         ";-12,50;"},
        {"grid export",
         [](const wxString& folder) { return folder + GridExportName("Members", kNow) + ".csv"; },
         [](const wxString& folder, const wxString& outside) {
             return ExportGridToCsv(folder, "Members", Cells({"Name", "Fee"}), {Cells({outside, "-12,50"})}, kNow)
                 .ok;
         },
         ";-12,50;"},
        {"general ledger export",
         [](const wxString& folder) {
             return folder + PeriodGridExportName("GL", DatePeriod::Months(2026, 1, 2026, 12), kNow) + ".csv";
         },
         [](const wxString& folder, const wxString& outside) {
             const wxString base = BaseWithRow(folder, outside);
             // The ledger is built from a list of one base path. That base can be deleted before
             // the export, which works from ledger.lines alone.
             const GeneralLedger ledger = BuildGeneralLedger(wxArrayString(1, &base), DatePeriod::Months(2026, 1, 2026, 12));
             wxRemoveFile(base);
             return ledger.ok && ExportGeneralLedgerToCsv(folder, DatePeriod::Months(2026, 1, 2026, 12), wxArrayString(),
                                                          ledger.lines, kNow)
                                     .ok;
         },
         ";-12,50;"},
        {"query results", [](const wxString& folder) { return folder + "query.XLS"; },
         [](const wxString& folder, const wxString& outside) {
             // Debit is the last column and no separator follows it, so the amount to look for is
             // ended by the line break instead of by ';'.
             return WriteQueryExport(folder + "query.XLS", Cells({"Date", "Third party", "Note", "Debit"}),
                                     {Cells({"2026-01-05", outside, outside, "-12,50"})});
         },
         ";-12,50\r\n"},
        {"statement results", [](const wxString& folder) { return folder + "Rapprochement-2026.csv"; },
         [](const wxString& folder, const wxString& outside) {
             // Every cell of a statement line comes from the bank's file, its amounts and date too.
             return AppendStatementResults(folder + "Rapprochement-2026.csv",
                                           {Cells({outside, outside, outside, outside, "", "r"})});
         },
         ""},
    };
    return writers;
}

bool IsLink(const wxString& path)
{
    // lstat describes the link itself, where stat would follow it and describe the target. A path
    // that does not exist counts as no link.
    struct stat info {};
    return ::lstat(path.fn_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

// While an instance lives, exclusive names are drawn from a counter giving 1, 2, 3 and so on; its
// end puts the earlier source back. The installed function holds a pointer to the instance, so it
// must not be used after that.
class FixedNames {
public:
    FixedNames() : previous_(ReplaceExclusiveNameSource([this] { return ++next_; })) {}
    ~FixedNames() { ReplaceExclusiveNameSource(previous_); }

private:
    // Declared ahead of previous_ so that it is already zero when the constructor installs the
    // function that increments it.
    unsigned long next_ = 0;
    std::function<unsigned long()> previous_;
};

} // namespace

TEST(OutsideTextFiles, LinksAtEveryNameAWriterUsesAreNeverWrittenThrough)
{
    for (const Writer& writer : Writers()) {
        SCOPED_TRACE(writer.name);
        // The link target lives in a folder of its own, so it is not among the files counted at
        // the end.
        TempFolder folder, elsewhere;
        const wxString secret = elsewhere.File("private");
        ASSERT_TRUE(WriteFileBytes(secret, "secret"));
        ::chmod(secret.fn_str(), 0600);
        const wxString path = writer.path(folder.Path());
        const wxString name = wxFileName(path).GetFullName();
        // The file itself, the fixed temporary name of old, and the first fresh name drawn.
        const wxString planted[] = {path, path + ".part", folder.File("." + name + ".1.part")};
        // The links must be in place before the write. The one numbered 1 occupies the first name
        // FixedNames hands out, so a writer drawing it has to go on to another number.
        for (const wxString& link : planted)
            ASSERT_EQ(::symlink(secret.fn_str(), link.fn_str()), 0) << link;
        {
            FixedNames names;
            ASSERT_TRUE(writer.write(folder.Path(), "plain"));
        }
        EXPECT_EQ(ReadFileBytes(secret), "secret");
        struct stat info {};
        ASSERT_EQ(::stat(secret.fn_str(), &info), 0);
        // The mode is checked as well as the bytes, since a writer could alter the target's
        // permissions through the link and leave its content alone.
        EXPECT_EQ(info.st_mode & 0777, 0600u);
        // The file is the program's own now, and holds nothing read through the link.
        EXPECT_FALSE(IsLink(path));
        EXPECT_EQ(ReadFileBytes(path).find("secret"), std::string::npos);
        // Shows that the write really took place; the checks on the target alone would also pass
        // if nothing had been written.
        EXPECT_NE(ReadFileBytes(path).find("plain"), std::string::npos);
        EXPECT_TRUE(IsLink(planted[1]));
        EXPECT_TRUE(IsLink(planted[2]));
        // No temporary file is left behind.
        wxArrayString files;
        wxDir::GetAllFiles(folder.Path(), &files, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN);
        // The three are the output and the two planted links that remain. wxDIR_HIDDEN is needed
        // to list names that begin with a dot, as the numbered one does.
        EXPECT_EQ(files.size(), 3u);
    }
}

TEST(OutsideTextFiles, OutsideCellsAreKeptFromFormulasAndTheProgramsAmountsStay)
{
    // Each text opens with a character that matters to a spreadsheet: =, +, -, @, tab or carriage
    // return. The third starts with a minus just as the kept amounts do, so the first character
    // alone cannot tell a writer which cells to alter.
    const char* const outsides[] = {"=1+1", "+1", "-1+cmd|' /C calc'!A0", "@SUM(A1)", "\tx", "\rx"};
    for (const Writer& writer : Writers()) {
        for (const char* outside : outsides) {
            SCOPED_TRACE(std::string(writer.name) + ": " + outside);
            // A new folder for each text, because some writers append to a file that is already
            // there.
            TempFolder folder;
            ASSERT_TRUE(writer.write(folder.Path(), outside));
            const std::string written = ReadFileBytes(writer.path(folder.Path()));
            // The expected form is an apostrophe directly before the text, as in '=1+1.
            EXPECT_NE(written.find(std::string("'") + outside), std::string::npos) << written;
            // Not one cell starts with the outside text unprotected.
            for (const std::string before : {";", "\n", "\""})
                EXPECT_EQ(written.find(before + outside), std::string::npos) << written;
            // An empty keptAmount is found at position 0, so this passes for the statement
            // results, which have no such cell.
            EXPECT_NE(written.find(writer.keptAmount), std::string::npos) << written;
        }
    }
}
