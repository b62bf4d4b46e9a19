// The VAT class of each category, in a grid of categories, classes and rates.
#pragma once

#include <array>
#include <vector>

#include <wx/arrstr.h>

#include "view/BooksHost.h"
#include "view/DialogPattern.h"

class wxGrid;
class wxGridEvent;
class wxSQLite3Database;
class wxTextCtrl;

class VatOfCategoriesDTX : public wxObject {
public:
    // Without lists the grid has no rows and the rate fields stay blank.
    VatOfCategoriesDTX() = default;

    const wxArrayString* categories = nullptr; // borrowed, one grid row each
    const wxArrayString* rates = nullptr; // borrowed, index = class
    wxFont font;

private:
    wxDECLARE_DYNAMIC_CLASS(VatOfCategoriesDTX);
};

class VatOfCategories : public PatternDialog {
public:
    enum { ID_DIALOG = 10573, ID_GRID = 10574 };

    // For two-step creation: Create must follow before the dialog is used.
    VatOfCategories() = default;
    VatOfCategories(wxWindow* parent, const wxString& title, wxWindowID id = ID_DIALOG,
                    const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                    long style = PatternDialogStyle);
    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position, const wxSize& size,
                long style);

    VatOfCategoriesDTX& Record() { return m_record; }
    // The host is borrowed: it outlives the dialog.
    void SetRecord(const VatOfCategoriesDTX& record, BooksHost& books)
    {
        // Copies the pointers, not the lists, so both arrays must live as long as the dialog uses
        // them.
        m_record = record;
        m_books = &books;
    }

    bool TransferDataToWindow() override;

private:
    // Indexed by class. The loops over it run to kVatClassCount, which must not exceed 5.
    std::array<wxTextCtrl*, 5> m_rateTexts{};
    wxGrid* m_grid = nullptr;

    void CreateControls();
    // The rate text of a typed class, empty when the class is not valid.
    wxString RateOf(const wxString& classText) const;
    void OnCellChanged(wxGridEvent& event);
    void OnOk(wxCommandEvent& event);

    VatOfCategoriesDTX m_record;
    BooksHost* m_books = nullptr;
    // Null until SetRecord has given a host.
    wxSQLite3Database* AnnualBase() const { return m_books != nullptr ? m_books->AnnualBase() : nullptr; }
    // Not owned; fetched at each showing and used again by OnOk.
    wxSQLite3Database* m_base = nullptr;
    // Grid rows whose class was edited or inherited from an edit, in order of change. Repeats are
    // possible.
    std::vector<int> m_changedRows;

    wxDECLARE_DYNAMIC_CLASS(VatOfCategories);
    wxDECLARE_EVENT_TABLE();
};
