// The mark of a base an import made, and its removal at the start when the import never committed.
#include "store/import_made_base.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/log.h>
#include <wx/wxsqlite3.h>

namespace {

// Present from the base's making until the import that made it commits.
const char* const kImportMadeTable = "ImportMadeBase";

const char* const kJournalSuffixes[] = {"-journal", "-wal", "-shm"};

void RemoveWithJournals(const wxString& file)
{
    wxLogNull quiet; // a file that will not go is tried again at the next start
    for (const char* suffix : kJournalSuffixes)
        if (wxFileName::FileExists(file + suffix))
            wxRemoveFile(file + suffix);
    if (wxFileName::FileExists(file))
        wxRemoveFile(file);
}

// Marked, and no transaction in it: the import that made it wrote nothing that stayed.
bool IsUnfinishedImportBase(const wxString& file)
{
    try {
        wxSQLite3Database base;
        base.Open(file, wxEmptyString, WXSQLITE_OPEN_READONLY);
        if (!base.TableExists(kImportMadeTable))
            return false;
        for (const char* table : {"Mouvements", "MouvementsTitres", "MouvementsEnAttente"}) {
            if (base.TableExists(table) &&
                base.ExecuteQuery(wxString("SELECT 1 FROM ") + table + " LIMIT 1").NextRow())
                return false;
        }
        return true;
    } catch (const wxSQLite3Exception&) {
        // A base that cannot be read is the opening's concern, with its own message.
        return false;
    }
}

} // namespace

void MarkBaseMadeForImport(wxSQLite3Database& base)
{
    base.ExecuteUpdate(wxString("CREATE TABLE ") + kImportMadeTable + " (Made INTEGER)");
}

void UnmarkBaseMadeForImport(wxSQLite3Database& base)
{
    base.ExecuteUpdate(wxString("DROP TABLE IF EXISTS ") + kImportMadeTable);
}

void RemoveUnfinishedImportBases(const wxString& folder, const wxString& baseWord)
{
    const wxString prefix = wxFileName::DirName(folder).GetPathWithSep();
    wxArrayString names;
    {
        wxLogNull quiet;
        wxDir dir(folder);
        if (!dir.IsOpened())
            return;
        wxString name;
        for (bool found = dir.GetFirst(&name, wxEmptyString, wxDIR_FILES | wxDIR_HIDDEN); found;
             found = dir.GetNext(&name))
            names.push_back(name);
    }
    for (const wxString& name : names) {
        if (!name.StartsWith(baseWord))
            continue;
        // A base whose making stopped before it was renamed into place: never a base of the books.
        if (name.EndsWith(".db.part"))
            RemoveWithJournals(prefix + name);
        else if (name.EndsWith(".db") && IsUnfinishedImportBase(prefix + name))
            RemoveWithJournals(prefix + name);
    }
    // Journals whose .part went before them (a stop between two removals).
    for (const wxString& name : names) {
        for (const char* suffix : kJournalSuffixes) {
            const wxString part = wxString(".db.part") + suffix;
            if (name.StartsWith(baseWord) && name.EndsWith(part) &&
                !wxFileName::FileExists(prefix + name.Left(name.length() - wxStrlen(suffix)))) {
                wxLogNull quiet;
                wxRemoveFile(prefix + name);
            }
        }
    }
}
