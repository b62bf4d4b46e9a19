// The share register dialog. Every write goes through the share register's logic; the grid shows
// what the general base holds.
#include "securities/GestionTitres.h"

#include <wx/button.h>
#include <wx/combobox.h>
#include <wx/gauge.h>
#include <wx/grid.h>
#include <wx/msgdlg.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/wxsqlite3.h>

#include "view/MessageBoxes.h"
#include "securities/GetShareQuote.h"
#include "securities/share_register.h"
#include "store/base_error.h"
#include "store/preferences.h"
#include "store/rename_propagation.h"
#include "view/GridSizing.h"
#include "view/ScreenMetrics.h"
#include "view/TypedCurrency.h"
#include "view/WorkAreaFit.h"
#include "view/KeysHandOver.h"

// Keeps the shares of the general base in step with a grid and a set of entry fields. Edits in the
// fields recheck whether Add or Modify may be pressed, and m_shareSelected, set by a click in the
// grid, decides which of the two. Add takes a copy of the fields, starts a quote fetch and arms a
// one-shot timer; OnQuotesFetched stores the answer, and a later tick inserts the share or reports
// why not. Modify and Delete write directly and then adjust the affected grid rows. Each
// successful write of a share sets m_sharesChanged, and StopValidation ends the fetch and the
// timer together.
wxIMPLEMENT_DYNAMIC_CLASS(GestionTitresDTX, wxObject);

wxIMPLEMENT_DYNAMIC_CLASS(GestionTitres, PatternDialog);

wxBEGIN_EVENT_TABLE(GestionTitres, PatternDialog)
    EVT_GRID_CELL_LEFT_CLICK(GestionTitres::OnGridCellClick)
    EVT_TEXT(GestionTitres::ID_NAME, GestionTitres::OnFieldText)
    EVT_TEXT(GestionTitres::ID_ISIN, GestionTitres::OnFieldText)
    EVT_TEXT(GestionTitres::ID_EXCHANGE_CODE, GestionTitres::OnFieldText)
    EVT_TEXT(GestionTitres::ID_EXCHANGE, GestionTitres::OnExchangeText)
    EVT_TEXT_ENTER(GestionTitres::ID_EXCHANGE, GestionTitres::OnExchangeEnter)
    EVT_TEXT(GestionTitres::ID_CURRENCY, GestionTitres::OnCurrencyText)
    EVT_BUTTON(GestionTitres::ID_ADD, GestionTitres::OnAdd)
    EVT_BUTTON(GestionTitres::ID_MODIFY, GestionTitres::OnModify)
    EVT_BUTTON(GestionTitres::ID_DELETE, GestionTitres::OnDelete)
    EVT_BUTTON(GestionTitres::ID_FINISHED, GestionTitres::OnFinished)
    EVT_TIMER(GestionTitres::ID_VALIDATION_TIMER, GestionTitres::OnValidationTimer)
wxEND_EVENT_TABLE()

GestionTitres::GestionTitres()
{
    // Both constructors run Init, so the timer and the fetch handler are connected even when
    // Create is called later on its own.
    Init();
}

GestionTitres::GestionTitres(wxWindow* parent, const wxString& title)
{
    Init();
    Create(parent, title);
}

GestionTitres::~GestionTitres()
{
    StopValidation();
}

void GestionTitres::Init()
{
    // The owner and id must match the EVT_TIMER entry of the table, or the ticks would never reach
    // OnValidationTimer.
    m_timer.SetOwner(this, ID_VALIDATION_TIMER);
    Bind(EVT_SHARE_QUOTES_FETCHED, &GestionTitres::OnQuotesFetched, this);
}

