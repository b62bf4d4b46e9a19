// The transaction entry dialog's layout: its columns, and where they go to fit the screen.
#include "entry/MouvementCC.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/display.h>
#include <wx/gbsizer.h>
#include <wx/calctrl.h>
#include <wx/generic/calctrlg.h>
#include <wx/grid.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>

#include "entry/entry_fields.h"
#include "entry/entry_setup.h"
#include "store/most_used_tiers.h"
#include "view/CategoryTree.h"
#include "view/AccountsPictures.h"
#include "view/ListBoxSizing.h"
#include "view/TextBoxSizing.h"
#include "view/TreeSizing.h"
#include "view/WorkAreaFit.h"
#include "store/program_clock.h"

namespace {

// The letter picker's button: a black "A" on white.
const char* const kLetterXpm[] = {
    "16 16 2 1",
    "  c #FFFFFF",
    "# c #000000",
    "                ",
    "       ##       ",
    "       ##       ",
    "      ####      ",
    "      #  #      ",
    "     ##  ##     ",
    "     #    #     ",
    "    ##    ##    ",
    "    ########    ",
    "   ##########   ",
    "   ##      ##   ",
    "  ##        ##  ",
    "  ##        ##  ",
    " ##          ## ",
    "                ",
    "                ",
};


// Where a sizer stands among a box's children; the box's count when it is not there.
size_t PlaceInBox(wxBoxSizer* box, wxSizer* child)
{
    size_t index = 0;
    for (const wxSizerItem* item : box->GetChildren()) {
        if (item->GetSizer() == child)
            break;
        ++index;
    }
    return index;
}

} // namespace

wxBitmap MouvementCC::GetBitmapResource(const wxString& name)
{
    if (name == "A.xpm")
        return wxBitmap(kLetterXpm);
    if (name == "plus.xpm") {
        if (const char* const* data = FindAccountsPicture("plus.xpm"))
            return wxBitmap(data);
    }
    return wxNullBitmap;
}

void MouvementCC::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    m_grid = new wxGridBagSizer(0, 0);
    m_grid->SetEmptyCellSize(wxSize(5, 20));
    top->Add(m_grid, 0, 0, 0);

    CreateDateAndThirdPartyColumns();
    CreateAmountColumn();
    CreateCategoryAndBankColumns();

    // The hidden grid of a composite amount's lines.
    m_detailGrid = new wxGrid(this, ID_DETAIL_GRID, wxDefaultPosition, wxSize(200, 150),
                              wxSUNKEN_BORDER | wxHSCROLL | wxVSCROLL);
    m_detailGrid->SetDefaultColSize(50);
    m_detailGrid->SetDefaultRowSize(25);
    m_detailGrid->SetColLabelSize(25);
    m_detailGrid->SetRowLabelSize(50);
    m_detailGrid->CreateGrid(1, 12, wxGrid::wxGridSelectCells);
    m_detailGrid->DeleteRows(0, 1);
    m_detailGrid->Hide();
    top->Add(m_detailGrid, 0, wxGROW | wxLEFT | wxRIGHT, 5);

    auto* buttons = new wxStdDialogButtonSizer;
    m_okButton = new wxButton(this, wxID_OK, _("&OK"));
    m_okButton->SetDefault();
    m_okButton->Enable(false);
    buttons->AddButton(m_okButton);
    m_cancelButton = new wxButton(this, wxID_CANCEL, _("Abandon"));
    buttons->AddButton(m_cancelButton);
    buttons->Realize();
    top->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 10);

    // Tab goes from the third party straight to the amount: the typed name completes itself, and
    // the list of names comes last.
    m_mostUsedList->MoveBeforeInTabOrder(m_okButton);
    m_mostUsedList->Bind(wxEVT_RIGHT_UP, &MouvementCC::OnMostUsedRightUp, this);
    m_dateText->Bind(wxEVT_KEY_DOWN, &MouvementCC::OnDateKey, this);
    m_thirdPartyText->Bind(wxEVT_CHAR, &MouvementCC::OnThirdPartyChar, this);
}

