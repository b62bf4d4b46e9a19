// The base of a new exercise, copied from the previous one, renamed into place when complete, then
// the source's carried rows taken out in one transaction over both bases.
#include "store/next_year_base.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <stdexcept>

#include <sys/stat.h>
#include <unistd.h>

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/wxsqlite3.h>

#include "store/base_file.h"
#include "store/base_transaction.h"
#include "store/base_error.h"
#include "store/exercise_choice.h"
#include "store/import_made_base.h"
#include "store/text_dates.h"

namespace {

// The table a new base holds from its preparation until the source has lost the rows it carried:
// its presence says the creation is not finished.
const char* const kCarriedTable = "YearTurnCarried";

// The table a new base holds from its preparation until its notice was shown: what the turn did,
// told at the next start when the run that made the base was stopped before telling it.
const char* const kNoticeTable = "YearTurnNotice";

// A failure of the file system, with the system's words for it.
struct FileFailure : std::runtime_error {
    FileFailure(const wxString& file, int error)
        : std::runtime_error("file"), cause(file + ": " + wxString(strerror(error)))
    {
    }
    wxString cause;
};

// A fresh hidden name beside the final one, so that the rename stays inside one file system; the
// file is made empty (VACUUM INTO accepts an empty target) and private.
wxString TempPathBeside(const wxString& file)
{
    wxFileName name(file);
    const wxString pattern = name.GetPathWithSep() + "." + name.GetName() + "-XXXXXX";
    wxCharBuffer buffer = pattern.fn_str();
    const int descriptor = mkstemp(buffer.data());
    if (descriptor < 0)
        throw FileFailure(name.GetPath(), errno);
    close(descriptor);
    return wxString(buffer.data(), *wxConvFileName);
}

void RemoveFileAndJournal(const wxString& file)
{
    wxLogNull quiet;
    for (const wxString& path : {file, file + "-journal"}) {
        if (wxFileName::FileExists(path))
            wxRemoveFile(path);
    }
}

bool HasCarriedTable(wxSQLite3Database& base)
{
    return base.TableExists(kCarriedTable);
}

wxString TextOrEmpty(wxSQLite3ResultSet& rows, int column)
{
    return rows.IsNull(column) ? wxString() : rows.GetAsString(column);
}

// Third parties named by a movement, a pending row or a prototype; those the source's Tiers held
// keep their additional information.
void RebuildThirdParties(wxSQLite3Database& copy)
{
    std::map<wxString, wxString> information;
    {
        wxSQLite3ResultSet rows = copy.ExecuteQuery("SELECT Tier, InfoDivers FROM Tiers");
        while (rows.NextRow())
            information[TextOrEmpty(rows, 0)] = TextOrEmpty(rows, 1);
    }
    std::map<wxString, wxString> kept;
    {
        wxSQLite3ResultSet rows = copy.ExecuteQuery(
            "SELECT Tier FROM Mouvements UNION SELECT Tier FROM MouvementsEnAttente UNION SELECT Tier FROM MouvementsType");
        while (rows.NextRow()) {
            const wxString name = TextOrEmpty(rows, 0);
            const auto found = information.find(name);
            kept[name] = found == information.end() ? wxString() : found->second;
        }
    }
    copy.ExecuteUpdate("DELETE FROM Tiers");
    wxSQLite3Statement insert = copy.PrepareStatement("INSERT INTO Tiers (Tier,NCarte,InfoDivers) Values (?,'',?)");
    for (const auto& [name, info] : kept) {
        insert.Bind(1, name);
        insert.Bind(2, info);
        insert.ExecuteUpdate();
        insert.Reset();
    }
}

void PrepareCopy(const wxString& file, const StepCheck& check)
{
    wxSQLite3Database copy;
    copy.Open(file, wxEmptyString, WXSQLITE_OPEN_READWRITE);
    BaseTransaction transaction(copy);
    ReachStep(check, "third parties");
    RebuildThirdParties(copy);
    ReachStep(check, "movements");
    copy.ExecuteUpdate("DELETE FROM Mouvements");
    copy.ExecuteUpdate("DELETE FROM MouvementsTitres");
    ReachStep(check, "opening balances");
    const char* const checking = "(SELECT Compte FROM TousLesComptes WHERE Type='Checking' OR Type='Checking Pro')";
    // The notice says what happened to the opening balances: counted before they change. A source
    // whose own notice was never told passes none on.
    copy.ExecuteUpdate(wxString("DROP TABLE IF EXISTS ") + kNoticeTable);
    copy.ExecuteUpdate(wxString("CREATE TABLE ") + kNoticeTable + " (ClearedAccounts INTEGER, KeptAccounts INTEGER)");
    copy.ExecuteUpdate(wxString("INSERT INTO ") + kNoticeTable + " (ClearedAccounts, KeptAccounts) SELECT "
                       "(SELECT count(*) FROM ComptesCourants WHERE Compte IN " + checking + "), "
                       "(SELECT count(*) FROM ComptesCourants WHERE Compte NOT IN " + checking + ")");
    copy.ExecuteUpdate(wxString("UPDATE ComptesCourants SET SoldeInitial='0',SoldeReel='N' WHERE Compte IN ") + checking);
    // The rows the source must lose, by number: rows added to the source after the copy stay there.
    copy.ExecuteUpdate(wxString("DROP TABLE IF EXISTS ") + kCarriedTable);
    copy.ExecuteUpdate(wxString("CREATE TABLE ") + kCarriedTable + " (Ordinal INTEGER)");
    copy.ExecuteUpdate(wxString("INSERT INTO ") + kCarriedTable + " (Ordinal) SELECT Ordinal FROM MouvementsEnAttente");
    ReachStep(check, "commit copy");
    transaction.Commit();
    copy.Close();
}

// One transaction over the new base and its source: the carried rows leave the source and the
// list goes. Done again at the next start when a run stopped before it; doing it twice is harmless.
void TakeCarriedRowsOutOfSource(const wxString& newFile, const wxString& sourceFile, const StepCheck& check)
{
    wxSQLite3Database base;
    base.Open(newFile, wxEmptyString, WXSQLITE_OPEN_READWRITE);
    base.SetBusyTimeout(kBaseBusyTimeoutMs);
    if (!HasCarriedTable(base))
        return;
    // Attaching a missing file would make it: a source gone since leaves nothing to take out.
    const bool withSource = wxFileName::FileExists(sourceFile);
    if (withSource) {
        wxSQLite3Statement attach = base.PrepareStatement("ATTACH DATABASE ? AS YearTurnSource");
        attach.Bind(1, sourceFile);
        attach.ExecuteUpdate();
    }
    {
        BaseTransaction transaction(base, WXSQLITE_TRANSACTION_IMMEDIATE);
        ReachStep(check, "source pending rows");
        if (withSource)
            base.ExecuteUpdate(wxString("DELETE FROM YearTurnSource.MouvementsEnAttente WHERE Ordinal IN "
                                        "(SELECT Ordinal FROM main.") +
                               kCarriedTable + ")");
        base.ExecuteUpdate(wxString("DROP TABLE main.") + kCarriedTable);
        ReachStep(check, "commit source");
        transaction.Commit();
    }
    if (withSource)
        base.ExecuteUpdate("DETACH DATABASE YearTurnSource");
    base.Close();
}

// The base file of the exercise before the one a base file names ("Ravelund2027.db" ->
// "Ravelund2026.db"); empty for a name of another shape.
wxString PreviousBaseFile(const wxString& file, const wxString& baseWord)
{
    const wxFileName name(file);
    if (!name.GetName().StartsWith(baseWord) || name.GetExt() != "db")
        return wxString();
    const wxString previous = ShiftedExerciseText(name.GetName().Mid(baseWord.length()), -1);
    return previous.empty() ? wxString() : name.GetPathWithSep() + baseWord + previous + ".db";
}

// A hidden copy of a stopped creation: "." + base word + an exercise text + "-" + six characters
// of mkstemp, maybe followed by "-journal".
bool IsLeftoverCopy(const wxString& name, const wxString& baseWord)
{
    wxString afterWord, rest;
    if (!name.StartsWith("." + baseWord, &afterWord))
        return false;
    if (!afterWord.EndsWith("-journal", &rest))
        rest = afterWord;
    if (rest.length() < 8 || rest[rest.length() - 7] != '-')
        return false;
    const wxString text = rest.Left(rest.length() - 7), suffix = rest.Right(6);
    if (ShiftedExerciseText(text, 0) != text)
        return false;
    for (const wxUniChar c : suffix) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    }
    return true;
}

