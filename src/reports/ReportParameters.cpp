// The report parameters dialog: the accounts section, the third-parties or categories section,
// and the groups editor reached from either.
#include "reports/ReportParameters.h"

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/gbsizer.h>
#include <wx/listbox.h>
#include <wx/radiobut.h>
#include <wx/sizer.h>
#include <wx/treectrl.h>
#include <wx/wxsqlite3.h>

#include "view/AccountsPictures.h"
#include "view/BooksHost.h"
#include "view/CompositesRecord.h"
#include "view/FeatureWindows.h"
#include "view/MessageBoxes.h"
#include "view/CategoryTree.h"
#include "view/ScreenMetrics.h"
#include "view/KeysHandOver.h"

// Lets the user pick the accounts of a report and, beside them, either third parties or
// categories. The caller's lists and options come in through m_record, which must be filled before
// the dialog is shown, and the answer goes out through m_result. TransferDataToWindow fills the
// account controls and builds the one section asked for. The radio, list and tree handlers show
// the matching control and refresh the OK button through ChoiceComplete, and OnOK turns the same
// state into selections. While code changes a tree itself, m_settingTree makes the group handlers
// ignore the events this raises.
wxIMPLEMENT_DYNAMIC_CLASS(ReportParametersDTX, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(ReportParameters, PatternDialog);

// clang-format off
wxBEGIN_EVENT_TABLE(ReportParameters, PatternDialog)
    EVT_RADIOBUTTON(ID_ALL_ACCOUNTS, ReportParameters::OnAccountRadio)
    EVT_RADIOBUTTON(ID_SELECTED_ACCOUNT, ReportParameters::OnAccountRadio)
    EVT_RADIOBUTTON(ID_CONSOLIDATED_ACCOUNTS, ReportParameters::OnAccountRadio)
    EVT_LISTBOX(ID_ACCOUNT_LIST, ReportParameters::OnAccountList)
    EVT_TREE_SEL_CHANGED(ID_ACCOUNT_TREE, ReportParameters::OnAccountTree)
    EVT_BUTTON(ID_ACCOUNT_PLUS, ReportParameters::OnAccountPlus)
    EVT_RADIOBUTTON(ID_ALL_THIRD_PARTIES, ReportParameters::OnThirdPartyRadio)
    EVT_RADIOBUTTON(ID_SELECTED_THIRD_PARTY, ReportParameters::OnThirdPartyRadio)
    EVT_RADIOBUTTON(ID_GROUPED_THIRD_PARTIES, ReportParameters::OnThirdPartyRadio)
    EVT_LISTBOX(ID_THIRD_PARTY_LIST, ReportParameters::OnThirdPartyList)
    EVT_TREE_SEL_CHANGED(ID_THIRD_PARTY_TREE, ReportParameters::OnThirdPartyTree)
    EVT_RADIOBUTTON(ID_ALL_CATEGORIES, ReportParameters::OnCategoryRadio)
    EVT_RADIOBUTTON(ID_SELECTED_CATEGORY, ReportParameters::OnCategoryRadio)
    EVT_RADIOBUTTON(ID_GROUPED_CATEGORIES, ReportParameters::OnCategoryRadio)
    EVT_TREE_SEL_CHANGED(ID_CATEGORY_TREE, ReportParameters::OnCategoryTree)
    EVT_TREE_SEL_CHANGED(ID_CATEGORY_GROUP_TREE, ReportParameters::OnCategoryGroupTree)
    EVT_BUTTON(ID_SECTION_PLUS, ReportParameters::OnSectionPlus)
    EVT_BUTTON(wxID_OK, ReportParameters::OnOK)
    EVT_BUTTON(wxID_CANCEL, PatternDialog::OnCancelEnd)
wxEND_EVENT_TABLE()
// clang-format on

namespace {

// The root is hidden, so the groups or categories look like the top level to the user; the code
// uses the root's id to mean that no group is chosen.
constexpr long kTreeStyle = wxTR_HAS_BUTTONS | wxTR_HIDE_ROOT | wxTR_LINES_AT_ROOT | wxTR_SINGLE;
const wxSize kListSize(300, 200);

// When the picture is not found the button gets an empty bitmap and still works.
wxBitmap PlusPicture()
{
    const char* const* data = FindAccountsPicture("plus.xpm");
    return data ? wxBitmap(data) : wxNullBitmap;
}

} // namespace

ReportParameters::ReportParameters(wxWindow* parent, const wxString& caption, const wxPoint& position, const wxSize& size)
{
    Create(parent, caption, position, size);
}

// The position given is ignored: Relayout centres the dialog each time its content changes.
bool ReportParameters::Create(wxWindow* parent, const wxString& caption, const wxPoint&, const wxSize& size)
{
    if (!CreatePatternDialog(parent, ID_REPORT_PARAMETERS, caption, wxDefaultPosition, size, PatternDialogStyle))
        return false;
    // Set before the controls are created, so that they start with this font; TransferDataToWindow
    // later puts the record's font in its place.
    SetFont(ScreenMetrics::FaceFont("Tahoma", 12));
    CreateControls();
    if (const char* const* icon = FindAccountsPicture("ecb32.xpm"))
        SetIcon(wxIcon(icon));
    FinishCreation();
    return true;
}

// The grid has the accounts in column 0 and the section in column 1: radios in row 0, lists in row
// 1, the plus button in row 2, and the OK and cancel buttons across row 3. The section's two
// sizers stay empty here, because only the record tells which section goes into them.
void ReportParameters::CreateControls()
{
    auto* grid = new wxGridBagSizer(0, 0);
    SetSizer(grid);
    const int flags = wxALIGN_CENTER | wxALL;

    auto* accountRadios = new wxBoxSizer(wxVERTICAL);
    grid->Add(accountRadios, wxGBPosition(0, 0), wxGBSpan(1, 1), flags, 5);
    // This hidden button opens the radio group and holds its mark at the start. None of the three
    // visible buttons is then set, and ChoiceComplete refuses the accounts until the user picks
    // one.
    m_noAccount = new wxRadioButton(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxDefaultSize, wxRB_GROUP);
    m_noAccount->SetValue(true);
    m_noAccount->Hide();
    accountRadios->Add(m_noAccount, 0, wxALL, 5);
    m_allAccounts = new wxRadioButton(this, ID_ALL_ACCOUNTS, _("All accounts"));
    accountRadios->Add(m_allAccounts, 0, wxALL, 5);
    m_selectedAccount = new wxRadioButton(this, ID_SELECTED_ACCOUNT, _("Selected account"));
    accountRadios->Add(m_selectedAccount, 0, wxALL, 5);
    m_consolidatedAccounts = new wxRadioButton(this, ID_CONSOLIDATED_ACCOUNTS, _("Consolidated accounts"));
    accountRadios->Add(m_consolidatedAccounts, 0, wxALL, 5);

    auto* accountLists = new wxBoxSizer(wxHORIZONTAL);
    grid->Add(accountLists, wxGBPosition(1, 0), wxGBSpan(1, 1), flags, 5);
    m_accountList = new wxListBox(this, ID_ACCOUNT_LIST, wxDefaultPosition, kListSize, 0, nullptr, wxLB_SINGLE);
    // The list and the tree share one cell and both start hidden; the radio chosen decides which
    // is shown, and a hidden control takes no room in the sizer.
    m_accountList->Hide();
    accountLists->Add(m_accountList, 0, wxALL, 5);
    m_accountTree = new wxTreeCtrl(this, ID_ACCOUNT_TREE, wxDefaultPosition, kListSize, kTreeStyle);
    LightNothingWhenTakenBack(m_accountTree);
    m_accountTree->Hide();
    accountLists->Add(m_accountTree, 0, wxALL, 5);

    m_accountPlus = new wxBitmapButton(this, ID_ACCOUNT_PLUS, PlusPicture());
    m_accountPlus->Hide();
    grid->Add(m_accountPlus, wxGBPosition(2, 0), wxGBSpan(1, 1), flags, 5);

    m_sectionRadios = new wxBoxSizer(wxVERTICAL);
    grid->Add(m_sectionRadios, wxGBPosition(0, 1), wxGBSpan(1, 1), flags, 5);
    m_sectionLists = new wxBoxSizer(wxHORIZONTAL);
    grid->Add(m_sectionLists, wxGBPosition(1, 1), wxGBSpan(1, 1), flags, 5);
    m_sectionPlus = new wxBitmapButton(this, ID_SECTION_PLUS, PlusPicture());
    m_sectionPlus->Hide();
    grid->Add(m_sectionPlus, wxGBPosition(2, 1), wxGBSpan(1, 1), flags, 5);

    auto* buttons = new wxStdDialogButtonSizer;
    grid->Add(buttons, wxGBPosition(3, 0), wxGBSpan(1, 2), flags, 5);
    m_okButton = new wxButton(this, wxID_OK, _("&OK"));
    // Nothing is chosen yet; UpdateOkButton enables the button once the choice is complete.
    m_okButton->Disable();
    buttons->AddButton(m_okButton);
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("Abandon")));
    buttons->Realize();
}

