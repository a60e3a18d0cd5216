/*
 * Sends script-made HTTP requests to a server on the local machine and checks which callback runs,
 * when, and what it can read. Nothing completes inside Send: the tests pump the client until the
 * script's `outcome` text is filled or the request is done. Further polls follow, so that a
 * callback running twice would show. The last test checks that a finished request can be freed
 * although its own callbacks refer to it.
 */
#include <gtest/gtest.h>

#include "services/http_request.h"
#include "tests/bindings/services/services_script_fixture.h"
#include "tests/runtime/net/loopback_server.h"

namespace {

class HttpRequestBindingTest : public svctest::ServicesScriptTest {
protected:
    // The text is 'hé' in UTF-8, three bytes, and is what the '/headers' path answers with. Each
    // test has its own server, so arrival counts start afresh.
    nettest::EchoServer http{"h\xc3\xa9"};

    // `track` returns the request, so Send can be chained onto it. The callbacks append to
    // `outcome` instead of assigning, which makes a second call visible.
    void SetUp() override {
        script::SetGlobal(*env, "base", http.Url(""));
        // Each request records which callback ran, and what it read, in `outcome`.
        Run("globalThis.outcome = ''; globalThis.track = (r) => {"
            "  r.OnComplete = () => { outcome += 'complete:' + r.ResponseCode + ':' + r.ResponseText; };"
            "  r.OnError = () => { outcome += 'error:' + r.ResponseCode + ':' + r.Error; };"
            "  return r; };");
    }

    std::string Outcome() { return script::GetGlobal<std::string>(*env, "outcome"); }
    // Pumps until a callback ran, then a few polls more to catch a second call.
    std::string Finish() {
        EXPECT_TRUE(nettest::PumpUntil([&] { return !Outcome().empty(); }));
        for (int i = 0; i < 3; ++i) net::HttpClient::Instance().Poll();
        return Outcome();
    }
    // Gives the native request behind a script global. The returned pointer shares ownership and
    // keeps the request alive while it is held.
    std::shared_ptr<Tovik::HttpRequest> Request(const char* global) {
        return script::GetGlobal<std::shared_ptr<Tovik::HttpRequest>>(*env, global);
    }
};

TEST_F(HttpRequestBindingTest, SendTakesTwoThreeOrFourArguments) {
    struct Case {
        const char* send;
        std::string outcome;
        // Tells a request without a body from one with an empty body: leaving the text out sends
        // no length, '' sends length 0, and null with 0 counts as no body.
        bool hasLength;
        std::string length, body;
    } cases[] = {
        {"r.Send('GET', base + '/echo')", "complete:200:ok", false, "", ""},
        {"r.Send('GET', base + '/echo', '')", "complete:200:ok", true, "0", ""},
        {"r.Send('POST', base + '/echo', 'h\\u00e9', 3)", "complete:200:ok", true, "3", "h\xc3\xa9"},
        {"r.Send('GET', base + '/echo', null, 0)", "complete:200:ok", false, "", ""},
    };
    // In the POST case the length 3 counts UTF-8 bytes, not characters: h takes one and é takes
    // two.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.send);
        Run(std::string("outcome = ''; globalThis.r = track(new Host.Tovik.HttpRequest()); ") + c.send + ";");
        EXPECT_EQ(Outcome(), "") << "a callback ran inside Send";
        EXPECT_EQ(Finish(), c.outcome);
        // Checked after Finish, when the answer proves that the server has received the request.
        http.ExpectLast(c.hasLength, c.length, c.body);
    }
}

TEST_F(HttpRequestBindingTest, OtherCountsAndKindsSendNothing) {
    Run("globalThis.r = track(new Host.Tovik.HttpRequest());");
    // Covers too few and too many arguments, then a wrong kind in each position: method, body,
    // length and address.
    for (const char* call : {"r.Send()", "r.Send('GET')", "r.Send('GET', base + '/echo', null, 5, 1)",
                             "r.Send(1, base + '/echo')", "r.Send('GET', base + '/echo', 7)",
                             "r.Send('GET', base + '/echo', null, '5')", "r.Send('GET', {})"})
        EXPECT_EQ(Eval(call), "!invalid arguments to Send") << call;
    EXPECT_FALSE(Request("r")->WebRequest().IsSent());
    // The refused calls left the request unsent: it can still go.
    Run("r.Send('GET', base + '/echo');");
    EXPECT_EQ(Finish(), "complete:200:ok");
    // One arrival in total, so none of the seven refused calls reached the server.
    EXPECT_EQ(http.Arrived(), 1);
}

