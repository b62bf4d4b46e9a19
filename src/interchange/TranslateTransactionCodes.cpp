// The code question: a list of instruments, or the QIF code kept as it is.
#include "interchange/TranslateTransactionCodes.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/statbox.h>
#include <wx/stattext.h>

#include "view/LabelSizing.h"

namespace {
constexpr int TranslateTransactionCodesId = 10559;
constexpr int CodeListId = TranslateTransactionCodes::ID_CODE_LIST;
constexpr int KeepButtonId = TranslateTransactionCodes::ID_KEEP;
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(TranslateTransactionCodesDTX, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(TranslateTransactionCodes, PatternDialog);

wxBEGIN_EVENT_TABLE(TranslateTransactionCodes, PatternDialog)
    EVT_LISTBOX(CodeListId, TranslateTransactionCodes::OnListSelect)
    EVT_LISTBOX_DCLICK(CodeListId, TranslateTransactionCodes::OnListDoubleClick)
    EVT_BUTTON(KeepButtonId, TranslateTransactionCodes::OnKeepQuickenCode)
wxEND_EVENT_TABLE()

TranslateTransactionCodes::TranslateTransactionCodes() = default;

TranslateTransactionCodes::TranslateTransactionCodes(wxWindow* parent, const wxString& title,
                                                     const wxPoint& position, const wxSize& size)
{
    Create(parent, title, position, size);
}

bool TranslateTransactionCodes::Create(wxWindow* parent, const wxString& title, const wxPoint& position,
                                       const wxSize& size)
{
    // Children need an existing window, so a failure stops before CreateControls and leaves the
    // control pointers null. FinishCreation runs once the whole layout is in place.
    if (!CreatePatternDialog(parent, TranslateTransactionCodesId, title, position, size, PatternDialogStyle))
        return false;
    CreateControls();
    FinishCreation();
    return true;
}

void TranslateTransactionCodes::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);

    auto* box = new wxStaticBoxSizer(wxVERTICAL, this, _("Quicken"));
    column->Add(box, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    // The text given here only holds the place: TransferDataToWindow puts the code asked about in
    // it. The static box is the parent because the label lies inside it.
    m_codeLabel = new wxStaticText(box->GetStaticBox(), wxID_STATIC, _("Static text"), wxDefaultPosition,
                                   wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL, "quickenCode");
    box->Add(m_codeLabel, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    column->Add(new wxStaticText(this, wxID_STATIC,
                                 _("Select the corresponding code\nin the list below\nor keep the same code"),
                                 wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL),
                0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* listColumn = new wxBoxSizer(wxVERTICAL);
    column->Add(listColumn, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_codeList = new wxListBox(this, CodeListId, wxDefaultPosition, wxSize(200, 220), 0, nullptr, wxLB_SINGLE);
    listColumn->Add(m_codeList, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_keepButton = new wxButton(this, KeepButtonId, _("Keep the Quicken code"));
    listColumn->Add(m_keepButton, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    // Bound on the button itself, since mouse events do not travel up to the dialog as command
    // events do: an entry in the event table would not see it.
    m_keepButton->Bind(wxEVT_LEFT_DCLICK, &TranslateTransactionCodes::OnKeepDoubleClick, this);

    auto* buttons = new wxStdDialogButtonSizer;
    m_okButton = new wxButton(this, wxID_OK, _("&OK"));
    // Stays disabled until a row is selected or the code is kept, so that OK cannot end the dialog
    // without an answer in chosenCode.
    m_okButton->Enable(false);
    buttons->AddButton(m_okButton);
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
    buttons->Realize();
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
}

// Shows the record's code and instruments, so the record must be filled before the dialog is
// shown. The font is applied first and the dialog measured last, once the real code has replaced
// the label's first text.
bool TranslateTransactionCodes::TransferDataToWindow()
{
    if (m_record.font.IsOk()) {
        SetFontRecursively(this, m_record.font);
        FitLabelsToFont(this);
    }
    m_codeLabel->SetLabel(m_record.quickenCode);
    m_codeList->Clear();
    // With a null or empty list no row can be selected, and keeping the code is then the one way
    // to enable OK.
    if (m_record.codes && !m_record.codes->empty())
        m_codeList->Append(*m_record.codes);
    // The list keeps this minimum however many instruments it holds; a longer one scrolls instead
    // of stretching the dialog.
    m_codeList->SetMinSize(wxSize(200, 220));
    GetSizer()->SetSizeHints(this);
    Fit();
    return wxDialog::TransferDataToWindow();
}

void TranslateTransactionCodes::OnListSelect(wxCommandEvent& event)
{
    // The answer is stored at each selection, so OK has nothing left to read from the list.
    m_record.chosenCode = m_codeList->GetStringSelection();
    m_okButton->Enable(true);
}

void TranslateTransactionCodes::OnListDoubleClick(wxCommandEvent& event)
{
    // Stored before EndModal, which closes the dialog at once with the same result as the OK
    // button.
    m_record.chosenCode = m_codeList->GetStringSelection();
    EndModal(wxID_OK);
}

// Makes the code its own translation. The dialog stays open, so a row can still be selected
// afterwards and its instrument then replaces the kept code.
void TranslateTransactionCodes::OnKeepQuickenCode(wxCommandEvent& event)
{
    m_record.chosenCode = m_record.quickenCode;
    // Clears the highlight so that the list does not show an instrument other than the answer
    // stored. Setting the selection from code sends no event, so OnListSelect does not run and
    // overwrite chosenCode.
    m_codeList->SetSelection(wxNOT_FOUND);
    // Otherwise the kept code could not be accepted.
    m_okButton->Enable(true);
}

void TranslateTransactionCodes::OnKeepDoubleClick(wxMouseEvent& event)
{
    // Built only to fit the handler's signature, which makes no use of it. Unlike a double click
    // in the list, this one does not close the dialog.
    wxCommandEvent click(wxEVT_BUTTON, KeepButtonId);
    OnKeepQuickenCode(click);
}
