// From a stocks account's New transaction, the plus button beside the category opens the
// categories editor; a category added there is offered at once by the securities dialog.
#include <gtest/gtest.h>

#include <wx/bmpbuttn.h>
#include <wx/button.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>
#include <wx/wxsqlite3.h>

#include "app/Accounts.h"
#include "refdata/Categories.h"
#include "support/seed_accounts.h"
#include "support/CategoryParts.h"
#include "securities/MouvementCT.h"
#include "securities/securities_entry.h"
#include "securities/securities_window_support.h"
#include "store/movement_rows.h"
#include "support/ModalWatch.h"
#include "support/StartUpFixture.h"
#include "support/WaitFor.h"
#include "support/seed_movements.h"
#include "support/WindowShot.h"
#include "support/values.h"
#include "support/FrameParts.h"
#include "support/StocksEntryParts.h"
#include "store/program_clock.h"

namespace {

// These helpers and the fixture drive the program with real mouse clicks and keystrokes, to test
// adding a category from inside the securities dialog. SetUp creates books through a first start,
// closes the program, seeds the bases directly, then starts it again on a stocks account. The test
// sets up nested handlers, one for the securities dialog and one for the categories editor it
// opens, and clicks New transaction. Values noted in the handlers are checked after both dialogs
// have closed, together with the content of the base.
wxPoint CentreOfRect(const wxRect& rect)
{
    return rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2);
}

// Clicks at the centre of the window in screen coordinates, so the window has to be visible and
// uncovered there for the click to reach it.
bool ClickOnWindow(wxWindow* window)
{
    return ClickAt(CentreOfRect(window->GetScreenRect()));
}

// Fixture that leaves the program open on the stocks account 'Bourse', with one saved buy and the
// category Investment:Shares.
class SecuritiesCategoryEditor : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Set before the first start, so that both starts take 2025-06-15 as the current day. The
        // seeded rows use the same date as text, so the two must be changed together.
        previousClock = SetProgramClock([] { return Day(2025, 6, 15); });
        frame = new Accounts(nullptr, 10005, "Ravelund");
        StartFirstTime(frame, "Courant", "Checking");
        ASSERT_FALSE(frame->IsClosed());
        // The paths are read while the frame is open, as they come from its books and are needed
        // after it closes.
        const wxString annualFile = frame->TheBooks().Bases().AnnualBaseFile();
        const wxString generalFile = frame->TheBooks().Bases().GeneralBaseFile();
        CloseProgram(frame);
        ProcessPendingEvents();

        // A stocks account with one buy, so that it opens without a message, and an investment
        // category with one sub-category.
        wxSQLite3Database annual, general;
        annual.Open(annualFile, wxEmptyString, WXSQLITE_OPEN_READWRITE);
        general.Open(generalFile, wxEmptyString, WXSQLITE_OPEN_READWRITE);
        AddStocksAccount(annual);
        annual.ExecuteUpdate("INSERT INTO Categories (Categorie) VALUES ('Investment'), ('Investment:Shares')");
        // The share starts with zero counts; the buy saved below is the first to concern it.
        general.ExecuteUpdate("INSERT INTO Titres (Nom, Nombre, NombrePamp, PAMP) VALUES ('ACME', 0, 0, 0)");
        const wxString today = "2025-06-15";
        SeededOrdinals ordinals;
        SeedMovement(annual, general, "bread",
                     {"Courant", today, "D", "1250", "Boulangerie", "Alimentation", "", "", "", ""}, ordinals);
        // Saved through SaveNewSecurities and not by a plain INSERT, so the row is written the way
        // that function does it. It is the single row the last check of the test counts.
        SecuritiesTransaction buy;
        buy.compte = "Bourse";
        buy.compteAssocie = "Courant";
        buy.dateOperation = RowDay::FromStored(today);
        buy.operation = "Buy";
        buy.titre = "ACME";
        buy.categorie = "Investment:Shares";
        buy.quantity = 10;
        buy.cost = Money(9500);
        buy.fees = Money(150);
        // If the buy is not saved, the set-up stops here and the test body does not run.
        ASSERT_EQ(SaveNewSecurities(annual, general, buy).outcome, SecuritiesSaveOutcome::Saved);
        // Both connections are closed before the program opens the same files again.
        annual.Close();
        general.Close();

        frame = new Accounts(nullptr, 10005, "Ravelund");
        frame->StartUp();
        ASSERT_FALSE(frame->IsClosed());
        // The account type is chosen first, then an account of that type is displayed.
        frame->Display().SetCurrentAccountType("Stocks");
        frame->DisplayChosenAccount("Bourse");
        frame->Show();
        frame->Raise();
        // Later clicks go to screen positions, so the set-up ends only when the button is really
        // on screen.
        ASSERT_TRUE(WaitFor([&] { return FrameControl<wxBitmapButton>(frame, Accounts::ID_NEW_TRANSACTION_BUTTON)->IsShownOnScreen(); }));
    }

    void TearDown() override
    {
        // The frame is null if the set-up failed early, and may already be closed, so both cases
        // are checked before closing it.
        if (frame && !frame->IsClosed())
            CloseProgram(frame);
        ProcessPendingEvents();
        // Restored last, so that closing the program and its pending events still run on the fixed
        // date.
        SetProgramClock(previousClock);
    }

    // Returns the first column of the first row, or an empty string when the query finds none. The
    // base is read from disk, so the answer shows what was stored and not what a window displays.
    wxString Stored(const wxString& sql)
    {
        BaseOnDisk onDisk = AnnualOnDisk(frame);
        wxSQLite3ResultSet rows = onDisk->ExecuteQuery(sql);
        return rows.NextRow() ? rows.GetAsString(0) : wxString();
    }

    ProgramClock previousClock;
    ProgramDataScope scope;
    Accounts* frame = nullptr;
};

