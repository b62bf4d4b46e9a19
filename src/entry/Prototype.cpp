// The prototype edit dialog: the third party is fixed; OK rewrites its prototype rows.
#include "entry/Prototype.h"

#include <optional>

#include <wx/button.h>
#include <wx/choice.h>
#include <wx/combobox.h>
#include <wx/gbsizer.h>
#include <wx/intl.h>
#include <wx/sizer.h>
#include <wx/stattext.h>
#include <wx/textctrl.h>
#include <wx/treectrl.h>
#include <wx/wxsqlite3.h>

#include "view/AccountsPictures.h"
#include "view/MessageBoxes.h"
#include "entry/entry_save.h"
#include "entry/prototype_edit.h"
#include "view/CategoryTree.h"
#include "view/TreeSizing.h"
#include "view/WorkAreaFit.h"

// Shows one prototype and lets the user choose another instrument, category or bank, then writes
// the result to the annual base. Construction builds empty controls; TransferDataToWindow fills
// them from the record, so the record and the host must be set before the dialog is shown.
// Instrument and bank choices go into the read-only fields, while a category choice goes straight
// into the record as well. Confirm gathers these, turns the instrument back into its stored term
// and updates the prototype, and OnOK closes the dialog only when that succeeded.
wxIMPLEMENT_DYNAMIC_CLASS(PrototypeDTX, wxObject);
wxIMPLEMENT_DYNAMIC_CLASS(Prototype, PatternDialog);

wxBEGIN_EVENT_TABLE(Prototype, PatternDialog)
    EVT_CHOICE(Prototype::ID_INSTRUMENT_CHOICE, Prototype::OnInstrumentSelected)
    EVT_TREE_SEL_CHANGED(Prototype::ID_CATEGORY_TREE, Prototype::OnCategorySelected)
    EVT_COMBOBOX(Prototype::ID_BANK_PICKER, Prototype::OnBankSelected)
    EVT_BUTTON(wxID_OK, Prototype::OnOK)
    EVT_BUTTON(wxID_CANCEL, PatternDialog::OnCancelEnd)
wxEND_EVENT_TABLE()

namespace {
const wxColour kShownGrey(210, 210, 210);
}

Prototype::Prototype(wxWindow* parent, const wxString& title, const wxPoint& position, const wxSize& size)
{
    // The window has to exist first, since the controls are created as its children.
    CreatePatternDialog(parent, ID_DIALOG, title, position, size, PatternDialogStyle);
    CreateControls();
    if (const char* const* icon = FindAccountsPicture("ecb32.xpm"))
        SetIcon(wxIcon(icon));
    FinishCreation();
}

