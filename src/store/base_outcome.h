// Whether a step on a base went through and, when it did not, the text to show with its cause.
#pragma once

#include <utility>

#include <wx/string.h>

// Store code shows no window: the command that ran the step shows Failure() once.
class BaseOutcome {
public:
    BaseOutcome() = default; // done
    static BaseOutcome Failed(wxString text)
    {
        BaseOutcome outcome;
        outcome.m_failed = true;
        outcome.m_failure = std::move(text);
        return outcome;
    }

    explicit operator bool() const { return !m_failed; }
    const wxString& Failure() const { return m_failure; }

private:
    bool m_failed = false;
    wxString m_failure;
};
