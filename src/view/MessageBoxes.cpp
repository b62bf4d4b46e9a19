// Message boxes with the program's caption.
#include "view/MessageBoxes.h"

#include <wx/msgdlg.h>

#include "store/base_error.h"

void ShowMessage(const wxString& text, wxWindow* parent)
{
    wxMessageBox(text, "Message", wxOK | wxCENTRE, parent);
}

void ShowBaseFailure(const wxString& text, const wxSQLite3Exception& error, wxWindow* parent)
{
    ShowMessage(BaseFailureText(text, error), parent);
}

void ShowBaseFailure(const wxString& text, const wxString& description, wxWindow* parent)
{
    ShowMessage(BaseFailureText(text, description), parent);
}

int AskQuestion(const wxString& text, const wxString& caption, long buttons, wxWindow* parent)
{
    return wxMessageBox(text, caption, buttons | wxCENTRE, parent);
}
