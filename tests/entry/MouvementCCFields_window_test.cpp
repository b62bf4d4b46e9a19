// The entry dialog's fields acted on as a person does: keys in the third party, a pick with its
// prototype, instruments, categories, the transfer set-up, the amount and the bank.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include <wx/uiaction.h>
#include <wx/bmpbuttn.h>
#include <wx/checkbox.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/testing.h>

#include "app/FeatureWindowOpener.h"
#include "entry/CAVCreditTransaction.h"
#include "entry/Repetition.h"
#include "entry/entry_dialog_fixture.h"
#include "entry/entry_fixture.h"
#include "entry/entry_setup.h"
#include "entry/entry_window_support.h"
#include "refdata/Categories.h"
#include "support/ModalActor.h"
#include "support/ModalDriver.h"
#include "support/UseDialog.h"
#include "support/WaitFor.h"
#include "support/transfer_pairs.h"

namespace {

class EntryFields : public EntryDialogBases {
protected:
    void SetUp() override
    {
        EntryDialogBases::SetUp();
        previousClock = SetEntryClock([] { return wxDateTime(15, wxDateTime::Jun, 2024); });
        instrumentLabels = instrumentNames;
        instrumentLabels.push_back("Visa");
        instrumentNames.push_back("Visa");
        instrumentSens.push_back("D");
        instrumentLabels.push_back("Card debit");
        instrumentNames.push_back("Card debit");
        instrumentSens.push_back("D");
        for (const char* category : {"Alimentation", "Alimentation:Pain", "Alimentation:Viande", "Loisirs",
                                     "Cotisation"})
            categories.push_back(category);
        for (const char* name : {"Baker", "Bank", "Butcher"})
            tiers.push_back(name);
        mostUsed.push_back("Butcher");
        prototypeTiers.push_back("Baker");
        prototypeInstruments.push_back("Check");
        prototypeCategories.push_back("Alimentation:Pain");
        prototypeBanks.push_back("");
        prototypeTiers.push_back("Butcher");
        prototypeInstruments.push_back("Dividends"); // not an instrument of a checking account
        prototypeCategories.push_back("Alimentation:Viande");
        prototypeBanks.push_back("");
        checking.push_back("A");
        checking.push_back("B");
        calendar.ExecuteUpdate("INSERT INTO ComptesCourants (Compte, CardCutoffDay, CardDebitDay, Type, Etablissement) "
                               "VALUES ('A', '25', '99', 'Checking', 'Banque Sud'), ('B', '0', '99', 'Checking', ''),"
                               "('Pro', '0', '99', 'Checking Pro', '')");
    }

    void TearDown() override { SetEntryClock(previousClock); }

    MouvementCCDTX Record(const wxString& account = "A", const wxString& type = "Checking")
    {
        MouvementCCDTX record = DialogRecord(account, type, kCalendar2024);
        record.CheckingAccounts = &checking;
        record.CardPaymentSystem = "Visa";
        record.Etablissement = "Banque Sud";
        record.Windows = &windows;
        return record;
    }

    // Runs the dialog on a record; the action acts once the set-up is done, then the dialog is
    // abandoned unless the action ended it.
    int Run(const MouvementCCDTX& record, const std::function<void(MouvementCC&)>& action)
    {
        MouvementCC dialog(nullptr, "Financial account operation");
        dialog.SetRecord(record);
        return RunModal(dialog, [&] {
            if (!WaitForSetUp(dialog)) {
                ADD_FAILURE() << "no set-up";
                return;
            }
            action(dialog);
            if (dialog.IsModal())
                ClickButton(dialog.m_cancelButton);
        });
    }

