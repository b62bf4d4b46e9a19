// The folder and file prompts: the toolkit's dialogs unless a test answers instead.
#include "view/FolderPrompt.h"

#include <wx/dirdlg.h>
#include <wx/filedlg.h>

namespace {

FolderChooser& CurrentChooser()
{
    static FolderChooser chooser;
    return chooser;
}

} // namespace

wxString ChooseFolder(wxWindow* parent, const wxString& title, const wxString& name)
{
    if (CurrentChooser())
        return CurrentChooser()(parent, title, name);
    wxDirDialog dialog(parent, title, wxString(), wxDD_DEFAULT_STYLE, wxDefaultPosition, wxDefaultSize, name);
    return dialog.ShowModal() == wxID_OK ? dialog.GetPath() : wxString();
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
    wxFileDialog dialog(parent, message, wxString(), wxString(), wildcard, wxFD_OPEN | wxFD_FILE_MUST_EXIST);
    return dialog.ShowModal() == wxID_OK ? dialog.GetPath() : wxString();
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
    wxFileDialog dialog(parent, message, wxString(), wxString(), wildcard, wxFD_SAVE);
    return dialog.ShowModal() == wxID_OK ? dialog.GetPath() : wxString();
}

FileChooser SetSaveFileChooser(FileChooser chooser)
{
    FileChooser previous = CurrentSaveChooser();
    CurrentSaveChooser() = std::move(chooser);
    return previous;
}