void Prototype::CreateControls()
{
    auto* column = new wxBoxSizer(wxVERTICAL);
    SetSizer(column);
    auto* grid = new wxGridBagSizer();
    grid->SetEmptyCellSize(wxSize(10, 20));
    column->Add(grid, 0, wxALL, 5);
    const auto shown = [this](wxWindowID id, int width) {
        auto* text = new wxTextCtrl(this, id, wxEmptyString, wxDefaultPosition, wxSize(width, -1), wxTE_READONLY);
        text->SetBackgroundColour(kShownGrey);
        // Shown only, the choice is made beside it: Tab passes it by.
        text->DisableFocusFromKeyboard();
        return text;
    };
    // Takes the column before the row, while wxGBPosition wants the row first:
    // place(m_instrumentChoice, 1, 2) lands in column 1, row 2. Each field is thus a column, with
    // its label on top, the current value below it and, except for the third party, the control to
    // choose another one at the bottom.
    const auto place = [grid](wxWindow* window, int col, int row) {
        grid->Add(window, wxGBPosition(row, col), wxDefaultSpan, wxALL, 5);
    };
    place(new wxStaticText(this, wxID_STATIC, _("Third party")), 0, 0);
    m_thirdPartyText = shown(ID_THIRD_PARTY, 200);
    place(m_thirdPartyText, 0, 1);
    place(new wxStaticText(this, wxID_STATIC, _("Instrument")), 1, 0);
    m_instrumentText = shown(ID_INSTRUMENT_TEXT, 150);
    place(m_instrumentText, 1, 1);
    m_instrumentChoice = new wxChoice(this, ID_INSTRUMENT_CHOICE, wxDefaultPosition, wxSize(150, -1));
    place(m_instrumentChoice, 1, 2);
    place(new wxStaticText(this, wxID_STATIC, _("Category")), 2, 0);
    m_categoryText = shown(ID_CATEGORY_TEXT, 200);
    place(m_categoryText, 2, 1);
    m_categoryTree = new wxTreeCtrl(this, ID_CATEGORY_TREE, wxDefaultPosition, wxSize(200, 150),
                                    wxTR_HAS_BUTTONS | wxTR_HIDE_ROOT | wxTR_SINGLE);
    place(m_categoryTree, 2, 2);
    m_bankLabel = new wxStaticText(this, wxID_STATIC, _("Bank"));
    place(m_bankLabel, 3, 0);
    m_bankText = shown(ID_BANK_TEXT, 150);
    place(m_bankText, 3, 1);
    m_bankPicker = new wxComboBox(this, ID_BANK_PICKER, wxEmptyString, wxDefaultPosition, wxSize(150, -1), 0,
                                  nullptr, wxCB_READONLY);
    place(m_bankPicker, 3, 2);

    auto* buttons = new wxStdDialogButtonSizer;
    m_okButton = new wxButton(this, wxID_OK, _("&OK"));
    buttons->AddButton(m_okButton);
    m_cancelButton = new wxButton(this, wxID_CANCEL, _("Abandon"));
    buttons->AddButton(m_cancelButton);
    buttons->Realize();
    column->Add(buttons, 0, wxALIGN_CENTER_HORIZONTAL | wxALL, 5);
    column->Add(5, 5);
}

bool Prototype::TransferDataToWindow()
{
    if (m_record.Font.IsOk())
        SetFontRecursively(this, m_record.Font);
    // Without CheckingPro the bank controls are hidden, not destroyed: their pointers stay valid,
    // and the sizer gives them no room when Fit runs below.
    if (!m_record.CheckingPro) {
        m_bankLabel->Hide();
        m_bankText->Hide();
        m_bankPicker->Hide();
    }
    // Kept for Confirm, so that the bank is read from the same base the update goes to. It may be
    // null: the dialog then still opens, with no bank shown, and Confirm refuses.
    m_base = AnnualBase();
    m_thirdPartyText->SetValue(m_record.Tier);
    m_instrumentChoice->Clear();
    if (m_record.InstrumentNames != nullptr) {
        // The list holds translated names, so a choice made here is a display term that Confirm
        // has to convert before storing.
        for (const wxString& name : *m_record.InstrumentNames)
            m_instrumentChoice->Append(wxGetTranslation(name));
    }
    m_instrumentText->SetValue(m_record.Instrument);
    m_categoryRoot = FillCategoryTree(m_categoryTree, wxEmptyString, m_record.Categories);
    // Every category whole, the longest fixed one ("Account to account transfer") too.
    FitTreeToItems(m_categoryTree, WidestWithinWorkArea(m_categoryTree));
    // Brings the record's main category into view without selecting it: a selection would run
    // OnCategorySelected and overwrite the record's category. An empty main category ends the loop
    // before the first comparison.
    if (m_record.SkipCategoryScroll == 0 && m_categoryRoot.IsOk()) {
        const wxString main = MainCategory(m_record.Categorie);
        wxTreeItemIdValue cookie;
        for (wxTreeItemId item = m_categoryTree->GetFirstChild(m_categoryRoot, cookie); item.IsOk() && !main.empty();
             item = m_categoryTree->GetNextChild(m_categoryRoot, cookie)) {
            if (m_categoryTree->GetItemText(item) == main) {
                m_categoryTree->ScrollTo(item);
                break;
            }
        }
    }
    m_categoryText->SetValue(m_record.Categorie);
    if (m_record.CheckingPro) {
        m_bankPicker->Clear();
        if (m_record.Banks != nullptr) {
            for (const wxString& bank : *m_record.Banks)
                m_bankPicker->Append(bank);
            // The first bank is only a preselection. Setting it from code does not call
            // OnBankSelected, so m_bankPicked stays false and OK leaves the prototype's bank
            // alone.
            if (!m_record.Banks->empty())
                m_bankPicker->SetValue((*m_record.Banks)[0]);
        }
        wxString bank;
        if (m_base != nullptr) {
            try {
                // A failed read is reported and leaves the bank empty, in the field and in the
                // record; the dialog goes on.
                bank = PrototypeBank(*m_base, m_record.Tier);
            } catch (const wxSQLite3Exception& baseError) {
                ShowBaseFailure(wxGetTranslation("Technical error; recording aborted"), baseError, this);
            }
        }
        m_bankText->SetValue(bank);
        m_record.Banque = bank;
    }
    // Sized last, because the font, the widened tree and the hidden bank controls all change the
    // space needed.
    Fit();
    Layout();
    Centre(wxBOTH);
    return wxDialog::TransferDataToWindow();
}

