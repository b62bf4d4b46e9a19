// Management > Categories from the main window, on a folder of two exercises, as a new user goes:
// add Car, add Fuel under it, rename Car to Auto, move Auto:Fuel under Transport, try to delete a
// used category, then open the other exercise and find the new names there too.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <wx/msgdlg.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/wxsqlite3.h>

#include "app/Accounts.h"
#include "app/Years.h"
#include "refdata/Categories.h"
#include "support/CategoryParts.h"
#include "refdata/SelectCategory.h"
#include "store/annual_schema.h"
#include "store/annual_upgrade.h"
#include "support/MessageBoxes.h"
#include "support/RealInput.h"
#include "support/StartUpFixture.h"
#include "support/UseDialog.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"
#include "support/BooksOnDisk.h"
#include "support/WindowParts.h"
#include "view/TransactionListCtrl.h"

namespace {

// Drives the categories editor through the real main window and, after the edits, compares what
// the account shows with the lists in memory and, where it matters, the bases on disk. The fixture
// makes the current year's books by a first start, closes the program, builds the base of the year
// before by hand, then starts again on that folder. The free functions act inside an editor that
// is already open, or answer the main-category chooser and the year dialog. Dialogs run under
// wxTEST_DIALOG, so its expectations have to be listed in the order the dialogs appear.
AnswerDialog<SelectCategory> ChooseMain(const wxString& main)
{
    return AnswerDialog<SelectCategory>([main](SelectCategory* dialog) {
        dialog->TransferDataToWindow();
        dialog->Record().selectedCategory = main;
        return wxID_OK;
    });
}

// Picks a cell in the first row of the years. A cell that cannot be chosen ends the dialog with
// Cancel, never with an OK that chose nothing.
AnswerDialog<Years> ChooseYearColumn(int column)
{
    return AnswerDialog<Years>([column](Years* dialog) {
        dialog->TransferDataToWindow();
        return dialog->ChooseCell(0, column) ? wxID_OK : wxID_CANCEL;
    });
}

// A failed assertion here leaves only this helper: the caller's next steps still run, on whatever
// was selected before.
void Select(Categories* dialog, const wxString& fullName)
{
    ASSERT_TRUE(CategoriesEditorParts(dialog).Pick(fullName)) << fullName;
}

// Keys typed into the new item's field, as the keyboard does; shown is what it then shows.
void Type(Categories* dialog, const wxString& keys, const wxString& shown)
{
    EXPECT_TRUE(CategoriesEditorParts(dialog).TypeNew(keys, shown));
}

// A double-click on the selected category, which readies its rename.
void DoubleClickSelected(Categories* dialog)
{
    // The click lands on the tree's current selection, so Select has to come first.
    const CategoriesEditorParts parts(dialog);
    EXPECT_TRUE(DoubleClickTreeItem(parts.tree, parts.tree->GetSelection()));
}

void Press(Categories* dialog, int id)
{
    EXPECT_TRUE(PressButton(PartOf(dialog, id)));
}

// Gives each test a shown main window on the current year, and beside it an earlier base with one
// payment on Car:Fuel. The current year starts without that payment, so a change seen in the
// earlier base can only have been carried there by the editor.
class TwoExercises : public ::testing::Test {
protected:
    void SetUp() override
    {
        frame = new Accounts(nullptr, 10005, "Ravelund");
        StartFirstTime(frame, "Courant", "Checking");
        ASSERT_FALSE(frame->IsClosed());
        folder = frame->TheBooks().Bases().DataFolder();
        long year = 0;
        // The exercise's text has to be a plain number: 2026 gives Ravelund2025.db. The folder is
        // joined directly to the name, so it must already end with a separator.
        ASSERT_TRUE(frame->TheBooks().Exercise().CurrentExerciseText().ToLong(&year));
        previous = folder + wxString::Format("Ravelund%ld.db", year - 1);
        // Taken while the window is still open, for use once it is closed. The
        // openOrCreateGeneralBase member is emptied, so the upgrade gets no general base from it.
        AnnualUpgradeContext context = frame->UpgradeContext();
        context.openOrCreateGeneralBase = {};
        CloseProgram(frame);
        ProcessPendingEvents();

        ASSERT_TRUE(CreateAnnualBase(previous));
        wxSQLite3Database base;
        // Without the create flag a missing file makes Open throw, rather than leaving a new empty
        // base to fail later.
        base.Open(previous, wxEmptyString, WXSQLITE_OPEN_READWRITE);
        // The account has the name and type given to StartFirstTime, so both years hold the same
        // account.
        base.ExecuteUpdate("INSERT INTO TousLesComptes (Compte, Type, Rank) VALUES ('Courant','Checking',0)");
        base.ExecuteUpdate("INSERT INTO ComptesCourants (Compte, SoldeInitial, CardCutoffDay, CardDebitDay, Type, "
                           "Etablissement, SoldeReel, Modifiable, JourReleve) "
                           "VALUES ('Courant','0','25','99','Checking','Banque Sud','Y','Y','12')");
        base.ExecuteUpdate("INSERT INTO Categories (Categorie) VALUES ('Car'),('Car:Fuel'),('Transport')");
        // The fresh base's first row, numbered as it would be without a general base.
        SeedNumberedMovement(base, "1",
                             {"Courant", wxString::Format("%ld-03-04", year - 1), "D", "4500", "Station", "Car:Fuel", "",
                              "", "", "", "Card"});
        // Done once the rows are in, so the upgrade works on a base with contents, and before
        // Close because it uses this connection.
        UpgradeAnnualBase(base, previous, context);
        base.Close();

        frame = new Accounts(nullptr, 10005, "Ravelund");
        // Optional: the start passes whether or not the message comes up.
        wxTEST_DIALOG(frame->StartUp(), wxExpectModal<wxMessageDialog>(wxOK).Optional().Describe("no transactions yet"));
        ASSERT_FALSE(frame->IsClosed());
        ASSERT_TRUE(ShowOnScreen(frame));
    }
    void TearDown() override
    {
        if (frame && !frame->IsClosed())
            CloseProgram(frame);
        ProcessPendingEvents();
    }

