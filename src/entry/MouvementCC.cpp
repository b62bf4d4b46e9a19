// The transaction entry dialog: its controls, its set-up in two stages, the OK rule and the save.
#include "entry/MouvementCC.h"

#include <algorithm>
#include <climits>
#include <exception>
#include <utility>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/calctrl.h>
#include <wx/checkbox.h>
#include <wx/display.h>
#include <wx/gbsizer.h>
#include <wx/generic/calctrlg.h>
#include <wx/grid.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/utils.h>
#include <wx/wxsqlite3.h>

#include "store/instrument_names.h"
#include "store/program_clock.h"
#include "store/transfer_pair.h"
#include "view/AccountsPictures.h"
#include "view/AmountField.h"
#include "view/ChoixCompte.h"
#include "view/LabelSizing.h"
#include "view/Lettres.h"
#include "view/MessageBoxes.h"
#include "entry/CAVCreditTransaction.h"
#include "entry/CategoryTreePick.h"
#include "entry/CompositeAmount.h"
#include "entry/FutureTransaction.h"
#include "entry/Repetition.h"
#include "entry/entry_dialog_rules.h"
#include "entry/entry_ok_rule.h"
#include "entry/entry_setup.h"
#include "entry/entry_update.h"
#include "refdata/membership_cards.h"
#include "view/CategoriesRecord.h"
#include "view/CategoryTree.h"
#include "view/FeatureWindows.h"
#include "store/account_types.h"
#include "store/amounts.h"
#include "store/money_rows.h"
#include "store/most_used_tiers.h"
#include "store/movement_rows.h"
#include "store/reference_lists.h"
#include "store/text_dates.h"
#include "view/ListBoxSizing.h"
#include "view/TreeSizing.h"
#include "view/TextBoxSizing.h"
#include "view/WorkAreaFit.h"
#include "view/KeysHandOver.h"

