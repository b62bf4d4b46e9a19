// The loan-limit dialog: one Loan account picked, its authorized limit typed and stored.
#pragma once

#include "store/money.h"
#include "view/BooksHost.h"
#include "view/DialogPattern.h"

class wxButton;
class wxListBox;
class wxSQLite3Database;
class wxTextCtrl;
class wxUpdateUIEvent;

class UpdateLoanLimitDTX : public wxObject {
public:
    UpdateLoanLimitDTX() = default;

    wxFont font;
    bool comma = true; // the decimal mark of the preferences
    Money limit;      // out: the new limit
    wxString account; // out: the account whose limit changed

private:
    wxDECLARE_DYNAMIC_CLASS(UpdateLoanLimitDTX);
};

class Updateloanlimit : public PatternDialog {
public:
    enum { ID_DIALOG = 10562, ID_ACCOUNTS = 10563, ID_LIMIT = 10564 };

    Updateloanlimit() = default;
    Updateloanlimit(wxWindow* parent, const wxString& title, wxWindowID id = ID_DIALOG,
                    const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = PatternDialogStyle);
    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position, const wxSize& size,
                long style);

    UpdateLoanLimitDTX& Record() { return m_record; }
    // The host is borrowed: it outlives the dialog.
    void SetRecord(const UpdateLoanLimitDTX& record, BooksHost& books)
    {
        m_record = record;
        m_books = &books;
    }

    bool TransferDataToWindow() override;
    // What OK does before the dialog ends: the typed limit stored for the selected account. False
    // (with a message when the write failed) when the dialog must stay.
    bool AcceptValues();

private:
    wxListBox* m_accounts = nullptr;
    wxTextCtrl* m_limitText = nullptr;
    wxButton* m_okButton = nullptr;

    void CreateControls();
    void OnAccountSelected(wxCommandEvent& event);
    void OnLimitText(wxCommandEvent& event);
    void OnLimitUpdateUI(wxUpdateUIEvent& event);
    void OnOk(wxCommandEvent& event);

    UpdateLoanLimitDTX m_record;
    BooksHost* m_books = nullptr;
    wxSQLite3Database* AnnualBase() const { return m_books != nullptr ? m_books->AnnualBase() : nullptr; }
    wxSQLite3Database* m_base = nullptr;
    bool m_filling = false;

    wxDECLARE_DYNAMIC_CLASS(Updateloanlimit);
    wxDECLARE_EVENT_TABLE();
};
