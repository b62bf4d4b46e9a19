// The global report: every account and the shares held valued now in the principal currency.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include "store/quote_time.h"
#include "view/BooksHost.h"
#include "view/DialogPattern.h"
#include "reports/global_report.h"

class FeatureWindows;
class WebFetchEvent;
class wxGauge;
class wxGrid;
class wxGridEvent;
class wxSQLite3Database;
class wxStaticText;

// What the report is opened on; it only reads it. Pointers are borrowed from the main frame, which
// outlives the dialog.
class GlobalReportDTX : public wxObject {
public:
    GlobalReportDTX() = default;
    ~GlobalReportDTX() override = default;

    const std::vector<int32_t>* shareCounts = nullptr;
    const std::vector<QuoteTime>* shareQuoteTimes = nullptr; // as the books keep them
    wxFont font;
    const wxArrayString* shareQuotes = nullptr;     // as the books keep them
    wxColour lineColour;
    wxColour detailColour;
    const wxArrayString* shareExchanges = nullptr;
    const wxArrayString* shareCurrencies = nullptr;
    wxColour totalColour;
    wxColour nameColour;
    wxString principalCurrency;
    bool commaSeparator = true; // the preferences' decimal mark and date order
    int dateOrder = 1;
    const wxArrayString* shareExchangeCodes = nullptr;
    const wxArrayString* shareIsinCodes = nullptr;
    const wxArrayString* shareNames = nullptr;
    FeatureWindows* windows = nullptr;        // opens the list of an account's transactions

private:
    wxDECLARE_DYNAMIC_CLASS(GlobalReportDTX);
};

// What the report leaves: the shares' quotes and their times, index for index with the quotes given
// (those given, replaced by what came, '.' as the decimal mark): the books keep them.
struct GlobalReportResult {
    wxArrayString quotes;
    std::vector<QuoteTime> quoteTimes;
};

// The caller fills the record, runs the report and keeps its result; the controls and the state
// behind them are the report's own. The line that asks for a click carries a name ("clickHint").
class GlobalReport : public PatternDialog {
public:
    enum {
        ID_GLOBAL_REPORT = 10475,
        ID_TOP_GRID = 10476,
        ID_GAUGE = 10477,
        ID_ACCOUNT_GRID = 10478,
        ID_QUOTES_WATCHDOG = 10479,
        ID_FILL_TIMER = 10480,
        ID_RATES_WATCHDOG = 10481,
        ID_PROGRESS_TIMER = 10483,
    };

    GlobalReport() = default;
    GlobalReport(wxWindow* parent, const wxString& title, const wxSize& size = wxSize(600, -1));
    ~GlobalReport() override;
    bool Create(wxWindow* parent, const wxString& title, const wxSize& size = wxSize(600, -1));

    // The report reads the books' annual base, null when none is open; books outlives the dialog.
    void SetRecord(const GlobalReportDTX& record, BooksHost& books);
    const GlobalReportResult& Result() const { return m_result; }

    bool TransferDataToWindow() override;

    // The period of the progress tick; tests shorten it. The wait lasts 200 ticks per held share,
    // 200 ticks without any.
    static int& TickMs();

    bool Completed() const { return m_completed; }
    bool LimitReached() const { return m_limitReached; }
    int Ticks() const { return m_tickCount; }
    const GlobalPlan& Plan() const { return m_plan; }
    const wxString& Stamp() const { return m_stamp; }

private:
    void OnFillTimer(wxTimerEvent& event);
    void OnQuotesWatchdog(wxTimerEvent& event);
    void OnRatesWatchdog(wxTimerEvent& event);
    void OnProgressTimer(wxTimerEvent& event);
    void OnGridClick(wxGridEvent& event);
    void OnQuotesFetched(WebFetchEvent& event);
    void OnRatesFetched(WebFetchEvent& event);
    void OnCloseWindow(wxCloseEvent& event);

    // What a click on a line of the account grid does.
    void ClickLine(int line);
    // Stops the timers and the fetches still running: nothing arrives after this.
    void StopFetching();

    wxGrid* m_topGrid = nullptr;
    wxStaticText* m_currency = nullptr;
    wxGauge* m_gauge = nullptr;
    wxStaticText* m_clickHint = nullptr;
    wxGrid* m_grid = nullptr;

    void CreateControls();
    void ShowLines();
    void ShowLine(int line);
    void FillRemainingLines();
    void FitAll();

    GlobalReportDTX m_record;
    BooksHost* m_books = nullptr;
    wxSQLite3Database* m_annualBase = nullptr;
    GlobalReportResult m_result;
    wxString m_stamp;
    GlobalPlan m_plan;
    GlobalWebData m_web;
    wxTimer m_fillTimer;
    wxTimer m_quotesWatchdog;
    wxTimer m_ratesWatchdog;
    wxTimer m_progressTimer;
    // The fetch windows, gone once they reported or were cancelled.
    wxWeakRef<wxWindow> m_quoteFetch;
    wxWeakRef<wxWindow> m_rateFetch;
    bool m_quotesDone = false;
    bool m_ratesDone = false;
    bool m_completed = false;
    bool m_limitReached = false;
    wxString m_statusText;
    int m_tickCount = 0;
    int m_tickLimit = 200;

    wxDECLARE_DYNAMIC_CLASS(GlobalReport);
    wxDECLARE_EVENT_TABLE();
};
