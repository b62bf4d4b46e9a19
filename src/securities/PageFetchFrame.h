// A hidden frame that loads pages one after the other in a browser view and reads their text.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include <wx/arrstr.h>
#include <wx/event.h>
#include <wx/frame.h>
#include <wx/timer.h>

#include "securities/fetch_sequence.h"
#include "view/WebFetchEvent.h"

class wxWebViewEvent;

// Where pages come from: the browser view, or a stand-in in tests. The source calls back the
// frame's OnPageLoaded, LoadFailed and PageText.
class PageSource {
public:
    virtual ~PageSource() = default;
    virtual void Load(const wxString& url) = 0;
    // Asks for the current page's rendered text; answered through PageText with the same token.
    virtual void RequestText(long token) = 0;
};

class PageFetchFrame : public wxFrame {
public:
    PageFetchFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxSize& size);
    ~PageFetchFrame() override;

    // Stops for good: no timer runs and no result reaches the owner any more; the frame goes.
    void Cancel();
    bool IsCancelled() const { return cancelled_; }

    // The source's answers.
    void OnPageLoaded(const wxString& url);
    void LoadFailed(const wxString& url);
    void PageText(long token, const wxString& text);

    // Tests replace the browser view with a source of their own; returns the previous factory.
    using SourceFactory = std::function<std::unique_ptr<PageSource>(PageFetchFrame& frame, const wxString& firstUrl)>;
    static SourceFactory SetSourceFactory(SourceFactory factory);
    // How many text requests the browser has not answered yet, those of frames already gone
    // included (an answer may come long after its frame).
    static int TextRequestsUnanswered();
    // Only these addresses may be visited (the configured sites).
    bool IsAllowedUrl(const wxString& url) const;

protected:
    // Begins with the current item of the sequence (after the subclass made it).
    void Begin();

    virtual wxString CurrentUrl() const = 0;
    virtual PageStep TextRead(const wxString& text) = 0;
    virtual PageStep GiveUpItem() = 0;
    // The current item's page could not be loaded at all.
    virtual PageStep ItemNotLoaded() = 0;
    // Moves past items that need no page; Finished when nothing is left to load.
    virtual PageStep SkipWithoutPage() = 0;
    // Whether an item is given up after the item limit (normal mode) or read until cancelled.
    virtual bool ItemHasLimit() const = 0;
    // An item without a limit whose page loaded and was read a while without its marker: by
    // default given up as at the limit.
    virtual PageStep ItemNotOnPage() { return GiveUpItem(); }
    virtual void FillResults(WebFetchEvent& event) const = 0;
    virtual wxEventType ResultType() const = 0;

    // Only the configured sites may be visited: each fetch names the ones it reads.
    void AllowSites(const QuoteSites& sites);

private:
    // The text is read again this often while its marker is missing.
    static constexpr int kRereadMs = 250;
    // An item without a limit is read this long after its page loaded: a page that answered
    // without the marker is told as such, not as a site that never answered.
    static constexpr int kReadAfterLoadMs = 5000;

    wxArrayString allowedSites_;

    void LoadCurrent();
    void AfterStep(PageStep step);
    void Finish();
    void OnReread(wxTimerEvent& event);
    void OnItemLimit(wxTimerEvent& event);

    std::unique_ptr<PageSource> source_;
    wxTimer reread_;
    wxTimer itemLimit_;
    wxString requested_;
    long token_ = 0;
    bool failed_ = false;
    bool loaded_ = false;
    bool readingLoaded_ = false; // the item limit runs from the page's load, for an item without one
    bool finished_ = false;
    bool cancelled_ = false;
};
