// A small HTTP server on 127.0.0.1 for the update tests: fixed answers by path, one at a time.
#pragma once

#include <atomic>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class LocalHttpServer {
public:
    struct Answer {
        int status = 200;
        std::string body{};
        std::vector<std::string> chunks{}; // sent with chunked transfer coding instead of body when set
        std::string extraHeaders{};        // whole lines, each ending with "\r\n"
        bool stall = false;              // sends the headers, then nothing, until stopped
        int chunkDelayMs = 20;           // pause between chunks
        bool sized = false;              // chunks sent as one body of announced length
        int answerTimes = 0;             // after that many answers the path is gone (404); 0 never
        bool trickle = false;            // announces a large body, then sends a byte every chunkDelayMs
                                         // for as long as the client listens (until the server stops)
    };

    LocalHttpServer(); // listens on a free port
    ~LocalHttpServer();

    void Set(const std::string& path, const Answer& answer);
    void Set(const std::string& path, const std::string& body) { Set(path, Answer{200, body, {}, {}, false}); }
    int Port() const { return port_; }
    std::string Address() const { return "http://127.0.0.1:" + std::to_string(port_); }
    int Hits(const std::string& path);

private:
    void Serve();
    void Handle(int client);

    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stop_{false};
    std::mutex mutex_;
    std::map<std::string, Answer> answers_;
    std::map<std::string, int> hits_;
    std::thread thread_;
};
