// The budget editor: one account's budget lines in a grid, added, changed and deleted one by one.
#pragma once

#include <vector>

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/font.h>

#include "view/BooksHost.h"
#include "view/DialogPattern.h"

class FeatureWindows;
class wxButton;
class wxGrid;
class wxGridEvent;
class wxPaintEvent;
class wxSQLite3Database;
class wxStaticText;

class BudgetManagementDTX : public wxObject {
public:
    BudgetManagementDTX() = default;

    wxString account;
    wxString indent;                      // put before the sub-category part of a label
    wxFont font;
    wxColour mainLineColour;
    bool comma = true; // the decimal mark of the preferences
    const wxArrayString* categories = nullptr;  // borrowed; the picker works on the dialog's own copy
    bool categoriesEdited = false;        // out: the picker ran, and wrote what it changed to the base

private:
    wxDECLARE_DYNAMIC_CLASS(BudgetManagementDTX);
};

// The caller fills the record and runs the editor; the controls and the state behind them are the
// editor's own.
class BudgetManagement : public PatternDialog {
public:
    enum {
        ID_BUDGET_MANAGEMENT = 10118,
        ID_ADD_CATEGORY = 10119,
        ID_GRID = 10121,
    };

    BudgetManagement() = default;
    BudgetManagement(wxWindow* parent, const wxString& caption);
    bool Create(wxWindow* parent, const wxString& caption);

    BudgetManagementDTX& Record() { return m_record; }
    // The host is borrowed: it outlives the dialog.
    void SetRecord(const BudgetManagementDTX& record, BooksHost& books)
    {
        m_record = record;
        m_books = &books;
    }

    bool TransferDataToWindow() override;

    int TotalsRow() const { return m_totalsRow; }
    const wxString& RowCategory(int row) const { return m_rowCategories[row]; }

private:
    void OnPaint(wxPaintEvent& event);
    void FillGrid();
    void OnAddCategory(wxCommandEvent& event);
    void OnModifyLine(wxGridEvent& event);
    void OnDeleteLine(wxGridEvent& event);

    wxStaticText* m_instruction = nullptr;
    wxGrid* m_grid = nullptr;
    wxButton* m_addButton = nullptr;
    wxButton* m_terminatedButton = nullptr;

    void CreateControls();
    bool IsLineRow(int row) const { return row >= 0 && row < m_totalsRow; }

    BudgetManagementDTX m_record;
    BooksHost* m_books = nullptr;
    wxSQLite3Database* AnnualBase() const { return m_books != nullptr ? m_books->AnnualBase() : nullptr; }
    wxArrayString m_categories; // the copy the picker keeps in step with the base, once it has run
    std::vector<wxString> m_rowCategories;
    int m_totalsRow = 0;
    wxSize m_textSize;

    wxDECLARE_DYNAMIC_CLASS(BudgetManagement);
    wxDECLARE_EVENT_TABLE();
};
