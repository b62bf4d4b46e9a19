// The securities dialog's layout: its columns, its amounts, its buttons, and its category box fitted to the work area.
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

// Builds the dialog's controls on one grid bag and later refits them to the texts they must show.
// CreateControls lays out columns 1 to 5 and calls CreateAmountColumn and CreateButtons for the
// last column and the bottom row. FitSharesAndCategory then measures names and categories, and
// where they do not fit beside each other it calls PutCategoryUnderColumns, which moves the
// category below the other columns. That move relies on the cells and spans given at creation, so
// a control added to the grid or moved in it must be checked against it.
void MouvementCT::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    // A narrower gap than the lists' 20 keeps the dialog within 1280 pixels.
    auto* grid = new wxGridBagSizer(10, 12);
    // Kept because PutCategoryUnderColumns later looks up items in this grid and moves them.
    m_grid = grid;
    top->Add(grid, 1, wxEXPAND | wxALL, 5);
    grid->Add(5, 5, wxGBPosition(0, 0));

    const auto caption = [this](const wxString& text) { return new wxStaticText(this, wxID_STATIC, text); };
    grid->Add(caption(_("Date")), wxGBPosition(0, 1), wxDefaultSpan, wxALIGN_CENTER_HORIZONTAL);
    grid->Add(caption(_("Share name")), wxGBPosition(0, 2), wxDefaultSpan, wxALIGN_CENTER_HORIZONTAL);
    grid->Add(caption(_("Instrument")), wxGBPosition(0, 3), wxDefaultSpan, wxALIGN_CENTER_HORIZONTAL);
    // The caption is also the mark of the layout in use: in row 0 the category still has its own
    // column, in any other row it has already been moved down.
    m_categoryCaption = caption(_("Category"));
    grid->Add(m_categoryCaption, wxGBPosition(0, 4), wxDefaultSpan, wxALIGN_CENTER_HORIZONTAL);
    m_quantityCaption = caption(_("Number of shares"));
    grid->Add(m_quantityCaption, wxGBPosition(0, 5), wxDefaultSpan, wxALIGN_CENTER_HORIZONTAL);

    m_dateText = new wxTextCtrl(this, ID_DATE_TEXT, wxEmptyString, wxDefaultPosition, wxSize(110, -1),
                                wxTE_READONLY | wxTE_CENTRE);
    // The field starts empty and red, the same state that ClearStepDate gives it when no day is
    // chosen.
    m_dateText->SetForegroundColour(*wxBLACK);
    m_dateText->SetBackgroundColour(kRed);
    // The day comes from the calendar; this field and the three below show what was chosen and
    // take no typing: Tab passes them by.
    m_dateText->DisableFocusFromKeyboard();
    grid->Add(m_dateText, wxGBPosition(1, 1), wxDefaultSpan, wxALIGN_CENTER_HORIZONTAL);

    auto* shareRow = new wxBoxSizer(wxHORIZONTAL);
    // Tab follows the order in which controls are created, so creating one earlier or later here
    // changes the keyboard path as well.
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
    // The row is a sizer, not a window, so the pointer is kept for finding its grid item again
    // when the category moves.
    m_categoryRow = categoryRow;

    m_quantityText = new wxTextCtrl(this, ID_QUANTITY_TEXT, wxEmptyString, wxDefaultPosition, wxDefaultSize,
                                    wxTE_CENTRE);
    grid->Add(m_quantityText, wxGBPosition(1, 5), wxDefaultSpan, wxALIGN_CENTER_HORIZONTAL);

    auto* dateColumn = new wxBoxSizer(wxVERTICAL);
    // The calendar opens on the program's today, but nothing here copies that day into the date
    // field: a highlighted day is not yet a chosen one. Its month arrows send events too, which
    // the calendar handlers tell apart from a click on a day.
    m_calendar = new wxGenericCalendarCtrl(this, ID_CALENDAR, ProgramToday(), wxDefaultPosition, wxDefaultSize,
                                           wxCAL_MONDAY_FIRST | wxCAL_SEQUENTIAL_MONTH_SELECTION | wxSUNKEN_BORDER);
    dateColumn->Add(m_calendar, 0, wxALIGN_CENTER_HORIZONTAL);
    dateColumn->Add(5, 5);
    m_accountToAccountButton = new wxButton(this, ID_ACCOUNT_TO_ACCOUNT, _("Account to account"));
    m_accountToAccountButton->Enable(false);
    dateColumn->Add(m_accountToAccountButton, 0, wxALIGN_CENTER_HORIZONTAL);
    // The six rows spanned, 2 to 7, stand beside the six single cells of the amount column. The
    // two lists and the tree span the same rows.
    grid->Add(dateColumn, wxGBPosition(2, 1), wxGBSpan(6, 1), wxALIGN_CENTER_HORIZONTAL);

    // The list sorts itself, so an item's index does not tell the order in which it was added.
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
    // This spacer is the right margin, in the first column past the buttons' span.
    // PutCategoryUnderColumns finds it by that position, having no pointer to it.
    grid->Add(5, 5, wxGBPosition(8, 6));
}

