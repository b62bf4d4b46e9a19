// The keys' rules for lists and calendars, held once for every window by an event filter.
#include "view/KeyboardChoices.h"

#include <wx/accel.h>
#include <wx/calctrl.h>
#include <wx/eventfilter.h>
#include <wx/generic/calctrlg.h>
#include <wx/listbox.h>
#include <wx/listctrl.h>
#include <wx/toplevel.h>

#include <gtk/gtk.h>

namespace {

// A GTK list of single choice that takes the keyboard with no cursor (by Tab, a click or the
// program, shown or not) puts one on its selected row, or on its first row, which it then selects: a
// choice. Placed first, while the list takes no selection, the cursor is where GTK looks and nothing
// new is selected; with nothing selected, GTK's Down then selects the cursor's row, the first. A list
// of several choices places its cursor without selecting.
gboolean PlaceCursorWithoutChoice(GSignalInvocationHint*, guint count, const GValue* values, gpointer)
{
    if (count == 0 || !G_VALUE_HOLDS_OBJECT(&values[0]))
        return TRUE;
    auto* widget = static_cast<GObject*>(g_value_get_object(&values[0]));
    if (!GTK_IS_TREE_VIEW(widget))
        return TRUE;
    GtkTreeView* view = GTK_TREE_VIEW(widget);
    GtkTreeSelection* selection = gtk_tree_view_get_selection(view);
    const GtkSelectionMode mode = gtk_tree_selection_get_mode(selection);
    GtkTreeModel* model = gtk_tree_view_get_model(view);
    GtkTreeIter row;
    if (mode == GTK_SELECTION_MULTIPLE || mode == GTK_SELECTION_NONE || model == nullptr ||
        !gtk_tree_model_get_iter_first(model, &row))
        return TRUE;
    GtkTreePath* cursor = nullptr;
    gtk_tree_view_get_cursor(view, &cursor, nullptr);
    if (cursor != nullptr) {
        gtk_tree_path_free(cursor);
        return TRUE;
    }
    const bool chosen = gtk_tree_selection_get_selected(selection, nullptr, &row);
    GtkTreePath* place = chosen ? gtk_tree_model_get_path(model, &row) : gtk_tree_path_new_first();
    // The chosen row is let go and taken again: its owner sees the same choice, no new one.
    gtk_tree_selection_set_mode(selection, GTK_SELECTION_NONE);
    gtk_tree_view_set_cursor(view, place, nullptr, FALSE);
    gtk_tree_selection_set_mode(selection, mode);
    if (chosen)
        gtk_tree_selection_select_path(selection, place);
    gtk_tree_path_free(place);
    return TRUE;
}

// An arrow in a list box moves from the lit row: GTK moves from its cursor, which the program's own
// choice of a row leaves where it was.
void BringCursorToChoice(wxListBox* list)
{
    GtkTreeView* view = list->m_treeview;
    const int selected = list->HasMultipleSelection() ? wxNOT_FOUND : list->GetSelection();
    if (view == nullptr || selected == wxNOT_FOUND)
        return;
    GtkTreePath* cursor = nullptr;
    gtk_tree_view_get_cursor(view, &cursor, nullptr);
    const bool onChoice = cursor != nullptr && gtk_tree_path_get_depth(cursor) > 0 &&
                          gtk_tree_path_get_indices(cursor)[0] == selected;
    if (cursor != nullptr)
        gtk_tree_path_free(cursor);
    if (onChoice)
        return;
    list->GTKDisableEvents();
    GtkTreePath* path = gtk_tree_path_new_from_indices(selected, -1);
    gtk_tree_view_set_cursor(view, path, nullptr, FALSE);
    gtk_tree_path_free(path);
    list->GTKEnableEvents();
}

// The list control whose rows take the keys: the keys go to its inner window.
wxListCtrl* ListControlOf(wxObject* object)
{
    auto* window = dynamic_cast<wxWindow*>(object);
    if (window == nullptr)
        return nullptr;
    if (auto* list = dynamic_cast<wxListCtrl*>(window))
        return list;
    return dynamic_cast<wxListCtrl*>(window->GetParent());
}

// Home in a list box where nothing is chosen: the first row is chosen (GTK, its cursor already
// there, would not move).
bool ChooseFirstRow(wxListBox* list)
{
    GtkTreeView* view = list->m_treeview;
    if (view == nullptr || list->HasMultipleSelection() || list->GetCount() == 0 ||
        list->GetSelection() != wxNOT_FOUND)
        return false;
    GtkTreePath* first = gtk_tree_path_new_first();
    gtk_tree_view_set_cursor(view, first, nullptr, FALSE);
    gtk_tree_path_free(first);
    return true;
}

// Down, Up or Home in a list control where no row is chosen: the first row is chosen (a list just
// entered stands on it, unlit, and the toolkit would move past it first). A cursor shown further
// down (the row of an action whose choice was let go) is where the arrows move from, as the eye
// does: the toolkit moves from it.
bool ChooseStandingRow(wxListCtrl* list, bool first)
{
    if (list->GetItemCount() == 0 || list->GetSelectedItemCount() > 0)
        return false;
    const long standing = list->GetNextItem(-1, wxLIST_NEXT_ALL, wxLIST_STATE_FOCUSED);
    if (!first && standing > 0 && standing < list->GetItemCount())
        return false;
    const long row = 0;
    list->SetItemState(row, wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED,
                       wxLIST_STATE_SELECTED | wxLIST_STATE_FOCUSED);
    list->EnsureVisible(row);
    return true;
}

// Space on a calendar: the lit day is picked, with the events a click on it sends.
void PickLitDay(wxGenericCalendarCtrl* calendar)
{
    for (const wxEventType type : {wxEVT_CALENDAR_SEL_CHANGED, wxEVT_CALENDAR_DAY_CHANGED}) {
        wxCalendarEvent picked(calendar, calendar->GetDate(), type);
        calendar->HandleWindowEvent(picked);
    }
}

// What the window's accelerator table binds to the key, as the toolkit runs it from a control: a
// menu command, else a button's. A frame that closes on Escape does so through its table.
void RunAccelerator(wxWindow* top, const wxKeyEvent& key)
{
    const wxAcceleratorTable* table = top->GetAcceleratorTable();
    if (table == nullptr || !table->IsOk())
        return;
    const int command = table->GetCommand(key);
    if (command == -1)
        return;
    wxCommandEvent menu(wxEVT_MENU, command);
    menu.SetEventObject(top);
    if (top->HandleWindowEvent(menu))
        return;
    wxCommandEvent button(wxEVT_BUTTON, command);
    button.SetEventObject(top);
    top->HandleWindowEvent(button);
}

// Escape pressed in a top-level window where no control holds the keys reaches the window's key
// hook as from any of its controls (a dialog cancels), then its accelerator (a report closes). GTK lets go of the keys when the control
// holding them is turned off or hidden, and then gives Escape to nobody, while Tab and Return still
// work; a menu or list left open takes its own Escape first, as it holds the grab.
gboolean EscapeWithoutHolder(GSignalInvocationHint*, guint count, const GValue* values, gpointer)
{
    if (count < 2 || !G_VALUE_HOLDS_OBJECT(&values[0]))
        return TRUE;
    auto* window = static_cast<GObject*>(g_value_get_object(&values[0]));
    if (!GTK_IS_WINDOW(window) || gtk_window_get_focus(GTK_WINDOW(window)) != nullptr)
        return TRUE;
    const auto* key = static_cast<const GdkEventKey*>(g_value_get_boxed(&values[1]));
    if (key == nullptr || key->type != GDK_KEY_PRESS || key->keyval != GDK_KEY_Escape)
        return TRUE;
    for (wxWindow* top : wxTopLevelWindows) {
        if (static_cast<GObject*>(static_cast<void*>(top->GetHandle())) != window)
            continue;
        if (top->IsBeingDeleted() || !top->IsEnabled())
            break;
        wxKeyEvent hook(wxEVT_CHAR_HOOK);
        hook.m_keyCode = WXK_ESCAPE;
        hook.SetShiftDown((key->state & GDK_SHIFT_MASK) != 0);
        hook.SetControlDown((key->state & GDK_CONTROL_MASK) != 0);
        hook.SetAltDown((key->state & GDK_MOD1_MASK) != 0);
        hook.SetMetaDown((key->state & GDK_META_MASK) != 0);
        hook.SetEventObject(top);
        hook.SetId(top->GetId());
        if (!top->HandleWindowEvent(hook))
            RunAccelerator(top, hook);
        break;
    }
    return TRUE;
}

class KeyboardChoices : public wxEventFilter {
public:
    int FilterEvent(wxEvent& event) override
    {
        const wxEventType type = event.GetEventType();
        if (type != wxEVT_KEY_DOWN)
            return Event_Skip;
        const auto& key = static_cast<const wxKeyEvent&>(event);
        if (key.HasAnyModifiers())
            return Event_Skip;
        const int code = key.GetKeyCode();
        if (code == WXK_DOWN || code == WXK_UP || code == WXK_NUMPAD_DOWN || code == WXK_NUMPAD_UP) {
            if (auto* list = dynamic_cast<wxListBox*>(event.GetEventObject()))
                BringCursorToChoice(list);
            else if (wxListCtrl* rows = ListControlOf(event.GetEventObject()); rows && ChooseStandingRow(rows, false))
                return Event_Processed;
            return Event_Skip;
        }
        if (code == WXK_HOME || code == WXK_NUMPAD_HOME) {
            if (auto* list = dynamic_cast<wxListBox*>(event.GetEventObject()); list && ChooseFirstRow(list))
                return Event_Processed;
            if (wxListCtrl* rows = ListControlOf(event.GetEventObject()); rows && ChooseStandingRow(rows, true))
                return Event_Processed;
            return Event_Skip;
        }
        if (code == WXK_RETURN || code == WXK_NUMPAD_ENTER) {
            // On a calendar Return takes the lit day, as Space does.
            if (auto* calendar = dynamic_cast<wxGenericCalendarCtrl*>(event.GetEventObject())) {
                PickLitDay(calendar);
                return Event_Processed;
            }
            // GTK would choose the row under its cursor, which is not lit, and activate it.
            auto* list = dynamic_cast<wxListBox*>(event.GetEventObject());
            if (list && !list->HasMultipleSelection() && list->GetSelection() == wxNOT_FOUND)
                return Event_Processed;
            return Event_Skip;
        }
        if (code == WXK_SPACE || code == WXK_NUMPAD_SPACE) {
            if (auto* calendar = dynamic_cast<wxGenericCalendarCtrl*>(event.GetEventObject())) {
                PickLitDay(calendar);
                return Event_Processed;
            }
        }
        return Event_Skip;
    }
};

} // namespace

