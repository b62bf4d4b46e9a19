// The choice of the two persons who share a detail line of a composite amount.
#pragma once

#include <wx/arrstr.h>

#include "view/DialogPattern.h"

class wxButton;
class wxCheckListBox;

class SplitAmountDTX : public wxObject {
public:
    wxArrayString Persons; // in: the candidates; out: the two checked names

private:
    wxDECLARE_DYNAMIC_CLASS(SplitAmountDTX);
};

class SplitAmount : public PatternDialog {
public:
    enum { ID_DIALOG = 10557, ID_PERSONS = 10558 };

    SplitAmount() = default;
    explicit SplitAmount(wxWindow* parent);

    SplitAmountDTX& Record() { return m_record; }
    void SetRecord(const SplitAmountDTX& record) { m_record = record; }

    bool TransferDataToWindow() override;

private:
    wxCheckListBox* m_persons = nullptr;
    wxButton* m_okButton = nullptr;

    void OnPersonToggled(wxCommandEvent& event);
    void OnOk(wxCommandEvent& event);

    SplitAmountDTX m_record;

    wxDECLARE_DYNAMIC_CLASS(SplitAmount);
    wxDECLARE_EVENT_TABLE();
};
