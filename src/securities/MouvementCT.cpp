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


// Runs the form for one securities transaction. SetRecord copies the caller's input and its row,
// TransferDataToWindow fills the fields from that row and starts a one-shot timer, and
// OnSetupTimer then fills the lists and settles size and place. From there the handlers put the
// user's choices into the fields, several of them also into m_result.row, and finish by having
// UpdateOkButton judge the whole form again. The kind of operation, read from the row's English
// term, decides which fields show and how their text is read.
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

} // namespace

const wxColour MouvementCT::kRed(255, 0, 0);
const wxColour MouvementCT::kGrey(192, 192, 192);
const wxColour MouvementCT::kReadOnly(202, 202, 202);

wxIMPLEMENT_DYNAMIC_CLASS(MouvementCTDTX, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(MouvementCT, PatternDialog);

void MouvementCT::SetRecord(const MouvementCTDTX& record, BooksHost& host)
{
    // Must run before the dialog is shown, since TransferDataToWindow works from this copy and the
    // share and category handlers go through m_host. The lists inside stay pointers to the
    // caller's arrays.
    m_input = record;
    m_host = &host;
    // The row as the dialog holds it from now on, written by its handlers and left as the result.
    m_result = SecuritiesEntryResult();
    m_result.row = record.row;
}

// clang-format off
namespace {

// A row's amount as its field shows it; an amount the kind has not leaves the field empty.
wxString AmountFieldText(const std::optional<Money>& amount, bool comma)
{
    return amount ? MoneyText(*amount, comma) : wxString();
}

} // namespace

// The EVT_TEXT handlers also run when code fills a field with SetValue, but not when it uses
// ChangeValue. Swapping one call for the other therefore changes which checks run and what is
// written to the row.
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
    // Makes the timer's events arrive here under ID_TIMER, where the event table sends them to
    // OnSetupTimer.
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
        // The program's own picture goes first and the built-in one stands in when it is not
        // found. The letter picture has no such lookup, and an unknown name gives wxNullBitmap.
        if (const char* const* data = FindAccountsPicture("plus.xpm"))
            return wxBitmap(data);
        return wxBitmap(kPlusXpm);
    }
    return wxNullBitmap;
}

wxString MouvementCT::DisplayTerm(const wxString& english) const
{
    // The two lists run in parallel: a term found at index 2 of the English list is shown as entry
    // 2 of the display list. The size test covers a display list shorter than the English one;
    // then, as when the term or a list is missing, the translation catalogue answers.
    if (m_input.lists.englishTerms && m_input.lists.displayTerms) {
        const int index = m_input.lists.englishTerms->Index(english);
        if (index != wxNOT_FOUND && static_cast<size_t>(index) < m_input.lists.displayTerms->size())
            return (*m_input.lists.displayTerms)[index];
    }
    return wxGetTranslation(english);
}

wxString MouvementCT::EnglishTerm(const wxString& display) const
{
    if (m_input.lists.englishTerms && m_input.lists.displayTerms) {
        const int index = m_input.lists.displayTerms->Index(display);
        if (index != wxNOT_FOUND && static_cast<size_t>(index) < m_input.lists.englishTerms->size())
            return (*m_input.lists.englishTerms)[index];
    }
    // Without a match in the lists, each of the five kinds is translated and compared with the
    // label, which reverses the fallback of DisplayTerm. A label that matches none comes back
    // unchanged.
    for (const char* kind : {kBuy, kSell, kDividends, kNoCostSharesAddition, kNoCostSharesWithdrawal})
        if (wxGetTranslation(kind) == display)
            return kind;
    return display;
}

