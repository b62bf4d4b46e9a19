// One reference of the composite-amount details picked from a list.
#pragma once

#include "view/DialogPattern.h"

class wxListBox;
class wxSQLite3Database;

class ChoixNoteDeFraisDTX : public wxObject {
public:
    ChoixNoteDeFraisDTX() = default;

    wxSQLite3Database* db = nullptr; // borrowed
    wxFont font;
    wxString reference; // out
    wxString title;

private:
    wxDECLARE_DYNAMIC_CLASS(ChoixNoteDeFraisDTX);
};

class ChoixNoteDeFrais : public PatternDialog {
public:
    enum { ID_DIALOG = 10156, ID_LIST = 10157 };

    ChoixNoteDeFrais() = default;
    ChoixNoteDeFrais(wxWindow* parent, const wxString& title, wxWindowID id = ID_DIALOG,
                     const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     long style = PatternDialogStyle);
    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position, const wxSize& size,
                long style);

    ChoixNoteDeFraisDTX& Record() { return m_record; }
    void SetRecord(const ChoixNoteDeFraisDTX& record) { m_record = record; }

    bool TransferDataToWindow() override;

private:
    wxListBox* m_list = nullptr;

    void CreateControls();
    void OnSelect(wxCommandEvent& event);

    ChoixNoteDeFraisDTX m_record;
    wxSQLite3Database* m_base = nullptr;

    wxDECLARE_DYNAMIC_CLASS(ChoixNoteDeFrais);
    wxDECLARE_EVENT_TABLE();
};
