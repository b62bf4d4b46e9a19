// Real clicks and key presses on controls, through wxUIActionSimulator, waiting on what they change.
#include "support/RealInput.h"

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <gtk/gtk.h>

#include <algorithm>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include <wx/calctrl.h>
#include <wx/checkbox.h>
#include <wx/choice.h>
#include <wx/clipbrd.h>
#include <wx/combobox.h>
#include <wx/dataobj.h>
#include <wx/eventfilter.h>
#include <wx/frame.h>
#include <wx/grid.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/menu.h>
#include <wx/radiobut.h>
#include <wx/textentry.h>
#include <wx/time.h>
#include <wx/timer.h>
#include <wx/toplevel.h>
#include <wx/treectrl.h>
#include <wx/uiaction.h>

#include "support/WaitFor.h"

namespace {

// Counts the command events the program dispatches, by type and by id or sender: a helper that
// sends a command returns once its count has grown, that is once its handlers have run.
class CommandCounter : public wxEventFilter {
public:
    CommandCounter() { wxEvtHandler::AddFilter(this); }
    int FilterEvent(wxEvent& event) override
    {
        if (event.IsCommandEvent())
            seen.push_back({event.GetEventType(), event.GetId(), event.GetEventObject()});
        return Event_Skip;
    }
    struct Seen {
        wxEventType type;
        int id;
        const wxObject* sender;
    };
    std::vector<Seen> seen;

    size_t Mark() const { return seen.size(); }
    bool SeenSince(size_t mark, wxEventType type, int id, const wxObject* sender) const
    {
        return std::any_of(seen.begin() + std::min(mark, seen.size()), seen.end(), [&](const Seen& s) {
            return s.type == type && (id == wxID_ANY || s.id == id) && (sender == nullptr || s.sender == sender);
        });
    }
};

CommandCounter& Commands()
{
    // Lives as long as the program: a filter may not be removed while events are dispatched.
    static auto* counter = new CommandCounter;
    return *counter;
}

bool WaitCommand(size_t mark, wxEventType type, int id, const wxObject* sender, const char* what)
{
    if (WaitFor([&] { return Commands().SeenSince(mark, type, id, sender); }))
        return true;
    ADD_FAILURE() << "the program never handled " << what;
    return false;
}

wxString NameOf(const wxWindow* control)
{
    if (!control)
        return "(none)";
    wxString label = control->GetLabel();
    return wxString::Format("%s '%s' (%s)", control->GetClassInfo()->GetClassName(), label, control->GetName());
}

// Where a GTK widget lies on the screen.
wxRect ScreenRectOf(GtkWidget* widget)
{
    GtkWidget* top = gtk_widget_get_toplevel(widget);
    int x = 0, y = 0;
    gtk_widget_translate_coordinates(widget, top, 0, 0, &x, &y);
    int originX = 0, originY = 0;
    gdk_window_get_origin(gtk_widget_get_window(top), &originX, &originY);
    return wxRect(originX + x, originY + y, gtk_widget_get_allocated_width(widget),
                  gtk_widget_get_allocated_height(widget));
}

bool WidgetShown(GtkWidget* widget)
{
    return widget && gtk_widget_get_mapped(widget) && gtk_widget_get_allocated_width(widget) > 1 &&
           gtk_widget_get_allocated_height(widget) > 1;
}

// The pop-up menu on screen, if one is.
GtkWidget* ShownPopUpMenu()
{
    GtkWidget* shown = nullptr;
    GList* tops = gtk_window_list_toplevels();
    for (GList* at = tops; at; at = at->next) {
        GtkWidget* child = gtk_bin_get_child(GTK_BIN(at->data));
        if (child && GTK_IS_MENU(child) && gtk_widget_get_mapped(child))
            shown = child;
    }
    g_list_free(tops);
    return shown;
}

// Menus left open by a helper that failed would hold the pointer and keyboard: close them.
void CloseMenus()
{
    for (int i = 0; i < 3; ++i)
        wxUIActionSimulator().Char(WXK_ESCAPE);
    ProcessPendingEvents();
}

// Two single clicks a person makes on one spot are two clicks: the second waits until the toolkit
// would no longer join it to the first as a double click. A click elsewhere in between does not
// part them: a list counts its own presses (row, Delete, the same row again is a double click).
struct Click {
    wxPoint point;
    int button = 0;
    wxLongLong time = 0;
};
std::vector<Click>& RecentClicks()
{
    static std::vector<Click> clicks;
    return clicks;
}

void AwaitSeparateClick(const wxPoint& point, int button)
{
    gint doubleTime = 400, doubleDistance = 5;
    g_object_get(gtk_settings_get_default(), "gtk-double-click-time", &doubleTime, "gtk-double-click-distance",
                 &doubleDistance, nullptr);
    std::vector<Click>& clicks = RecentClicks();
    const wxLongLong now = wxGetLocalTimeMillis();
    clicks.erase(std::remove_if(clicks.begin(), clicks.end(),
                                [&](const Click& c) { return now - c.time > doubleTime + 50; }),
                 clicks.end());
    for (const Click& last : clicks)
        if (button == last.button && std::abs(point.x - last.point.x) <= doubleDistance &&
            std::abs(point.y - last.point.y) <= doubleDistance)
            WaitFor([&] { return wxGetLocalTimeMillis() - last.time > doubleTime + 50; });
}

bool ClickPoint(const wxPoint& point, int button, bool twice = false)
{
    if (!twice)
        AwaitSeparateClick(point, button);
    const bool clicked = twice ? DoubleClickAt(point) : ClickAt(point, button);
    RecentClicks().push_back({point, button, wxGetLocalTimeMillis()});
    if (!clicked)
        ADD_FAILURE() << "the pointer could not click at " << point.x << "," << point.y;
    return clicked;
}

// Where the top-level window lies as the X server has it, beside wx's figure in a refusal's words.
wxRect TopLevelOnScreen(wxWindow* top)
{
    GtkWidget* widget = top ? top->GetHandle() : nullptr;
    GdkWindow* window = widget ? gtk_widget_get_window(widget) : nullptr;
    if (!window)
        return top ? top->GetScreenRect() : wxRect();
    int x = 0, y = 0;
    gdk_window_get_origin(window, &x, &y);
    return wxRect(x, y, gdk_window_get_width(window), gdk_window_get_height(window));
}

// Whether the X server shows the top-level window and the window manager has told its frame: a
// window wx counts as shown may still wait for the second, in which case wx has not mapped it.
std::string TopLevelState(wxWindow* top)
{
    GtkWidget* widget = top ? top->GetHandle() : nullptr;
    GdkWindow* window = widget ? gtk_widget_get_window(widget) : nullptr;
    if (!window)
        return "not realized";
    GdkAtom type = nullptr;
    gint format = 0, length = 0;
    guchar* data = nullptr;
    const bool framed = gdk_property_get(window, gdk_atom_intern_static_string("_NET_FRAME_EXTENTS"),
                                         GDK_NONE, 0, 4, FALSE, &type, &format, &length, &data);
    g_free(data);
    return std::string(gdk_window_is_viewable(window) ? "mapped" : "not mapped") +
           (framed ? ", frame extents told" : ", no frame extents");
}

// How wx comes to the control's place: its position in its parent, the parent's client origin on the
// screen, and GTK's own allocation and window origin for it.
std::string WhereWxPlaces(wxWindow* control)
{
    std::ostringstream out;
    const wxPoint position = control->GetPosition();
    out << "in its parent at " << position.x << "," << position.y;
    if (wxWindow* parent = control->GetParent()) {
        const wxPoint origin = parent->ClientToScreen(wxPoint(0, 0));
        out << ", the parent's client at " << origin.x << "," << origin.y;
    }
    if (GtkWidget* handle = control->GetHandle()) {
        GtkAllocation allocation;
        gtk_widget_get_allocation(handle, &allocation);
        out << ", GTK allocation " << allocation.x << "," << allocation.y << " " << allocation.width << "x"
            << allocation.height;
        if (GdkWindow* window = gtk_widget_get_window(handle)) {
            int x = 0, y = 0;
            gdk_window_get_origin(window, &x, &y);
            out << " in a window at " << x << "," << y;
            // The click aims where wx places the control; a person's lands where GTK draws it.
            const wxPoint drawn = ScreenRectOf(handle).GetPosition();
            const wxPoint placed = control->GetScreenPosition();
            out << "; GTK draws it at " << drawn.x << "," << drawn.y
                << (drawn == placed ? ", where wx places it" : ", but wx places it at " + std::to_string(placed.x) +
                                                                   "," + std::to_string(placed.y));
        }
    }
    return out.str();
}

// A point of the control (screen coordinates) that a person can click: inside its top-level window.
bool Reachable(wxWindow* control, const wxPoint& screenPoint)
{
    wxWindow* top = wxGetTopLevelParent(control);
    return top && top->GetScreenRect().Contains(screenPoint) && control->GetScreenRect().Contains(screenPoint);
}

// The widget the X server finds under the pointer: what a click there would reach.
GtkWidget* WidgetUnderPointer()
{
    GdkDevice* pointer = gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_display_get_default()));
    GdkWindow* under = gdk_device_get_window_at_position(pointer, nullptr, nullptr);
    gpointer owner = nullptr;
    if (under)
        gdk_window_get_user_data(under, &owner);
    return owner ? GTK_WIDGET(owner) : nullptr;
}

