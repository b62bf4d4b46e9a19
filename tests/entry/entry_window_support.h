// Driving the transaction entry dialog through its controls, as a person does.
#pragma once

#include <gtest/gtest.h>

#include <functional>

#include <wx/button.h>
#include <wx/calctrl.h>
#include <wx/generic/calctrlg.h>
#include <wx/listbox.h>
#include <wx/stopwatch.h>
#include <wx/textctrl.h>
#include <wx/testing.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

#include "view/ChoixCompte.h"
#include "support/AccountPickerParts.h"
#include "entry/MouvementCC.h"
#include "support/EntryDialogParts.h"
#include "support/RealInput.h"
#include "support/UseDialog.h"
#include "support/WaitFor.h"
#include "support/WindowShot.h"

// Lets events run until the condition holds, at most deadlineMs; the condition's last value.
inline bool WaitUntil(const std::function<bool()>& condition, int deadlineMs = kWaitDeadlineMs)
{
    return WaitFor(condition, deadlineMs);
}

// A real mouse click in the middle of a window, once the program has received it.
inline void ClickOn(wxWindow* window)
{
    const wxRect rect = window->GetScreenRect();
    EXPECT_TRUE(ClickAt(rect.GetPosition() + wxPoint(rect.width / 2, rect.height / 2))) << window->GetName();
}

// Clicks a text field and waits until it has the focus.
inline bool FocusByClick(wxWindow* window)
{
    ClickOn(window);
    return WaitUntil([&] { return wxWindow::FindFocus() == window; });
}

// Waits for the dialog's deferred set-up.
inline bool WaitForSetUp(MouvementCC& dialog)
{
    return WaitFor([&] { return dialog.SetUpDone(); });
}

inline void PickDay(MouvementCC& dialog, const wxDateTime& day)
{
    EXPECT_TRUE(PickCalendarDate(EntryParts(dialog).Calendar(), day));
}

inline bool ChooseInList(wxListBox* list, const wxString& entry)
{
    const int index = list->FindString(entry, true);
    if (index == wxNOT_FOUND)
        return false;
    if (list->IsShownOnScreen())
        return ChooseListBoxItem(list, index);
    // Sent: the dialog is answered by the testing hook and never shown.
    list->SetSelection(index);
    wxCommandEvent chosen(wxEVT_LISTBOX, list->GetId());
    chosen.SetEventObject(list);
    chosen.SetInt(index);
    list->GetEventHandler()->ProcessEvent(chosen);
    return true;
}

// The tree's main item of that text; invalid when there is none.
inline wxTreeItemId TreeItem(wxTreeCtrl* tree, const wxString& text)
{
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = tree->GetFirstChild(tree->GetRootItem(), cookie); item.IsOk();
         item = tree->GetNextChild(tree->GetRootItem(), cookie))
        if (tree->GetItemText(item) == text)
            return item;
    return wxTreeItemId();
}

// Selects a category ("Main" or "Main:Sub") by a real click on it in the tree. A main category with
// sub-categories is no choice: the dialog takes the selection back.
inline bool ChooseCategory(MouvementCC& dialog, const wxString& category)
{
    wxTreeCtrl* tree = EntryParts(dialog).CategoryTree();
    const wxString main = category.BeforeFirst(':');
    const wxString sub = category.Contains(":") ? category.AfterFirst(':') : wxString();
    wxTreeItemIdValue cookie;
    for (wxTreeItemId item = tree->GetFirstChild(tree->GetRootItem(), cookie); item.IsOk();
         item = tree->GetNextChild(tree->GetRootItem(), cookie)) {
        if (tree->GetItemText(item) != main)
            continue;
        wxTreeItemId target = item;
        if (!sub.empty()) {
            target = wxTreeItemId();
            wxTreeItemIdValue inner;
            for (wxTreeItemId child = tree->GetFirstChild(item, inner); child.IsOk();
                 child = tree->GetNextChild(item, inner))
                if (tree->GetItemText(child) == sub)
                    target = child;
        }
        if (!target.IsOk())
            return false;
        if (EntryParts(dialog).CategoryText()->GetValue() == category)
            return true;
        if (!tree->IsShownOnScreen()) {
            // Sent: the dialog is answered by the testing hook and never shown.
            tree->SelectItem(target);
            if (EntryParts(dialog).CategoryText()->GetValue() != category) {
                wxTreeEvent selected(wxEVT_TREE_SEL_CHANGED, tree, target);
                tree->GetEventHandler()->ProcessEvent(selected);
            }
            return EntryParts(dialog).CategoryText()->GetValue() == category;
        }
        tree->EnsureVisible(target);
        wxRect rect;
        if (!WaitFor([&] { return tree->GetBoundingRect(target, rect, true) && rect.height > 0; }))
            return false;
        const int before = MouseReleasesSeen();
        if (!ClickControlAt(tree, MiddleOf(rect)) || !WaitFor([&] { return MouseReleasesSeen() > before; }))
            return false;
        ProcessPendingEvents();
        return EntryParts(dialog).CategoryText()->GetValue() == category;
    }
    return false;
}

inline void ClickButton(wxButton* button)
{
    EXPECT_TRUE(PressButton(button));
}

// Answers the account picker with an account, as a click and OK do.
inline AnswerDialog<ChoixCompte> CreditAccount(const wxString& account)
{
    return AnswerDialog<ChoixCompte>([account](ChoixCompte* dialog) -> int {
        dialog->TransferDataToWindow();
        const int item = PickerList(*dialog)->FindString(account, true);
        if (item == wxNOT_FOUND)
            return wxID_CANCEL;
        dialog->Record().account = account;
        return wxID_OK;
    });
}

// A real key press in the third-party field, given the keyboard by a click first if it has not.
inline void PressKey(MouvementCC& dialog, int character, int keyCode = 0)
{
    // The dialog's deferred set-up may still move the keyboard.
    ASSERT_TRUE(WaitForSetUp(dialog));
    if (wxWindow::FindFocus() != EntryParts(dialog).ThirdPartyText()) {
        ASSERT_TRUE(ClickControl(EntryParts(dialog).ThirdPartyText()));
        ASSERT_TRUE(WaitFor([&] { return wxWindow::FindFocus() == EntryParts(dialog).ThirdPartyText(); }))
            << "the keyboard is with " << (wxWindow::FindFocus() ? wxWindow::FindFocus()->GetName() : wxString("nobody"));
    }
    const int key = keyCode ? keyCode : character;
    EXPECT_TRUE(PressRealKey(key, key >= 'A' && key <= 'Z' ? wxMOD_SHIFT : wxMOD_NONE));
}

// Acts on the entry dialog that the next command opens, from inside its modal loop.
class EntryDriver {
public:
    explicit EntryDriver(std::function<void(MouvementCC&)> action) : action_(std::move(action))
    {
        timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Act(); });
        timer_.StartOnce(50);
    }
    bool Acted() const { return acted_; }

private:
    void Act()
    {
        MouvementCC* dialog = nullptr;
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* entry = dynamic_cast<MouvementCC*>(window); entry && entry->IsModal())
                dialog = entry;
        if (dialog == nullptr) {
            if (++tries_ < 100)
                timer_.StartOnce(50);
            return;
        }
        acted_ = true;
        if (WaitForSetUp(*dialog))
            action_(*dialog);
        // Whatever happened, the command must go on.
        if (dialog->IsModal())
            dialog->EndModal(wxID_CANCEL);
    }

    std::function<void(MouvementCC&)> action_;
    wxTimer timer_;
    int tries_ = 0;
    bool acted_ = false;
};
