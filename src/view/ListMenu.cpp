// The row menu of a list: shown at the point given, its command sent once it has closed.
#include "view/ListMenu.h"

#include <wx/event.h>
#include <wx/menu.h>
#include <wx/window.h>

namespace {

ListMenuPresenter& Presenter()
{
    static ListMenuPresenter presenter;
    return presenter;
}

} // namespace

ListMenuPresenter SetListMenuPresenter(ListMenuPresenter presenter)
{
    ListMenuPresenter previous = Presenter();
    Presenter() = std::move(presenter);
    return previous;
}

void PresentListMenu(wxWindow* owner, wxMenu& menu, const wxPoint& at)
{
    if (Presenter()) {
        Presenter()(owner, menu, at);
        return;
    }
    // The chosen command runs once the menu has closed and let go of the keyboard, so that a dialog
    // it opens takes the keys at once.
    const int chosen = owner->GetPopupMenuSelectionFromUser(menu, at);
    if (chosen == wxID_NONE)
        return;
    wxCommandEvent command(wxEVT_MENU, chosen);
    command.SetEventObject(owner);
    owner->GetEventHandler()->ProcessEvent(command);
}
