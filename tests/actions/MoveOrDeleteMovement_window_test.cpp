// The move-or-delete dialog as a person sees it: which buttons show, what each ends with, the
// account picked through Move, and the keyboard.
#include <gtest/gtest.h>

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/modalhook.h>
#include <wx/textctrl.h>
#include <wx/uiaction.h>

#include "actions/MoveOrDeleteMovement.h"
#include "view/ChoixCompte.h"
#include "support/AccountPickerParts.h"
#include "support/RealInput.h"
#include "support/ModalDriver.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"
#include "support/MoveOrDeleteParts.h"

namespace {

// Answers the account picker that Move opens with a chosen name, or with Abandon when empty.
class PickerAnswer : public wxModalDialogHook {
public:
    // Registering puts the hook in wxWidgets' chain for as long as the object lives, so a
    // PickerAnswer has to exist before Run starts the dialog and last until it returns.
    explicit PickerAnswer(wxString chosen) : chosen_(std::move(chosen)) { Register(); }
    ~PickerAnswer() override { Unregister(); }
    wxString title;
    wxArrayString listed;
    wxString preselection;

protected:
    // wxWidgets calls this before a modal dialog is shown. wxID_NONE lets the dialog open as
    // usual, which a dialog other than the picker gets; another value becomes the result of
    // ShowModal and the picker never appears.
    int Enter(wxDialog* dialog) override
    {
        auto* picker = dynamic_cast<ChoixCompte*>(dialog);
        if (picker == nullptr)
            return wxID_NONE;
        // A dialog that never opens is not filled by its own initialisation, so the transfer is
        // made by hand before the title, the list and the preselection are read.
        picker->TransferDataToWindow();
        title = picker->GetTitle();
        listed = PickerList(*picker)->GetStrings();
        preselection = picker->Record().preselection;
        if (chosen_.empty())
            return wxID_CANCEL;
        // With no picker on the screen there is no row to select: the chosen name goes straight
        // into the picker's record, and the test then finds it in chosenAccount.
        picker->Record().account = chosen_;
        return wxID_OK;
    }
    void Exit(wxDialog*) override {}

private:
    wxString chosen_;
};

void Press(wxButton* button)
{
    EXPECT_TRUE(PressButton(button));
}

// Holds one record that each test alters before calling Run. The record keeps a pointer to the
// fixture's accounts, so both live as members for the whole test.
class MoveOrDeleteWindow : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (const char* name : {"Compte A", "Compte B", "Livret"})
            accounts.Add(name);
        record.Account = "Compte A";
        record.AccountNames = &accounts;
        record.DateAsShown = "14-03-2026";
        record.Instrument = "Virement";
        record.Party = "Compte B";
        // The amount is in cents: with SeparatorComma set, 123456 is expected in the dialog as
        // "1234,56".
        record.Amount = Money(123456);
        record.SeparatorComma = true;
        record.Category = "Transfert";
        record.Note = "Loyer d'avril";
        record.Font = wxFont(wxFontInfo(12).Family(wxFONTFAMILY_SWISS));
    }

    // Builds a new dialog from the record as it stands, runs whileShown while the dialog is modal
    // and returns the code it ended with. The result is copied out here because the dialog is a
    // local and is gone once Run returns.
    int Run(const std::function<void(MoveOrDeleteMovement&)>& whileShown, MoveOrDeleteResult* out = nullptr)
    {
        MoveOrDeleteMovement dialog(nullptr, "Move or Delete Movement");
        dialog.SetRecord(record);
        const int result = RunModal(dialog, [&] { whileShown(dialog); });
        if (out)
            *out = dialog.Result();
        return result;
    }

    wxArrayString accounts;
    MoveOrDeleteMovementDTX record;
};

TEST_F(MoveOrDeleteWindow, ShowsTheTransactionAndEachButtonEndsWithItsCode)
{
    // Each flag starts at the opposite of what is expected, so a callback that never ran fails the
    // test instead of passing on a default.
    bool moveShown = false, ungroupShown = true, moveEnabled = false;
    wxString amount, note;
    int result = Run([&](MoveOrDeleteMovement& dialog) {
        moveShown = MoveOrDeleteButton(dialog, MoveOrDeleteMovement::ID_MOVE)->IsShown();
        moveEnabled = MoveOrDeleteButton(dialog, MoveOrDeleteMovement::ID_MOVE)->IsEnabled();
        ungroupShown = MoveOrDeleteButton(dialog, MoveOrDeleteMovement::ID_UNGROUP)->IsShown();
        amount = MoveOrDeleteField(dialog, MoveOrDeleteMovement::ID_AMOUNT);
        note = MoveOrDeleteField(dialog, MoveOrDeleteMovement::ID_NOTE);
        SaveWindowPng(&dialog, "MoveOrDeleteMovement_plain");
        Press(MoveOrDeleteButton(dialog, MoveOrDeleteMovement::ID_DELETE));
    });
    EXPECT_EQ(result, 5038);
    EXPECT_TRUE(moveShown);
    EXPECT_TRUE(moveEnabled);
    EXPECT_FALSE(ungroupShown);
    EXPECT_EQ(amount, "1234,56");
    EXPECT_EQ(note, "Loyer d'avril");

    result = Run([&](MoveOrDeleteMovement& dialog) { Press(MoveOrDeleteButton(dialog, MoveOrDeleteMovement::ID_ABANDON)); });
    EXPECT_EQ(result, 5101);

    record.Grouped = true;
    // The flags still hold the first run's values, Move shown and Ungroup hidden, which are again
    // the opposite of what a grouped record must give.
    result = Run([&](MoveOrDeleteMovement& dialog) {
        moveShown = MoveOrDeleteButton(dialog, MoveOrDeleteMovement::ID_MOVE)->IsShown();
        ungroupShown = MoveOrDeleteButton(dialog, MoveOrDeleteMovement::ID_UNGROUP)->IsShown();
        SaveWindowPng(&dialog, "MoveOrDeleteMovement_grouped");
        Press(MoveOrDeleteButton(dialog, MoveOrDeleteMovement::ID_UNGROUP));
    });
    EXPECT_EQ(result, 5111);
    EXPECT_FALSE(moveShown);
    EXPECT_TRUE(ungroupShown);
}

