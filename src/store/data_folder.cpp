// Exercise values, base names and the bookkeeping of opening a data folder.
#include "store/data_folder.h"
#include "store/base_file.h"
#include "store/movement_rows.h"
#include "store/term_translation.h"
#include "store/base_transaction.h"

#include <algorithm>
#include <utility>
#include <vector>

#include <wx/dir.h>
#include <wx/filename.h>
#include <wx/wxsqlite3.h>

// The year and month passed are those of the day to place, not of the exercise. The calendar
// branch gives four-character texts such as "2026" and the other nine-character ones such as
// "2025-2026", the two lengths YearTextsOfBaseFiles accepts back from file names.
// previousStartYear stays 0 for a calendar exercise.
ExerciseTexts ComputeExercise(int year, int month, int startMonth, int endMonth, const wxString& basePrefix)
{
    ExerciseTexts v;
    v.startMonth = startMonth;
    v.endMonth = endMonth;
    v.calendar = startMonth == 1 && endMonth == 12;
    if (v.calendar) {
        v.startYear = v.endYear = year;
        v.yearText = wxString::Format("%d", year);
        v.nextYearText = wxString::Format("%d", year + 1);
        v.previousYearText = wxString::Format("%d", year - 1);
    } else {
        // A month before startMonth still belongs to the exercise begun the year before. With
        // startMonth 4, March 2026 gives 2025 and "2025-2026", while April 2026 gives 2026 and
        // "2026-2027".
        const int s = month >= startMonth ? year : year - 1;
        const int e = s + 1;
        v.startYear = s;
        v.endYear = e;
        v.previousStartYear = s - 1;
        v.yearText = wxString::Format("%d-%d", s, e);
        v.nextYearText = wxString::Format("%d-%d", s + 1, e + 1);
        v.previousYearText = wxString::Format("%d-%d", s - 1, e - 1);
    }
    v.exerciseFile = basePrefix + v.yearText + ".db";
    v.previousExerciseFile = basePrefix + v.previousYearText + ".db";
    return v;
}

wxArrayString YearTextsOfBaseFiles(const wxArrayString& baseFiles, const wxString& baseWord)
{
    wxArrayString texts;
    for (const wxString& file : baseFiles) {
        const wxString name = wxFileName(file).GetName();
        // Lengths are unsigned, so the min keeps a name shorter than the base word at 0 instead of
        // wrapping to a huge number. With the word "Base", "Base2026" leaves 4 and "Base2025-2026"
        // leaves 9.
        const size_t extra = name.length() - std::min(name.length(), baseWord.length());
        if (!name.StartsWith(baseWord) || (extra != 4 && extra != 9))
            continue;
        texts.push_back(name.Mid(baseWord.length()));
    }
    return texts;
}

int AttachLimitFor(int baseFileCount)
{
    return std::min(baseFileCount, 30);
}

long long HighestOrdinal(wxSQLite3Database& annualBase)
{
    // MAX per table rather than a sorted UNION of every number: this runs at every opening.
    wxSQLite3ResultSet row = annualBase.ExecuteQuery(
        "SELECT MAX(m) FROM (SELECT MAX(Ordinal) AS m FROM MouvementsEnAttente "
        "UNION ALL SELECT MAX(Ordinal) FROM Mouvements "
        "UNION ALL SELECT MAX(Ordinal) FROM MouvementsTitres)");
    // An empty table yields NULL, which the outer MAX ignores. Only when all three are empty is
    // the single result row itself NULL, and that becomes 0.
    return row.NextRow() && !row.IsNull(0) ? row.GetInt64(0).GetValue() : 0;
}

bool RaiseOrdinalCounter(wxSQLite3Database& generalBase, long long highest)
{
    try {
        wxSQLite3ResultSet row = generalBase.ExecuteQuery("SELECT Ordinal FROM Ordinals ORDER BY Ordinal DESC");
        const long long counter = row.NextRow() ? row.GetInt64(0).GetValue() : 0;
        // The SELECT is closed before the transaction opens, so no read is still pending on this
        // connection when the update commits.
        row.Finalize();
        if (counter >= highest)
            return true;
        BaseTransaction transaction(generalBase);
        wxSQLite3Statement update = generalBase.PrepareStatement("UPDATE Ordinals SET Ordinal=?");
        update.Bind(1, wxLongLong(highest));
        update.ExecuteUpdate();
        transaction.Commit();
        return true;
    } catch (const wxSQLite3Exception&) {
        // A failed read of the counter ends here too, not only a failed update.
        return false;
    }
}

