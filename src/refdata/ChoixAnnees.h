// Years to tick, the last one ticked at first; the ticked ones come back through the record.
#pragma once

#include <wx/arrstr.h>

#include "view/DialogPattern.h"

// A dialog of year check boxes and its record. The dialog keeps a copy of the record, so the
// ticked years are read from Record() after the run and not from the record passed in.
class wxCheckBox;
class wxBoxSizer;

class ChoixAnneesDTX : public wxObject {
public:
    ChoixAnneesDTX() = default;

    wxFont font;
    // The array is read when the boxes are made and again on OK, so it must stay alive and
    // unchanged throughout the run. Null gives no boxes.
    const wxArrayString* years = nullptr; // borrowed
    wxArrayString ticked;           // out: the ticked years, in list order

private:
    wxDECLARE_DYNAMIC_CLASS(ChoixAnneesDTX);
};

class ChoixAnnees : public PatternDialog {
public:
    // ID_FIRST_YEAR starts an open run of ids, one per year: three years take 10149 to 10151.
    // Another control of this dialog must not use an id in that run.
    enum { ID_DIALOG = 10148, ID_FIRST_YEAR = 10149 };

    ChoixAnnees() = default;
    ChoixAnnees(wxWindow* parent, const wxString& title, wxWindowID id = ID_DIALOG,
                const wxPoint& position = wxDefaultPosition, const wxSize& size = wxDefaultSize,
                long style = PatternDialogStyle);
    bool Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position, const wxSize& size,
                long style);

    ChoixAnneesDTX& Record() { return m_record; }
    void SetRecord(const ChoixAnneesDTX& record) { m_record = record; }

    bool TransferDataToWindow() override;

private:
    wxBoxSizer* m_boxes = nullptr;
    wxCheckBox* m_lastBox = nullptr;

    void CreateControls();
    void OnOk(wxCommandEvent& event);
    // Skipping passes the event on to the base classes, whose handling of Cancel ends the run; the
    // ticked years stay as they were.
    void OnCancel(wxCommandEvent& event) { event.Skip(); }

    ChoixAnneesDTX m_record;

    wxDECLARE_DYNAMIC_CLASS(ChoixAnnees);
    wxDECLARE_EVENT_TABLE();
};
