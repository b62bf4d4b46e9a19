// The securities dialog over a stocks account whose book holds a long investment sub-category, in
// English and in French: the sub-category's row shows whole in the tree, a click on it puts the whole
// "Main:Sub" name in the box, Tab reaches the category after the other columns, and the dialog lies
// within the screen; Escape cancels. A book of short names keeps the category beside the other
// columns; a long share name in French sends it under them, and shows whole in the share list.
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

#include "app/FeatureWindowOpener.h"
#include "app/interface_language.h"
#include "securities/MouvementCT.h"
#include "securities/securities_window_support.h"
#include "store/reference_lists.h"
#include "support/ModalDriver.h"
#include "support/TextFit.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"
#include "support/StocksEntryParts.h"

namespace {

class SecuritiesCategory : public StocksDialogTest {
protected:
    // The book's investment categories, loaded as the main window loads them in the interface's
    // language.
    wxArrayString InvestmentCategories(std::initializer_list<wxString> subs)
    {
        wxSQLite3Statement insert = annual.PrepareStatement("INSERT INTO Categories (Categorie) VALUES (?)");
        for (const wxString& sub : subs) {
            insert.Bind(1, wxGetTranslation("Investment") + ":" + sub);
            insert.ExecuteUpdate();
            insert.Reset();
        }
        ReferenceLists lists;
        LoadReferenceLists(annual, wxGetTranslation("Investment"), wxGetTranslation("Revenues"),
                           wxGetTranslation("Dividends"), lists);
        return lists.investmentCategories;
    }


};

TEST_F(SecuritiesCategory, LongSubCategoryShowsWholeInTreeAndBox)
{
    const wxString longSub = wxString::FromUTF8("Remplacement des gouttières et descentes d'eau pluviale");
    const struct {
        const char* name;
        int language;
        wxString sub;
        bool ownRow; // the category under the other columns
        const char* share = "S";
    } cases[] = {
        {"en", wxLANGUAGE_ENGLISH, longSub, true},
        {"fr", wxLANGUAGE_FRENCH, longSub, true},
        {"short", wxLANGUAGE_ENGLISH, "Bonds", false},
        // The share list needs the room the category leaves when it goes under the columns.
        {"long_share_fr", wxLANGUAGE_FRENCH, "Bonds", true, "Compagnie générale des eaux et forêts"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        InterfaceLanguage interface = SetUpInterfaceLanguage(RAVELUND_PROGRAM_DIR, row.language);
        annual.ExecuteUpdate("DELETE FROM Categories");
        categories = InvestmentCategories({"Shares", row.sub});
        labels.clear();
        for (const char* kind : {"Buy", "Sell", "Dividends"})
            labels.push_back(wxGetTranslation(kind));
        shares.assign(1, wxString::FromUTF8(row.share));
        stockAccounts.clear();
        stockAccounts.push_back("T");
        stockAccounts.push_back("U");
        const wxString main = wxGetTranslation("Investment");
        const wxString picked = main + ":" + row.sub;
        MouvementCT dialog(nullptr, "Stocks account operation");
        const StocksEntryParts parts(dialog);
        dialog.SetRecord(Record(), host);
        wxString cuts, off;
        wxRect box, client, tree, share, operation;
        bool tabGoesOn = false;
        const int result = RunModal(dialog, [&] {
            ASSERT_TRUE(WaitFor([&] { return dialog.SetUpDone(); }));
            wxTreeCtrl* categoryTree = parts.CategoryTree();
            wxTreeItemId target;
            const auto findTarget = [&] {
                wxTreeItemIdValue cookie, inner;
                for (wxTreeItemId item = categoryTree->GetFirstChild(categoryTree->GetRootItem(), cookie);
                     item.IsOk(); item = categoryTree->GetNextChild(categoryTree->GetRootItem(), cookie))
                    if (categoryTree->GetItemText(item) == main)
                        for (wxTreeItemId child = categoryTree->GetFirstChild(item, inner); child.IsOk();
                             child = categoryTree->GetNextChild(item, inner))
                            if (categoryTree->GetItemText(child) == row.sub)
                                target = child;
                return target.IsOk();
            };
            ASSERT_TRUE(WaitFor(findTarget));
            wxRect item;
            ASSERT_TRUE(WaitFor([&] { return categoryTree->GetBoundingRect(target, item, true); }));
            // The pointer comes to the row over the tree, as a person's does: a click where the last
            // dialog left the pointer would reach a window that never saw it come in.
            const wxPoint treeCorner = categoryTree->GetScreenRect().GetBottomRight() - wxPoint(5, 5);
            ASSERT_TRUE(wxUIActionSimulator().MouseMove(treeCorner));
            ASSERT_TRUE(ClickAt(categoryTree->ClientToScreen(wxPoint(item.x + 10, item.y + item.height / 2))));
            ASSERT_TRUE(WaitFor([&] { return parts.CategoryText()->GetValue() == picked; }));
            // The tree's rows, measured with their own font, indent and button against its inside.
            for (const wxString& cut : TextsCut(&dialog))
                if (cut.Contains("wxTreeCtrl '" + row.sub + "'") || cut.Contains("wxTextCtrl '" + picked + "'"))
                    cuts += cut + "\n";
            // GTK cuts a list box's row at the list's inside; a row's text has 3 pixels each side.
            const wxString shareName = wxString::FromUTF8(row.share);
            const int shareNeeds = parts.ShareList()->GetTextExtent(shareName).x + 6;
            if (shareNeeds > parts.ShareList()->GetClientSize().x)
                cuts += wxString::Format("wxListBox '%s': needs %d, has %d\n", shareName, shareNeeds,
                                         parts.ShareList()->GetClientSize().x);
            off = OffScreen(&dialog);
            box = parts.CategoryText()->GetScreenRect();
            client = wxRect(dialog.ClientToScreen(wxPoint(0, 0)), dialog.GetClientSize());
            tree = categoryTree->GetScreenRect();
            share = parts.ShareList()->GetScreenRect();
            operation = parts.OperationList()->GetScreenRect();
            SaveWindowPng(&dialog, wxString("securities_sub_category_") + row.name);
            // Under the columns the category is the last field before the dialog's buttons (OK waits for
            // the other fields); beside them Tab goes on to the cost.
            wxWindow* next = row.ownRow ? static_cast<wxWindow*>(parts.CancelButton()) : parts.CostText();
            tabGoesOn = WaitFor([&] { return wxWindow::FindFocus() == categoryTree; }) &&
                        PressKeyAndWait(WXK_TAB) && WaitFor([&] { return wxWindow::FindFocus() == next; });
            wxUIActionSimulator().Char(WXK_ESCAPE);
            WaitFor([&] { return !dialog.IsModal(); });
        });
        EXPECT_EQ(result, wxID_CANCEL) << "Escape cancels";
        interface.locale.reset();
        EXPECT_TRUE(cuts.empty()) << cuts;
        EXPECT_TRUE(off.empty()) << off;
        EXPECT_TRUE(client.Contains(box)) << "box from " << box.x << " wide " << box.width << ", inside from "
                                          << client.x << " wide " << client.width;
        EXPECT_TRUE(client.Contains(tree));
        EXPECT_TRUE(tabGoesOn);
        if (row.ownRow)
            EXPECT_GT(box.y, std::max(share.GetBottom(), operation.GetBottom())) << "under the other columns";
        else
            EXPECT_GT(tree.x, operation.GetRight()) << "beside the other columns";
    }
}

TEST_F(SecuritiesCategory, LongShareNameShowsWholeInItsBoxOncePicked)
{
    const wxString longShare = wxString::FromUTF8("Compagnie générale des eaux et forêts");
    const struct {
        const char* name;
        int language;
        wxString sub;
    } cases[] = {
        {"en", wxLANGUAGE_ENGLISH, "Bonds"},
        // The category under the columns too: the box keeps its room beside the letter button.
        {"fr", wxLANGUAGE_FRENCH, wxString::FromUTF8("Remplacement des gouttières et descentes d'eau pluviale")},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        InterfaceLanguage interface = SetUpInterfaceLanguage(RAVELUND_PROGRAM_DIR, row.language);
        annual.ExecuteUpdate("DELETE FROM Categories");
        categories = InvestmentCategories({"Shares", row.sub});
        labels.clear();
        for (const char* kind : {"Buy", "Sell", "Dividends"})
            labels.push_back(wxGetTranslation(kind));
        shares.clear();
        shares.push_back(longShare);
        shares.push_back("S");
        stockAccounts.assign(1, "T");
        MouvementCT dialog(nullptr, "Stocks account operation");
        const StocksEntryParts parts(dialog);
        dialog.SetRecord(Record(), host);
        wxString picked, cuts, off;
        RunModal(dialog, [&] {
            ASSERT_TRUE(WaitFor([&] { return dialog.SetUpDone(); }));
            wxListBox* list = parts.ShareList();
            ASSERT_TRUE(WaitFor([&] { return list->GetCount() == 2; }));
            // Sorted: the long name is the first row.
            const wxPoint corner = list->GetScreenRect().GetBottomRight() - wxPoint(5, 5);
            ASSERT_TRUE(wxUIActionSimulator().MouseMove(corner));
            ASSERT_TRUE(ClickAt(list->ClientToScreen(wxPoint(list->GetCharWidth(), list->GetCharHeight() / 2 + 3))));
            WaitFor([&] { return parts.ShareText()->GetValue() == longShare; });
            picked = parts.ShareText()->GetValue();
            for (const wxString& cut : TextsCut(&dialog))
                if (cut.Contains("wxTextCtrl '" + longShare + "'"))
                    cuts += cut + "\n";
            off = OffScreen(&dialog);
            SaveWindowPng(&dialog, wxString("securities_long_share_") + row.name);
            wxUIActionSimulator().Char(WXK_ESCAPE);
            WaitFor([&] { return !dialog.IsModal(); });
        });
        interface.locale.reset();
        EXPECT_EQ(picked, longShare);
        EXPECT_TRUE(cuts.empty()) << cuts;
        EXPECT_TRUE(off.empty()) << off;
    }
}

} // namespace
