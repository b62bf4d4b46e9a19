// The program's message boxes: caption "Message", centred, unless a caller says otherwise.
#pragma once

#include <wx/string.h>

class wxSQLite3Exception;
class wxWindow;

// One OK button.
void ShowMessage(const wxString& text, wxWindow* parent = nullptr);

// A database failure: the command's own text (may be empty), then what the database said.
void ShowBaseFailure(const wxString& text, const wxSQLite3Exception& error, wxWindow* parent = nullptr);
// The same with the description an outcome kept from the failure.
void ShowBaseFailure(const wxString& text, const wxString& description, wxWindow* parent = nullptr);

// A question; returns wxYES, wxNO or wxCANCEL.
int AskQuestion(const wxString& text, const wxString& caption, long buttons, wxWindow* parent = nullptr);
