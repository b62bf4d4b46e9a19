// The five VAT rates, one per class.
#pragma once

#include <array>

#include <wx/arrstr.h>

#include "view/DialogPattern.h"

class wxButton;
class wxSQLite3Database;
class wxTextCtrl;

class ClassesTVADTX : public wxObject {
public:
    ClassesTVADTX() = default;

    const wxArrayString* rates = nullptr; // borrowed, index = class: the rates shown first
    wxArrayString storedRates;            // out, on OK: the five rates stored, as their fields show them
    wxFont font;
    wxSQLite3Database* db = nullptr; // the general base, borrowed

private:
    wxDECLARE_DYNAMIC_CLASS(ClassesTVADTX);
};

class ClassesTVA : public PatternDialog {
public:
    enum { ID_DIALOG = 10158, ID_RATE_0 = 10159 }; // the rate fields are 10159 to 10163

    ClassesTVA() = default;
    ClassesTVA(wxWindow* parent, const wxString& title, wxWindowID id = ID_DIALOG,
               const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
               long style = PatternDialogStyle);
    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position, const wxSize& size,
                long style);

    ClassesTVADTX& Record() { return m_record; }
    void SetRecord(const ClassesTVADTX& record) { m_record = record; }

    bool TransferDataToWindow() override;

private:
    std::array<wxTextCtrl*, 5> m_rates{};
    wxButton* m_okButton = nullptr;

    void CreateControls();
    void OnRateText(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);
    bool AllValid() const;

    ClassesTVADTX m_record;
    wxSQLite3Database* m_base = nullptr;

    wxDECLARE_DYNAMIC_CLASS(ClassesTVA);
    wxDECLARE_EVENT_TABLE();
};
