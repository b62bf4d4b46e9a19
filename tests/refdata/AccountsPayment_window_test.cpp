// Instruments and banks as a new user meets them from the Management menu: a rename of "Check"
// that the displayed account shows at once, and two banks added then merged.
#include <gtest/gtest.h>

#include <vector>

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/msgdlg.h>
#include <wx/textctrl.h>
#include <wx/wxsqlite3.h>

#include "app/Accounts.h"
#include "refdata/Bank.h"
#include "refdata/CreditCards.h"
#include "refdata/Instruments.h"
#include "store/movement_rows.h"
#include "support/BankParts.h"
#include "support/InstrumentsParts.h"
#include "support/MessageBoxes.h"
#include "support/RealInput.h"
#include "support/StartUpFixture.h"
#include "support/UseDialog.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"
#include "view/TransactionListCtrl.h"
#include "support/values.h"
#include "support/BooksOnDisk.h"
#include "support/seed_movements.h"
#include "store/program_clock.h"

namespace {

void PressEnabled(wxButton* button)
{
    ASSERT_TRUE(button->IsEnabled()) << button->GetLabel();
    EXPECT_TRUE(PressButton(button));
}

// The testing hook answers ShowModal without showing: the dialog is shown plainly while the
// expectation acts on it, as a person would see it.
void Picture(wxDialog* dialog, const wxString& name)
{
    ProcessPendingEvents();
    SaveWindowPng(dialog, name);
}

// Chooses "Check" by a double click (its name copied into the field), types "Cheque" over it, turns a
// type box off and on again as a person does to make Modify usable, presses Modify, then OK.
ActInDialog<Instruments> RenameCheck(const wxWindow** shown)
{
    return ActInDialog<Instruments>([shown](Instruments& dialog) {
        *shown = &dialog;
        const InstrumentsParts parts(&dialog);
        const int at = parts.list->FindString("Check", true);
        ASSERT_NE(at, wxNOT_FOUND);
        ASSERT_TRUE(DoubleClickListBoxItem(parts.list, at));
        ASSERT_TRUE(WaitFor([&] { return parts.name->GetValue() == "Check"; })) << parts.name->GetValue();
        EXPECT_TRUE(TypeInto(parts.name, "Cheque"));
        Picture(&dialog, "trial_instruments_rename");
        wxCheckBox* box = parts.TypeBox("Checking");
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->GetValue());
        EXPECT_TRUE(TickCheckBox(box, false));
        EXPECT_TRUE(TickCheckBox(box, true));
        PressEnabled(parts.modify);
        Picture(&dialog, "trial_instruments_renamed");
        PressEnabled(parts.ok);
    });
}

// Adds "Alpha" and "Beta", then renames Alpha onto Beta.
AnswerDialog<Bank> AddAndMergeBanks()
{
    return AnswerDialog<Bank>([](Bank* dialog) -> int {
        dialog->TransferDataToWindow();
        dialog->Show();
        ProcessPendingEvents();
        const BankParts parts(dialog);
        for (const char* name : {"alpha", "Beta"}) {
            EXPECT_TRUE(parts.TypeName(name));
            PressEnabled(parts.add);
        }
        Picture(dialog, "trial_banks_added");
        EXPECT_TRUE(ClickListRow(parts.list, parts.list->FindItem(-1, "Alpha"), wxMOUSE_BTN_RIGHT));
        EXPECT_TRUE(parts.TypeName("Beta"));
        Picture(dialog, "trial_banks_rename");
        PressEnabled(parts.modify);
        Picture(dialog, "trial_banks_merged");
        dialog->Hide();
        return wxID_OK;
    });
}

AnswerDialog<CreditCards> ShowCards(wxArrayString* choices)
{
    return AnswerDialog<CreditCards>([choices](CreditCards* dialog) -> int {
        dialog->TransferDataToWindow();
        *choices = dialog->Record().accounts;
        dialog->Show();
        Picture(dialog, "trial_credit_cards");
        dialog->Hide();
        return wxID_CANCEL;
    });
}