namespace {

MouvementCC::CategoryPicker& Picker()
{
    static MouvementCC::CategoryPicker picker;
    return picker;
}

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(MouvementCCDTX, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(MouvementCC, PatternDialog);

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

namespace {

MouvementCC::CompositeRunner& CompositeRunnerSlot()
{
    static MouvementCC::CompositeRunner runner;
    return runner;
}

} // namespace

MouvementCC::CompositeRunner MouvementCC::SetCompositeRunner(CompositeRunner runner)
{
    CompositeRunner previous = CompositeRunnerSlot();
    CompositeRunnerSlot() = std::move(runner);
    return previous;
}

const wxArrayString* MouvementCC::ShownCategories() const
{
    return m_record.Added.categories ? &*m_record.Added.categories : m_record.Categories;
}

MouvementCC::CategoryPicker MouvementCC::SetCategoryPicker(CategoryPicker picker)
{
    CategoryPicker previous = Picker();
    Picker() = std::move(picker);
    return previous;
}

MouvementCC::MouvementCC()
{
    Init();
}

MouvementCC::MouvementCC(wxWindow* parent, const wxString& caption)
{
    Init();
    Create(parent, caption);
}

MouvementCC::~MouvementCC()
{
    m_timer.Stop();
}

void MouvementCC::Init()
{
    m_timer.SetOwner(this, ID_TIMER);
}

bool MouvementCC::Create(wxWindow* parent, const wxString& caption)
{
    if (!CreatePatternDialog(parent, ID_DIALOG, caption, wxDefaultPosition, wxDefaultSize,
                             wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL))
        return false;
    CreateControls();
    if (const char* const* icon = FindAccountsPicture("ecb32.xpm"))
        SetIcon(wxIcon(icon));
    FinishCreation();
    return true;
}

void MouvementCC::SetRecord(const MouvementCCDTX& record, EntryOpenBases bases)
{
    m_record = record;
    m_bases = bases;
    // An edited row's dates are held as they read; a stored text that reads as none stands as it is.
    if (!m_record.DateOperationAsStored.empty())
        HoldStoredDate(m_record.DateOperationAsStored);
    if (!m_record.DateComptabilisationAsStored.empty())
        SetAccountingDate(m_record.DateComptabilisationAsStored);
}

bool MouvementCC::TransferDataToWindow()
{
    Db = m_bases.annual;
    GeneralDb = m_bases.general;
    m_modifying = !m_record.NewMovement;

    if (m_record.ReconcileShown) {
        // The statement-matching window takes the screen's right: the instrument, the category and
        // the bank go to a second row.
        for (int column = 4; column >= 3; --column) {
            if (wxGBSizerItem* item = m_grid->FindItemAtPosition(wxGBPosition(0, column)))
                item->SetPos(wxGBPosition(1, column - 2));
        }
        m_amountGroup->Detach(m_instrumentGroup);
        m_grid->Add(m_instrumentGroup, wxGBPosition(1, 0), wxGBSpan(1, 1), wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
        const int width = m_calendar->GetSize().x + m_mostUsedList->GetSize().x + m_noteText->GetSize().x;
        const int height = m_mostUsedList->GetSize().y;
        m_grid->SetMinSize(wxSize(width + 50, 2 * height + 50));
        SetMinSize(wxSize(width + 70, 2 * height + 70));
        Layout();
        Fit();
        Move(0, 0);
    }

    m_compositeMode = IsCompositeCategory(m_record.Categorie, wxGetTranslation("Grouped"));
    SetLabelFitted(m_hintText, m_record.OtherYearHint);
    m_today = CivilDateOf(ProgramToday());

    if (Db != nullptr)
        ShowEntryOpening();
    m_statementCheck->SetValue(!m_record.Rapprochement.empty());
    if (m_record.Font.IsOk())
        SetFontRecursively(this, m_record.Font);

    const EntryFieldsShown shown = FieldsShown(m_record.AccountType, m_record.LedgerNumbers, m_record.CardNumbers,
                                               m_record.ExerciseStartYear, m_record.ExerciseEndYear);
    // An empty box has no room for its own caption: GTK would be asked to give its inside a
    // negative height.
    m_associationBox->Show(shown.associationBox);
    m_ledgerLabel->Show(shown.ledger);
    m_ledgerText->Show(shown.ledger);
    m_cardLabel->Show(shown.card);
    m_cardText->Show(shown.card);
    if (!m_associationBox->IsShown())
        m_associationSizer->ShowItems(false);

    const EntryCalendar calendar = ComputeEntryCalendar(
        m_modifying, OperationDateAsStored(), m_record.ExerciseStartYear, m_record.ExerciseStartMonth,
        m_record.ExerciseEndYear, m_record.ExerciseEndMonth, m_record.PreviousMonth, ProgramToday());
    m_calendar->SetDateRange(calendar.lower, calendar.upper);
    m_calendar->SetDate(calendar.date);

    if (m_compositeMode) {
        m_amountText->Enable(false);
        m_noteText->Enable(false);
        m_compositeNote = m_record.Note;
        if (m_record.Nature == kNatureGlobal)
            m_associationSizer->ShowItems(false);
    }
    if (GeneralDb != nullptr)
        m_showFutureWarning = ReadFutureWarning(*GeneralDb);

    const int treeWidth = CategoryTreeWidth(m_record.ScreenWidth);
    m_categoryTree->SetMinSize(wxSize(treeWidth, m_categoryTree->GetSize().y));
    m_categoryText->SetMinSize(wxSize(treeWidth - m_categoryLetter->GetSize().x, -1));

    m_accountType = m_record.AccountType;
    m_bankLabel->Show(shown.bank);
    m_bankText->Show(shown.bank);
    m_bankList->Show(shown.bank);
    if (shown.bank) {
        m_bankList->Clear();
        if (m_record.Banks != nullptr && !m_record.Banks->empty())
            m_bankList->Append(*m_record.Banks);
        m_bankText->ChangeValue(wxEmptyString);
    }
    Layout();
    Fit();
    PlaceBankColumn();

    m_nextYearBase = OpenNextYearBase(m_record.NextYearBaseFile);
    m_timer.Start(100, wxTIMER_ONE_SHOT);
    return wxDialog::TransferDataToWindow();
}

void MouvementCC::ShowEntryOpening()
{
    EntryOpeningQuery query;
    query.tier = m_record.Tier;
    query.dateOperationAsStored = OperationDateAsStored();
    query.amount = m_record.Amount;
    query.exerciseStartYear = m_record.ExerciseStartYear;
    query.fiscalExercise = m_record.FiscalExercise;
    query.cardNumbers = m_record.CardNumbers;
    query.ledgerNumbers = m_record.LedgerNumbers;
    const EntryOpening opening = ReadEntryOpening(*Db, query);
    if (opening.highestCardNumber)
        m_highestCardNumber = *opening.highestCardNumber;
    if (opening.cardRead) {
        if (!opening.cardFound) {
            m_record.NCarte.clear();
        } else {
            m_thirdPartyCardNumber = opening.cardStored;
            if (opening.cardShown) {
                m_record.NCarte = *opening.cardShown;
                m_cardText->ChangeValue(*opening.cardShown);
            }
        }
    }
    if (opening.ledgerRead) {
        m_record.NumGrandLivre = opening.ledger.value_or(wxString());
        if (opening.ledger)
            m_ledgerText->ChangeValue(*opening.ledger);
    }
}

void MouvementCC::OnTimer(wxTimerEvent&)
{
    try {
        if (m_record.RowY != 0) {
            const int screen = wxDisplay(wxDisplay::GetFromWindow(this) == wxNOT_FOUND
                                             ? 0u
                                             : static_cast<unsigned>(wxDisplay::GetFromWindow(this)))
                                   .GetClientArea()
                                   .height;
            const int h = GetSize().y;
            const int l = m_record.RowHeight;
            int y = screen - l / 2 - m_record.RowY - 3 * l > h ? m_record.RowY + 3 * l + l / 2
                                                                : m_record.RowY + 2 * l - h;
            if (y < 0)
                y = 0;
            Move(GetPosition().x, y);
        }
        if (m_accountType != kLifeInsuranceType && Db != nullptr) {
            m_otherAccounts = ReadOtherAccounts(*Db, m_record.Compte);
            if (m_otherAccounts.empty())
                m_transferButton->Hide();
        }
        m_instrumentList->Clear();
        if (m_record.Instruments != nullptr && !m_record.Instruments->empty())
            m_instrumentList->Append(*m_record.Instruments);

        m_initialCompte = m_record.Compte;
        m_initialTier = m_record.Tier;
        m_initialAmount = m_record.Amount;
        m_initialCategorie = m_record.Categorie;
        m_initialDateOperationAsStored = OperationDateAsStored();
        m_initialInstrument = StoredTerm(m_record.Instrument, m_record.TermsDisplay, m_record.TermsEnglish);
        m_initialNote = m_record.Note;
        m_initialRapprochement = m_record.Rapprochement;
        m_initialCard = m_cardText->GetValue();
        if (m_modifying && Db != nullptr)
            m_cardDayThreshold = AccountCardCutoffDay(*Db, m_record.Compte);
        Refresh();
        if (m_record.InstrumentNames != nullptr && !m_record.InstrumentNames->empty()) {
            m_instrumentNames = *m_record.InstrumentNames;
            if (m_record.InstrumentSens != nullptr)
                m_instrumentSens = *m_record.InstrumentSens;
        }
        FillMostUsedList();
        Layout();
        if (ShownCategories() != nullptr && !ShownCategories()->empty()) {
            m_categoryRoot = FillCategoryTree(m_categoryTree, wxEmptyString, ShownCategories());
            FitCategoryTree(INT_MAX);
        }

        m_amountValid = true;
        m_transferChosen = false;
        SetTitle(m_record.Compte);

        if (m_modifying) {
            m_dateText->ChangeValue(ShownOperationDate(m_record.DateFormat));
            // The transaction's own date: taken, as a picked day is.
            if (HasOperationDate())
                m_dateText->SetBackgroundColour(kReadOnlyGrey);
            m_thirdPartyText->ChangeValue(m_initialTier);
            m_thirdPartyText->SetInsertionPointEnd();
            m_amountText->SetValue(InitialAmountText());
            m_instrumentText->SetValue(m_record.Instrument);
            ShowCategory(m_initialCategorie);
            m_noteText->SetValue(m_record.Note);
        }
        // An edited transfer keeps its two accounts: its date, amount and note change on both sides.
        if (m_modifying && Db != nullptr) {
            TransferRow edited;
            edited.compte = m_record.Compte;
            edited.tier = m_initialTier;
            edited.instrument = m_initialInstrument;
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
        const wxSize fitted = m_mostUsedList->GetMinSize();
        const int widest = WidestWithinWorkArea(m_mostUsedList);
        if (fitted.x > widest) {
            m_mostUsedList->SetMinSize(wxSize(widest, fitted.y));
            Layout();
            Fit();
        }
        KeepWithinWorkArea(this);
        m_categoryTextPosition = m_categoryText->GetPosition();
        m_categoryTextSize = m_categoryText->GetSize();
        m_setUpDone = true;
        UpdateOkState();
    } catch (const wxSQLite3Exception& baseError) {
        ShowBaseFailure(wxGetTranslation("Database Error\n\nTransaction not recorded"), baseError, this);
    }
}

bool MouvementCC::CheckThirdPartyName()
{
    EntryFields fields;
    fields.compte = m_record.Compte;
    fields.thirdParty = m_thirdPartyText->GetValue();
    fields.category = m_categoryText->GetValue();
    fields.otherAccounts = &m_otherAccounts;
    fields.transferInForce = m_transferChosen || m_transferHeld;
    const ThirdPartyCheck check = ::CheckThirdPartyName(fields);
    if (check == ThirdPartyCheck::AccountName) {
        ShowMessage(AccountNameMessage(wxString(fields.thirdParty).Strip(wxString::leading)), this);
        m_thirdPartyText->SetFocus();
    }
    return check == ThirdPartyCheck::Acceptable;
}

void MouvementCC::UpdateOkState()
{
    EntryFields fields;
    fields.accountType = m_accountType;
    fields.compte = m_record.Compte;
    fields.thirdParty = m_thirdPartyText->GetValue();
    if (m_amountValid && !m_amountText->GetValue().empty())
        fields.amount = FieldAmount();
    // A date refused, or typed and not yet a date, is no date, whatever its field shows.
    fields.dateChosen = HasOperationDate() && !m_dateText->GetValue().empty();
    fields.instrument = m_instrumentText->GetValue();
    fields.category = m_categoryText->GetValue();
    fields.bank = m_bankText->GetValue();
    fields.ledgerNumberValid = m_ledgerNumberValid;
    fields.exerciseStartMonth = m_record.ExerciseStartMonth;
    fields.otherAccounts = &m_otherAccounts;
    fields.transferInForce = m_transferChosen || m_transferHeld;
    fields.termsDisplay = m_record.TermsDisplay;
    fields.termsEnglish = m_record.TermsEnglish;
    const OkDecision decision = DecideOk(fields);
    // Said in the field while it is typed; the message box waits for OK.
    ShowFieldRefusal(m_thirdPartyText, decision.accountNameMessage
                                           ? AccountNameMessage(wxString(fields.thirdParty).Strip(wxString::leading))
                                           : wxString());
    if (decision.ok)
        m_okButton->Enable(*decision.ok && m_cardNumberValid);
    m_repetitionButton->Enable(m_okButton->IsEnabled());
}

void MouvementCC::OnCalendarDayChanged(wxCalendarEvent&)
{
    m_dateText->ChangeValue(ShownDate(CivilDateOf(m_calendar->GetDate()), m_record.DateFormat));
    TakeDate(false);
}

void MouvementCC::OnDateText(wxCommandEvent&)
{
    // Read as typed, never rewritten: the calendar follows a date it offers.
    m_futureWarningDue = false;
    const std::optional<CivilDate> typed = ReadTypedDate(m_dateText->GetValue(), m_record.DateFormat);
    wxDateTime day;
    if (typed)
        day = wxDateTime(static_cast<wxDateTime::wxDateTime_t>(typed->day),
                         static_cast<wxDateTime::Month>(typed->month - 1), typed->year);
    wxDateTime lower, upper;
    m_calendar->GetDateRange(&lower, &upper);
    const bool offered = day.IsValid() && (!lower.IsValid() || !day.IsEarlierThan(lower.GetDateOnly())) &&
                         (!upper.IsValid() || !day.IsLaterThan(upper.GetDateOnly()));
    if (!offered || !m_calendar->SetDate(day)) {
        RefuseDate(true, typed ? OtherExerciseMessage() : wxGetTranslation("Invalid date"));
        return;
    }
    TakeDate(true);
}

void MouvementCC::OnDateKey(wxKeyEvent& event)
{
    // A typed future date is warned of as the field is left, not while it is typed.
    if (event.GetKeyCode() == WXK_TAB)
        WarnOfTypedFutureDate();
    event.Skip();
}

wxString MouvementCC::OtherExerciseMessage()
{
    return wxGetTranslation("To enter a transaction for a different exercise, open the base for that exercise (menu "
                            "Years)");
}

void MouvementCC::RefuseDate(bool typed, const wxString& reason)
{
    DropOperationDate();
    m_okButton->Enable(false);
    m_repetitionButton->Enable(false);
    if (typed) {
        // Said in the field as it is typed: no message box takes the keys.
        ShowFieldRefusal(m_dateText, reason);
        return;
    }
    m_dateText->SetBackgroundColour(kRefusedDate);
    m_dateText->Refresh();
    ShowMessage(reason, this);
}

void MouvementCC::WarnOfTypedFutureDate()
{
    if (!m_futureWarningDue)
        return;
    m_futureWarningDue = false;
    if (m_record.DateOperation && *m_record.DateOperation > m_today && m_showFutureWarning)
        WarnOfFutureDate();
}

void MouvementCC::TakeDate(bool typed)
{
    const CivilDate picked = CivilDateOf(m_calendar->GetDate());
    m_record.DateOperation = picked;
    m_unreadDateAsStored.clear();
    m_dateText->UnsetToolTip();
    m_dateText->SetBackgroundColour(kReadOnlyGrey);
    m_dateText->Refresh();
    m_dateChanged = true;
    if (PlaceByDate(picked, m_record.ExerciseStartYear, m_record.ExerciseStartMonth,
                    m_record.ExerciseEndYear, m_record.ExerciseEndMonth) == EntryPlacement::Refused) {
        RefuseDate(typed, OtherExerciseMessage());
        return;
    }
    if (picked > m_today && m_showFutureWarning) {
        if (typed)
            m_futureWarningDue = true;
        else
            WarnOfFutureDate();
    }
    if (!HasAccountingDate() || !m_modifying) {
        m_record.DateComptabilisation = picked;
        m_unreadAccountingDate = false;
    }
    m_thirdPartyText->Enable(!m_transferHeld);
    m_mostUsedList->Enable(!m_transferHeld);
    Refresh();
    UpdateOkState();
}

void MouvementCC::WarnOfFutureDate()
{
    {
        FutureTransactionDTX warning;
        warning.GeneralDb = GeneralDb;
        warning.Font = m_record.Font;
        warning.Position = wxPoint(GetPosition().x + m_calendar->GetPosition().x + m_calendar->GetSize().x,
                                   GetPosition().y + m_calendar->GetPosition().y);
        FutureTransaction dialog(this, wxGetTranslation("Future transaction"), wxDefaultPosition, wxSize(400, 300));
        dialog.SetRecord(warning);
        if (dialog.ShowModal() == wxID_OK)
            m_showFutureWarning = dialog.Record().DisplayWarning;
    }
}

void MouvementCC::OnCalendarDoubleClick(wxCalendarEvent& event)
{
    wxCalendarEvent fresh(m_calendar, m_calendar->GetDate(), wxEVT_CALENDAR_DAY_CHANGED);
    OnCalendarDayChanged(fresh);
}

void MouvementCC::OnCalendarMonthChanged(wxCalendarEvent&)
{
    m_futureWarningDue = false;
    m_dateText->ChangeValue(wxEmptyString);
    m_dateText->UnsetToolTip();
    m_dateText->SetBackgroundColour(kRefusedDate);
    DropOperationDate();
    m_okButton->Enable(false);
}

wxString MouvementCC::DisplayTerm(const wxString& stored) const
{
    return DisplayedTerm(stored, m_record.TermsEnglish, m_record.TermsDisplay, wxGetTranslation(stored));
}

std::optional<wxString> MouvementCC::AskInvestmentObject()
{
    CAVCreditTransactionDTX question;
    question.Font = m_record.Font;
    CAVCreditTransaction dialog(this, wxGetTranslation("Transaction object"), wxDefaultPosition, wxSize(400, 300));
    dialog.SetRecord(question);
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    const wxString category = wxGetTranslation("Investment") + ":" + dialog.Record().Choice;
    // Written at once, on its own: the category exists even if the entry is abandoned.
    AddCategoryWhenMissing(*Db, category);
    return category;
}

int MouvementCC::SetUpTransfer()
{
    // A composite's lines have third parties of their own: it is no transfer.
    if (m_compositeMode)
        return wxID_CANCEL;
    // The credited account's name becomes the third party: the name check no longer knows the
    // other accounts, unless the set-up is cancelled.
    const wxArrayString otherAccounts = m_otherAccounts;
    m_otherAccounts.clear();
    const int result = RunTransferSetUp();
    if (result != wxID_OK) {
        // Nothing was chosen: the entry stays as it was, a transfer in force with its fields held.
        m_otherAccounts = otherAccounts;
        return result;
    }
    HoldTransferFields(true);
    return result;
}

void MouvementCC::HoldTransferFields(bool held)
{
    if (held == m_transferHeld)
        return;
    m_transferHeld = held;
    m_thirdPartyLetter->Enable(!held);
    m_thirdPartyText->Enable(!held && HasOperationDate());
    m_mostUsedList->Enable(!held && HasOperationDate());
    m_addCategoryButton->Enable(!held && !m_compositeMode);
    m_compositeButton->Enable(!held);
    if (held) {
        m_mostUsedList->SetSelection(wxNOT_FOUND);
        m_instrumentList->Enable(false);
        EnableTree(m_categoryTree, false);
    }
}

int MouvementCC::RunTransferSetUp()
{
    ChoixCompteDTX picker;
    picker.db = Db;
    picker.account = m_record.Compte;
    picker.font = m_record.Font;
    picker.title = wxGetTranslation("Account to credit");
    // Any other account may be credited, whatever its type; nothing is chosen for the user.
    wxArrayString targets = TransferTargetAccounts(*Db, m_record.Compte);
    picker.accounts = &targets;
    ChoixCompte dialog(this, wxGetTranslation("Select account"), wxDefaultPosition, wxSize(400, 300));
    dialog.SetRecord(picker);
    if (dialog.ShowModal() != wxID_OK)
        return wxID_CANCEL;
    const wxString chosen = dialog.Record().account;
    TransferCounterpart counterpart;
    counterpart.compte = chosen;
    counterpart.instrument = kTransferReceived;
    counterpart.tier = m_record.Compte;
    const bool lifeInsurance = ReadCurrentAccountType(*Db, chosen) == kLifeInsuranceType;
    wxString category;
    if (!lifeInsurance) {
        category = m_accountType == kLoanType ? wxGetTranslation("Loan acct to current acct")
                                              : wxGetTranslation("Account to account transfer");
        counterpart.categorie = StoredTerm(category, m_record.TermsDisplay, m_record.TermsEnglish);
    } else {
        const std::optional<wxString> object = AskInvestmentObject();
        if (!object)
            return wxID_CANCEL;
        category = *object;
        counterpart.categorie = *object;
    }
    // Everything is chosen: only now do the fields take the transfer, so that a cancel leaves them.
    m_transferChosen = true;
    m_thirdPartyText->ChangeValue(chosen);
    m_creditedAccount = chosen;
    m_record.Instrument = kTransferSent;
    m_record.DebitCredit = "D";
    m_instrumentText->ChangeValue(DisplayTerm(kTransferSent));
    ShowCategory(category);
    if (!lifeInsurance) {
        m_record.Categorie = category;
        m_record.Tier = chosen;
    }
    m_transferCounterpart = counterpart;
    EnableTree(m_categoryTree, false);
    m_instrumentList->Enable(false);
    SetAccountingDate(OperationDateAsStored());
    return wxID_OK;
}

void MouvementCC::OnTransferButton(wxCommandEvent&)
{
    try {
        SetUpTransfer();
        UpdateOkState();
    } catch (const wxSQLite3Exception& baseError) {
        ShowBaseFailure(wxGetTranslation("Database Error\n\nTransaction not recorded"), baseError, this);
    }
}

void MouvementCC::OnThirdPartyLetter(wxCommandEvent&)
{
    const wxPoint where = GetPosition() + wxPoint(m_mostUsedList->GetPosition().x, 0);
    Lettres picker(this, wxID_ANY, wxEmptyString, where);
    const int letter = picker.ShowModal();
    if (letter > 0 && letter != wxID_CANCEL) {
        const int separator = m_mostUsedList->FindString(kMostUsedSeparator, true);
        const unsigned start = separator == wxNOT_FOUND ? 0u : static_cast<unsigned>(separator + 1);
        for (unsigned i = start; i < m_mostUsedList->GetCount(); ++i) {
            const wxString name = m_mostUsedList->GetString(i);
            if (!name.empty() && wxString(name[0]).Upper() == wxString(wxUniChar(letter))) {
                m_mostUsedList->SetFirstItem(m_mostUsedList->FindString(name, false));
                break;
            }
        }
    }
    m_mostUsedList->SetFocus();
}

void MouvementCC::OnThirdPartyText(wxCommandEvent&)
{
    // A text written whole (pasted, or by another handler): no list behind it.
    m_tierChanged = !m_thirdPartyText->GetValue().empty();
    m_fromList = false;
    m_record.Tier = m_thirdPartyText->GetValue();
    if (m_setUpDone)
        UpdateOkState();
}

void MouvementCC::LookUpCardNumber(bool keepWhenMissing)
{
    if (Db == nullptr)
        return;
    const ThirdPartyCard card = ReadThirdPartyCard(*Db, m_record.Tier, m_record.ExerciseStartYear);
    if (card.found)
        m_record.NCarte = ShownCardNumber(card.stored);
    else if (!keepWhenMissing)
        m_record.NCarte.clear();
}

void MouvementCC::PrefillAfterTyping(const wxString& tier)
{
    m_prototypeIndex = m_record.PrototypeTiers ? m_record.PrototypeTiers->Index(tier) : wxNOT_FOUND;
    if (m_prototypeIndex == wxNOT_FOUND) {
        m_instrumentText->ChangeValue(wxEmptyString);
        if (!m_compositeMode)
            ClearCategoryShown();
        return;
    }
    const size_t i = static_cast<size_t>(m_prototypeIndex);
    if (m_record.PrototypeInstruments && i < m_record.PrototypeInstruments->size()) {
        m_record.Instrument = (*m_record.PrototypeInstruments)[i];
        m_instrumentText->ChangeValue(DisplayTerm(m_record.Instrument));
    }
    if (m_compositeMode) {
        ClearCategoryShown();
    } else if (m_record.PrototypeCategories && i < m_record.PrototypeCategories->size()) {
        m_record.Categorie = (*m_record.PrototypeCategories)[i];
        ClearCategoryShown();
        ShowCategory(m_record.Categorie);
        ShowCategoryInTree(m_record.Categorie);
    }
    if (m_record.PrototypeBanks && i < m_record.PrototypeBanks->size())
        m_bankText->ChangeValue((*m_record.PrototypeBanks)[i]);
}

void MouvementCC::PrefillAfterPick(const wxString& tier)
{
    m_prototypeIndex = m_record.PrototypeTiers ? m_record.PrototypeTiers->Index(tier) : wxNOT_FOUND;
    const size_t i = static_cast<size_t>(m_prototypeIndex);
    if (m_prototypeIndex == wxNOT_FOUND || !m_record.PrototypeInstruments ||
        i >= m_record.PrototypeInstruments->size()) {
        m_instrumentText->ChangeValue(wxEmptyString);
        ClearCategoryShown();
        return;
    }
    const wxString instrument = (*m_record.PrototypeInstruments)[i];
    const int usable = m_instrumentNames.Index(instrument);
    if (usable == wxNOT_FOUND) {
        // The prototype's instrument is not one of this account type's.
        m_record.Instrument.clear();
        m_record.Categorie.clear();
        m_record.DebitCredit.clear();
        m_instrumentText->ChangeValue(wxEmptyString);
        ClearCategoryShown();
        return;
    }
    m_instrumentText->ChangeValue(DisplayTerm(instrument));
    const wxString bank = m_record.PrototypeBanks && i < m_record.PrototypeBanks->size() ? (*m_record.PrototypeBanks)[i]
                                                                                          : wxString();
    m_bankText->ChangeValue(instrument == kClientCheck ? bank : wxString());
    m_record.Instrument = instrument == m_record.CardPaymentSystem ? wxString(kCardDebit) : instrument;
    ShowCategory(m_record.PrototypeCategories && i < m_record.PrototypeCategories->size()
                                    ? (*m_record.PrototypeCategories)[i]
                                    : wxString());
    m_record.Categorie = m_categoryText->GetValue();
    if (static_cast<size_t>(usable) < m_instrumentSens.size())
        m_record.DebitCredit = m_instrumentSens[usable];
    const bool card = m_record.Instrument == kCardDebit || m_record.Instrument == kCardCredit;
    SetAccountingDate(card && Db && HasOperationDate() ? CardDebitDate(*Db, OperationDateAsStored(), m_record.Compte)
                                                       : OperationDateAsStored());
    ShowCategoryInTree(m_record.Categorie);
}

// Keys the type-ahead leaves to the dialog and the text field: moving on (Tab), accepting
// (Return), cancelling (Escape) and the Ctrl shortcuts (Ctrl+A selects all, Ctrl+V pastes).
static bool LeftToTheField(const wxKeyEvent& event)
{
    const int code = event.GetKeyCode();
    return event.ControlDown() || code == WXK_TAB || code == WXK_NUMPAD_TAB || code == WXK_RETURN ||
           code == WXK_NUMPAD_ENTER || code == WXK_ESCAPE || (code >= WXK_F1 && code <= WXK_F24);
}

void MouvementCC::OnThirdPartyChar(wxKeyEvent& event)
{
    if (LeftToTheField(event)) {
        event.Skip();
        return;
    }
    if (m_transferHeld)
        return;
    try {
        if (m_mostUsedList->GetCount() > 0 && m_mostUsedList->GetSelection() != wxNOT_FOUND)
            m_mostUsedList->SetSelection(wxNOT_FOUND);
        // Delete reports itself as character 127: like Home or End it is no character to type.
        const wxChar key = event.GetUnicodeKey();
        const wxChar character = key == WXK_NONE || key == WXK_DELETE ? 0 : key;
        const wxString shown = m_thirdPartyText->GetValue();
        long from = 0, to = 0;
        m_thirdPartyText->GetSelection(&from, &to);
        const bool typing = character >= 32 || event.GetKeyCode() == WXK_BACK;
        // A selection typed over (Ctrl+A, or the focus coming in by Tab): GTK may already have taken
        // it out when the key arrives. Either way the name starts again from what precedes it.
        const bool replaced = from < to || (!m_typeAhead.text.empty() && shown != m_typeAhead.text);
        if (typing && replaced) {
            const long start = from < to ? from : m_thirdPartyText->GetInsertionPoint();
            m_typeAhead.scanIndex = -1;
            m_typeAhead.text = shown.Left(static_cast<size_t>(start));
            m_typeAhead.prefix = m_typeAhead.text;
            // Backspace over a selection takes only the selection away.
            m_typeAhead.length = static_cast<int>(start) + (character < 32 && from < to ? 1 : 0);
        } else {
            m_typeAhead.text = shown;
        }
        const TypeAheadStep step = ThirdPartyTypeAhead(
            m_typeAhead, static_cast<int>(character), event.GetKeyCode(),
            m_record.Tiers ? *m_record.Tiers : wxArrayString());
        switch (step.result) {
        case TypeAheadResult::Nothing:
            break;
        case TypeAheadResult::Emptied:
            m_thirdPartyText->ChangeValue(wxEmptyString);
            if (m_mostUsedList->GetCount() > 0)
                m_mostUsedList->SetFirstItem(0);
            break;
        case TypeAheadResult::Matched: {
            m_noMatch = false;
            m_record.Tier = step.name;
            m_thirdPartyText->ChangeValue(step.name);
            m_thirdPartyText->SetInsertionPoint(m_typeAhead.caret);
            const int shown = m_mostUsedList->FindString(step.name, false);
            if (shown != wxNOT_FOUND)
                m_mostUsedList->SetFirstItem(shown);
            m_fromList = true;
            if (!m_compositeNoteChanged && !m_transferChosen)
                PrefillAfterTyping(step.name);
            LookUpCardNumber(false);
            break;
        }
        case TypeAheadResult::NoMatch:
            m_noMatch = true;
            m_thirdPartyText->ChangeValue(m_typeAhead.text);
            m_thirdPartyText->SetInsertionPointEnd();
            m_fromList = false;
            if (!m_transferChosen) {
                m_instrumentText->ChangeValue(wxEmptyString);
                if (!m_compositeMode)
                    ClearCategoryShown();
            }
            LookUpCardNumber(false);
            break;
        }
        m_tierChanged = !m_thirdPartyText->GetValue().empty();
        UpdateOkState();
    } catch (const wxSQLite3Exception& baseError) {
        ShowBaseFailure(wxGetTranslation("Database Error\n\nTransaction not recorded"), baseError, this);
    }
    // Not passed on: the text shows what the type-ahead decided, never the raw key.
}

void MouvementCC::OnMostUsedSelected(wxCommandEvent&)
{
    // A pick may not undo a transfer in force: its third party, instrument and category stay those
    // of the transfer.
    if (m_transferChosen || m_transferHeld) {
        m_mostUsedList->SetSelection(wxNOT_FOUND);
        m_mostUsedSelection = wxNOT_FOUND;
        return;
    }
    m_mostUsedSelection = m_mostUsedList->GetSelection();
    const wxString chosen = m_mostUsedList->GetStringSelection();
    if (m_mostUsedSelection == wxNOT_FOUND)
        return;
    try {
        m_tierChanged = true;
        m_fromList = true;
        m_noMatch = false;
        m_thirdPartyText->ChangeValue(chosen);
        m_typeAhead.scanIndex = 0;
        m_record.Tier = chosen;
        LookUpCardNumber(true);
        m_typeAhead.prefix = chosen;
        m_typeAhead.length = static_cast<int>(chosen.length());
        m_typeAhead.text = chosen;
        m_thirdPartyText->SetInsertionPointEnd();
        if (!m_compositeMode)
            PrefillAfterPick(chosen);
        UpdateOkState();
    } catch (const wxSQLite3Exception& baseError) {
        ShowBaseFailure(wxGetTranslation("Database Error\n\nTransaction not recorded"), baseError, this);
    }
}

void MouvementCC::OnMostUsedRightUp(wxMouseEvent& event)
{
    event.Skip();
    // The entry selected by a left click counts, and only one of the most-used block.
    const int index = m_mostUsedSelection;
    const int separator = m_mostUsedList->FindString(kMostUsedSeparator, true);
    if (index == wxNOT_FOUND || separator == wxNOT_FOUND || index >= separator ||
        static_cast<unsigned>(index) >= m_mostUsedList->GetCount())
        return;
    const wxString name = m_mostUsedList->GetString(static_cast<unsigned>(index));
    wxString question = wxGetTranslation("Delete 'T*ier'?");
    question.Replace("T*ier", name);
    if (AskQuestion(question, wxString(), wxYES_NO, this) != wxYES)
        return;
    if (const wxString failure = DeleteMostUsedTier(*Db, name); !failure.empty()) {
        ShowBaseFailure(wxGetTranslation("Database Error\n\nTransaction not recorded"), failure, this);
        return;
    }
    // The list follows the base only once it has changed.
    const wxArrayString* mostUsed =
        m_record.Added.mostUsedTiers ? &*m_record.Added.mostUsedTiers : m_record.MostUsedTiers;
    if (mostUsed != nullptr && static_cast<size_t>(index) < mostUsed->size() && (*mostUsed)[index] == name) {
        wxArrayString left = *mostUsed;
        left.RemoveAt(static_cast<size_t>(index));
        m_record.Added.mostUsedTiers = left;
    }
    m_mostUsedList->Delete(static_cast<unsigned>(index));
    m_mostUsedSelection = wxNOT_FOUND;
    m_thirdPartyText->ChangeValue(wxEmptyString);
}

void MouvementCC::OnAmountText(wxCommandEvent&)
{
    // Read whole and never rewritten: what is no amount stays as typed, shown refused.
    const wxString text = m_amountText->GetValue();
    m_amountValid = CheckAmountField(m_amountText, m_record.SeparatorComma).has_value();
    // An empty amount is no amount: the rule turns OK off.
    if (!text.empty() && m_amountValid)
        m_amountChanged = true;
    if (m_setUpDone)
        UpdateOkState();
}

void MouvementCC::OnCompositeAmount(wxCommandEvent&)
{
    // A transfer is one amount from one account to another: its mirror has no lines.
    if (m_transferHeld)
        return;
    const wxString table = EntryTable(m_record.Table);
    const bool firstRun = !m_compositeMode && m_composite.Empty();
    m_associationSizer->ShowItems(false);
    if (firstRun && m_record.Ordinal == "-1") {
        m_amountText->ChangeValue(wxEmptyString);
        m_instrumentText->ChangeValue(wxEmptyString);
        ClearCategoryShown();
        m_addCategoryButton->Enable(false);
    }
    m_cardText->ChangeValue(wxEmptyString);
    m_cardText->Enable(false);
    if (!LoadStoredComposite(table))
        return;

    CompositeAmountDTX composite = CompositeRecord(table);
    if (m_composite.Empty())
        m_composite.loaded = !m_modifying || !m_compositeMode;

    CompositeEdited edited =
        CompositeRunnerSlot() ? CompositeRunnerSlot()(this, composite) : RunCompositeAmount(this, composite);
    const bool accepted = edited.end == wxID_OK;
    if (accepted)
        m_composite = std::move(edited.lines);

    switch (AfterCompositeDialog(accepted, composite.Deleted, m_modifying,
                                 !m_composite.globalOrdinal.empty(), m_composite.Empty())) {
    case CompositeStep::CloseEntry:
        EndModal(wxID_CANCEL);
        return;
    case CompositeStep::DeleteComposite:
        // The last line went: the whole composite goes, in one transaction, and so does this entry.
        try {
            DeleteComposite(*Db, table, m_composite.globalOrdinal, m_composite.DeletedOrdinals());
        } catch (const wxSQLite3Exception& baseError) {
            ShowBaseFailure(wxGetTranslation("Database error. Nothing done"), baseError, this);
            return;
        }
        m_record.Amount = Money();
        m_record.Changed = true;
        EndModal(wxID_DELETE);
        return;
    case CompositeStep::TakeLines:
        TakeCompositeLines(composite);
        return;
    case CompositeStep::BackToPlain:
        // Cancelled before any line existed: the entry goes back to a plain transaction.
        if (m_record.NewMovement) {
            m_thirdPartyText->ChangeValue(wxEmptyString);
            m_mostUsedList->SetSelection(wxNOT_FOUND);
            ClearCategoryShown();
        }
        m_addCategoryButton->Enable(true);
        m_noteText->Enable(true);
        m_amountText->Enable(true);
        m_compositeMode = false;
        m_composite.loaded = false;
        break;
    case CompositeStep::Keep:
        break;
    }
    const EntryFieldsShown shown = FieldsShown(m_record.AccountType, m_record.LedgerNumbers, m_record.CardNumbers,
                                               m_record.ExerciseStartYear, m_record.ExerciseEndYear);
    if (shown.associationBox) {
        m_associationSizer->ShowItems(true);
        m_ledgerLabel->Show(m_record.LedgerNumbers);
        m_ledgerText->Show(m_record.LedgerNumbers);
        m_cardLabel->Show(m_record.CardNumbers);
        m_cardText->Show(m_record.CardNumbers);
    }
    Layout();
}

bool MouvementCC::LoadStoredComposite(const wxString& table)
{
    try {
        // Stored lines are read once: what the composite dialog changed stays until OK or Cancel.
        if (m_compositeMode && !m_composite.loaded && m_modifying && Db != nullptr) {
            m_repetitionButton->Enable(false);
            m_composite = LoadCompositeLines(*Db, table, m_noteText->GetValue(), m_record.TermsDisplay,
                                             m_record.TermsEnglish);
            m_record.CompositeCount = static_cast<int>(m_composite.Items().size());
        }
    } catch (const wxSQLite3Exception& baseError) {
        ShowBaseFailure(wxGetTranslation("Database error. Nothing done"), baseError, this);
        return false;
    }
    return true;
}

CompositeAmountDTX MouvementCC::CompositeRecord(const wxString& table)
{
    CompositeAmountDTX composite;
    composite.Db = Db;
    composite.Lines = &m_composite;
    composite.Categories = ShownCategories();
    composite.Tiers = m_record.Tiers;
    composite.Categorie = m_categoryText->GetValue();
    composite.Instruments = m_record.Instruments;
    composite.Font = m_record.Font;
    composite.SeparatorComma = m_record.SeparatorComma;
    composite.DebitCredit = m_record.DebitCredit;
    composite.UsedLedgerNumbers = m_record.UsedLedgerNumbers;
    composite.ExerciseStartYear = m_record.ExerciseStartYear;
    composite.TermsEnglish = m_record.TermsEnglish;
    composite.TermsDisplay = m_record.TermsDisplay;
    composite.Table = table;
    composite.AssociationAccount = m_record.FiscalExercise;
    composite.MembershipCategory = m_record.CategorieCotisation;
    // A stored date that reads as none gives the lines no date: each line then asks for its own.
    composite.EntryDate = m_record.DateOperation;
    if (m_amountText->GetValue().empty() && m_composite.Empty()) {
        composite.Mode = "New";
    } else {
        composite.Mode = "Modify";
        composite.Total = FieldAmount();
        composite.Reference = m_noteText->GetValue();
    }
    return composite;
}

void MouvementCC::TakeCompositeLines(const CompositeAmountDTX& composite)
{
    const CompositeItem& first = m_composite.Items().front();
    m_instrumentText->ChangeValue(first.instrument);
    m_record.Instrument = StoredTerm(first.instrument, m_record.TermsDisplay, m_record.TermsEnglish);
    m_record.DebitCredit = composite.Credit ? "C" : "D";
    m_record.Categorie = composite.Categorie;
    ShowCategory(composite.Categorie);
    m_compositeMode = true;
    m_compositeNoteChanged = m_compositeNoteChanged || composite.Changed || m_composite.HasChanges();
    m_amountText->ChangeValue(MoneyTextOrBlank(composite.Total, m_record.SeparatorComma));
    m_amountChanged = true;
    m_amountValid = true;
    ShowFieldRefusal(m_amountText, wxString());
    m_noteText->ChangeValue(composite.Reference);
    m_record.Note = composite.Reference;
    m_amountText->Enable(false);
    m_noteText->Enable(false);
    m_repetitionButton->Enable(false);
    Layout();
    Refresh();
    UpdateOkState();
}

void MouvementCC::OnBankStatementCheck(wxCommandEvent&)
{
    m_bankStatementChanged = true;
}


void MouvementCC::OnLedgerNumberText(wxCommandEvent&)
{
    if (!m_ledgerText->IsShownOnScreen() && !m_ledgerText->IsShown())
        return;
    const wxString value = m_ledgerText->GetValue();
    // A wrong number stays as typed, refused in the field with OK off until it is digits only.
    m_ledgerNumberValid = IsDigitsOnly(value);
    ShowFieldRefusal(m_ledgerText, m_ledgerNumberValid ? wxString() : wxGetTranslation("Digits only"));
    m_record.NumGrandLivre = value;
    if (m_ledgerNumberValid)
        m_ledgerNumberChanged = true;
    if (m_setUpDone)
        UpdateOkState();
    if (!m_ledgerNumberValid)
        m_okButton->Enable(false);
}

void MouvementCC::OnCardNumberText(wxCommandEvent&)
{
    if (!m_cardText->IsShown())
        return;
    wxString value = m_cardText->GetValue();
    wxString digits = value;
    digits.Replace("-", wxEmptyString);
    // Kept as typed: refused in the field, with OK off, until it is digits and dashes only.
    m_cardNumberValid = IsDigitsOnly(digits);
    ShowFieldRefusal(m_cardText, m_cardNumberValid ? wxString() : wxGetTranslation("Digits only"));
    m_record.NCarte = value;
    if (m_cardNumberValid)
        m_cardNumberChanged = true;
    if (m_setUpDone)
        UpdateOkState();
}

void MouvementCC::OnNoteText(wxCommandEvent&)
{
    m_noteChanged = true;
    m_record.Note = m_noteText->GetValue();
    if (m_compositeMode && m_record.Note != m_compositeNote)
        m_compositeNoteChanged = true;
}

void MouvementCC::OnRepetition(wxCommandEvent&)
{
    // The copies come in addition to this transaction, which OK saves as usual.
    RepetitionDTX record;
    record.Db = Db;
    record.Categorie = m_categoryText->GetValue();
    record.TermsDisplay = m_record.TermsDisplay;
    record.Compte = m_record.Compte;
    if (m_transferCounterpart)
        record.CreditAccount = m_transferCounterpart->compte;
    record.DateComptabilisation = m_record.DateComptabilisation;
    record.DateOperation = m_record.DateOperation ? m_record.DateOperation : ReadEitherOrderDate(m_unreadDateAsStored);
    record.DebitCredit = m_record.DebitCredit;
    record.TermsEnglish = m_record.TermsEnglish;
    record.Font = m_record.Font;
    record.GeneralDb = GeneralDb;
    record.Instrument = m_record.Instrument;
    record.Amount = FieldAmount();
    record.SeparatorComma = m_record.SeparatorComma;
    record.DateFormat = m_record.DateFormat;
    record.NextYearDb = m_nextYearBase.get();
    record.Note = m_noteText->GetValue();
    record.Tier = m_thirdPartyText->GetValue();
    Repetition dialog(this, _("Repetition"), wxDefaultPosition, wxSize(400, 300));
    dialog.SetRecord(record);
    dialog.SetToday(m_today);
    // The copies are written by OK with the transaction; Cancel here keeps an earlier choice.
    if (dialog.ShowModal() == wxID_OK)
        m_repetition = dialog.Plan();
}

void MouvementCC::OnInstrumentSelected(wxCommandEvent&)
{
    if (m_transferHeld)
        return;
    try {
        const wxString label = m_instrumentList->GetStringSelection();
        if (label.empty())
            return;
        m_instrumentChanged = true;
        m_chosenInstrumentLabel = label;
        const InstrumentPick pick = ResolveInstrumentLabel(label, m_record.Instruments, m_instrumentNames,
                                                           m_instrumentSens, m_record.TermsDisplay,
                                                           m_record.TermsEnglish);
        m_record.Instrument = pick.instrument;
        if (pick.debitCredit)
            m_record.DebitCredit = *pick.debitCredit;

        switch (RoleOfInstrument(label, m_record.Instrument, m_record.CardPaymentSystem)) {
        case InstrumentRole::CardPayment: {
            const wxString note = m_noteText->GetValue();
            m_noteText->SetValue(note.empty() ? label : label + " - " + note);
            m_record.Instrument = kCardDebit;
            m_instrumentText->ChangeValue(DisplayTerm(kCardDebit));
            m_record.DebitCredit = "D";
            break;
        }
        case InstrumentRole::YearEndValue:
            if (const std::optional<wxString> refusal = YearEndValueRefusal(*Db, m_record.Compte)) {
                m_instrumentList->SetSelection(wxNOT_FOUND);
                m_instrumentText->ChangeValue(wxEmptyString);
                ClearCategoryShown();
                ShowMessage(*refusal, this);
                UpdateOkState();
                return;
            }
            ShowValuation(kYearEndValue);
            break;
        case InstrumentRole::UpdateValue:
            ShowValuation(kUpdateValue);
            break;
        case InstrumentRole::Plain:
            m_instrumentText->ChangeValue(label);
            EnableTree(m_categoryTree, true);
            break;
        case InstrumentRole::Transfer:
            SetUpInvestmentTransfer();
            break;
        }
        if (m_compositeMode) {
            ShowCategory(GroupedCategory(m_record.DebitCredit));
            EnableTree(m_categoryTree, false);
        }
        SetAccountingDate(AccountingDateOfPick(*Db, m_record.Instrument, OperationDateAsStored(), m_record.Compte));
        UpdateOkState();
    } catch (const wxSQLite3Exception& baseError) {
        ShowBaseFailure(wxGetTranslation("Database Error\n\nTransaction not recorded"), baseError, this);
    }
}

void MouvementCC::ShowValuation(const wxString& english)
{
    const wxString shown = wxGetTranslation(english);
    m_thirdPartyText->ChangeValue(m_record.Etablissement);
    m_record.Tier = m_record.Etablissement;
    m_instrumentText->ChangeValue(shown);
    ShowCategory(shown);
    m_record.Categorie = shown;
    m_record.Note = wxGetTranslation("Recorded value: ") + m_amountText->GetValue();
    if (ShownCategories() != nullptr) {
        wxArrayString categories = *ShownCategories();
        if (AddSortedWhenMissing(&categories, shown)) {
            m_record.Added.categories = categories;
            m_categoryRoot = FillCategoryTree(m_categoryTree, wxEmptyString, ShownCategories());
            RefitCategoryTree();
        }
    }
    EnableTree(m_categoryTree, false);
}

void MouvementCC::SetUpInvestmentTransfer()
{
    EnableTree(m_categoryTree, false);
    m_instrumentText->ChangeValue(DisplayTerm(m_record.Instrument));
    if (m_accountType == kLifeInsuranceType) {
        const wxString category = wxGetTranslation("Investment") + ":" + m_instrumentText->GetValue();
        ShowCategory(category);
        m_record.Categorie = category;
        AddCategoryWhenMissing(*Db, category);
    }
    m_otherAccounts = ReadOtherAccounts(*Db, m_record.Compte);
    ChoixCompteDTX picker;
    picker.db = Db;
    wxArrayString targets = TransferTargetAccounts(*Db, m_record.Compte);
    picker.accounts = &targets;
    picker.account = m_record.Compte;
    picker.font = m_record.Font;
    picker.title = wxGetTranslation("Account to credit");
    ChoixCompte dialog(this, wxGetTranslation("Select account"), wxDefaultPosition, wxSize(400, 300));
    dialog.SetRecord(picker);
    if (dialog.ShowModal() != wxID_OK)
        return;
    const wxString chosen = dialog.Record().account;
    m_transferChosen = true;
    TransferCounterpart counterpart = m_transferCounterpart.value_or(TransferCounterpart{});
    counterpart.compte = chosen;
    counterpart.instrument = kTransferReceived;
    counterpart.tier = m_record.Compte;
    m_transferCounterpart = counterpart;
    m_creditedAccount = chosen;
    m_thirdPartyText->ChangeValue(chosen);
    m_record.Tier = chosen;
    if (ReadCurrentAccountType(*Db, chosen) == kLifeInsuranceType) {
        if (const std::optional<wxString> object = AskInvestmentObject())
            m_transferCounterpart->categorie = *object;
    }
    HoldTransferFields(true);
}

void MouvementCC::OnInstrumentText(wxCommandEvent&)
{
    if (!HasOperationDate() || Db == nullptr)
        return;
    try {
        SetAccountingDate(m_record.Instrument == kCardDebit && m_record.CardCutoffDay != "0"
                              ? CardDebitDate(*Db, OperationDateAsStored(), m_record.Compte)
                              : OperationDateAsStored());
    } catch (const wxSQLite3Exception& baseError) {
        ShowBaseFailure(wxGetTranslation("Database Error\n\nTransaction not recorded"), baseError, this);
    }
}

void MouvementCC::OnCategoryLetter(wxCommandEvent&)
{
    ScrollCategoryTreeToLetter(this, m_categoryTree, m_categoryRoot);
    UpdateOkState();
}

void MouvementCC::OnCategoryText(wxCommandEvent&)
{
    if (m_setUpDone)
        UpdateOkState();
}

wxTreeItemId MouvementCC::CategoryItem(const wxString& category) const
{
    if (!m_categoryRoot.IsOk())
        return wxTreeItemId();
    const wxString main = category.BeforeFirst(':');
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = m_categoryTree->GetFirstChild(m_categoryRoot, cookie); item.IsOk();
         item = m_categoryTree->GetNextChild(m_categoryRoot, cookie)) {
        if (m_categoryTree->GetItemText(item) != main)
            continue;
        if (!category.Contains(":"))
            return item;
        const wxString sub = category.AfterFirst(':');
        wxTreeItemIdValue inner;
        for (wxTreeItemId child = m_categoryTree->GetFirstChild(item, inner); child.IsOk();
             child = m_categoryTree->GetNextChild(item, inner))
            if (m_categoryTree->GetItemText(child) == sub)
                return child;
        return wxTreeItemId();
    }
    return wxTreeItemId();
}

bool MouvementCC::ShowCategoryInTree(const wxString& category)
{
    if (!m_categoryRoot.IsOk())
        return false;
    const wxTreeItemId item = CategoryItem(category);
    if (item.IsOk())
        m_categoryTree->EnsureVisible(item);
    // A main category not found is no failure: it is shown as typed.
    return item.IsOk() || !category.Contains(":");
}

// The category editor in pick mode, on the entry's own base and list.
static std::optional<MouvementCC::CategoryPick> PickWithCategoryEditor(wxWindow* parent, const MouvementCCDTX& record,
                                                                       wxSQLite3Database* base,
                                                                       wxArrayString* categories)
{
    CategoriesDTX editor;
    editor.annualBase = base;
    editor.pickMode = true;
    editor.categories = categories;
    editor.dataFolder = record.DataFolder;
    editor.font = record.Font;
    const bool finished = record.Windows && record.Windows->EditCategories(parent, editor);
    if (editor.keptCategories && categories)
        *categories = *editor.keptCategories;
    if (!finished)
        return std::nullopt;
    // The editor hands back the category added last, or the one picked at Finished: the entry's.
    return MouvementCC::CategoryPick{editor.selectedCategory, editor.modified || editor.transactionsChanged};
}

void MouvementCC::OnAddCategory(wxCommandEvent&)
{
    if (m_transferHeld)
        return;
    try {
        // The editor works on a copy of the list shown; what it left is the dialog's from then on.
        std::optional<wxArrayString> categories;
        if (ShownCategories() != nullptr)
            categories = *ShownCategories();
        wxArrayString* edited = categories ? &*categories : nullptr;
        const std::optional<CategoryPick> pick =
            Picker() ? Picker()(this, m_record, Db, edited) : PickWithCategoryEditor(this, m_record, Db, edited);
        if (categories && *categories != *ShownCategories())
            m_record.Added.categories = *categories;
        if (!pick)
            return;
        if (pick->changed)
            m_record.Changed = true;
        if (ShownCategories() != nullptr && !ShownCategories()->empty()) {
            m_categoryRoot = FillCategoryTree(m_categoryTree, wxEmptyString, ShownCategories());
            RefitCategoryTree();
        }
        if (!pick->chosen.empty()) {
            ShowCategory(pick->chosen);
            m_record.Categorie = pick->chosen;
            m_categoryChanged = true;
            // Lit in the tree as a click there lights it, so that the keys go on from it.
            const wxTreeItemId item = CategoryItem(pick->chosen);
            if (item.IsOk() && !m_categoryTree->ItemHasChildren(item)) {
                m_categoryTree->EnsureVisible(item);
                m_categoryTree->SelectItem(item);
            }
        } else if (!m_record.Categorie.empty()) {
            ShowCategoryInTree(m_record.Categorie);
        }
        UpdateOkState();
        FocusWhereEntryGoesOn();
    } catch (const wxSQLite3Exception& baseError) {
        ShowBaseFailure(wxGetTranslation("Database Error\n\nTransaction not recorded"), baseError, this);
    }
}

void MouvementCC::ClearCategoryShown()
{
    ShowCategory(wxEmptyString);
}

void MouvementCC::ShowCategory(const wxString& category)
{
    m_categoryText->ChangeValue(category);
    // The tree lights what the field shows, or nothing: a row left lit would be taken for the
    // category, and the keys would go on from it (the generic tree's selection is its current row).
    const wxTreeItemId lit = m_categoryTree->GetSelection();
    if (lit.IsOk() && lit != CategoryItem(category))
        m_categoryTree->Unselect();
}

void MouvementCC::FocusWhereEntryGoesOn()
{
    // OK when it may be pressed; else the first field OK still waits for, in the entry's order; else
    // the category itself.
    if (m_okButton->IsEnabled()) {
        m_okButton->SetFocus();
        return;
    }
    const std::pair<wxWindow*, bool> waiting[] = {
        {m_dateText, !HasOperationDate()},
        {m_thirdPartyText, m_thirdPartyText->GetValue().Strip(wxString::both).empty()},
        {m_amountText, !m_amountValid || m_amountText->GetValue().empty()},
        {m_instrumentList, m_instrumentText->GetValue().empty()},
    };
    for (const auto& [field, empty] : waiting)
        if (empty && field->IsShownOnScreen() && field->IsEnabled()) {
            field->SetFocus();
            return;
        }
    m_categoryTree->SetFocus();
}

void MouvementCC::OnCategorySelected(wxTreeEvent& event)
{
    m_categoryChanged = true;
    wxString category;
    const CategoryTreeChoice pick = PickCategory(m_categoryTree, m_categoryText, event.GetItem(), category);
    if (pick == CategoryTreeChoice::Cleared)
        UpdateOkState();
    if (pick != CategoryTreeChoice::Picked)
        return;
    m_record.Categorie = category;
    try {
        if (category == wxGetTranslation("Account to account transfer")) {
            if (SetUpTransfer() != wxID_OK)
                return;
        } else if (!m_record.CategorieCotisation.empty() && category == m_record.CategorieCotisation && Db) {
            m_cardText->Enable(true);
            m_cardText->SetValue(wxString::Format("%lld", static_cast<long long>(
                                                              ProposedCardNumber(*Db, m_record.ExerciseStartYear))));
        }
    } catch (const wxSQLite3Exception& baseError) {
        ShowBaseFailure(wxGetTranslation("Database Error\n\nTransaction not recorded"), baseError, this);
        return;
    }
    ShowCategory(m_record.Categorie);
    UpdateOkState();
}

void MouvementCC::OnCategoryRightClick(wxTreeEvent&)
{
    m_categoryTree->UnselectAll();
    ClearCategoryShown();
    m_record.Categorie.clear();
    if (m_categoryTextSize != wxSize()) {
        m_categoryText->SetSize(m_categoryTextSize);
        m_categoryText->Move(m_categoryTextPosition);
    }
    m_addCategoryButton->Show();
    UpdateOkState();
}

void MouvementCC::OnBankText(wxCommandEvent&)
{
    const wxString text = m_bankText->GetValue();
    const int caret = static_cast<int>(m_bankText->GetInsertionPoint());
    if (text.empty() || caret == 0) {
        m_bankText->SetInsertionPoint(0);
        if (m_bankList->GetCount() > 0) {
            m_bankList->SetFirstItem(0);
            m_bankList->SetSelection(wxNOT_FOUND);
        }
        if (!text.empty())
            m_bankText->ChangeValue(wxEmptyString);
        m_okButton->Enable(false);
        m_repetitionButton->Enable(false);
        return;
    }
    wxArrayString banks = m_bankList->GetStrings();
    const BankCompletion completion = CompleteBank(banks, text, caret);
    if (completion.index != wxNOT_FOUND) {
        m_bankList->SetFirstItem(completion.index);
        m_bankText->ChangeValue(completion.text);
        m_bankText->SetInsertionPoint(caret);
        if (m_setUpDone)
            UpdateOkState();
    } else {
        m_bankText->ChangeValue(completion.text);
        m_bankText->SetInsertionPointEnd();
    }
    Refresh();
}

void MouvementCC::OnBankSelected(wxCommandEvent&)
{
    m_bankText->ChangeValue(m_bankList->GetStringSelection());
    UpdateOkState();
}

void MouvementCC::OnOK(wxCommandEvent&)
{
    WarnOfTypedFutureDate();
    if (m_modifying) {
        UpdateMovement();
        return;
    }
    try {
        const NewMovementInput input = NewMovementOfFields();
        if (Db == nullptr || GeneralDb == nullptr) {
            ShowMessage(wxGetTranslation("Database Error\n\nTransaction not recorded"), this);
            EndModal(wxID_CANCEL);
            return;
        }
        const SavedMovement saved = SaveNewMovement(
            *Db, *GeneralDb, input, NewMovementLists(), TranslatedEntryWords(), [this](const wxString& ledger) {
                wxString question = wxGetTranslation("The General ledger reference '*' is already taken.\nUse anyway ?");
                question.Replace("*", ledger);
                return AskQuestion(question, wxString(), wxYES_NO, this) == wxYES;
            });
        switch (saved.outcome) {
        case EntrySaveOutcome::LedgerRefused:
            m_ledgerNumberValid = false;
            DisableKeepingKeys(m_okButton);
            return;
        case EntrySaveOutcome::DateBeforeExercise:
            m_dateText->SetBackgroundColour(kRefusedDate);
            DropOperationDate();
            DisableKeepingKeys(m_okButton);
            DisableKeepingKeys(m_repetitionButton);
            ShowMessage(wxGetTranslation("To enter a transaction for a different exercise, open the base for that "
                                         "exercise (menu Years)"),
                        this);
            return;
        case EntrySaveOutcome::TransferNotSetUp:
            // One side of a transfer alone: the set-up by the transfer button writes both.
            DisableKeepingKeys(m_okButton);
            DisableKeepingKeys(m_repetitionButton);
            ShowMessage(AccountNameMessage(saved.tier), this);
            return;
        case EntrySaveOutcome::LineNamesAccount:
            ShowMessage(LineAccountNameMessage(saved.tier), this);
            return;
        // Nothing was written: the dialog stays open with what was typed, so OK can be pressed
        // again once the base is free.
        case EntrySaveOutcome::OrdinalFailure:
            ShowBaseFailure(wxGetTranslation("Update Error in Ordinals\n\nOperation abandoned"), saved.failure, this);
            return;
        case EntrySaveOutcome::DatabaseError:
            ShowBaseFailure(wxGetTranslation("Database Error\n\nTransaction not recorded"), saved.failure, this);
            return;
        case EntrySaveOutcome::Saved:
            break;
        }
        KeepSavedMovement(input, saved);
        const wxString copiesWritten = RepetitionWrittenMessage(saved.repetitionPlaces, m_record.YearText);
        if (!copiesWritten.empty())
            ShowMessage(copiesWritten, this);
        EndModal(wxID_OK);
    } catch (const std::exception& failure) {
        ShowBaseFailure(wxGetTranslation("Database Error\n\nTransaction not recorded"), wxString::FromUTF8(failure.what()), this);
    } catch (const wxSQLite3Exception& baseError) {
        ShowBaseFailure(wxGetTranslation("Database Error\n\nTransaction not recorded"), baseError, this);
    }
}

NewMovementInput MouvementCC::NewMovementOfFields() const
{
    NewMovementInput input;
    input.compte = m_record.Compte;
    input.accountType = m_accountType;
    input.instrument = m_record.Instrument;
    // A new transaction's dates come from the calendar; no date at all (the zero day) is refused
    // as before the exercise.
    input.dateOperation = m_record.DateOperation.value_or(CivilDate{});
    input.dateComptabilisation = m_record.DateComptabilisation.value_or(input.dateOperation);
    input.note = m_record.Note;
    input.noteDetail = m_record.NoteDetail;
    input.debitCredit = m_record.DebitCredit;
    input.statementView = m_record.StatementView;
    input.fiscalExercise = m_record.FiscalExercise;
    input.separatorComma = m_record.SeparatorComma;
    input.startYear = m_record.ExerciseStartYear;
    input.startMonth = m_record.ExerciseStartMonth;
    input.endYear = m_record.ExerciseEndYear;
    input.endMonth = m_record.ExerciseEndMonth;
    input.membershipCategory = m_record.CategorieCotisation;
    input.thirdPartyText = m_thirdPartyText->GetValue();
    input.amount = FieldAmount();
    input.categoryText = m_categoryText->GetValue();
    input.ledgerText = m_ledgerText->IsShown() ? m_ledgerText->GetValue() : wxString();
    input.cardText = m_cardText->IsShown() ? m_cardText->GetValue() : wxString();
    input.bankText = m_bankText->IsShown() ? m_bankText->GetValue() : wxString();
    input.noteText = m_noteText->GetValue();
    input.ledgerNumberChanged = m_ledgerNumberChanged;
    // The third party as the save writes it: a transfer's account by its exact name.
    const wxString tier = m_transferChosen && m_transferCounterpart ? m_transferCounterpart->compte
                                                                    : wxString(input.thirdPartyText).Strip(wxString::both);
    input.noMatch = m_record.Tiers == nullptr || m_record.Tiers->Index(tier) == wxNOT_FOUND;
    input.highestCardNumber = m_highestCardNumber;
    input.compositeMode = m_compositeMode;
    if (m_transferChosen)
        input.transfer = m_transferCounterpart;
    input.repetition = &m_repetition;
    input.laterBases = m_record.LaterBases;
    input.yearText = m_record.YearText;
    for (const CompositeItem& item : m_composite.Items())
        input.compositeLines.push_back(ToStoredLine(item, m_record.TermsDisplay, m_record.TermsEnglish));
    return input;
}

EntryLists MouvementCC::NewMovementLists() const
{
    EntryLists lists;
    lists.tiers = m_record.Tiers;
    lists.banks = m_record.Banks;
    lists.usedLedgerNumbers = m_record.UsedLedgerNumbers;
    lists.instrumentNames = m_record.InstrumentNames;
    lists.instrumentSens = m_record.InstrumentSens;
    lists.termsDisplay = m_record.TermsDisplay;
    lists.termsEnglish = m_record.TermsEnglish;
    lists.prototypeTiers = m_record.PrototypeTiers;
    lists.prototypeInstruments = m_record.PrototypeInstruments;
    lists.prototypeCategories = m_record.PrototypeCategories;
    lists.prototypeBanks = m_record.PrototypeBanks;
    return lists;
}

wxString MouvementCC::InitialAmountText() const
{
    return m_modifying ? MoneyText(m_initialAmount, m_record.SeparatorComma) : wxString();
}

Money MouvementCC::FieldAmount() const
{
    return ReadMoneyField(m_amountText->GetValue(), m_record.SeparatorComma).value_or(Money());
}

void MouvementCC::KeepSavedMovement(const NewMovementInput& input, const SavedMovement& saved)
{
    // The save read the lists; the names it added are handed back for the caller to keep.
    WX_APPEND_ARRAY(m_record.Added.tiers, saved.added.tiers);
    m_record.Added.bank = saved.added.bank;
    m_record.Added.ledgerNumber = saved.added.ledgerNumber;
    m_record.Added.prototype = saved.added.prototype;
    if (!saved.numGrandLivre.empty() && saved.numGrandLivre != "0")
        m_ledgerNumberValid = true;
    if (!m_fromList) {
        m_mostUsedList->Append(input.thirdPartyText);
        ++m_thirdPartyCount;
    }
    m_record.Ordinal = saved.ordinal;
    m_record.Tier = saved.tier;
    m_record.Amount = saved.montant;
    m_record.DebitCredit = saved.debitCredit;
    m_record.Categorie = saved.categorie;
    m_record.Note = saved.note;
    m_record.Rapprochement = saved.rapprochement;
    m_record.NumGrandLivre = saved.numGrandLivre;
    m_record.DateComptabilisation = input.dateComptabilisation;
    m_unreadAccountingDate = false;
    if (!saved.ncarte.empty())
        m_record.NCarte = saved.ncarte;
    m_highestCardNumber = saved.highestCardNumber;
    m_savedTable = saved.table;
    m_repetition = RepetitionPlan();
}

int MouvementCC::UpdateMovement()
{
    const bool transferEnabled = m_transferButton->IsEnabled();
    m_transferButton->Enable(false);
    m_updateResult = wxID_CANCEL;
    try {
        if (Db == nullptr) {
            ShowMessage(wxGetTranslation("Database Error\n\nTransaction not recorded"), this);
            EndModal(wxID_CANCEL);
            return m_updateResult;
        }
        EditedMovementInput input = EditedMovementOfFields();
        UpdateLists lists;
        lists.tiers = m_record.Tiers;
        lists.instrumentNames = m_record.InstrumentNames;
        lists.instrumentSens = m_record.InstrumentSens;
        lists.termsDisplay = m_record.TermsDisplay;
        lists.termsEnglish = m_record.TermsEnglish;

        // An edited composite's lines and the repetition's copies are numbered now and written in
        // the change's transaction.
        const bool compositeChanged = m_compositeMode && m_composite.loaded && m_composite.HasChanges();
        CompositeChanges compositeChanges;
        if (compositeChanged)
            compositeChanges = EditedCompositeChanges();
        RepetitionPlan repetition = m_repetition;
        // The next exercise's base is written through the annual base's connection.
        m_nextYearBase.reset();
        // A row or copies that become a transfer, or take another account, may need new other sides.
        input.mirrorOrdinals = EditMirrorNumbers(*Db, input, lists);
        if (const std::optional<wxString> failure = ReserveEditOrdinals(
                GeneralDb, compositeChanged ? &compositeChanges : nullptr, repetition, &input)) {
            ShowBaseFailure(wxGetTranslation("Update Error in Ordinals\n\nOperation abandoned"), *failure, this);
            return m_updateResult;
        }
        if (compositeChanged)
            input.composite = &compositeChanges;
        input.repetition = &repetition;

        const UpdatedMovement updated =
            UpdateEditedMovement(*Db, input, lists, TranslatedUpdateWords(), [this] {
                return AskQuestion(wxGetTranslation("Apply to pending transactions?"), wxString(), wxYES_NO, this) ==
                       wxYES;
            });
        m_changeCount = updated.changeCount;
        if (updated.outcome == UpdateOutcome::Refused) {
            // Nothing written: the dialog stays open, the person may free the row or cancel.
            ShowMessage(updated.failure, this);
            m_transferButton->Enable(transferEnabled);
            return m_updateResult;
        }
        if (updated.outcome != UpdateOutcome::Saved) {
            ShowBaseFailure(wxGetTranslation("Database Error\n\nTransaction not recorded"), updated.failure, this);
            EndModal(wxID_CANCEL);
            return m_updateResult;
        }
        KeepUpdatedMovement(input, updated);
        if (!updated.message.empty())
            ShowMessage(updated.message, this);
        m_repetition = RepetitionPlan();
        const wxString copiesWritten = RepetitionWrittenMessage(updated.repetitionPlaces, m_record.YearText);
        if (!copiesWritten.empty())
            ShowMessage(copiesWritten, this);
        m_updateResult = wxID_OK;
        EndModal(wxID_OK);
    } catch (const std::exception& failure) {
        ShowBaseFailure(wxGetTranslation("Database Error\n\nTransaction not recorded"), wxString::FromUTF8(failure.what()), this);
        EndModal(wxID_CANCEL);
    } catch (const wxSQLite3Exception& baseError) {
        ShowBaseFailure(wxGetTranslation("Database Error\n\nTransaction not recorded"), baseError, this);
        EndModal(wxID_CANCEL);
    }
    return m_updateResult;
}

EditedMovementInput MouvementCC::EditedMovementOfFields() const
{
    EditedMovementInput input;
    input.ordinal = m_record.Ordinal;
    input.compte = m_record.Compte;
    input.initialTier = m_initialTier;
    input.initialAmount = m_initialAmount;
    input.initialCategorie = m_initialCategorie;
    input.initialDateOperationAsStored = m_initialDateOperationAsStored;
    input.initialInstrument = m_initialInstrument;
    input.initialNote = m_initialNote;
    input.initialRapprochement = m_initialRapprochement;
    input.initialCard = m_initialCard;
    input.dateOperation = m_record.DateOperation;
    input.thirdPartyText = m_thirdPartyText->GetValue();
    input.amount = FieldAmount();
    input.instrument = StoredTerm(m_instrumentText->GetValue(), m_record.TermsDisplay, m_record.TermsEnglish);
    input.categoryText = m_categoryText->GetValue();
    input.noteText = m_noteText->GetValue();
    input.ledgerText = m_ledgerText->GetValue();
    input.cardText = m_cardText->GetValue();
    input.cardShown = m_cardText->IsShown();
    input.statementTicked = m_statementCheck->GetValue();
    input.dateChanged = m_dateChanged && input.dateOperation &&
                        StoredDate(*input.dateOperation) != m_initialDateOperationAsStored;
    input.ledgerNumberChanged = m_ledgerNumberChanged;
    input.bankStatementChanged = m_bankStatementChanged;
    input.compositeMode = m_compositeMode;
    input.separatorComma = m_record.SeparatorComma;
    input.exerciseStartYear = m_record.ExerciseStartYear;
    input.cardDayThreshold = m_cardDayThreshold;
    input.nextYearBaseFile = m_record.NextYearBaseFile;
    input.laterBases = m_record.LaterBases;
    input.yearText = m_record.YearText;
    if (m_transferChosen)
        input.transfer = m_transferCounterpart;
    return input;
}

CompositeChanges MouvementCC::EditedCompositeChanges() const
{
    CompositeLineContext context;
    context.table = EntryTable(m_record.Table);
    context.compte = m_record.Compte;
    context.debitCredit = m_record.DebitCredit;
    context.rapprochement = m_initialRapprochement;
    context.reference = m_noteText->GetValue();
    context.startYear = m_record.ExerciseStartYear;
    context.endYear = m_record.ExerciseEndYear;
    context.endMonth = m_record.ExerciseEndMonth;
    context.membershipCategory = m_record.CategorieCotisation;
    context.anticipatedFee = wxGetTranslation("Anticipated fee");
    return BuildCompositeChanges(m_composite, context, m_record.TermsDisplay, m_record.TermsEnglish);
}

void MouvementCC::KeepUpdatedMovement(const EditedMovementInput& input, const UpdatedMovement& updated)
{
    // The row's date now: the one written, else its stored one.
    if (updated.dateOperation) {
        m_record.DateOperation = updated.dateOperation;
        m_unreadDateAsStored.clear();
    } else {
        HoldStoredDate(m_initialDateOperationAsStored);
    }
    if (updated.dateComptabilisation) {
        m_record.DateComptabilisation = updated.dateComptabilisation;
        m_unreadAccountingDate = false;
    }
    WX_APPEND_ARRAY(m_record.Added.tiers, updated.addedTiers);
    m_record.Tier = updated.tier;
    m_record.Amount = updated.montant;
    if (!updated.debitCredit.empty())
        m_record.DebitCredit = updated.debitCredit;
    m_record.Categorie = updated.categorie;
    m_record.Note = updated.note;
    m_record.Instrument = input.instrument;
    m_record.Rapprochement = updated.rapprochement;
    m_record.NumGrandLivre = updated.numGrandLivre;
    if (input.cardShown && input.cardText != input.initialCard)
        m_record.NCarte = input.cardText;
    if (updated.changed)
        m_record.Changed = true;
}

wxString MouvementCC::OperationDateAsStored() const
{
    return m_record.DateOperation ? StoredDate(*m_record.DateOperation) : m_unreadDateAsStored;
}

bool MouvementCC::HasOperationDate() const
{
    return m_record.DateOperation || !m_unreadDateAsStored.empty();
}

wxString MouvementCC::ShownOperationDate(int dateOrder) const
{
    // An unread stored date is shown as its text falls in the display order, as it always was.
    return m_record.DateOperation ? ShownDate(*m_record.DateOperation, dateOrder)
                                  : IsoToDisplayDate(m_unreadDateAsStored, dateOrder);
}

void MouvementCC::HoldStoredDate(const wxString& asStored)
{
    m_record.DateOperation = ReadStoredDate(asStored);
    m_unreadDateAsStored = m_record.DateOperation ? wxString() : asStored;
}

void MouvementCC::DropOperationDate()
{
    m_record.DateOperation.reset();
    m_unreadDateAsStored.clear();
}

bool MouvementCC::HasAccountingDate() const
{
    return m_record.DateComptabilisation || m_unreadAccountingDate;
}

void MouvementCC::SetAccountingDate(const wxString& asStored)
{
    // Read in either order: an old row's accounting date may be held day first.
    m_record.DateComptabilisation = ReadEitherOrderDate(asStored);
    m_unreadAccountingDate = !asStored.empty() && !m_record.DateComptabilisation;
}
