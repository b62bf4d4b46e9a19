// The payment cards dialog. Record writes every new and edited row at once, in one transaction;
// Delete writes at once.
#include "refdata/CreditCards.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/wxsqlite3.h>

#include "view/GridSizing.h"
#include "view/MessageBoxes.h"
#include "view/WorkAreaFit.h"

// A grid of cards is edited here against a parallel list, m_rows, which keeps for its rows both
// the texts shown and the values last stored. TransferDataToWindow fills the two together from the
// annual base, and cell edits then go into m_rows. ArmRecord and OnRecord work from a plan
// computed from that list, not from the grid, so a row added or removed on one side must be added
// or removed on the other at the same index.
wxIMPLEMENT_DYNAMIC_CLASS(CreditCardsDTX, wxObject);

wxIMPLEMENT_DYNAMIC_CLASS(CreditCards, PatternDialog);

wxBEGIN_EVENT_TABLE(CreditCards, PatternDialog)
    EVT_GRID_CELL_CHANGED(CreditCards::OnCellChanged)
    EVT_GRID_SELECT_CELL(CreditCards::OnCellSelected)
    EVT_BUTTON(CreditCards::ID_ADD, CreditCards::OnAdd)
    EVT_BUTTON(CreditCards::ID_MODIFY, CreditCards::OnModify)
    EVT_BUTTON(CreditCards::ID_DELETE, CreditCards::OnDelete)
    EVT_BUTTON(CreditCards::ID_RECORD, CreditCards::OnRecord)
wxEND_EVENT_TABLE()

CreditCards::CreditCards(wxWindow* parent, const wxString& title)
{
    Create(parent, title);
}

bool CreditCards::Create(wxWindow* parent, const wxString& title)
{
    if (!CreatePatternDialog(parent, ID_CREDIT_CARDS, title, wxDefaultPosition, wxDefaultSize, PatternDialogStyle))
        return false;
    CreateControls();
    FinishCreation();
    return true;
}