bool PointerOverControl(wxWindow* control)
{
    GtkWidget* handle = control->GetHandle();
    GtkWidget* under = WidgetUnderPointer();
    if (!handle || !under)
        return false;
    if (under == handle || gtk_widget_is_ancestor(under, handle))
        return true;
    // A widget drawn into its parent's window (a label) is under the pointer when that window is;
    // one that takes input has a window of its own, which must be there.
    const bool takesInput = GTK_IS_BUTTON(handle) || GTK_IS_ENTRY(handle) || GTK_IS_TREE_VIEW(handle);
    return !takesInput && !gtk_widget_get_has_window(handle) && gtk_widget_is_ancestor(handle, under);
}

// On a busy machine the toolkit may not yet have placed a control where wx says it is (or mapped
// its window), and a window still being laid out moves its controls: a click sent then lands
// beside it. Move the pointer to the spot (asked again each time) and wait until the X server puts
// it over the control.
bool PointerReaches(wxWindow* control, const std::function<wxPoint()>& spotNow, wxPoint& spot)
{
    wxUIActionSimulator mouse;
    if (WaitFor([&] {
            spot = spotNow();
            if (!Reachable(control, spot))
                return false;
            if (wxGetMousePosition() != spot)
                mouse.MouseMove(spot);
            return wxGetMousePosition() == spot && PointerOverControl(control);
        }))
        return true;
    wxWindow* top = wxGetTopLevelParent(control);
    const wxRect server = TopLevelOnScreen(top);
    ADD_FAILURE() << "the pointer at " << spot.x << "," << spot.y << " is not over " << NameOf(control)
                  << (Reachable(control, spot) ? "" : ": outside it or its window") << " (its window at "
                  << (top ? top->GetScreenRect() : wxRect()).GetPosition().x << ","
                  << (top ? top->GetScreenRect() : wxRect()).GetPosition().y << ", on the X server at " << server.x
                  << "," << server.y << " " << server.width << "x" << server.height << ", " << TopLevelState(top)
                  << "; " << WhereWxPlaces(control) << ")";
    return false;
}

// The spot is taken where the control is when called, and follows it while the window manager
// still moves its window: the caller clicks the spot as it is on return.
bool WaitPointClickable(wxWindow* control, wxPoint& screenPoint)
{
    if (!control)
        return WaitClickable(control);
    const wxPoint offset = screenPoint - control->GetScreenPosition();
    wxPoint spot = screenPoint;
    const bool reached = WaitClickable(control) &&
                         PointerReaches(control, [&] { return control->GetScreenPosition() + offset; }, spot);
    screenPoint = spot;
    return reached;
}

