// The message boxes a command shows during a window test: their texts are kept, and each is answered
// with the button a person would press.
#pragma once

#include <vector>

#include <wx/arrstr.h>
#include <wx/msgdlg.h>
#include <wx/string.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/testing.h>

#include "support/WaitFor.h"
#include "support/WindowShot.h"

// The message of a box laid out as the box shows it (caption, text, OK), saved as a screenshot.
inline void SaveMessagePicture(wxMessageDialog* dialog, const wxString& name)
{
    wxDialog same(dialog->GetParent(), wxID_ANY, dialog->GetTitle());
    auto* sizer = new wxBoxSizer(wxVERTICAL);
    sizer->Add(new wxStaticText(&same, wxID_ANY, dialog->GetMessage()), 0, wxALL, 12);
    sizer->Add(same.CreateButtonSizer(wxOK), 0, wxALL | wxALIGN_RIGHT, 8);
    same.SetSizerAndFit(sizer);
    same.Centre();
    same.Show();
    WaitFor([&] { return same.IsShownOnScreen(); });
    SaveWindowPng(&same, name);
    same.Hide();
}

// For wxTEST_DIALOG(command, ExpectMessageBox(&texts)): keeps the message (and, when asked, the
// caption) and answers with `answer` (wxID_OK, wxID_YES, wxID_NO...).
class ExpectMessageBox : public wxExpectModalBase<wxMessageDialog, ExpectMessageBox> {
public:
    explicit ExpectMessageBox(std::vector<wxString>* texts, int answer = wxID_OK) : texts_(texts), answer_(answer) {}
    explicit ExpectMessageBox(wxArrayString* texts, int answer = wxID_OK) : array_(texts), answer_(answer) {}
    explicit ExpectMessageBox(wxString* text, int answer = wxID_OK) : text_(text), answer_(answer) {}

    // Keeps the captions too, one per box. A copy, as Describe() gives: wxTEST_DIALOG keeps the
    // expectation alive only when the whole expression yields a value.
    ExpectMessageBox Captions(std::vector<wxString>* captions) const
    {
        ExpectMessageBox copy(*this);
        copy.captions_ = captions;
        return copy;
    }
    ExpectMessageBox Caption(wxString* caption) const
    {
        ExpectMessageBox copy(*this);
        copy.caption_ = caption;
        return copy;
    }
    // Keeps the labels of the Yes and No buttons, as the box offers them.
    ExpectMessageBox ButtonLabels(wxString* yes, wxString* no) const
    {
        ExpectMessageBox copy(*this);
        copy.yes_ = yes;
        copy.no_ = no;
        return copy;
    }
    // Saves a picture of the message under that name: the native box never shows under the testing
    // hook, so the same caption, text and button are laid out in a plain box.
    ExpectMessageBox Shot(const wxString& name) const
    {
        ExpectMessageBox copy(*this);
        copy.shot_ = name;
        return copy;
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
        if (yes_)
            *yes_ = dialog->GetYesLabel();
        if (no_)
            *no_ = dialog->GetNoLabel();
        if (!shot_.empty())
            SaveMessagePicture(dialog, shot_);
        return answer_;
    }

private:
    std::vector<wxString>* texts_ = nullptr;
    wxArrayString* array_ = nullptr;
    wxString* text_ = nullptr;
    std::vector<wxString>* captions_ = nullptr;
    wxString* caption_ = nullptr;
    wxString* yes_ = nullptr;
    wxString* no_ = nullptr;
    wxString shot_;
    int answer_;
};
