/*
 * Offers one check box per year and returns the ticked years. The boxes are made in
 * TransferDataToWindow, as their number depends on the record, and CreateControls only leaves an
 * empty sizer for them. A box and its year are tied by the id ID_FIRST_YEAR plus the year's index,
 * which OnOk uses to find each box again.
 */
#include "refdata/ChoixAnnees.h"

#include <wx/button.h>
#include <wx/checkbox.h>
#include <wx/sizer.h>

wxIMPLEMENT_DYNAMIC_CLASS(ChoixAnneesDTX, wxObject);

wxIMPLEMENT_DYNAMIC_CLASS(ChoixAnnees, PatternDialog);

wxBEGIN_EVENT_TABLE(ChoixAnnees, PatternDialog)
    EVT_BUTTON(wxID_OK, ChoixAnnees::OnOk)
    EVT_BUTTON(wxID_CANCEL, ChoixAnnees::OnCancel)
wxEND_EVENT_TABLE()

ChoixAnnees::ChoixAnnees(wxWindow* parent, const wxString& title, wxWindowID id, const wxPoint& position,
                         const wxSize& size, long style)
{
    Create(parent, id, title, position, size, style);
}

bool ChoixAnnees::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                         const wxSize& size, long style)
{
    if (!CreatePatternDialog(parent, id, title, position, size, style))
        return false;
    CreateControls();
    FinishCreation();
    return true;
}

void ChoixAnnees::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    m_boxes = new wxBoxSizer(wxVERTICAL);
    column->Add(m_boxes, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    auto* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_OK, _("&OK")));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
    buttons->Realize();
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
}

bool ChoixAnnees::TransferDataToWindow()
{
    // This reaches only the controls that exist by now; the boxes made below get the font one by
    // one.
    if (m_record.font.IsOk())
        SetFontRecursively(this, m_record.font);
    const int count = m_record.years ? static_cast<int>(m_record.years->size()) : 0;
    // Runs backwards and inserts each box at the top, which restores list order: with 2021, 2022,
    // 2023, the box of 2023 is made first and ticked, then 2022 goes above it and 2021 above that.
    for (int i = count - 1; i >= 0; --i) {
        auto* box = new wxCheckBox(this, ID_FIRST_YEAR + i, (*m_record.years)[i]);
        if (m_record.font.IsOk())
            box->SetFont(m_record.font);
        box->SetValue(i == count - 1);
        m_boxes->Insert(0, box, 0, wxALL, 3);
        m_lastBox = box;
    }
    Fit();
    return wxDialog::TransferDataToWindow();
}

void ChoixAnnees::OnOk(wxCommandEvent& event)
{
    m_record.ticked.clear();
    const int count = m_record.years ? static_cast<int>(m_record.years->size()) : 0;
    // The cast gives null when no check box has that id, and the year is then passed over. Going
    // up by index keeps the ticked years in list order.
    for (int i = 0; i < count; ++i)
        if (auto* box = dynamic_cast<wxCheckBox*>(FindWindow(ID_FIRST_YEAR + i)); box && box->GetValue())
            m_record.ticked.Add((*m_record.years)[i]);
    event.Skip(); // the dialog's own OK ends the run
}
