/*
 * Tests the core of SDKHelper: initialisation, handing text to the native layer, and reporting
 * errors to the native Bugly class. Reports come in through two hooks, one on the engine's log and
 * one on the unhandled-exception event, and both draw on the same counter, which BuglyCount
 * exposes. The base fixture has already called Init, so the hooks are active when a test starts;
 * tests of the state before Init call Reset first. Most checks read the native calls recorded
 * since the fixture last cleared them.
 */
#include <string>
#include <thread>
#include <vector>

#include "platform/sdk_helper.h"
#include "runtime/engine/exception.h"
#include "runtime/native/unhandled_exception.h"
#include "tests/platform/bridge_fixture.h"

namespace platformtest {
namespace {

using Tovik::SDKHelper;

constexpr const char* Bugly = "com.tovik.sdk.Bugly";
constexpr const char* TovikSDK = "com.tovik.sdk.TovikSDK";

class SDKHelperTest : public BridgeTest {
protected:
    // Raises the event directly. An exception that really went unhandled would end the test
    // process before anything could be checked.
    static void Unhandled(std::exception_ptr object) {
        native::UnhandledExceptionArgs args{std::move(object)};
        native::UnhandledExceptionEvent::Raise(nullptr, &args);
    }
};

// The version is read once and then kept: a change from 3.2.1 to 3.2.2 after the first read is not
// seen. The completion runs inside Init itself, and later frames do not run it again.
TEST_F(SDKHelperTest, InitRunsItsCompletionOnceBeforeItReturns) {
    SDKHelper::Reset();
    engine::Application::SetVersion("3.2.1");
    EXPECT_EQ(SDKHelper::Version(), "3.2.1") << "taken at first use, readable before Init";
    engine::Application::SetVersion("3.2.2");
    EXPECT_EQ(SDKHelper::Version(), "3.2.1") << "kept afterwards";

    engine::LogCapture log;
    auto params = std::make_shared<SDKHelper::SDKParams>();
    int completed = 0;
    SDKHelper::Init(params, [&] {
        ++completed;
        EXPECT_TRUE(log.Contains("SDK初始化完成")) << "the log line comes before the completion";
    });
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(SDKHelper::SdkParams, params);
    Frame(2);
    EXPECT_EQ(completed, 1);
    // The capture began before Init, so one entry means that Init logs a single line and the two
    // frames add none.
    ASSERT_EQ(log.Entries().size(), 1u);
    EXPECT_EQ(log.Entries()[0].type, engine::LogType::Log);

    SDKHelper::Init(params, nullptr);  // no completion: nothing to run
    EXPECT_EQ(completed, 1);
}

// A missing text arrives as a null argument, not as an empty string. The call from the other
// thread is recorded as off the main thread, so CallScript does not move it there first.
TEST_F(SDKHelperTest, CallScriptHandsTheTextOverUnchangedFromAnyThread) {
    SDKHelper::CallScript(std::string("{\"action\":\"ads\"}"));
    SDKHelper::CallScript(std::nullopt);
    std::thread t([] { SDKHelper::CallScript(std::string("from the advert thread")); });
    t.join();
    auto calls = native::NativeLayer::CallsTo(TovikSDK, "runOnUiThread");
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].TextArg(0), "{\"action\":\"ads\"}");
    EXPECT_EQ(calls[1].Args.at(0), native::Value(nullptr));
    EXPECT_EQ(calls[2].TextArg(0), "from the advert thread");
    EXPECT_FALSE(calls[2].MainThread);
    for (auto& c : calls) EXPECT_EQ(c.Args.size(), 1u);
}

