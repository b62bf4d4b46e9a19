// One HTTP GET through libcurl on a worker thread: the new-version check's web layer.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include <wx/string.h>

class HttpRequest {
public:
    enum class State { Idle, Active, Completed, Failed, Unauthorized, Cancelled };
    // Where the body goes: kept in memory (up to a cap), thrown away as it arrives, or written to a file.
    enum class Storage { Memory, Discard, File };

    struct Limits {
        long connectSeconds = 20;
        long stallSeconds = 60;          // fails when less than a byte a second arrives this long
        long totalSeconds = 1800;        // the whole transfer; a server trickling bytes never ends it
        size_t memoryCap = 4 * 1024 * 1024;
        std::int64_t fileCap = 256LL * 1024 * 1024; // the most a download to a file may bring
        bool verifyPeer = true;
    };

    HttpRequest();
    ~HttpRequest(); // cancels and waits for the worker
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // Starts the transfer; done runs on the worker thread once the state is final. Only https
    // addresses are asked for, plain http only on a loopback address (IsAcceptedAddress). A file
    // download writes through `file`, the open descriptor of a regular file, which the request
    // takes over and closes (the file is never opened again by its name), at most Limits::fileCap bytes.
    void Start(const wxString& url, Storage storage, int file, std::function<void()> done, const Limits& limits);
    void Start(const wxString& url, Storage storage, int file = -1, std::function<void()> done = {})
    {
        Start(url, storage, file, std::move(done), DefaultLimits());
    }
    // Waits for the end of the transfer.
    void Wait();
    void Cancel();

    State GetState() const { return state_.load(); }
    std::int64_t BytesReceived() const { return received_.load(); }
    std::int64_t BytesExpected() const { return expected_.load(); } // -1 when unknown
    long Status() const { return status_; }                          // valid once final
    const std::string& Body() const { return body_; }                // valid once final
    const std::string& ContentDisposition() const { return disposition_; }
    const std::string& Error() const { return error_; }

    // The limits every new request uses; tests shorten them.
    static Limits DefaultLimits();
    static void SetDefaultLimits(const Limits& limits);

private:
    static size_t OnBody(char* data, size_t size, size_t count, void* self);
    static size_t OnHeader(char* data, size_t size, size_t count, void* self);
    static int OnProgress(void* self, std::int64_t bytesExpected, std::int64_t bytesNow, std::int64_t, std::int64_t);
    void Run(std::string url, int file, std::function<void()> done, Limits limits);

    std::thread worker_;
    std::atomic<State> state_{State::Idle};
    std::atomic<std::int64_t> received_{0};
    std::atomic<std::int64_t> expected_{-1};
    std::atomic<bool> cancel_{false};
    Storage storage_ = Storage::Memory;
    size_t memoryCap_ = 0;
    std::int64_t fileCap_ = 0;
    bool overCap_ = false;
    std::FILE* file_ = nullptr;
    bool fileError_ = false;
    long status_ = 0;
    std::string body_;
    std::string disposition_;
    std::string error_;
};

// True for an https address, or an http one whose host is a loopback address (127.x.x.x, localhost,
// [::1]); an address naming credentials ("user@host") is refused.
bool IsAcceptedAddress(const std::string& url);

// The product's web site: the host that the catalogue questions name and the new-version requests ask.
wxString ProductWebHost();

// The update server's base address, scheme and host (and port): $RAVELUND_UPDATE_SERVER when set,
// else HTTPS on the product's web host.
wxString UpdateServerAddress();
