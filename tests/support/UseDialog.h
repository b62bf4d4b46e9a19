// Runs a dialog as its command opens it under the testing hook, shown so that it can be photographed
// and acted on, does what body does in it, and ends with the given code.
#pragma once

#include <functional>
#include <memory>
#include <utility>

#include <gtest/gtest.h>
#include <wx/testing.h>

#include "support/ModalWatch.h"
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

// What an expectation answers to let its dialog show; the hook below hands the dialog back to wx.
constexpr int kShownForReal = -4243;

// wxTEST_DIALOG's hook, as wx's own, except that a dialog an expectation answers kShownForReal is
// shown and runs its real modal loop.
// A dialog no expectation answers is reported and then cancelled at once: shown, it would wait for a
// person who never comes, and the run would hang until its time runs out.
class ShowingTestingHook : public wxTestingModalHook {
public:
    using wxTestingModalHook::wxTestingModalHook;

protected:
    int Enter(wxDialog* dialog) override
    {
        unexpected_ = false;
        const int answer = wxTestingModalHook::Enter(dialog);
        if (answer == kShownForReal)
            return wxID_NONE;
        return answer == wxID_NONE && unexpected_ ? wxID_CANCEL : answer;
    }
    void ReportFailure(const wxString& message) override
    {
        unexpected_ = true;
        wxTestingModalHook::ReportFailure(message);
    }

private:
    bool unexpected_ = false;
};
#undef wxTEST_DIALOG_HOOK_CLASS
#define wxTEST_DIALOG_HOOK_CLASS ShowingTestingHook

// In a wxTEST_DIALOG sequence, a dialog a person uses: it is shown, and act does in its real modal
// loop what a person does there (real keys and clicks); what act leaves open ends with endCode.
template <class Dialog>
class ActInDialog : public wxExpectModalBase<Dialog, ActInDialog<Dialog>> {
public:
    explicit ActInDialog(std::function<void(Dialog&)> act, int endCode = wxID_CANCEL)
        : act_(std::move(act)), endCode_(endCode)
    {
    }
    ActInDialog(const ActInDialog& other) : wxExpectModalBase<Dialog, ActInDialog<Dialog>>(other), act_(other.act_), endCode_(other.endCode_) {}
    ~ActInDialog() override
    {
        if (actor_ && !actor_->Acted())
            ADD_FAILURE() << this->GetDescription() << " was opened but never acted on";
    }

protected:
    int OnInvoked(Dialog*) const override
    {
        actor_ = std::make_unique<WhenShown<Dialog>>(act_, std::function<bool(Dialog&)>(), endCode_);
        return kShownForReal;
    }

private:
    std::function<void(Dialog&)> act_;
    int endCode_;
    mutable std::unique_ptr<WhenShown<Dialog>> actor_;
};
