// The VAT report: expenditure and the VAT it contains, by VAT class, in a grid of six rows.
#pragma once

#include <vector>

#include <wx/colour.h>
#include <wx/font.h>

#include "view/BooksHost.h"
#include "view/DialogPattern.h"
#include "reports/vat_report.h"

class wxGrid;
class wxSQLite3Database;

// SetRecord copies this record, but vatRates is copied as a pointer, so the vector must live as
// long as the dialog may fill its grid. Left at its defaults, the record gives the grid's own
// font, no banding and no rates.
class ReportVatDTX : public wxObject {
public:
    ReportVatDTX() = default;

    const std::vector<double>* vatRates = nullptr; // borrowed, percent, index = class
    wxFont font;
    wxColour rowColour;                      // background of rows 1, 3 and 5
    wxString text;

private:
    wxDECLARE_DYNAMIC_CLASS(ReportVatDTX);
};

class ReportVAT : public PatternDialog {
public:
    enum { ID_DIALOG = 10538, ID_OK = 10539, ID_GRID = 10540 };

    ReportVAT() = default;
    ReportVAT(wxWindow* parent, const wxString& title, wxWindowID id = ID_DIALOG,
              const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
              long style = PatternDialogStyle);
    ~ReportVAT() override = default;
    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position, const wxSize& size,
                long style);

    // A change made through this reference shows at the next TransferDataToWindow, not at once.
    ReportVatDTX& Record() { return m_record; }
    // The host is borrowed: it outlives the dialog.
    void SetRecord(const ReportVatDTX& record, BooksHost& books)
    {
        m_record = record;
        m_books = &books;
    }

    bool TransferDataToWindow() override;

private:
    // The extra row, after the VAT classes, holds the totals.
    static constexpr int kRows = kVatClassCount + 1;

    wxGrid* m_grid = nullptr;

    void CreateControls();
    void OnReturn(wxKeyEvent& event);
    void FillGrid();

    ReportVatDTX m_record;
    BooksHost* m_books = nullptr;
    // Null before SetRecord has given the books, or when they have no base open.
    wxSQLite3Database* AnnualBase() const { return m_books != nullptr ? m_books->AnnualBase() : nullptr; }
    // Borrowed, and taken afresh from AnnualBase() at each transfer of data.
    wxSQLite3Database* m_base = nullptr;
    VatFigures m_figures;

    wxDECLARE_DYNAMIC_CLASS(ReportVAT);
    wxDECLARE_EVENT_TABLE();
};
