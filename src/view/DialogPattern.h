// What every dialog shares: the creation sequence, the one-line OK/Cancel handlers, and the
// propagation of the record's font to a window tree.
#pragma once

#include <wx/dialog.h>
#include <wx/font.h>

// Gives the font to the window (when it differs) and to all its children, children first; every
// window of the tree is then fitted, laid out and refreshed, the given one last.
void SetFontRecursively(wxWindow* window, const wxFont& font);

// Back in a dialog from a sub-dialog opened from the control `opener` (the one that had the
// keyboard), the keyboard goes where Return accepts: it stays on a field where Return already
// accepts, else goes to the default button when that is enabled, else to the first field after the
// opener, in the Tab order, where Return has no use of its own. Left as it is when there is none.
void FocusWhereReturnAccepts(wxDialog* dialog, wxWindow* opener);

// Base of the dialogs X that take an XDTX record: the creation sequence and shared handlers.
class PatternDialog : public wxDialog {
public:
    PatternDialog() = default;
    ~PatternDialog() override;

    // Runs the dialog; once it is answered, the dialog it was opened from takes the keyboard back
    // where Return accepts (FocusWhereReturnAccepts), not on the control that opened this one,
    // where Return would open it again. A cancelled dialog leaves the keyboard where it was.
    int ShowModal() override;
    // The dialog takes its record (TransferDataToWindow, through InitDialog) and is laid out for it
    // in the styles GTK will draw before it is mapped, not after as wxDialog does: a dialog re-laid
    // out once on screen moves its fields under a click aimed at them.
    bool Show(bool show = true) override;
    void InitDialog() override;

    bool TransferDataFromWindow() override;
    // The sizer lays the controls out in the client area, but never in less than the dialog's
    // minimum size: a window manager may confirm a size the dialog had before it grew (to its
    // record's font, say), and GTK fails on a control given less than it needs. The dialog is then
    // clipped, not crushed, until the size it asked for arrives.
    bool Layout() override;

    // Shared one-line handlers for the event tables of the dialogs.
    void OnOkEnd(wxCommandEvent& event);
    void OnCancelEnd(wxCommandEvent& event);
    void OnSkipEvent(wxEvent& event);

protected:
    // Whether ending with the code answered the dialog: every end but a cancel.
    virtual bool Answered(int code) const { return code != wxID_CANCEL; }

    // Return accepts through the affirmative button (OK unless a dialog names another) wherever the
    // focused control has no use of its own for the key; Escape presses Cancel, or ends the dialog
    // as cancelled when it has none.
    void OnDialogKey(wxKeyEvent& event);
    // Keys typed before the dialog holds the focus are given again once it does (KeepKeyUntilActive).
    void OnActivateGiveKeptKeys(wxActivateEvent& event);
    // Once shown, the focus goes to the first control that takes input, or to the default button:
    // GTK otherwise leaves it on Cancel, which Return would then press.
    void OnInitDialogFocus(wxInitDialogEvent& event);
    void FocusFirstInput();
    // Where the keyboard goes as the dialog opens (nullptr when nowhere): the control it names, else
    // the one its record gave it, else its first input, else its default or cancel button.
    wxWindow* OpeningControl() const;
    // The control a person fills first: the dialog opens on it rather than on the first input
    // (GTK's own focus at mapping, which comes after any SetFocus, would land elsewhere).
    void OpenOn(wxWindow* control) { m_openingFocus = control; }

    // Extra style wxWS_EX_BLOCK_EVENTS, then the window itself, named "dialog".
    bool CreatePatternDialog(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                             const wxSize& size, long style);
    // After the controls: size hints from the sizer, then centred on both axes when asked.
    void FinishCreation(bool centre = true);

private:
    // GTK works a control's style out (its font, its padding) only as it maps the window, and
    // measures it in its former style until then: an entry given the record's font would come out
    // taller once mapped. The styles are taken before, and the dialog grows to what they need.
    void FitToDrawnStyles();
    // Raises the dialog's least size, and its size, to hold what its sizer needs, within the work area.
    void GrowToHold(const wxSize& wanted);

    // Shown, it and its parents within the dialog, whether the dialog itself is shown yet or not.
    bool ShownWithin(const wxWindow* control) const;

    wxWindow* m_openingFocus = nullptr;
    bool m_initialisedBeforeShow = false; // the one InitDialog wxDialog::Show makes is already done

    wxDECLARE_DYNAMIC_CLASS(PatternDialog);
    wxDECLARE_EVENT_TABLE();
};

// Default style of the pattern's dialogs: caption, system menu, close box, resize border, tab traversal.
constexpr long PatternDialogStyle = wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxTAB_TRAVERSAL;
