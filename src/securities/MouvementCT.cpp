// The securities transaction dialog: gathers one transaction of a stocks account and hands it to
// the save paths of securities_entry.
#include "securities/MouvementCT.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/calctrl.h>
#include <wx/display.h>
#include <wx/gbsizer.h>
#include <wx/generic/calctrlg.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/wxsqlite3.h>

#include "store/exercise_choice.h"
#include "view/AccountsPictures.h"
#include "view/AmountField.h"
#include "view/ChoixCompte.h"
#include "view/Lettres.h"
#include "view/MessageBoxes.h"
#include "view/TextBoxSizing.h"
#include "view/TreeSizing.h"
#include "view/WorkAreaFit.h"
#include "view/CategoriesRecord.h"
#include "view/CategoryTree.h"
#include "view/FeatureWindows.h"
#include "view/ListBoxSizing.h"
#include "view/WorkAreaFit.h"
#include "store/amounts.h"
#include "store/instrument_names.h"
#include "store/text_dates.h"
#include "store/program_clock.h"

namespace {

const wxColour kRed(255, 0, 0);
const wxColour kGrey(192, 192, 192);
const wxColour kReadOnly(202, 202, 202);

const char* const kLetterXpm[] = {
    "16 16 2 1",        "  c #FFFFFF",      "# c #000000",      "                ", "       ##       ",
    "      ####      ", "      #  #      ", "     ##  ##     ", "     #    #     ", "    ##    ##    ",
    "    ########    ", "   ##########   ", "   ##      ##   ", "  ##        ##  ", "  ##        ##  ",
    " ##          ## ", "                ", "                ", "                ",
};

const char* const kPlusXpm[] = {
    "16 16 2 1",        "  c #FFFFFF",      "# c #000000",      "                ", "                ",
    "       ##       ", "       ##       ", "       ##       ", "       ##       ", "  ############  ",
    "  ############  ", "       ##       ", "       ##       ", "       ##       ", "       ##       ",
    "                ", "                ", "                ", "                ",
};

wxString PreviousYearMessage()
{
    return wxGetTranslation("To enter a transaction for a previous year, open the base for that year (menu Years)");
}

} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(MouvementCTDTX, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(MouvementCT, PatternDialog);

void MouvementCT::SetRecord(const MouvementCTDTX& record, BooksHost& host)
{
    m_input = record;
    m_host = &host;
    // The row as the dialog holds it from now on, written by its handlers and left as the result.
    m_result = SecuritiesEntryResult();
    m_result.row = record.row;
}

// clang-format off
namespace {

// A month as one number, to tell a step to another month from a day of the month shown.
int MonthNumber(const wxDateTime& date)
{
    return date.IsValid() ? date.GetYear() * 12 + static_cast<int>(date.GetMonth()) : -1;
}

// A row's amount as its field shows it; an amount the kind has not leaves the field empty.
wxString AmountFieldText(const std::optional<Money>& amount, bool comma)
{
    return amount ? MoneyText(*amount, comma) : wxString();
}

} // namespace

wxBEGIN_EVENT_TABLE(MouvementCT, PatternDialog)
    EVT_TIMER(MouvementCT::ID_TIMER, MouvementCT::OnSetupTimer)
    EVT_TEXT(MouvementCT::ID_DATE_TEXT, MouvementCT::OnDateText)
    EVT_CALENDAR(MouvementCT::ID_CALENDAR, MouvementCT::OnCalendarDoubleClick)
    EVT_CALENDAR_SEL_CHANGED(MouvementCT::ID_CALENDAR, MouvementCT::OnCalendarSelChanged)
    EVT_CALENDAR_MONTH(MouvementCT::ID_CALENDAR, MouvementCT::OnCalendarMonthChanged)
    EVT_BUTTON(MouvementCT::ID_ACCOUNT_TO_ACCOUNT, MouvementCT::OnAccountToAccount)
    EVT_BUTTON(MouvementCT::ID_SHARE_LETTER, MouvementCT::OnShareLetter)
    EVT_LISTBOX(MouvementCT::ID_SHARE_LIST, MouvementCT::OnShareSelected)
    EVT_LISTBOX(MouvementCT::ID_OPERATION_LIST, MouvementCT::OnOperationSelected)
    EVT_BUTTON(MouvementCT::ID_CATEGORY_LETTER, MouvementCT::OnCategoryLetter)
    EVT_BUTTON(MouvementCT::ID_CATEGORY_EDITOR, MouvementCT::OnCategoryEditor)
    EVT_TREE_SEL_CHANGED(MouvementCT::ID_CATEGORY_TREE, MouvementCT::OnCategorySelected)
    EVT_TREE_ITEM_RIGHT_CLICK(MouvementCT::ID_CATEGORY_TREE, MouvementCT::OnCategoryRightClick)
    EVT_TEXT(MouvementCT::ID_QUANTITY_TEXT, MouvementCT::OnQuantityText)
    EVT_TEXT(MouvementCT::ID_COST_TEXT, MouvementCT::OnCostText)
    EVT_TEXT(MouvementCT::ID_FEES_TEXT, MouvementCT::OnFeesText)
    EVT_BUTTON(wxID_OK, MouvementCT::OnOK)
    EVT_BUTTON(wxID_CANCEL, MouvementCT::OnCancelEnd)
wxEND_EVENT_TABLE()
// clang-format on

MouvementCT::MouvementCT()
{
    Init();
}

MouvementCT::MouvementCT(wxWindow* parent, const wxString& title, const wxSize& size)
{
    Init();
    Create(parent, title, size);
}

void MouvementCT::Init()
{
    m_timer.SetOwner(this, ID_TIMER);
}

bool MouvementCT::Create(wxWindow* parent, const wxString& title, const wxSize& size)
{
    if (!CreatePatternDialog(parent, ID_DIALOG, title, wxDefaultPosition, size, PatternDialogStyle))
        return false;
    CreateControls();
    if (const char* const* icon = FindAccountsPicture("ecb32.xpm"))
        SetIcon(wxIcon(icon));
    FinishCreation();
    return true;
}

wxBitmap MouvementCT::GetBitmapResource(const wxString& name)
{
    if (name == "A.xpm")
        return wxBitmap(kLetterXpm);
    if (name == "plus.xpm") {
        if (const char* const* data = FindAccountsPicture("plus.xpm"))
            return wxBitmap(data);
        return wxBitmap(kPlusXpm);
    }
    return wxNullBitmap;
}

void MouvementCT::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    // A narrower gap than the lists' 20 keeps the dialog within 1280 pixels.
    auto* grid = new wxGridBagSizer(10, 12);
    m_grid = grid;
    top->Add(grid, 1, wxEXPAND | wxALL, 5);
    grid->Add(5, 5, wxGBPosition(0, 0));

    const auto caption = [this](const wxString& text) { return new wxStaticText(this, wxID_STATIC, text); };
    grid->Add(caption(_("Date")), wxGBPosition(0, 1), wxDefaultSpan, wxALIGN_CENTER_HORIZONTAL);
    grid->Add(caption(_("Share name")), wxGBPosition(0, 2), wxDefaultSpan, wxALIGN_CENTER_HORIZONTAL);
    grid->Add(caption(_("Instrument")), wxGBPosition(0, 3), wxDefaultSpan, wxALIGN_CENTER_HORIZONTAL);
    m_categoryCaption = caption(_("Category"));
    grid->Add(m_categoryCaption, wxGBPosition(0, 4), wxDefaultSpan, wxALIGN_CENTER_HORIZONTAL);
    m_quantityCaption = caption(_("Number of shares"));
    grid->Add(m_quantityCaption, wxGBPosition(0, 5), wxDefaultSpan, wxALIGN_CENTER_HORIZONTAL);

    m_dateText = new wxTextCtrl(this, ID_DATE_TEXT, wxEmptyString, wxDefaultPosition, wxSize(110, -1),
                                wxTE_READONLY | wxTE_CENTRE);
    m_dateText->SetForegroundColour(*wxBLACK);
    m_dateText->SetBackgroundColour(kRed);
    // The day comes from the calendar; this field and the three below show what was chosen and
    // take no typing: Tab passes them by.
    m_dateText->DisableFocusFromKeyboard();
    grid->Add(m_dateText, wxGBPosition(1, 1), wxDefaultSpan, wxALIGN_CENTER_HORIZONTAL);

    auto* shareRow = new wxBoxSizer(wxHORIZONTAL);
    m_shareLetter = new wxBitmapButton(this, ID_SHARE_LETTER, GetBitmapResource("A.xpm"));
    m_shareText = new wxTextCtrl(this, ID_SHARE_TEXT, wxEmptyString, wxDefaultPosition, wxSize(165, -1), wxTE_READONLY);
    m_shareText->SetBackgroundColour(kReadOnly);
    m_shareText->DisableFocusFromKeyboard();
    shareRow->Add(m_shareLetter, 0, wxALIGN_CENTER_VERTICAL);
    shareRow->Add(m_shareText, 0, wxALIGN_CENTER_VERTICAL | wxLEFT, 2);
    grid->Add(shareRow, wxGBPosition(1, 2), wxDefaultSpan, wxALIGN_CENTER_HORIZONTAL);

    m_operationText =
        new wxTextCtrl(this, ID_OPERATION_TEXT, wxEmptyString, wxDefaultPosition, wxSize(164, -1), wxTE_READONLY);
    m_operationText->SetBackgroundColour(kReadOnly);
    m_operationText->DisableFocusFromKeyboard();
    grid->Add(m_operationText, wxGBPosition(1, 3), wxDefaultSpan, wxALIGN_CENTER_HORIZONTAL);

    auto* categoryRow = new wxBoxSizer(wxHORIZONTAL);
    m_categoryLetter = new wxBitmapButton(this, ID_CATEGORY_LETTER, GetBitmapResource("A.xpm"));
    m_categoryText =
        new wxTextCtrl(this, ID_CATEGORY_TEXT, wxEmptyString, wxDefaultPosition, wxSize(145, -1), wxTE_READONLY);
    m_categoryText->SetBackgroundColour(kReadOnly);
    m_categoryText->DisableFocusFromKeyboard();
    // Sized by GTK: a smaller button leaves no room for its picture inside GTK's padding, and GTK
    // then draws none of it.
    m_categoryEditorButton = new wxBitmapButton(this, ID_CATEGORY_EDITOR, GetBitmapResource("plus.xpm"));
    categoryRow->Add(m_categoryLetter, 0, wxALIGN_CENTER_VERTICAL);
    categoryRow->Add(m_categoryText, 0, wxALIGN_CENTER_VERTICAL | wxLEFT | wxRIGHT, 2);
    categoryRow->Add(m_categoryEditorButton, 0, wxALIGN_CENTER_VERTICAL);
    grid->Add(categoryRow, wxGBPosition(1, 4), wxDefaultSpan, wxALIGN_CENTER_HORIZONTAL);
    m_categoryRow = categoryRow;

    m_quantityText = new wxTextCtrl(this, ID_QUANTITY_TEXT, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                    wxTE_CENTRE);
    grid->Add(m_quantityText, wxGBPosition(1, 5), wxDefaultSpan, wxALIGN_CENTER_HORIZONTAL);

    auto* dateColumn = new wxBoxSizer(wxVERTICAL);
    m_calendar = new wxGenericCalendarCtrl(this, ID_CALENDAR, ProgramToday(), wxDefaultPosition, wxDefaultSize,
                                           wxCAL_MONDAY_FIRST | wxCAL_SEQUENTIAL_MONTH_SELECTION | wxSUNKEN_BORDER);
    dateColumn->Add(m_calendar, 0, wxALIGN_CENTER_HORIZONTAL);
    dateColumn->Add(5, 5);
    m_accountToAccountButton = new wxButton(this, ID_ACCOUNT_TO_ACCOUNT, _("Account to account"));
    m_accountToAccountButton->Enable(false);
    dateColumn->Add(m_accountToAccountButton, 0, wxALIGN_CENTER_HORIZONTAL);
    grid->Add(dateColumn, wxGBPosition(2, 1), wxGBSpan(6, 1), wxALIGN_CENTER_HORIZONTAL);

    m_shareList = new wxListBox(this, ID_SHARE_LIST, wxDefaultPosition, wxSize(195, 201), 0, nullptr,
                                wxLB_SINGLE | wxLB_SORT);
    grid->Add(m_shareList, wxGBPosition(2, 2), wxGBSpan(6, 1), wxALIGN_CENTER_HORIZONTAL);
    m_operationList = new wxListBox(this, ID_OPERATION_LIST, wxDefaultPosition, wxSize(190, 201), 0, nullptr,
                                    wxLB_SINGLE | wxLB_SORT);
    grid->Add(m_operationList, wxGBPosition(2, 3), wxGBSpan(6, 1), wxALIGN_CENTER_HORIZONTAL);
    m_categoryTree = new wxTreeCtrl(this, ID_CATEGORY_TREE, wxDefaultPosition, wxSize(190, 201),
                                    wxTR_HAS_BUTTONS | wxTR_HIDE_ROOT | wxTR_SINGLE);
    MoveByKeysToChoosableRows(m_categoryTree);
    KeepHiddenRootUnlit(m_categoryTree);
    grid->Add(m_categoryTree, wxGBPosition(2, 4), wxGBSpan(6, 1), wxALIGN_CENTER_HORIZONTAL);

    CreateAmountColumn(grid);
    CreateButtons(grid);
    grid->Add(5, 5, wxGBPosition(8, 6));
}

