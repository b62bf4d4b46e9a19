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

// A byte-order mark chooses the encoding; otherwise UTF-8, and Windows-1252 when not valid UTF-8.
SettingsLines ReadSettingsFile(const wxString& path);

// UTF-8 without byte-order mark, each line ended by CR LF. False when the file cannot be written.
bool WriteSettingsFile(const wxString& path, const wxArrayString& lines);

// The data folder for a folder chosen at first start: inside the chosen folder, named by the base
// word; relative to the working folder when nothing was chosen. Ends with a separator.
wxString DataFolderFromChoice(const wxString& chosen, const wxString& baseWord);

// Removes the update downloads ("*.exe", then "*.zip") left directly in the folder; files that
// cannot be removed are skipped. Returns how many were removed.
int RemoveLeftoverUpdateFiles(const wxString& folder);
