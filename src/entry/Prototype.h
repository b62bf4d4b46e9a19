// Editing one transaction prototype: another instrument, category or bank for a fixed third party.
#pragma once

#include <wx/arrstr.h>
#include <wx/font.h>
#include <wx/treebase.h>

#include "view/BooksHost.h"
#include "view/DialogPattern.h"

// Declares the dialog that edits a prototype and the record that carries values into and out of
// it. A caller fills a PrototypeDTX, hands it over with the books host through SetRecord before
// showing the dialog, and reads Record back after OK. The dialog works on its own copy of the
// record.
class wxButton;
class wxChoice;
class wxComboBox;
class wxSQLite3Database;
class wxStaticText;
class wxTextCtrl;
class wxTreeCtrl;
class wxTreeEvent;

// The list members are borrowed pointers: copying a record copies the pointers only, so the lists
// must live until the dialog is done with them.
class PrototypeDTX : public wxObject {
public:
    PrototypeDTX() = default;
    PrototypeDTX(const PrototypeDTX&) = default;
    PrototypeDTX& operator=(const PrototypeDTX&) = default;
    ~PrototypeDTX() override = default;

    const wxArrayString* Banks = nullptr;
    // Shows the bank controls; without it a bank is neither read nor written.
    bool CheckingPro = false;
    const wxArrayString* TermsEnglish = nullptr;
    wxFont Font;
    wxString Instrument; // in: display term; out: stored term
    const wxArrayString* InstrumentNames = nullptr;
    // Only 0 scrolls the tree to the current main category.
    int SkipCategoryScroll = 0;
    wxString Banque; // out: the bank after the edit
    wxString Tier;
    const wxArrayString* TermsDisplay = nullptr;
    // Changes at each selection in the tree, before OK, so after an abandoned dialog it may differ
    // from the base.
    wxString Categorie;
    const wxArrayString* Categories = nullptr;

private:
    wxDECLARE_DYNAMIC_CLASS(PrototypeDTX);
};

class Prototype : public PatternDialog {
public:
    enum {
        ID_DIALOG = 10467,
        ID_THIRD_PARTY = 10468,
        ID_INSTRUMENT_TEXT = 10469,
        ID_INSTRUMENT_CHOICE = 10470,
        ID_CATEGORY_TEXT = 10471,
        ID_CATEGORY_TREE = 10472,
        ID_BANK_TEXT = 10473,
        ID_BANK_PICKER = 10474,
    };

    Prototype() = default;
    Prototype(wxWindow* parent, const wxString& title, const wxPoint& position = wxDefaultPosition,
              const wxSize& size = wxSize(400, 300));

    PrototypeDTX& Record() { return m_record; }
    // The host is borrowed: it outlives the dialog.
    void SetRecord(const PrototypeDTX& record, BooksHost& books)
    {
        m_record = record;
        m_books = &books;
    }
    bool TransferDataToWindow() override;
    // What OK does before it ends the dialog: writes the prototype; false (after the message) on failure.
    bool Confirm();

private:
    wxTextCtrl* m_thirdPartyText = nullptr;
    wxTextCtrl* m_instrumentText = nullptr;
    wxChoice* m_instrumentChoice = nullptr;
    wxTextCtrl* m_categoryText = nullptr;
    wxTreeCtrl* m_categoryTree = nullptr;
    wxStaticText* m_bankLabel = nullptr;
    wxTextCtrl* m_bankText = nullptr;
    wxComboBox* m_bankPicker = nullptr;
    wxButton* m_okButton = nullptr;
    wxButton* m_cancelButton = nullptr;
    void CreateControls();
    void OnInstrumentSelected(wxCommandEvent& event);
    void OnCategorySelected(wxTreeEvent& event);
    void OnBankSelected(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

    PrototypeDTX m_record;
    BooksHost* m_books = nullptr;
    wxSQLite3Database* AnnualBase() const { return m_books != nullptr ? m_books->AnnualBase() : nullptr; }
    // Set by TransferDataToWindow; a Confirm called before that finds null and reports a failure.
    wxSQLite3Database* m_base = nullptr;
    // Kept to recognise main categories by their parent.
    wxTreeItemId m_categoryRoot;
    bool m_bankPicked = false;

    wxDECLARE_DYNAMIC_CLASS(Prototype);
    wxDECLARE_EVENT_TABLE();
};
