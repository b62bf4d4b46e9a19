// Acts on the next modal dialog of a class from inside its real modal loop, while the command that
// shows it runs; the dialog is ended afterwards whatever the action did.
#pragma once

#include <functional>
#include <utility>

#include <wx/dialog.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

#include "support/WindowShot.h"

// Looks for the dialog every 50 ms, at most `tries` times; once it is shown (and ready says it is
// set up), lets its events run for settleMs, then acts.
template <class T>
class ModalActor {
public:
    explicit ModalActor(std::function<void(T&)> action, int settleMs = 100, int tries = 100,
                        std::function<bool(T&)> ready = {})
        : action_(std::move(action)), ready_(std::move(ready)), settleMs_(settleMs), tries_(tries)
    {
        timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Act(); });
        timer_.StartOnce(50);
    }
    bool Acted() const { return acted_; }

private:
    void Act()
    {
        T* dialog = nullptr;
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* shown = dynamic_cast<T*>(window); shown && shown->IsModal())
                dialog = shown;
        if (dialog == nullptr || (ready_ && !ready_(*dialog))) {
            if (++tried_ < tries_)
                timer_.StartOnce(50);
            return;
        }
        acted_ = true;
        PumpEvents(settleMs_);
        action_(*dialog);
        if (dialog->IsModal())
            dialog->EndModal(wxID_CANCEL);
    }

    std::function<void(T&)> action_;
    std::function<bool(T&)> ready_;
    int settleMs_;
    int tries_;
    wxTimer timer_;
    int tried_ = 0;
    bool acted_ = false;
};
