// The list of transaction prototypes: modify one, delete one, jump to a letter.
#pragma once

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/font.h>

#include "view/BooksHost.h"
#include "view/DialogPattern.h"

// Declares the prototype list dialog and the record that carries its settings in. The caller fills
// a GestionPrototypesDTX, hands it over with the host through SetRecord, shows the dialog, then
// asks Wrote() whether the base was changed. The modal result cannot answer that, because changes
// are written while the dialog is open.
class wxBitmapButton;
class wxButton;
class wxListCtrl;
class wxListEvent;
class wxSQLite3Database;

// The string lists are held as plain pointers and copying the record copies just the pointers, so
// the lists must stay alive as long as a record that refers to them is in use.
class GestionPrototypesDTX : public wxObject {
public:
    GestionPrototypesDTX() = default;
    GestionPrototypesDTX(const GestionPrototypesDTX&) = default;
    GestionPrototypesDTX& operator=(const GestionPrototypesDTX&) = default;
    ~GestionPrototypesDTX() override = default;

    const wxArrayString* Banks = nullptr;
    // Adds the bank column and widens the list from 600 to 800.
    bool CheckingPro = false;
    const wxArrayString* TermsEnglish = nullptr;
    wxFont Font;
    wxColour OddRowColour{220, 255, 255};
    wxColour EvenRowColour{255, 220, 220};
    const wxArrayString* Categories = nullptr;
    const wxArrayString* InstrumentNames = nullptr;
    // Goes with TermsEnglish: the two are handed together to DisplayedTerm to turn an instrument
    // into the wording shown.
    const wxArrayString* TermsDisplay = nullptr;

private:
    wxDECLARE_DYNAMIC_CLASS(GestionPrototypesDTX);
};

class GestionPrototypes : public PatternDialog {
public:
    enum {
        ID_DIALOG = 10255,
        ID_LETTER = 10256,
        ID_LIST = 10257,
        ID_MODIFY = 10258,
        ID_DELETE = 10259,
        ID_FINISHED = 10260,
        ID_ABANDON = 10261,
    };

    GestionPrototypes() = default;
    GestionPrototypes(wxWindow* parent, const wxString& title);

    GestionPrototypesDTX& Record() { return m_record; }
    // The host is borrowed: it outlives the dialog.
    void SetRecord(const GestionPrototypesDTX& record, BooksHost& books)
    {
        m_record = record;
        m_books = &books;
    }
    bool TransferDataToWindow() override;

    // True once anything was written to the base, whichever button ends the dialog.
    bool Wrote() const { return m_wrote; }
    // Brings the first third party beginning with the letter to the top of the list.
    void ScrollToLetter(int letter);

private:
    wxBitmapButton* m_letterButton = nullptr;
    wxListCtrl* m_list = nullptr;
    wxButton* m_modifyButton = nullptr;
    wxButton* m_deleteButton = nullptr;
    wxButton* m_finishedButton = nullptr;
    wxButton* m_abandonButton = nullptr;

    void CreateControls();
    void OnLetter(wxCommandEvent& event);
    void OnRowSelected(wxListEvent& event);
    void OnRowDeselected(wxListEvent& event);
    void OnRowActivated(wxListEvent& event);
    void OnRowRightClick(wxListEvent& event);
    void OnModify(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnFinished(wxCommandEvent& event);
    void OnAbandon(wxCommandEvent& event);
    void EditRow(long row);
    // Asks nothing itself: the right click puts its question before calling, while the Delete
    // button calls it directly.
    void DeleteRow(long row);
    // The selected row counted from 0, or -1 when there is none.
    long SelectedRow() const;
    void UpdateButtons();

    GestionPrototypesDTX m_record;
    BooksHost* m_books = nullptr;
    // Null until SetRecord has supplied a host.
    wxSQLite3Database* AnnualBase() const { return m_books != nullptr ? m_books->AnnualBase() : nullptr; }
    // Borrowed from the host by TransferDataToWindow and null before that.
    wxSQLite3Database* m_base = nullptr;
    // Set by a deletion or an accepted edit and not cleared again, so a later cancelled edit does
    // not hide an earlier change.
    bool m_wrote = false;

    wxDECLARE_DYNAMIC_CLASS(GestionPrototypes);
    wxDECLARE_EVENT_TABLE();
};
