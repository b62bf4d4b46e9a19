// The transaction entry dialog on screen: its set-up for a new and an edited transaction, the
// association controls, long names shown whole, a save driven through its controls, a refused date,
// a save refused by a held base, and the repetition's copies written only with the transaction.
#include <gtest/gtest.h>

#include <wx/checkbox.h>
#include <wx/display.h>
#include <wx/grid.h>
#include <wx/msgdlg.h>
#include <wx/statbox.h>
#include <wx/testing.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <vector>

#include "entry/Repetition.h"
#include "entry/entry_dialog_fixture.h"
#include "entry/entry_fixture.h"
#include "entry/entry_setup.h"
#include "entry/entry_window_support.h"
#include "app/interface_language.h"
#include "store/data_folder.h"
#include "store/term_translation.h"
#include "store/instrument_lists.h"
#include "support/EntryDialogParts.h"
#include "support/MessageBoxes.h"
#include "support/ModalActor.h"
#include "support/ModalDriver.h"
#include "support/RepetitionParts.h"
#include "support/TextFit.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"


namespace {

// Waits until the condition holds, with a deadline.
// A mouse click in the middle of a control, as a person gives it.
void ClickOnScreen(wxWindow* window)
{
    const wxRect rect = window->GetScreenRect();
    EXPECT_TRUE(ClickAt(wxPoint(rect.GetLeft() + rect.GetWidth() / 2, rect.GetTop() + rect.GetHeight() / 2)));
}

class EntryDialog : public EntryDialogOnJune15 {
protected:
    void SetUp() override
    {
        EntryDialogOnJune15::SetUp();
        // The display term of "Client check" in this base.
        instrumentLabels[3] = U8Entry("Chèque client");
        for (const char* category : {"Alimentation", "Alimentation:Pain", "Loisirs", "Ventes"})
            categories.push_back(category);
        mostUsed.push_back("Boulangerie");
        tiers.push_back("Boulangerie");
        tiers.push_back("Garage");
        banks.push_back("BNP");
    }