void MouvementCT::CreateAmountColumn(wxGridBagSizer* grid)
{
    const auto caption = [this](const wxString& text) { return new wxStaticText(this, wxID_STATIC, text); };
    m_costCaption = caption(_("Total cost of shares"));
    grid->Add(m_costCaption, wxGBPosition(2, 5), wxDefaultSpan, wxALIGN_CENTER_HORIZONTAL);
    m_costText = new wxTextCtrl(this, ID_COST_TEXT, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_CENTRE);
    grid->Add(m_costText, wxGBPosition(3, 5), wxDefaultSpan, wxALIGN_CENTER_HORIZONTAL);
    m_feesCaption = caption(_("Fees"));
    grid->Add(m_feesCaption, wxGBPosition(4, 5), wxDefaultSpan, wxALIGN_CENTER_HORIZONTAL);
    m_feesText = new wxTextCtrl(this, ID_FEES_TEXT, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_CENTRE);
    grid->Add(m_feesText, wxGBPosition(5, 5), wxDefaultSpan, wxALIGN_CENTER_HORIZONTAL);

    auto* noteBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Note"));
    m_noteText = new wxTextCtrl(noteBox->GetStaticBox(), ID_NOTE_TEXT, wxEmptyString, wxDefaultPosition,
                                wxSize(200, -1));
    noteBox->Add(m_noteText, 0, wxALL, 3);
    grid->Add(noteBox, wxGBPosition(6, 5), wxDefaultSpan, wxALIGN_CENTER_HORIZONTAL);

    auto* reconciledBox = new wxStaticBoxSizer(new wxStaticBox(this, ID_RECONCILED_BOX, _("Reconciled")), wxHORIZONTAL);
    reconciledBox->Add(new wxRadioButton(reconciledBox->GetStaticBox(), ID_NOT_RECONCILED, _("No"), wxDefaultPosition,
                                         wxDefaultSize, wxRB_GROUP),
                       0, wxALL, 3);
    reconciledBox->Add(new wxRadioButton(reconciledBox->GetStaticBox(), ID_BANK_STATEMENT, _("Bank statement")), 0,
                       wxALL, 3);
    grid->Add(reconciledBox, wxGBPosition(7, 5), wxDefaultSpan, wxALIGN_CENTER_HORIZONTAL);
}