TEST_F(MoveOrDeleteWindow, MoveAsksForTheAccountAndHandsItBack)
{
    {
        // The answer stands in its own block so that its hook is unregistered before the next
        // block registers another.
        PickerAnswer answer("Livret");
        MoveOrDeleteResult out;
        const int result = Run([&](MoveOrDeleteMovement& dialog) { Press(MoveOrDeleteButton(dialog, MoveOrDeleteMovement::ID_MOVE)); }, &out);
        EXPECT_EQ(result, 5202);
        EXPECT_EQ(out.chosenAccount, "Livret");
        EXPECT_EQ(answer.title, "Select account");
        EXPECT_EQ(answer.listed, accounts);
        // The picker opens on the record's own account.
        EXPECT_EQ(answer.preselection, "Compte A");
    }
    {
        PickerAnswer answer(""); // the picker abandoned
        MoveOrDeleteResult out;
        const int result = Run([&](MoveOrDeleteMovement& dialog) { Press(MoveOrDeleteButton(dialog, MoveOrDeleteMovement::ID_MOVE)); }, &out);
        // Abandoning the picker ends the whole dialog with the same code as its Abandon button,
        // not with the 5202 of a completed move.
        EXPECT_EQ(result, 5101);
        EXPECT_TRUE(out.chosenAccount.empty());
    }
}

TEST_F(MoveOrDeleteWindow, AccountToAccountModeAndASingleAccount)
{
    // This mode relabels Move and hides Delete. Abandon is still there to end the run.
    record.Mode = "AccountToAccount";
    wxString label;
    bool deleteShown = true;
    int result = Run([&](MoveOrDeleteMovement& dialog) {
        label = MoveOrDeleteButton(dialog, MoveOrDeleteMovement::ID_MOVE)->GetLabel();
        deleteShown = MoveOrDeleteButton(dialog, MoveOrDeleteMovement::ID_DELETE)->IsShown();
        SaveWindowPng(&dialog, "MoveOrDeleteMovement_account_to_account");
        Press(MoveOrDeleteButton(dialog, MoveOrDeleteMovement::ID_ABANDON));
    });
    EXPECT_EQ(result, 5101);
    EXPECT_EQ(label, "Account to account");
    EXPECT_FALSE(deleteShown);

    // No other account: Account is emptied and Move cannot be pressed.
    record.Mode.clear();
    // Mode goes back to empty first, so that the missing account list is the only thing left to
    // disable Move. A null AccountNames has to be accepted by the dialog.
    record.Account.clear();
    record.AccountNames = nullptr;
    bool moveEnabled = true;
    result = Run([&](MoveOrDeleteMovement& dialog) {
        moveEnabled = MoveOrDeleteButton(dialog, MoveOrDeleteMovement::ID_MOVE)->IsEnabled();
        Press(MoveOrDeleteButton(dialog, MoveOrDeleteMovement::ID_ABANDON));
    });
    EXPECT_FALSE(moveEnabled);
}

TEST_F(MoveOrDeleteWindow, ReturnAndEscapeBothAbandon)
{
    // The keys are sent as real keyboard input to whatever has the focus. Return must not trigger
    // Delete or Move, so both keys end with Abandon's code.
    for (const int key : {WXK_RETURN, WXK_ESCAPE}) {
        const int result = Run([&](MoveOrDeleteMovement&) {
            wxUIActionSimulator keyboard;
            keyboard.Char(key);
        });
        EXPECT_EQ(result, 5101) << key;
    }
}

TEST_F(MoveOrDeleteWindow, PlacedOverTheRowsAboveOrBelowNearTheTop)
{
    record.PositionX = 200;
    record.RowHeight = 20;
    // One row low enough for a dialog above it and one too near the top, to take both branches of
    // the expected position.
    for (const int rowY : {700, 60}) {
        record.PositionY = rowY;
        wxPoint at;
        int height = 0;
        Run([&](MoveOrDeleteMovement& dialog) {
            // Pending events are handled first, so that the position and size read are those the
            // window ended up with.
            ProcessPendingEvents();
            at = dialog.GetPosition();
            height = dialog.GetSize().y;
            Press(MoveOrDeleteButton(dialog, MoveOrDeleteMovement::ID_ABANDON));
        });
        EXPECT_EQ(at.x, 200) << rowY;
        // The height is measured since it depends on the font and the content. For a dialog 300
        // high, row 700 leaves room above (700 - 300 > 0) and the top is at 700 + 40 - 300 = 440,
        // its bottom edge at 740. Row 60 has no such room, so the top is at 60 + 80 = 140.
        EXPECT_EQ(at.y, rowY - height > 0 ? rowY + 40 - height : rowY + 80) << rowY;
    }
}

} // namespace
