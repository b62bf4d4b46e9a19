// The transaction entry dialog: its record, its creation and its set-up in two stages, the second once shown.
#include "entry/MouvementCC.h"

#include <climits>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/calctrl.h>
#include <wx/checkbox.h>
#include <wx/display.h>
#include <wx/gbsizer.h>
#include <wx/generic/calctrlg.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/wxsqlite3.h>

#include "store/program_clock.h"
#include "store/transfer_pair.h"
#include "view/AccountsPictures.h"
#include "view/LabelSizing.h"
#include "view/MessageBoxes.h"
#include "entry/entry_dialog_rules.h"
#include "entry/entry_setup.h"
#include "entry/entry_update.h"
#include "view/CategoriesRecord.h"
#include "view/CategoryTree.h"
#include "view/FeatureWindows.h"
#include "store/account_types.h"
#include "store/money_rows.h"
#include "store/text_dates.h"
#include "view/WorkAreaFit.h"

// Prepares the entry dialog for a new or an existing transaction. SetRecord copies the input into
// m_input and starts m_result, the working row that Result() later hands back.
// TransferDataToWindow does the first stage before the dialog appears: bases, visible fields,
// calendar range and sizes. It then starts a one-shot timer, and OnTimer does the second stage:
// position, lists, category tree, the snapshot in m_opened and the texts of an edited row.
// SetRecord has to come before the dialog is shown, because the first stage dereferences the host,
// and m_setUpDone is set once the second stage has got through.
wxIMPLEMENT_DYNAMIC_CLASS(MouvementCCDTX, wxObject);

wxIMPLEMENT_DYNAMIC_CLASS(MouvementCC, PatternDialog);

// These are defined here as static objects, so code running during the start-up of other source
// files cannot count on them being built.
const wxColour MouvementCC::kRefusedDate(255, 0, 0);
const wxColour MouvementCC::kReadOnlyGrey(226, 226, 226);

wxBEGIN_EVENT_TABLE(MouvementCC, PatternDialog)
    EVT_CALENDAR(MouvementCC::ID_CALENDAR, MouvementCC::OnCalendarDoubleClick)
    EVT_CALENDAR_DAY(MouvementCC::ID_CALENDAR, MouvementCC::OnCalendarDayChanged)
    EVT_CALENDAR_MONTH(MouvementCC::ID_CALENDAR, MouvementCC::OnCalendarMonthChanged)
    EVT_CALENDAR_YEAR(MouvementCC::ID_CALENDAR, MouvementCC::OnCalendarMonthChanged)
    EVT_TEXT(MouvementCC::ID_DATE_TEXT, MouvementCC::OnDateText)
    EVT_BUTTON(MouvementCC::ID_TRANSFER_BUTTON, MouvementCC::OnTransferButton)
    EVT_BUTTON(MouvementCC::ID_THIRD_PARTY_LETTER, MouvementCC::OnThirdPartyLetter)
    EVT_TEXT(MouvementCC::ID_THIRD_PARTY_TEXT, MouvementCC::OnThirdPartyText)
    EVT_LISTBOX(MouvementCC::ID_MOST_USED_LIST, MouvementCC::OnMostUsedSelected)
    EVT_TEXT(MouvementCC::ID_AMOUNT_TEXT, MouvementCC::OnAmountText)
    EVT_BUTTON(MouvementCC::ID_COMPOSITE_BUTTON, MouvementCC::OnCompositeAmount)
    EVT_CHECKBOX(MouvementCC::ID_STATEMENT_CHECK, MouvementCC::OnBankStatementCheck)
    EVT_TEXT(MouvementCC::ID_LEDGER_TEXT, MouvementCC::OnLedgerNumberText)
    EVT_TEXT(MouvementCC::ID_CARD_TEXT, MouvementCC::OnCardNumberText)
    EVT_TEXT(MouvementCC::ID_NOTE_TEXT, MouvementCC::OnNoteText)
    EVT_BUTTON(MouvementCC::ID_REPETITION_BUTTON, MouvementCC::OnRepetition)
    EVT_TEXT(MouvementCC::ID_INSTRUMENT_TEXT, MouvementCC::OnInstrumentText)
    EVT_LISTBOX(MouvementCC::ID_INSTRUMENT_LIST, MouvementCC::OnInstrumentSelected)
    EVT_BUTTON(MouvementCC::ID_CATEGORY_LETTER, MouvementCC::OnCategoryLetter)
    EVT_BUTTON(MouvementCC::ID_ADD_CATEGORY, MouvementCC::OnAddCategory)
    EVT_TEXT(MouvementCC::ID_CATEGORY_TEXT, MouvementCC::OnCategoryText)
    EVT_TREE_SEL_CHANGED(MouvementCC::ID_CATEGORY_TREE, MouvementCC::OnCategorySelected)
    EVT_TREE_ITEM_RIGHT_CLICK(MouvementCC::ID_CATEGORY_TREE, MouvementCC::OnCategoryRightClick)
    EVT_TEXT(MouvementCC::ID_BANK_TEXT, MouvementCC::OnBankText)
    EVT_LISTBOX(MouvementCC::ID_BANK_LIST, MouvementCC::OnBankSelected)
    EVT_BUTTON(wxID_OK, MouvementCC::OnOK)
    EVT_BUTTON(wxID_CANCEL, PatternDialog::OnCancelEnd)
    EVT_TIMER(MouvementCC::ID_TIMER, MouvementCC::OnTimer)
