// The payment cards dialog: a grid of cards and the checking account each one debits.
#pragma once

#include <vector>

#include <wx/arrstr.h>
#include <wx/font.h>

#include "view/BooksHost.h"
#include "view/DialogPattern.h"
#include "refdata/credit_card_rows.h"

class wxButton;
class wxGrid;
class wxGridEvent;
class wxSQLite3Database;

class CreditCardsDTX : public wxObject {
public:
    CreditCardsDTX() = default;

    wxArrayString accounts;          // the checking accounts, the only choices of an account cell
    wxFont font;

private:
    wxDECLARE_DYNAMIC_CLASS(CreditCardsDTX);
};

class CreditCards : public PatternDialog {
public:
    enum {
        ID_CREDIT_CARDS = 10226,
        ID_GRID = 10227,
        ID_ADD = 10229,
        ID_MODIFY = 10230,
        ID_DELETE = 10214,
        ID_RECORD = 10215,
    };

    CreditCards() = default;
    CreditCards(wxWindow* parent, const wxString& title);
    bool Create(wxWindow* parent, const wxString& title);

    CreditCardsDTX& Record() { return m_record; }
    // The host is borrowed: it outlives the dialog.
    void SetRecord(const CreditCardsDTX& record, BooksHost& books)
    {
        m_record = record;
        m_books = &books;
    }

    bool TransferDataToWindow() override;

private:
    void CreateControls();
    void AddGridRow();
    // Record is armed while some row is new or edited and every such row has both cells filled.
    void ArmRecord();

    void OnCellChanged(wxGridEvent& event);
    void OnCellSelected(wxGridEvent& event);
    void OnAdd(wxCommandEvent& event);
    void OnModify(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnRecord(wxCommandEvent& event);

    wxGrid* m_grid = nullptr;
    wxButton* m_add = nullptr;
    wxButton* m_modify = nullptr;
    wxButton* m_delete = nullptr;
    wxButton* m_recordButton = nullptr;
    int m_currentRow = -1;

    CreditCardsDTX m_record;
    BooksHost* m_books = nullptr;
    wxSQLite3Database* AnnualBase() const { return m_books != nullptr ? m_books->AnnualBase() : nullptr; }
    wxSQLite3Database* m_db = nullptr;
    std::vector<CardGridRow> m_rows; // parallel to the grid's rows
    wxString m_placeholder;

    wxDECLARE_DYNAMIC_CLASS(CreditCards);
    wxDECLARE_EVENT_TABLE();
};