    EntryClock previousClock;
    FeatureWindowOpener windows;
    wxArrayString checking;
};

TEST_F(EntryFields, TypedThirdPartyIsCompletedAndItsPrototypeFillsTheRest)
{
    Run(Record(), [&](MouvementCC& dialog) {
        PickDay(dialog, wxDateTime(10, wxDateTime::May, 2024));
        PressKey(dialog, 'b');
        EXPECT_EQ(dialog.m_thirdPartyText->GetValue(), "Baker");
        EXPECT_EQ(dialog.m_thirdPartyText->GetInsertionPoint(), 1);
        EXPECT_EQ(dialog.m_instrumentText->GetValue(), "Check");
        EXPECT_EQ(dialog.m_categoryText->GetValue(), "Alimentation:Pain");
        PressKey(dialog, 'e');
        EXPECT_EQ(dialog.m_thirdPartyText->GetValue(), "Be");
        EXPECT_TRUE(dialog.m_noMatch);
        EXPECT_EQ(dialog.m_instrumentText->GetValue(), "");
        PressKey(dialog, 0, WXK_BACK);
        PressKey(dialog, 0, WXK_BACK);
        EXPECT_EQ(dialog.m_thirdPartyText->GetValue(), "");
        EXPECT_FALSE(dialog.m_tierChanged);
        PressKey(dialog, WXK_DELETE, WXK_DELETE);
        EXPECT_EQ(dialog.m_thirdPartyText->GetValue(), "") << "Delete carries no character";
    });
}

TEST_F(EntryFields, PickedPrototypeWithAnUnusableInstrumentClearsIt)
{
    Run(Record(), [&](MouvementCC& dialog) {
        PickDay(dialog, wxDateTime(10, wxDateTime::May, 2024));
        ASSERT_TRUE(ChooseInList(dialog.m_mostUsedList, "Butcher"));
        EXPECT_EQ(dialog.m_thirdPartyText->GetValue(), "Butcher");
        EXPECT_EQ(dialog.m_instrumentText->GetValue(), "");
        EXPECT_EQ(dialog.m_categoryText->GetValue(), "");
        EXPECT_EQ(dialog.Record().Instrument, "");
        EXPECT_EQ(dialog.Record().DebitCredit, "");
        ASSERT_TRUE(ChooseInList(dialog.m_mostUsedList, "Baker"));
        EXPECT_EQ(dialog.m_instrumentText->GetValue(), "Check");
        EXPECT_EQ(dialog.Record().DebitCredit, "D");
        EXPECT_TRUE(dialog.m_fromList);
    });
}

TEST_F(EntryFields, CardPaymentSystemIsACardDebitBookedOnTheDebitDay)
{
    Run(Record(), [&](MouvementCC& dialog) {
        PickDay(dialog, wxDateTime(26, wxDateTime::Mar, 2024));
        dialog.m_noteText->SetValue("lunch");
        ASSERT_TRUE(ChooseInList(dialog.m_instrumentList, "Visa"));
        EXPECT_EQ(dialog.m_noteText->GetValue(), "Visa - lunch");
        EXPECT_EQ(dialog.Record().Note, "Visa - lunch");
        EXPECT_EQ(dialog.Record().Instrument, "Card debit");
        EXPECT_EQ(dialog.Record().DebitCredit, "D");
        EXPECT_EQ(dialog.Record().DateComptabilisation, "2024-04-30");
        ASSERT_TRUE(ChooseInList(dialog.m_instrumentList, "Check"));
        EXPECT_EQ(dialog.Record().DateComptabilisation, "2024-03-26");
    });
}

TEST_F(EntryFields, SecondYearEndValueIsRefused)
{
    Run(Record(), [&](MouvementCC& dialog) {
        PickDay(dialog, wxDateTime(10, wxDateTime::May, 2024));
        dialog.m_amountText->SetValue("1234,56");
        ASSERT_TRUE(ChooseInList(dialog.m_instrumentList, "Year-end value"));
        EXPECT_EQ(dialog.m_thirdPartyText->GetValue(), "Banque Sud");
        EXPECT_EQ(dialog.m_categoryText->GetValue(), "Year-end value");
        EXPECT_EQ(dialog.Record().Note, "Recorded value: 1234,56");
        EXPECT_FALSE(dialog.m_categoryTree->IsEnabled());
        EXPECT_TRUE(dialog.m_okButton->IsEnabled());
        ClickButton(dialog.m_okButton);
    });
    Run(Record(), [&](MouvementCC& dialog) {
        wxTEST_DIALOG(ChooseInList(dialog.m_instrumentList, "Year-end value"),
                      wxExpectModal<wxMessageDialog>(wxID_OK).Describe("only one Year-end value"));
        EXPECT_EQ(dialog.m_instrumentText->GetValue(), "");
        EXPECT_EQ(dialog.m_categoryText->GetValue(), "");
    });
}

TEST_F(EntryFields, MainCategoryWithSubCategoriesIsNoChoiceAndFeeProposesACard)
{
    calendar.ExecuteUpdate("INSERT INTO Tiers (Tier, NCarte) VALUES ('M', '2024-9'), ('N', '2024-10')");
    MouvementCCDTX record = Record("Pro", "Checking Pro");
    record.CardNumbers = true;
    Run(record, [&](MouvementCC& dialog) {
        ASSERT_TRUE(ChooseCategory(dialog, "Loisirs"));
        ChooseCategory(dialog, "Alimentation");
        EXPECT_EQ(dialog.m_categoryText->GetValue(), "");
        ASSERT_TRUE(ChooseCategory(dialog, "Cotisation"));
        EXPECT_TRUE(dialog.m_cardText->IsEnabled());
        EXPECT_EQ(dialog.m_cardText->GetValue(), "11");
        // A right click on the chosen category takes it back.
        wxRect chosen;
        ASSERT_TRUE(dialog.m_categoryTree->GetBoundingRect(dialog.m_categoryTree->GetSelection(), chosen, true));
        const int before = MouseReleasesSeen();
        ASSERT_TRUE(ClickControlAt(dialog.m_categoryTree, MiddleOf(chosen), wxMOUSE_BTN_RIGHT));
        ASSERT_TRUE(WaitFor([&] { return MouseReleasesSeen() > before; }));
        EXPECT_EQ(dialog.m_categoryText->GetValue(), "");
        EXPECT_EQ(dialog.Record().Categorie, "");
    });
}

TEST_F(EntryFields, TransferSetUpPicksTheAccountToCredit)
{
    Run(Record(), [&](MouvementCC& dialog) {
        PickDay(dialog, wxDateTime(10, wxDateTime::May, 2024));
        dialog.m_amountText->SetValue("20,00");
        wxTEST_DIALOG(ClickButton(dialog.m_transferButton), CreditAccount("B").Describe("the account to credit"));
        EXPECT_TRUE(dialog.m_transferChosen);
        EXPECT_EQ(dialog.m_thirdPartyText->GetValue(), "B");
        EXPECT_EQ(dialog.m_instrumentText->GetValue(), "Transfer sent");
        EXPECT_EQ(dialog.m_categoryText->GetValue(), "Account to account transfer");
        EXPECT_FALSE(dialog.m_instrumentList->IsEnabled());
        ASSERT_TRUE(dialog.m_okButton->IsEnabled()) << "an account's name is a transfer's third party";
        ClickButton(dialog.m_okButton);
    });
    const std::vector<wxString> rows = Rows(calendar, "Mouvements");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[1].Contains("|B|2024-05-10|2024-05-10|Transfer received|A|C|2000|"));
}