TEST_F(SecuritiesCategoryEditor, PlusButtonAddsACategoryTheDialogThenOffers)
{
    ASSERT_TRUE(FrameControl<wxBitmapButton>(frame, Accounts::ID_NEW_TRANSACTION_BUTTON)->IsEnabled());
    // Filled in by the handlers and checked at the end, when the dialogs they describe no longer
    // exist.
    wxString editorTitle, shownCategory, investmentChildren;
    bool editorPicks = false;

    // In the securities dialog: the plus button, then what its category shows, then Cancel.
    WhenShown<MouvementCT> securities(
        [&](MouvementCT& dialog) {
            const StocksEntryParts parts(dialog);
            // In the editor: Investment clicked, "gold" typed, Add then Finished clicked.
            WhenShown<Categories> editor(
                [&](Categories& categories) {
                    editorTitle = categories.GetTitle();
                    // Pick mode is noted because the editor is expected to hand the chosen
                    // category back to the dialog that opened it.
                    editorPicks = categories.Record().pickMode;
                    SaveWindowPng(&categories, "securities_category_editor");
                    const CategoriesEditorParts editorParts(&categories);
                    wxTreeCtrl* tree = editorParts.tree;
                    const wxTreeItemId investment = ChildLabelled(tree, tree->GetRootItem(), "Investment");
                    ASSERT_TRUE(investment.IsOk());
                    wxRect item;
                    // Asks for the rectangle of the label alone, in the coordinates of the tree,
                    // which ClientToScreen then turns into a screen position. It fails if the item
                    // is not visible.
                    ASSERT_TRUE(tree->GetBoundingRect(investment, item, true));
                    ASSERT_TRUE(ClickAt(tree->ClientToScreen(CentreOfRect(item))));
                    // The new name goes under the selected category, so typing waits until the
                    // click has taken effect.
                    ASSERT_TRUE(WaitFor([&] { return tree->GetSelection() == investment; }));
                    ASSERT_TRUE(ClickOnWindow(editorParts.newItem));
                    // Simulated keys go to whichever window has the focus, so the field must have
                    // it before the text is sent.
                    ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == editorParts.newItem; }));
                    wxUIActionSimulator().Text("gold");
                    // The field turns the typed 'gold' into 'Gold'. Waiting for the full value
                    // also makes sure that the last key has arrived before Add is clicked.
                    ASSERT_TRUE(WaitFor([&] { return editorParts.newItem->GetValue() == "Gold"; }))
                        << editorParts.newItem->GetValue();
                    ASSERT_TRUE(ClickOnWindow(editorParts.add));
                    // The add fills the tree afresh: its items are found again.
                    ASSERT_TRUE(WaitFor([&] {
                        const wxTreeItemId main = ChildLabelled(tree, tree->GetRootItem(), "Investment");
                        return main.IsOk() && ChildLabelled(tree, main, "Gold").IsOk();
                    }));
                    ASSERT_TRUE(ClickOnWindow(editorParts.finished));
                    // The handler stays until the editor has closed by its own button, so that the
                    // result comes from Finished.
                    ASSERT_TRUE(WaitFor([&] { return !categories.IsModal(); }));
                },
                {}, wxID_CANCEL);
            ASSERT_TRUE(parts.CategoryEditorButton()->IsShownOnScreen());
            // The editor's handler is already in place at this point, as the editor may open as
            // soon as the click is processed.
            ASSERT_TRUE(ClickOnWindow(parts.CategoryEditorButton()));
            ASSERT_TRUE(WaitFor([&] { return editor.Acted(); })) << "the plus button opened no categories editor";
            // The editor's choice arrives as the full path, main category and sub-category joined
            // by a colon.
            ASSERT_TRUE(WaitFor([&] { return parts.CategoryText()->GetValue() == "Investment:Gold"; }))
                << parts.CategoryText()->GetValue();
            shownCategory = parts.CategoryText()->GetValue();
            wxTreeCtrl* tree = parts.CategoryTree();
            const wxTreeItemId investment = ChildLabelled(tree, tree->GetRootItem(), "Investment");
            ASSERT_TRUE(investment.IsOk());
            // The cookie with which wxTreeCtrl keeps its place between GetFirstChild and
            // GetNextChild.
            wxTreeItemIdValue inner;
            for (wxTreeItemId sub = tree->GetFirstChild(investment, inner); sub.IsOk();
                 sub = tree->GetNextChild(investment, inner))
                investmentChildren += tree->GetItemText(sub) + "|";
            SaveWindowPng(&dialog, "securities_after_category_editor");
            ASSERT_TRUE(ClickOnWindow(parts.CancelButton()));
            ASSERT_TRUE(WaitFor([&] { return !dialog.IsModal(); }));
        },
        [](MouvementCT& dialog) { return dialog.SetUpDone(); }, wxID_CANCEL);

    const int rowsBefore = frame->Display().TransactionList()->Rows().GetItemCount();
    // The click only queues input for the system, so it returns before the dialog opens; the wait
    // below lets events run.
    ASSERT_TRUE(ClickOnWindow(FrameControl<wxBitmapButton>(frame, Accounts::ID_NEW_TRANSACTION_BUTTON)));
    ASSERT_TRUE(WaitFor([&] {
        if (!securities.Acted())
            return false;
        // The handler having acted is not enough: the dialog must also have left its modal state
        // before the checks that follow read the frame and the base.
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* shown = dynamic_cast<MouvementCT*>(window); shown && shown->IsModal())
                return false;
        return true;
    })) << "no securities dialog";

    EXPECT_EQ(editorTitle, "Categories");
    EXPECT_TRUE(editorPicks);
    EXPECT_EQ(shownCategory, "Investment:Gold");
    // Gold comes before Shares although it was added later, so the order is not that of insertion.
    EXPECT_EQ(investmentChildren, "Gold|Shares|");
    // The category is in the base; the cancelled transaction is not.
    EXPECT_EQ(Stored("SELECT Categorie FROM Categories WHERE Categorie = 'Investment:Gold'"), "Investment:Gold");
    // Cancelling must leave the list as it was, while the category added on the way stays.
    EXPECT_EQ(frame->Display().TransactionList()->Rows().GetItemCount(), rowsBefore);
    // The one row is the buy saved in SetUp.
    EXPECT_EQ(Stored("SELECT COUNT(*) FROM MouvementsTitres"), "1");
}

} // namespace
