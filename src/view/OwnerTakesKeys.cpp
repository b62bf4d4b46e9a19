// The keys of a dialog that closes go to the window it was opened from.
#include "view/OwnerTakesKeys.h"

#include <algorithm>
#include <deque>
#include <vector>

#include <gdk/gdk.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <X11/Xlib.h>
#include <X11/extensions/XI2.h>
#include <X11/extensions/XInput2.h>

namespace {

// A closed window's X window (the top level or one inside it) and the top level that took its keys.
struct KeysHandedOver {
    Window from;
    Window to;
};

// The last closings: keys typed on reach a closed dialog only while the program was closing it.
std::deque<KeysHandedOver> handedOver;
constexpr size_t kHandOversKept = 32;

void RememberHandOver(Window from, Window to)
{
    handedOver.erase(std::remove_if(handedOver.begin(), handedOver.end(),
                                    [from](const KeysHandedOver& known) { return known.from == from; }),
                     handedOver.end());
    handedOver.push_back({from, to});
    if (handedOver.size() > kHandOversKept)
        handedOver.pop_front();
}

bool ShowsOnScreen(GdkDisplay* display, Window window)
{
    GdkWindow* known = gdk_x11_window_lookup_for_display(display, window);
    return known != nullptr && !gdk_window_is_destroyed(known) && gdk_window_is_viewable(known);
}

// The window that takes keys sent to `window`, through dialogs closed one over another; None when
// `window` still shows (or is no closed dialog's).
Window KeysReceiver(GdkDisplay* display, Window window)
{
    Window receiver = window;
    for (size_t hops = 0; hops <= handedOver.size() && !ShowsOnScreen(display, receiver); ++hops) {
        const auto known = std::find_if(handedOver.begin(), handedOver.end(),
                                        [receiver](const KeysHandedOver& entry) { return entry.from == receiver; });
        if (known == handedOver.end())
            return None;
        receiver = known->to;
    }
    return receiver != window && ShowsOnScreen(display, receiver) ? receiver : None;
}

int InputExtensionOpcode(Display* display)
{
    static int opcode = -1;
    if (opcode == -1) {
        int event = 0;
        int error = 0;
        if (!XQueryExtension(display, "XInputExtension", &opcode, &event, &error))
            opcode = 0;
    }
    return opcode;
}

// Before GDK reads the event: a key sent to a closed dialog is readdressed to the window below.
GdkFilterReturn ReaddressTypedOn(GdkXEvent* native, GdkEvent*, gpointer)
{
    if (handedOver.empty())
        return GDK_FILTER_CONTINUE;
    auto* event = static_cast<XEvent*>(native);
    GdkDisplay* display = gdk_x11_lookup_xdisplay(event->xany.display);
    if (display == nullptr)
        return GDK_FILTER_CONTINUE;
    Window* addressee = nullptr;
    Window* inside = nullptr;
    if (event->type == KeyPress || event->type == KeyRelease) {
        addressee = &event->xkey.window;
        inside = &event->xkey.subwindow;
    } else if (event->type == GenericEvent && event->xcookie.data != nullptr &&
               event->xcookie.extension == InputExtensionOpcode(event->xany.display) &&
               (event->xcookie.evtype == XI_KeyPress || event->xcookie.evtype == XI_KeyRelease)) {
        auto* key = static_cast<XIDeviceEvent*>(event->xcookie.data);
        addressee = &key->event;
        inside = &key->child;
    }
    if (addressee == nullptr)
        return GDK_FILTER_CONTINUE;
    const Window receiver = KeysReceiver(display, *addressee);
    if (receiver != None) {
        *addressee = receiver;
        *inside = None;
    }
    return GDK_FILTER_CONTINUE;
}

void GiveKeysToOwner(GtkWindow* window)
{
    GtkWindow* owner = gtk_window_get_transient_for(window);
    if (owner == nullptr || gtk_window_get_window_type(window) != GTK_WINDOW_TOPLEVEL ||
        !gtk_widget_get_mapped(GTK_WIDGET(owner)))
        return;
    GdkWindow* closing = gtk_widget_get_window(GTK_WIDGET(window));
    GdkWindow* below = gtk_widget_get_window(GTK_WIDGET(owner));
    if (closing == nullptr || below == nullptr || !GDK_IS_X11_WINDOW(closing) || !GDK_IS_X11_WINDOW(below) ||
        !gdk_window_is_viewable(below))
        return;
    GdkDisplay* display = gdk_window_get_display(below);
    Display* xdisplay = GDK_DISPLAY_XDISPLAY(display);
    const Window to = GDK_WINDOW_XID(below);
    const Window from = GDK_WINDOW_XID(closing);
    gdk_x11_display_error_trap_push(display);
    // GDK gives the keys to a window inside the top level (its focus window). Whether the dialog
    // holds them is asked of the server: GTK only knows it once it has read the focus events.
    std::vector<Window> closingWindows{from};
    Window root = None;
    Window parent = None;
    Window* children = nullptr;
    unsigned int count = 0;
    if (XQueryTree(xdisplay, from, &root, &parent, &children, &count) != 0 && children != nullptr) {
        closingWindows.insert(closingWindows.end(), children, children + count);
        XFree(children);
    }
    Window focus = None;
    int revertTo = 0;
    XGetInputFocus(xdisplay, &focus, &revertTo);
    if (std::find(closingWindows.begin(), closingWindows.end(), focus) != closingWindows.end()) {
        // The keys stay with the window manager's choice: setting the focus here took it from a
        // window the program opens as this one closes. Keys already sent to the dialog follow.
        for (const Window closed : closingWindows)
            RememberHandOver(closed, to);
    }
    gdk_x11_display_error_trap_pop_ignored(display);
}

void UnmapHandingKeysOver(GtkWidget* widget)
{
    GiveKeysToOwner(GTK_WINDOW(widget));
    g_signal_chain_from_overridden_handler(widget);
}

} // namespace

void HandKeysToOwnerOnClose()
{
    static bool installed = false;
    if (installed)
        return;
    installed = true;
    // Every top-level window's unmapping comes through here, whatever closes it (EndModal, a
    // toolkit dialog's response, a destroyed window): ours runs first, then GTK's.
    g_signal_override_class_handler("unmap", GTK_TYPE_WINDOW, G_CALLBACK(UnmapHandingKeysOver));
    gdk_window_add_filter(nullptr, ReaddressTypedOn, nullptr);
}
