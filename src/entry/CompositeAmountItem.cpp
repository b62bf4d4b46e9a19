// The detail-line dialog of a composite amount: it edits one line and hands it back in its record.
#include "entry/CompositeAmountItem.h"

#include <climits>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/calctrl.h>
#include <wx/gbsizer.h>
#include <wx/generic/calctrlg.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/utils.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/wxsqlite3.h>

#include "view/AmountField.h"
#include "view/MessageBoxes.h"
#include "entry/MouvementCC.h"
#include "entry/SplitAmount.h"
#include "entry/entry_ok_rule.h"
#include "entry/entry_save.h"
#include "view/CategoryTree.h"
#include "view/ListBoxSizing.h"
#include "view/TextBoxSizing.h"
#include "view/TreeSizing.h"
#include "view/WorkAreaFit.h"
#include "view/KeysHandOver.h"
#include "store/text_dates.h"
#include "store/money.h"
#include "store/base_error.h"
#include "store/program_clock.h"

namespace {

// Ground of the date field while it holds no date: at creation, and again after the calendar turns
// to another month.
const wxColour kEmptyDate(255, 0, 0);
// Shared by the two boxes that only a list or tree can fill and by the date field once its date
// reads well, where it replaces the red.
const wxColour kReadOnlyGrey(226, 226, 226);
// Between the category letter button and the chosen category's box.
constexpr int kLetterGap = 5;

// The static sits inside the function so that it is built on first use, whatever the order in
// which other files' globals start up. It begins as an empty function, and OnSplitAmount takes
// that to mean the real dialog.
CompositeAmountItem::PersonsChooser& Chooser()
{
    static CompositeAmountItem::PersonsChooser chooser;
    return chooser;
}

// Runs the real dialog on the candidate persons. An end code other than wxID_OK gives no value,
// which the caller can tell from a list of the wrong size; the persons are read back while the
// dialog still exists.
std::optional<wxArrayString> ChooseWithSplitAmount(wxWindow* parent, const wxArrayString& persons)
{
    SplitAmount dialog(parent);
    SplitAmountDTX record;
    record.Persons = persons;
    dialog.SetRecord(record);
    if (dialog.ShowModal() != wxID_OK)
        return std::nullopt;
    return dialog.Record().Persons;
}

} // namespace