    // The editor is modal, so a call belongs inside wxTEST_DIALOG with the editor's expectation
    // first.
    void OpenCategories()
    {
        EXPECT_TRUE(ChooseMenuItem(frame, Accounts::ID_CATEGORIES));
    }

    // The Category column of the account's transaction rows.
    std::string ShownCategories()
    {
        std::string shown;
        for (long row = 0; row < frame->Display().TransactionList()->GetItemCount(); ++row) {
            const wxString category = frame->Display().TransactionList()->GetItemText(row, 10);
            // A row with an empty cell leaves no trace, not even a separator: Car, empty, Car
            // gives "Car|Car". An empty result means that no row shows a category.
            if (category.empty())
                continue;
            if (!shown.empty())
                shown += "|";
            shown += category.utf8_string();
        }
        return shown;
    }

    // As a member it is made before SetUp and destroyed after TearDown, so it spans both starts of
    // the program.
    ProgramDataScope scope;
    Accounts* frame = nullptr;
    wxString folder;
    // Full path of the earlier year's base, compared with the open file once the year is switched.
    wxString previous;
};

// Two payments are followed through the edits. The current year's goes from Car to Car:Car to
// Auto:Car; the earlier year's goes from Car:Fuel to Auto:Fuel to Transport:Fuel. The messages
// vector is shared by the later dialogs, so its size grows from one to two.
TEST_F(TwoExercises, CategoriesMadeRenamedAndMovedReachTheOtherExercise)
{
    std::vector<wxString> messages;
    wxTEST_DIALOG(OpenCategories(), UseDialog<Categories>([](Categories* dialog) {
                      Type(dialog, "car", "Car");
                      Press(dialog, Categories::ID_ADD);
                      // The move further down needs this second main category to attach Fuel to.
                      Type(dialog, "transport", "Transport");
                      Press(dialog, Categories::ID_ADD);
                  }, "user_categories_1_add_car"));
    ASSERT_NE(frame->TheBooks().Lists().Categories().Index("Car"), wxNOT_FOUND);

    // A transaction booked on Car, as the entry dialog would book it.
    SeedMovementOnDisk(frame, {"Courant", frame->TheBooks().Exercise().Today(), "D", "12000", "Garage", "Car", "", "",
                               "", "", "Card"});
    // The payment was written straight to the base, so the account is displayed again to show it.
    frame->DisplayCurrentAccount(frame->Display().CurrentAccount(), frame->TheBooks().Bases().AnnualBaseFile(), false);
    EXPECT_EQ(ShownCategories(), "Car");

    wxTEST_DIALOG(OpenCategories(), UseDialog<Categories>([](Categories* dialog) {
                      Select(dialog, "Car");
                      Type(dialog, "fuel", "Fuel");
                      Press(dialog, Categories::ID_ADD);
                  }, "user_categories_2_fuel_under_car"));
    // The first sub-category of a main category re-books the rows booked on the main one: the
    // payment goes to Car:Car, and the new Car:Fuel starts without any.
    EXPECT_EQ(ShownCategories(), "Car:Car");
    SaveWindowPng(frame, "user_categories_2_account");

    wxTEST_DIALOG(OpenCategories(), UseDialog<Categories>([](Categories* dialog) {
                      Select(dialog, "Car");
                      DoubleClickSelected(dialog);
                      Type(dialog, "auto", "Auto");
                      Press(dialog, Categories::ID_RENAME);
                  }, "user_categories_3_car_renamed_auto"));
    // Only the main part of the name changes, so the sub-category Car stays as it is under Auto.
    EXPECT_EQ(ShownCategories(), "Auto:Car");
    EXPECT_EQ(frame->TheBooks().Lists().Categories().Index("Car"), wxNOT_FOUND);
    EXPECT_EQ(frame->TheBooks().Lists().Categories().Index("Car:Fuel"), wxNOT_FOUND);
    EXPECT_NE(frame->TheBooks().Lists().Categories().Index("Auto:Fuel"), wxNOT_FOUND);

    // The chooser opens from the editor and the message follows the choice, hence the order of the
    // three expectations.
    wxTEST_DIALOG(OpenCategories(), UseDialog<Categories>([](Categories* dialog) {
                      Select(dialog, "Auto:Fuel");
                      Press(dialog, Categories::ID_MOVE);
                  }, "user_categories_4_fuel_moved"),
                  ChooseMain("Transport"), ExpectMessageBox(&messages));
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "'Fuel' was detached from 'Auto' and attached to 'Transport'");
    EXPECT_NE(frame->TheBooks().Lists().Categories().Index("Transport:Fuel"), wxNOT_FOUND);

