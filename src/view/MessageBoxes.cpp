// Message boxes with the program's caption.
#include "view/MessageBoxes.h"

#include <wx/msgdlg.h>

void ShowMessage(const wxString& text, wxWindow* parent)
{
    wxMessageBox(text, "Message", wxOK | wxCENTRE, parent);
}

int AskQuestion(const wxString& text, const wxString& caption, long buttons, wxWindow* parent)
{
    return wxMessageBox(text, caption, buttons | wxCENTRE, parent);
}
