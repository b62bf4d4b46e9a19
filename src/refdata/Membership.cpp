/*
 * Numbers the membership cards of an exercise as the dialog opens, then shows the holders in a
 * read-only grid that can be reordered and exported as CSV. SetRecord has to come before the
 * dialog is shown, since TransferDataToWindow takes the base, year and fee category from what it
 * stored. Both the first list and each reordering reach the grid through ShowRows, and the export
 * reads the grid back, so the file follows what is on screen.
 */
#include "refdata/Membership.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/wxsqlite3.h>

#include "view/GridSizing.h"
#include "view/MessageBoxes.h"
#include "interchange/grid_export.h"
#include "refdata/membership_cards.h"
#include "store/program_clock.h"

wxIMPLEMENT_DYNAMIC_CLASS(MembershipDTX, wxObject);

wxIMPLEMENT_DYNAMIC_CLASS(Membership, PatternDialog);

wxBEGIN_EVENT_TABLE(Membership, PatternDialog)
    EVT_GRID_LABEL_LEFT_CLICK(Membership::OnLabelClick)
    EVT_BUTTON(Membership::ID_END, PatternDialog::OnOkEnd)
    EVT_BUTTON(Membership::ID_EXCEL, Membership::OnExcel)
wxEND_EVENT_TABLE()

Membership::Membership(wxWindow* parent, const wxString& title, wxWindowID id, const wxPoint& position,
                       const wxSize& size, long style)
{
    Create(parent, id, title, position, size, style);
}

bool Membership::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                        const wxSize& size, long style)
{
    if (!CreatePatternDialog(parent, id, title, position, size, style))
        return false;
    CreateControls();
    FinishCreation();
    return true;
}

void Membership::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    m_grid = new wxGrid(this, ID_GRID, wxDefaultPosition, wxDefaultSize,
                        wxSUNKEN_BORDER | wxHSCROLL | wxVSCROLL);
    m_grid->SetDefaultColSize(50);
    m_grid->SetDefaultRowSize(25);
    m_grid->SetColLabelSize(25);
    m_grid->SetRowLabelSize(50);
    // The three columns must exist before TransferDataToWindow sets their labels; ShowRows
    // replaces rows but leaves columns alone.
    m_grid->CreateGrid(1, 3, wxGrid::wxGridSelectCells);
    m_grid->EnableEditing(false);
    LeaveGridByTab(m_grid);
    column->Add(m_grid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_endButton = new wxButton(this, ID_END, _("End"));
    buttons->Add(m_endButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_excelButton = new wxButton(this, ID_EXCEL, _("Excel"));
    buttons->Add(m_excelButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The dialog has no standard OK or Cancel button, so Escape is directed to End and closes
    // through the same handler.
    SetAffirmativeId(ID_END);
    SetEscapeId(ID_END);
}

// Replaces the whole content of the grid; an empty vector leaves no rows. Alignment is set cell by
// cell because the rows are new each time.
void Membership::ShowRows(const std::vector<MemberCard>& rows)
{
    // On a grid without rows, position 0 is out of range for DeleteRows, hence the test.
    if (m_grid->GetNumberRows() > 0)
        m_grid->DeleteRows(0, m_grid->GetNumberRows());
    m_grid->ClearGrid();
    for (size_t n = 0; n < rows.size(); ++n) {
        const int row = static_cast<int>(n);
        m_grid->AppendRows(1);
        m_grid->SetCellValue(row, 0, rows[n].name);
        m_grid->SetCellValue(row, 1, ShownCardNumber(rows[n].card));
        m_grid->SetCellValue(row, 2, "    ");
        m_grid->SetCellAlignment(row, 0, wxALIGN_LEFT, wxALIGN_CENTRE);
        m_grid->SetCellAlignment(row, 1, wxALIGN_CENTRE, wxALIGN_CENTRE);
        m_grid->SetCellAlignment(row, 2, wxALIGN_CENTRE, wxALIGN_CENTRE);
    }
}

// Opening the dialog is what numbers the cards, so it writes to the base and does not merely read
// it. Without an open base the grid is simply emptied.
bool Membership::TransferDataToWindow()
{
    m_base = AnnualBase();
    if (m_record.font.IsOk()) {
        SetFontRecursively(this, m_record.font);
        // The cells are drawn by the grid with its own default font, not as child windows, so the
        // recursive call does not reach them. It must be set before AutoSizeColumns measures the
        // texts.
        m_grid->SetDefaultCellFont(m_record.font);
    }
    m_grid->SetCellHighlightPenWidth(0);
    m_grid->SetColLabelValue(0, _("Name"));
    m_grid->SetColLabelValue(1, _("Card #"));
    m_grid->SetColLabelValue(2, "    ");
    m_grid->SetMaxSize(wxSize(-1, 600));
    m_sortKeys.clear();
    m_sortKeys.Add("Tier");
    m_sortKeys.Add("NCarte");
    std::vector<MemberCard> members;
    if (m_base && m_base->IsOpen()) {
        try {
            members = NumberMembershipCards(*m_base, m_record.yearText, m_record.feeCategory);
        } catch (const wxSQLite3Exception& e) {
            // Rolled back: no card changed, and no half list is shown.
            ShowMessage(_("The membership cards could not be numbered.") + "\n\n" + e.GetMessage(), this);
        }
    }
    ShowRows(members);
    // Sizes go from the inside out: columns to their texts, grid to its columns, dialog to the
    // grid. Centring comes last because it depends on the final size.
    m_grid->AutoSizeColumns();
    m_grid->Fit();
    Fit();
    Centre(wxBOTH);
    return wxDialog::TransferDataToWindow();
}

void Membership::OnLabelClick(wxGridEvent& event)
{
    const int column = event.GetCol();
    if (event.GetRow() != -1 || (column != 0 && column != 1) || !m_base)
        return; // a row label, the corner or the spare column: nothing, and no selection
    // Reads the holders again in the order of the clicked column, without renumbering. If the read
    // throws, ShowRows has not started and the previous rows stay visible.
    try {
        ShowRows(ReadCardHolders(*m_base, column));
    } catch (const wxSQLite3Exception& e) {
        ShowMessage(_("The members could not be read.") + "\n\n" + e.GetMessage(), this);
    }
}

// Collects the texts from the grid, not from the base, so the current order and the card numbers
// as displayed go into the file. The spare third column goes along too: two members give two rows
// of three cells.
void Membership::ExportGrid()
{
    wxArrayString labels;
    for (int c = 0; c < m_grid->GetNumberCols(); ++c)
        labels.Add(m_grid->GetColLabelValue(c));
    std::vector<wxArrayString> rows;
    for (int r = 0; r < m_grid->GetNumberRows(); ++r) {
        wxArrayString cells;
        for (int c = 0; c < m_grid->GetNumberCols(); ++c)
            cells.Add(m_grid->GetCellValue(r, c));
        rows.push_back(cells);
    }
    const GridExportResult result =
        ExportGridToCsv(m_record.exportFolder, _("Members"), labels, rows, ProgramNow());
    if (result.ok)
        ShowMessage(GridExportMessage(result.path), this);
    else
        ShowMessage(_("The file could not be written:") + "\n\n" + result.error, this);
}

// The dialog closes whether or not the file was written; ExportGrid has already told the user the
// result.
void Membership::OnExcel(wxCommandEvent&)
{
    ExportGrid();
    EndModal(wxID_OK);
}