bool MouvementCT::TransferDataToWindow()
{
    if (m_input.look.font.IsOk())
        SetFontRecursively(this, m_input.look.font);
    SetTitle(m_input.account.name);

    // The exercise counts months from 1 and wxDateTime::Month from 0, hence the minus one: a start
    // month of 4 becomes 3, which is April. The range ends on the real last day of the end month,
    // so 28 or 29 for February.
    const int lastDay = DaysInMonth(m_input.exercise.endYear, m_input.exercise.endMonth);
    const wxDateTime first(1, static_cast<wxDateTime::Month>(m_input.exercise.startMonth - 1),
                           m_input.exercise.startYear);
    const wxDateTime last(lastDay, static_cast<wxDateTime::Month>(m_input.exercise.endMonth - 1),
                          m_input.exercise.endYear);
    if (first.IsValid() && last.IsValid()) {
        m_calendar->SetDateRange(first, last);
        // A new entry is most often of today: the calendar opens there, not on the exercise's first day.
        const CivilDate today = m_input.exercise.today.value_or(CivilDateOf(ProgramToday()));
        const wxDateTime shown =
            DateTimeOf(SecuritiesCalendarDay(today, m_input.exercise.startYear, m_input.exercise.startMonth,
                                             m_input.exercise.endYear, m_input.exercise.endMonth));
        m_calendar->SetDate(shown.IsValid() ? shown : first);
    }
    // Read back from the calendar after SetDate, so that it names the month really shown; it is
    // taken again below when a stored row moves the calendar.
    m_shownMonth = MonthNumber(m_calendar->GetDate());

    if (!m_input.newMovement) {
        m_okButton->Enable(true);
        const SecuritiesKind kind = KindOfOperation(m_result.row.operation);
        // The opening values are kept apart from m_result.row because the handlers overwrite that
        // row while the user edits.
        m_opening.compte = m_input.account.name;
        m_opening.compteAssocie = m_input.account.associated;
        m_opening.operation = m_result.row.operation;
        m_opening.titre = m_result.row.share;
        m_opening.dateOperation = m_result.row.operationDate;
        m_opening.categorie = m_result.row.category;
        m_opening.note = m_result.row.note;
        m_opening.rapprochement = m_result.row.statementMark;
        long long quantity = 0;
        // A sale is stored with a minus sign, which the field does not show: "-25" appears as 25
        // and m_opening.quantity becomes 25. Text that does not read as a whole number gives 0
        // there.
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
        m_dateText->ChangeValue(m_result.row.operationDate.Shown(m_input.look.dateOrder));
        m_dateText->SetBackgroundColour(kGrey);
        m_shareText->ChangeValue(m_result.row.share);
        m_operationText->ChangeValue(DisplayTerm(m_result.row.operation));
        m_categoryText->ChangeValue(m_result.row.category);
        // The share is the row's: moving a transaction to another share is not a change made here.
        m_shareList->Enable(false);
        m_shareLetter->Enable(false);
        if (kind == SecuritiesKind::Dividends) {
            // For dividends the quantity field carries the total amount, so the layout is changed
            // first. SetValue then runs OnQuantityText, which checks the text as an amount because
            // the row's operation is already Dividends.
            ApplyKind();
            m_quantityText->SetValue(AmountFieldText(m_result.row.dividends, m_input.look.commaSeparator));
            m_operationList->Enable(false);
            EnableTree(m_categoryTree, false);
        } else {
            // ChangeValue keeps OnQuantityText from running. That handler would write the unsigned
            // field text into the row, turning a stored "-25" into "25" before the user has typed
            // anything.
            m_quantityText->ChangeValue(count);
            // SetValue is used for these two so that OnCostText and OnFeesText check the stored
            // amounts as if they were typed.
            m_costText->SetValue(AmountFieldText(m_result.row.cost, m_input.look.commaSeparator));
            m_feesText->SetValue(AmountFieldText(m_result.row.fees, m_input.look.commaSeparator));
            ApplyKind();
        }
        m_noteText->ChangeValue(m_result.row.note);
    }
    // Widths from 1 to 1024 give the narrow sizes, 160 for both the box and the tree. A width of
    // 1280, or 0 for one not given, gives 200 for the box and 240 for the tree.
    const int wide = m_input.look.screenWidth > 0 && m_input.look.screenWidth < 1025 ? 160 : 200;
    m_categoryText->SetMinSize(wxSize(wide, -1));
    m_categoryTree->SetMinSize(wxSize(wide == 160 ? 160 : 240, 201));
    Fit();
    Layout();
    m_timer.StartOnce(kSecuritiesSetUpDelayMs);
    return true;
}