void UseKeyboardChoices()
{
    static KeyboardChoices* filter = nullptr;
    if (filter != nullptr)
        return;
    filter = new KeyboardChoices;
    wxEvtHandler::AddFilter(filter);
    // Before GTK's own handler of the focus coming in, which would choose the first row.
    g_signal_add_emission_hook(g_signal_lookup("grab-focus", GTK_TYPE_WIDGET), 0, PlaceCursorWithoutChoice, nullptr,
                               nullptr);
    g_signal_add_emission_hook(g_signal_lookup("key-press-event", GTK_TYPE_WIDGET), 0, EscapeWithoutHolder, nullptr,
                               nullptr);
}

namespace {

wxWindow* DeepestHolding(wxWindow* parent, GtkWidget* focus)
{
    for (wxWindow* child : parent->GetChildren()) {
        if (child->IsTopLevel())
            continue;
        GtkWidget* widget = static_cast<GtkWidget*>(child->GetHandle());
        if (widget != nullptr && (widget == focus || gtk_widget_is_ancestor(focus, widget))) {
            wxWindow* inner = DeepestHolding(child, focus);
            return inner != nullptr ? inner : child;
        }
    }
    return nullptr;
}

} // namespace

wxWindow* KeyboardHolderOf(wxWindow* top)
{
    if (top == nullptr || !GTK_IS_WINDOW(top->GetHandle()))
        return nullptr;
    GtkWidget* focus = gtk_window_get_focus(GTK_WINDOW(top->GetHandle()));
    return focus != nullptr ? DeepestHolding(top, focus) : nullptr;
}