class PaymentCommands : public ::testing::Test {
protected:
    void SetUp() override
    {
        previousClock = SetProgramClock([] { return Day(2026, 6, 15); });
        frame = new Accounts(nullptr, 10005, "Ravelund");
        StartFirstTime(frame, "Courant", "Checking");
        ASSERT_FALSE(frame->IsClosed());
        const wxString folder = frame->TheBooks().Bases().DataFolder();
        CloseProgram(frame);
        ProcessPendingEvents();

        wxSQLite3Database base;
        base.Open(folder + "Ravelund2026.db", wxEmptyString, WXSQLITE_OPEN_READWRITE);
        SeedNumberedMovements(base, {{"101", {"Courant", "2026-03-02", "D", "1500", "Garage", "", "", "", "", ""}},
                                     {"102", {"Courant", "2026-04-10", "D", "1500", "Bank", "", "", "", "", "",
                                              "Withdrawal"}},
                                     {"103", {"Courant", "2026-05-20", "D", "1500", "Baker", "", "", "", "", ""}}});
        base.Close();

        frame = new Accounts(nullptr, 10005, "Ravelund");
        std::vector<wxString> ignored;
        wxTEST_DIALOG(frame->StartUp(), ExpectMessageBox(&ignored).Optional().Describe("a notice of the opening"));
        ASSERT_FALSE(frame->IsClosed());
        // Shown, as a person meets it, to choose its menus.
        ASSERT_TRUE(ShowOnScreen(frame));
        // A prototype made since the opening.
        AnnualOnDisk(frame)->ExecuteUpdate("INSERT INTO MouvementsType (Tier, Instrument, Categorie, Banque) VALUES "
                                           "('Garage', 'Check', '', 'Alpha')");
    }
    void TearDown() override
    {
        if (frame && !frame->IsClosed())
            CloseProgram(frame);
        ProcessPendingEvents();
        SetProgramClock(previousClock);
    }

    void Menu(int id)
    {
        wxMenuItem* item = frame->GetMenuBar()->FindItem(id);
        ASSERT_NE(item, nullptr);
        EXPECT_TRUE(ChooseMenuItem(frame, id));
    }

    // The Operation cell of each transaction row of the displayed account.
    std::vector<wxString> Operations()
    {
        std::vector<wxString> operations;
        const TransactionRows& rows = frame->Display().TransactionList()->Rows();
        for (long row = 0; row < rows.GetItemCount(); ++row)
            if (rows.GetItemKind(row) == RowKind::Transaction)
                operations.push_back(rows.GetItemText(row, 4));
        return operations;
    }

    ProgramClock previousClock;
    ProgramDataScope scope;
    Accounts* frame = nullptr;
};

TEST_F(PaymentCommands, RenamedInstrumentShowsInTheAccountAtOnce)
{
    ASSERT_EQ(Operations(), (std::vector<wxString>{"Check", "Withdrawal", "Check"}));
    std::vector<wxString> texts;
    const wxWindow* shown = nullptr;
    wxTEST_DIALOG(Menu(Accounts::ID_INSTRUMENTS), RenameCheck(&shown).Describe("the instruments dialog"),
                  ExpectMessageBox(&texts).Describe("the update notice"),
                  ExpectMessageBox(&texts).Optional().Describe("a notice of the redisplay"));
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0], "Data base updated");
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(WaitDestroyed(shown));
    EXPECT_EQ(Operations(), (std::vector<wxString>{"Cheque", "Withdrawal", "Cheque"}));
    EXPECT_EQ(frame->TheBooks().Lists().Prototypes().instruments.Index("Cheque"), 0);
    EXPECT_EQ(GetInstrumentSens(*AnnualOnDisk(frame), "Cheque"), "D");
    ProcessPendingEvents();
    SaveWindowPng(frame, "trial_account_after_rename");
}

TEST_F(PaymentCommands, TwoBanksAddedThenMerged)
{
    wxTEST_DIALOG(Menu(Accounts::ID_BANKS), AddAndMergeBanks().Describe("the banks dialog"));
    EXPECT_EQ(frame->TheBooks().Lists().Banks(), wxSplit("Beta", ','));
    BaseOnDisk onDisk = AnnualOnDisk(frame);
    wxSQLite3ResultSet banks = onDisk->ExecuteQuery("SELECT Name FROM Banks");
    ASSERT_TRUE(banks.NextRow());
    EXPECT_EQ(banks.GetAsString(0), "Beta");
    EXPECT_FALSE(banks.NextRow());
    // The prototype that named the merged bank names the one it went into, in the base and in memory.
    EXPECT_EQ(frame->TheBooks().Lists().Prototypes().banks.Index("Beta"), 0);
    ProcessPendingEvents();
    SaveWindowPng(frame, "trial_account_after_banks");
}

TEST_F(PaymentCommands, CardsCommandStaysDisabledAndItsHandlerOffersCheckingAccounts)
{
    wxMenuItem* item = frame->GetMenuBar()->FindItem(Accounts::ID_CREDIT_CARDS);
    ASSERT_NE(item, nullptr);
    EXPECT_FALSE(item->IsEnabled());
    wxArrayString choices;
    // The item cannot be chosen: its handler is reached by a sent command.
    wxCommandEvent event(wxEVT_MENU, Accounts::ID_CREDIT_CARDS);
    event.SetEventObject(frame);
    wxTEST_DIALOG(frame->ProcessWindowEvent(event), ShowCards(&choices).Describe("the cards dialog"));
    EXPECT_EQ(choices, frame->TheBooks().Lists().CheckingAccounts());
    EXPECT_EQ(choices.Index("Courant"), 0);
}

} // namespace
