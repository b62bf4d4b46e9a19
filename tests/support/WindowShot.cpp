// Screenshots for the window tests: each window's own picture, read as `xwd -id` reads it.
#include "support/WindowShot.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>

#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <wx/app.h>
#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>
#include <wx/stattext.h>
#include <wx/eventfilter.h>
#include <wx/filename.h>
#include <wx/toplevel.h>
#include <wx/utils.h>
#include <wx/window.h>

#include "support/WaitFor.h"
#include "support/xwd_picture.h"

namespace {

// Counts the paints of the windows inside one top-level window while it lives.
class PaintCounter : public wxEventFilter {
public:
    explicit PaintCounter(wxWindow* top) : top_(top) { wxEvtHandler::AddFilter(this); }
    ~PaintCounter() override { wxEvtHandler::RemoveFilter(this); }
    int FilterEvent(wxEvent& event) override
    {
        if (event.GetEventType() == wxEVT_PAINT)
            if (auto* window = dynamic_cast<wxWindow*>(event.GetEventObject());
                window && wxGetTopLevelParent(window) == top_)
                ++paints;
        return Event_Skip;
    }
    int paints = 0;

private:
    wxWindow* top_;
};

// Waits as WaitPainted says; returns why the window did not get there, or the empty text.
wxString WaitPaintedOrWhy(wxWindow* window)
{
    wxWindow* top = wxGetTopLevelParent(window);
    if (top == nullptr)
        return "it has no top-level window";
    PaintCounter counter(top);
    window->Raise();
    window->Refresh();
    // Shown, painted since the refresh, and at rest: the same place and size over a pass of the loop
    // that found nothing more to do (a size event still on its way repaints and moves it).
    wxRect last;
    const bool ready = WaitFor([&] {
        if (!window->IsShownOnScreen() || counter.paints == 0)
            return false;
        const wxRect rect = window->GetScreenRect();
        const bool still = rect == last && !wxTheApp->Pending() && !wxTheApp->HasPendingEvents();
        last = rect;
        return still && rect.width > 0 && rect.height > 0;
    });
    if (ready)
        return wxString();
    if (!window->IsShownOnScreen())
        return "it was never shown on screen";
    if (counter.paints == 0)
        return "it was never painted";
    const wxRect rect = window->GetScreenRect();
    if (rect.width <= 0 || rect.height <= 0)
        return wxString::Format("it has no size (%dx%d)", rect.width, rect.height);
    return "it never came to rest";
}

// The window's part of its top-level window's own picture, as `xwd -id` reads that window: a
// picture made across two visuals reads a window lying under another black, which a capture of the
// screen would not show. False, with why, when it could not be read.
bool ReadOwnPicture(wxWindow* window, RgbPicture& picture, std::string& why)
{
    wxWindow* top = wxGetTopLevelParent(window);
    GdkWindow* native = top ? gtk_widget_get_window(static_cast<GtkWidget*>(top->GetHandle())) : nullptr;
    if (native == nullptr || !GDK_IS_X11_WINDOW(native)) {
        why = "it has no X window";
        return false;
    }
    // What was drawn went out on this connection; the server has done it once it answers.
    gdk_display_sync(gdk_display_get_default());
    RgbPicture whole;
    if (!DumpWindowPicture(GDK_WINDOW_XID(native), whole, why))
        return false;
    if (window == top) {
        picture = std::move(whole);
    } else {
        int originX = 0, originY = 0;
        gdk_window_get_origin(native, &originX, &originY);
        const wxRect rect = window->GetScreenRect();
        picture = whole.Part(rect.x - originX, rect.y - originY, rect.width, rect.height);
    }
    if (picture.width <= 0 || picture.height <= 0) {
        why = "it lies outside its window's picture";
        return false;
    }
    return true;
}

// Waits until the window's own picture holds more than one colour; the last picture read, or why none was.
bool WaitDrawn(wxWindow* window, RgbPicture& picture, std::string& why)
{
    bool read = false;
    WaitFor([&] {
        read = ReadOwnPicture(window, picture, why);
        return read && !picture.OneColour();
    });
    return read;
}

// The window as a failure names it: the shot's name, its class, and its title or label.
wxString Describe(wxWindow* window, const wxString& name)
{
    wxString text = name + " (" + window->GetClassInfo()->GetClassName();
    const auto* top = dynamic_cast<wxTopLevelWindow*>(window);
    const wxString title = top ? top->GetTitle() : window->GetLabel();
    if (!title.empty())
        text += " '" + title + "'";
    return text + ")";
}

} // namespace

bool WaitPainted(wxWindow* window)
{
    if (!WaitPaintedOrWhy(window).empty())
        return false;
    RgbPicture picture;
    std::string why;
    return WaitDrawn(window, picture, why) && !picture.OneColour();
}

