// The query's date picker: a calendar (weeks from Sunday) limited to a range, one date taken out.
#pragma once

#include <wx/datetime.h>

#include "view/DialogPattern.h"

class wxButton;
class wxCalendarEvent;
class wxGenericCalendarCtrl;

class DateDTX : public wxObject {
public:
    DateDTX() = default;

    wxDateTime pickedDate; // out: the day accepted
    wxDateTime firstDate;  // in: first day that may be chosen; invalid for no limit
    wxDateTime lastDate;   // in: last day that may be chosen; invalid for no limit

private:
    wxDECLARE_DYNAMIC_CLASS(DateDTX);
};

class Date : public PatternDialog {
public:
    enum { ID_DATE = 10231, ID_CALENDAR = 10232 };

    Date() = default;
    Date(wxWindow* parent, const wxString& title, const wxPoint& position = wxDefaultPosition,
         const wxSize& size = wxSize(400, 300));
    bool Create(wxWindow* parent, const wxString& title, const wxSize& size = wxSize(400, 300));

    DateDTX& Record() { return m_record; }
    void SetRecord(const DateDTX& record) { m_record = record; }

    bool TransferDataToWindow() override;

private:
    void CreateControls();
    void OnDateChosen(wxCommandEvent& event);
    void OnDayDoubleClicked(wxCalendarEvent& event);
    void OnSelectionChanged(wxCalendarEvent& event);

    DateDTX m_record;
    wxGenericCalendarCtrl* m_calendar = nullptr;
    wxButton* m_okButton = nullptr;

    wxDECLARE_DYNAMIC_CLASS(Date);
    wxDECLARE_EVENT_TABLE();
};
