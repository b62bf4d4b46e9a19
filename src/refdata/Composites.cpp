// The groups editor: groups of categories, third parties or accounts, and consolidated accounts,
// created, extended and deleted, each change written to the annual base at once.
#include "refdata/Composites.h"

#include <exception>
#include <vector>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/choice.h>
#include <wx/gbsizer.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/wxsqlite3.h>

#include "view/AccountsPictures.h"
#include "view/MessageBoxes.h"
#include "view/CategoryTree.h"
#include "refdata/CompositesPictures.h"
#include "view/category_tree.h"
#include "view/LabelSizing.h"
#include "view/ListBoxSizing.h"
#include "view/TreeSizing.h"
#include "view/WorkAreaFit.h"
#include "view/KeysHandOver.h"
#include "store/base_error.h"

namespace {

// Stands in for a null list, so that callers can bind a reference without testing the pointer. The
// empty list is static because the returned reference must outlive the call.
const wxArrayString& Listed(const wxArrayString* list)
{
    static const wxArrayString none;
    return list ? *list : none;
}

// Fills the marks of a translated message; the text is taken by value, so the template stays as it
// was. With "'*' already exists in group '?'", "Rent" and "House" the result is "'Rent' already
// exists in group 'House'".
wxString Filled(wxString text, const wxString& star, const wxString& question = {})
{
    text.Replace("*", star);
    text.Replace("?", question);
    return text;
}

} // namespace


wxIMPLEMENT_DYNAMIC_CLASS(Composites, PatternDialog);

// OK and Cancel go straight to the base class: there is nothing left to save or undo here, as each
// change was written when it was made.
wxBEGIN_EVENT_TABLE(Composites, PatternDialog)
    EVT_CHOICE(ID_CURRENCY_CHOICE, Composites::OnCurrencyChoice)
    EVT_TREE_SEL_CHANGED(ID_CANDIDATE_TREE, Composites::OnCandidateTreeSelection)
    EVT_LISTBOX(ID_CANDIDATE_LIST, Composites::OnCandidateListSelection)
    EVT_BUTTON(ID_ADD_MEMBER, Composites::OnAddMember)
    EVT_TREE_SEL_CHANGED(ID_GROUP_TREE, Composites::OnGroupTreeSelection)
    EVT_TEXT(ID_GROUP_NAME, Composites::OnGroupNameText)
    EVT_BUTTON(ID_ADD_GROUP, Composites::OnAddGroup)
    EVT_BUTTON(ID_DELETE, Composites::OnDelete)
    EVT_BUTTON(wxID_OK, PatternDialog::OnOkEnd)
    EVT_BUTTON(wxID_CANCEL, PatternDialog::OnCancelEnd)
wxEND_EVENT_TABLE()

Composites::Composites(wxWindow* parent, const wxString& title)
{
    Create(parent, title);
}

bool Composites::Create(wxWindow* parent, const wxString& title)
{
    if (!CreatePatternDialog(parent, ID_COMPOSITES, title, wxDefaultPosition, wxDefaultSize,
                             wxCAPTION | wxCLOSE_BOX | wxTAB_TRAVERSAL))
        return false;
    CreateControls();
    SetIcon(GetIconResource("ecb32.xpm"));
    FinishCreation();
    return true;
}

