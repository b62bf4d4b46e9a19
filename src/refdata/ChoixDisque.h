// One drive letter picked from a list.
#pragma once

#include "view/DialogPattern.h"

class wxListBox;

class ChoixDisqueDTX : public wxObject {
public:
    ChoixDisqueDTX() = default;

    wxString drive;  // out: the chosen letter, empty when there was none to choose
    wxString drives; // the letters offered, one entry each
    wxFont font;

private:
    wxDECLARE_DYNAMIC_CLASS(ChoixDisqueDTX);
};

class ChoixDisque : public PatternDialog {
public:
    enum { ID_DIALOG = 10152, ID_LIST = 10153 };

    ChoixDisque() = default;
    ChoixDisque(wxWindow* parent, const wxString& title, wxWindowID id = ID_DIALOG,
                const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = PatternDialogStyle);
    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position, const wxSize& size,
                long style);

    ChoixDisqueDTX& Record() { return m_record; }
    void SetRecord(const ChoixDisqueDTX& record) { m_record = record; }

    bool TransferDataToWindow() override;

private:
    wxListBox* m_list = nullptr;

    void CreateControls();
    void OnOk(wxCommandEvent& event);

    ChoixDisqueDTX m_record;

    wxDECLARE_DYNAMIC_CLASS(ChoixDisque);
    wxDECLARE_EVENT_TABLE();
};
