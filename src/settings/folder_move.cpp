// Moving the bases of the data folder into another folder.
#include "settings/folder_move.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/wxsqlite3.h>

#include <sys/stat.h>

#include <filesystem>
#include <map>
#include <string>

#include "settings/settings_file.h"
#include "store/base_file.h"

namespace {

FolderMoveHook& MoveHook()
{
    static FolderMoveHook hook;
    return hook;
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
        std::error_code error;
        std::filesystem::copy_file(source.utf8_string(), target.utf8_string(),
                                   std::filesystem::copy_options::overwrite_existing, error);
        base.Rollback();
        base.Close();
        if (error)
            return false;
    }
    chmod(target.fn_str(), 0600);
    if (!BaseIsSound(target))
        return false;
    wxSQLite3Database copy;
    copy.Open(target, wxEmptyString, WXSQLITE_OPEN_READONLY);
    return TableCounts(copy) == sourceCounts;
}

void RemoveFiles(const wxArrayString& files)
{
    for (const wxString& file : files)
        if (wxFileExists(file))
            wxRemoveFile(file);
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

FolderMove MoveDataFolder(const wxString& currentFolder, const wxString& newFolder, const wxString& settingsFile,
                          bool removeOriginals)
{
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

    wxArrayString sources;
    wxDir::GetAllFiles(source, &sources, "*.db", wxDIR_FILES);
    sources.Sort();

    // Copies go to temporary names first, so a failure never leaves a half-copied base under a
    // name the program would open, nor spoils a file already there.
    wxArrayString temporaries;
    wxArrayString finals;
    for (const wxString& file : sources) {
        const wxString name = wxFileName(file).GetFullName();
        const wxString temporary = target + name + ".moving";
        temporaries.push_back(temporary);
        finals.push_back(target + name);
        bool copied = false;
        try {
            if (wxFileExists(temporary))
                wxRemoveFile(temporary);
            copied = CopyBase(file, temporary);
        } catch (const wxSQLite3Exception&) {
            copied = false;
        }
        if (!copied) {
            RemoveFiles(temporaries);
            return Failure(NotCopiedMessage(file));
        }
    }

    wxArrayString placed;
    for (size_t i = 0; i < temporaries.size(); ++i) {
        if (!wxRenameFile(temporaries[i], finals[i], true)) {
            RemoveFiles(temporaries);
            RemoveFiles(placed);
            return Failure(NotCopiedMessage(sources[i]));
        }
        placed.push_back(finals[i]);
    }

    wxArrayString lines;
    lines.push_back(target);
    if (removeOriginals)
        lines.push_back(source);
    if (!WriteSettingsFile(settingsFile, lines)) {
        RemoveFiles(placed);
        return Failure(wxString::Format(_("The settings file %s cannot be written: the program goes on with the "
                                          "folder %s."),
                                        settingsFile, source));
    }
    move.result = sources.empty() ? FolderMoveResult::NothingToCopy : FolderMoveResult::Moved;
    move.copies = placed;
    return move;
}
