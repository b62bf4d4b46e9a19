// A hidden frame that loads pages one after the other in a browser view and reads their text.
#include "securities/PageFetchFrame.h"

#include <dlfcn.h>

#include <algorithm>
#include <memory>
#include <type_traits>

#include <wx/sizer.h>
#include <wx/uri.h>
#include <wx/webview.h>

#include "securities/quote_pages.h"

namespace {

// WebKit may hand a URL back escaped or with a closing '/'.
wxString ComparableUrl(const wxString& url)
{
    wxString plain = wxURI::Unescape(url);
    while (plain.EndsWith("/"))
        plain.RemoveLast();
    return plain;
}

// The few browser-engine calls that keep a quote page from ever coming out of a cache, looked up
// in the engine the browser view already loaded. Without them (another engine) pages load plainly.
struct EngineCalls {
    void* (*defaultContext)() = nullptr;
    void* (*viewContext)(void*) = nullptr;
    void (*setCacheModel)(void*, int) = nullptr;
    void* (*newRequest)(const char*) = nullptr;
    void* (*requestHeaders)(void*) = nullptr;
    void (*appendHeader)(void*, const char*, const char*) = nullptr;
    void (*loadRequest)(void*, void*) = nullptr;
    void (*unref)(void*) = nullptr;
    // Scripts run through the engine, so that an answer arriving after the view went finds only
    // what this file owns (the toolkit's own call would reach the deleted view).
    void (*runScript)(void*, const char*, void*, void (*)(void*, void*, void*), void*) = nullptr;
    void* (*runScriptFinish)(void*, void*, void**) = nullptr;
    void* (*scriptValue)(void*) = nullptr;
    void (*scriptResultUnref)(void*) = nullptr;
    char* (*valueToString)(void*) = nullptr;
    void (*freeText)(void*) = nullptr;
    void (*freeError)(void*) = nullptr;
    unsigned long (*signalConnect)(void*, const char*, void (*)(), void*, void*, int) = nullptr;

    bool Complete() const
    {
        return viewContext && setCacheModel && newRequest && requestHeaders && appendHeader && loadRequest && unref &&
               runScript && runScriptFinish && scriptValue && scriptResultUnref && valueToString && freeText &&
               freeError && signalConnect;
    }

    static const EngineCalls& Get()
    {
        static const EngineCalls calls = [] {
            EngineCalls found;
            auto look = [](auto& call, const char* name) {
                call = reinterpret_cast<std::remove_reference_t<decltype(call)>>(dlsym(RTLD_DEFAULT, name));
            };
            look(found.defaultContext, "webkit_web_context_get_default");
            look(found.viewContext, "webkit_web_view_get_context");
            look(found.setCacheModel, "webkit_web_context_set_cache_model");
            look(found.newRequest, "webkit_uri_request_new");
            look(found.requestHeaders, "webkit_uri_request_get_http_headers");
            look(found.appendHeader, "soup_message_headers_append");
            look(found.loadRequest, "webkit_web_view_load_request");
            look(found.unref, "g_object_unref");
            look(found.runScript, "webkit_web_view_run_javascript");
            look(found.runScriptFinish, "webkit_web_view_run_javascript_finish");
            look(found.scriptValue, "webkit_javascript_result_get_js_value");
            look(found.scriptResultUnref, "webkit_javascript_result_unref");
            look(found.valueToString, "jsc_value_to_string");
            look(found.freeText, "g_free");
            look(found.freeError, "g_error_free");
            look(found.signalConnect, "g_signal_connect_data");
            return found;
        }();
        return calls;
    }
};

constexpr int kCacheModelDocumentViewer = 0; // the engine keeps no page, in memory or on disk

// What an engine script's answer may reach: the frame, until the page source goes.
struct SourceLink {
    PageFetchFrame* frame = nullptr;
};

int& ScriptCallsOut()
{
    static int calls = 0;
    return calls;
}

struct ScriptCall {
    ScriptCall(std::shared_ptr<SourceLink> callLink, long callToken) : link(std::move(callLink)), token(callToken)
    {
        ++ScriptCallsOut();
    }
    ~ScriptCall() { --ScriptCallsOut(); }
    ScriptCall(const ScriptCall&) = delete;
    ScriptCall& operator=(const ScriptCall&) = delete;

