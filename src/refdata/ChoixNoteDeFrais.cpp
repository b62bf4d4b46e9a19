/*
 * Shows the expense report references read from the annual base and records the one selected.
 * TransferDataToWindow gets the base from the host and fills the list, so SetRecord must come
 * first. OnSelect stores the choice as soon as a row is selected; OK and Cancel go straight to the
 * base class handlers and copy nothing themselves.
 */
#include "refdata/ChoixNoteDeFrais.h"

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/wxsqlite3.h>

#include "refdata/expense_reports.h"
#include "view/MessageBoxes.h"

wxIMPLEMENT_DYNAMIC_CLASS(ChoixNoteDeFraisDTX, wxObject);

wxIMPLEMENT_DYNAMIC_CLASS(ChoixNoteDeFrais, PatternDialog);

wxBEGIN_EVENT_TABLE(ChoixNoteDeFrais, PatternDialog)
    EVT_LISTBOX(ChoixNoteDeFrais::ID_LIST, ChoixNoteDeFrais::OnSelect)
    EVT_BUTTON(wxID_OK, PatternDialog::OnOkEnd)
    EVT_BUTTON(wxID_CANCEL, PatternDialog::OnCancelEnd)
wxEND_EVENT_TABLE()

ChoixNoteDeFrais::ChoixNoteDeFrais(wxWindow* parent, const wxString& title, wxWindowID id, const wxPoint& position,
                                   const wxSize& size, long style)
{
    Create(parent, id, title, position, size, style);
}

bool ChoixNoteDeFrais::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                              const wxSize& size, long style)
{
    if (!CreatePatternDialog(parent, id, title, position, size, style))
        return false;
    CreateControls();
    FinishCreation();
    return true;
}

void ChoixNoteDeFrais::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    m_list = new wxListBox(this, ID_LIST, wxDefaultPosition, wxSize(200, 180), wxArrayString(), wxLB_SINGLE);
    column->Add(m_list, 1, wxEXPAND | wxALL, 5);
    auto* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_OK, _("&OK")));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
    buttons->Realize();
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
}

bool ChoixNoteDeFrais::TransferDataToWindow()
{
    // Asked for again at each fill, so the list comes from the base the host has at that moment.
    // It is null without a host, and the list then stays empty.
    m_base = AnnualBase();
    if (m_record.font.IsOk())
        SetFontRecursively(this, m_record.font);
    SetTitle(m_record.title);
    m_list->Clear();
    if (m_base && m_base->IsOpen()) {
        // An upgraded base no longer has the table: the list is then empty. Any other failure is said.
        try {
            // The table is looked for first because its absence is an expected case, while an
            // exception from either call leads to the message below. The dialog still opens after
            // that message.
            if (m_base->TableExists("DetailOperationComposite"))
                for (const wxString& reference : ReadExpenseReportReferences(*m_base))
                    m_list->Append(reference);
        } catch (const wxSQLite3Exception& e) {
            ShowBaseFailure(_("Database error: the list could not be read"), e, this);
        }
    }
    m_list->Fit();
    Fit();
    return wxDialog::TransferDataToWindow();
}

// No row is selected at the start, so until the user picks one the record keeps the reference it
// was given. This is the only place where the dialog writes it.
void ChoixNoteDeFrais::OnSelect(wxCommandEvent&)
{
    m_record.reference = m_list->GetStringSelection();
}