TEST_F(HttpRequestBindingTest, StatusDecidesWhichCallbackRuns) {
    struct Case {
        int status;
        std::string outcome;
    } cases[] = {
        {204, "complete:204:"},
        {404, "error:404:HTTP/1.1 404 Not Found"},
        {304, "error:304:"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.status);
        // The script keeps no global for this request, yet its callback must still run.
        Run("outcome = ''; track(new Host.Tovik.HttpRequest()).Send('GET', base + '/status/" +
            std::to_string(c.status) + "');");
        std::string outcome = Finish();
        // Only the start is compared, which leaves open any text after the status, such as the
        // error wording for 304.
        EXPECT_EQ(outcome.substr(0, c.outcome.size()), c.outcome) << outcome;
    }
    nettest::ClosedPort closed;
    script::SetGlobal(*env, "closed", closed.Url("/"));
    Run("outcome = ''; track(new Host.Tovik.HttpRequest()).Send('GET', closed);");
    std::string refused = Finish();
    // Without any answer there is no status, so the code is 0 and the error text alone tells what
    // happened.
    EXPECT_TRUE(StartsWith(refused, "error:0:")) << refused;
    EXPECT_GT(refused.size(), std::string("error:0:").size()) << "no error text";
}

TEST_F(HttpRequestBindingTest, CallbacksAreScriptFunctionsReadAtCompletion) {
    Run("globalThis.r = new Host.Tovik.HttpRequest(); globalThis.first = () => { outcome += 'first'; };"
        "r.OnComplete = first; globalThis.same = r.OnComplete === first;"
        "r.Send('GET', base + '/echo');"
        "r.OnComplete = () => { outcome += 'second:' + r.GetResponseHeader('Content-Type'); };");
    // Reading the property gives back the very function that was assigned, not a wrapper around
    // it.
    EXPECT_EQ(Eval("same"), "true");
    EXPECT_EQ(Eval("r.OnError"), "null");
    // The handler was replaced after Send, and the replacement is the one that runs.
    EXPECT_EQ(Finish(), "second:text/plain");
    // Done: an abort changes nothing.
    EXPECT_EQ(Eval("(r.Abort(), r.ResponseCode + ':' + r.ResponseText)"), "200:ok");

    // Neither callback set (one cleared with null): the completion does nothing and raises nothing.
    Run("globalThis.bare = new Host.Tovik.HttpRequest(); bare.OnComplete = () => { outcome += 'never'; };"
        "bare.OnComplete = null; bare.Send('GET', base + '/echo');");
    auto bare = Request("bare");
    // With no callback `outcome` never changes, so the wait is on the native request's own state.
    ASSERT_TRUE(nettest::PumpUntil([&] { return bare->WebRequest().IsDone(); }));
    for (int i = 0; i < 3; ++i) net::HttpClient::Instance().Poll();
    // `outcome` was not reset for the second request; a run of the cleared handler would have
    // appended 'never'.
    EXPECT_EQ(Outcome(), "second:text/plain");
    EXPECT_EQ(Eval("bare.ResponseCode"), "200");
}

TEST_F(HttpRequestBindingTest, ResponseThroughItsProperties) {
    Run("globalThis.r = track(new Host.Tovik.HttpRequest()); r.SetRequestHeader('X-Test', 'yes');"
        "r.Send('GET', base + '/headers');");
    EXPECT_EQ(Finish(), "complete:200:h\xc3\xa9");
    std::string all = Eval("r.GetAllResponseHeaders()");
    // Headers are listed one per line as name:value, with no space after the colon.
    EXPECT_NE(all.find("a:1\nb:2\n"), std::string::npos) << all;
    EXPECT_EQ(Eval("[r.GetResponseHeader('a'), r.GetResponseHeader('missing')].join('|')"), "1|");
    // join prints null as nothing, so the line above could not tell null from an empty string.
    EXPECT_EQ(Eval("r.GetResponseHeader('missing') === null"), "true");
    // The raw bytes of 'hé': 104 for h, then 195 and 169 for é.
    EXPECT_EQ(Eval("Array.from(new Uint8Array(r.ResponseBuffer)).join()"), "104,195,169");
    EXPECT_EQ(Eval("r.ResponseBuffer === r.ResponseBuffer"), "false");  // a new buffer per read
    EXPECT_EQ(Eval("r.DownloadProgress"), "1");
    EXPECT_EQ(Eval("r.Error"), "");
    // The line break in the value would otherwise start a second header, 'b: c'.
    std::string splitting = Eval("new Host.Tovik.HttpRequest().SetRequestHeader('X', 'a\\r\\nb: c')");
    EXPECT_TRUE(StartsWith(splitting, "!c# exception:")) << splitting;
}

TEST_F(HttpRequestBindingTest, FinishedRequestIsFreedThoughItsCallbackClosesOverIt) {
    Run("globalThis.r = track(new Host.Tovik.HttpRequest()); r.Send('GET', base + '/echo');");
    // Held weakly, because a shared pointer here would itself keep the request alive.
    std::weak_ptr<Tovik::HttpRequest> request = Request("r");
    EXPECT_EQ(Finish(), "complete:200:ok");
    // Two nulls join to a single comma. The callbacks close over the request that holds them, and
    // dropping them breaks that cycle.
    EXPECT_EQ(Eval("[r.OnComplete, r.OnError].join()"), ",");  // dropped once run: they cannot run again
    Run("delete globalThis.r;");
    // Allows up to three collections and stops as soon as the request is gone.
    for (int i = 0; i < 3 && !request.expired(); ++i) script::testing::CollectGarbage(*env);
    EXPECT_TRUE(request.expired()) << "the request and its script callback keep each other";
}

}  // namespace
