// The portfolio report: held shares valued at their web quotes, the totals, the recorded value.
#include "securities/RapportPortefeuille.h"

#include <algorithm>

#include <wx/bmpbuttn.h>
#include <wx/choice.h>
#include <wx/datetime.h>
#include <wx/gauge.h>
#include <wx/grid.h>
#include <wx/print.h>
#include <wx/sizer.h>
#include <wx/settings.h>
#include <wx/stattext.h>
#include <wx/wxsqlite3.h>

#include "view/GridSizing.h"
#include "view/AccountsPictures.h"
#include "view/FeatureWindows.h"
#include "view/MessageBoxes.h"
#include "view/ScreenMetrics.h"
#include "view/TransactionListRecord.h"
#include "view/WorkAreaFit.h"
#include "view/PrintGrid.h"
#include "securities/GetExchangeRate.h"
#include "securities/GetShareQuote.h"
#include "securities/ValeurBourse.h"
#include "securities/portfolio_report.h"
#include "securities/quote_pages.h"
#include "securities/value_chart.h"
#include "store/base_error.h"
#include "store/preferences.h"
#include "store/text_dates.h"
#include "store/program_clock.h"

// Shows the held shares in a grid, fetches their quotes and the exchange rates from the web, then
// values the portfolio and records its total. SetRecord must come before TransferDataToWindow,
// which makes one row per share and starts two fetch frames beside three timers. Each fetch
// answers with an event whose handler stores the results and raises a done flag. The progress
// timer polls both flags and, once both are up, calls FillValues, which writes the figures, adds
// the totals row and records the value only if nothing is lacking. A failure travels in m_message,
// which the two watchdog timers poll and show.
wxIMPLEMENT_DYNAMIC_CLASS(RapportPortefeuilleDTX, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(RapportPortefeuille, PatternDialog);

wxBEGIN_EVENT_TABLE(RapportPortefeuille, PatternDialog)
    EVT_TIMER(RapportPortefeuille::ID_QUOTE_WATCHDOG, RapportPortefeuille::OnQuoteWatchdog)
    EVT_TIMER(RapportPortefeuille::ID_RATE_WATCHDOG, RapportPortefeuille::OnRateWatchdog)
    EVT_TIMER(RapportPortefeuille::ID_PROGRESS_TIMER, RapportPortefeuille::OnProgressTimer)
    EVT_GRID_CELL_LEFT_CLICK(RapportPortefeuille::OnGridCellClick)
    EVT_CHOICE(RapportPortefeuille::ID_EVOLUTION, RapportPortefeuille::OnEvolutionChoice)
    EVT_BUTTON(RapportPortefeuille::ID_PRINT, RapportPortefeuille::OnPrint)
    EVT_CLOSE(RapportPortefeuille::OnCloseWindow)
wxEND_EVENT_TABLE()

namespace {

// The print function lives in a local static, made at first use and returned by reference, so that
// SetPrintFunction can replace what OnPrint calls.
RapportPortefeuille::PrintFunction& PrintSeam()
{
    static RapportPortefeuille::PrintFunction print = [](wxGrid* grid, const wxString& title,
                                                         wxPageSetupDialogData* setup, wxPrintData* data,
                                                         const wxFont& font, int size, int dateOrder) {
        PrintGridDocument(grid, title, setup, data, font, size, dateOrder);
    };
    return print;
}

const wxColour kBlue(0, 0, 255);
const wxColour kReportRed(255, 0, 0);

} // namespace

// The old function is copied out before it is overwritten, so a caller can put it back afterwards.
RapportPortefeuille::PrintFunction RapportPortefeuille::SetPrintFunction(PrintFunction print)
{
    PrintFunction previous = PrintSeam();
    PrintSeam() = std::move(print);
    return previous;
}

RapportPortefeuille::RapportPortefeuille(wxWindow* parent, const wxString& title)
{
    Create(parent, title);
}

// The fetch frames report to this dialog, so they are cancelled before it goes. After a normal
// close this is the second call to StopFetching, which then finds nothing left to cancel.
RapportPortefeuille::~RapportPortefeuille()
{
    StopFetching();
}

// Returns false, with no controls made, when the window itself cannot be created. The timers get
// their owner and the fetch events their handlers here, before TransferDataToWindow can start
// anything that uses them.
bool RapportPortefeuille::Create(wxWindow* parent, const wxString& title)
{
    if (!CreatePatternDialog(parent, ID_RAPPORT_PORTEFEUILLE, title, wxDefaultPosition, wxDefaultSize,
                             PatternDialogStyle))
        return false;
    // The three timers share one owner and are told apart only by their ids, which the event table
    // maps to their handlers.
    m_quoteWatchdog.SetOwner(this, ID_QUOTE_WATCHDOG);
    m_rateWatchdog.SetOwner(this, ID_RATE_WATCHDOG);
    m_progressTimer.SetOwner(this, ID_PROGRESS_TIMER);
    Bind(EVT_SHARE_QUOTES_FETCHED, &RapportPortefeuille::OnQuotesFetched, this);
    Bind(EVT_EXCHANGE_RATES_FETCHED, &RapportPortefeuille::OnRatesFetched, this);
    CreateControls();
    if (const char* const* icon = FindAccountsPicture("ecb32.xpm"))
        SetIcon(wxIcon(icon));
    FinishCreation();
    return true;
}

void RapportPortefeuille::CreateControls()
{
    auto* main = new wxBoxSizer(wxVERTICAL);
    SetSizer(main);

    auto* sitesRow = new wxBoxSizer(wxHORIZONTAL);
    main->Add(sitesRow, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_sites = new wxStaticText(this, wxID_STATIC,
                               _("Latest quotes read from the Euronext web site and from the general quote web site"));
    sitesRow->Add(m_sites, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    m_gauge = new wxGauge(this, ID_GAUGE, 100, wxDefaultPosition, wxSize(400, 10), wxGA_HORIZONTAL | wxGA_SMOOTH);
    m_gauge->SetValue(1);
    // Hiding the gauge keeps its place.
    main->Add(m_gauge, 0, wxALIGN_CENTER_HORIZONTAL | wxALL | wxRESERVE_SPACE_EVEN_IF_HIDDEN, 5);

    auto* commandRow = new wxBoxSizer(wxHORIZONTAL);
    main->Add(commandRow, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    wxArrayString periods;
    for (ChartPeriod period : {ChartPeriod::Days7, ChartPeriod::Days30, ChartPeriod::Months12, ChartPeriod::Weeks52})
        periods.Add(ChartPeriodText(period));
    // The list holds the texts from ChartPeriodText, and OnEvolutionChoice passes the chosen text
    // on as the period.
    m_evolution = new wxChoice(this, ID_EVOLUTION, wxDefaultPosition, wxDefaultSize, periods);
    commandRow->Add(m_evolution, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    commandRow->Add(new wxStaticText(this, wxID_STATIC, _("Evolution")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    const char* const* printer = FindAccountsPicture("printer_new.xpm");
    m_print = new wxBitmapButton(this, ID_PRINT, printer ? wxBitmap(printer) : wxBitmap(16, 16));
    m_print->SetToolTip(_("Print"));
    // Stays off until FillValues has written the figures; OnPrint checks m_filled as well.
    m_print->Enable(false);
    commandRow->Add(m_print, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    m_status = new wxStaticText(this, wxID_STATIC, wxEmptyString, wxDefaultPosition, wxDefaultSize, 0, "status");
    m_status->SetForegroundColour(kReportRed);
    main->Add(m_status, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    m_grid = new wxGrid(this, ID_GRID, wxDefaultPosition, wxDefaultSize, wxHSCROLL | wxVSCROLL | wxSUNKEN_BORDER,
                        "grid");
    // The single row is only a start: TransferDataToWindow deletes it before adding one row per
    // share.
    m_grid->CreateGrid(1, ColumnCount);
    m_grid->SetDefaultColSize(50);
    m_grid->SetDefaultRowSize(25);
    m_grid->SetColLabelSize(25);
    m_grid->SetRowLabelSize(50);
    m_grid->EnableEditing(false);
    LeaveGridByTab(m_grid);
    main->Add(m_grid, 1, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    main->Add(new wxStaticText(this, wxID_STATIC, _("* Weighted Average Unit Cost")), 0,
              wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
}

// Adds one row at the bottom and returns its index. The alignments depend on the order of the
// column constants: Value and the columns after it hold amounts and are set to the right. An
// invalid background colour leaves the grid's own colour in place.
int RapportPortefeuille::AppendRow(const wxColour& background)
{
    m_grid->AppendRows(1);
    const int row = m_grid->GetNumberRows() - 1;
    for (int column = 0; column < ColumnCount; ++column) {
        int horizontal = wxALIGN_CENTRE;
        int vertical = wxALIGN_CENTRE;
        if (column == Share)
            horizontal = wxALIGN_LEFT;
        else if (column == QuoteOn)
            horizontal = wxALIGN_LEFT, vertical = wxALIGN_TOP;
        else if (column == Currency)
            vertical = wxALIGN_TOP;
        else if (column >= Value)
            horizontal = wxALIGN_RIGHT;
        m_grid->SetCellAlignment(row, column, horizontal, vertical);
        if (background.IsOk())
            m_grid->SetCellBackgroundColour(row, column, background);
    }
    return row;
}

// Only the line's own minimum size changes here. The window takes account of it at the next
// FitToGrid, so that call has to come after this one.
void RapportPortefeuille::SetStatus(const wxString& text)
{
    m_status->SetLabel(text);
    // Made empty, the line's size was nothing: it takes the size of its text.
    m_status->SetMinSize(m_status->GetBestSize());
}

// Sizes the grid to its contents, then the window to the grid, within the work area. It must run
// again whenever cell texts, rows or the status line change, as TransferDataToWindow and
// FillValues do.
void RapportPortefeuille::FitToGrid()
{
    // Each column and row as wide as its texts. Not AutoSize(): it takes the grid's scroll area
    // away, and a grid then made smaller cuts its last columns with no scroll bar to reach them.
    m_grid->AutoSizeColumns();
    m_grid->AutoSizeRows();
    // The grid keeps its last best size, so it has to be dropped before GetBestSize can reflect
    // the new column and row sizes.
    m_grid->InvalidateBestSize();
    wxSize whole = m_grid->GetBestSize();
    // Long labels (French ones above all) on two lines: the columns narrow to their figures, and the
    // window shows them all where it can, rather than cutting the last ones at the screen's edge.
    const wxRect workArea = ScreenMetrics::WorkArea();
    // The labels are folded only when the grid comes within 40 pixels of the work area's width,
    // and the columns are measured again only if FoldGridColumnLabels reports true.
    if (whole.x > workArea.width - 40 && FoldGridColumnLabels(m_grid)) {
        m_grid->AutoSizeColumns();
        m_grid->InvalidateBestSize();
        whole = m_grid->GetBestSize();
    }

    // A portfolio larger than the screen scrolls inside a window that stays on it: the grid gets
    // what the work area leaves beside the window's other contents and frame, with room for the
    // scroll bars it then shows.
    m_grid->SetMinSize(whole);
    // The grid's minimum was just set to its whole size, so the sizer's minimum less that size is
    // what the other contents and borders take. With a grid of 900 by 1200, contents of 910 by
    // 1400, a frame of 16 by 39 and a work area of 1920 by 1040, the room is 1894 by 801.
    const wxSize contents = GetSizer()->CalcMin();
    const wxSize frame = GetSize() - GetClientSize();
    constexpr int kUnframedWidth = 10;
    constexpr int kUnframedHeight = 40; // a title bar to come
    const wxRect area = ScreenMetrics::WorkArea();
    const wxSize room(area.width - (frame.x > 0 ? frame.x : kUnframedWidth) - (contents.x - whole.x),
                      area.height - (frame.y > 0 ? frame.y : kUnframedHeight) - (contents.y - whole.y));
    // GetMetric can return -1 where the platform has no such figure, hence the floor of 16 pixels
    // wherever these two are used.
    const int scrollWidth = wxSystemSettings::GetMetric(wxSYS_VSCROLL_X, m_grid);
    const int scrollHeight = wxSystemSettings::GetMetric(wxSYS_HSCROLL_Y, m_grid);
    wxSize grid = whole;
    bool across = grid.x > room.x;
    // One scroll bar can call for the other. A bar along the bottom takes height, which may force
    // one at the side; that one takes width, so the need for the bottom bar is judged again. With
    // the sizes above, 1200 exceeds 801, a side bar of 17 makes the width 917, which still fits in
    // 1894, and the grid ends at 917 by 801.
    if (grid.y + (across ? std::max(scrollHeight, 16) : 0) > room.y) {
        grid.x += std::max(scrollWidth, 16);
        across = grid.x > room.x;
    }
    if (across)
        grid.y += std::max(scrollHeight, 16);
    // The floor of 100 keeps a usable grid when the other contents leave little room, or even a
    // negative one.
    grid.x = std::min(grid.x, std::max(room.x, 100));
    grid.y = std::min(grid.y, std::max(room.y, 100));

    m_grid->SetMinSize(grid);
    m_grid->SetInitialSize(grid);
    GetSizer()->SetSizeHints(this);
    Fit();
    Layout();
    KeepWithinWorkArea(this);
    Refresh();
}

// Must run before TransferDataToWindow. The books are kept as a pointer, so they have to outlive
// this dialog's use of them. The record is stored first because Held() reads from it. Starting
// from the held quotes also gives m_quotes its length, and OnQuotesFetched overwrites only entries
// that exist.
void RapportPortefeuille::SetRecord(const RapportPortefeuilleDTX& record, BooksHost& books)
{
    m_record = record;
    m_books = &books;
    m_askPageSetup = record.displayPageSetupDialog;
    m_quotes.quotes = Held().Quotes;
    m_quotes.quoteTimes = Held().QuoteTimes;
}

// Without a share table this gives a shared empty one, so callers need no null check and simply
// count zero shares.
const SharesTable& RapportPortefeuille::Held() const
{
    static const SharesTable none;
    return m_record.shares != nullptr ? *m_record.shares : none;
}

// Fills the columns known without the web, resets the state of the run and starts the fetches and
// timers. It returns while the fetches are still running; the remaining columns are written later
// by FillValues.
bool RapportPortefeuille::TransferDataToWindow()
{
    m_annualBase = m_books != nullptr ? m_books->AnnualBase() : nullptr;
    m_generalBase = m_books != nullptr ? m_books->GeneralBase() : nullptr;
    // The grid keeps separate fonts for its cells and labels, so these are set besides the window
    // fonts.
    if (m_record.font.IsOk()) {
        SetFontRecursively(this, m_record.font);
        m_grid->SetDefaultCellFont(m_record.font);
        m_grid->SetLabelFont(m_record.font);
    }
    m_grid->SetCellHighlightPenWidth(0);
    m_grid->SetRowLabelSize(0);
    m_grid->SetDefaultCellAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
    m_grid->SetColLabelAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
    const wxString labels[ColumnCount] = {
        _("Share"),  _("ISIN code"), _("Exchange code"), _("WAUC*"), _("Quantity"), _("Exchange"),
        _("Latest quote"), _("Quote on"), _("Currency"), _("Value"), wxString(_("Value (*)")), wxString(_("P/L (*)"))};
    for (int column = 0; column < ColumnCount; ++column) {
        wxString label = labels[column];
        // From Converted on, the star stands for the principal currency: with EUR, "Value (*)"
        // becomes "Value (EUR)". "WAUC*" comes earlier and keeps its star, which the note under
        // the grid explains.
        if (column >= Converted)
            label.Replace("*", m_record.principalCurrency);
        m_grid->SetColLabelValue(column, label);
    }
    // Rows left from CreateGrid or an earlier fill must go, because FillValues takes row i to be
    // share i.
    if (m_grid->GetNumberRows() > 0)
        m_grid->DeleteRows(0, m_grid->GetNumberRows());

    // The names decide how many shares there are. Any other list may be shorter: the helper below
    // then gives an empty text, and a missing count shows as 0.
    m_shareCount = static_cast<int>(Held().Names.size());
    auto at = [](const wxArrayString* list, int i) {
        return list && static_cast<size_t>(i) < list->size() ? (*list)[static_cast<size_t>(i)] : wxString();
    };
    for (int i = 0; i < m_shareCount; ++i) {
        const int row = AppendRow(i % 2 == 0 ? m_record.evenRowColour : m_record.oddRowColour);
        m_grid->SetCellValue(row, Share, at(&Held().Names, i));
        m_grid->SetCellValue(row, Exchange, at(&Held().Exchanges, i));
        m_grid->SetCellValue(row, Isin, at(&Held().IsinCodes, i));
        m_grid->SetCellValue(row, ExchangeCode, at(&Held().ExchangeCodes, i));
        // Stored with a point; shown with the decimal mark the user chose, as every other figure.
        wxString wauc = at(&Held().Pamps, i);
        if (m_record.commaSeparator)
            wauc.Replace(".", ",");
        m_grid->SetCellValue(row, Wauc, wauc);
        const int count = static_cast<size_t>(i) < Held().Counts.size() ? Held().Counts[static_cast<size_t>(i)] : 0;
        m_grid->SetCellValue(row, Quantity, wxString::Format("%d", count));
    }
    FitToGrid();
    Centre();
    KeepWithinWorkArea(this);

    // An empty message means no failure, so it is cleared before the watchdogs start; otherwise
    // they would show an old one at their first tick.
    m_message.clear();
    m_ticks = 0;
    m_quotesDone = m_ratesDone = m_filled = false;
    m_rates.clear();
    if (m_shareCount == 0) {
        // Nothing to fetch, value or record.
        m_gauge->Hide();
        SetStatus(_("No share is held."));
        FitToGrid();
        return PatternDialog::TransferDataToWindow();
    }

    m_distinctCurrencies = DistinctCurrencies(Held().Currencies);
    // The wait allows 200 ticks of the progress timer per share: three shares give 600 ticks, each
    // m_interval milliseconds long. The gauge has the same range, so it is full just as the wait
    // ends.
    m_tickLimit = 200 * m_shareCount;
    m_gauge->SetRange(m_tickLimit);

    ShareQuoteInputs inputs;
    // Every list gets exactly one entry per share, empty if need be, so that one index means the
    // same share in all of them and in the answer.
    for (int i = 0; i < m_shareCount; ++i) {
        inputs.names.Add(at(&Held().Names, i));
        inputs.exchanges.Add(at(&Held().Exchanges, i));
        inputs.isinCodes.Add(at(&Held().IsinCodes, i));
        inputs.exchangeCodes.Add(at(&Held().ExchangeCodes, i));
    }
    m_quoteFetch = new GetShareQuote(this, _("Share quotes"), wxSize(400, 300));
    m_quoteFetch->Start(inputs, false);
    m_quoteWatchdog.Start(m_interval);

    // Runs alongside the quote fetch, as it needs only the currencies, each asked for once, and
    // not the quotes.
    m_rateFetch = new GetExchangeRate(this, _("Exchange rates"), wxSize(400, 300));
    m_rateFetch->Start(m_distinctCurrencies, m_record.principalCurrency);
    m_rateWatchdog.Start(m_interval);
    m_progressTimer.Start(m_interval);
    return PatternDialog::TransferDataToWindow();
}

// The pointer is cleared first so that StopFetching does not cancel a frame that has already
// answered. A share the answer does not cover gets an empty quote, replacing the held one, so an
// old price is not valued as a new one. The done flag is raised even with a failure message.
void RapportPortefeuille::OnQuotesFetched(WebFetchEvent& event)
{
    m_quoteFetch = nullptr;
    for (int i = 0; i < m_shareCount; ++i) {
        const size_t k = static_cast<size_t>(i);
        const wxString quote = k < event.quotes.size() ? event.quotes[k] : wxString();
        const QuoteTime time = k < event.quoteTimes.size() ? event.quoteTimes[k] : QuoteTime();
        if (k < m_quotes.quotes.size())
            m_quotes.quotes[k] = quote;
        if (k < m_quotes.quoteTimes.size())
            m_quotes.quoteTimes[k] = time;
    }
    if (!event.message.empty())
        m_message = event.message;
    m_quotesDone = true;
}

// The rates are kept as they came and are paired with m_distinctCurrencies, the list the fetch was
// started with, when FillValues hands both to the valuation.
void RapportPortefeuille::OnRatesFetched(WebFetchEvent& event)
{
    m_rateFetch = nullptr;
    m_rates = event.rates;
    if (!event.message.empty())
        m_message = event.message;
    m_ratesDone = true;
}

// Waits for both fetches, in whichever order they end. At the limit it stops itself and leaves a
// message for a watchdog to show; FillValues is called from nowhere else, so answers arriving
// after that are stored but not put in the grid.
void RapportPortefeuille::OnProgressTimer(wxTimerEvent&)
{
    // The modal loop drives the browser views: this tick only counts.
    if (!m_quotesDone || !m_ratesDone) {
        ++m_ticks;
        m_gauge->SetValue(std::min(m_ticks, m_gauge->GetRange()));
        if (m_ticks >= m_tickLimit) {
            m_progressTimer.Stop();
            m_message = _("Internet data not available");
        }
        return;
    }
    // Stopped before the fill because FillValues must run once per load: a second run would append
    // another totals row.
    m_progressTimer.Stop();
    FillValues();
}

// Gathers one entry per share for ValuePortfolio, writes the results, and then decides whether the
// total may be recorded. Shares it could not value keep blank cells, and the status line says why
// nothing was recorded.
void RapportPortefeuille::FillValues()
{
    PortfolioInputs inputs;
    for (int i = 0; i < m_shareCount; ++i) {
        const size_t k = static_cast<size_t>(i);
        auto at = [k](const wxArrayString* list) { return list && k < list->size() ? (*list)[k] : wxString(); };
        inputs.names.Add(at(&Held().Names));
        inputs.pamps.Add(at(&Held().Pamps));
        inputs.counts.push_back(k < Held().Counts.size() ? Held().Counts[k] : 0);
        inputs.currencies.Add(at(&Held().Currencies));
        inputs.quotes.Add(at(&m_quotes.quotes));
        inputs.quoteTimes.push_back(k < m_quotes.quoteTimes.size() ? m_quotes.quoteTimes[k] : QuoteTime());
    }
    inputs.rateCurrencies = m_distinctCurrencies;
    inputs.rates = m_rates;
    const PortfolioValuation valuation = ValuePortfolio(inputs);

    for (int i = 0; i < m_shareCount; ++i) {
        const PortfolioRow& row = valuation.rows[static_cast<size_t>(i)];
        // A row without a value stays blank, and one that already shows a quote is not written
        // again.
        if (!row.value || !m_grid->GetCellValue(i, Quote).empty())
            continue;
        m_grid->SetCellValue(i, Quote, inputs.quotes[static_cast<size_t>(i)]);
        m_grid->SetCellValue(i, QuoteOn, ShownQuoteTime(inputs.quoteTimes[static_cast<size_t>(i)]));
        m_grid->SetCellValue(i, Currency, inputs.currencies[static_cast<size_t>(i)]);
        const bool comma = m_record.commaSeparator;
        m_grid->SetCellValue(i, Value, PortfolioCellText(row.value, comma));
        m_grid->SetCellValue(i, Converted, PortfolioCellText(row.converted, comma));
        m_grid->SetCellValue(i, ProfitOrLoss, PortfolioCellText(row.profitOrLoss, comma));
        m_grid->SetCellTextColour(i, ProfitOrLoss, row.loss ? kReportRed : kBlue);
    }
    m_gauge->Hide();

    // The share rows take indexes 0 to m_shareCount - 1, so the totals row lands at index
    // m_shareCount.
    m_totalsRow = AppendRow(*wxWHITE);
    m_grid->SetCellValue(m_totalsRow, Share, _("Totals"));
    m_grid->SetCellTextColour(m_totalsRow, Share, kBlue);
    m_grid->SetCellValue(m_totalsRow, Converted, PortfolioTotalText(valuation.totalValue, m_record.commaSeparator));
    m_grid->SetCellValue(m_totalsRow, ProfitOrLoss,
                         PortfolioTotalText(valuation.totalProfitOrLoss, m_record.commaSeparator));
    m_grid->SetCellTextColour(m_totalsRow, ProfitOrLoss, valuation.totalLoss ? kReportRed : kBlue);

    // The tests go from the most specific reason to the general one, and only the last branch can
    // record. Missing and too large shares may occur together; each then gets its own line in the
    // status.
    if (!valuation.missing.empty() || !valuation.tooLarge.empty()) {
        // A total without every share would later show as a false fall of the portfolio.
        wxString status;
        if (!valuation.missing.empty())
            status = wxString::Format(_("Not recorded: no quote or no exchange rate for %s"),
                                      MissingSharesText(valuation.missing));
        if (!valuation.tooLarge.empty())
            status += (status.empty() ? "" : "\n") +
                      wxString::Format(_("Not recorded: the value of %s is beyond what the books hold"),
                                       MissingSharesText(valuation.tooLarge));
        SetStatus(status);
    } else if (!valuation.complete) {
        // No single share is to blame here, so the text of the overflow error is borrowed without
        // throwing it.
        SetStatus(wxString::FromUTF8(MoneyOverflow().what()));
    } else {
        // The last share's quote time dates the whole portfolio: with four shares it is entry 3.
        // The index cannot fall below zero, since the timers that lead here are not started when
        // no share is held.
        const size_t last = static_cast<size_t>(m_shareCount - 1);
        const std::optional<PortfolioStamp> stamp =
            StampOfQuote(inputs.quoteTimes[last]);
        if (!stamp) {
            SetStatus(_("Not recorded: the date of the quotes is not readable."));
        } else if (m_generalBase) {
            try {
                // The total is dereferenced on the strength of the complete test above, so this
                // must stay in that branch.
                RecordPortfolioValue(*m_generalBase, *stamp, RecordedValue(*valuation.totalValue));
            } catch (const wxSQLite3Exception& e) {
                // The status line holds one line: the cause follows on it.
                wxString cause = DescribeBaseError(e);
                cause.Replace("\n", " ");
                SetStatus(_("Update failed") + ": " + cause);
            }
        }
    }
    // Set whether or not the value was recorded: a report with gaps can still be printed.
    m_filled = true;
    FitToGrid();
    m_print->Enable(true);
    Centre();
    KeepWithinWorkArea(this);
}

// The message is tested before the done flag because OnQuotesFetched may set both at once. Both
// watchdogs are stopped before the box opens, as its own event loop would let them tick and show
// the message again. The progress timer runs on, so the grid is still filled with what arrived
// once both fetches have ended.
void RapportPortefeuille::OnQuoteWatchdog(wxTimerEvent&)
{
    if (!m_message.empty()) {
        m_quoteWatchdog.Stop();
        m_rateWatchdog.Stop();
        ShowMessage(m_message, this);
        return;
    }
    if (m_quotesDone)
        m_quoteWatchdog.Stop();
}

// Needed beside the quote watchdog, which stops once the quotes are in: a rate failure or the time
// limit may come later and would then go untold.
void RapportPortefeuille::OnRateWatchdog(wxTimerEvent&)
{
    if (!m_message.empty()) {
        m_quoteWatchdog.Stop();
        m_rateWatchdog.Stop();
        ShowMessage(m_message, this);
        return;
    }
    if (m_ratesDone)
        m_rateWatchdog.Stop();
}

// The event is not skipped, so the grid's own handling of the click, such as moving the cursor,
// does not follow.
void RapportPortefeuille::OnGridCellClick(wxGridEvent& event)
{
    OpenShareTransactions(event.GetRow());
}

// Builds the request for the transaction list from the clicked row. The share is identified by the
// name shown in its cell, while accounts, base files, colours and formats are passed on from this
// report's record.
void RapportPortefeuille::OpenShareTransactions(int row)
{
    if (row < 0 || row >= m_grid->GetNumberRows())
        return;
    DetailDesOperationsDTX record;
    record.rows.share = m_grid->GetCellValue(row, Share);
    record.heading.shareDetail = "TRUE";
    record.heading.title = _("Detail of report element");
    record.heading.headerTemplate = _("Transaction details for '*' (CD) during % ?");
    record.lists.accounts = m_record.stockAccounts;
    record.lists.baseFiles = m_record.baseFiles;
    record.rows.baseWord = m_record.baseWord;
    record.look.evenRowColour = m_record.listEvenRowColour;
    record.look.oddRowColour = m_record.listOddRowColour;
    record.look.font = m_record.font;
    record.look.commaSeparator = m_record.commaSeparator;
    record.look.dateOrder = m_record.dateOrder;
    record.lists.termsDisplay = m_record.termsDisplay;
    record.lists.termsEnglish = m_record.termsEnglish;
    // Without a window opener or books the click has no effect.
    if (m_record.windows && m_books != nullptr)
        m_record.windows->ShowTransactionList(this, record, *m_books);
}

void RapportPortefeuille::OnEvolutionChoice(wxCommandEvent&)
{
    ValeursBourseDTX record;
    record.font = m_record.font;
    record.period = m_evolution->GetStringSelection();
    ShowValueChart(this, record, *m_books, CivilDateOf(ProgramToday()));
}

// Does nothing until the grid is filled, and needs the general base because the print font size is
// read from it. An error from that base at any step abandons the printing with a message.
void RapportPortefeuille::OnPrint(wxCommandEvent&)
{
    if (!m_filled || !m_generalBase)
        return;
    try {
        wxPrintData printData;
        printData.SetPaperId(wxPAPER_A4);
        printData.SetOrientation(wxLANDSCAPE);
        printData.SetPrintMode(wxPRINT_MODE_PRINTER);
        printData.SetNoCopies(1);
        // The page setup takes its own copy of the print data, so choices made in the dialog must
        // be copied back. If the prompt returns false, the A4 landscape settings above stay. The
        // margins are in millimetres.
        wxPageSetupDialogData pageSetup(printData);
        pageSetup.SetMarginTopLeft(wxPoint(20, 20));
        pageSetup.SetMarginBottomRight(wxPoint(20, 20));
        if (m_askPageSetup) {
            if (RunPageSetupPrompt(this, pageSetup))
                printData = pageSetup.GetPrintData();
            if (AskQuestion(_("Deactivate Page Setup button?"), _("Page Setup Dialog option"), wxYES_NO, this) ==
                wxYES) {
                // The setting is stored before the flag changes, so if the write throws, this
                // window goes on asking. The flag is needed too, because the record's setting is
                // read only in SetRecord.
                TurnOffPageSetupDialog(*m_generalBase);
                m_askPageSetup = false;
            }
        }
        const int printFontSize = ReadPrintFontSize(*m_generalBase);
        // The quotes named are those of the recorded value: the last share's.
        const std::vector<QuoteTime>& quoteTimes = m_quotes.quoteTimes;
        const QuoteTime quoteTime = m_shareCount > 0 && static_cast<size_t>(m_shareCount) <= quoteTimes.size()
                                        ? quoteTimes[static_cast<size_t>(m_shareCount - 1)]
                                        : QuoteTime();
        PrintSeam()(m_grid, PortfolioPrintTitle(quoteTime), &pageSetup, &printData, m_record.font, printFontSize,
                    m_record.dateOrder);
    } catch (const wxSQLite3Exception& baseError) {
        ShowBaseFailure(_("Printing abandoned"), baseError, this);
    }
}

// May be called repeatedly: the pointers are cleared after cancelling, since a cancelled frame
// goes away and must not be touched again. The timers stop first, so no tick works on a report
// being closed.
void RapportPortefeuille::StopFetching()
{
    m_quoteWatchdog.Stop();
    m_rateWatchdog.Stop();
    m_progressTimer.Stop();
    if (m_quoteFetch)
        m_quoteFetch->Cancel();
    if (m_rateFetch)
        m_rateFetch->Cancel();
    m_quoteFetch = nullptr;
    m_rateFetch = nullptr;
}

void RapportPortefeuille::OnCloseWindow(wxCloseEvent& event)
{
    StopFetching();
    // Lets the normal close handling go on; without it the window would stay open with its fetches
    // stopped.
    event.Skip();
}