// Builds the controls without their contents: labels, lists and the name box caption get their
// texts in TransferDataToWindow, once the record is known.
void Composites::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    auto* grid = new wxGridBagSizer(0, 0);
    column->Add(grid, 1, wxEXPAND | wxALL, 5);

    auto* currencyRow = new wxBoxSizer(wxHORIZONTAL);
    grid->Add(currencyRow, wxGBPosition(0, 0), wxGBSpan(1, 3), wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    currencyRow->Add(new wxStaticText(this, wxID_STATIC, _("Currency")), 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_currencyChoice = new wxChoice(this, ID_CURRENCY_CHOICE);
    currencyRow->Add(m_currencyChoice, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* candidatesColumn = new wxBoxSizer(wxVERTICAL);
    grid->Add(candidatesColumn, wxGBPosition(1, 0), wxGBSpan(1, 1), wxEXPAND | wxALL, 5);
    m_candidatesLabel = new wxStaticText(this, wxID_STATIC, wxEmptyString);
    candidatesColumn->Add(m_candidatesLabel, 0, wxALIGN_LEFT | wxALL, 5);
    m_candidateTree = new wxTreeCtrl(this, ID_CANDIDATE_TREE, wxDefaultPosition, wxSize(300, 300),
                                     wxTR_HAS_BUTTONS | wxTR_HIDE_ROOT | wxTR_LINES_AT_ROOT | wxTR_SINGLE);
    candidatesColumn->Add(m_candidateTree, 1, wxEXPAND | wxALL, 5);
    // The list shares the column with the candidate tree; RefillCandidates shows one of the two
    // and hides the other, so the hidden one takes no room in the sizer.
    m_candidateList = new wxListBox(this, ID_CANDIDATE_LIST, wxDefaultPosition, wxSize(300, 300), 0, nullptr,
                                    wxLB_SINGLE);
    candidatesColumn->Add(m_candidateList, 1, wxEXPAND | wxALL, 5);
    m_candidateList->Hide();

    m_addMemberButton = new wxBitmapButton(this, ID_ADD_MEMBER, GetBitmapResource("right.xpm"));
    m_addMemberButton->SetBitmapDisabled(GetBitmapResource("rightUnselected.xpm"));
    m_addMemberButton->Disable();
    grid->Add(m_addMemberButton, wxGBPosition(1, 1), wxGBSpan(1, 1), wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* groupsColumn = new wxBoxSizer(wxVERTICAL);
    grid->Add(groupsColumn, wxGBPosition(1, 2), wxGBSpan(1, 1), wxEXPAND | wxALL, 5);
    m_groupsLabel = new wxStaticText(this, wxID_STATIC, wxEmptyString);
    groupsColumn->Add(m_groupsLabel, 0, wxALIGN_LEFT | wxALL, 5);
    m_groupTree = new wxTreeCtrl(this, ID_GROUP_TREE, wxDefaultPosition, wxSize(300, 300),
                                 wxTR_HAS_BUTTONS | wxTR_HIDE_ROOT | wxTR_LINES_AT_ROOT | wxTR_SINGLE);
    groupsColumn->Add(m_groupTree, 1, wxEXPAND | wxALL, 5);
    for (wxTreeCtrl* tree : {m_candidateTree, m_groupTree})
        LightNothingWhenTakenBack(tree);

    m_nameBox = new wxStaticBox(this, wxID_ANY, _("Group name"));
    // The window name stays fixed, while the caption is replaced by the record's prompt later on.
    m_nameBox->SetName("groupNameBox");
    auto* nameSizer = new wxStaticBoxSizer(m_nameBox, wxHORIZONTAL);
    grid->Add(nameSizer, wxGBPosition(2, 0), wxGBSpan(1, 3), wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    // The field and its two buttons are children of the box, not of the dialog, so a walk over the
    // dialog's own children does not meet them.
    m_nameText = new wxTextCtrl(m_nameBox, ID_GROUP_NAME, wxEmptyString, wxDefaultPosition, wxSize(300, -1));
    nameSizer->Add(m_nameText, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_addGroupButton = new wxButton(m_nameBox, ID_ADD_GROUP, _("Add"));
    m_addGroupButton->Disable();
    nameSizer->Add(m_addGroupButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_deleteButton = new wxButton(m_nameBox, ID_DELETE, _("Delete"));
    m_deleteButton->Disable();
    nameSizer->Add(m_deleteButton, 0, wxALIGN_CENTER_VERTICAL | wxALL, 5);

    auto* buttons = new wxStdDialogButtonSizer;
    grid->Add(buttons, wxGBPosition(3, 0), wxGBSpan(1, 3), wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    buttons->AddButton(new wxButton(this, wxID_OK, _("&OK")));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("Abandon")));
    buttons->Realize();
}

// A name that is not among the pictures gives the null icon, not an error; GetBitmapResource does
// likewise with the null bitmap.
wxIcon Composites::GetIconResource(const wxString& name)
{
    if (const char* const* data = FindAccountsPicture(name.utf8_str()))
        return wxIcon(data);
    return wxNullIcon;
}

wxBitmap Composites::GetBitmapResource(const wxString& name)
{
    if (const char* const* data = FindCompositesPicture(name.utf8_str()))
        return wxBitmap(data);
    return wxNullBitmap;
}

// Has to run before the dialog is shown, as TransferDataToWindow reads the record and the host.
// Group rows, accounts and account types are copied, but the currencies and candidates are still
// read through the record's pointers, so the caller must keep those lists alive while the dialog
// is in use.
void Composites::SetRecord(const CompositesDTX& record, BooksHost& books)
{
    m_record = record;
    m_books = &books;
    const auto copy = [](const wxArrayString* list) { return list ? *list : wxArrayString(); };
    m_lists.groupRows = copy(record.groupRows);
    // Tells a record without an accounts list from one whose list is empty: both copies below
    // would otherwise look the same.
    m_lists.keepsAccounts = record.accounts != nullptr;
    m_lists.accounts = copy(record.accounts);
    m_lists.accountTypes = copy(record.accountTypes);
}

GroupsEdited Composites::Edited() const
{
    GroupsEdited edited;
    edited.groupRows = m_lists.groupRows;
    edited.accounts = m_lists.accounts;
    edited.accountTypes = m_lists.accountTypes;
    return edited;
}

// Sets the dialog up from the record, in single-account mode when the record names a consolidated
// account and by kind otherwise. Selections and candidates are reset first, then the names and
// rows are gathered, and only then are the controls filled and fitted. Read errors are collected
// on the way and shown at the end, when the window is already consistent.
bool Composites::TransferDataToWindow()
{
    m_db = m_books != nullptr ? m_books->AnnualBase() : nullptr;
    if (m_record.font.IsOk())
        SetFontRecursively(this, m_record.font);
    m_currencyChoice->Clear();
    m_currencyChoice->Append(Listed(m_record.currencies));
    m_currencyChoice->Enable();

    SetTitle(m_record.kindLabel);
    m_groupsLabel->SetLabel(m_record.groupLabel);
    m_candidatesLabel->SetLabel(m_record.candidatesLabel);
    m_nameBox->SetLabel(m_record.namePrompt);
    // Comes after the font and the labels are set, since it measures both.
    FitControlsToTexts();

    // From here on SingleAccountMode answers for this account; it reads this copy and not the
    // record, so a later change of the record's account does not switch the mode.
    m_singleAccount = m_record.consolidatedAccount;
    m_candidateNames.clear();
    m_candidateList->Clear();
    m_candidateTree->DeleteAllItems();
    m_candidateTreeSelection.Unset();
    m_candidateListSelection = -1;
    // The group ids kept so far may belong to items about to be replaced, so they are dropped
    // before anything is refilled.
    ClearGroupSelection();

    wxString readFailure;
    if (SingleAccountMode()) {
        // The account's currency comes from its members; while it has none any currency may
        // be chosen, afterwards its members stay of one currency.
        wxString currency;
        try {
            if (m_db)
                currency = CurrencyOfConsolidatedRows(*m_db, GroupRows());
        } catch (const wxSQLite3Exception& e) {
            readFailure = DescribeBaseError(e);
        }
        if (!currency.empty()) {
            // SetStringSelection can only pick a string that is present, so a currency absent from
            // the record's list is added first.
            if (m_currencyChoice->FindString(currency, true) == wxNOT_FOUND)
                m_currencyChoice->Append(currency);
            m_currencyChoice->SetStringSelection(currency);
            m_currencyChoice->Disable();
        }
        m_groupTreeRows = GroupRows();
        // Skipped after a failed read of the currency: the accounts would be asked for with a
        // currency that is not known, and the first cause would be overwritten.
        if (readFailure.empty())
            readFailure = LoadAccountCandidates(currency);
    } else {
        switch (m_record.kind) {
        case GroupKind::Categories:
            break;
        case GroupKind::ThirdParties:
            m_candidateNames = Listed(m_record.candidates);
            break;
        case GroupKind::Accounts:
        case GroupKind::ConsolidatedAccounts: {
            const wxArrayString& currencies = Listed(m_record.currencies);
            // A single currency leaves nothing to choose, so it is selected, locked and its
            // accounts are loaded at once. With two or more, neither branch runs and the list
            // stays empty until OnCurrencyChoice loads the accounts of the one picked.
            if (currencies.size() == 1) {
                m_currencyChoice->Disable();
                m_currencyChoice->SetSelection(0);
                readFailure = LoadAccountCandidates(currencies[0]);
            } else if (currencies.empty()) {
                // No currency to choose from: the caller's own candidates are the choice.
                m_currencyChoice->Disable();
                m_candidateNames = Listed(m_record.candidates);
            }
            break;
        }
        }
        // The groups already in the table are shown, so that they can be extended and deleted.
        m_groupTreeRows = GroupRows();
        // The record's rows assigned above stay in place when there is no base, or when the read
        // throws before the assignment.
        try {
            if (m_db)
                m_groupTreeRows = ReadGroupRows(*m_db, m_record.kind);
        } catch (const wxSQLite3Exception& e) {
            // The first cause is kept, so one message is shown even when both the accounts and the
            // groups could not be read.
            if (readFailure.empty())
                readFailure = DescribeBaseError(e);
        }
    }
    // Must precede FitTrees, which measures only the trees that are shown: this call decides
    // whether the candidate tree is one of them.
    RefillCandidates();
    FillGroupTree();
    FitTrees();
    Relayout();
    // Lists left unread are said once, so that missing groups are not taken for none.
    if (!readFailure.empty())
        ShowBaseFailure(_("Database error: the list could not be read"), readFailure, this);
    return wxDialog::TransferDataToWindow();
}

void Composites::FitControlsToTexts()
{
    // Controls keep the minimum size of their creation font and texts; take those of now.
    for (wxWindow* window : {static_cast<wxWindow*>(m_currencyChoice), static_cast<wxWindow*>(m_addGroupButton),
                             static_cast<wxWindow*>(m_deleteButton), FindWindow(wxID_OK), FindWindow(wxID_CANCEL)})
        if (window)
            window->SetInitialSize();
    // GTK would measure the labels in their former font: they are measured here.
    FitLabelToText(m_candidatesLabel);
    // Both side labels have just been given the record's texts; the loop below also reaches the
    // Currency label, which no member points to.
    FitLabelToText(m_groupsLabel);
    for (wxWindow* window : GetChildren())
        if (window->GetId() == wxID_STATIC)
            FitLabelToText(window);
    // The width is held at 300 and only the height follows the font.
    m_nameText->SetInitialSize(wxSize(300, -1));
}

// Replaces the candidate names by the accounts of one currency. The names are cleared first, so
// that a failed read, or no base at all, leaves an empty list and not the accounts of the currency
// chosen before.
wxString Composites::LoadAccountCandidates(const wxString& currency)
{
    m_candidateNames.clear();
    try {
        if (m_db)
            m_candidateNames = CheckingAccountsOfCurrency(*m_db, currency);
    } catch (const wxSQLite3Exception& e) {
        return DescribeBaseError(e);
    }
    return wxString();
}

// Shows the control that suits the mode: the tree for categories, the list for everything else,
// including single-account mode whatever the kind. The control not in use is emptied as well as
// hidden.
void Composites::RefillCandidates()
{
    // The contents are about to be replaced, so a kept item id or list index would point at
    // something gone or at another candidate.
    m_candidateTreeSelection.Unset();
    m_candidateListSelection = -1;
    if (m_record.kind == GroupKind::Categories && !SingleAccountMode()) {
        m_candidateList->Hide();
        m_candidateList->Clear();
        FillCategoryTree(m_candidateTree, wxEmptyString, m_record.candidates);
        m_candidateTree->Show();
        m_candidateTree->Unselect();
    } else {
        m_candidateTree->Hide();
        m_candidateTree->DeleteAllItems();
        m_candidateList->Clear();
        m_candidateList->Append(m_candidateNames);
        m_candidateList->Show();
        FitListBoxToItems(m_candidateList, WidestWithinWorkArea(m_candidateList));
    }
    // With no candidate selected any more this turns the arrow off.
    UpdateArrow();
}

// Rebuilds the whole tree from m_groupTreeRows. Item ids taken before the call are no longer
// valid, which is why the selection is cleared with it.
void Composites::FillGroupTree()
{
    FillCategoryTree(m_groupTree, wxEmptyString, &m_groupTreeRows);
    m_groupTree->Unselect();
    ClearGroupSelection();
}

// Works in two passes: each shown tree is first fitted to its items, then checked again for width
// once both have their new minimum sizes.
void Composites::FitTrees()
{
    std::vector<wxTreeCtrl*> shown;
    for (wxTreeCtrl* tree : {m_candidateTree, m_groupTree})
        if (tree->IsShown())
            shown.push_back(tree);
    for (wxTreeCtrl* tree : shown)
        FitTreeToItems(tree, WidestWithinWorkArea(tree));
    // Long names on both sides: a tree gives up what the screen lacks and scrolls sideways.
    for (wxTreeCtrl* tree : shown) {
        // The allowed width is asked for again after the first pass, and this pass can only
        // narrow: a tree fitted to 700 where 500 is allowed goes to 500 and keeps its height.
        const int widest = WidestWithinWorkArea(tree);
        const wxSize fitted = tree->GetMinSize();
        if (fitted.x > widest)
            tree->SetMinSize(wxSize(widest, fitted.y));
    }
}

void Composites::RefitTrees()
{
    // The size is used here as a pair of widths, candidate tree and group tree, not as a width and
    // a height. When neither has changed the window is left alone, so that it does not jump at
    // each addition.
    const wxSize before(m_candidateTree->GetMinSize().x, m_groupTree->GetMinSize().x);
    FitTrees();
    if (wxSize(m_candidateTree->GetMinSize().x, m_groupTree->GetMinSize().x) == before)
        return;
    Layout();
    wxDialog::Fit();
    KeepWithinWorkArea(this);
}

// For new contents as a whole, where the window may move: it is centred after Fit because centring
// needs the final size, and kept within the screen last. RefitTrees leaves out the centring.
void Composites::Relayout()
{
    Layout();
    wxDialog::Fit();
    Centre(wxBOTH);
    KeepWithinWorkArea(this);
}

// Groups sit directly under the hidden root, so a group still without members is recognised by its
// parent. An unset id gives false, which lets callers pass m_groupSelection without testing it.
bool Composites::IsGroupItem(const wxTreeItemId& item) const
{
    if (!item.IsOk())
        return false;
    return m_groupTree->ItemHasChildren(item) || m_groupTree->GetItemParent(item) == m_groupTree->GetRootItem();
}


// Forgets the group side's selection in all its forms together: item, group name, member name and
// flag. It does not touch the highlight, so callers unselect the tree themselves.
void Composites::ClearGroupSelection()
{
    m_groupSelection.Unset();
    m_selectedGroup.clear();
    m_selectedMember.clear();
    m_memberSelected = false;
    // Delete clears the selection it acted on, and hands the keys on as it turns itself off.
    DisableKeepingKeys(m_deleteButton);
    UpdateArrow();
}

// The arrow needs a candidate on the left and a group, not a member, on the right. Every handler
// that changes either selection ends up here or turns the arrow off itself.
void Composites::UpdateArrow()
{
    const bool candidate = m_candidateTreeSelection.IsOk() || m_candidateListSelection >= 0;
    EnableKeepingKeys(m_addMemberButton, candidate && IsGroupItem(m_groupSelection));
}

void Composites::OnCurrencyChoice(wxCommandEvent&)
{
    // The cause is held back until the lists are refilled and laid out, so the message appears
    // over a window that already shows the new, possibly empty, list.
    const wxString failure = LoadAccountCandidates(m_currencyChoice->GetStringSelection());
    RefillCandidates();
    FitTrees();
    Relayout();
    if (!failure.empty())
        ShowBaseFailure(_("Database error: the list could not be read"), failure, this);
}

void Composites::OnCandidateListSelection(wxCommandEvent& event)
{
    m_candidateListSelection = event.GetSelection();
    // Only one of the two candidate selections may be set, as UpdateArrow accepts either.
    m_candidateTreeSelection.Unset();
    UpdateArrow();
}

void Composites::OnCandidateTreeSelection(wxTreeEvent& event)
{
    // The item may be invalid when the tree was unselected; UpdateArrow tests it and then turns
    // the arrow off.
    m_candidateTreeSelection = event.GetItem();
    m_candidateListSelection = -1;
    UpdateArrow();
}

// Keeps the selected item along with the names OnDelete needs. Selecting "House" sets the group
// alone; selecting "Rent" below it sets group "House", member "Rent" and the flag.
void Composites::OnGroupTreeSelection(wxTreeEvent& event)
{
    const wxTreeItemId item = event.GetItem();
    // An event without a real item leaves the former selection in place, so code that unselects
    // the tree also has to call ClearGroupSelection.
    if (!item.IsOk() || item == m_groupTree->GetRootItem())
        return;
    m_groupSelection = item;
    if (IsGroupItem(item)) {
        m_selectedGroup = m_groupTree->GetItemText(item);
        m_selectedMember.clear();
        m_memberSelected = false;
    } else {
        m_selectedGroup = m_groupTree->GetItemText(m_groupTree->GetItemParent(item));
        m_selectedMember = m_groupTree->GetItemText(item);
        m_memberSelected = true;
    }
    m_deleteButton->Enable();
    UpdateArrow();
}

void Composites::OnGroupNameText(wxCommandEvent&)
{
    // Tests the raw text only; OnAddGroup checks again after GroupNameFromTyped, which may leave
    // nothing of it.
    m_addGroupButton->Enable(!m_nameText->GetValue().empty());
}

// Creates an empty group: the typed name is normalised and looked up in the editor's rows, then
// written to the base, and the tree is changed only after the write is done.
void Composites::OnAddGroup(wxCommandEvent&)
{
    m_groupTree->Unselect();
    ClearGroupSelection();
    const wxString name = GroupNameFromTyped(m_nameText->GetValue());
    // The field shows the name as it will be stored. ChangeValue raises no text event, so the Add
    // button keeps its state.
    m_nameText->ChangeValue(name);
    if (name.empty())
        return;

    const wxTreeItemId groupRoot = m_groupTree->GetRootItem();
    // Taken before the new item is appended, since afterwards there would always be at least one
    // group. Only direct children of the root are counted.
    const bool hadGroup = groupRoot.IsOk() && m_groupTree->GetChildrenCount(groupRoot, false) > 0;
    GroupResult change;
    try {
        // A duplicate is found in the editor's own rows, before any statement runs. Without a base
        // nothing is attempted and the result keeps its initial outcome.
        if (GroupRows().Index(name) != wxNOT_FOUND)
            change.outcome = GroupChange::GroupExists;
        else if (m_db)
            change = CreateGroup(*m_db, m_record.kind, name, Lists());
    } catch (const std::exception&) {
    } catch (const wxSQLite3Exception& e) {
        change.failure = DescribeBaseError(e);
    }
    switch (change.outcome) {
    case GroupChange::GroupExists:
        ShowMessage(Filled(_("Group '*' already exists"), name), this);
        m_nameText->ChangeValue(wxEmptyString);
        // Emptying the field with ChangeValue does not reach OnGroupNameText, so the button has to
        // be turned off here; the same holds after a successful addition.
        DisableKeepingKeys(m_addGroupButton);
        return;
    case GroupChange::AccountExists:
        ShowMessage(_("Account already exists"), this);
        return;
    // As with an existing account, the typed name stays in the field, so that the user can change
    // it or try again.
    case GroupChange::Failed:
        ShowBaseFailure(_("Update failed"), change.failure, this);
        return;
    case GroupChange::Done:
        break;
    }

    if (m_record.kind == GroupKind::ConsolidatedAccounts)
        m_record.consolidatedAccount = name;
    // A group without members is a row holding just its name. The row goes into m_groupTreeRows as
    // well as the tree, because OnDelete looks for its rows there and FillGroupTree rebuilds from
    // them.
    m_groupTreeRows.push_back(name);
    wxTreeItemId root = m_groupTree->GetRootItem();
    if (!root.IsOk())
        root = m_groupTree->AddRoot(wxEmptyString);
    const wxTreeItemId item = m_groupTree->AppendItem(root, name);
    m_groupTree->SortChildren(root);
    // The first group is selected at once, so that members can be added without another click; the
    // selection event runs OnGroupTreeSelection, which records it and enables Delete. Later groups
    // are left unselected.
    if (!hadGroup)
        m_groupTree->SelectItem(item);
    m_nameText->ChangeValue(wxEmptyString);
    DisableKeepingKeys(m_addGroupButton);
    RefitTrees();
}

// Adds the selected candidate to the selected group. The labels are built first, from the tree or
// the list, then written in one call, and the tree receives only those reported as added.
void Composites::OnAddMember(wxCommandEvent&)
{
    if (!IsGroupItem(m_groupSelection))
        return;
    const wxTreeItemId groupItem = m_groupSelection;
    const wxString group = m_groupTree->GetItemText(groupItem);

    wxArrayString labels;
    if (m_record.kind == GroupKind::Categories && !SingleAccountMode()) {
        if (!m_candidateTreeSelection.IsOk())
            return;
        const wxTreeItemId item = m_candidateTreeSelection;
        const wxTreeItemId parent = m_candidateTree->GetItemParent(item);
        // A main category brings its subcategories along: one with two children gives three
        // labels, its own and one for each child. A subcategory, handled below, gives a single
        // label joined with its parent's name.
        if (parent == m_candidateTree->GetRootItem()) {
            const wxString main = m_candidateTree->GetItemText(item);
            labels.push_back(GroupMemberLabel(m_record.kind, main));
            wxTreeItemIdValue cookie;
            for (wxTreeItemId child = m_candidateTree->GetFirstChild(item, cookie); child.IsOk();
                 child = m_candidateTree->GetNextChild(item, cookie))
                labels.push_back(GroupMemberLabel(m_record.kind,
                                                  JoinCategoryName(main, m_candidateTree->GetItemText(child))));
        } else {
            labels.push_back(GroupMemberLabel(
                m_record.kind,
                JoinCategoryName(m_candidateTree->GetItemText(parent), m_candidateTree->GetItemText(item))));
        }
    } else {
        // The index was noted at the last selection event, so it is checked against the present
        // count before it is used.
        if (m_candidateListSelection < 0 || m_candidateListSelection >= static_cast<int>(m_candidateList->GetCount()))
            return;
        labels.push_back(GroupMemberLabel(m_record.kind, m_candidateList->GetString(m_candidateListSelection)));
    }

    MemberAddition addition;
    // Set before the call so that having no base counts as not written and ends in the failure
    // message below.
    addition.written = false;
    try {
        if (m_db)
            addition = AddGroupMembers(*m_db, m_record.kind, group, labels, Lists());
    } catch (const std::exception&) {
        addition = MemberAddition{false, {}, {}, {}};
    } catch (const wxSQLite3Exception& e) {
        addition = MemberAddition{false, {}, {}, DescribeBaseError(e)};
    }
    // Duplicates are reported one by one and do not stop the rest: the members that were added
    // still go into the tree.
    for (const wxString& member : addition.duplicates)
        ShowMessage(Filled(_("'*' already exists in group '?'"), member, group), this);
    if (!addition.written) {
        ShowBaseFailure(_("Update failed"), addition.failure, this);
        return;
    }
    // A single candidate already in the group: the selections stay for another choice.
    if (m_record.kind != GroupKind::Categories && addition.added.empty())
        return;

    // The tree and m_groupTreeRows are extended together; a member missing from the rows would not
    // be found by OnDelete and would vanish at the next rebuild.
    for (const wxString& member : addition.added) {
        m_groupTree->AppendItem(groupItem, member);
        m_groupTreeRows.push_back(GroupMemberRow(group, member));
    }
    m_groupTree->SortChildren(groupItem);
    m_groupTree->Expand(groupItem);
    RefitTrees();
    // The members of a consolidated account stay of the currency of the first one.
    if (SingleAccountMode())
        m_currencyChoice->Disable();
    m_groupTree->Refresh();
    // The candidate is given up but the group stays selected, so picking another candidate is
    // enough to turn the arrow on again through UpdateArrow.
    if (m_candidateList->IsShown()) {
        m_candidateList->SetSelection(wxNOT_FOUND);
        m_candidateListSelection = -1;
    } else {
        m_candidateTree->Unselect();
        m_candidateTreeSelection.Unset();
    }
    DisableKeepingKeys(m_addMemberButton);
}

// Deletes the selected member, or the whole group when a group is selected. The rows are worked
// out from those the tree shows, deleted from the base first, and removed from the display only
// when that is done.
void Composites::OnDelete(wxCommandEvent&)
{
    if (!m_groupSelection.IsOk() || m_selectedGroup.empty())
        return;
    const wxArrayString rows =
        m_memberSelected ? GroupRowsToDelete(m_groupTreeRows, m_selectedGroup, m_selectedMember)
                         : GroupRowsToDelete(m_groupTreeRows, m_selectedGroup);
    GroupResult change;
    try {
        if (m_db)
            change = DeleteGroupRows(*m_db, m_record.kind, rows, Lists());
    } catch (const std::exception&) {
    } catch (const wxSQLite3Exception& e) {
        change.failure = DescribeBaseError(e);
    }
    // Nothing in the tree or the selection has changed at this point, so the same deletion can be
    // tried again.
    if (change.outcome != GroupChange::Done) {
        ShowBaseFailure(_("Update failed"), change.failure, this);
        return;
    }
    for (const wxString& row : rows) {
        // Index finds the first match, so each deleted row takes out one entry, and a row no
        // longer present is skipped.
        const int at = m_groupTreeRows.Index(row);
        if (at != wxNOT_FOUND)
            m_groupTreeRows.RemoveAt(at);
    }
    // Filled again rather than pruned: a group's items are then exactly its remaining rows.
    FillGroupTree();
    RefitTrees();
}

// Runs the editor modally and returns its lists whichever way it was closed: changes are written
// as they are made, so after Abandon the caller still has to take them over. The finished flag
// alone tells OK from the other endings.
GroupsEdited RunGroupsEditor(wxWindow* parent, BooksHost& books, const wxString& title, const CompositesDTX& record)
{
    Composites dialog(parent, title);
    dialog.SetRecord(record, books);
    const bool finished = dialog.ShowModal() == wxID_OK;
    GroupsEdited edited = dialog.Edited();
    edited.finished = finished;
    return edited;
}
