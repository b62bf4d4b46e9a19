// The future-date warning and the life-insurance credit question, run as a person answers them.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/radiobut.h>
#include <wx/testing.h>

#include "entry/CAVCreditTransaction.h"
#include "entry/FutureTransaction.h"
#include "entry/entry_fixture.h"
#include "entry/entry_setup.h"
#include "entry/entry_window_support.h"
#include "support/RealInput.h"
#include "support/DialogParts.h"
#include "support/ModalDriver.h"

namespace {

// The warning's box and its two answers, found by identifier as a person finds them on screen.
wxCheckBox* DontShowBox(FutureTransaction& dialog)
{
    return DialogPart<wxCheckBox>(&dialog, FutureTransaction::ID_DONT_SHOW);
}
// This button carries wxID_OK and the "Seen" button wxID_CANCEL, so the modal result tells which
// of the two was pressed.
wxButton* RememberButton(FutureTransaction& dialog)
{
    return DialogPart<wxButton>(&dialog, wxID_OK);
}
wxButton* SeenButton(FutureTransaction& dialog)
{
    return DialogPart<wxButton>(&dialog, wxID_CANCEL);
}

void Tick(wxCheckBox* box, bool value)
{
    EXPECT_TRUE(TickCheckBox(box, value));
}

// Lets a test compare three results of one answer: the modal result, the flag in the dialog's
// record and the preference in the base.
class FutureWarning : public EntryBases {
protected:
    // Reads the base, not the dialog. An empty table gives "none", which cannot pass for "Y" or
    // "N".
    wxString Preference()
    {
        wxSQLite3ResultSet row = general.ExecuteQuery("SELECT DisplayFutureTransactionWarning FROM Preferences");
        return row.NextRow() ? row.GetAsString(0) : wxString("none");
    }

    // Runs the warning; clicks are the box states set before the button, then "Remember" or "Seen".
    std::pair<int, bool> Answer(std::vector<bool> clicks, bool remember)
    {
        FutureTransactionDTX record;
        FutureTransaction dialog(nullptr, "Future transaction");
        dialog.SetRecord(record, books);
        // Starts at true so that the check below fails if the callback never ran.
        bool rememberEnabledAtFirst = true;
        const int result = RunModal(dialog, [&] {
            rememberEnabledAtFirst = RememberButton(dialog)->IsEnabled();
            for (bool tick : clicks)
                Tick(DontShowBox(dialog), tick);
            ClickButton(remember ? RememberButton(dialog) : SeenButton(dialog));
        });
        // "Remember" is off until the box has been touched, so pressing it takes at least one
        // click first.
        EXPECT_FALSE(rememberEnabledAtFirst);
        // The second value says whether the warning is still to be shown: a box left ticked gives
        // false.
        return {result, dialog.Record().DisplayWarning};
    }
    BooksOnBases books{&calendar, &general}; // the bases the frame opens the dialogs on
};

TEST_F(FutureWarning, SeenChangesNothing)
{
    general.ExecuteUpdate("UPDATE Preferences SET DisplayFutureTransactionWarning = 'Y'");
    EXPECT_EQ(Answer({}, false).first, wxID_CANCEL);
    EXPECT_EQ(Preference(), "Y");
}

TEST_F(FutureWarning, RememberWritesThePreference)
{
    general.ExecuteUpdate("UPDATE Preferences SET DisplayFutureTransactionWarning = 'Y'");
    auto [result, shown] = Answer({true}, true);
    EXPECT_EQ(result, wxID_OK);
    EXPECT_FALSE(shown);
    EXPECT_EQ(Preference(), "N");
    // Ticked, then unticked: the last state counts. The "N" written by the first answer becomes
    // "Y" again, which also shows that "Remember" can save an unticked box.
    std::tie(result, shown) = Answer({true, false}, true);
    EXPECT_EQ(result, wxID_OK);
    EXPECT_TRUE(shown);
    EXPECT_EQ(Preference(), "Y");
}

TEST_F(FutureWarning, FailedWriteKeepsTheWarningOn)
{
    // The trigger aborts any update of Preferences, so the write behind "Remember" has to fail.
    general.ExecuteUpdate("CREATE TRIGGER NoWrite BEFORE UPDATE ON Preferences BEGIN SELECT RAISE(ABORT, 'no'); END");
    FutureTransactionDTX record;
    FutureTransaction dialog(nullptr, "Future transaction");
    dialog.SetRecord(record, books);
    const int result = RunModal(dialog, [&] {
        Tick(DontShowBox(dialog), true);
        // The hook answers the message with OK while the click is still being handled, and reports
        // a failure if no message comes.
        wxTEST_DIALOG(ClickButton(RememberButton(dialog)),
                      wxExpectModal<wxMessageDialog>(wxID_OK).Describe("Update failed"));
        // A refused write does not end the dialog, so the person can still leave by "Seen".
        EXPECT_TRUE(dialog.IsModal());
        SaveWindowPng(&dialog, "future_transaction_warning");
        ClickButton(SeenButton(dialog));
    });
    EXPECT_EQ(result, wxID_CANCEL);
    // The box was ticked, yet the flag stays true, because the base did not take the change.
    EXPECT_TRUE(dialog.Record().DisplayWarning);
}

TEST(CreditObject, OkWithoutAChoiceIsAReimbursement)
{
    // The first pass presses OK with the radio buttons untouched; the second chooses new funds,
    // which shows that the answer follows the screen and is not fixed.
    for (const bool newFunds : {false, true}) {
        CAVCreditTransaction dialog(nullptr, "Transaction object");
        dialog.SetRecord(CAVCreditTransactionDTX());
        const int result = RunModal(dialog, [&] {
            // The screen shows the answer OK gives.
            auto* newFundsRadio = DialogPart<wxRadioButton>(&dialog, CAVCreditTransaction::ID_NEW_FUNDS);
            EXPECT_TRUE(DialogPart<wxRadioButton>(&dialog, CAVCreditTransaction::ID_REIMBURSEMENT)->GetValue());
            EXPECT_FALSE(newFundsRadio->GetValue());
            if (newFunds) {
                EXPECT_TRUE(ChooseRadioButton(newFundsRadio));
            }
            ClickButton(DialogPart<wxButton>(&dialog, wxID_OK));
        });
        EXPECT_EQ(result, wxID_OK);
        // The record holds the answer as an English text, compared here word for word.
        EXPECT_EQ(dialog.Record().Choice, newFunds ? "New funds deposited" : "Reimbursement of advanced funds");
    }
}

} // namespace
