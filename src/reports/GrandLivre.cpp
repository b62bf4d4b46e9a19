// The general ledger dialog.
#include "reports/GrandLivre.h"

#include <algorithm>
#include <utility>

#include <wx/busyinfo.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/grid.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/utils.h>
#include <wx/wxsqlite3.h>

#include "view/GridSizing.h"
#include "view/MessageBoxes.h"
#include "interchange/grid_export.h"
#include "store/data_folder.h"
#include "store/exercise_choice.h"
#include "view/LabelSizing.h"
#include "view/ScreenMetrics.h"
#include "view/WorkAreaFit.h"
#include "view/KeysHandOver.h"
#include "store/base_error.h"
#include "store/program_clock.h"

namespace {
// Lets the user pick a period, builds the ledger lines for it from the base files, shows them in a
// grid and exports them as CSV. The choice handlers keep the period as calendar years and months,
// where zero stands for a part not yet known, and Generate is enabled from those four numbers.
// Generating moves the lines into LedgerTable and records their period; the export uses that pair
// alone. A handler that changes the period first drops both through ForgetLedger, so the lines on
// screen and the recorded period stay in step.
constexpr int GrandLivreId = 10286;
constexpr int CurrentExerciseId = GrandLivre::ID_CURRENT_EXERCISE;
constexpr int StartYearId = GrandLivre::ID_START_YEAR;
constexpr int StartMonthId = GrandLivre::ID_START_MONTH;
constexpr int EndYearId = GrandLivre::ID_END_YEAR;
constexpr int EndMonthId = GrandLivre::ID_END_MONTH;
constexpr int GenerateId = GrandLivre::ID_GENERATE;
constexpr int GridId = GrandLivre::ID_GRID;
constexpr int ExcelId = GrandLivre::ID_EXCEL;
constexpr int FinishedId = GrandLivre::ID_FINISHED;

// The order is that of the ledger's columns, and LedgerTable indexes this list with any column
// below kLedgerColumns, so a new column needs its label here at the same position. The alignment
// test in CreateControls counts on the amounts starting at index 8.
wxArrayString LedgerLabels()
{
    wxArrayString labels;
    labels.push_back(_("Account"));
    labels.push_back(_("Mvt #"));
    labels.push_back("Journal");
    labels.push_back("Date");
    labels.push_back("Note");
    labels.push_back(_("Piece #"));
    labels.push_back(_("Category"));
    labels.push_back(_("Label"));
    labels.push_back(_("Debit amount"));
    labels.push_back(_("Credit amount"));
    labels.push_back(_("Cumulated balance"));
    return labels;
}
} // namespace

// The ledger's lines as the grid's table: the grid asks for the visible cells only.
class LedgerTable : public wxGridTableBase {
public:
    LedgerTable() : m_labels(LedgerLabels()) {}

    // One empty row before the first generation.
    int GetNumberRows() override { return std::max(1, static_cast<int>(m_lines.size())); }
    int GetNumberCols() override { return kLedgerColumns; }
    // Negative indexes are answered here, but a row past the last line is passed on: with no lines
    // the grid still has its one empty row, so Cell is asked for row 0 of an empty ledger.
    wxString GetValue(int row, int col) override
    {
        if (row < 0 || col < 0)
            return wxString();
        return m_lines.Cell(static_cast<size_t>(row), col);
    }
    // wxGridTableBase requires this method; leaving it empty keeps the lines read-only whatever
    // the grid asks.
    void SetValue(int, int, const wxString&) override {}
    wxString GetColLabelValue(int col) override { return col >= 0 && col < kLedgerColumns ? m_labels[col] : wxString(); }