// Fills column 5 from row 2 to row 7, one item to a cell. When the category moves down,
// PutCategoryUnderColumns shifts these items one column left, cell by cell.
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
    // The field's parent is the static box, not the dialog, as wxStaticBoxSizer expects of the
    // windows inside its box.
    m_noteText = new wxTextCtrl(noteBox->GetStaticBox(), ID_NOTE_TEXT, wxEmptyString, wxDefaultPosition,
                                wxSize(200, -1));
    noteBox->Add(m_noteText, 0, wxALL, 3);
    grid->Add(noteBox, wxGBPosition(6, 5), wxDefaultSpan, wxALIGN_CENTER_HORIZONTAL);

    // The box has an id of its own so that PutCategoryUnderColumns can find it and place the
    // category after it in the Tab order.
    auto* reconciledBox = new wxStaticBoxSizer(new wxStaticBox(this, ID_RECONCILED_BOX, _("Reconciled")), wxHORIZONTAL);
    // wxRB_GROUP starts the group; the next button carries no such flag and so joins it, which
    // makes the two exclusive.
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
    // Kept for PutCategoryUnderColumns, which reads the grid's row and column counts from this
    // item's position and span.
    m_buttonRow = buttons;
    m_okButton = new wxButton(this, wxID_OK, _("&OK"));
    // OK stays disabled until the fields allow it. OnOK tests this state again before it saves.
    m_okButton->Enable(false);
    m_okButton->SetDefault();
    m_cancelButton = new wxButton(this, wxID_CANCEL, _("&Cancel"));
    buttons->Add(m_okButton, 0, wxALL, 5);
    buttons->Add(m_cancelButton, 0, wxALL, 5);
    // The span covers the margin's column 0 and the five field columns, six in all. Another field
    // column would need a wider span here, since the move of the category computes from it.
    grid->Add(buttons, wxGBPosition(8, 0), wxGBSpan(1, 6), wxALIGN_CENTER_HORIZONTAL);
}

// Lists the texts the category box has to show whole, for measuring only. Without investment
// categories the list still holds the row's category and the fixed terms, so it is never empty,
// and a text may occur twice.
wxArrayString MouvementCT::CategoryBoxTexts() const
{
    wxArrayString texts;
    if (InvestmentCategories())
        texts = *InvestmentCategories();
    // The row's own category is measured even when the list of categories lacks it.
    texts.Add(m_result.row.category);
    texts.Add(DividendsCategory());
    texts.Add(wxGetTranslation("Account to account transfer"));
    for (const char* kind : {kNoCostSharesAddition, kNoCostSharesWithdrawal})
        texts.Add(DisplayTerm(kind));
    return texts;
}

