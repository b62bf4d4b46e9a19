// The query dialog's layout: its controls, their sizes in the font and the screen, the result list.
#include "queries/Interro.h"

#include <initializer_list>
#include <utility>
#include <vector>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/gbsizer.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/utils.h>

#include "queries/InterroPictures.h"
#include "view/AccountsPictures.h"
#include "view/CategoryTree.h"
#include "view/ListBoxSizing.h"
#include "view/ListColumnFit.h"
#include "view/TransactionListCtrl.h"
#include "view/WorkAreaFit.h"
#include "view/row_widths.h"

namespace {

// What each check box and radio button needs beside its label, from GTK's own measure in the font
// it was built with (GTK's measure is only true in a font it has already drawn with).
std::map<const wxWindow*, wxSize> MeasureToggleOverheads(wxWindow* parent)
{
    // Works by subtraction: GTK's best size for the whole control less the extent of its label
    // alone. A best size of 80 by 24 around a label of 50 by 17 leaves 30 by 7 for the box or
    // circle and its margins. The result is keyed by window address, so an entry means something
    // only while that control lives.
    std::map<const wxWindow*, wxSize> overheads;
    // Direct children are enough: the layout gives every control the dialog itself as parent, even
    // those placed inside a static box's sizer.
    for (wxWindow* child : parent->GetChildren()) {
        if (!dynamic_cast<wxCheckBox*>(child) && !dynamic_cast<wxRadioButton*>(child))
            continue;
        const wxSize best = child->GetBestSize();
        const wxSize extent = child->GetTextExtent(child->GetLabel());
        // Held at zero, so that a best size smaller than the label's extent cannot take room away
        // from the label later.
        overheads[child] = wxSize(std::max(best.x - extent.x, 0), std::max(best.y - extent.y, 0));
    }
    return overheads;
}

// GTK measures a label with its former font until it is drawn: each static text gets the size its
// lines need in the present font, and so does each check box and radio button. A control given
// less room than GTK wants is an error GTK reports at each layout.
void FitStaticTextsToFont(wxWindow* parent, const std::map<const wxWindow*, wxSize>& toggleOverheads)
{
    // Only minimum sizes are changed here; nothing moves until the sizers are laid out again.
    for (wxWindow* child : parent->GetChildren()) {
        wxSize needed;
        if (auto* text = dynamic_cast<wxStaticText*>(child)) {
            // The '\0' turns off wxSplit's escape character, so a backslash in a translated label
            // stays an ordinary character.
            for (const wxString& line : wxSplit(text->GetLabel(), '\n', '\0')) {
                // An empty line has no extent of its own, so it is measured as an "M" and keeps
                // its height between the others.
                const wxSize extent = text->GetTextExtent(line.empty() ? wxString("M") : line);
                // Lines stack: the widest one gives the width and the heights add up. Lines of 100
                // by 16 and 80 by 16 need 100 by 32.
                needed.x = std::max(needed.x, extent.x);
                needed.y += extent.y;
            }
        } else if (dynamic_cast<wxCheckBox*>(child) || dynamic_cast<wxRadioButton*>(child)) {
            // First an estimate from the label alone, then the measured room if there is any, the
            // larger winning in each direction. A label of 50 by 17 gives 50 + 17 + 12 = 79 by 17
            // + 4 = 21; with a measured overhead of 30 by 7 it becomes 80 by 24.
            const wxSize extent = child->GetTextExtent(child->GetLabel());
            // The box or circle is about a line high.
            needed = wxSize(extent.x + extent.y + 12, extent.y + 4);
            // A toggle that was not measured, because it was created later or MeasureToggles has
            // not run, keeps the estimate.
            const auto overhead = toggleOverheads.find(child);
            if (overhead != toggleOverheads.end())
                needed.IncTo(extent + overhead->second);
        } else {
            // Lists, trees, buttons and text fields keep their sizes; the widths of the lists and
            // trees are set by FitElementLists.
            continue;
        }
        // The best size is cached by wxWidgets, so it is dropped first, and so is the minimum left
        // by an earlier call. Otherwise GetBestSize could answer with the size of a former label
        // or font.
        child->InvalidateBestSize();
        child->SetMinSize(wxDefaultSize);
        const wxSize best = child->GetBestSize();
        child->SetMinSize(wxSize(std::max(best.x, needed.x), std::max(best.y, needed.y)));
    }
}

// The width a tree needs to show each item whole after the indent of its level.
int TreeItemsWidth(const wxTreeCtrl* tree, const wxTreeItemId& parent, int level)
{
    // Depth first: each item is measured, then its own children one level deeper. Collapsed
    // branches count too, so opening one later needs no more width. With an indent of 15 and a
    // spacing of 18, a text of 100 needs 133 at level 0 and 148 at level 1. A parent without
    // children gives 0.
    int widest = 0;
    // The cookie holds the place in this parent's children, so each level of the recursion needs
    // its own.
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = tree->GetFirstChild(parent, cookie); item.IsOk();
         item = tree->GetNextChild(parent, cookie)) {
        // Room for the expander and the connecting lines before the text.
        const int indent = static_cast<int>(tree->GetIndent()) * (level + 1) + static_cast<int>(tree->GetSpacing());
        widest = std::max(widest, indent + tree->GetTextExtent(tree->GetItemText(item)).x);
        widest = std::max(widest, TreeItemsWidth(tree, item, level + 1));
    }
    return widest;
}

