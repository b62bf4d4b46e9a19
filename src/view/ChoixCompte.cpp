// The account picker: lists the caller's names, highlights a preselection, hands back the click.
#include "view/ChoixCompte.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/intl.h>
#include <wx/listbox.h>
#include <wx/sizer.h>

#include "view/picker_layout.h"

#if __has_include("view/AccountsPictures.h")
#include "view/AccountsPictures.h"
#define RAVELUND_HAS_ACCOUNTS_PICTURES 1
#endif

namespace {
constexpr int ChoixCompteId = 10150;
constexpr int AccountListId = ChoixCompte::ID_ACCOUNT_LIST;
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(ChoixCompteDTX, wxObject);

wxIMPLEMENT_DYNAMIC_CLASS(ChoixCompte, PatternDialog);

wxBEGIN_EVENT_TABLE(ChoixCompte, PatternDialog)
    EVT_LISTBOX(AccountListId, ChoixCompte::OnAccountSelected)
    EVT_LISTBOX_DCLICK(AccountListId, ChoixCompte::OnAccountDoubleClicked)
    EVT_BUTTON(wxID_OK, PatternDialog::OnOkEnd)
    EVT_BUTTON(wxID_CANCEL, PatternDialog::OnCancelEnd)
wxEND_EVENT_TABLE()

ChoixCompte::ChoixCompte()
{
    Init();
}

ChoixCompte::ChoixCompte(wxWindow* parent, const wxString& title, const wxPoint& position, const wxSize& size)
{
    Init();
    Create(parent, title, position, size);
}

void ChoixCompte::Init()
{
    m_accountList = nullptr;
    m_okButton = nullptr;
    m_cancelButton = nullptr;
}

bool ChoixCompte::Create(wxWindow* parent, const wxString& title, const wxPoint&, const wxSize& size)
{
    // The window starts at the default position and is centred, whatever the caller asks.
    if (!CreatePatternDialog(parent, ChoixCompteId, title, wxDefaultPosition, size, PatternDialogStyle))
        return false;
    CreateControls();
    SetIcon(GetIconResource("ecb32.xpm"));
    FinishCreation();
    return true;
}

void ChoixCompte::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);

    m_accountList = new wxListBox(this, AccountListId, wxDefaultPosition, wxSize(200, 400), 0, nullptr, wxLB_SINGLE);
    column->Add(m_accountList, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* buttons = new wxStdDialogButtonSizer;
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_okButton = new wxButton(this, wxID_OK, _("&OK"));
    m_okButton->Enable(false);
    buttons->AddButton(m_okButton);
    m_cancelButton = new wxButton(this, wxID_CANCEL, _("Abandon"));
    buttons->AddButton(m_cancelButton);
    buttons->Realize();
}

bool ChoixCompte::TransferDataToWindow()
{
    SetFontRecursively(this, m_record.font);
    SetTitle(AccountPickerTitle(m_record.title, m_record.titleName, GetTitle(), _("Selection of account (*)")));

    m_accountList->Clear();
    if (m_record.accounts && !m_record.accounts->empty())
        m_accountList->Append(*m_record.accounts);

    // The lit row is the choice that Return and OK take, as any row lit by a key or a click.
    const int preselected = m_record.accounts ? FindPreselection(*m_record.accounts, m_record.preselection)
                                              : wxNOT_FOUND;
    if (preselected != wxNOT_FOUND) {
        m_accountList->SetSelection(preselected);
        m_record.account = m_accountList->GetString(preselected);
        m_okButton->Enable(true);
    }
    if (m_accountList->GetCount() > 0)
        m_accountList->SetFirstItem(0);

    // As wide as its longest account in the record's font, beside a scroll bar and the row margins.
    constexpr int kRowMargins = 40;
    int width = 200;
    for (const wxString& account : m_accountList->GetStrings())
        width = std::max(width, m_accountList->GetTextExtent(account).x + kRowMargins);
    m_accountList->SetMinSize(wxSize(width, 400));
    m_accountList->SetSize(wxSize(width, 400));
    // The keys go to the list: Down lights the first account, or the one after the lit one.
    if (m_accountList->GetCount() > 0)
        m_accountList->SetFocus();

    Fit();
    Layout();
    return wxDialog::TransferDataToWindow();
}

void ChoixCompte::EndModal(int code)
{
    PatternDialog::EndModal(code);
    // Closed by Return, the picker leaves the pointer anywhere: the window it was opened from takes
    // the keyboard back itself, so that typing goes on there at once.
    wxWindow* below = wxGetTopLevelParent(GetParent());
    if (below != nullptr && below->IsShown() && !below->IsBeingDeleted())
        below->Raise();
}

void ChoixCompte::OnAccountSelected(wxCommandEvent&)
{
    const int selected = m_accountList->GetSelection();
    if (selected == wxNOT_FOUND)
        return;
    m_record.account = m_accountList->GetString(selected);
    m_okButton->Enable(true);
}

void ChoixCompte::OnAccountDoubleClicked(wxCommandEvent&)
{
    const int selected = m_accountList->GetSelection();
    // Return in the list both activates its row and presses OK: the dialog ends once.
    if (selected == wxNOT_FOUND || !IsModal())
        return;
    m_record.account = m_accountList->GetString(selected);
    EndModal(wxID_OK);
}

wxBitmap ChoixCompte::GetBitmapResource(const wxString&)
{
    return wxNullBitmap;
}

wxIcon ChoixCompte::GetIconResource(const wxString& name)
{
#ifdef RAVELUND_HAS_ACCOUNTS_PICTURES
    if (const char* const* data = FindAccountsPicture(name.utf8_str()))
        return wxIcon(data);
#endif
    return wxNullIcon;
}
