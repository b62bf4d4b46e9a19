// The entry dialog's category: the tree, the field that shows it, and the categories editor.
#include "entry/MouvementCC.h"

#include <utility>

#include <wx/bmpbuttn.h>
#include <wx/intl.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/wxsqlite3.h>

#include "view/MessageBoxes.h"
#include "entry/CategoryTreePick.h"
#include "view/CategoriesRecord.h"
#include "view/CategoryTree.h"
#include "view/FeatureWindows.h"

namespace {

MouvementCC::CategoryPicker& Picker()
{
    static MouvementCC::CategoryPicker picker;
    return picker;
}

} // namespace

const wxArrayString* MouvementCC::ShownCategories() const
{
    return m_result.added.categories ? &*m_result.added.categories : m_input.lists.categories;
}

MouvementCC::CategoryPicker MouvementCC::SetCategoryPicker(CategoryPicker picker)
{
    CategoryPicker previous = Picker();
    Picker() = std::move(picker);
    return previous;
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
                                                                       BooksHost& host,
                                                                       wxArrayString* categories)
{
    CategoriesDTX editor;
    editor.pickMode = true;
    editor.categories = categories;
    editor.dataFolder = record.exercise.dataFolder;
    editor.font = record.look.font;
    const bool finished = host.EditCategories(parent, editor);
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
            Picker() ? Picker()(this, m_input, Db, edited) : PickWithCategoryEditor(this, m_input, *m_host, edited);
        if (categories && *categories != *ShownCategories())
            m_result.added.categories = *categories;
        if (!pick)
            return;
        if (pick->changed)
            m_result.changed = true;
        if (ShownCategories() != nullptr && !ShownCategories()->empty()) {
            m_categoryRoot = FillCategoryTree(m_categoryTree, wxEmptyString, ShownCategories());
            RefitCategoryTree();
        }
        if (!pick->chosen.empty()) {
            ShowCategory(pick->chosen);
            m_result.category = pick->chosen;
            m_categoryChanged = true;
            // Lit in the tree as a click there lights it, so that the keys go on from it.
            const wxTreeItemId item = CategoryItem(pick->chosen);
            if (item.IsOk() && !m_categoryTree->ItemHasChildren(item)) {
                m_categoryTree->EnsureVisible(item);
                m_categoryTree->SelectItem(item);
            }
        } else if (!m_result.category.empty()) {
            ShowCategoryInTree(m_result.category);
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

void MouvementCC::OnCategorySelected(wxTreeEvent& event)
{
    m_categoryChanged = true;
    wxString category;
    const CategoryTreeChoice pick = PickCategory(m_categoryTree, m_categoryText, event.GetItem(), category);
    if (pick == CategoryTreeChoice::Cleared)
        UpdateOkState();
    if (pick != CategoryTreeChoice::Picked)
        return;
    m_result.category = category;
    try {
        if (category == wxGetTranslation("Account to account transfer")) {
            if (SetUpTransfer() != wxID_OK)
                return;
        } else if (!m_input.choices.membershipCategory.empty() && category == m_input.choices.membershipCategory && Db) {
            m_cardText->Enable(true);
            m_cardText->SetValue(wxString::Format("%lld", static_cast<long long>(
                                                              ProposedCardNumber(*Db, m_input.exercise.startYear))));
        }
    } catch (const wxSQLite3Exception& baseError) {
        ShowBaseFailure(wxGetTranslation("Database Error\n\nTransaction not recorded"), baseError, this);
        return;
    }
    ShowCategory(m_result.category);
    UpdateOkState();
}

void MouvementCC::OnCategoryRightClick(wxTreeEvent&)
{
    m_categoryTree->UnselectAll();
    ClearCategoryShown();
    m_result.category.clear();
    if (m_categoryTextSize != wxSize()) {
        m_categoryText->SetSize(m_categoryTextSize);
        m_categoryText->Move(m_categoryTextPosition);
    }
    m_addCategoryButton->Show();
    UpdateOkState();
}