void MouvementCT::CreateButtons(wxGridBagSizer* grid)
{
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_buttonRow = buttons;
    m_okButton = new wxButton(this, wxID_OK, _("&OK"));
    m_okButton->Enable(false);
    m_okButton->SetDefault();
    m_cancelButton = new wxButton(this, wxID_CANCEL, _("&Cancel"));
    buttons->Add(m_okButton, 0, wxALL, 5);
    buttons->Add(m_cancelButton, 0, wxALL, 5);
    grid->Add(buttons, wxGBPosition(8, 0), wxGBSpan(1, 6), wxALIGN_CENTER_HORIZONTAL);
}

wxString MouvementCT::DisplayTerm(const wxString& english) const
{
    if (m_input.englishTerms && m_input.displayTerms) {
        const int index = m_input.englishTerms->Index(english);
        if (index != wxNOT_FOUND && static_cast<size_t>(index) < m_input.displayTerms->size())
            return (*m_input.displayTerms)[index];
    }
    return wxGetTranslation(english);
}

wxString MouvementCT::EnglishTerm(const wxString& display) const
{
    if (m_input.englishTerms && m_input.displayTerms) {
        const int index = m_input.displayTerms->Index(display);
        if (index != wxNOT_FOUND && static_cast<size_t>(index) < m_input.englishTerms->size())
            return (*m_input.englishTerms)[index];
    }
    for (const char* kind : {kBuy, kSell, kDividends, kNoCostSharesAddition, kNoCostSharesWithdrawal})
        if (wxGetTranslation(kind) == display)
            return kind;
    return display;
}

