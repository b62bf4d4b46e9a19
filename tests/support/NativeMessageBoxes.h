// Native message boxes shown for real during a window test (not under the testing hook): each one is
// read once on screen, photographed when asked, and answered by a click on its button, as a person
// answers it.
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <vector>

#include <wx/event.h>
#include <wx/filename.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>

#include "support/WaitFor.h"

class NativeBoxes : public wxEvtHandler, public wxModalDialogHook {
public:
    // The box captioned offerCaption is answered with answer (a GTK response: GTK_RESPONSE_YES,
    // GTK_RESPONSE_NO...), any other with OK. When shotName is given, the offer is photographed once.
    explicit NativeBoxes(int answer, const wxString& offerCaption = "New version", const wxString& shotName = "")
        : answer_(answer), offerCaption_(offerCaption), shotName_(shotName)
    {
        Register();
        timer_.SetOwner(this);
        Bind(wxEVT_TIMER, &NativeBoxes::OnTimer, this);
    }
    ~NativeBoxes() override { Unregister(); }

    struct Seen {
        wxString caption;
        wxString message;
        wxString yesLabel;
        wxString noLabel;
    };
    std::vector<Seen> seen;
    wxString shot; // the photograph's path, once taken
    bool Showing() const { return shown_ != nullptr; }
    std::function<void()> beforeOfferAnswered; // runs once, when the offer is on screen, before its answer

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog)) {
            shown_ = box;
            clicks_ = 0;
            timer_.StartOnce(kLookEveryMs);
        }
        return wxID_NONE;
    }
    void Exit(wxDialog*) override { shown_ = nullptr; }

private:
    static constexpr int kLookEveryMs = 50;
    static constexpr int kClickAgainMs = 1000;

    // The box's button for that response, once laid out on screen: its middle, in screen points.
    static bool ButtonMiddle(GtkWidget* box, int response, wxPoint& middle)
    {
        GtkWidget* button = gtk_dialog_get_widget_for_response(GTK_DIALOG(box), response);
        if (!button || !gtk_widget_get_mapped(button) || !gtk_widget_get_window(button))
            return false;
        GtkAllocation area;
        gtk_widget_get_allocation(button, &area);
        if (area.width <= 1 || area.height <= 1)
            return false;
        gint x = 0, y = 0;
        gdk_window_get_origin(gtk_widget_get_window(button), &x, &y);
        middle = wxPoint(x + area.x + area.width / 2, y + area.y + area.height / 2);
        return true;
    }

    void OnTimer(wxTimerEvent&)
    {
        if (!shown_)
            return;
        GtkWidget* widget = static_cast<GtkWidget*>(shown_->GetHandle());
        const bool offer = shown_->GetTitle() == offerCaption_;
        wxPoint middle;
        if (!widget || !gtk_widget_get_visible(widget) || !ButtonMiddle(widget, offer ? answer_ : GTK_RESPONSE_OK, middle)) {
            timer_.StartOnce(kLookEveryMs);
            return;
        }
        if (clicks_++ == 0) {
            seen.push_back({shown_->GetTitle(), shown_->GetMessage(), shown_->GetYesLabel(), shown_->GetNoLabel()});
            if (offer && beforeOfferAnswered)
                beforeOfferAnswered();
            if (offer && !shotName_.empty() && shot.empty())
                shot = Photograph(widget, shotName_);
        }
        ClickAt(middle);
        // A click given while the box was still settling is given again, as a person would.
        if (shown_)
            timer_.StartOnce(kClickAgainMs);
    }

    static wxString Photograph(GtkWidget* widget, const wxString& name)
    {
        GdkRectangle frame;
        gdk_window_get_frame_extents(gtk_widget_get_window(widget), &frame);
        GdkPixbuf* pixbuf =
            gdk_pixbuf_get_from_window(gdk_get_default_root_window(), frame.x, frame.y, frame.width, frame.height);
        if (!pixbuf)
            return wxString();
        wxFileName path(RAVELUND_TEST_OUTPUT_DIR, name + ".png");
        const bool saved = gdk_pixbuf_save(pixbuf, path.GetFullPath().utf8_str(), "png", nullptr, nullptr);
        g_object_unref(pixbuf);
        return saved ? path.GetFullPath() : wxString();
    }

    int answer_;
    wxString offerCaption_;
    wxString shotName_;
    wxMessageDialog* shown_ = nullptr;
    int clicks_ = 0;
    wxTimer timer_;
};