    wxTEST_DIALOG(OpenCategories(), UseDialog<Categories>([](Categories* dialog) {
                      Select(dialog, "Auto");
                      Press(dialog, Categories::ID_DELETE);
                  }, "user_categories_5_delete_refused"),
                  ExpectMessageBox(&messages));
    // The payment on Auto:Car still keeps Auto in use, although Fuel has left it.
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1], "This category is in use and cannot be deleted");
    EXPECT_NE(frame->TheBooks().Lists().Categories().Index("Auto"), wxNOT_FOUND);
    SaveWindowPng(frame, "user_categories_5_account");

    // Year > the other exercise: its names changed too.
    wxTEST_DIALOG(EXPECT_TRUE(ChooseMenuItem(frame, Accounts::ID_CHOOSE_YEAR)), ChooseYearColumn(0),
                  wxExpectModal<wxMessageDialog>(wxOK).Optional().Describe("no transactions in that exercise"));
    EXPECT_EQ(frame->TheBooks().Bases().AnnualBaseFile(), previous);
    // Car, Car:Fuel and Transport became Auto, Auto:Fuel and Transport by the rename, then Auto,
    // Transport and Transport:Fuel by the move. There is no Auto:Car, as no payment here was
    // booked on Car itself.
    EXPECT_EQ(wxJoin(frame->TheBooks().Lists().Categories(), '|'), "Auto|Transport|Transport:Fuel");
    EXPECT_EQ(ShownCategories(), "Transport:Fuel");
    ProcessPendingEvents();
    SaveWindowPng(frame, "user_categories_6_other_exercise");
}

