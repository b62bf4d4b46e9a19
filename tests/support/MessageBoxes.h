// The message boxes a command shows during a window test: their texts are kept, and each is answered
// with the button a person would press.
#pragma once

#include <vector>

#include <wx/arrstr.h>
#include <wx/msgdlg.h>
#include <wx/string.h>
#include <wx/testing.h>

// For wxTEST_DIALOG(command, ExpectMessageBox(&texts)): keeps the message (and, when asked, the
// caption) and answers with `answer` (wxID_OK, wxID_YES, wxID_NO...).
class ExpectMessageBox : public wxExpectModalBase<wxMessageDialog, ExpectMessageBox> {
public:
    explicit ExpectMessageBox(std::vector<wxString>* texts, int answer = wxID_OK) : texts_(texts), answer_(answer) {}
    explicit ExpectMessageBox(wxArrayString* texts, int answer = wxID_OK) : array_(texts), answer_(answer) {}
    explicit ExpectMessageBox(wxString* text, int answer = wxID_OK) : text_(text), answer_(answer) {}

    // Keeps the captions too, one per box.
    ExpectMessageBox& Captions(std::vector<wxString>* captions)
    {
        captions_ = captions;
        return *this;
    }
    ExpectMessageBox& Caption(wxString* caption)
    {
        caption_ = caption;
        return *this;
    }

protected:
    int OnInvoked(wxMessageDialog* dialog) const override
    {
        if (texts_)
            texts_->push_back(dialog->GetMessage());
        if (array_)
            array_->push_back(dialog->GetMessage());
        if (text_)
            *text_ = dialog->GetMessage();
        if (captions_)
            captions_->push_back(dialog->GetTitle());
        if (caption_)
            *caption_ = dialog->GetTitle();
        return answer_;
    }

private:
    std::vector<wxString>* texts_ = nullptr;
    wxArrayString* array_ = nullptr;
    wxString* text_ = nullptr;
    std::vector<wxString>* captions_ = nullptr;
    wxString* caption_ = nullptr;
    int answer_;
};
