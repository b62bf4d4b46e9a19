// The date pickers' controls found by their identifiers (the view's and the query's pickers name them
// alike), and an answer to the picker the Totals to-date caption opens: the day chosen, then OK.
#pragma once

#include <wx/calctrl.h>
#include <wx/datetime.h>
#include <wx/generic/calctrlg.h>
#include <wx/modalhook.h>
#include <wx/testing.h>

#include <wx/button.h>

#include "view/ChoixDate.h"
#include "support/WindowParts.h"

template <class Picker>
wxGenericCalendarCtrl* PickerCalendar(const Picker& picker)
{
    return PartOf<wxGenericCalendarCtrl>(&picker, Picker::ID_CALENDAR);
}

// Its OK (wxID_OK) or Cancel (wxID_CANCEL) button.
template <class Picker>
wxButton* PickerButton(const Picker& picker, int id)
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