wxArrayString MouvementCT::CategoryBoxTexts() const
{
    wxArrayString texts;
    if (InvestmentCategories())
        texts = *InvestmentCategories();
    texts.Add(m_result.row.category);
    texts.Add(DividendsCategory());
    texts.Add(wxGetTranslation("Account to account transfer"));
    for (const char* kind : {kNoCostSharesAddition, kNoCostSharesWithdrawal})
        texts.Add(DisplayTerm(kind));
    return texts;
}

void MouvementCT::FitSharesAndCategory()
{
    const wxArrayString texts = CategoryBoxTexts();
    const int needed = FieldWidthForTexts(m_categoryText, texts);
    // The share box shows whole the name a pick from the list puts there.
    wxArrayString names;
    if (m_input.shareNames)
        names = *m_input.shareNames;
    names.Add(m_shareText->GetValue());
    const wxSize shareBefore = m_shareList->GetMinSize();
    const wxSize operationsBefore = m_operationList->GetMinSize();
    const wxSize shareBoxBefore = m_shareText->GetMinSize();
    const wxSize treeBefore = m_categoryTree->GetMinSize();
    const wxSize boxBefore = m_categoryText->GetMinSize();
    FitListBoxToItems(m_shareList);
    // The operations' names in the dialog's font may be wider than the list was made.
    FitListBoxToItems(m_operationList);
    FitFieldToTexts(m_shareText, names);
    FitTreeToItems(m_categoryTree);
    FitFieldToTexts(m_categoryText, texts);
    if (!FitsWithinWorkArea(this) || m_categoryText->GetMinSize().x < needed ||
        m_shareText->GetMinSize().x < FieldWidthForTexts(m_shareText, names)) {
        PutCategoryUnderColumns();
        FitFieldToTexts(m_shareText, names);
        FitFieldToTexts(m_categoryText, texts);
    }
    // Past the work area's width the list, then the tree, scroll sideways.
    for (wxWindow* control : {static_cast<wxWindow*>(m_shareList), static_cast<wxWindow*>(m_categoryTree)}) {
        const wxSize fitted = control->GetMinSize();
        const int widest = WidestWithinWorkArea(control);
        if (fitted.x > widest)
            control->SetMinSize(wxSize(widest, fitted.y));
    }
    // Names that fit as the dialog was made leave it as it is.
    if (m_shareList->GetMinSize() == shareBefore && m_operationList->GetMinSize() == operationsBefore &&
        m_shareText->GetMinSize() == shareBoxBefore &&
        m_categoryTree->GetMinSize() == treeBefore && m_categoryText->GetMinSize() == boxBefore)
        return;
    Layout();
    Fit();
    KeepWithinWorkArea(this);
}

void MouvementCT::PutCategoryUnderColumns()
{
    wxGBSizerItem* caption = m_grid->FindItem(m_categoryCaption);
    wxGBSizerItem* row = m_grid->FindItem(m_categoryRow);
    wxGBSizerItem* tree = m_grid->FindItem(m_categoryTree);
    wxGBSizerItem* buttons = m_grid->FindItem(m_buttonRow);
    if (caption == nullptr || row == nullptr || tree == nullptr || buttons == nullptr ||
        caption->GetPos().GetRow() != 0)
        return;
    const int column = caption->GetPos().GetCol();
    const int below = buttons->GetPos().GetRow();
    const int columns = buttons->GetSpan().GetColspan(); // the margin's column and the fields'
    // The buttons and the margin beside them go three rows down, one column narrower.
    wxGBSizerItem* margin = m_grid->FindItemAtPosition(wxGBPosition(below, columns));
    buttons->SetSpan(wxGBSpan(1, columns - 1));
    buttons->SetPos(wxGBPosition(below + 3, 0));
    if (margin != nullptr)
        margin->SetPos(wxGBPosition(below + 3, columns - 1));
    // The caption, the box's row and the tree under the columns, across the fields' width.
    const wxGBSpan across(1, columns - 2);
    caption->SetPos(wxGBPosition(below, 1));
    caption->SetSpan(across);
    row->SetPos(wxGBPosition(below + 1, 1));
    row->SetSpan(across);
    tree->SetSpan(wxGBSpan(1, 1));
    tree->SetPos(wxGBPosition(below + 2, 1));
    tree->SetSpan(across);
    // The columns after the category's close up.
    for (int next = column + 1; next < columns; ++next)
        for (int line = 0; line < below; ++line)
            if (wxGBSizerItem* item = m_grid->FindItemAtPosition(wxGBPosition(line, next)))
                item->SetPos(wxGBPosition(line, next - 1));
    // Tab reaches the category last, as it is read, before the dialog's buttons.
    if (wxWindow* last = FindWindow(ID_RECONCILED_BOX)) {
        m_categoryLetter->MoveAfterInTabOrder(last);
        m_categoryText->MoveAfterInTabOrder(m_categoryLetter);
        m_categoryEditorButton->MoveAfterInTabOrder(m_categoryText);
        m_categoryTree->MoveAfterInTabOrder(m_categoryEditorButton);
    }
}