// Both classes can be created by name at run time, so each needs to keep a default constructor.
wxIMPLEMENT_DYNAMIC_CLASS(CompositeAmountItemDTX, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(CompositeAmountItem, PatternDialog);

// EVT_TEXT fires for typing and for SetValue but not for ChangeValue. The code below writes its
// fields with ChangeValue so that these handlers hear the user alone; a handler's side effects
// (colour, tooltip, OK state) must then be repeated wherever a field is written by program.
wxBEGIN_EVENT_TABLE(CompositeAmountItem, PatternDialog)
    EVT_CALENDAR(CompositeAmountItem::ID_CALENDAR, CompositeAmountItem::OnCalendarDay)
    EVT_CALENDAR_SEL_CHANGED(CompositeAmountItem::ID_CALENDAR, CompositeAmountItem::OnCalendarDay)
    EVT_CALENDAR_DAY(CompositeAmountItem::ID_CALENDAR, CompositeAmountItem::OnCalendarDay)
    EVT_CALENDAR_MONTH(CompositeAmountItem::ID_CALENDAR, CompositeAmountItem::OnCalendarMonthChanged)
    EVT_CALENDAR_YEAR(CompositeAmountItem::ID_CALENDAR, CompositeAmountItem::OnCalendarMonthChanged)
    EVT_LISTBOX(CompositeAmountItem::ID_THIRD_PARTY_LIST, CompositeAmountItem::OnThirdPartySelected)
    EVT_TEXT(CompositeAmountItem::ID_DATE_TEXT, CompositeAmountItem::OnDateText)
    EVT_TEXT(CompositeAmountItem::ID_AMOUNT_TEXT, CompositeAmountItem::OnAmountText)
    EVT_TEXT(CompositeAmountItem::ID_NOTE_TEXT, CompositeAmountItem::OnNoteText)
    EVT_LISTBOX(CompositeAmountItem::ID_INSTRUMENT_LIST, CompositeAmountItem::OnInstrumentSelected)
    EVT_BUTTON(CompositeAmountItem::ID_CATEGORY_LETTER, CompositeAmountItem::OnCategoryLetter)
    EVT_TREE_SEL_CHANGED(CompositeAmountItem::ID_CATEGORY_TREE, CompositeAmountItem::OnCategorySelected)
    EVT_BUTTON(CompositeAmountItem::ID_OK, CompositeAmountItem::OnOk)
    EVT_BUTTON(CompositeAmountItem::ID_ABANDON, PatternDialog::OnCancelEnd)
    EVT_BUTTON(CompositeAmountItem::ID_DELETE, CompositeAmountItem::OnDelete)
    EVT_TEXT(CompositeAmountItem::ID_LEDGER_TEXT, CompositeAmountItem::OnLedgerNumberText)
    EVT_BUTTON(CompositeAmountItem::ID_SPLIT, CompositeAmountItem::OnSplitAmount)
wxEND_EVENT_TABLE()

CompositeAmountItem::PersonsChooser CompositeAmountItem::SetPersonsChooser(PersonsChooser chooser)
{
    // The former chooser goes back to the caller, who can set it again when done; the replacement
    // holds for every instance of the dialog, since the holder is static.
    PersonsChooser previous = Chooser();
    Chooser() = std::move(chooser);
    return previous;
}

CompositeAmountItem::CompositeAmountItem(wxWindow* parent, const wxString& caption, const wxPoint& position,
                                         const wxSize& size)
{
    // The window has to exist before CreateControls, whose controls take it as parent, and the
    // controls before FinishCreation. The dialog uses its own button ids, so it must tell
    // wxWidgets which one accepts and which one Escape presses.
    CreatePatternDialog(parent, ID_DIALOG, caption, position, size, PatternDialogStyle);
    SetAffirmativeId(ID_OK);
    SetEscapeId(ID_ABANDON);
    CreateControls();
    FinishCreation();
}

// Lays the controls out in four columns: date and calendar, third party, amount to instrument,
// category. The buttons take row 10 across all four. PutCategoryBoxInColumn and
// PutThirdPartyUnderDate later move items within this grid, so a row or column changed here must
// be checked against them.
void CompositeAmountItem::CreateControls()
{
    auto* grid = new wxGridBagSizer();
    m_grid = grid;
    grid->SetEmptyCellSize(wxSize(10, 20));
    SetSizer(grid);
    const int border = wxALL;

    grid->Add(new wxStaticText(this, wxID_STATIC, _("Date")), wxGBPosition(0, 0), wxDefaultSpan, border, 5);
    // Typed day first, or picked in the calendar below.
    m_dateText = new wxTextCtrl(this, ID_DATE_TEXT, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxTE_CENTRE);
    m_dateText->SetBackgroundColour(kEmptyDate);
    grid->Add(m_dateText, wxGBPosition(1, 0), wxDefaultSpan, border | wxEXPAND, 5);
    // Sized by its days in the dialog's font, set later: a width fixed here cut the last column.
    m_calendar = new wxGenericCalendarCtrl(this, ID_CALENDAR, ProgramToday(), wxDefaultPosition, wxDefaultSize,
                                           wxCAL_MONDAY_FIRST | wxCAL_SEQUENTIAL_MONTH_SELECTION | wxSUNKEN_BORDER);
    // Covers rows 2 to 5. PutThirdPartyUnderDate works out the first free row below from this
    // position and span: 2 + 4 = 6.
    grid->Add(m_calendar, wxGBPosition(2, 0), wxGBSpan(4, 1), border, 5);

    m_thirdPartyCaption = new wxStaticText(this, wxID_STATIC, _("Third party"));
    grid->Add(m_thirdPartyCaption, wxGBPosition(0, 1), wxDefaultSpan, border, 5);
    m_thirdPartyText = new wxTextCtrl(this, ID_THIRD_PARTY_TEXT, wxEmptyString, wxDefaultPosition, wxSize(250, -1));
    grid->Add(m_thirdPartyText, wxGBPosition(1, 1), wxDefaultSpan, border, 5);
    m_thirdPartyList = new wxListBox(this, ID_THIRD_PARTY_LIST, wxDefaultPosition, wxSize(250, 200), 0, nullptr,
                                     wxLB_SINGLE);
    // Covers rows 2 to 7. The same cells are written again in PutThirdPartyUnderDate when the list
    // returns to this column, so the two must agree.
    grid->Add(m_thirdPartyList, wxGBPosition(2, 1), wxGBSpan(6, 1), border, 5);

    grid->Add(new wxStaticText(this, wxID_STATIC, _("Amount")), wxGBPosition(0, 2), wxDefaultSpan, border, 5);
    m_amountText = new wxTextCtrl(this, ID_AMOUNT_TEXT, wxEmptyString, wxDefaultPosition, wxSize(120, -1),
                                  wxTE_CENTRE);
    grid->Add(m_amountText, wxGBPosition(1, 2), wxDefaultSpan, border, 5);
    grid->Add(new wxStaticText(this, wxID_STATIC, _("Note")), wxGBPosition(2, 2), wxDefaultSpan, border, 5);
    m_noteText = new wxTextCtrl(this, ID_NOTE_TEXT, wxEmptyString, wxDefaultPosition, wxSize(200, 60),
                                wxTE_MULTILINE);
    grid->Add(m_noteText, wxGBPosition(3, 2), wxDefaultSpan, border, 5);
    auto* natureRow = new wxBoxSizer(wxHORIZONTAL);
    natureRow->Add(new wxStaticText(this, wxID_STATIC, _("Nature")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    m_natureText = new wxTextCtrl(this, ID_NATURE_TEXT);
    natureRow->Add(m_natureText, 1);
    grid->Add(natureRow, wxGBPosition(4, 2), wxDefaultSpan, border, 5);
    grid->Add(CreateNumberFields(), wxGBPosition(5, 2), wxDefaultSpan, border, 5);
    m_splitButton = new wxButton(this, ID_SPLIT, _("Split amount"));
    // Off until there is something to split: OnAmountText or UpdateOkState turns it on.
    m_splitButton->Enable(false);
    grid->Add(m_splitButton, wxGBPosition(6, 2), wxDefaultSpan, border, 5);

    // The instrument goes under the amount, as in the entry dialog: four columns leave the third
    // party and the category room for long names within the screen.
    grid->Add(new wxStaticText(this, wxID_STATIC, _("Instrument")), wxGBPosition(7, 2), wxDefaultSpan, border, 5);
    m_instrumentText = new wxTextCtrl(this, ID_INSTRUMENT_TEXT, wxEmptyString, wxDefaultPosition, wxSize(200, -1),
                                      wxTE_READONLY);
    m_instrumentText->SetBackgroundColour(kReadOnlyGrey);
    // It shows what the list chose and takes no typing: Tab passes it by.
    m_instrumentText->DisableFocusFromKeyboard();
    grid->Add(m_instrumentText, wxGBPosition(8, 2), wxDefaultSpan, border, 5);
    // The control sorts its own rows, so a row number here is no index into the record's
    // instruments; the choice is read back as text.
    m_instrumentList = new wxListBox(this, ID_INSTRUMENT_LIST, wxDefaultPosition, wxSize(200, 200), 0, nullptr,
                                     wxLB_SINGLE | wxLB_SORT);
    grid->Add(m_instrumentList, wxGBPosition(9, 2), wxDefaultSpan, border, 5);

    grid->Add(new wxStaticText(this, wxID_STATIC, _("Category")), wxGBPosition(0, 3), wxDefaultSpan, border, 5);
    auto* categoryRow = new wxBoxSizer(wxHORIZONTAL);
    m_categoryLetter = new wxBitmapButton(this, ID_CATEGORY_LETTER, MouvementCC::GetBitmapResource("A.xpm"));
    categoryRow->Add(m_categoryLetter, 0, wxRIGHT, kLetterGap);
    m_categoryText = new wxTextCtrl(this, ID_CATEGORY_TEXT, wxEmptyString, wxDefaultPosition, wxSize(200, -1),
                                    wxTE_READONLY);
    m_categoryText->SetBackgroundColour(kReadOnlyGrey);
    // It shows what the tree chose and takes no typing: Tab passes it by.
    m_categoryText->DisableFocusFromKeyboard();
    categoryRow->Add(m_categoryText, 1, wxALIGN_CENTER_VERTICAL);
    grid->Add(categoryRow, wxGBPosition(1, 3), wxDefaultSpan, border, 5);
    // Kept because the grid finds an item by the window or sizer it holds: this sizer is the key
    // to moving the letter button and the box together.
    m_categoryRow = categoryRow;
    m_categoryTree = new wxTreeCtrl(this, ID_CATEGORY_TREE, wxDefaultPosition, wxSize(250, 200),
                                    wxTR_HAS_BUTTONS | wxTR_HIDE_ROOT | wxTR_SINGLE);
    grid->Add(m_categoryTree, wxGBPosition(2, 3), wxGBSpan(6, 1), border, 5);
    MoveByKeysToChoosableRows(m_categoryTree);
    KeepHiddenRootUnlit(m_categoryTree);

    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    m_buttonRow = buttons;
    m_okButton = new wxButton(this, ID_OK, _("&OK"));
    m_okButton->SetDefault(); // Return accepts, as in the entry dialog
    m_abandonButton = new wxButton(this, ID_ABANDON, _("Abandon"));
    m_deleteButton = new wxButton(this, ID_DELETE, _("Delete"));
    // Only a line that already exists can be deleted; TransferDataToWindow shows the button for
    // one.
    m_deleteButton->Hide();
    buttons->Add(m_okButton, 0, wxALL, 5);
    buttons->Add(m_abandonButton, 0, wxALL, 5);
    buttons->Add(m_deleteButton, 0, wxALL, 5);
    grid->Add(buttons, wxGBPosition(10, 0), wxGBSpan(1, 4), wxALIGN_CENTER_HORIZONTAL | border, 5);

    // Every key press is one step of the type-ahead: only the character event feeds it.
    m_thirdPartyText->Bind(wxEVT_CHAR, &CompositeAmountItem::OnThirdPartyKey, this);
    // Tab goes from the third party to the amount; the list of names is picked with the mouse.
    m_thirdPartyList->MoveBeforeInTabOrder(m_okButton);
}

// The card and general ledger numbers, side by side with their captions.
wxSizer* CompositeAmountItem::CreateNumberFields()
{
    auto* numbers = new wxFlexGridSizer(2, 2, 2, 5);
    m_cardLabel = new wxStaticText(this, wxID_STATIC, _("Card #"));
    numbers->Add(m_cardLabel, 0, wxALIGN_CENTER_VERTICAL);
    m_cardText = new wxTextCtrl(this, ID_CARD_TEXT, wxEmptyString, wxDefaultPosition, wxSize(50, -1), wxTE_CENTRE);
    numbers->Add(m_cardText);
    numbers->Add(new wxStaticText(this, wxID_STATIC, _("General ledger #")), 0, wxALIGN_CENTER_VERTICAL);
    m_ledgerText = new wxTextCtrl(this, ID_LEDGER_TEXT, wxEmptyString, wxDefaultPosition, wxSize(50, -1),
                                  wxTE_CENTRE);
    numbers->Add(m_ledgerText);
    // The card field is filled by the membership category only: never typed here.
    m_cardLabel->Hide();
    // Though hidden, the field still carries the number: TransferDataToWindow writes the line's
    // into it and OnOk reads it back, which keeps an existing line's card number through an edit.
    m_cardText->Hide();
    m_cardText->Enable(false);
    return numbers;
}

// Only tells the user; each caller decides what follows. OnOk and OnSplitAmount give up their
// work, while TransferDataToWindow and OnCategorySelected carry on with what they have.
void CompositeAmountItem::ReportDatabaseError(const wxString& cause)
{
    ShowBaseFailure(wxGetTranslation("Database error. Nothing done"), cause, this);
}

// wxWidgets calls this as the dialog is about to show, so the record has to be set before then.
// The order matters: font, lists, the line's values, then the fitting, which measures the texts in
// that font, and last the OK state, which reads the filled fields.
bool CompositeAmountItem::TransferDataToWindow()
{
    // While set, OnAmountText and OnLedgerNumberText do nothing, so that filling the fields does
    // not mark them as refused.
    m_settingUp = true;
    if (m_record.font.IsOk())
        SetFontRecursively(this, m_record.font);
    SetTitle(m_record.title);
    try {
        // Without an open base, or when reading it fails, the instrument list stays empty and the
        // dialog still opens. A new line cannot then be accepted, as OK needs an instrument.
        if (Base() != nullptr && m_record.lists.instruments != nullptr) {
            const wxArrayString shown = CompositeInstruments(*Base(), *m_record.lists.instruments,
                                                             m_record.lists.termsDisplay, m_record.lists.termsEnglish,
                                                             m_record.credit);
            if (!shown.empty())
                m_instrumentList->Append(shown);
            // The box shows whole what a pick from the list puts there.
            FitListBoxToItems(m_instrumentList);
            m_instrumentText->SetMinSize(wxSize(m_instrumentList->GetMinSize().x, -1));
        }
    } catch (const wxSQLite3Exception& baseError) {
        ReportDatabaseError(DescribeBaseError(baseError));
    }
    if (m_record.lists.thirdParties != nullptr && !m_record.lists.thirdParties->empty())
        m_thirdPartyList->Append(*m_record.lists.thirdParties);
    if (m_record.font.IsOk())
        m_categoryTree->SetFont(m_record.font);
    if (m_record.lists.categories != nullptr && !m_record.lists.categories->empty())
        m_categoryRoot = FillCategoryTree(m_categoryTree, wxEmptyString, m_record.lists.categories);

    // The line's date (a new line's is the entry's), lit in the calendar too.
    const wxString shownDate = m_record.line.day.Shown(kLineDateOrder);
    if (!shownDate.empty()) {
        m_dateText->ChangeValue(shownDate);
        m_dateText->SetBackgroundColour(kReadOnlyGrey);
    }
    // Read back from the field just written, so the calendar and the text cannot disagree.
    // wxDateTime counts months from 0: a date in March has month 3 here and is passed as 2.
    if (const std::optional<CivilDate> date = LineDate()) {
        m_calendar->SetDate(wxDateTime(static_cast<wxDateTime::wxDateTime_t>(date->day),
                                       static_cast<wxDateTime::Month>(date->month - 1), date->year));
    }
    // A third party in the record is what tells a line to show from a blank one; a new line gets
    // at most its date. OnOk draws its own distinction, by the row number.
    if (!m_record.line.thirdParty.empty()) {
        // An existing line: its values, as if typed.
        m_thirdPartyText->ChangeValue(m_record.line.thirdParty);
        // The type-ahead starts from the name shown, so that a selection of it typed over (which
        // GTK may take out before the key arrives) starts the name again.
        m_typeAhead.prefix = m_typeAhead.text = m_record.line.thirdParty;
        m_typeAhead.length = static_cast<int>(m_record.line.thirdParty.length());
        m_categoryText->ChangeValue(m_record.line.category);
        m_instrumentText->ChangeValue(m_record.line.instrument);
        m_amountText->ChangeValue(MoneyText(m_record.line.amount, m_record.commaSeparator));
        m_noteText->ChangeValue(m_record.line.note);
        m_natureText->ChangeValue(m_record.line.nature);
        m_ledgerText->ChangeValue(m_record.line.ledgerNumber);
        m_cardText->ChangeValue(m_record.line.cardNumber);
        // ChangeValue above raised no text event, so the flag is set by hand: an existing line's
        // note is handed back as changed even if the user never touches it.
        m_result.noteChanged = true;
        // Neither a half nor the whole of a shared line can be split again.
        m_splitButton->Enable(m_record.line.nature != kNatureSplit && m_record.line.nature != kNatureMulti);
        m_deleteButton->Show();
    }
    // No limit at first: the list takes the width its names ask for, and is narrowed below only if
    // the screen is too small.
    FitThirdParties(INT_MAX);
    // Past the screen's width the tree, then the list of names, get the room left and scroll
    // sideways; their boxes follow them.
    FitWithinWorkArea(
        m_categoryTree, [this](int widest) { return FitCategoryTree(widest, false); },
        [this] { PlaceThirdPartyUnderDate(); });
    // A name the column cannot hold even then puts the box under the columns.
    FitCategoryTree(WidestWithinWorkArea(m_categoryTree), true);
    // The dialog takes its size from the columns as they now stand; the test that follows compares
    // the list with what the work area leaves it.
    GetSizer()->Fit(this);
    // Narrows the list only when it is still too wide. The dialog is then fitted again, or it
    // would keep the size of the wider list.
    if (m_thirdPartyList->GetMinSize().x > WidestWithinWorkArea(m_thirdPartyList)) {
        FitThirdParties(WidestWithinWorkArea(m_thirdPartyList));
        GetSizer()->Fit(this);
    }
    // Placed once the size is final, since centring depends on it.
    Centre(wxBOTH);
    KeepWithinWorkArea(this);
    m_settingUp = false;
    UpdateOkState();
    return wxDialog::TransferDataToWindow();
}

// Sizes the list and the name box above it to the names, no wider than widest. A minimum width
// left by an earlier, roomier call is lowered first: 400 with a limit of 300 becomes 300, the
// height unchanged. It may be called again with another limit.
void CompositeAmountItem::FitThirdParties(int widest)
{
    const wxSize fitted = m_thirdPartyList->GetMinSize();
    if (fitted.x > widest)
        m_thirdPartyList->SetMinSize(wxSize(widest, fitted.y));
    FitListBoxToItems(m_thirdPartyList, widest);
    // The name box spans the list, and shows whole the name a pick from it puts there.
    wxArrayString names;
    if (m_record.lists.thirdParties != nullptr)
        names = *m_record.lists.thirdParties;
    // The line's own name may be missing from the list of third parties, yet the box has to show
    // it whole too.
    names.Add(m_record.line.thirdParty);
    m_thirdPartyText->SetMinSize(wxSize(m_thirdPartyList->GetMinSize().x, -1));
    FitFieldToTexts(m_thirdPartyText, names);
    Layout();
}

// Sizes the tree within widest, then its box, and returns whether the box can show its longest
// text. TransferDataToWindow calls it first with the box held in its column, while the columns are
// being arranged, and then once more with the box free to leave.
bool CompositeAmountItem::FitCategoryTree(int widest, bool mayLeaveColumn)
{
    // A name longer than the room left gets what is left, and the tree scrolls sideways to it.
    const wxSize fitted = m_categoryTree->GetMinSize();
    if (fitted.x > widest)
        m_categoryTree->SetMinSize(wxSize(widest, fitted.y));
    FitTreeToItems(m_categoryTree, widest);
    // The chosen category's box spans the tree beside its letter button, and shows whole the
    // longest name a pick may put in it, "Main:Sub" being longer than either part in the tree; when
    // the column cannot hold it and it may leave it, under the columns, as wide as the dialog.
    wxArrayString texts;
    if (m_record.lists.categories != nullptr)
        texts = *m_record.lists.categories;
    // The line's category may be one the list no longer holds; it is measured with the others.
    texts.Add(m_record.line.category);
    // The room in the column is the tree's width less the button and the gap: 250 with a button of
    // 30 leaves 250 - 30 - 5 = 215. The callback keeps the box in the column whatever it is asked
    // when mayLeaveColumn is false.
    const bool whole = PlaceFieldToShowTexts(
        m_categoryText, texts, m_categoryTree->GetMinSize().x - m_categoryLetter->GetSize().x - kLetterGap,
        [this, mayLeaveColumn](bool first) { PutCategoryBoxInColumn(first || !mayLeaveColumn); });
    Layout();
    return whole;
}

// Switches the category box between two places: above the tree, or in a row of its own under the
// columns with the buttons one row lower. Asking for the place it already has does nothing, so the
// fitting code may call it repeatedly.
void CompositeAmountItem::PutCategoryBoxInColumn(bool inColumn)
{
    wxGBSizerItem* box = m_grid->FindItem(m_categoryRow);
    const wxGBSizerItem* tree = m_grid->FindItem(m_categoryTree);
    wxGBSizerItem* buttons = m_grid->FindItem(m_buttonRow);
    if (box == nullptr || tree == nullptr || buttons == nullptr)
        return;
    // Worked out from the tree rather than fixed, because the tree changes column when the third
    // party moves under the date: column 3 normally, 2 after the move.
    const wxGBPosition atop(tree->GetPos().GetRow() - 1, tree->GetPos().GetCol());
    if ((box->GetPos() == atop) == inColumn)
        return;
    if (inColumn) {
        // Read before the box moves: the buttons take over the row it leaves, going from 11 back
        // to 10.
        const int under = box->GetPos().GetRow();
        // Cut to one cell before the move, or the box would land above the tree still stretched
        // over the columns beyond it.
        box->SetSpan(wxGBSpan(1, 1));
        box->SetPos(atop);
        box->SetFlag(wxALL);
        buttons->SetPos(wxGBPosition(under, buttons->GetPos().GetCol()));
        // Tab follows the order of the windows, not their cells, so it has to be changed along
        // with the place.
        m_categoryLetter->MoveBeforeInTabOrder(m_categoryTree);
        m_categoryText->MoveBeforeInTabOrder(m_categoryTree);
        return;
    }
    // In the buttons' row, the buttons a row lower; Tab reaches it after the tree.
    const int under = buttons->GetPos().GetRow();
    // The buttons go first. A grid bag item cannot take cells that another holds, so the box could
    // not enter row 10 while they were there.
    buttons->SetPos(wxGBPosition(under + 1, buttons->GetPos().GetCol()));
    box->SetPos(wxGBPosition(under, 0));
    // From the first column to the tree's: 4 columns with the tree in column 3, or 3 once it is in
    // column 2.
    box->SetSpan(wxGBSpan(1, atop.GetCol() + 1));
    box->SetFlag(wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM);
    // Placing the tree ahead of the letter button is enough: the box already follows the button.
    m_categoryTree->MoveBeforeInTabOrder(m_categoryLetter);
}

// Tries the narrower layout and keeps it only if the whole dialog then fits the work area;
// otherwise everything returns to its column. The answer tells FitWithinWorkArea whether the move
// served.
bool CompositeAmountItem::PlaceThirdPartyUnderDate()
{
    PutThirdPartyUnderDate(true);
    if (FitsWithinWorkArea(this))
        return true;
    PutThirdPartyUnderDate(false);
    return false;
}

// Moves the caption, the name box and the list between their own column and the space under the
// calendar. The caption's column tells the present state: a request for that state, or an item
// missing from the grid, leaves the grid untouched.
void CompositeAmountItem::PutThirdPartyUnderDate(bool underDate)
{
    wxGBSizerItem* caption = m_grid->FindItem(m_thirdPartyCaption);
    wxGBSizerItem* name = m_grid->FindItem(m_thirdPartyText);
    wxGBSizerItem* list = m_grid->FindItem(m_thirdPartyList);
    wxGBSizerItem* buttons = m_grid->FindItem(m_buttonRow);
    wxGBSizerItem* box = m_grid->FindItem(m_categoryRow);
    const wxGBSizerItem* tree = m_grid->FindItem(m_categoryTree);
    const wxGBSizerItem* instruments = m_grid->FindItem(m_instrumentList);
    if (caption == nullptr || name == nullptr || list == nullptr || buttons == nullptr || box == nullptr ||
        tree == nullptr || instruments == nullptr || (caption->GetPos().GetCol() == 0) == underDate)
        return;
    // The category box in a row of its own spans the columns up to the tree's.
    const bool boxUnder = box->GetPos().GetRow() != tree->GetPos().GetRow() - 1;
    if (underDate) {
        // Under the calendar, beside the instrument's rows; the columns after it close up. Tab
        // still reaches it after the calendar.
        const wxGBSizerItem* calendar = m_grid->FindItem(m_calendar);
        // With the cells from CreateControls, below is 2 + 4 = 6 and end, the row after the
        // instrument list, is 9 + 1 = 10. The caption goes to row 6, the name to row 7 and the
        // list to row 8.
        const int below = calendar->GetPos().GetRow() + calendar->GetSpan().GetRowspan();
        const int end = instruments->GetPos().GetRow() + instruments->GetSpan().GetRowspan();
        caption->SetPos(wxGBPosition(below, 0));
        name->SetPos(wxGBPosition(below + 1, 0));
        // Shrunk before it moves: with its 6 rows it would reach from row 8 to row 13, over the
        // buttons, and the grid would refuse the place.
        list->SetSpan(wxGBSpan(1, 1));
        list->SetPos(wxGBPosition(below + 2, 0));
        // Ends level with the instrument list: 10 - 6 - 2 = 2 rows, 8 and 9, just short of the
        // buttons.
        list->SetSpan(wxGBSpan(end - below - 2, 1));
        // Done only after the three items have left column 1, which the later columns move into.
        // The buttons then span one column fewer, 3 instead of 4.
        ShiftGridColumns(m_grid, 1, -1);
        buttons->SetSpan(wxGBSpan(1, buttons->GetSpan().GetColspan() - 1));
    } else {
        // The reverse order: the columns shift right first to free column 1, and only then do the
        // three items return to it.
        buttons->SetSpan(wxGBSpan(1, buttons->GetSpan().GetColspan() + 1));
        ShiftGridColumns(m_grid, 1, 1);
        // These cells repeat those given in CreateControls.
        caption->SetPos(wxGBPosition(0, 1));
        name->SetPos(wxGBPosition(1, 1));
        list->SetSpan(wxGBSpan(1, 1));
        list->SetPos(wxGBPosition(2, 1));
        list->SetSpan(wxGBSpan(6, 1));
    }
    // The tree has changed column, so a box lying under the columns is spanned anew to end at it.
    if (boxUnder)
        box->SetSpan(wxGBSpan(1, tree->GetPos().GetCol() + 1));
}

// The one rule for accepting a line: a readable date and amount, a third party, an instrument, a
// category, and a ledger number not refused. Handlers that change one of these end here. It can
// turn the split button on but never off; OnSplitAmount does that.
void CompositeAmountItem::UpdateOkState()
{
    const std::optional<Money> amount = ReadMoney(m_amountText->GetValue(), m_record.commaSeparator);
    const bool complete = LineDate() && !m_thirdPartyText->GetValue().empty() && amount &&
                          !m_instrumentText->GetValue().empty() && !m_categoryText->GetValue().empty() &&
                          m_ledgerNumberValid;
    m_okButton->Enable(complete);
    // A line is split once, and a half is not split again.
    if (complete && m_splitPersons.empty() && m_natureText->GetValue() != kNatureSplit &&
        m_natureText->GetValue() != kNatureMulti)
        m_splitButton->Enable(true);
}

// Takes a day picked in the calendar. ChangeValue does not reach OnDateText, so the tooltip, the
// colour and the OK state are brought up to date here.
void CompositeAmountItem::SetDate(const wxDateTime& date)
{
    // The same order argument, 1, is used by LineDate, so the text written here reads back as the
    // same day.
    m_dateText->ChangeValue(ShownDate(CivilDateOf(date), 1));
    m_dateText->UnsetToolTip();
    m_dateText->SetBackgroundColour(kReadOnlyGrey);
    m_dateText->Refresh();
    UpdateOkState();
}

// The text field is the only holder of the line's date: the OK rule, the calendar at opening and
// OnOk all read it through here. No value means the text is not a date.
std::optional<CivilDate> CompositeAmountItem::LineDate() const
{
    // Day first, as the calendar writes it.
    return ReadTypedDate(m_dateText->GetValue(), 1);
}

void CompositeAmountItem::OnDateText(wxCommandEvent&)
{
    // Read as typed, never rewritten: the calendar follows the date.
    const std::optional<CivilDate> date = ReadTypedDate(m_dateText->GetValue(), 1);
    if (date) {
        m_calendar->SetDate(wxDateTime(static_cast<wxDateTime::wxDateTime_t>(date->day),
                                       static_cast<wxDateTime::Month>(date->month - 1), date->year));
        m_dateText->UnsetToolTip();
        m_dateText->SetBackgroundColour(kReadOnlyGrey);
        m_dateText->Refresh();
    } else {
        // The text stays for the user to correct; OK goes off below, since LineDate reads the same
        // text.
        ShowFieldRefusal(m_dateText, wxGetTranslation("Invalid date"));
    }
    UpdateOkState();
}

void CompositeAmountItem::OnCalendarDay(wxCalendarEvent& event)
{
    // An event without a valid date falls back on the day the calendar has selected.
    SetDate(event.GetDate().IsValid() ? event.GetDate() : m_calendar->GetDate());
}

void CompositeAmountItem::OnCalendarMonthChanged(wxCalendarEvent&)
{
    // A date is taken only from a click on a day of the month shown.
    m_dateText->ChangeValue(wxEmptyString);
    m_dateText->SetBackgroundColour(kEmptyDate);
    m_dateText->Refresh();
    m_calendar->SetFocus();
    // Without a date the line cannot be complete, so the other fields need no look; the next day
    // picked or typed runs the full rule again.
    m_okButton->Enable(false);
}

// Handles one key in the third party field: brings the type-ahead state in line with the selection
// and caret, runs one step over the known names, then writes the outcome to the field. Returns the
// text shown after it, or an empty string when the key changed nothing.
wxString CompositeAmountItem::ThirdPartyTypeAhead(int character, int keyCode)
{
    const wxString shown = m_thirdPartyText->GetValue();
    long from = 0, to = 0;
    m_thirdPartyText->GetSelection(&from, &to);
    FollowTypedOver(m_typeAhead, shown, from, to, m_thirdPartyText->GetInsertionPoint(), character, keyCode);
    const wxArrayString names = m_record.lists.thirdParties != nullptr ? *m_record.lists.thirdParties : wxArrayString();
    // The leading :: is needed: without it the member of the same name would hide the free
    // function.
    const TypeAheadStep step = ::ThirdPartyTypeAhead(m_typeAhead, character, keyCode, names);
    switch (step.result) {
    case TypeAheadResult::Nothing:
        return wxEmptyString;
    case TypeAheadResult::Emptied:
        m_thirdPartyText->ChangeValue(wxEmptyString);
        // Scrolling an empty list box to its first row would be an error.
        if (m_thirdPartyList->GetCount() > 0)
            m_thirdPartyList->SetFirstItem(0);
        break;
    case TypeAheadResult::Matched: {
        m_thirdPartyText->ChangeValue(step.name);
        // ChangeValue moves the insertion point, so the caret is put back where the type-ahead has
        // it.
        m_thirdPartyText->SetInsertionPoint(m_typeAhead.caret);
        const int shown = m_thirdPartyList->FindString(step.name, true);
        // Scrolls the name into view without selecting it: the text field, not the list, holds the
        // choice.
        if (shown != wxNOT_FOUND)
            m_thirdPartyList->SetFirstItem(shown);
        break;
    }
    case TypeAheadResult::NoMatch:
        // A name the list does not have stays as typed, so a line can name a new third party.
        m_thirdPartyText->ChangeValue(m_typeAhead.text);
        m_thirdPartyText->SetInsertionPointEnd();
        break;
    }
    UpdateOkState();
    return m_thirdPartyText->GetValue();
}

void CompositeAmountItem::OnThirdPartyKey(wxKeyEvent& event)
{
    const int keyCode = event.GetKeyCode();
    const wxChar key = event.GetUnicodeKey();
    // Keys without a character count as 0, and so does Delete, whose character code 127 would
    // otherwise pass for a printable one. Delete then meets the test below as a control key and
    // stays with the text field.
    const int character = key == WXK_NONE || key == WXK_DELETE ? 0 : static_cast<int>(key);
    // Ctrl+A selects all, Ctrl+V pastes: the text control's own.
    if (event.ControlDown() || (character < 32 && keyCode != kKeyBackspace && keyCode != kKeyLeft && keyCode != kKeyRight &&
        keyCode != WXK_BACK && keyCode != WXK_LEFT && keyCode != WXK_RIGHT)) {
        // Tab, Return, Escape and the like keep their own meaning.
        event.Skip();
        return;
    }
    // The type-ahead has its own codes for Backspace and the arrows. The event is not skipped from
    // here on, so the control does not insert the character a second time.
    const int code = keyCode == WXK_BACK ? kKeyBackspace : keyCode == WXK_LEFT ? kKeyLeft
                                                          : keyCode == WXK_RIGHT ? kKeyRight : keyCode;
    ThirdPartyTypeAhead(character, code);
}

void CompositeAmountItem::OnThirdPartySelected(wxCommandEvent&)
{
    const wxString chosen = m_thirdPartyList->GetStringSelection();
    // A list event may come with nothing selected; the name typed so far is then kept.
    if (chosen.empty())
        return;
    m_thirdPartyText->ChangeValue(chosen);
    // Started afresh and seeded with the chosen name, so that the next key continues from what the
    // field shows and not from what was typed before the pick.
    m_typeAhead = TypeAheadState();
    m_typeAhead.prefix = m_typeAhead.text = chosen;
    m_typeAhead.length = static_cast<int>(chosen.length());
    m_typeAhead.scanIndex = 0;
    UpdateOkState();
}

void CompositeAmountItem::OnAmountText(wxCommandEvent&)
{
    if (m_settingUp)
        return;
    // Read whole and never rewritten: what is no amount stays as typed, shown refused.
    CheckAmountField(m_amountText, m_record.commaSeparator);
    if (m_splitPersons.empty() && m_natureText->GetValue() != kNatureSplit &&
        m_natureText->GetValue() != kNatureMulti)
        m_splitButton->Enable(true);
    UpdateOkState();
}

void CompositeAmountItem::OnNoteText(wxCommandEvent&)
{
    // Stays set once the note is touched, even if the old text is typed back.
    m_result.noteChanged = true;
    UpdateOkState();
}

void CompositeAmountItem::OnInstrumentSelected(wxCommandEvent&)
{
    // The box, not the list, is what the OK rule and OnOk read, so the pick has to be copied
    // there.
    m_instrumentText->ChangeValue(m_instrumentList->GetStringSelection());
    UpdateOkState();
}

void CompositeAmountItem::OnCategoryLetter(wxCommandEvent&)
{
    ScrollCategoryTreeToLetter(this, m_categoryTree, m_categoryRoot);
    UpdateOkState();
}

void CompositeAmountItem::OnCategorySelected(wxTreeEvent& event)
{
    wxString category;
    const CategoryTreeChoice pick = PickCategory(m_categoryTree, m_categoryText, event.GetItem(), category);
    // A cleared choice only needs the OK state looked at again; other outcomes that are not a pick
    // end here too.
    if (pick == CategoryTreeChoice::Cleared)
        UpdateOkState();
    if (pick != CategoryTreeChoice::Picked)
        return;
    m_categoryText->ChangeValue(category);
    // An empty membership category means the books name none, so nothing can match it. For a new
    // line OnOk sets the card number again, so the one put here lasts only when an existing line
    // is edited.
    if (!m_record.membershipCategory.empty() && category == m_record.membershipCategory && Base() != nullptr) {
        try {
            m_cardText->Enable(true);
            const CompositeLines none;
            m_cardText->ChangeValue(NextCompositeCardNumber(*Base(), m_record.exerciseStartYear,
                                                            m_record.lines != nullptr ? *m_record.lines : none));
        } catch (const wxSQLite3Exception& baseError) {
            ReportDatabaseError(DescribeBaseError(baseError));
        }
    }
    UpdateOkState();
}

void CompositeAmountItem::OnLedgerNumberText(wxCommandEvent&)
{
    if (m_settingUp)
        return;
    const wxString text = m_ledgerText->GetValue();
    // Kept as typed, refused in the field with OK off until it is digits only.
    m_ledgerNumberValid = IsDigitsOnly(text);
    // One call serves both cases: a valid number passes an empty message, an invalid one its
    // reason.
    ShowFieldRefusal(m_ledgerText, m_ledgerNumberValid ? wxString() : wxGetTranslation("Digits only"));
    UpdateOkState();
}

// Offers the persons found for the name in the field and keeps the two chosen. No line is made
// here: OnOk builds the halves from m_splitPersons, with the amount as it stands then.
void CompositeAmountItem::OnSplitAmount(wxCommandEvent&)
{
    if (Base() == nullptr)
        return;
    wxArrayString persons;
    try {
        persons = SplitCandidates(*Base(), SplitPrefix(m_thirdPartyText->GetValue()));
    } catch (const wxSQLite3Exception& baseError) {
        ReportDatabaseError(DescribeBaseError(baseError));
        return;
    }
    const std::optional<wxArrayString> chosen =
        Chooser() ? Chooser()(this, persons) : ChooseWithSplitAmount(this, persons);
    DisableKeepingKeys(m_splitButton);
    // Two exactly, because OnOk gives the first half to the first person and the second to the
    // other. A cancelled or different choice leaves the line unsplit.
    if (!chosen || chosen->size() != 2)
        return;
    m_splitPersons = *chosen;
    // Marks the line as the whole of a shared amount, which also keeps the split button from
    // coming on again.
    m_natureText->ChangeValue(kNatureMulti);
    UpdateOkState();
}

void CompositeAmountItem::OnDelete(wxCommandEvent&)
{
    // Ends without reading or checking a field; the caller learns of the deletion from the end
    // code alone.
    EndModal(wxID_DELETE);
}

// Checks the line, builds it with its halves if it was split, and ends the dialog. The line and
// halves enter m_result only after the last check, so a refusal or a base failure leaves the
// dialog open with the earlier result.
void CompositeAmountItem::OnOk(wxCommandEvent&)
{
    // Read again because the values themselves are needed here, and OK may be triggered with a
    // field that no longer reads.
    const std::optional<Money> cents = ReadMoney(m_amountText->GetValue(), m_record.commaSeparator);
    const std::optional<CivilDate> date = LineDate();
    if (!cents || !date) {
        DisableKeepingKeys(m_okButton);
        return;
    }
    // Row -1 marks a line not yet in the composite. Only such a line has its ledger number checked
    // for use and its card number set below; an existing one would find its own number taken.
    const bool newLine = m_record.line.row == -1;
    const wxString ledger = m_ledgerText->GetValue();
    // "0" counts as no ledger number: it is not checked, and the line stores it as empty.
    if (newLine && !ledger.empty() && ledger != "0") {
        // A number may be taken in the record's list of used ones or by another line of this
        // composite, so both are searched.
        bool taken = m_record.lists.usedLedgerNumbers != nullptr && m_record.lists.usedLedgerNumbers->Index(ledger) != wxNOT_FOUND;
        if (m_record.lines != nullptr)
            for (const CompositeItem& line : m_record.lines->Items())
                taken = taken || line.ledgerNumber == ledger;
        if (taken) {
            wxString question = wxGetTranslation("The General ledger reference '*' is already taken.\nConfirm its use?");
            question.Replace("*", ledger);
            if (AskQuestion(question, wxEmptyString, wxYES_NO, this) != wxYES) {
                // A refusal keeps OK off until the ledger field is edited, when OnLedgerNumberText
                // judges the new text.
                m_ledgerNumberValid = false;
                DisableKeepingKeys(m_okButton);
                return;
            }
        }
    }

    CompositeItem item;
    item.day = *date;
    // Spaces typed around the name would make it a different third party, so both ends are
    // trimmed.
    item.tier = wxString(m_thirdPartyText->GetValue()).Strip(wxString::both);
    item.instrument = m_instrumentText->GetValue();
    item.categorie = m_categoryText->GetValue();
    item.amount = *cents;
    item.note = m_noteText->GetValue();
    item.ledgerNumber = ledger == "0" ? wxString() : ledger;
    item.cardNumber = m_cardText->GetValue();
    const wxString nature = m_natureText->GetValue();
    // Only the item gets the default nature. The local variable stays empty, and the test further
    // down relies on that to tell a plain new line.
    item.nature = nature.empty() ? wxString(kNatureDetail) : nature;

    std::vector<CompositeItem> halves;
    try {
        // A line is written alone, never with a mirror: one naming an account under a transfer would
        // take money from this account and give it to none.
        if (Base() != nullptr &&
            NamesAccountUnderTransfer(*Base(), item.tier,
                                      StoredTerm(item.instrument, m_record.lists.termsDisplay, m_record.lists.termsEnglish),
                                      StoredTerm(item.categorie, m_record.lists.termsDisplay, m_record.lists.termsEnglish))) {
            // The dialog stays open with the focus on the name, the field to change.
            ShowMessage(LineAccountNameMessage(item.tier), this);
            m_thirdPartyText->SetFocus();
            return;
        }
        // A working copy, so the record's own lines are not touched. Each half is added to it as
        // it is made, and nextCard, which captures it by reference, takes the first half into
        // account when it numbers the second.
        CompositeLines numbering = m_record.lines != nullptr ? *m_record.lines : CompositeLines();
        auto nextCard = [&]() -> wxString {
            // Only an association's account numbers cards; elsewhere, or without a base, the
            // number stays empty.
            if (!m_record.associationAccount || Base() == nullptr)
                return wxEmptyString;
            return NextCompositeCardNumber(*Base(), m_record.exerciseStartYear, numbering);
        };
        if (!m_splitPersons.empty()) {
            const auto [first, second] = SplitHalves(*cents);
            for (size_t i = 0; i < m_splitPersons.size(); ++i) {
                // Each half copies the date, instrument, category, note and ledger number of the
                // whole; the person, amount, nature and card number are its own.
                CompositeItem half = item;
                half.tier = m_splitPersons[i];
                half.amount = i == 0 ? first : second;
                half.nature = kNatureSplit;
                half.cardNumber = nextCard();
                numbering.Add(half);
                halves.push_back(half);
            }
        }
        // A new line with no nature is a plain one and takes the next card number. One with a
        // nature takes none: for a split line the numbers went to the halves.
        if (newLine) {
            if (nature.empty()) {
                item.cardNumber = nextCard();
            } else {
                // The name is cut at its first space: "A B" is kept as "A", while a name without a
                // space stays whole.
                item.cardNumber.clear();
                // The whole of a shared line goes under the family name.
                if (nature == kNatureMulti && item.tier.Find(' ') != wxNOT_FOUND)
                    item.tier = item.tier.BeforeFirst(' ');
            }
        }
    } catch (const wxSQLite3Exception& baseError) {
        // Halves already built are dropped with the local vector, so no partial split is handed
        // back.
        ReportDatabaseError(DescribeBaseError(baseError));
        return;
    }
    m_result.item = item;
    m_result.splitLines = halves;
    EndModal(wxID_OK);
}
