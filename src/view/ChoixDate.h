// The date picker: a calendar from which the user confirms one date, handed back.
#pragma once

#include <optional>

#include "view/DialogPattern.h"
#include "store/civil_dates.h"

class wxButton;
class wxCalendarEvent;
class wxGenericCalendarCtrl;
class wxStaticText;

class ChoixDateDTX : public wxObject {
public:
    ChoixDateDTX() = default;

    std::optional<CivilDate> date; // out: the chosen date, none until a day is chosen
    wxString prompt; // in: shown above the calendar

private:
    wxDECLARE_DYNAMIC_CLASS(ChoixDateDTX);
};

class ChoixDate : public PatternDialog {
public:
    // The calendar's identifier; the prompt above it is named "prompt".
    enum { ID_CALENDAR = 10153 };

    ChoixDate();
    ChoixDate(wxWindow* parent, wxWindowID id = 10152, const wxString& title = wxEmptyString,
              const wxPoint& position = wxDefaultPosition, const wxSize& size = wxSize(400, 300));

    bool Create(wxWindow* parent, wxWindowID id = 10152, const wxString& title = wxEmptyString,
                const wxPoint& position = wxDefaultPosition, const wxSize& size = wxSize(400, 300));

    ChoixDateDTX& Record() { return m_record; }
    void SetRecord(const ChoixDateDTX& record) { m_record = record; }

    bool TransferDataToWindow() override;

private:
    void CreateControls();
    void OnDaySelected(wxCalendarEvent& event);
    void OnDayDoubleClicked(wxCalendarEvent& event);
    void OnOk(wxCommandEvent& event);

    ChoixDateDTX m_record;
    wxStaticText* m_promptText = nullptr;
    wxGenericCalendarCtrl* m_calendar = nullptr;
    wxButton* m_okButton = nullptr;
    wxButton* m_cancelButton = nullptr;

    wxDECLARE_DYNAMIC_CLASS(ChoixDate);
    wxDECLARE_EVENT_TABLE();
};
