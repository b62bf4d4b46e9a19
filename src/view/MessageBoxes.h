// The program's message boxes: caption "Message" in the interface's language, centred, unless a caller
// says otherwise; a question without a caption is titled "Message" too.
#pragma once

#include <wx/string.h>

class wxSQLite3Exception;
class wxMessageDialog;
class wxWindow;

// One OK button.
void ShowMessage(const wxString& text, wxWindow* parent = nullptr);

// A database failure: the command's own text (may be empty), then what the database said.
void ShowBaseFailure(const wxString& text, const wxSQLite3Exception& error, wxWindow* parent = nullptr);
// The same with the description an outcome kept from the failure.
void ShowBaseFailure(const wxString& text, const wxString& description, wxWindow* parent = nullptr);

// GTK leaves a message dialog captioned "Message" (wx's default caption) untitled: a dialog built
// apart is given its caption as its title when it shows (an empty caption gives "Message").
void KeepMessageTitle(wxMessageDialog& dialog);

// A question; returns wxYES, wxNO or wxCANCEL.
int AskQuestion(const wxString& text, const wxString& caption, long buttons, wxWindow* parent = nullptr);