void CreditCards::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    m_grid = new wxGrid(this, ID_GRID, wxDefaultPosition, wxSize(350, 200),
                        wxHSCROLL | wxVSCROLL | wxSUNKEN_BORDER);
    m_grid->SetDefaultColSize(50);
    m_grid->SetDefaultRowSize(25);
    m_grid->SetColLabelSize(25);
    m_grid->CreateGrid(1, 2, wxGrid::wxGridSelectCells);
    column->Add(m_grid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* actions = new wxBoxSizer(wxHORIZONTAL);
    column->Add(actions, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_add = new wxButton(this, ID_ADD, _("Add"));
    actions->Add(m_add, 0, wxALL, 5);
    m_modify = new wxButton(this, ID_MODIFY, _("Modify"));
    actions->Add(m_modify, 0, wxALL, 5);
    m_delete = new wxButton(this, ID_DELETE, _("Delete"));
    actions->Add(m_delete, 0, wxALL, 5);
    m_recordButton = new wxButton(this, ID_RECORD, _("Record"));
    m_recordButton->Enable(false);
    actions->Add(m_recordButton, 0, wxALL, 5);
}

bool CreditCards::TransferDataToWindow()
{
    // The base is fetched once here and kept for OnDelete and OnRecord. When it is null the grid
    // opens empty and OnRecord does nothing.
    m_db = AnnualBase();
    // This must be set before AddGridRow runs, which copies it into the account cell, and it is
    // also how PlanCardChanges is told which text stands for no choice.
    m_placeholder = _("Double-click for list");
    if (m_record.font.IsOk()) {
        SetFontRecursively(this, m_record.font);
        m_grid->SetDefaultCellFont(m_record.font);
    }
    m_grid->SetRowLabelSize(0);
    m_grid->SetColLabelValue(0, _("4 last digits of the card"));
    m_grid->SetColLabelValue(1, _("Account debited"));
    m_grid->SetColSize(0, 200);
    m_grid->SetColSize(1, 200);
    m_grid->SetDefaultCellAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
    // CreateGrid made one row that has no entry in m_rows. Removing it, with any rows of an
    // earlier load, lets both sides start from zero.
    if (m_grid->GetNumberRows() > 0)
        m_grid->DeleteRows(0, m_grid->GetNumberRows());
    m_rows.clear();
    if (m_db) {
        for (const CardGridRow& row : ReadCardRows(*m_db)) {
            AddGridRow();
            // The blank entry AddGridRow has just pushed is replaced by the row read, which brings
            // the stored flag and storedValues that OnDelete relies on.
            m_rows.back() = row;
            const int at = m_grid->GetNumberRows() - 1;
            m_grid->SetCellValue(at, 0, row.shown.card);
            m_grid->SetCellValue(at, 1, row.shown.account);
        }
    }
    // The cursor moved while rows were loaded: no row is the user's choice yet.
    m_currentRow = -1;
    // Both columns shown whole: a grid that scrolls sideways hides the account chosen.
    WidenGridColumnsToTexts(m_grid);
    // The order matters: columns are widened once the font and texts are in place, the grid then
    // takes the width of its columns, and the dialog fits itself around the grid last.
    FitGridWidthToColumns(m_grid, WidestWithinWorkArea(m_grid));
    Fit();
    return wxWindow::TransferDataToWindow();
}

void CreditCards::AddGridRow()
{
    m_grid->AppendRows(1);
    const int row = m_grid->GetNumberRows() - 1;
    // The grid takes ownership of the editor, so nothing here deletes it. Passing false refuses
    // free text: only a name from m_record.accounts can be picked.
    m_grid->SetCellEditor(row, 1, new wxGridCellChoiceEditor(m_record.accounts, false));
    m_grid->SetCellValue(row, 1, m_placeholder);
    CardGridRow added;
    // Setting a cell from code sends no cell-changed event, so OnCellChanged will not copy the
    // placeholder and it is written into the entry by hand.
    added.shown.account = m_placeholder;
    m_rows.push_back(added);
}

void CreditCards::ArmRecord()
{
    // The plan is computed afresh from all the rows at each call, so any handler that changes
    // m_rows has to call this afterwards.
    const CardPlan plan = PlanCardChanges(m_rows, m_placeholder);
    m_recordButton->Enable(!plan.changes.empty() && plan.complete);
}

void CreditCards::OnCellChanged(wxGridEvent& event)
{
    const int row = event.GetRow();
    if (row < 0 || static_cast<size_t>(row) >= m_rows.size())
        return;
    // Only the shown texts are replaced. The stored values stay as they were read, so an edit can
    // still be told from what the base holds.
    m_rows[row].shown = {m_grid->GetCellValue(row, 0), m_grid->GetCellValue(row, 1)};
    ArmRecord();
}

void CreditCards::OnCellSelected(wxGridEvent& event)
{
    event.Skip();
    // This index serves OnDelete alone. It also moves while rows are loaded, which is why
    // TransferDataToWindow resets it at the end.
    m_currentRow = event.GetRow();
    // Add stays enabled: loading the rows moves the grid's cursor, which selects a cell before the
    // user did anything and would leave no way to add a card.
    m_modify->Enable(true);
    m_delete->Enable(true);
}

void CreditCards::OnAdd(wxCommandEvent&)
{
    AddGridRow();
    ArmRecord();
}

void CreditCards::OnModify(wxCommandEvent&)
{
    // Any edit of a stored row already records its update; the button only confirms the intent.
}

void CreditCards::OnDelete(wxCommandEvent&)
{
    if (m_currentRow < 0 || static_cast<size_t>(m_currentRow) >= m_rows.size())
        return;
    const CardGridRow& row = m_rows[m_currentRow];
    // A row that was added but never recorded exists only on screen, so it skips the base. For a
    // stored row storedValues is passed rather than shown, because the cells may hold edits not
    // yet recorded. On failure the row stays in both the grid and the list.
    if (row.stored && m_db) {
        if (const CardResult deleted = DeleteCardRow(*m_db, row.storedValues); deleted.outcome != CardWrite::Done) {
            ShowBaseFailure(wxGetTranslation("Update failed"), deleted.failure, this);
            return;
        }
    }
    // Both sides lose the same index: with three rows and row 1 deleted, the former row 2 becomes
    // row 1 in each. The reference row is no longer valid after the erase.
    m_rows.erase(m_rows.begin() + m_currentRow);
    m_grid->DeleteRows(m_currentRow, 1);
    // Cleared after the grid's own deletion, so that a second Delete cannot fall on the row that
    // moved up until a cell is selected again.
    m_currentRow = -1;
    ArmRecord();
}

void CreditCards::OnRecord(wxCommandEvent&)
{
    if (!m_db)
        return;
    const CardPlan plan = PlanCardChanges(m_rows, m_placeholder);
    if (!plan.complete)
        return;
    const CardResult result = RecordCardChanges(*m_db, plan.changes);
    // A card already present leaves the dialog open with its rows untouched, so the user can
    // correct the number named in the message and press Record again.
    if (result.outcome == CardWrite::CardTaken) {
        wxString text = _("Card * is already in the table");
        text.Replace("*", result.card);
        ShowMessage(text, this);
        return;
    }
    if (result.outcome == CardWrite::Failed) {
        ShowBaseFailure(wxGetTranslation("Update failed"), result.failure, this);
        return;
    }
    // Reached only when the write neither met a taken card nor failed. The edits stay in m_rows
    // until then, so no earlier return loses them.
    EndModal(wxID_OK);
}
