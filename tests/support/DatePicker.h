// Answers the date picker the Totals to-date caption opens: the day chosen on the calendar, then OK.
#pragma once

#include <wx/calctrl.h>
#include <wx/datetime.h>
#include <wx/generic/calctrlg.h>
#include <wx/modalhook.h>
#include <wx/testing.h>

#include "view/ChoixDate.h"

class PickDate : public wxExpectModalBase<ChoixDate, PickDate> {
public:
    explicit PickDate(const wxDateTime& day) : day_(day) {}

protected:
    int OnInvoked(ChoixDate* dialog) const override
    {
        dialog->TransferDataToWindow();
        dialog->m_calendar->SetDate(day_);
        // Sent: the picker is answered by the testing hook and never shown.
        wxCalendarEvent selected(dialog->m_calendar, day_, wxEVT_CALENDAR_SEL_CHANGED);
        dialog->m_calendar->GetEventHandler()->ProcessEvent(selected);
        return dialog->m_okButton->IsEnabled() ? wxID_OK : wxID_CANCEL;
    }

private:
    wxDateTime day_;
};