// A base of the folder by its name: the base word, anything, ".db".
bool IsBaseName(const wxString& name, const wxString& baseWord)
{
    return name.StartsWith(baseWord) && name.EndsWith(".db");
}

// Opens a base and reads it, which rolls back a journal a killed write left hot. A journal still
// there after that is not hot (a kill before its header was written): an empty write transaction
// takes it away. Errors are left to the opening, which says what is wrong with the base.
void SettleJournal(const wxString& file)
{
    try {
        wxSQLite3Database base;
        base.Open(file, wxEmptyString, WXSQLITE_OPEN_READWRITE);
        base.SetBusyTimeout(kBaseBusyTimeoutMs);
        const int version = base.ExecuteScalar("PRAGMA user_version");
        if (wxFileName::FileExists(file + "-journal")) {
            BaseTransaction transaction(base, WXSQLITE_TRANSACTION_IMMEDIATE);
            base.ExecuteUpdate(wxString::Format("PRAGMA user_version = %d", version));
            transaction.Commit();
        }
        base.Close();
    } catch (const wxSQLite3Exception&) {
        // Left to the opening, which says what is wrong with the base.
    }
}

// SQLite's record of a transaction over several bases ("Ravelund2027.db-mj0A1B2C3D4"): once no
// base of the folder has a journal left, none can refer to it.
bool IsSuperJournalName(const wxString& name, const wxString& baseWord)
{
    const int mark = name.Find(".db-mj");
    if (!name.StartsWith(baseWord) || mark == wxNOT_FOUND)
        return false;
    const wxString hex = name.Mid(static_cast<size_t>(mark) + 6);
    if (hex.empty())
        return false;
    for (const wxUniChar c : hex) {
        if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F')))
            return false;
    }
    return true;
}

