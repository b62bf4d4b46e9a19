// The categories editor: its controls and button rules; the writes are the category_edit operations.
#include "refdata/Categories.h"

#include <wx/button.h>
#include <wx/gbsizer.h>
#include <wx/icon.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/wxsqlite3.h>

#include "view/AccountsPictures.h"
#include "view/LabelSizing.h"
#include "view/MessageBoxes.h"
#include "view/ScreenMetrics.h"
#include "view/TreeSizing.h"
#include "view/WorkAreaFit.h"
#include "view/CategoryTree.h"
#include "refdata/SelectCategory.h"
#include "refdata/category_edit.h"
#include "view/category_tree.h"
#include "view/KeysHandOver.h"


wxIMPLEMENT_DYNAMIC_CLASS(Categories, PatternDialog);

// Finished has its own handler because the record needs its last values before the dialog ends.
// The tree's double click is missing from this table because it is bound in CreateControls.
wxBEGIN_EVENT_TABLE(Categories, PatternDialog)
    EVT_TREE_SEL_CHANGED(Categories::ID_TREE, Categories::OnSelectionChanged)
    EVT_TREE_ITEM_RIGHT_CLICK(Categories::ID_TREE, Categories::OnItemRightClick)
    EVT_TEXT(Categories::ID_NEW_ITEM, Categories::OnNewItemText)
    EVT_BUTTON(Categories::ID_ADD, Categories::OnAdd)
    EVT_BUTTON(Categories::ID_RENAME, Categories::OnRename)
    EVT_BUTTON(Categories::ID_MOVE, Categories::OnMove)
    EVT_BUTTON(Categories::ID_DELETE, Categories::OnDelete)
    EVT_BUTTON(wxID_OK, Categories::OnFinished)
    EVT_BUTTON(wxID_CANCEL, PatternDialog::OnCancelEnd)
wxEND_EVENT_TABLE()

namespace {

// Looked up at each call, so the text follows the language in use when the failure is shown.
wxString FailedText()
{
    return wxGetTranslation("Operation failed. Nothing was changed");
}

} // namespace

Categories::Categories(wxWindow* parent, const wxString& title)
{
    Create(parent, title);
}

// Builds the window and its controls only. Lists, bases and font are first used in
// TransferDataToWindow, so the record may be set after construction.
bool Categories::Create(wxWindow* parent, const wxString& title)
{
    if (!CreatePatternDialog(parent, ID_CATEGORIES, title, wxDefaultPosition, wxDefaultSize, PatternDialogStyle))
        return false;
    CreateControls();
    if (const char* const* icon = FindAccountsPicture("ecb32.xpm"))
        SetIcon(wxIcon(icon));
    // Return adds the typed name: Add is the default button, Finished is clicked.
    SetAffirmativeId(ID_ADD);
    FinishCreation();
    return true;
}