// The transfer set-up holds what the transfer decides, the category tree among them; a second
// set-up cancelled leaves the transfer in force.
TEST_F(EntryFields, TransferSetUpHoldsItsFieldsAndACancelledOneKeepsThem)
{
    Run(Record(), [&](MouvementCC& dialog) {
        PickDay(dialog, wxDateTime(10, wxDateTime::May, 2024));
        wxTEST_DIALOG(ClickButton(dialog.m_transferButton), CreditAccount("B").Describe("the account to credit"));
        const auto expectHeld = [&](const char* when) {
            EXPECT_EQ(dialog.m_thirdPartyText->GetValue(), "B") << when;
            EXPECT_FALSE(dialog.m_thirdPartyText->IsEnabled()) << when;
            EXPECT_FALSE(dialog.m_instrumentList->IsEnabled()) << when;
            EXPECT_FALSE(dialog.m_categoryTree->IsEnabled()) << when;
            EXPECT_EQ(dialog.m_categoryText->GetValue(), "Account to account transfer") << when;
        };
        expectHeld("set up");
        // The picker left without a choice ("nobody" is no account of the list).
        wxTEST_DIALOG(ClickButton(dialog.m_transferButton), CreditAccount("nobody").Describe("cancelled"));
        expectHeld("after a cancelled set-up");
        dialog.m_amountText->SetValue("20,00");
        ASSERT_TRUE(WaitFor([&] { return dialog.m_okButton->IsEnabled(); }));
        ClickButton(dialog.m_okButton);
    });
    EXPECT_EQ(TransferPairFaults(folder.Path()), std::vector<wxString>());
    EXPECT_EQ(Rows(calendar, "Mouvements").size(), 2u);
}