wxArrayString FolderFileNames(const wxString& folder)
{
    wxArrayString files;
    wxLogNull quiet;
    wxDir dir(folder);
    if (!dir.IsOpened())
        return files;
    wxString name;
    for (bool found = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN); found; found = dir.GetNext(&name))
        files.push_back(name);
    return files;
}

} // namespace

NextYearBaseOutcome CreateNextYearBaseFile(const wxString& newFile, const wxString& sourceFile, const StepCheck& check,
                                           wxString* failure)
{
    if (wxFileName::FileExists(newFile))
        return NextYearBaseOutcome::AlreadyThere;
    if (!wxFileName::FileExists(sourceFile))
        return NextYearBaseOutcome::SourceMissing;
    wxString cause;
    wxString temp;
    bool renamed = false;
    try {
        ReachStep(check, "copy");
        temp = TempPathBeside(newFile);
        {
            // Opening read-write lets SQLite roll back a journal a crash left on the source, and
            // VACUUM INTO reads inside one read transaction: the copy is the committed state.
            wxSQLite3Database source;
            source.Open(sourceFile, wxEmptyString, WXSQLITE_OPEN_READWRITE);
            source.SetBusyTimeout(kBaseBusyTimeoutMs);
            wxSQLite3Statement vacuum = source.PrepareStatement("VACUUM INTO ?");
            vacuum.Bind(1, temp);
            vacuum.ExecuteUpdate();
            vacuum.Finalize();
            source.Close();
        }
        chmod(temp.fn_str(), 0600);
        PrepareCopy(temp, check);
        ReachStep(check, "rename");
        if (wxFileName::FileExists(newFile))
            throw FileFailure(newFile, EEXIST);
        if (rename(temp.fn_str(), newFile.fn_str()) != 0)
            throw FileFailure(newFile, errno);
        renamed = true;
        TakeCarriedRowsOutOfSource(newFile, sourceFile, check);
        return NextYearBaseOutcome::Created;
    } catch (const FileFailure& e) {
        cause = e.cause;
    } catch (const wxSQLite3Exception& e) {
        cause = DescribeBaseError(e);
    } catch (const std::exception& e) {
        cause = wxString::FromUTF8(e.what());
    }
    // The source keeps its rows: a new base still holding its list of carried rows goes too.
    // When that cannot be told, the new base stays: the next start finishes it.
    if (renamed) {
        enum { Unknown, Unfinished, Finished } state = Unknown;
        try {
            wxSQLite3Database base;
            base.Open(newFile, wxEmptyString, WXSQLITE_OPEN_READWRITE);
            state = HasCarriedTable(base) ? Unfinished : Finished;
            base.Close();
        } catch (...) {
        }
        if (state == Finished)
            return NextYearBaseOutcome::Created;
        if (state == Unfinished)
            RemoveFileAndJournal(newFile);
    }
    if (!temp.empty())
        RemoveFileAndJournal(temp);
    if (failure != nullptr) {
        *failure = wxString::Format(_("The base %s could not be created from %s."), newFile, sourceFile);
        if (!cause.empty())
            *failure += "\n\n" + cause;
    }
    return NextYearBaseOutcome::Failed;
}

