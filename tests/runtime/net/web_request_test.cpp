/*
 * Tests WebRequest end to end against loopback servers. Send returns an operation, and the
 * transfer then advances whenever the shared HttpClient is polled, either by the pump helpers or
 * by a step of the player. Completion callbacks run from those polls on the test's thread, while
 * the route handlers run on server threads, so what they record is read under a lock. The client
 * and its limits are shared by the whole process, so a test that changes a limit has to put it
 * back.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>

#include "runtime/engine/player.h"
#include "runtime/engine/time.h"
#include "runtime/net/web_request.h"
#include "tests/runtime/net/loopback_server.h"

namespace {

using nettest::ClosedPort;
using nettest::PumpUntil;
using net::RequestResult;
using net::WebRequest;

// What the latest "/echo" request looked like to the server. Each request overwrites the last, so
// a test reads it before sending another.
struct Seen {
    std::mutex mutex;
    std::string method, body, contentLength, custom;
    // Kept apart from the text because a missing header and an empty one both read as "".
    bool hasContentLength = false;
};

struct WebRequestTest : ::testing::Test {
    nettest::LoopbackServer http;
    Seen seen;

    void SetUp() override {
        auto record = [this](const httplib::Request& req, httplib::Response& res) {
            std::lock_guard lock(seen.mutex);
            seen.method = req.method;
            seen.body = req.body;
            seen.hasContentLength = req.has_header("Content-Length");
            seen.contentLength = req.get_header_value("Content-Length");
            seen.custom = req.get_header_value("X-Custom");
            res.set_content("echo", "text/plain");
        };
        for (const char* path : {"/echo"}) {
            http.server.Get(path, record);
            http.server.Post(path, record);
            http.server.Put(path, record);
            http.server.Delete(path, record);
        }
        http.server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_header("A", "1");
            res.set_header("B", "2");
            res.set_content("hello world", "text/plain");
        });
        http.server.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            // HTTP allows no body in a 204 or 304 response.
            if (res.status != 204 && res.status != 304) res.set_content("status body", "text/plain");
        });
        http.server.Get("/redirect", [](const httplib::Request&, httplib::Response& res) {
            // Set on the redirect alone, so a test can tell whether headers of an intermediate
            // response leak into the final one.
            res.set_header("X-Hop", "first");
            res.set_redirect("/hello");
        });
        http.server.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            // Starts as a permitted http request and only then points at another scheme, so
            // checking the first address is not enough to catch it.
            res.set_redirect("file:///etc/hostname");
        });
        http.Start();
    }

    // Sends a request and pumps until it ends, whatever the outcome, and hands it back for
    // inspection. A buffer is always attached so the body can be read.
    std::unique_ptr<WebRequest> Finished(const std::string& url, const std::string& method = "GET") {
        auto request = std::make_unique<WebRequest>(url, method);
        request->SetDownloadBuffer(std::make_shared<net::DownloadBuffer>());
        auto operation = request->Send();
        // EXPECT rather than ASSERT, because a fatal assertion cannot return from a function that
        // has a result. After a failure here the caller gets an unfinished request.
        EXPECT_TRUE(PumpUntil([&] { return operation->IsDone(); }));
        return request;
    }
};

TEST_F(WebRequestTest, CompletionRunsFromPollNeverInsideSend) {
    WebRequest request(http.Url("/hello"));
    auto buffer = std::make_shared<net::DownloadBuffer>();
    request.SetDownloadBuffer(buffer);
    int calls = 0;
    auto operation = request.Send();
    // Adding the callback after Send loses nothing, since completions are reported from a later
    // poll.
    operation->OnCompleted([&](net::SendOperation& op) {
        ++calls;
        EXPECT_EQ(op.Request(), &request);
    });
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(request.IsDone());
    // Before the response is in, the header list is null rather than empty, and looking up a
    // single header finds nothing.
    EXPECT_EQ(request.ResponseHeaders(), nullptr);
    EXPECT_FALSE(request.GetResponseHeader("A"));
    ASSERT_TRUE(PumpUntil([&] { return calls > 0; }));
    // Polling on after the end shows that the callback is not repeated.
    for (int i = 0; i < 3; ++i) net::HttpClient::Instance().Poll();
    EXPECT_EQ(calls, 1);

    EXPECT_EQ(request.Result(), RequestResult::Success);
    EXPECT_EQ(request.ResponseCode(), 200);
    EXPECT_EQ(request.Error(), "");
    EXPECT_EQ(buffer->Text(), "hello world");
    EXPECT_EQ(request.DownloadProgress(), 1.0f);
    // The lookup ignores case: the server sends the name as "Content-Type".
    EXPECT_EQ(request.GetResponseHeader("content-type"), "text/plain");
    ASSERT_NE(request.ResponseHeaders(), nullptr);
    std::vector<std::string> names;
    for (const auto& h : *request.ResponseHeaders()) names.push_back(h.name);
    // The server's own headers come in its order; ours were set first.
    auto a = std::find(names.begin(), names.end(), "A");
    auto b = std::find(names.begin(), names.end(), "B");
    ASSERT_NE(a, names.end());
    // B directly after A means the headers keep the order they were sent in, with nothing in
    // between.
    EXPECT_EQ(b, a + 1);

    // A completion added after the end runs on the next poll, not at once.
    bool late = false;
    operation->OnCompleted([&](net::SendOperation&) { late = true; });
    EXPECT_FALSE(late);
    net::HttpClient::Instance().Poll();
    EXPECT_TRUE(late);
}

TEST_F(WebRequestTest, StatusCodesAndProtocolErrors) {
    // The boundary lies between 399 and 400: everything below it in the table is a success,
    // including 304 and the unusual 399. From 400 on, the error text is the response's status
    // line.
    struct Case {
        int status;
        RequestResult result;
        const char* error;
    } cases[] = {
        {200, RequestResult::Success, ""},
        {204, RequestResult::Success, ""},
        {304, RequestResult::Success, ""},
        {399, RequestResult::Success, ""},
        {400, RequestResult::ProtocolError, "HTTP/1.1 400 Bad Request"},
        {404, RequestResult::ProtocolError, "HTTP/1.1 404 Not Found"},
        {500, RequestResult::ProtocolError, "HTTP/1.1 500 Internal Server Error"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        auto request = Finished(http.Url("/status/" + std::to_string(c.status)));
        EXPECT_EQ(request->ResponseCode(), c.status);
        EXPECT_EQ(request->Result(), c.result);
        EXPECT_EQ(request->IsProtocolError(), c.result == RequestResult::ProtocolError);
        // A status was received, so even a 500 is a protocol error and not a connection error.
        EXPECT_FALSE(request->IsConnectionError());
        EXPECT_EQ(request->Error(), c.error);
    }
    // The body of an error response is still delivered.
    EXPECT_EQ(Finished(http.Url("/status/404"))->GetDownloadBuffer()->Text(), "status body");
}

TEST_F(WebRequestTest, ConnectionErrorsHaveNoStatus) {
    ClosedPort closed;
    // Unreachable, mismatched and malformed addresses must all look the same to the caller: a
    // connection error, code 0, some error text and an empty buffer.
    const std::string urls[] = {
        "http://127.0.0.1:" + std::to_string(closed.port) + "/",
        "https://127.0.0.1:" + std::to_string(closed.port) + "/",
        // A TLS handshake against a plain HTTP server fails.
        "https://127.0.0.1:" + std::to_string(http.port) + "/hello",
        "",
        "not a url at all",
        // Line breaks in the address could split the request line.
        http.Url("/hello\r\nX-Injected: 1"),
        http.Url("/hello\nGET /other HTTP/1.1"),
    };
    for (const auto& url : urls) {
        SCOPED_TRACE(url);
        // A malformed address does not throw from the constructor or from Send; it is reported
        // through the result like a network failure, so callers need only one error path.
        auto request = Finished(url);
        EXPECT_EQ(request->Result(), RequestResult::ConnectionError);
        EXPECT_EQ(request->ResponseCode(), 0);
        EXPECT_FALSE(request->Error().empty());
        EXPECT_EQ(request->GetDownloadBuffer()->Size(), 0u);
    }
}

TEST_F(WebRequestTest, OnlyHttpAndHttpsEvenThroughRedirects) {
    // The upper-case entry is there because URL schemes ignore case. The last one is an http
    // address whose redirect leads to a file.
    const std::string urls[] = {
        "file:///etc/hostname",
        "FILE:///etc/hostname",
        "ftp://127.0.0.1:" + std::to_string(http.port) + "/",
        "gopher://127.0.0.1:" + std::to_string(http.port) + "/",
        http.Url("/to-file"),
    };
    for (const auto& url : urls) {
        SCOPED_TRACE(url);
        auto request = Finished(url);
        EXPECT_EQ(request->Result(), RequestResult::ConnectionError);
        // The connection error alone could hide a partial read; the empty buffer shows that no
        // content came through.
        EXPECT_EQ(request->GetDownloadBuffer()->Size(), 0u);
    }

    // An http redirect is followed and only the final response's headers are kept.
    auto request = Finished(http.Url("/redirect"));
    EXPECT_EQ(request->Result(), RequestResult::Success);
    EXPECT_EQ(request->ResponseCode(), 200);
    EXPECT_EQ(request->GetDownloadBuffer()->Text(), "hello world");
    // X-Hop came with the redirect itself and is dropped, while A from "/hello" remains.
    EXPECT_FALSE(request->GetResponseHeader("X-Hop"));
    EXPECT_EQ(request->GetResponseHeader("A"), "1");
}

TEST_F(WebRequestTest, MethodsBodiesAndHeadersReachTheServer) {
    // No body and an empty body are different cases. With nullopt SetUploadData is never called
    // and a GET carries no Content-Length; an empty string sets zero bytes and the GET carries
    // "0". A POST sends "0" either way. Elsewhere the length is the byte count, so {"a":1} gives
    // "7".
    struct Case {
        const char* method;
        std::optional<std::string> body;
        bool hasLength;
        const char* length;
        const char* seenBody;  // the test server reads no body of a GET
    } cases[] = {
        {"GET", std::nullopt, false, "", ""},
        {"GET", std::string(), true, "0", ""},
        {"GET", std::string("q=1"), true, "3", ""},
        {"POST", std::string("{\"a\":1}"), true, "7", "{\"a\":1}"},
        {"POST", std::string(), true, "0", ""},
        {"PUT", std::string("put body"), true, "8", "put body"},
        {"DELETE", std::nullopt, false, "", ""},
        {"POST", std::nullopt, true, "0", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.method) + (c.body ? " '" + *c.body + "'" : " no body"));
        WebRequest request(http.Url("/echo"), c.method);
        if (c.body) request.SetUploadData(std::vector<std::uint8_t>(c.body->begin(), c.body->end()));
        request.SetRequestHeader("X-Custom", "v1");
        request.SetRequestHeader("x-custom", "v2");  // replaces, names compare without case
        auto operation = request.Send();
        ASSERT_TRUE(PumpUntil([&] { return operation->IsDone(); }));
        EXPECT_EQ(request.Result(), RequestResult::Success) << request.Error();
        // Held to the end of this pass only. The handler for the next request takes the same mutex
        // and would wait if it were still locked.
        std::lock_guard lock(seen.mutex);
        EXPECT_EQ(seen.method, c.method);
        EXPECT_EQ(seen.body, c.seenBody);
        EXPECT_EQ(seen.hasContentLength, c.hasLength);
        if (c.hasLength) {
            EXPECT_EQ(seen.contentLength, c.length);
        }
        EXPECT_EQ(seen.custom, "v2");
    }

    // The server answers HEAD through its GET route, with the headers but without the body, so the
    // buffer stays empty.
    auto head = Finished(http.Url("/hello"), "HEAD");
    EXPECT_EQ(head->Result(), RequestResult::Success);
    EXPECT_EQ(head->GetDownloadBuffer()->Size(), 0u);
    // The length of the answer the server would send, compressed now that the client decodes gzip.
    EXPECT_TRUE(head->GetResponseHeader("Content-Length").has_value());
}

TEST_F(WebRequestTest, HeaderInjectionAndMisuseAreRefused) {
    WebRequest request(http.Url("/echo"));
    // Values with line breaks or a NUL, and names that are empty or hold a line break, a space or
    // a colon. The NUL case passes its length of 3, or the string would end after "v".
    const std::pair<std::string, std::string> bad[] = {
        {"X-A", "v\r\nX-Injected: 1"}, {"X-A", "v\n"}, {"X-A", std::string("v\0w", 3)},
        {"X-A\r\nX-B", "v"},           {"", "v"},      {"X A", "v"},
        {"X-A:", "v"},                 {"\n", "v"},
    };
    for (const auto& [name, value] : bad) {
        SCOPED_TRACE(name + "=" + value);
        EXPECT_THROW(request.SetRequestHeader(name, value), net::WebRequestException);
    }
    // Several refused calls used the valid name X-A with a bad value. None may leave a header
    // behind.
    EXPECT_FALSE(request.GetRequestHeader("X-A"));
    EXPECT_THROW(request.SetMethod("GET /x HTTP/1.1\r\n"), net::WebRequestException);
    EXPECT_THROW(request.SetMethod(""), net::WebRequestException);
    // An empty value is allowed, unlike an empty name, and the request still succeeds with it.
    request.SetRequestHeader("X-Empty", "");

    auto operation = request.Send();
    // From Send on the request is fixed: sending again, adding a header or changing the address
    // throws.
    EXPECT_THROW(request.Send(), net::WebRequestException);
    EXPECT_THROW(request.SetRequestHeader("X-Late", "1"), net::WebRequestException);
    EXPECT_THROW(request.SetUrl("http://127.0.0.1/"), net::WebRequestException);
    ASSERT_TRUE(PumpUntil([&] { return operation->IsDone(); }));
    // The refused calls did not disturb the transfer already under way.
    EXPECT_EQ(request.Result(), RequestResult::Success);
}

TEST_F(WebRequestTest, AbortEndsAsConnectionErrorOnTheNextPoll) {
    // Declared before the request, so it is destroyed after it. Its destructor releases the held
    // answer, so the test does not sit out the 10 s.
    nettest::StallingServer slow;
    WebRequest request(slow.Url("/stall"));
    int calls = 0;
    auto operation = request.Send();
    operation->OnCompleted([&](net::SendOperation&) { ++calls; });
    net::HttpClient::Instance().Poll();
    // The server holds its answer, so the request cannot end by itself at this point.
    EXPECT_FALSE(request.IsDone());
    request.Abort();
    // Abort settles the state at once, but the callback still waits for a poll. Code calling Abort
    // is therefore never re-entered by its own completion handler.
    EXPECT_TRUE(request.IsDone());
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(request.Result(), RequestResult::ConnectionError);
    EXPECT_EQ(request.Error(), "Request aborted");
    net::HttpClient::Instance().Poll();
    EXPECT_EQ(calls, 1);

    // Abort of a finished request changes nothing.
    auto done = Finished(http.Url("/hello"));
    done->Abort();
    EXPECT_EQ(done->Result(), RequestResult::Success);
    EXPECT_EQ(done->Error(), "");
    // Abort before Send does nothing either.
    WebRequest unsent(http.Url("/hello"));
    unsent.Abort();
    // An abort before Send does not count as an end, so the request is not done.
    EXPECT_FALSE(unsent.IsDone());
}

TEST_F(WebRequestTest, DisposedRequestsNeverComplete) {
    // Two requests end in one poll; the first completion disposes the second before it is reported.
    auto first = std::make_unique<WebRequest>(http.Url("/hello"));
    auto second = std::make_unique<WebRequest>(http.Url("/hello"));
    int secondCalls = 0;
    bool firstDone = false;
    // This callback destroys the other request while the client is reporting completions, so the
    // client must cope with requests vanishing during a poll.
    first->Send()->OnCompleted([&](net::SendOperation&) {
        firstDone = true;
        second.reset();
    });
    // The operation is kept separately so that it can still be asked after its request is gone.
    auto secondOperation = second->Send();
    secondOperation->OnCompleted([&](net::SendOperation&) { ++secondCalls; });
    ASSERT_TRUE(PumpUntil([&] { return firstDone; }));
    for (int i = 0; i < 3; ++i) net::HttpClient::Instance().Poll();
    // Either it finished first (one call) or it was disposed first (none); never a dangling call.
    EXPECT_LE(secondCalls, 1);
    // Holds in both orders: a finished operation is done, and so is one whose request was
    // disposed.
    EXPECT_TRUE(secondOperation->IsDone());
    // No call means the disposal came first, and the operation must then have let go of the
    // request instead of pointing at a destroyed one.
    if (secondCalls == 0) {
        EXPECT_EQ(secondOperation->Request(), nullptr);
    }

    // Disposed while running: nothing is reported, the operation counts as done.
    WebRequest running(http.Url("/hello"));
    int calls = 0;
    auto operation = running.Send();
    operation->OnCompleted([&](net::SendOperation&) { ++calls; });
    // Unlike Abort, which still reports a connection error on the next poll, Dispose drops the
    // callback altogether.
    running.Dispose();
    EXPECT_TRUE(operation->IsDone());
    EXPECT_EQ(operation->Request(), nullptr);
    // Disposal is final; the object cannot be sent again.
    EXPECT_THROW(running.Send(), net::WebRequestException);
    for (int i = 0; i < 20; ++i) net::HttpClient::Instance().Poll();
    EXPECT_EQ(calls, 0);
    // The client has let go of the transfer as well, so nothing keeps running for a disposed
    // request.
    EXPECT_EQ(net::HttpClient::Instance().RunningCount(), 0);
}

TEST_F(WebRequestTest, TimeOutEndsAsConnectionError) {
    nettest::StallingServer slow;
    WebRequest request(slow.Url("/stall"));
    request.SetTimeout(1);
    auto operation = request.Send();
    // The 8 s bound is below the 10 s for which the server holds its answer, so an end within it
    // has to come from the client's time-out and not from the late response.
    nettest::PumpUntilDeadline([&] { return operation->IsDone(); }, std::chrono::seconds(8));
    ASSERT_TRUE(operation->IsDone());
    EXPECT_EQ(request.Result(), RequestResult::ConnectionError);
    EXPECT_EQ(request.ResponseCode(), 0);
    EXPECT_FALSE(request.Error().empty());
}

// The client polls as a frame update of the player, also after a player reset.
TEST_F(WebRequestTest, FramesOfThePlayerAdvanceRequests) {
    // A reset drops the player's frame updates, so the client has to attach itself again for this
    // request to advance.
    engine::Player::Reset();
    WebRequest request(http.Url("/hello"));
    int calls = 0;
    int frame = -1;
    request.Send()->OnCompleted([&](net::SendOperation&) {
        ++calls;
        frame = engine::Time::FrameCount();
    });
    for (int i = 0; i < 2000 && calls == 0; ++i) {
        // There is no direct call to Poll here; stepping the player is what moves the request. The
        // wait below only keeps the loop from spinning.
        engine::Player::Step(1.0f / 60);
        net::HttpClient::Instance().WaitForActivity(10);
    }
    EXPECT_EQ(calls, 1);
    // The starting value of -1 would remain if the callback had never run; 1 or more places it
    // inside a stepped frame.
    EXPECT_GE(frame, 1);
    EXPECT_EQ(request.Result(), RequestResult::Success);
    // The fixture of these tests does not reset the player, so the test does it itself.
    engine::Player::Reset();
}

}  // namespace

namespace {

// Restores the client's limits when a test has narrowed them.
struct LimitsScope {
    net::TransferLimits saved = net::HttpClient::Instance().Limits;
    ~LimitsScope() { net::HttpClient::Instance().Limits = saved; }
};

}  // namespace

TEST_F(WebRequestTest, AStalledServerFailsAtTheLowSpeedLimitAndAFreshRequestWorks) {
    LimitsScope scope;
    // Short enough that the stall is noticed long before the server's 10 s are over. The 3 s check
    // below leaves room for a slow machine.
    net::HttpClient::Instance().Limits.LowSpeedTimeMs = 200;
    nettest::StallingServer slow;
    WebRequest request(slow.Url("/stall"));  // no time-out of its own
    auto operation = request.Send();
    const auto started = std::chrono::steady_clock::now();
    nettest::PumpUntilDeadline([&] { return operation->IsDone(); }, std::chrono::seconds(5));
    ASSERT_TRUE(operation->IsDone());
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(3));
    EXPECT_EQ(request.Result(), RequestResult::ConnectionError);
    // The text names the cause, which tells this failure from other connection errors.
    EXPECT_NE(request.Error().find("stalled"), std::string::npos) << request.Error();
    // Goes to the other, responsive server and shows that a stalled transfer does not harm the
    // client for later requests.
    auto next = Finished(http.Url("/hello"));
    EXPECT_EQ(next->Result(), RequestResult::Success);
}

TEST_F(WebRequestTest, ABodyPastTheLimitStopsTheTransfer) {
    LimitsScope scope;
    nettest::LoopbackServer endless;
    endless.server.Get("/endless", [](const httplib::Request&, httplib::Response& res) {
        // The chunked body announces no total length, so the client can apply its limit only by
        // counting what arrives. With chunks of 16,384 bytes, the limit of 100,000 is passed in
        // the seventh and 50,000 in the fourth.
        res.set_chunked_content_provider("application/octet-stream", [](std::size_t, httplib::DataSink& sink) {
            static const std::string chunk(16 * 1024, 'x');
            return sink.write(chunk.data(), chunk.size());
        });
    });
    endless.Start();
    struct Case {
        const char* name;
        std::optional<std::uint64_t> own;  // the request's own limit, else the client's
    };
    for (const Case& c : {Case{"client limit", std::nullopt}, Case{"request limit", 50'000}}) {
        SCOPED_TRACE(c.name);
        // Set in both passes, so in the second the request's own 50,000 has to win over the
        // client's 100,000; the error text shows which limit applied.
        net::HttpClient::Instance().Limits.MaxResponseBytes = 100'000;
        WebRequest request(endless.Url("/endless"));
        auto buffer = std::make_shared<net::DownloadBuffer>();
        request.SetDownloadBuffer(buffer);
        if (c.own) request.SetMaxResponseSize(*c.own);
        auto operation = request.Send();
        ASSERT_TRUE(PumpUntil([&] { return operation->IsDone(); }));
        const std::uint64_t limit = c.own.value_or(100'000);
        EXPECT_EQ(request.Result(), RequestResult::ConnectionError);
        EXPECT_EQ(request.Error(), "The response is larger than the limit of " + std::to_string(limit) + " bytes");
        // Part of the body may have been delivered before the stop, but never more than the limit.
        EXPECT_LE(buffer->Size(), limit);
    }
    // A body of exactly the limit is whole.
    net::HttpClient::Instance().Limits.MaxResponseBytes = 11;
    EXPECT_EQ(Finished(http.Url("/hello"))->GetDownloadBuffer()->Text(), "hello world");
}

TEST_F(WebRequestTest, CompressedAnswersArriveDecodedWhateverTheCallerAsksFor) {
    // The data contains zero bytes, so the length of 37 is passed explicitly; without it the
    // string would end at the first of them, after three bytes.
    static const std::string gzipped(
        "\x1f\x8b\x08\x00\x00\x00\x00\x00\x02\x03\x4b\x49\x4d\xce\x4f\x49\x4d\x51\x28\x49\xad\x28\xd1\x51\x48\xc1"
        "\xc9\x03\x00\x90\xbd\xe1\x32\x28\x00\x00\x00",
        37);
    nettest::LoopbackServer gzipServer;
    std::mutex mutex;
    // Written on the server's thread and read by the test, both under the mutex.
    std::string asked;
    gzipServer.server.Get("/gz", [&](const httplib::Request& req, httplib::Response& res) {
        {
            std::lock_guard lock(mutex);
            asked = req.get_header_value("Accept-Encoding");
        }
        res.set_header("Content-Encoding", "gzip");  // whatever was asked, as a misconfigured server does
        res.set_content(gzipped, "application/octet-stream");
    });
    gzipServer.Start();
    for (const char* own : {"", "identity", "gzip", "x-unknown"}) {
        SCOPED_TRACE(own);
        WebRequest request(gzipServer.Url("/gz"));
        auto buffer = std::make_shared<net::DownloadBuffer>();
        request.SetDownloadBuffer(buffer);
        // The empty entry stands for a caller that sets no Accept-Encoding at all.
        if (*own) request.SetRequestHeader("Accept-Encoding", own);
        auto operation = request.Send();
        ASSERT_TRUE(PumpUntil([&] { return operation->IsDone(); }));
        EXPECT_EQ(request.Result(), RequestResult::Success) << request.Error();
        EXPECT_EQ(buffer->Text(), "decoded text, decoded text, decoded text");
        std::lock_guard lock(mutex);
        // Whatever the caller set, the server sees an offer of gzip and never the unknown coding,
        // so the caller's value does not go out as given. That keeps what is requested in line
        // with what the client can decode.
        EXPECT_NE(asked.find("gzip"), std::string::npos) << asked;
        EXPECT_EQ(asked.find("x-unknown"), std::string::npos) << asked;
    }
}
