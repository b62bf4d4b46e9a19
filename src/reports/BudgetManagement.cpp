// The budget editor: shows the stored lines with a Totals row and sends each change to the base at once.
#include "reports/BudgetManagement.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/dcclient.h>
#include <wx/grid.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/wxsqlite3.h>

#include "view/AccountsPictures.h"
#include "view/BooksHost.h"
#include "view/CategoriesRecord.h"
#include "view/FeatureWindows.h"
#include "view/MessageBoxes.h"
#include "reports/BudgetModification.h"
#include "reports/budget_lines.h"
#include "view/GridSizing.h"
#include "view/WorkAreaFit.h"

namespace {

// A function rather than a constant, so the text is translated when it is needed, in the language
// active at that moment.
wxString DatabaseFailure()
{
    return _("Database error. Nothing done");
}

// Runs the line dialog; the signed amount and direction on OK.
bool AskLine(wxWindow* parent, const BudgetModificationDTX& record, Money& amount, wxString& direction)
{
    // The dialog works on its own copy of the record, and the answer is read back from that copy.
    // The two output parameters are written only when this function returns true.
    BudgetModification dialog(parent, _("Budget modification"));
    dialog.SetRecord(record);
    if (dialog.ShowModal() != wxID_OK)
        return false;
    if (!dialog.Record().amount)
        return false;
    amount = *dialog.Record().amount;
    direction = dialog.Record().direction;
    return true;
}

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(BudgetManagementDTX, wxObject);

wxIMPLEMENT_DYNAMIC_CLASS(BudgetManagement, PatternDialog);

// Paint is handled here because the first paint is what fills the grid. The two grid entries are
// tied to ID_GRID: a left click modifies a line and a right click deletes it.
wxBEGIN_EVENT_TABLE(BudgetManagement, PatternDialog)
    EVT_PAINT(BudgetManagement::OnPaint)
    EVT_BUTTON(BudgetManagement::ID_ADD_CATEGORY, BudgetManagement::OnAddCategory)
    EVT_BUTTON(wxID_OK, PatternDialog::OnOkEnd)
    EVT_GRID_CMD_CELL_LEFT_CLICK(BudgetManagement::ID_GRID, BudgetManagement::OnModifyLine)
    EVT_GRID_CMD_CELL_RIGHT_CLICK(BudgetManagement::ID_GRID, BudgetManagement::OnDeleteLine)
wxEND_EVENT_TABLE()

BudgetManagement::BudgetManagement(wxWindow* parent, const wxString& caption)
{
    Create(parent, caption);
}

bool BudgetManagement::Create(wxWindow* parent, const wxString& caption)
{
    // Nothing else may run when the base dialog could not be made, since the controls need it as
    // their parent.
    if (!CreatePatternDialog(parent, ID_BUDGET_MANAGEMENT, caption, wxDefaultPosition, wxDefaultSize,
                             PatternDialogStyle))
        return false;
    if (const char* const* icon = FindAccountsPicture("ecb32.xpm"))
        SetIcon(wxIcon(icon));
    CreateControls();
    FinishCreation();
    return true;
}

void BudgetManagement::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    column->SetMinSize(wxSize(620, -1));
    m_instruction = new wxStaticText(this, wxID_STATIC, _("Left-click a line to modify, right-click to delete"));
    column->Add(m_instruction, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_grid = new wxGrid(this, ID_GRID, wxDefaultPosition, wxSize(620, 500), wxSUNKEN_BORDER);
    // The grid starts without rows. The fourth column carries the direction and is hidden later.
    m_grid->CreateGrid(0, 4, wxGrid::wxGridSelectCells);
    // Cells are never typed into: amounts change through the line dialog, which checks them before
    // they reach the base.
    m_grid->EnableEditing(false);
    LeaveGridByTab(m_grid);
    // Stays hidden until FillGrid has put in the rows and can work out the real size.
    m_grid->Hide();
    column->Add(m_grid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_addButton = new wxButton(this, ID_ADD_CATEGORY, _("Add category"));
    buttons->Add(m_addButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_terminatedButton = new wxButton(this, wxID_OK, _("Terminated"));
    m_terminatedButton->SetDefault();
    buttons->Add(m_terminatedButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
}

bool BudgetManagement::TransferDataToWindow()
{
    // The grid draws its cells and labels in fonts of its own, so they are set in addition to the
    // recursive change of the window fonts.
    if (m_record.font.IsOk()) {
        SetFontRecursively(this, m_record.font);
        m_grid->SetDefaultCellFont(m_record.font);
        m_grid->SetLabelFont(m_record.font);
        // Sizes were measured in the creation font.
        for (wxWindow* child : GetChildren())
            child->InvalidateBestSize();
    }
    // Lines written with no account make the budget of every account: the title says so.
    SetTitle(m_record.account.empty() ? _("Budget") + " - " + _("All accounts") : m_record.account);
    const wxString titles[] = {_("Category"), _("Expenditure"), _("Receipt"), "D/C"};
    const int widths[] = {300, 150, 150, 0};
    for (int col = 0; col < 4; ++col) {
        m_grid->SetColLabelValue(col, titles[col]);
        m_grid->SetColSize(col, widths[col]);
    }
    // The direction stays in the cells as data for each line, but the user sees it through the
    // column that holds the amount.
    m_grid->HideCol(3);
    m_grid->SetRowLabelSize(0);
    m_grid->SetCellHighlightPenWidth(0);
    m_grid->SetCellHighlightROPenWidth(0);
    Fit();
    Layout();
    // Refresh and Update ask for a paint. The rows are not read here but in OnPaint, once the text
    // height is known.
    Refresh();
    Update();
    return true;
}

// Runs its real work once. The text height serves as the flag: zero means not measured yet,
// anything else means the grid has already been filled.
void BudgetManagement::OnPaint(wxPaintEvent&)
{
    {
        // The paint DC is created before the early return because wxWidgets requires one in every
        // paint handler; without it some platforms keep sending paint events.
        wxPaintDC dc(this);
        if (m_textSize.y != 0)
            return;
        dc.SetFont(m_record.font.IsOk() ? m_record.font : GetFont());
        m_textSize = dc.GetTextExtent("Abc");
        // A height of zero would look like "not measured" and fill the grid again at the next
        // paint, so it becomes 1.
        if (m_textSize.y == 0)
            m_textSize.y = 1;
    }
    // Called after the block so that the paint DC is gone before the window is resized or a
    // message box opens.
    FillGrid();
}

// Rebuilds the whole grid from the base, at the first paint and after each change. Rows keep the
// order of the lines read, m_rowCategories has one entry per line row, and the Totals row comes
// last. The host must provide an open annual base.
void BudgetManagement::FillGrid()
{
    if (m_grid->GetNumberRows() > 0)
        m_grid->DeleteRows(0, m_grid->GetNumberRows());
    // Cleared together with the rows: the click handlers find a row's category by its index here,
    // so both must stay in step.
    m_rowCategories.clear();
    std::vector<BudgetLine> lines;
    BudgetTotals totals;
    try {
        // If the read throws, both the lines and the totals keep their empty defaults, and after
        // the message the grid shows just the Totals row.
        lines = ReadBudgetLines(*AnnualBase(), m_record.account);
        totals = TotalsOf(lines);
    } catch (const wxSQLite3Exception& baseError) {
        ShowBaseFailure(DatabaseFailure(), baseError, this);
    } catch (const MoneyOverflow& e) {
        // The lines were read but cannot be added up. They are dropped so that no rows appear
        // above a total that does not match them.
        lines.clear();
        ShowBaseFailure(_("The operation failed."), wxString::FromUTF8(e.what()), this);
    }
    const int rowHeight = m_textSize.y + 4;
    for (const BudgetLine& line : lines) {
        // The row count before the append is the index of the new row.
        const int row = m_grid->GetNumberRows();
        m_grid->AppendRows(1);
        m_rowCategories.push_back(line.category);
        m_grid->SetRowSize(row, rowHeight);
        m_grid->SetCellAlignment(row, 0, wxALIGN_LEFT, wxALIGN_CENTRE);
        m_grid->SetCellAlignment(row, 1, wxALIGN_RIGHT, wxALIGN_CENTRE);
        m_grid->SetCellAlignment(row, 2, wxALIGN_RIGHT, wxALIGN_CENTRE);
        // "D" goes to the expenditure column and any other direction to the receipt column. The
        // sign is dropped because the column already tells it: a "D" line of -120 appears as 120
        // under Expenditure.
        m_grid->SetCellValue(row, line.direction == "D" ? 1 : 2, WholeUnitsText(line.amount.Magnitude()));
        m_grid->SetCellValue(row, 3, line.direction);
        const bool main = !IsSubCategoryName(line.category);
        // A main line shows its full name. A sub-category shows the indent and the part after the
        // first colon, so "Food:Bread" becomes an indented "Bread" below its group.
        m_grid->SetCellValue(row, 0, main ? line.category
                                          : m_record.indent + line.category.AfterFirst(':'));
        for (int col = 0; col < 3; ++col) {
            m_grid->SetCellBackgroundColour(row, col, main ? m_record.mainLineColour : *wxWHITE);
            m_grid->SetCellTextColour(row, col, main ? wxColour(0, 0, 255) : *wxBLACK);
        }
    }
    // Equal to the number of lines, which is what IsLineRow compares with. Five lines fill rows 0
    // to 4 and the totals take row 5, where clicks are ignored.
    m_totalsRow = m_grid->GetNumberRows();
    m_grid->AppendRows(1);
    m_grid->SetRowSize(m_totalsRow, rowHeight);
    m_grid->SetCellValue(m_totalsRow, 0, _("Totals"));
    m_grid->SetCellValue(m_totalsRow, 1, WholeUnitsText(totals.expenditure));
    m_grid->SetCellValue(m_totalsRow, 2, WholeUnitsText(totals.receipt));
    m_grid->SetCellAlignment(m_totalsRow, 0, wxALIGN_LEFT, wxALIGN_CENTRE);
    m_grid->SetCellAlignment(m_totalsRow, 1, wxALIGN_RIGHT, wxALIGN_CENTRE);
    m_grid->SetCellAlignment(m_totalsRow, 2, wxALIGN_RIGHT, wxALIGN_CENTRE);
    for (int col = 0; col < 3; ++col) {
        m_grid->SetCellBackgroundColour(m_totalsRow, col, wxColour(0, 255, 0));
        m_grid->SetCellTextColour(m_totalsRow, col, *wxBLACK);
    }
    // Shown before the sizes are computed, because a sizer gives no room to a hidden window. Then
    // columns come first, the grid around them, the dialog around the grid, and last its position
    // on the screen.
    m_grid->Show();
    WidenGridColumnsToTexts(m_grid);
    FitGridWidthToColumns(m_grid, WidestWithinWorkArea(m_grid));
    GetSizer()->SetSizeHints(this);
    Fit();
    Layout();
    Centre(wxBOTH);
    KeepWithinWorkArea(this);
    m_grid->ForceRefresh();
}

void BudgetManagement::OnAddCategory(wxCommandEvent&)
{
    CategoriesDTX picker;
    picker.pickMode = true;
    picker.pickOnFinish = true;
    // The caller's list is copied the first time only. Later runs start from m_categories, which
    // already holds the changes of the earlier ones.
    if (!m_record.categoriesEdited && m_record.categories)
        m_categories = *m_record.categories;
    // Set before the picker runs and not taken back on cancel, so the caller learns that its own
    // list may be out of date.
    m_record.categoriesEdited = true;
    picker.categories = &m_categories;
    picker.font = m_record.font;
    const bool finished = m_books != nullptr && m_books->EditCategories(this, picker);
    // Taken over before the test of finished: changes to the categories count even when the user
    // leaves without picking one.
    if (picker.keptCategories)
        m_categories = *picker.keptCategories;
    if (!finished)
        return;
    const wxString category = picker.selectedCategory;
    if (category.empty())
        return;
    try {
        // A category can have one line per account. A second one is refused before any amount is
        // asked for.
        if (FindBudgetLine(*AnnualBase(), m_record.account, category)) {
            wxString text = _("Category '*' already present in budget. Ignored.");
            // The last argument limits the replacement to the first star, the placeholder.
            text.Replace("*", category, false);
            ShowMessage(text, this);
            return;
        }
    } catch (const wxSQLite3Exception& baseError) {
        ShowBaseFailure(DatabaseFailure(), baseError, this);
        return;
    }
    BudgetModificationDTX line;
    // Amount and direction are left unset, which makes the line dialog open with an empty field
    // and Expenditure selected.
    line.category = category;
    line.font = m_record.font;
    line.comma = m_record.comma;
    Money amount;
    wxString direction;
    if (!AskLine(this, line, amount, direction))
        return;
    const BaseOutcome added = AddBudgetCategory(*AnnualBase(), m_record.account, category, amount, direction);
    if (!added)
        ShowBaseFailure(DatabaseFailure(), added.Failure(), this);
    // Runs after a failure too, so the grid shows what the base really holds.
    FillGrid();
}

void BudgetManagement::OnModifyLine(wxGridEvent& event)
{
    const int row = event.GetRow();
    // Leaves out the Totals row and negative row numbers.
    if (!IsLineRow(row))
        return;
    const wxString category = m_rowCategories[row];
    const bool main = !IsSubCategoryName(category);
    // The line being changed is the one highlighted while its dialog is up.
    m_grid->SetGridCursor(row, std::max(event.GetCol(), 0));
    m_grid->SelectRow(row);
    BudgetModificationDTX line;
    line.font = m_record.font;
    line.comma = m_record.comma;
    try {
        // If the line is no longer in the base, the dialog starts from a zero amount and no
        // direction.
        const std::optional<BudgetLine> own = FindBudgetLine(*AnnualBase(), m_record.account, category);
        // A main line with sub-lines is refused before the dialog opens, so no amount is typed in
        // vain.
        if (main && BudgetHasSubLines(*AnnualBase(), m_record.account, category)) {
            ShowMessage(_("Main category amount cannot be modified if there are sub-categories"), this);
            return;
        }
        // The dialog gets the name in two parts: "Food:Bread" is passed as "Food" and "Bread", a
        // main line with an empty second part.
        line.category = main ? category : MainCategoryOf(category);
        line.subCategory = main ? wxString() : category.AfterFirst(':');
        line.amount = own ? own->amount.Magnitude() : Money();
        line.direction = own ? own->direction : wxString();
        // A sub-line takes the direction of its main line, which replaces the one just read from
        // the line itself.
        if (!main) {
            // A group without a main line keeps the line's own direction.
            if (const auto mainLine = FindBudgetLine(*AnnualBase(), m_record.account, line.category))
                line.direction = mainLine->direction;
        }
    } catch (const wxSQLite3Exception& baseError) {
        ShowBaseFailure(DatabaseFailure(), baseError, this);
        return;
    }
    Money amount;
    wxString direction;
    if (!AskLine(this, line, amount, direction))
        return;
    // The full category name is passed here, not the split parts prepared for the dialog.
    const BaseOutcome modified = ModifyBudgetLine(*AnnualBase(), m_record.account, category, amount, direction);
    if (!modified)
        ShowBaseFailure(DatabaseFailure(), modified.Failure(), this);
    FillGrid();
}

void BudgetManagement::OnDeleteLine(wxGridEvent& event)
{
    const int row = event.GetRow();
    if (!IsLineRow(row))
        return;
    const wxString category = m_rowCategories[row];
    BaseOutcome written;
    if (!IsSubCategoryName(category)) {
        // Only the deletion of a main line asks first, because it takes its sub-lines along. A
        // single sub-line is deleted at once.
        if (AskQuestion(_("Delete the whole group ?"), wxEmptyString, wxYES_NO, this) != wxYES)
            return;
        written = DeleteBudgetGroup(*AnnualBase(), m_record.account, category);
    } else {
        written = DeleteBudgetSubLine(*AnnualBase(), m_record.account, category);
    }
    // Either branch above leaves its outcome in the same variable, so failures are reported in one
    // place, and the grid is read again in both cases.
    if (!written)
        ShowBaseFailure(DatabaseFailure(), written.Failure(), this);
    FillGrid();
}
