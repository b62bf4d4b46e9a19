// The account picker: one name chosen out of a list the caller hands over.
#pragma once

#include <wx/arrstr.h>
#include <wx/font.h>
#include <wx/icon.h>

#include "view/DialogPattern.h"

class wxButton;
class wxListBox;
class wxSQLite3Database;

class ChoixCompteDTX : public wxObject {
public:
    ChoixCompteDTX() = default;

    wxString titleName;              // put into "Selection of account (*)"
    wxFont secondFont;               // carried for the caller
    wxString account;                // in: the caller's value; out: the name chosen
    wxString preselection;           // lit and chosen at opening; empty = none
    wxFont font;                     // dialog font
    const wxArrayString* accounts = nullptr; // borrowed; the names listed, never null when shown
    wxString title;                  // explicit title; empty = the title rule

private:
    wxDECLARE_DYNAMIC_CLASS(ChoixCompteDTX);
};

class ChoixCompte : public PatternDialog {
public:
    enum { ID_ACCOUNT_LIST = 10151 };

    ChoixCompte();
    ChoixCompte(wxWindow* parent, const wxString& title, const wxPoint& position = wxDefaultPosition,
                const wxSize& size = wxDefaultSize);

    bool Create(wxWindow* parent, const wxString& title, const wxPoint& position = wxDefaultPosition,
                const wxSize& size = wxDefaultSize);

    ChoixCompteDTX& Record() { return m_record; }
    void SetRecord(const ChoixCompteDTX& record) { m_record = record; }

    bool TransferDataToWindow() override;
    // Ends the picker and hands the keyboard back to the window below.
    void EndModal(int code) override;

    static wxBitmap GetBitmapResource(const wxString& name);
    static wxIcon GetIconResource(const wxString& name);

private:
    void Init();
    void CreateControls();
    void OnAccountSelected(wxCommandEvent& event);
    void OnAccountDoubleClicked(wxCommandEvent& event);

    wxListBox* m_accountList = nullptr;
    wxButton* m_okButton = nullptr;
    wxButton* m_cancelButton = nullptr;

    ChoixCompteDTX m_record;

    wxDECLARE_DYNAMIC_CLASS(ChoixCompte);
    wxDECLARE_EVENT_TABLE();
};
