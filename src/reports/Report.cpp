// The report window: builds the report on a one-shot timer, shows its table, and brings the table
// back to its top-left when a click asks for it.
#include "reports/Report.h"

#include <algorithm>

#include <wx/accel.h>
#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/wxsqlite3.h>

#include "view/AccountsPictures.h"
#include "view/DialogPattern.h"
#include "view/MessageBoxes.h"
#include "store/base_error.h"
#include "store/money.h"
#include "store/text_dates.h"
#include "reports/ReportDetail.h"
#include "reports/ReportDrawing.h"
#include "reports/ReportScreen.h"
#include "reports/SubScrolledWindow.h"
#include "reports/report_builder.h"
#include "reports/report_measures.h"
#include "store/program_clock.h"

wxIMPLEMENT_DYNAMIC_CLASS(ReportDTX, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(Report, wxFrame);

wxBEGIN_EVENT_TABLE(Report, wxFrame)
    EVT_CLOSE(Report::OnClose)
    EVT_MENU(wxID_CLOSE, Report::OnCloseKey)
    EVT_TIMER(Report::ID_BUILD_TIMER, Report::OnBuildTimer)
    EVT_TIMER(Report::ID_REFRESH_TIMER, Report::OnRefreshTimer)
wxEND_EVENT_TABLE()

namespace {

ReportDetailOpener& CurrentOpener()
{
    static ReportDetailOpener opener = OpenReportDetailList;
    return opener;
}

} // namespace

ReportDetailOpener SetReportDetailOpener(ReportDetailOpener opener)
{
    ReportDetailOpener previous = CurrentOpener();
    CurrentOpener() = std::move(opener);
    return previous;
}

Report::Report(wxWindow* parent, const wxString& title)
{
    Init();
    Create(parent, title);
}

Report::~Report()
{
    m_buildTimer.Stop();
    m_refreshTimer.Stop();
}

void Report::Init()
{
    m_state.showSubcategories = true;
    m_monthNames = ReportMonthNames();
}

bool Report::Create(wxWindow* parent, const wxString& title)
{
    if (!wxFrame::Create(parent, ID_REPORT, title, wxDefaultPosition, wxDefaultSize,
                         wxCAPTION | wxSYSTEM_MENU | wxCLOSE_BOX | wxRESIZE_BORDER | wxFULL_REPAINT_ON_RESIZE))
        return false;
    SetSizer(new wxBoxSizer(wxVERTICAL));
    // Escape closes the report, as it ends every dialog.
    wxAcceleratorEntry escape(wxACCEL_NORMAL, WXK_ESCAPE, wxID_CLOSE);
    SetAcceleratorTable(wxAcceleratorTable(1, &escape));
    if (const char* const* icon = FindAccountsPicture("ecb32.xpm"))
        SetIcon(wxIcon(icon));
    Centre(wxBOTH);
    const int display = wxDisplay::GetFromWindow(this);
    const wxRect area = wxDisplay(display == wxNOT_FOUND ? 0 : display).GetClientArea();
    SetSizeHints(wxDefaultSize, area.GetSize());
    return true;
}

bool Report::TransferDataToWindow()
{
    if (m_record.look.font.IsOk())
        SetFontRecursively(this, m_record.look.font);
    const CivilDate today = CivilDateOf(ProgramToday());
    m_currentYear = wxString::Format("%04d", today.year);
    m_state.today = today;
    m_state.dateOrder = m_record.dateOrder;
    m_state.byThirdParty = m_record.byThirdParty;
    m_state.byCategory = m_record.byCategory;
    m_state.budgetMode = m_record.budgetMode;
    m_tableLayout = LayoutReportTable(m_state, m_record.look.columnWidth, m_record.look.rowHeight, m_record.look.rowLabelWidth);
    m_buildTimer.SetOwner(this, ID_BUILD_TIMER);
    m_buildTimer.StartOnce(100);
    return wxFrame::TransferDataToWindow();
}

void Report::OnBuildTimer(wxTimerEvent&)
{
    m_buildTimer.Stop();
    wxSQLite3Database* base = m_books.AnnualBase();
    if (!base) {
        Abandon();
        return;
    }
    const ReportBuildResult result = BuildReport(m_state, *base, m_record.choice, m_record.exercise.startMonth,
                                                 m_record.exercise.endMonth, m_record.exercise.startYear, m_record.exercise.endYear);
    if (result.outcome == ReportBuildOutcome::Failed) {
        Abandon(result.error);
        return;
    }
    if (result.outcome == ReportBuildOutcome::NoData) {
        ShowMessage(_("No data to display"), this);
        Destroy();
        return;
    }
    if (!m_state.title.empty())
        SetTitle(m_state.title);
    try {
        WidenColumnsToFigures();
    } catch (const MoneyOverflow& e) {
        // The running balances from the opening balance: refused as the build refuses its sums.
        Abandon(wxString::FromUTF8(e.what()));
        return;
    }
    FitReportToScreen(m_state, MeasureReportScreen());

    m_table = new SubScrolledWindow(this, *this);
    GetSizer()->Add(m_table, 0, 0, 0);
    m_table->Show();
    // The keys go to the table, and so through it to the report's own (Escape).
    m_table->SetFocus();
    if (m_state.budgetMode && m_state.exercise.calendarExercise) {
        // Over the months, wrapped to the table's width: the line above the month headings is
        // fixed while they scroll, and narrower than the note in French.
        auto* note = new wxStaticText(this, wxID_ANY, _("Year-to-date amounts include pending transactions"));
        if (m_record.look.font.IsOk())
            note->SetFont(m_record.look.font);
        note->SetForegroundColour(*wxRED);
        note->Wrap(m_table->GetMinSize().x - 10);
        GetSizer()->Insert(0, note, 0, wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxTOP, 5);
    }
    SetClientSize(m_table->GetMinSize());
    Fit();
    wxFrame::Layout();
    Centre(wxBOTH);
    m_clickedCategory.clear();
    m_refreshTimer.SetOwner(this, ID_REFRESH_TIMER);
    m_refreshTimer.Start(300);
}

void Report::WidenColumnsToFigures()
{
    // The columns share the screen's width, which large figures overflow: written side by side,
    // two amounts would run together. Each column takes the room of the widest figure it may show.
    wxClientDC dc(this);
    dc.SetFont(m_record.look.font.IsOk() ? m_record.look.font : GetFont());
    const ReportFigureTexts figures = ReportWidestFigures(m_state, m_record.openingBalance, m_record.commaSeparator);
    // Figures are drawn 5 pixels inside the cell's right edge (10 in the report by third party),
    // and a few pixels of the cell before them keep them apart from the neighbour's.
    const int margin = m_state.byThirdParty ? 16 : 11;
    int needed = m_record.look.columnWidth;
    for (const wxString& text : figures.amounts)
        needed = std::max(needed, dc.GetTextExtent(text).x + margin);
    // Budget columns are nine tenths of a column wide.
    for (const wxString& text : figures.budget)
        needed = std::max(needed, ((dc.GetTextExtent(text).x + margin) * 10 + 8) / 9);
    int rowLabelWidth = m_record.look.rowLabelWidth;
    // The exercise column of the report by category sits in the labels' room.
    if (!m_state.byThirdParty && !m_state.budgetMode)
        rowLabelWidth += needed - m_record.look.columnWidth;
    // The table's own texts take their room too: the names shown, whichever the main window measured,
    // and the hint, "Totals" and the headings, in the interface's language.
    const auto measureWith = [&dc](const wxFont& font) {
        return [&dc, font](const wxString& text) {
            wxCoord width = 0, height = 0;
            dc.GetTextExtent(text, &width, &height, nullptr, nullptr, &font);
            return TextExtent{width, height};
        };
    };
    const wxFont font = dc.GetFont();
    const ReportTextWidths widths =
        ReportWidthsForTexts(m_state, m_monthNames, m_record.look.indent, m_record.openingBalance,
                             m_record.commaSeparator, {needed, rowLabelWidth}, measureWith(font),
                             measureWith(ReportLegendFont(font)));
    m_tableLayout = LayoutReportTable(m_state, widths.columnWidth, m_record.look.rowHeight, widths.labelColumnWidth,
                                      widths.budgetColumnWidth);
}

void Report::OnRefreshTimer(wxTimerEvent&)
{
    if (m_clickedCategory.empty())
        return;
    m_refreshTimer.Stop();
    if (m_table)
        m_table->Scroll(0, 0);
    m_clickedCategory.clear();
    m_refreshTimer.Start(300);
}

void Report::OnCloseKey(wxCommandEvent&)
{
    Close();
}

void Report::OnClose(wxCloseEvent&)
{
    Hide();
    m_refreshTimer.Stop();
    if (m_table) {
        m_table->DestroyChildren();
        m_table->Destroy();
        m_table = nullptr;
    }
    Destroy();
}

ReportDetailContext Report::DetailContext()
{
    ReportDetailContext context;
    context.books = &m_books;
    context.accountType = m_record.accountType;
    context.checkingAccounts = m_record.checkingAccounts;
    context.colour1 = m_record.look.colour1;
    context.colour2 = m_record.look.colour2;
    context.colour3 = m_record.look.colour3;
    context.colour4 = m_record.look.colour4;
    context.font = m_record.look.font;
    context.commaSeparator = m_record.commaSeparator;
    context.dateOrder = m_record.dateOrder;
    context.dbTermsLocal = m_record.dbTermsLocal;
    context.dbTermsEnglish = m_record.dbTermsEnglish;
    context.baseFile = m_record.exercise.baseFile;
    context.windows = m_record.windows;
    return context;
}

void Report::OpenDrillDown(wxWindow* clicked, int row, int slot, bool checkFirst)
{
    const std::optional<ReportDrillDown> drill = BuildReportDrillDown(m_state, row, slot, m_currentYear);
    if (!drill)
        return;
    // A category's list brings the table back to its top-left, even when nothing opens.
    if (m_state.byThirdParty)
        m_clickedThirdParty = drill->rowName;
    else
        m_clickedCategory = drill->rowName.empty() ? wxString("*") : drill->rowName;
    try {
        if (checkFirst && (!m_books.AnnualBase() || !DrillDownHasRows(*m_books.AnnualBase(), *drill)))
            return;
        if (CurrentOpener())
            CurrentOpener()(clicked, *drill, DetailContext());
    } catch (const wxSQLite3Exception& e) {
        Abandon(DescribeBaseError(e));
    }
}

void Report::Abandon(const wxString& failure)
{
    m_buildTimer.Stop();
    m_refreshTimer.Stop();
    ShowBaseFailure(wxGetTranslation("The operation failed."), failure, GetParent());
    Destroy();
}