bool MouvementCT::TransferDataToWindow()
{
    if (m_input.font.IsOk())
        SetFontRecursively(this, m_input.font);
    SetTitle(m_input.account);

    const int lastDay = DaysInMonth(m_input.exerciseEndYear, m_input.exerciseEndMonth);
    const wxDateTime first(1, static_cast<wxDateTime::Month>(m_input.exerciseStartMonth - 1),
                           m_input.exerciseStartYear);
    const wxDateTime last(lastDay, static_cast<wxDateTime::Month>(m_input.exerciseEndMonth - 1),
                          m_input.exerciseEndYear);
    if (first.IsValid() && last.IsValid()) {
        m_calendar->SetDateRange(first, last);
        // A new entry is most often of today: the calendar opens there, not on the exercise's first day.
        const CivilDate today = m_input.today.value_or(CivilDateOf(ProgramToday()));
        const wxDateTime shown =
            DateTimeOf(SecuritiesCalendarDay(today, m_input.exerciseStartYear, m_input.exerciseStartMonth,
                                             m_input.exerciseEndYear, m_input.exerciseEndMonth));
        m_calendar->SetDate(shown.IsValid() ? shown : first);
    }
    m_shownMonth = MonthNumber(m_calendar->GetDate());

    if (!m_input.newMovement) {
        m_okButton->Enable(true);
        const SecuritiesKind kind = KindOfOperation(m_result.row.operation);
        m_opening.compte = m_input.account;
        m_opening.compteAssocie = m_input.associatedAccount;
        m_opening.operation = m_result.row.operation;
        m_opening.titre = m_result.row.share;
        m_opening.dateOperation = m_result.row.operationDate;
        m_opening.categorie = m_result.row.category;
        m_opening.note = m_result.row.note;
        m_opening.rapprochement = m_result.row.statementMark;
        long long quantity = 0;
        wxString count = m_result.row.quantity;
        if (count.StartsWith("-"))
            count.Remove(0, 1);
        m_opening.quantity = count.ToLongLong(&quantity) ? quantity : 0;
        m_opening.cost = m_result.row.cost.value_or(Money());
        m_opening.fees = m_result.row.fees.value_or(Money());
        m_opening.dividends = m_result.row.dividends.value_or(Money());

        if (m_result.row.operationDate.date) {
            const wxDateTime date = DateTimeOf(*m_result.row.operationDate.date);
            if (date.IsValid())
                m_calendar->SetDate(date);
        }
        m_shownMonth = MonthNumber(m_calendar->GetDate());
        m_dateText->ChangeValue(m_result.row.operationDate.Shown(m_input.dateOrder));
        m_dateText->SetBackgroundColour(kGrey);
        m_shareText->ChangeValue(m_result.row.share);
        m_operationText->ChangeValue(DisplayTerm(m_result.row.operation));
        m_categoryText->ChangeValue(m_result.row.category);
        // The share is the row's: moving a transaction to another share is not a change made here.
        m_shareList->Enable(false);
        m_shareLetter->Enable(false);
        if (kind == SecuritiesKind::Dividends) {
            ApplyKind();
            m_quantityText->SetValue(AmountFieldText(m_result.row.dividends, m_input.commaSeparator));
            m_operationList->Enable(false);
            EnableTree(m_categoryTree, false);
        } else {
            m_quantityText->ChangeValue(count);
            m_costText->SetValue(AmountFieldText(m_result.row.cost, m_input.commaSeparator));
            m_feesText->SetValue(AmountFieldText(m_result.row.fees, m_input.commaSeparator));
            ApplyKind();
        }
        m_noteText->ChangeValue(m_result.row.note);
    }
    const int wide = m_input.screenWidth > 0 && m_input.screenWidth < 1025 ? 160 : 200;
    m_categoryText->SetMinSize(wxSize(wide, -1));
    m_categoryTree->SetMinSize(wxSize(wide == 160 ? 160 : 240, 201));
    Fit();
    Layout();
    m_timer.StartOnce(kSecuritiesSetUpDelayMs);
    return true;
}

void MouvementCT::OnSetupTimer(wxTimerEvent&)
{
    if (m_input.shareNames && !m_input.shareNames->empty()) {
        m_shareList->Set(*m_input.shareNames);
    }
    if (m_input.instrumentLabels)
        m_operationList->Set(*m_input.instrumentLabels);
    if (InvestmentCategories() && !InvestmentCategories()->empty())
        m_categoryRoot = FillCategoryTree(m_categoryTree, wxEmptyString, InvestmentCategories());
    FitSharesAndCategory();
    KeepWithinWorkArea(this);
    // Placed by the list's row at the height the category's names gave it.
    if (m_input.listRowY != 0) {
        const int displayIndex = wxDisplay::GetFromWindow(this);
        const wxRect area =
            wxDisplay(displayIndex == wxNOT_FOUND ? 0u : static_cast<unsigned>(displayIndex)).GetClientArea();
        Move(GetPosition().x,
             PlacedDialogTop(GetSize().y, m_input.listRowY, m_input.listRowHeight, area.height));
    }
    m_categoryTextPosition = m_categoryText->GetPosition();
    m_categoryTextSize = m_categoryText->GetSize();
    const SecuritiesKind kind = KindOfOperation(m_result.row.operation);
    if (kind == SecuritiesKind::NoCostAddition || kind == SecuritiesKind::NoCostWithdrawal) {
        for (wxWindow* window : {static_cast<wxWindow*>(m_operationList), static_cast<wxWindow*>(m_categoryLetter),
                                 static_cast<wxWindow*>(m_categoryEditorButton), static_cast<wxWindow*>(m_costText),
                                 static_cast<wxWindow*>(m_feesText)})
            window->Enable(false);
        EnableTree(m_categoryTree, false);
    }
    m_setUpDone = true;
}

