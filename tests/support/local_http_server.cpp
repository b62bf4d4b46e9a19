/*
 * Answers HTTP requests on the loopback address from one background thread, so a test can play
 * both client and server in a single process. Serve accepts a client, lets Handle read its request
 * and send the answer set for the path, then closes it before taking the next. The test's thread
 * and the serving thread share the answers and hit counts under one mutex, while an atomic flag
 * asks the waiting loops to end. An answer must be set before the client asks for its path, or the
 * client gets a 404.
 */
#include "support/local_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>

namespace {

// A send may take only part of the bytes, so the loop goes on from what was taken. MSG_NOSIGNAL
// turns a client that hung up into an error return, where SIGPIPE would end the test program.
void SendAll(int socket, const std::string& bytes)
{
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::send(socket, bytes.data() + done, bytes.size() - done, MSG_NOSIGNAL);
        if (n <= 0)
            return;
        done += static_cast<size_t>(n);
    }
}

const char* Reason(int status)
{
    switch (status) {
    case 200: return "OK";
    case 401: return "Unauthorized";
    case 404: return "Not Found";
    default: return "Status";
    }
}

} // namespace

LocalHttpServer::LocalHttpServer()
{
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the system pick a free one, which getsockname then reads back for port_.
    address.sin_port = 0;
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 16);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // Started last, since Serve uses the listener at once.
    thread_ = std::thread(&LocalHttpServer::Serve, this);
}

LocalHttpServer::~LocalHttpServer()
{
    stop_ = true;
    // The listener is closed only after the join, because Serve polls it until it returns.
    thread_.join();
    ::close(listener_);
}

void LocalHttpServer::Set(const std::string& path, const Answer& answer)
{
    std::lock_guard<std::mutex> lock(mutex_);
    answers_[path] = answer;
}

// A path never requested gets an entry of 0 here; requests answered with 404 count too.
int LocalHttpServer::Hits(const std::string& path)
{
    std::lock_guard<std::mutex> lock(mutex_);
    return hits_[path];
}

void LocalHttpServer::Serve()
{
    // Stops with the server, and by itself after two minutes at the latest.
    const auto end = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    while (!stop_ && std::chrono::steady_clock::now() < end) {
        pollfd waiting{listener_, POLLIN, 0};
        // The short wait lets the loop see stop_ within about 50 ms when no client comes.
        if (::poll(&waiting, 1, 50) <= 0)
            continue;
        const int client = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (client < 0)
            continue;
        Handle(client);
        ::close(client);
    }
}

void LocalHttpServer::Handle(int client)
{
    std::string request;
    char buffer[4096];
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    // Reads up to the blank line that ends the headers, which may arrive in several pieces; a
    // request body is not waited for.
    while (request.find("\r\n\r\n") == std::string::npos && !stop_ && std::chrono::steady_clock::now() < end) {
        pollfd waiting{client, POLLIN, 0};
        if (::poll(&waiting, 1, 50) <= 0)
            continue;
        const ssize_t n = ::recv(client, buffer, sizeof buffer, 0);
        if (n <= 0)
            return;
        request.append(buffer, static_cast<size_t>(n));
    }
    const size_t space = request.find(' ');
    const size_t second = request.find(' ', space + 1);
    if (space == std::string::npos || second == std::string::npos)
        return;
    // For "GET /a HTTP/1.1" the spaces are at 3 and 6, so the path is the 2 characters from 4.
    const std::string path = request.substr(space + 1, second - space - 1);
    Answer answer;
    bool found = false;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        ++hits_[path];
        const auto it = answers_.find(path);
        // The hit is counted first: with answerTimes 2, requests 1 and 2 get the answer and the
        // third a 404. Setting the path again does not reset its count.
        if (it != answers_.end() && (it->second.answerTimes == 0 || hits_[path] <= it->second.answerTimes)) {
            // Copied, so that the slow sending below runs without the lock and Set and Hits stay
            // usable meanwhile.
            answer = it->second;
            found = true;
        }
    }
    if (!found)
        answer = Answer{404, "not found", {}, {}, false};
    std::string head = "HTTP/1.1 " + std::to_string(answer.status) + " " + Reason(answer.status) + "\r\n" +
                       answer.extraHeaders + "Connection: close\r\n";
    if (answer.status == 401)
        head += "WWW-Authenticate: Basic realm=\"update\"\r\n";
    if (!answer.chunks.empty() && answer.sized) {
        size_t length = 0;
        for (const std::string& chunk : answer.chunks)
            length += chunk.size();
        SendAll(client, head + "Content-Length: " + std::to_string(length) + "\r\n\r\n");
        for (const std::string& chunk : answer.chunks) {
            if (stop_)
                return;
            SendAll(client, chunk);
            std::this_thread::sleep_for(std::chrono::milliseconds(answer.chunkDelayMs));
        }
        return;
    }
    if (!answer.chunks.empty()) {
        SendAll(client, head + "Transfer-Encoding: chunked\r\n\r\n");
        for (const std::string& chunk : answer.chunks) {
            char size[32];
            // The size line is in hexadecimal: a 26-byte chunk is announced as "1a". Size 0 ends
            // the body, so no chunk may be empty.
            std::snprintf(size, sizeof size, "%zx\r\n", chunk.size());
            SendAll(client, size + chunk + "\r\n");
            std::this_thread::sleep_for(std::chrono::milliseconds(answer.chunkDelayMs));
        }
        SendAll(client, "0\r\n\r\n");
        return;
    }
    if (answer.trickle) {
        SendAll(client, head + "Content-Length: 100000000\r\n\r\n");
        while (!stop_) {
            if (::send(client, "x", 1, MSG_NOSIGNAL) != 1)
                return; // the client gave up
            std::this_thread::sleep_for(std::chrono::milliseconds(answer.chunkDelayMs));
        }
        return;
    }
    if (answer.stall) {
        SendAll(client, head + "Content-Length: 1000\r\n\r\n");
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!stop_ && std::chrono::steady_clock::now() < limit) {
            pollfd waiting{client, POLLIN, 0};
            if (::poll(&waiting, 1, 20) > 0 && ::recv(client, buffer, sizeof buffer, 0) <= 0)
                return; // the client gave up
        }
        return;
    }
    SendAll(client, head + "Content-Length: " + std::to_string(answer.body.size()) + "\r\n\r\n" + answer.body);
}
