// Message boxes with the program's caption.
#include "view/MessageBoxes.h"

#include <gtk/gtk.h>

#include <wx/msgdlg.h>
#include <wx/translation.h>

#include "store/base_error.h"

namespace {

// The answer as wxMessageBox gives it.
int BoxAnswer(int id)
{
    switch (id) {
    case wxID_YES: return wxYES;
    case wxID_NO: return wxNO;
    case wxID_CANCEL: return wxCANCEL;
    case wxID_HELP: return wxHELP;
    default: return wxOK;
    }
}

int ShowTitledBox(const wxString& text, const wxString& caption, long style, wxWindow* parent)
{
    wxMessageDialog dialog(parent, text, caption.empty() ? wxString(wxGetTranslation("Message")) : caption,
                           style | wxCENTRE);
    KeepMessageTitle(dialog);
    return BoxAnswer(dialog.ShowModal());
}

} // namespace

void KeepMessageTitle(wxMessageDialog& dialog)
{
    // Set once the dialog's window exists, from inside its modal run; a dialog answered before it
    // is shown takes the call with it.
    const wxString title = dialog.GetTitle().empty() ? wxString(wxGetTranslation("Message")) : dialog.GetTitle();
    dialog.CallAfter([&dialog, title] {
        GtkWidget* widget = dialog.GetHandle();
        if (widget != nullptr && GTK_IS_WINDOW(widget))
            gtk_window_set_title(GTK_WINDOW(widget), title.utf8_str());
    });
}

void ShowMessage(const wxString& text, wxWindow* parent)
{
    ShowTitledBox(text, wxGetTranslation("Message"), wxOK, parent);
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
    return ShowTitledBox(text, caption, buttons, parent);
}