    // Puts the lines in place of the former ones and tells the grid how the row count changed.
    void Replace(LedgerLines lines)
    {
        // Both counts come from GetNumberRows and not from the lines, so the empty placeholder row
        // is included. Going from no line to 40 gives 1 and 40, hence 39 rows appended; counting
        // the lines would announce 40 and leave the grid one row too long.
        const int before = GetNumberRows();
        m_lines = std::move(lines);
        const int after = GetNumberRows();
        if (GetView() == nullptr)
            return;
        // Equal counts send no message although the texts may differ, which is why the callers
        // refresh the grid themselves after replacing the lines.
        if (after > before) {
            wxGridTableMessage appended(this, wxGRIDTABLE_NOTIFY_ROWS_APPENDED, after - before);
            GetView()->ProcessTableMessage(appended);
        } else if (after < before) {
            // The arguments are the first row removed, then how many: from 40 lines to none, 39
            // rows go starting at row 1, and row 0 stays as the placeholder.
            wxGridTableMessage deleted(this, wxGRIDTABLE_NOTIFY_ROWS_DELETED, after, before - after);
            GetView()->ProcessTableMessage(deleted);
        }
    }

    const LedgerLines& Lines() const { return m_lines; }
    const wxArrayString& Labels() const { return m_labels; }

private:
    wxArrayString m_labels;
    LedgerLines m_lines;
};

