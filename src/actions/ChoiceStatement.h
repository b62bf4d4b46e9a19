// The choice of one of the account's validated statements, by its mark.
#pragma once

#include <wx/arrstr.h>

#include "view/BooksHost.h"
#include "view/DialogPattern.h"

// Declares a dialog that returns one statement mark, and the record that carries data in and out
// of it. SetRecord copies the record and keeps a pointer to the host; it must be called before the
// dialog is shown, because the list is filled from both.
class wxButton;
class wxListBox;
class wxSQLite3Database;

class ChoiceStatementDTX : public wxObject {
public:
    ChoiceStatementDTX() = default;

    wxFont Font;
    wxString StatementMark; // out: the chosen mark
    wxArrayString Marks;
    wxString Account;

private:
    wxDECLARE_DYNAMIC_CLASS(ChoiceStatementDTX);
};

class ChoiceStatement : public PatternDialog {
public:
    enum { ID_DIALOG = 10000, ID_MARKS = 10001 };

    ChoiceStatement();
    ChoiceStatement(wxWindow* parent, wxWindowID id = ID_DIALOG, const wxString& title = wxEmptyString,
                    const wxPoint& position = wxDefaultPosition, const wxSize& size = wxSize(400, 300));
    bool Create(wxWindow* parent, wxWindowID id = ID_DIALOG, const wxString& title = wxEmptyString,
                const wxPoint& position = wxDefaultPosition, const wxSize& size = wxSize(400, 300));

    // This is the dialog's own copy, by reference: read the chosen mark before the dialog is
    // destroyed.
    ChoiceStatementDTX& Record() { return m_record; }
    // The host is borrowed: it outlives the dialog.
    void SetRecord(const ChoiceStatementDTX& record, BooksHost& books)
    {
        m_record = record;
        m_books = &books;
    }

    bool TransferDataToWindow() override;

private:
    void CreateControls();
    void OnMarkSelected(wxCommandEvent& event);

    ChoiceStatementDTX m_record;
    BooksHost* m_books = nullptr;
    // Null before SetRecord has given a host, so the result is tested before use.
    wxSQLite3Database* AnnualBase() const { return m_books != nullptr ? m_books->AnnualBase() : nullptr; }
    wxListBox* m_markList = nullptr;
    wxButton* m_okButton = nullptr;
    wxButton* m_cancelButton = nullptr;

    wxDECLARE_DYNAMIC_CLASS(ChoiceStatement);
    wxDECLARE_EVENT_TABLE();
};
