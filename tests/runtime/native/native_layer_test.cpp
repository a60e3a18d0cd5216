/*
 * Drives the native layer from the outside and checks what it records, answers and delivers. Calls
 * made through NativeClass land in a record that NativeLayer can list and count, and installed
 * answers decide what those calls return. Posted tasks, key presses and messages from other
 * threads wait for a frame, so the tests step one with Frame() before they look for the effect.
 * Record, answers, queue and clipboard are reached through static functions and shared by the
 * process, which is why the fixture resets engine and layer around each test.
 */
#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "runtime/engine/behaviour.h"
#include "runtime/engine/scene_object.h"
#include "runtime/native/clipboard.h"
#include "runtime/native/keys.h"
#include "runtime/native/main_thread_queue.h"
#include "runtime/native/message_call.h"
#include "runtime/native/native_class.h"
#include "runtime/native/unhandled_exception.h"
#include "tests/runtime/native/native_fixture.h"

namespace nativetest {
namespace {

using native::Call;
using native::NativeClass;
using native::NativeLayer;
using native::Value;

using NativeLayerTest = NativeTest;

TEST_F(NativeLayerTest, RecordsEveryCallWithItsArgumentsInOrder) {
    NativeClass bugly("com.tovik.sdk.Bugly");
    // An empty optional is recorded as a null argument, which Describe prints without quotes,
    // unlike a text.
    std::optional<std::string> none;
    bugly.CallStatic("postError", "msg", std::string("trace"));
    bugly.CallStatic("setUserId", none);
    // The class object is a temporary, so the record must not depend on the caller keeping it.
    NativeClass("com.tovik.sdk.RangersAppLog").CallStatic("purchase", "a", 7, std::int64_t{-3}, true, 1.5f);

    auto calls = NativeLayer::Calls();
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(native::Describe(calls[0]), "com.tovik.sdk.Bugly.postError(\"msg\", \"trace\")");
    EXPECT_EQ(native::Describe(calls[1]), "com.tovik.sdk.Bugly.setUserId(null)");
    // Args[0] is "a", so index 1 holds the 7. The expected values spell out their widths: a plain
    // int is kept as 32 bits and an std::int64_t as 64.
    EXPECT_EQ(calls[2].Args[1], Value(std::int32_t{7}));
    EXPECT_EQ(calls[2].Args[2], Value(std::int64_t{-3}));
    EXPECT_EQ(calls[2].Args[3], Value(true));
    // Without a method name the count covers the whole class, here postError and setUserId; with
    // one it narrows to that method.
    EXPECT_EQ(NativeLayer::CountOf("com.tovik.sdk.Bugly"), 2u);
    EXPECT_EQ(NativeLayer::CountOf("com.tovik.sdk.Bugly", "postError"), 1u);
    EXPECT_TRUE(calls[0].MainThread);
}

TEST_F(NativeLayerTest, KeepsOnlyABoundedRingOfRecentCalls) {
    NativeClass sdk("com.tovik.sdk.TovikSDK");
    const std::size_t limit = NativeLayer::RecordedCallLimit;
    // Each call carries its own number as text, so what is left shows which calls were dropped:
    // texts "0" to "24" go, and "25" up to limit + 24 stay.
    for (std::size_t i = 0; i < limit + 25; ++i) sdk.CallStatic("showTip", std::to_string(i));
    auto calls = NativeLayer::Calls();
    ASSERT_EQ(calls.size(), limit);
    EXPECT_EQ(calls.front().TextArg(0), "25") << "the oldest went first";
    EXPECT_EQ(calls.back().TextArg(0), std::to_string(limit + 24));
    // The count is taken over the calls still held, so it stops at the limit and does not reach
    // limit + 25.
    EXPECT_EQ(NativeLayer::CountOf("com.tovik.sdk.TovikSDK", "showTip"), limit);
}

TEST_F(NativeLayerTest, TheDesktopDeviceIdIsAKeyedHashNotTheMachineId) {
    auto id = NativeClass("com.tovik.sdk.TovikSDK").CallStaticText("getDeviceUUID");
    ASSERT_TRUE(id);
    // The textual UUID form: groups of 8, 4, 4, 4 and 12 characters with four dashes make 36,
    // which puts the dashes at 8, 13, 18 and 23.
    ASSERT_EQ(id->size(), 36u) << *id;
    for (std::size_t dash : {8u, 13u, 18u, 23u}) EXPECT_EQ((*id)[dash], '-') << *id;
    std::ifstream in("/etc/machine-id");
    std::string machine;
    // Where the file is absent, unreadable or shorter than 8 characters, the test checks only the
    // shape of the id.
    if (in && std::getline(in, machine) && machine.size() >= 8) {
        std::string compact = *id;
        // The machine id is written without dashes, so they must go before the two can be
        // compared. The later search for its first 8 characters uses the dashed id, whose first
        // group is just that long.
        compact.erase(std::remove(compact.begin(), compact.end(), '-'), compact.end());
        EXPECT_NE(compact, machine.substr(0, compact.size()));
        EXPECT_EQ(id->find(machine.substr(0, 8)), std::string::npos) << "no part of the machine id shows";
    }
}

TEST_F(NativeLayerTest, DesktopAnswersWithThisMachinesFacts) {
    NativeClass sdk("com.tovik.sdk.TovikSDK");
    auto id = sdk.CallStaticText("getDeviceUUID");
    ASSERT_TRUE(id);
    EXPECT_FALSE(id->empty());
    EXPECT_EQ(sdk.CallStaticText("getDeviceUUID"), id);  // stable for the run
    EXPECT_EQ(sdk.CallStaticText("getChannel"), "desktop");
    // A missing answer would be an empty optional, which does not equal "", so this also checks
    // that an answer is present.
    EXPECT_EQ(sdk.CallStaticText("getMobileCarrier"), "");
    EXPECT_GT(NativeClass("android.os.SystemClock").CallStaticLong("elapsedRealtime"), 0);
    auto brand = NativeClass("android.os.Build").GetStaticText("BRAND");
    ASSERT_TRUE(brand);
    EXPECT_FALSE(brand->empty());
    // Anything else: the zero of its kind.
    EXPECT_EQ(NativeClass("com.tovik.sdk.ThirdSDK").CallStaticInt("getAge"), 0);
    EXPECT_FALSE(NativeClass("com.tovik.sdk.ThirdSDK").CallStaticBool("isLoadedAd", "id"));
    // Reading a field goes into the same record as a call and is told apart by FieldRead.
    EXPECT_TRUE(NativeLayer::CallsTo("android.os.Build")[0].FieldRead);
}

TEST_F(NativeLayerTest, InstalledAnswersSeeTheCallAndMayFail) {
    NativeClass third("com.tovik.sdk.ThirdSDK");
    NativeLayer::SetAnswer("com.tovik.sdk.ThirdSDK", "CJavaFunc",
                           [](const Call& c) -> Value { return "echo:" + *c.TextArg(0); });
    // A null answer reaches a caller that wants text as an empty optional, not as "".
    NativeLayer::SetAnswer("com.tovik.sdk.ThirdSDK", "getSignInResult", [](const Call&) -> Value { return nullptr; });
    NativeLayer::SetAnswer("com.tovik.sdk.ThirdSDK", "getAge", [](const Call&) -> Value { return std::int64_t{16}; });
    NativeLayer::SetAnswer("com.tovik.sdk.ThirdSDK", "logout", [](const Call&) -> Value {
        throw native::NativeCallError("no account");
    });
    EXPECT_EQ(third.CallStaticText("CJavaFunc", "hi"), "echo:hi");
    EXPECT_EQ(third.CallStaticText("getSignInResult"), std::nullopt);
    EXPECT_EQ(third.CallStaticInt("getAge"), 16);  // numbers fit the expected kind
    EXPECT_THROW(third.CallStatic("logout"), native::NativeCallError);
    // The answer threw, yet the call counts, so a failing call can still be found in the record.
    EXPECT_EQ(NativeLayer::CountOf("com.tovik.sdk.ThirdSDK", "logout"), 1u);  // recorded all the same

    // A text where a flag is expected is the native side's fault, not a silent false.
    NativeLayer::SetAnswer("com.tovik.sdk.ThirdSDK", "isLoadedAd", [](const Call&) -> Value { return "yes"; });
    EXPECT_THROW(third.CallStaticBool("isLoadedAd", "a"), native::NativeCallError);

    // Installing null removes the answer, and the call falls back to the default zero.
    NativeLayer::SetAnswer("com.tovik.sdk.ThirdSDK", "getAge", nullptr);
    EXPECT_EQ(third.CallStaticInt("getAge"), 0);
}

TEST_F(NativeLayerTest, RequireRaisesNullReferenceForAMissingHandle) {
    std::shared_ptr<NativeClass> handle;
    EXPECT_THROW(native::Require(handle), engine::NullReferenceException);
    handle = NativeClass::Make("x");
    EXPECT_EQ(native::Require(handle).Name(), "x");
}

TEST_F(NativeLayerTest, CallsFromAnotherThreadAreRecordedAsSuch) {
    // SetUp marked the test's own thread as the main one, so this thread is not. The join comes
    // before the record is read, so the call is complete by then.
    std::thread t([] { NativeClass("com.tovik.sdk.TovikSDK").CallStatic("runOnUiThread", "{}"); });
    t.join();
    auto calls = NativeLayer::Calls();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_FALSE(calls[0].MainThread);
}

TEST_F(NativeLayerTest, MainThreadQueueRunsPostedTasksInTheNextFrameInOrder) {
    std::vector<std::string> ran;
    std::thread t([&] {
        native::MainThreadQueue::Post([&] { ran.push_back(engine::Log::IsMainThread() ? "a@main" : "a@other"); });
    });
    // Joining here fixes the order: "a" is in the queue before the main thread posts anything.
    t.join();
    native::MainThreadQueue::Post([&] {
        ran.push_back("b");
        native::MainThreadQueue::Post([&] { ran.push_back("c"); });  // waits for the next frame
    });
    // Placed between two working tasks on purpose: its exception must be logged and must not keep
    // "d" from running.
    native::MainThreadQueue::Post([] { throw std::runtime_error("task failed"); });
    native::MainThreadQueue::Post([&] { ran.push_back("d"); });
    EXPECT_TRUE(ran.empty());

    // The capture has to exist before the frame that runs the failing task, or its log line would
    // be missed.
    engine::LogCapture log;
    Frame();
    EXPECT_EQ(ran, (std::vector<std::string>{"a@main", "b", "d"}));
    EXPECT_TRUE(log.Contains("task failed"));
    Frame();
    EXPECT_EQ(ran.back(), "c");
    EXPECT_EQ(native::MainThreadQueue::PendingCount(), 0u);
}

TEST_F(NativeLayerTest, TheFrameUpdateComesBackAfterAPlayerReset) {
    int ran = 0;
    // Posted from another thread first: waits for the main thread to attach the queue.
    std::thread t([&] { native::MainThreadQueue::Post([&] { ++ran; }); });
    t.join();
    Frame();
    EXPECT_EQ(ran, 0);
    // Attaches the queue to the player's frames from the main thread. The task posted earlier was
    // kept, so the next frame raises ran to 1.
    NativeLayer::EnsureFrameUpdate();
    Frame();
    EXPECT_EQ(ran, 1);

    Frame();
    Frame();
    engine::Player::Reset();  // drops every frame update
    // After the reset, a post from the main thread is enough to attach the queue again, with no
    // explicit EnsureFrameUpdate.
    native::MainThreadQueue::Post([&] { ++ran; });
    Frame();
    EXPECT_EQ(ran, 2);
    // A key's state moves on once per frame update, so a second update left attached could end the
    // press within the frame that began it.
    native::Keys::Press(native::Keys::Escape);
    Frame();
    EXPECT_TRUE(native::Keys::GetKeyDown(native::Keys::Escape));
    Frame();
    EXPECT_FALSE(native::Keys::GetKeyDown(native::Keys::Escape)) << "one frame update, not two";
}

TEST_F(NativeLayerTest, KeysGoDownForOneFrame) {
    native::Keys::Press(native::Keys::Escape);
    // A press is only noted here; it becomes visible with the next frame and is gone in the one
    // after.
    EXPECT_FALSE(native::Keys::GetKeyDown(native::Keys::Escape));
    Frame();
    EXPECT_TRUE(native::Keys::GetKeyDown(native::Keys::Escape));
    EXPECT_FALSE(native::Keys::GetKeyDown(13));
    Frame();
    EXPECT_FALSE(native::Keys::GetKeyDown(native::Keys::Escape));
}

TEST_F(NativeLayerTest, ClipboardKeepsTheLastText) {
    EXPECT_EQ(native::Clipboard::Text(), "");
    native::Clipboard::SetText("复制");
    EXPECT_EQ(native::Clipboard::Text(), "复制");
}

class Receiver : public engine::Behaviour {
public:
    std::vector<std::string> texts;
    void Answer(std::string method) {
        // The callback holds a bare pointer to this component, so it must not be called once the
        // component is destroyed.
        native::MessageCall::AddReceiver(*this, std::move(method), [this](const std::string& t) { texts.push_back(t); });
    }
};

TEST_F(NativeLayerTest, MessageCallReachesTheNamedOperationOfTheNamedObject) {
    auto boot = engine::SceneObject::Create("Bootstrap");
    auto other = engine::SceneObject::Create("Other");
    auto a = boot->AddComponent<Receiver>();
    auto b = other->AddComponent<Receiver>();
    a->Answer("HostFunc");
    b->Answer("HostFunc");

    // On the main thread the message is delivered before Send returns, and the result counts the
    // receivers reached. Both objects answer to "HostFunc", so the object name decides.
    EXPECT_EQ(native::MessageCall::Send("Bootstrap", "HostFunc", "hello"), 1);
    EXPECT_EQ(a->texts, std::vector<std::string>{"hello"});
    EXPECT_TRUE(b->texts.empty());

    engine::LogCapture log;
    // A known object without that operation and an unknown object both give 0, with one warning
    // each.
    EXPECT_EQ(native::MessageCall::Send("Bootstrap", "Other", "x"), 0);
    EXPECT_EQ(native::MessageCall::Send("Nobody", "HostFunc", "x"), 0);
    EXPECT_EQ(log.Count(engine::LogType::Warning), 2u);

    // From another thread the call waits for the main thread.
    std::thread t([] { native::MessageCall::Send("Bootstrap", "HostFunc", "from native"); });
    t.join();
    // Still only "hello": the message from the other thread is queued until the frame below.
    EXPECT_EQ(a->texts.size(), 1u);
    Frame();
    EXPECT_EQ(a->texts.back(), "from native");

    // A destroyed component answers no more.
    engine::Object::DestroyImmediate(a);
    // The scene object itself still exists; only its receiver went with the component.
    EXPECT_EQ(native::MessageCall::Send("Bootstrap", "HostFunc", "late"), 0);
}

TEST_F(NativeLayerTest, UnhandledExceptionEventCarriesTheThrownObject) {
    std::vector<std::string> seen;
    int token = native::UnhandledExceptionEvent::Add([&](const void*, const native::UnhandledExceptionArgs* args) {
        if (!args) return seen.push_back("no args");
        if (!args->ExceptionObject) return seen.push_back("no object");
        try {
            // Rethrowing is the way to get at the type and text of an exception held in an
            // exception_ptr.
            std::rethrow_exception(args->ExceptionObject);
        } catch (const std::exception& e) {
            seen.push_back(e.what());
        } catch (...) {
            seen.push_back("other");
        }
    });
    native::UnhandledExceptionArgs withError{std::make_exception_ptr(std::runtime_error("boom"))};
    // An int does not derive from std::exception, so it ends in the catch-all as "other".
    native::UnhandledExceptionArgs withInt{std::make_exception_ptr(42)};
    native::UnhandledExceptionArgs empty{};
    std::thread t([&] { native::UnhandledExceptionEvent::Raise(nullptr, &withError); });
    // The handler has run on the raising thread by now, so "boom" comes first and the vector needs
    // no lock.
    t.join();
    native::UnhandledExceptionEvent::Raise(nullptr, &withInt);
    native::UnhandledExceptionEvent::Raise(nullptr, &empty);
    native::UnhandledExceptionEvent::Raise(nullptr, nullptr);
    native::UnhandledExceptionEvent::Remove(token);
    // The handler is gone, so this adds no fifth entry.
    native::UnhandledExceptionEvent::Raise(nullptr, &withError);
    EXPECT_EQ(seen, (std::vector<std::string>{"boom", "other", "no object", "no args"}));
}

}  // namespace
}  // namespace nativetest
