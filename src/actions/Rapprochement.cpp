// The statement-matching window: gathers the account, statement file and year, runs the matching
// and shows its rows; closing saves the grid and hides the window for the next Reconcile.
#include "actions/Rapprochement.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/dcclient.h>
#include <wx/display.h>
#include <wx/filename.h>
#include <wx/filepicker.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/utils.h>
#include <wx/wxsqlite3.h>

#include "view/DialogPattern.h"
#include "view/GridSizing.h"
#include "view/MessageBoxes.h"
#include "view/ScreenMetrics.h"
#include "view/SteadyScrollbars.h"
#include "view/WorkAreaFit.h"
#include "store/bank_statement.h"
#include "store/exercise_choice.h"

// Compares a bank statement, converted to text, with the transactions of one account in the base
// of one exercise. Each showing runs TransferDataToWindow, which refills the choices and resets
// the account, year and file; the three choice handlers then keep those values current, and
// ApplyProcessRule opens Process only when all are known. OnProcess opens the base, reads and
// parses the file, matches the rows and passes them to the grid. The grid then holds the result: a
// right click changes its marks, and OnClose writes its cells out before hiding the window.
wxIMPLEMENT_DYNAMIC_CLASS(RapprochementDTX, wxObject);

wxIMPLEMENT_DYNAMIC_CLASS(Rapprochement, wxDialog);

wxBEGIN_EVENT_TABLE(Rapprochement, wxDialog)
    EVT_CLOSE(Rapprochement::OnClose)
    EVT_CHOICE(Rapprochement::ID_ACCOUNT, Rapprochement::OnAccountChoice)
    EVT_FILEPICKER_CHANGED(Rapprochement::ID_STATEMENT_FILE, Rapprochement::OnStatementFileChanged)
    EVT_CHOICE(Rapprochement::ID_YEAR, Rapprochement::OnYearChoice)
    EVT_BUTTON(Rapprochement::ID_PROCESS, Rapprochement::OnProcess)
    EVT_GRID_CELL_RIGHT_CLICK(Rapprochement::OnCellRightClick)
    EVT_BUTTON(Rapprochement::ID_FINISHED, Rapprochement::OnFinished)
    EVT_CHAR_HOOK(Rapprochement::OnKey)
wxEND_EVENT_TABLE()

Rapprochement::Rapprochement(wxWindow* parent, const wxString& title, const wxPoint& position, const wxSize& size)
{
    // Command events from the controls stop at this window and do not climb to the parent.
    SetExtraStyle(wxWS_EX_BLOCK_EVENTS);
    wxDialog::Create(parent, ID_DIALOG, title, wxDefaultPosition, size,
                     wxCAPTION | wxRESIZE_BORDER | wxSYSTEM_MENU | wxCLOSE_BOX | wxSTAY_ON_TOP | wxTAB_TRAVERSAL,
                     "dialog");
    if (position != wxDefaultPosition)
        Move(position);
    CreateControls();
    GetSizer()->SetSizeHints(this);
    Centre();
}

Rapprochement::Rapprochement() = default;

Rapprochement::~Rapprochement() = default;