// Widens the lists, the tree and the boxes to their contents, then checks the outcome: if the
// dialog passes the work area or a box stays narrower than its texts need, the category goes under
// the columns and the boxes are fitted again. The dialog is laid out anew only if some minimum
// size changed.
void MouvementCT::FitSharesAndCategory()
{
    const wxArrayString texts = CategoryBoxTexts();
    // Measured before any fitting, as the width to compare the fitted box with.
    const int needed = FieldWidthForTexts(m_categoryText, texts);
    // The share box shows whole the name a pick from the list puts there.
    wxArrayString names;
    if (m_input.lists.shareNames)
        names = *m_input.lists.shareNames;
    // The name now in the box counts too, as the list may not contain it.
    names.Add(m_shareText->GetValue());
    // These five sizes are compared at the end to tell whether anything changed.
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
        // Both boxes are fitted a second time because the move has changed the room beside them.
        FitFieldToTexts(m_shareText, names);
        FitFieldToTexts(m_categoryText, texts);
    }
    // Past the work area's width the list, then the tree, scroll sideways.
    for (wxWindow* control : {static_cast<wxWindow*>(m_shareList), static_cast<wxWindow*>(m_categoryTree)}) {
        // Only the width is cut; the height keeps its fitted value.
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
    // The new minimum sizes take effect here: the sizer places the controls, the dialog takes the
    // size they need, and it is then kept within the work area.
    Layout();
    Fit();
    KeepWithinWorkArea(this);
}

// Moves the category from its column to three rows under the others. It does nothing if an item is
// not in the grid or the caption has already left row 0, so a second call is harmless. Cells must
// be freed before others take them, as the grid bag refuses an item that would overlap another.
void MouvementCT::PutCategoryUnderColumns()
{
    wxGBSizerItem* caption = m_grid->FindItem(m_categoryCaption);
    wxGBSizerItem* row = m_grid->FindItem(m_categoryRow);
    wxGBSizerItem* tree = m_grid->FindItem(m_categoryTree);
    wxGBSizerItem* buttons = m_grid->FindItem(m_buttonRow);
    if (caption == nullptr || row == nullptr || tree == nullptr || buttons == nullptr ||
        caption->GetPos().GetRow() != 0)
        return;
    // With the grid as created, column is 4, below is 8 and columns is 6.
    const int column = caption->GetPos().GetCol();
    const int below = buttons->GetPos().GetRow();
    const int columns = buttons->GetSpan().GetColspan(); // the margin's column and the fields'
    // The buttons and the margin beside them go three rows down, one column narrower.
    wxGBSizerItem* margin = m_grid->FindItemAtPosition(wxGBPosition(below, columns));
    // The buttons shrink to columns 0 to 4 and go to row 11, which leaves column 5 of that row for
    // the margin and frees row 8 for the caption.
    buttons->SetSpan(wxGBSpan(1, columns - 1));
    buttons->SetPos(wxGBPosition(below + 3, 0));
    if (margin != nullptr)
        margin->SetPos(wxGBPosition(below + 3, columns - 1));
    // The caption, the box's row and the tree under the columns, across the fields' width.
    const wxGBSpan across(1, columns - 2);
    // Caption, box and tree take rows 8, 9 and 10, each across columns 1 to 4.
    caption->SetPos(wxGBPosition(below, 1));
    caption->SetSpan(across);
    row->SetPos(wxGBPosition(below + 1, 1));
    row->SetSpan(across);
    // The tree is cut to one cell before it moves: with its six rows it would reach from row 10
    // over the buttons in row 11. It is widened only once in place, since four columns from column
    // 4 would run into the amounts.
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
        // Each control is placed after the one before it, so the four keep their order: letter,
        // box, editor button, tree.
        m_categoryLetter->MoveAfterInTabOrder(last);
        m_categoryText->MoveAfterInTabOrder(m_categoryLetter);
        m_categoryEditorButton->MoveAfterInTabOrder(m_categoryText);
        m_categoryTree->MoveAfterInTabOrder(m_categoryEditorButton);
    }
}
