#include "support/WindowWalk.h"

#include <wx/dialog.h>
#include <wx/evtloop.h>
#include <wx/grid.h>
#include <wx/toplevel.h>

#include "entry/MouvementCC.h"
#include "queries/Interro.h"
#include "reports/BudgetManagement.h"
#include "reports/GlobalReport.h"
#include "reports/Report.h"
#include "securities/MouvementCT.h"
#include "support/BudgetParts.h"
#include "support/PortfolioParts.h"
#include "support/QueryDialogParts.h"
#include "support/WaitFor.h"

bool WindowFilledIn(wxWindow* window)
{
    if (auto* entry = dynamic_cast<MouvementCC*>(window))
        return entry->SetUpDone();
    if (auto* securities = dynamic_cast<MouvementCT*>(window))
        return securities->SetUpDone();
    if (auto* query = dynamic_cast<Interro*>(window))
        return QueryDialogParts(*query).FilledIn();
    if (auto* report = dynamic_cast<Report*>(window))
        return !report->Building();
    if (auto* global = dynamic_cast<GlobalReport*>(window))
        return GlobalReportParts(*global).Grid()->GetNumberRows() > 0;
    if (auto* budget = dynamic_cast<BudgetManagement*>(window))
        return BudgetEditorParts(*budget).Grid()->IsShown();
    return true;
}

WindowWalk::WindowWalk()
{
    for (wxWindow* window : wxTopLevelWindows)
        if (window->IsShown())
            met_.insert(window);
    timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Look(); });
    timer_.StartOnce(kLookEveryMs);
}

WindowWalk::~WindowWalk() { timer_.Stop(); }

bool WindowWalk::Finish()
{
    return WaitFor([this] { return done_ && (!last_ || !last_->IsShown()); });
}

void WindowWalk::Look()
{
    if (done_) {
        CloseOpenedOnTheWay();
        return;
    }
    wxTopLevelWindow* found = nullptr;
    for (wxWindow* window : wxTopLevelWindows)
        if (!met_.count(window) && window->IsShownOnScreen() && !window->IsBeingDeleted())
            found = static_cast<wxTopLevelWindow*>(window);
    if (found == nullptr) {
        // A window that never comes ends the walk, and the dialogs met on the way with it, rather
        // than leave them open for ever.
        if (sinceMet_.Time() > kWaitDeadlineMs) {
            report += "\n  no window came after " + (windows.empty() ? wxString("the command") : windows.back());
            done_ = true;
            if (last_ && !dynamic_cast<wxDialog*>(last_.get()))
                last_->Close(true);
        }
        timer_.StartOnce(kLookEveryMs);
        return;
    }
    met_.insert(found);
    walked_.emplace_back(found);
    // Met from inside its own modal loop, the newest: that loop is the active one.
    if (auto* dialog = dynamic_cast<wxDialog*>(found); dialog && dialog->IsModal())
        loops_[found] = wxEventLoopBase::GetActive();
    last_ = found;
    // The window may close under a check or an action: it is reached through a weak reference.
    wxWeakRef<wxTopLevelWindow> here(found);
    // The look waits while the window is checked: the check runs the event loop.
    if (!Check(here) || !here) {
        timer_.StartOnce(kLookEveryMs);
        return;
    }
    // Looking on goes on during the actions: one may open a modal window of its own.
    sinceMet_.Start();
    timer_.StartOnce(kLookEveryMs);
    const bool leads = Act(here);
    sinceMet_.Start();
    if (leads)
        return;
    done_ = true;
    timer_.StartOnce(kLookEveryMs);
    if (!here)
        return;
    if (auto* dialog = dynamic_cast<wxDialog*>(here.get()); dialog && dialog->IsModal())
        dialog->EndModal(wxID_CANCEL);
    else
        here->Close(true);
}

// A dialog that opened the last window from its own modal loop is still open under it: each is
// ended in turn, innermost first, once the loop above it has returned. A dialog ended while another
// loop is the active one stops being modal but its own loop never learns it: it would run on for
// ever with nothing left to end it.
void WindowWalk::CloseOpenedOnTheWay()
{
    for (auto window = walked_.rbegin(); window != walked_.rend(); ++window)
        if (auto* dialog = dynamic_cast<wxDialog*>(window->get()); dialog && dialog->IsModal()) {
            if (wxEventLoopBase::GetActive() == loops_[dialog] || sinceMet_.Time() > 2 * kWaitDeadlineMs)
                dialog->EndModal(wxID_CANCEL);
            timer_.StartOnce(kLookEveryMs);
            return;
        }
}
