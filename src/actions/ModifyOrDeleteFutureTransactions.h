// The choice offered on a pending transaction: delete or modify it alone or with its following copies.
#pragma once

#include <wx/font.h>

#include "store/money.h"
#include "view/DialogPattern.h"

// Pairs a plain record with the dialog that shows it. The dialog works on its own copy: SetRecord
// puts the data in before showing, and Record gives the copy back with the reach the user picked.
class wxButton;
class wxRadioButton;
class wxSQLite3Database;
class wxTextCtrl;

class ModifyOrDeleteFutureTransactionsDTX : public wxObject {
public:
    ModifyOrDeleteFutureTransactionsDTX() = default;

    // Applied to the whole dialog only when it is a valid font.
    wxFont m_font;
    wxString m_instrument;
    Money m_amount;               // shown, with the preferences' mark
    bool m_commaSeparator = false;
    // False is also the starting value, so it means "with the copies" only once the dialog has
    // ended by Delete or Modify.
    bool m_thisOnly = false; // set by the dialog: true = this transaction only
    wxString m_thirdParty;

private:
    wxDECLARE_DYNAMIC_CLASS(ModifyOrDeleteFutureTransactionsDTX);
};

class ModifyOrDeleteFutureTransactions : public PatternDialog {
public:
    // The event table and the affirmative and escape settings find the buttons by these numbers,
    // so they must stay distinct within the dialog.
    enum {
        ID_MODIFY_OR_DELETE = 10362,
        ID_INSTRUMENT = 10363,
        ID_THIRD_PARTY = 10364,
        ID_AMOUNT = 10365,
        ID_THIS_ONLY = 10366,
        ID_WITH_COPIES = 10367,
        ID_DELETE = 10368,
        ID_MODIFY = 10369,
        ID_CANCEL = 10370,
    };

    // Makes no window: Create has to follow before any control pointer is used.
    ModifyOrDeleteFutureTransactions() = default;
    ModifyOrDeleteFutureTransactions(wxWindow* parent, const wxString& title, const wxSize& size = wxSize(400, 300));
    bool Create(wxWindow* parent, const wxString& title, const wxSize& size);

    ModifyOrDeleteFutureTransactionsDTX& Record() { return m_record; }
    void SetRecord(const ModifyOrDeleteFutureTransactionsDTX& record) { m_record = record; }

    bool TransferDataToWindow() override;

    void OnThisOnly(wxCommandEvent& event);
    void OnWithCopies(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnModify(wxCommandEvent& event);
    void OnCancel(wxCommandEvent& event);

private:
    void CreateControls();
    void Choose(bool thisOnly);

    ModifyOrDeleteFutureTransactionsDTX m_record;
    // Null until CreateControls has run; the controls are child windows, destroyed with the dialog
    // and never deleted by hand.
    wxTextCtrl* m_instrument = nullptr;
    wxTextCtrl* m_thirdParty = nullptr;
    wxTextCtrl* m_amount = nullptr;
    wxRadioButton* m_thisOnly = nullptr;
    wxRadioButton* m_withCopies = nullptr;
    wxButton* m_delete = nullptr;
    wxButton* m_modify = nullptr;
    wxButton* m_cancel = nullptr;

    wxDECLARE_DYNAMIC_CLASS(ModifyOrDeleteFutureTransactions);
    wxDECLARE_EVENT_TABLE();
};
