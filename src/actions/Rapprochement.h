// The modeless statement-matching window, built hidden at start-up: the account, the statement
// file and the year are chosen, Process reads and matches the statement, Finished saves the grid.
#pragma once

#include <memory>

#include <wx/arrstr.h>
#include <wx/dialog.h>
#include <wx/font.h>

#include "actions/statement_matching.h"

class wxButton;
class wxChoice;
class wxFileDirPickerEvent;
class wxFilePickerCtrl;
class wxGrid;
class wxGridEvent;
class wxSQLite3Database;

class RapprochementDTX : public wxObject {
public:
    RapprochementDTX() = default;

    wxFont m_font;
    const wxArrayString* m_checkingAccounts = nullptr; // borrowed
    wxString m_basePrefix;  // data folder + base word: a year's base is this + year text + ".db"
    wxArrayString m_yearTexts;
    wxString m_dataFolder;  // ends with its separator
    wxString m_displayedYear;    // preset at each showing
    int m_exerciseStartMonth = 1; // places the months of a fiscal exercise in its years

private:
    wxDECLARE_DYNAMIC_CLASS(RapprochementDTX);
};

class Rapprochement : public wxDialog {
public:
    enum {
        ID_DIALOG = 10101,
        ID_ACCOUNT = 10495,
        ID_STATEMENT_FILE = 10496,
        ID_BANK = 10497,
        ID_YEAR = 10498,
        ID_PROCESS = 10499,
        ID_GRID = 10500,
        ID_FINISHED = 10501,
    };
    enum Column { kDate, kTiers, kInstrument, kDebit, kCredit, kRap, kColumnCount };

    Rapprochement();
    Rapprochement(wxWindow* parent, const wxString& title, const wxPoint& position = wxDefaultPosition,
                  const wxSize& size = wxSize(700, 300));
    ~Rapprochement() override;

    RapprochementDTX& Record() { return m_record; }
    void SetRecord(const RapprochementDTX& record) { m_record = record; }

    bool TransferDataToWindow() override;

    void OnAccountChoice(wxCommandEvent& event);
    void OnStatementFileChanged(wxFileDirPickerEvent& event);
    void OnYearChoice(wxCommandEvent& event);
    void OnProcess(wxCommandEvent& event);
    void OnCellRightClick(wxGridEvent& event);
    void OnFinished(wxCommandEvent& event);
    void OnClose(wxCloseEvent& event);

private:
    void CreateControls();
    void ApplyProcessRule();
    // Opens the chosen year's base (never creating it); says so and returns false when it cannot.
    bool OpenYearBase();
    void ShowRows(const StatementParse& parse);
    void SizeColumnsToTheirTexts();
    void MoveToRightEdge();
    void OnKey(wxKeyEvent& event);

    RapprochementDTX m_record;
    wxChoice* m_accountChoice = nullptr;
    wxFilePickerCtrl* m_statementPicker = nullptr;
    wxChoice* m_bankChoice = nullptr;
    wxChoice* m_yearChoice = nullptr;
    wxButton* m_processButton = nullptr;
    wxGrid* m_grid = nullptr;
    wxButton* m_finishedButton = nullptr;

    wxString m_account;
    wxString m_yearText;
    wxString m_statementPath;
    wxString m_basePath;
    std::unique_ptr<wxSQLite3Database> m_base;

    wxDECLARE_DYNAMIC_CLASS(Rapprochement);
    wxDECLARE_EVENT_TABLE();
};