void MouvementCT::UpdateOkButton()
{
    SecuritiesOkFields fields;
    fields.operation = m_result.row.operation;
    fields.date = !m_dateText->GetValue().empty();
    fields.share = !m_shareText->GetValue().empty();
    fields.operationField = !m_operationText->GetValue().empty();
    fields.category = !m_categoryText->GetValue().empty();
    fields.quantity = m_quantityText->GetValue();
    fields.cost = !m_costText->GetValue().empty();
    fields.fees = !m_feesText->GetValue().empty();
    // OK stays off while a typed amount is refused (a transfer shows its account in the cost field).
    const bool comma = m_input.commaSeparator;
    const auto refused = [comma](const wxTextCtrl* field) {
        return !field->GetValue().empty() && !ReadMoney(field->GetValue(), comma);
    };
    const bool dividends = KindOfOperation(m_result.row.operation) == SecuritiesKind::Dividends;
    const bool amountRefused = (dividends && refused(m_quantityText)) ||
                               (m_costText->IsShown() && !m_transferChosen && refused(m_costText)) ||
                               (m_feesText->IsShown() && refused(m_feesText));
    m_okButton->Enable(SecuritiesOkAllowed(fields) && !amountRefused);
}

void MouvementCT::OnDateText(wxCommandEvent&)
{
    if (!m_dateText->GetValue().empty())
        m_dateText->SetBackgroundColour(kGrey);
    m_dateText->Refresh();
    UpdateOkButton();
}

bool MouvementCT::TakeCalendarDate()
{
    const wxDateTime date = m_calendar->GetDate();
    int firstYear = 0, lastYear = 0;
    ParseExerciseText(m_input.exerciseText, firstYear, lastYear);
    if (date.GetYear() < firstYear) {
        m_dateText->ChangeValue(wxString());
        m_dateText->SetForegroundColour(*wxBLACK);
        m_dateText->SetBackgroundColour(kRed);
        m_dateText->Refresh();
        m_result.row.operationDate = SecuritiesDay();
        m_okButton->Enable(false);
        ShowMessage(PreviousYearMessage(), this);
        return false;
    }
    m_result.row.operationDate = CivilDateOf(date);
    m_dateText->SetValue(m_result.row.operationDate.Shown(m_input.dateOrder));
    return true;
}

void MouvementCT::OnCalendarDoubleClick(wxCalendarEvent&)
{
    TakeCalendarDate();
}

void MouvementCT::OnCalendarSelChanged(wxCalendarEvent& event)
{
    // The toolkit sends a month's step as a selection too, before or after the month's own event:
    // a selection in another month than the one shown is that step, a day of the month shown is a
    // day chosen, the first click after a step included.
    const wxDateTime date = event.GetDate().IsValid() ? event.GetDate() : m_calendar->GetDate();
    if (m_shownMonth >= 0 && MonthNumber(date) != m_shownMonth) {
        ClearStepDate(date);
        return;
    }
    m_shownMonth = MonthNumber(date);
    TakeCalendarDate();
}

void MouvementCT::OnCalendarMonthChanged(wxCalendarEvent& event)
{
    ClearStepDate(event.GetDate().IsValid() ? event.GetDate() : m_calendar->GetDate());
}

void MouvementCT::ClearStepDate(const wxDateTime& shown)
{
    // A month stepped with the arrows is not a chosen day.
    m_shownMonth = MonthNumber(shown);
    m_dateText->ChangeValue(wxString());
    m_dateText->SetBackgroundColour(kRed);
    m_dateText->Refresh();
    m_calendar->Refresh();
    m_result.row.operationDate = SecuritiesDay();
    m_okButton->Enable(false);
}

void MouvementCT::OnAccountToAccount(wxCommandEvent&)
{
    m_operationText->ChangeValue(wxGetTranslation("Transfer sent"));
    m_categoryText->ChangeValue(wxGetTranslation("Account to account transfer"));
    ChoixCompteDTX chooser;
    chooser.accounts = m_input.stockAccounts;
    chooser.account = m_input.account;
    chooser.title = wxGetTranslation("Account to credit");
    chooser.font = m_input.font;
    if (chooser.accounts == nullptr)
        return;
    ChoixCompte dialog(this, wxGetTranslation("Select account"), wxDefaultPosition, wxSize(400, 300));
    dialog.SetRecord(chooser);
    if (dialog.ShowModal() == wxID_OK) {
        m_transferChosen = true;
        m_costCaption->SetLabel(wxGetTranslation("Receiving account"));
        m_costText->ChangeValue(dialog.Record().account);
        m_result.row.cost.reset();
        Fit();
        Layout();
    }
    UpdateOkButton();
}

void MouvementCT::OnShareLetter(wxCommandEvent&)
{
    Lettres picker(this, wxID_ANY, wxEmptyString, GetPosition() + wxPoint(m_categoryTree->GetPosition().x, 0));
    const int letter = picker.ShowModal();
    if (letter <= 0 || letter == wxID_CANCEL)
        return;
    for (unsigned i = 0; i < m_shareList->GetCount(); ++i) {
        const wxString name = m_shareList->GetString(i);
        if (!name.empty() && wxString(name[0]).Upper() == wxString(wxUniChar(letter))) {
            m_shareList->SetFirstItem(static_cast<int>(i));
            break;
        }
    }
}

void MouvementCT::OnShareSelected(wxCommandEvent&)
{
    const int selection = m_shareList->GetSelection();
    if (selection == wxNOT_FOUND)
        return;
    const wxString share = m_shareList->GetString(selection);
    m_shareText->ChangeValue(share);
    if (m_host->AnnualBase()) {
        try {
            if (AccountShareCount(*m_host->AnnualBase(), m_input.account, share) > 0)
                m_accountToAccountButton->Enable(true);
        } catch (const wxSQLite3Exception& baseError) {
            ShowBaseFailure(wxGetTranslation("Database Error\n\nTransaction not recorded"), baseError, this);
        }
    }
    UpdateOkButton();
}

