// The year picker: fills its grid from the record and ends at the first click on another exercise.
#include "app/Years.h"

#include <wx/grid.h>
#include <wx/sizer.h>

#include "view/picker_layout.h"

namespace {
constexpr int YearsId = 10575;
constexpr int YearGridId = Years::ID_GRID;
const wxColour DisplayedYearColour(192, 192, 192);
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(YearsDTX, wxObject);

wxIMPLEMENT_DYNAMIC_CLASS(Years, PatternDialog);

wxBEGIN_EVENT_TABLE(Years, PatternDialog)
    EVT_GRID_CELL_LEFT_CLICK(Years::OnCellLeftClick)
wxEND_EVENT_TABLE()

Years::Years() = default;

Years::Years(wxWindow* parent, const wxString& title, const wxPoint& position)
{
    Create(parent, title, position);
}

bool Years::Create(wxWindow* parent, const wxString& title, const wxPoint& position)
{
    if (!CreatePatternDialog(parent, YearsId, title, position, wxDefaultSize, PatternDialogStyle))
        return false;
    CreateControls();
    FinishCreation();
    return true;
}

void Years::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);

    m_grid = new wxGrid(this, YearGridId, wxDefaultPosition, wxDefaultSize,
                        wxSUNKEN_BORDER | wxHSCROLL | wxVSCROLL);
    m_grid->SetDefaultColSize(50);
    m_grid->SetDefaultRowSize(25);
    m_grid->SetColLabelSize(25);
    m_grid->SetRowLabelSize(50);
    m_grid->CreateGrid(1, YearGridColumns, wxGrid::wxGridSelectCells);
    // The grid only offers choices: no cell editor (Space or a letter would blank a year), and the
    // keys choose as a click does, from a cursor a person sees.
    m_grid->EnableEditing(false);
    m_grid->SetTabBehaviour(wxGrid::Tab_Wrap);
    m_grid->Bind(wxEVT_KEY_DOWN, &Years::OnGridKey, this);
    column->Add(m_grid, 0, wxALIGN_CENTER_HORIZONTAL, 0);
}

void Years::OnGridKey(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    const bool choose = key == WXK_RETURN || key == WXK_NUMPAD_ENTER || key == WXK_SPACE || key == WXK_NUMPAD_SPACE;
    if (!choose || event.HasAnyModifiers()) {
        event.Skip();
        return;
    }
    // The cell under the cursor, as a click on it: the exercise on display and an empty cell choose
    // nothing.
    if (ChooseCell(m_grid->GetGridCursorRow(), m_grid->GetGridCursorCol()))
        EndModal(wxID_OK);
}

bool Years::TransferDataToWindow()
{
    if (m_grid->GetNumberRows() > 1)
        m_grid->DeleteRows(1, m_grid->GetNumberRows() - 1);
    m_grid->ClearGrid();
    for (int column = 0; column < m_grid->GetNumberCols(); ++column)
        m_grid->SetCellBackgroundColour(0, column, m_grid->GetDefaultCellBackgroundColour());
    m_grid->SetRowLabelSize(0);
    m_grid->SetColLabelSize(0);
    // The cursor the keys move is drawn; it starts on the exercise on display.
    m_grid->SetCellHighlightPenWidth(2);
    m_grid->SetCellHighlightROPenWidth(2);
    m_grid->SetDefaultCellFont(m_record.font);

    const wxArrayString noYears;
    const wxArrayString& years = m_record.years ? *m_record.years : noYears;
    const std::vector<YearCell> cells = LayOutYears(static_cast<int>(years.size()));
    for (size_t k = 0; k < cells.size(); ++k) {
        const YearCell& cell = cells[k];
        while (m_grid->GetNumberRows() <= cell.row)
            m_grid->AppendRows(1);
        m_grid->SetCellValue(cell.row, cell.column, years[k]);
        // The exercise on display is shaded, and a click on it does nothing.
        m_grid->SetCellBackgroundColour(cell.row, cell.column,
                                        years[k] == m_record.year ? DisplayedYearColour
                                                                  : m_grid->GetDefaultCellBackgroundColour());
    }

    for (size_t k = 0; k < cells.size(); ++k)
        if (years[k] == m_record.year)
            m_grid->SetGridCursor(cells[k].row, cells[k].column);
    // Opened with the keys on the grid, where they choose.
    OpenOn(m_grid->GetGridWindow());
    Move(0, 0);
    m_grid->Fit();
    Fit();
    Layout();
    return wxDialog::TransferDataToWindow();
}

void Years::OnCellLeftClick(wxGridEvent& event)
{
    // The grid does not go on with the click (no selection, no editor).
    if (ChooseCell(event.GetRow(), event.GetCol()))
        EndModal(wxID_OK);
}

bool Years::ChooseCell(int row, int column)
{
    if (m_grid->GetCellBackgroundColour(row, column) == DisplayedYearColour)
        return false;
    const int yearCount = m_record.years ? static_cast<int>(m_record.years->size()) : 0;
    // A cell after the last exercise holds nothing to choose.
    const int index = YearIndexAt(row, column, yearCount);
    if (index < 0)
        return false;
    m_record.year = m_grid->GetTable() ? m_grid->GetCellValue(row, column) : wxString();
    m_record.index = index;
    return true;
}
