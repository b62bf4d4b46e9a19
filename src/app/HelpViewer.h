// The Help command's viewer: an HTML help book beside the program, in place of a CHM file.
#pragma once

#include <memory>

#include <wx/string.h>

class wxHtmlHelpController;
class wxWindow;

class HelpViewer {
public:
    explicit HelpViewer(wxWindow* parent);
    ~HelpViewer();

    // The book's path without extension; a ".htb" or ".hhp" book there is used.
    void SetHelpFile(const wxString& pathWithoutExtension);
    const wxString& HelpFile() const { return helpFile_; }

    // Shows the contents; does nothing when no book was found.
    bool DisplayContents();

private:
    wxWindow* parent_;
    wxString helpFile_;
    std::unique_ptr<wxHtmlHelpController> controller_;
};