// The spot of an item that scrolls inside its control (a row, a cell, a tree's item), asked again
// each time: a control that grows while its window is still laid out scrolls back, and a spot
// taken once would then lie on another item.
bool WaitItemClickable(wxWindow* control, const std::function<wxPoint()>& itemSpot, wxPoint& spot)
{
    return WaitClickable(control) && PointerReaches(control, itemSpot, spot);
}

} // namespace

namespace {

int clickableDeadlineMs = kWaitDeadlineMs;

} // namespace

ClickableWaitLimit::ClickableWaitLimit(int deadlineMs) : previous_(clickableDeadlineMs)
{
    clickableDeadlineMs = deadlineMs;
}

ClickableWaitLimit::~ClickableWaitLimit()
{
    clickableDeadlineMs = previous_;
}

bool WaitClickable(wxWindow* control)
{
    if (!control) {
        ADD_FAILURE() << "no control to click";
        return false;
    }
    auto clickable = [&] {
        wxWindow* top = wxGetTopLevelParent(control);
        return control->IsShownOnScreen() && control->IsEnabled() && top && top->IsShownOnScreen() &&
               Reachable(control, MiddleOf(control->GetScreenRect()));
    };
    // What the test did before may still be laid out: a busy machine takes its time.
    if (WaitFor(clickable, clickableDeadlineMs))
        return true;
    const wxRect rect = control->GetScreenRect();
    wxWindow* window = wxGetTopLevelParent(control);
    const wxRect top = window ? window->GetScreenRect() : wxRect();
    const wxRect server = TopLevelOnScreen(window);
    ADD_FAILURE() << NameOf(control) << " cannot be clicked: "
                  << (!control->IsShownOnScreen() ? "not shown"
                      : !control->IsEnabled()     ? "disabled"
                                                  : "outside its window")
                  << " (at " << rect.x << "," << rect.y << " " << rect.width << "x" << rect.height << "; its window at "
                  << top.x << "," << top.y << " " << top.width << "x" << top.height << ", on the X server at "
                  << server.x << "," << server.y << " " << server.width << "x" << server.height << ", "
                  << TopLevelState(window) << "; " << WhereWxPlaces(control) << ")";
    return false;
}

bool ClickControl(wxWindow* control, int button)
{
    wxPoint spot;
    return WaitClickable(control) &&
           PointerReaches(control, [&] { return MiddleOf(control->GetScreenRect()); }, spot) &&
           ClickPoint(spot, button);
}

bool PressButton(wxWindow* button)
{
    const size_t mark = Commands().Mark();
    return ClickControl(button) &&
           WaitCommand(mark, wxEVT_BUTTON, wxID_ANY, button, NameOf(button).utf8_str().data());
}

namespace {

bool ClickToValue(wxWindow* control, wxEventType type, const std::function<bool()>& hasValue)
{
    if (hasValue())
        return WaitClickable(control);
    const size_t mark = Commands().Mark();
    if (!ClickControl(control))
        return false;
    if (WaitFor([&] { return hasValue() && Commands().SeenSince(mark, type, wxID_ANY, control); }))
        return true;
    ADD_FAILURE() << "the click on " << NameOf(control) << " did not change it";
    return false;
}

} // namespace

bool TickCheckBox(wxWindow* checkBox, bool ticked)
{
    auto* box = dynamic_cast<wxCheckBox*>(checkBox);
    if (!box) {
        ADD_FAILURE() << NameOf(checkBox) << " is no check box";
        return false;
    }
    return ClickToValue(box, wxEVT_CHECKBOX, [&] { return box->GetValue() == ticked; });
}

bool ChooseRadioButton(wxWindow* radio)
{
    auto* button = dynamic_cast<wxRadioButton*>(radio);
    if (!button) {
        ADD_FAILURE() << NameOf(radio) << " is no radio button";
        return false;
    }
    return ClickToValue(button, wxEVT_RADIOBUTTON, [&] { return button->GetValue(); });
}

namespace {

// A window manager may still move a frame it has just mapped: the pointer goes to the title's spot,
// asked again each time, until the X server puts it over the title; a click that still opened
// nothing (it reached the frame as it was being placed) is made again, as a person would.
bool ClickMenuTitle(GtkWidget* title, wxMenu* menu, wxMenuItem* item)
{
    GtkWidget* first = nullptr;
    for (wxMenuItem* candidate : menu->GetMenuItems())
        if (!first && !candidate->IsSeparator())
            first = candidate->GetMenuItem();
    wxUIActionSimulator mouse;
    for (int attempt = 0; attempt < 3; ++attempt) {
        wxPoint spot;
        const bool over = WaitFor([&] {
            spot = MiddleOf(ScreenRectOf(title));
            if (wxGetMousePosition() != spot)
                mouse.MouseMove(spot);
            GtkWidget* under = WidgetUnderPointer();
            return wxGetMousePosition() == spot && under &&
                   (under == title || gtk_widget_is_ancestor(under, title) || gtk_widget_is_ancestor(title, under));
        });
        if (!over) {
            ADD_FAILURE() << "the pointer is not over the menu holding '" << item->GetItemLabelText() << "'";
            return false;
        }
        if (!ClickPoint(spot, 1))
            return false;
        if (WaitFor([&] { return WidgetShown(first); }, 5000))
            return true;
        if (WidgetShown(first))
            return true;
        CloseMenus();
    }
    return true; // the caller says which menu did not open
}

} // namespace