// In an edit, the set-up gives a transfer another account, its other side moving there, or makes a
// plain check a transfer, with a new other side numbered in the general base.
TEST_F(EntryFields, ASetUpInAnEditMovesOrMakesTheOtherSide)
{
    const wxString transfer = "Account to account transfer";
    for (const auto& [ordinal, account, instrument, tier, direction, category] :
         {std::array<const char*, 6>{"10", "A", "Transfer sent", "B", "D", "Account to account transfer"},
          std::array<const char*, 6>{"11", "B", "Transfer received", "A", "C", "Account to account transfer"},
          std::array<const char*, 6>{"12", "A", "Check", "Baker", "D", "Alimentation"}})
        ExecuteMovementInsert(calendar, BuildMouvementInsertText("Mouvements", ordinal, account, "2024-05-10",
                                                                 "2024-05-10", instrument, tier, direction,
                                                                 Money(2000), category, "", "", "0", "", ""));
    for (const auto& [ordinal, tier, instrument, category] :
         {std::array<const char*, 4>{"10", "B", "Transfer sent", "Account to account transfer"},
          std::array<const char*, 4>{"12", "Baker", "Check", "Alimentation"}}) {
        SCOPED_TRACE(ordinal);
        MouvementCCDTX record = Record();
        record.NewMovement = false;
        record.Ordinal = ordinal;
        record.DateOperation = record.DateComptabilisation = "2024-05-10";
        record.Tier = tier;
        record.Montant = "20,00";
        record.Instrument = instrument;
        record.Categorie = category;
        Run(record, [&](MouvementCC& dialog) {
            wxTEST_DIALOG(ClickButton(dialog.m_transferButton), CreditAccount("Pro").Describe("the account to credit"));
            EXPECT_EQ(dialog.m_thirdPartyText->GetValue(), "Pro");
            ASSERT_TRUE(WaitFor([&] { return dialog.m_okButton->IsEnabled(); }));
            ClickButton(dialog.m_okButton);
        });
    }
    // Each row without its number: the new side's is the general base's to give.
    std::vector<wxString> rows;
    for (const wxString& row : Rows(calendar, "Mouvements"))
        rows.push_back(row.AfterFirst('|'));
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (std::vector<wxString>{
                        "A|2024-05-10|2024-05-10|Transfer sent|Pro|D|2000|" + transfer + "|||0||",
                        "A|2024-05-10|2024-05-10|Transfer sent|Pro|D|2000|" + transfer + "|||0||",
                        "Pro|2024-05-10|2024-05-10|Transfer received|A|C|2000|" + transfer + "|||0||",
                        "Pro|2024-05-10|2024-05-10|Transfer received|A|C|2000|" + transfer + "|||0||"}));
    EXPECT_EQ(TransferPairFaults(folder.Path()), std::vector<wxString>());
}

// An edited transfer keeps its two accounts: its third party, instrument and category stay the
// transfer's, even after a new date, and it does not become a composite, while its amount and note
// may change.
TEST_F(EntryFields, AnEditedTransferKeepsItsAccounts)
{
    MouvementCCDTX record = Record();
    record.NewMovement = false;
    record.DateOperation = "2024-05-10";
    record.Tier = "B";
    record.Montant = "20,00";
    record.Instrument = "Transfer sent";
    record.Categorie = "Account to account transfer";
    Run(record, [&](MouvementCC& dialog) {
        PickDay(dialog, wxDateTime(12, wxDateTime::May, 2024));
        EXPECT_FALSE(dialog.m_thirdPartyText->IsEnabled());
        EXPECT_FALSE(dialog.m_mostUsedList->IsEnabled());
        EXPECT_FALSE(dialog.m_instrumentList->IsEnabled());
        EXPECT_FALSE(dialog.m_categoryTree->IsEnabled());
        EXPECT_FALSE(dialog.m_compositeButton->IsEnabled()) << "a transfer's mirror has no lines";
        EXPECT_TRUE(dialog.m_amountText->IsEnabled());
        EXPECT_TRUE(dialog.m_noteText->IsEnabled());
        EXPECT_EQ(dialog.m_thirdPartyText->GetValue(), "B");
    });
    record.Tier = "Baker";
    record.Instrument = "Check";
    Run(record, [&](MouvementCC& dialog) {
        PickDay(dialog, wxDateTime(12, wxDateTime::May, 2024));
        EXPECT_TRUE(dialog.m_thirdPartyText->IsEnabled()) << "a plain transaction's third party changes";
    });
}

TEST_F(EntryFields, CalendarMonthChangeEmptiesTheDate)
{
    Run(Record(), [&](MouvementCC& dialog) {
        PickDay(dialog, wxDateTime(10, wxDateTime::May, 2024));
        EXPECT_EQ(dialog.m_dateText->GetValue(), "10-05-2024");
        // Page Down steps to the next month, which is no chosen day.
        ASSERT_TRUE(PressRealKey(WXK_PAGEDOWN));
        ASSERT_TRUE(WaitFor([&] { return dialog.m_calendar->GetDate().IsSameDate(wxDateTime(10, wxDateTime::Jun, 2024)); }));
        EXPECT_EQ(dialog.m_dateText->GetValue(), "");
        EXPECT_EQ(dialog.Record().DateOperation, "");
        EXPECT_FALSE(dialog.m_okButton->IsEnabled());
        ASSERT_TRUE(DoubleClickCalendarDay(dialog.m_calendar, wxDateTime(12, wxDateTime::Jun, 2024)));
        EXPECT_EQ(dialog.m_dateText->GetValue(), "12-06-2024");
    });
}

