// The fiscal-year dialog. Only real months are offered: "All" would store month 0.
#include "refdata/FiscalYear.h"

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "refdata/fiscal_year.h"

// The user picks the month in which the fiscal year starts, and the month in which it ends is
// derived from it. The start month follows the choice as it changes, while the end month is
// computed only on OK, just before the dialog closes. The two therefore agree for certain only
// after OK, and the caller reads them back from the record.
wxIMPLEMENT_DYNAMIC_CLASS(FiscalYearDTX, wxObject);

wxIMPLEMENT_DYNAMIC_CLASS(FiscalYear, PatternDialog);

wxBEGIN_EVENT_TABLE(FiscalYear, PatternDialog)
    EVT_CHOICE(FiscalYear::ID_MONTH, FiscalYear::OnMonthChoice)
    EVT_BUTTON(wxID_OK, FiscalYear::OnOk)
    EVT_BUTTON(wxID_CANCEL, PatternDialog::OnCancelEnd)
wxEND_EVENT_TABLE()

FiscalYear::FiscalYear(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                       const wxSize& size, long style)
{
    Create(parent, id, title, position, size, style);
}

bool FiscalYear::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                        const wxSize& size, long style)
{
    if (!CreatePatternDialog(parent, id, title, position, size, style))
        return false;
    CreateControls();
    FinishCreation();
    return true;
}

void FiscalYear::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    auto* grid = new wxFlexGridSizer(2, 0, 0);
    column->Add(grid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("Month start of fiscal year")), 0,
              wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_monthChoice = new wxChoice(this, ID_MONTH);
    grid->Add(m_monthChoice, 0, wxALIGN_CENTER_HORIZONTAL | wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* buttons = new wxStdDialogButtonSizer;
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_okButton = new wxButton(this, wxID_OK, _("&OK"));
    buttons->AddButton(m_okButton);
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
    // Realize puts the buttons in the platform's usual order, so it has to come after both have
    // been added.
    buttons->Realize();
}

bool FiscalYear::TransferDataToWindow()
{
    if (m_record.font.IsOk())
        SetFontRecursively(this, m_record.font);
    m_monthChoice->Clear();
    // Entry 0 of the month names is "All", which is no month: the choice lists months 1 to 12,
    // so its index is the month number less one.
    if (m_record.monthNames)
        for (size_t month = 1; month < m_record.monthNames->size() && month <= 12; ++month)
            m_monthChoice->Append((*m_record.monthNames)[month]);
    // Any start month given by the caller is replaced by 1. It is set by hand to match selection
    // 0, since SetSelection sends no choice event and OnMonthChoice will not run.
    m_record.monthStart = 1;
    m_monthChoice->SetSelection(0);
    return wxDialog::TransferDataToWindow();
}

void FiscalYear::OnMonthChoice(wxCommandEvent& event)
{
    // The third entry has index 2 and gives month 3.
    m_record.monthStart = m_monthChoice->GetSelection() + 1;
}

void FiscalYear::AcceptValues()
{
    m_record.monthEnd = FiscalYearEndMonth(m_record.monthStart);
}

void FiscalYear::OnOk(wxCommandEvent&)
{
    // The end month must be in the record before EndModal, because the caller reads it once the
    // modal call returns.
    AcceptValues();
    EndModal(wxID_OK);
}
