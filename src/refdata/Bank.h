// The banks dialog: adds, renames (merging into an existing bank) and deletes banks, keeping the
// annual base and the main window's bank list in step.
#pragma once

#include <wx/arrstr.h>
#include <wx/font.h>

#include "view/BooksHost.h"
#include "view/DialogPattern.h"

class wxButton;
class wxListCtrl;
class wxListEvent;
class wxSQLite3Database;
class wxTextCtrl;

class BankDTX : public wxObject {
public:
    BankDTX() = default;

    const wxArrayString* banks = nullptr; // the books' bank list: shown when no base is given
    wxArrayString keptBanks;              // out: the list as the dialog leaves it, sorted, in step with the base
    wxFont font;

private:
    wxDECLARE_DYNAMIC_CLASS(BankDTX);
};

class Bank : public PatternDialog {
public:
    enum {
        ID_BANK = 10109,
        ID_LIST = 10110,
        ID_NAME = 10111,
        ID_ADD = 10112,
        ID_MODIFY = 10113,
        ID_DELETE = 10114,
    };

    Bank() = default;
    Bank(wxWindow* parent, const wxString& title, const wxSize& size = wxSize(400, 300));
    bool Create(wxWindow* parent, const wxString& title, const wxSize& size);

    BankDTX& Record() { return m_record; }
    // The host is borrowed: it outlives the dialog.
    void SetRecord(const BankDTX& record, BooksHost& books)
    {
        m_record = record;
        m_books = &books;
    }

    bool TransferDataToWindow() override;

private:
    void CreateControls();
    // The rows show the bank list, one row per bank in its order.
    void ShowBanks();
    void ColourRows();
    void UpdateButtons();
    void DropSelection();

    void OnNameChanged(wxCommandEvent& event);
    void OnAdd(wxCommandEvent& event);
    void OnModify(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnRowRightClick(wxListEvent& event);

    wxListCtrl* m_list = nullptr;
    wxTextCtrl* m_name = nullptr;
    wxButton* m_add = nullptr;
    wxButton* m_modify = nullptr;
    wxButton* m_delete = nullptr;
    wxButton* m_finished = nullptr;

    int m_selectedRow = -1;
    wxString m_selectedName;
    int m_lastRightClicked = -1;

    BankDTX m_record;
    BooksHost* m_books = nullptr;
    wxSQLite3Database* AnnualBase() const { return m_books != nullptr ? m_books->AnnualBase() : nullptr; }
    wxSQLite3Database* m_db = nullptr;
    bool m_capitalised = false;
    bool m_differs = false;

    wxDECLARE_DYNAMIC_CLASS(Bank);
    wxDECLARE_EVENT_TABLE();
};
