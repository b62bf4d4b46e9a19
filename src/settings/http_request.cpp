// One HTTP GET through libcurl on a worker thread.
#include "settings/http_request.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>

#include <curl/curl.h>

#include <wx/utils.h>

namespace {

// Runs a single libcurl transfer on a worker thread and hands its outcome back through a state
// value. Starting one ends and joins any earlier transfer, resets the fields and launches the
// worker, which checks the address, takes over the file descriptor and lets libcurl call back for
// body, headers and progress. Those callbacks and the worker share the request's plain fields; the
// atomics carry progress, cancellation and state across threads. The remaining functions decide
// which addresses may be asked and which host is the default.
std::once_flag g_curlInit;
std::mutex g_limitsMutex;
HttpRequest::Limits g_limits;

} // namespace

// Hands out a copy made under the mutex, so a later change of the defaults leaves a transfer
// already started on its old limits.
HttpRequest::Limits HttpRequest::DefaultLimits()
{
    std::lock_guard<std::mutex> lock(g_limitsMutex);
    return g_limits;
}

void HttpRequest::SetDefaultLimits(const Limits& limits)
{
    std::lock_guard<std::mutex> lock(g_limitsMutex);
    g_limits = limits;
}

HttpRequest::HttpRequest()
{
    // libcurl's global set-up must come before any handle and is needed once per process, hence
    // the once flag shared by all requests.
    std::call_once(g_curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// The worker uses this object's fields through a raw pointer, so it has to be joined before they
// are destroyed.
HttpRequest::~HttpRequest()
{
    Cancel();
    Wait();
}

// Only raises a flag: the transfer ends when libcurl next calls OnProgress, so a caller that needs
// it finished must also call Wait.
void HttpRequest::Cancel()
{
    cancel_ = true;
}

void HttpRequest::Wait()
{
    if (worker_.joinable())
        worker_.join();
}

void HttpRequest::Start(const wxString& url, Storage storage, int file, std::function<void()> done,
                        const Limits& limits)
{
    // The previous worker must be gone before the reset below, because it writes the same
    // unguarded fields.
    Cancel();
    Wait();
    cancel_ = false;
    storage_ = storage;
    memoryCap_ = limits.memoryCap;
    fileCap_ = limits.fileCap;
    overCap_ = false;
    fileError_ = false;
    status_ = 0;
    body_.clear();
    disposition_.clear();
    error_.clear();
    received_ = 0;
    expected_ = -1;
    // Set before the thread exists, so a caller polling right after Start cannot read the previous
    // transfer's final state.
    state_ = State::Active;
    worker_ = std::thread(&HttpRequest::Run, this, std::string(url.utf8_str()), file, std::move(done), limits);
}

// Returning fewer bytes than were offered makes libcurl abort the transfer; overCap_ or fileError_
// records why, for Run to word the error. The caps are inclusive: with a cap of 100 and 90 bytes
// held, a block of 10 is taken and one of 11 refused whole.
size_t HttpRequest::OnBody(char* data, size_t size, size_t count, void* self)
{
    auto* request = static_cast<HttpRequest*>(self);
    const size_t length = size * count;
    switch (request->storage_) {
    case Storage::Memory:
        if (request->body_.size() + length > request->memoryCap_) {
            request->overCap_ = true;
            return 0;
        }
        request->body_.append(data, length);
        break;
    case Storage::Discard:
        break;
    case Storage::File:
        if (request->received_ + static_cast<std::int64_t>(length) > request->fileCap_) {
            request->overCap_ = true;
            return 0;
        }
        if (std::fwrite(data, 1, length, request->file_) != length) {
            request->fileError_ = true;
            return 0;
        }
        break;
    }
    request->received_ += static_cast<std::int64_t>(length);
    return length;
}

// libcurl passes one header line per call, not null-terminated, hence the explicit length. The
// name is compared in lower case, while the value keeps its case and any leading space and loses
// only the line ending. A repeated header replaces the earlier value.
size_t HttpRequest::OnHeader(char* data, size_t size, size_t count, void* self)
{
    auto* request = static_cast<HttpRequest*>(self);
    const size_t length = size * count;
    const std::string line(data, length);
    static const std::string name = "content-disposition:";
    if (line.size() > name.size()) {
        std::string head = line.substr(0, name.size());
        for (char& c : head)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        if (head == name) {
            std::string value = line.substr(name.size());
            while (!value.empty() && (value.back() == '\r' || value.back() == '\n'))
                value.pop_back();
            request->disposition_ = value;
        }
    }
    return length;
}

int HttpRequest::OnProgress(void* self, std::int64_t bytesExpected, std::int64_t, std::int64_t, std::int64_t)
{
    auto* request = static_cast<HttpRequest*>(self);
    // libcurl reports 0 while the length is unknown, so expected_ then stays at -1.
    if (bytesExpected > 0)
        request->expected_ = bytesExpected;
    // A non-zero return makes libcurl abort the transfer.
    return request->cancel_ ? 1 : 0;
}

// The worker's body. It starts from Failed and moves to another state only on a proven outcome, so
// every early way out counts as a failure.
void HttpRequest::Run(std::string url, int file, std::function<void()> done, Limits limits)
{
    State final = State::Failed;
    CURL* curl = curl_easy_init();
    const bool accepted = IsAcceptedAddress(url);
    if (!accepted)
        error_ = "Only https addresses are accepted.";
    if (storage_ == Storage::File) {
        struct stat info {};
        // On success fdopen makes the stream the descriptor's owner, and fclose below closes both.
        // In every other case the descriptor is closed directly, so it is released exactly once.
        if (accepted && file >= 0 && ::fstat(file, &info) == 0 && S_ISREG(info.st_mode))
            file_ = ::fdopen(file, "wb");
        if (!file_ && file >= 0)
            ::close(file);
        if (!file_ && accepted)
            error_ = "The download file cannot be written.";
    } else if (file >= 0) {
        ::close(file);
    }
    if (curl && accepted && (storage_ != Storage::File || file_)) {
        curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
        curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
        // Redirects are not followed, since their target would not have passed IsAcceptedAddress.
        // A 3xx answer therefore ends as Completed, with its code in status_.
        curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 0L);
        // Keeps libcurl from using signals for its timeouts, which does not suit a process with
        // several threads.
        curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, limits.verifyPeer ? 1L : 0L);
        curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, limits.verifyPeer ? 2L : 0L);
        curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, limits.connectSeconds);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, limits.stallSeconds);
        curl_easy_setopt(curl, CURLOPT_TIMEOUT, limits.totalSeconds);
        curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, &HttpRequest::OnBody);
        curl_easy_setopt(curl, CURLOPT_WRITEDATA, this);
        curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, &HttpRequest::OnHeader);
        curl_easy_setopt(curl, CURLOPT_HEADERDATA, this);
        curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, &HttpRequest::OnProgress);
        curl_easy_setopt(curl, CURLOPT_XFERINFODATA, this);
        // The progress callback is off by default in libcurl; without this line Cancel would have
        // no effect.
        curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
        // Refuses a file whose announced length is over the cap before its body arrives; OnBody
        // covers answers that announce none.
        if (storage_ == Storage::File)
            curl_easy_setopt(curl, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.fileCap));
        const CURLcode code = curl_easy_perform(curl);
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status_);
        // Looked at before the result code, because a cancelled transfer also comes back from
        // libcurl as an error.
        if (cancel_)
            final = State::Cancelled;
        else if (code != CURLE_OK)
            error_ = overCap_ || code == CURLE_FILESIZE_EXCEEDED ? "The answer is too long." : curl_easy_strerror(code);
        else if (status_ == 401 || status_ == 407)
            final = State::Unauthorized;
        else if (status_ >= 400)
            error_ = "HTTP status " + std::to_string(status_);
        else
            final = State::Completed;
    }
    if (curl)
        curl_easy_cleanup(curl);
    if (file_) {
        // Buffered bytes may reach the disk only at fclose, so a full disk can show up here after
        // a transfer that went well; Completed is then taken back.
        if (std::fclose(file_) != 0 || fileError_) {
            if (final == State::Completed)
                final = State::Failed;
            error_ = "The download file cannot be written.";
        }
        file_ = nullptr;
    }
    if (final == State::Completed && storage_ == Storage::Memory)
        received_ = static_cast<std::int64_t>(body_.size());
    // Stored after every plain field is written: a thread that reads a final state from this
    // atomic also sees the finished status, body and error. The callback comes last for the same
    // reason.
    state_ = final;
    if (done)
        done();
}

