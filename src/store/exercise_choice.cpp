// Showing another exercise of the data folder, and copying a data folder beside itself.
#include "store/exercise_choice.h"

#include <wx/dir.h>
#include <wx/filefn.h>
#include <wx/filename.h>
#include <wx/intl.h>
#include <wx/log.h>

#include "store/base_file.h"
#include "store/preferences.h"
#include "store/text_dates.h"
#include "store/plain_text.h"

namespace {

// The listed base whose file name is exactly that name, or wxNOT_FOUND.
int BaseFileIndex(const wxArrayString& baseFiles, const wxString& name)
{
    // Only the file name is compared, with case, and the first match wins; the folder part of each
    // entry is ignored.
    for (size_t k = 0; k < baseFiles.size(); ++k)
        if (wxFileName(baseFiles[k]).GetFullName() == name)
            return static_cast<int>(k);
    return wxNOT_FOUND;
}

// Trims its own copy of the path. The length test keeps a lone "/" whole: "/a/b//" becomes "/a/b",
// while "/" stays "/".
wxString WithoutFinalSeparator(wxString path)
{
    while (path.length() > 1 && wxFileName::IsPathSeparator(path.Last()))
        path.RemoveLast();
    return path;
}

} // namespace

// Accepts exactly two shapes, four digits or four digits, a hyphen and four digits. The two years
// are not compared with each other.
bool ParseExerciseText(const wxString& yearText, int& startYear, int& endYear)
{
    long start = 0, end = 0;
    // The length is tested before any character is indexed, here and in the second form, where
    // yearText[4] needs nine characters.
    if (yearText.length() == 4 && AllDigits(yearText)) {
        yearText.ToLong(&start);
        end = start;
    } else if (yearText.length() == 9 && yearText[4] == '-' && AllDigits(yearText.Left(4)) &&
               AllDigits(yearText.Mid(5))) {
        yearText.Left(4).ToLong(&start);
        yearText.Mid(5).ToLong(&end);
    } else {
        return false;
    }
    // The outputs are written only here, once the text is accepted. Four digits give at most 9999,
    // so the narrowing to int loses nothing.
    startYear = static_cast<int>(start);
    endYear = static_cast<int>(end);
    return true;
}

// Everything is gathered in a local result that is copied to choice at the end, so the early
// returns need nothing undone.
bool ChooseExercise(const wxString& yearText, const wxArrayString& yearTexts, const wxArrayString& baseFiles,
                    const wxString& baseWord, const wxString& currentExerciseText, const CivilDate& today,
                    int daysInAdvance, ExerciseChoice& choice)
{
    ExerciseChoice result;
    if (!ParseExerciseText(yearText, result.startYear, result.endYear))
        return false;
    // With the base word "Base" and the text "2024", the name looked for is "Base2024.db".
    result.displayedFileIndex = BaseFileIndex(baseFiles, baseWord + yearText + ".db");
    if (result.displayedFileIndex == wxNOT_FOUND)
        return false;
    result.baseFile = baseFiles[result.displayedFileIndex];

    // The next exercise of the list; a listed name that is no exercise text is passed over.
    const int position = yearTexts.Index(yearText, true);
    // A text missing from yearTexts starts the loop at its end, so no next base is set. With
    // "2023", "x", "2024" and "2023" chosen, "x" is skipped and "2024" is the next exercise.
    for (size_t k = position == wxNOT_FOUND ? yearTexts.size() : position + 1; k < yearTexts.size(); ++k) {
        int start = 0, end = 0;
        if (!ParseExerciseText(yearTexts[k], start, end))
            continue;
        const int next = BaseFileIndex(baseFiles, baseWord + yearTexts[k] + ".db");
        if (next != wxNOT_FOUND)
            result.nextYearBaseFile = baseFiles[next];
        // The search stops at the first exercise text even when its base is not listed:
        // nextYearBaseFile then stays empty instead of jumping to a later exercise.
        break;
    }
    // No transaction of another exercise counts as pending.
    result.cutoff = yearText == currentExerciseText ? CutoffFor(today, daysInAdvance) : DisplayCutoff::None();
    choice = result;
    return true;
}

