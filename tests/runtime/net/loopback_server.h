#pragma once

// A loopback HTTP server for tests: 127.0.0.1, an ephemeral port, its own thread.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

#include "runtime/net/http_client.h"

namespace nettest {

class LoopbackServer {
public:
    httplib::Server server;

    // One request per connection, so stopping never waits for an idle kept-alive client.
    LoopbackServer() { server.set_keep_alive_max_count(1); }

    // Routes are added to `server` before Start.
    void Start() {
        port = server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { server.listen_after_bind(); });
    }
    ~LoopbackServer() { Stop(); }
    void Stop() {
        if (!_thread.joinable()) return;
        while (!server.is_running()) std::this_thread::yield();
        server.stop();
        _thread.join();
    }
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }

    int port = 0;

private:
    std::thread _thread;
};

// Answers "/stall" only once released (at the latest after 10 s), so a request stays running.
class StallingServer : public LoopbackServer {
public:
    StallingServer() {
        server.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
            ++_arrived;
            std::unique_lock lock(_mutex);
            _cv.wait_for(lock, std::chrono::seconds(10), [this] { return _released; });
            res.set_content("late", "text/plain");
        });
        Start();
    }
    ~StallingServer() {
        Release();
        Stop();
    }
    void Release() {
        {
            std::lock_guard lock(_mutex);
            _released = true;
        }
        _cv.notify_all();
    }
    // Requests that reached the handler.
    int Arrived() const { return _arrived; }

private:
    std::mutex _mutex;
    std::condition_variable _cv;
    bool _released = false;
    std::atomic<int> _arrived{0};
};

// Records what "/echo" (GET and POST) received and answers "ok"; "/status/N" answers N; "/headers" sends
// two headers and the given body.
class EchoServer : public LoopbackServer {
public:
    explicit EchoServer(std::string headersBody) {
        auto record = [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(_mutex);
            ++_arrived;
            _hasLength = req.has_header("Content-Length");
            _length = req.get_header_value("Content-Length");
            _body = req.body;
            res.set_content("ok", "text/plain");
        };
        server.Get("/echo", record);
        server.Post("/echo", record);
        server.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
        });
        server.Get("/headers", [body = std::move(headersBody)](const httplib::Request&, httplib::Response& res) {
            res.set_header("a", "1");
            res.set_header("b", "2");
            res.set_content(body, "text/plain");
        });
        Start();
    }
    int Arrived() {
        std::lock_guard lock(_mutex);
        return _arrived;
    }
    // The last "/echo" request's Content-Length (checked only when it has one) and body.
    void ExpectLast(bool hasLength, const std::string& length, const std::string& body) {
        std::lock_guard lock(_mutex);
        EXPECT_EQ(_hasLength, hasLength);
        if (hasLength) {
            EXPECT_EQ(_length, length);
        }
        EXPECT_EQ(_body, body);
    }

private:
    std::mutex _mutex;
    int _arrived = 0;
    bool _hasLength = false;
    std::string _length, _body;
};

// A bound loopback port with no listener: connecting to it is refused. Held open so nobody takes it.
struct ClosedPort {
    int fd = -1;
    int port = 0;
    ClosedPort() {
        fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in addr{};
        addr.sin_family = AF_INET;
        addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
        socklen_t len = sizeof addr;
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &len);
        port = ntohs(addr.sin_port);
    }
    ~ClosedPort() { ::close(fd); }
    ClosedPort(const ClosedPort&) = delete;
    ClosedPort& operator=(const ClosedPort&) = delete;
    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(port) + path; }
};

// Polls the client until `done` holds, waiting on the sockets between polls; false when the bound is hit.
inline bool PumpUntil(const std::function<bool()>& done, int maxPolls = 2000) {
    auto& client = net::HttpClient::Instance();
    for (int i = 0; i < maxPolls; ++i) {
        client.Poll();
        if (done()) return true;
        client.WaitForActivity(10);
    }
    return done();
}

// For the time-out cases only, where the client's own clock decides: polls until done or until the
// real-time limit.
inline bool PumpUntilDeadline(const std::function<bool()>& done, std::chrono::seconds limit) {
    auto& client = net::HttpClient::Instance();
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        client.Poll();
        client.WaitForActivity(50);
    }
    return done();
}

}  // namespace nettest