// The width a list box or a tree needs for its longest item, the scroll bar included; 0 for another
// control.
int WidthForItems(wxWindow* control)
{
    // FitListBoxToItems leaves its answer in the list's minimum size. It is read from there and
    // the former minimum is put back, so that measuring does not change the layout.
    if (auto* list = dynamic_cast<wxListBox*>(control)) {
        const wxSize made = list->GetMinSize();
        FitListBoxToItems(list);
        const int width = list->GetMinSize().x;
        list->SetMinSize(made);
        return width;
    }
    // A tree that has no root yet cannot be walked and falls through to 0, which leaves its cell
    // to the width it was made with.
    if (auto* tree = dynamic_cast<wxTreeCtrl*>(control); tree && tree->GetRootItem().IsOk()) {
        // As beside a list box's items: the vertical scroll bar and the row margins.
        constexpr int kBesideText = 40;
        // The root is hidden in these trees and is not measured: its children are level 0.
        return TreeItemsWidth(tree, tree->GetRootItem(), 0) + kBesideText;
    }
    return 0;
}

} // namespace

// Looks among the dialog's own pictures first, then takes two named ones from the accounts
// pictures. Any other name gives a null bitmap, so a new picture shared from there must be added
// to the test below.
wxBitmap Interro::GetBitmapResource(const wxString& name)
{
    // Both lookups take a plain pointer into this buffer, so it must stay in scope until they are
    // done.
    const wxScopedCharBuffer ascii = name.ToAscii();
    if (const char* const* data = FindInterroPicture(ascii.data()))
        return wxBitmap(data);
    if (name == "xls.xpm" || name == "plus.xpm")
        return wxBitmap(FindAccountsPicture(ascii.data()));
    return wxNullBitmap;
}

// The order of the calls matters. The two row sizers must exist before the methods that fill them,
// the account and third-party trees must exist before the category method loops over all four
// trees, and CreateButtons comes last because OnSetupTimer counts on its note being the final item
// of the top sizer.
void Interro::CreateControls()
{
    auto* top = new wxBoxSizer(wxVERTICAL);
    SetSizer(top);
    // Two rows, so that lists as wide as their names fit the screen in every language: the period,
    // months, accounts and third parties, then instruments, categories, amount and note. They read
    // in the order Tab takes.
    m_upperRow = new wxGridBagSizer(0, 0);
    m_upperRow->SetEmptyCellSize(wxSize(10, 20));
    top->Add(m_upperRow, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, kRowBorder);
    m_lowerRow = new wxGridBagSizer(0, 0);
    m_lowerRow->SetEmptyCellSize(wxSize(10, 20));
    top->Add(m_lowerRow, 0, wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT | wxTOP, kRowBorder);
    CreatePeriodControls();
    CreateAccountAndThirdPartyControls();
    CreateInstrumentAndCategoryControls();
    CreateAmountAndNoteControls();
    CreateButtons(top);

    // Taken before any fitting has changed a minimum. FitElementLists looks its controls up with
    // at(), which throws for a missing key, so a list or tree added there must be added here as
    // well.
    for (const wxWindow* control : std::initializer_list<const wxWindow*>{
             m_periodList, m_accountList, m_accountGroupTree, m_thirdPartyList, m_thirdPartyGroupTree,
             m_instrumentList, m_categoryTree, m_categoryGroupTree})
        m_madeSizes[control] = control->GetMinSize();

    // Mouse events do not travel up to the parent window as command events do, so a handler in the
    // dialog's event table would not receive these clicks. They are bound on each control instead.
    m_periodList->Bind(wxEVT_RIGHT_DOWN, &Interro::OnPeriodListRightDown, this);
    m_accountList->Bind(wxEVT_RIGHT_DOWN, &Interro::OnAccountListRightDown, this);
    m_thirdPartyList->Bind(wxEVT_RIGHT_DOWN, &Interro::OnThirdPartyListRightDown, this);
    m_instrumentList->Bind(wxEVT_RIGHT_DOWN, &Interro::OnInstrumentRightDown, this);
    m_amountText->Bind(wxEVT_RIGHT_DOWN, &Interro::OnAmountRightDown, this);
}