// Needs m_record.thirdParties to be non-null, which TransferDataToWindow tests before the call.
// The controls go into the sizers CreateControls left empty.
void ReportParameters::CreateThirdPartySection()
{
    // wxRB_GROUP starts a second group here; without it these buttons would join the account
    // radios, and choosing a third party would clear the account choice.
    m_allThirdParties = new wxRadioButton(this, ID_ALL_THIRD_PARTIES, _("All third parties"), wxDefaultPosition,
                                          wxDefaultSize, wxRB_GROUP);
    // Unlike the accounts, the section starts on a valid choice, so the user may leave it
    // untouched.
    m_allThirdParties->SetValue(true);
    m_selectedThirdParty = new wxRadioButton(this, ID_SELECTED_THIRD_PARTY, _("Selected third party"));
    m_groupedThirdParties = new wxRadioButton(this, ID_GROUPED_THIRD_PARTIES, _("Grouped third parties"));
    for (wxRadioButton* radio : {m_allThirdParties, m_selectedThirdParty, m_groupedThirdParties})
        m_sectionRadios->Add(radio, 0, wxALL, 5);
    m_thirdPartyList = new wxListBox(this, ID_THIRD_PARTY_LIST, wxDefaultPosition, kListSize, 0, nullptr, wxLB_SINGLE);
    m_thirdPartyTree = new wxTreeCtrl(this, ID_THIRD_PARTY_TREE, wxDefaultPosition, kListSize, kTreeStyle);
    LightNothingWhenTakenBack(m_thirdPartyTree);
    m_thirdPartyList->Hide();
    m_thirdPartyTree->Hide();
    m_sectionLists->Add(m_thirdPartyList, 0, wxALL, 5);
    m_sectionLists->Add(m_thirdPartyTree, 0, wxALL, 5);
    // A tree draws its items in the font it was given itself, not the one it inherits.
    for (wxWindow* window : std::initializer_list<wxWindow*>{m_allThirdParties, m_selectedThirdParty,
                                                              m_groupedThirdParties, m_thirdPartyList, m_thirdPartyTree})
        window->SetFont(m_record.font);
    m_thirdPartyList->Set(*m_record.thirdParties);
    // Selection events raised during the filling must not reach ChooseGroup, which could answer
    // them with a message.
    m_settingTree = true;
    m_thirdPartyRoot = FillCategoryTree(m_thirdPartyTree, wxEmptyString, m_record.thirdPartyGroups);
    m_settingTree = false;
    // The root stands for no group: GroupHasMembers refuses it because it has no parent.
    m_thirdPartyGroup = m_thirdPartyRoot;
}

