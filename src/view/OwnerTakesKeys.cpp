// The keys of a dialog that closes go to the window it was opened from.
#include "view/OwnerTakesKeys.h"

#include <algorithm>
#include <map>
#include <deque>
#include <vector>

#include <gdk/gdk.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>
#include <X11/Xlib.h>
#include <X11/extensions/XI2.h>
#include <X11/extensions/XInput2.h>

#include <wx/window.h>

namespace {

// A closed window's X window (the top level or one inside it) and the top level that took its keys.
struct KeysHandedOver {
    Window from;
    Window to;
};

// The last closings: keys typed on reach a closed dialog only while the program was closing it.
std::deque<KeysHandedOver> handedOver;
constexpr size_t kHandOversKept = 64;
// A window manager's frame holds a few windows (title, buttons, borders); a bound all the same.
constexpr size_t kFrameWindowsRead = 32;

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
    if (receiver == window || !ShowsOnScreen(display, receiver))
        return None;
    // A modal dialog the program opened over that window since takes the keys it will hold.
    for (bool found = true; found && handedOver.size() > 0;) {
        found = false;
        GdkWindow* owner = gdk_x11_window_lookup_for_display(display, receiver);
        GList* tops = gtk_window_list_toplevels();
        for (GList* top = tops; top != nullptr && !found; top = top->next) {
            GtkWindow* opened = GTK_WINDOW(top->data);
            GtkWindow* below = gtk_window_get_transient_for(opened);
            GdkWindow* shown = gtk_widget_get_window(GTK_WIDGET(opened));
            if (below == nullptr || gtk_widget_get_window(GTK_WIDGET(below)) != owner || !gtk_window_get_modal(opened) ||
                shown == nullptr || !GDK_IS_X11_WINDOW(shown) || GDK_WINDOW_XID(shown) == window ||
                !ShowsOnScreen(display, GDK_WINDOW_XID(shown)))
                continue;
            receiver = GDK_WINDOW_XID(shown);
            found = true;
        }
        g_list_free(tops);
    }
    return receiver;
}

// Once one of the program's windows has the focus, keys sent to the window manager's frames are
// its own again.
void ForgetManagerWindows(GdkDisplay* display)
{
    handedOver.erase(std::remove_if(handedOver.begin(), handedOver.end(),
                                    [display](const KeysHandedOver& known) {
                                        return gdk_x11_window_lookup_for_display(display, known.from) == nullptr;
                                    }),
                     handedOver.end());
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
    if (event->type == GenericEvent && event->xcookie.data != nullptr &&
        event->xcookie.extension == InputExtensionOpcode(event->xany.display) && event->xcookie.evtype == XI_FocusIn) {
        ForgetManagerWindows(display);
        return GDK_FILTER_CONTINUE;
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
        // Unmapped, the dialog passes the focus to its parent, the window manager's frame, until the
        // manager hands it on: keys typed meanwhile go to that frame, which no one reads. The
        // program reads them there too, and they follow the others.
        // A key goes to the window under the pointer inside that frame (its title, a border), and
        // stops at the first that someone reads: each is read, not only the frame.
        unsigned char bits[XIMaskLen(XI_LASTEVENT)] = {};
        XISetMask(bits, XI_KeyPress);
        XISetMask(bits, XI_KeyRelease);
        XIEventMask mask{XIAllMasterDevices, static_cast<int>(sizeof bits), bits};
        if (parent != None && parent != root) {
            std::vector<Window> frame{parent};
            for (size_t next = 0; next < std::min(frame.size(), kFrameWindowsRead); ++next) {
                XISelectEvents(xdisplay, frame[next], &mask, 1);
                RememberHandOver(frame[next], to);
                Window* inside = nullptr;
                unsigned int insideCount = 0;
                Window ignoredRoot = None;
                Window ignoredParent = None;
                if (XQueryTree(xdisplay, frame[next], &ignoredRoot, &ignoredParent, &inside, &insideCount) == 0 ||
                    inside == nullptr)
                    continue;
                for (unsigned int i = 0; i < insideCount; ++i)
                    if (inside[i] != from)
                        frame.push_back(inside[i]);
                XFree(inside);
            }
        }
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

namespace {

// The key presses each dialog keeps until it holds the focus, in their order.
std::map<const wxWindow*, std::vector<GdkEvent*>>& KeptKeys()
{
    static std::map<const wxWindow*, std::vector<GdkEvent*>> kept;
    return kept;
}

} // namespace

bool KeepKeyUntilActive(wxWindow* dialog)
{
    GtkWidget* widget = dialog->GetHandle();
    const auto found = KeptKeys().find(dialog);
    if (widget == nullptr || !GTK_IS_WINDOW(widget) || !dialog->IsShown() ||
        (gtk_window_is_active(GTK_WINDOW(widget)) && found == KeptKeys().end()))
        return false;
    GdkEvent* key = gtk_get_current_event();
    if (key == nullptr)
        return false;
    if (key->type != GDK_KEY_PRESS) {
        gdk_event_free(key);
        return false;
    }
    if (found == KeptKeys().end())
        gtk_window_present_with_time(GTK_WINDOW(widget), gdk_event_get_time(key));
    KeptKeys()[dialog].push_back(key);
    return true;
}

bool HoldsKeptKeys(const wxWindow* dialog)
{
    return KeptKeys().count(dialog) != 0;
}

void GiveKeptKeys(const wxWindow* dialog)
{
    const auto found = KeptKeys().find(dialog);
    if (found == KeptKeys().end())
        return;
    const std::vector<GdkEvent*> keys = std::move(found->second);
    KeptKeys().erase(found);
    for (GdkEvent* key : keys) {
        gtk_main_do_event(key);
        gdk_event_free(key);
    }
}

void DropKeptKeys(const wxWindow* dialog)
{
    const auto found = KeptKeys().find(dialog);
    if (found == KeptKeys().end())
        return;
    for (GdkEvent* key : found->second)
        gdk_event_free(key);
    KeptKeys().erase(found);
}
