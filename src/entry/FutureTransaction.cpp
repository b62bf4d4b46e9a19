// The future-date warning: "Seen" ends it, "Remember" writes the preference.
#include "entry/FutureTransaction.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "view/AccountsPictures.h"
#include "view/LabelSizing.h"
#include "view/MessageBoxes.h"
#include "entry/entry_setup.h"

// Runs a small modal warning with a check box and two buttons. The constructor lays out the
// controls; TransferDataToWindow then places the dialog, applies the record's font and fetches the
// general base, so SetRecord has to come before the dialog is shown. A click on the box enables
// "Remember", which writes the choice to the base, then to the record, and ends the dialog. "Seen"
// goes to the pattern dialog's cancel handler and leaves the record as it was.
wxIMPLEMENT_DYNAMIC_CLASS(FutureTransactionDTX, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(FutureTransaction, PatternDialog);

wxBEGIN_EVENT_TABLE(FutureTransaction, PatternDialog)
    EVT_CHECKBOX(FutureTransaction::ID_DONT_SHOW, FutureTransaction::OnCheckBox)
    EVT_BUTTON(wxID_OK, FutureTransaction::OnRemember)
    EVT_BUTTON(wxID_CANCEL, PatternDialog::OnCancelEnd)
wxEND_EVENT_TABLE()

FutureTransaction::FutureTransaction(wxWindow* parent, const wxString& caption, const wxPoint& position,
                                     const wxSize& size)
{
    CreatePatternDialog(parent, ID_DIALOG, caption, position, size,
                        wxDEFAULT_DIALOG_STYLE | wxRESIZE_BORDER | wxTAB_TRAVERSAL);
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    m_warningText = new wxStaticText(this, wxID_STATIC, _("Attention - transaction in a future date"));
    column->Add(m_warningText, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_dontShowCheck = new wxCheckBox(this, ID_DONT_SHOW,
                                     _("Do not display this warning anymore\n(Can be reset in Preferences)"));
    m_dontShowCheck->SetValue(false);
    column->Add(m_dontShowCheck, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* buttons = new wxStdDialogButtonSizer;
    m_rememberButton = new wxButton(this, wxID_OK, _("Remember"));
    m_rememberButton->Enable(false);
    buttons->AddButton(m_rememberButton);
    m_seenButton = new wxButton(this, wxID_CANCEL, _("Seen"));
    buttons->AddButton(m_seenButton);
    buttons->Realize();
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    if (const char* const* icon = FindAccountsPicture("ecb32.xpm"))
        SetIcon(wxIcon(icon));
    // Until the box is clicked, Return says "Seen": the warning stays on.
    SetAffirmativeId(wxID_CANCEL);
    FinishCreation();
}

bool FutureTransaction::TransferDataToWindow()
{
    Move(m_record.Position);
    if (m_record.Font.IsOk()) {
        SetFontRecursively(this, m_record.Font);
        // The bold face goes on after the font of the whole dialog, which would otherwise replace
        // it.
        m_warningText->SetFont(m_record.Font.Bold());
        // Measured in the plain font, the bold title would wrap onto a second line and be cut.
        FitLabelToText(m_warningText);
        // The hints are worked out again from the new label sizes, so the dialog cannot be shrunk
        // below what this font needs.
        GetSizer()->SetSizeHints(this);
    }
    // Null when no host was set or the host gives no base; OnRemember then takes the path of a
    // failed write.
    m_generalBase = GeneralBase();
    Layout();
    return wxDialog::TransferDataToWindow();
}

void FutureTransaction::OnCheckBox(wxCommandEvent&)
{
    // An untick enables the button as well: tick, untick, then "Remember" writes that the warning
    // stays on.
    m_rememberButton->Enable(true);
    // The box was clicked: Return now remembers what it says.
    SetAffirmativeId(wxID_OK);
    m_rememberButton->SetDefault();
}

void FutureTransaction::OnRemember(wxCommandEvent&)
{
    // The box says "do not display" and the preference says "display", hence the negation: ticked
    // gives false, unticked gives true.
    const bool show = !m_dontShowCheck->GetValue();
    // The null test comes first because the write dereferences the pointer. On failure the dialog
    // stays open, so the user can try again or leave by "Seen".
    if (m_generalBase == nullptr || !WriteFutureWarning(*m_generalBase, show)) {
        // Not written: the warning stays as it was.
        ShowMessage(wxGetTranslation("Update failed"), this);
        return;
    }
    // Set after the write has succeeded, so a caller reading Record() finds the value that was
    // written.
    m_record.DisplayWarning = show;
    EndModal(wxID_OK);
}