// Two trees serve this section: one to pick a single category or sub-category, the other to pick a
// group. Each keeps its own root, since the level of an item is told by comparing its parent with
// that root.
void ReportParameters::CreateCategorySection()
{
    m_allCategories = new wxRadioButton(this, ID_ALL_CATEGORIES, _("All categories"), wxDefaultPosition, wxDefaultSize,
                                        wxRB_GROUP);
    m_allCategories->SetValue(true);
    m_selectedCategory = new wxRadioButton(this, ID_SELECTED_CATEGORY, _("Selected category"));
    m_groupedCategories = new wxRadioButton(this, ID_GROUPED_CATEGORIES, _("Grouped categories"));
    for (wxRadioButton* radio : {m_allCategories, m_selectedCategory, m_groupedCategories})
        m_sectionRadios->Add(radio, 0, wxALL, 5);
    m_categoryTree = new wxTreeCtrl(this, ID_CATEGORY_TREE, wxDefaultPosition, kListSize, kTreeStyle);
    m_categoryGroupTree = new wxTreeCtrl(this, ID_CATEGORY_GROUP_TREE, wxDefaultPosition, kListSize, kTreeStyle);
    m_categoryTree->Hide();
    m_categoryGroupTree->Hide();
    for (wxTreeCtrl* tree : {m_categoryTree, m_categoryGroupTree})
        LightNothingWhenTakenBack(tree);
    m_sectionLists->Add(m_categoryTree, 0, wxALL, 5);
    m_sectionLists->Add(m_categoryGroupTree, 0, wxALL, 5);
    for (wxWindow* window : std::initializer_list<wxWindow*>{m_allCategories, m_selectedCategory, m_groupedCategories,
                                                              m_categoryTree, m_categoryGroupTree})
        window->SetFont(m_record.font);
    m_settingTree = true;
    m_categoryRoot = FillCategoryTree(m_categoryTree, wxEmptyString, m_record.categories);
    m_categoryGroupRoot = FillCategoryTree(m_categoryGroupTree, wxEmptyString, m_record.categoryGroups);
    m_settingTree = false;
    m_categoryGroup = m_categoryGroupRoot;
}