// For "/data/Old/" the source becomes "/data/Old", the old word "Old" and the target "/data/" plus
// the new word. The final separator goes first, because wxFileName would otherwise see a folder
// path with an empty file name.
BaseImportPlan PlanBaseImport(const wxString& chosenFolder, const wxString& productWord,
                              const wxString& untranslatedWord)
{
    BaseImportPlan plan;
    plan.sourceFolder = WithoutFinalSeparator(chosenFolder);
    const wxFileName chosen(plan.sourceFolder);
    plan.oldWord = chosen.GetFullName();
    // A folder already bearing the product word would be its own target, hence the other word.
    plan.newWord = plan.oldWord == productWord ? untranslatedWord : productWord;
    plan.targetFolder = chosen.GetPath(wxPATH_GET_VOLUME | wxPATH_GET_SEPARATOR) + plan.newWord;
    // Equal texts settle it at once; the identity test also catches a target that is a link to the
    // source.
    plan.ontoItself = plan.targetFolder == plan.sourceFolder || IsSameFile(plan.targetFolder, plan.sourceFolder);
    return plan;
}

// An empty result means the file is not below the source folder. With New for Old,
// "/data/Old/Old2024.db" becomes "/data/New/New2024.db".
wxString ImportDestination(const BaseImportPlan& plan, const wxString& file)
{
    // The separator is part of the prefix, so "/data/Old2/x" is not taken for a file below
    // "/data/Old".
    const wxString prefix = plan.sourceFolder + wxFileName::GetPathSeparator();
    if (!file.StartsWith(prefix))
        return wxString();
    wxString below = file.Mid(prefix.length());
    below.Replace(plan.oldWord, plan.newWord, true);
    return plan.targetFolder + wxFileName::GetPathSeparator() + below;
}

bool IsSameFile(const wxString& first, const wxString& second)
{
    return IdentityOf(first).SameAs(IdentityOf(second));
}

// Each listed file ends in exactly one place: the copied count, failed or refused. One failure
// does not stop the files after it.
ImportResult CopyDataFolder(const BaseImportPlan& plan)
{
    ImportResult result;
    if (!plan.IsValid() || plan.ontoItself || !wxDir::Exists(plan.sourceFolder))
        return result;
    wxArrayString files;
    // The whole list is taken before anything is written, so files made by the copy are not picked
    // up as sources.
    wxDir::GetAllFiles(plan.sourceFolder, &files, wxEmptyString, wxDIR_FILES | wxDIR_DIRS | wxDIR_HIDDEN);
    files.Sort();
    // The result of making a folder is not tested here or below; a folder that could not be made
    // shows up as failed copies.
    if (!wxDir::Exists(plan.targetFolder))
        wxFileName::Mkdir(plan.targetFolder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);

    for (const wxString& source : files) {
        const wxString destination = ImportDestination(plan, source);
        if (destination.empty()) {
            result.failed.push_back(source);
            continue;
        }
        // Copying a file onto itself would truncate it: the source is never a destination.
        if (IsSameFile(source, destination)) {
            // The folders themselves differ at this point, but a link inside the target can still
            // lead back to a source file.
            wxLogError(wxGetTranslation("The file '%s' cannot be copied onto itself."), source);
            result.refused.push_back(source);
            continue;
        }
        // Sub-folder names are rewritten too: "Old/sub_Old/x" goes to "New/sub_New/x", so the
        // folder is taken from the destination, not from the source.
        const wxString folder = wxFileName(destination).GetPath();
        if (!wxDir::Exists(folder))
            wxFileName::Mkdir(folder, wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
        if (wxCopyFile(source, destination, true))
            ++result.copied;
        else
            result.failed.push_back(source);
    }
    return result;
}
