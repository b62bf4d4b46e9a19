// The new amount of a pending transaction, or of it and its following copies.
#pragma once

#include <optional>

#include <wx/font.h>

#include "view/DialogPattern.h"
#include "store/money.h"

class wxTextCtrl;

class ModifyAmountDTX : public wxObject {
public:
    ModifyAmountDTX() = default;

    Money m_current;                  // in: the amount the rows carry now
    std::optional<Money> m_newAmount; // out: the amount typed, none while it does not read
    wxFont m_font;
    bool m_commaSeparator = false;

private:
    wxDECLARE_DYNAMIC_CLASS(ModifyAmountDTX);
};

class ModifyAmount : public PatternDialog {
public:
    enum {
        ID_MODIFY_AMOUNT = 10359,
        ID_CURRENT_AMOUNT = 10360,
        ID_NEW_AMOUNT = 10361,
    };

    ModifyAmount() = default;
    ModifyAmount(wxWindow* parent, const wxString& title, const wxSize& size = wxSize(400, 300));
    bool Create(wxWindow* parent, const wxString& title, const wxSize& size);

    ModifyAmountDTX& Record() { return m_record; }
    void SetRecord(const ModifyAmountDTX& record) { m_record = record; }

    bool TransferDataToWindow() override;

    void OnNewAmountText(wxCommandEvent& event);
    void OnOK(wxCommandEvent& event);

private:
    wxTextCtrl* m_currentAmount = nullptr;
    wxTextCtrl* m_newAmount = nullptr;

    void CreateControls();

    ModifyAmountDTX m_record;

    wxDECLARE_DYNAMIC_CLASS(ModifyAmount);
    wxDECLARE_EVENT_TABLE();
};