// Each call fails before it makes a native call, so the list stays empty. CopyToClipboard is the
// exception in one respect: it has already changed the clipboard when its tip raises the error,
// and that change remains.
TEST_F(SDKHelperTest, CallsThroughTheBridgeBeforeInitRaiseNullReference) {
    SDKHelper::Reset();
    const std::optional<std::string> t = "t";
    EXPECT_THROW(SDKHelper::CallScript(t), engine::NullReferenceException);
    EXPECT_THROW(SDKHelper::SetUserId(t), engine::NullReferenceException);
    EXPECT_THROW(SDKHelper::SetWindow(t), engine::NullReferenceException);
    EXPECT_THROW(SDKHelper::ShowTip(t), engine::NullReferenceException);
    EXPECT_THROW(SDKHelper::JoinQQGroup(t), engine::NullReferenceException);
    EXPECT_THROW(SDKHelper::SaveImageToGallery(t), engine::NullReferenceException);
    EXPECT_THROW(SDKHelper::GetOSRunTime(), engine::NullReferenceException);
    EXPECT_THROW(SDKHelper::GetChannel(), engine::NullReferenceException);
    EXPECT_TRUE(native::NativeLayer::Calls().empty());
    // The clipboard is set before the tip fails.
    EXPECT_THROW(SDKHelper::CopyToClipboard("copied"), engine::NullReferenceException);
    EXPECT_EQ(SDKHelper::GetClipboardText(), "copied");
}

TEST_F(SDKHelperTest, ErrorsAssertionsAndExceptionsAreReportedWarningsAndMessagesAreNot) {
    struct Case {
        engine::LogType type;
        const char* expected;  // nullptr: no report
    } cases[] = {
        {engine::LogType::Error, "log type: Error\n msg:m0"},
        {engine::LogType::Assert, "log type: Assert\n msg:m1"},
        {engine::LogType::Warning, nullptr},
        {engine::LogType::Log, nullptr},
        {engine::LogType::Exception, "log type: Exception\n msg:m4"},
    };
    int i = 0;
    for (auto& c : cases) {
        native::NativeLayer::ClearCalls();
        const int before = SDKHelper::BuglyCount();
        // The number goes up for unreported types too, so it matches the row in the table: the
        // exception in the fifth row carries m4.
        engine::Log::Write(c.type, "m" + std::to_string(i++), "at frame()", nullptr);
        auto posts = native::NativeLayer::CallsTo(Bugly, "postError");
        if (!c.expected) {
            EXPECT_TRUE(posts.empty()) << engine::LogTypeName(c.type);
            EXPECT_EQ(SDKHelper::BuglyCount(), before);
            continue;
        }
        ASSERT_EQ(posts.size(), 1u) << engine::LogTypeName(c.type);
        EXPECT_EQ(posts[0].TextArg(0), c.expected);
        EXPECT_EQ(posts[0].TextArg(1), "at frame()");
        EXPECT_EQ(SDKHelper::BuglyCount(), before + 1);
    }
    // Empty text is still reported, its message ending right after the prefix.
    native::NativeLayer::ClearCalls();
    engine::Log::Write(engine::LogType::Error, "", "stack", nullptr);
    EXPECT_EQ(Texts(Bugly, "postError"), std::vector<std::string>{"log type: Error\n msg:"});
    // The bridge's own lines are ordinary messages.
    SDKHelper::Init(SDKHelper::SdkParams, nullptr);
    // The one report is the empty error above; the line that Init logs adds none.
    EXPECT_EQ(native::NativeLayer::CountOf(Bugly, "postError"), 1u);
}

// The reported type name has no namespace: std::logic_error becomes logic_error.
TEST_F(SDKHelperTest, UnhandledExceptionsAreReportedUnderTheirOwnTypeName) {
    Unhandled(std::make_exception_ptr(engine::NullReferenceException("null here")));
    Unhandled(std::make_exception_ptr(std::logic_error("invalid operation")));
    auto posts = native::NativeLayer::CallsTo(Bugly, "postError");
    ASSERT_EQ(posts.size(), 2u);
    EXPECT_EQ(posts[0].TextArg(0), "exception : NullReferenceException\n msg:null here");
    EXPECT_FALSE(posts[0].TextArg(1).value_or("").empty()) << "the host error's stack trace goes along";
    EXPECT_EQ(posts[1].TextArg(0), "exception : logic_error\n msg:invalid operation");

    // No args, no object, or an object that is not an exception: ignored and not counted.
    native::UnhandledExceptionEvent::Raise(nullptr, nullptr);
    Unhandled(nullptr);
    // C++ can throw any copyable value, so the hook must cope with an object such as an int that
    // has no message to report.
    Unhandled(std::make_exception_ptr(42));
    EXPECT_EQ(SDKHelper::BuglyCount(), 2);
    EXPECT_EQ(native::NativeLayer::CountOf(Bugly, "postError"), 2u);
}

