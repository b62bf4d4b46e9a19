// The one answerer of the move-or-delete dialog for tests that pass through it: the dialog answered
// with an end code (and an account for Move), what it showed kept, and every message box the command
// raises acknowledged with its text kept.
#pragma once

#include <utility>
#include <vector>

#include <wx/button.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>

#include "actions/MoveOrDeleteMovement.h"
#include "support/WindowParts.h"
#include "support/WindowShot.h"

class MoveOrDeleteAnswer : public wxModalDialogHook {
public:
    // code wxID_NONE lets the dialog show (for a test that expects none); shot names a picture of it.
    explicit MoveOrDeleteAnswer(int code, wxString chosen = wxString(), wxString shot = wxString())
        : code_(code), chosen_(std::move(chosen)), shot_(std::move(shot))
    {
        Register();
    }
    ~MoveOrDeleteAnswer() override { Unregister(); }

    std::vector<wxString> messages;
    bool asked = false;
    MoveOrDeleteMovementDTX shown;
    bool moveShown = false, ungroupShown = false, deleteShown = false;

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* message = dynamic_cast<wxMessageDialog*>(dialog)) {
            messages.push_back(message->GetMessage());
            return wxID_OK;
        }
        auto* asking = dynamic_cast<MoveOrDeleteMovement*>(dialog);
        if (asking == nullptr)
            return wxID_NONE;
        asked = true;
        asking->TransferDataToWindow();
        shown = asking->Record();
        moveShown = PartOf(asking, MoveOrDeleteMovement::ID_MOVE)->IsShown();
        ungroupShown = PartOf(asking, MoveOrDeleteMovement::ID_UNGROUP)->IsShown();
        deleteShown = PartOf(asking, MoveOrDeleteMovement::ID_DELETE)->IsShown();
        if (!shot_.empty()) {
            asking->Show();
            SaveWindowPng(asking, shot_);
            asking->Hide();
        }
        asking->Result().chosenAccount = chosen_;
        return code_;
    }
    void Exit(wxDialog*) override {}

private:
    int code_;
    wxString chosen_;
    wxString shot_;
};