// Fills the first two columns of the upper row. Grid row 0 holds the labels, row 1 the lists, row
// 2 the grouping boxes and row 3 the item count; the period box spans rows 0 and 1, and the export
// button rows 2 and 3 beneath it.
void Interro::CreatePeriodControls()
{
    // Period.
    m_periodBox = new wxStaticBox(this, wxID_ANY, _("Static"), wxDefaultPosition, wxDefaultSize, 0, "periodBox");
    // The box is created apart from its sizer because that is how it can be given a window name.
    // From here on the sizer owns it.
    auto* periodSizer = new wxStaticBoxSizer(m_periodBox, wxVERTICAL);
    m_upperRow->Add(periodSizer, wxGBPosition(0, 0), wxGBSpan(2, 1), wxALIGN_CENTER_HORIZONTAL | wxALL, 2);
    auto* radios = new wxGridSizer(3);
    periodSizer->Add(radios, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    // wxRB_GROUP opens a group that the next radio buttons join in order of creation, up to the
    // next button with that style. A radio button inserted between these three would become one of
    // the period choices.
    m_currentRadio = new wxRadioButton(this, ID_CURRENT, _("Current"), wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    // SetValue sends no event, so no handler runs while the controls are still being built.
    m_currentRadio->SetValue(true);
    radios->Add(m_currentRadio, 0, wxALL, 3);
    m_selectRadio = new wxRadioButton(this, ID_SELECT, _("Select"));
    radios->Add(m_selectRadio, 0, wxALL, 3);
    m_allYearsRadio = new wxRadioButton(this, ID_ALL_YEARS, _("All years"));
    radios->Add(m_allYearsRadio, 0, wxALL, 3);

    auto* datesBox = new wxStaticBoxSizer(wxVERTICAL, this, _("Between two dates"));
    periodSizer->Add(datesBox, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* datesRow = new wxBoxSizer(wxHORIZONTAL);
    datesBox->Add(datesRow, 0, wxALL, 3);
    auto* dates = new wxFlexGridSizer(3);
    datesRow->Add(dates, 0, wxALIGN_CENTER_VERTICAL);
    dates->Add(new wxStaticText(this, wxID_STATIC, _("From")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    m_fromButton = new wxBitmapButton(this, ID_FROM, GetBitmapResource("ShowDate.xpm"));
    dates->Add(m_fromButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    m_fromText = new wxTextCtrl(this, ID_FROM_TEXT, wxEmptyString, wxDefaultPosition, wxSize(90, -1),
                                wxTE_READONLY | wxTE_CENTRE);
    // The days come from the date buttons beside them: Tab passes the fields by.
    m_fromText->DisableFocusFromKeyboard();
    dates->Add(m_fromText, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    dates->Add(new wxStaticText(this, wxID_STATIC, _("To")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    // At first only the From button answers: To and Clear start disabled. To is given its own
    // picture for that state.
    m_toButton = new wxBitmapButton(this, ID_TO, GetBitmapResource("ShowDate.xpm"));
    m_toButton->SetBitmapDisabled(GetBitmapResource("ShowDateDisabled.xpm"));
    m_toButton->Enable(false);
    dates->Add(m_toButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    m_toText = new wxTextCtrl(this, ID_TO_TEXT, wxEmptyString, wxDefaultPosition, wxSize(90, -1),
                              wxTE_READONLY | wxTE_CENTRE);
    m_toText->DisableFocusFromKeyboard();
    dates->Add(m_toText, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    m_clearButton = new wxBitmapButton(this, ID_CLEAR_DATES, GetBitmapResource("Del.xpm"));
    m_clearButton->SetToolTip(_("Clear"));
    m_clearButton->Enable(false);
    datesRow->Add(m_clearButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);

    // Starts disabled, since there are no rows to export: even the result list does not exist
    // before OnSetupTimer.
    m_exportButton = new wxBitmapButton(this, ID_EXPORT, GetBitmapResource("xls.xpm"));
    m_exportButton->Enable(false);
    m_upperRow->Add(m_exportButton, wxGBPosition(2, 0), wxGBSpan(2, 1), wxALIGN_CENTER_HORIZONTAL | wxALL, 2);

    // Months or exercises.
    m_periodLabel = new wxStaticText(this, wxID_STATIC, _("Month"));
    m_upperRow->Add(m_periodLabel, wxGBPosition(0, 1), wxDefaultSpan, wxALIGN_BOTTOM | wxLEFT | wxRIGHT, 2);
    // All lists and trees of both rows are made 155 high, and FitElementLists keeps that height,
    // so that their edges line up.
    m_periodList = new wxListBox(this, ID_PERIOD_LIST, wxDefaultPosition, wxSize(100, 155), 0, nullptr, wxLB_SINGLE);
    m_upperRow->Add(m_periodList, wxGBPosition(1, 1), wxDefaultSpan, wxALL, 2);
}

// The list of accounts and the tree of their groups share one cell, with one of the two hidden;
// third parties work the same way. Sizers pass over hidden windows, so the cell takes only the
// room of the one shown. The two labels above each cell take turns likewise.
void Interro::CreateAccountAndThirdPartyControls()
{
    // Accounts.
    auto* accountLabels = new wxBoxSizer(wxHORIZONTAL);
    m_upperRow->Add(accountLabels, wxGBPosition(0, 2), wxDefaultSpan, wxALIGN_BOTTOM | wxLEFT | wxRIGHT, 2);
    m_accountLabel = new wxStaticText(this, wxID_STATIC, _("Account"));
    accountLabels->Add(m_accountLabel, 0, wxALIGN_BOTTOM);
    m_groupedAccountsLabel = new wxStaticText(this, wxID_STATIC, _("Grouped accounts"));
    m_groupedAccountsLabel->Hide();
    accountLabels->Add(m_groupedAccountsLabel, 0, wxALIGN_BOTTOM);
    auto* accountCell = new wxBoxSizer(wxHORIZONTAL);
    m_upperRow->Add(accountCell, wxGBPosition(1, 2), wxDefaultSpan, wxALL, 2);
    m_accountList = new wxListBox(this, ID_ACCOUNTS, wxDefaultPosition, wxSize(150, 155), 0, nullptr, wxLB_SINGLE);
    accountCell->Add(m_accountList, 0);
    // Made exactly as wide as the list it replaces. FitElementLists relies on this when it
    // subtracts the made widths from the width of the row.
    m_accountGroupTree = new wxTreeCtrl(this, ID_ACCOUNT_GROUPS, wxDefaultPosition, wxSize(150, 155),
                                        wxTR_HAS_BUTTONS | wxTR_HIDE_ROOT | wxTR_SINGLE);
    m_accountGroupTree->Hide();
    accountCell->Add(m_accountGroupTree, 0);
    auto* accountGrouping = new wxBoxSizer(wxHORIZONTAL);
    m_upperRow->Add(accountGrouping, wxGBPosition(2, 2), wxDefaultSpan, wxLEFT | wxRIGHT, 2);
    m_groupedAccountsBox = new wxCheckBox(this, ID_GROUPED_ACCOUNTS, _("Grouped"));
    accountGrouping->Add(m_groupedAccountsBox, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    // The plus buttons are sized by GTK: a smaller one leaves no room for its picture inside GTK's
    // padding, and GTK then draws none of it.
    m_editAccountGroupsButton = new wxBitmapButton(this, ID_EDIT_ACCOUNT_GROUPS, GetBitmapResource("plus.xpm"));
    accountGrouping->Add(m_editAccountGroupsButton, 0, wxALIGN_CENTER_VERTICAL);

    // Third parties.
    auto* thirdPartyLabels = new wxBoxSizer(wxHORIZONTAL);
    m_upperRow->Add(thirdPartyLabels, wxGBPosition(0, 3), wxDefaultSpan, wxALIGN_BOTTOM | wxLEFT | wxRIGHT, 2);
    m_thirdPartyLabel = new wxStaticText(this, wxID_STATIC, _("Third party"));
    thirdPartyLabels->Add(m_thirdPartyLabel, 0, wxALIGN_BOTTOM | wxRIGHT, 5);
    m_groupedThirdPartiesLabel = new wxStaticText(this, wxID_STATIC, _("Grouped third parties"));
    m_groupedThirdPartiesLabel->Hide();
    thirdPartyLabels->Add(m_groupedThirdPartiesLabel, 0, wxALIGN_BOTTOM | wxRIGHT, 5);
    m_thirdPartyLetterButton = new wxBitmapButton(this, ID_THIRD_PARTY_LETTER, GetBitmapResource("A.xpm"));
    thirdPartyLabels->Add(m_thirdPartyLetterButton, 0, wxALIGN_BOTTOM);
    auto* thirdPartyCell = new wxBoxSizer(wxHORIZONTAL);
    m_upperRow->Add(thirdPartyCell, wxGBPosition(1, 3), wxDefaultSpan, wxALL, 2);
    m_thirdPartyList = new wxListBox(this, ID_THIRD_PARTIES, wxDefaultPosition, wxSize(150, 155), 0, nullptr,
                                     wxLB_SINGLE);
    thirdPartyCell->Add(m_thirdPartyList, 0);
    m_thirdPartyGroupTree = new wxTreeCtrl(this, ID_THIRD_PARTY_GROUPS, wxDefaultPosition, wxSize(150, 155),
                                           wxTR_HAS_BUTTONS | wxTR_HIDE_ROOT | wxTR_SINGLE);
    m_thirdPartyGroupTree->Hide();
    thirdPartyCell->Add(m_thirdPartyGroupTree, 0);
    auto* thirdPartyGrouping = new wxBoxSizer(wxHORIZONTAL);
    m_upperRow->Add(thirdPartyGrouping, wxGBPosition(2, 3), wxDefaultSpan, wxLEFT | wxRIGHT, 2);
    m_groupedThirdPartiesBox = new wxCheckBox(this, ID_GROUPED_THIRD_PARTIES, _("Grouped"));
    thirdPartyGrouping->Add(m_groupedThirdPartiesBox, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    m_editThirdPartyGroupsButton =
        new wxBitmapButton(this, ID_EDIT_THIRD_PARTY_GROUPS, GetBitmapResource("plus.xpm"));
    thirdPartyGrouping->Add(m_editThirdPartyGroupsButton, 0, wxALIGN_CENTER_VERTICAL);
    m_itemsLabel = new wxStaticText(this, wxID_STATIC, _("n items"), wxDefaultPosition, wxDefaultSize, 0, "itemsCount");
    m_upperRow->Add(m_itemsLabel, wxGBPosition(3, 3), wxDefaultSpan, wxALIGN_CENTER_HORIZONTAL | wxALL, 2);
}

void Interro::CreateInstrumentAndCategoryControls()
{
    // Instruments.
    m_lowerRow->Add(new wxStaticText(this, wxID_STATIC, _("Instrument")), wxGBPosition(0, 0), wxDefaultSpan,
                    wxALIGN_BOTTOM | wxLEFT | wxRIGHT, 5);
    // wxLB_SORT lets the control order its own items, so a position in the labels handed to it is
    // not a position in the list. Items have to be found by their text.
    m_instrumentList = new wxListBox(this, ID_INSTRUMENTS, wxDefaultPosition, wxSize(150, 155), 0, nullptr,
                                     wxLB_SINGLE | wxLB_SORT);
    m_lowerRow->Add(m_instrumentList, wxGBPosition(1, 0), wxDefaultSpan, wxALL, 2);

    // Categories.
    auto* categoryLabels = new wxBoxSizer(wxHORIZONTAL);
    m_lowerRow->Add(categoryLabels, wxGBPosition(0, 1), wxDefaultSpan, wxALIGN_BOTTOM | wxLEFT | wxRIGHT, 2);
    m_categoryLabel = new wxStaticText(this, wxID_STATIC, _("Category"));
    categoryLabels->Add(m_categoryLabel, 0, wxALIGN_BOTTOM | wxRIGHT, 5);
    m_groupedCategoriesLabel = new wxStaticText(this, wxID_STATIC, _("Grouped categories"));
    m_groupedCategoriesLabel->Hide();
    categoryLabels->Add(m_groupedCategoriesLabel, 0, wxALIGN_BOTTOM | wxRIGHT, 5);
    m_categoryLetterButton = new wxBitmapButton(this, ID_CATEGORY_LETTER, GetBitmapResource("A.xpm"));
    categoryLabels->Add(m_categoryLetterButton, 0, wxALIGN_BOTTOM);
    auto* categoryCell = new wxBoxSizer(wxHORIZONTAL);
    m_lowerRow->Add(categoryCell, wxGBPosition(1, 1), wxDefaultSpan, wxALL, 2);
    m_categoryTree = new wxTreeCtrl(this, ID_CATEGORIES, wxDefaultPosition, wxSize(190, 155),
                                    wxTR_HAS_BUTTONS | wxTR_HIDE_ROOT | wxTR_SINGLE);
    categoryCell->Add(m_categoryTree, 0);
    m_categoryGroupTree = new wxTreeCtrl(this, ID_CATEGORY_GROUPS, wxDefaultPosition, wxSize(190, 155),
                                         wxTR_HAS_BUTTONS | wxTR_HIDE_ROOT | wxTR_SINGLE);
    m_categoryGroupTree->Hide();
    categoryCell->Add(m_categoryGroupTree, 0);
    // Two of these trees come from CreateAccountAndThirdPartyControls, which must therefore have
    // run before this loop.
    for (wxTreeCtrl* tree : {m_accountGroupTree, m_thirdPartyGroupTree, m_categoryTree, m_categoryGroupTree})
        LightNothingWhenTakenBack(tree);
    auto* categoryGrouping = new wxBoxSizer(wxHORIZONTAL);
    m_lowerRow->Add(categoryGrouping, wxGBPosition(2, 1), wxDefaultSpan, wxLEFT | wxRIGHT, 2);
    m_groupedCategoriesBox = new wxCheckBox(this, ID_GROUPED_CATEGORIES, _("Grouped"));
    categoryGrouping->Add(m_groupedCategoriesBox, 0, wxALIGN_CENTER_VERTICAL | wxRIGHT, 5);
    m_editCategoryGroupsButton = new wxBitmapButton(this, ID_EDIT_CATEGORY_GROUPS, GetBitmapResource("plus.xpm"));
    categoryGrouping->Add(m_editCategoryGroupsButton, 0, wxALIGN_CENTER_VERTICAL);
}

void Interro::CreateAmountAndNoteControls()
{
    // Amount and reconciliation.
    m_lowerRow->Add(new wxStaticText(this, wxID_STATIC, _("Amount")), wxGBPosition(0, 2), wxDefaultSpan,
                    wxALIGN_BOTTOM | wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT, 5);
    // Spans grid rows 1 and 2, beside both the lists and the grouping box under the categories, so
    // the extra height of this column does not push that box down.
    auto* amountColumn = new wxBoxSizer(wxVERTICAL);
    m_lowerRow->Add(amountColumn, wxGBPosition(1, 2), wxGBSpan(2, 1), wxALL, 2);
    auto* amountBox = new wxStaticBoxSizer(wxVERTICAL, this, wxEmptyString);
    amountColumn->Add(amountBox, 0, wxALIGN_CENTER_HORIZONTAL);
    m_amountText = new wxTextCtrl(this, ID_AMOUNT, wxEmptyString, wxDefaultPosition, wxSize(120, -1), wxTE_CENTRE);
    amountBox->Add(m_amountText, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 3);
    auto* comparisons = new wxBoxSizer(wxHORIZONTAL);
    amountBox->Add(comparisons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 3);
    m_equalRadio = new wxRadioButton(this, ID_EQUAL, "=", wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_equalRadio->SetValue(true);
    comparisons->Add(m_equalRadio, 0, wxALL, 2);
    m_lessRadio = new wxRadioButton(this, ID_LESS, "<");
    comparisons->Add(m_lessRadio, 0, wxALL, 2);
    m_moreRadio = new wxRadioButton(this, ID_MORE, ">");
    comparisons->Add(m_moreRadio, 0, wxALL, 2);
    // The comparison means nothing without an amount, and the field starts empty. The "=" chosen
    // above agrees with the initial value of m_amountSign.
    for (wxRadioButton* radio : {m_equalRadio, m_lessRadio, m_moreRadio})
        radio->Enable(false);
    amountColumn->Add(new wxStaticText(this, wxID_STATIC, _("Reconciliation")), 0, wxALIGN_CENTER_HORIZONTAL | wxTOP,
                      8);
    auto* reconciliation = new wxBoxSizer(wxHORIZONTAL);
    amountColumn->Add(reconciliation, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 3);
    // Opens a group of its own. Without wxRB_GROUP these three would join the comparison signs,
    // and choosing one would clear the sign.
    m_reconciledYes = new wxRadioButton(this, ID_RECONCILED_YES, _("Yes"), wxDefaultPosition, wxDefaultSize,
                                        wxRB_GROUP);
    reconciliation->Add(m_reconciledYes, 0, wxALL, 2);
    m_reconciledNo = new wxRadioButton(this, ID_RECONCILED_NO, _("No"));
    reconciliation->Add(m_reconciledNo, 0, wxALL, 2);
    m_reconciledAll = new wxRadioButton(this, ID_RECONCILED_ALL, _("All"));
    m_reconciledAll->SetValue(true);
    reconciliation->Add(m_reconciledAll, 0, wxALL, 2);

    // Note.
    m_lowerRow->Add(new wxStaticText(this, wxID_STATIC, _("Note")), wxGBPosition(0, 3), wxDefaultSpan,
                    wxALIGN_BOTTOM | wxALIGN_CENTER_HORIZONTAL | wxLEFT | wxRIGHT, 5);
    auto* noteColumn = new wxBoxSizer(wxVERTICAL);
    m_lowerRow->Add(noteColumn, wxGBPosition(1, 3), wxGBSpan(2, 1), wxALL, 2);
    m_noteText = new wxTextCtrl(this, ID_NOTE, wxEmptyString, wxDefaultPosition, wxSize(120, -1));
    noteColumn->Add(m_noteText, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 3);
    // The message holds accented letters written as UTF-8 bytes, so it goes through FromUTF8
    // rather than the _() macro, which would read them in the encoding of the locale. It is also
    // the key looked up in the translations and must match them exactly.
    noteColumn->Add(new wxStaticText(this, wxID_STATIC,
                                     wxGetTranslation(wxString::FromUTF8("(\xC3\xA9 does not find \xC3\x89)"))),
                    0, wxALIGN_CENTER_HORIZONTAL);
}

// Adds the hint and buttons, then the greyed-items note as the very last item of the top sizer.
// OnSetupTimer inserts the result list just before the last item, so anything appended after the
// note would put the list on the wrong side of it.
void Interro::CreateButtons(wxBoxSizer* top)
{
    // Deselect hint and the buttons.
    auto* buttonsColumn = new wxBoxSizer(wxVERTICAL);
    top->Add(buttonsColumn, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 2);
    m_deselectLabel = new wxStaticText(this, wxID_STATIC, _("Click-right to deselect"));
    buttonsColumn->Add(m_deselectLabel, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 3);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    buttonsColumn->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL);
    m_okButton = new wxButton(this, wxID_OK, _("OK"));
    m_okButton->Enable(false);
    buttons->Add(m_okButton, 0, wxALL, 5);
    m_cancelButton = new wxButton(this, wxID_CANCEL, _("Cancel"));
    buttons->Add(m_cancelButton, 0, wxALL, 5);

    m_greyedItemsNote = new wxStaticText(
        this, wxID_STATIC,
        _("Greyed items are global values of individual items with the same identifier in 'Note'. Click header "
          "'Note' to gather by identifier if needed."),
        wxDefaultPosition, wxDefaultSize, 0, "greyedItemsNote");
    // Its room is kept while it is hidden, so showing it does not shift the result list or change
    // the size the dialog needs.
    top->Add(m_greyedItemsNote, 0, wxALIGN_CENTER_HORIZONTAL | wxALL | wxRESERVE_SPACE_EVEN_IF_HIDDEN, 5);
    m_greyedItemsNote->Hide();
}

// To be called while the toggles still have the font they were built with, before another font is
// set. Each call replaces the whole map that FitTextsToFont reads.
void Interro::MeasureToggles()
{
    m_toggleOverhead = MeasureToggleOverheads(this);
}

// To be called again after a change of font or of labels, and followed by a layout, since it only
// sets minimum sizes.
void Interro::FitTextsToFont()
{
    FitStaticTextsToFont(this, m_toggleOverhead);
}

// Finishes the dialog: creates the result list the first time, then sets the period, the size, the
// position and the columns, in that order. Firing again keeps the list and repeats the rest.
void Interro::OnSetupTimer(wxTimerEvent&)
{
    m_itemsLabel->SetForegroundColour(wxColour(255, 0, 0));
    if (!m_resultList) {
        // A frame 1200 wide with the margin of 42 gives 1158. One 430 wide would give 388 and is
        // raised to 400, as is a record whose width was left at 0.
        const int width = std::max(m_record.look.windowWidth - m_record.look.listMarginX, 400);
        m_resultList = new TransactionListCtrl(this, ID_RESULTS, wxDefaultPosition, wxSize(width, 200));
        if (m_record.look.listFont.IsOk())
            m_resultList->SetFont(m_record.look.listFont);
        // Above the greyed-items note, which speaks of these rows.
        GetSizer()->Insert(GetSizer()->GetItemCount() - 1, m_resultList, 1, wxEXPAND | wxALL, 5);
    }
    // Comes before the sizing, so that whatever it changes in the controls is counted in the sizes
    // taken below.
    SetCurrentPeriod();
    GetSizer()->SetSizeHints(this);
    // The frame's size when it fits the screen; never smaller than the controls need.
    const wxRect screen = wxGetClientDisplayRect();
    wxSize size = GetBestSize();
    // The larger of the two sizes is taken in each direction, then cut to the screen, which has
    // the last word. A best size of 1000 by 700, a frame of 1200 by 650 and a screen of 1100 by
    // 900 give 1200 by 700, then 1100 by 700.
    if (m_record.look.windowWidth > 0 && m_record.look.windowHeight > 0)
        size.IncTo(wxSize(m_record.look.windowWidth, m_record.look.windowHeight));
    size.DecTo(screen.GetSize());
    SetSize(size);
    Move(screen.GetTopLeft());
    KeepWithinWorkArea(this);
    Layout();
    // The widths follow the list's width once laid out.
    SetTransactionListColumns(m_resultList, true, false, false);
    // Headings whole before any result: the room comes from the note's column.
    FitColumnsToTexts(m_resultList);
    Refresh();
}

// Shares the width of each row among its cells according to their items. Every call starts again
// from the sizes the controls were made with, so the long names of one exercise do not keep the
// lists wide for the next.
void Interro::FitElementLists()
{
    // Each cell's controls take turns in it (a list or its groups) and get one width.
    using Cell = std::vector<wxWindow*>;
    const std::pair<wxGridBagSizer*, std::vector<Cell>> rows[] = {
        {m_upperRow,
         {{m_periodList}, {m_accountList, m_accountGroupTree}, {m_thirdPartyList, m_thirdPartyGroupTree}}},
        {m_lowerRow, {{m_instrumentList}, {m_categoryTree, m_categoryGroupTree}}},
    };
    for (const auto& [row, cells] : rows) {
        // One entry for each cell, in the order of the cells; the shared widths are read back by
        // the same index.
        std::vector<int> wanted;
        std::vector<int> least;
        int made = 0;
        for (const Cell& cell : cells) {
            int cellWanted = 0;
            int cellMade = 0;
            for (wxWindow* control : cell) {
                // The made size is put back before the row is measured below, because the sum in
                // "made" is right only for controls at that size.
                const wxSize size = m_madeSizes.at(control);
                control->SetMinSize(size);
                // Hidden controls are measured as well, so that switching between a list and its
                // groups does not change the width of the cell.
                cellWanted = std::max(cellWanted, WidthForItems(control));
                cellMade = std::max(cellMade, size.x);
            }
            wanted.push_back(cellWanted);
            least.push_back(cellMade);
            made += cellMade;
        }
        // What the row takes beside its lists, borders included.
        wxSizerItem* item = GetSizer()->GetItem(row);
        // Refreshes the row's minimum with the sizes just restored; the next line would otherwise
        // read that of the last layout.
        item->CalcMin();
        // The upper row's lists are made 100, 150 and 150 wide, 400 in all. If the row then needs
        // 760, the labels, boxes and borders take 360, and that much is kept out of the room to
        // share.
        const int besides = item->GetMinSizeWithBorder().x - made;
        // Past their share of the screen the lists scroll sideways.
        const std::vector<int> widths = ShareRowWidth(wanted, least, RoomWithinWorkArea(this, besides));
        // Every control of a cell gets the same width, hidden or not, and keeps the height it was
        // made with.
        for (size_t i = 0; i < cells.size(); ++i)
            for (wxWindow* control : cells[i])
                control->SetMinSize(wxSize(widths[i], m_madeSizes.at(control).y));
    }
    // A wider list once the dialog is sized (another exercise) widens the dialog, on screen.
    const wxSize needed = GetSizer()->ComputeFittingWindowSize(this);
    // The dialog only grows here. At 1100 by 800 with 1180 by 760 needed, it becomes 1180 by 800;
    // when shorter names need less, it stays as it is.
    if (needed.x > GetSize().x || needed.y > GetSize().y) {
        wxSize size = GetSize();
        size.IncTo(needed);
        SetSize(size);
        KeepWithinWorkArea(this);
    }
    // Needed even when the dialog keeps its size: new minimum sizes take effect only at a layout.
    Layout();
}