// Builds what depends on the record. It may run again: the account list is cleared first, and a
// section is created only if there is none yet, so its controls are not added twice.
bool ReportParameters::TransferDataToWindow()
{
    // On the first run the section does not exist yet, which is why the functions that create it
    // set the font on their own controls.
    SetFontRecursively(this, m_record.font);
    if (!m_record.title.empty())
        SetTitle(m_record.title);
    m_accountList->Clear();
    if (m_record.accounts)
        m_accountList->Set(*m_record.accounts);
    m_settingTree = true;
    m_accountRoot = FillCategoryTree(m_accountTree, wxEmptyString, m_record.accountGroups);
    m_settingTree = false;
    m_accountGroup = m_accountRoot;
    // With a single account, picking one or grouping several would add nothing to "All accounts",
    // so the other two radios are disabled.
    if (m_record.accounts && m_record.accounts->size() == 1) {
        m_selectedAccount->Disable();
        m_consolidatedAccounts->Disable();
    }

    // With neither section wanted, the dialog is a plain account chooser: the radios disappear,
    // "Selected account" is set for the user and the list is read from the base instead of the
    // record.
    if (m_record.withCategories || m_record.withThirdParties) {
        for (wxRadioButton* radio : {m_allAccounts, m_selectedAccount, m_consolidatedAccounts})
            radio->Show();
    } else {
        for (wxRadioButton* radio : {m_allAccounts, m_selectedAccount, m_consolidatedAccounts})
            radio->Hide();
        // SetValue raises no event, so OnAccountRadio does not run; the list therefore has to be
        // shown explicitly below.
        m_selectedAccount->SetValue(true);
        m_accountList->Clear();
        if (Base()) {
            // If the read fails the list stays empty after the message, no account can be
            // selected, and OK remains disabled.
            try {
                m_accountList->Set(ReadChooserAccounts(*Base(), m_record.listCheckingAccounts).accounts);
            } catch (const wxSQLite3Exception& e) {
                ShowBaseFailure(wxString(), e, this);
            }
        }
        m_accountList->Show();
    }

    // The third parties come first when both sections are asked for. If the list needed is null no
    // section is built, and the accounts alone then decide whether the choice is complete.
    if (m_record.withThirdParties && m_record.thirdParties) {
        if (!ThirdPartySection())
            CreateThirdPartySection();
    } else if (m_record.withCategories && m_record.categories) {
        if (!CategorySection())
            CreateCategorySection();
    }
    UpdateOkButton();
    Relayout();
    return true;
}