void Rapprochement::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    auto* explanation = new wxStaticText(
        this, wxID_STATIC, _("The PDF bank statement must be converted to 'txt' format to be processed"));
    explanation->SetFont(ScreenMetrics::FaceFont("Tahoma", 9, wxFONTWEIGHT_BOLD));
    column->Add(explanation, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* choices = new wxBoxSizer(wxHORIZONTAL);
    auto* accountBox = new wxBoxSizer(wxHORIZONTAL);
    accountBox->Add(new wxStaticText(this, wxID_STATIC, _("Account")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // Created empty: the accounts, like the years, are filled in at each showing by
    // TransferDataToWindow.
    m_accountChoice = new wxChoice(this, ID_ACCOUNT, wxDefaultPosition, wxDefaultSize, 0, nullptr, 0,
                                   wxDefaultValidator, "choice");
    accountBox->Add(m_accountChoice, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    choices->Add(accountBox, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    // The "*.txt" here is the starting path, not a real file, so a path from this control has to
    // be tested before it counts as a choice.
    m_statementPicker = new wxFilePickerCtrl(this, ID_STATEMENT_FILE, "*.txt", wxEmptyString, wxEmptyString,
                                             wxDefaultPosition, wxDefaultSize,
                                             wxFLP_OPEN | wxFLP_FILE_MUST_EXIST | wxFLP_USE_TEXTCTRL,
                                             wxDefaultValidator, "filepicker");
    m_statementPicker->SetMinSize(wxSize(260, -1));
    choices->Add(m_statementPicker, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* bankBox = new wxBoxSizer(wxHORIZONTAL);
    bankBox->Add(new wxStaticText(this, wxID_STATIC, _("Bank")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_bankChoice = new wxChoice(this, ID_BANK, wxDefaultPosition, wxDefaultSize, 0, nullptr, 0, wxDefaultValidator,
                                "choice");
    // The entries follow the order of StatementLayouts(), and OnProcess uses the selected position
    // as an index into it. Sorting this list or inserting an entry would pair a bank with another
    // bank's layout.
    for (const StatementLayout& layout : StatementLayouts())
        m_bankChoice->Append(layout.bankName);
    m_bankChoice->SetMinSize(wxSize(90, -1));
    bankBox->Add(m_bankChoice, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    choices->Add(bankBox, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    auto* yearBox = new wxBoxSizer(wxHORIZONTAL);
    yearBox->Add(new wxStaticText(this, wxID_STATIC, _("Year")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_yearChoice = new wxChoice(this, ID_YEAR, wxDefaultPosition, wxDefaultSize, 0, nullptr, 0, wxDefaultValidator,
                                "choice");
    yearBox->Add(m_yearChoice, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    choices->Add(yearBox, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    column->Add(choices, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    m_processButton = new wxButton(this, ID_PROCESS, _("Process"), wxDefaultPosition, wxDefaultSize, 0,
                                   wxDefaultValidator, "button");
    // Stays off until ApplyProcessRule finds everything chosen.
    m_processButton->Enable(false);
    column->Add(m_processButton, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    m_grid = new wxGrid(this, ID_GRID, wxDefaultPosition, wxSize(680, 250),
                        wxSUNKEN_BORDER | wxHSCROLL | wxVSCROLL, "grid");
    // Its rows grow with the books: steady bars, painted once (see SteadyScrollbars.h).
    UseSteadyScrollbars(m_grid);
    m_grid->SetDefaultColSize(50);
    m_grid->SetDefaultRowSize(25);
    m_grid->SetColLabelSize(25);
    m_grid->SetRowLabelSize(50);
    m_grid->CreateGrid(1, kColumnCount);
    // Cells cannot be typed in; setting values from code still works, and OnCellRightClick relies
    // on it.
    m_grid->EnableEditing(false);
    LeaveGridByTab(m_grid);
    // The results file keeps its own heads; the grid's are in the interface's language.
    const wxString labels[kColumnCount] = {_("Date"), _("Third party"), _("Instrument"),
                                           _("Debit"), _("Credit"),     _("Rec")};
    for (int col = 0; col < kColumnCount; ++col)
        m_grid->SetColLabelValue(col, labels[col]);
    // Alignment by column, not by cell: a statement of many lines carries no attribute per row.
    for (const auto& [col, horizontal] : {std::pair{kDebit, wxALIGN_RIGHT}, std::pair{kCredit, wxALIGN_RIGHT},
                                          std::pair{kRap, wxALIGN_CENTRE}}) {
        // SetColAttr takes over the reference to the attribute, so each column gets a new one and
        // nothing is released here.
        auto* attr = new wxGridCellAttr;
        attr->SetAlignment(horizontal, wxALIGN_CENTRE);
        m_grid->SetColAttr(col, attr);
    }
    column->Add(m_grid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    m_finishedButton = new wxButton(this, ID_FINISHED, _("Finished"), wxDefaultPosition, wxDefaultSize, 0,
                                    wxDefaultValidator, "button");
    // Return presses Finished, which closes the window and so saves the grid.
    m_finishedButton->SetDefault();
    column->Add(m_finishedButton, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    SetSizer(column);
}

// Prepares the window for a showing. It resets the choices and the values derived from them but
// leaves the grid alone, whose rows are replaced only by ShowRows.
bool Rapprochement::TransferDataToWindow()
{
    SetFontRecursively(this, m_record.m_font);
    m_grid->SetDefaultCellFont(m_record.m_font);

    // The window is reused, so the accounts of the last showing must go before the new ones are
    // added.
    m_accountChoice->Clear();
    if (m_record.m_checkingAccounts)
        m_accountChoice->Append(*m_record.m_checkingAccounts);
    m_account.clear();
    // The first account is chosen in advance; with no account m_account stays empty, which keeps
    // Process off.
    if (m_accountChoice->GetCount() > 0) {
        m_accountChoice->SetSelection(0);
        m_account = m_accountChoice->GetString(0);
    }
    m_bankChoice->SetSelection(0);

    // The displayed exercise is preset, and chosen only when its base is listed.
    m_yearChoice->Clear();
    m_yearChoice->Append(m_record.m_yearTexts);
    m_yearText.clear();
    // SetStringSelection returns false when the year is not in the list, and m_yearText then stays
    // empty.
    if (m_yearChoice->SetStringSelection(m_record.m_displayedYear))
        m_yearText = m_record.m_displayedYear;
    // The parts are joined with nothing between them: the prefix "/books/acc" and the year "2024"
    // give "/books/acc2024.db". Any separator has to be in the prefix.
    m_basePath = m_yearText.empty() ? wxString() : m_record.m_basePrefix + m_yearText + ".db";

    // The picker keeps the file of an earlier showing; its "*.txt" pattern names none.
    const wxString picked = m_statementPicker->GetPath();
    // A file deleted or renamed since the earlier showing counts as not chosen.
    m_statementPath = wxFileName::FileExists(picked) ? picked : wxString();
    ApplyProcessRule();
    // The choices were sized empty and in the creation font: the window grows to what they now hold.
    GetSizer()->SetSizeHints(this);
    Layout();
    // Has to follow the resizing, which may have pushed the window past the edge of the screen.
    KeepWithinWorkArea(this);
    return wxDialog::TransferDataToWindow();
}

// Account, file and year must all be known. The bank is not asked for, as one is selected at each
// showing and OnProcess falls back to the first.
void Rapprochement::ApplyProcessRule()
{
    m_processButton->Enable(!m_account.empty() && !m_statementPath.empty() && !m_yearText.empty());
}

void Rapprochement::OnAccountChoice(wxCommandEvent&)
{
    m_account = m_accountChoice->GetStringSelection();
    ApplyProcessRule();
}

void Rapprochement::OnStatementFileChanged(wxFileDirPickerEvent&)
{
    // Taken without testing that the file exists; a path that cannot be read is reported by
    // OnProcess.
    m_statementPath = m_statementPicker->GetPath();
    ApplyProcessRule();
}

// Opens the base as soon as the year is chosen, so a base that cannot be opened is told now and
// not only at Process.
void Rapprochement::OnYearChoice(wxCommandEvent&)
{
    m_yearText = m_yearChoice->GetStringSelection();
    m_basePath = m_record.m_basePrefix + m_yearText + ".db";
    if (OpenYearBase())
        ApplyProcessRule();
}

// Opens the base named by m_basePath, which the caller must have set, and replaces the one held in
// m_base. It tells the user of a failure itself, so callers only have to stop on false.
bool Rapprochement::OpenYearBase()
{
    m_base = OpenExistingBase(m_basePath);
    if (m_base)
        return true;
    ShowMessage(wxString::Format(wxGetTranslation("Cannot open %s"), m_basePath), this);
    return false;
}

// Moves sideways only. With a work area 1920 wide and a window 700 wide, x becomes 1220 and y
// stays; it depends on the current width, so it is called again after each change of size.
void Rapprochement::MoveToRightEdge()
{
    const int displayIndex = wxDisplay::GetFromWindow(this);
    const wxRect area = wxDisplay(displayIndex == wxNOT_FOUND ? 0u : static_cast<unsigned>(displayIndex)).GetClientArea();
    Move(area.GetWidth() - GetSize().GetWidth(), GetPosition().y);
}

// Writes one grid row per statement row, in the same order, then the parse's separate last row.
void Rapprochement::ShowRows(const StatementParse& parse)
{
    // Each run starts from an empty grid: the rows of an earlier run are not the new statement's.
    wxGridUpdateLocker noRedraw(m_grid);
    if (m_grid->GetNumberRows() > 0)
        m_grid->DeleteRows(0, m_grid->GetNumberRows());
    // One more than the statement's rows, for lastRow: 30 rows make 31, filled at 0 to 29 and then
    // at 30.
    m_grid->AppendRows(static_cast<int>(parse.rows.size()) + 1);
    int index = 0;
    for (const StatementRow& row : parse.rows) {
        m_grid->SetCellValue(index, kDate, row.dateAsWritten);
        m_grid->SetCellValue(index, kInstrument, row.instrument);
        m_grid->SetCellValue(index, kTiers, row.thirdParty);
        // An amount goes into one of the two columns; the other cell of the row stays empty.
        m_grid->SetCellValue(index, row.credit ? kCredit : kDebit, row.amountAsWritten);
        m_grid->SetCellValue(index, kRap, row.mark);
        ++index;
    }
    // After the loop, index stands on the extra row. Only its date and instrument cells are
    // filled.
    m_grid->SetCellValue(index, kDate, parse.lastRow.dateAsWritten);
    m_grid->SetCellValue(index, kInstrument, parse.lastRow.instrument);
}

// Gives each column the width of its widest measured text or of its heading, whichever is larger.
// Character counts pick the candidates, since counting is far cheaper than measuring; at 2000
// rows, 64 texts are measured per column.
void Rapprochement::SizeColumnsToTheirTexts()
{
    // Only the longest texts of a column are measured, never every row: a figure has the width of
    // its characters, and a few of the longest labels decide the column's width.
    constexpr size_t kMeasured = 64;
    wxClientDC dc(m_grid);
    wxCoord width = 0;
    wxCoord height = 0;
    for (int col = 0; col < kColumnCount; ++col) {
        std::vector<std::pair<size_t, int>> lengths; // (characters, row)
        lengths.reserve(static_cast<size_t>(m_grid->GetNumberRows()));
        for (int row = 0; row < m_grid->GetNumberRows(); ++row)
            lengths.emplace_back(m_grid->GetCellValue(row, col).length(), row);
        // A grid with fewer rows than the limit measures them all; this also keeps the sort's
        // middle position inside the vector.
        const size_t measured = std::min(kMeasured, lengths.size());
        // Puts only the longest texts in front and leaves the others unordered, which is less work
        // than a full sort.
        std::partial_sort(lengths.begin(), lengths.begin() + static_cast<std::ptrdiff_t>(measured), lengths.end(),
                          [](const auto& a, const auto& b) { return a.first > b.first; });
        // The heading is drawn in its own font, so it is measured with that one before the cells'
        // font is set.
        dc.SetFont(m_grid->GetLabelFont());
        dc.GetTextExtent(m_grid->GetColLabelValue(col), &width, &height);
        int widest = width;
        dc.SetFont(m_grid->GetDefaultCellFont());
        for (size_t k = 0; k < measured; ++k) {
            dc.GetTextExtent(m_grid->GetCellValue(lengths[k].second, col), &width, &height);
            widest = std::max(widest, width);
        }
        // Ten pixels are added as a margin, and the default size is the floor: with a default of
        // 50, a widest text of 30 gives 50 and one of 120 gives 130.
        m_grid->SetColSize(col, std::max(m_grid->GetDefaultColSize(), widest + 10));
    }
}

// Runs one matching from the current choices. The steps that can stop it, opening the base and
// reading the file, come before ShowRows, so a run that stops there leaves the earlier rows in
// place.
void Rapprochement::OnProcess(wxCommandEvent&)
{
    MoveToRightEdge();
    m_basePath = m_record.m_basePrefix + m_yearText + ".db";
    // The year preset at showing has not passed through OnYearChoice, so its base may not be open
    // yet; without this step the matching below would have none.
    if (!OpenYearBase())
        return;
    wxArrayString lines;
    switch (ReadStatementLines(m_statementPath, lines)) {
    case StatementFileRead::Read:
        break;
    case StatementFileRead::TooLarge:
        // The shift by 20 turns bytes into whole megabytes: 8388608 bytes would read as 8.
        ShowMessage(wxString::Format(_("%s is not read: a bank statement converted to text is smaller than %d MB, "
                                       "with lines shorter than %d characters."),
                                     m_statementPath, static_cast<int>(kLargestStatementBytes >> 20),
                                     static_cast<int>(kLongestStatementLine)),
                    this);
        return;
    case StatementFileRead::Unreadable:
        // Nothing was read: the grid keeps what it showed.
        ShowMessage(wxString::Format(wxGetTranslation("Cannot read %s"), m_statementPath), this);
        return;
    }
    // No selection is -1 in wxWidgets, and max turns it into 0, the first layout.
    const int layout = std::max(0, m_bankChoice->GetSelection());
    StatementParse parse = ParseStatement(lines, StatementLayouts()[layout]);
    // A failure of the base does not end the run: it is told, and the statement's rows are still
    // shown, with the marks they have by then. The busy cursor belongs to the try block, so it is
    // gone before the message box opens.
    try {
        wxBusyCursor busy;
        // The chosen exercise's text read once; one that is no exercise matches nothing.
        int startYear = 0;
        int endYear = 0;
        ParseExerciseText(m_yearText, startYear, endYear);
        // Works on parse.rows before ShowRows reads each row's mark, so the matching must come
        // first.
        MatchStatementRows(*m_base, m_account, startYear, endYear, m_record.m_exerciseStartMonth, parse.rows);
    } catch (const wxSQLite3Exception& baseError) {
        ShowBaseFailure(wxGetTranslation("Database Error"), baseError, this);
    }
    ShowRows(parse);
    // Must follow ShowRows, whose texts it measures, and come before the width below, which adds
    // up the columns it sets.
    SizeColumnsToTheirTexts();
    // The grid grows with its rows and columns, up to what a 1280x1024 screen holds; its size is
    // worked out from the column widths and the row height, never by sizing each row.
    int width = m_grid->GetRowLabelSize();
    for (int col = 0; col < kColumnCount; ++col)
        width += m_grid->GetColSize(col);
    // Computed in long long so that many rows times their height cannot overflow an int before the
    // clamp.
    const long long height = m_grid->GetColLabelSize() +
                             static_cast<long long>(m_grid->GetNumberRows()) * m_grid->GetDefaultRowSize();
    // With 25-pixel rows and heading, 9 rows give 25 + 225 + 5 = 255 high, while 101 rows give
    // 2555 and are held to 640. Beyond the limits the grid scrolls.
    m_grid->SetMinSize(wxSize(std::clamp(width + 20, 680, 1200),
                              static_cast<int>(std::clamp<long long>(height + 5, 250, 640))));
    // The minimum size alone would not shrink a grid left large by an earlier run, so the size is
    // set as well, before the window is fitted around it.
    m_grid->SetSize(m_grid->GetMinSize());
    Fit();
    Layout();
    // The fit may have changed the width, and the place found at the start was worked out from the
    // old one.
    MoveToRightEdge();
    // The rows are shown first, then what the reader could not place, line by line.
    const wxString told = StatementReadingMessage(parse, m_statementPath);
    if (!told.empty())
        ShowMessage(told, this);
}

// Marks the clicked row by hand, whichever of its cells was clicked. The mark is an ordinary cell
// value, so OnClose saves it with the others and the next Process replaces it.
void Rapprochement::OnCellRightClick(wxGridEvent& event)
{
    if (event.GetRow() >= 0 && event.GetRow() < m_grid->GetNumberRows())
        m_grid->SetCellValue(event.GetRow(), kRap, "r");
}

void Rapprochement::OnFinished(wxCommandEvent&)
{
    // Goes through the close event, so this button, Escape and the title bar all save in OnClose.
    Close();
}

// Appends the grid to the results file and hides the window. It neither destroys the window nor
// skips the event, so the controls and their contents outlive the close.
void Rapprochement::OnClose(wxCloseEvent&)
{
    // The cells are taken as shown, in column order, the extra last row included.
    std::vector<wxArrayString> rows;
    for (int row = 0; row < m_grid->GetNumberRows(); ++row) {
        wxArrayString cells;
        for (int col = 0; col < kColumnCount; ++col)
            cells.push_back(m_grid->GetCellValue(row, col));
        rows.push_back(cells);
    }
    const wxString path = StatementResultsPath(m_record.m_dataFolder, m_yearText);
    // A failed write is told, but the window is hidden all the same; its rows stay in the grid.
    if (!AppendStatementResults(path, rows)) {
        wxString text = wxGetTranslation("Cannot write the file '*'");
        // The star in the translated text is the place for the path, so a translation has to keep
        // it.
        text.Replace("*", path);
        ShowMessage(text, this);
    }
    // The frame keeps this window for the next Reconcile.
    Hide();
}

// The hook sees a key before the control that has the focus, so Escape closes the window even from
// inside the grid.
void Rapprochement::OnKey(wxKeyEvent& event)
{
    if (event.GetKeyCode() == WXK_ESCAPE) {
        Close();
        return;
    }
    // All other keys must be passed on, or the controls would receive no typing.
    event.Skip();
}