wxString SaveWindowPng(wxWindow* window, const wxString& name)
{
    if (window == nullptr) {
        ADD_FAILURE() << "No screenshot " << name << ": there is no window";
        return wxString();
    }
    if (const wxString why = WaitPaintedOrWhy(window); !why.empty()) {
        ADD_FAILURE() << "No screenshot of " << Describe(window, name) << ": " << why;
        return wxString();
    }
    RgbPicture picture;
    std::string why;
    if (!WaitDrawn(window, picture, why)) {
        ADD_FAILURE() << "No screenshot of " << Describe(window, name) << ": " << why;
        return wxString();
    }
    wxFileName path(RAVELUND_TEST_OUTPUT_DIR, name + ".png");
    wxFileName::Mkdir(path.GetPath(), wxS_DIR_DEFAULT, wxPATH_MKDIR_FULL);
    GdkPixbuf* pixbuf = gdk_pixbuf_new_from_data(picture.rgb.data(), GDK_COLORSPACE_RGB, FALSE, 8, picture.width,
                                                 picture.height, picture.width * 3, nullptr, nullptr);
    const bool saved = pixbuf && gdk_pixbuf_save(pixbuf, path.GetFullPath().utf8_str(), "png", nullptr, nullptr);
    if (pixbuf)
        g_object_unref(pixbuf);
    if (!saved) {
        ADD_FAILURE() << "No screenshot of " << Describe(window, name) << ": " << path.GetFullPath()
                      << " could not be written";
        return wxString();
    }
    if (picture.OneColour()) {
        ADD_FAILURE() << "The screenshot of " << Describe(window, name)
                      << " is all one colour: nothing was drawn in its own picture (" << path.GetFullPath() << ")";
        return wxString();
    }
    return path.GetFullPath();
}

namespace {

// The number of rows between the first and the last that hold a pixel far from the background (the
// picture's most frequent colour): the height of the text's ink.
int InkRows(const unsigned char* rgb, int width, int height)
{
    std::map<std::array<unsigned char, 3>, int> counts;
    for (int i = 0; i < width * height; ++i)
        ++counts[{rgb[3 * i], rgb[3 * i + 1], rgb[3 * i + 2]}];
    std::array<unsigned char, 3> background{};
    int most = 0;
    for (const auto& [colour, count] : counts)
        if (count > most) {
            most = count;
            background = colour;
        }
    int first = -1, last = -1;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const unsigned char* pixel = rgb + 3 * (y * width + x);
            int far = 0;
            for (int c = 0; c < 3; ++c)
                far = std::max(far, std::abs(int(pixel[c]) - int(background[c])));
            if (far > 96) {
                if (first < 0)
                    first = y;
                last = y;
                break;
            }
        }
    return first < 0 ? 0 : last - first + 1;
}

bool HoldsAccentedCapital(const wxString& text)
{
    for (const wxUniChar c : text)
        if (wxString(L"ÀÂÄÇÉÈÊËÎÏÔÖÙÛÜŸ").Find(c) != wxNOT_FOUND)
            return true;
    return false;
}

} // namespace

AccentedLabels AccentedLabelsCut(wxWindow* window)
{
    AccentedLabels labels;
    std::function<void(wxWindow*)> walk = [&](wxWindow* parent) {
        for (wxWindow* child : parent->GetChildren()) {
            if (child->IsTopLevel() || !child->IsShownOnScreen())
                continue;
            walk(child);
            auto* label = dynamic_cast<wxStaticText*>(child);
            if (label == nullptr || !HoldsAccentedCapital(label->GetLabel()))
                continue;
            const wxString text = label->GetLabel();
            labels.read.push_back(text);
            RgbPicture shown;
            std::string why;
            if (!WaitPaintedOrWhy(label).empty() || !WaitDrawn(label, shown, why)) {
                labels.cut.push_back("'" + text + "': its picture could not be read " + why);
                continue;
            }
            // The same text drawn in the same font with room all round.
            const wxSize extent = label->GetTextExtent(text);
            const int lines = static_cast<int>(wxSplit(text, '\n', '\0').size());
            wxBitmap room(extent.x + 40, extent.y * lines + 40, 24);
            {
                wxMemoryDC dc(room);
                dc.SetBackground(*wxWHITE_BRUSH);
                dc.Clear();
                dc.SetFont(label->GetFont());
                dc.SetTextForeground(*wxBLACK);
                dc.DrawText(text, 20, 20);
            }
            const wxImage whole = room.ConvertToImage();
            const int needed = InkRows(whole.GetData(), whole.GetWidth(), whole.GetHeight());
            const int rows = InkRows(shown.rgb.data(), shown.width, shown.height);
            // A row apart is the toolkit's rounding; an accent is several.
            if (rows + 1 < needed)
                labels.cut.push_back(wxString::Format("'%s': %d rows of ink drawn whole, %d shown", text, needed, rows));
        }
    };
    walk(window);
    return labels;
}