bool ChooseMenuItem(wxFrame* frame, int id)
{
    wxMenuBar* bar = frame ? frame->GetMenuBar() : nullptr;
    wxMenu* menu = nullptr;
    wxMenuItem* item = bar ? bar->FindItem(id, &menu) : nullptr;
    if (!item) {
        ADD_FAILURE() << "no menu item " << id << " in the menu bar";
        return false;
    }
    if (!WaitClickable(frame))
        return false;
    // The menus from the menu bar down to the item's.
    std::vector<wxMenu*> path;
    for (wxMenu* m = item->GetMenu(); m; m = m->GetParent())
        path.insert(path.begin(), m);
    const size_t mark = Commands().Mark();
    GtkWidget* title = path.front()->m_owner;
    if (!WaitFor([&] { return WidgetShown(title); }) || !ClickMenuTitle(title, path.front(), item))
        return false;
    for (size_t level = 0; level < path.size(); ++level) {
        wxMenuItem* next = item;
        if (level + 1 < path.size())
            for (wxMenuItem* candidate : path[level]->GetMenuItems())
                if (candidate->GetSubMenu() == path[level + 1])
                    next = candidate;
        GtkWidget* entry = next->GetMenuItem();
        if (!WaitFor([&] { return WidgetShown(entry); })) {
            ADD_FAILURE() << "the menu holding '" << next->GetItemLabelText() << "' did not open";
            CloseMenus();
            return false;
        }
        if (!gtk_widget_is_sensitive(entry)) {
            ADD_FAILURE() << "the menu item '" << next->GetItemLabelText() << "' is disabled";
            CloseMenus();
            return false;
        }
        const wxPoint spot = MiddleOf(ScreenRectOf(entry));
        if (next != item) {
            // A sub-menu opens under the pointer resting on its entry (a click would close it again).
            GtkWidget* inner = nullptr;
            for (wxMenuItem* candidate : path[level + 1]->GetMenuItems())
                if (!inner && !candidate->IsSeparator())
                    inner = candidate->GetMenuItem();
            wxUIActionSimulator mouse;
            if (mouse.MouseMove(spot) && WaitPointerAt(spot) && WaitFor([&] { return WidgetShown(inner); }))
                continue;
            ADD_FAILURE() << "the sub-menu '" << next->GetItemLabelText() << "' did not open";
            CloseMenus();
            return false;
        }
        if (!ClickPoint(spot, 1)) {
            CloseMenus();
            return false;
        }
    }
    return WaitCommand(mark, wxEVT_MENU, id, nullptr, item->GetItemLabelText().utf8_str().data());
}

struct PopUpChoice::State {
    int downPresses = 0;
    bool chosen = false;
    wxTimer timer;
};

PopUpChoice::PopUpChoice(int downPresses) : state_(new State)
{
    state_->downPresses = downPresses;
    state_->timer.Bind(wxEVT_TIMER, [this](wxTimerEvent&) {
        if (!ShownPopUpMenu()) {
            state_->timer.StartOnce(10);
            return;
        }
        wxUIActionSimulator keys;
        for (int i = 0; i < state_->downPresses; ++i)
            keys.Char(WXK_DOWN);
        keys.Char(WXK_RETURN);
        state_->chosen = true;
    });
    state_->timer.StartOnce(10);
}

PopUpChoice::~PopUpChoice()
{
    state_->timer.Stop();
    delete state_;
}

bool PopUpChoice::Chosen() const
{
    return state_->chosen;
}