TEST_F(EntryFields, EmptiedAmountTurnsOkOffAndABadOneTurnsRed)
{
    MouvementCCDTX record = Record();
    record.SeparatorComma = false;
    Run(record, [&](MouvementCC& dialog) {
        PickDay(dialog, wxDateTime(10, wxDateTime::May, 2024));
        ASSERT_TRUE(ChooseInList(dialog.m_mostUsedList, "Baker"));
        dialog.m_amountText->SetValue("12.50");
        ASSERT_TRUE(dialog.m_okButton->IsEnabled());
        dialog.m_amountText->SetValue("");
        EXPECT_FALSE(dialog.m_okButton->IsEnabled());
        // Under the point "1,234" reads 1 234.00; a mark twice is no amount under either mark.
        dialog.m_amountText->SetValue("1,234");
        EXPECT_TRUE(dialog.m_amountValid);
        dialog.m_amountText->SetValue("12..5");
        EXPECT_FALSE(dialog.m_amountValid);
        EXPECT_EQ(dialog.m_amountText->GetBackgroundColour(), wxColour(255, 0, 0));
        EXPECT_FALSE(dialog.m_okButton->IsEnabled());
        dialog.m_amountText->SetValue("13");
        EXPECT_TRUE(dialog.m_amountValid);
        EXPECT_TRUE(dialog.m_okButton->IsEnabled());
    });
}

TEST_F(EntryFields, LedgerNumberTakesDigitsOnlyAndTheBankCompletes)
{
    banks.push_back(U8Entry("Crédit Mutuel"));
    banks.push_back("BNP");
    MouvementCCDTX record = Record("Pro", "Checking Pro");
    record.LedgerNumbers = true;
    Run(record, [&](MouvementCC& dialog) {
        dialog.m_ledgerText->SetValue("12a"); // kept as typed, said in the field
        EXPECT_EQ(dialog.m_ledgerText->GetValue(), "12a");
        EXPECT_EQ(dialog.m_ledgerText->GetToolTipText(), "Digits only");
        EXPECT_FALSE(dialog.m_ledgerNumberValid);
        dialog.m_ledgerText->SetValue("");
        EXPECT_TRUE(dialog.m_ledgerNumberValid);
        // Typed after a click in the empty field: the bank's name completes it.
        ASSERT_TRUE(ClickControl(dialog.m_bankText));
        ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == dialog.m_bankText; }));
        wxUIActionSimulator keys;
        keys.Text("cr");
        EXPECT_TRUE(WaitFor([&] { return dialog.m_bankText->GetValue() == U8Entry("Crédit Mutuel"); }))
            << dialog.m_bankText->GetValue();
        SaveWindowPng(&dialog, "entry_fields_pro");
    });
}

} // namespace

namespace {

// A real right click on a list-box row, returning once the program has received its release.
void RightClickRow(wxListBox* list, int index)
{
    const wxSize size = list->GetClientSize();
    for (int y = 0; y < size.y; ++y)
        if (list->HitTest(wxPoint(20, y)) == index && list->HitTest(wxPoint(20, y + 4)) == index) {
            const int before = MouseReleasesSeen();
            EXPECT_TRUE(ClickControlAt(list, wxPoint(20, y + 2), wxMOUSE_BTN_RIGHT));
            EXPECT_TRUE(WaitFor([&] { return MouseReleasesSeen() > before; }));
            return;
        }
    ADD_FAILURE() << "the row " << index << " is not shown";
}

TEST_F(EntryFields, MostUsedNameIsRemovedAfterItsDelete)
{
    calendar.ExecuteUpdate("INSERT INTO MostUsedTiers (Tier, Count) VALUES ('Butcher', 9)");
    Run(Record(), [&](MouvementCC& dialog) {
        PickDay(dialog, wxDateTime(10, wxDateTime::May, 2024));
        ASSERT_TRUE(ChooseInList(dialog.m_mostUsedList, "Bank")); // below the separator
        RightClickRow(dialog.m_mostUsedList, dialog.m_mostUsedList->FindString("Bank", true));
        EXPECT_EQ(mostUsed.size(), 1u) << "a name below the separator is no most-used name";
        ASSERT_EQ(dialog.m_mostUsedList->GetString(0), "Butcher");
        ASSERT_TRUE(ChooseInList(dialog.m_mostUsedList, "Butcher"));
        wxTEST_DIALOG(RightClickRow(dialog.m_mostUsedList, 0),
                      wxExpectModal<wxMessageDialog>(wxYES).Describe("Delete 'Butcher'?"));
        EXPECT_TRUE(mostUsed.empty());
        EXPECT_EQ(dialog.m_mostUsedList->GetString(0), "--------------------");
        EXPECT_EQ(dialog.m_thirdPartyText->GetValue(), "");
    });
    EXPECT_EQ(Count(calendar, "SELECT COUNT(*) FROM MostUsedTiers"), 0);
}

} // namespace