bool FinishYearTurns(const wxString& folder, const wxString& baseWord, wxString* failure)
{
    const wxString prefix = wxFileName::DirName(folder).GetPathWithSep();
    wxArrayString files = FolderFileNames(folder);
    for (const wxString& name : files) {
        if (IsLeftoverCopy(name, baseWord)) {
            wxLogNull quiet;
            wxRemoveFile(prefix + name);
        }
    }
    for (const wxString& name : files) {
        if (IsBaseName(name, baseWord))
            SettleJournal(prefix + name);
    }
    // With the journals settled, a base an import made and never committed is back to its mark.
    RemoveUnfinishedImportBases(folder, baseWord);
    files = FolderFileNames(folder);
    for (const wxString& name : files) {
        const wxString file = prefix + name;
        const wxString source = PreviousBaseFile(file, baseWord);
        if (source.empty())
            continue;
        // Only a base that says it is unfinished matters here: a base that cannot be read is the
        // opening's own concern, with its own message.
        try {
            wxSQLite3Database base;
            base.Open(file, wxEmptyString, WXSQLITE_OPEN_READWRITE);
            base.SetBusyTimeout(kBaseBusyTimeoutMs);
            if (!HasCarriedTable(base))
                continue;
        } catch (const wxSQLite3Exception&) {
            continue;
        }
        try {
            TakeCarriedRowsOutOfSource(file, source, {});
        } catch (const wxSQLite3Exception& e) {
            if (failure != nullptr)
                *failure = wxString::Format(_("The creation of the base %s, stopped before its end, could not be "
                                              "finished: its pending transactions are still in %s."),
                                            file, source) +
                           "\n\n" + e.GetMessage();
            return false;
        }
    }
    files = FolderFileNames(folder);
    bool journalLeft = false;
    for (const wxString& name : files)
        journalLeft = journalLeft || name.EndsWith("-journal");
    if (!journalLeft) {
        for (const wxString& name : files) {
            if (IsSuperJournalName(name, baseWord)) {
                wxLogNull quiet;
                wxRemoveFile(prefix + name);
            }
        }
    }
    return true;
}

std::vector<YearTurnNotice> OwedYearTurnNotices(const wxString& folder, const wxString& baseWord)
{
    std::vector<YearTurnNotice> notices;
    const wxString prefix = wxFileName::DirName(folder).GetPathWithSep();
    wxArrayString files = FolderFileNames(folder);
    files.Sort();
    for (const wxString& name : files) {
        const wxString file = prefix + name;
        const wxString source = PreviousBaseFile(file, baseWord);
        if (source.empty())
            continue;
        try {
            wxSQLite3Database base;
            base.Open(file, wxEmptyString, WXSQLITE_OPEN_READONLY);
            base.SetBusyTimeout(kBaseBusyTimeoutMs);
            // A creation still unfinished is no turn done: it is finished first, or undone.
            if (!base.TableExists(kNoticeTable) || HasCarriedTable(base))
                continue;
            YearTurnNotice notice;
            notice.file = file;
            notice.newText = wxFileName(file).GetName().Mid(baseWord.length());
            notice.sourceText = ShiftedExerciseText(notice.newText, -1);
            wxSQLite3ResultSet rows =
                base.ExecuteQuery(wxString("SELECT ClearedAccounts, KeptAccounts FROM ") + kNoticeTable);
            if (rows.NextRow()) {
                notice.clearedAccounts = rows.GetInt(0);
                notice.keptAccounts = rows.GetInt(1);
            }
            // The new base's pending rows are the ones carried over: nothing else writes it before
            // its notice is told.
            notice.portedPending = base.ExecuteScalar("SELECT count(*) FROM MouvementsEnAttente");
            notices.push_back(notice);
        } catch (const wxSQLite3Exception&) {
            // A base that cannot be read is the opening's own concern, with its own message.
        }
    }
    return notices;
}