namespace {

// Where the row lies on the screen, once it is scrolled into view: the rows the list itself finds
// under its points.
bool ListBoxRowOnScreen(wxListBox* list, int index, wxRect& onScreen)
{
    const wxSize size = list->GetClientSize();
    const int x = std::min(40, size.x / 2);
    int top = -1, bottom = -1;
    auto find = [&] {
        top = bottom = -1;
        for (int y = 0; y < size.y; ++y)
            if (list->HitTest(wxPoint(x, y)) == index) {
                if (top < 0)
                    top = y;
                bottom = y;
            }
    };
    find();
    // Half shown or hidden: scrolled to, as a person scrolls to it.
    if (top <= 0 || bottom >= size.y - 1) {
        list->EnsureVisible(index);
        ProcessPendingEvents();
        find();
    }
    if (top < 0 || bottom - top < 4)
        return false;
    onScreen = wxRect(list->ClientToScreen(wxPoint(0, top)), wxSize(size.x, bottom - top + 1));
    return true;
}

bool ClickListBoxRow(wxListBox* list, int index, bool twice)
{
    if (!list || index < 0 || index >= static_cast<int>(list->GetCount())) {
        ADD_FAILURE() << "no row " << index << " in " << NameOf(list);
        return false;
    }
    if (!WaitClickable(list))
        return false;
    wxRect row;
    // The list scrolls to the row smoothly: wait until the row stays where it is.
    wxRect before;
    if (!WaitFor([&] {
            const bool settled = ListBoxRowOnScreen(list, index, row) && row == before &&
                                 list->GetScreenRect().Contains(MiddleOf(row));
            before = row;
            return settled;
        })) {
        ADD_FAILURE() << "the row " << index << " of " << NameOf(list) << " is not shown";
        return false;
    }
    // Away from the left edge, where a person aims at the text.
    wxPoint spot(row.x + std::min(row.width / 2, 40), row.y + row.height / 2);
    if (!WaitPointClickable(list, spot))
        return false;
    const size_t mark = Commands().Mark();
    const bool wasSelected = list->IsSelected(index);
    if (!ClickPoint(spot, 1, twice))
        return false;
    if (twice)
        return WaitCommand(mark, wxEVT_LISTBOX_DCLICK, wxID_ANY, list, "the double click on the row");
    // The program may answer the choice by clearing it again: the handled command is what counts.
    if (WaitFor([&] {
            return wasSelected ? list->IsSelected(index) : Commands().SeenSince(mark, wxEVT_LISTBOX, wxID_ANY, list);
        }))
        return true;
    ADD_FAILURE() << "the click did not select the row " << index << " of " << NameOf(list) << " (it selects "
                  << list->GetSelection() << ", clicked at " << spot.y << " in " << row.y << "+" << row.height << ")";
    return false;
}

// The list pops up on the press. GTK's menu takes a release that comes long after the press (the
// pointer held down, or a busy machine between the two) as a pick by dragging, and closes again: a
// person seeing it close clicks again, and so does this. An opening is counted as it happens, so a
// list that never opened is told from one that opened and closed between two looks.
bool ClickOpensPopUp(wxControl* control, GtkWidget* combo, const wxPoint& spot,
                     const std::function<bool()>& popUpShown)
{
    int openings = 0;
    auto counted = +[](GObject* object, GParamSpec*, gpointer count) {
        gboolean shown = FALSE;
        g_object_get(object, "popup-shown", &shown, nullptr);
        if (shown)
            ++*static_cast<int*>(count);
    };
    const gulong handler = g_signal_connect(combo, "notify::popup-shown", G_CALLBACK(counted), &openings);
    bool open = false;
    for (int attempt = 0; attempt < 3 && !open; ++attempt) {
        const int before = openings;
        if (!ClickPoint(spot, 1))
            break;
        WaitFor([&] { return popUpShown() || openings > before; });
        open = popUpShown();
        if (!open && openings == before)
            break;
    }
    g_signal_handler_disconnect(combo, handler);
    if (!open)
        ADD_FAILURE() << "the list of " << NameOf(control) << (openings ? " closed again on each click" : " did not open");
    return open;
}

// A GTK combo box opened by a real click; its entry then taken by keys in the pop-up.
// chosen, when given, says the pick was taken in place of the entry shown and its command.
bool ChooseInComboPopUp(wxControl* control, int count, int current, int index,
                        const std::function<int()>& selection, wxEventType type,
                        const std::function<bool()>& chosen = {})
{
    if (index < 0 || index >= count) {
        ADD_FAILURE() << "no entry " << index << " in " << NameOf(control);
        return false;
    }
    if (current == index)
        return WaitClickable(control);
    GtkWidget* widget = control->m_widget;
    GtkWidget* combo = GTK_IS_COMBO_BOX(widget) ? widget : nullptr;
    if (!combo) {
        ADD_FAILURE() << NameOf(control) << " is no GTK combo box";
        return false;
    }
    const size_t mark = Commands().Mark();
    auto popUpShown = [&] {
        gboolean shown = FALSE;
        g_object_get(combo, "popup-shown", &shown, nullptr);
        return shown == TRUE;
    };
    auto taken = [&] {
        if (chosen)
            return chosen();
        return selection() == index && Commands().SeenSince(mark, type, wxID_ANY, control);
    };
    // A combo box with an entry opens from its arrow button, at its right end.
    const wxRect rect = control->GetScreenRect();
    // IsKindOf, not wxDynamicCast: the cast's first step names a combo box that a choice is not.
    wxPoint spot = control->IsKindOf(wxCLASSINFO(wxComboBox)) ? wxPoint(rect.GetRight() - 8, rect.y + rect.height / 2)
                                                                    : MiddleOf(rect);
    if (!WaitPointClickable(control, spot) || !ClickOpensPopUp(control, combo, spot, popUpShown))
        return false;
    // A release taken as a pick may have changed the entry the list starts from.
    current = selection();
    // A pop-up menu: a click on the entry, once it is up.
    GtkWidget* entryWidget = nullptr;
    WaitFor([&] {
        GtkWidget* popUp = ShownPopUpMenu();
        if (!popUp)
            return false;
        GList* children = gtk_container_get_children(GTK_CONTAINER(popUp));
        int at = 0;
        for (GList* child = children; child; child = child->next) {
            if (GTK_IS_TEAROFF_MENU_ITEM(child->data) || GTK_IS_SEPARATOR_MENU_ITEM(child->data))
                continue;
            if (at++ == index)
                entryWidget = GTK_WIDGET(child->data);
        }
        g_list_free(children);
        return entryWidget != nullptr && WidgetShown(entryWidget);
    }, kWaitDeadlineMs / 4);
    if (entryWidget) {
        if (!ClickPoint(MiddleOf(ScreenRectOf(entryWidget)), 1))
            return false;
        if (WaitFor([&] { return !popUpShown() && taken(); }))
            return true;
        ADD_FAILURE() << "the click did not choose the entry " << index << " of " << NameOf(control) << " (it shows "
                      << selection() << ")";
        return false;
    }
    // A pop-up list shows the current entry highlighted (none for an empty one: Down takes the first).
    wxUIActionSimulator keys;
    const int from = current < 0 ? -1 : current;
    for (int i = from; i < index; ++i)
        keys.Char(WXK_DOWN);
    for (int i = from; i > index; --i)
        keys.Char(WXK_UP);
    keys.Char(WXK_RETURN);
    if (WaitFor([&] { return !popUpShown() && taken(); }))
        return true;
    ADD_FAILURE() << "the keys did not choose the entry " << index << " of " << NameOf(control) << " (it shows "
                  << selection() << ")";
    if (popUpShown())
        CloseMenus();
    return false;
}

} // namespace

bool ChooseListBoxItem(wxListBox* list, int index)
{
    return ClickListBoxRow(list, index, false);
}

bool DoubleClickListBoxItem(wxListBox* list, int index)
{
    return ClickListBoxRow(list, index, true);
}

bool ChooseChoiceItem(wxChoice* choice, int index)
{
    if (!choice || !WaitClickable(choice))
        return false;
    return ChooseInComboPopUp(choice, static_cast<int>(choice->GetCount()), choice->GetSelection(), index,
                              [choice] { return choice->GetSelection(); }, wxEVT_CHOICE);
}

bool ChooseComboItem(wxComboBox* combo, int index)
{
    if (!combo || !WaitClickable(combo))
        return false;
    return ChooseInComboPopUp(combo, static_cast<int>(combo->GetCount()), combo->GetSelection(), index,
                              [combo] { return combo->GetSelection(); }, wxEVT_COMBOBOX);
}

bool ChooseComboItemUntil(wxComboBox* combo, int index, const std::function<bool()>& chosen)
{
    if (!combo || !WaitClickable(combo))
        return false;
    return ChooseInComboPopUp(combo, static_cast<int>(combo->GetCount()), combo->GetSelection(), index,
                              [combo] { return combo->GetSelection(); }, wxEVT_COMBOBOX, chosen);
}

bool PopUpMenuShown()
{
    return ShownPopUpMenu() != nullptr;
}

bool ComboPopUpShown(wxControl* control)
{
    GtkWidget* widget = control ? control->m_widget : nullptr;
    if (!widget || !GTK_IS_COMBO_BOX(widget))
        return false;
    gboolean shown = FALSE;
    g_object_get(widget, "popup-shown", &shown, nullptr);
    return shown == TRUE;
}

