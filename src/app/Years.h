// The year picker: the exercises of the data folder as a grid of cells; a click chooses one.
#pragma once

#include <wx/arrstr.h>
#include <wx/font.h>

#include "view/DialogPattern.h"

class wxGrid;
class wxGridEvent;
class wxKeyEvent;

class YearsDTX : public wxObject {
public:
    YearsDTX() = default;

    wxFont font;                   // font of the grid cells
    int index = 0;                 // out: position of the chosen exercise in `years`
    wxString year;                 // in: exercise on display (shaded); out: exercise chosen
    bool calendarExercise = false; // carried for the caller
    wxString accountType;          // carried for the caller
    const wxArrayString* years = nullptr;         // borrowed; exercise texts in order
    const wxArrayString* displayedYears = nullptr; // borrowed; carried for the caller

private:
    wxDECLARE_DYNAMIC_CLASS(YearsDTX);
};

class Years : public PatternDialog {
public:
    enum { ID_GRID = 10576 };

    Years();
    Years(wxWindow* parent, const wxString& title, const wxPoint& position = wxDefaultPosition);

    bool Create(wxWindow* parent, const wxString& title, const wxPoint& position = wxDefaultPosition);

    YearsDTX& Record() { return m_record; }
    void SetRecord(const YearsDTX& record) { m_record = record; }

    bool TransferDataToWindow() override;

    // What a click on the cell does, short of ending the dialog: true when it chose an exercise
    // (its text and position are then in the record).
    bool ChooseCell(int row, int column);

private:
    void CreateControls();
    void OnCellLeftClick(wxGridEvent& event);
    void OnGridKey(wxKeyEvent& event);

    wxGrid* m_grid = nullptr;

    YearsDTX m_record;

    wxDECLARE_DYNAMIC_CLASS(Years);
    wxDECLARE_EVENT_TABLE();
};
