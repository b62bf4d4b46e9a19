// The small dialog that shows one transaction and asks whether to move, delete or ungroup it.
#pragma once

#include <optional>

#include <wx/arrstr.h>
#include <wx/font.h>

#include "store/money.h"
#include "view/DialogPattern.h"

class wxButton;
class wxSQLite3Database;
class wxStaticText;
class wxTextCtrl;

class MoveOrDeleteMovementDTX : public wxObject {
public:
    MoveOrDeleteMovementDTX() = default;

    std::optional<Money> Amount;     // none: the row shows no amount
    wxString AmountLabel;
    bool SeparatorComma = false;
    wxString InstrumentLabel;
    wxString PartyLabel;
    int RowHeight = 0;
    const wxArrayString* AccountNames = nullptr; // borrowed; unset when no other account may be chosen
    wxString Note;
    wxString Quantity;
    wxString Share;
    wxString Mode; // "AccountToAccount" or empty
    wxString Category;
    wxString Party;
    bool Grouped = false;
    int PositionX = 0;
    int PositionY = 0;
    wxString Account;
    wxString Instrument;
    wxString DateAsShown; // the row's day as the list shows it, shown unchanged
    wxFont Font;

private:
    wxDECLARE_DYNAMIC_CLASS(MoveOrDeleteMovementDTX);
};

// What the dialog hands back: the account picked with Move; empty otherwise.
struct MoveOrDeleteResult {
    wxString chosenAccount;
};

class MoveOrDeleteMovement : public PatternDialog {
public:
    enum {
        ID_MOVE_OR_DELETE = 10422,
        ID_DATE = 10423,
        ID_INSTRUMENT = 10424,
        ID_PARTY = 10425,
        ID_AMOUNT = 10426,
        ID_CATEGORY = 10427,
        ID_NOTE = 10428,
        ID_MOVE = 10429,
        ID_DELETE = 10430,
        ID_UNGROUP = 10431,
        ID_ABANDON = 10432,
        // The relabelled texts are static texts like the others.
        ID_INSTRUMENT_LABEL = wxID_STATIC,
        ID_PARTY_LABEL = wxID_STATIC,
        ID_AMOUNT_LABEL = wxID_STATIC,
    };
    // End codes handed to the caller.
    enum {
        EndMove = wxID_MOVE_FRAME, // 5202: an account was chosen
        EndDelete = wxID_DELETE,   // 5038
        EndUngroup = wxID_RESET,   // 5111
        EndAbandon = wxID_CANCEL,  // 5101
    };

    MoveOrDeleteMovement() = default;
    MoveOrDeleteMovement(wxWindow* parent, const wxString& title);
    bool Create(wxWindow* parent, const wxString& title);

    const MoveOrDeleteMovementDTX& Record() const { return m_record; }
    void SetRecord(const MoveOrDeleteMovementDTX& record) { m_record = record; }
    MoveOrDeleteResult& Result() { return m_result; }

    bool TransferDataToWindow() override;

    void OnMove(wxCommandEvent& event);
    void OnDelete(wxCommandEvent& event);
    void OnUngroup(wxCommandEvent& event);
    void OnAbandon(wxCommandEvent& event);

private:
    void CreateControls();
    void PlaceOverTheRow();
    void OnSize(wxSizeEvent& event);

    MoveOrDeleteMovementDTX m_record;
    MoveOrDeleteResult m_result;
    wxTextCtrl* m_date = nullptr;
    wxStaticText* m_instrumentLabel = nullptr;
    wxTextCtrl* m_instrument = nullptr;
    wxStaticText* m_partyLabel = nullptr;
    wxTextCtrl* m_party = nullptr;
    wxStaticText* m_amountLabel = nullptr;
    wxTextCtrl* m_amount = nullptr;
    wxTextCtrl* m_category = nullptr;
    wxTextCtrl* m_note = nullptr;
    wxButton* m_move = nullptr;
    wxButton* m_delete = nullptr;
    wxButton* m_ungroup = nullptr;
    wxButton* m_abandon = nullptr;

    wxDECLARE_DYNAMIC_CLASS(MoveOrDeleteMovement);
    wxDECLARE_EVENT_TABLE();
};