bool OpenComboPopUp(wxControl* control)
{
    if (!control || !WaitClickable(control))
        return false;
    GtkWidget* combo = GTK_IS_COMBO_BOX(control->m_widget) ? control->m_widget : nullptr;
    if (!combo) {
        ADD_FAILURE() << NameOf(control) << " is no GTK combo box";
        return false;
    }
    const wxRect rect = control->GetScreenRect();
    wxPoint spot = control->IsKindOf(wxCLASSINFO(wxComboBox))
                       ? wxPoint(rect.GetRight() - 8, rect.y + rect.height / 2)
                       : MiddleOf(rect);
    return WaitPointClickable(control, spot) &&
           ClickOpensPopUp(control, combo, spot, [control] { return ComboPopUpShown(control); });
}

namespace {

// A click on the row at x in the list, or, without x, past the first column, where a person aims
// at the row's text (within the row, once the row is laid out).
bool ClickRowOfList(wxListCtrl* list, long row, std::optional<int> x, int button)
{
    if (!list || row < 0 || row >= list->GetItemCount()) {
        ADD_FAILURE() << "no row " << row << " in " << NameOf(list);
        return false;
    }
    if (!WaitClickable(list))
        return false;
    list->EnsureVisible(row);
    wxRect rect;
    if (!WaitFor([&] { return list->GetItemRect(row, rect) && rect.height > 0; })) {
        ADD_FAILURE() << "the row " << row << " of " << NameOf(list) << " is not laid out";
        return false;
    }
    const int at = x ? *x
                     : std::max(2, std::min(list->GetColumnCount() > 1 ? list->GetColumnWidth(0) + 5 : 10,
                                            rect.GetRight() - 2));
    const auto rowSpot = [&] {
        if (!list->GetItemRect(row, rect) || rect.GetBottom() < 0 || rect.y >= list->GetClientSize().y)
            list->EnsureVisible(row);
        return list->ClientToScreen(wxPoint(at, rect.y + rect.height / 2));
    };
    wxPoint spot;
    const size_t mark = Commands().Mark();
    if (!WaitItemClickable(list, rowSpot, spot) || !ClickPoint(spot, button))
        return false;
    // A right click is handled once the list has told its owner; a left one changes what the caller checks.
    return button != wxMOUSE_BTN_RIGHT ||
           WaitCommand(mark, wxEVT_LIST_ITEM_RIGHT_CLICK, wxID_ANY, list, "the right click on the row");
}

} // namespace

bool ClickListRowAt(wxListCtrl* list, long row, int x, int button)
{
    return ClickRowOfList(list, row, x, button);
}

bool ClickListRow(wxListCtrl* list, long row, int button)
{
    return ClickRowOfList(list, row, std::nullopt, button);
}

namespace {

// Clicks the middle of a cell, scrolled into view, once or twice; returns once the grid has told
// its owner.
bool ClickCell(wxGrid* grid, int row, int column, int button, bool twice)
{
    // A window may fill its grid once shown: the cell is awaited, as a person waits to see it.
    if (!grid || row < 0 || column < 0 ||
        !WaitFor([&] { return row < grid->GetNumberRows() && column < grid->GetNumberCols(); })) {
        ADD_FAILURE() << "no cell " << row << "," << column << " in " << NameOf(grid);
        return false;
    }
    if (!WaitClickable(grid))
        return false;
    grid->MakeCellVisible(row, column);
    ProcessPendingEvents();
    wxWindow* cells = grid->GetGridWindow();
    wxPoint spot;
    const auto cellSpot = [&] {
        return cells->ClientToScreen(grid->CalcScrolledPosition(MiddleOf(grid->CellToRect(row, column))));
    };
    const size_t mark = Commands().Mark();
    const wxEventType handled = twice                         ? wxEVT_GRID_CELL_LEFT_DCLICK
                                : button == wxMOUSE_BTN_RIGHT ? wxEVT_GRID_CELL_RIGHT_CLICK
                                                              : wxEVT_GRID_CELL_LEFT_CLICK;
    return WaitItemClickable(cells, cellSpot, spot) && ClickPoint(spot, button, twice) &&
           WaitCommand(mark, handled, wxID_ANY, grid, twice ? "the double click on the cell" : "the click on the cell");
}

} // namespace

bool ClickGridCell(wxGrid* grid, int row, int column, int button)
{
    return ClickCell(grid, row, column, button, false);
}

bool DoubleClickGridCell(wxGrid* grid, int row, int column)
{
    return ClickCell(grid, row, column, wxMOUSE_BTN_LEFT, true);
}

bool EditingGridCell(wxGrid* grid, int row, int column)
{
    if (!grid->IsCellEditControlShown())
        return false;
    wxGridCellEditor* editor = grid->GetCellEditor(row, column);
    wxWindow* control = editor->GetControl();
    editor->DecRef();
    wxWindow* focus = wxWindow::FindFocus();
    return control && focus && (focus == control || control->IsDescendant(focus));
}

bool TypeIntoGridCell(wxGrid* grid, int row, int column, const wxString& text)
{
    const bool chosen = grid->GetGridCursorRow() == row && grid->GetGridCursorCol() == column;
    if (!ClickGridCell(grid, row, column))
        return false;
    wxUIActionSimulator keys;
    wxString rest = text;
    if (!chosen) {
        if (!WaitFor([&] { return grid->GetGridCursorRow() == row && grid->GetGridCursorCol() == column; })) {
            ADD_FAILURE() << "the click did not choose the cell " << row << "," << column;
            return false;
        }
        keys.Text(text.Left(1).utf8_str());
        rest = text.Mid(1);
    }
    if (!WaitFor([&] { return EditingGridCell(grid, row, column); })) {
        ADD_FAILURE() << "no editor opened on the cell " << row << "," << column;
        return false;
    }
    keys.Text(rest.utf8_str());
    // The editor takes the key and closes: its release reaches no window, the cell's value shows it.
    keys.Char(WXK_RETURN);
    if (WaitFor([&] { return !grid->IsCellEditControlShown() && grid->GetCellValue(row, column) == text; }))
        return true;
    ADD_FAILURE() << "the cell " << row << "," << column << " shows '" << grid->GetCellValue(row, column)
                  << "' after typing '" << text << "'";
    return false;
}

