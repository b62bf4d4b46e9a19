// The report window: builds one report of the displayed exercise on a timer and shows its table.
#pragma once

#include <functional>
#include <memory>

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/frame.h>
#include <wx/timer.h>

#include "reports/ReportTableHost.h"
#include "view/BooksHost.h"
#include "reports/report_drill_down.h"
#include "reports/report_state.h"
#include "reports/report_table_layout.h"

class FeatureWindows;
class SubScrolledWindow;

// What the list of transactions behind an amount needs besides the drill-down itself; books, the
// report's, is asked for the base the list reads.
struct ReportDetailContext {
    BooksHost* books = nullptr;
    wxString accountType;
    const wxArrayString* checkingAccounts = nullptr;
    wxColour colour1, colour2, colour3, colour4;
    wxFont font;
    bool commaSeparator = false;
    int dateOrder = 0;
    const wxArrayString* dbTermsLocal = nullptr;
    const wxArrayString* dbTermsEnglish = nullptr;
    wxString baseFile;
    FeatureWindows* windows = nullptr;
};

class Report : public wxFrame, public ReportTableHost {
public:
    enum { ID_REPORT = 10514, ID_BUILD_TIMER = 10515, ID_REFRESH_TIMER = 10516 };

    Report() = default;
    Report(wxWindow* parent, const wxString& title);
    ~Report() override;

    bool Create(wxWindow* parent, const wxString& title);

    const ReportDTX& Record() const override { return m_record; }
    // The window reads the books' annual base. It keeps its own copy of the bases: it stays open
    // after the command that opened it.
    void SetRecord(const ReportDTX& record, const BooksOnBases& books)
    {
        m_record = record;
        m_books = books;
    }
    bool TransferDataToWindow() override;

    // Asks the refresh timer to bring the table back to its top-left corner.
    void RequestBackToOrigin(const wxString& category) override { m_clickedCategory = category; }
    // Opens the list behind an amount: the canvas checks that it has rows first.
    void OpenDrillDown(wxWindow* clicked, int row, int slot, bool checkFirst) override;

    ReportState& State() override { return m_state; }
    const ReportTableLayout& Layout() const override { return m_tableLayout; }
    const wxArrayString& MonthNames() const override { return m_monthNames; }
    SubScrolledWindow* Table() const { return m_table; }
    ReportDetailContext DetailContext();

    // True while the figures are still to be built.
    bool Building() const { return m_buildTimer.IsRunning(); }
    // True from a list opened on a figure until the table is back at its top-left corner.
    bool ReturningToOrigin() const { return !m_clickedCategory.empty(); }

private:
    void Init();
    void OnBuildTimer(wxTimerEvent& event);
    void OnRefreshTimer(wxTimerEvent& event);
    void OnClose(wxCloseEvent& event);
    void OnCloseKey(wxCommandEvent& event);

    // A failure of the base: says so, with its description when there is one, and the window goes;
    // the program goes on.
    void Abandon(const wxString& failure = wxString());

    // Widens the columns to the figures built and to the table's own texts, before it is laid out.
    void WidenColumnsToFigures();

    ReportDTX m_record;
    BooksOnBases m_books{nullptr, nullptr};
    ReportState m_state;
    ReportTableLayout m_tableLayout;
    wxArrayString m_monthNames;
    SubScrolledWindow* m_table = nullptr;
    wxTimer m_buildTimer;
    wxTimer m_refreshTimer;
    wxString m_clickedCategory;
    wxString m_clickedThirdParty;
    wxString m_currentYear; // today's year

    wxDECLARE_DYNAMIC_CLASS(Report);
    wxDECLARE_EVENT_TABLE();
};

// Opens the list of the transactions behind a report amount, modally, over parent.
using ReportDetailOpener = std::function<void(wxWindow* parent, const ReportDrillDown&, const ReportDetailContext&)>;
// Replaces the opener (tests; the list window); returns the previous one.
ReportDetailOpener SetReportDetailOpener(ReportDetailOpener opener);
