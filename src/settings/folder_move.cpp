// Moving the bases of the data folder into another folder.
#include "settings/folder_move.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/ffile.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>
#include <wx/wxsqlite3.h>

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>

#include "settings/settings_file.h"
#include "store/base_file.h"
#include "store/exclusive_file.h"
#include "store/regular_file.h"

namespace {

FolderMoveHook& MoveHook()
{
    static FolderMoveHook hook;
    return hook;
}

FolderMoveStepHook& StepHook()
{
    static FolderMoveStepHook hook;
    return hook;
}

bool StepAllowed(FolderMoveStep step, const wxString& file)
{
    return !StepHook() || StepHook()(step, file);
}

// Written before the first copy and removed once the move has ended: a start that finds it knows a
// move was cut short, and which copies in which folder were the program's own.
wxString MoveRecordPath(const wxString& settingsFile)
{
    return settingsFile + ".move";
}

bool WriteMoveRecord(const wxString& path, const wxArrayString& lines)
{
    wxString text;
    for (const wxString& line : lines)
        text += line + "\n";
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return ReplaceFileExclusively(path, utf8.data(), utf8.length());
}

wxArrayString ReadMoveRecord(const wxString& path)
{
    wxArrayString lines;
    // A record names a folder and its bases: anything larger, a link or a FIFO is no record of ours.
    std::string bytes;
    if (ReadRegularFile(path, bytes, 1024 * 1024, false) != RegularFileRead::Read)
        return lines;
    const wxString text = wxString::FromUTF8(bytes.data(), bytes.size());
    if (text.empty() && !bytes.empty())
        return lines;
    lines = wxSplit(text, '\n', '\0');
    if (!lines.empty() && lines.Last().empty())
        lines.RemoveAt(lines.size() - 1);
    return lines;
}

bool SyncFile(const wxString& path)
{
    const int fd = ::open(path.fn_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    const bool synced = ::fsync(fd) == 0;
    ::close(fd);
    return synced;
}

void SyncFolder(const wxString& folder)
{
    const int fd = ::open(folder.fn_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The copies of a move cut short in `folder` ("*.moving") and, when the settings do not name that
// folder, the bases it had already put in place under the names listed.
void RemoveCopiesOfMove(const wxString& folder, const wxArrayString& names, bool placedToo)
{
    wxArrayString leftovers;
    if (wxDirExists(folder))
        wxDir::GetAllFiles(folder, &leftovers, "*.moving", wxDIR_FILES | wxDIR_HIDDEN);
    for (const wxString& file : leftovers)
        ::unlink(file.fn_str());
    if (placedToo)
        for (const wxString& name : names)
            ::unlink((folder + name).fn_str());
}

wxString WithSeparator(const wxString& folder)
{
    if (!folder.empty() && !wxFileName::IsPathSeparator(folder.Last()))
        return folder + wxFileName::GetPathSeparator();
    return folder;
}

// Row count of every table, by name: what a faithful copy must hold as well.
std::map<wxString, long long> TableCounts(wxSQLite3Database& base)
{
    std::map<wxString, long long> counts;
    wxArrayString tables;
    {
        wxSQLite3ResultSet rows =
            base.ExecuteQuery("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name");
        while (rows.NextRow())
            tables.push_back(rows.GetAsString(0));
    }
    for (const wxString& table : tables) {
        // The name comes from the base's own schema, quoted as an identifier.
        wxString quoted = table;
        quoted.Replace("\"", "\"\"");
        counts[table] = base.ExecuteScalar("SELECT COUNT(*) FROM \"" + quoted + "\"");
    }
    return counts;
}

bool CopyBase(const wxString& source, const wxString& target)
{
    if (MoveHook() && !MoveHook()(source))
        return false;
    std::map<wxString, long long> sourceCounts;
    {
        // A read transaction holds the shared lock while the file is copied: no writer can
        // change the base meanwhile, so the copy is the base as it stands.
        wxSQLite3Database base;
        base.Open(source, wxEmptyString, WXSQLITE_OPEN_READONLY);
        base.SetBusyTimeout(kBaseBusyTimeoutMs);
        base.Begin(WXSQLITE_TRANSACTION_DEFERRED);
        sourceCounts = TableCounts(base);
        // Never over a file already there: the name was cleared of the program's leftovers first.
        std::error_code error;
        std::filesystem::copy_file(source.utf8_string(), target.utf8_string(), std::filesystem::copy_options::none,
                                   error);
        base.Rollback();
        base.Close();
        if (error)
            return false;
    }
    chmod(target.fn_str(), 0600);
    // On disk before the originals can go: the next start removes them on the strength of the copy.
    if (!SyncFile(target) || !BaseIsSound(target))
        return false;
    wxSQLite3Database copy;
    copy.Open(target, wxEmptyString, WXSQLITE_OPEN_READONLY);
    return TableCounts(copy) == sourceCounts;
}

// Only ever given files this move made.
void RemoveFiles(const wxArrayString& files)
{
    for (const wxString& file : files)
        ::unlink(file.fn_str());
}

// Renames without replacing a file that appeared under the final name meanwhile.
bool RenameNoReplace(const wxString& from, const wxString& to)
{
    return ::renameat2(AT_FDCWD, from.fn_str(), AT_FDCWD, to.fn_str(), RENAME_NOREPLACE) == 0;
}

FolderMove Failure(const wxString& message)
{
    FolderMove move;
    move.result = FolderMoveResult::Failed;
    move.message = message;
    return move;
}

wxString NotCopiedMessage(const wxString& file)
{
    wxString text = wxGetTranslation("File F*ile not copied. Copy interrupted.");
    text.Replace("F*ile", file);
    return text;
}

} // namespace

FolderMoveHook SetFolderMoveHook(FolderMoveHook hook)
{
    FolderMoveHook previous = MoveHook();
    MoveHook() = std::move(hook);
    return previous;
}

bool SameFolder(const wxString& first, const wxString& second)
{
    std::error_code error;
    return std::filesystem::equivalent(std::filesystem::path(first.utf8_string()),
                                       std::filesystem::path(second.utf8_string()), error) &&
           !error;
}

FolderMoveStepHook SetFolderMoveStepHook(FolderMoveStepHook hook)
{
    FolderMoveStepHook previous = StepHook();
    StepHook() = std::move(hook);
    return previous;
}

void FinishCutShortMove(const wxString& settingsFile)
{
    wxLogNull quiet;
    const wxString record = MoveRecordPath(settingsFile);
    // Writes of either file killed before their rename leave their temporary files behind.
    RemoveReplaceTemporaries(settingsFile);
    RemoveReplaceTemporaries(record);
    if (!wxFileName::FileExists(record))
        return;
    const wxArrayString lines = ReadMoveRecord(record);
    if (!lines.empty() && !lines[0].empty()) {
        const wxString folder = WithSeparator(lines[0]);
        wxArrayString names;
        // Plain base names only: nothing outside that folder is ever removed.
        for (size_t i = 1; i < lines.size(); ++i)
            if (lines[i].EndsWith(".db") && wxFileName(lines[i]).GetFullName() == lines[i])
                names.push_back(lines[i]);
        // Once the settings name the new folder its bases are the books: only the copies go.
        const SettingsLines settings = ReadSettingsFile(settingsFile);
        const bool finished = !settings.lines.empty() && SameFolder(settings.lines[0], folder);
        RemoveCopiesOfMove(folder, names, !finished);
    }
    ::unlink(record.fn_str());
}

void HoldFolderAndFinishCutShortMove(std::unique_ptr<FolderLock>& held, const wxString& dataFolder,
                                     const wxString& lockFolder, const wxString& settingsFile)
{
    if (!held || !held->Locks(dataFolder)) {
        held.reset();
        held = std::make_unique<FolderLock>(dataFolder, lockFolder);
    }
    if (held->Acquired())
        FinishCutShortMove(settingsFile);
}

wxString FolderBaseIn(const wxString& folder)
{
    wxLogNull quiet;
    wxArrayString bases;
    if (wxDirExists(folder))
        wxDir::GetAllFiles(folder, &bases, "*.db", wxDIR_FILES | wxDIR_HIDDEN);
    bases.Sort();
    return bases.empty() ? wxString() : bases[0];
}

FolderMove MoveDataFolder(const wxString& currentFolder, const wxString& newFolder, const wxString& settingsFile,
                          bool removeOriginals)
{
    // Every failure is told once, in the message handed back.
    wxLogNull quiet;
    FolderMove move;
    if (newFolder.empty() || SameFolder(currentFolder, newFolder))
        return move;
    const wxString target = WithSeparator(newFolder);
    const wxString source = WithSeparator(currentFolder);
    if (!wxDirExists(target))
        return Failure(wxString::Format(_("The folder %s does not exist."), target));
    const wxString problem = DataFolderProblem(target);
    if (!problem.empty())
        return Failure(problem);
    // An earlier move into this folder, cut short, leaves nothing behind.
    FinishCutShortMove(settingsFile);
    // Bases there would be overwritten, or opened as exercises of these books.
    const wxString present = FolderBaseIn(target);
    if (!present.empty())
        return Failure(wxString::Format(_("The folder %s already holds the base %s of a set of books. Choose an "
                                          "empty folder."),
                                        target, wxFileName(present).GetFullName()));

    wxArrayString sources;
    wxDir::GetAllFiles(source, &sources, "*.db", wxDIR_FILES);
    sources.Sort();

    wxArrayString recordLines;
    recordLines.push_back(target);
    for (const wxString& file : sources)
        recordLines.push_back(wxFileName(file).GetFullName());
    if (!sources.empty() && !WriteMoveRecord(MoveRecordPath(settingsFile), recordLines))
        return Failure(wxString::Format(_("The settings file %s cannot be written: the program goes on with the "
                                          "folder %s."),
                                        MoveRecordPath(settingsFile), source));
    const auto fail = [&](const wxString& message) {
        ::unlink(MoveRecordPath(settingsFile).fn_str());
        return Failure(message);
    };

    // Copies go to temporary names first, so a failure never leaves a half-copied base under a
    // name the program would open.
    wxArrayString temporaries;
    wxArrayString finals;
    for (const wxString& file : sources) {
        const wxString name = wxFileName(file).GetFullName();
        const wxString temporary = target + name + ".moving";
        finals.push_back(target + name);
        bool copied = false;
        try {
            ::unlink(temporary.fn_str()); // a leftover of the program's own
            copied = StepAllowed(FolderMoveStep::Copy, file) && CopyBase(file, temporary);
        } catch (const wxSQLite3Exception&) {
            copied = false;
        }
        if (wxFileName::FileExists(temporary))
            temporaries.push_back(temporary);
        if (!copied) {
            RemoveFiles(temporaries);
            return fail(NotCopiedMessage(file));
        }
    }

    wxArrayString placed;
    for (size_t i = 0; i < temporaries.size(); ++i) {
        if (!StepAllowed(FolderMoveStep::Rename, finals[i]) || !RenameNoReplace(temporaries[i], finals[i])) {
            RemoveFiles(temporaries);
            RemoveFiles(placed);
            return fail(NotCopiedMessage(sources[i]));
        }
        placed.push_back(finals[i]);
    }
    SyncFolder(target);

    wxArrayString lines;
    lines.push_back(target);
    if (removeOriginals)
        lines.push_back(source);
    if (!StepAllowed(FolderMoveStep::Settings, settingsFile) || !WriteSettingsFile(settingsFile, lines)) {
        RemoveFiles(placed);
        return fail(wxString::Format(_("The settings file %s cannot be written: the program goes on with the "
                                       "folder %s."),
                                     settingsFile, source));
    }
    ::unlink(MoveRecordPath(settingsFile).fn_str());
    move.result = sources.empty() ? FolderMoveResult::NothingToCopy : FolderMoveResult::Moved;
    move.copies = placed;
    return move;
}