wxEND_EVENT_TABLE()

MouvementCC::MouvementCC()
{
    // Both constructors go through Init, so the timer has its owner whether the window is created
    // at once or later by Create.
    Init();
}

MouvementCC::MouvementCC(wxWindow* parent, const wxString& caption)
{
    Init();
    Create(parent, caption);
}

MouvementCC::~MouvementCC()
{
    // A timer still pending must not send its event to a dialog that is being destroyed.
    m_timer.Stop();
}

void MouvementCC::Init()
{
    // The owner and id route the timer's event to OnTimer through the event table.
    m_timer.SetOwner(this, ID_TIMER);
}

bool MouvementCC::Create(wxWindow* parent, const wxString& caption)
{
    // Nothing else is built if the window itself cannot be created, as the controls need it for a
    // parent.
    if (!CreatePatternDialog(parent, ID_DIALOG, caption, wxDefaultPosition, wxDefaultSize,
                             wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL))
        return false;
    CreateControls();
    if (const char* const* icon = FindAccountsPicture("ecb32.xpm"))
        SetIcon(wxIcon(icon));
    FinishCreation();
    return true;
}

void MouvementCC::SetRecord(const MouvementCCDTX& record, BooksHost& host)
{
    // The input is kept whole beside the working row, so later steps can still consult what was
    // handed in.
    m_input = record;
    m_host = &host;
    // The row as the dialog holds it from now on, written by its handlers and left as the result.
    m_result = EntryResult();
    m_result.ordinal = record.row.ordinal;
    m_result.instrument = record.row.instrument;
    m_result.thirdParty = record.row.thirdParty;
    m_result.debitCredit = record.row.debitCredit;
    m_result.amount = record.row.amount;
    m_result.category = record.row.category;
    m_result.note = record.row.note;
    m_result.statementMark = record.row.statementMark;
    m_result.ledgerNumber = record.row.ledgerNumber;
    // An edited row's dates are held as they read; a stored text that reads as none stands as it is.
    m_operationDate = m_input.row.operationDate;
    // An empty accounting date is not passed on, so the row keeps having none.
    if (!m_input.row.accountingDate.IsEmpty())
        SetAccountingDate(m_input.row.accountingDate);
}

EntryResult MouvementCC::Result() const
{
    // The operation date lives in m_operationDate while the dialog is open, so it is put into a
    // copy here; m_result.operationDate by itself is not the current value.
    EntryResult result = m_result;
    result.operationDate = m_operationDate.date;
    return result;
}

