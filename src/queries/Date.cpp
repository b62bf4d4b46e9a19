// The query's date picker: OK waits for a first change of day; OK or a double click takes the day.
#include "queries/Date.h"

#include <wx/button.h>
#include <wx/calctrl.h>
#include <wx/generic/calctrlg.h>
#include <wx/intl.h>
#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(DateDTX, wxObject);

wxIMPLEMENT_DYNAMIC_CLASS(Date, PatternDialog);

wxBEGIN_EVENT_TABLE(Date, PatternDialog)
    EVT_CALENDAR(Date::ID_CALENDAR, Date::OnDayDoubleClicked)
    EVT_CALENDAR_SEL_CHANGED(Date::ID_CALENDAR, Date::OnSelectionChanged)
    EVT_BUTTON(wxID_OK, Date::OnDateChosen)
    EVT_BUTTON(wxID_CANCEL, PatternDialog::OnCancelEnd)
wxEND_EVENT_TABLE()

Date::Date(wxWindow* parent, const wxString& title, const wxPoint&, const wxSize& size)
{
    // The picker always takes the default position.
    Create(parent, title, size);
}

bool Date::Create(wxWindow* parent, const wxString& title, const wxSize& size)
{
    if (!CreatePatternDialog(parent, ID_DATE, title, wxDefaultPosition, size, PatternDialogStyle))
        return false;
    CreateControls();
    FinishCreation();
    return true;
}

void Date::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    // The generic calendar: the native GTK one ignores the Sunday-first style.
    m_calendar = new wxGenericCalendarCtrl(this, ID_CALENDAR, wxDefaultDateTime, wxDefaultPosition, wxDefaultSize,
                                           long(wxCAL_SUNDAY_FIRST) | long(wxSUNKEN_BORDER), "CalendarCtrl");
    column->Add(m_calendar, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* buttons = new wxStdDialogButtonSizer;
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_okButton = new wxButton(this, wxID_OK, _("&OK"), wxDefaultPosition, wxDefaultSize, 0, wxDefaultValidator,
                              "button");
    m_okButton->Enable(false);
    buttons->AddButton(m_okButton);
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel"), wxDefaultPosition, wxDefaultSize, 0,
                                    wxDefaultValidator, "button"));
    buttons->Realize();
}

bool Date::TransferDataToWindow()
{
    // The shown day stays what it was: a second showing opens on the last day seen.
    m_calendar->SetDateRange(m_record.firstDate, m_record.lastDate);
    // A day outside the range can be neither clicked nor left by keys: open on the nearest one.
    const wxDateTime shown = m_calendar->GetDate().GetDateOnly();
    if (m_record.firstDate.IsValid() && shown < m_record.firstDate.GetDateOnly())
        m_calendar->SetDate(m_record.firstDate.GetDateOnly());
    else if (m_record.lastDate.IsValid() && shown > m_record.lastDate.GetDateOnly())
        m_calendar->SetDate(m_record.lastDate.GetDateOnly());
    return wxDialog::TransferDataToWindow();
}

void Date::OnDateChosen(wxCommandEvent&)
{
    m_record.pickedDate = m_calendar->GetDate();
    EndModal(wxID_OK);
}

void Date::OnDayDoubleClicked(wxCalendarEvent&)
{
    m_record.pickedDate = m_calendar->GetDate();
    EndModal(wxID_OK);
}

void Date::OnSelectionChanged(wxCalendarEvent&)
{
    m_okButton->Enable(true);
}