bool IsAcceptedAddress(const std::string& url)
{
    std::string lower = url;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string rest;
    if (lower.rfind("https://", 0) == 0)
        rest = lower.substr(8);
    else if (lower.rfind("http://", 0) == 0)
        rest = lower.substr(7);
    else
        return false;
    const std::string authority = rest.substr(0, rest.find_first_of("/?#"));
    if (authority.empty() || authority.find('@') != std::string::npos)
        return false;
    // Index 4 is the "s" of "https" or the colon of "http:"; from here on only plain http is left
    // to judge.
    if (lower[4] == 's')
        return true;
    std::string host;
    // An IPv6 host contains colons itself, so it is cut at its closing bracket and not at the
    // first colon.
    if (authority[0] == '[') {
        const size_t close = authority.find(']');
        if (close == std::string::npos)
            return false;
        host = authority.substr(0, close + 1);
    } else {
        host = authority.substr(0, authority.find(':'));
    }
    if (host == "localhost" || host == "[::1]")
        return true;
    // 127.0.0.0/8 in dotted form: four numbers of at most three digits, the first 127.
    if (host.rfind("127.", 0) != 0)
        return false;
    int parts = 0;
    size_t from = 0;
    while (from <= host.size()) {
        size_t dot = host.find('.', from);
        if (dot == std::string::npos)
            dot = host.size();
        const std::string part = host.substr(from, dot - from);
        if (part.empty() || part.size() > 3 || part.find_first_not_of("0123456789") != std::string::npos ||
            std::stoi(part) > 255)
            return false;
        ++parts;
        from = dot + 1;
    }
    return parts == 4;
}

wxString ProductWebHost()
{
    // A setting rather than a constant, so that a test or a mirror can name another host.
    wxString host;
    // A variable that is set but empty counts as unset. The override also moves the update server,
    // unless that has its own variable.
    if (wxGetEnv("RAVELUND_WEB_HOST", &host) && !host.empty())
        return host;
    return "www.ravelund.org";
}

wxString UpdateServerAddress()
{
    wxString address;
    if (wxGetEnv("RAVELUND_UPDATE_SERVER", &address) && !address.empty()) {
        while (address.EndsWith("/"))
            address.RemoveLast();
        return address;
    }
    return "https://" + ProductWebHost();
}