// The counter records attempts, not reports, so the dropped 21st report still raises it to 21.
// Reset gives a new budget: 15 log errors leave room for five exceptions, x0 to x4, and x5 is
// dropped.
TEST_F(SDKHelperTest, BothHooksShareOneBudgetOfTwenty) {
    for (int i = 0; i < 20; ++i) engine::Log::Error("e" + std::to_string(i));
    Unhandled(std::make_exception_ptr(std::runtime_error("dropped")));
    EXPECT_EQ(native::NativeLayer::CountOf(Bugly, "postError"), 20u);
    EXPECT_EQ(SDKHelper::BuglyCount(), 21);
    engine::Log::Error("also dropped");
    EXPECT_EQ(native::NativeLayer::CountOf(Bugly, "postError"), 20u);

    SDKHelper::Reset();
    SDKHelper::Init(std::make_shared<SDKHelper::SDKParams>(), nullptr);
    native::NativeLayer::ClearCalls();
    for (int i = 0; i < 15; ++i) engine::Log::Error("e");
    for (int i = 0; i < 6; ++i) Unhandled(std::make_exception_ptr(std::runtime_error("x" + std::to_string(i))));
    auto texts = Texts(Bugly, "postError");
    ASSERT_EQ(texts.size(), 20u);
    EXPECT_EQ(texts.back(), "exception : runtime_error\n msg:x4");
}

// Four threads with ten exceptions each and ten log errors make 50 attempts. A lost update would
// leave the counter below 50, and a check separate from the increment could let more than 20
// reports through.
TEST_F(SDKHelperTest, ReportsFromManyThreadsNeverPassTheBudget) {
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([] {
            for (int i = 0; i < 10; ++i) Unhandled(std::make_exception_ptr(std::runtime_error("thread")));
        });
    for (int i = 0; i < 10; ++i) engine::Log::Error("main");
    // Join before reading the totals; until then the threads may still be reporting.
    for (auto& t : threads) t.join();
    EXPECT_EQ(SDKHelper::BuglyCount(), 50);
    EXPECT_EQ(native::NativeLayer::CountOf(Bugly, "postError"), 20u);
}

// An empty user ID and a missing one stay distinct, as "" and null. SetWindow has no native method
// of its own name: it is stored as user data under the key "window".
TEST_F(SDKHelperTest, UserIdAndWindowPassThroughUnchanged) {
    SDKHelper::SetUserId(std::string("player-7"));
    SDKHelper::SetUserId(std::string());
    SDKHelper::SetUserId(std::nullopt);
    SDKHelper::SetWindow(std::string("ShopWindow"));
    EXPECT_EQ(Described(Bugly), (std::vector<std::string>{
                                     "com.tovik.sdk.Bugly.setUserId(\"player-7\")",
                                     "com.tovik.sdk.Bugly.setUserId(\"\")",
                                     "com.tovik.sdk.Bugly.setUserId(null)",
                                     "com.tovik.sdk.Bugly.putUserData(\"window\", \"ShopWindow\")",
                                 }));
}

// The answer throws in place of the native method, and ShowTip lets the error pass, so callers
// have to expect it even from a simple tip.
TEST_F(SDKHelperTest, NativeCallErrorsReachTheCaller) {
    native::NativeLayer::SetAnswer(TovikSDK, "showTip", [](const native::Call&) -> native::Value {
        throw native::NativeCallError("tip refused");
    });
    EXPECT_THROW(SDKHelper::ShowTip(std::string("hi")), native::NativeCallError);
}

}  // namespace
}  // namespace platformtest
