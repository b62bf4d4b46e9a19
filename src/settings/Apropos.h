// The about box: icon, product, version, its date, the maker, the data folder, and the licence.
#pragma once

#include <wx/font.h>

#include "view/DialogPattern.h"

class wxButton;
class wxGrid;
class wxTextCtrl;

class AproposDTX : public wxObject {
public:
    AproposDTX() = default;

    wxString productName;
    wxString releaseStamp; // the release's day and time, shown as written (Bases::VersionDate)
    wxString databasePath; // the data folder, with its trailing separator
    wxFont font;
    wxString version;

private:
    wxDECLARE_DYNAMIC_CLASS(AproposDTX);
};

class Apropos : public PatternDialog {
public:
    enum { ID_DIALOG = 10105, ID_GRID = 10106, ID_LICENCE = 10107, ID_OK = 10108 };

    Apropos() = default;
    Apropos(wxWindow* parent, const wxString& title);
    ~Apropos() override = default;
    bool Create(wxWindow* parent, const wxString& title);

    bool TransferDataToWindow() override;

    // The maker's name and address: the program's own texts, never translated.
    static wxString Author();
    static wxString Contact();

    // The caller fills the record, then shows the dialog.
    void SetRecord(const AproposDTX& record) { m_record = record; }

private:
    void CreateControls();
    void OnReturn(wxKeyEvent& event);

    AproposDTX m_record;
    wxGrid* m_grid = nullptr;
    wxTextCtrl* m_licence = nullptr;
    wxButton* m_okButton = nullptr;

    wxDECLARE_DYNAMIC_CLASS(Apropos);
    wxDECLARE_EVENT_TABLE();
};