void YearTurnNoticeGiven(const wxString& file)
{
    wxSQLite3Database base;
    base.Open(file, wxEmptyString, WXSQLITE_OPEN_READWRITE);
    base.SetBusyTimeout(kBaseBusyTimeoutMs);
    base.ExecuteUpdate(wxString("DROP TABLE IF EXISTS ") + kNoticeTable);
    base.Close();
}

wxString NextYearBaseReport(const YearTurnNotice& notice)
{
    wxString report = wxGetTranslation("A new base - Ravelund*.db - was created\n");
    report += wxGetTranslation("with the same accounts, third parties, payment instruments and categories used in %.");
    // Said only of rows that were there to port.
    if (notice.portedPending > 0)
        report += "\n\n" + wxString::Format(wxGetTranslation("Pending transactions (generated through the "
                                                              "'Repeat' mechanism) ported to the new base: %d."),
                                             notice.portedPending);
    // Only the checking accounts start again from 0; the others keep their balance until the generation.
    if (notice.clearedAccounts > 0)
        report += "\n\n" + wxGetTranslation("The initial balances of checking accounts in * were set to 0.");
    if (notice.keptAccounts > 0)
        report += "\n\n" + wxGetTranslation("The other accounts keep in * the initial balances they had in %.");
    report += "\n\n" + wxGetTranslation("Menu entry 'Generation of initial balances' will set the initial balances "
                                         "of * to the closing balances of % when all the transactions of % are "
                                         "reconciled.");
    report.Replace("*", notice.newText);
    report.Replace("%", notice.sourceText);
    return report;
}

wxArrayString CommonColumns(wxSQLite3Database& base, const wxString& table, const wxString& sourceSchema,
                            const wxString& targetSchema)
{
    const auto columns = [&](const wxString& schema) {
        wxSQLite3Statement query = base.PrepareStatement("SELECT name FROM pragma_table_info(?, ?)");
        query.Bind(1, table);
        query.Bind(2, schema);
        wxArrayString names;
        wxSQLite3ResultSet rows = query.ExecuteQuery();
        while (rows.NextRow())
            names.push_back(rows.GetAsString(0));
        return names;
    };
    const wxArrayString source = columns(sourceSchema);
    wxArrayString common;
    for (const wxString& name : columns(targetSchema)) {
        if (source.Index(name) != wxNOT_FOUND)
            common.push_back(name);
    }
    if (common.empty())
        throw std::runtime_error("table without columns");
    return common;
}

wxString QuotedColumnList(const wxArrayString& columns, const wxString& prefix)
{
    wxString list;
    for (const wxString& name : columns) {
        if (!list.empty())
            list += ", ";
        wxString quoted = name;
        quoted.Replace("\"", "\"\"");
        list += prefix + "\"" + quoted + "\"";
    }
    return list;
}

wxString ShiftedExerciseText(const wxString& yearText, int years)
{
    int first = 0, second = 0;
    if (!ParseExerciseText(yearText, first, second))
        return wxString();
    if (yearText.length() == 4)
        return wxString::Format("%d", first + years);
    return wxString::Format("%d-%d", first + years, second + years);
}

wxString ExerciseFirstDay(const wxString& yearText, int startMonth)
{
    int startYear = 0, endYear = 0;
    if (!ParseExerciseText(yearText, startYear, endYear))
        return wxString();
    return StoredDate(CivilDate{startYear, startMonth, 1});
}
