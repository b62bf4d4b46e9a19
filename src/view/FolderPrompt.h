// Folder and file prompts go through here, so that a test can answer them.
#pragma once

#include <functional>

#include <wx/string.h>

class wxWindow;

// Asks for a folder; the empty text when the user cancels.
using FolderChooser = std::function<wxString(wxWindow* parent, const wxString& title, const wxString& name)>;

wxString ChooseFolder(wxWindow* parent, const wxString& title, const wxString& name = "wxDirCtrl");

// Replaces the folder dialog (tests); an empty function restores it. Returns the previous one.
FolderChooser SetFolderChooser(FolderChooser chooser);

// Asks for an existing file to open; the empty text when the user cancels.
using FileChooser = std::function<wxString(wxWindow* parent, const wxString& message, const wxString& wildcard)>;

wxString ChooseFile(wxWindow* parent, const wxString& message, const wxString& wildcard);

// Replaces the file dialog (tests); an empty function restores it. Returns the previous one.
FileChooser SetFileChooser(FileChooser chooser);

// Asks for a file to write; the empty text when the user cancels. Replacing is asked by the caller.
wxString ChooseSaveFile(wxWindow* parent, const wxString& message, const wxString& wildcard);

// Replaces the save dialog (tests); an empty function restores it. Returns the previous one.
FileChooser SetSaveFileChooser(FileChooser chooser);
