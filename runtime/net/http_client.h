#pragma once

#include <cstdint>
#include <deque>

namespace net {

class WebRequest;

// What every transfer is held to, so a server that stalls or streams without end cannot hang the
// game or fill its memory. A request takes the values in force when it is sent.
struct TransferLimits {
    // Time to reach the server.
    int ConnectTimeoutMs = 15000;
    // A transfer that moves fewer than LowSpeedBytesPerSecond over LowSpeedTimeMs fails as stalled.
    std::int64_t LowSpeedBytesPerSecond = 10;
    int LowSpeedTimeMs = 30000;
    // The largest response body kept; a request whose body passes it fails.
    std::uint64_t MaxResponseBytes = std::uint64_t{512} << 20;
};

// The engine's HTTP client: one libcurl multi handle advanced by Poll once per frame on the main
// thread, as a frame update of the player. Finished requests run their completions from Poll, never
// from the call that started them.
class HttpClient {
public:
    static HttpClient& Instance();

    // Advances every transfer and runs the completions of those that ended. Re-entrant calls (from a
    // completion) return at once.
    void Poll();
    // Blocks until a transfer has socket activity or the time is up; returns at once when nothing runs.
    // For tools and tests that pump polls; frames never call it.
    void WaitForActivity(int timeoutMs);
    int RunningCount() const { return _running; }

    TransferLimits Limits;

    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

private:
    friend class WebRequest;
    friend class SendOperation;
    HttpClient();
    ~HttpClient();

    // Transfers are libcurl easy handles whose private pointer is their WebRequest.
    bool start(void* easy);
    void stop(void* easy);
    void queueCompletion(WebRequest& request);
    void dropCompletion(WebRequest& request);

    // Registers Poll as a frame update again whenever work is added, so a player reset (which drops
    // every frame update) cannot strand a request.
    void attachToPlayer();

    void* _multi = nullptr;
    int _frameUpdate = 0;
    int _running = 0;
    bool _polling = false;
    std::deque<WebRequest*> _completed;
};

}  // namespace net
