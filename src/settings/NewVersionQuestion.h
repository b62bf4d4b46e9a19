// The offer of a new version: the question, what is new in a read-only text that scrolls (a long
// text never makes the window outgrow the screen), and "Download" / "Not now".
#pragma once

#include "view/DialogPattern.h"

class wxTextCtrl;

class NewVersionQuestion : public PatternDialog {
public:
    NewVersionQuestion(wxWindow* parent, const wxString& question, const wxString& whatIsNew);

    // True for "Download" (also Return); "Not now", Escape and the close box answer no.
    bool AskDownload();
    // As given, before the label wrapped it.
    const wxString& Question() const { return m_questionText; }

private:
    void OnKey(wxKeyEvent& event);

    wxString m_questionText;
    wxTextCtrl* m_whatIsNew = nullptr;
};
