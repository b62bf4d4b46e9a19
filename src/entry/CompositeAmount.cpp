// The composite amount dialog: lines added, changed and deleted through the line dialog, held in
// a composite of its own until OK hands them back to the caller, who writes them.
#include "entry/CompositeAmount.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/intl.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/wxsqlite3.h>

#include "view/GridSizing.h"
#include "view/LabelSizing.h"
#include "view/MessageBoxes.h"
#include "view/TextBoxSizing.h"
#include "view/WorkAreaFit.h"
#include "entry/CompositeAmountItem.h"
#include "store/money.h"
#include "store/base_error.h"

namespace {

// Edits the lines of a composite on a working copy, m_lines, filled from the caller's record or
// from the base when the window opens. Adding, changing or deleting a line goes through
// RunLineEditor; an accepted result updates m_lines, from which the grid and the total are then
// rebuilt. The grid is only a view: m_rowIds ties its rows to line ids and is refilled along with
// it. OK gathers the reference, direction, category and total into m_result, and
// RunCompositeAmount returns these with the lines. The record must be set before the dialog is
// shown, as its mode decides which controls are usable.
const wxColour kSelectedLine(192, 192, 192);

// One editor is shared by the whole program. As a local static it is built at the first call, so
// it exists whoever asks first; while it is empty, the real line dialog is used.
CompositeAmount::LineEditor& Editor()
{
    static CompositeAmount::LineEditor editor;
    return editor;
}

// The result is copied out before the dialog is destroyed, whichever button ended it, so check the
// returned code before using it.
int EditWithLineDialog(wxWindow* parent, BooksHost& books, const CompositeAmountItemDTX& record,
                       CompositeLineResult& result)
{
    CompositeAmountItem dialog(parent, wxGetTranslation("Composite Amount Item"), wxDefaultPosition,
                               wxSize(400, 300));
    dialog.SetRecord(record, books);
    const int ended = dialog.ShowModal();
    result = dialog.Result();
    return ended;
}

int RunLineEditor(wxWindow* parent, BooksHost* books, const CompositeAmountItemDTX& record,
                  CompositeLineResult& result)
{
    // An editor set through SetLineEditor takes over completely: no dialog is created and the
    // books are not passed to it.
    if (Editor())
        return Editor()(parent, record, result);
    // The dialog needs a reference, so absent books are replaced by an object without bases. It
    // lives until this function returns, which is after the modal dialog has ended.
    BooksOnBases none(nullptr, nullptr);
    return EditWithLineDialog(parent, books != nullptr ? *books : none, record, result);
}

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(CompositeAmount, PatternDialog);

wxBEGIN_EVENT_TABLE(CompositeAmount, PatternDialog)
    EVT_TEXT(CompositeAmount::ID_REFERENCE, CompositeAmount::OnReferenceText)
    EVT_RADIOBUTTON(CompositeAmount::ID_CREDIT, CompositeAmount::OnDirection)
    EVT_RADIOBUTTON(CompositeAmount::ID_DEBIT, CompositeAmount::OnDirection)
    EVT_BUTTON(CompositeAmount::ID_ADD_AMOUNT, CompositeAmount::OnAddAmount)
    EVT_GRID_CELL_LEFT_CLICK(CompositeAmount::OnLineClick)
    EVT_GRID_CELL_RIGHT_CLICK(CompositeAmount::OnLineRightClick)
    EVT_BUTTON(CompositeAmount::ID_OK, CompositeAmount::OnOk)
    EVT_BUTTON(CompositeAmount::ID_CANCEL, PatternDialog::OnCancelEnd)
wxEND_EVENT_TABLE()

CompositeAmount::LineEditor CompositeAmount::SetLineEditor(LineEditor editor)
{
    // Returned so that the caller can put it back later; setting an empty editor brings the line
    // dialog back.
    LineEditor previous = Editor();
    Editor() = std::move(editor);
    return previous;
}

CompositeAmount::CompositeAmount(wxWindow* parent, const wxString& title)
{
    CreatePatternDialog(parent, ID_DIALOG, title, wxDefaultPosition, wxDefaultSize, PatternDialogStyle);
    // The two buttons carry the class's own ids, so wx is told which one confirms and which one
    // Escape presses.
    SetAffirmativeId(ID_OK);
    SetEscapeId(ID_CANCEL);
    CreateControls();
    FinishCreation();
}

// Builds the controls in the state of a new composite, with Add amount off until a reference and a
// direction are given. TransferDataToWindow then adapts them to the record's mode.
void CompositeAmount::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);

    auto* referenceRow = new wxBoxSizer(wxHORIZONTAL);
    referenceRow->Add(new wxStaticText(this, wxID_STATIC, _("Reference")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_referenceText = new wxTextCtrl(this, ID_REFERENCE, wxEmptyString, wxDefaultPosition, wxSize(300, -1));
    referenceRow->Add(m_referenceText, 0, wxALL, 5);
    // The reference has two controls: the field for typing and this label for one already fixed.
    // Which of them holds it is decided elsewhere by whether the field is shown, so hide the field
    // whenever the label takes over.
    m_referenceLabel = new wxStaticText(this, wxID_STATIC, wxEmptyString);
    m_referenceLabel->SetName("referenceShown");
    m_referenceLabel->Hide();
    referenceRow->Add(m_referenceLabel, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    top->Add(referenceRow, 0, wxALL, 5);

    auto* directionRow = new wxBoxSizer(wxHORIZONTAL);
    // GTK always ticks one button of a group: a hidden first one stands for "no direction yet".
    auto* none = new wxRadioButton(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    none->SetValue(true);
    none->Hide();
    m_creditButton = new wxRadioButton(this, ID_CREDIT, _("Credit"));
    m_debitButton = new wxRadioButton(this, ID_DEBIT, _("Debit"));
    directionRow->Add(m_creditButton, 0, wxALL, 5);
    directionRow->Add(m_debitButton, 0, wxALL, 5);
    top->Add(directionRow, 0, wxALL, 5);

    auto* totalRow = new wxBoxSizer(wxHORIZONTAL);
    totalRow->Add(new wxStaticText(this, wxID_STATIC, _("Total amount")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_totalText = new wxTextCtrl(this, ID_TOTAL, wxEmptyString, wxDefaultPosition, wxSize(100, -1),
                                 wxTE_READONLY | wxTE_CENTRE);
    // The lines' sum, typed nowhere: Tab passes it by, it stays readable.
    m_totalText->DisableFocusFromKeyboard();
    totalRow->Add(m_totalText, 0, wxALL, 5);
    top->Add(totalRow, 0, wxALL, 5);

    m_addButton = new wxButton(this, ID_ADD_AMOUNT, _("Add amount"));
    m_addButton->Enable(false);
    top->Add(m_addButton, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    m_grid = new wxGrid(this, ID_GRID, wxDefaultPosition, wxSize(760, 300),
                        wxSUNKEN_BORDER | wxHSCROLL | wxVSCROLL);
    m_grid->SetDefaultColSize(50);
    m_grid->SetDefaultRowSize(25);
    m_grid->SetColLabelSize(25);
    // The single starting row has no entry in m_rowIds, so a click on it would be ignored;
    // FillGrid removes it.
    m_grid->CreateGrid(1, ColumnCount, wxGrid::wxGridSelectRows);
    // The lines change through the line dialog only.
    m_grid->EnableEditing(false);
    LeaveGridByTab(m_grid);
    top->Add(m_grid, 1, wxALL | wxEXPAND, 5);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_okButton = new wxButton(this, ID_OK, _("&OK"));
    m_cancelButton = new wxButton(this, ID_CANCEL, _("Cancel"));
    m_decomposeButton = new wxButton(this, ID_DECOMPOSE, _("Decompose"));
    m_decomposeButton->Hide();
    buttons->Add(m_okButton, 0, wxALL, 5);
    buttons->Add(m_cancelButton, 0, wxALL, 5);
    buttons->Add(m_decomposeButton, 0, wxALL, 5);
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    // The base is asked when the pointer leaves the field, not at each keystroke. Someone using
    // only the keyboard may never cause this event, and AddAmount makes the check as well.
    m_referenceText->Bind(wxEVT_LEAVE_WINDOW, &CompositeAmount::OnReferenceLeave, this);
    // Return on a line opens it, as a click does.
    m_grid->Bind(wxEVT_KEY_DOWN, [this](wxKeyEvent& event) {
        const int key = event.GetKeyCode();
        if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && !event.HasAnyModifiers() &&
            m_grid->GetGridCursorRow() >= 0) {
            ClickLine(m_grid->GetGridCursorRow());
            return;
        }
        // Other keys, and Return with a modifier or without a current row, continue to the grid's
        // own handling.
        event.Skip();
    });
}

void CompositeAmount::ReportDatabaseError(const wxString& cause)
{
    ShowBaseFailure(wxGetTranslation("Database error. Nothing done"), cause, this);
}

bool CompositeAmount::TransferDataToWindow()
{
    if (m_record.font.IsOk()) {
        // The grid keeps separate fonts for its cells and labels, so these are set on their own.
        SetFontRecursively(this, m_record.font);
        m_grid->SetDefaultCellFont(m_record.font);
        m_grid->SetLabelFont(m_record.font);
    }
    m_grid->SetRowLabelSize(0);
    const wxString labels[ColumnCount] = {_("Date"),       _("Third party"), _("Instrument"), _("Amount"),
                                          _("Category"),   _("Note"),        " ",          "Nature",
                                          _("Card #"),     _("Gen Ledger #"), wxEmptyString};
    for (int column = 0; column < ColumnCount; ++column)
        m_grid->SetColLabelValue(column, labels[column]);
    // A width of 0 hides a column while its cells can still hold text, as with column 7, Nature.
    const int widths[ColumnCount] = {90, 160, 120, 90, 150, 150, 10, 0, 60, 80, 0};
    for (int column = 0; column < ColumnCount; ++column)
        m_grid->SetColSize(column, widths[column]);
    // No caller shows the card and ledger columns.
    m_grid->SetColSize(ColCard, 0);
    m_grid->SetColSize(ColLedger, 0);
    m_grid->SetDefaultCellAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);

    const CompositeMode mode = m_record.mode;
    // A new composite has no line, so OK waits for the first one from AddAmount. In display-only
    // mode OK is hidden and the Cancel button becomes the way out.
    if (mode == CompositeMode::New) {
        m_okButton->Enable(false);
    } else {
        if (mode == CompositeMode::DisplayOnly) {
            m_okButton->Hide();
            m_cancelButton->SetLabel(_("Finished"));
        } else {
            m_addButton->Enable(true);
        }
        // With an empty reference the field stays, so that one can be typed.
        if (!m_record.reference.empty()) {
            m_referenceLabel->SetLabel(m_record.reference);
            m_referenceText->Hide();
            m_referenceLabel->SetFont(m_referenceLabel->GetFont().Bold());
            // Its size was taken empty, with the record's font: the reference would not show.
            FitLabelToText(m_referenceLabel);
            m_referenceLabel->Show();
        }
        try {
            // Lines the caller already holds come before those in the base. OnOk marks its lines
            // as loaded, so a caller that hands them back sees its unsaved changes again instead
            // of the stored lines.
            if (m_record.lines != nullptr && m_record.lines->loaded)
                m_lines = *m_record.lines;
            else if (Base() != nullptr)
                m_lines = LoadCompositeLines(*Base(), m_record.table, m_record.reference, m_record.lists.termsDisplay,
                                             m_record.lists.termsEnglish);
        } catch (const std::exception& failure) {
            ReportDatabaseError(wxString::FromUTF8(failure.what()));
        } catch (const wxSQLite3Exception& baseError) {
            // wxSQLite3Exception does not derive from std::exception, hence a handler of its own.
            // After either failure the dialog still opens, and OK stays off if no line was read.
            ReportDatabaseError(DescribeBaseError(baseError));
        }
        if (m_record.category == wxGetTranslation("Grouped debits"))
            m_debitButton->SetValue(true);
        m_okButton->Enable(mode != CompositeMode::DisplayOnly && !m_lines.Empty());
    }
    // An explicit direction overrides the one taken from the category just above; any other value
    // leaves the buttons as they are. SetValue sends no event, so a new composite keeps Add amount
    // off until the reference is typed.
    if (m_record.debitCredit == "C")
        m_creditButton->SetValue(true);
    else if (m_record.debitCredit == "D")
        m_debitButton->SetValue(true);
    // Comes after the fonts and column widths are set, because filling the grid also measures its
    // texts.
    FillGrid();
    if (mode == CompositeMode::New)
        m_totalText->ChangeValue(wxEmptyString);
    else  // an entry with no amount yet shows no total, as its field showed nothing
        m_totalText->ChangeValue(m_lines.Empty() ? MoneyTextOrBlank(m_record.total, m_record.commaSeparator)
                                                 : TotalText());
    // Room for the largest total the lines may come to.
    wxArrayString totals;
    totals.Add(MoneyText(Money(kLargestAmountCents), m_record.commaSeparator));
    totals.Add(m_totalText->GetValue());
    FitFieldToTexts(m_totalText, totals);
    Layout();
    // The window is first sized to its contents and then centred; only then can it be checked
    // against the screen.
    GetSizer()->Fit(this);
    Centre(wxBOTH);
    KeepWithinWorkArea(this);
    return wxDialog::TransferDataToWindow();
}

// Rebuilds all rows so that row n shows the line whose id is m_rowIds[n]. After the second of
// three lines is deleted, rows 0 and 1 hold the ids of the first and third. Call it after each
// change to m_lines; it also drops the selection and the grey of a clicked row.
void CompositeAmount::FillGrid()
{
    if (m_grid->GetNumberRows() > 0)
        m_grid->DeleteRows(0, m_grid->GetNumberRows());
    m_rowIds.clear();
    for (const CompositeItem& item : m_lines.Items()) {
        const int row = m_grid->GetNumberRows();
        m_grid->AppendRows(1);
        m_rowIds.push_back(item.id);
        m_grid->SetCellValue(row, ColDate, item.day.Shown(kLineDateOrder));
        m_grid->SetCellValue(row, ColTier, item.tier);
        m_grid->SetCellValue(row, ColInstrument, item.instrument);
        m_grid->SetCellValue(row, ColAmount, MoneyText(item.amount, m_record.commaSeparator));
        m_grid->SetCellAlignment(row, ColAmount, wxALIGN_RIGHT, wxALIGN_CENTRE);
        m_grid->SetCellAlignment(row, ColTier, wxALIGN_LEFT, wxALIGN_CENTRE);
        m_grid->SetCellValue(row, ColCategory, item.categorie);
        m_grid->SetCellValue(row, ColNote, item.note);
        m_grid->SetCellValue(row, ColNature, item.nature);
        m_grid->SetCellValue(row, ColCard, item.cardNumber);
        m_grid->SetCellValue(row, ColLedger, item.ledgerNumber);
        m_grid->SetCellValue(row, ColOrdinal, item.ordinal);
    }
    m_selectedRow = -1;
    // Each text shown whole: past the screen's width the grid scrolls sideways.
    WidenGridColumnsToTexts(m_grid);
    FitGridWidthToColumns(m_grid, WidestWithinWorkArea(m_grid));
    m_grid->ForceRefresh();
}

// Call it after the grid may have widened. If the contents need 820 pixels and the window has 800,
// the width becomes 820 and the height stays; at 900 only the layout is redone.
void CompositeAmount::GrowToGrid()
{
    // Wider for a longer line, never narrower nor lower than the person made it.
    const wxSize needed = ClientToWindowSize(GetSizer()->GetMinSize());
    if (needed.x > GetSize().x) {
        SetSize(wxSize(needed.x, GetSize().y));
        KeepWithinWorkArea(this);
    }
    Layout();
}

// Updates the result and the field together so that they agree. Call it after m_lines has changed.
void CompositeAmount::ShowTotal()
{
    m_result.total = m_lines.Total();
    m_totalText->ChangeValue(TotalText());
}

wxString CompositeAmount::TotalText() const
{
    // Shown with the preference's mark, blank for none, as the entry dialog shows the total it takes.
    return MoneyTextOrBlank(m_lines.Total(), m_record.commaSeparator);
}

// Takes the reference from whichever control is in use and requires Credit or Debit. The hidden
// radio button counts as neither, so a typed reference alone leaves Add amount off.
void CompositeAmount::UpdateAddState()
{
    if (m_record.mode == CompositeMode::DisplayOnly)
        return;
    const bool reference = m_referenceText->IsShown() ? !m_referenceText->GetValue().empty()
                                                      : !m_referenceLabel->GetLabel().empty();
    m_addButton->Enable(reference && (m_creditButton->GetValue() || m_debitButton->GetValue()));
}

// A failed query is reported and then counts as "in use", so a reference that could not be checked
// is refused. Without a base, or with an empty reference, the answer is no.
bool CompositeAmount::ReferenceInUse(const wxString& reference)
{
    if (Base() == nullptr || reference.empty())
        return false;
    try {
        return IsReferenceInUse(*Base(), reference);
    } catch (const wxSQLite3Exception& baseError) {
        ReportDatabaseError(DescribeBaseError(baseError));
        return true;
    }
}

void CompositeAmount::OnReferenceText(wxCommandEvent&)
{
    m_result.changed = true;
    // Makes the next leave event ask the base. OnReferenceLeave clears it, so moving the pointer
    // across an unchanged field does not repeat the query or the message.
    m_referenceEdited = true;
    UpdateAddState();
}

void CompositeAmount::OnDirection(wxCommandEvent&)
{
    UpdateAddState();
}

void CompositeAmount::OnReferenceLeave(wxMouseEvent& event)
{
    event.Skip();
    if (m_record.mode != CompositeMode::New || !m_referenceEdited || m_referenceText->GetValue().empty())
        return;
    m_referenceEdited = false;
    if (ReferenceInUse(m_referenceText->GetValue())) {
        // A click on a direction can turn the button on again through UpdateAddState; AddAmount
        // repeats the check before it opens the line dialog.
        m_addButton->Enable(false);
        ShowMessage(wxGetTranslation("Reference already in use, please change."), this);
    }
}

// Sets what a new line and an existing one have in common. The editor gets m_lines for reading
// only, as this method is const; its changes come back through CompositeLineResult.
void CompositeAmount::PrepareLineRecord(CompositeAmountItemDTX& line) const
{
    line.lines = &m_lines;
    line.lists = m_record.lists;
    line.font = m_record.font;
    line.commaSeparator = m_record.commaSeparator;
    line.exerciseStartYear = m_record.exerciseStartYear;
    line.associationAccount = m_record.associationAccount;
    line.membershipCategory = m_record.membershipCategory;
    line.credit = m_creditButton->GetValue();
    line.title = wxGetTranslation("An element of a composite amount");
}

void CompositeAmount::OnAddAmount(wxCommandEvent&)
{
    AddAmount();
}

void CompositeAmount::AddAmount()
{
    if (m_record.mode == CompositeMode::DisplayOnly)
        return;
    if (m_record.mode == CompositeMode::New && m_referenceText->IsShown() && ReferenceInUse(m_referenceText->GetValue())) {
        ShowMessage(wxGetTranslation("Reference already in Use, please change"), this);
        return;
    }
    CompositeAmountItemDTX line;
    PrepareLineRecord(line);
    // Marks a line that has no grid row yet; ClickLine passes the real row instead.
    line.line.row = -1;
    // A new line starts on the entry's date.
    if (m_record.entryDate)
        line.line.day = *m_record.entryDate;
    CompositeLineResult done;
    if (RunLineEditor(this, m_books, line, done) != wxID_OK)
        return;
    // One accepted entry can bring several lines: with two in splitLines, the composite gains
    // three, the item itself coming last.
    for (const CompositeItem& half : done.splitLines)
        m_lines.Add(half);
    m_lines.Add(done.item);
    FillGrid();
    ShowTotal();
    m_result.changed = true;
    m_okButton->Enable(true);
    GrowToGrid();
}

void CompositeAmount::OnLineClick(wxGridEvent& event)
{
    ClickLine(event.GetRow());
}

// Serves both the mouse and the Return key. The row is turned into a line id before the editor
// opens, and the later change or removal uses that id. A row without an id is ignored.
void CompositeAmount::ClickLine(int row)
{
    if (m_record.mode == CompositeMode::DisplayOnly || row < 0 || static_cast<size_t>(row) >= m_rowIds.size())
        return;
    const long id = m_rowIds[row];
    const CompositeItem* found = m_lines.Find(id);
    if (found == nullptr)
        return;
    // found points into m_lines, which changes below; the copy keeps the old values at hand
    // whatever happens there.
    const CompositeItem item = *found;
    for (int column = 0; column < ColumnCount; ++column)
        m_grid->SetCellBackgroundColour(row, column, kSelectedLine);
    m_grid->ForceRefresh();
    m_selectedRow = row;

    CompositeAmountItemDTX line;
    PrepareLineRecord(line);
    line.line.row = row;
    line.line.day = item.day;
    line.line.thirdParty = item.tier;
    line.line.category = item.categorie;
    line.line.instrument = item.instrument;
    line.line.amount = item.amount;
    line.line.note = item.note;
    line.line.nature = item.nature;
    line.line.cardNumber = item.cardNumber;
    line.line.ledgerNumber = item.ledgerNumber;
    CompositeLineResult done;
    const int result = RunLineEditor(this, m_books, line, done);
    if (result == wxID_OK) {
        CompositeItem changed = done.item;
        // The editor is not given this value, so its result cannot carry it; without this copy the
        // change would lose it.
        changed.rapprochement = item.rapprochement;
        // The edited line keeps its id, and lines split off from it are added as new ones.
        m_lines.Modify(id, changed);
        for (const CompositeItem& half : done.splitLines)
            m_lines.Add(half);
        if (done.noteChanged)
            m_result.changed = true;
        FillGrid();
        ShowTotal();
        m_okButton->Enable(true);
    } else if (result == wxID_DELETE) {
        m_lines.Remove(id);
        m_result.changed = true;
        FillGrid();
        if (m_lines.Empty()) {
            // No line left: the composite itself goes, the caller deletes what was stored.
            m_result.total = Money();
            // MoneyText writes the zero out, where TotalText would leave the field blank.
            m_totalText->ChangeValue(MoneyText(m_result.total, m_record.commaSeparator));
            Refresh();
            ShowMessage(wxGetTranslation("The global amount of the transaction is now 0.00 - the transaction will "
                                         "be deleted"),
                        this);
            // The dialog ends with wxID_OK, as after a normal save, so this flag is how the caller
            // tells a deletion from a save. OnOk does not run here, so the reference and category
            // in the result are not filled in.
            m_result.deleted = true;
            EndModal(wxID_OK);
            return;
        }
        ShowTotal();
        m_okButton->Enable(true);
    } else {
        // Nothing was rebuilt, so the grey is taken off by hand; in the other branches FillGrid
        // replaces the coloured row.
        for (int column = 0; column < ColumnCount; ++column)
            m_grid->SetCellBackgroundColour(row, column, m_grid->GetDefaultCellBackgroundColour());
    }
    m_grid->ForceRefresh();
    GrowToGrid();
}

void CompositeAmount::OnLineRightClick(wxGridEvent& event)
{
    const int column = event.GetCol();
    if (column != ColCard && column != ColLedger)
        return;
    const wxString text = m_grid->GetCellValue(event.GetRow(), column);
    long number = 0;
    if (!text.empty() && !text.ToLong(&number)) {
        ShowMessage(wxGetTranslation("Digits only"), this);
        return;
    }
    if (m_record.mode != CompositeMode::DisplayOnly)
        m_okButton->Enable(true);
}

void CompositeAmount::OnOk(wxCommandEvent&)
{
    // A composite without a line is no composite.
    if (m_lines.Empty() || m_record.mode == CompositeMode::DisplayOnly)
        return;
    // A typed reference wins while the field is shown. For a composite opened on "R12" the field
    // is hidden, so the label supplies "R12".
    m_result.reference = m_referenceText->IsShown() && !m_referenceText->GetValue().empty()
                             ? m_referenceText->GetValue()
                             : m_referenceLabel->GetLabel();
    // False means Debit, and also that no direction was picked. It is set before the category,
    // which depends on it.
    m_result.credit = m_creditButton->GetValue();
    // The words are passed in translated, so the category comes back in the displayed language,
    // the form TransferDataToWindow compares with when the composite is opened again.
    GroupedWords words;
    words.grouped = wxGetTranslation("Grouped");
    words.groupedCredits = wxGetTranslation("Grouped credits");
    words.groupedDebits = wxGetTranslation("Grouped debits");
    m_result.category = GroupedCategory(m_lines, m_result.credit, words);
    m_result.total = m_lines.Total();
    // The caller keeps them: they were read, or started, in its entry.
    m_lines.loaded = true;
    EndModal(wxID_OK);
}

// Copies everything out before the dialog is destroyed, however it ended. After a cancel the lines
// still contain the abandoned edits, so the caller must look at end before using them, and at
// deleted when end is wxID_OK.
CompositeEdited RunCompositeAmount(wxWindow* parent, BooksHost& books, const CompositeAmountDTX& record)
{
    CompositeAmount dialog(parent, wxGetTranslation("Composite amount"));
    dialog.SetRecord(record, books);
    const int end = dialog.ShowModal();
    CompositeEdited edited = dialog.Result();
    edited.end = end;
    edited.lines = dialog.Lines();
    return edited;
}