namespace {

// Answers the life-insurance question with "New funds deposited".
AnswerDialog<CAVCreditTransaction> NewFunds()
{
    return AnswerDialog<CAVCreditTransaction>([](CAVCreditTransaction* dialog) -> int {
        dialog->m_newFundsRadio->SetValue(true);
        // Sent: the question is answered by the testing hook and never shown.
        wxCommandEvent click(wxEVT_RADIOBUTTON, dialog->m_newFundsRadio->GetId());
        click.SetEventObject(dialog->m_newFundsRadio);
        dialog->m_newFundsRadio->GetEventHandler()->ProcessEvent(click);
        dialog->Record().Choice = dialog->m_newFundsRadio->GetLabel();
        return wxID_OK;
    });
}

TEST_F(EntryFields, TransferFromALoanAndToALifeInsuranceContract)
{
    Run(Record("A", "Loan"), [&](MouvementCC& dialog) {
        wxTEST_DIALOG(ClickButton(dialog.m_transferButton), CreditAccount("B").Describe("the account to credit"));
        EXPECT_EQ(dialog.m_categoryText->GetValue(), "Loan acct to current acct");
        ASSERT_TRUE(dialog.m_transferCounterpart);
        EXPECT_EQ(dialog.m_transferCounterpart->categorie, "Loan acct to current acct");
    });
    calendar.ExecuteUpdate("INSERT INTO ComptesCourants (Compte, Type) VALUES ('Vie', 'Life Insurance')");
    checking.push_back("Vie");
    Run(Record(), [&](MouvementCC& dialog) {
        wxTEST_DIALOG(ClickButton(dialog.m_transferButton), CreditAccount("Vie").Describe("the account to credit"),
                      NewFunds().Describe("the object of the credit"));
        EXPECT_TRUE(dialog.m_transferChosen);
        EXPECT_EQ(dialog.m_transferCounterpart->categorie, "Investment:New funds deposited");
        EXPECT_EQ(dialog.m_categoryText->GetValue(), "Investment:New funds deposited");
    });
    EXPECT_EQ(Count(calendar, "SELECT COUNT(*) FROM Categories WHERE Categorie = 'Investment:New funds deposited'"), 1);
}

} // namespace

namespace {

// Looks at the repetition dialog the entry dialog opens, and abandons it.
AnswerDialog<Repetition> RepetitionSeen(RepetitionDTX* seen)
{
    return AnswerDialog<Repetition>([seen](Repetition* dialog) -> int {
        dialog->TransferDataToWindow();
        *seen = dialog->Record();
        return wxID_CANCEL;
    });
}

TEST_F(EntryFields, RepetitionButtonHandsOverTheTransaction)
{
    RepetitionDTX seen;
    Run(Record(), [&](MouvementCC& dialog) {
        PickDay(dialog, wxDateTime(10, wxDateTime::May, 2024));
        dialog.m_thirdPartyText->SetValue("Landlord");
        dialog.m_amountText->SetValue("650,00");
        ASSERT_TRUE(ChooseInList(dialog.m_instrumentList, "Check"));
        ASSERT_TRUE(ChooseCategory(dialog, "Loisirs"));
        dialog.m_noteText->SetValue("rent");
        wxTEST_DIALOG(ClickButton(dialog.m_repetitionButton), RepetitionSeen(&seen).Describe("the repetition"));
        EXPECT_TRUE(dialog.IsModal()) << "the entry dialog stays open";
    });
    EXPECT_EQ(seen.Compte, "A");
    EXPECT_EQ(seen.Tier, "Landlord");
    EXPECT_EQ(seen.Montant, "650,00");
    EXPECT_EQ(seen.Instrument, "Check");
    EXPECT_EQ(seen.Categorie, "Loisirs");
    EXPECT_EQ(seen.Note, "rent");
    EXPECT_EQ(seen.DateOperation, "2024-05-10");
    EXPECT_EQ(seen.Db, &calendar);
    EXPECT_EQ(seen.GeneralDb, &general);
    EXPECT_EQ(Count(calendar, "SELECT COUNT(*) FROM MouvementsEnAttente"), 0);
}

// Typed with real keys: a new name, Tab, the amount; then Ctrl+A over the name and a new one.
// (The fixture's accounts are A, B and Pro: a name typed from "A" would be the account's own.)
TEST_F(EntryFields, TabLeavesTheThirdPartyAndCtrlASelectsIt)
{
    Run(Record(), [&](MouvementCC& dialog) {
        PickDay(dialog, wxDateTime(10, wxDateTime::May, 2024));
        ASSERT_TRUE(FocusByClick(dialog.m_thirdPartyText));
        wxUIActionSimulator keys;
        keys.Text("Zenith Employer");
        EXPECT_TRUE(WaitUntil([&] { return dialog.m_thirdPartyText->GetValue() == "Zenith Employer"; }))
            << dialog.m_thirdPartyText->GetValue();
        keys.Char(WXK_TAB);
        ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == dialog.m_amountText; }))
            << "Tab moves on to the amount";
        keys.Text("2450,00");
        EXPECT_TRUE(WaitUntil([&] { return dialog.m_amountText->GetValue() == "2450,00"; }))
            << dialog.m_amountText->GetValue();
        EXPECT_EQ(dialog.m_thirdPartyText->GetValue(), "Zenith Employer");

