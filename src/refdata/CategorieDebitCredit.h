// A name picked from a list, with a debit or credit direction.
#pragma once

#include <wx/arrstr.h>

#include "view/DialogPattern.h"

class wxButton;
class wxListBox;
class wxRadioButton;
class wxStaticText;

// What the dialog is given and what it hands back. Copying the record copies the categories
// pointer, not the names, so the caller's array must live until the dialog has been shown.
class CategorieDebitCreditDTX : public wxObject {
public:
    CategorieDebitCreditDTX() = default;

    wxString heading;
    const wxArrayString* categories = nullptr; // borrowed; shown sorted
    wxFont font;
    bool hideControls = false; // hides the "All" and "Back" buttons
    wxString debitCredit;      // out: "D" or "C"

private:
    wxDECLARE_DYNAMIC_CLASS(CategorieDebitCreditDTX);
};

// The second constructor makes the window at once; after the default one, Create must be called
// before showing.
class CategorieDebitCredit : public PatternDialog {
public:
    enum {
        ID_DIALOG = 10129, ID_LIST = 10130, ID_ALL = 10131, ID_DEBIT = 10132, ID_CREDIT = 10133, ID_OK = 10134,
        ID_BACK = 10135, ID_CANCEL = 10136
    };

    CategorieDebitCredit() = default;
    CategorieDebitCredit(wxWindow* parent, const wxString& title, wxWindowID id = ID_DIALOG,
                         const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                         long style = PatternDialogStyle);
    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position, const wxSize& size,
                long style);

    // The reference leads into the dialog itself, so results have to be read before the dialog is
    // destroyed.
    CategorieDebitCreditDTX& Record() { return m_record; }
    void SetRecord(const CategorieDebitCreditDTX& record) { m_record = record; }

    // wxWidgets calls this as the dialog opens; a record set later does not reach the controls.
    bool TransferDataToWindow() override;

private:
    // Null until CreateControls has run. The controls belong to the window, which destroys them
    // with itself.
    wxStaticText* m_heading = nullptr;
    wxStaticText* m_selection = nullptr;
    wxListBox* m_list = nullptr;
    wxRadioButton* m_debit = nullptr;
    wxRadioButton* m_credit = nullptr;
    wxButton* m_allButton = nullptr;
    wxButton* m_backButton = nullptr;

    void CreateControls();
    void OnSelect(wxCommandEvent& event);
    void OnDebit(wxCommandEvent& event);
    void OnCredit(wxCommandEvent& event);
    void OnEnd(wxCommandEvent& event);

    CategorieDebitCreditDTX m_record;

    wxDECLARE_DYNAMIC_CLASS(CategorieDebitCredit);
    wxDECLARE_EVENT_TABLE();
};