void Prototype::OnInstrumentSelected(wxCommandEvent&)
{
    m_instrumentText->SetValue(m_instrumentChoice->GetStringSelection());
}

void Prototype::OnCategorySelected(wxTreeEvent&)
{
    const wxTreeItemId item = m_categoryTree->GetSelection();
    if (!item.IsOk())
        return;
    const wxTreeItemId parent = m_categoryTree->GetItemParent(item);
    // The hidden root is the parent of the main categories but no category itself, hence the flag
    // for an item directly under it.
    m_record.Categorie = CategoryOfItem(m_categoryTree->GetItemText(item),
                                        parent.IsOk() ? m_categoryTree->GetItemText(parent) : wxString(),
                                        !parent.IsOk() || parent == m_categoryRoot);
    m_categoryText->SetValue(m_record.Categorie);
}

void Prototype::OnBankSelected(wxCommandEvent&)
{
    // Tells a real pick from the preselected bank. Nothing sets it back to false.
    m_bankPicked = true;
    m_bankText->SetValue(m_bankPicker->GetStringSelection());
}

bool Prototype::Confirm()
{
    m_record.Tier = m_thirdPartyText->GetValue();
    // Read from the field each time, not from the record: after a failed update the record already
    // holds the stored term while the field still shows the display term, so a second OK converts
    // from the right text.
    m_record.Instrument = StoredTerm(m_instrumentText->GetValue(), m_record.TermsDisplay, m_record.TermsEnglish);
    // The bank changes only when one was picked; otherwise the prototype keeps its own.
    std::optional<wxString> bank;
    if (m_record.CheckingPro && m_bankPicked)
        bank = m_bankPicker->GetStringSelection();
    if (m_base == nullptr) {
        ShowMessage(wxGetTranslation("Update failed"), this);
        return false;
    }
    const BaseOutcome updated = UpdatePrototype(*m_base, m_record.Tier, m_record.Instrument, m_record.Categorie, bank);
    if (!updated) {
        ShowBaseFailure(wxGetTranslation("Update failed"), updated.Failure(), this);
        return false;
    }
    // Done only after a successful update, so the record does not announce a bank that was not
    // written.
    if (bank)
        m_record.Banque = *bank;
    return true;
}

void Prototype::OnOK(wxCommandEvent&)
{
    // The event is not skipped, so the standard OK handling of wxDialog does not close the window:
    // after a failure it stays open with the choices intact.
    if (Confirm())
        EndModal(wxID_OK);
}