void MouvementCT::ApplyKind()
{
    const SecuritiesKind kind = KindOfOperation(m_result.row.operation);
    switch (kind) {
    case SecuritiesKind::Buy:
    case SecuritiesKind::Sell:
        m_costText->Enable(true);
        m_feesText->Enable(true);
        break;
    case SecuritiesKind::Dividends:
        m_dividendsLayout = true;
        m_quantityCaption->SetLabel(wxGetTranslation("Total amount"));
        m_costCaption->Hide();
        m_costText->Hide();
        m_feesCaption->Hide();
        m_feesText->Hide();
        if (m_input.newMovement)
            m_categoryText->ChangeValue(DividendsCategory());
        break;
    case SecuritiesKind::NoCostAddition:
    case SecuritiesKind::NoCostWithdrawal:
        m_freeLayout = true;
        m_costCaption->SetLabel(wxGetTranslation("Value"));
        m_feesCaption->Hide();
        m_feesText->Hide();
        if (m_input.newMovement)
            m_categoryText->ChangeValue(DisplayTerm(m_result.row.operation));
        break;
    default:
        break;
    }
    // The hidden fields leave the lists' height to the boxes below them: the dialog takes the height
    // its contents then need, or its buttons fall below its edge.
    Fit();
    Layout();
    KeepWithinWorkArea(this);
}

void MouvementCT::OnOperationSelected(wxCommandEvent&)
{
    const int selection = m_operationList->GetSelection();
    if (selection == wxNOT_FOUND)
        return;
    const wxString label = m_operationList->GetString(selection);
    m_operationText->ChangeValue(label);
    m_result.row.operation = EnglishTerm(label);
    m_transferChosen = false;
    ApplyKind();
    UpdateOkButton();
}

void MouvementCT::OnCategoryLetter(wxCommandEvent&)
{
    Lettres picker(this, wxID_ANY, wxEmptyString, GetPosition() + wxPoint(m_categoryTree->GetPosition().x, 0));
    const int letter = picker.ShowModal();
    if (letter > 0 && letter != wxID_CANCEL && m_categoryRoot.IsOk()) {
        wxTreeItemIdValue cookie;
        for (wxTreeItemId item = m_categoryTree->GetFirstChild(m_categoryRoot, cookie); item.IsOk();
             item = m_categoryTree->GetNextChild(m_categoryRoot, cookie)) {
            const wxString label = m_categoryTree->GetItemText(item);
            if (!label.empty() && label[0] == wxUniChar(letter)) {
                m_categoryTree->ScrollTo(item);
                break;
            }
        }
    }
    UpdateOkButton();
}

void MouvementCT::OnCategoryEditor(wxCommandEvent&)
{
    CategoriesDTX editor;
    editor.pickMode = true;
    if (!m_categoriesEdited && m_input.investmentCategories)
        m_editedCategories = *m_input.investmentCategories;
    m_categoriesEdited = true;
    editor.categories = &m_editedCategories;
    editor.dataFolder = m_input.dataFolder;
    editor.font = m_input.font;
    bool finished = false;
    try {
        finished = m_host->EditCategories(this, editor);
    } catch (const wxSQLite3Exception& baseError) {
        if (editor.keptCategories)
            m_editedCategories = *editor.keptCategories;
        ShowBaseFailure(wxGetTranslation("Database Error\n\nTransaction not recorded"), baseError, this);
        return;
    }
    if (editor.keptCategories)
        m_editedCategories = *editor.keptCategories;
    if (!finished)
        return;
    m_categoryText->ChangeValue(editor.selectedCategory);
    m_result.row.category = editor.selectedCategory;
    if (InvestmentCategories() && !InvestmentCategories()->empty())
        m_categoryRoot = FillCategoryTree(m_categoryTree, wxEmptyString, InvestmentCategories());
    FitSharesAndCategory();
    m_result.categoriesChanged = editor.modified || editor.transactionsChanged;
    UpdateOkButton();
}

void MouvementCT::OnCategorySelected(wxTreeEvent& event)
{
    const SecuritiesKind kind = KindOfOperation(m_result.row.operation);
    if (kind == SecuritiesKind::NoCostAddition || kind == SecuritiesKind::NoCostWithdrawal)
        return;
    const wxTreeItemId item = event.GetItem();
    if (!item.IsOk() || item == m_categoryRoot)
        return;
    const wxTreeItemId parent = m_categoryTree->GetItemParent(item);
    if (parent == m_categoryRoot || !parent.IsOk()) {
        if (m_categoryTree->HasChildren(item)) {
            m_categoryText->ChangeValue(wxString());
            m_categoryTree->Unselect();
            UpdateOkButton();
            return;
        }
        m_result.row.category = m_categoryTree->GetItemText(item);
    } else {
        m_result.row.category = m_categoryTree->GetItemText(parent) + ":" + m_categoryTree->GetItemText(item);
    }
    m_categoryLetter->Hide();
    m_categoryText->ChangeValue(m_result.row.category);
    Layout();
    UpdateOkButton();
}

void MouvementCT::OnCategoryRightClick(wxTreeEvent&)
{
    if (KindOfOperation(m_result.row.operation) == SecuritiesKind::NoCostAddition)
        return;
    m_categoryTree->Unselect();
    m_categoryText->ChangeValue(wxString());
    m_categoryLetter->Show();
    m_categoryEditorButton->Show();
    Layout();
    UpdateOkButton();
}