    MouvementCCDTX Record(const wxString& account = "A", const wxString& type = "Checking",
                          const EntryExercise& exercise = kCalendar2024)
    {
        MouvementCCDTX record = DialogRecord(account, type, exercise);
        record.account.otherYearHint = "For transactions in another year\nload that year (Menu Year)";
        return record;
    }

};

TEST_F(EntryDialog, NewTransactionStartsEmptyWithinTheExercise)
{
    MouvementCC dialog(nullptr, "Financial account operation");
    dialog.SetRecord(Record(), DialogBases());
    const int result = RunModal(dialog, [&] {
        ASSERT_TRUE(WaitForSetUp(dialog));
        EXPECT_EQ(dialog.GetTitle(), "A");
        EXPECT_FALSE(EntryParts(dialog).OkButton()->IsEnabled());
        EXPECT_FALSE(EntryParts(dialog).RepetitionButton()->IsEnabled());
        EXPECT_FALSE(EntryParts(dialog).ThirdPartyText()->IsEnabled());
        EXPECT_FALSE(EntryParts(dialog).MostUsedList()->IsEnabled());
        EXPECT_FALSE(EntryParts(dialog).DetailGrid()->IsShown());
        EXPECT_EQ(EntryParts(dialog).DetailGrid()->GetNumberCols(), 12);
        EXPECT_EQ(EntryParts(dialog).DetailGrid()->GetNumberRows(), 0);
        EXPECT_FALSE(EntryParts(dialog).AssociationBox()->IsShown());
        EXPECT_FALSE(EntryParts(dialog).BankText()->IsShown());
        EXPECT_EQ(EntryParts(dialog).Calendar()->GetDate().FormatISODate(), "2024-06-15");
        wxDateTime lower, upper;
        EntryParts(dialog).Calendar()->GetDateRange(&lower, &upper);
        EXPECT_EQ(lower.FormatISODate(), "2024-01-01");
        EXPECT_EQ(upper.FormatISODate(), "2024-12-31");
        EXPECT_EQ(EntryParts(dialog).InstrumentList()->GetCount(), instrumentLabels.size());
        // Most-used first, the separator, then every third party.
        ASSERT_EQ(EntryParts(dialog).MostUsedList()->GetCount(), 4u);
        EXPECT_EQ(EntryParts(dialog).MostUsedList()->GetString(0), "Boulangerie");
        EXPECT_EQ(EntryParts(dialog).MostUsedList()->GetString(1), "--------------------");
        EXPECT_TRUE(EntryParts(dialog).TransferButton()->IsShown()) << "other accounts to transfer to";
        const wxRect box = dialog.GetScreenRect();
        EXPECT_LE(box.GetRight(), 1280);
        EXPECT_LE(box.GetBottom(), 1024);
        SaveWindowPng(&dialog, "entry_new_transaction");
        ClickButton(EntryParts(dialog).CancelButton());
    });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_EQ(dialog.Result().ordinal, "-1");
}

TEST_F(EntryDialog, EditedTransactionOpensOnItsDateWithTheYearsAround)
{
    MouvementCCDTX record = Record();
    record.row.newMovement = false;
    record.row.operationDate = CivilDate{2024, 5, 10};
    record.row.thirdParty = "Garage";
    record.row.amount = Money(4500);
    record.row.instrument = "Check";
    record.row.category = "Loisirs";
    record.row.note = "vidange";
    MouvementCC dialog(nullptr, "Financial account operation");
    dialog.SetRecord(record, DialogBases());
    RunModal(dialog, [&] {
        ASSERT_TRUE(WaitForSetUp(dialog));
        EXPECT_EQ(EntryParts(dialog).Calendar()->GetDate().FormatISODate(), "2024-05-10");
        wxDateTime lower, upper;
        EntryParts(dialog).Calendar()->GetDateRange(&lower, &upper);
        EXPECT_EQ(lower.FormatISODate(), "2023-01-01");
        EXPECT_EQ(upper.FormatISODate(), "2025-12-31");
        EXPECT_EQ(EntryParts(dialog).DateText()->GetValue(), "10-05-2024");
        EXPECT_EQ(EntryParts(dialog).ThirdPartyText()->GetValue(), "Garage");
        EXPECT_EQ(EntryParts(dialog).AmountText()->GetValue(), "45,00");
        EXPECT_EQ(EntryParts(dialog).NoteText()->GetValue(), "vidange");
        EXPECT_TRUE(EntryParts(dialog).OkButton()->IsEnabled());
        ClickButton(EntryParts(dialog).CancelButton());
    });
}

TEST_F(EntryDialog, CheckingProShowsItsAssociationBoxAndBank)
{
    MouvementCCDTX record = Record("Pro", "Checking Pro");
    record.account.cardNumbers = true;
    record.account.ledgerNumbers = true;
    MouvementCC dialog(nullptr, "Financial account operation");
    dialog.SetRecord(record, DialogBases());
    RunModal(dialog, [&] {
        ASSERT_TRUE(WaitForSetUp(dialog));
        EXPECT_TRUE(EntryParts(dialog).AssociationBox()->IsShown());
        EXPECT_TRUE(EntryParts(dialog).LedgerText()->IsShown());
        EXPECT_TRUE(EntryParts(dialog).CardText()->IsShown());
        EXPECT_TRUE(EntryParts(dialog).BankText()->IsShown());
        ASSERT_EQ(EntryParts(dialog).BankList()->GetCount(), 1u);
        EXPECT_EQ(EntryParts(dialog).BankList()->GetString(0), "BNP");
        // A client check of a calendar-year association waits for its bank.
        PickDay(dialog, wxDateTime(10, wxDateTime::May, 2024));
        EntryParts(dialog).ThirdPartyText()->SetValue("Client Dupont");
        EXPECT_TRUE(TypeInto(EntryParts(dialog).AmountText(), "80,00"));
        ASSERT_TRUE(ChooseInList(EntryParts(dialog).InstrumentList(), U8Entry("Chèque client")));
        ASSERT_TRUE(ChooseCategory(dialog, "Ventes"));
        EXPECT_FALSE(EntryParts(dialog).OkButton()->IsEnabled());
        ASSERT_TRUE(ChooseInList(EntryParts(dialog).BankList(), "BNP"));
        EXPECT_TRUE(EntryParts(dialog).OkButton()->IsEnabled());
        EXPECT_TRUE(EntryParts(dialog).RepetitionButton()->IsEnabled());
        SaveWindowPng(&dialog, "entry_checking_pro");
        ClickButton(EntryParts(dialog).CancelButton());
    });

    MouvementCC fiscal(nullptr, "Financial account operation");
    fiscal.SetRecord(Record("Pro", "Checking Pro", kAssociation2024), DialogBases(kAssociation2024));
    RunModal(fiscal, [&] {
        ASSERT_TRUE(WaitForSetUp(fiscal));
        EXPECT_FALSE(EntryParts(fiscal).AssociationBox()->IsShown()) << "neither ledger nor card numbers: nothing to box";
        EXPECT_FALSE(EntryParts(fiscal).BankText()->IsShown()) << "an exercise over two years has no client-check bank";
        ClickButton(EntryParts(fiscal).CancelButton());
    });
}

// The largest amount an account holds and a long third party, in both languages: every text shown
// has its room and the dialog stays on the 1280x1024 screen.
TEST_F(EntryDialog, TextsFitTheScreenInEnglishAndFrench)
{
    const struct {
        const char* name;
        int language;
        const char* hint;
    } languages[] = {
        {"en", wxLANGUAGE_ENGLISH, "For transactions in another year\nload that year (Menu Year)"},
        {"fr", wxLANGUAGE_FRENCH, "Pour les opérations d'une autre année\nchargez cette année (menu Année)"}};
    // A name of the book, which the list offers: typed beyond the box's width, a name scrolls.
    const wxString thirdParty = "Association des amis du vieux moulin de Ravelund";
    tiers.push_back(thirdParty);
    for (const auto& language : languages) {
        SCOPED_TRACE(language.name);
        InterfaceLanguage interface = SetUpInterfaceLanguage(RAVELUND_PROGRAM_DIR, language.language);
        // The instruments and terms in the interface's language, as the frame loads them.
        LoadInstrumentLists(calendar, "Checking Pro", instrumentLabels, instrumentNames, instrumentSens);
        LoadTermLists(calendar, termsEnglish, termsDisplay);
        MouvementCCDTX record = Record("Compte courant de l'association des amis", "Checking Pro");
        record.account.otherYearHint = wxString::FromUTF8(language.hint);
        record.account.cardNumbers = true;
        record.account.ledgerNumbers = true;
        MouvementCC dialog(nullptr, "Financial account operation");
        dialog.SetRecord(record, DialogBases());
        wxString report;
        RunModal(dialog, [&] {
            ASSERT_TRUE(WaitForSetUp(dialog));
            PickDay(dialog, wxDateTime(10, wxDateTime::May, 2024));
            EntryParts(dialog).ThirdPartyText()->SetValue(thirdParty);
            EXPECT_TRUE(TypeInto(EntryParts(dialog).AmountText(), "99999999999,99"));
            ASSERT_TRUE(ChooseInList(EntryParts(dialog).InstrumentList(), DisplayOfStoredTerm("Transfer received")));
            ASSERT_TRUE(ChooseCategory(dialog, "Alimentation:Pain"));
            SaveWindowPng(&dialog, wxString("fit_entry_") + language.name);
            report = FitReport(&dialog, "entry dialog");
            ClickButton(EntryParts(dialog).CancelButton());
        });
        EXPECT_TRUE(report.empty()) << report;
        interface.locale.reset();
    }
}

// A long category widens the tree to show it whole, the bank column then goes under the date so
// that the dialog stays on the screen; a category longer than the screen scrolls sideways. Beside
// the statement window the category and the bank take a second row.
TEST_F(EntryDialog, LongNamesShowWholeWithinTheScreen)
{
    wxString endless;
    for (int i = 0; i < 12; ++i)
        endless += U8Entry("Entretien et réparation ");
    const struct {
        const char* name;
        const char* type;
        wxString category;
        bool scrolls;
        bool statementShown;
    } cases[] = {
        {"checking", "Checking", U8Entry("Entretien et réparation des bâtiments communs"), false, false},
        {"checking pro with its bank", "Checking Pro", U8Entry("Entretien et réparation des bâtiments communs"),
         false, false},
        {"longer than the screen", "Checking", endless, true, false},
        {"beside the statement", "Checking Pro", U8Entry("Entretien et réparation des bâtiments communs"), false,
         true},
    };
    const wxString thirdParty = "Association des amis du vieux moulin de Ravelund";
    tiers.push_back(thirdParty);
    mostUsed.push_back(thirdParty);
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        categories.push_back(row.category);
        MouvementCC dialog(nullptr, "Financial account operation");
        MouvementCCDTX record = Record("A", row.type);
        record.look.reconcileShown = row.statementShown;
        dialog.SetRecord(record, DialogBases());
        wxString report, off;
        wxRect item;
        int reach = 0;
        bool scrolls = false;
        RunModal(dialog, [&] {
            ASSERT_TRUE(WaitForSetUp(dialog));
            // The tree is realised some time after the dialog takes keys.
            if (row.scrolls)
                WaitFor([&] { return EntryParts(dialog).CategoryTree()->CanScroll(wxHORIZONTAL); });
            else
                WaitFor([&] { return FitReport(&dialog, "entry dialog").empty(); });
            report = FitReport(&dialog, "entry dialog");
            off = OffScreen(&dialog);
            wxString shot = wxString("entry_long_names_") + row.name;
            shot.Replace(" ", "_");
            SaveWindowPng(&dialog, shot);
            wxTreeCtrl* tree = EntryParts(dialog).CategoryTree();
            wxTreeItemIdValue cookie;
            for (wxTreeItemId child = tree->GetFirstChild(tree->GetRootItem(), cookie); child.IsOk();
                 child = tree->GetNextChild(tree->GetRootItem(), cookie))
                if (tree->GetItemText(child) == row.category)
                    tree->GetBoundingRect(child, item, true);
            reach = tree->GetVirtualSize().x;
            scrolls = tree->CanScroll(wxHORIZONTAL);
            const wxRect calendar = EntryParts(dialog).Calendar()->GetScreenRect();
            const wxRect bank = EntryParts(dialog).BankList()->GetScreenRect();
            const bool bankShown = EntryParts(dialog).BankList()->IsShown();
            EXPECT_EQ(bankShown, wxString(row.type) == "Checking Pro");
            if (row.statementShown) {
                EXPECT_GT(tree->GetScreenRect().y, calendar.GetBottom());
                EXPECT_GT(bank.y, calendar.GetBottom());
            } else if (bankShown) {
                // Under the date column.
                EXPECT_GT(bank.y, calendar.GetBottom());
                EXPECT_LT(bank.x, calendar.GetRight());
            }
            ClickButton(EntryParts(dialog).CancelButton());
        });
        categories.Remove(row.category);
        EXPECT_EQ(off, "");
        ASSERT_GT(item.width, 0) << "the long category is in the tree";
        if (row.scrolls) {
            EXPECT_TRUE(scrolls);
            EXPECT_GE(reach, item.GetRight());
        } else {
            EXPECT_EQ(report, "");
        }
    }
}

