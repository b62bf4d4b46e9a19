/*
 * Shows the categories in a grid with their VAT class and the rate that class stands for, and
 * stores the classes the user changed. Showing the dialog reads the classes from the annual base,
 * so SetRecord must have given the host and the borrowed lists before. An edited class updates its
 * rate, spreads to the rows of the subcategories and marks those rows as changed. OK checks the
 * marked rows first and then hands them over in one call, so a wrong class stops the whole save.
 */
#include "refdata/VatOfCategories.h"

#include <wx/button.h>
#include <wx/grid.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/wxsqlite3.h>

#include "view/MessageBoxes.h"
#include "refdata/vat_rates.h"

wxIMPLEMENT_DYNAMIC_CLASS(VatOfCategoriesDTX, wxObject);

wxIMPLEMENT_DYNAMIC_CLASS(VatOfCategories, PatternDialog);

wxBEGIN_EVENT_TABLE(VatOfCategories, PatternDialog)
    EVT_GRID_CMD_CELL_CHANGED(VatOfCategories::ID_GRID, VatOfCategories::OnCellChanged)
    EVT_BUTTON(wxID_OK, VatOfCategories::OnOk)
    EVT_BUTTON(wxID_CANCEL, PatternDialog::OnCancelEnd)
wxEND_EVENT_TABLE()

VatOfCategories::VatOfCategories(wxWindow* parent, const wxString& title, wxWindowID id, const wxPoint& position,
                                 const wxSize& size, long style)
{
    Create(parent, id, title, position, size, style);
}

// Makes the window before the controls that are its children. False when the window fails, and
// then no grid or rate field exists.
bool VatOfCategories::Create(wxWindow* parent, wxWindowID id, const wxString& title, const wxPoint& position,
                             const wxSize& size, long style)
{
    if (!CreatePatternDialog(parent, id, title, position, size, style))
        return false;
    CreateControls();
    FinishCreation();
    return true;
}

void VatOfCategories::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    auto* rates = new wxBoxSizer(wxHORIZONTAL);
    column->Add(rates, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    // One label and one field per class; the label is the class number, which is also the index
    // into the rates.
    for (int i = 0; i < kVatClassCount; ++i) {
        rates->Add(new wxStaticText(this, wxID_STATIC, wxString::Format("%d", i)), 0, wxALIGN_CENTER_VERTICAL | wxALL,
                   3);
        m_rateTexts[i] = new wxTextCtrl(this, wxID_ANY, wxEmptyString, wxDefaultPosition, wxSize(60, -1),
                                        wxTE_READONLY | wxTE_RIGHT);
        // The rates are shown to class by, not typed here: Tab passes them by.
        m_rateTexts[i]->DisableFocusFromKeyboard();
        rates->Add(m_rateTexts[i], 0, wxALIGN_CENTER_VERTICAL | wxALL, 3);
    }
    m_grid = new wxGrid(this, ID_GRID, wxDefaultPosition, wxDefaultSize, wxSUNKEN_BORDER | wxVSCROLL);
    // Starts without rows, since the categories are known when the dialog is shown. Column 0 is
    // the category, 1 its class, 2 the rate; the other methods rely on these numbers.
    m_grid->CreateGrid(0, 3);
    // Limits the height to 600 pixels, so that a long list scrolls instead of stretching the
    // dialog when Fit runs.
    m_grid->SetMaxSize(wxSize(-1, 600));
    column->Add(m_grid, 1, wxEXPAND | wxALL, 5);
    auto* buttons = new wxStdDialogButtonSizer;
    buttons->AddButton(new wxButton(this, wxID_OK, _("&OK")));
    buttons->AddButton(new wxButton(this, wxID_CANCEL, _("&Cancel")));
    buttons->Realize();
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
}

// Turns a class as typed into its rate text. With rates "0", "5.5" and "20", class "2" gives "20".
// A text ReadVatClass does not accept, or a missing rate list, gives an empty text.
wxString VatOfCategories::RateOf(const wxString& classText) const
{
    const size_t count = m_record.rates ? m_record.rates->size() : 0;
    const std::optional<int> vatClass = ReadVatClass(classText, count);
    return vatClass ? (*m_record.rates)[*vatClass] : wxString();
}