    std::shared_ptr<SourceLink> link;
    long token = 0;
};

// Called by the engine, possibly long after the view and its frame were deleted.
void OnScriptAnswered(void* view, void* result, void* data)
{
    std::unique_ptr<ScriptCall> call(static_cast<ScriptCall*>(data));
    const EngineCalls& engine = EngineCalls::Get();
    void* error = nullptr;
    wxString text;
    if (void* answer = engine.runScriptFinish(view, result, &error)) {
        if (char* value = engine.valueToString(engine.scriptValue(answer))) {
            text = wxString::FromUTF8(value);
            engine.freeText(value);
        }
        engine.scriptResultUnref(answer);
    }
    if (error)
        engine.freeError(error);
    if (call->link->frame)
        call->link->frame->PageText(call->token, text);
}

// The engine's "load-failed" handler that says the failure is handled: its own error page is not loaded.
int NoErrorPage(void* /*view*/, int /*loadEvent*/, const char* /*uri*/, void* /*error*/, void* /*data*/)
{
    return 1;
}

class WebViewPageSource : public PageSource {
public:
    WebViewPageSource(PageFetchFrame& frame, const wxString& firstUrl) : frame_(frame), firstUrl_(firstUrl)
    {
        const EngineCalls& engine = EngineCalls::Get();
        // A quote page from a cache is an old quote, and would be recorded under its old date: the
        // engine keeps no page, from before the first one. The first page is given at creation, so
        // that the first loaded event is that page's.
        if (engine.Complete() && engine.defaultContext)
            engine.setCacheModel(engine.defaultContext(), kCacheModelDocumentViewer);
        view_ = wxWebView::New(&frame, wxID_ANY, firstUrl, wxDefaultPosition, wxDefaultSize,
                               wxWebViewBackendDefault, 0, "wxWebView");
        if (!view_)
            return;
        native_ = engine.Complete() ? view_->GetNativeBackend() : nullptr;
        if (native_)
            engine.setCacheModel(engine.viewContext(native_), kCacheModelDocumentViewer);
        if (frame.GetSizer())
            frame.GetSizer()->Add(view_, 1, wxEXPAND);
        view_->Bind(wxEVT_WEBVIEW_LOADED, [this](wxWebViewEvent& event) { frame_.OnPageLoaded(event.GetURL()); });
        view_->Bind(wxEVT_WEBVIEW_ERROR, [this](wxWebViewEvent& event) { frame_.LoadFailed(event.GetURL()); });
        // After a failed load the engine shows an error page of its own, whose loading would stop
        // the next page asked for: the failure is told (above) and no such page is loaded.
        if (native_)
            engine.signalConnect(native_, "load-failed", reinterpret_cast<void (*)()>(&NoErrorPage), nullptr,
                                 nullptr, 0);
        view_->Bind(wxEVT_WEBVIEW_NAVIGATING, [this](wxWebViewEvent& event) {
            if (!frame_.IsAllowedUrl(event.GetURL()))
                event.Veto();
        });
        // A page asking for a new window gets none: the event is only told, never acted on.
        view_->Bind(wxEVT_WEBVIEW_NEWWINDOW, [](wxWebViewEvent& event) { event.Veto(); });
        view_->Bind(wxEVT_WEBVIEW_SCRIPT_RESULT, [this](wxWebViewEvent& event) {
            const long token = static_cast<long>(reinterpret_cast<intptr_t>(event.GetClientData()));
            frame_.PageText(token, event.IsError() ? wxString() : event.GetString());
        });
    }

    ~WebViewPageSource() override { link_->frame = nullptr; }

    bool IsOk() const { return view_ != nullptr; }

    void Load(const wxString& url) override
    {
        if (!view_)
            return;
        if (!native_) {
            view_->LoadURL(url);
            return;
        }
        // Every fetch reaches the server, whatever a cache between holds.
        const EngineCalls& engine = EngineCalls::Get();
        void* request = engine.newRequest(url.utf8_str());
        if (void* headers = engine.requestHeaders(request)) {
            engine.appendHeader(headers, "Cache-Control", "no-cache, no-store");
            engine.appendHeader(headers, "Pragma", "no-cache");
        }
        engine.loadRequest(native_, request);
        engine.unref(request);
    }

    void RequestText(long token) override
    {
        static const char* const kBodyText = "document.body ? document.body.innerText : ''";
        if (!view_)
            return;
        if (native_)
            EngineCalls::Get().runScript(native_, kBodyText, nullptr, OnScriptAnswered,
                                         new ScriptCall{link_, token});
        else
            view_->RunScriptAsync(kBodyText, reinterpret_cast<void*>(static_cast<intptr_t>(token)));
    }

private:
    PageFetchFrame& frame_;
    wxString firstUrl_;
    wxWebView* view_ = nullptr;
    void* native_ = nullptr; // the engine's own view, when its calls were found
    std::shared_ptr<SourceLink> link_ = std::make_shared<SourceLink>(SourceLink{&frame_});
};

PageFetchFrame::SourceFactory& Factory()
{
    static PageFetchFrame::SourceFactory factory;
    return factory;
}

} // namespace

int PageFetchFrame::TextRequestsUnanswered()
{
    return ScriptCallsOut();
}

PageFetchFrame::SourceFactory PageFetchFrame::SetSourceFactory(SourceFactory factory)
{
    SourceFactory previous = Factory();
    Factory() = std::move(factory);
    return previous;
}