wxBoxSizer* MouvementCC::AddColumn(int column)
{
    auto* group = new wxBoxSizer(wxVERTICAL);
    m_grid->Add(group, wxGBPosition(0, column), wxGBSpan(1, 1), wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    return group;
}

void MouvementCC::CreateDateAndThirdPartyColumns()
{
    // Column 0: date
    wxBoxSizer* dateGroup = AddColumn(0);
    m_dateGroup = dateGroup;
    dateGroup->Add(new wxStaticText(this, wxID_ANY, _("Date")), 0, wxALIGN_CENTER_HORIZONTAL);
    // Typed, or picked in the calendar below.
    m_dateText = new wxTextCtrl(this, ID_DATE_TEXT, wxEmptyString, wxDefaultPosition, wxSize(110, -1), wxTE_CENTRE);
    m_dateText->SetForegroundColour(*wxBLACK);
    m_dateText->SetBackgroundColour(kRefusedDate);
    dateGroup->Add(m_dateText, 0, wxALIGN_CENTER_HORIZONTAL);
    m_hintText = new wxStaticText(this, wxID_STATIC, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                  wxALIGN_CENTRE_HORIZONTAL, "dateHint");
    dateGroup->Add(m_hintText, 0, wxALIGN_CENTER_HORIZONTAL);
    m_calendar = new wxGenericCalendarCtrl(this, ID_CALENDAR, ProgramToday(), wxDefaultPosition, wxDefaultSize,
                                           wxCAL_MONDAY_FIRST | wxCAL_SEQUENTIAL_MONTH_SELECTION | wxSUNKEN_BORDER);
    dateGroup->Add(m_calendar, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxBOTTOM, 3);
    m_transferButton = new wxButton(this, ID_TRANSFER_BUTTON, _("Account to account transfer"));
    dateGroup->Add(m_transferButton, 0, wxALIGN_CENTER_HORIZONTAL);

    // Column 1: third party
    wxBoxSizer* tierGroup = AddColumn(1);
    m_tierGroup = tierGroup;
    tierGroup->Add(new wxStaticText(this, wxID_ANY, _("Third party")), 0, wxALIGN_CENTER_HORIZONTAL);
    auto* tierRow = new wxBoxSizer(wxHORIZONTAL);
    tierGroup->Add(tierRow, 0, wxALIGN_CENTER_HORIZONTAL);
    m_thirdPartyLetter = new wxBitmapButton(this, ID_THIRD_PARTY_LETTER, GetBitmapResource("A.xpm"));
    tierRow->Add(m_thirdPartyLetter, 0, wxALIGN_CENTER_VERTICAL);
    m_thirdPartyText = new wxTextCtrl(this, ID_THIRD_PARTY_TEXT, wxEmptyString, wxDefaultPosition, wxSize(160, -1));
    m_thirdPartyText->Enable(false);
    tierRow->Add(m_thirdPartyText, 0, wxALIGN_CENTER_VERTICAL);
    m_mostUsedList = new wxListBox(this, ID_MOST_USED_LIST, wxDefaultPosition, wxSize(200, 300), 0, nullptr,
                                   wxLB_SINGLE);
    m_mostUsedList->Enable(false);
    m_mostUsedList->SetToolTip(_("To remove an item from 'Most used' list, select it and right-click"));
    tierGroup->Add(m_mostUsedList, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 2);
}

void MouvementCC::CreateAmountColumn()
{
    // Column 2: amount and details
    wxBoxSizer* amountGroup = AddColumn(2);
    amountGroup->Add(new wxStaticText(this, wxID_ANY, _("Amount")), 0, wxALIGN_CENTER_HORIZONTAL);
    m_amountText = new wxTextCtrl(this, ID_AMOUNT_TEXT, wxEmptyString, wxDefaultPosition, wxSize(130, -1),
                                  wxTE_CENTRE);
    amountGroup->Add(m_amountText, 0, wxALIGN_CENTER_HORIZONTAL);
    m_compositeButton = new wxButton(this, ID_COMPOSITE_BUTTON, _("Composite amount"));
    const wxString compositeHelp = _("An amount formed from a number of items to be recorded (i.e. checks of a "
                                     "remittance, details of an expenses note)");
    m_compositeButton->SetToolTip(compositeHelp);
    m_compositeButton->SetHelpText(compositeHelp);
    amountGroup->Add(m_compositeButton, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 2);
    amountGroup->AddSpacer(5);
    m_statementCheck = new wxCheckBox(this, ID_STATEMENT_CHECK, _("In bank statement"));
    amountGroup->Add(m_statementCheck, 0, wxALIGN_CENTER_HORIZONTAL);
    m_associationBox = new wxStaticBox(this, ID_ASSOCIATION_BOX, _("Association"));
    m_associationSizer = new wxStaticBoxSizer(m_associationBox, wxHORIZONTAL);
    amountGroup->Add(m_associationSizer, 0, wxALIGN_CENTER_HORIZONTAL);
    m_ledgerLabel = new wxStaticText(m_associationBox, wxID_ANY, _("General ledger #"));
    m_associationSizer->Add(m_ledgerLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 2);
    m_ledgerText = new wxTextCtrl(m_associationBox, ID_LEDGER_TEXT, wxEmptyString, wxDefaultPosition,
                                  wxSize(40, -1), wxTE_CENTRE);
    m_associationSizer->Add(m_ledgerText, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    m_cardLabel = new wxStaticText(m_associationBox, wxID_ANY, _("Card #"));
    m_associationSizer->Add(m_cardLabel, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 2);
    m_cardText = new wxTextCtrl(m_associationBox, ID_CARD_TEXT, wxEmptyString, wxDefaultPosition, wxSize(40, -1),
                                wxTE_CENTRE);
    m_cardText->Enable(false);
    m_associationSizer->Add(m_cardText, 0, wxALIGN_CENTER_VERTICAL);
    amountGroup->AddSpacer(5);
    auto* noteRow = new wxBoxSizer(wxHORIZONTAL);
    amountGroup->Add(noteRow, 0, wxALIGN_CENTER_HORIZONTAL);
    noteRow->Add(new wxStaticText(this, wxID_ANY, _("Note")), 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 3);
    m_noteText = new wxTextCtrl(this, ID_NOTE_TEXT, wxEmptyString, wxDefaultPosition, wxSize(170, -1));
    noteRow->Add(m_noteText, 0, wxALIGN_CENTER_VERTICAL);
    m_repetitionButton = new wxButton(this, ID_REPETITION_BUTTON, _("Repetition"));
    amountGroup->Add(m_repetitionButton, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 5);

    // Column 2, below the amount: instrument. Side by side with the others the columns would fill
    // the screen's width and leave the category tree no room for long names.
    auto* instrumentGroup = new wxBoxSizer(wxVERTICAL);
    amountGroup->Add(instrumentGroup, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 10);
    m_amountGroup = amountGroup;
    m_instrumentGroup = instrumentGroup;
    instrumentGroup->Add(new wxStaticText(this, wxID_ANY, _("Instrument")), 0, wxALIGN_CENTER_HORIZONTAL);
    m_instrumentText = new wxTextCtrl(this, ID_INSTRUMENT_TEXT, wxEmptyString, wxDefaultPosition, wxSize(200, -1),
                                      wxTE_READONLY);
    m_instrumentText->SetBackgroundColour(kReadOnlyGrey);
    // It shows what the list chose and takes no typing: Tab passes it by.
    m_instrumentText->DisableFocusFromKeyboard();
    instrumentGroup->Add(m_instrumentText, 0, wxALIGN_CENTER_HORIZONTAL);
    m_instrumentList = new wxListBox(this, ID_INSTRUMENT_LIST, wxDefaultPosition, wxSize(200, 300), 0, nullptr,
                                     wxLB_SINGLE | wxLB_SORT);
    instrumentGroup->Add(m_instrumentList, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 2);
}

void MouvementCC::CreateCategoryAndBankColumns()
{
    // Column 3: category
    wxBoxSizer* categoryGroup = AddColumn(3);
    m_categoryGroup = categoryGroup;
    categoryGroup->Add(new wxStaticText(this, wxID_ANY, _("Category")), 0, wxALIGN_CENTER_HORIZONTAL);
    auto* categoryRow = new wxBoxSizer(wxHORIZONTAL);
    m_categoryRow = categoryRow;
    categoryGroup->Add(categoryRow, 0, wxALIGN_CENTER_HORIZONTAL);
    m_categoryLetter = new wxBitmapButton(this, ID_CATEGORY_LETTER, GetBitmapResource("A.xpm"));
    categoryRow->Add(m_categoryLetter, 0, wxALIGN_CENTER_VERTICAL);
    m_categoryText = new wxTextCtrl(this, ID_CATEGORY_TEXT, wxEmptyString, wxDefaultPosition, wxSize(140, -1),
                                    wxTE_READONLY);
    m_categoryText->SetBackgroundColour(kReadOnlyGrey);
    // It shows what the tree chose and takes no typing: Tab passes it by.
    m_categoryText->DisableFocusFromKeyboard();
    categoryRow->Add(m_categoryText, 0, wxALIGN_CENTER_VERTICAL);
    m_categoryTree = new wxTreeCtrl(this, ID_CATEGORY_TREE, wxDefaultPosition, wxSize(200, 300),
                                    wxTR_HAS_BUTTONS | wxTR_HIDE_ROOT | wxTR_SINGLE);
    categoryGroup->Add(m_categoryTree, 0, wxALIGN_RIGHT | wxALL, 2);
    MoveByKeysToChoosableRows(m_categoryTree);
    KeepHiddenRootUnlit(m_categoryTree);
    // Below the tree it adds to, so that the chosen category's box has the column's width.
    m_addCategoryButton = new wxBitmapButton(this, ID_ADD_CATEGORY, GetBitmapResource("plus.xpm"));
    m_addCategoryButton->SetToolTip(_("Add category"));
    categoryGroup->Add(m_addCategoryButton, 0, wxALIGN_RIGHT | wxRIGHT, 2);

    // Column 4: bank of a client check
    wxBoxSizer* bankGroup = AddColumn(4);
    m_bankGroup = bankGroup;
    m_bankLabel = new wxStaticText(this, wxID_ANY, _("Bank of client check"));
    bankGroup->Add(m_bankLabel, 0, wxALIGN_CENTER_HORIZONTAL);
    m_bankText = new wxTextCtrl(this, ID_BANK_TEXT, wxEmptyString, wxDefaultPosition, wxSize(160, -1));
    bankGroup->Add(m_bankText, 0, wxALIGN_CENTER_HORIZONTAL);
    m_bankList = new wxListBox(this, ID_BANK_LIST, wxDefaultPosition, wxSize(160, 300), 0, nullptr,
                               wxLB_SINGLE | wxLB_SORT);
    bankGroup->Add(m_bankList, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 2);
}

void MouvementCC::PlaceBankColumn()
{
    const int display = wxDisplay::GetFromWindow(this);
    const int screenWidth = wxDisplay(display == wxNOT_FOUND ? 0u : static_cast<unsigned>(display)).GetClientArea().width;
    // Until the window manager frames the dialog GTK counts no frame: the frame needs its room too.
    constexpr int kUnframed = 10;
    const int frame = GetSize().x > GetClientSize().x ? 0 : kUnframed;
    if (m_bankList->IsShown() && !m_input.look.reconcileShown && GetSize().x + frame > screenWidth &&
        m_grid->FindItem(m_bankGroup) != nullptr) {
        // Below the date, the shortest column.
        PutBankUnderDate(true);
        Layout();
        Fit();
        Centre(wxBOTH);
    }
}

void MouvementCC::PutBankUnderDate(bool underDate)
{
    if ((m_grid->FindItem(m_bankGroup) == nullptr) == underDate)
        return;
    if (underDate) {
        m_grid->Detach(m_bankGroup);
        m_dateGroup->Add(m_bankGroup, 0, wxALIGN_CENTER_HORIZONTAL | wxTOP, 10);
        return;
    }
    // Back after the category's column.
    const wxGBSizerItem* category = m_grid->FindItem(m_categoryGroup);
    if (category == nullptr)
        return;
    const wxGBPosition at(category->GetPos().GetRow(), category->GetPos().GetCol() + 1);
    if (m_grid->FindItemAtPosition(at) != nullptr)
        return;
    m_dateGroup->Detach(m_bankGroup);
    m_grid->Add(m_bankGroup, at, wxGBSpan(1, 1), wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
}

void MouvementCC::PutThirdPartyUnderDate(bool underDate)
{
    const wxGBSizerItem* tier = m_grid->FindItem(m_tierGroup);
    if ((tier == nullptr) == underDate)
        return;
    const int row = m_grid->FindItem(m_dateGroup)->GetPos().GetRow();
    if (underDate) {
        const int emptied = tier->GetPos().GetCol();
        m_grid->Detach(m_tierGroup);
        // The columns after it close up.
        ShiftGridColumns(m_grid, emptied + 1, -1);
        // Above the bank when the bank is there already: it is the last field filled.
        m_dateGroup->Insert(PlaceInBox(m_dateGroup, m_bankGroup), m_tierGroup, 0,
                            wxALIGN_CENTER_HORIZONTAL | wxTOP, 10);
    } else {
        m_dateGroup->Detach(m_tierGroup);
        ShiftGridColumns(m_grid, 1, 1);
        m_grid->Add(m_tierGroup, wxGBPosition(row, 1), wxGBSpan(1, 1), wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    }
    // The category box's own row keeps ending where the category column ends.
    if (wxGBSizerItem* boxRow = m_grid->FindItem(m_categoryRow))
        boxRow->SetSpan(wxGBSpan(1, m_grid->FindItem(m_categoryGroup)->GetPos().GetCol() + 1));
}

bool MouvementCC::PlaceThirdPartyUnderDate()
{
    if (m_input.look.reconcileShown || m_grid->FindItem(m_tierGroup) == nullptr ||
        m_grid->FindItem(m_dateGroup) == nullptr || m_grid->FindItem(m_categoryGroup) == nullptr)
        return false;
    const bool bankUnderDate = m_grid->FindItem(m_bankGroup) == nullptr;
    PutThirdPartyUnderDate(true);
    if (FitsWithinWorkArea(this))
        return true;
    // The date's column holding both would be taller than the work area: the bank goes back to a
    // column of its own, the room the third party left being enough for both.
    if (bankUnderDate) {
        PutBankUnderDate(false);
        if (FitsWithinWorkArea(this))
            return true;
        PutBankUnderDate(true);
    }
    PutThirdPartyUnderDate(false);
    return false;
}

void MouvementCC::FitCategoryTreeWithinWorkArea()
{
    // Past the work area's width the tree scrolls sideways; the category box is measured again
    // among the columns as they now stand.
    FitWithinWorkArea(
        m_categoryTree, [this](int widest) {
            FitCategoryTree(widest);
            return true; // the category box finds its room in a row of its own
        }, [this] { PlaceThirdPartyUnderDate(); });
}

void MouvementCC::FitCategoryTree(int widest)
{
    // A name longer than the room left gets what is left, and the tree scrolls sideways to it.
    const wxSize fitted = m_categoryTree->GetMinSize();
    if (fitted.x > widest)
        m_categoryTree->SetMinSize(wxSize(widest, fitted.y));
    FitTreeToItems(m_categoryTree, widest);
    PlaceCategoryBox();
    Layout();
}

void MouvementCC::PlaceCategoryBox()
{
    // The box spans the tree beside its letter button, and shows whole the longest name a pick may
    // put in it, "Main:Sub" being longer than either part in the tree. A long sub-category under a
    // long main one needs more than the column gets beside the others: the box then takes a row of
    // its own, where it may be as wide as the dialog; past the work area it scrolls to the name's end.
    const int besideTree = m_categoryTree->GetMinSize().x - m_categoryLetter->GetSize().x;
    PlaceFieldToShowTexts(m_categoryText, CategoryBoxTexts(), besideTree,
                          [this](bool inColumn) { PutCategoryBoxInColumn(inColumn); });
}

void MouvementCC::PutCategoryBoxInColumn(bool inColumn)
{
    wxGBSizerItem* column = m_grid->FindItem(m_categoryGroup);
    const bool ownRow = m_grid->FindItem(m_categoryRow) != nullptr;
    if (column == nullptr || ownRow != inColumn)
        return;
    if (inColumn) {
        m_grid->Detach(m_categoryRow);
        m_categoryGroup->Insert(1, m_categoryRow, 0, wxALIGN_CENTER_HORIZONTAL);
        m_categoryLetter->MoveBeforeInTabOrder(m_categoryTree);
        m_categoryText->MoveBeforeInTabOrder(m_categoryTree);
        return;
    }
    // Under the columns, ending where the category column ends; Tab reaches it after the tree.
    const wxGBPosition at = column->GetPos();
    m_categoryGroup->Detach(m_categoryRow);
    if (m_grid->Add(m_categoryRow, wxGBPosition(at.GetRow() + 1, 0), wxGBSpan(1, at.GetCol() + 1),
                    wxALIGN_RIGHT | wxLEFT | wxRIGHT | wxBOTTOM, 5) == nullptr) {
        m_categoryGroup->Insert(1, m_categoryRow, 0, wxALIGN_CENTER_HORIZONTAL);
        return;
    }
    m_categoryTree->MoveBeforeInTabOrder(m_categoryLetter);
    m_addCategoryButton->MoveBeforeInTabOrder(m_categoryLetter);
}

wxArrayString MouvementCC::CategoryBoxTexts() const
{
    wxArrayString texts;
    if (ShownCategories() != nullptr)
        texts = *ShownCategories();
    texts.Add(m_result.category);
    for (const char* shown : {"Account to account transfer", "Loan acct to current acct", "Grouped debits",
                              "Grouped credits"})
        texts.Add(wxGetTranslation(shown));
    return texts;
}

void MouvementCC::RefitCategoryTree()
{
    const int before = m_categoryTree->GetMinSize().x;
    const wxSize boxBefore = m_categoryText->GetMinSize();
    const bool ownRowBefore = m_grid->FindItem(m_categoryRow) != nullptr;
    const bool tierUnderDateBefore = m_grid->FindItem(m_tierGroup) == nullptr;
    FitCategoryTreeWithinWorkArea();
    // A new name may move the box without widening the tree.
    if (m_categoryTree->GetMinSize().x == before && m_categoryText->GetMinSize() == boxBefore &&
        (m_grid->FindItem(m_categoryRow) != nullptr) == ownRowBefore &&
        (m_grid->FindItem(m_tierGroup) == nullptr) == tierUnderDateBefore)
        return;
    Fit();
    KeepWithinWorkArea(this);
    m_categoryTextPosition = m_categoryText->GetPosition();
    m_categoryTextSize = m_categoryText->GetSize();
}

void MouvementCC::FillMostUsedList()
{
    // The lowest row the list shows, measured with thirty rows in it.
    m_mostUsedList->Clear();
    for (int i = 0; i < 30; ++i)
        m_mostUsedList->Append(wxString::Format("%02d", i));
    int lowest = -1;
    const wxSize client = m_mostUsedList->GetClientSize();
    for (int y = client.y - 1; y >= 0 && lowest < 0; --y)
        lowest = m_mostUsedList->HitTest(wxPoint(5, y));
    if (lowest < 0) {
        // No hit before the list is realised: its height over a line's.
        const int line = m_mostUsedList->GetCharHeight() + 6;
        lowest = line > 0 ? client.y / line : 0;
    }
    m_mostUsedList->Clear();
    const wxArrayString empty;
    const wxArrayString entries = MostUsedListEntries(m_input.lists.mostUsedThirdParties ? *m_input.lists.mostUsedThirdParties : empty,
                                                      m_input.lists.thirdParties ? *m_input.lists.thirdParties : empty, lowest);
    if (!entries.empty())
        m_mostUsedList->Append(entries);
    m_mostUsedList->Show(true);
    // The amount being changed is shown whole first: the list may give way, a figure may not.
    if (const wxString initial = InitialAmountText(); !initial.empty())
        FitFieldToTexts(m_amountText, wxArrayString(1, &initial));
    // As wide as its longest name while the dialog fits the screen; past that it scrolls sideways.
    FitListBoxToItems(m_mostUsedList);
    // The name box shows whole the name being changed and any name picked from the list; once
    // more after the bank column has left room by going under the date.
    wxArrayString names = entries;
    if (m_input.lists.thirdParties != nullptr)
        WX_APPEND_ARRAY(names, *m_input.lists.thirdParties);
    names.Add(m_result.thirdParty);
    FitFieldToTexts(m_thirdPartyText, names);
    Layout();
    Fit();
    PlaceBankColumn();
    FitFieldToTexts(m_thirdPartyText, names);
    Layout();
    Fit();
    m_thirdPartyCount = m_input.lists.thirdParties ? static_cast<int>(m_input.lists.thirdParties->size()) : 0;
}