// When the accounts to offer are those with a budget, the base is asked first whether there is a
// budget at all. If there is none, or the read fails, the user gets a message and the caller gets
// wxID_CANCEL, just as if the dialog had been abandoned.
int ReportParameters::ShowModal()
{
    if (m_record.accountsOnly && !m_record.listCheckingAccounts && Base()) {
        bool found = false;
        try {
            found = ReadChooserAccounts(*Base(), false).budgetFound;
        } catch (const wxSQLite3Exception& e) {
            // The dialog is not on screen at this point, so the message belongs to its parent.
            ShowBaseFailure(wxString(), e, GetParent());
            return wxID_CANCEL;
        }
        if (!found) {
            ShowMessage(_("No budgets defined. Use Management/Budget menu to define"), GetParent());
            return wxID_CANCEL;
        }
    }
    return PatternDialog::ShowModal();
}

// Must run after each change of what is shown. The minimum size is worked out again from the
// visible controls before Fit applies it, and centring comes last because it depends on the new
// size.
void ReportParameters::Relayout()
{
    Layout();
    GetSizer()->SetSizeHints(this);
    Fit();
    Refresh();
    Centre(wxBOTH);
}

void ReportParameters::OnAccountRadio(wxCommandEvent&)
{
    const bool selected = m_selectedAccount->GetValue();
    const bool grouped = m_consolidatedAccounts->GetValue();
    m_accountList->Show(selected);
    m_accountTree->Show(grouped);
    m_accountPlus->Show(grouped);
    // Coming back to the grouped accounts drops the former group, so OK stays disabled until one
    // is picked again. The selection in the plain list is not cleared and counts again when its
    // radio is chosen.
    if (grouped) {
        m_settingTree = true;
        m_accountTree->Unselect();
        m_settingTree = false;
        m_accountGroup = m_accountRoot;
    }
    UpdateOkButton();
    Relayout();
}

void ReportParameters::OnAccountList(wxCommandEvent&)
{
    m_settingTree = true;
    m_accountTree->Unselect();
    m_settingTree = false;
    m_accountGroup = m_accountRoot;
    UpdateOkButton();
}

// Accepts only an item directly under the root, as that is a group; anything deeper is a member.
// With a group "House" holding "Rent", a click on "House" stores it in chosen, while a click on
// "Rent" shows the refusal, clears the selection and puts chosen back to the root. As chosen
// refers to the dialog's own field for that tree, ChoiceComplete sees the change at once.
void ReportParameters::ChooseGroup(wxTreeCtrl* tree, const wxTreeItemId& root, wxTreeItemId& chosen,
                                   const wxTreeItemId& item, const wxString& refusal)
{
    // An event without a valid item leaves the former choice as it is.
    if (!item.IsOk())
        return;
    if (tree->GetItemParent(item) == root) {
        chosen = item;
    } else {
        chosen = root;
        ShowMessage(refusal, this);
        // Unselect can raise another selection event; the flag keeps it from coming back into this
        // function.
        m_settingTree = true;
        tree->Unselect();
        m_settingTree = false;
    }
    UpdateOkButton();
}