// A sub-category under a long main category, picked with a click in the tree beside a long third
// party: its row needs more than the four columns side by side leave the tree, so the third party
// goes under the date and the row shows whole; its "Main:Sub" name needs more than the category
// column gets, so its box takes a row of its own under the columns and shows it whole, the dialog on
// the screen. Tab still reads the columns in order, and goes on from the tree to the box. With a
// client check's bank the bank keeps a column of its own, the date's column holding the third party.
// Names the categories editor adds through the "+" button make the same room. In a book of short
// names the third party and the box stay in their columns.
TEST_F(EntryDialog, LongSubCategoryPickedShowsWholeInItsBox)
{
    const wxString main = U8Entry("Entretien et réparation des bâtiments communs");
    const wxString sub = U8Entry("Remplacement des gouttières et descentes d'eau pluviale");
    // As the categories editor leaves a main category given its first sub.
    wxArrayString longNames;
    for (const wxString& name : {main, main + ":" + main, main + ":" + sub})
        longNames.Add(name);
    const wxString thirdParty = "Association des amis du vieux moulin de Ravelund";
    tiers.push_back(thirdParty);
    mostUsed.push_back(thirdParty);
    const wxString english = "For transactions in another year\nload that year (Menu Year)";
    const wxString french = U8Entry("Pour les opérations d'une autre année\nchargez cette année (menu Année)");
    const struct {
        const char* name;
        int language;
        wxString hint;
        const char* type;
        wxArrayString added;
        wxString main, sub;
        bool moved; // the third party under the date, the box in its own row
        bool addedWithPlus = false; // the names come from the categories editor once the dialog is open
    } cases[] = {
        {"en", wxLANGUAGE_ENGLISH, english, "Checking", longNames, main, sub, true},
        {"fr", wxLANGUAGE_FRENCH, french, "Checking", longNames, main, sub, true},
        {"fr_with_its_bank", wxLANGUAGE_FRENCH, french, "Checking Pro", longNames, main, sub, true},
        {"fr_added_with_plus", wxLANGUAGE_FRENCH, french, "Checking", longNames, main, sub, true, true},
        {"short", wxLANGUAGE_ENGLISH, english, "Checking", {}, "Alimentation", "Pain", false},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const wxArrayString before = categories;
        if (!row.addedWithPlus)
            WX_APPEND_ARRAY(categories, row.added);
        const MouvementCC::CategoryPicker previousPicker =
            MouvementCC::SetCategoryPicker([&](wxWindow*, const MouvementCCDTX&, wxSQLite3Database*, wxArrayString* shown) {
                WX_APPEND_ARRAY(*shown, row.added);
                return std::optional<MouvementCC::CategoryPick>(MouvementCC::CategoryPick{wxString(), true});
            });
        InterfaceLanguage interface = SetUpInterfaceLanguage(RAVELUND_PROGRAM_DIR, row.language);
        LoadInstrumentLists(calendar, row.type, instrumentLabels, instrumentNames, instrumentSens);
        LoadTermLists(calendar, termsEnglish, termsDisplay);
        MouvementCCDTX record = Record("Compte courant de l'association des amis", row.type);
        record.account.otherYearHint = row.hint;
        MouvementCC dialog(nullptr, "Financial account operation");
        dialog.SetRecord(record, DialogBases());
        const wxString picked = row.main + ":" + row.sub;
        wxString boxCut, rowCut, bankCut, off;
        wxRect box, client, tree, transfer, thirdParty, amount, bank;
        bool tabGoesOn = false, tabReadsColumns = false;
        RunModal(dialog, [&] {
            ASSERT_TRUE(WaitForSetUp(dialog));
            wxTreeCtrl* categoryTree = EntryParts(dialog).CategoryTree();
            wxTreeItemId target;
            const auto findTarget = [&] {
                wxTreeItemIdValue cookie, inner;
                for (wxTreeItemId item = categoryTree->GetFirstChild(categoryTree->GetRootItem(), cookie);
                     item.IsOk(); item = categoryTree->GetNextChild(categoryTree->GetRootItem(), cookie))
                    if (categoryTree->GetItemText(item) == row.main)
                        for (wxTreeItemId child = categoryTree->GetFirstChild(item, inner); child.IsOk();
                             child = categoryTree->GetNextChild(item, inner))
                            if (categoryTree->GetItemText(child) == row.sub)
                                target = child;
                return target.IsOk();
            };
            if (row.addedWithPlus) {
                EXPECT_FALSE(findTarget());
                ClickOn(EntryParts(dialog).AddCategoryButton());
            }
            ASSERT_TRUE(WaitFor(findTarget));
            wxRect item;
            ASSERT_TRUE(WaitFor([&] { return categoryTree->GetBoundingRect(target, item, true); }));
            // The pointer comes to the row over the tree, as a person's does: a click where the last
            // dialog left the pointer would reach a window that never saw it come in.
            const wxPoint treeCorner = categoryTree->GetScreenRect().GetBottomRight() - wxPoint(5, 5);
            ASSERT_TRUE(wxUIActionSimulator().MouseMove(treeCorner));
            ASSERT_TRUE(ClickAt(categoryTree->ClientToScreen(wxPoint(item.x + 10, item.y + item.height / 2))));
            ASSERT_TRUE(WaitFor([&] { return EntryParts(dialog).CategoryText()->GetValue() == picked; }));
            // The tree's rows, measured with their own font, indent and button against its inside.
            for (const wxString& cut : TextsCut(&dialog)) {
                if (cut.Contains("wxTextCtrl '" + picked + "'"))
                    boxCut += cut;
                if (cut.Contains("wxTreeCtrl '" + row.sub + "'"))
                    rowCut += cut;
                if (cut.Contains("wxListBox 'BNP'"))
                    bankCut += cut;
            }
            off = OffScreen(&dialog);
            box = EntryParts(dialog).CategoryText()->GetScreenRect();
            client = wxRect(dialog.ClientToScreen(wxPoint(0, 0)), dialog.GetClientSize());
            tree = categoryTree->GetScreenRect();
            transfer = EntryParts(dialog).TransferButton()->GetScreenRect();
            thirdParty = EntryParts(dialog).ThirdPartyText()->GetScreenRect();
            amount = EntryParts(dialog).AmountText()->GetScreenRect();
            if (EntryParts(dialog).BankList()->IsShown())
                bank = EntryParts(dialog).BankList()->GetScreenRect();
            SaveWindowPng(&dialog, wxString("entry_sub_category_") + row.name);
            // From the tree Tab reaches the add button, then the box's letter button.
            if (row.moved)
                tabGoesOn = WaitFor([&] { return wxWindow::FindFocus() == categoryTree; }) &&
                            PressKeyAndWait(WXK_TAB) &&
                            WaitFor([&] { return wxWindow::FindFocus() == EntryParts(dialog).AddCategoryButton(); }) &&
                            PressKeyAndWait(WXK_TAB) &&
                            WaitFor([&] { return wxWindow::FindFocus() == EntryParts(dialog).CategoryLetter(); });
            // Down the date's column to the third party, then over to the amount.
            EntryParts(dialog).TransferButton()->SetFocus();
            tabReadsColumns = WaitFor([&] { return wxWindow::FindFocus() == EntryParts(dialog).TransferButton(); }) &&
                              PressKeyAndWait(WXK_TAB) &&
                              WaitFor([&] { return wxWindow::FindFocus() == EntryParts(dialog).ThirdPartyLetter(); }) &&
                              PressKeyAndWait(WXK_TAB) &&
                              WaitFor([&] { return wxWindow::FindFocus() == EntryParts(dialog).AmountText(); });
            ClickOn(EntryParts(dialog).CancelButton());
            WaitFor([&] { return !dialog.IsModal(); });
        });
        MouvementCC::SetCategoryPicker(previousPicker);
        interface.locale.reset();
        categories = before;
        EXPECT_TRUE(boxCut.empty()) << boxCut;
        EXPECT_TRUE(rowCut.empty()) << rowCut;
        EXPECT_TRUE(bankCut.empty()) << bankCut;
        EXPECT_TRUE(off.empty()) << off;
        EXPECT_TRUE(client.Contains(box)) << "box from " << box.x << " wide " << box.width << ", inside from "
                                          << client.x << " wide " << client.width;
        EXPECT_TRUE(tabReadsColumns);
        if (row.moved) {
            EXPECT_GT(box.y, tree.GetBottom()) << "under the columns";
            EXPECT_GT(thirdParty.y, transfer.GetBottom()) << "under the date";
            EXPECT_TRUE(tabGoesOn);
        } else {
            EXPECT_LT(box.GetBottom(), tree.y) << "in its column, above the tree";
            EXPECT_GT(thirdParty.x, transfer.GetRight()) << "in its column, beside the date";
        }
        EXPECT_GT(amount.x, thirdParty.GetRight());
        if (!bank.IsEmpty()) {
            EXPECT_TRUE(client.Contains(bank));
            EXPECT_GT(bank.x, tree.GetRight()) << "in a column of its own";
        }
    }
}

