// The portfolio report: held shares valued at their web quotes, the totals, the recorded value.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <wx/arrstr.h>
#include <wx/colour.h>
#include <wx/font.h>
#include <wx/timer.h>
#include <wx/weakref.h>

#include "store/civil_dates.h"
#include "view/DialogPattern.h"

class FeatureWindows;
class GetExchangeRate;
class GetShareQuote;
class WebFetchEvent;
class wxBitmapButton;
class wxChoice;
class wxGauge;
class wxGrid;
class wxGridEvent;
class wxPageSetupDialogData;
class wxPrintData;
class wxSQLite3Database;
class wxStaticText;

// Pointers are borrowed from the main frame; fields the report does not read are left out.
class RapportPortefeuilleDTX : public wxObject {
public:
    RapportPortefeuilleDTX() = default;
    ~RapportPortefeuilleDTX() override = default;

    wxArrayString* stockAccounts = nullptr;  // handed to the list of transactions
    wxSQLite3Database* annualBase = nullptr; // handed to the list of transactions
    wxColour listOddRowColour;               // (140, 240, 140), handed on
    bool displayPageSetupDialog = false;     // cleared by the print command on request
    wxArrayString* names = nullptr;
    int dateOrder = 0;
    wxArrayString* pamps = nullptr;
    wxArrayString* termsDisplay = nullptr;
    wxColour evenRowColour;                  // grid rows 0, 2, ...
    wxColour listEvenRowColour;              // (220, 255, 220), handed on
    wxArrayString* baseFiles = nullptr;
    wxString baseWord;
    wxColour oddRowColour;                   // grid rows 1, 3, ...
    bool commaSeparator = false;
    wxArrayString* currencies = nullptr;
    wxArrayString* isinCodes = nullptr;
    wxFont font;
    wxArrayString* exchangeCodes = nullptr;
    wxSQLite3Database* generalBase = nullptr;
    wxArrayString* exchanges = nullptr;
    std::vector<int32_t>* counts = nullptr;
    wxArrayString* quoteTimes = nullptr;     // written when the quotes come
    wxArrayString* termsEnglish = nullptr;
    wxString principalCurrency;
    wxArrayString* quotes = nullptr;         // written when the quotes come
    FeatureWindows* windows = nullptr;       // opens the list of transactions

private:
    wxDECLARE_DYNAMIC_CLASS(RapportPortefeuilleDTX);
};

// The caller fills the record and runs the report; the controls and the state behind them are the
// report's own. The status line carries a name ("status").
class RapportPortefeuille : public PatternDialog {
public:
    enum {
        ID_RAPPORT_PORTEFEUILLE = 10484,
        ID_GAUGE = 10485,
        ID_EVOLUTION = 10486,
        ID_PRINT = 10487,
        ID_GRID = 10489,
        ID_QUOTE_WATCHDOG = 10491,
        ID_RATE_WATCHDOG = 10492,
        ID_PROGRESS_TIMER = 10493,
    };
    enum Column { Share, Isin, ExchangeCode, Wauc, Quantity, Exchange, Quote, QuoteOn, Currency, Value, Converted,
                  ProfitOrLoss, ColumnCount };

    RapportPortefeuille() = default;
    RapportPortefeuille(wxWindow* parent, const wxString& title);
    ~RapportPortefeuille() override;
    bool Create(wxWindow* parent, const wxString& title);

    void SetRecord(const RapportPortefeuilleDTX& record) { m_record = record; }
    const RapportPortefeuilleDTX& Record() const { return m_record; }

    bool TransferDataToWindow() override;
    // Tests replace the printing of the grid.
    using PrintFunction = std::function<void(wxGrid*, const wxString&, wxPageSetupDialogData*, wxPrintData*,
                                             const wxFont&, int)>;
    static PrintFunction SetPrintFunction(PrintFunction print);
    // The day the chart ends on, "YYYY-MM-DD"; tests may fix it.
    static std::function<wxString()>& Today();

    bool QuotesDone() const { return m_quotesDone; }
    bool RatesDone() const { return m_ratesDone; }
    bool Filled() const { return m_filled; }
    const wxString& Message() const { return m_message; }

private:
    int AppendRow(const wxColour& background);

    void OnQuotesFetched(WebFetchEvent& event);
    void OnRatesFetched(WebFetchEvent& event);
    void OnProgressTimer(wxTimerEvent& event);
    void OnQuoteWatchdog(wxTimerEvent& event);
    void OnRateWatchdog(wxTimerEvent& event);
    void OnGridCellClick(wxGridEvent& event);
    void OnEvolutionChoice(wxCommandEvent& event);
    void OnPrint(wxCommandEvent& event);
    void OnCloseWindow(wxCloseEvent& event);

    // The list of transactions of the share on a row.
    void OpenShareTransactions(int row);
    // Stops the timers and the fetches still running: nothing arrives after the report is closed.
    void StopFetching();

    wxStaticText* m_sites = nullptr;
    wxGauge* m_gauge = nullptr;
    wxStaticText* m_status = nullptr;
    wxChoice* m_evolution = nullptr;
    wxBitmapButton* m_print = nullptr;
    wxGrid* m_grid = nullptr;

    void CreateControls();
    void FillValues();
    void FitToGrid();
    void SetStatus(const wxString& text);

    RapportPortefeuilleDTX m_record;
    wxSQLite3Database* m_annualBase = nullptr;
    wxSQLite3Database* m_generalBase = nullptr;
    wxTimer m_quoteWatchdog;
    wxTimer m_rateWatchdog;
    wxTimer m_progressTimer;
    wxWeakRef<GetShareQuote> m_quoteFetch;
    wxWeakRef<GetExchangeRate> m_rateFetch;
    wxArrayString m_distinctCurrencies;
    std::vector<std::optional<double>> m_rates;
    std::vector<std::optional<CivilDate>> m_quoteDates;
    bool m_quotesDone = false;
    bool m_ratesDone = false;
    bool m_filled = false;
    int m_shareCount = 0;
    int m_ticks = 0;
    int m_tickLimit = 0;
    int m_interval = 200;
    wxString m_message;
    int m_totalsRow = -1;

    wxDECLARE_DYNAMIC_CLASS(RapportPortefeuille);
    wxDECLARE_EVENT_TABLE();
};