void MouvementCT::OnSetupTimer(wxTimerEvent&)
{
    // The order matters from here on: the lists and the tree are filled before
    // FitSharesAndCategory, which sizes them by their names, and the dialog is placed only after
    // that, since its top is worked out from its final height.
    if (m_input.lists.shareNames && !m_input.lists.shareNames->empty()) {
        m_shareList->Set(*m_input.lists.shareNames);
    }
    if (m_input.lists.instrumentLabels)
        m_operationList->Set(*m_input.lists.instrumentLabels);
    if (InvestmentCategories() && !InvestmentCategories()->empty())
        m_categoryRoot = FillCategoryTree(m_categoryTree, wxEmptyString, InvestmentCategories());
    FitSharesAndCategory();
    KeepWithinWorkArea(this);
    // Placed by the list's row at the height the category's names gave it.
    if (m_input.look.rowY != 0) {
        // A window that lies on no display gives wxNOT_FOUND, which is not a valid index, so
        // display 0 is used instead.
        const int displayIndex = wxDisplay::GetFromWindow(this);
        const wxRect area =
            wxDisplay(displayIndex == wxNOT_FOUND ? 0u : static_cast<unsigned>(displayIndex)).GetClientArea();
        // Only the top is worked out from the row; the horizontal position stays as it is.
        Move(GetPosition().x,
             PlacedDialogTop(GetSize().y, m_input.look.rowY, m_input.look.rowHeight, area.height));
    }
    // Taken after the fitting above, which can move the category box to rows of its own and change
    // its width.
    m_categoryTextPosition = m_categoryText->GetPosition();
    m_categoryTextSize = m_categoryText->GetSize();
    const SecuritiesKind kind = KindOfOperation(m_result.row.operation);
    // A no-cost row opens with its operation, category and amounts locked. A row without an
    // operation, as for a new transaction, does not come in here.
    if (kind == SecuritiesKind::NoCostAddition || kind == SecuritiesKind::NoCostWithdrawal) {
        for (wxWindow* window : {static_cast<wxWindow*>(m_operationList), static_cast<wxWindow*>(m_categoryLetter),
                                 static_cast<wxWindow*>(m_categoryEditorButton), static_cast<wxWindow*>(m_costText),
                                 static_cast<wxWindow*>(m_feesText)})
            window->Enable(false);
        EnableTree(m_categoryTree, false);
    }
    // Set last, so that SetUpDone answers true only once the lists are filled and the dialog is
    // sized and placed.
    m_setUpDone = true;
}

void MouvementCT::UpdateOkButton()
{
    SecuritiesOkFields fields;
    // The kind is taken from the row, which holds the English term, while the operation field may
    // show a translated one; the field itself is only tested for being filled.
    fields.operation = m_result.row.operation;
    fields.date = !m_dateText->GetValue().empty();
    fields.share = !m_shareText->GetValue().empty();
    fields.operationField = !m_operationText->GetValue().empty();
    fields.category = !m_categoryText->GetValue().empty();
    fields.quantity = m_quantityText->GetValue();
    fields.cost = !m_costText->GetValue().empty();
    fields.fees = !m_feesText->GetValue().empty();
    // OK stays off while a typed amount is refused (a transfer shows its account in the cost field).
    const bool comma = m_input.look.commaSeparator;
    // An empty field does not count as refused here; whether it may stay empty is left to
    // SecuritiesOkAllowed, which gets the filled flags and the quantity's text.
    const auto refused = [comma](const wxTextCtrl* field) {
        return !field->GetValue().empty() && !ReadMoney(field->GetValue(), comma);
    };
    const bool dividends = KindOfOperation(m_result.row.operation) == SecuritiesKind::Dividends;
    // The quantity is tested as money for dividends only, since it is otherwise a number of
    // shares. Cost and fees are tested only while shown, so text left in a hidden field cannot
    // hold OK back.
    const bool amountRefused = (dividends && refused(m_quantityText)) ||
                               (m_costText->IsShown() && !m_transferChosen && refused(m_costText)) ||
                               (m_feesText->IsShown() && refused(m_feesText));
    m_okButton->Enable(SecuritiesOkAllowed(fields) && !amountRefused);
}

