// Window-test help for commands that raise message boxes and modal windows of their own.
#pragma once

#include <functional>
#include <utility>
#include <vector>

#include <wx/dialog.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>
#include <wx/toplevel.h>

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

// Acts on the first modal dialog of type T that shows up (looking every 50 ms, at most `tries`
// times), then ends it with wxID_OK.
template <class T>
class WhenShown {
public:
    explicit WhenShown(std::function<void(T&)> action, int tries = 200)
        : action_(std::move(action)), tries_(tries)
    {
        timer_.Bind(wxEVT_TIMER, [this](wxTimerEvent&) { Look(); });
        timer_.StartOnce(50);
    }
    bool Acted() const { return acted_; }

private:
    void Look()
    {
        for (wxWindow* window : wxTopLevelWindows)
            if (auto* found = dynamic_cast<T*>(window); found && found->IsModal()) {
                acted_ = true;
                action_(*found);
                if (found->IsModal())
                    found->EndModal(wxID_OK);
                return;
            }
        if (++tried_ < tries_)
            timer_.StartOnce(50);
    }
    std::function<void(T&)> action_;
    int tries_;
    wxTimer timer_;
    int tried_ = 0;
    bool acted_ = false;
};