        ASSERT_TRUE(FocusByClick(dialog.m_thirdPartyText));
        keys.Char('a', wxMOD_CONTROL);
        EXPECT_TRUE(WaitUntil([&] {
            long from = 0, to = 0;
            dialog.m_thirdPartyText->GetSelection(&from, &to);
            return from == 0 && to == 15;
        })) << "Ctrl+A selects the whole name";
        keys.Text("Landlord Dupont");
        EXPECT_TRUE(WaitUntil([&] { return dialog.m_thirdPartyText->GetValue() == "Landlord Dupont"; }))
            << dialog.m_thirdPartyText->GetValue();
        // Selected again, Backspace empties it; the type-ahead still completes a known name.
        keys.Char('a', wxMOD_CONTROL);
        keys.Char(WXK_BACK);
        EXPECT_TRUE(WaitUntil([&] { return dialog.m_thirdPartyText->GetValue().empty(); }))
            << dialog.m_thirdPartyText->GetValue();
        keys.Text("bu");
        EXPECT_TRUE(WaitUntil([&] { return dialog.m_thirdPartyText->GetValue() == "Butcher"; }))
            << dialog.m_thirdPartyText->GetValue();
    });
}

// A whole transaction from the keyboard: the name completed with its prototype, Tab, the amount,
// Tab to the note, Return.
TEST_F(EntryFields, WholeTransactionTypedWithTabBetweenFields)
{
    const int result = Run(Record(), [&](MouvementCC& dialog) {
        PickDay(dialog, wxDateTime(10, wxDateTime::May, 2024));
        ASSERT_TRUE(FocusByClick(dialog.m_thirdPartyText));
        wxUIActionSimulator keys;
        keys.Text("bak");
        ASSERT_TRUE(WaitUntil([&] { return dialog.m_thirdPartyText->GetValue() == "Baker"; }))
            << dialog.m_thirdPartyText->GetValue();
        EXPECT_EQ(dialog.m_instrumentText->GetValue(), "Check");
        EXPECT_EQ(dialog.m_categoryText->GetValue(), "Alimentation:Pain");
        keys.Char(WXK_TAB);
        ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == dialog.m_amountText; }));
        keys.Text("12,50");
        ASSERT_TRUE(WaitUntil([&] { return dialog.m_amountText->GetValue() == "12,50"; }))
            << dialog.m_amountText->GetValue();
        for (int tabs = 0; tabs < 8 && wxWindow::FindFocus() != dialog.m_noteText; ++tabs) {
            wxWindow* before = wxWindow::FindFocus();
            keys.Char(WXK_TAB);
            ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() != before; }));
        }
        ASSERT_EQ(wxWindow::FindFocus(), dialog.m_noteText) << "Tab reaches the note";
        keys.Text("bread");
        ASSERT_TRUE(WaitUntil([&] { return dialog.m_noteText->GetValue() == "bread"; }));
        ASSERT_TRUE(dialog.m_okButton->IsEnabled());
        keys.Char(WXK_RETURN);
        EXPECT_TRUE(WaitUntil([&] { return !dialog.IsModal(); })) << "Return accepts";
    });
    EXPECT_EQ(result, wxID_OK);
    const std::vector<wxString> rows = Rows(calendar, "Mouvements");
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows[0].Contains("|A|2024-05-10|2024-05-10|Check|Baker|D|1250|Alimentation:Pain||bread|")) << rows[0];
}