namespace {

bool ClickTreeItem(wxTreeCtrl* tree, const wxTreeItemId& item, bool twice, int button = 1)
{
    if (!tree || !item.IsOk()) {
        ADD_FAILURE() << "no item to pick in " << NameOf(tree);
        return false;
    }
    if (!WaitClickable(tree))
        return false;
    tree->EnsureVisible(item);
    wxRect rect;
    if (!WaitFor([&] { return tree->GetBoundingRect(item, rect, true) && rect.height > 0; })) {
        ADD_FAILURE() << "the item " << tree->GetItemText(item) << " is not shown";
        return false;
    }
    const auto itemSpot = [&] {
        tree->GetBoundingRect(item, rect, true);
        return tree->ClientToScreen(MiddleOf(rect));
    };
    wxPoint spot;
    const size_t mark = Commands().Mark();
    if (!WaitItemClickable(tree, itemSpot, spot) || !ClickPoint(spot, button, twice))
        return false;
    if (button != 1)
        return WaitCommand(mark, wxEVT_TREE_ITEM_RIGHT_CLICK, wxID_ANY, tree, "the right click on the item");
    // The tree answers a double click with its activation, after the window's own handlers.
    if (twice && !WaitCommand(mark, wxEVT_TREE_ITEM_ACTIVATED, wxID_ANY, tree, "the double click on the item"))
        return false;
    if (WaitFor([&] { return tree->GetSelection() == item; }))
        return true;
    ADD_FAILURE() << "the click did not select " << tree->GetItemText(item);
    return false;
}

} // namespace

bool PickTreeItem(wxTreeCtrl* tree, const wxTreeItemId& item)
{
    return ClickTreeItem(tree, item, false);
}

bool DoubleClickTreeItem(wxTreeCtrl* tree, const wxTreeItemId& item)
{
    return ClickTreeItem(tree, item, true);
}

bool RightClickTreeItem(wxTreeCtrl* tree, const wxTreeItemId& item)
{
    return ClickTreeItem(tree, item, false, 3);
}

bool TurnWheelAt(wxWindow* control, const wxPoint& clientPoint, int notches, bool sideways)
{
    // wxUIActionSimulator has no wheel. XTest, which it drives, comes with the toolkit's libraries
    // but is not linked to the tests: its two calls are looked up in the running program.
    using FakeButton = int (*)(void* display, unsigned button, int down, unsigned long delay);
    using Flush = int (*)(void* display);
    using XDisplayOf = void* (*)(GdkDisplay*);
    static const auto fakeButton = reinterpret_cast<FakeButton>(dlsym(RTLD_DEFAULT, "XTestFakeButtonEvent"));
    static const auto flush = reinterpret_cast<Flush>(dlsym(RTLD_DEFAULT, "XFlush"));
    static const auto xDisplayOf = reinterpret_cast<XDisplayOf>(dlsym(RTLD_DEFAULT, "gdk_x11_display_get_xdisplay"));
    void* display = xDisplayOf ? xDisplayOf(gdk_display_get_default()) : nullptr;
    if (!fakeButton || !flush || !display) {
        ADD_FAILURE() << "no X server input to turn the wheel with";
        return false;
    }
    if (!control)
        return false;
    wxPoint spot = control->ClientToScreen(clientPoint);
    if (!WaitPointClickable(control, spot))
        return false;
    // X buttons 4 and 5 turn the wheel up and down, 6 and 7 left and right.
    const unsigned button = (sideways ? 6u : 4u) + (notches > 0 ? 1u : 0u);
    for (int turn = 0; turn < std::abs(notches); ++turn) {
        fakeButton(display, button, 1, 0);
        fakeButton(display, button, 0, 0);
    }
    flush(display);
    return true;
}

bool PressRealKey(int keyCode, int modifiers)
{
    const int before = KeyReleasesSeen();
    if (!wxUIActionSimulator().Char(keyCode, modifiers)) {
        ADD_FAILURE() << "the key " << keyCode << " could not be pressed";
        return false;
    }
    if (WaitFor([&] { return KeyReleasesSeen() > before; }))
        return true;
    ADD_FAILURE() << "the program never received the key " << keyCode;
    return false;
}

namespace {

// Gives the control the keyboard (a click, unless it has it); false, said, when it takes no keys.
bool TakeKeyboard(wxWindow* control)
{
    if (!dynamic_cast<wxTextEntry*>(control)) {
        ADD_FAILURE() << NameOf(control) << " takes no text";
        return false;
    }
    auto focused = [&] {
        wxWindow* focus = wxWindow::FindFocus();
        return focus && (focus == control || control->IsDescendant(focus));
    };
    if (!focused() && !ClickControl(control))
        return false;
    if (!WaitFor(focused)) {
        ADD_FAILURE() << NameOf(control) << " did not take the keyboard";
        return false;
    }
    return true;
}

// Gives the control the keyboard, selects what it holds and types the text over it.
bool TypeOver(wxWindow* control, const wxString& text)
{
    if (!TakeKeyboard(control))
        return false;
    wxUIActionSimulator keys;
    keys.Char('a', wxMOD_CONTROL);
    if (text.empty())
        keys.Char(WXK_DELETE);
    else
        keys.Text(text.utf8_str());
    return true;
}

// Each typed key is a round trip through the X server and the program's handlers, which a loaded
// machine slows down: a long text is given time by its length.
int TypingDeadlineMs(const wxString& text)
{
    return kWaitDeadlineMs + 1000 * static_cast<int>(text.length());
}

} // namespace

bool TypeInto(wxWindow* control, const wxString& text)
{
    if (!TypeOver(control, text))
        return false;
    wxTextEntry* entry = dynamic_cast<wxTextEntry*>(control);
    if (WaitFor([&] { return entry->GetValue() == text; }, TypingDeadlineMs(text)))
        return true;
    ADD_FAILURE() << NameOf(control) << " shows '" << entry->GetValue() << "' after typing '" << text << "'";
    return false;
}

bool TypeIntoUntil(wxWindow* control, const wxString& text, const std::function<bool()>& taken)
{
    if (!TypeOver(control, text))
        return false;
    if (WaitFor(taken, TypingDeadlineMs(text)))
        return true;
    ADD_FAILURE() << "the program did not take '" << text << "' typed into " << NameOf(control) << ": it shows '"
                  << dynamic_cast<wxTextEntry*>(control)->GetValue() << "'";
    return false;
}

