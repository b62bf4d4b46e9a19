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

namespace {

void Press(wxWindow* button)
{
    EXPECT_TRUE(PressButton(button));
}

void Click(wxCheckBox* box, bool checked)
{
    EXPECT_TRUE(TickCheckBox(box, checked));
}

class PreferencesWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        general.Open(folder.File("Ravelund.db"));
        CreateGeneralBaseTables(general);
        for (const char* name : {"Salary", "Dues:Members' fees", "Dues:Other", "Car"})
            categories.push_back(name);
        record.generalBase = &general;
        record.font = wxFont(wxFontInfo(10).Family(wxFONTFAMILY_SWISS));
        record.daysInAdvance = "15";
        record.dataFolder = folder.Path();
        record.folderPrompt = "Select the folder where the databases will be stored";
        record.categories = &categories;
        record.calendarExercise = false;
        record.cardPaymentSystem = "Paylib";
        record.principalCurrency = "EUR";
    }

    int Run(const std::function<void(Preferences&)>& whileShown)
    {
        Preferences dialog(nullptr, "Preferences");
        dialog.SetRecord(record);
        const int result = RunModal(dialog, [&] { whileShown(dialog); });
        if (result == wxID_OK)
            record = dialog.Record();
        return result;
    }
    wxString Text(const char* sql) { return general.ExecuteQuery(sql).GetAsString(0); }

    TempFolder folder;
    wxSQLite3Database general;
    wxArrayString categories;
    PreferencesDTX record;
};

TEST_F(PreferencesWindow, MonthEndRecordChecksTheBoxAndOkWritesTheRow)
{
    record.daysInAdvance = "-1";
    EXPECT_EQ(Run([](Preferences& d) {
                  EXPECT_TRUE(d.m_endOfMonthCheck->GetValue());
                  EXPECT_TRUE(d.m_daysText->GetValue().empty());
                  EXPECT_TRUE(d.m_okButton->IsEnabled());
                  EXPECT_TRUE(d.m_commaRadio->GetValue());
                  EXPECT_TRUE(d.m_dateDmyRadio->GetValue());
                  EXPECT_EQ(d.m_principalCurrencyText->GetValue(), "EUR");
                  EXPECT_EQ(d.m_currentFolderLabel->GetLabel(), d.Record().dataFolder);
                  EXPECT_TRUE(d.m_feeTree->IsShown());
                  EXPECT_FALSE(d.m_removeOriginalsRadio->IsEnabled());
                  ProcessPendingEvents();
                  SaveWindowPng(&d, "preferences_month_end");
                  EXPECT_TRUE(ChooseRadioButton(d.m_pointRadio));
                  EXPECT_TRUE(TypeInto(d.m_cardSystemText, "Pay'Pal"));
                  Press(d.m_okButton);
              }),
              wxID_OK);
    EXPECT_EQ(record.daysInAdvance, "-1");
    EXPECT_TRUE(record.dataFolder.empty());
    EXPECT_EQ(record.cardPaymentSystem, "Pay'Pal");
    EXPECT_EQ(Text("SELECT SeparatorComma || DaysInAdvance || CardPaymentSystem || ListControlFontSize FROM Preferences"),
              "N-1Pay'Pal10");
}

TEST_F(PreferencesWindow, DaysAheadThatAreNoWholeNumberKeepOkDisabled)
{
    const struct {
        const char* text;
        bool enabled;
    } cases[] = {{"", true},          {"15", true},       {"0", true},        {"-", false},
                 {"+", false},        {"-5", false},      {"5a", false},
                 // 9999-12-31 is the last cut-off: 2912303 days after 2026-05-20.
                 {"2912303", true},   {"2912304", false}, {"3000000", false}};
    record.today = "2026-05-20";
    EXPECT_EQ(Run([&](Preferences& d) {
                  for (const auto& c : cases) {
                      d.m_daysText->SetValue(c.text);
                      EXPECT_EQ(d.m_okButton->IsEnabled(), c.enabled) << c.text;
                  }
                  Click(d.m_endOfMonthCheck, true);
                  EXPECT_TRUE(d.m_daysText->GetValue().empty());
                  EXPECT_TRUE(d.m_okButton->IsEnabled());
                  d.m_daysText->SetValue("5");
                  EXPECT_FALSE(d.m_endOfMonthCheck->GetValue());
                  for (int i = 0; i < 8; ++i)
                      Press(d.FindWindow(10446));
                  EXPECT_EQ(d.m_printFontLabel->GetLabel(), "6");
                  Press(d.m_okButton);
              }),
              wxID_OK);
    EXPECT_EQ(record.daysInAdvance, "5");
    EXPECT_EQ(Text("SELECT DaysInAdvance || '|' || PrintFontSize FROM Preferences"), "5|6");
}

