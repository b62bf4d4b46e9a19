// The presentation-order dialog: one row per instrument of the account type, a rank to type.
#include "actions/PresentationReleve.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/headerctrl.h>
#include <wx/sizer.h>
#include <wx/wxsqlite3.h>

#include "actions/presentation_order.h"
#include "view/MessageBoxes.h"
#include "view/SteadyScrollbars.h"

// Lets the user type a rank beside each instrument of an account type and saves the ranks for one
// account. SetRecord must come before showing, because it supplies both the record and the host
// from which TransferDataToWindow takes the database. That method rebuilds the rows, and OnOK
// reads them back and passes them to SavePresentationOrder. Each row holds the instrument twice,
// translated in the row label and as stored in a zero-width column, so that saving does not depend
// on the interface's language.
wxIMPLEMENT_DYNAMIC_CLASS(PresentationReleveDTX, wxObject);

wxIMPLEMENT_DYNAMIC_CLASS(PresentationReleve, PatternDialog);

wxBEGIN_EVENT_TABLE(PresentationReleve, PatternDialog)
    EVT_BUTTON(wxID_OK, PresentationReleve::OnOK)
    EVT_BUTTON(wxID_CANCEL, PatternDialog::OnCancelEnd)
wxEND_EVENT_TABLE()

PresentationReleve::PresentationReleve(wxWindow* parent, const wxString& title)
{
    Create(parent, ID_DIALOG, title);
}

bool PresentationReleve::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                                const wxSize& size)
{
    if (!CreatePatternDialog(parent, id, title.empty() ? _("Statement presentation order") : title, position, size,
                             PatternDialogStyle))
        return false;
    CreateControls();
    FinishCreation();
    return true;
}

void PresentationReleve::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    m_grid = new wxGrid(this, ID_GRID, wxDefaultPosition, wxDefaultSize, wxWANTS_CHARS, "grid");
    // Its rows grow with the books: steady bars, painted once (see SteadyScrollbars.h).
    UseSteadyScrollbars(m_grid);
    // The single row only gives the grid a shape: TransferDataToWindow removes it before adding
    // the real ones.
    m_grid->CreateGrid(1, 2);
    m_grid->SetColLabelValue(kInstrumentColumn, wxString());
    // Width zero hides the column from the user while its cells stay readable for OnOK.
    m_grid->SetColSize(kInstrumentColumn, 0);
    m_grid->SetColLabelValue(kRankColumn, _("Rank"));
    column->Add(m_grid, 1, wxEXPAND | wxALL, 5);
    auto* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_OK, _("&OK")));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
    buttons->Realize();
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    SetSizer(column);
}

bool PresentationReleve::TransferDataToWindow()
{
    SetFontRecursively(this, m_record.Font);
    // Kept for OnOK, which saves to the same database. It is null when no host was set or the host
    // has no base open.
    m_db = AnnualBase();
    wxFont cellFont = m_record.Font.IsOk() ? m_record.Font : GetFont();
    // A 10-point font gives 9-point cells; the floor of 1 keeps the size from reaching zero.
    cellFont.SetPointSize(std::max(1, cellFont.GetPointSize() - 1));
    m_grid->SetDefaultCellFont(cellFont);
    m_grid->SetCellHighlightPenWidth(0);
    // Only draws the ascending mark in the column head; wxGrid does not reorder the rows for it.
    m_grid->SetSortingColumn(kRankColumn, true);
    m_grid->SetColLabelValue(kRankColumn, _("Rank"));
    m_grid->SetRowLabelSize(250);
    m_grid->SetRowLabelAlignment(wxALIGN_RIGHT, wxALIGN_CENTRE);

    wxArrayString instruments;
    if (m_db) {
        // A failed query is told to the user and leaves the list empty, so the dialog still opens,
        // without rows.
        try {
            instruments = InstrumentsOfAccountType(*m_db, m_record.AccountTypeColumn);
        } catch (const wxSQLite3Exception& baseError) {
            ShowBaseFailure(wxGetTranslation("Database Error"), baseError, this);
        }
    }
    // Clears the rows of creation or of an earlier showing, which would otherwise stand before the
    // new ones.
    if (m_grid->GetNumberRows() > 0)
        m_grid->DeleteRows(0, m_grid->GetNumberRows());
    for (const wxString& instrument : instruments) {
        const int row = m_grid->GetNumberRows();
        m_grid->AppendRows(1);
        m_grid->SetRowLabelValue(row, wxGetTranslation(instrument));
        // The name exactly as the base gave it, since the translated label could not serve as a
        // key.
        m_grid->SetCellValue(row, kInstrumentColumn, instrument);
        m_grid->SetReadOnly(row, kInstrumentColumn);
        m_grid->SetCellAlignment(row, kRankColumn, wxALIGN_CENTRE, wxALIGN_CENTRE);
    }
    // The grid takes the size of its rows first, then the dialog grows around it, and only then is
    // it centred.
    m_grid->Fit();
    Layout();
    Fit();
    Centre();
    return PatternDialog::TransferDataToWindow();
}

void PresentationReleve::OnOK(wxCommandEvent&)
{
    // A rank still being typed is in the cell's editor, not yet in the cell; without this step
    // GetCellValue would miss it.
    if (m_grid->IsCellEditControlEnabled())
        m_grid->SaveEditControlValue();
    std::vector<RankedInstrument> rows;
    // Every row is passed on, those with a blank rank included.
    for (int row = 0; row < m_grid->GetNumberRows(); ++row)
        rows.push_back({m_grid->GetCellValue(row, kInstrumentColumn), m_grid->GetCellValue(row, kRankColumn)});
    // Having no base counts as a failure with an empty text, so it takes the same path as a
    // refused save.
    const BaseOutcome saved = m_db ? SavePresentationOrder(*m_db, m_record.Account, rows) : BaseOutcome::Failed(wxString());
    // The dialog stays open after a failure and the typed ranks are still there for another try.
    if (!saved) {
        ShowBaseFailure(wxGetTranslation("Update failed"), saved.Failure(), this);
        return;
    }
    EndModal(wxID_OK);
}
