#include "settings/NewVersionQuestion.h"

#include <wx/button.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>

namespace {

// The text's view, in characters and lines of the dialog's font: the rest scrolls.
constexpr int kViewColumns = 64;
constexpr int kViewLines = 14;

} // namespace

NewVersionQuestion::NewVersionQuestion(wxWindow* parent, const wxString& question, const wxString& whatIsNew)
    : m_questionText(question)
{
    CreatePatternDialog(parent, wxID_ANY, _("New version"), wxDefaultPosition, wxDefaultSize,
                        PatternDialogStyle);
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    const wxSize view(GetCharWidth() * kViewColumns, GetCharHeight() * kViewLines);
    auto* questionLabel = new wxStaticText(this, wxID_STATIC, question);
    questionLabel->Wrap(view.x);
    column->Add(questionLabel, 0, wxALL, 10);
    m_whatIsNew = new wxTextCtrl(this, wxID_ANY, whatIsNew, wxDefaultPosition, view,
                                 wxTE_MULTILINE | wxTE_READONLY | wxTE_WORDWRAP, wxDefaultValidator, "whatIsNew");
    m_whatIsNew->SetMinSize(view);
    m_whatIsNew->Show(!whatIsNew.empty());
    column->Add(m_whatIsNew, 1, wxEXPAND | wxLEFT | wxRIGHT, 10);
    auto* buttons = new wxBoxSizer(wxHORIZONTAL);
    auto* download = new wxButton(this, wxID_YES, _("Download"));
    auto* notNow = new wxButton(this, wxID_NO, _("Not now"));
    buttons->Add(download, 0, wxALL, 5);
    buttons->Add(notNow, 0, wxALL, 5);
    column->Add(buttons, 0, wxALIGN_RIGHT | wxALL, 5);
    SetAffirmativeId(wxID_YES);
    SetEscapeId(wxID_NO);
    download->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_YES); });
    notNow->Bind(wxEVT_BUTTON, [this](wxCommandEvent&) { EndModal(wxID_NO); });
    Bind(wxEVT_CHAR_HOOK, &NewVersionQuestion::OnKey, this);
    FinishCreation();
    // On the answer, as the message box had it: GTK would give the text the keyboard first.
    download->SetFocus();
}

bool NewVersionQuestion::AskDownload()
{
    return ShowModal() == wxID_YES;
}

// The text is only read: Return there accepts, as it does from the dialog itself.
void NewVersionQuestion::OnKey(wxKeyEvent& event)
{
    const int key = event.GetKeyCode();
    if ((key == WXK_RETURN || key == WXK_NUMPAD_ENTER) && !event.HasAnyModifiers() && FindFocus() == m_whatIsNew) {
        EndModal(wxID_YES);
        return;
    }
    event.Skip();
}
