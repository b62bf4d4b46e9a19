// One reference of the composite-amount details picked from a list.
#pragma once

#include "view/BooksHost.h"
#include "view/DialogPattern.h"

// A dialog that picks one reference, with its record. Unlike a dialog fed wholly by its record, it
// also needs the host, through which it reaches the annual base; SetRecord therefore takes both.
class wxListBox;
class wxSQLite3Database;

class ChoixNoteDeFraisDTX : public wxObject {
public:
    ChoixNoteDeFraisDTX() = default;

    wxFont font;
    wxString reference; // out
    // Replaces the title given at creation when the dialog is filled, even if it is empty.
    wxString title;

private:
    wxDECLARE_DYNAMIC_CLASS(ChoixNoteDeFraisDTX);
};

class ChoixNoteDeFrais : public PatternDialog {
public:
    enum { ID_DIALOG = 10156, ID_LIST = 10157 };

    ChoixNoteDeFrais() = default;
    ChoixNoteDeFrais(wxWindow* parent, const wxString& title, wxWindowID id = ID_DIALOG,
                     const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                     long style = PatternDialogStyle);
    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position, const wxSize& size,
                long style);

    ChoixNoteDeFraisDTX& Record() { return m_record; }
    // The host is borrowed: it outlives the dialog.
    void SetRecord(const ChoixNoteDeFraisDTX& record, BooksHost& books)
    {
        m_record = record;
        m_books = &books;
    }

    bool TransferDataToWindow() override;

private:
    wxListBox* m_list = nullptr;

    void CreateControls();
    void OnSelect(wxCommandEvent& event);

    ChoixNoteDeFraisDTX m_record;
    BooksHost* m_books = nullptr;
    // Gives null instead of failing when the dialog was made without SetRecord, and the fill tests
    // for that.
    wxSQLite3Database* AnnualBase() const { return m_books != nullptr ? m_books->AnnualBase() : nullptr; }
    // Borrowed from the host and set at each fill; the dialog neither opens nor closes it.
    wxSQLite3Database* m_base = nullptr;

    wxDECLARE_DYNAMIC_CLASS(ChoixNoteDeFrais);
    wxDECLARE_EVENT_TABLE();
};