// The membership-fee category named in the preferences follows its main category's rename, in the
// general base and in the main window, so that Members still finds the members.
TEST_F(TwoExercises, MembershipFeeCategoryFollowsARename)
{
    AnnualOnDisk(frame)->ExecuteUpdate("INSERT INTO Categories (Categorie) VALUES ('Car'), ('Car:Fuel')");
    // The preference lives both in the general base and in memory, and both are set so that they
    // agree before the rename.
    GeneralOnDisk(frame)->ExecuteUpdate("UPDATE Preferences SET CategorieCotisation = 'Car:Fuel'");
    ChangeBooksPreferences(frame->TheBooks(), [&](ChosenPreferences& chosen) { chosen.membershipCategory = "Car:Fuel"; });
    // The categories were inserted behind the program's back, so its lists are read again before
    // the editor opens.
    frame->LoadReferenceLists(*frame->TheBooks().Bases().AnnualBase());

    wxTEST_DIALOG(OpenCategories(), UseDialog<Categories>([](Categories* dialog) {
                      Select(dialog, "Car");
                      DoubleClickSelected(dialog);
                      Type(dialog, "auto", "Auto");
                      Press(dialog, Categories::ID_RENAME);
                  }, "user_categories_membership_renamed"),
                  wxExpectModal<wxMessageDialog>(wxOK).Optional().Describe("no transactions yet"));
    EXPECT_EQ(frame->TheBooks().Preferences().MembershipCategory(), "Auto:Fuel");
    // Held in a local declared before the result set, so it outlives the rows read from it.
    BaseOnDisk onDisk = GeneralOnDisk(frame);
    wxSQLite3ResultSet stored = onDisk->ExecuteQuery("SELECT CategorieCotisation FROM Preferences");
    ASSERT_TRUE(stored.NextRow());
    EXPECT_EQ(stored.GetAsString(0), "Auto:Fuel");
    wxSQLite3Database other;
    other.Open(previous, wxEmptyString, WXSQLITE_OPEN_READONLY);
    // The one payment seeded on Car:Fuel has followed the rename in the year that was not open.
    EXPECT_EQ(other.ExecuteScalar("SELECT COUNT(*) FROM Mouvements WHERE Categorie = 'Auto:Fuel'"), 1);
}

// Ends the editor with Cancel after an Add has already re-booked the payment and the prototype.
TEST_F(TwoExercises, AbandonAfterAFirstSubCategoryStillShowsTheRebookedAccount)
{
    AnnualOnDisk(frame)->ExecuteUpdate("INSERT INTO Categories (Categorie) VALUES ('Car')");
    SeedMovementOnDisk(frame, {"Courant", frame->TheBooks().Exercise().Today(), "C", "12000", "Garage", "Car", "", "",
                               "", "", "Card"});
    // The prototype names Car as the payment does, so re-booking has to reach MouvementsType as
    // well as the movements.
    AnnualOnDisk(frame)->ExecuteUpdate(
        "INSERT INTO MouvementsType (Tier, Instrument, Categorie, Banque) VALUES ('Garage', 'Card', 'Car', '')");
    frame->LoadReferenceLists(*frame->TheBooks().Bases().AnnualBase());
    frame->DisplayCurrentAccount(frame->Display().CurrentAccount(), frame->TheBooks().Bases().AnnualBaseFile(), false);
    // Fixes the starting point: the Car:Car found later can then only come from the editor.
    ASSERT_EQ(ShownCategories(), "Car");

    wxTEST_DIALOG(OpenCategories(), UseDialog<Categories>([](Categories* dialog) {
                      Select(dialog, "Car");
                      Type(dialog, "fuel", "Fuel");
                      Press(dialog, Categories::ID_ADD);
                  }, "user_categories_abandoned", wxID_CANCEL));
    // The change was written when it was made: the account and the prototypes follow it.
    EXPECT_EQ(ShownCategories(), "Car:Car");
    EXPECT_EQ(wxJoin(frame->TheBooks().Lists().Prototypes().categories, '|'), "Car:Car");
    // One Add leaves three names: Car, the Car:Car that took over the old bookings, and the
    // Car:Fuel that was typed.
    EXPECT_EQ(wxJoin(frame->TheBooks().Lists().Categories(), '|'), "Car|Car:Car|Car:Fuel");
}

} // namespace