bool MouvementCC::TransferDataToWindow()
{
    Db = m_host->AnnualBase();
    GeneralDb = m_host->GeneralBase();
    m_modifying = !m_input.row.newMovement;

    if (m_input.look.reconcileShown) {
        // The statement-matching window takes the screen's right: the instrument, the category and
        // the bank go to a second row.
        for (int column = 4; column >= 3; --column) {
            // Column 4 goes to row 1, column 2, and column 3 to row 1, column 1, which leaves row
            // 1, column 0 for the instrument group. A cell with nothing in it is passed over.
            if (wxGBSizerItem* item = m_grid->FindItemAtPosition(wxGBPosition(0, column)))
                item->SetPos(wxGBPosition(1, column - 2));
        }
        // An element may belong to one sizer at a time, so the group leaves the amount column
        // before it joins the grid. Detach takes it out without destroying it.
        m_amountGroup->Detach(m_instrumentGroup);
        m_grid->Add(m_instrumentGroup, wxGBPosition(1, 0), wxGBSpan(1, 1), wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
        // The top row now holds the calendar, the list of names and the note, hence the sum of
        // their widths; the height allows for two rows as tall as the list.
        const int width = m_calendar->GetSize().x + m_mostUsedList->GetSize().x + m_noteText->GetSize().x;
        const int height = m_mostUsedList->GetSize().y;
        m_grid->SetMinSize(wxSize(width + 50, 2 * height + 50));
        SetMinSize(wxSize(width + 70, 2 * height + 70));
        Layout();
        Fit();
        Move(0, 0);
    }

    // Works on m_result.category, so it relies on SetRecord having filled the working row.
    m_compositeMode = IsCompositeCategory(m_result.category, wxGetTranslation("Grouped"));
    SetLabelFitted(m_hintText, m_input.account.otherYearHint);
    m_today = CivilDateOf(ProgramToday());

    // Comes before the font and size steps, so that the card and ledger texts it fills in are
    // there when the dialog is measured.
    if (Db != nullptr)
        ShowEntryOpening();
    m_statementCheck->SetValue(!m_result.statementMark.empty());
    // Applied before the layout and Fit() below, which measure the controls in their final font.
    if (m_input.look.font.IsOk())
        SetFontRecursively(this, m_input.look.font);

    // One decision drives all the optional fields: the account's type and numbering settings and
    // the exercise's years go in, and the flags for box, ledger, card and bank come out.
    const EntryFieldsShown shown = FieldsShown(m_input.account.type, m_input.account.ledgerNumbers, m_input.account.cardNumbers,
                                               m_input.exercise.startYear, m_input.exercise.endYear);
    // An empty box has no room for its own caption: GTK would be asked to give its inside a
    // negative height.
    m_associationBox->Show(shown.associationBox);
    m_ledgerLabel->Show(shown.ledger);
    m_ledgerText->Show(shown.ledger);
    m_cardLabel->Show(shown.card);
    m_cardText->Show(shown.card);
    // Hiding the box does not hide what is laid out with it, so the contents of the sizer are
    // hidden as well.
    if (!m_associationBox->IsShown())
        m_associationSizer->ShowItems(false);

    const EntryCalendar calendar = ComputeEntryCalendar(
        m_modifying, m_operationDate, m_input.exercise.startYear, m_input.exercise.startMonth,
        m_input.exercise.endYear, m_input.exercise.endMonth, m_input.choices.previousMonth, ProgramToday());
    // The range is set before the date because the calendar checks a date against the range it has
    // at that moment.
    m_calendar->SetDateRange(calendar.lower, calendar.upper);
    m_calendar->SetDate(calendar.date);

    // A composite entry has its amount and note fields locked; the note it came with is set aside
    // in m_compositeNote.
    if (m_compositeMode) {
        m_amountText->Enable(false);
        m_noteText->Enable(false);
        m_compositeNote = m_result.note;
        if (m_input.row.nature == kNatureGlobal)
            m_associationSizer->ShowItems(false);
    }
    // Without a general base the flag keeps the value it already had.
    if (GeneralDb != nullptr)
        m_showFutureWarning = ReadFutureWarning(*GeneralDb);

    const int treeWidth = CategoryTreeWidth(m_input.look.screenWidth);
    m_categoryTree->SetMinSize(wxSize(treeWidth, m_categoryTree->GetSize().y));
    // The letter button and the text share the width of the tree: with a tree of 300 and a button
    // of 40, the text gets at least 260.
    m_categoryText->SetMinSize(wxSize(treeWidth - m_categoryLetter->GetSize().x, -1));

    m_accountType = m_input.account.type;
    m_bankLabel->Show(shown.bank);
    m_bankText->Show(shown.bank);
    m_bankList->Show(shown.bank);
    if (shown.bank) {
        // Emptied first so that a repeated call does not list the banks twice.
        m_bankList->Clear();
        if (m_input.lists.banks != nullptr && !m_input.lists.banks->empty())
            m_bankList->Append(*m_input.lists.banks);
        // ChangeValue sends no text event, so OnBankText does not run while the dialog is being
        // set up.
        m_bankText->ChangeValue(wxEmptyString);
    }
    Layout();
    Fit();
    PlaceBankColumn();

    m_nextYearBase = OpenNextYearBase(m_input.exercise.nextYearBaseFile);
    // Runs once, 100 ms from now, so the event loop can show the window before the slower reads
    // and the final placing are done.
    m_timer.Start(100, wxTIMER_ONE_SHOT);
    return wxDialog::TransferDataToWindow();
}

void MouvementCC::ShowEntryOpening()
{
    // Collects in one query what the opening needs from the annual base, then spreads the answer
    // over the fields. The caller checks Db first, as it is dereferenced here.
    EntryOpeningQuery query;
    query.tier = m_result.thirdParty;
    query.dateOperation = m_operationDate;
    query.amount = m_result.amount;
    query.exerciseStartYear = m_input.exercise.startYear;
    query.fiscalExercise = m_input.exercise.fiscal;
    query.cardNumbers = m_input.account.cardNumbers;
    query.ledgerNumbers = m_input.account.ledgerNumbers;
    const EntryOpening opening = ReadEntryOpening(*Db, query);
    // An absent value leaves m_highestCardNumber as it was instead of setting it to zero.
    if (opening.highestCardNumber)
        m_highestCardNumber = *opening.highestCardNumber;
    // Three cases: not read leaves the card alone, read but not found clears the number, and found
    // keeps the stored number while filling the field if there is one to show.
    if (opening.cardRead) {
        if (!opening.cardFound) {
            m_cardNumber.clear();
        } else {
            m_thirdPartyCardNumber = opening.cardStored;
            if (opening.cardShown) {
                m_cardNumber = *opening.cardShown;
                m_cardText->ChangeValue(*opening.cardShown);
            }
        }
    }
    if (opening.ledgerRead) {
        // Once the ledger has been read, its answer replaces the number that came with the row,
        // and no answer makes it empty.
        m_result.ledgerNumber = opening.ledger.value_or(wxString());
        if (opening.ledger)
            m_ledgerText->ChangeValue(*opening.ledger);
    }
}

void MouvementCC::OnTimer(wxTimerEvent&)
{
    try {
        // A rowY of 0 means there is no row to keep clear of, and the dialog stays where it is.
        if (m_input.look.rowY != 0) {
            // A window that lies on no display gives wxNOT_FOUND, which is not a valid index, so
            // display 0 is used instead.
            const int screen = wxDisplay(wxDisplay::GetFromWindow(this) == wxNOT_FOUND
                                             ? 0u
                                             : static_cast<unsigned>(wxDisplay::GetFromWindow(this)))
                                   .GetClientArea()
                                   .height;
            const int h = GetSize().y;
            const int l = m_input.look.rowHeight;
            // Places the dialog below the row if it fits there, otherwise above. With a screen of
            // 1000, rows of 20 and a dialog 500 high, a row at 300 leaves 630, so y is 370; a row
            // at 600 leaves 330, so y is 600 + 40 - 500 = 140.
            int y = screen - l / 2 - m_input.look.rowY - 3 * l > h ? m_input.look.rowY + 3 * l + l / 2
                                                                : m_input.look.rowY + 2 * l - h;
            // A dialog taller than the room above the row would start off the screen, so its top
            // is held at 0.
            if (y < 0)
                y = 0;
            Move(GetPosition().x, y);
        }
        // With no other account there is nothing to transfer to, so the button goes. Life
        // insurance accounts skip the query, and m_otherAccounts is not filled for them.
        if (m_accountType != kLifeInsuranceType && Db != nullptr) {
            m_otherAccounts = ReadOtherAccounts(*Db, m_input.account.name);
            if (m_otherAccounts.empty())
                m_transferButton->Hide();
        }
        m_instrumentList->Clear();
        if (m_input.lists.instrumentLabels != nullptr && !m_input.lists.instrumentLabels->empty())
            m_instrumentList->Append(*m_input.lists.instrumentLabels);

        // From here to the card number, the entry is recorded as it was opened, before the fields
        // below are filled and their handlers can alter m_result.
        m_initialCompte = m_input.account.name;
        m_opened.tier = m_result.thirdParty;
        m_opened.amount = m_result.amount;
        m_opened.categorie = m_result.category;
        m_opened.dateOperation = m_operationDate;
        // The snapshot takes the instrument as a stored term, while m_result keeps the wording it
        // was given.
        m_opened.instrument = StoredTerm(m_result.instrument, m_input.lists.termsDisplay, m_input.lists.termsEnglish);
        m_opened.note = m_result.note;
        m_opened.rapprochement = m_result.statementMark;
        // Taken from the control, so it holds what ShowEntryOpening put there in the first stage.
        m_opened.card = m_cardText->GetValue();
        if (m_modifying && Db != nullptr)
            m_cardDayThreshold = AccountCardCutoffDay(*Db, m_input.account.name);
        Refresh();
        if (m_input.lists.instrumentNames != nullptr && !m_input.lists.instrumentNames->empty()) {
            // The directions are copied along with the names, so neither is replaced when there
            // are no names.
            m_instrumentNames = *m_input.lists.instrumentNames;
            if (m_input.lists.instrumentDirections != nullptr)
                m_instrumentSens = *m_input.lists.instrumentDirections;
        }
        FillMostUsedList();
        Layout();
        if (ShownCategories() != nullptr && !ShownCategories()->empty()) {
            m_categoryRoot = FillCategoryTree(m_categoryTree, wxEmptyString, ShownCategories());
            // INT_MAX puts no limit on the width for now; the limit of the work area is applied
            // further down, once the texts are in.
            FitCategoryTree(INT_MAX);
        }

        m_amountValid = true;
        m_transferChosen = false;
        SetTitle(m_input.account.name);

        if (m_modifying) {
            // The date and third party use ChangeValue, which sends no event; the amount,
            // instrument and note use SetValue, which does, so their handlers run as if the user
            // had typed.
            m_dateText->ChangeValue(m_operationDate.Shown(m_input.choices.dateOrder));
            // The transaction's own date: taken, as a picked day is.
            if (HasOperationDate())
                m_dateText->SetBackgroundColour(kReadOnlyGrey);
            m_thirdPartyText->ChangeValue(m_opened.tier);
            m_thirdPartyText->SetInsertionPointEnd();
            m_amountText->SetValue(InitialAmountText());
            m_instrumentText->SetValue(m_result.instrument);
            ShowCategory(m_opened.categorie);
            m_noteText->SetValue(m_result.note);
        }
        // An edited transfer keeps its two accounts: its date, amount and note change on both sides.
        if (m_modifying && Db != nullptr) {
            TransferRow edited;
            edited.compte = m_input.account.name;
            edited.tier = m_opened.tier;
            edited.instrument = m_opened.instrument;
            // A row whose third party is its own account is not looked up as a transfer. "main" is
            // SQLite's name for the connection's primary database.
            if (edited.tier != edited.compte && IsTransferRow(*Db, "main", edited))
                HoldTransferFields(true);
        }
        Fit();
        PlaceBankColumn();
        // Past the screen's width the tree and the list of names scroll sideways.
        if (m_categoryTree->GetMinSize().x > WidestWithinWorkArea(m_categoryTree)) {
            FitCategoryTreeWithinWorkArea();
            Fit();
        }
        // The width is measured after the tree has been brought within bounds, and the list of
        // names is narrowed just when it is still too wide; its height does not change.
        const wxSize fitted = m_mostUsedList->GetMinSize();
        const int widest = WidestWithinWorkArea(m_mostUsedList);
        if (fitted.x > widest) {
            m_mostUsedList->SetMinSize(wxSize(widest, fitted.y));
            Layout();
            Fit();
        }
        // Comes after the last Fit(), because the dialog's final size decides whether it has to be
        // moved.
        KeepWithinWorkArea(this);
        // Remembered after the last layout step, so these are the field's settled position and
        // size.
        m_categoryTextPosition = m_categoryText->GetPosition();
        m_categoryTextSize = m_categoryText->GetSize();
        // Set before UpdateOkState, and after the SetValue calls above, so handlers fired by them
        // still see the set-up as unfinished.
        m_setUpDone = true;
        UpdateOkState();
    } catch (const wxSQLite3Exception& baseError) {
        // An exception from the base ends the second stage where it stood: the steps after it are
        // skipped, the setting of m_setUpDone among them, and the dialog stays open.
        ShowBaseFailure(wxGetTranslation("Database Error\n\nTransaction not recorded"), baseError, this);
    }
}
