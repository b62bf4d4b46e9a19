// Runs a dialog as its command opens it under the testing hook, shown so that it can be photographed
// and acted on, does what body does in it, and ends with the given code.
#pragma once

#include <functional>
#include <utility>

#include <wx/testing.h>

#include "support/WaitFor.h"
#include "support/WindowShot.h"

template <class Dialog>
class UseDialog : public wxExpectModalBase<Dialog, UseDialog<Dialog>> {
public:
    UseDialog(std::function<void(Dialog*)> body, const char* shot, int end = wxID_OK)
        : body_(std::move(body)), shot_(shot), end_(end)
    {
    }

protected:
    int OnInvoked(Dialog* dialog) const override
    {
        dialog->TransferDataToWindow();
        dialog->Show();
        ProcessPendingEvents();
        body_(dialog);
        ProcessPendingEvents();
        SaveWindowPng(dialog, shot_);
        dialog->Hide();
        return end_;
    }

private:
    std::function<void(Dialog*)> body_;
    const char* shot_;
    int end_;
};

// Answers a dialog as its command opens it under the testing hook, without showing it: answer reads
// or fills what it needs and returns the code the dialog ends with. For dialogs a test only passes
// through; what a person does in a dialog is tested with the dialog shown.
template <class Dialog>
class AnswerDialog : public wxExpectModalBase<Dialog, AnswerDialog<Dialog>> {
public:
    explicit AnswerDialog(std::function<int(Dialog*)> answer) : answer_(std::move(answer)) {}

protected:
    int OnInvoked(Dialog* dialog) const override { return answer_(dialog); }

private:
    std::function<int(Dialog*)> answer_;
};
