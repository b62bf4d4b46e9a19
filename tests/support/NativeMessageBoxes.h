// Native message boxes shown for real during a window test (not under the testing hook): each one is
// read once on screen, photographed when asked, and answered with the response of the button a person
// would press. The new-version offer, a dialog of the program's own, is answered by a real click or key.
#pragma once

#include <gtk/gtk.h>

#include <functional>
#include <vector>

#include <wx/event.h>
#include <wx/filename.h>
#include <wx/modalhook.h>
#include <wx/msgdlg.h>
#include <wx/timer.h>
#include <wx/uiaction.h>

#include "settings/NewVersionQuestion.h"
#include "support/ModalDriver.h"
#include "support/NewVersionParts.h"
#include "support/RealInput.h"
#include "support/WaitFor.h"

class NativeBoxes : public wxEvtHandler, public wxModalDialogHook {
public:
    // The box captioned offerCaption is answered with answer (a GTK response: GTK_RESPONSE_YES,
    // GTK_RESPONSE_NO...), any other with OK. The new-version offer takes a click on "Download" for
    // GTK_RESPONSE_YES, on "Not now" for GTK_RESPONSE_NO, Escape for any other. When shotName is given, the offer is photographed once.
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
        wxString whatIsNew; // the offer's scrolled text
    };
    std::vector<Seen> seen;
    wxString shot; // the photograph's path, once taken
    bool Showing() const { return shown_ != nullptr || offer_ != nullptr; }
    std::function<void()> beforeOfferAnswered; // runs once, when the offer is on screen, before its answer

protected:
    int Enter(wxDialog* dialog) override
    {
        if (auto* box = dynamic_cast<wxMessageDialog*>(dialog)) {
            shown_ = box;
            timer_.StartOnce(kFirstLookMs);
        } else if (auto* offer = dynamic_cast<NewVersionQuestion*>(dialog)) {
            offer_ = offer;
            timer_.StartOnce(kFirstLookMs);
        }
        return wxID_NONE;
    }
    void Exit(wxDialog*) override
    {
        shown_ = nullptr;
        offer_ = nullptr;
    }

private:
    static constexpr int kFirstLookMs = 400; // the box drawn, for its picture
    static constexpr int kLookEveryMs = 100;

    void OnTimer(wxTimerEvent&)
    {
        if (offer_) {
            AnswerOffer(*offer_);
            return;
        }
        if (!shown_)
            return;
        GtkWidget* widget = static_cast<GtkWidget*>(shown_->GetHandle());
        const bool offer = shown_->GetTitle() == offerCaption_;
        if (!widget || !gtk_widget_get_visible(widget)) {
            timer_.StartOnce(kLookEveryMs);
            return;
        }
        seen.push_back({shown_->GetTitle(), shown_->GetMessage(), shown_->GetYesLabel(), shown_->GetNoLabel(), wxString()});
        if (offer && beforeOfferAnswered)
            beforeOfferAnswered();
        if (offer && !shotName_.empty() && shot.empty())
            shot = Photograph(widget, shotName_);
        gtk_dialog_response(GTK_DIALOG(widget), offer ? answer_ : GTK_RESPONSE_OK);
    }

    void AnswerOffer(NewVersionQuestion& offer)
    {
        if (!WaitReadyForInput(offer))
            return;
        seen.push_back({offer.GetTitle(), offer.Question(), DownloadButton(offer)->GetLabel(),
                        NotNowButton(offer)->GetLabel(), WhatIsNewText(offer)->GetValue()});
        if (beforeOfferAnswered)
            beforeOfferAnswered();
        if (!shotName_.empty() && shot.empty())
            shot = Photograph(static_cast<GtkWidget*>(offer.GetHandle()), shotName_);
        if (answer_ == GTK_RESPONSE_YES)
            PressButton(DownloadButton(offer));
        else if (answer_ == GTK_RESPONSE_NO)
            PressButton(NotNowButton(offer));
        else
            wxUIActionSimulator().Char(WXK_ESCAPE); // its release comes once the offer has gone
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
    NewVersionQuestion* offer_ = nullptr;
    wxTimer timer_;
};
