// The controls of each shown window, published on its X window for the end-to-end tests.
#include "view/ControlsOnScreen.h"

#include <cstdlib>
#include <map>
#include <string>

#include <gdk/gdk.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <wx/app.h>
#include <wx/control.h>
#include <wx/frame.h>
#include <wx/menu.h>
#include <wx/toplevel.h>

namespace {

wxString OneLine(wxString text)
{
    text.Replace("\t", " ");
    text.Replace("\n", " ");
    return text;
}

// The words GTK draws in a widget: a button given a stock label draws the toolkit's own word for
// it, not the label wx was handed.
wxString DrawnText(GtkWidget* widget)
{
    if (GTK_IS_LABEL(widget))
        return wxString::FromUTF8(gtk_label_get_text(GTK_LABEL(widget)));
    if (!GTK_IS_CONTAINER(widget))
        return wxString();
    wxString drawn;
    GList* children = gtk_container_get_children(GTK_CONTAINER(widget));
    for (GList* child = children; child && drawn.empty(); child = child->next)
        drawn = DrawnText(GTK_WIDGET(child->data));
    g_list_free(children);
    return drawn;
}

void AddControls(wxWindow* parent, const wxPoint& origin, wxString& text)
{
    for (wxWindow* child : parent->GetChildren()) {
        if (child->IsTopLevel() || !child->IsShownOnScreen())
            continue;
        const wxRect rect = child->GetScreenRect();
        // A control without words of its own (a picture's button) reads as its tooltip.
        auto* control = dynamic_cast<wxControl*>(child);
        wxString label = control ? control->GetLabelText() : wxString();
        if (GtkWidget* widget = child->GetHandle(); widget && GTK_IS_BUTTON(widget)) {
            const wxString drawn = DrawnText(widget);
            if (!drawn.empty())
                label = drawn;
        }
        if (label.empty())
            label = child->GetToolTipText();
        text << "control\t" << child->GetClassInfo()->GetClassName() << "\t" << OneLine(label) << "\t"
             << OneLine(child->GetName()) << "\t"
             << rect.x - origin.x << "\t" << rect.y - origin.y << "\t" << rect.width << "\t" << rect.height << "\t"
             << (child->IsEnabled() ? 1 : 0) << "\t" << (child == wxWindow::FindFocus() ? 1 : 0) << "\n";
        AddControls(child, origin, text);
    }
}

void AddMenu(const wxMenu* menu, const wxString& path, wxString& text)
{
    for (const wxMenuItem* item : menu->GetMenuItems()) {
        const wxString label = OneLine(item->GetItemLabelText());
        const char* kind = item->IsSeparator() ? "separator" : item->IsSubMenu() ? "submenu" : "item";
        text << "menu\t" << path << "\t" << label << "\t" << (item->IsEnabled() ? 1 : 0) << "\t" << kind << "\n";
        if (item->IsSubMenu())
            AddMenu(item->GetSubMenu(), path + "/" + label, text);
    }
}

wxString Published(wxTopLevelWindow* window, const wxPoint& origin)
{
    wxString text;
    AddControls(window, origin, text);
    if (auto* frame = dynamic_cast<wxFrame*>(window))
        if (wxMenuBar* bar = frame->GetMenuBar())
            for (size_t i = 0; i < bar->GetMenuCount(); ++i) {
                const wxString label = OneLine(bar->GetMenuLabelText(i));
                text << "menubar\t" << label << "\t" << (bar->IsEnabledTop(i) ? 1 : 0) << "\n";
                AddMenu(bar->GetMenu(i), label, text);
            }
    return text;
}

class Publisher : public wxEvtHandler {
public:
    Publisher() { wxTheApp->Bind(wxEVT_IDLE, &Publisher::OnIdle, this); }

private:
    void OnIdle(wxIdleEvent& event)
    {
        event.Skip();
        for (wxWindow* window : wxTopLevelWindows) {
            auto* top = dynamic_cast<wxTopLevelWindow*>(window);
            if (!top || !top->IsShown())
                continue;
            GtkWidget* widget = top->GetHandle();
            GdkWindow* gdk = widget ? gtk_widget_get_window(widget) : nullptr;
            if (!gdk || !GDK_IS_X11_WINDOW(gdk))
                continue;
            int x = 0;
            int y = 0;
            gdk_window_get_origin(gdk, &x, &y);
            const std::string text = ("window\tprogram\n" + Published(top, wxPoint(x, y))).utf8_string();
            std::string& last = published_[gdk_x11_window_get_xid(gdk)];
            if (text == last)
                continue;
            last = text;
            gdk_property_change(gdk, gdk_atom_intern_static_string("_RAVELUND_CONTROLS"),
                                gdk_atom_intern_static_string("UTF8_STRING"), 8, GDK_PROP_MODE_REPLACE,
                                reinterpret_cast<const guchar*>(text.data()), static_cast<gint>(text.size()));
        }
    }

    // What each X window carries, so that an unchanged one is not written again (a new dialog made
    // where the last one was is a new X window).
    std::map<unsigned long, std::string> published_;
};

// A window the toolkit makes itself (a message box, a file chooser) has no controls of the
// program's to list: it says so as it is mapped, so that a reader can tell it from a window of the
// program not yet published. Its modal run turns no idle time.
gboolean MarkToolkitWindow(GSignalInvocationHint*, guint count, const GValue* values, gpointer)
{
    if (count == 0 || !G_VALUE_HOLDS_OBJECT(&values[0]))
        return TRUE;
    auto* widget = static_cast<GtkWidget*>(g_value_get_object(&values[0]));
    if (!GTK_IS_WINDOW(widget))
        return TRUE;
    for (wxWindow* window : wxTopLevelWindows)
        if (window->GetHandle() == widget)
            return TRUE;
    GdkWindow* gdk = gtk_widget_get_window(widget);
    if (gdk == nullptr || !GDK_IS_X11_WINDOW(gdk))
        return TRUE;
    static const char kMark[] = "window\ttoolkit\n";
    gdk_property_change(gdk, gdk_atom_intern_static_string("_RAVELUND_CONTROLS"),
                        gdk_atom_intern_static_string("UTF8_STRING"), 8, GDK_PROP_MODE_REPLACE,
                        reinterpret_cast<const guchar*>(kMark), static_cast<gint>(sizeof kMark - 1));
    return TRUE;
}

} // namespace

void PublishControlsOnScreen()
{
    static Publisher* publisher = nullptr;
    if (!publisher && std::getenv("RAVELUND_PUBLISH_CONTROLS") != nullptr) {
        publisher = new Publisher;
        g_signal_add_emission_hook(g_signal_lookup("map", GTK_TYPE_WIDGET), 0, MarkToolkitWindow, nullptr, nullptr);
    }
}