void ReportParameters::OnAccountTree(wxTreeEvent& event)
{
    if (!m_settingTree)
        ChooseGroup(m_accountTree, m_accountRoot, m_accountGroup, event.GetItem(), _("Please select the group name"));
}

// The group chosen earlier is kept when the user moves to another radio, so returning to the
// grouped third parties can enable OK without a new click. OnAccountRadio does otherwise.
void ReportParameters::OnThirdPartyRadio(wxCommandEvent&)
{
    const bool grouped = m_groupedThirdParties->GetValue();
    m_thirdPartyList->Show(m_selectedThirdParty->GetValue());
    m_thirdPartyTree->Show(grouped);
    m_sectionPlus->Show(grouped);
    UpdateOkButton();
    Relayout();
}

void ReportParameters::OnThirdPartyList(wxCommandEvent&)
{
    UpdateOkButton();
}

void ReportParameters::OnThirdPartyTree(wxTreeEvent& event)
{
    if (!m_settingTree)
        ChooseGroup(m_thirdPartyTree, m_thirdPartyRoot, m_thirdPartyGroup, event.GetItem(),
                    _("Select top group item, not a child item"));
}

void ReportParameters::OnCategoryRadio(wxCommandEvent&)
{
    const bool selected = m_selectedCategory->GetValue();
    const bool grouped = m_groupedCategories->GetValue();
    m_categoryTree->Show(selected);
    // The single category has to be picked afresh each time this radio is chosen, whereas the
    // group chosen in the other tree is kept.
    if (selected) {
        m_settingTree = true;
        m_categoryTree->Unselect();
        m_settingTree = false;
    }
    m_categoryGroupTree->Show(grouped);
    m_sectionPlus->Show(grouped);
    UpdateOkButton();
    Relayout();
}

// Both levels of this tree are valid answers, so nothing is refused or stored here; ChoiceComplete
// and OnOK read the selection from the tree itself.
void ReportParameters::OnCategoryTree(wxTreeEvent&)
{
    UpdateOkButton();
}

void ReportParameters::OnCategoryGroupTree(wxTreeEvent& event)
{
    if (!m_settingTree)
        ChooseGroup(m_categoryGroupTree, m_categoryGroupRoot, m_categoryGroup, event.GetItem(),
                    _("Select top group item, not a child item"));
}

// True when chosen is a real group for which SelectGroup finds a selection in rows. An invalid id,
// the root and null rows all give false. OnOK relies on this test when it dereferences the result
// of the same SelectGroup call.
bool ReportParameters::GroupHasMembers(const wxTreeItemId& chosen, wxTreeCtrl* tree, const wxArrayString* rows,
                                       GroupKind kind) const
{
    if (!chosen.IsOk() || !tree->GetItemParent(chosen).IsOk() || !rows)
        return false;
    return SelectGroup(*rows, tree->GetItemText(chosen), kind).has_value();
}

// The accounts and the section must both be settled. The accounts are not while the hidden radio
// holds the mark; a dialog without a section needs the accounts only. For example, "Selected
// account" with no line selected gives false even if "All categories" is set.
bool ReportParameters::ChoiceComplete() const
{
    bool accounts = m_allAccounts->GetValue() ||
                    (m_selectedAccount->GetValue() && m_accountList->GetSelection() != wxNOT_FOUND) ||
                    (m_consolidatedAccounts->GetValue() &&
                     GroupHasMembers(m_accountGroup, m_accountTree, GroupRows(GroupKind::Accounts), GroupKind::Accounts));
    bool section = true;
    if (ThirdPartySection())
        section = m_allThirdParties->GetValue() ||
                  (m_selectedThirdParty->GetValue() && m_thirdPartyList->GetSelection() != wxNOT_FOUND) ||
                  (m_groupedThirdParties->GetValue() && GroupHasMembers(m_thirdPartyGroup, m_thirdPartyTree,
                                                                        GroupRows(GroupKind::ThirdParties),
                                                                        GroupKind::ThirdParties));
    else if (CategorySection()) {
        // A valid id is not proof of a choice: the hidden root and an item that is not marked as
        // selected are both turned down.
        const wxTreeItemId item = m_categoryTree->GetSelection();
        section = m_allCategories->GetValue() ||
                  (m_selectedCategory->GetValue() && item.IsOk() && item != m_categoryRoot &&
                   m_categoryTree->IsSelected(item)) ||
                  (m_groupedCategories->GetValue() && GroupHasMembers(m_categoryGroup, m_categoryGroupTree,
                                                                      GroupRows(GroupKind::Categories), GroupKind::Categories));
    }
    return accounts && section;
}

