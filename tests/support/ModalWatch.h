// Window-test help for commands that raise message boxes and modal windows of their own.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>
#include <wx/stopwatch.h>
#include <wx/toplevel.h>

#include "support/ModalDriver.h"
#include "support/WaitFor.h"

// Message boxes are recorded and acknowledged; other dialogs run as usual.
class MessageAnswers : public wxModalDialogHook {
public:
    MessageAnswers() { Register(); }
    ~MessageAnswers() override { Unregister(); }
    std::vector<wxString> messages;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* message = dynamic_cast<wxMessageDialog*>(dialog)) {
            messages.push_back(message->GetMessage());
            return wxID_OK;
        }
        return wxID_NONE;
    }
    void Exit(wxDialog*) override {}
};

// The one runner for a modal dialog that a command opens: looks for the first modal dialog of type T
// until it is shown (and ready says its own set-up is done), waits until it takes keys, acts on it
// from inside its real modal loop, then ends it with endCode if the action left it open. A dialog
// still not ready at the deadline is ended unacted (Acted() stays false) rather than left to hang.
template <class T>
class WhenShown {
public:
    explicit WhenShown(std::function<void(T&)> action, std::function<bool(T&)> ready = {}, int endCode = wxID_OK,
                       int deadlineMs = kWaitDeadlineMs)
        : action_(std::move(action)), ready_(std::move(ready)), endCode_(endCode), deadlineMs_(deadlineMs)
    {
        timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Look(); });
        timer_.StartOnce(kLookEveryMs);
    }
    // The former form counted tries; the deadline now bounds the wait.
    WhenShown(std::function<void(T&)> action, int /*tries*/) : WhenShown(std::move(action)) {}

    bool Acted() const { return acted_; }

private:
    static constexpr int kLookEveryMs = 10;

    void Look()
    {
        T* dialog = nullptr;
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* shown = dynamic_cast<T*>(window); shown && shown->IsModal())
                dialog = shown;
        if (dialog == nullptr || (ready_ && !ready_(*dialog))) {
            if (watch_.Time() < deadlineMs_)
                timer_.StartOnce(kLookEveryMs);
            else if (dialog)
                dialog->EndModal(wxID_CANCEL);
            return;
        }
        if (!WaitReadyForInput(*dialog))
            return;
        acted_ = true;
        action_(*dialog);
        if (dialog->IsModal())
            dialog->EndModal(endCode_);
    }

    std::function<void(T&)> action_;
    std::function<bool(T&)> ready_;
    int endCode_;
    int deadlineMs_;
    wxStopWatch watch_;
    wxTimer timer_;
    bool acted_ = false;
};

// Acts on the dialog a click or a menu command opened once it is on screen, then cancels what the
// action left open.
template <typename T>
class WhenOnScreen : public WhenShown<T> {
public:
    explicit WhenOnScreen(std::function<void(T&)> action)
        : WhenShown<T>(std::move(action), [](T& dialog) { return dialog.IsShownOnScreen(); }, wxID_CANCEL)
    {
    }
    bool Done() const { return this->Acted(); }
};