bool TypeAtEnd(wxWindow* control, const wxString& text, const std::function<bool()>& taken)
{
    if (!TakeKeyboard(control))
        return false;
    wxUIActionSimulator keys;
    keys.Char(WXK_END, wxMOD_CONTROL);
    const wxArrayString lines = wxSplit(text, '\n', '\0');
    for (size_t i = 0; i < lines.size(); ++i) {
        if (i > 0)
            keys.Char(WXK_RETURN);
        if (!lines[i].empty())
            keys.Text(lines[i].utf8_str());
    }
    if (WaitFor(taken, TypingDeadlineMs(text)))
        return true;
    ADD_FAILURE() << "the program did not take '" << text << "' typed at the end of " << NameOf(control)
                  << ": it shows '" << dynamic_cast<wxTextEntry*>(control)->GetValue() << "'";
    return false;
}

bool PasteInto(wxWindow* control, const wxString& text)
{
    if (!wxTheClipboard->Open()) {
        ADD_FAILURE() << "the clipboard cannot be opened";
        return false;
    }
    wxTheClipboard->SetData(new wxTextDataObject(text));
    wxTheClipboard->Close();
    if (!TypeOver(control, wxString()))
        return false;
    wxUIActionSimulator().Char('v', wxMOD_CONTROL);
    wxTextEntry* entry = dynamic_cast<wxTextEntry*>(control);
    if (WaitFor([&] { return entry->GetValue() == text; }))
        return true;
    ADD_FAILURE() << NameOf(control) << " shows '" << entry->GetValue() << "' after pasting '" << text << "'";
    return false;
}

namespace {

// A point well inside the day's cell of the month shown, on the screen; false when it is not shown.
bool DayOnScreen(wxCalendarCtrlBase* calendar, const wxDateTime& date, wxPoint& spot)
{
    const wxSize size = calendar->GetClientSize();
    for (int y = 2; y < size.y; y += 4)
        for (int x = 2; x < size.x; x += 4) {
            wxDateTime under;
            if (calendar->HitTest(wxPoint(x, y), &under) == wxCAL_HITTEST_DAY && under.IsSameDate(date) &&
                calendar->HitTest(wxPoint(x + 6, y + 6), &under) == wxCAL_HITTEST_DAY && under.IsSameDate(date)) {
                spot = calendar->ClientToScreen(wxPoint(x + 3, y + 3));
                return true;
            }
        }
    return false;
}

} // namespace

bool PickCalendarDate(wxCalendarCtrlBase* calendar, const wxDateTime& date)
{
    if (!calendar || !date.IsValid() || !WaitClickable(calendar))
        return false;
    // The calendar itself, not its month or year box, takes the keys.
    auto focused = [&] { return wxWindow::FindFocus() == calendar; };
    if (!focused()) {
        // A click on the day already chosen gives the calendar the keyboard and changes nothing.
        wxPoint spot;
        const bool clicked = DayOnScreen(calendar, calendar->GetDate(), spot);
        if (clicked && !ClickPoint(spot, 1))
            return false;
        if (!clicked || !WaitFor(focused)) {
            ADD_FAILURE() << "the calendar did not take the keyboard";
            return false;
        }
    }
    // Months by Page Up/Down, then weeks and days by arrows; each key waits for the date it moves to.
    for (int step = 0; step < 400; ++step) {
        const wxDateTime at = calendar->GetDate();
        if (at.IsSameDate(date))
            return true;
        const int months = (date.GetYear() - at.GetYear()) * 12 + (date.GetMonth() - at.GetMonth());
        const int days = (date - at).GetDays();
        int key = 0;
        if (months > 1 || (months == 1 && days > 31))
            key = WXK_PAGEDOWN;
        else if (months < -1 || (months == -1 && days < -31))
            key = WXK_PAGEUP;
        else if (days >= 7)
            key = WXK_DOWN;
        else if (days <= -7)
            key = WXK_UP;
        else
            key = days > 0 ? WXK_RIGHT : WXK_LEFT;
        if (!PressRealKey(key))
            return false;
        if (!WaitFor([&] { return !calendar->GetDate().IsSameDate(at); })) {
            ADD_FAILURE() << "the calendar did not move from " << at.FormatISODate();
            return false;
        }
    }
    ADD_FAILURE() << "the calendar never reached " << date.FormatISODate();
    return false;
}

bool ClickControlAt(wxWindow* control, const wxPoint& clientPoint, int button)
{
    if (!WaitClickable(control))
        return false;
    wxPoint spot = control->ClientToScreen(clientPoint);
    return WaitPointClickable(control, spot) && ClickPoint(spot, button);
}

bool ClickCalendarDay(wxCalendarCtrlBase* calendar, const wxDateTime& date)
{
    if (!calendar || !WaitClickable(calendar))
        return false;
    wxPoint spot;
    if (!DayOnScreen(calendar, date, spot)) {
        ADD_FAILURE() << "the day " << date.FormatISODate() << " is not shown in " << NameOf(calendar);
        return false;
    }
    const size_t mark = Commands().Mark();
    return WaitPointClickable(calendar, spot) && ClickPoint(spot, 1, false) &&
           WaitCommand(mark, wxEVT_CALENDAR_SEL_CHANGED, wxID_ANY, calendar, "the click on the day");
}

bool DoubleClickCalendarDay(wxCalendarCtrlBase* calendar, const wxDateTime& date)
{
    if (!calendar || !WaitClickable(calendar))
        return false;
    wxPoint spot;
    if (!DayOnScreen(calendar, date, spot)) {
        ADD_FAILURE() << "the day " << date.FormatISODate() << " is not shown in " << NameOf(calendar);
        return false;
    }
    const size_t mark = Commands().Mark();
    return WaitPointClickable(calendar, spot) && ClickPoint(spot, 1, true) &&
           WaitCommand(mark, wxEVT_CALENDAR_DOUBLECLICKED, wxID_ANY, calendar, "the double click on the day");
}
