// The five VAT rates, one per class.
#pragma once

#include <array>

#include <wx/arrstr.h>

#include "view/BooksHost.h"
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
    // The host is borrowed: it outlives the dialog.
    void SetRecord(const ClassesTVADTX& record, BooksHost& books)
    {
        m_record = record;
        m_books = &books;
    }

    bool TransferDataToWindow() override;

private:
    std::array<wxTextCtrl*, 5> m_rates{};
    wxButton* m_okButton = nullptr;

    void CreateControls();
    void OnRateText(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);
    bool AllValid() const;

    ClassesTVADTX m_record;
    BooksHost* m_books = nullptr;
    wxSQLite3Database* GeneralBase() const { return m_books != nullptr ? m_books->GeneralBase() : nullptr; }
    wxSQLite3Database* m_base = nullptr;

    wxDECLARE_DYNAMIC_CLASS(ClassesTVA);
    wxDECLARE_EVENT_TABLE();
};
