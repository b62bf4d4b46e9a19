// The budget line dialog: one line's direction and whole amount.
#pragma once

#include <optional>

#include <wx/font.h>

#include "store/money.h"
#include "view/DialogPattern.h"

class wxButton;
class wxRadioButton;
class wxStaticText;
class wxTextCtrl;

class BudgetModificationDTX : public wxObject {
public:
    BudgetModificationDTX() = default;

    wxString category;    // the main category of the line (or the category being added)
    wxString direction;   // in: "D", "C" or empty; out: "D" or "C"
    wxFont font;
    std::optional<Money> amount; // in: the line's magnitude, none for a new line; out: signed, negative for "D"
    wxString subCategory; // the part after the main category and ':', empty otherwise
    bool comma = true;    // the decimal mark of the preferences

private:
    wxDECLARE_DYNAMIC_CLASS(BudgetModificationDTX);
};

// The caller fills the record, runs the dialog and reads the record back; the controls are the
// dialog's own.
class BudgetModification : public PatternDialog {
public:
    enum {
        ID_BUDGET_MODIFICATION = 10122,
        ID_LINE_LABEL = 10123,
        ID_EXPENDITURE = 10124,
        ID_RECEIPT = 10125,
        ID_AMOUNT = 10126,
    };

    BudgetModification() = default;
    BudgetModification(wxWindow* parent, const wxString& caption);
    bool Create(wxWindow* parent, const wxString& caption);

    BudgetModificationDTX& Record() { return m_record; }
    void SetRecord(const BudgetModificationDTX& record) { m_record = record; }

    bool TransferDataToWindow() override;
    // Copies the answer into the record; false while the amount is not a whole number in range.
    bool ApplyAnswer();

private:
    void OnExpenditure(wxCommandEvent& event);
    void OnReceipt(wxCommandEvent& event);
    void OnAmountText(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

    wxStaticText* m_lineLabel = nullptr;
    wxRadioButton* m_expenditure = nullptr;
    wxRadioButton* m_receipt = nullptr;
    wxTextCtrl* m_amount = nullptr;
    wxButton* m_okButton = nullptr;
    wxButton* m_cancelButton = nullptr;

    void CreateControls();

    BudgetModificationDTX m_record;

    wxDECLARE_DYNAMIC_CLASS(BudgetModification);
    wxDECLARE_EVENT_TABLE();
};
