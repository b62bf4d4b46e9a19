// The shares history dialog over a virtual grid of the headless history rows.
#include "securities/SharesAccountHistory.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/grid.h>
#include <wx/sizer.h>

#include "view/AccountsPictures.h"
#include "view/MessageBoxes.h"

// Shows the transactions on shares of one stock account, or of all of them, in a grid that can't
// be edited. Create builds the window around an empty table; the record must be set before the
// dialog is shown, because TransferDataToWindow then loads the history, gives it to a second table
// and sizes the window to it. The table holds the rows and answers the grid's requests for text,
// labels and attributes, while the grid owns the table and deletes it.
wxIMPLEMENT_DYNAMIC_CLASS(SharesAccountHistoryDTX, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(SharesAccountHistory, PatternDialog);

wxBEGIN_EVENT_TABLE(SharesAccountHistory, PatternDialog)
    EVT_BUTTON(SharesAccountHistory::ID_FINISHED, SharesAccountHistory::OnFinished)
wxEND_EVENT_TABLE()

// Cells are worked out when the grid asks for them: only the rows on screen cost anything.
class SharesHistoryTable : public wxGridTableBase {
public:
    // Prepares two attributes for each column, one plain and one with the row colour, so that
    // GetAttr can lend them out instead of making one per cell. A column in neither list is
    // centred.
    explicit SharesHistoryTable(const wxColour& colour)
    {
        static const int left[] = {kHistoryShareColumn, kHistoryOperationColumn, kHistoryCategoryColumn,
                                   kHistoryNoteColumn};
        static const int right[] = {kHistoryCostColumn, kHistoryFeesColumn, kHistoryDividendsColumn,
                                    kHistoryAverageColumn};
        for (int column = 0; column < kHistoryColumnCount; ++column) {
            int horizontal = wxALIGN_CENTRE;
            if (std::find(std::begin(left), std::end(left), column) != std::end(left))
                horizontal = wxALIGN_LEFT;
            if (std::find(std::begin(right), std::end(right), column) != std::end(right))
                horizontal = wxALIGN_RIGHT;
            for (int coloured = 0; coloured < 2; ++coloured) {
                auto* attr = new wxGridCellAttr;
                // The first column carries no label and is kept very narrow, so it needs the
                // colour but no alignment.
                if (column > 0)
                    attr->SetAlignment(horizontal, wxALIGN_CENTRE);
                if (coloured)
                    attr->SetBackgroundColour(colour);
                m_attrs[coloured][column] = attr;
            }
        }
    }
    ~SharesHistoryTable() override
    {
        // Attributes are counted, not deleted: this gives up the table's own reference, and one
        // still held elsewhere lives on until released.
        for (auto& kind : m_attrs)
            for (wxGridCellAttr* attr : kind)
                attr->DecRef();
    }

    void SetHistory(SharesHistory history) { m_history = std::move(history); }
    const SharesHistory& History() const { return m_history; }

    // The grid takes the row count when the table is set, so SetHistory has to come before
    // SetTable.
    int GetNumberRows() override { return static_cast<int>(m_history.rows.size()); }
    int GetNumberCols() override { return kHistoryColumnCount; }
    wxString GetValue(int row, int col) override { return m_history.CellText(row, col); }
    // Edits are dropped: the history is for reading only.
    void SetValue(int, int, const wxString&) override {}
    bool IsEmptyCell(int row, int col) override { return GetValue(row, col).empty(); }
    wxString GetColLabelValue(int col) override
    {
        // Labels follow the column order, one per column; a shorter list would leave null pointers
        // at its end.
        static const char* const labels[kHistoryColumnCount] = {
            "", "Transaction date", "Share name", "Quantity", "Quote", "Transaction", "Shares cost",
            "Fees", "Category", "Rec", "Dividends", "Note", "Pamp"};
        return col > 0 && col < kHistoryColumnCount ? wxString(wxGetTranslation(labels[col])) : wxString();
    }
    wxGridCellAttr* GetAttr(int row, int col, wxGridCellAttr::wxAttrKind) override
    {
        if (col < 0 || col >= kHistoryColumnCount)
            return nullptr;
        wxGridCellAttr* attr = m_attrs[SharesHistory::IsColouredRow(row) ? 1 : 0][col];
        // The grid releases the attribute it receives, so a reference is added for it. Without
        // this the table's own would be used up after the first cell drawn.
        attr->IncRef();
        return attr;
    }

private:
    SharesHistory m_history;
    wxGridCellAttr* m_attrs[2][kHistoryColumnCount] = {};
};

SharesAccountHistory::SharesAccountHistory(wxWindow* parent, const wxString& title)
{
    Create(parent, title);
}

// Second step after the default constructor; the other constructor calls it itself. A missing
// picture only leaves the window without this icon.
bool SharesAccountHistory::Create(wxWindow* parent, const wxString& title)
{
    if (!CreatePatternDialog(parent, ID_SHARES_ACCOUNT_HISTORY, title, wxDefaultPosition, wxDefaultSize,
                             PatternDialogStyle))
        return false;
    CreateControls();
    if (const char* const* icon = FindAccountsPicture("ecb32.xpm"))
        SetIcon(wxIcon(icon));
    SetAffirmativeId(ID_FINISHED);
    FinishCreation();
    return true;
}

void SharesAccountHistory::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    m_grid = new wxGrid(this, ID_HISTORY_GRID, wxDefaultPosition, wxSize(200, 150),
                        wxHSCROLL | wxVSCROLL | wxSUNKEN_BORDER, "grid");
    m_grid->SetDefaultColSize(50);
    m_grid->SetDefaultRowSize(25);
    m_grid->SetColLabelSize(25);
    m_grid->SetRowLabelSize(50);
    m_table = new SharesHistoryTable(wxColour(220, 255, 220));
    // Passing true hands the table to the grid. This one has no rows and stands in until the
    // record is known.
    m_grid->SetTable(m_table, true, wxGrid::wxGridSelectCells);
    column->Add(m_grid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_finished = new wxButton(this, ID_FINISHED, wxGetTranslation("Finished"), wxDefaultPosition, wxDefaultSize, 0,
                              wxDefaultValidator, "button");
    column->Add(m_finished, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
}

void SharesAccountHistory::OnFinished(wxCommandEvent&)
{
    // Ends with wxID_OK rather than the button's own id, so the caller sees an ordinary OK.
    EndModal(wxID_OK);
}

// Called by wxWidgets as the dialog is initialised. The order matters: history into the table,
// table into the grid, fonts, label height, then the column widths measured from all of these.
bool SharesAccountHistory::TransferDataToWindow()
{
    if (m_record.m_font.IsOk())
        SetFontRecursively(this, m_record.m_font);
    const bool allAccounts = m_record.m_account == wxGetTranslation("All stock accounts");
    SetTitle(GetTitle() + wxGetTranslation(": ") + m_record.m_account);

    // The table's attributes carry the record's colour.
    m_table = new SharesHistoryTable(m_record.m_rowColour.IsOk() ? m_record.m_rowColour : wxColour(220, 255, 220));
    // The caller's list stays as it is: the bases are read in name order from a copy.
    wxArrayString files = m_record.m_baseFiles ? *m_record.m_baseFiles : wxArrayString();
    files.Sort();
    const wxArrayString noShares;
    const wxString baseWord =
        m_record.m_baseWord.empty() ? wxString(wxGetTranslation("Ravelund")) : m_record.m_baseWord;
    SharesHistory history;
    {
        wxBusyCursor busy;
        history = LoadSharesHistory(files, baseWord, m_record.m_account, allAccounts,
                                    m_record.m_shareNames ? *m_record.m_shareNames : noShares);
    }
    // Set after loading, since the assignment above replaces the whole history, and before the
    // move into the table, whose cell texts are made from it.
    history.commaSeparator = m_record.m_commaSeparator;
    history.dateOrder = m_record.m_dateOrder;
    if (!history.failedFile.empty())
        ShowMessage(wxString::Format(wxGetTranslation("The base %s could not be read: nothing is shown."),
                                     history.failedFile),
                    this);
    m_table->SetHistory(std::move(history));
    // The grid deletes the placeholder table it owned and takes this one, reading its row count
    // now.
    m_grid->SetTable(m_table, true, wxGrid::wxGridSelectCells);

    m_grid->SetRowLabelSize(0);
    if (m_record.m_font.IsOk()) {
        m_grid->SetLabelFont(m_record.m_font);
        m_grid->SetDefaultCellFont(m_record.m_font);
    }
    m_grid->SetCellHighlightPenWidth(0);
    // Fitted to the label font, so it follows SetLabelFont; SizeColumns then uses the resulting
    // height.
    m_grid->SetColLabelSize(wxGRID_AUTOSIZE);
    SizeColumns();
    GetSizer()->SetSizeHints(this);
    Fit();
    Centre(wxBOTH);
    return wxDialog::TransferDataToWindow();
}

// Gives each column the wider of its label and its measured cells, then fixes the grid's size
// within the screen. It needs the final table and fonts in place.
void SharesAccountHistory::SizeColumns()
{
    // The rows a person sees at once; the rest share the widths these give.
    constexpr int kMeasuredRows = 60;
    wxClientDC dc(m_grid);
    dc.SetFont(m_grid->GetDefaultCellFont());
    const int rows = std::min(m_grid->GetNumberRows(), kMeasuredRows);
    // The grid ignores a width under its minimum: the narrow first column is allowed first.
    m_grid->SetColMinimalAcceptableWidth(std::min(m_grid->GetColMinimalAcceptableWidth(), 8));
    m_grid->SetColSize(0, 8);
    for (int column = 1; column < kHistoryColumnCount; ++column) {
        // Labels and cells may use different fonts, so the drawing context is switched before each
        // measure. A label of 70 pixels with a widest cell of 96 gives a column of 120.
        dc.SetFont(m_grid->GetLabelFont());
        int best = dc.GetTextExtent(m_table->GetColLabelValue(column)).GetWidth();
        dc.SetFont(m_grid->GetDefaultCellFont());
        for (int row = 0; row < rows; ++row)
            best = std::max(best, dc.GetTextExtent(m_table->GetValue(row, column)).GetWidth());
        m_grid->SetColSize(column, best + 24);
    }
    // The widths the grid took, not the ones asked for: the window's room is made from them.
    int width = 0;
    for (int column = 0; column < kHistoryColumnCount; ++column)
        width += m_grid->GetColSize(column);
    // The context still has the cell font from the last column measured: a character height of 16
    // makes rows of 24. The true below applies this to existing rows as well.
    const int rowHeight = dc.GetCharHeight() + 8;
    m_grid->SetDefaultRowSize(rowHeight, true);
    // Fits a 1280x1024 screen with room for the title, the button and the borders.
    const wxRect area = wxDisplay(wxDisplay::GetFromWindow(this) == wxNOT_FOUND
                                      ? 0u
                                      : static_cast<unsigned>(wxDisplay::GetFromWindow(this)))
                            .GetClientArea();
    const int scrollbar = 20;
    const int height = m_grid->GetColLabelSize() + rowHeight * m_grid->GetNumberRows() + 4;
    // At least three rows' height is kept, and the screen sets the upper limit. With labels of 30
    // and rows of 24, two rows need 82 and get 102; two hundred need 4834 and, on an area 1040
    // high, get 900.
    const wxSize size(std::min(width + scrollbar + 4, area.GetWidth() - 40),
                      std::min(std::max(height, m_grid->GetColLabelSize() + rowHeight * 3), area.GetHeight() - 140));
    // The sizer gives the grid its minimum size, so this is what the dialog's Fit works from.
    m_grid->SetMinSize(size);
    m_grid->SetSize(size);
}
