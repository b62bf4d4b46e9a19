// The dialogs that no command opens, created by class name as an opener would: record filled,
// dialog run, answered, and what it wrote or handed back checked.
#include <gtest/gtest.h>

#include <vector>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "refdata/CategorieDebitCredit.h"
#include "refdata/CategoriesRestructure.h"
#include "refdata/ChoixAnnees.h"
#include "refdata/ChoixDisque.h"
#include "refdata/ChoixNoteDeFrais.h"
#include "refdata/ClassesTVA.h"
#include "refdata/VatOfCategories.h"
#include "refdata/account_fixture.h"
#include "refdata/vat_rates.h"
#include "store/general_base.h"
#include "support/DialogParts.h"
#include "support/RealInput.h"
#include "support/MessageBoxes.h"
#include "support/ModalDriver.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"
#include "support/values.h"
#include "support/WindowParts.h"

namespace {

// Creates the dialog and its record through the class names alone.
template <typename Dialog, typename Record>
std::pair<Dialog*, Record*> CreateByName(const wxString& name, wxString recordName = wxEmptyString)
{
    // Gives ChoixAnneesDTX for ChoixAnnees. A record whose name does not follow this pattern has
    // to be passed explicitly, as CategoriesRestructure does.
    if (recordName.empty())
        recordName = name + "DTX";
    // An unregistered class name gives null, and so does an object of another type through the
    // cast. Callers therefore check both pointers before using them.
    auto* dialog = dynamic_cast<Dialog*>(wxCreateDynamicObject(name));
    auto* record = dynamic_cast<Record*>(wxCreateDynamicObject(recordName));
    // Creation by name runs the default constructor alone, so the window itself is made here in a
    // second step.
    if (dialog)
        dialog->Create(nullptr, Dialog::ID_DIALOG, name, wxDefaultPosition, wxDefaultSize, PatternDialogStyle);
    // Both objects belong to the caller, which ends the dialog with Destroy and the record with
    // delete.
    return {dialog, record};
}

// The ASSERT leaves this helper and not the test that called it, so a missing button is reported
// and the caller goes on.
void Press(wxWindow* dialog, int id)
{
    wxWindow* button = PartOf(dialog, id);
    ASSERT_NE(button, nullptr) << id;
    EXPECT_TRUE(PressButton(button)) << id;
}

void Select(wxListBox* list, int at)
{
    EXPECT_TRUE(ChooseListBoxItem(list, at));
}

void ChangeCell(wxGrid* grid, int row, int col, const wxString& value)
{
    EXPECT_TRUE(TypeIntoGridCell(grid, row, col, value));
}

// Travel, Food and Car are displayed as Car, Food and Travel, so the last index selected is
// Travel. Choosing Credit must come back in the dialog's record as C, in place of the D it was
// given.
TEST(UnopenedDialogs, CategorieDebitCreditShowsTheListSortedAndHandsBackTheDirection)
{
    auto [dialog, record] = CreateByName<CategorieDebitCredit, CategorieDebitCreditDTX>("CategorieDebitCredit");
    ASSERT_TRUE(dialog && record);
    wxArrayString categories = TextArray({"Travel", "Food", "Car"});
    record->heading = "Pick a category";
    // The record holds a pointer, so the array has to outlive the dialog's use of it.
    record->categories = &categories;
    record->debitCredit = "D";
    record->hideControls = true;
    dialog->SetRecord(*record);
    // Declared outside the modal run because it is measured there, before the first selection, and
    // compared after the dialog has ended.
    double firstSize = 0;
    auto* selection = PartNamed<wxStaticText>(dialog, "selection");
    ASSERT_NE(selection, nullptr);
    const int result = RunModal(*dialog, [&] {
        EXPECT_FALSE(DialogPart<wxButton>(dialog, CategorieDebitCredit::ID_ALL)->IsShown());
        EXPECT_EQ(dialog->Record().debitCredit, "D");
        firstSize = selection->GetFont().GetFractionalPointSize();
        for (int at : {0, 1, 2})
            Select(DialogPart<wxListBox>(dialog, CategorieDebitCredit::ID_LIST), at);
        EXPECT_EQ(selection->GetLabel(), "Travel");
        EXPECT_TRUE(ChooseRadioButton(DialogPart<wxRadioButton>(dialog, CategorieDebitCredit::ID_CREDIT)));
        ProcessPendingEvents();
        SaveWindowPng(dialog, "byname_categorie_debit_credit");
        Press(dialog, CategorieDebitCredit::ID_OK);
    });
    EXPECT_EQ(result, wxID_OK);
    // Shown sorted (the third is Travel), the caller's list only read.
    EXPECT_EQ(Joined(categories), "Travel|Food|Car");
    EXPECT_EQ(dialog->Record().debitCredit, "C");
    // Each of the three selections enlarges the label by 1.2, so 10 points would end at 17.28. The
    // tolerance allows for rounding of font sizes.
    EXPECT_NEAR(selection->GetFont().GetFractionalPointSize(), firstSize * 1.2 * 1.2 * 1.2, 0.2);
    // Destroyed after the last checks, as they still read the dialog's record and its label.
    dialog->Destroy();
    delete record;
}

// The same edits are made twice, ended by Cancel and then by OK. The dialog works on its own copy
// and offers the result in its record; the caller's array changes when the caller takes that
// result, as done below on OK.
TEST(UnopenedDialogs, CategoriesRestructureEditsTheListOnlyOnOk)
{
    for (const int answer : {wxID_CANCEL, wxID_OK}) {
        auto [dialog, record] = CreateByName<CategoriesRestructure, CatgoriesRestructureDTX>("CategoriesRestructure",
                                                                                     "CatgoriesRestructureDTX");
        ASSERT_TRUE(dialog && record);
        wxArrayString categories = TextArray({"Food:Groceries", "Travel"});
        record->categories = &categories;
        dialog->SetRecord(*record);
        auto* list = DialogPart<wxListBox>(dialog, CategoriesRestructure::ID_LIST);
        auto* name = DialogPart<wxTextCtrl>(dialog, CategoriesRestructure::ID_NAME);
        ASSERT_TRUE(list && name);
        const int result = RunModal(*dialog, [&] {
            Select(list, 0);
            // The name field gets the part before the colon: "Food:Groceries" gives "Food".
            EXPECT_EQ(name->GetValue(), "Food");
            Select(list, 1);
            EXPECT_EQ(name->GetValue(), "Travel");
            // Acts on the selected row, which is index 1.
            Press(dialog, CategoriesRestructure::ID_DELETE); // Travel goes
            EXPECT_TRUE(TypeInto(name, "Home"));
            Press(dialog, CategoriesRestructure::ID_APPEND);
            Press(dialog, CategoriesRestructure::ID_APPEND); // an empty name is appended too
            // Appending clears the field, which is why the second press had an empty name to add.
            EXPECT_EQ(name->GetValue(), "");
            if (answer == wxID_OK)
                SaveWindowPng(dialog, "byname_categories_restructure");
            Press(dialog, answer);
        });
        EXPECT_EQ(result, answer);
        if (result == wxID_OK)
            categories = dialog->Record().restructured;
        // The bar at the end of the first text stands for the empty entry appended last.
        EXPECT_EQ(Joined(categories), answer == wxID_OK ? "Food:Groceries|Home|" : "Food:Groceries|Travel");
        dialog->Destroy();
        delete record;
    }
}

TEST(UnopenedDialogs, ChoixAnneesTicksTheLastYearAndHandsBackTheTicked)
{
    auto [dialog, record] = CreateByName<ChoixAnnees, ChoixAnneesDTX>("ChoixAnnees");
    ASSERT_TRUE(dialog && record);
    wxArrayString years = TextArray({"2021", "2022", "2023"});
    record->years = &years;
    dialog->SetRecord(*record);
    const int result = RunModal(*dialog, [&] {
        wxString shown;
        for (int i = 0; i < 3; ++i) {
            // The check boxes have consecutive identifiers starting at ID_FIRST_YEAR, in the order
            // of the years.
            auto* box = PartOf<wxCheckBox>(dialog, ChoixAnnees::ID_FIRST_YEAR + i);
            ASSERT_NE(box, nullptr);
            shown += box->GetLabel() + (box->GetValue() ? "+" : "-") + " ";
        }
        EXPECT_EQ(shown, "2021- 2022- 2023+ ");
        // 2021 is ticked by hand and 2023 was ticked on opening, so the result holds both, without
        // 2022.
        EXPECT_TRUE(TickCheckBox(DialogPart<wxCheckBox>(dialog, ChoixAnnees::ID_FIRST_YEAR)));
        SaveWindowPng(dialog, "byname_choix_annees");
        Press(dialog, wxID_OK);
    });
    EXPECT_EQ(result, wxID_OK);
    EXPECT_EQ(Joined(dialog->Record().ticked), "2021|2023");
    dialog->Destroy();
    delete record;
}

// Nothing is selected by the test. With "DEF" the first row is already chosen and D comes back;
// with no drives the list is empty and so is the answer.
TEST(UnopenedDialogs, ChoixDisqueSelectsTheFirstLetterAndNoLetterGivesNoDrive)
{
    for (const char* drives : {"DEF", ""}) {
        auto [dialog, record] = CreateByName<ChoixDisque, ChoixDisqueDTX>("ChoixDisque");
        ASSERT_TRUE(dialog && record);
        record->drives = drives;
        // Z is in neither list, so it would show up in the result if the dialog left the record
        // untouched.
        record->drive = "Z";
        dialog->SetRecord(*record);
        const int result = RunModal(*dialog, [&] {
            EXPECT_EQ(DialogPart<wxListBox>(dialog, ChoixDisque::ID_LIST)->GetCount(), wxString(drives).length());
            if (*drives)
                SaveWindowPng(dialog, "byname_choix_disque");
            Press(dialog, wxID_OK);
        });
        EXPECT_EQ(result, wxID_OK);
        EXPECT_EQ(dialog->Record().drive, *drives ? "D" : "");
        dialog->Destroy();
        delete record;
    }
}

// Googletest wants one fixture class per suite name, so the tests needing an annual base get a
// suite apart from the plain UnopenedDialogs ones.
class UnopenedBaseDialogs : public AnnualBaseFixture {};

TEST_F(UnopenedBaseDialogs, ChoixNoteDeFraisListsReferencesAndKeepsTheFormerOneWithoutChoice)
{
    for (const bool withRows : {false, true}) {
        // The second pass needs a fresh table, as the first one left its own behind.
        base.ExecuteUpdate("DROP TABLE IF EXISTS DetailOperationComposite");
        base.ExecuteUpdate("CREATE TABLE DetailOperationComposite (Reference TEXT, Montant INT)");
        // NF-2 comes twice and ahead of NF-1, so the expected "NF-1 NF-2 " proves that references
        // are both sorted and listed once.
        if (withRows)
            base.ExecuteUpdate("INSERT INTO DetailOperationComposite (Reference) VALUES ('NF-2'),('NF-1'),('NF-2')");
        auto [dialog, record] = CreateByName<ChoixNoteDeFrais, ChoixNoteDeFraisDTX>("ChoixNoteDeFrais");
        ASSERT_TRUE(dialog && record);
        record->title = "Expense notes";
        record->reference = "before";
        BooksOnBases books(&base, nullptr);
        dialog->SetRecord(*record, books);
        const int result = RunModal(*dialog, [&] {
            EXPECT_EQ(dialog->GetTitle(), "Expense notes");
            auto* list = DialogPart<wxListBox>(dialog, ChoixNoteDeFrais::ID_LIST);
            ASSERT_NE(list, nullptr);
            wxString shown;
            for (unsigned i = 0; i < list->GetCount(); ++i)
                shown += list->GetString(i) + " ";
            EXPECT_EQ(shown, withRows ? "NF-1 NF-2 " : "");
            if (withRows) {
                // Index 1 is NF-2, which replaces "before" in the record. The pass without rows
                // selects nothing, and "before" is returned unchanged.
                Select(list, 1);
                SaveWindowPng(dialog, "byname_choix_note_de_frais");
            }
            Press(dialog, wxID_OK);
        });
        EXPECT_EQ(result, wxID_OK);
        EXPECT_EQ(dialog->Record().reference, withRows ? "NF-2" : "before");
        dialog->Destroy();
        delete record;
    }
}

// Without the table the list is empty and nothing is said; a base held by another program is said,
// with the cause, rather than shown as a list without references.
TEST_F(UnopenedBaseDialogs, ChoixNoteDeFraisSaysAnUnreadableBase)
{
    base.ExecuteUpdate("DROP TABLE IF EXISTS DetailOperationComposite");
    struct Case {
        const char* name;
        bool table;
        bool held;
    };
    // The order matters: the first case needs the table absent and the second creates it.
    for (const Case& test : {Case{"no table", false, false}, Case{"held base", true, true}}) {
        SCOPED_TRACE(test.name);
        if (test.table)
            base.ExecuteUpdate("CREATE TABLE DetailOperationComposite (Reference TEXT, Montant INT)");
        auto [dialog, record] = CreateByName<ChoixNoteDeFrais, ChoixNoteDeFraisDTX>("ChoixNoteDeFrais");
        ASSERT_TRUE(dialog && record);
        BooksOnBases books(&base, nullptr);
        dialog->SetRecord(*record, books);
        // A second connection to the annual base plays the other program.
        wxSQLite3Database other;
        other.Open(folder.File("Ravelund2026.db"));
        // An exclusive transaction keeps the dialog's connection from reading, which is what
        // produces the locked error expected below.
        if (test.held)
            other.ExecuteUpdate("BEGIN EXCLUSIVE");
        std::vector<wxString> texts;
        // The dialog is filled directly, with no modal run. The box is optional because the case
        // without a table must raise none; the texts collected tell the two cases apart
        // afterwards.
        wxTEST_DIALOG(dialog->TransferDataToWindow(), ExpectMessageBox(&texts).Optional().Describe("the failure"));
        if (test.held)
            other.ExecuteUpdate("ROLLBACK");
        if (test.held) {
            ASSERT_EQ(texts.size(), 1u);
            EXPECT_EQ(texts[0], "Database error: the list could not be read\n\n"
                                "The base is in use by another program.\ndatabase is locked");
        } else {
            EXPECT_TRUE(texts.empty());
        }
        // The list is empty in both cases, so the message is the user's sign that the reading
        // failed.
        EXPECT_EQ(DialogPart<wxListBox>(dialog, ChoixNoteDeFrais::ID_LIST)->GetCount(), 0u);
        dialog->Destroy();
        delete record;
    }
}

// A class is an index into the rates: 0 gives 20,0, 2 gives 5,5 and 3 gives 2,1. Setting one on
// Food has to reach the names beginning with "Food:" and leave Foodstuff alone. OK must refuse an
// index without a rate, then store the classes as integers.
TEST_F(UnopenedBaseDialogs, VatOfCategoriesReachesOwnSubCategoriesAndStoresNumbers)
{
    base.ExecuteUpdate("DELETE FROM Categories");
    for (const char* name : {"Children's", "Food", "Food:Groceries", "Food:Restaurant", "Foodstuff"})
    {
        // The name is bound as a parameter, so the apostrophe in Children's needs no escaping.
        wxSQLite3Statement insert = base.PrepareStatement("INSERT INTO Categories (Categorie, ClasseTVA) VALUES (?, 0)");
        insert.Bind(1, name);
        insert.ExecuteUpdate();
    }
    // The rows of the grid follow this order, so row 1 is Food and row 4 is Foodstuff.
    wxArrayString categories = TextArray({"Children's", "Food", "Food:Groceries", "Food:Restaurant", "Foodstuff"});
    wxArrayString rates = TextArray({"20,0", "10,0", "5,5", "2,1", "0,0"});
    auto [dialog, record] = CreateByName<VatOfCategories, VatOfCategoriesDTX>("VatOfCategories");
    ASSERT_TRUE(dialog && record);
    record->categories = &categories;
    record->rates = &rates;
    BooksOnBases books(&base, nullptr);
    dialog->SetRecord(*record, books);
    std::vector<wxString> messages;
    const int result = RunModal(*dialog, [&] {
        wxGrid* grid = DialogPart<wxGrid>(dialog, VatOfCategories::ID_GRID);
        ASSERT_NE(grid, nullptr);
        ASSERT_EQ(grid->GetNumberRows(), 5);
        EXPECT_EQ(grid->GetCellValue(0, 2), "20,0");
        // The names take no typing: the keys reach the grid and change nothing (the edit below
        // shows they were taken).
        ASSERT_TRUE(ClickGridCell(grid, 0, 0));
        wxUIActionSimulator().Text("R");
        wxUIActionSimulator().Char(WXK_RETURN);
        // Changes Food itself; rows 2 and 3 are checked below to have followed it, in class and in
        // rate.
        ChangeCell(grid, 1, 1, "2");
        EXPECT_EQ(grid->GetCellValue(0, 0), "Children's");
        EXPECT_EQ(grid->GetCellValue(2, 1), "2");
        EXPECT_EQ(grid->GetCellValue(3, 2), "5,5");
        EXPECT_EQ(grid->GetCellValue(4, 1), "0"); // Foodstuff is no sub-category of Food
        // Five rates allow the classes 0 to 4. With 9 the rate cell goes blank at once, but the
        // value is not refused until OK.
        ChangeCell(grid, 0, 1, "9");
        EXPECT_EQ(grid->GetCellValue(0, 2), "");
        // A class that indexes no rate is refused, and the dialog stays.
        wxTEST_DIALOG(Press(dialog, wxID_OK), ExpectMessageBox(&messages));
        ASSERT_EQ(messages.size(), 1u);
        EXPECT_TRUE(IsStillModal(*dialog));
        ChangeCell(grid, 0, 1, "3");
        SaveWindowPng(dialog, "byname_vat_of_categories");
        Press(dialog, wxID_OK);
    });
    EXPECT_EQ(result, wxID_OK);
    // typeof shows the storage class SQLite kept, so a class written as the text '2' would appear
    // as 2:text and fail.
    EXPECT_EQ(Texts("SELECT Categorie || '=' || ClasseTVA || ':' || typeof(ClasseTVA) FROM Categories ORDER BY "
                    "Categorie"),
              "Children's=3:integer|Food=2:integer|Food:Groceries=2:integer|Food:Restaurant=2:integer|"
              "Foodstuff=0:integer");
    dialog->Destroy();
    delete record;
}

// Works on a fresh general base with its initial rates. Two of the five are changed, and the
// result is checked in the dialog's record and again by reading the base.
TEST(UnopenedDialogs, ClassesTvaChecksAllFiveRatesAndStoresNumbers)
{
    TempFolder folder;
    wxSQLite3Database general;
    ASSERT_TRUE(OpenOrCreateGeneralBase(general, folder.Path(), "Ravelund").ok);
    wxArrayString rates = ReadVatRates(general);
    auto [dialog, record] = CreateByName<ClassesTVA, ClassesTVADTX>("ClassesTVA");
    ASSERT_TRUE(dialog && record);
    record->rates = &rates;
    BooksOnBases books(nullptr, &general);
    dialog->SetRecord(*record, books);
    std::vector<wxString> messages;
    const int result = RunModal(*dialog, [&] {
        // The rate fields have consecutive identifiers, so the class number is added to the first
        // one.
        auto rate = [&](int vatClass) { return DialogPart<wxTextCtrl>(dialog, ClassesTVA::ID_RATE_0 + vatClass); };
        wxButton* ok = DialogPart<wxButton>(dialog, wxID_OK);
        ASSERT_TRUE(rate(0) && rate(1) && rate(2) && ok);
        EXPECT_EQ(rate(2)->GetValue(), "5,5");
        EXPECT_TRUE(ok->IsEnabled());
        // Emptying one field is enough to disable OK for the whole dialog.
        ASSERT_TRUE(TypeInto(rate(0), ""));
        // Kept now, because the tooltip is compared after the dialog has closed and the field will
        // have changed by then.
        messages.push_back(rate(0)->GetToolTipText()); // said in the field, no message box
        EXPECT_FALSE(ok->IsEnabled());
        // A valid change elsewhere does not enable OK while class 0 is still empty.
        ASSERT_TRUE(TypeIntoUntil(rate(1), "7.5", [&] { return rate(1)->GetValue() == "7,5"; }));
        EXPECT_FALSE(ok->IsEnabled());
        // The typed point is turned into a comma, so the helper waits for "19,6". With class 0
        // filled again all the rates are valid and OK comes back.
        ASSERT_TRUE(TypeIntoUntil(rate(0), "19.6", [&] { return rate(0)->GetValue() == "19,6"; }));
        EXPECT_TRUE(ok->IsEnabled());
        SaveWindowPng(dialog, "byname_classes_tva");
        Press(dialog, wxID_OK);
    });
    EXPECT_EQ(result, wxID_OK);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "Digits and decimal separator only");
    // The caller takes the stored rates itself; classes 2 to 4 must keep their initial values.
    rates = dialog->Record().storedRates;
    EXPECT_EQ(Joined(rates), "19,6|7,5|5,5|2,1|0,0");
    EXPECT_EQ(Joined(ReadVatRates(general)), "19,6|7,5|5,5|2,1|0,0");
    // MIN over the type names takes the alphabetically first one, so "real" rules out a rate
    // stored as an integer or left null.
    wxSQLite3ResultSet kinds = general.ExecuteQuery("SELECT COUNT(*), MIN(typeof(Taux)) FROM ClassesTva");
    ASSERT_TRUE(kinds.NextRow());
    EXPECT_EQ(kinds.GetInt(0), 5);
    EXPECT_EQ(kinds.GetAsString(1), "real");
    dialog->Destroy();
    delete record;
    // Releases the file before the temporary folder, declared first and so destroyed last, goes
    // out of scope.
    general.Close();
}

} // namespace
