// The instant shares report dialog, filled from the headless report rows.
#include "securities/SharesInstantReport.h"

#include <wx/grid.h>
#include <wx/intl.h>
#include <wx/sizer.h>

#include "securities/quote_pages.h"
#include "securities/share_values.h"

// Shows a modal dialog whose grid lists shares with their quotes and values, one row each, above a
// total row. ShowSharesInstantReportWindow creates the window, stores the record in it and runs
// it; the showing calls TransferDataToWindow, which has BuildInstantReport work out the rows and
// then writes them as cells. The record must be in place before the showing, and the result handed
// back is filled only by that transfer.
wxIMPLEMENT_DYNAMIC_CLASS(SharesInstantReport, PatternDialog);

bool SharesInstantReport::Create(wxWindow* parent, const wxString& title)
{
    if (!CreatePatternDialog(parent, ID_SHARES_INSTANT_REPORT, title, wxDefaultPosition, wxDefaultSize,
                             PatternDialogStyle))
        return false;
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    m_grid = new wxGrid(this, ID_REPORT_GRID, wxDefaultPosition, wxDefaultSize,
                        wxHSCROLL | wxVSCROLL | wxSUNKEN_BORDER, "grid");
    // The one row made here is a placeholder that the transfer deletes before adding its own. The
    // eight columns stay fixed, and AppendRow and the cell array of the transfer count on them.
    m_grid->CreateGrid(1, 8);
    m_grid->SetDefaultColSize(50);
    m_grid->SetDefaultRowSize(25);
    m_grid->SetColLabelSize(25);
    m_grid->SetRowLabelSize(50);
    column->Add(m_grid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    FinishCreation();
    return true;
}

int SharesInstantReport::AppendRow()
{
    // One horizontal alignment per column, in column order; the vertical one is the same for the
    // whole row.
    static const int horizontal[8] = {wxALIGN_LEFT,   wxALIGN_CENTRE, wxALIGN_CENTRE, wxALIGN_CENTRE,
                                      wxALIGN_LEFT,   wxALIGN_CENTRE, wxALIGN_RIGHT,  wxALIGN_RIGHT};
    m_grid->AppendRows(1);
    const int row = m_grid->GetNumberRows() - 1;
    for (int col = 0; col < 8; ++col)
        m_grid->SetCellAlignment(row, col, horizontal[col], wxALIGN_CENTRE);
    return row;
}

bool SharesInstantReport::TransferDataToWindow()
{
    m_grid->SetRowLabelSize(0);
    const char* const labels[7] = {"Share", "Quantity", "Exchange", "Latest quote", "Quote on", "Currency", "Value"};
    for (int col = 0; col < 7; ++col)
        m_grid->SetColLabelValue(col, wxGetTranslation(labels[col]));
    // A translation has to keep the asterisk, which gives way to the principal currency: with EUR,
    // "Value (*)" becomes "Value (EUR)".
    wxString principal = wxGetTranslation("Value (*)");
    principal.Replace("*", m_record.m_principalCurrency);
    m_grid->SetColLabelValue(7, principal);
    if (m_record.m_font.IsOk())
        m_grid->SetDefaultCellFont(m_record.m_font);
    if (m_grid->GetNumberRows() > 0)
        m_grid->DeleteRows(0, m_grid->GetNumberRows());

    // Filled by position, so the order here must follow the members of InstantReportLists.
    InstantReportLists lists{m_record.m_rateCurrencies, m_record.m_rates,    m_record.m_currencies,
                             m_record.m_exchanges,      m_record.m_names,    m_record.m_quantities,
                             m_record.m_quoteTimes,     m_record.m_quotes};
    const InstantReport report = BuildInstantReport(lists);
    m_result = report.handedBack;
    for (const InstantReportRow& line : report.rows) {
        const int row = AppendRow();
        const bool comma = m_record.m_commaSeparator;
        const wxString cells[8] = {line.name,
                                   line.quantity,
                                   line.exchange,
                                   line.quote,
                                   ShownQuoteTime(line.quoteTime),
                                   line.currency,
                                   InstantReportValueText(line.value, comma),
                                   InstantReportValueText(line.principalValue, comma)};
        for (int col = 0; col < 8; ++col) {
            m_grid->SetCellValue(row, col, cells[col]);
            // Rows count from 0, so the second, fourth and sixth shares take the colour; without a
            // valid colour the default background stays.
            if (row % 2 == 1 && m_record.m_oddRowColour.IsOk())
                m_grid->SetCellBackgroundColour(row, col, m_record.m_oddRowColour);
        }
    }
    const int total = AppendRow();
    m_grid->SetCellValue(total, 0, wxGetTranslation("Total"));
    m_grid->SetCellValue(total, 7, ShownTotalText(report.total, m_record.m_commaSeparator, true));

    m_grid->SetCellHighlightPenWidth(0);
    // The columns are sized once all the texts are in, and the size hints come after, so that the
    // window is measured on the final grid.
    m_grid->AutoSize();
    m_grid->ForceRefresh();
    GetSizer()->SetSizeHints(this);
    Fit();
    Layout();
    Centre(wxBOTH);
    return wxDialog::TransferDataToWindow();
}

SharesInstantResult ShowSharesInstantReportWindow(wxWindow* parent, const SharesInstantReportDTX& record)
{
    SharesInstantReport report;
    report.Create(parent, _("Shares Instant Report"));
    report.SetRecord(record);
    report.ShowModal();
    return report.Result();
}
