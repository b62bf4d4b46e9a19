// How the transaction list's pop-up menu is shown; tests put their own presenter in its place.
#pragma once

#include <functional>

#include <wx/gdicmn.h>

class wxMenu;
class wxWindow;

// Shows the menu at the point (wxDefaultPosition: the mouse position).
using ListMenuPresenter = std::function<void(wxWindow* owner, wxMenu& menu, const wxPoint& at)>;

// Replaces the presenter and returns the previous one; an empty one restores the pop-up.
ListMenuPresenter SetListMenuPresenter(ListMenuPresenter presenter);
void PresentListMenu(wxWindow* owner, wxMenu& menu, const wxPoint& at);