TEST_F(EntryDialog, SavedThroughItsControls)
{
    MouvementCC dialog(nullptr, "Financial account operation");
    dialog.SetRecord(Record(), DialogBases());
    const long long before = LastOrdinal();
    const int result = RunModal(dialog, [&] {
        ASSERT_TRUE(WaitForSetUp(dialog));
        PickDay(dialog, wxDateTime(10, wxDateTime::May, 2024));
        EXPECT_EQ(EntryParts(dialog).DateText()->GetValue(), "10-05-2024");
        EXPECT_TRUE(EntryParts(dialog).ThirdPartyText()->IsEnabled());
        ASSERT_TRUE(ChooseInList(EntryParts(dialog).MostUsedList(), "Boulangerie"));
        EXPECT_TRUE(TypeInto(EntryParts(dialog).AmountText(), "12,50"));
        ASSERT_TRUE(ChooseInList(EntryParts(dialog).InstrumentList(), "Check"));
        EXPECT_FALSE(EntryParts(dialog).OkButton()->IsEnabled());
        ASSERT_TRUE(ChooseCategory(dialog, "Alimentation:Pain"));
        EXPECT_TRUE(TypeInto(EntryParts(dialog).NoteText(), "baguettes"));
        ASSERT_TRUE(EntryParts(dialog).OkButton()->IsEnabled());
        ClickButton(EntryParts(dialog).OkButton());
    });
    ASSERT_EQ(result, wxID_OK);
    EXPECT_EQ(dialog.Result().savedTable, "Mouvements");
    EXPECT_EQ(dialog.Result().ordinal, wxString::Format("%lld", before + 1));
    const std::vector<wxString> rows = Rows(calendar, "Mouvements");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], wxString::Format("%lld|A|2024-05-10|2024-05-10|Check|Boulangerie|D|1250|Alimentation:Pain||"
                                        "baguettes|0||",
                                        before + 1));
}

