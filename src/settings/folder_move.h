// Moving the bases of the data folder into another folder: copy, check, switch, then name the new
// folder in the settings file. Nothing is lost on the way: the old bases stay where they are.
#pragma once

#include <functional>
#include <memory>

#include <wx/arrstr.h>
#include <wx/string.h>

class FolderLock;

// True when both texts name one existing folder, whatever the spelling (links, "..", a trailing
// separator).
bool SameFolder(const wxString& first, const wxString& second);

enum class FolderMoveResult {
    NoMove,        // no folder chosen, or the current one again
    NothingToCopy, // the current folder holds no base: the settings file names the new folder
    Moved,         // every base copied and checked, the settings file names the new folder
    Failed,        // nothing changed: no copy left behind, settings file untouched
};

struct FolderMove {
    FolderMoveResult result = FolderMoveResult::NoMove;
    wxString message;     // for Failed: what the user is told
    wxArrayString copies; // for Moved: the bases now in the new folder
};

// Moves the "*.db" files directly in currentFolder into newFolder (both ending with a separator). A
// new folder that already holds a "*.db" file is refused with a message naming it; a failed move
// removes only files it made. Each base is copied into a temporary file while a
// read transaction keeps writers out, checked (sound, same tables, same row counts), and only when every one passed
// are the copies renamed into place and the settings file rewritten: line 1 the new folder, and
// line 2 the current folder when removeOriginals, so that the next launch removes the old bases.
// Copies and settings reach the disk (fsync) before the move counts as done. A record beside the
// settings file (".move") names the copies while the move runs, for FinishCutShortMove.
FolderMove MoveDataFolder(const wxString& currentFolder, const wxString& newFolder, const wxString& settingsFile,
                          bool removeOriginals);

// Test seam: called before each base is copied, with its path; returning false makes that copy
// fail as a full disk would. Returns the previous hook.
using FolderMoveHook = std::function<bool(const wxString& source)>;
FolderMoveHook SetFolderMoveHook(FolderMoveHook hook);

// Test seam for every step that writes: before each copy, each rename into place and the settings
// file; returning false makes that step fail. Returns the previous hook.
enum class FolderMoveStep { Copy, Rename, Settings };
using FolderMoveStepHook = std::function<bool(FolderMoveStep step, const wxString& file)>;
FolderMoveStepHook SetFolderMoveStepHook(FolderMoveStepHook hook);

// At a start (and before a move): a move killed before its end leaves its record beside the
// settings file; its "*.moving" copies are removed, and so are the bases it had put in place unless
// the settings file already names their folder. Then the record goes. The temporary files of a
// write of the settings file or of the record cut short go too.
void FinishCutShortMove(const wxString& settingsFile);

// A start's hold on its data folder: the lock of dataFolder is taken (or kept, when `held` already
// holds it), and only once it is held is a move cut short finished. A copy of the program started
// while another one moves the folder therefore removes nothing: the mover holds the lock. `held` is
// left with a lock that is not acquired when the folder is another copy's, or cannot be locked.
void HoldFolderAndFinishCutShortMove(std::unique_ptr<FolderLock>& held, const wxString& dataFolder,
                                     const wxString& lockFolder, const wxString& settingsFile);

// The first "*.db" file directly in the folder, empty when none.
wxString FolderBaseIn(const wxString& folder);