// "+" beside the category: Return in the editor adds the typed name and keeps the editor open;
// after Finished nothing is chosen in the entry for the user.
TEST_F(EntryFields, CategoryEditorAddsOnReturnAndChoosesNothing)
{
    Run(Record(), [&](MouvementCC& dialog) {
        PickDay(dialog, wxDateTime(10, wxDateTime::May, 2024));
        bool stayedOpen = false;
        ModalActor<Categories> editor([&](Categories& shown) {
            ASSERT_TRUE(FocusByClick(shown.m_newItemText));
            wxUIActionSimulator keys;
            for (const char* name : {"Salary", "Utilities"}) {
                keys.Text(name);
                ASSERT_TRUE(WaitUntil([&] { return shown.m_newItemText->GetValue() == name; }));
                keys.Char(WXK_RETURN);
                EXPECT_TRUE(WaitUntil([&] {
                    return Count(calendar, wxString("SELECT COUNT(*) FROM Categories WHERE Categorie = '") + name +
                                               "'") == 1;
                })) << name;
            }
            stayedOpen = shown.IsModal();
            ClickOn(shown.m_finishedButton);
            WaitUntil([&] { return !shown.IsModal(); });
        });
        ClickOn(dialog.m_addCategoryButton);
        ASSERT_TRUE(WaitUntil([&] { return editor.Acted(); }));
        EXPECT_TRUE(stayedOpen) << "Return added, it did not close the editor";
        EXPECT_EQ(dialog.m_categoryText->GetValue(), "");
        EXPECT_TRUE(dialog.Record().Categorie.empty());
        EXPECT_NE(categories.Index("Salary"), wxNOT_FOUND);
        EXPECT_NE(categories.Index("Utilities"), wxNOT_FOUND);
        EXPECT_TRUE(ChooseCategory(dialog, "Salary")) << "the refilled tree offers the new name";
    });
}

// The account to credit: every other account but the stocks ones, none highlighted; a savings
// account is credited.
TEST_F(EntryFields, TransferOffersEveryOtherAccountButStocks)
{
    calendar.ExecuteUpdate("INSERT INTO ComptesCourants (Compte, RANK, Type) VALUES ('Livret', 5, 'Savings')");
    calendar.ExecuteUpdate("INSERT INTO ComptesTitres (Compte, Rank, Type) VALUES ('PEA', 6, 'Stocks')");
    wxArrayString offered;
    int highlighted = -2;
    Run(Record(), [&](MouvementCC& dialog) {
        PickDay(dialog, wxDateTime(10, wxDateTime::May, 2024));
        dialog.m_amountText->SetValue("20,00");
        ModalActor<ChoixCompte> picker([&](ChoixCompte& shown) {
            offered = PickerList(shown)->GetStrings();
            highlighted = PickerList(shown)->GetSelection();
            PickerList(shown)->SetFocus();
            ASSERT_TRUE(WaitUntil([&] { return wxWindow::FindFocus() == PickerList(shown); }));
            wxUIActionSimulator keys;
            for (int down = 0; down < 5 && PickerList(shown)->GetStringSelection() != "Livret"; ++down) {
                const int before = PickerList(shown)->GetSelection();
                keys.Char(WXK_DOWN);
                ASSERT_TRUE(WaitUntil([&] { return PickerList(shown)->GetSelection() != before; }));
            }
            ASSERT_EQ(PickerList(shown)->GetStringSelection(), "Livret");
            ASSERT_TRUE(WaitUntil([&] { return PickerButton(shown, wxID_OK)->IsEnabled(); }));
            ClickOn(PickerButton(shown, wxID_OK));
            WaitUntil([&] { return !shown.IsModal(); });
        });
        ClickOn(dialog.m_transferButton);
        ASSERT_TRUE(WaitUntil([&] { return picker.Acted() && dialog.m_transferChosen; }));
        EXPECT_EQ(dialog.m_thirdPartyText->GetValue(), "Livret");
        ASSERT_TRUE(dialog.m_okButton->IsEnabled());
        ClickOn(dialog.m_okButton);
        WaitUntil([&] { return !dialog.IsModal(); });
    });
    EXPECT_EQ(std::vector<wxString>(offered.begin(), offered.end()), (std::vector<wxString>{"B", "Pro", "Livret"}));
    EXPECT_EQ(highlighted, wxNOT_FOUND) << "nothing is chosen for the user";
    const std::vector<wxString> rows = Rows(calendar, "Mouvements");
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_TRUE(rows[0].Contains("|A|2024-05-10|2024-05-10|Transfer sent|Livret|D|2000|")) << rows[0];
    EXPECT_TRUE(rows[1].Contains("|Livret|2024-05-10|2024-05-10|Transfer received|A|C|2000|")) << rows[1];
}

} // namespace
