// The global report dialog: shows the plan of lines, drives the quote and rate fetches, completes.
#include "reports/GlobalReport.h"

#include <algorithm>

#include <wx/datetime.h>
#include <wx/gauge.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/wxsqlite3.h>

#include "view/GridSizing.h"
#include "view/FeatureWindows.h"
#include "view/MessageBoxes.h"
#include "view/SharesInstantRecord.h"
#include "view/TransactionListRecord.h"
#include "view/WebFetchEvent.h"
#include "securities/fetch_sequence.h"
#include "store/account_rows.h"
#include "store/program_clock.h"

wxIMPLEMENT_DYNAMIC_CLASS(GlobalReportDTX, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(GlobalReport, PatternDialog);

wxBEGIN_EVENT_TABLE(GlobalReport, PatternDialog)
    EVT_TIMER(GlobalReport::ID_FILL_TIMER, GlobalReport::OnFillTimer)
    EVT_TIMER(GlobalReport::ID_QUOTES_WATCHDOG, GlobalReport::OnQuotesWatchdog)
    EVT_TIMER(GlobalReport::ID_RATES_WATCHDOG, GlobalReport::OnRatesWatchdog)
    EVT_TIMER(GlobalReport::ID_PROGRESS_TIMER, GlobalReport::OnProgressTimer)
    EVT_GRID_CELL_LEFT_CLICK(GlobalReport::OnGridClick)
    EVT_CLOSE(GlobalReport::OnCloseWindow)
wxEND_EVENT_TABLE()

namespace {

const wxColour kBlue(0, 0, 255);
// Period, in milliseconds, of both timers that look for a message or the end of a fetch.
constexpr int kWatchdogMs = 200;
// The wait grows with the number of shares. Three shares allow 600 ticks, which at the default
// tick of 500 ms is 300 seconds; no share at all still allows 200 ticks.
constexpr int kTicksPerShare = 200;
// Beyond this the lines scroll: the dialog stays on a 1024-pixel screen.
constexpr int kLargestGridHeight = 700;

// A list the caller did not give counts as empty, so loops and bounds tests need no separate null
// check.
template <class List>
size_t SizeOf(const List* list)
{
    return list ? list->size() : 0;
}

template <class List>
List CopyOf(const List* list)
{
    return list ? *list : List();
}

} // namespace

// Must run before the dialog is shown. The results start as copies of the caller's quotes and
// times, so a share that gets no answer keeps its former values and the sizes match the caller's
// lists.
void GlobalReport::SetRecord(const GlobalReportDTX& record, BooksHost& books)
{
    m_record = record;
    m_books = &books;
    m_annualBase = books.AnnualBase();
    m_result.quotes = CopyOf(record.shareQuotes);
    m_result.quoteTimes = CopyOf(record.shareQuoteTimes);
}

// Returns a reference, so the tick can be changed from outside. The value is read when the
// progress timer starts; a later change does not affect a report already waiting.
int& GlobalReport::TickMs()
{
    static int milliseconds = 500;
    return milliseconds;
}

GlobalReport::GlobalReport(wxWindow* parent, const wxString& title, const wxSize& size)
{
    Create(parent, title, size);
}

GlobalReport::~GlobalReport()
{
    // Fetches report back to this window, so they are cancelled before it goes. The fill timer is
    // stopped separately because StopFetching does not cover it.
    StopFetching();
    m_fillTimer.Stop();
}

bool GlobalReport::Create(wxWindow* parent, const wxString& title, const wxSize& size)
{
    if (!CreatePatternDialog(parent, ID_GLOBAL_REPORT, title, wxDefaultPosition, size, PatternDialogStyle))
        return false;
    // The timers share this window as owner and differ by id, which is how the event table finds
    // the handler for each.
    m_fillTimer.SetOwner(this, ID_FILL_TIMER);
    m_quotesWatchdog.SetOwner(this, ID_QUOTES_WATCHDOG);
    m_ratesWatchdog.SetOwner(this, ID_RATES_WATCHDOG);
    m_progressTimer.SetOwner(this, ID_PROGRESS_TIMER);
    // These two events come from the web fetches and are bound before anything can start one.
    Bind(EVT_SHARE_QUOTES_FETCHED, &GlobalReport::OnQuotesFetched, this);
    Bind(EVT_EXCHANGE_RATES_FETCHED, &GlobalReport::OnRatesFetched, this);
    CreateControls();
    FinishCreation();
    return true;
}

void GlobalReport::CreateControls()
{
    auto* main = new wxBoxSizer(wxVERTICAL);
    SetSizer(main);

    m_topGrid = new wxGrid(this, ID_TOP_GRID, wxDefaultPosition, wxDefaultSize, wxBORDER_NONE, "grid");
    m_topGrid->CreateGrid(1, 2);
    m_topGrid->SetRowLabelSize(0);
    m_topGrid->SetColLabelSize(0);
    m_topGrid->EnableEditing(false);
    LeaveGridByTab(m_topGrid);
    main->Add(m_topGrid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* currencyRow = new wxBoxSizer(wxHORIZONTAL);
    main->Add(currencyRow, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    currencyRow->Add(new wxStaticText(this, 5105, _("Principal currency:")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_currency = new wxStaticText(this, 5105, wxEmptyString);
    currencyRow->Add(m_currency, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    m_gauge = new wxGauge(this, ID_GAUGE, 100, wxDefaultPosition, wxSize(300, 20), wxGA_HORIZONTAL);
    main->Add(m_gauge, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    m_clickHint = new wxStaticText(this, 5105, _("For details click line"), wxDefaultPosition, wxDefaultSize, 0,
                                   "clickHint");
    // The hint appears when the report is complete.
    m_clickHint->Hide();
    main->Add(m_clickHint, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    m_grid = new wxGrid(this, ID_ACCOUNT_GRID, wxDefaultPosition, wxDefaultSize, wxVSCROLL | wxSUNKEN_BORDER, "grid");
    m_grid->CreateGrid(1, 3);
    m_grid->SetRowLabelSize(0);
    m_grid->EnableEditing(false);
    LeaveGridByTab(m_grid);
    // Whole rows are selected because a click refers to a line, whichever cell it hits.
    m_grid->SetSelectionMode(wxGrid::wxGridSelectRows);
    m_grid->SetDefaultCellAlignment(wxALIGN_RIGHT, wxALIGN_CENTRE);
    m_grid->SetColLabelAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
    m_grid->Hide();
    main->Add(m_grid, 1, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
}

bool GlobalReport::TransferDataToWindow()
{
    // Set before the fonts fit the controls: an empty label would keep no room for its text.
    m_currency->SetLabel(m_record.principalCurrency);
    if (m_record.font.IsOk()) {
        SetFontRecursively(this, m_record.font);
        m_grid->SetDefaultCellFont(m_record.font);
        m_grid->SetLabelFont(m_record.font);
        m_topGrid->SetDefaultCellFont(m_record.font);
    }
    // The moment is taken once and reused for the heading, the plan and the transaction lists
    // opened later, so they agree even if the dialog stays open for long.
    m_stamp = ProgramNow().FormatISOCombined();
    GlobalStamp stamp{m_stamp};
    m_topGrid->SetCellValue(0, 0, _("Values on"));
    m_topGrid->SetCellValue(0, 1, stamp.Shown(m_record.dateOrder));
    m_topGrid->AutoSize();
    m_topGrid->SetCellHighlightPenWidth(0);
    m_grid->SetCellHighlightPenWidth(0);
    m_currency->SetMinSize(m_currency->GetBestSize());

    wxString values = _("Values (*)");
    // The star in the translated text is the place for the currency: with EUR the heading reads
    // "Values (EUR)".
    values.Replace("*", m_record.principalCurrency);
    m_grid->SetColLabelValue(0, _("Accounts"));
    m_grid->SetColLabelValue(1, values);
    m_grid->SetColLabelValue(2, wxEmptyString);
    m_grid->SetColSize(0, 400);
    m_grid->SetColSize(1, 150);
    // The third column holds the count text of each line and has no width, so it is never seen.
    m_grid->SetColSize(2, 0);

    // The wait has a limit even without a share: a rate page may never answer.
    m_tickLimit = kTicksPerShare * std::max<int>(1, static_cast<int>(SizeOf(m_record.shareNames)));
    m_tickCount = 0;
    // One gauge step per tick: a full gauge means that the time limit is reached.
    m_gauge->SetRange(m_tickLimit);
    m_gauge->SetValue(0);
    // Clears the state of a former run, so the progress timer cannot take old answers for new
    // ones.
    m_quotesDone = m_ratesDone = m_completed = m_limitReached = false;
    m_statusText.clear();

    Layout();
    GetSizer()->SetSizeHints(this);
    Fit();
    Centre();
    // The base is read from a one-shot timer and not here, which lets the dialog appear before the
    // work begins.
    m_fillTimer.StartOnce(100);
    return wxDialog::TransferDataToWindow();
}

// Writes one line of the plan into the row of the same index. It is used for the first display and
// again after completion, so it must be repeatable on the same row.
void GlobalReport::ShowLine(int index)
{
    const GlobalLine& line = m_plan.lines[static_cast<size_t>(index)];
    m_grid->SetCellValue(index, 0, line.label);
    m_grid->SetCellValue(index, 1, GlobalValueText(line.value, m_plan.comma));
    m_grid->SetCellValue(index, 2, line.count);
    m_grid->SetCellAlignment(index, 0, wxALIGN_LEFT, wxALIGN_CENTRE);
    // Totals are coloured over the two visible columns and return early, which spares them the
    // alternating colours below.
    if (line.IsTotal()) {
        for (int column = 0; column < 2; ++column) {
            m_grid->SetCellTextColour(index, column, kBlue);
            m_grid->SetCellBackgroundColour(index, column, m_record.totalColour);
            // Bold is kept for total values that have a label; other totals get the colours alone.
            if (line.kind == GlobalLineKind::TotalValue && !line.label.empty()) {
                wxFont bold = m_record.font.IsOk() ? m_record.font : m_grid->GetDefaultCellFont();
                bold.MakeBold();
                m_grid->SetCellFont(index, column, bold);
            }
        }
        return;
    }
    m_grid->SetCellBackgroundColour(index, 0, m_record.nameColour);
    // Odd rows take the line colour and even rows are white, counted from 0: row 1 is coloured,
    // row 2 is not.
    m_grid->SetCellBackgroundColour(index, 1, index % 2 == 1 ? m_record.lineColour : *wxWHITE);
}

void GlobalReport::ShowLines()
{
    const int wanted = static_cast<int>(m_plan.lines.size());
    // Rows are added here but not removed. OnFillTimer empties the grid first, and the second
    // display overwrites the same rows.
    if (m_grid->GetNumberRows() < wanted)
        m_grid->AppendRows(wanted - m_grid->GetNumberRows());
    for (int i = 0; i < wanted; ++i)
        ShowLine(i);
}

void GlobalReport::FitAll()
{
    // Put back to zero before measuring, so the hidden column adds nothing to the best width.
    m_grid->SetColSize(2, 0);
    wxSize best = m_grid->GetBestSize();
    // With little content the grid keeps its natural height; with more it stops at 700 pixels and
    // scrolls.
    best.y = std::min(best.y, kLargestGridHeight);
    m_grid->SetMinSize(best);
    m_grid->SetInitialSize(best);
    Layout();
    // The size hints follow the new grid size, otherwise the dialog would be fitted to the former
    // one.
    GetSizer()->SetSizeHints(this);
    Fit();
    // The dialog is made 600 pixels wide: fitting never narrows it below that.
    if (GetSize().x < 600)
        SetSize(600, GetSize().y);
    Centre();
    Refresh();
}

// Shows the lines the base can give at once, then starts the web fetches for the rest. Two flags
// say what is still awaited; the report is completed here if nothing is, or else by the progress
// timer.
void GlobalReport::OnFillTimer(wxTimerEvent&)
{
    if (m_grid->GetNumberRows() > 0)
        m_grid->DeleteRows(0, m_grid->GetNumberRows());
    // Without a base the dialog stays open with an empty grid, and no fetch is started.
    if (!m_annualBase) {
        return;
    }
    const wxArrayString currencies = m_record.shareCurrencies ? *m_record.shareCurrencies : wxArrayString();
    try {
        m_plan = PlanGlobalReport(*m_annualBase, m_record.principalCurrency, m_stamp, currencies,
                                  m_record.commaSeparator);
    } catch (const wxSQLite3Exception& baseError) {
        ShowBaseFailure(_("Database error: the list could not be read"), baseError, this);
        // A failed plan also ends the run before any fetch or timer starts.
        return;
    }
    // Begins with fresh web data, so no quotes or rates of an earlier fill remain.
    m_web = GlobalWebData();
    m_web.currencies = currencies;
    if (m_record.shareCounts)
        m_web.counts = *m_record.shareCounts;
    ShowLines();

    const size_t shares = SizeOf(m_record.shareNames);
    if (shares == 0) {
        // Nothing to wait for: the flag is set directly, as if the quotes had arrived.
        m_quotesDone = true;
    } else {
        ShareQuoteInputs inputs;
        for (size_t i = 0; i < shares; ++i) {
            // The number of names decides how many shares are asked for. A shorter or absent list
            // gives empty texts, which keeps index i on the same share in the four lists.
            auto at = [i](const wxArrayString* list) { return i < SizeOf(list) ? (*list)[i] : wxString(); };
            inputs.names.Add(at(m_record.shareNames));
            inputs.exchanges.Add(at(m_record.shareExchanges));
            inputs.isinCodes.Add(at(m_record.shareIsinCodes));
            inputs.exchangeCodes.Add(at(m_record.shareExchangeCodes));
        }
        // Without a window provider no fetch starts and the flag stays false; the wait then ends
        // at the tick limit.
        m_quoteFetch = m_record.windows ? m_record.windows->FetchShareQuotes(this, inputs) : nullptr;
        m_quotesWatchdog.Start(kWatchdogMs);
    }
    if (!m_plan.NeedsRates()) {
        // No currency needs converting, so a single rate of 1.0 is supplied and the rates count as
        // received.
        m_web.rates.assign(1, 1.0);
        m_ratesDone = true;
    } else {
        m_rateFetch = m_record.windows
                          ? m_record.windows->FetchExchangeRates(this, m_plan.rateCurrencies, m_record.principalCurrency)
                          : nullptr;
        m_ratesWatchdog.Start(kWatchdogMs);
    }
    m_grid->Show();
    // With no share and no foreign rate the report is finished right away and the progress timer
    // never starts.
    if (m_quotesDone && m_ratesDone)
        FillRemainingLines();
    else
        m_progressTimer.Start(TickMs());
    FitAll();
}

// Stores the answer and sets the flag, nothing more. The lines are filled at the next progress
// tick, once the rates are there too.
void GlobalReport::OnQuotesFetched(WebFetchEvent& event)
{
    // The fetch is over, so its handle is dropped and StopFetching will not try to cancel it.
    m_quoteFetch = nullptr;
    const size_t shares = SizeOf(m_record.shareNames);
    m_web.quotes.clear();
    for (size_t i = 0; i < shares; ++i) {
        // The answer may be shorter than the list of shares; the missing ones become an empty
        // quote and a default time.
        const wxString quote = i < event.quotes.size() ? event.quotes[i] : wxString();
        const QuoteTime time = i < event.quoteTimes.size() ? event.quoteTimes[i] : QuoteTime();
        m_web.quotes.Add(quote);
        // The frame's lists keep the quotes after the report, with '.' as the decimal mark.
        if (i < SizeOf(m_record.shareQuotes)) {
            // Two forms are kept: m_web has the quote as received, while the result has "12,34"
            // turned into "12.34". The bounds test uses the caller's list, whose size the result
            // copy shares.
            wxString stored = quote;
            stored.Replace(",", ".");
            m_result.quotes[i] = stored;
        }
        if (i < SizeOf(m_record.shareQuoteTimes))
            m_result.quoteTimes[i] = time;
    }
    if (!event.message.empty())
        m_statusText = event.message;
    m_quotesDone = true;
}

void GlobalReport::OnRatesFetched(WebFetchEvent& event)
{
    // As with the quotes, a finished fetch must no longer be cancelled, and the progress timer
    // does the rest.
    m_rateFetch = nullptr;
    m_web.rates = event.rates;
    if (!event.message.empty())
        m_statusText = event.message;
    m_ratesDone = true;
}

void GlobalReport::OnQuotesWatchdog(wxTimerEvent&)
{
    if (!m_statusText.empty()) {
        // Both watchdogs stop before the message box opens. The box runs its own event loop, in
        // which a live timer would fire again and open a second one. The progress timer goes on,
        // so the other fetch can still complete the report.
        m_quotesWatchdog.Stop();
        m_ratesWatchdog.Stop();
        const wxString text = m_statusText;
        ShowMessage(text, this);
        return;
    }
    if (m_quotesDone)
        m_quotesWatchdog.Stop();
}

void GlobalReport::OnRatesWatchdog(wxTimerEvent&)
{
    if (!m_statusText.empty()) {
        // The text is shared by both fetches, so whichever watchdog sees it first stops the other
        // and the message is shown once.
        m_ratesWatchdog.Stop();
        m_quotesWatchdog.Stop();
        const wxString text = m_statusText;
        ShowMessage(text, this);
        return;
    }
    if (m_ratesDone)
        m_ratesWatchdog.Stop();
}

void GlobalReport::OnProgressTimer(wxTimerEvent&)
{
    // Tested before the tick is counted, so answers that arrive just before the limit still
    // complete the report.
    if (m_quotesDone && m_ratesDone) {
        m_progressTimer.Stop();
        FillRemainingLines();
        return;
    }
    // The modal loop keeps the browser views working: the tick only counts and shows it.
    ++m_tickCount;
    // Clamped to the range, which the wxGauge value must not exceed.
    m_gauge->SetValue(std::min(m_tickCount, m_gauge->GetRange()));
    if (m_tickCount >= m_tickLimit) {
        // What has not come by now never will: the fetches stop, the lines that need them stay empty.
        m_limitReached = true;
        // Also stops this timer, so the limit is reported once, and it does so before the message
        // box starts its own event loop.
        StopFetching();
        m_statusText = _("Internet data not available");
        ShowMessage(m_statusText, this);
    }
}

void GlobalReport::FillRemainingLines()
{
    // The plan is completed in place with the quotes and rates; the same rows are then written
    // again with their values.
    CompleteGlobalReport(m_plan, m_web);
    ShowLines();
    m_completed = true;
    // The answers usually arrive before the limit, so the gauge is moved to its end to show that
    // the wait is over.
    m_gauge->SetValue(m_gauge->GetRange());
    m_clickHint->Show();
    // Fitted again because the hint is now visible and the new values may need more room.
    FitAll();
}

void GlobalReport::OnGridClick(wxGridEvent& event)
{
    // The "Values on" grid does nothing; the click is not handed on to the grid.
    if (event.GetEventObject() != m_grid)
        return;
    ClickLine(event.GetRow());
}

// Opens the details that suit the line: the instant report for shares in a currency, a notice for
// an account without transactions, or else its transaction list.
void GlobalReport::ClickLine(int index)
{
    if (index < 0 || static_cast<size_t>(index) >= m_plan.lines.size())
        return;
    const GlobalLine& line = m_plan.lines[static_cast<size_t>(index)];
    // Totals have no details. An empty label is a spacer, and an empty value belongs to a line
    // whose web data has not come.
    if (line.IsTotal() || m_grid->GetCellValue(index, 0).empty() || m_grid->GetCellValue(index, 1).empty())
        return;
    if (line.kind == GlobalLineKind::ShareCurrency) {
        // The instant report values only what has a rate.
        wxArrayString rateCurrencies;
        std::vector<double> rates;
        // Names and rates are filled side by side. A currency without a rate is left out of both,
        // so equal indexes still belong together.
        for (const wxString& currency : m_plan.rateCurrencies)
            if (const std::optional<double> rate = RateOf(m_plan, m_web, currency)) {
                rateCurrencies.Add(currency);
                rates.push_back(*rate);
            }
        // This record points to local lists, which must stay alive until the call that shows the
        // report has returned.
        SharesInstantReportDTX record;
        record.m_rateCurrencies = &rateCurrencies;
        record.m_rates = &rates;
        record.m_font = m_record.font;
        record.m_oddRowColour = m_record.totalColour;
        record.m_principalCurrency = m_record.principalCurrency;
        record.m_commaSeparator = m_record.commaSeparator;
        // The instant report reads copies of the shares, and the quotes the report keeps.
        wxArrayString currencies = CopyOf(m_record.shareCurrencies);
        wxArrayString exchanges = CopyOf(m_record.shareExchanges);
        wxArrayString names = CopyOf(m_record.shareNames);
        std::vector<int32_t> counts = CopyOf(m_record.shareCounts);
        // A list the caller did not give stays a null pointer here instead of becoming an empty
        // list.
        record.m_currencies = m_record.shareCurrencies ? &currencies : nullptr;
        record.m_exchanges = m_record.shareExchanges ? &exchanges : nullptr;
        record.m_names = m_record.shareNames ? &names : nullptr;
        record.m_quantities = m_record.shareCounts ? &counts : nullptr;
        // Quotes and times come from the results, not from the caller's lists, so the values just
        // fetched are used.
        record.m_quoteTimes = m_record.shareQuoteTimes ? &m_result.quoteTimes : nullptr;
        record.m_quotes = m_record.shareQuotes ? &m_result.quotes : nullptr;
        if (m_record.windows)
            m_record.windows->ShowSharesInstantReport(this, record).KeepQuotesIn(m_result.quotes);
    } else if (line.count == "0") {
        ShowMessage(_("No transactions recorded for the period\n\n "), this);
    } else if (m_annualBase) {
        // The opening balance is read before the list is prepared; if that fails, no list opens.
        Money opening;
        try {
            opening = OpeningBalanceOf(*m_annualBase, line.account);
        } catch (const wxSQLite3Exception& baseError) {
            ShowBaseFailure(_("Database error: the list could not be read"), baseError, this);
            return;
        }
        wxArrayString accounts;
        accounts.Add(line.account);
        DetailDesOperationsDTX record;
        // A borrowed list with the one account clicked; it has to live as long as the call below.
        record.lists.accounts = &accounts;
        record.heading.accountName = line.account;
        // Built with the stamp of the report, so the list refers to the same moment as the value
        // shown on the line.
        record.rows.query = AccountListQuery(line.account, m_stamp);
        record.rows.openingBalance = opening;
        record.look.evenRowColour = m_record.lineColour;
        record.look.oddRowColour = m_record.detailColour;
        record.look.font = m_record.font;
        record.look.commaSeparator = true;
        record.look.dateOrder = 1;
        record.heading.title = _("List of transactions");
        record.heading.headerTemplate = _("Details of account ") + line.account;
        record.rows.table = "Mouvements";
        if (m_record.windows && m_books != nullptr)
            m_record.windows->ShowTransactionList(this, record, *m_books);
    }
    m_grid->SetCellHighlightPenWidth(0);
}

// May be called repeatedly: the time limit, the closing of the window and the destructor all use
// it. The timers stop first, and the handles are cleared at the end so that a second call cancels
// nothing twice.
void GlobalReport::StopFetching()
{
    m_quotesWatchdog.Stop();
    m_ratesWatchdog.Stop();
    m_progressTimer.Stop();
    if (m_quoteFetch && m_record.windows)
        m_record.windows->CancelFetch(m_quoteFetch);
    if (m_rateFetch && m_record.windows)
        m_record.windows->CancelFetch(m_rateFetch);
    m_quoteFetch = nullptr;
    m_rateFetch = nullptr;
}

void GlobalReport::OnCloseWindow(wxCloseEvent& event)
{
    StopFetching();
    // If the window closes within the first 100 ms, the pending fill would otherwise still read
    // the base and start fetches.
    m_fillTimer.Stop();
    // Lets the normal closing of the dialog go on after the cleanup.
    event.Skip();
}
