// Answering the dialogs that the list-of-transactions window opens, for its window tests.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include <wx/button.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/radiobut.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include "actions/DetailDesOperations.h"
#include "actions/ModifyAmount.h"
#include "actions/ModifyOrDeleteFutureTransactions.h"
#include "support/DialogParts.h"
#include "support/ModalActor.h"
#include "support/RealInput.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"
#include "support/ListWindowParts.h"
#include "support/PendingChoiceParts.h"
#include "view/TransactionListCtrl.h"

// Answers the dialogs that the window opens while it runs, whatever their nesting: message boxes
// are recorded and acknowledged, the small dialogs go to the test's handlers; the window itself,
// and any dialog without a handler, is shown as usual.
class DialogAnswers : public wxModalDialogHook {
public:
    DialogAnswers() { Register(); }
    ~DialogAnswers() override { Unregister(); }

    std::vector<wxString> messages;
    // Every modal dialog that began to open, answered here or shown.
    int opened = 0;
    std::function<int(ModifyOrDeleteFutureTransactions*)> choice;
    std::function<int(ModifyAmount*)> amount;

protected:
    int Enter(wxDialog* dialog) override
    {
        ++opened;
        if (auto* message = dynamic_cast<wxMessageDialog*>(dialog)) {
            messages.push_back(message->GetMessage());
            return wxID_OK;
        }
        if (auto* asked = dynamic_cast<ModifyOrDeleteFutureTransactions*>(dialog); asked && choice)
            return choice(asked);
        if (auto* asked = dynamic_cast<ModifyAmount*>(dialog); asked && amount)
            return amount(asked);
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}
};

// The choice of action: a reach picked as a click on its button does, then the action.
inline std::function<int(ModifyOrDeleteFutureTransactions*)> Choose(bool thisOnly, int action,
                                                             const wxString& shot = wxString())
{
    return [=](ModifyOrDeleteFutureTransactions* dialog) {
        dialog->TransferDataToWindow();
        if (!shot.empty()) {
            dialog->Show();
            SaveWindowPng(dialog, shot);
            dialog->Hide();
        }
        EXPECT_FALSE(ActionButton(*dialog, ModifyOrDeleteFutureTransactions::ID_DELETE)->IsEnabled());
        wxRadioButton* radio = ReachButton(*dialog, thisOnly);
        radio->SetValue(true);
        // Sent: the choice is answered by the testing hook, not shown at that point.
        wxCommandEvent chosen(wxEVT_RADIOBUTTON, radio->GetId());
        chosen.SetEventObject(radio);
        radio->GetEventHandler()->ProcessEvent(chosen);
        EXPECT_TRUE(ActionButton(*dialog, ModifyOrDeleteFutureTransactions::ID_DELETE)->IsEnabled());
        dialog->TransferDataFromWindow();
        return action;
    };
}

// A new amount typed into the amount dialog, then OK.
inline std::function<int(ModifyAmount*)> TypeAmount(const wxString& text)
{
    return [=](ModifyAmount* dialog) {
        dialog->TransferDataToWindow();
        DialogPart<wxTextCtrl>(dialog, ModifyAmount::ID_NEW_AMOUNT)->SetValue(text);
        return dialog->Record().m_newAmount == ReadMoney(text, dialog->Record().m_commaSeparator) ? wxID_OK : wxID_CANCEL;
    };
}


// Acts on the dialog of that class that opens next, from inside its modal loop, once ready says
// so; the dialog is ended afterwards whatever happened.
template <class Dialog>
class ModalDialogDriver : public ModalActor<Dialog> {
public:
    ModalDialogDriver(std::function<void(Dialog&)> action, std::function<bool(Dialog&)> ready = {})
        : ModalActor<Dialog>(std::move(action), 100, 100, std::move(ready))
    {
    }
};

// The list window that the next command opens, once its list is filled.
class ListWindowDriver : public ModalDialogDriver<DetailDesOperations> {
public:
    explicit ListWindowDriver(std::function<void(DetailDesOperations&)> action)
        : ModalDialogDriver(std::move(action),
                            [](DetailDesOperations& window) { return ListOf(window)->GetItemCount() > 0; })
    {
    }
};

// A real right click on the row, x pixels into the list; returns once what it opened has run to its
// end. Every row the list acts on opens a dialog, and the action runs whole, its dialogs' loops
// inside it, within one round of the wait's loop: the wait sees the dialog once the action is over.
inline void RightClickRow(DetailDesOperations& window, long row, const DialogAnswers& answers, int x = 10)
{
    const int before = answers.opened;
    EXPECT_TRUE(ClickListRowAt(ListOf(window), row, x, wxMOUSE_BTN_RIGHT));
    EXPECT_TRUE(WaitFor([&] { return answers.opened > before; })) << "the right click opened nothing";
}
