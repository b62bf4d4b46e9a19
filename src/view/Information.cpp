// The information window: one centred text, no close box; the caller destroys it.
#include "view/Information.h"

#include <wx/sizer.h>
#include <wx/stattext.h>

// Builds the dialog window first, then a sizer with one label that starts empty, and fits the
// window to them when data is transferred.
wxIMPLEMENT_DYNAMIC_CLASS(Information, PatternDialog);

wxBEGIN_EVENT_TABLE(Information, PatternDialog)
wxEND_EVENT_TABLE()

Information::Information() = default;

Information::Information(wxWindow* parent, const wxString& title, const wxPoint& position, const wxSize& size)
{
    Create(parent, title, position, size);
}

// The position is accepted but not used: the window is created at the default one. False means no
// controls were made.
bool Information::Create(wxWindow* parent, const wxString& title, const wxPoint&, const wxSize& size)
{
    if (!CreatePatternDialog(parent, 10000, title, wxDefaultPosition, size, wxCAPTION | wxRESIZE_BORDER))
        return false;
    CreateControls();
    FinishCreation();
    return true;
}

void Information::CreateControls()
{
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    SetSizer(row);
    m_text = new wxStaticText(this, wxID_STATIC, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                              wxALIGN_CENTRE, "message");
    // Proportion 0 keeps the label at its own width, so extra width stays to its right.
    row->Add(m_text, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

bool Information::TransferDataToWindow()
{
    // Fit replaces the size given to Create with what the sizer needs.
    Fit();
    Layout();
    return wxDialog::TransferDataToWindow();
}