wxIMPLEMENT_DYNAMIC_CLASS(GrandLivreDTX, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(GrandLivre, PatternDialog);

wxBEGIN_EVENT_TABLE(GrandLivre, PatternDialog)
    EVT_RADIOBUTTON(CurrentExerciseId, GrandLivre::OnCurrentExercise)
    EVT_CHOICE(StartYearId, GrandLivre::OnStartYear)
    EVT_CHOICE(StartMonthId, GrandLivre::OnStartMonth)
    EVT_CHOICE(EndYearId, GrandLivre::OnEndYear)
    EVT_CHOICE(EndMonthId, GrandLivre::OnEndMonth)
    EVT_BUTTON(GenerateId, GrandLivre::OnGenerate)
    EVT_BUTTON(ExcelId, GrandLivre::OnExcelFile)
    EVT_BUTTON(FinishedId, PatternDialog::OnCancelEnd)
wxEND_EVENT_TABLE()

GrandLivre::GrandLivre() = default;

GrandLivre::GrandLivre(wxWindow* parent, const wxString& caption)
{
    Create(parent, caption);
}

bool GrandLivre::Create(wxWindow* parent, const wxString& caption)
{
    if (!CreatePatternDialog(parent, GrandLivreId, caption, wxDefaultPosition, wxDefaultSize,
                             PatternDialogStyle | wxRESIZE_BORDER))
        return false;
    CreateControls();
    FinishCreation();
    return true;
}

// Builds the controls only; the year lists stay empty and the record is not read until
// TransferDataToWindow.
void GrandLivre::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    m_currentExercise = new wxRadioButton(this, CurrentExerciseId, _("Current exercise (*)"), wxDefaultPosition,
                                          wxDefaultSize, wxRB_GROUP);
    column->Add(m_currentExercise, 0, wxALL, 5);
    // GTK never unsets the only button of a group: a chosen period sets this hidden one instead.
    m_chosenPeriod = new wxRadioButton(this, wxID_ANY, wxEmptyString);
    // Created right after the wxRB_GROUP button and without that style, it belongs to the same
    // group, so setting it clears the visible button. A radio button inserted between the two
    // would join the group as well.
    m_chosenPeriod->Hide();
    m_currentExercise->SetValue(true);

    wxArrayString months;
    // The texts run from 01 to 12 in order, so a month is its list index plus one; the handlers
    // rely on this.
    for (int m = 1; m <= 12; ++m)
        months.push_back(wxString::Format("%02d", m));
    auto* period = new wxBoxSizer(wxHORIZONTAL);
    // Builds one titled box and hands its two lists back through the reference parameters, so the
    // same code fills the start and the end members. The labels and lists are children of the
    // static box, not of the dialog.
    auto box = [&](const wxString& title, const wxString& yearLabel, int yearId, wxChoice*& year,
                   const wxString& monthLabel, int monthId, wxChoice*& month) {
        auto* sizer = new wxStaticBoxSizer(wxVERTICAL, this, title);
        auto* grid = new wxFlexGridSizer(2, 2, 5, 5);
        grid->Add(new wxStaticText(sizer->GetStaticBox(), wxID_ANY, yearLabel), 0, wxALIGN_CENTER_VERTICAL);
        // As wide as the year texts it is given: a fiscal exercise's two years.
        year = new wxChoice(sizer->GetStaticBox(), yearId);
        grid->Add(year);
        grid->Add(new wxStaticText(sizer->GetStaticBox(), wxID_ANY, monthLabel), 0, wxALIGN_CENTER_VERTICAL);
        month = new wxChoice(sizer->GetStaticBox(), monthId, wxDefaultPosition, wxSize(50, -1), months);
        grid->Add(month);
        sizer->Add(grid, 0, wxALL, 5);
        return sizer;
    };
    period->Add(box(_("Start"), _("Start year"), StartYearId, m_startYearChoice, _("Start month"), StartMonthId,
                    m_startMonthChoice));
    period->Add(20, 5);
    period->Add(box(_("End"), _("End year"), EndYearId, m_endYearChoice, _("End month"), EndMonthId, m_endMonthChoice));
    column->Add(period, 0, wxALL, 5);

    m_generateButton = new wxButton(this, GenerateId, _("Generate"));
    column->Add(m_generateButton, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    m_grid = new wxGrid(this, GridId, wxDefaultPosition, wxSize(1000, 600));
    m_table = new LedgerTable;
    // With true the grid owns the table and deletes it; m_table is only a way to reach it while
    // the grid lives. The table must be set before the column attributes below, which are stored
    // through it.
    m_grid->SetTable(m_table, true);
    m_grid->SetDefaultColSize(50);
    m_grid->SetDefaultRowSize(25);
    m_grid->SetColLabelSize(25);
    m_grid->SetRowLabelSize(50);
    m_grid->EnableEditing(false);
    LeaveGridByTab(m_grid);
    for (int c = 0; c < kLedgerColumns; ++c) {
        auto* attr = new wxGridCellAttr;
        // Columns 8 to 10, debit, credit and cumulated balance, are aligned right so that their
        // figures line up.
        attr->SetAlignment(c >= 8 ? wxALIGN_RIGHT : wxALIGN_CENTRE, wxALIGN_CENTRE);
        // The grid takes over the reference to the attribute, so each column needs a new one and
        // nothing is released here.
        m_grid->SetColAttr(c, attr);
    }
    m_grid->SetMinSize(wxSize(-1, 600));
    // Stays hidden until a first ledger has been generated, so the dialog opens at the size of its
    // choices.
    m_grid->Hide();
    column->Add(m_grid, 1, wxALL | wxEXPAND, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_excelButton = new wxButton(this, ExcelId, _("Excel file"));
    m_excelButton->Enable(false);
    buttons->Add(m_excelButton, 0, wxALL, 5);
    m_finishedButton = new wxButton(this, FinishedId, _("Finished"));
    buttons->Add(m_finishedButton, 0, wxALL, 5);
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    SetAffirmativeId(GenerateId);
    SetEscapeId(FinishedId);
}

// Puts the dialog in its opening state from the record, which must be filled before. The period
// starts as the record's own, so Generate is available without any choice.
bool GrandLivre::TransferDataToWindow()
{
    if (m_record.font.IsOk()) {
        SetFontRecursively(this, m_record.font);
        m_grid->SetDefaultCellFont(m_record.font);
    }
    wxString label = _("Current exercise (*)");
    // The star is a placeholder that a translation has to keep: with an exercise text of 2024 the
    // label reads "Current exercise (2024)".
    label.Replace("*", m_record.exerciseText);
    m_currentExercise->SetLabel(label);
    // GTK measures a control with the font it was created with until it is drawn: sized from that
    // measure, the radio button got less than its label in the dialog's font (a GTK critical).
    FitLabelsToFont(this);
    // The period labels belong to the static boxes, so each box gets a pass of its own.
    for (wxWindow* child : GetChildren())
        if (auto* box = dynamic_cast<wxStaticBox*>(child))
            FitLabelsToFont(box);
    m_custom = false;
    m_startYear = m_record.startYear;
    m_endYear = m_record.endYear;
    m_startMonth = m_record.startMonth;
    m_endMonth = m_record.endMonth;

    m_yearTexts = YearTextsOfBaseFiles(m_record.baseFiles, m_record.baseWord);
    // OnStartYear offers as ends the texts from the chosen index onwards, which is right only
    // while the list is in ascending order.
    m_yearTexts.Sort();
    m_startExercise = m_endExercise = wxString();
    m_startYearChoice->Set(m_yearTexts);
    m_endYearChoice->Set(m_yearTexts);
    // The lists were measured while empty; without dropping that cached size, Layout would keep
    // them too narrow for the years.
    m_startYearChoice->InvalidateBestSize();
    m_endYearChoice->InvalidateBestSize();
    for (wxChoice* choice : {m_startYearChoice, m_startMonthChoice, m_endYearChoice, m_endMonthChoice})
        choice->SetSelection(wxNOT_FOUND);
    m_startYearChoice->Enable(true);
    m_startMonthChoice->Enable(false);
    m_endYearChoice->Enable(false);
    m_endMonthChoice->Enable(false);
    m_generateButton->Enable(true);
    Layout();
    Fit();
    return true;
}

void GrandLivre::UpdateGenerate()
{
    m_generateButton->Enable(m_startYear > 0 && m_endYear > 0 && m_startMonth > 0 && m_endMonth > 0);
}

// Turns each exercise chosen in a list into the calendar year its month falls in. An exercise can
// span two years, so the year is settled only once the month is known too; until then, or when no
// exercise was picked, the year is left as it is. The record's start month serves as the first
// month of the exercises.
void GrandLivre::TakeCalendarYears()
{
    if (!m_startExercise.empty() && m_startMonth > 0)
        m_startYear = LedgerCalendarYear(m_startExercise, m_startMonth, m_record.startMonth);
    if (!m_endExercise.empty() && m_endMonth > 0)
        m_endYear = LedgerCalendarYear(m_endExercise, m_endMonth, m_record.startMonth);
}

// Clears the period, the export button and the lines together, because the export must not find
// one without the others. Calling it again on an empty ledger leaves the grid alone.
void GrandLivre::ForgetLedger()
{
    m_shownPeriod.reset();
    DisableKeepingKeys(m_excelButton);
    if (!m_table->Lines().empty()) {
        m_table->Replace(LedgerLines());
        // Row 0 survives the replacement as the placeholder and still shows its old text until it
        // is repainted.
        m_grid->ForceRefresh();
    }
}

void GrandLivre::OnCurrentExercise(wxCommandEvent& event)
{
    ForgetLedger();
    m_custom = false;
    m_currentExercise->SetValue(true);
    // With no exercise text, TakeCalendarYears leaves alone the years set below.
    m_startExercise = m_endExercise = wxString();
    for (wxChoice* choice : {m_startYearChoice, m_startMonthChoice, m_endYearChoice, m_endMonthChoice})
        choice->SetSelection(wxNOT_FOUND);
    m_startMonthChoice->Enable(false);
    m_endYearChoice->Enable(false);
    m_endMonthChoice->Enable(false);
    int startYear = 0, endYear = 0;
    // An exercise lying in a single year, say 2024, is taken as 01/2024 to 12/2024; otherwise, or
    // if the text cannot be parsed, the record's own bounds are used.
    if (ParseExerciseText(m_record.exerciseText, startYear, endYear) && startYear == endYear) {
        m_startYear = m_endYear = startYear;
        m_startMonth = 1;
        m_endMonth = 12;
        m_startYearChoice->Enable(false);
    } else {
        m_startYear = m_record.startYear;
        m_endYear = m_record.endYear;
        m_startMonth = m_record.startMonth;
        m_endMonth = m_record.endMonth;
    }
    m_generateButton->Enable(true);
}

void GrandLivre::OnStartYear(wxCommandEvent& event)
{
    const int chosen = m_startYearChoice->GetSelection();
    if (chosen == wxNOT_FOUND)
        return;
    ForgetLedger();
    m_chosenPeriod->SetValue(true);
    // Makes OnGenerate look through the base files that the period meets instead of the displayed
    // exercise's base alone.
    m_custom = true;
    // A month picked for the former start year does not carry over: zero turns Generate off until
    // a start month is chosen again.
    m_startMonth = 0;
    m_startExercise = m_yearTexts[chosen];
    wxArrayString ends;
    // Leaves out the exercises before the start: with 2021, 2022 and 2023 and index 1 chosen, the
    // end list holds 2022 and 2023.
    for (size_t i = chosen; i < m_yearTexts.size(); ++i)
        ends.push_back(m_yearTexts[i]);
    m_endYearChoice->Set(ends);
    Layout();
    m_startMonthChoice->SetSelection(wxNOT_FOUND);
    m_startMonthChoice->Enable(true);
    UpdateGenerate();
}

void GrandLivre::OnStartMonth(wxCommandEvent& event)
{
    if (m_startMonthChoice->GetSelection() == wxNOT_FOUND)
        return;
    ForgetLedger();
    m_startMonth = m_startMonthChoice->GetSelection() + 1;
    // Must come before DropEndBeforeStart, which compares calendar years and would otherwise use
    // the year of the former month.
    TakeCalendarYears();
    m_endYearChoice->Enable(true);
    DropEndBeforeStart();
    UpdateGenerate();
}

void GrandLivre::OnEndYear(wxCommandEvent& event)
{
    if (m_endYearChoice->GetSelection() == wxNOT_FOUND)
        return;
    ForgetLedger();
    // Read as text because this list may begin further on than m_yearTexts, so its indexes do not
    // match.
    m_endExercise = m_endYearChoice->GetStringSelection();
    TakeCalendarYears();
    m_endMonthChoice->Enable(true);
    DropEndBeforeStart();
    UpdateGenerate();
}

// Compares year first, then month: 01/2024 comes after 12/2023 and is kept, while an end equal to
// the start is dropped. Only the month is cleared, so the year stays for the next choice, and
// nothing is done while a bound is still unknown.
void GrandLivre::DropEndBeforeStart()
{
    // An end chosen before stays only while it comes after the start chosen since.
    if (m_endMonth <= 0 || m_endYear <= 0 || m_startMonth <= 0 ||
        std::pair(m_endYear, m_endMonth) > std::pair(m_startYear, m_startMonth))
        return;
    m_endMonth = 0;
    m_endMonthChoice->SetSelection(wxNOT_FOUND);
    UpdateGenerate();
    ShowMessage(_("The end must come after the start"), this);
}

void GrandLivre::OnEndMonth(wxCommandEvent& event)
{
    if (m_endMonthChoice->GetSelection() == wxNOT_FOUND)
        return;
    // Even a refused end leaves the lists showing another period than the lines'.
    ForgetLedger();
    const int month = m_endMonthChoice->GetSelection() + 1;
    // Worked out in a local, since the members may take the new end only after the comparison
    // below. Without an exercise from the end list, the year already held is used.
    const int endYear = m_endExercise.empty() ? m_endYear : LedgerCalendarYear(m_endExercise, month, m_record.startMonth);
    if (std::pair(endYear, month) <= std::pair(m_startYear, m_startMonth)) {
        ShowMessage(_("The end must come after the start"), this);
        return;
    }
    m_endMonth = month;
    m_endYear = endYear;
    UpdateGenerate();
}

void GrandLivre::OnGenerate(wxCommandEvent& event)
{
    // The handler can be reached other than by a click on the button, which is also the dialog's
    // affirmative one; a period that is incomplete or already generated stops here.
    if (!m_generateButton->IsEnabled())
        return;
    wxBusyCursor busy;
    // Stays disabled after the lines are built, as the same period would give the same request; a
    // later change of period enables it again.
    DisableKeepingKeys(m_generateButton);
    const DatePeriod period = ChosenPeriod();
    // The displayed exercise is read from its own base; a chosen period from every base it meets.
    const wxArrayString bases = m_custom ? LedgerBaseFiles(m_record.baseFiles, m_record.baseWord, period)
                                         : wxArrayString(1, &m_record.baseFile);
    GeneralLedger ledger;
    try {
        ledger = BuildGeneralLedger(bases, period);
    } catch (const wxSQLite3Exception& e) {
        // A database exception is turned into the same failed result as an error reported by the
        // builder, so one path shows both.
        ledger.ok = false;
        ledger.error = DescribeBaseError(e);
    }
    // Leaves before the table and m_shownPeriod are touched, so a failure never pairs lines with
    // another period.
    if (!ledger.ok) {
        ShowMessage(ledger.error, this);
        return;
    }
    m_table->Replace(std::move(ledger.lines));
    m_shownPeriod = period;
    // Widths from the longest text of each column: measuring every cell would cost as much as the
    // ledger itself.
    wxClientDC dc(m_grid);
    for (int c = 0; c < kLedgerColumns; ++c) {
        wxString longest;
        const LedgerLines& lines = m_table->Lines();
        for (size_t row = 0; row < lines.size(); ++row) {
            wxString cell = lines.Cell(row, c);
            // Longest means most characters, not widest in pixels, so each column costs a single
            // measurement of its cells; the margin added to the width absorbs small differences.
            if (cell.length() > longest.length())
                longest.swap(cell);
        }
        dc.SetFont(m_grid->GetDefaultCellFont());
        int width = dc.GetTextExtent(longest).x;
        // Labels are drawn in their own font, so the DC has to change fonts before each of the two
        // measurements.
        dc.SetFont(m_grid->GetLabelFont());
        width = std::max(width, dc.GetTextExtent(m_table->Labels()[c]).x);
        // The wider of text and label gets 16 pixels of margin, with 50 as the least: 120 gives
        // 136, while 20 would give 36 and becomes 50.
        m_grid->SetColSize(c, std::max(50, width + 16));
    }
    m_grid->Show();
    // Wide columns scroll inside the grid: the dialog itself stays within the screen.
    m_grid->SetMinSize(wxSize(-1, 600));
    // The column widths have just changed, and GetBestSize below must not return the size cached
    // before.
    m_grid->InvalidateBestSize();
    const wxSize frame = GetSize() - GetClientSize();
    constexpr int kUnframed = 10; // before a window manager frames it, room for a usual frame
    // The last term is the border of 5 the sizer puts on either side of the grid. On a work area
    // 1920 wide with no frame yet, 1920 - 10 - 10 leaves 1900.
    const int room = ScreenMetrics::WorkArea().width - (frame.x > 0 ? frame.x : kUnframed) - 2 * 5;
    // This minimum is what Fit sizes the dialog from, so it has to be set before Layout and Fit,
    // and centring comes after them because it needs the final size.
    m_grid->SetMinSize(wxSize(std::min(m_grid->GetBestSize().x, room), 600));
    m_grid->ForceRefresh();
    Layout();
    Fit();
    Centre();
    KeepWithinWorkArea(this);
    m_excelButton->Enable(true);
}

void GrandLivre::OnExcelFile(wxCommandEvent& event)
{
    // The file is named by the period of the lines it holds, never by lists half chosen since.
    if (!m_excelButton->IsEnabled() || !m_shownPeriod)
        return;
    // Writes the lines already in the table, without reading the bases again, so the file matches
    // what is on screen.
    const GridExportResult result = ExportGeneralLedgerToCsv(m_record.exportFolder, *m_shownPeriod, m_table->Labels(),
                                                             m_table->Lines(), ProgramNow());
    if (!result.ok) {
        ShowMessage(_("The file could not be written:") + "\n\n" + result.error, this);
        // The dialog stays open with its lines, so the export can be tried again.
        return;
    }
    // The message is given the path without its extension: "ledger.csv" becomes "ledger".
    ShowMessage(GridExportMessage(result.path.BeforeLast('.')), this);
    // Only a written file closes the dialog this way; EndModal requires that it was opened with
    // ShowModal.
    EndModal(wxID_OK);
}
