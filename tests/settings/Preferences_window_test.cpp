// The Preferences dialog as a person uses it: loading the record, days ahead, currencies, the
// fee category, the folder picker, OK and Abandon.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/combobox.h>
#include <wx/filepicker.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/testing.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>
#include <wx/wxsqlite3.h>

#include "settings/Preferences.h"
#include "store/general_base.h"
#include "support/RealInput.h"
#include "support/ModalDriver.h"
#include "support/ModalWatch.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"
#include "support/temp_folder.h"
#include "support/PreferencesParts.h"
#include "support/WindowParts.h"

namespace {

// A press that does not get through is recorded as a failure and the test goes on, so later checks
// in the same dialog still report.
void Press(wxWindow* button)
{
    EXPECT_TRUE(PressButton(button));
}

void Click(wxCheckBox* box, bool checked)
{
    EXPECT_TRUE(TickCheckBox(box, checked));
}

// Every test starts with its own folder, general base and record. A test adjusts the record, calls
// Run with a script of user actions, then looks in two places: the record copied back on OK and
// the Preferences row in the base.
class PreferencesWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The base is a file on disk, not in memory, because one test opens the same file through
        // a second connection to lock it.
        general.Open(folder.File("Ravelund.db"));
        CreateGeneralBaseTables(general);
        // The list is flat: a colon parts a category from its sub-category, and the dialog turns
        // that into tree levels. The apostrophe in "Members' fees" checks that a name with a quote
        // reaches the base unharmed.
        for (const char* name : {"Salary", "Dues:Members' fees", "Dues:Other", "Car"})
            categories.push_back(name);
        record.font = wxFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS));
        record.daysInAdvance = "15";
        record.dataFolder = folder.Path();
        record.folderPrompt = "Select the folder where the databases will be stored";
        // The record keeps a pointer to this array, so the array has to outlive it; it is declared
        // before the record and therefore destroyed after it.
        record.categories = &categories;
        record.calendarExercise = false;
        record.cardPaymentSystem = "Paylib";
        record.principalCurrency = "EUR";
    }

    // Opens a new dialog on the record and runs the script while it is modal. The script has to
    // close the dialog itself, as each test does with OK, Abandon or Escape, and the modal result
    // tells which way it went.
    int Run(const std::function<void(Preferences&)>& whileShown)
    {
        Preferences dialog(nullptr, "Preferences");
        dialog.SetRecord(record, books);
        const int result = RunModal(dialog, [&] { whileShown(dialog); });
        // Only OK brings the record back. After Abandon the fixture still holds what the test put
        // in, so a test can tell a kept choice from a dropped one.
        if (result == wxID_OK)
            record = dialog.Record();
        return result;
    }
    // Gives the first column of the first row. Queries join several columns with ||, so one
    // comparison checks them together; in SQL a NULL among them makes the whole result NULL and
    // fails the comparison.
    wxString Text(const char* sql) { return general.ExecuteQuery(sql).GetAsString(0); }

    TempFolder folder;
    wxSQLite3Database general;
    // Holds the address of general, so it is declared after it and destroyed before it.
    BooksOnBases books{nullptr, &general}; // the frame's general base
    wxArrayString categories;
    PreferencesDTX record;
};

TEST_F(PreferencesWindow, MonthEndRecordChecksTheBoxAndOkWritesTheRow)
{
    // In the record "-1" means the end of the month: the box is ticked and the days field left
    // empty, and OK has to hand the same "-1" back.
    record.daysInAdvance = "-1";
    EXPECT_EQ(Run([](Preferences& d) {
                  const PreferencesParts parts(d);
                  EXPECT_TRUE(parts.endOfMonth->GetValue());
                  EXPECT_TRUE(parts.days->GetValue().empty());
                  EXPECT_TRUE(parts.ok->IsEnabled());
                  EXPECT_TRUE(parts.comma->GetValue());
                  EXPECT_TRUE(parts.dateDmy->GetValue());
                  EXPECT_EQ(parts.principalCurrency->GetValue(), "EUR");
                  EXPECT_EQ(parts.currentFolder->GetLabel(), d.Record().dataFolder);
                  EXPECT_TRUE(parts.feeTree->IsShown());
                  // No other folder has been chosen yet, so there are no originals to remove and
                  // the choice stays disabled.
                  EXPECT_FALSE(parts.removeOriginals->IsEnabled());
                  ProcessPendingEvents();
                  SaveWindowPng(&d, "preferences_month_end");
                  EXPECT_TRUE(ChooseRadioButton(parts.point));
                  // Pasted unescaped into an SQL literal, this apostrophe would end the text
                  // early; the name must come back whole from both the record and the row.
                  EXPECT_TRUE(TypeInto(parts.cardSystem, "Pay'Pal"));
                  Press(parts.ok);
              }),
              wxID_OK);
    EXPECT_EQ(record.daysInAdvance, "-1");
    // An empty folder in the returned record means that no new one was chosen, although the record
    // passed in named the current folder.
    EXPECT_TRUE(record.dataFolder.empty());
    EXPECT_EQ(record.cardPaymentSystem, "Pay'Pal");
    // The expected text is four columns run together: "N" for the point chosen above, "-1" for the
    // end of the month, "Pay'Pal", and 10 for the size of the font set in SetUp.
    EXPECT_EQ(Text("SELECT SeparatorComma || DaysInAdvance || CardPaymentSystem || ListControlFontSize FROM Preferences"),
              "N-1Pay'Pal10");
}

