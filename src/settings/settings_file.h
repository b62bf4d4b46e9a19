// The settings file in the program-data folder: line 1 the data folder, line 2 a former one.
#pragma once

#include <wx/arrstr.h>
#include <wx/string.h>

// The per-user program-data folder, with a trailing separator: $RAVELUND_PROGRAMDATA when set,
// else $XDG_DATA_HOME (default ~/.local/share) + base word + "Data". Not created here.
wxString ProgramDataFolder(const wxString& baseWord);

// Creates a folder and its parents. mode 0700 keeps the settings folder private to the user.
bool MakeFolder(const wxString& folder, int mode);

// The settings file's name inside the program-data folder: the base word in lower case + ".ini".
wxString SettingsFilePath(const wxString& dataRoot, const wxString& baseWord);

struct SettingsLines {
    bool exists = false;
    wxArrayString lines; // without their line ends
};

// The longest folder line accepted: a path cannot be longer on this system.
constexpr size_t kMaxSettingsLine = 4096;

// A byte-order mark chooses the encoding; otherwise UTF-8, and Windows-1252 when not valid UTF-8.
// A file that is empty, too long to be a settings file, or whose first line is no absolute folder
// path counts as missing; a second line that is no folder path is dropped.
SettingsLines ReadSettingsFile(const wxString& path);

// UTF-8 without byte-order mark, each line ended by CR LF. False when the file cannot be written.
bool WriteSettingsFile(const wxString& path, const wxArrayString& lines);

// The data folder for a folder chosen at first start: inside the chosen folder, named by the base
// word, ending with a separator. Empty when nothing was chosen.
wxString DataFolderFromChoice(const wxString& chosen, const wxString& baseWord);

// Writes the name of a file or folder the update has just created in the folder (the archive
// "Ravelund<digits>.zip", the installer's folder "Ravelund-install.XXXXXX") into the folder's record
// of them, so that the next start can remove it. False for any other name, or when it cannot be written.
bool RecordUpdateFile(const wxString& folder, const wxString& productWord, const wxString& name);

// Creates the downloaded archive "<productWord><digits><extension>" in the folder (0600, exclusively,
// never through a link), its name recorded before the file exists. The descriptor (path in `path`), or -1.
int CreateRecordedUpdateArchive(const wxString& folder, const wxString& productWord, const wxString& extension,
                                wxString& path);
// Makes the installer's folder "<productWord>-install.<six digits>" (0700), recorded before it exists.
bool MakeRecordedInstallFolder(const wxString& folder, const wxString& productWord, wxString& path);

// Removes what the update left in the folder: exactly the names of the record above (a folder with
// the files in it), never following a link, never any other file; names that cannot be removed stay
// recorded. Returns how many were removed.
int RemoveLeftoverUpdateFiles(const wxString& folder, const wxString& productWord);
