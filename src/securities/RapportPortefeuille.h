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

#include "store/quote_time.h"
#include "store/shares_table.h"
#include "view/BooksHost.h"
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

// Pointers are borrowed from the main frame and only read; fields the report does not read are left out.
// What the portfolio report is opened on, filled by its command; the report only reads it. The
// quotes it fetches come back through Quotes().
class RapportPortefeuilleDTX : public wxObject {
public:
    RapportPortefeuilleDTX() = default;
    ~RapportPortefeuilleDTX() override = default;

    const wxArrayString* stockAccounts = nullptr; // handed to the list of transactions
    wxColour listOddRowColour;               // (140, 240, 140), handed on
    bool displayPageSetupDialog = false;     // the preference, when the report opens
    const SharesTable* shares = nullptr;     // the shares held; their quotes as before the fetch
    int dateOrder = 0;
    const wxArrayString* termsDisplay = nullptr;
    wxColour evenRowColour;                  // grid rows 0, 2, ...
    wxColour listEvenRowColour;              // (220, 255, 220), handed on
    const wxArrayString* baseFiles = nullptr;
    wxString baseWord;
    wxColour oddRowColour;                   // grid rows 1, 3, ...
    bool commaSeparator = false;
    wxFont font;
    const wxArrayString* termsEnglish = nullptr;
    wxString principalCurrency;
    FeatureWindows* windows = nullptr;       // opens the list of transactions

private:
    wxDECLARE_DYNAMIC_CLASS(RapportPortefeuilleDTX);
};

// The quotes the report hands back: one per share of the record's lists, as fetched, or as lent
// where no answer came.
struct PortfolioQuotes {
    wxArrayString quotes;
    std::vector<QuoteTime> quoteTimes;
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

    // The host is borrowed: it outlives the dialog.
    void SetRecord(const RapportPortefeuilleDTX& record, BooksHost& books);
    const RapportPortefeuilleDTX& Record() const { return m_record; }
    // The quotes once fetched; the caller keeps them.
    const PortfolioQuotes& Quotes() const { return m_quotes; }

    bool TransferDataToWindow() override;
    // Tests replace the printing of the grid.
    // The grid, its title, the page set-up, the print data, the font, the print size, the date order.
    using PrintFunction = std::function<void(wxGrid*, const wxString&, wxPageSetupDialogData*, wxPrintData*,
                                             const wxFont&, int, int)>;
    static PrintFunction SetPrintFunction(PrintFunction print);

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
    bool m_askPageSetup = false; // the page setup prompt, until the person turns it off here
    // The shares of the record, none when it gave none.
    const SharesTable& Held() const;
    BooksHost* m_books = nullptr;
    PortfolioQuotes m_quotes;
    wxSQLite3Database* m_annualBase = nullptr;
    wxSQLite3Database* m_generalBase = nullptr;
    wxTimer m_quoteWatchdog;
    wxTimer m_rateWatchdog;
    wxTimer m_progressTimer;
    wxWeakRef<GetShareQuote> m_quoteFetch;
    wxWeakRef<GetExchangeRate> m_rateFetch;
    wxArrayString m_distinctCurrencies;
    std::vector<std::optional<double>> m_rates;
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
