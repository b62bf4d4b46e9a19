/*
 * Shows expenditure and VAT by class in a read-only grid, computed from the books' annual base.
 * Creation lays out an empty grid and an OK button; the figures come later, when the dialog
 * transfers data to its window, so SetRecord has to be called before that for the base to be
 * found. TransferDataToWindow turns a failure met while filling the grid into a message and still
 * lets the dialog open.
 */
#include "reports/ReportVAT.h"

#include <stdexcept>

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/wxsqlite3.h>

#include "view/GridSizing.h"
#include "view/MessageBoxes.h"
#include "store/money.h"

wxIMPLEMENT_DYNAMIC_CLASS(ReportVatDTX, wxObject);

wxIMPLEMENT_DYNAMIC_CLASS(ReportVAT, PatternDialog);

// The char hook gets a key before the focused control does, so the grid cannot use up Return
// first.
wxBEGIN_EVENT_TABLE(ReportVAT, PatternDialog)
    EVT_CHAR_HOOK(ReportVAT::OnReturn)
    EVT_BUTTON(ReportVAT::ID_OK, PatternDialog::OnOkEnd)
wxEND_EVENT_TABLE()

ReportVAT::ReportVAT(wxWindow* parent, const wxString& title, wxWindowID id, const wxPoint& position,
                     const wxSize& size, long style)
{
    // Create takes the id before the title, the reverse of this constructor.
    Create(parent, id, title, position, size, style);
}

bool ReportVAT::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                       const wxSize& size, long style)
{
    if (!CreatePatternDialog(parent, id, title, position, size, style))
        return false;
    // Sets m_grid, which TransferDataToWindow uses without a test: the dialog must be created
    // before it is shown.
    CreateControls();
    FinishCreation();
    return true;
}

void ReportVAT::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    m_grid = new wxGrid(this, ID_GRID, wxDefaultPosition, wxDefaultSize, wxSUNKEN_BORDER);
    m_grid->CreateGrid(kRows, 3);
    m_grid->EnableEditing(false);
    LeaveGridByTab(m_grid);
    column->Add(m_grid, 1, wxEXPAND | wxALL, 5);
    auto* ok = new wxButton(this, ID_OK, _("&OK"));
    ok->SetDefault();
    // ID_OK is the dialog's own number, not wxID_OK, so the dialog has to be told which button
    // accepts.
    SetAffirmativeId(ID_OK);
    column->Add(ok, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
}

bool ReportVAT::TransferDataToWindow()
{
    m_grid->SetRowLabelSize(0);
    // No cell is current: the table is only read.
    m_grid->SetCellHighlightPenWidth(0);
    m_grid->SetCellHighlightROPenWidth(0);
    m_base = AnnualBase();
    try {
        FillGrid();
    } catch (const wxSQLite3Exception& baseError) {
        ShowBaseFailure(_("error vat report"), baseError, this);
    } catch (const MoneyOverflow& e) {
        ShowBaseFailure(wxGetTranslation("The operation failed."), wxString::FromUTF8(e.what()), this);
    } catch (const std::exception&) {
        // FillGrid's own runtime_error, thrown when no base is open, ends here.
        ShowMessage(_("error vat report"), this);
    }
    return wxDialog::TransferDataToWindow();
}

void ReportVAT::FillGrid()
{
    if (m_record.font.IsOk())
        SetFontRecursively(this, m_record.font);
    const wxFont cellFont = m_record.font.IsOk() ? m_record.font : m_grid->GetDefaultCellFont();
    // Reset first, so that a throw further down does not leave the figures of an earlier fill.
    m_figures = VatFigures();
    for (int row = 0; row < kRows; ++row)
        for (int col = 0; col < 3; ++col) {
            m_grid->SetCellAlignment(row, col, wxALIGN_RIGHT, wxALIGN_CENTRE);
            m_grid->SetCellFont(row, col, cellFont);
            if (row % 2 == 1 && m_record.rowColour.IsOk())
                m_grid->SetCellBackgroundColour(row, col, m_record.rowColour);
        }
    // Has to follow the loop above, which gives the totals row the plain font too.
    for (int col = 0; col < 3; ++col)
        m_grid->SetCellFont(kVatTotalsSlot, col, cellFont.Bold());
    m_grid->SetColLabelValue(0, _("Rate"));
    m_grid->SetColLabelValue(1, _("Expenditure"));
    m_grid->SetColLabelValue(2, _("Vat"));

    // Tested after the styling and the headings, so that without a base the table is still
    // labelled, with empty cells.
    if (!m_base || !m_base->IsOpen())
        throw std::runtime_error("no base");
    static const std::vector<double> noRates;
    const std::vector<double>& rates = m_record.vatRates ? *m_record.vatRates : noRates;
    m_figures = ComputeVatFigures(*m_base, rates);
    for (int i = 0; i < kVatClassCount; ++i) {
        // A class without a rate keeps a blank rate cell but still shows its amounts: with three
        // rates, rows 0 to 2 have one.
        m_grid->SetCellValue(i, 0, static_cast<size_t>(i) < rates.size() ? VatReportRateText(rates[i]) : wxString());
        m_grid->SetCellValue(i, 1, MoneyTextOrBlank(m_figures.expenditure[i], true));
        m_grid->SetCellValue(i, 2, MoneyTextOrBlank(m_figures.vat[i], true));
    }
    // kVatTotalsSlot is both the grid row and the index of the totals in the figures.
    m_grid->SetCellValue(kVatTotalsSlot, 0, _("Totals"));
    m_grid->SetCellValue(kVatTotalsSlot, 1, MoneyTextOrBlank(m_figures.expenditure[kVatTotalsSlot], true));
    m_grid->SetCellValue(kVatTotalsSlot, 2, MoneyTextOrBlank(m_figures.vat[kVatTotalsSlot], true));
    // The grid is fitted to its texts before its best size is asked for again and made its
    // minimum.
    m_grid->AutoSize();
    m_grid->InvalidateBestSize();
    m_grid->SetMinSize(m_grid->GetBestSize());
    // The hints set at creation came from the empty grid, whose row labels were still shown.
    SetMinSize(wxDefaultSize);
    GetSizer()->SetSizeHints(this);
    Layout();
}

// Everything shown is read only: Return accepts from any control, the grid's included.
void ReportVAT::OnReturn(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && !event.HasAnyModifiers() &&
        EmulateButtonClickIfPresent(ID_OK))
        return;
    // Reached for other keys, for Return with a modifier held, and when there is no OK button to
    // click.
    event.Skip();
}