TEST_F(PreferencesWindow, DaysAheadThatAreNoWholeNumberKeepOkDisabled)
{
    // All texts go into the same field of one open dialog, so OK must come back after a refused
    // text as well as go off. An empty field is accepted, while "-5" is refused even though the
    // record itself uses "-1".
    const struct {
        const char* text;
        bool enabled;
    } cases[] = {{"", true},          {"15", true},       {"0", true},        {"-", false},
                 {"+", false},        {"-5", false},      {"5a", false},
                 // 9999-12-31 is the last cut-off: 2912303 days after 2026-05-20.
                 {"2912303", true},   {"2912304", false}, {"3000000", false}};
    // The upper limit counts from today, so a fixed date keeps the two boundary cases exact
    // whatever day the test runs.
    record.today = CivilDate{2026, 5, 20};
    EXPECT_EQ(Run([&](Preferences& d) {
                  const PreferencesParts parts(d);
                  for (const auto& c : cases) {
                      EXPECT_TRUE(TypeInto(parts.days, c.text));
                      EXPECT_EQ(parts.ok->IsEnabled(), c.enabled) << c.text;
                  }
                  // The box and the days field exclude each other: ticking empties the field,
                  // typing unticks the box. The last case left OK disabled, so this step also
                  // shows that ticking enables it again.
                  Click(parts.endOfMonth, true);
                  EXPECT_TRUE(parts.days->GetValue().empty());
                  EXPECT_TRUE(parts.ok->IsEnabled());
                  EXPECT_TRUE(TypeInto(parts.days, "5"));
                  EXPECT_FALSE(parts.endOfMonth->GetValue());
                  // A newly created row reads as 8, and eight steps down would reach 0; the label
                  // must stop at 6 instead.
                  for (int i = 0; i < 8; ++i)
                      Press(PartOf(&d, 10446));
                  EXPECT_EQ(parts.printFontSize->GetLabel(), "6");
                  Press(parts.ok);
              }),
              wxID_OK);
    EXPECT_EQ(record.daysInAdvance, "5");
    // The bar keeps the two numbers apart, so that "5|6" cannot be confused with another split of
    // the same digits.
    EXPECT_EQ(Text("SELECT DaysInAdvance || '|' || PrintFontSize FROM Preferences"), "5|6");
}

// Hiding the fee group must not clear the stored choice: "Dues" goes in with the record and has to
// be in the row after OK, though the user never saw the tree.
TEST_F(PreferencesWindow, CalendarExerciseHidesTheFeeGroupAndKeepsTheCategory)
{
    record.calendarExercise = true;
    record.membershipCategory = "Dues";
    EXPECT_EQ(Run([](Preferences& d) {
                  const PreferencesParts parts(d);
                  EXPECT_FALSE(parts.feeTree->IsShown());
                  ProcessPendingEvents();
                  SaveWindowPng(&d, "preferences_calendar_exercise");
                  Press(parts.ok);
              }),
              wxID_OK);
    EXPECT_EQ(Text("SELECT CategorieCotisation FROM Preferences"), "Dues");
}

TEST_F(PreferencesWindow, SubCategoryIsStoredWhole)
{
    EXPECT_EQ(Run([](Preferences& d) {
                  const PreferencesParts parts(d);
                  wxTreeItemIdValue cookie, subCookie;
                  // GetFirstChild sets the cookie that GetNextChild moves along. The search for
                  // the sub-category uses a cookie of its own, so the two walks stay independent.
                  wxTreeItemId item = parts.feeTree->GetFirstChild(parts.feeTree->GetRootItem(), cookie);
                  while (item.IsOk() && parts.feeTree->GetItemText(item) != "Dues")
                      item = parts.feeTree->GetNextChild(parts.feeTree->GetRootItem(), cookie);
                  ASSERT_TRUE(item.IsOk());
                  // The first child under "Dues" is "Members' fees", as it precedes "Other" in the
                  // list from SetUp. Selecting it must fill the field with the full "Dues:Members'
                  // fees", not just the child's label.
                  const wxTreeItemId sub = parts.feeTree->GetFirstChild(item, subCookie);
                  parts.feeTree->SelectItem(sub);
                  EXPECT_EQ(parts.feeCategory->GetValue(), "Dues:Members' fees");
                  Press(parts.ok);
              }),
              wxID_OK);
    EXPECT_EQ(Text("SELECT CategorieCotisation FROM Preferences"), "Dues:Members' fees");
}

