// Help through wxHtmlHelpController; no book means nothing happens.
#include "app/HelpViewer.h"

#include <wx/filename.h>
#include <wx/html/helpctrl.h>
#include <wx/log.h>

// Finds a help book by trying extensions on a stored path, and opens it in a controller created at
// the first display and kept for later ones. SetHelpFile must come before DisplayContents.
HelpViewer::HelpViewer(wxWindow* parent) : parent_(parent) {}

// Defined here, where wxHtmlHelpController is a complete type, as unique_ptr needs in order to
// delete it.
HelpViewer::~HelpViewer() = default;

void HelpViewer::SetHelpFile(const wxString& pathWithoutExtension)
{
    helpFile_ = pathWithoutExtension;
}

bool HelpViewer::DisplayContents()
{
    wxString book;
    // The order is the preference: with both a .htb and a .zip present, the .htb is used.
    for (const char* extension : {".htb", ".hhp", ".zip"}) {
        if (wxFileName::FileExists(helpFile_ + extension)) {
            book = helpFile_ + extension;
            break;
        }
    }
    if (book.empty())
        return false;
    if (!controller_) {
        controller_ = std::make_unique<wxHtmlHelpController>(wxHF_DEFAULT_STYLE, parent_);
        wxLogNull quiet; // a damaged book must not open an error box
        if (!controller_->AddBook(wxFileName(book), false)) {
            // Dropped so that the next call starts afresh and tries the book again instead of
            // showing an empty controller.
            controller_.reset();
            return false;
        }
    }
    return controller_->DisplayContents();
}
