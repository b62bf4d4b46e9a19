// The principal-currency question, asked while the preferences hold none.
#pragma once

#include <wx/arrstr.h>

#include "view/BooksHost.h"
#include "view/DialogPattern.h"

class wxButton;
class wxComboBox;
class wxSQLite3Database;
class wxStaticText;
class wxTextCtrl;
class wxUpdateUIEvent;

// Carries the question in and the answer out: the caller fills the codes and the font, and the
// dialog writes currency.
class PrincipalCurrencyDTX : public wxObject {
public:
    PrincipalCurrencyDTX() = default;

    // Read when the dialog opens, so the array must still exist then; null counts as an empty
    // list.
    const wxArrayString* currencies = nullptr; // borrowed
    wxFont font;
    // Set as soon as a code is picked, before Finished stores it, so a filled value alone does not
    // prove that the base was updated.
    wxString currency;                          // out

private:
    wxDECLARE_DYNAMIC_CLASS(PrincipalCurrencyDTX);
};

// Call SetRecord before showing the dialog: opening it runs TransferDataToWindow, which reads the
// codes, the font and the host.
class PrincipalCurrency : public PatternDialog {
public:
    enum {
        ID_PRINCIPAL_CURRENCY = 10463,
        ID_CODE = 10464,
        ID_CURRENCIES = 10465,
        ID_FINISHED = 10466,
    };

    // Makes no window; Create must follow before the dialog is used.
    PrincipalCurrency() = default;
    PrincipalCurrency(wxWindow* parent, wxWindowID id = ID_PRINCIPAL_CURRENCY, const wxString& title = wxEmptyString,
                      const wxPoint& position = wxDefaultPosition, const wxSize& size = wxSize(400, 300),
                      long style = PatternDialogStyle);
    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                const wxSize& size, long style);

    PrincipalCurrencyDTX& Record() { return m_record; }
    // The host is borrowed: it outlives the dialog.
    void SetRecord(const PrincipalCurrencyDTX& record, BooksHost& books)
    {
        m_record = record;
        m_books = &books;
    }

    bool TransferDataToWindow() override;

private:
    void CreateControls();
    void FillCombo(const wxArrayString& codes);
    // What Finished does before the dialog ends: the chosen code stored. False (with a message) when not.
    bool AcceptValues();
    void OnCodeUpdateUI(wxUpdateUIEvent& event);
    void OnCurrencyText(wxCommandEvent& event);
    void OnFinished(wxCommandEvent& event);

    // The control pointers are null until CreateControls runs. The controls are children of the
    // dialog, which destroys them with itself.
    wxStaticText* m_explanation = nullptr;
    wxTextCtrl* m_codeText = nullptr;
    wxComboBox* m_currencyCombo = nullptr;
    wxButton* m_finishedButton = nullptr;

    PrincipalCurrencyDTX m_record;
    BooksHost* m_books = nullptr;
    wxSQLite3Database* GeneralBase() const { return m_books != nullptr ? m_books->GeneralBase() : nullptr; }
    // GeneralBase() as it was when the dialog opened, null without a host.
    wxSQLite3Database* m_base = nullptr;
    // True just while FillCombo replaces the codes, to silence OnCurrencyText.
    bool m_filling = false;

    wxDECLARE_DYNAMIC_CLASS(PrincipalCurrency);
    wxDECLARE_EVENT_TABLE();
};
