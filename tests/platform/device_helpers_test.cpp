/*
 * Checks the small device services around SDKHelper: tips, clipboard, device facts, WeChat
 * sign-in, quitting with the back key, and downloading a picture into the album. Native results
 * come from answers set per test, and effects are read back from the recorded native calls.
 * Whatever completes later is driven by stepping frames by hand, so each test can check the state
 * before and after the frame that delivers a result. The download tests add a local HTTP server
 * and a data folder of their own.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <unistd.h>
#include <vector>

#include "platform/press_back_quit.h"
#include "platform/sdk_helper.h"
#include "platform/tovik_mobile.h"
#include "platform/wx_api.h"
#include "runtime/engine/application.h"
#include "runtime/engine/scene_object.h"
#include "runtime/native/keys.h"
#include "tests/platform/bridge_fixture.h"
#include "tests/runtime/net/loopback_server.h"

namespace platformtest {
namespace {

namespace fs = std::filesystem;
using Tovik::SDKHelper;
using Tovik::TovikMobile;

constexpr const char* TovikSDK = "com.tovik.sdk.TovikSDK";

using DeviceHelpersTest = BridgeTest;

// The run time of 5,000,000,000 does not fit in 32 bits, so a narrowing on its way back would
// change the result. It is asked of a different native class, which is why it is missing from the
// list of TovikSDK calls.
TEST_F(DeviceHelpersTest, SimpleOperationsMakeOneNativeCallEach) {
    native::NativeLayer::SetAnswer("android.os.SystemClock", "elapsedRealtime",
                                   [](const native::Call&) -> native::Value { return std::int64_t{5'000'000'000}; });
    native::NativeLayer::SetAnswer(TovikSDK, "getChannel", [](const native::Call&) -> native::Value { return "huawei"; });
    SDKHelper::ShowTip(std::string("tip"));
    SDKHelper::ShowCopyError(std::string("bad copy"));
    SDKHelper::JoinQQGroup(std::string("key"));
    SDKHelper::SaveImageToGallery(std::string("/data/a.png"));
    EXPECT_EQ(SDKHelper::GetOSRunTime(), 5'000'000'000);
    EXPECT_EQ(SDKHelper::GetChannel(), "huawei");
    EXPECT_EQ(Described(TovikSDK), (std::vector<std::string>{
                                       "com.tovik.sdk.TovikSDK.showTip(\"tip\")",
                                       "com.tovik.sdk.TovikSDK.showCopyError(\"bad copy\")",
                                       "com.tovik.sdk.TovikSDK.joinQQGroup(\"key\")",
                                       "com.tovik.sdk.TovikSDK.saveImageToGallery(\"/data/a.png\")",
                                       "com.tovik.sdk.TovikSDK.getChannel()",
                                   }));
}

// An empty text is copied like any other and replaces the earlier one. Three copies therefore give
// three tips, the one for the empty text included.
TEST_F(DeviceHelpersTest, CopyToClipboardSetsTheTextAndAlwaysShowsTheTip) {
    SDKHelper::CopyToClipboard("邀请码 42");
    SDKHelper::CopyToClipboard("");
    EXPECT_EQ(SDKHelper::GetClipboardText(), "");
    SDKHelper::CopyToClipboard("again");
    EXPECT_EQ(SDKHelper::GetClipboardText(), "again");
    EXPECT_EQ(Texts(TovikSDK, "showTip"), (std::vector<std::string>(3, "复制成功")));
}

// Manufacturer returns the BRAND answer. The two fields are given different values so that the
// test can tell which one was used.
TEST_F(DeviceHelpersTest, TovikMobileNeedsNoInitAndKeepsNoItems) {
    SDKHelper::Reset();
    native::NativeLayer::SetAnswer(TovikSDK, "getMobileCarrier", [](const native::Call&) -> native::Value { return "CMCC"; });
    native::NativeLayer::SetAnswer("android.os.Build", "BRAND", [](const native::Call&) -> native::Value { return "OPPO"; });
    native::NativeLayer::SetAnswer("android.os.Build", "MANUFACTURER",
                                   [](const native::Call&) -> native::Value { return "Guangdong"; });
    EXPECT_EQ(TovikMobile::MobileCarrier(), "CMCC");
    EXPECT_EQ(TovikMobile::Manufacturer(), "OPPO");
    native::NativeLayer::SetAnswer(TovikSDK, "getDeviceUUID", [](const native::Call&) -> native::Value { return "uuid-1"; });
    EXPECT_EQ(TovikMobile::GetDeviceID(), "uuid-1");
    TovikMobile::SaveImageToPhotosAlbum(std::string("/a.png"));
    EXPECT_EQ(native::NativeLayer::CountOf(TovikSDK, "gaveImageToPhotosAlbum"), 1u);

    // Clears the calls made so far, so the empty list at the end proves that setting, getting and
    // removing an item never reach the native layer. A value just set reads back as an empty
    // string, the same as a key that was never set.
    native::NativeLayer::ClearCalls();
    TovikMobile::NativeSetItem("k", "v");
    EXPECT_EQ(TovikMobile::NativeGetItem("k"), "");
    TovikMobile::NativeRemoveItem("k");
    EXPECT_EQ(TovikMobile::NativeGetItem("other"), "");
    EXPECT_TRUE(native::NativeLayer::Calls().empty());
}

TEST_F(DeviceHelpersTest, WeChatIsInertAndDeliversCodesOnTheMainThread) {
    EXPECT_FALSE(SDKHelper::IsWXInstalled());
    // A code that arrives before any WXAuth has no receiver; the frame after it must pass without
    // an error.
    Tovik::WXApi::OnRecvAuth("no callback yet");
    Frame();

    std::vector<std::string> first, second;
    bool onMain = false;
    SDKHelper::WXAuth([&](std::string code) { first.push_back(code); });
    Frame(2);
    EXPECT_TRUE(first.empty()) << "no request leaves the host";
    SDKHelper::WXAuth([&](std::string code) {
        onMain = engine::Log::IsMainThread();
        second.push_back(code);
    });
    // The variable shares its name with the namespace. The native:: lookups further down still
    // work, because a name in front of :: is never resolved to a variable.
    std::thread native([] { Tovik::WXApi::OnRecvAuth("code-1"); });
    // After the join the code has certainly been handed over, so an empty list on the next line
    // means it is waiting for a frame and not that the thread was late.
    native.join();
    EXPECT_TRUE(second.empty()) << "posted, not called";
    Frame();
    EXPECT_EQ(second, std::vector<std::string>{"code-1"});
    EXPECT_TRUE(onMain);
    EXPECT_TRUE(first.empty()) << "the second WXAuth replaced the first";
    Tovik::WXApi::OnRecvAuth("code-2");  // the callback stays stored
    Frame();
    EXPECT_EQ(second.size(), 2u);
    EXPECT_TRUE(native::NativeLayer::Calls().empty());
}

// Tests the back key with a component added to a fresh scene. Game time starts at zero for each
// test, so the times noted beside the presses are simply the half-second frames added up.
class PressBackQuitTest : public BridgeTest {
protected:
    engine::Ref<Tovik::PressBackQuit> quit;
    void SetUp() override {
        BridgeTest::SetUp();
        quit = engine::SceneObject::Create("Exit")->AddComponent<Tovik::PressBackQuit>();
    }
    // Frames of half a second, so game time is exact.
    static void Half(int n = 1) {
        // 0.5 has an exact binary form and 1/60 has not. Sums and differences of these times carry
        // no rounding error, which the check at exactly 2.0 seconds depends on.
        for (int i = 0; i < n; ++i) engine::Player::Step(0.5f);
    }
    // The press is handled in the frame stepped right after it, so its time includes that half
    // second: Half(4) followed by Back is a press at 2.5, not 2.0.
    static void Back() {
        native::Keys::Press(native::Keys::Escape);
        Half();
    }
    static std::size_t Tips() { return native::NativeLayer::CountOf(TovikSDK, "showTip"); }
};

// At 1.5 the game has run for less than two seconds, and this very first press already counts as
// the confirming one, so no tip appears.
TEST_F(PressBackQuitTest, APressBeforeTwoSecondsOfGameTimeQuitsAtOnce) {
    Half(2);
    Back();  // t = 1.5
    EXPECT_TRUE(engine::Application::QuitRequested());
    EXPECT_EQ(Tips(), 0u);
}

// The limit is exclusive. From 2.5 to 4.5 is exactly 2.0, so that press only shows a tip and
// restarts the wait at 4.5; from 4.5 to 6.0 is 1.5, so the next one quits. The quitting press
// leaves the stored time as it was.
TEST_F(PressBackQuitTest, SecondPressWithinTwoSecondsQuits) {
    Half(4);
    Back();  // t = 2.5: tip
    EXPECT_FALSE(engine::Application::QuitRequested());
    EXPECT_EQ(Texts(TovikSDK, "showTip"), std::vector<std::string>{"再按一次退出游戏"});
    EXPECT_FLOAT_EQ(quit->PressBackTime(), 2.5f);
    Half(3);
    EXPECT_FALSE(engine::Application::QuitRequested()) << "no press, no quit";
    Back();  // t = 4.5: exactly 2.0 later, a new tip
    EXPECT_FALSE(engine::Application::QuitRequested());
    EXPECT_EQ(Tips(), 2u);
    EXPECT_FLOAT_EQ(quit->PressBackTime(), 4.5f);
    Half(2);
    Back();  // t = 6.0: 1.5 after the last tip
    EXPECT_TRUE(engine::Application::QuitRequested());
    EXPECT_EQ(Tips(), 2u);
    EXPECT_FLOAT_EQ(quit->PressBackTime(), 4.5f);
}

// Serves one good picture and one 404 from a local server and points the engine's persistent data
// path at a folder that does not exist when a test begins.
class DownloadTest : public BridgeTest {
protected:
    nettest::LoopbackServer http;
    fs::path root;

    void SetUp() override {
        BridgeTest::SetUp();
        // The process ID keeps test runs that happen at the same time out of each other's folder.
        root = fs::temp_directory_path() / ("tovik_download_gallery_" + std::to_string(::getpid()));
        fs::remove_all(root);
        engine::Application::SetPersistentDataPath(root.string());
        http.server.Get("/pic.png", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("PNGDATA", "image/png");
        });
        http.server.Get("/missing.png", [](const httplib::Request&, httplib::Response& res) { res.status = 404; });
        http.Start();
    }
    void TearDown() override {
        BridgeTest::TearDown();
        fs::remove_all(root);
    }
    // Frames until `done`; each frame polls the engine's HTTP client.
    bool FramesUntil(const std::function<bool()>& done) {
        // The frame is stepped before done is asked, so even a condition that already holds costs
        // one frame.
        return nettest::PumpUntil([&] {
            Frame();
            return done();
        });
    }
};

// Neither the data folder nor shots/day1 exists beforehand, so the download has to create the
// whole path.
TEST_F(DownloadTest, AGoodDownloadLandsInTheDataFolderAndTheAlbum) {
    engine::LogCapture log;
    std::vector<bool> results;
    SDKHelper::DownloadImageToGallery(http.Url("/pic.png"), "shots/day1/pic.png", [&](bool ok) { results.push_back(ok); });
    EXPECT_TRUE(results.empty()) << "completes on a later frame";
    ASSERT_TRUE(FramesUntil([&] { return !results.empty(); }));
    const std::string file = root.string() + "/shots/day1/pic.png";
    EXPECT_EQ(results, std::vector<bool>{true});
    std::ifstream in(file);
    std::string body;
    std::getline(in, body);
    EXPECT_EQ(body, "PNGDATA");
    EXPECT_TRUE(log.Contains("下载完成：True, imgFile: " + file));
    EXPECT_EQ(Texts(TovikSDK, "saveImageToGallery"), std::vector<std::string>{file});

    // Without a callback a good download is still saved into the album.
    SDKHelper::DownloadImageToGallery(http.Url("/pic.png"), "again.png", nullptr);
    // With no callback to wait for, the second album call is the only sign that the download has
    // finished; the first one came from the download above.
    ASSERT_TRUE(FramesUntil([&] { return native::NativeLayer::CountOf(TovikSDK, "saveImageToGallery") == 2; }));
}

// Covers climbing out directly and through a subfolder, an absolute path, a bare "..",
// backslashes, an empty name, and empty or "." segments. The last kinds are refused even though
// "a//b" and "./x" would resolve to places inside the folder.
TEST_F(DownloadTest, AFileNameThatLeavesTheDataFolderIsRefused) {
    // A sibling of the data folder, which is where "../outside/x" and "a/../../outside/x" would
    // both end up.
    const fs::path outside = root.parent_path() / "outside";
    for (const std::string name : {"../outside/x", "a/../../outside/x", "/tmp/tovik-outside.png", "..", "a\\..\\x", "", "a//b", "./x"}) {
        SCOPED_TRACE(name);
        // A new capture for each name, so the single warning expected below belongs to that name
        // alone.
        engine::LogCapture log;
        std::vector<bool> results;
        SDKHelper::DownloadImageToGallery(http.Url("/pic.png"), name, [&](bool ok) { results.push_back(ok); });
        EXPECT_TRUE(results.empty()) << "reported on a later frame";
        ASSERT_TRUE(FramesUntil([&] { return !results.empty(); }));
        EXPECT_EQ(results, std::vector<bool>{false});
        EXPECT_EQ(log.Count(engine::LogType::Warning), 1u);
    }
    EXPECT_FALSE(fs::exists(outside));
    EXPECT_EQ(native::NativeLayer::CountOf(TovikSDK, "saveImageToGallery"), 0u);
}

// A 404 takes the same route as a success up to the log line, which still names the target file,
// but the album is never called.
TEST_F(DownloadTest, AFailedDownloadSavesNothingAndReportsFalse) {
    engine::LogCapture log;
    std::vector<bool> results;
    SDKHelper::DownloadImageToGallery(http.Url("/missing.png"), "missing.png", [&](bool ok) { results.push_back(ok); });
    ASSERT_TRUE(FramesUntil([&] { return !results.empty(); }));
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_TRUE(log.Contains("下载完成：False, imgFile: " + root.string() + "/missing.png"));
    EXPECT_EQ(native::NativeLayer::CountOf(TovikSDK, "saveImageToGallery"), 0u);
}

}  // namespace
}  // namespace platformtest
