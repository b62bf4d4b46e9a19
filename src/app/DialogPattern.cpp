// The dialog pattern: creation sequence, shared handlers and font propagation.
#include "app/DialogPattern.h"

#include <wx/sizer.h>

void SetFontRecursively(wxWindow* window, const wxFont& font)
{
    if (!window)
        return;
    if (window->GetFont() != font)
        window->SetFont(font);
    for (wxWindow* child : window->GetChildren())
        SetFontRecursively(child, font);
    window->Fit();
    window->Layout();
    window->Refresh(true, nullptr);
}

wxIMPLEMENT_DYNAMIC_CLASS(PatternDialog, wxDialog);

bool PatternDialog::TransferDataFromWindow()
{
    // Results travel through the records, not through validators.
    return wxDialog::TransferDataFromWindow();
}

bool PatternDialog::CreatePatternDialog(wxWindow* parent, wxWindowID id, const wxString& title,
                                        const wxPoint& position, const wxSize& size, long style)
{
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    // wxGTK only records a position given at creation; a move afterwards is what places the window.
    if (!wxDialog::Create(parent, id, title, wxDefaultPosition, size, style, "dialog"))
        return false;
    if (position != wxDefaultPosition)
        Move(position);
    return true;
}

void PatternDialog::FinishCreation(bool centre)
{
    if (GetSizer())
        GetSizer()->SetSizeHints(this);
    if (centre)
        Centre(wxBOTH);
}

void PatternDialog::OnOkEnd(wxCommandEvent&)
{
    EndModal(wxID_OK);
}

void PatternDialog::OnCancelEnd(wxCommandEvent&)
{
    EndModal(wxID_CANCEL);
}

void PatternDialog::OnSkipEvent(wxEvent& event)
{
    event.Skip();
}
