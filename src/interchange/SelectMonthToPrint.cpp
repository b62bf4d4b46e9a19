// The month chooser of the transaction-list printout.
#include "interchange/SelectMonthToPrint.h"

#include <algorithm>

#include <wx/button.h>
#include <wx/listbox.h>
#include <wx/sizer.h>
#include <wx/stattext.h>

#include "view/LabelSizing.h"

namespace {
constexpr int SelectMonthToPrintId = 10544;
constexpr int MonthListId = SelectMonthToPrint::ID_MONTH_LIST;
constexpr int PageSetupButtonId = SelectMonthToPrint::ID_PAGE_SETUP;
constexpr int HintId = SelectMonthToPrint::ID_HINT;
} // namespace

wxIMPLEMENT_DYNAMIC_CLASS(SelectMonthToPrintDTX, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(SelectMonthToPrint, PatternDialog);

wxBEGIN_EVENT_TABLE(SelectMonthToPrint, PatternDialog)
    EVT_LISTBOX(MonthListId, SelectMonthToPrint::OnMonthSelected)
    EVT_BUTTON(PageSetupButtonId, SelectMonthToPrint::OnPageSetup)
wxEND_EVENT_TABLE()

SelectMonthToPrint::SelectMonthToPrint() = default;

SelectMonthToPrint::SelectMonthToPrint(wxWindow* parent, const wxString& caption)
{
    Create(parent, caption);
}

bool SelectMonthToPrint::Create(wxWindow* parent, const wxString& caption)
{
    // The window has to exist before CreateControls can give it children, and FinishCreation comes
    // last, once the sizer is filled. On failure the control pointers stay null, so nothing here
    // may touch them.
    if (!CreatePatternDialog(parent, SelectMonthToPrintId, caption, wxDefaultPosition, wxDefaultSize,
                             PatternDialogStyle))
        return false;
    CreateControls();
    FinishCreation();
    return true;
}

void SelectMonthToPrint::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    m_monthList = new wxListBox(this, MonthListId, wxDefaultPosition, wxSize(-1, 250), 0, nullptr, wxLB_SINGLE);
    column->Add(m_monthList, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_pageSetupButton = new wxButton(this, PageSetupButtonId, _("Page Setup"));
    column->Add(m_pageSetupButton, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    m_hint = new wxStaticText(this, HintId, _("Page Setup button can be activated\nthrough Management/Preferences"),
                              wxDefaultPosition, wxDefaultSize, wxALIGN_CENTRE_HORIZONTAL);
    column->Add(m_hint, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);

    auto* buttons = new wxStdDialogButtonSizer;
    m_okButton = new wxButton(this, wxID_OK, _("&OK"));
    // OK waits for OnMonthSelected, so the dialog cannot be accepted by this button before a month
    // is stored in the record.
    m_okButton->Enable(false);
    buttons->AddButton(m_okButton);
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
    buttons->Realize();
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
}

// Fills the controls from m_record when the dialog is initialised, so the record must be set
// before the dialog is shown. The sizes are worked out last, because they depend on the font and
// on the number of rows added here.
bool SelectMonthToPrint::TransferDataToWindow()
{
    if (m_record.font.IsOk()) {
        SetFontRecursively(this, m_record.font);
        FitLabelsToFont(this);
    }
    if (m_record.exportMode) {
        m_pageSetupButton->Hide();
        m_hint->Hide();
    } else {
        // The hint tells how to activate the button, so it shows only while the preference is off.
        m_hint->Show(!m_record.pageSetupEnabled);
        // The button prints with the chosen month: it waits for one.
        m_pageSetupButton->Enable(false);
    }
    m_monthList->Clear();
    // The names are indexed with "All" at 0, so lastMonth is itself offered: 3 gives four rows,
    // "All" to March. The size check stops a shorter array from being read past its end, and a
    // null one leaves the list empty.
    if (m_record.monthNames != nullptr)
        for (int i = 0; i <= m_record.lastMonth && i < static_cast<int>(m_record.monthNames->size()); ++i)
            m_monthList->Append((*m_record.monthNames)[i]);
    m_okButton->Enable(false);
    // Every month in sight: a row of the list takes its text's height and GTK's padding around it.
    const int rows = std::max(1, static_cast<int>(m_monthList->GetCount()));
    // At a character height of 18, 13 rows ask for 13 * 30 + 8 = 398 pixels; 5 rows ask for 158
    // and get the floor of 250.
    m_monthList->SetMinSize(wxSize(-1, std::max(250, rows * (m_monthList->GetCharHeight() + 12) + 8)));
    // Must follow the list's new minimum size, from which the dialog's own is computed.
    GetSizer()->SetSizeHints(this);
    Layout();
    Fit();
    return wxDialog::TransferDataToWindow();
}

void SelectMonthToPrint::OnMonthSelected(wxCommandEvent& event)
{
    const int selection = m_monthList->GetSelection();
    if (selection == wxNOT_FOUND)
        return;
    // Rows were added in the order of the names from index 0, so the row number is the month: 0
    // for "All", 3 for March. Sorting or filtering the list would break this.
    m_record.month = selection;
    m_okButton->Enable(true);
    if (!m_record.exportMode)
        m_pageSetupButton->Enable(m_record.pageSetupEnabled);
}

void SelectMonthToPrint::OnPageSetup(wxCommandEvent& event)
{
    // The month was already stored by OnMonthSelected, so closing here needs no further transfer
    // from the controls.
    if (m_monthList->GetSelection() == wxNOT_FOUND)
        return;
    m_record.pageSetupEnabled = true;
    EndModal(wxID_OK);
}
