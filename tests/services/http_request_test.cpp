/*
 * Exercises HttpRequest against local servers, from sending to the callback. A request is started
 * with Get, Post or Send, which return before any callback; polling the shared client then leads
 * to either OnComplete or OnError. Most tests go through the fixture's Run, which installs both
 * callbacks and counts them. Those about time-outs, replaced callbacks, aborting and lifetime set
 * up their own, since they need control between sending and polling.
 */
#include <gtest/gtest.h>

#include "runtime/engine/log.h"
#include "services/http_request.h"
#include "tests/runtime/net/loopback_server.h"

namespace {

using nettest::PumpUntil;
using Tovik::HttpRequest;

struct HttpRequestTest : ::testing::Test {
    // The text mixes characters of one, two and three bytes, 10 bytes in all, so byte counts and
    // character counts differ.
    nettest::EchoServer http{"h\xc3\xa9llo \xe6\xb1\x89"};

    void SetUp() override { engine::Log::SetEcho(false); }

    struct Outcome {
        int complete = 0;
        int error = 0;
        // Either callback ends the wait; the tests then check the counts to see which one ran.
        bool Ended() const { return complete + error > 0; }
    };

    // Sends and pumps until a callback ran, then a few polls more to catch a second call.
    Outcome Run(HttpRequest& request, const std::function<void()>& send) {
        Outcome outcome;
        request.OnComplete = [&outcome] { ++outcome.complete; };
        request.OnError = [&outcome] { ++outcome.error; };
        send();
        // Callers may finish their setup after sending, so even an immediate failure must wait for
        // a poll.
        EXPECT_FALSE(outcome.Ended()) << "a callback ran inside Send";
        EXPECT_TRUE(PumpUntil([&] { return outcome.Ended(); }));
        for (int i = 0; i < 3; ++i) net::HttpClient::Instance().Poll();
        return outcome;
    }
};

TEST_F(HttpRequestTest, SuccessIs200Or204Only) {
    struct Case {
        int status;
        // Other codes of the 2xx range, such as 201 and 206, count as errors here.
        bool success;
    } cases[] = {{200, true}, {204, true}, {201, false}, {206, false}, {304, false}, {404, false}, {500, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        auto request = std::make_shared<HttpRequest>();
        auto outcome = Run(*request, [&] { request->Get(http.Url("/status/" + std::to_string(c.status))); });
        EXPECT_EQ(outcome.complete, c.success ? 1 : 0);
        EXPECT_EQ(outcome.error, c.success ? 0 : 1);
        // The code is kept for failures as well, so OnError can read it.
        EXPECT_EQ(request->ResponseCode(), c.status);
    }
    auto request = std::make_shared<HttpRequest>();
    Run(*request, [&] { request->Get(http.Url("/status/404")); });
    EXPECT_EQ(request->Error(), "HTTP/1.1 404 Not Found");
}

TEST_F(HttpRequestTest, ConnectionErrorReachesOnError) {
    nettest::ClosedPort closed;
    const std::string url = closed.Url("/");

    auto request = std::make_shared<HttpRequest>();
    auto outcome = Run(*request, [&] { request->Send("GET", url); });
    EXPECT_EQ(outcome.error, 1);
    EXPECT_EQ(outcome.complete, 0);
    // No response arrived, so there is no status and the code stays 0; the reason is found in
    // Error alone.
    EXPECT_EQ(request->ResponseCode(), 0);
    EXPECT_FALSE(request->Error().empty());
}

TEST_F(HttpRequestTest, TimeOutReachesOnError) {
    nettest::StallingServer slow;
    auto request = std::make_shared<HttpRequest>();
    int complete = 0, error = 0;
    request->OnComplete = [&] { ++complete; };
    request->OnError = [&] { ++error; };
    // The last argument is the time-out. The eight seconds of waiting below leave it room to fire
    // first.
    request->Send("GET", slow.Url("/stall"), std::nullopt, 1);
    nettest::PumpUntilDeadline([&] { return error + complete > 0; }, std::chrono::seconds(8));
    EXPECT_EQ(error, 1);
    EXPECT_EQ(complete, 0);
    EXPECT_FALSE(request->Error().empty());
}

TEST_F(HttpRequestTest, TwoArgumentsSendNoBodyThreeAnEmptyOne) {
    struct Case {
        const char* name;
        std::function<void(HttpRequest&, const std::string&)> send;
        // Tells whether the server should have seen a length at all, which separates an absent
        // body from an empty one announced as 0. The text case has length 4 because it counts
        // bytes: three for the first character and one for the letter.
        bool hasLength;
        std::string length, body;
    } cases[] = {
        {"2 args", [](HttpRequest& r, const std::string& u) { r.Send("GET", u); }, false, "", ""},
        {"3 args empty", [](HttpRequest& r, const std::string& u) { r.Send("GET", u, ""); }, true, "0", ""},
        {"post text", [](HttpRequest& r, const std::string& u) { r.Post(u, "\xe6\xb1\x89" "a"); }, true, "4", "\xe6\xb1\x89" "a"},
        // A method that defines a body announces an absent one.
        {"post null", [](HttpRequest& r, const std::string& u) { r.Post(u); }, true, "0", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto request = std::make_shared<HttpRequest>();
        auto outcome = Run(*request, [&] { c.send(*request, http.Url("/echo")); });
        EXPECT_EQ(outcome.complete, 1);
        http.ExpectLast(c.hasLength, c.length, c.body);
    }
}

TEST_F(HttpRequestTest, CallbacksAreReadAtCompletion) {
    auto request = std::make_shared<HttpRequest>();
    int first = 0, second = 0;
    request->OnComplete = [&] { ++first; };
    request->Get(http.Url("/echo"));
    // Replacing the callback after sending still takes effect, so the first one must never run.
    request->OnComplete = [&] { ++second; };
    ASSERT_TRUE(PumpUntil([&] { return second > 0; }));
    EXPECT_EQ(first, 0);
    EXPECT_EQ(request->ResponseText(), "ok");

    // Neither set: the completion does nothing and raises nothing.
    auto bare = std::make_shared<HttpRequest>();
    bare->Get(http.Url("/status/404"));
    // With no callback to wait for, the test watches the underlying request; the extra poll lets a
    // late completion run.
    ASSERT_TRUE(PumpUntil([&] { return bare->WebRequest().IsDone(); }));
    net::HttpClient::Instance().Poll();
    EXPECT_EQ(bare->ResponseCode(), 404);
}

TEST_F(HttpRequestTest, ABodyPastTheClientLimitReachesOnError) {
    auto& limits = net::HttpClient::Instance().Limits;
    // The limit belongs to the client shared by all tests. It is put back before the checks, so a
    // failing one can't leave it at 4 for later tests.
    const auto saved = limits.MaxResponseBytes;
    limits.MaxResponseBytes = 4;
    auto request = std::make_shared<HttpRequest>();
    auto outcome = Run(*request, [&] { request->Get(http.Url("/headers")); });
    limits.MaxResponseBytes = saved;
    EXPECT_EQ(outcome.error, 1);
    EXPECT_EQ(outcome.complete, 0);
    EXPECT_EQ(request->Error(), "The response is larger than the limit of 4 bytes");
    // What arrived before the refusal may be kept, but no more than the limit; the full body has
    // 10 bytes.
    EXPECT_LE(request->ResponseData().size(), 4u);
}

TEST_F(HttpRequestTest, ResponseHeadersAndBody) {
    auto request = std::make_shared<HttpRequest>();
    // Before anything is sent, the list of headers is empty and a single header has no value,
    // which differs from an empty one.
    EXPECT_EQ(request->GetAllResponseHeaders(), "");
    EXPECT_FALSE(request->GetResponseHeader("a"));
    Run(*request, [&] { request->Get(http.Url("/headers")); });
    const std::string all = request->GetAllResponseHeaders();
    // The server sorts its header table; ours come first, each "name:value\n".
    EXPECT_EQ(all.substr(0, 8), "a:1\nb:2\n") << all;
    EXPECT_NE(all.find("Content-Type:text/plain\n"), std::string::npos) << all;
    // The server sent a lower-case name, so the lookup must ignore case.
    EXPECT_EQ(request->GetResponseHeader("A"), "1");
    EXPECT_EQ(request->ResponseText(), "h\xc3\xa9llo \xe6\xb1\x89");
    EXPECT_EQ(request->ResponseData().size(), std::string("h\xc3\xa9llo \xe6\xb1\x89").size());
    EXPECT_EQ(request->DownloadProgress(), 1.0f);
}

TEST_F(HttpRequestTest, AbortOnlyStopsARunningRequest) {
    auto done = std::make_shared<HttpRequest>();
    auto outcome = Run(*done, [&] { done->Get(http.Url("/echo")); });
    // The request has ended, so this must neither call OnError nor change the code and error text.
    done->Abort();
    for (int i = 0; i < 3; ++i) net::HttpClient::Instance().Poll();
    EXPECT_EQ(outcome.complete, 1);
    EXPECT_EQ(outcome.error, 0);
    EXPECT_EQ(done->ResponseCode(), 200);
    EXPECT_EQ(done->Error(), "");

    auto running = std::make_shared<HttpRequest>();
    int error = 0;
    running->OnError = [&] { ++error; };
    running->Get(http.Url("/echo"));
    running->Abort();
    // Abort only marks the end; the callback comes with the next poll, as for other outcomes.
    EXPECT_EQ(error, 0);
    net::HttpClient::Instance().Poll();
    EXPECT_EQ(error, 1);
    EXPECT_EQ(running->Error(), "Request aborted");
}

TEST_F(HttpRequestTest, RunningRequestKeepsItselfAlive) {
    int complete = 0;
    std::string text;
    {
        auto request = std::make_shared<HttpRequest>();
        // The callback holds a raw pointer on purpose. A shared_ptr stored in the request's own
        // callback would keep it alive by a cycle and hide what is tested. The pointer stays valid
        // because the running request holds on to itself after the block ends.
        request->OnComplete = [&complete, &text, raw = request.get()] {
            ++complete;
            text = raw->ResponseText();
        };
        request->Get(http.Url("/echo"));
    }
    ASSERT_TRUE(PumpUntil([&] { return complete > 0; }));
    EXPECT_EQ(text, "ok");

    // An object owned without shared_ptr disposes its request when it goes: nothing is called.
    int calls = 0;
    {
        auto unshared = std::make_unique<HttpRequest>();
        unshared->OnComplete = [&] { ++calls; };
        unshared->OnError = [&] { ++calls; };
        unshared->Get(http.Url("/echo"));
    }
    // Enough polls are made for a wrongly kept request to show itself through a callback.
    for (int i = 0; i < 20; ++i) net::HttpClient::Instance().Poll();
    EXPECT_EQ(calls, 0);
}

TEST_F(HttpRequestTest, MisuseRaises) {
    auto request = std::make_shared<HttpRequest>();
    // A line break in a value would end the header early and turn the rest into a second one, so
    // it is refused, as is one in a name.
    EXPECT_THROW(request->SetRequestHeader("X-A", "1\r\nX-B: 2"), engine::Exception);
    EXPECT_THROW(request->SetRequestHeader("X-A\n", "1"), engine::Exception);
    EXPECT_THROW(request->Send("", http.Url("/echo")), engine::Exception);
    // The refused calls leave the request usable: it can still take a header and be sent.
    request->SetRequestHeader("X-A", "1");
    request->Get(http.Url("/echo"));
    // A second send is refused while the first is running, and the first still finishes.
    EXPECT_THROW(request->Get(http.Url("/echo")), engine::Exception);
    ASSERT_TRUE(PumpUntil([&] { return request->WebRequest().IsDone(); }));
}

}  // namespace
