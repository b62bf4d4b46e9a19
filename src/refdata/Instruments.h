// The payment instruments dialog: direction, display and account-type flags of each instrument,
// renames and deletes, each written to the annual base at once.
#pragma once

#include <array>
#include <vector>

#include <wx/arrstr.h>
#include <wx/font.h>

#include "view/BooksHost.h"
#include "view/DialogPattern.h"
#include "refdata/instrument_edit.h"

class wxButton;
class wxCheckBox;
class wxListBox;
class wxMouseEvent;
class wxRadioButton;
class wxSQLite3Database;
class wxStaticBox;
class wxStaticBoxSizer;
class wxTextCtrl;

class InstrumentsDTX : public wxObject {
public:
    InstrumentsDTX() = default;

    const wxArrayString* dbTermsEnglish = nullptr;  // stored terms of the term pairs
    wxFont font;
    bool changed = false;                     // out: the last Modify renamed an instrument
    const wxArrayString* dbTermsLocal = nullptr;    // display terms, parallel to dbTermsEnglish

private:
    wxDECLARE_DYNAMIC_CLASS(InstrumentsDTX);
};

class Instruments : public PatternDialog {
public:
    // The identifiers of the dialog's controls; a type box is known by its label, the type's name.
    enum {
        ID_INSTRUMENTS = 10307,
        ID_LIST = 10308,
        ID_NAME = 10309,
        ID_DEBIT = 10310,
        ID_CREDIT = 10311,
        ID_DISPLAY_YES = 10312,
        ID_DISPLAY_NO = 10313,
        ID_ADD = 10314,
        ID_MODIFY = 10315,
        ID_DELETE = 10316,
    };

    Instruments() = default;
    Instruments(wxWindow* parent, const wxString& title);
    bool Create(wxWindow* parent, const wxString& title);

    // The caller fills the record, shows the dialog modally and reads the record back.
    InstrumentsDTX& Record() { return m_record; }
    // The host is borrowed: it outlives the dialog.
    void SetRecord(const InstrumentsDTX& record, BooksHost& books)
    {
        m_record = record;
        m_books = &books;
    }

    bool TransferDataToWindow() override;

private:
    void OnListSelected(wxCommandEvent& event);
    void OnListDoubleClick(wxCommandEvent& event);
    void OnListRightUp(wxMouseEvent& event);
    void OnNameChanged(wxCommandEvent& event);
    void OnAdd(wxCommandEvent& event);
    void OnModify(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnTypeBoxClicked(wxCommandEvent& event);

    wxListBox* m_list = nullptr;
    wxTextCtrl* m_name = nullptr;
    wxRadioButton* m_debit = nullptr;
    wxRadioButton* m_credit = nullptr;
    wxRadioButton* m_displayYes = nullptr;
    wxRadioButton* m_displayNo = nullptr;
    wxButton* m_add = nullptr;
    wxButton* m_modify = nullptr;
    wxButton* m_delete = nullptr;
    wxButton* m_ok = nullptr;
    wxStaticBox* m_dataBox = nullptr;
    wxStaticBoxSizer* m_typesSizer = nullptr;
    std::vector<wxCheckBox*> m_typeBoxes;          // one per TypesDeCompte row, in table order
    std::array<int, kInstrumentTypeCount> m_typeBoxOf{}; // box of each flag column, -1 when none

    wxArrayString m_instrumentNames;      // stored name of each list entry, at its position
    wxArrayString m_instrumentDirections; // its Sens, at the same position

    void CreateControls();
    // Position in the parallel lists of the selected entry's instrument; -1 without a selection.
    int SelectedInstrument() const;
    InstrumentValues DialogValues() const;
    void ClearTypeBoxes();

    InstrumentsDTX m_record;
    BooksHost* m_books = nullptr;
    wxSQLite3Database* AnnualBase() const { return m_books != nullptr ? m_books->AnnualBase() : nullptr; }
    wxSQLite3Database* m_db = nullptr;
    bool m_capitalise = true;

    wxDECLARE_DYNAMIC_CLASS(Instruments);
    wxDECLARE_EVENT_TABLE();
};
