// The folder and file prompts: the toolkit's dialogs unless a test answers instead.
#include "view/FolderPrompt.h"

#include <wx/dirdlg.h>
#include <wx/filedlg.h>
#include <wx/filename.h>
#include <wx/utils.h>

namespace {

FolderChooser& CurrentChooser()
{
    static FolderChooser chooser;
    return chooser;
}

wxString& LastFolder()
{
    static wxString folder;
    return folder;
}

// Where a prompt opens: the folder of the last choice made in any prompt, else the home folder. Given
// none, GTK opens on its recently used files, where a typed path and Return choose nothing.
wxString StartFolder()
{
    if (!LastFolder().empty() && wxFileName::DirExists(LastFolder()))
        return LastFolder();
    return wxGetHomeDir();
}

} // namespace

wxString ChooseFolder(wxWindow* parent, const wxString& title, const wxString& name)
{
    if (CurrentChooser())
        return CurrentChooser()(parent, title, name);
    wxDirDialog dialog(parent, title, StartFolder(), wxDD_DEFAULT_STYLE, wxDefaultPosition, wxDefaultSize, name);
    if (dialog.ShowModal() != wxID_OK)
        return wxString();
    LastFolder() = dialog.GetPath();
    return dialog.GetPath();
}

FolderChooser SetFolderChooser(FolderChooser chooser)
{
    FolderChooser previous = CurrentChooser();
    CurrentChooser() = std::move(chooser);
    return previous;
}

namespace {

FileChooser& CurrentFileChooser()
{
    static FileChooser chooser;
    return chooser;
}

} // namespace

wxString ChooseFile(wxWindow* parent, const wxString& message, const wxString& wildcard)
{
    if (CurrentFileChooser())
        return CurrentFileChooser()(parent, message, wildcard);
    wxFileDialog dialog(parent, message, StartFolder(), wxString(), wildcard, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    if (dialog.ShowModal() != wxID_OK)
        return wxString();
    LastFolder() = wxFileName(dialog.GetPath()).GetPath();
    return dialog.GetPath();
}

FileChooser SetFileChooser(FileChooser chooser)
{
    FileChooser previous = CurrentFileChooser();
    CurrentFileChooser() = std::move(chooser);
    return previous;
}

namespace {

FileChooser& CurrentSaveChooser()
{
    static FileChooser chooser;
    return chooser;
}

} // namespace

wxString ChooseSaveFile(wxWindow* parent, const wxString& message, const wxString& wildcard)
{
    if (CurrentSaveChooser())
        return CurrentSaveChooser()(parent, message, wildcard);
    wxFileDialog dialog(parent, message, StartFolder(), wxString(), wildcard, wxFD_SAVE);
    if (dialog.ShowModal() != wxID_OK)
        return wxString();
    LastFolder() = wxFileName(dialog.GetPath()).GetPath();
    return dialog.GetPath();
}

FileChooser SetSaveFileChooser(FileChooser chooser)
{
    FileChooser previous = CurrentSaveChooser();
    CurrentSaveChooser() = std::move(chooser);
    return previous;
}
