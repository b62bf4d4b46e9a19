// The folder prompt: the toolkit's folder dialog unless a test answers instead.
#include "app/FolderPrompt.h"

#include <wx/dirdlg.h>

namespace {

// Keeps one replaceable chooser for the whole program and asks it for a folder, or shows the
// toolkit's dialog when none is set. The chooser is a function-local static, built empty at first
// use.
FolderChooser& CurrentChooser()
{
    static FolderChooser chooser;
    return chooser;
}

} // namespace

wxString ChooseFolder(wxWindow* parent, const wxString& title, const wxString& name)
{
    // The chooser's answer is returned as it is, and no dialog is built.
    if (CurrentChooser())
        return CurrentChooser()(parent, title, name);
    wxDirDialog dialog(parent, title, wxString(), wxDD_DEFAULT_STYLE, wxDefaultPosition, wxDefaultSize, name);
    // An empty string means the user cancelled.
    return dialog.ShowModal() == wxID_OK ? dialog.GetPath() : wxString();
}

FolderChooser SetFolderChooser(FolderChooser chooser)
{
    // Copied before the overwrite, so the caller can pass it back later to restore it; an empty
    // chooser brings the dialog back.
    FolderChooser previous = CurrentChooser();
    CurrentChooser() = std::move(chooser);
    return previous;
}
