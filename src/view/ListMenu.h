// How a list's row menu is shown, in every list that has one; tests put their own presenter in its place.
#pragma once

#include <functional>

#include <wx/gdicmn.h>

class wxMenu;
class wxWindow;

// Shows the menu at the point of the owner (wxDefaultPosition: the mouse position).
using ListMenuPresenter = std::function<void(wxWindow* owner, wxMenu& menu, const wxPoint& at)>;

// Replaces the presenter and returns the previous one; an empty one restores the pop-up.
ListMenuPresenter SetListMenuPresenter(ListMenuPresenter presenter);
// Shows the menu at the point, then sends the owner the command chosen, once the menu has closed.
void PresentListMenu(wxWindow* owner, wxMenu& menu, const wxPoint& at);