bool GestionTitres::Create(wxWindow* parent, const wxString& title)
{
    // Finished takes the role of OK. wxDialog also falls back to the affirmative button for Escape
    // when a dialog has no Cancel button.
    SetAffirmativeId(ID_FINISHED);
    if (!CreatePatternDialog(parent, ID_GESTION_TITRES, title, wxDefaultPosition, wxDefaultSize,
                             PatternDialogStyle))
        return false;
    // The controls must exist before OpenOn, which is given the name field.
    CreateControls();
    // Not the grid, GTK's first control, where Return would not reach Finished: the name field.
    OpenOn(m_name);
    FinishCreation();
    return true;
}

void GestionTitres::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);

    m_grid = new wxGrid(this, ID_GRID, wxDefaultPosition, wxSize(640, 250), wxHSCROLL | wxVSCROLL | wxSUNKEN_BORDER);
    m_grid->SetDefaultColSize(50);
    m_grid->SetDefaultRowSize(25);
    m_grid->SetColLabelSize(25);
    // The five columns are name, exchange, ISIN code, exchange code and currency, in that order.
    // FillSharesGrid, OnGridCellClick and OnModify all use these positions as plain numbers, so
    // they must change together. The one starting row is removed by the first fill.
    m_grid->CreateGrid(1, 5, wxGrid::wxGridSelectCells);
    m_grid->EnableEditing(false);
    LeaveGridByTab(m_grid);
    column->Add(m_grid, 1, wxEXPAND | wxALL, 5);

    m_hint = new wxStaticText(this, wxID_STATIC,
                              _("Euronext: use Isin") + "\n" +
                                  _("Other exchanges: look the share's name up on the general quote site for its code"));
    m_hint->SetFont(ScreenMetrics::FaceFont("Tahoma", 10, wxFONTWEIGHT_BOLD));
    m_hint->SetForegroundColour(*wxBLACK);
    column->Add(m_hint, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* addBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Add"));
    column->Add(addBox, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* fields = new wxFlexGridSizer(2, 5, 5);
    addBox->Add(fields, 0, wxALL, 5);
    // The sizer has two columns and fills them in the order of the calls, so each label must be
    // added just before its control. The label is returned so that the two which come and go with
    // their fields can be kept.
    auto label = [&](const wxString& text) {
        auto* shown = new wxStaticText(addBox->GetStaticBox(), wxID_STATIC, text);
        fields->Add(shown, 0, wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL);
        return shown;
    };
    wxWindow* box = addBox->GetStaticBox();
    label(_("Share name"));
    m_name = new wxTextCtrl(box, ID_NAME, wxEmptyString, wxDefaultPosition, wxSize(200, -1), wxTE_CENTRE);
    fields->Add(m_name, 0, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL);
    label(_("Exchange"));
    m_exchange = new wxComboBox(box, ID_EXCHANGE, wxEmptyString, wxDefaultPosition, wxSize(200, -1), 0, nullptr,
                                wxCB_DROPDOWN | wxTE_PROCESS_ENTER);
    fields->Add(m_exchange, 0, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL);
    m_isinLabel = label(_("ISIN code"));
    m_isin = new wxTextCtrl(box, ID_ISIN, wxEmptyString, wxDefaultPosition, wxSize(200, -1), wxTE_CENTRE);
    fields->Add(m_isin, 0, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL);
    m_codeLabel = label(_("Code on exchange (XYZ:US for example)"));
    m_code = new wxTextCtrl(box, ID_EXCHANGE_CODE, wxEmptyString, wxDefaultPosition, wxSize(200, -1));
    fields->Add(m_code, 0, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL);
    label(_("Currency"));
    m_currency = new wxComboBox(box, ID_CURRENCY, wxEmptyString, wxDefaultPosition, wxSize(200, -1), 0, nullptr,
                                wxCB_DROPDOWN | wxCB_SORT);
    fields->Add(m_currency, 0, wxALIGN_LEFT | wxALIGN_CENTER_VERTICAL);
    // Both code pairs start hidden; ShowCodeFields later shows exactly one of them.
    m_isinLabel->Hide();
    m_isin->Hide();
    m_codeLabel->Hide();
    m_code->Hide();

    auto* validationBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Validation"));
    column->Add(validationBox, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_gauge = new wxGauge(validationBox->GetStaticBox(), ID_GAUGE, 200, wxDefaultPosition, wxSize(300, 10),
                          wxGA_HORIZONTAL);
    validationBox->Add(m_gauge, 0, wxALL, 5);

    auto* actions = new wxBoxSizer(wxHORIZONTAL);
    column->Add(actions, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_add = new wxButton(this, ID_ADD, _("Add"));
    m_add->Enable(false);
    actions->Add(m_add, 0, wxALL, 5);
    m_modify = new wxButton(this, ID_MODIFY, _("Modify"));
    m_modify->Enable(false);
    actions->Add(m_modify, 0, wxALL, 5);
    m_delete = new wxButton(this, ID_DELETE, _("Delete"));
    m_delete->Enable(false);
    actions->Add(m_delete, 0, wxALL, 5);
    m_finished = new wxButton(this, ID_FINISHED, _("Finished"));
    actions->Add(m_finished, 0, wxALL, 5);
}

bool GestionTitres::TransferDataToWindow()
{
    if (m_record.font.IsOk())
        SetFontRecursively(this, m_record.font);
    m_currency->Clear();
    if (m_record.currencies)
        m_currency->Append(*m_record.currencies);
    m_exchange->Clear();
    // Holds the first read failure only. The exchanges are read before the shares, so their cause
    // wins if both fail.
    wxString readFailure;
    if (GeneralBase()) {
        try {
            m_exchange->Append(ReadExchangeNames(*GeneralBase()));
        } catch (const wxSQLite3Exception& e) {
            readFailure = DescribeBaseError(e);
        }
    }
    m_grid->SetRowLabelSize(0);
    m_grid->SetCellHighlightPenWidth(0);
    m_grid->SetCellHighlightROPenWidth(0);
    const wxString labels[] = {_("Name"), _("Exchange"), _("ISIN code"), _("Exchange code"), _("Currency")};
    const int widths[] = {200, 110, 130, 110, 70};
    for (int i = 0; i < 5; ++i) {
        m_grid->SetColLabelValue(i, labels[i]);
        m_grid->SetColSize(i, widths[i]);
    }
    m_grid->SetColLabelAlignment(wxALIGN_CENTRE, wxALIGN_CENTRE);
    if (m_record.font.IsOk()) {
        m_grid->SetLabelFont(m_record.font);
        m_grid->SetDefaultCellFont(m_record.font);
    }
    // The labels, column widths and fonts are set before the fill, because the fill widens the
    // columns to their texts and then fits the grid to the columns.
    const wxString gridFailure = FillSharesGrid();
    if (readFailure.empty())
        readFailure = gridFailure;
    // The limit counts timer ticks, not time. With the default pause of 300 ms, 200 ticks give the
    // quote site about 60 seconds before the validation is given up. The gauge has the same range,
    // so a full bar means the time is over.
    m_tryLimit = 200;
    m_gauge->SetRange(m_tryLimit);
    m_gauge->SetValue(0);
    // Room for the fields of either kind of exchange, so that choosing one never resizes the window
    // under the pointer.
    wxSize room;
    // Each layout is really shown in turn and measured, and IncTo keeps the larger width and the
    // larger height seen so far. The call after the loop puts back the fields that suit the
    // current exchange.
    for (const bool euronext : {true, false}) {
        ShowCodeFields(euronext);
        room.IncTo(GetSizer()->GetMinSize());
    }
    ShowCodeFields(m_exchange->GetValue() == "Euronext");
    SetMinClientSize(room);
    Fit();
    Layout();
    KeepWithinWorkArea(this);
    // One message for the lists left unread: a held base fails them all alike.
    if (!readFailure.empty())
        ShowBaseFailure(_("Database error: the list could not be read"), readFailure, this);
    return wxWindow::TransferDataToWindow();
}

void GestionTitres::ColourRow(int row)
{
    // Rows are counted from 0, so rows 1, 3, 5 take the odd colour. The colour belongs to the
    // position and not to the share, which is why rows that move have to be coloured again.
    const wxColour& colour = row % 2 ? m_record.oddRowColour : m_record.evenRowColour;
    for (int col = 0; col < m_grid->GetNumberCols(); ++col)
        m_grid->SetCellBackgroundColour(row, col, colour);
}

wxString GestionTitres::FillSharesGrid()
{
    // The old rows go first, so without a base, or after a failed read, the grid is left empty
    // instead of showing outdated shares.
    if (m_grid->GetNumberRows() > 0)
        m_grid->DeleteRows(0, m_grid->GetNumberRows());
    if (!GeneralBase())
        return wxString();
    std::vector<ShareRow> shares;
    try {
        shares = ReadShareRows(*GeneralBase());
    } catch (const wxSQLite3Exception& baseError) {
        // The cause is returned, not shown, so that each caller can choose its moment: the opening
        // merges it with the failure of the exchanges, while an add reports it at once.
        return DescribeBaseError(baseError);
    }
    for (const ShareRow& share : shares) {
        m_grid->AppendRows(1);
        const int row = m_grid->GetNumberRows() - 1;
        m_grid->SetCellValue(row, 0, share.name);
        m_grid->SetCellValue(row, 1, share.exchange);
        m_grid->SetCellValue(row, 2, share.isinCode);
        m_grid->SetCellValue(row, 3, share.exchangeCode);
        m_grid->SetCellValue(row, 4, share.currency);
        ColourRow(row);
    }
    WidenGridColumnsToTexts(m_grid);
    FitGridWidthToColumns(m_grid, WidestWithinWorkArea(m_grid));
    return wxString();
}

wxArrayString GestionTitres::GridNames() const
{
    // The names come from the grid and not from a new read of the base, so the duplicate check in
    // OnAdd is made against what is displayed.
    wxArrayString names;
    for (int row = 0; row < m_grid->GetNumberRows(); ++row)
        names.Add(m_grid->GetCellValue(row, 0));
    return names;
}

wxArrayString GestionTitres::ExerciseFiles() const
{
    // Without a file list there is nothing to select from, and the result is an empty array.
    if (!m_record.baseFiles)
        return wxArrayString();
    const wxString word = m_record.baseWord.empty() ? wxGetTranslation("Ravelund") : m_record.baseWord;
    return ExerciseBaseFiles(*m_record.baseFiles, word);
}

void GestionTitres::UpdateAddModifyButtons()
{
    ShareEntry entry;
    entry.name = m_name->GetValue();
    entry.exchange = m_exchange->GetValue();
    entry.isinCode = m_isin->GetValue();
    entry.currency = m_currency->GetValue();
    entry.isinShown = m_isin->IsShown();
    entry.exchangeShown = m_exchange->IsShown();
    const bool complete = ShareEntryComplete(entry);
    // Add and Modify exclude each other: with a share selected only Modify can be enabled,
    // otherwise only Add. Whoever changes m_shareSelected must also bring the buttons up to date,
    // by calling this method or by setting them directly.
    if (m_shareSelected) {
        DisableKeepingKeys(m_add);
        EnableKeepingKeys(m_modify, complete);
    } else {
        DisableKeepingKeys(m_modify);
        // One validation at a time: a second one would share the first one's share and results.
        EnableKeepingKeys(m_add, complete && !m_validating);
    }
}

void GestionTitres::OnFieldText(wxCommandEvent&)
{
    UpdateAddModifyButtons();
}

void GestionTitres::ShowCodeFields(bool euronext)
{
    m_isinLabel->Show(euronext);
    m_isin->Show(euronext);
    m_codeLabel->Show(!euronext);
    m_code->Show(!euronext);
}

void GestionTitres::OnExchangeText(wxCommandEvent&)
{
    // The comparison is exact and runs at each change of the text. While the name is being typed,
    // "Euronex" still shows the exchange code fields, and the last letter swaps them for the ISIN
    // field.
    ShowCodeFields(m_exchange->GetValue() == "Euronext");
    // The window keeps its size: it was made with room for either.
    Layout();
    UpdateAddModifyButtons();
}

void GestionTitres::OnExchangeEnter(wxCommandEvent&)
{
    const wxString text = m_exchange->GetValue();
    // Return in an empty box adds no nameless exchange.
    if (GeneralBase() && !text.empty()) {
        // The names already in the box are passed along. Three outcomes are told apart below:
        // already known, failed, and otherwise added.
        const ReferenceResult added = AddExchange(*GeneralBase(), text, m_exchange->GetStrings());
        if (added.outcome == ReferenceAdd::Known) {
            // A name already listed is simply chosen, as a pick from the list would.
            const int index = m_exchange->FindString(text, true);
            if (index != wxNOT_FOUND)
                m_exchange->SetSelection(index);
        } else if (added.outcome == ReferenceAdd::Failed) {
            ShowBaseFailure(wxGetTranslation("Update failed"), added.failure, this);
        } else {
            // The list is replaced only once read again: a failed read keeps what was shown.
            try {
                const wxArrayString exchanges = ReadExchangeNames(*GeneralBase());
                m_exchange->Clear();
                m_exchange->Append(exchanges);
            } catch (const wxSQLite3Exception& e) {
                ShowBaseFailure(_("Database error: the list could not be read"), e, this);
            }
            // The box is emptied whether or not the list could be read again, so the new exchange
            // still has to be picked from the list for a share to use it.
            m_exchange->SetValue(wxEmptyString);
        }
    }
    UpdateAddModifyButtons();
}

void GestionTitres::OnCurrencyText(wxCommandEvent&)
{
    const wxString text = m_currency->GetValue();
    // A new currency is written as soon as a third character is typed, without Return. Typing
    // "USD" does nothing at "U" and "US"; at "USD" the list is searched through
    // ChooseTypedCurrency, and the base is written only if that finds nothing. The order of the
    // tests matters: the search runs last, once there is a base, no selection and a text of the
    // right length.
    if (GeneralBase() && m_currency->GetSelection() == wxNOT_FOUND && text.length() == 3 &&
        ChooseTypedCurrency(m_currency) == wxNOT_FOUND) {
        const ReferenceResult added = AddCurrency(*GeneralBase(), text, m_currency->GetStrings());
        if (added.outcome == ReferenceAdd::Failed) {
            ShowBaseFailure(wxGetTranslation("Update failed"), added.failure, this);
        } else {
            // Added, or held by the base though not listed yet: the list is read again.
            try {
                // The codes are read into a local array before the box is cleared, so a failed
                // read leaves the old list in place.
                const wxArrayString codes = ReadCurrencyCodes(*GeneralBase());
                m_currency->Clear();
                m_currency->Append(codes);
            } catch (const wxSQLite3Exception& e) {
                ShowBaseFailure(_("Database error: the list could not be read"), e, this);
            }
            if (added.outcome == ReferenceAdd::Added) {
                // Emptying the box sends another text event and comes back into this handler,
                // where the length test stops an empty text from being added.
                m_currency->SetValue(wxEmptyString);
                m_currency->SetSelection(wxNOT_FOUND);
            } else {
                // ChangeValue sends no text event, so putting the typed code back after the list
                // was cleared does not start this handler over again.
                m_currency->ChangeValue(text);
                ChooseTypedCurrency(m_currency);
            }
        }
    }
    UpdateAddModifyButtons();
}

void GestionTitres::OnGridCellClick(wxGridEvent& event)
{
    // Consumed: the grid's own cursor and selection stay where they are.
    const int row = event.GetRow();
    if (row < 0 || row >= m_grid->GetNumberRows())
        return;
    // The row is remembered by its index. OnModify and OnDelete use it later to read the stored
    // name, so it must follow any removal of rows.
    m_selectedRow = row;
    m_name->SetValue(m_grid->GetCellValue(row, 0));
    m_isin->SetValue(m_grid->GetCellValue(row, 2));
    m_code->SetValue(m_grid->GetCellValue(row, 3));
    // ChangeValue is silent, unlike the SetValue calls above. Displaying a stored currency must
    // not run OnCurrencyText, which can write a new currency to the base.
    m_currency->ChangeValue(m_grid->GetCellValue(row, 4));
    m_exchange->ChangeValue(m_grid->GetCellValue(row, 1));
    // Cleared before the lookup, so that a failed read cannot leave the rowid of the share clicked
    // before, which OnModify would then pass on.
    m_selectedRowid.clear();
    if (GeneralBase()) {
        try {
            m_selectedRowid = ShareRowid(*GeneralBase(), m_name->GetValue());
        } catch (const wxSQLite3Exception& e) {
            // Without its row the share cannot be modified: said now, with the cause.
            ShowBaseFailure(_("Database error: the list could not be read"), e, this);
        }
    }
    // From here on, edits in the fields concern this share, and UpdateAddModifyButtons works on
    // Modify instead of Add.
    m_shareSelected = true;
    m_delete->Enable(true);
    // Needed even though a share is now selected: the SetValue calls above sent text events while
    // the flag could still be false, and these may just have enabled Add.
    m_add->Enable(false);
}

void GestionTitres::OnAdd(wxCommandEvent&)
{
    if (m_validating || !GeneralBase())
        return;
    // The name is put in capitals before the duplicate check, so the form that is compared is also
    // the form that is stored.
    const wxString name = m_name->GetValue().Upper();
    if (ShareNameListed(GridNames(), name)) {
        ShowMessage(_("Share already in base"), this);
        return;
    }
    // The validation works on a copy of the fields. The user can go on typing or click another
    // share while the site is being asked, and the share inserted is still the one that was
    // checked.
    m_validation = ShareQuoteInputs();
    m_validation.names.Add(name);
    m_validation.exchanges.Add(m_exchange->GetValue());
    m_validation.isinCodes.Add(m_isin->GetValue().Upper());
    m_validation.exchangeCodes.Add(m_code->GetValue());
    m_validationCurrency = m_currency->GetValue();
    m_validationQuote.clear();
    m_message.clear();
    m_done = false;
    // Set before the fetch starts, because OnQuotesFetched ignores any answer that arrives while
    // no validation is running. The earlier answer is cleared above for the same reason: the first
    // tick must not find an old result.
    m_validating = true;
    DisableKeepingKeys(m_add);

    GetShareQuote* fetch = new GetShareQuote(this, _("Share quotes"), wxSize(400, 300));
    // m_fetch is a weak reference, which becomes null by itself when the fetch window is
    // destroyed. StopValidation therefore tests it before cancelling.
    m_fetch = fetch;
    fetch->Start(m_validation, true);

    m_tries = 0;
    m_gauge->SetRange(m_tryLimit);
    m_gauge->SetValue(2);
    // The timer fires once and is armed again by each tick that has to go on waiting, so no ticks
    // run on after a result or a timeout.
    m_timer.StartOnce(m_record.validationPauseMs);
}

void GestionTitres::OnQuotesFetched(WebFetchEvent& event)
{
    // An answer that comes after a timeout or after the dialog was ended is dropped.
    if (!m_validating)
        return;
    // The answer is only stored here; the next timer tick acts on it. The insert and the messages
    // thus stay in one place, OnValidationTimer.
    m_done = true;
    // One share was asked for, so its result is entry 0. An event without a result, or with an
    // empty list, gives an empty text, which counts as not found.
    m_validationQuote = event.found && !event.quotes.empty() ? event.quotes[0] : wxString();
    m_message = event.message;
}

void GestionTitres::StopValidation()
{
    // May be called at any moment and more than once: stopping an idle timer changes nothing, and
    // the fetch is cancelled only if it still exists. The ticks, the destructor and EndModal all
    // rely on that.
    m_timer.Stop();
    if (m_fetch)
        m_fetch->Cancel();
    m_fetch = nullptr;
    m_validating = false;
}

void GestionTitres::OnValidationTimer(wxTimerEvent&)
{
    if (!m_validating)
        return;
    if (m_done) {
        // The validation is ended before anything is written or shown. A message box runs its own
        // event loop, and neither a tick nor a late answer should find the validation still open
        // during it. The stored quote and message survive this call and are used below.
        StopValidation();
        // The quote text serves as a marker here: the share is inserted on this exact word, and
        // any other text, the empty one included, takes the branch that shows the message.
        if (m_validationQuote == "FOUND") {
            ShareRow row;
            row.name = m_validation.names[0];
            row.isinCode = m_validation.isinCodes[0];
            row.exchangeCode = m_validation.exchangeCodes[0];
            row.currency = m_validationCurrency;
            row.exchange = m_validation.exchanges[0];
            const ShareResult inserted = InsertShare(*GeneralBase(), row);
            if (inserted.outcome == ShareWrite::Done) {
                m_sharesChanged = true;
                // The whole grid is read again, so the new share appears where the base's own
                // order puts it. A failure here does not undo the insert, and m_sharesChanged is
                // already set.
                const wxString failure = FillSharesGrid();
                if (!failure.empty())
                    ShowBaseFailure(_("Database error: the list could not be read"), failure, this);
                Fit();
                Layout();
                // The fields are emptied after a successful insert only; after a failed one they
                // keep their contents for another attempt.
                m_name->SetValue(wxEmptyString);
                m_isin->SetValue(wxEmptyString);
                m_code->SetValue(wxEmptyString);
                m_exchange->SetValue(wxEmptyString);
                m_currency->SetValue(wxEmptyString);
                m_gauge->SetValue(0);
                ShowMessage(_("Added"), this);
            } else {
                ShowBaseFailure(_("Shares base error"), inserted.failure, this);
            }
            DisableKeepingKeys(m_add);
        } else {
            // An empty message shows no box. The fields keep what was typed, and since
            // m_validating is false again, the update below can enable Add for a new try.
            if (!m_message.empty())
                ShowMessage(m_message, this);
            UpdateAddModifyButtons();
        }
        return;
    }
    ++m_tries;
    // The count starts at 0 and is raised before the test, so with a limit of 200 the first 199
    // ticks without an answer wait on and the 200th gives up. An answer already stored by then is
    // handled above and wins over the timeout.
    if (m_tries >= m_tryLimit) {
        StopValidation();
        ShowMessage(_("No response from share quotes website.\nPlease try again later."), this);
        UpdateAddModifyButtons();
        return;
    }
    m_gauge->SetValue(m_tries);
    m_timer.StartOnce(m_record.validationPauseMs);
}

void GestionTitres::OnModify(wxCommandEvent&)
{
    // The index is checked against the present number of rows, since -1 means that no row was
    // chosen.
    if (!GeneralBase() || m_selectedRow < 0 || m_selectedRow >= m_grid->GetNumberRows())
        return;
    ShareRow row;
    row.name = m_name->GetValue();
    row.isinCode = m_isin->GetValue();
    row.exchangeCode = m_code->GetValue();
    row.currency = m_currency->GetValue();
    row.exchange = m_exchange->GetValue();
    // The old name comes from the grid, because the name field may already hold the new one.
    // ModifyShare receives both, together with the annual base and the exercise files.
    const wxString oldName = m_grid->GetCellValue(m_selectedRow, 0);
    const ShareResult written = ModifyShare(*GeneralBase(), AnnualBase(), ExerciseFiles(),
                                            m_selectedRowid, oldName, row);
    // On a taken name, as on a failure below, the fields and the selection stay as they are, so
    // the user can correct the entry and press Modify again.
    if (written.outcome == ShareWrite::NameTaken) {
        ShowMessage(_("Share already in base"), this);
        return;
    }
    if (written.outcome != ShareWrite::Done) {
        ShowBaseFailure(wxGetTranslation("Update failed"), written.failure, this);
        return;
    }
    m_sharesChanged = true;
    // The row is rewritten in place instead of reading the whole grid again, so it keeps its
    // position and m_selectedRow still points to it.
    m_grid->SetCellValue(m_selectedRow, 0, row.name);
    m_grid->SetCellValue(m_selectedRow, 2, row.isinCode);
    m_grid->SetCellValue(m_selectedRow, 3, row.exchangeCode);
    m_grid->SetCellValue(m_selectedRow, 4, row.currency);
    m_grid->SetCellValue(m_selectedRow, 1, row.exchange);
    m_name->SetValue(wxEmptyString);
    m_isin->SetValue(wxEmptyString);
    m_code->SetValue(wxEmptyString);
    m_currency->SetValue(wxEmptyString);
    m_exchange->SetValue(wxEmptyString);
    // Reset after the fields are emptied: the text events sent by the clearing then still see a
    // selected share and do not touch the state of Add beyond disabling it.
    m_shareSelected = false;
    DisableKeepingKeys(m_modify);
}

void GestionTitres::OnDelete(wxCommandEvent&)
{
    if (!GeneralBase() || m_selectedRow < 0 || m_selectedRow >= m_grid->GetNumberRows())
        return;
    // The name is taken from the grid and not from the field, which may have been edited since the
    // click. The share deleted is the one listed in the row.
    const wxString name = m_grid->GetCellValue(m_selectedRow, 0);
    const ShareUse use = FindShareUse(ExerciseFiles(), name);
    // If the exercise files could not be searched, it is unknown whether the share has
    // transactions, so nothing is deleted.
    if (use.failed) {
        ShowMessage(wxGetTranslation("Update failed"), this);
        DisableKeepingKeys(m_delete);
        return;
    }
    if (use.used) {
        wxString text = _("Share '*' cannot be deleted since the base contains transactions for it");
        text.Replace("*", name);
        ShowMessage(text, this);
        return;
    }
    wxString question = _("Please confirm the suppression of share '*'");
    question.Replace("*", name);
    if (AskQuestion(question, wxEmptyString, wxYES_NO, this) == wxYES) {
        if (const ShareResult deleted = DeleteShare(*GeneralBase(), name); deleted.outcome != ShareWrite::Done) {
            ShowBaseFailure(wxGetTranslation("Update failed"), deleted.failure, this);
        } else {
            m_sharesChanged = true;
            m_grid->DeleteRows(m_selectedRow, 1);
            Fit();
            Layout();
            m_name->SetValue(wxEmptyString);
            m_isin->SetValue(wxEmptyString);
            // The rows below the deleted one move up and change parity. If row 2 is deleted, the
            // former row 3 becomes row 2 and must go from the odd colour to the even one; the rows
            // above keep theirs.
            for (int row = m_selectedRow; row < m_grid->GetNumberRows(); ++row)
                ColourRow(row);
            // The deleted share can no longer be modified.
            m_shareSelected = false;
            // The index now belongs to the next share, or to no row at all, so it is reset before
            // another action can use it.
            m_selectedRow = -1;
            m_selectedRowid.clear();
            UpdateAddModifyButtons();
        }
    }
    // Reached after a refusal, a failure or a deletion alike. A new click in the grid is needed
    // before Delete can be pressed again.
    DisableKeepingKeys(m_delete);
}

void GestionTitres::OnFinished(wxCommandEvent&)
{
    EndModal(wxID_OK);
}

void GestionTitres::EndModal(int code)
{
    // Stopped before the modal loop ends, so that no tick inserts a share or opens a message once
    // the dialog is closing.
    StopValidation();
    PatternDialog::EndModal(code);
}