TEST_F(EntryDialog, AccountNameAsThirdPartyIsRefusedWithAMessage)
{
    MouvementCC dialog(nullptr, "Financial account operation");
    dialog.SetRecord(Record(), DialogBases());
    RunModal(dialog, [&] {
        ASSERT_TRUE(WaitForSetUp(dialog));
        PickDay(dialog, wxDateTime(10, wxDateTime::May, 2024));
        EXPECT_TRUE(TypeInto(EntryParts(dialog).AmountText(), "12,50"));
        ASSERT_TRUE(ChooseInList(EntryParts(dialog).InstrumentList(), "Check"));
        ASSERT_TRUE(ChooseCategory(dialog, "Loisirs"));
        EntryParts(dialog).ThirdPartyText()->SetValue("B"); // said in the field, no message box
        EXPECT_TRUE(EntryParts(dialog).ThirdPartyText()->GetToolTipText().StartsWith("'B' is the name of an account"));
        EXPECT_FALSE(EntryParts(dialog).OkButton()->IsEnabled());
        ClickButton(EntryParts(dialog).CancelButton());
    });
    EXPECT_TRUE(Rows(calendar, "Mouvements").empty());
}

TEST_F(EntryDialog, FailingSaveReportsDatabaseErrorAndWritesNothing)
{
    calendar.ExecuteUpdate("CREATE TRIGGER NoRows BEFORE INSERT ON Mouvements BEGIN SELECT RAISE(ABORT, 'no'); END");
    MouvementCC dialog(nullptr, "Financial account operation");
    dialog.SetRecord(Record(), DialogBases());
    const int result = RunModal(dialog, [&] {
        ASSERT_TRUE(WaitForSetUp(dialog));
        PickDay(dialog, wxDateTime(10, wxDateTime::May, 2024));
        EntryParts(dialog).ThirdPartyText()->SetValue("Nouveau");
        EXPECT_TRUE(TypeInto(EntryParts(dialog).AmountText(), "12,50"));
        ASSERT_TRUE(ChooseInList(EntryParts(dialog).InstrumentList(), "Check"));
        ASSERT_TRUE(ChooseCategory(dialog, "Loisirs"));
        wxTEST_DIALOG(ClickButton(EntryParts(dialog).OkButton()),
                      wxExpectModal<wxMessageDialog>(wxID_OK).Describe("Database Error"));
        // Nothing lost: the dialog stays with what was typed.
        EXPECT_TRUE(IsStillModal(dialog));
        EXPECT_EQ(EntryParts(dialog).ThirdPartyText()->GetValue(), "Nouveau");
        ClickButton(EntryParts(dialog).CancelButton());
    });
    EXPECT_EQ(result, wxID_CANCEL);
    EXPECT_TRUE(Rows(calendar, "Mouvements").empty());
    EXPECT_EQ(Count(calendar, "SELECT COUNT(*) FROM Tiers"), 0);
    KeepDialogChanges(dialog.Result());
    EXPECT_EQ(tiers.size(), 2u);
}