// Rebuilds the grid from the record and the base. It may run again on the same dialog, so old rows
// and change marks are dropped first.
bool VatOfCategories::TransferDataToWindow()
{
    m_base = AnnualBase();
    if (m_record.font.IsOk())
        SetFontRecursively(this, m_record.font);
    // A rate list shorter than the number of classes leaves the remaining fields blank instead of
    // reading past its end.
    for (int i = 0; i < kVatClassCount; ++i)
        m_rateTexts[i]->SetValue(m_record.rates && i < static_cast<int>(m_record.rates->size()) ? (*m_record.rates)[i]
                                                                                                 : wxString());
    m_grid->SetColLabelSize(0);
    m_grid->SetRowLabelSize(0);
    // wxGrid complains when asked to delete from an empty table, which is the state at the first
    // showing.
    if (m_grid->GetNumberRows() > 0)
        m_grid->DeleteRows(0, m_grid->GetNumberRows());
    // The marks are row numbers and would point at the wrong categories once the rows are rebuilt.
    m_changedRows.clear();
    const size_t count = m_record.categories ? m_record.categories->size() : 0;
    for (size_t n = 0; n < count; ++n) {
        const int row = static_cast<int>(n);
        const wxString& category = (*m_record.categories)[n];
        m_grid->AppendRows(1);
        for (int c = 0; c < 3; ++c)
            if (m_record.font.IsOk())
                m_grid->SetCellFont(row, c, m_record.font);
        m_grid->SetCellValue(row, 0, category);
        // Just the class can be edited: the name identifies the category when storing, and the
        // rate follows from the class.
        m_grid->SetReadOnly(row, 0);
        m_grid->SetReadOnly(row, 2);
        // Without an open base each category shows class 0.
        const wxString classText =
            m_base && m_base->IsOpen() ? wxString::Format("%d", ReadCategoryVatClass(*m_base, category)) : "0";
        m_grid->SetCellValue(row, 1, classText);
        m_grid->SetCellValue(row, 2, RateOf(classText));
    }
    // Columns are sized to their contents first, so that Fit can size the dialog around them.
    m_grid->AutoSize();
    Fit();
    return wxDialog::TransferDataToWindow();
}

// Takes the new class of one row over to its subcategories, so a main category can be classed in
// one edit. A subcategory may still be changed on its own afterwards.
void VatOfCategories::OnCellChanged(wxGridEvent& event)
{
    if (event.GetCol() != 1)
        return;
    const int row = event.GetRow();
    // Marked even when the class is not valid, because OnOk must find the row to refuse it.
    m_changedRows.push_back(row);
    const wxString classText = m_grid->GetCellValue(row, 1);
    const wxString rate = RateOf(classText);
    m_grid->SetCellValue(row, 2, rate);
    wxArrayString names;
    for (int r = 0; r < m_grid->GetNumberRows(); ++r)
        names.Add(m_grid->GetCellValue(r, 0));
    // SubCategoryRows works on the names by row, so the list is taken from the grid in row order.
    for (const size_t sub : SubCategoryRows(names, static_cast<size_t>(row))) {
        // Setting a cell from code sends no cell-changed event. This handler is therefore not
        // entered again, and the rows must be given their rate and mark here.
        m_grid->SetCellValue(static_cast<int>(sub), 1, classText);
        m_grid->SetCellValue(static_cast<int>(sub), 2, rate);
        m_changedRows.push_back(static_cast<int>(sub));
    }
    Refresh();
    Update();
}

// Checks before it stores: the first wrong class shows a message and returns, with nothing written
// and the edits still in the grid.
void VatOfCategories::OnOk(wxCommandEvent&)
{
    const size_t count = m_record.rates ? m_record.rates->size() : 0;
    std::vector<std::pair<wxString, int>> changes;
    // A row edited twice appears twice here. Both entries read the present cell, so they carry the
    // same class and the repeat does no harm.
    for (const int row : m_changedRows) {
        const std::optional<int> vatClass = ReadVatClass(m_grid->GetCellValue(row, 1), count);
        if (!vatClass) {
            ShowMessage(wxString::Format(_("The class of %s must be a number from 0 to %d."),
                                         m_grid->GetCellValue(row, 0), static_cast<int>(count) - 1),
                        this);
            return;
        }
        changes.emplace_back(m_grid->GetCellValue(row, 0), *vatClass);
    }
    // No base counts as a failure with an empty reason, so it takes the same path as a failed
    // write.
    const BaseOutcome stored = m_base ? StoreCategoryVatClasses(*m_base, changes) : BaseOutcome::Failed(wxString());
    if (!stored) {
        ShowBaseFailure(_("VAT update failed"), stored.Failure(), this);
        // Unlike a wrong class, a failed write closes the dialog; wxID_NONE lets the caller tell
        // this from OK and Cancel.
        EndModal(wxID_NONE);
        return;
    }
    EndModal(wxID_OK);
}
