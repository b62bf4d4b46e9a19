// A modeless window that stays on screen during long work; its message is its title.
#pragma once

#include "view/DialogPattern.h"

class wxStaticText;

class Information : public PatternDialog {
public:
    Information();
    Information(wxWindow* parent, const wxString& title, const wxPoint& position = wxDefaultPosition,
                const wxSize& size = wxDefaultSize);

    bool Create(wxWindow* parent, const wxString& title, const wxPoint& position = wxDefaultPosition,
                const wxSize& size = wxDefaultSize);

    bool TransferDataToWindow() override;

private:
    void CreateControls();

    wxStaticText* m_text = nullptr;

    wxDECLARE_DYNAMIC_CLASS(Information);
    wxDECLARE_EVENT_TABLE();
};