void MouvementCT::OnAccountToAccount(wxCommandEvent&)
{
    m_operationText->ChangeValue(wxGetTranslation("Transfer sent"));
    m_categoryText->ChangeValue(wxGetTranslation("Account to account transfer"));
    ChoixCompteDTX chooser;
    chooser.accounts = m_input.lists.stockAccounts;
    chooser.account = m_input.account.name;
    chooser.title = wxGetTranslation("Account to credit");
    chooser.font = m_input.look.font;
    if (chooser.accounts == nullptr)
        return;
    ChoixCompte dialog(this, wxGetTranslation("Select account"), wxDefaultPosition, wxSize(400, 300));
    dialog.SetRecord(chooser);
    if (dialog.ShowModal() == wxID_OK) {
        // Set before the cost field receives the account name, because OnCostText and
        // UpdateOkButton go by this flag to leave that text unread as money. The row's cost is
        // cleared below for the same reason: the field no longer holds an amount.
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
    // The modal result doubles as the letter's character code, so 77 stands for M. Zero, a
    // negative value and wxID_CANCEL all mean that no letter was picked.
    const int letter = picker.ShowModal();
    if (letter <= 0 || letter == wxID_CANCEL)
        return;
    for (unsigned i = 0; i < m_shareList->GetCount(); ++i) {
        const wxString name = m_shareList->GetString(i);
        // The share's first character is raised to upper case before the comparison, so a picked M
        // finds both "Michel" and "michel". The list only scrolls to the first match; nothing is
        // selected and the share field keeps its text.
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
    // The transfer button is enabled once the annual base counts at least one of the chosen share
    // on this account. Without an annual base the test is skipped, and a failed query is reported
    // while the share stays chosen.
    if (m_host->AnnualBase()) {
        try {
            if (AccountShareCount(*m_host->AnnualBase(), m_input.account.name, share) > 0)
                m_accountToAccountButton->Enable(true);
        } catch (const wxSQLite3Exception& baseError) {
            ShowBaseFailure(wxGetTranslation("Database Error\n\nTransaction not recorded"), baseError, this);
        }
    }
    UpdateOkButton();
}

void MouvementCT::ApplyKind()
{
    // Works from the row's operation, so callers must set that first. Dividends turn the quantity
    // field into the total amount and hide cost and fees; the no-cost kinds keep the cost field as
    // a value and hide only the fees.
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
        // Only a new transaction has its category filled in by the kind; a changed one keeps the
        // category stored with its row.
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
    // The list shows display terms, but KindOfOperation works on the English ones. The row must
    // therefore be translated back before ApplyKind and UpdateOkButton read it.
    m_result.row.operation = EnglishTerm(label);
    // Picking an operation from the list ends a transfer, so the cost field is checked as an
    // amount again.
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
        // Walks only the direct children of the root, so a letter leads to a top-level category
        // and not to a subcategory. The tree is scrolled there without selecting anything.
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
    // The first run starts from a copy of the caller's list, which is only borrowed for reading.
    // Later runs go on from the dialog's own copy, so categories edited earlier are not lost.
    if (!m_categoriesEdited && m_input.lists.investmentCategories)
        m_editedCategories = *m_input.lists.investmentCategories;
    // From here on InvestmentCategories answers with the dialog's copy, whatever the outcome of
    // the editor.
    m_categoriesEdited = true;
    editor.categories = &m_editedCategories;
    editor.dataFolder = m_input.exercise.dataFolder;
    editor.font = m_input.look.font;
    bool finished = false;
    try {
        finished = m_host->EditCategories(this, editor);
    } catch (const wxSQLite3Exception& baseError) {
        // What the editor kept is taken over even when it ended with a base error, as it is below
        // when the user leaves without finishing.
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
    // The root is stored again with each filling, because the letter search starts from it and
    // OnCategorySelected compares items with it to recognise the top level.
    if (InvestmentCategories() && !InvestmentCategories()->empty())
        m_categoryRoot = FillCategoryTree(m_categoryTree, wxEmptyString, InvestmentCategories());
    FitSharesAndCategory();
    m_result.categoriesChanged = editor.modified || editor.transactionsChanged;
    UpdateOkButton();
}

void MouvementCT::OnCategorySelected(wxTreeEvent& event)
{
    // ApplyKind sets the category of a new no-cost transaction, so a selection in the tree must
    // not replace it.
    const SecuritiesKind kind = KindOfOperation(m_result.row.operation);
    if (kind == SecuritiesKind::NoCostAddition || kind == SecuritiesKind::NoCostWithdrawal)
        return;
    const wxTreeItemId item = event.GetItem();
    if (!item.IsOk() || item == m_categoryRoot)
        return;
    const wxTreeItemId parent = m_categoryTree->GetItemParent(item);
    if (parent == m_categoryRoot || !parent.IsOk()) {
        // A top-level item with children is only a heading: choosing it empties the field and
        // drops the selection, which leaves OK without a category. One without children is a
        // category by itself.
        if (m_categoryTree->HasChildren(item)) {
            m_categoryText->ChangeValue(wxString());
            m_categoryTree->Unselect();
            UpdateOkButton();
            return;
        }
        m_result.row.category = m_categoryTree->GetItemText(item);
    } else {
        // A subcategory is written with its parent, so "Fees" under "Bank" becomes "Bank:Fees",
        // while a childless top-level "Bank" stays "Bank".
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
    // Drops the tree's selection, empties the field and brings back the letter button that
    // OnCategorySelected hid. UpdateOkButton then sees no category until one is chosen again.
    m_categoryTree->Unselect();
    m_categoryText->ChangeValue(wxString());
    m_categoryLetter->Show();
    m_categoryEditorButton->Show();
    Layout();
    UpdateOkButton();
}

void MouvementCT::OnQuantityText(wxCommandEvent&)
{
    // The same field holds an amount for dividends and a number of shares for the other kinds, so
    // the check follows the row's operation. For dividends the row's quantity is not touched here.
    if (KindOfOperation(m_result.row.operation) == SecuritiesKind::Dividends) {
        FilterAmountControl(m_quantityText);
    } else {
        // Refused where it is typed, as the amounts are: no message box takes the keys.
        const wxString text = m_quantityText->GetValue();
        const bool number = IsWholeNumberText(text);
        ShowFieldRefusal(m_quantityText, number ? wxString() : wxGetTranslation("Must be a number"));
        // Only accepted text reaches the row. After "12" and then "12x" the field is marked as
        // refused and the row still holds "12".
        if (number)
            m_result.row.quantity = text;
    }
    UpdateOkButton();
}

void MouvementCT::FilterAmountControl(wxTextCtrl* field)
{
    CheckAmountField(field, m_input.look.commaSeparator);
}

void MouvementCT::OnCostText(wxCommandEvent&)
{
    // During a transfer this field shows the receiving account's name, which would be refused as
    // an amount.
    if (!m_transferChosen)
        FilterAmountControl(m_costText);
    UpdateOkButton();
}

void MouvementCT::OnFeesText(wxCommandEvent&)
{
    // Needs no such exception, since a transfer leaves the fees field an amount.
    FilterAmountControl(m_feesText);
    UpdateOkButton();
}
