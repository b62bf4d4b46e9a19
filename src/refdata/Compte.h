// The account editor. For now it creates an account from a name and a type; its full form
// (bank, numbers, limits, cards) comes with the account management work.
#pragma once

#include <wx/arrstr.h>

#include "app/DialogPattern.h"

class wxButton;
class wxChoice;
class wxSQLite3Database;
class wxTextCtrl;

class CompteDTX : public wxObject {
public:
    CompteDTX() = default;
    CompteDTX(const CompteDTX& other) : wxObject() { *this = other; }
    CompteDTX& operator=(const CompteDTX& other) = default;
    ~CompteDTX() override = default;

    wxSQLite3Database* annualBase = nullptr;  // borrowed
    wxSQLite3Database* generalBase = nullptr; // borrowed
    const wxArrayString* accounts = nullptr;
    const wxArrayString* accountTypes = nullptr;
    const wxArrayString* checkingAccounts = nullptr;
    const wxArrayString* stockAccounts = nullptr;
    const wxArrayString* dbTermsEnglish = nullptr;
    const wxArrayString* dbTermsLocal = nullptr;
    const wxArrayString* consolidatedAccounts = nullptr;
    const wxArrayString* groupKindLabels = nullptr;
    wxFont font;
    wxFont secondFont;
    bool modify = false;
    wxString currency;    // in: the principal currency
    wxString accountName; // out
    wxString accountType; // out: the stored (English) type

private:
    wxDECLARE_DYNAMIC_CLASS(CompteDTX);
};

class Compte : public PatternDialog {
public:
    Compte() = default;
    Compte(wxWindow* parent, wxWindowID id = 10202, const wxString& title = wxEmptyString,
           const wxPoint& position = wxDefaultPosition, const wxSize& size = wxSize(800, 800),
           long style = PatternDialogStyle);
    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                const wxSize& size, long style);

    CompteDTX& Record() { return m_record; }
    void SetRecord(const CompteDTX& record) { m_record = record; }

    bool TransferDataToWindow() override;
    // What OK does before the dialog ends: the account written. False (with a message) when it was not.
    bool AcceptValues();

    wxTextCtrl* m_nameText = nullptr;
    wxChoice* m_typeChoice = nullptr;
    wxButton* m_okButton = nullptr;

private:
    void CreateControls();
    void OnNameText(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);

    CompteDTX m_record;

    wxDECLARE_DYNAMIC_CLASS(Compte);
    wxDECLARE_EVENT_TABLE();
};
