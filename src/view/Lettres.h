// The letter picker: a captionless popup of 26 letters and a blank; the click is the modal result.
#pragma once

#include <wx/panel.h>

#include "view/DialogPattern.h"

class wxPaintEvent;
class wxMouseEvent;
class wxCloseEvent;
class wxKeyEvent;

// Draws the squares and turns a click into the chosen character.
class LetterSelector : public wxPanel {
public:
    LetterSelector(wxWindow* parent);

    void OnPaint(wxPaintEvent& event);
    void OnLeftUp(wxMouseEvent& event);
};

class Lettres : public PatternDialog {
public:
    Lettres();
    Lettres(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position = wxDefaultPosition);
    ~Lettres() override;

    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position = wxDefaultPosition);

    // The character chosen last in this run of the program, 0 before any choice.
    static int LastChosenCharacter();
    // Called by the panel: keeps the character and asks the open picker to close.
    static void ChooseCharacter(int code);

    LetterSelector* m_selector = nullptr;

protected:
    // A letter only moves a list or a tree: every caller puts the keyboard back on it.
    bool Answered(int) const override { return false; }

private:
    void CreateControls();
    void OnCloseWindow(wxCloseEvent& event);
    void OnCharHook(wxKeyEvent& event);

    wxDECLARE_DYNAMIC_CLASS(Lettres);
    wxDECLARE_EVENT_TABLE();
};
