// The date picker's controls found by their identifiers, and an answer to the picker the Totals
// to-date caption opens: the day chosen on the calendar, then OK.
#pragma once

#include <wx/calctrl.h>
#include <wx/datetime.h>
#include <wx/generic/calctrlg.h>
#include <wx/modalhook.h>
#include <wx/testing.h>

#include <wx/button.h>

#include "view/ChoixDate.h"
#include "support/WindowParts.h"

inline wxGenericCalendarCtrl* PickerCalendar(const ChoixDate& picker)
{
    return PartOf<wxGenericCalendarCtrl>(&picker, ChoixDate::ID_CALENDAR);
}

// Its OK (wxID_OK) or Cancel (wxID_CANCEL) button.
inline wxButton* PickerButton(const ChoixDate& picker, int id)
{
    return PartOf<wxButton>(&picker, id);
}

class PickDate : public wxExpectModalBase<ChoixDate, PickDate> {
public:
    explicit PickDate(const wxDateTime& day) : day_(day) {}

protected:
    int OnInvoked(ChoixDate* dialog) const override
    {
        dialog->TransferDataToWindow();
        PickerCalendar(*dialog)->SetDate(day_);
        // Sent: the picker is answered by the testing hook and never shown.
        wxCalendarEvent selected(PickerCalendar(*dialog), day_, wxEVT_CALENDAR_SEL_CHANGED);
        PickerCalendar(*dialog)->GetEventHandler()->ProcessEvent(selected);
        return PickerButton(*dialog, wxID_OK)->IsEnabled() ? wxID_OK : wxID_CANCEL;
    }

private:
    wxDateTime day_;
};