// Another program holds the base while OK is pressed: the message, the dialog still open with
// what was typed, then OK again once the base is free saves the transaction once.
TEST_F(EntryDialog, SaveRefusedByAHeldBaseKeepsTheDialogForASecondOk)
{
    wxSQLite3Database holder;
    holder.Open(folder.File("Ravelund2024.db"), wxEmptyString, WXSQLITE_OPEN_READWRITE);
    calendar.SetBusyTimeout(300); // the program's waits on a held base are short
    MouvementCC dialog(nullptr, "Financial account operation");
    dialog.SetRecord(Record(), DialogBases());
    std::vector<wxString> texts;
    const int result = RunModal(dialog, [&] {
        ASSERT_TRUE(WaitForSetUp(dialog));
        PickDay(dialog, wxDateTime(10, wxDateTime::May, 2024));
        EntryParts(dialog).ThirdPartyText()->SetValue("Nouveau");
        EXPECT_TRUE(TypeInto(EntryParts(dialog).AmountText(), "12,50"));
        ASSERT_TRUE(ChooseInList(EntryParts(dialog).InstrumentList(), "Check"));
        ASSERT_TRUE(ChooseCategory(dialog, "Loisirs"));
        ASSERT_TRUE(EntryParts(dialog).OkButton()->IsEnabled());
        ProcessPendingEvents();

        holder.Begin(WXSQLITE_TRANSACTION_IMMEDIATE); // a write lock held elsewhere
        auto pressOk = [&] {
            ClickOnScreen(EntryParts(dialog).OkButton());
            WaitFor([&] { return !texts.empty(); });
        };
        wxTEST_DIALOG(pressOk(), ExpectMessageBox(&texts));
        holder.Rollback();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0], "Database Error\n\nTransaction not recorded\n\nThe base is in use by another program.\n"
                            "database is locked");
        EXPECT_TRUE(IsStillModal(dialog));
        EXPECT_EQ(EntryParts(dialog).ThirdPartyText()->GetValue(), "Nouveau");
        EXPECT_EQ(EntryParts(dialog).AmountText()->GetValue(), "12,50");
        EXPECT_EQ(EntryParts(dialog).CategoryText()->GetValue(), "Loisirs");
        ASSERT_TRUE(EntryParts(dialog).OkButton()->IsEnabled());

        ClickOnScreen(EntryParts(dialog).OkButton());
        WaitFor([&] { return !IsStillModal(dialog); });
    });
    ASSERT_EQ(result, wxID_OK);
    EXPECT_EQ(texts.size(), 1u);
    const std::vector<wxString> rows = Rows(calendar, "Mouvements");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0], dialog.Result().ordinal + "|A|2024-05-10|2024-05-10|Check|Nouveau|D|1250|Loisirs|||0||");
    EXPECT_EQ(Count(calendar, "SELECT COUNT(*) FROM Tiers WHERE Tier = 'Nouveau'"), 1);
    KeepDialogChanges(dialog.Result());
    EXPECT_EQ(std::count(tiers.begin(), tiers.end(), wxString("Nouveau")), 1) << "listed once";
}

// The repetition's copies are chosen with real keys; an abandoned entry writes none of them, OK
// writes them with the transaction.
TEST_F(EntryDialog, RepetitionCopiesComeOnlyWithTheSavedTransaction)
{
    for (const bool save : {false, true}) {
        SCOPED_TRACE(save ? "saved" : "abandoned");
        MouvementCC dialog(nullptr, "Financial account operation");
        dialog.SetRecord(Record(), DialogBases());
        std::vector<wxString> texts;
        const int result = RunModal(dialog, [&] {
            ASSERT_TRUE(WaitForSetUp(dialog));
            PickDay(dialog, wxDateTime(15, wxDateTime::Jun, 2024)); // today: the copies come later
            EntryParts(dialog).ThirdPartyText()->SetValue("Garage");
            EXPECT_TRUE(TypeInto(EntryParts(dialog).AmountText(), "80,00"));
            ASSERT_TRUE(ChooseInList(EntryParts(dialog).InstrumentList(), "Check"));
            ASSERT_TRUE(ChooseCategory(dialog, "Loisirs"));
            ASSERT_TRUE(EntryParts(dialog).RepetitionButton()->IsEnabled());
            ProcessPendingEvents();

            bool closed = false;
            ModalActor<Repetition> repeat([&](Repetition& shown) {
                const RepetitionParts parts(&shown);
                parts.times->SetFocus();
                ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == parts.times; }));
                wxUIActionSimulator keys;
                keys.Text("3");
                WaitFor([&] { return parts.ok->IsEnabled(); });
                keys.Char(WXK_RETURN);
                closed = WaitFor([&] { return !shown.IsModal(); });
            });
            ClickOnScreen(EntryParts(dialog).RepetitionButton());
            ASSERT_TRUE(WaitFor([&] { return repeat.Acted(); }));
            EXPECT_TRUE(closed) << "Return accepts the repetition";
            EXPECT_EQ(Count(calendar, "SELECT COUNT(*) FROM MouvementsEnAttente"), 0) << "nothing written yet";

            if (!save) {
                EntryParts(dialog).AmountText()->SetFocus();
                ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == EntryParts(dialog).AmountText(); }));
                wxUIActionSimulator().Char(WXK_ESCAPE);
                WaitFor([&] { return !IsStillModal(dialog); });
                return;
            }
            auto pressOk = [&] {
                ClickOnScreen(EntryParts(dialog).OkButton());
                WaitFor([&] { return !texts.empty(); });
            };
            wxTEST_DIALOG(pressOk(), ExpectMessageBox(&texts));
            WaitFor([&] { return !IsStillModal(dialog); });
        });
        if (!save) {
            EXPECT_EQ(result, wxID_CANCEL);
            EXPECT_TRUE(Rows(calendar, "Mouvements").empty());
            EXPECT_TRUE(Rows(calendar, "MouvementsEnAttente").empty());
            continue;
        }
        ASSERT_EQ(result, wxID_OK);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0], "3 Pending future transactions recorded");
        long long ordinal = 0;
        ASSERT_TRUE(dialog.Result().ordinal.ToLongLong(&ordinal));
        ASSERT_EQ(Rows(calendar, "Mouvements").size(), 1u);
        const std::vector<wxString> copies = Rows(calendar, "MouvementsEnAttente");
        ASSERT_EQ(copies.size(), 3u);
        const char* dates[] = {"2024-07-15", "2024-08-15", "2024-09-15"};
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(copies[i], wxString::Format("%lld|A|%s|%s|Check|Garage|D|8000|Loisirs|||0||", ordinal + 1 + i,
                                                  dates[i], dates[i]));
    }
}

} // namespace

