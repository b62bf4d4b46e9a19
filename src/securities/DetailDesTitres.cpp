// The portfolio element detail dialog, filled from the headless detail lines.
#include "securities/DetailDesTitres.h"

#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "view/GridSizing.h"
#include "view/FeatureWindows.h"
#include "view/TransactionListRecord.h"
#include "securities/share_values.h"

// Shows one line per share of a portfolio element, closes with a total, and opens the transactions
// of a share when its line is clicked. The caller fills the record before the dialog is shown;
// TransferDataToWindow then prepares the empty grid and arms a one-shot timer, and the tick runs
// FillLines, which builds the lines and sizes the window to them. A click goes through
// ShowShareTransactions, which passes the share name read from the grid and settings from the
// record to the list's own record. The list opens only if both the record's windows and the host
// are set.
wxIMPLEMENT_DYNAMIC_CLASS(DetailDesTitresDTX, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(DetailDesTitres, PatternDialog);

wxBEGIN_EVENT_TABLE(DetailDesTitres, PatternDialog)
    EVT_GRID_CELL_LEFT_CLICK(DetailDesTitres::OnGridCellClick)
    EVT_TIMER(DetailDesTitres::ID_DETAIL_TIMER, DetailDesTitres::OnTimer)
wxEND_EVENT_TABLE()

DetailDesTitres::DetailDesTitres(wxWindow* parent, const wxString& title)
{
    Create(parent, title);
}

DetailDesTitres::~DetailDesTitres()
{
    // A tick still pending must not reach a dialog that is being destroyed.
    m_timer.Stop();
}

bool DetailDesTitres::Create(wxWindow* parent, const wxString& title)
{
    if (!CreatePatternDialog(parent, ID_DETAIL_DES_TITRES, title, wxDefaultPosition, wxDefaultSize,
                             PatternDialogStyle))
        return false;
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    m_header = new wxStaticText(this, ID_DETAIL_HEADER, wxString());
    m_header->Hide();
    column->Add(m_header, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_grid = new wxGrid(this, ID_DETAIL_GRID, wxDefaultPosition, wxDefaultSize,
                        wxHSCROLL | wxVSCROLL | wxSUNKEN_BORDER, "grid");
    // The single starting row is what FillLines relies on: with no share at all, the total still
    // has row 0 to go to.
    m_grid->CreateGrid(1, 6);
    m_grid->EnableEditing(false);
    LeaveGridByTab(m_grid);
    column->Add(m_grid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    FinishCreation();
    return true;
}

bool DetailDesTitres::TransferDataToWindow()
{
    m_timer.SetOwner(this, ID_DETAIL_TIMER);
    // The fill is put off by 100 ms, so this method returns before any line is built. The grid
    // settings below are therefore in place when FillLines runs.
    m_timer.StartOnce(100);
    m_grid->SetRowLabelSize(0);
    if (m_record.m_font.IsOk())
        m_grid->SetDefaultCellFont(m_record.m_font);
    m_grid->SetDefaultCellAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
    // A zero pen width hides the frame around the current cell, which would mean nothing in a grid
    // that cannot be edited.
    m_grid->SetCellHighlightPenWidth(0);
    const char* const labels[6] = {"Share name", "Isin", "Quantity", "Quote", "Currency", "Value"};
    for (int col = 0; col < 6; ++col)
        m_grid->SetColLabelValue(col, wxGetTranslation(labels[col]));
    return wxDialog::TransferDataToWindow();
}

void DetailDesTitres::OnTimer(wxTimerEvent&)
{
    FillLines();
}

void DetailDesTitres::FillLines()
{
    if (m_record.m_font.IsOk())
        m_header->SetFont(m_record.m_font);
    m_header->SetLabel(m_record.m_header);
    Layout();
    m_header->Show();

    const ElementDetail detail = BuildElementDetail(
        {m_record.m_isinCodes, m_record.m_names, m_record.m_quantities, m_record.m_quotes}, m_record.m_currency);
    // The grid always holds one line more than those filled: the last one takes the total.
    if (m_grid->GetNumberRows() > 1)
        m_grid->DeleteRows(1, m_grid->GetNumberRows() - 1);
    // Row is both the line being filled and, after the loop, the index of the total. With three
    // shares, rows 0 to 2 are filled, each pass appends one more row, and the loop ends with row
    // at 3, the fourth and last row.
    int row = 0;
    for (const ElementDetailRow& line : detail.rows) {
        const wxString cells[6] = {line.name,  line.isin,     line.quantity,
                                   line.quote, line.currency, ElementDetailValueText(line.value)};
        // Counting from 0, rows 1, 3, 5 take the record's colour and the others are white. A
        // colour the caller never set is not valid, and then every share line is white.
        const wxColour background =
            row % 2 == 1 && m_record.m_oddRowColour.IsOk() ? m_record.m_oddRowColour : wxColour(255, 255, 255);
        for (int col = 0; col < 6; ++col) {
            m_grid->SetCellValue(row, col, cells[col]);
            m_grid->SetCellAlignment(row, col, col == 5 ? wxALIGN_RIGHT : wxALIGN_CENTRE, wxALIGN_CENTRE);
            m_grid->SetCellBackgroundColour(row, col, background);
        }
        m_grid->AppendRows(1);
        ++row;
    }
    m_grid->SetCellValue(row, 0, "Total");
    m_grid->SetCellValue(row, 5, ShownTotalText(detail.total, false, false));
    m_grid->SetCellAlignment(row, 5, wxALIGN_RIGHT, wxALIGN_CENTRE);
    m_grid->SetCellTextColour(row, 0, wxColour(0, 0, 255));
    m_grid->SetCellTextColour(row, 5, wxColour(0, 0, 255));

    // The columns must be sized to their texts first, because the window's minimum size and its
    // fit are computed from the grid. Centring comes last, once the final size is known.
    m_grid->AutoSize();
    GetSizer()->SetSizeHints(this);
    Fit();
    Layout();
    Refresh();
    Update();
    Centre(wxBOTH);
}

void DetailDesTitres::OnGridCellClick(wxGridEvent& event)
{
    ShowShareTransactions(event.GetRow());
}

void DetailDesTitres::FillListRecord(int row, DetailDesOperationsDTX& list) const
{
    // The share is identified by the name shown in column 0, so that column must keep the name if
    // the layout changes.
    list.rows.share = m_grid->GetCellValue(row, 0);
    list.heading.shareDetail = "TRUE";
    list.heading.title = wxGetTranslation("Detail of report element");
    list.heading.headerTemplate = wxGetTranslation("Transaction details for '*' (CD) during % ?");
    list.lists.accounts = m_record.m_accounts;
    list.lists.baseFiles = m_record.m_baseFiles;
    list.rows.baseWord = m_record.m_baseWord;
    list.look.dateOrder = m_record.m_dateOrder;
    list.look.commaSeparator = m_record.m_commaSeparator;
    list.lists.termsDisplay = m_record.m_termsDisplay;
    list.lists.termsEnglish = m_record.m_termsEnglish;
    list.look.font = m_record.m_font;
    list.look.oddRowColour = m_record.m_listOddRowColour;
    // The colours shift by one role: the colour of the odd lines here becomes the even-row colour
    // of the list, whose odd rows have a colour of their own.
    list.look.evenRowColour = m_record.m_oddRowColour;
}

void DetailDesTitres::ShowShareTransactions(int row)
{
    if (row < 0 || row >= m_grid->GetNumberRows())
        return;
    DetailDesOperationsDTX list;
    FillListRecord(row, list);
    if (m_record.m_windows && m_books != nullptr)
        m_record.m_windows->ShowTransactionList(this, list, *m_books);
}