void ReportParameters::UpdateOkButton()
{
    m_okButton->Enable(ChoiceComplete());
}

// Gives the dialog's own copy once EditGroups has made one, otherwise the record's rows, which may
// be null. Reading through here lets a group created a moment ago be checked and returned. The
// indexes 0, 1 and 2 must match the slots in EditGroups.
const wxArrayString* ReportParameters::GroupRows(GroupKind kind) const
{
    switch (kind) {
    case GroupKind::Accounts:
        return m_groupsCopied[0] ? &m_editedGroups[0] : m_record.accountGroups;
    case GroupKind::ThirdParties:
        return m_groupsCopied[1] ? &m_editedGroups[1] : m_record.thirdPartyGroups;
    default:
        return m_groupsCopied[2] ? &m_editedGroups[2] : m_record.categoryGroups;
    }
}

// Runs the groups editor for one kind, then rebuilds that kind's tree from the rows it returns.
// The record's own rows are left unchanged, as the editing is done on a copy in m_editedGroups.
void ReportParameters::EditGroups(GroupKind kind)
{
    CompositesDTX editor;
    editor.currencies = m_record.currencies;
    editor.font = m_record.font;
    editor.groupKindLabels = m_record.groupKindLabels;
    editor.kind = kind;
    // These point at the fields of the kind being edited, so that the code after the switch can
    // refill the right tree and renew its root and its chosen group.
    wxTreeCtrl* tree = nullptr;
    wxTreeItemId* root = nullptr;
    wxTreeItemId* chosen = nullptr;
    size_t slot = 0;
    switch (kind) {
    case GroupKind::Accounts:
        editor.candidatesLabel = _("Accounts");
        editor.candidates = m_record.accounts;
        editor.groupLabel = editor.kindLabel = _("Grouped accounts");
        slot = 0;
        editor.namePrompt = _("Group name");
        tree = m_accountTree, root = &m_accountRoot, chosen = &m_accountGroup;
        break;
    case GroupKind::ThirdParties:
        editor.candidatesLabel = _("Third parties");
        editor.candidates = m_record.thirdParties;
        editor.groupLabel = editor.kindLabel = _("Grouped third parties");
        slot = 1;
        editor.namePrompt = _("Group name");
        tree = m_thirdPartyTree, root = &m_thirdPartyRoot, chosen = &m_thirdPartyGroup;
        break;
    default:
        editor.candidatesLabel = _("Categories");
        editor.candidates = m_record.categories;
        editor.groupLabel = editor.kindLabel = _("Grouped categories");
        slot = 2;
        tree = m_categoryGroupTree, root = &m_categoryGroupRoot, chosen = &m_categoryGroup;
        break;
    }
    // The editor changes the dialog's own copy; the base holds its changes for the books to read again.
    if (!m_groupsCopied[slot]) {
        // The rows are fetched before the flag is set; the other way round, GroupRows would return
        // the still empty copy and the record's groups would be lost. Later edits skip this step
        // and go on from the rows already changed.
        const wxArrayString* rows = GroupRows(kind);
        m_editedGroups[slot] = rows ? *rows : wxArrayString();
        m_groupsCopied[slot] = true;
    }
    editor.groupRows = &m_editedGroups[slot];
    // Tells the caller that the editor was asked for, not that a row really changed.
    m_result.groupsEdited = true;
    if (m_record.windows && m_books != nullptr)
        m_editedGroups[slot] = m_record.windows->EditGroups(this, *m_books, _("Composites"), editor).groupRows;
    // The editor may have changed the list; the former choice may no longer exist.
    m_settingTree = true;
    *root = FillCategoryTree(tree, wxEmptyString, &m_editedGroups[slot]);
    tree->Unselect();
    m_settingTree = false;
    *chosen = *root;
    // The plus button shows only while the grouped radio is set, so with the choice back at the
    // root OK is now disabled until a group is picked.
    UpdateOkButton();
    Relayout();
}

