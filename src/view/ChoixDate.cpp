// The date picker: choosing a day enables OK; OK or a double click hands the day back.
#include "view/ChoixDate.h"

#include <wx/button.h>
#include <wx/calctrl.h>
#include <wx/generic/calctrlg.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "store/text_dates.h"
#include "view/LabelSizing.h"
#include "store/program_clock.h"

namespace {
constexpr int CalendarId = ChoixDate::ID_CALENDAR;
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(ChoixDateDTX, wxObject);

wxIMPLEMENT_DYNAMIC_CLASS(ChoixDate, PatternDialog);

// Cancel ends through the base class and does not clear the record, so a day selected before it
// stays in date: the caller has to go by the dialog's result.
wxBEGIN_EVENT_TABLE(ChoixDate, PatternDialog)
    EVT_CALENDAR_SEL_CHANGED(CalendarId, ChoixDate::OnDaySelected)
    EVT_CALENDAR(CalendarId, ChoixDate::OnDayDoubleClicked)
    EVT_BUTTON(wxID_OK, ChoixDate::OnOk)
    EVT_BUTTON(wxID_CANCEL, PatternDialog::OnCancelEnd)
wxEND_EVENT_TABLE()

ChoixDate::ChoixDate() = default;

ChoixDate::ChoixDate(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                     const wxSize& size)
{
    Create(parent, id, title, position, size);
}

bool ChoixDate::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                       const wxSize& size)
{
    if (!CreatePatternDialog(parent, id, title, position, size, PatternDialogStyle))
        return false;
    // The controls have to exist before the record is shown, since TransferDataToWindow uses the
    // prompt without a null test.
    CreateControls();
    FinishCreation();
    return true;
}

void ChoixDate::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);

    m_promptText = new wxStaticText(this, wxID_STATIC, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, "prompt");
    column->Add(m_promptText, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    // The calendar opens on the program's today, yet the record's date stays as it was until a day
    // is selected or confirmed.
    m_calendar = new wxGenericCalendarCtrl(this, CalendarId, ProgramToday(), wxDefaultPosition,
                                           wxDefaultSize, long(wxCAL_SUNDAY_FIRST) | long(wxSUNKEN_BORDER),
                                           "CalendarCtrl");
    column->Add(m_calendar, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* buttons = new wxStdDialogButtonSizer;
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_okButton = new wxButton(this, wxID_OK, _("&OK"));
    // Nothing is chosen until the user picks a day.
    m_okButton->Enable(false);
    buttons->AddButton(m_okButton);
    m_cancelButton = new wxButton(this, wxID_CANCEL, _("&Cancel"));
    buttons->AddButton(m_cancelButton);
    buttons->Realize();
}

bool ChoixDate::TransferDataToWindow()
{
    SetLabelFitted(m_promptText, m_record.prompt);
    // An empty prompt is hidden, and the Layout that follows closes its gap, as a sizer gives
    // hidden windows no room.
    m_promptText->Show(!m_record.prompt.empty());
    Layout();
    return wxDialog::TransferDataToWindow();
}

void ChoixDate::OnDaySelected(wxCalendarEvent& event)
{
    // The day is stored at each selection, before any confirmation; a later one overwrites it.
    m_record.date = CivilDateOf(m_calendar->GetDate());
    m_okButton->Enable(true);
}

void ChoixDate::OnDayDoubleClicked(wxCalendarEvent& event)
{
    // The day is read from the calendar again, so the result does not depend on a selection event
    // having come first.
    m_record.date = CivilDateOf(m_calendar->GetDate());
    EndModal(wxID_OK);
}

void ChoixDate::OnOk(wxCommandEvent&)
{
    // The button works once OnDaySelected has enabled it; the calendar's current day replaces
    // whatever the record held.
    m_record.date = CivilDateOf(m_calendar->GetDate());
    EndModal(wxID_OK);
}