PageFetchFrame::PageFetchFrame(wxWindow* parent, wxWindowID id, const wxString& title, const wxSize& size)
    : wxFrame(parent, id, title, wxDefaultPosition, size, wxDEFAULT_FRAME_STYLE, "frame")
{
    SetSizer(new wxBoxSizer(wxHORIZONTAL));
    Centre();
    // The timers are their own owners: their events reach the handlers bound on them.
    reread_.Bind(wxEVT_TIMER, &PageFetchFrame::OnReread, this);
    itemLimit_.Bind(wxEVT_TIMER, &PageFetchFrame::OnItemLimit, this);
    AllowSites(CurrentQuoteSites());
}

void PageFetchFrame::AllowSites(const QuoteSites& sites)
{
    allowedSites_.clear();
    for (const QuoteSite* site : {&sites.euronext, &sites.general})
        if (!site->address.empty())
            allowedSites_.Add(site->address);
}

PageFetchFrame::~PageFetchFrame()
{
    cancelled_ = true;
    reread_.Stop();
    itemLimit_.Stop();
    // The browser view calls back into the source: it goes first.
    DestroyChildren();
    source_.reset();
}

void PageFetchFrame::Cancel()
{
    // A finished fetch has already sent its results and gone.
    if (cancelled_ || finished_)
        return;
    cancelled_ = true;
    reread_.Stop();
    itemLimit_.Stop();
    Destroy();
}

bool PageFetchFrame::IsAllowedUrl(const wxString& url) const
{
    if (url == "about:blank")
        return true;
    const wxString plain = ComparableUrl(url);
    for (const wxString& site : allowedSites_) {
        const wxString allowed = ComparableUrl(site);
        if (plain == allowed || plain.StartsWith(allowed + "/"))
            return true;
    }
    return false;
}

void PageFetchFrame::Begin()
{
    const PageStep step = SkipWithoutPage();
    if (step == PageStep::Finished)
        Finish();
    else
        LoadCurrent();
}

void PageFetchFrame::LoadCurrent()
{
    requested_ = CurrentUrl();
    failed_ = false;
    loaded_ = false;
    readingLoaded_ = false;
    ++token_;
    reread_.Stop();
    itemLimit_.Stop();
    if (ItemHasLimit())
        itemLimit_.StartOnce(FetchItemLimitMs());
    if (source_) {
        source_->Load(requested_);
        return;
    }
    if (Factory()) {
        source_ = Factory()(*this, requested_);
    } else {
        auto view = std::make_unique<WebViewPageSource>(*this, requested_);
        if (view->IsOk())
            source_ = std::move(view);
    }
    Layout();
}

void PageFetchFrame::OnPageLoaded(const wxString& url)
{
    // After a failed load WebKit reports the previous page loaded: only the page asked for counts.
    if (cancelled_ || finished_ || failed_ || !source_ || ComparableUrl(url) != ComparableUrl(requested_))
        return;
    loaded_ = true;
    reread_.Stop();
    if (!ItemHasLimit() && !readingLoaded_) {
        readingLoaded_ = true;
        itemLimit_.StartOnce(std::min(kReadAfterLoadMs, FetchItemLimitMs()));
    }
    source_->RequestText(++token_);
}

void PageFetchFrame::LoadFailed(const wxString& url)
{
    if (cancelled_ || finished_ || ComparableUrl(url) != ComparableUrl(requested_))
        return;
    // The site cannot be reached, which waiting for a marker would only tell a minute later, and
    // less plainly. The next page is asked for once the browser is done with this failure.
    failed_ = true;
    reread_.Stop();
    itemLimit_.Stop();
    const long token = token_;
    CallAfter([this, token] {
        if (!cancelled_ && !finished_ && failed_ && token == token_)
            AfterStep(ItemNotLoaded());
    });
}

void PageFetchFrame::PageText(long token, const wxString& text)
{
    if (cancelled_ || finished_ || failed_ || token != token_)
        return;
    const PageStep step = TextRead(text);
    if (step == PageStep::NoMarker) {
        reread_.StartOnce(kRereadMs);
        return;
    }
    AfterStep(step);
}

void PageFetchFrame::OnReread(wxTimerEvent&)
{
    if (cancelled_ || finished_ || failed_ || !loaded_ || !source_)
        return;
    source_->RequestText(++token_);
}

void PageFetchFrame::OnItemLimit(wxTimerEvent&)
{
    if (cancelled_ || finished_)
        return;
    AfterStep(readingLoaded_ ? ItemNotOnPage() : GiveUpItem());
}

void PageFetchFrame::AfterStep(PageStep step)
{
    if (step != PageStep::Finished)
        step = SkipWithoutPage();
    if (step == PageStep::Finished)
        Finish();
    else
        LoadCurrent();
}

void PageFetchFrame::Finish()
{
    finished_ = true;
    reread_.Stop();
    itemLimit_.Stop();
    if (!cancelled_ && GetParent()) {
        auto* event = new WebFetchEvent(ResultType(), GetId());
        event->SetEventObject(GetParent());
        FillResults(*event);
        wxQueueEvent(GetParent()->GetEventHandler(), event);
    }
    Destroy();
}