// Abandon treats the changes differently: the added currency and the warning flag are already in
// the base and stay, while the principal currency picked here is dropped and the row keeps EUR.
TEST_F(PreferencesWindow, CurrenciesAndTheFutureWarningAreWrittenAtOnceAndStayAfterAbandon)
{
    std::vector<wxString> messages;
    EXPECT_EQ(Run([&](Preferences& d) {
                  const PreferencesParts parts(d);
                  // A listed code typed whole is chosen, as a pick would.
                  EXPECT_TRUE(TypeIntoUntil(parts.currencies, "usd",
                                            [&] { return parts.principalCurrency->GetValue() == "USD"; }));
                  // A new code is added as its third letter is typed, and the box emptied.
                  EXPECT_TRUE(TypeIntoUntil(parts.currencies, "chf", [&] {
                      return parts.currencies->GetCount() == 5u && parts.currencies->GetValue().empty();
                  }));
                  // The position is looked up because the list has just grown, so a fixed index
                  // could point at another currency.
                  const int gbp = parts.currencies->FindString("GBP");
                  ASSERT_NE(gbp, wxNOT_FOUND);
                  EXPECT_TRUE(ChooseComboItemUntil(parts.currencies, gbp, [&] {
                      return parts.principalCurrency->GetValue() == "GBP";
                  }));
                  Click(parts.futureWarning, false);
                  // Read while the dialog is still open, which shows that the write does not wait
                  // for OK.
                  EXPECT_EQ(Text("SELECT DisplayFutureTransactionWarning FROM Preferences"), "N");
                  Press(PartOf(&d, wxID_CANCEL));
              }),
              wxID_CANCEL);
    EXPECT_EQ(Text("SELECT DisplayFutureTransactionWarning FROM Preferences"), "N");
    EXPECT_EQ(Text("SELECT COUNT(*) FROM Currencies WHERE Currency = 'CHF'"), "1");
    EXPECT_EQ(Text("SELECT PrincipalCurrency FROM Preferences"), "EUR");
}

TEST_F(PreferencesWindow, ChosenFolderAndRemovalComeBackInTheRecord)
{
    TempFolder other;
    EXPECT_EQ(Run([&](Preferences& d) {
                  const PreferencesParts parts(d);
                  EXPECT_TRUE(TypeInto(parts.folder->GetTextCtrl(), other.Path()));
                  ProcessPendingEvents();
                  EXPECT_TRUE(parts.removeOriginals->IsEnabled());
                  EXPECT_EQ(parts.currentFolder->GetLabel(), folder.Path()); // still the folder in use
                  EXPECT_TRUE(ChooseRadioButton(parts.removeOriginals));
                  ProcessPendingEvents();
                  SaveWindowPng(&d, "preferences_new_folder");
                  Press(parts.ok);
              }),
              wxID_OK);
    EXPECT_EQ(record.dataFolder, other.Path());
    EXPECT_TRUE(record.removeOriginals);
}

// Another program holds the base as the dialog opens: each read that fails says why, and the
// dialog still opens and goes on Escape.
TEST_F(PreferencesWindow, ABaseHeldByAnotherProgramIsNamedAsTheCause)
{
    wxSQLite3Database other;
    other.Open(folder.File("Ravelund.db"));
    // The exclusive transaction takes the lock at once, so reads through general fail until the
    // ROLLBACK below.
    other.ExecuteUpdate("BEGIN EXCLUSIVE");
    general.SetBusyTimeout(0); // the program's own wait is no part of this test
    std::vector<wxString> messages;
    {
        MessageAnswers answers;
        EXPECT_EQ(Run([](Preferences& d) {
                      wxUIActionSimulator keys;
                      keys.Char(WXK_ESCAPE);
                      // The key is handled by the event loop, so the script waits until the dialog
                      // has really closed before it returns.
                      EXPECT_TRUE(WaitFor([&] { return !IsStillModal(d); }));
                  }),
                  wxID_CANCEL);
        messages = answers.messages;
    }
    other.ExecuteUpdate("ROLLBACK");
    other.Close();
    // The currencies, then the stored choices.
    const wxString cause = "The base is in use by another program.\ndatabase is locked";
    // The whole list is compared, so a missing message, or a third one, fails as well.
    EXPECT_EQ(messages, (std::vector<wxString>{cause, cause}));
}

TEST_F(PreferencesWindow, RefusedWriteKeepsTheDialogOpen)
{
    // The trigger aborts each update of the row, so the dialog meets a real SQLite error on its
    // ordinary write path.
    general.ExecuteUpdate("CREATE TRIGGER refuse BEFORE UPDATE ON Preferences BEGIN SELECT RAISE(ABORT, 'locked'); END");
    EXPECT_EQ(Run([](Preferences& d) {
                  const PreferencesParts parts(d);
                  // The message box is modal, so the press returns only once the box is answered.
                  // The macro answers it with OK and fails if the expected box does not appear.
                  wxTEST_DIALOG(Press(parts.ok), wxExpectModal<wxMessageDialog>(wxID_OK).Describe("Update failed"));
                  EXPECT_TRUE(IsStillModal(d));
                  Press(PartOf(&d, wxID_CANCEL));
              }),
              wxID_CANCEL);
}

} // namespace
