// The general ledger dialog: the displayed exercise or a chosen period, the ledger grid and its export.
#pragma once

#include <wx/arrstr.h>
#include <wx/font.h>

#include <optional>

#include "view/DialogPattern.h"
#include "reports/general_ledger.h"

class wxButton;
class wxChoice;
class wxGrid;
class wxRadioButton;
class wxSQLite3Database;
class LedgerTable;

class GrandLivreDTX : public wxObject {
public:
    GrandLivreDTX() = default;
    GrandLivreDTX(const GrandLivreDTX& other) = default;
    GrandLivreDTX& operator=(const GrandLivreDTX& other) = default;

    wxString dataFolder;
    int startYear = 0; // the displayed exercise's calendar years
    int endMonth = 12;
    int endYear = 0;
    wxString exportFolder;
    wxString exerciseText;
    wxFont font;
    const wxArrayString* monthNames = nullptr;
    wxString baseFile;
    int startMonth = 1;
    wxArrayString baseFiles; // the exercise bases of the data folder
    wxString baseWord;       // their names' prefix

private:
    wxDECLARE_DYNAMIC_CLASS(GrandLivreDTX);
};

// The caller fills the record and runs the dialog; the controls and the state behind them are the
// dialog's own.
class GrandLivre : public PatternDialog {
public:
    enum {
        ID_CURRENT_EXERCISE = 10287,
        ID_START_YEAR = 10289,
        ID_START_MONTH = 10290,
        ID_END_YEAR = 10291,
        ID_END_MONTH = 10292,
        ID_GENERATE = 10293,
        ID_GRID = 10294,
        ID_EXCEL = 10295,
        ID_FINISHED = 10296,
    };

    GrandLivre();
    GrandLivre(wxWindow* parent, const wxString& caption);

    bool Create(wxWindow* parent, const wxString& caption);

    GrandLivreDTX& Record() { return m_record; }
    void SetRecord(const GrandLivreDTX& record) { m_record = record; }

    bool TransferDataToWindow() override;

    // The months chosen, in calendar years: what Generate reads.
    DatePeriod ChosenPeriod() const { return DatePeriod::Months(m_startYear, m_startMonth, m_endYear, m_endMonth); }

private:
    void OnCurrentExercise(wxCommandEvent& event);
    void OnStartYear(wxCommandEvent& event);
    void OnStartMonth(wxCommandEvent& event);
    void OnEndYear(wxCommandEvent& event);
    void OnEndMonth(wxCommandEvent& event);
    void OnGenerate(wxCommandEvent& event);
    void OnExcelFile(wxCommandEvent& event);

    wxRadioButton* m_currentExercise = nullptr;
    wxRadioButton* m_chosenPeriod = nullptr;
    wxChoice* m_startYearChoice = nullptr;
    wxChoice* m_startMonthChoice = nullptr;
    wxChoice* m_endYearChoice = nullptr;
    wxChoice* m_endMonthChoice = nullptr;
    wxButton* m_generateButton = nullptr;
    wxGrid* m_grid = nullptr;
    wxButton* m_excelButton = nullptr;
    wxButton* m_finishedButton = nullptr;

    void CreateControls();
    void UpdateGenerate();
    // The calendar years of the chosen months, from the exercises chosen.
    void TakeCalendarYears();
    void DropEndBeforeStart();
    // Another period chosen: the lines of the former one go, and nothing is exported until the
    // period is generated again.
    void ForgetLedger();

    GrandLivreDTX m_record;
    LedgerTable* m_table = nullptr;
    wxArrayString m_yearTexts;
    bool m_custom = false;
    // The exercises chosen in the year lists ("2026" or "2025-2026").
    wxString m_startExercise;
    wxString m_endExercise;
    int m_startYear = 0; // 0: none yet
    int m_startMonth = 0;
    int m_endYear = 0;
    int m_endMonth = 0;
    // The period of the lines in the grid; none while it holds none.
    std::optional<DatePeriod> m_shownPeriod;

    wxDECLARE_DYNAMIC_CLASS(GrandLivre);
    wxDECLARE_EVENT_TABLE();
};