void ReportParameters::OnAccountPlus(wxCommandEvent&)
{
    EditGroups(GroupKind::Accounts);
}

// One button serves both sections, which works because at most one of them is ever created.
void ReportParameters::OnSectionPlus(wxCommandEvent&)
{
    EditGroups(ThirdPartySection() ? GroupKind::ThirdParties : GroupKind::Categories);
}

void ReportParameters::OnOK(wxCommandEvent&)
{
    // Tested again because the code below dereferences the result of SelectGroup without a check,
    // and that is valid only for a complete choice.
    if (!ChoiceComplete()) {
        UpdateOkButton();
        return;
    }
    DisableKeepingKeys(m_okButton);
    // The name is left empty unless consolidated accounts are chosen, so a name from an earlier
    // answer cannot remain.
    m_result.groupName.clear();
    if (m_allAccounts->GetValue()) {
        m_result.accountsChoice = SelectAll();
    } else if (m_selectedAccount->GetValue()) {
        m_result.accountsChoice = SelectOne(m_accountList->GetStringSelection());
    } else {
        const wxString group = m_accountTree->GetItemText(m_accountGroup);
        m_result.groupName = group;
        m_result.accountsChoice = *SelectGroup(*GroupRows(GroupKind::Accounts), group, GroupKind::Accounts);
    }
    // A choice is written only for the section that exists; the other field of the result is not
    // touched.
    if (ThirdPartySection() && m_record.withThirdParties) {
        if (m_allThirdParties->GetValue())
            m_result.tiersChoice = SelectAll();
        else if (m_selectedThirdParty->GetValue())
            m_result.tiersChoice = SelectOne(m_thirdPartyList->GetStringSelection());
        else
            m_result.tiersChoice = *SelectGroup(*GroupRows(GroupKind::ThirdParties),
                                                m_thirdPartyTree->GetItemText(m_thirdPartyGroup), GroupKind::ThirdParties);
    }
    if (CategorySection() && m_record.withCategories) {
        if (m_allCategories->GetValue()) {
            m_result.categoriesChoice = SelectAll();
        } else if (m_selectedCategory->GetValue()) {
            // The item's level decides the call. "Food" directly under the root gives
            // SelectCategory("Food"); "Bread" below it gives SelectCategory("Food", "Bread"), with
            // the parent's name first.
            const wxTreeItemId item = m_categoryTree->GetSelection();
            const wxTreeItemId parent = m_categoryTree->GetItemParent(item);
            m_result.categoriesChoice = parent == m_categoryRoot
                                            ? SelectCategory(m_categoryTree->GetItemText(item))
                                            : SelectCategory(m_categoryTree->GetItemText(parent),
                                                             m_categoryTree->GetItemText(item));
        } else {
            m_result.categoriesChoice =
                *SelectGroup(*GroupRows(GroupKind::Categories), m_categoryGroupTree->GetItemText(m_categoryGroup),
                             GroupKind::Categories);
        }
    }
    // Comes last, so that m_result is complete by the time the caller gets wxID_OK.
    EndModal(wxID_OK);
}