TEST_F(PreferencesWindow, CalendarExerciseHidesTheFeeGroupAndKeepsTheCategory)
{
    record.calendarExercise = true;
    record.membershipCategory = "Dues";
    EXPECT_EQ(Run([](Preferences& d) {
                  EXPECT_FALSE(d.m_feeTree->IsShown());
                  ProcessPendingEvents();
                  SaveWindowPng(&d, "preferences_calendar_exercise");
                  Press(d.m_okButton);
              }),
              wxID_OK);
    EXPECT_EQ(Text("SELECT CategorieCotisation FROM Preferences"), "Dues");
}

TEST_F(PreferencesWindow, SubCategoryIsStoredWhole)
{
    EXPECT_EQ(Run([](Preferences& d) {
                  wxTreeItemIdValue cookie, subCookie;
                  wxTreeItemId item = d.m_feeTree->GetFirstChild(d.m_feeTree->GetRootItem(), cookie);
                  while (item.IsOk() && d.m_feeTree->GetItemText(item) != "Dues")
                      item = d.m_feeTree->GetNextChild(d.m_feeTree->GetRootItem(), cookie);
                  ASSERT_TRUE(item.IsOk());
                  const wxTreeItemId sub = d.m_feeTree->GetFirstChild(item, subCookie);
                  d.m_feeTree->SelectItem(sub);
                  EXPECT_EQ(d.m_feeCategoryText->GetValue(), "Dues:Members' fees");
                  Press(d.m_okButton);
              }),
              wxID_OK);
    EXPECT_EQ(Text("SELECT CategorieCotisation FROM Preferences"), "Dues:Members' fees");
}

TEST_F(PreferencesWindow, CurrenciesAndTheFutureWarningAreWrittenAtOnceAndStayAfterAbandon)
{
    std::vector<wxString> messages;
    EXPECT_EQ(Run([&](Preferences& d) {
                  // A listed code typed whole is chosen, as a pick would.
                  EXPECT_TRUE(TypeIntoUntil(d.m_currencyCombo, "usd",
                                            [&] { return d.m_principalCurrencyText->GetValue() == "USD"; }));
                  // A new code is added as its third letter is typed, and the box emptied.
                  EXPECT_TRUE(TypeIntoUntil(d.m_currencyCombo, "chf", [&] {
                      return d.m_currencyCombo->GetCount() == 5u && d.m_currencyCombo->GetValue().empty();
                  }));
                  const int gbp = d.m_currencyCombo->FindString("GBP");
                  ASSERT_NE(gbp, wxNOT_FOUND);
                  EXPECT_TRUE(ChooseComboItemUntil(d.m_currencyCombo, gbp, [&] {
                      return d.m_principalCurrencyText->GetValue() == "GBP";
                  }));
                  Click(d.m_futureWarningCheck, false);
                  EXPECT_EQ(Text("SELECT DisplayFutureTransactionWarning FROM Preferences"), "N");
                  Press(d.FindWindow(wxID_CANCEL));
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
                  d.m_folderPicker->GetTextCtrl()->SetValue(other.Path());
                  ProcessPendingEvents();
                  EXPECT_TRUE(d.m_removeOriginalsRadio->IsEnabled());
                  EXPECT_EQ(d.m_currentFolderLabel->GetLabel(), folder.Path()); // still the folder in use
                  d.m_removeOriginalsRadio->SetValue(true);
                  ProcessPendingEvents();
                  SaveWindowPng(&d, "preferences_new_folder");
                  Press(d.m_okButton);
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
    other.ExecuteUpdate("BEGIN EXCLUSIVE");
    general.SetBusyTimeout(0); // the program's own wait is no part of this test
    std::vector<wxString> messages;
    {
        MessageAnswers answers;
        EXPECT_EQ(Run([](Preferences& d) {
                      wxUIActionSimulator keys;
                      keys.Char(WXK_ESCAPE);
                      EXPECT_TRUE(WaitFor([&] { return !IsStillModal(d); }));
                  }),
                  wxID_CANCEL);
        messages = answers.messages;
    }
    other.ExecuteUpdate("ROLLBACK");
    other.Close();
    // The currencies, then the stored choices.
    const wxString cause = "The base is in use by another program.\ndatabase is locked";
    EXPECT_EQ(messages, (std::vector<wxString>{cause, cause}));
}

TEST_F(PreferencesWindow, RefusedWriteKeepsTheDialogOpen)
{
    general.ExecuteUpdate("CREATE TRIGGER refuse BEFORE UPDATE ON Preferences BEGIN SELECT RAISE(ABORT, 'locked'); END");
    EXPECT_EQ(Run([](Preferences& d) {
                  wxTEST_DIALOG(Press(d.m_okButton), wxExpectModal<wxMessageDialog>(wxID_OK).Describe("Update failed"));
                  EXPECT_TRUE(IsStillModal(d));
                  Press(d.FindWindow(wxID_CANCEL));
              }),
              wxID_CANCEL);
}

} // namespace