void LoadTermLists(wxSQLite3Database& annualBase, wxArrayString& english, wxArrayString& local)
{
    english.clear();
    local.clear();
    // Each stored term is shown through the catalogue, as every window shows it.
    std::vector<std::pair<wxString, wxString>> pairs;
    wxSQLite3ResultSet rows = annualBase.ExecuteQuery("SELECT en FROM DBTerms");
    while (rows.NextRow()) {
        const wxString stored = rows.GetString(0);
        // The shown text comes first in the pair so that the sort orders by it, the stored term
        // only settling ties. Sorting pairs keeps both lists in step: the same index gives a term
        // and its display.
        pairs.emplace_back(DisplayOfStoredTerm(stored), stored);
    }
    std::sort(pairs.begin(), pairs.end());
    for (const auto& [shown, stored] : pairs) {
        local.push_back(shown);
        english.push_back(stored);
    }
}

namespace {

wxString CanonicalFolder(const wxString& folder)
{
    wxFileName name = wxFileName::DirName(folder);
    name.MakeAbsolute();
    name.Normalize(wxPATH_NORM_DOTS | wxPATH_NORM_ABSOLUTE | wxPATH_NORM_TILDE);
    // Symbolic links are resolved so that two names of one folder compare equal.
    const std::string path = name.GetPath().utf8_string();
    // With a null buffer realpath allocates the result, which must be freed once copied. It gives
    // null for a path it cannot resolve, and the normalised name is then used.
    if (char* real = realpath(path.c_str(), nullptr)) {
        wxString resolved = wxString::FromUTF8(real);
        free(real);
        return resolved;
    }
    return name.GetPath();
}

bool IsOwnBaseName(const wxString& fileName, const wxString& baseWord)
{
    if (!fileName.EndsWith(".db"))
        return false;
    const wxString name = fileName.Left(fileName.length() - 3);
    // The base without a year has nothing after the word, so the length test of
    // YearTextsOfBaseFiles would refuse it.
    if (name == baseWord)
        return true;
    return !YearTextsOfBaseFiles(wxArrayString(1, &fileName), baseWord).empty();
}

} // namespace

wxArrayString RemoveFormerFolderBases(const wxString& formerFolder, const wxString& currentFolder,
                                      const wxString& baseWord)
{
    wxArrayString removed;
    if (formerFolder.empty() || !wxFileName::DirExists(formerFolder) || !wxFileName::DirExists(currentFolder))
        return removed;
    // Without this test each file of a folder named in two ways would count as its own sound copy
    // and be deleted.
    if (CanonicalFolder(formerFolder) == CanonicalFolder(currentFolder))
        return removed;
    wxDir dir(formerFolder);
    if (!dir.IsOpened())
        return removed;
    // The names are collected before anything is deleted, so the folder does not change while it
    // is being enumerated.
    wxArrayString names;
    wxString name;
    for (bool more = dir.GetFirst(&name, "*.db", wxDIR_FILES); more; more = dir.GetNext(&name))
        names.push_back(name);
    for (const wxString& found : names) {
        if (!IsOwnBaseName(found, baseWord))
            continue;
        const wxFileName copy(currentFolder, found);
        const wxFileName original(formerFolder, found);
        // Only a whole, sound copy stands for the original: a truncated or damaged one does not.
        if (!copy.FileExists() || copy.GetSize() == 0 || copy.GetSize() != original.GetSize() ||
            !BaseIsSound(copy.GetFullPath()))
            continue;
        // A file that cannot be removed is left out of the result and the loop goes on with the
        // others.
        if (wxRemoveFile(original.GetFullPath()))
            removed.push_back(original.GetFullPath());
    }
    return removed;
}
