// The modeless statement-matching dialog, built hidden at start-up.
#pragma once

#include <wx/arrstr.h>
#include <wx/dialog.h>
#include <wx/font.h>

class wxSQLite3Database;

class RapprochementDTX : public wxObject {
public:
    virtual ~RapprochementDTX() = default;

    wxSQLite3Database* m_annualBase = nullptr; // borrowed
    wxFont m_font;
    const wxArrayString* m_checkingAccounts = nullptr; // borrowed
    wxString m_basePrefix;
    wxArrayString m_yearTexts;
    wxString m_dataFolder;
};

class Rapprochement : public wxDialog {
public:
    Rapprochement(wxWindow* parent, const wxString& title, const wxPoint& position = wxDefaultPosition,
                  const wxSize& size = wxSize(700, 300));

    RapprochementDTX& Record() { return m_record; }
    void SetRecord(const RapprochementDTX& record);

private:
    RapprochementDTX m_record;
};