// The edit buttons start disabled, as nothing is typed or selected yet; UpdateButtons and
// OnSelectionChanged enable them later.
void Categories::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);

    auto* treeGrid = new wxGridBagSizer(0, 0);
    column->Add(treeGrid, 1, wxEXPAND | wxALL, 5);
    m_tree = new wxTreeCtrl(this, ID_TREE, wxDefaultPosition, wxSize(300, 200), wxTR_HAS_BUTTONS | wxTR_SINGLE);
    treeGrid->Add(m_tree, wxGBPosition(0, 0), wxGBSpan(1, 1), wxEXPAND | wxALL, 5);
    // The tree's cell is the one that grows, so when the window is enlarged the tree takes the
    // extra room and the entry fields keep their size.
    treeGrid->AddGrowableCol(0);
    treeGrid->AddGrowableRow(0);

    auto* grid = new wxGridBagSizer(0, 0);
    column->Add(grid, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_instruction = new wxStaticText(this, wxID_STATIC, _("To modify an element\nSelect it then Double-click it"),
                                     wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
    m_instruction->SetName("instruction");
    grid->Add(m_instruction, wxGBPosition(0, 0), wxGBSpan(1, 4), wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_attachmentLabel = new wxStaticText(this, wxID_STATIC, _("Attachment: "));
    m_attachmentLabel->SetName("attachment");
    m_attachmentLabel->SetFont(ScreenMetrics::FaceFont("Tahoma", 8, wxFONTWEIGHT_BOLD));
    grid->Add(m_attachmentLabel, wxGBPosition(1, 0), wxGBSpan(1, 4), wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_originalLabel = new wxStaticText(this, wxID_STATIC, _("Original item"));
    grid->Add(m_originalLabel, wxGBPosition(2, 0), wxGBSpan(1, 1), wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_originalText = new wxTextCtrl(this, ID_ORIGINAL_ITEM, wxEmptyString, wxDefaultPosition, wxSize(200, -1));
    grid->Add(m_originalText, wxGBPosition(2, 1), wxGBSpan(1, 3), wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_newLabel = new wxStaticText(this, wxID_STATIC, _("New item"));
    grid->Add(m_newLabel, wxGBPosition(3, 0), wxGBSpan(1, 1), wxALIGN_RIGHT | wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_newItemText = new wxTextCtrl(this, ID_NEW_ITEM, wxEmptyString, wxDefaultPosition, wxSize(200, -1));
    grid->Add(m_newItemText, wxGBPosition(3, 1), wxGBSpan(1, 3), wxALIGN_CENTER_VERTICAL | wxALL, 5);
    m_addButton = new wxButton(this, ID_ADD, _("Add"));
    m_addButton->SetDefault();
    m_addButton->Enable(false);
    grid->Add(m_addButton, wxGBPosition(4, 0), wxGBSpan(1, 4), wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    // The three buttons sit in one sizer across all four columns, so they are centred together
    // whatever widths the labels and fields give those columns.
    auto* row = new wxBoxSizer(wxHORIZONTAL);
    grid->Add(row, wxGBPosition(5, 0), wxGBSpan(1, 4), wxALIGN_CENTER_HORIZONTAL | wxALL, 0);
    m_renameButton = new wxButton(this, ID_RENAME, _("Rename"));
    m_renameButton->Enable(false);
    row->Add(m_renameButton, 0, wxALL, 5);
    m_moveButton = new wxButton(this, ID_MOVE, _("Move"));
    m_moveButton->SetToolTip(_("Attach to another category"));
    m_moveButton->Enable(false);
    row->Add(m_moveButton, 0, wxALL, 5);
    m_deleteButton = new wxButton(this, ID_DELETE, _("Delete"));
    m_deleteButton->Enable(false);
    row->Add(m_deleteButton, 0, wxALL, 5);

    auto* buttons = new wxStdDialogButtonSizer;
    m_finishedButton = new wxButton(this, wxID_OK, _("Finished"));
    buttons->AddButton(m_finishedButton);
    m_abandonButton = new wxButton(this, wxID_CANCEL, _("Abandon"));
    buttons->AddButton(m_abandonButton);
    buttons->Realize();
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    // Mouse events do not travel from a control up to its dialog as command events do, so the
    // handler is bound to the tree itself.
    m_tree->Bind(wxEVT_LEFT_DCLICK, &Categories::OnTreeDoubleClick, this);
}

// Starts each showing from the record: font, bases, a sorted copy of the names, the tree, then the
// sizes. Measuring comes last because it depends on the font and on the items in the tree.
bool Categories::TransferDataToWindow()
{
    if (m_record.font.IsOk())
        SetFontRecursively(this, m_record.font);
    // Taken from the record's font, or the dialog's own if there is none. A 10-point font gives 12
    // points for the instruction and the attachment line.
    m_largerFont = (m_record.font.IsOk() ? m_record.font : GetFont()).Scaled(1.2f);
    m_instruction->SetFont(m_largerFont);
    // Without a host both bases are null, and the handlers that write then return at once.
    m_annualBase = m_books != nullptr ? m_books->AnnualBase() : nullptr;
    m_generalBase = m_books != nullptr ? m_books->GeneralBase() : nullptr;
    // The editor works on its own copy of the list it was given, and hands it back.
    m_record.keptCategories.reset();
    // A record without a list leaves the copy empty after the reset above, so names from an
    // earlier showing cannot remain.
    if (m_record.categories)
        m_record.keptCategories = *m_record.categories;
    if (Kept() && !Kept()->empty())
        SortCategoryNames(*Kept());
    m_capitalised = false;
    m_renameArmed = false;
    m_root = FillCategoryTree(m_tree, _("Categories"), Kept());
    // m_root has to be set before this call, because a selection event it raises runs
    // OnSelectionChanged, which compares the selected item with m_root.
    m_tree->SelectItem(m_root, true);
    m_newLabel->Show();
    m_newItemText->Show();
    m_newItemText->Enable(true);
    m_selected = m_root;
    m_attachmentLabel->SetLabel(_("Attachment: ") + m_tree->GetItemText(m_root));
    // A picker can choose and add categories but not rename, move or delete them.
    if (m_record.pickMode) {
        m_instruction->Enable(false);
        HidePickerControls();
    }
    // The labels took the record's font after they were made: their room follows it.
    FitLabelsToFont(this);
    FitTree();
    // The window takes its size from the tree's new minimum, so FitTree comes first. Only then can
    // the window be checked against the work area.
    Fit();
    Layout();
    KeepWithinWorkArea(this);
    m_record.transactionsChanged = false;
    m_modified = false;
    return wxDialog::TransferDataToWindow();
}

// Hides the controls that a picker does not offer. The tree, the attachment line, the new-item
// field and Add stay. Repeated calls do no harm, as a hidden control just stays hidden.
void Categories::HidePickerControls()
{
    m_instruction->Hide();
    m_originalLabel->Hide();
    m_originalText->Hide();
    m_renameButton->Hide();
    m_moveButton->Hide();
    m_deleteButton->Hide();
    Layout();
}

// Gives the name of the main category that the selection belongs to: "Food" both for the main
// category "Food" and for a "Bread" beneath it, and an empty string for the root.
wxString Categories::SelectedParentLabel() const
{
    return m_parent.IsOk() ? m_tree->GetItemText(m_parent) : wxString();
}

// Keeps m_selected, m_parent and m_selectedName in step with the tree. There are three cases: the
// root, a main category directly below it, and a sub-category. The other handlers rely on
// m_selected, so this must also run after the tree is rebuilt.
void Categories::OnSelectionChanged(wxTreeEvent&)
{
    if (m_record.pickMode)
        HidePickerControls();
    m_attachmentLabel->SetFont(m_largerFont);
    wxString label = _("Attachment: ");
    m_selected = m_tree->GetSelection();
    // No selection counts as the root, where a typed name becomes a main category. m_parent is
    // then an invalid id, which SelectedParentLabel turns into an empty string.
    if (!m_selected.IsOk() || m_selected == m_root) {
        m_selected = m_root;
        m_parent = wxTreeItemId();
        m_selectedName.clear();
        if (m_root.IsOk())
            label += m_tree->GetItemText(m_root);
        // A picker that visited a sub-category may add a main category again; Move needs a sub-category.
        m_newItemText->Enable(true);
        m_moveButton->Enable(false);
    } else if (m_tree->GetItemParent(m_selected) == m_root) {
        // A main category is its own m_parent, since new items are attached to it.
        m_parent = m_selected;
        m_selectedName = m_tree->GetItemText(m_selected);
        label += m_selectedName;
        m_newItemText->Enable(true);
        m_moveButton->Enable(false);
    } else {
        // The full name joins both levels, while the attachment line names the main category
        // alone.
        m_parent = m_tree->GetItemParent(m_selected);
        m_selectedName = JoinCategoryName(m_tree->GetItemText(m_parent), m_tree->GetItemText(m_selected));
        label += m_tree->GetItemText(m_parent);
        // Nothing can be added below a sub-category, so a picker has no use for the field here.
        // The editor keeps it enabled, because Rename takes the new name from it.
        if (m_record.pickMode)
            m_newItemText->Enable(false);
        m_moveButton->Enable(!m_record.pickMode);
    }
    // Text typed for the previous selection is dropped with it.
    m_newItemText->Clear();
    m_attachmentLabel->SetLabel(label);
    // OnNewItemText returns early for an empty field and then touches only Add, so Rename and
    // Delete get their states from this call.
    UpdateButtons();
    // A longer attachment or tree widens the window rather than being cut; a shorter one never
    // shrinks it under the pointer.
    FitLabelsToFont(this);
    GrowToFit(this);
    Layout();
    KeepWithinWorkArea(this);
}

void Categories::OnItemRightClick(wxTreeEvent&)
{
    const wxTreeItemId item = m_tree->GetSelection();
    if (item.IsOk())
        m_originalText->SetValue(m_tree->GetItemText(item));
}

// Arms a rename: the current name is shown in the original field and locked there. The buttons are
// not updated here; they follow m_renameArmed when the new name is typed and OnNewItemText calls
// UpdateButtons.
void Categories::OnTreeDoubleClick(wxMouseEvent& event)
{
    // Lets the tree carry on with its own handling of the double click.
    event.Skip();
    if (m_record.pickMode)
        return;
    const wxTreeItemId item = m_tree->GetSelection();
    if (!item.IsOk())
        return;
    m_originalText->SetValue(m_tree->GetItemText(item));
    m_originalText->Enable(false);
    m_renameArmed = true;
}

void Categories::OnNewItemText(wxCommandEvent&)
{
    const wxString text = m_newItemText->GetValue();
    if (text.empty()) {
        m_capitalised = false;
        m_addButton->Enable(false);
        return;
    }
    // "b" becomes "B", once per entry. The flag stays set until the field is emptied, so a single
    // letter left over after deleting the front of a longer name is not changed. ChangeValue
    // raises no text event, so the handler is not entered again.
    if (text.length() == 1 && !m_capitalised) {
        m_capitalised = true;
        m_newItemText->ChangeValue(text.Upper());
        m_newItemText->SetInsertionPointEnd();
    }
    UpdateButtons();
}

// Reduces the state to four facts (text typed, kind of item selected, rename armed, pick mode) and
// lets CategoryButtonStates decide. Move is not among the results: OnSelectionChanged sets it, as
// it depends on the selection and the mode alone.
void Categories::UpdateButtons()
{
    CategorySelection selection = CategorySelection::Root;
    // The level is read from the tree: a child of the root is a main category, and anything deeper
    // is a sub-category.
    if (m_selected.IsOk() && m_selected != m_root)
        selection = m_tree->GetItemParent(m_selected) == m_root ? CategorySelection::Main : CategorySelection::Sub;
    // Blanks alone do not count as a typed name.
    const bool typed = !m_newItemText->GetValue().Strip(wxString::both).empty();
    const CategoryButtons buttons = CategoryButtonStates(typed, selection, m_renameArmed, m_record.pickMode);
    m_addButton->Enable(buttons.add);
    m_renameButton->Enable(buttons.rename);
    m_deleteButton->Enable(buttons.remove);
    if (m_record.pickMode)
        HidePickerControls();
}

// Finds the item of a stored name by splitting it into main and sub parts and walking the two
// levels. An empty or unknown name gives the root, not an invalid id, so a caller that needs a
// real match must compare the result with m_root.
wxTreeItemId Categories::FindCategoryItem(const wxString& fullName) const
{
    if (fullName.empty() || !m_root.IsOk())
        return m_root;
    const CategoryNameParts parts = SplitCategoryName(fullName);
    wxTreeItemIdValue cookie;
    for (wxTreeItemId main = m_tree->GetFirstChild(m_root, cookie); main.IsOk();
         main = m_tree->GetNextChild(m_root, cookie)) {
        if (m_tree->GetItemText(main) != parts.main)
            continue;
        if (!parts.isSub)
            return main;
        // The inner walk has its own cookie, so it does not disturb the position of the outer one.
        wxTreeItemIdValue subCookie;
        for (wxTreeItemId sub = m_tree->GetFirstChild(main, subCookie); sub.IsOk();
             sub = m_tree->GetNextChild(main, subCookie))
            if (m_tree->GetItemText(sub) == parts.sub)
                return sub;
    }
    return m_root;
}

void Categories::FitTree()
{
    // Past the screen's width the tree gets what is left and scrolls sideways.
    const int widest = WidestWithinWorkArea(m_tree);
    const wxSize fitted = m_tree->GetMinSize();
    // Only the width is limited: with 900 as the widest, a minimum of 1200 by 300 becomes 900 by
    // 300.
    if (fitted.x > widest)
        m_tree->SetMinSize(wxSize(widest, fitted.y));
    FitTreeToItems(m_tree, widest);
}

// Called after a write to rebuild the whole tree from Kept() and select the named category, or the
// root if it is not found. Every item id taken earlier is invalid afterwards, so callers copy the
// texts they need first. The new-item field is emptied on the way, through OnSelectionChanged.
void Categories::Refill(const wxString& fullName)
{
    m_root = FillCategoryTree(m_tree, _("Categories"), Kept());
    FitTree();
    const wxTreeItemId item = FindCategoryItem(fullName);
    if (item.IsOk()) {
        m_tree->SelectItem(item, true);
        m_tree->EnsureVisible(item);
    }
    // The items were all replaced: when the tree raised no selection event, the kept ids are stale.
    wxTreeEvent reselected(wxEVT_TREE_SEL_CHANGED, m_tree, item);
    OnSelectionChanged(reselected);
}

// Adds the typed name as a main category when the root is selected, or as a sub-category of the
// selected main category. The name is checked against the list first, and a sub-category may be
// suggested in place of a new main one before anything is written.
void Categories::OnAdd(wxCommandEvent&)
{
    if (!m_annualBase || !Kept())
        return;
    // The tree has two levels, so an item below a main category cannot take children.
    if (!m_selected.IsOk() || (m_selected != m_root && m_tree->GetItemParent(m_selected) != m_root)) {
        ShowMessage(_("Only 2 levels"), this);
        m_modified = true;
        return;
    }
    wxString typed = m_newItemText->GetValue();
    wxString main = m_selected == m_root ? wxString() : m_tree->GetItemText(m_selected);
    // Built in the form in which it would be stored, because the list it is compared with holds
    // stored names.
    const wxString candidate =
        main.empty() ? StoredCategoryName(typed) : JoinCategoryName(main, StoredCategoryName(typed));
    m_renameArmed = false;
    auto showExists = [this](const wxString& name) {
        wxString text = _("Category '*' already exists");
        text.Replace("*", name);
        ShowMessage(text, this);
    };
    // Checked before the suggestion, so no question is asked about a name that is listed already.
    if (Kept()->Index(candidate) != wxNOT_FOUND) {
        showExists(candidate);
        return;
    }
    if (main.empty()) {
        // A suggestion makes sense only for a new main category; with a main category selected,
        // the user has already chosen where the name belongs.
        if (const auto suggestion = SuggestSubCategory(typed, *Kept())) {
            wxString question = _("Shouldn't it rather be 'sub' attached to 'main'?");
            question.Replace("sub", suggestion->sub);
            question.Replace("main", suggestion->main);
            if (AskQuestion(question, wxEmptyString, wxYES_NO, this) == wxYES) {
                const wxTreeItemId item = FindCategoryItem(suggestion->main);
                // The root here means that the suggested main category is not in the tree. The
                // name is then added as it was typed.
                if (item.IsOk() && item != m_root) {
                    // Selecting comes before the text is set, because the selection handler
                    // empties the field.
                    m_tree->SelectItem(item, true);
                    m_newItemText->SetValue(suggestion->sub);
                    main = suggestion->main;
                    typed = suggestion->sub;
                }
            }
        }
    }
    const CategoryAddition addition = AddCategory(*m_annualBase, *Kept(), main, typed);
    switch (addition.outcome) {
    case CategoryEdit::Done:
        break;
    // Can still happen after the check above, which looked at the first candidate: accepting a
    // suggestion changes both main and typed.
    case CategoryEdit::Exists:
        showExists(addition.stored);
        return;
    case CategoryEdit::Blank:
        return;
    default:
        ShowBaseFailure(FailedText(), addition.failure, this);
        m_modified = true;
        return;
    }
    // Only ever raised here, so a later addition that touches no transaction does not hide an
    // earlier one that did.
    if (addition.transactionsChanged)
        m_record.transactionsChanged = true;
    // The picked list collects every addition of this run in order, while selectedCategory holds
    // the latest.
    m_record.pickedCategories.push_back(addition.stored);
    m_record.selectedCategory = addition.stored;
    // Selects the main category and not the new item, so another sub-category can be typed
    // straight away. With an empty main the root is selected. The expansion below then brings the
    // new name into view.
    Refill(main);
    if (m_tree->GetSelection().IsOk())
        m_tree->Expand(m_tree->GetSelection());
    m_newItemText->Clear();
    m_capitalised = false;
    m_modified = true;
    Update();
}

// Renames the selected category to the text in the new-item field. For a sub-category only the
// second part changes: with "Bread" under "Food" and "Cakes" typed, both the old and the new name
// are joined with "Food". The root is a heading and has no name in the list, so it is refused.
void Categories::OnRename(wxCommandEvent&)
{
    if (!m_annualBase || !Kept() || !m_selected.IsOk() || m_selected == m_root)
        return;
    m_renameArmed = false;
    SortCategoryNames(*Kept());
    const wxString typed = m_newItemText->GetValue();
    wxString oldName, newName;
    if (m_tree->GetItemParent(m_selected) == m_root) {
        oldName = m_tree->GetItemText(m_selected);
        newName = typed;
    } else {
        const wxString main = m_tree->GetItemText(m_tree->GetItemParent(m_selected));
        oldName = JoinCategoryName(main, m_tree->GetItemText(m_selected));
        newName = JoinCategoryName(main, typed);
    }
    const RenameResult result = RenameCategory(*m_annualBase, m_record.annualBaseFiles, *Kept(),
                                               oldName, newName, "Rename", m_generalBase);
    const bool renamed = result == RenameOutcome::Done;
    // After a refusal the tree and the typed name stay as they are, so the name can be corrected
    // and tried again.
    if (!renamed)
        ShowMessage(result.failure, this);
    if (renamed) {
        // The new name is passed on so that the renamed category is selected again in the rebuilt
        // tree.
        Refill(newName);
        m_newItemText->Clear();
        m_originalText->Clear();
        // Undoes the lock that the double click put on this field.
        m_originalText->Enable(true);
        DisableKeepingKeys(m_renameButton);
        // Earlier changes of this run keep the flag: a refused rename must not hide them.
        m_record.transactionsChanged = true;
    }
    m_modified = renamed;
}

// A move is a rename in which the main part changes and the sub part stays, so it uses
// RenameCategory as OnRename does. Only a sub-category can be moved.
void Categories::OnMove(wxCommandEvent&)
{
    if (!m_annualBase || !Kept() || !m_selected.IsOk() || m_selected == m_root ||
        m_tree->GetItemParent(m_selected) == m_root)
        return;
    DisableKeepingKeys(m_moveButton);
    DisableKeepingKeys(m_deleteButton);
    // Both names are copied now, because Refill replaces the items and the closing message still
    // needs them.
    const wxString sub = m_tree->GetItemText(m_selected);
    const wxString oldMain = m_tree->GetItemText(m_tree->GetItemParent(m_selected));
    SortCategoryNames(*Kept());
    wxArrayString candidates = MoveCandidates(*Kept(), oldMain, _("Account to account transfer"));

    SelectCategory chooser(this, _("Select category"), wxSize(400, 300));
    chooser.Record().selectedCategory.clear();
    chooser.Record().font = m_record.font;
    // Asks for a place at this window's right edge with an overlap of 15 pixels: a window at x 100
    // and 600 wide gives 685.
    chooser.Record().positionX = GetPosition().x + GetSize().GetWidth() - 15;
    // The chooser is lent this local list, which lives until the modal call is over.
    chooser.Record().mainCategories = &candidates;
    chooser.Record().title = _("Select a main category");
    if (chooser.ShowModal() != wxID_OK)
        return;
    // A closed chooser or an empty choice ends the move before anything is written.
    const wxString newMain = chooser.Record().selectedCategory;
    if (newMain.empty())
        return;
    const wxString oldName = JoinCategoryName(oldMain, sub);
    const wxString newName = JoinCategoryName(newMain, sub);
    const RenameResult result = RenameCategory(*m_annualBase, m_record.annualBaseFiles, *Kept(),
                                               oldName, newName, "Move", m_generalBase);
    if (result != RenameOutcome::Done) {
        ShowMessage(result.failure, this);
        return;
    }
    // Selects the sub-category again, now under its new main category.
    Refill(newName);
    m_record.transactionsChanged = true;
    wxString text = _("'*' was detached from '!' and attached to '?'");
    text.Replace("*", sub);
    text.Replace("!", oldMain);
    text.Replace("?", newMain);
    ShowMessage(text, this);
    m_modified = true;
}

// Refuses a category in use, asks before a main category takes its sub-categories with it, and
// only then writes. The use is checked first so that nobody has to confirm a deletion that cannot
// take place.
void Categories::OnDelete(wxCommandEvent&)
{
    if (!m_annualBase || !Kept() || !m_selected.IsOk() || m_selected == m_root)
        return;
    m_renameArmed = false;
    const bool main = m_tree->GetItemParent(m_selected) == m_root;
    const wxString label = m_tree->GetItemText(m_selected);
    const wxString fullName =
        main ? label : JoinCategoryName(m_tree->GetItemText(m_tree->GetItemParent(m_selected)), label);
    bool inUse = false;
    try {
        // The lookup reads the base and may throw. The handler then stops before any deletion is
        // tried.
        inUse = CategoryInUse(*m_annualBase, fullName);
    } catch (const wxSQLite3Exception& baseError) {
        ShowBaseFailure(FailedText(), baseError, this);
        return;
    }
    if (inUse) {
        ShowMessage(_("This category is in use and cannot be deleted"), this);
        return;
    }
    // A main category without sub-categories, like a sub-category, is deleted without a question.
    if (main && m_tree->GetChildrenCount(m_selected, true) > 0) {
        wxString question = _("Sure you want to delete category '*' and all its children?");
        question.Replace("*", label);
        if (AskQuestion(question, wxEmptyString, wxYES_NO, this) != wxYES)
            return;
    }
    const CategoryDeletion deletion = DeleteCategory(*m_annualBase, *Kept(), fullName);
    // The deletion can report use on its own account, so this outcome gets the same message as the
    // check above and is not shown as a failure of the base.
    if (deletion.outcome == CategoryEdit::InUse) {
        ShowMessage(_("This category is in use and cannot be deleted"), this);
        return;
    }
    if (deletion.outcome != CategoryEdit::Done) {
        ShowBaseFailure(FailedText(), deletion.failure, this);
        m_modified = false;
        // Rebuilds the tree from the list and selects the category again if it is still there.
        Refill(fullName);
        return;
    }
    Refill();
    m_modified = true;
}

// Completes the record and ends with OK. With pickOnFinish the selected item stands as the choice,
// but only if nothing was added during this run: names already in pickedCategories take
// precedence. The root is never a choice.
void Categories::OnFinished(wxCommandEvent&)
{
    m_record.modified = m_modified;
    const wxTreeItemId item = m_tree->GetSelection();
    if (m_record.pickOnFinish && item.IsOk() && item != m_root && m_record.pickedCategories.empty()) {
        if (m_tree->GetItemParent(item) == m_root) {
            m_record.pickedCategories.push_back(m_tree->GetItemText(item));
            m_record.selectedCategory = m_tree->GetItemText(item);
        } else {
            m_record.selectedCategory =
                JoinCategoryName(m_tree->GetItemText(m_tree->GetItemParent(item)), m_tree->GetItemText(item));
        }
    }
    EndModal(wxID_OK);
}

// Runs the editor for a caller that keeps its own record, and returns true only for Finished.
// After any other answer just the kept and picked lists are handed back, since additions made
// before it are already in the base.
bool RunCategoriesEditor(wxWindow* parent, BooksHost& books, CategoriesDTX& record)
{
    Categories dialog(parent, wxGetTranslation("Categories"));
    dialog.SetRecord(record, books);
    // Every change is written when made: the lists follow the base whether the editor is finished or not.
    const auto keepLists = [&] {
        record.keptCategories = dialog.Record().keptCategories;
        record.pickedCategories = dialog.Record().pickedCategories;
    };
    int answer = wxID_CANCEL;
    try {
        answer = dialog.ShowModal();
    } catch (...) {
        // The dialog still exists here, so its lists can be saved before the exception goes on to
        // the caller.
        keepLists();
        throw;
    }
    if (answer != wxID_OK) {
        keepLists();
        return false;
    }
    // Copied while the dialog is alive, as its record goes with it on return.
    record = dialog.Record();
    return true;
}
