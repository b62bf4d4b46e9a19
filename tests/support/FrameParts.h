// The main frame's controls found as a person finds them, by their place on the screen: each
// carries its identifier, so a test looks it up there rather than in the frame's members.
#pragma once

#include <vector>

#include <wx/menu.h>
#include <wx/stattext.h>
#include <wx/window.h>
#include <wx/frame.h>

#include "app/Accounts.h"
#include "support/WindowParts.h"

// The frame's control with that identifier as the kind of control it is; null when it is not one.
template <class Control = wxWindow>
Control* FrameControl(wxWindow* frame, int id)
{
    return PartOf<Control>(frame, id);
}

// The balances box's text at that place, 0 to 7 in grid order.
inline wxStaticTextBase* BalanceText(wxWindow* frame, int place)
{
    return FrameControl<wxStaticTextBase>(frame, Accounts::ID_FIRST_BALANCE_TEXT + place);
}

// The balances box's eight texts in grid order.
inline std::vector<wxStaticTextBase*> BalanceTexts(wxWindow* frame)
{
    std::vector<wxStaticTextBase*> texts;
    for (int place = 0; place < 8; ++place)
        texts.push_back(BalanceText(frame, place));
    return texts;
}

// The menu of the frame's bar that holds the command with that identifier.
inline wxMenu* MenuHolding(wxFrame* frame, int id)
{
    wxMenuItem* item = frame->GetMenuBar() ? frame->GetMenuBar()->FindItem(id) : nullptr;
    return item ? item->GetMenu() : nullptr;
}