void MouvementCT::OnQuantityText(wxCommandEvent&)
{
    if (KindOfOperation(m_result.row.operation) == SecuritiesKind::Dividends) {
        FilterAmountControl(m_quantityText);
    } else {
        // Refused where it is typed, as the amounts are: no message box takes the keys.
        const wxString text = m_quantityText->GetValue();
        const bool number = IsWholeNumberText(text);
        ShowFieldRefusal(m_quantityText, number ? wxString() : wxGetTranslation("Must be a number"));
        if (number)
            m_result.row.quantity = text;
    }
    UpdateOkButton();
}

void MouvementCT::FilterAmountControl(wxTextCtrl* field)
{
    CheckAmountField(field, m_input.commaSeparator);
}

void MouvementCT::OnCostText(wxCommandEvent&)
{
    if (!m_transferChosen)
        FilterAmountControl(m_costText);
    UpdateOkButton();
}

void MouvementCT::OnFeesText(wxCommandEvent&)
{
    FilterAmountControl(m_feesText);
    UpdateOkButton();
}

std::optional<SecuritiesTransaction> MouvementCT::GatherTransaction()
{
    SecuritiesTransaction t;
    t.compte = m_input.account;
    t.compteAssocie = m_input.associatedAccount;
    t.titre = m_input.newMovement ? m_shareText->GetValue() : m_opening.titre;
    // The field shows the day kept in the record: the calendar's, or the changed row's.
    t.dateOperation = m_result.row.operationDate;
    t.operation = m_result.row.operation;
    t.categorie = m_categoryText->GetValue();
    t.note = m_noteText->GetValue();
    t.rapprochement = m_result.row.statementMark;
    t.shownComma = m_input.commaSeparator;
    const SecuritiesKind kind = t.Kind();
    if (kind == SecuritiesKind::Dividends) {
        const std::optional<Money> dividends = ReadMoney(m_quantityText->GetValue(), m_input.commaSeparator);
        if (!dividends || !dividends->IsPositive()) {
            m_quantityText->SetBackgroundColour(kRed);
            m_quantityText->Refresh();
            return std::nullopt;
        }
        t.dividends = *dividends;
        return t;
    }
    const std::optional<int64_t> quantity = PositiveQuantity(m_quantityText->GetValue());
    if (!quantity)
        return std::nullopt;
    t.quantity = *quantity;
    if (kind == SecuritiesKind::Buy || kind == SecuritiesKind::Sell || kind == SecuritiesKind::Other) {
        for (auto [field, target] : {std::pair{m_costText, &t.cost}, std::pair{m_feesText, &t.fees}}) {
            const std::optional<Money> amount = ReadMoneyField(field->GetValue(), m_input.commaSeparator);
            if (!amount) {
                field->SetBackgroundColour(kRed);
                field->Refresh();
                return std::nullopt;
            }
            *target = *amount;
        }
    }
    return t;
}

void MouvementCT::KeepSaved(const SecuritiesTransaction& t, const SecuritiesSaveResult& saved)
{
    m_result.row.share = t.titre;
    m_result.row.operationDate = t.dateOperation;
    m_result.row.operation = t.operation;
    m_result.row.category = t.categorie;
    m_result.row.note = t.note;
    m_result.row.quantity = saved.values.Nombre;
    m_result.row.cost = saved.values.CoutTitres;
    m_result.row.fees = saved.values.Frais;
    m_result.row.quote = saved.values.Cours;
    m_result.row.dividends = saved.values.Dividends;
    m_result.row.ordinal = saved.ordinal;
}

int MouvementCT::SaveNewMovement(const SecuritiesTransaction& t)
{
    const SecuritiesSaveResult saved = SaveNewSecurities(*m_host->AnnualBase(), *m_host->GeneralBase(), t);
    if (!saved.message.empty())
        ShowMessage(saved.message, this);
    if (saved.outcome == SecuritiesSaveOutcome::NotSaved)
        return wxID_IGNORE;
    KeepSaved(t, saved);
    return wxID_OK;
}

int MouvementCT::SaveModifiedMovement(const SecuritiesTransaction& t)
{
    const SecuritiesSaveResult saved =
        SaveModifiedSecurities(*m_host->AnnualBase(), *m_host->GeneralBase(), m_result.row.ordinal, m_opening, t);
    if (!saved.message.empty())
        ShowMessage(saved.message, this);
    if (saved.outcome == SecuritiesSaveOutcome::NotSaved)
        return wxID_CANCEL;
    KeepSaved(t, saved);
    return wxID_OK;
}

void MouvementCT::OnOK(wxCommandEvent&)
{
    if (!m_okButton->IsEnabled() || m_host->AnnualBase() == nullptr || m_host->GeneralBase() == nullptr)
        return;
    if (m_transferChosen) {
        ShowMessage(wxGetTranslation("Shares go to another stocks account with Move on the transaction's row "
                                     "in the list.\n\nThis entry cannot be recorded."),
                    this);
        return;
    }
    const std::optional<SecuritiesTransaction> t = GatherTransaction();
    if (!t) {
        ShowMessage(wxGetTranslation("Must be a number"), this);
        return;
    }
    if (!m_input.newMovement) {
        EndModal(SaveModifiedMovement(*t));
        return;
    }
    try {
        if (IsDuplicateSecurities(*m_host->AnnualBase(), *t)) {
            ShowMessage(wxGetTranslation("There is already an identical transaction in this account.\n\nIf this is a "
                                         "new transation, include a distinctive note."),
                        this);
            EndModal(wxID_CANCEL);
            return;
        }
    } catch (const wxSQLite3Exception& baseError) {
        ShowBaseFailure(_("Transaction not recorded. No changes made."), baseError, this);
        EndModal(wxID_IGNORE);
        return;
    }
    EndModal(SaveNewMovement(*t));
}
