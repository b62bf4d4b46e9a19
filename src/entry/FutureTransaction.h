// The warning shown when a transaction is dated after today, with the choice to switch it off.
#pragma once

#include <wx/font.h>

#include "view/BooksHost.h"
#include "view/DialogPattern.h"

class wxButton;
class wxCheckBox;
class wxSQLite3Database;
class wxStaticText;

class FutureTransactionDTX : public wxObject {
public:
    FutureTransactionDTX() = default;
    FutureTransactionDTX(const FutureTransactionDTX&) = default;
    FutureTransactionDTX& operator=(const FutureTransactionDTX&) = default;
    ~FutureTransactionDTX() override = default;

    bool DisplayWarning = true;           // out: the warning stays on
    wxFont Font;
    wxPoint Position{0, 0};

private:
    wxDECLARE_DYNAMIC_CLASS(FutureTransactionDTX);
};

class FutureTransaction : public PatternDialog {
public:
    enum { ID_DIALOG = 10246, ID_DONT_SHOW = 10247 };

    FutureTransaction() = default;
    FutureTransaction(wxWindow* parent, const wxString& caption, const wxPoint& position = wxDefaultPosition,
                      const wxSize& size = wxSize(400, 300));

    FutureTransactionDTX& Record() { return m_record; }
    // The host is borrowed: it outlives the dialog.
    void SetRecord(const FutureTransactionDTX& record, BooksHost& books)
    {
        m_record = record;
        m_books = &books;
    }
    bool TransferDataToWindow() override;

protected:
    // "Seen" answers the warning as "Remember" does: the entry goes on either way.
    bool Answered(int) const override { return true; }

private:
    wxStaticText* m_warningText = nullptr;
    wxCheckBox* m_dontShowCheck = nullptr;
    wxButton* m_rememberButton = nullptr;
    wxButton* m_seenButton = nullptr;

    void OnCheckBox(wxCommandEvent& event);
    void OnRemember(wxCommandEvent& event);

    FutureTransactionDTX m_record;
    BooksHost* m_books = nullptr;
    wxSQLite3Database* GeneralBase() const { return m_books != nullptr ? m_books->GeneralBase() : nullptr; }
    wxSQLite3Database* m_generalBase = nullptr;

    wxDECLARE_DYNAMIC_CLASS(FutureTransaction);
    wxDECLARE_EVENT_TABLE();
};