namespace {

// Presses Tab until the control has the keyboard (at most a dialog's worth of presses); every
// control the focus passes through on the way goes into passed.
bool TabUntil(wxWindow* control, std::vector<wxWindow*>* passed = nullptr)
{
    for (int press = 0; press < 40; ++press) {
        wxWindow* focus = wxWindow::FindFocus();
        if (focus == control)
            return true;
        if (passed != nullptr && focus != nullptr)
            passed->push_back(focus);
        wxWindow* before = focus;
        if (!PressRealKey(WXK_TAB) || !WaitFor([&] { return wxWindow::FindFocus() != before; }))
            return false;
    }
    return false;
}

// A transfer typed by keyboard alone, from the transfer button to OK: Tab from the transfer's
// set-up goes to the amount, passing the third party and the names list by, which stay the
// transfer's, and Return stores the two rows as a pair.
// The first name has a prototype, a credit, which a pick would have put in the transfer's place.
TEST_F(EntryDialog, ATransferTypedByKeyboardIsStoredAsAPair)
{
    prototypeTiers.push_back("Boulangerie");
    prototypeInstruments.push_back("Deposit check");
    prototypeCategories.push_back("Ventes");
    prototypeBanks.push_back("");
    calendar.ExecuteUpdate(
        "INSERT INTO ComptesCourants (Compte, Type) VALUES ('A', 'Checking'), ('Aa', 'Savings'), ('B', 'Savings')");
    MouvementCC dialog(nullptr, "Financial account operation");
    dialog.SetRecord(Record(), DialogBases());
    bool listPassed = true, listPicked = true, pickerClosed = false;
    const wxRect screen = wxDisplay(0u).GetGeometry();
    const wxPoint away(screen.x + 2, screen.y + 2);
    const int result = RunModal(dialog, [&] {
        // The mouse rests in a corner of the screen, away from the windows, as a person's may: no
        // window gets the keyboard from the pointer, each has it as a window manager hands it.
        ASSERT_FALSE(dialog.GetScreenRect().Contains(away));
        ASSERT_TRUE(wxUIActionSimulator().MouseMove(away) && WaitPointerAt(away));
        ASSERT_TRUE(WaitReadyForInput(dialog));
        ASSERT_TRUE(WaitForSetUp(dialog));
        ASSERT_TRUE(TabUntil(EntryParts(dialog).Calendar()));
        ASSERT_TRUE(PickCalendarDate(EntryParts(dialog).Calendar(), wxDateTime(10, wxDateTime::May, 2024)));
        ASSERT_TRUE(WaitFor([&] { return EntryParts(dialog).DateText()->GetValue() == "10-05-2024"; }));
        // The transfer button reached by Tab and pressed with Space; in the picker the account is
        // reached with Down and taken with Return.
        ModalActor<ChoixCompte> picker([&](ChoixCompte& accounts) {
            ASSERT_TRUE(TabUntil(PickerList(accounts)));
            for (int press = 0; press < 4 && PickerList(accounts)->GetStringSelection() != "B"; ++press) {
                const int before = PickerList(accounts)->GetSelection();
                ASSERT_TRUE(PressRealKey(WXK_DOWN));
                WaitFor([&] { return PickerList(accounts)->GetSelection() != before; });
            }
            ASSERT_EQ(PickerList(accounts)->GetStringSelection(), "B");
            ASSERT_TRUE(WaitFor([&] { return PickerButton(accounts, wxID_OK)->IsEnabled(); }));
            EXPECT_FALSE(accounts.GetScreenRect().Contains(away));
            // Return closes the picker on its press: no release reaches it to wait on.
            wxUIActionSimulator().Char(WXK_RETURN);
            pickerClosed = WaitFor([&] { return !accounts.IsModal(); });
        });
        ASSERT_TRUE(TabUntil(EntryParts(dialog).TransferButton()));
        ASSERT_TRUE(PressRealKey(WXK_SPACE));
        ASSERT_TRUE(WaitFor([&] { return picker.Acted(); })) << "Space on the transfer button opened no picker";
        EXPECT_TRUE(pickerClosed) << "Return took no account";
        ASSERT_TRUE(WaitFor([&] { return EntryParts(dialog).ThirdPartyText()->GetValue() == "B"; }));
        ASSERT_EQ(EntryParts(dialog).ThirdPartyText()->GetValue(), "B");
        // Typing goes on at once: the entry dialog has the keyboard back, on one of its controls.
        ASSERT_TRUE(WaitFor([&] {
            wxWindow* focus = wxWindow::FindFocus();
            return dialog.IsActive() && focus != nullptr && dialog.IsDescendant(focus);
        })) << "the entry dialog did not get the keyboard back after the picker";
        std::vector<wxWindow*> passed;
        ASSERT_TRUE(TabUntil(EntryParts(dialog).AmountText(), &passed));
        listPassed = std::find(passed.begin(), passed.end(), EntryParts(dialog).MostUsedList()) != passed.end() ||
                     std::find(passed.begin(), passed.end(), EntryParts(dialog).ThirdPartyText()) != passed.end();
        ASSERT_TRUE(TypeInto(EntryParts(dialog).AmountText(), "500,00"));
        // The names list and the third party are the transfer's while it is in force: no Tab
        // reaches them, no pick or key changes them.
        ProcessPendingEvents();
        listPicked = EntryParts(dialog).MostUsedList()->IsEnabled() || EntryParts(dialog).ThirdPartyText()->IsEnabled() ||
                     EntryParts(dialog).MostUsedList()->GetSelection() != wxNOT_FOUND ||
                     EntryParts(dialog).ThirdPartyText()->GetValue() != "B";
        ASSERT_TRUE(WaitFor([&] { return EntryParts(dialog).OkButton()->IsEnabled(); }));
        wxUIActionSimulator().Char(WXK_RETURN);
        WaitFor([&] { return !IsStillModal(dialog); });
    });
    EXPECT_FALSE(listPassed) << "Tab from the set-up goes to the amount";
    EXPECT_FALSE(listPicked) << "the transfer's third party could be changed";
    ASSERT_EQ(result, wxID_OK);
    const std::vector<wxString> rows = Rows(calendar, "Mouvements");
    ASSERT_EQ(rows.size(), 2u);
    const long long first = LastOrdinal() - 1;
    EXPECT_TRUE(rows[0].StartsWith(wxString::Format(
        "%lld|A|2024-05-10|2024-05-10|Transfer sent|B|D|50000|Account to account transfer|", first)))
        << rows[0];
    EXPECT_TRUE(rows[1].StartsWith(wxString::Format(
        "%lld|B|2024-05-10|2024-05-10|Transfer received|A|C|50000|Account to account transfer|", first + 1)))
        << rows[1];
}

// What is typed in the amount is what is stored: thousands marks valid for the decimal mark of the
// preference are read whole, and an amount no mark reads whole stays as typed, shown refused with
// OK off and no message box taking the keys.
TEST_F(EntryDialog, AnAmountIsReadWholeOrRefusedNeverCut)
{
    struct Case {
        const char* name;
        bool comma;
        const char* typed;
        const char* shown;
        const char* stored; // Montant, or nullptr for a refused amount
    };
    const Case cases[] = {
        {"English, thousands comma", false, "1,250.00", "1,250.00", "125000"},
        {"French, thousands point", true, "1.250,00", "1.250,00", "125000"},
        {"French, a third decimal", true, "12,345", "12,345", nullptr},
        {"English, a third decimal", false, "12.345", "12.345", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calendar.ExecuteUpdate("DELETE FROM Mouvements");
        MouvementCCDTX record = Record();
        record.choices.commaSeparator = c.comma;
        MouvementCC dialog(nullptr, "Financial account operation");
        dialog.SetRecord(record, DialogBases());
        bool refusedSaid = false;
        const int result = RunModal(dialog, [&] {
            ASSERT_TRUE(WaitForSetUp(dialog));
            PickDay(dialog, wxDateTime(10, wxDateTime::May, 2024));
            ASSERT_TRUE(ChooseListBoxItem(EntryParts(dialog).MostUsedList(), EntryParts(dialog).MostUsedList()->FindString("Boulangerie")));
            ASSERT_TRUE(ChooseListBoxItem(EntryParts(dialog).InstrumentList(), EntryParts(dialog).InstrumentList()->FindString("Check")));
            ASSERT_TRUE(ChooseCategory(dialog, "Loisirs"));
            if (c.stored == nullptr) {
                ASSERT_TRUE(TypeInto(EntryParts(dialog).AmountText(), c.typed));
                refusedSaid = !EntryParts(dialog).AmountText()->GetToolTipText().empty();
                EXPECT_EQ(EntryParts(dialog).AmountText()->GetValue(), c.typed);
                EXPECT_FALSE(EntryParts(dialog).OkButton()->IsEnabled());
                EXPECT_EQ(EntryParts(dialog).AmountText()->GetBackgroundColour(), wxColour(255, 0, 0));
                ClickButton(EntryParts(dialog).CancelButton());
                return;
            }
            ASSERT_TRUE(FocusByClick(EntryParts(dialog).AmountText()));
            wxUIActionSimulator().Text(c.typed);
            ASSERT_TRUE(WaitFor([&] { return EntryParts(dialog).AmountText()->GetValue() == c.shown; }))
                << EntryParts(dialog).AmountText()->GetValue();
            ASSERT_TRUE(WaitFor([&] { return EntryParts(dialog).OkButton()->IsEnabled(); }));
            ClickButton(EntryParts(dialog).OkButton());
        });
        if (c.stored == nullptr) {
            EXPECT_TRUE(refusedSaid);
            EXPECT_NE(result, wxID_OK);
            EXPECT_EQ(Count(calendar, "SELECT COUNT(*) FROM Mouvements"), 0);
            continue;
        }
        ASSERT_EQ(result, wxID_OK);
        EXPECT_EQ(Count(calendar, wxString("SELECT COUNT(*) FROM Mouvements WHERE Montant=") + c.stored), 1);
    }
}

} // namespace
