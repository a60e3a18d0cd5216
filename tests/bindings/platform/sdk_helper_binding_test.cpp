/*
 * Checks the SDKHelper and TovikMobile bindings from scripts, before and after the bridge is
 * initialised. Each test starts from a reset bridge and calls Init itself if it needs one. Scripts
 * write static slots or call members, and the C++ side then reads the same slots or the calls
 * recorded by the native layer. Tests that count calls clear the record after Init, so the counts
 * belong to the script alone.
 */
#include <string>

#include "platform/gdt_action.h"
#include "platform/sdk_helper.h"
#include "platform/wx_api.h"
#include "runtime/engine/player.h"
#include "runtime/native/native_layer.h"
#include "tests/bindings/services/services_script_fixture.h"

namespace {

using svctest::EvalCase;
using Tovik::SDKHelper;

// The game's registers in a real environment, with a fresh bridge: not initialised unless a test says so.
class SDKHelperBindingTest : public svctest::ServicesScriptTest {
protected:
    void SetUp() override {
        // The kinds the engine owner declares for these callbacks.
        env->UsingAction<std::string>();
        env->UsingAction<bool>();
        resetBridge();
    }
    void TearDown() override {
        resetBridge();
        svctest::ServicesScriptTest::TearDown();
    }
    // These are statics shared by the tests, so they are reset before and after each one. The
    // helper handle in GDTAction is dropped separately, since the LogAction test calls
    // GDTAction::Init.
    static void resetBridge() {
        engine::Player::Reset();
        native::NativeLayer::Reset();
        SDKHelper::Reset();
        Tovik::WXApi::Reset();
        Tovik::GDTAction::_classGDTHelper.reset();
    }
    static void Frame() { engine::Player::Step(1.0f / 60); }
    static void Init() { SDKHelper::Init(std::make_shared<SDKHelper::SDKParams>(), nullptr); }
};

TEST_F(SDKHelperBindingTest, StaticClassesRefuseConstruction) {
    EXPECT_EQ(Eval("new Host.Tovik.SDKHelper()"), "!invalid arguments to Tovik.SDKHelper constructor");
    EXPECT_EQ(Eval("new Host.Tovik.TovikMobile()"), "!invalid arguments to Tovik.TovikMobile constructor");
}

TEST_F(SDKHelperBindingTest, ParameterRecordsStartEmptyWhateverTheArguments) {
    // The constructor takes any arguments and ignores them: 1, 'two' and {} leave the texts null
    // and the flag false.
    Run("globalThis.p = new Host.Tovik.SDKHelper.SDKParams(1, 'two', {});");
    EvalCase cases[] = {
        {"p.WXAppId", "null"},          {"p.WXUniversalLink", "null"},    {"p.GDTActionAppId", "null"},
        {"p.GDTActionSetId", "null"},   {"p.GDTActionSecretKey", "null"}, {"p.ReYunAppKey", "null"},
        {"p.ReYunChannelIId", "null"},  {"p.RALAppId", "null"},           {"p.RALAppName", "null"},
        {"p.UseGDT", "false"},
    };
    for (auto& c : cases) EXPECT_EQ(Eval(c.expression), c.expected) << c.expression;
    Run("p.ReYunAppKey = 'k'; p.UseGDT = true; Host.Tovik.SDKHelper.SdkParams = p;");
    ASSERT_TRUE(SDKHelper::SdkParams);
    EXPECT_EQ(SDKHelper::SdkParams->ReYunAppKey, "k");
    EXPECT_TRUE(SDKHelper::SdkParams->UseGDT);
    EXPECT_EQ(Eval("Host.Tovik.SDKHelper.SdkParams.ReYunAppKey"), "k");
}

TEST_F(SDKHelperBindingTest, ScriptSlotsKeepWhatScriptsWrote) {
    EXPECT_EQ(Eval("Host.Tovik.SDKHelper.Version"), engine::Application::Version()) << "readable before Init";
    EXPECT_EQ(Eval("Host.Tovik.SDKHelper.SsId"), "null");
    // Written before Init, to show that neither Init nor the frame after it overwrites them. A
    // top-level `const S` stays visible to later Eval calls, and declaring it twice in one
    // environment would throw.
    Run("const S = Host.Tovik.SDKHelper; globalThis.events = 0;"
        "S.SsId = 'ss'; S.OpenID = 'open'; S.Version = '9.9'; S.OnSDKEvent = (t) => { events++; };");
    Init();
    Frame();
    EXPECT_EQ(Eval("[S.SsId, S.OpenID, S.Version, typeof S.OnSDKEvent, events].join()"), "ss,open,9.9,function,0");
}

TEST_F(SDKHelperBindingTest, CallsBeforeInitRaiseHostErrorsIntoTheScript) {
    // Without Init the members differ: these three raise an error into the script, while the reads
    // below quietly return an empty text or false.
    EXPECT_TRUE(StartsWith(Eval("Host.Tovik.SDKHelper.CallScript('x')"), "!c# exception:"));
    EXPECT_TRUE(StartsWith(Eval("Host.Tovik.SDKHelper.SetUserId('u')"), "!c# exception:"));
    EXPECT_TRUE(StartsWith(Eval("Host.Tovik.SDKHelper.AgreeAgreement()"), "!c# exception:"));
    EXPECT_EQ(Eval("Host.Tovik.SDKHelper.GetClipboardText()"), "");
    EXPECT_EQ(Eval("Host.Tovik.SDKHelper.IsWXInstalled()"), "false");
    EXPECT_EQ(Eval("Host.Tovik.TovikMobile.NativeGetItem('k')"), "");
}

TEST_F(SDKHelperBindingTest, MembersReachTheNativeLayer) {
    Init();
    native::NativeLayer::ClearCalls();
    // 9007199254740993 is 2^53 + 1, which a script number cannot hold and would round to
    // 9007199254740992. The value therefore has to arrive as a bigint to compare equal.
    native::NativeLayer::SetAnswer("android.os.SystemClock", "elapsedRealtime",
                                   [](const native::Call&) -> native::Value { return std::int64_t{9007199254740993}; });
    native::NativeLayer::SetAnswer("android.os.Build", "BRAND", [](const native::Call&) -> native::Value { return "vivo"; });
    Run("const S = Host.Tovik.SDKHelper; S.CallScript('{\"a\":1}'); S.SetWindow('Shop'); S.ShowTip('hi');"
        "S.CopyToClipboard('clip');");
    EvalCase cases[] = {
        {"typeof S.GetOSRunTime()", "bigint"},
        {"S.GetOSRunTime()", "9007199254740993"},
        {"S.GetChannel()", "desktop"},
        {"S.GetClipboardText()", "clip"},
        {"Host.Tovik.TovikMobile.Manufacturer", "vivo"},
        {"typeof Host.Tovik.TovikMobile.GetDeviceID()", "string"},
        {"Host.Tovik.TovikMobile.MobileCarrier", ""},
    };
    for (auto& c : cases) EXPECT_EQ(Eval(c.expression), c.expected) << c.expression;
    auto ui = native::NativeLayer::CallsTo("com.tovik.sdk.TovikSDK", "runOnUiThread");
    ASSERT_EQ(ui.size(), 1u);
    EXPECT_EQ(ui[0].TextArg(0), "{\"a\":1}");
    EXPECT_EQ(native::NativeLayer::CountOf("com.tovik.sdk.Bugly", "putUserData"), 1u);
    // Two tips are recorded although the script calls ShowTip once.
    EXPECT_EQ(native::NativeLayer::CountOf("com.tovik.sdk.TovikSDK", "showTip"), 2u);
}

TEST_F(SDKHelperBindingTest, WXAuthCallbackGetsTheCodeOnALaterFrame) {
    Run("globalThis.codes = []; Host.Tovik.SDKHelper.WXAuth((c) => codes.push(c));");
    Tovik::WXApi::OnRecvAuth("auth-code");
    // The code has already arrived, but the script's callback waits for the next frame. This works
    // without Init.
    EXPECT_EQ(Eval("codes.length"), "0");
    Frame();
    EXPECT_EQ(Eval("codes.join()"), "auth-code");
}

TEST_F(SDKHelperBindingTest, LogActionTakesOneOrTwoTexts) {
    Init();
    SDKHelper::SdkParams->UseGDT = true;
    Tovik::GDTAction::Init("set", "secret");
    native::NativeLayer::ClearCalls();
    // A second argument of undefined or null counts as absent, so 'A', 'B' and 'C' each reach the
    // native side with one argument and 'D' with two. A null name is still sent, as the fifth
    // call.
    Run("const S = Host.Tovik.SDKHelper; S.LogAction('A'); S.LogAction('B', undefined); S.LogAction('C', null);"
        "S.LogAction('D', '{\"x\":1}'); S.LogAction(null);");
    auto calls = native::NativeLayer::CallsTo("com.tovik.sdk.GDTHelper", "logAction");
    ASSERT_EQ(calls.size(), 5u);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(calls[i].Args.size(), 1u) << i;
    EXPECT_EQ(calls[3].TextArg(1), "{\"x\":1}");
    EXPECT_EQ(native::Describe(calls[4]), "com.tovik.sdk.GDTHelper.logAction(null)") << "a null name stays null";
    EvalCase refused[] = {
        {"S.LogAction(5)", "!invalid arguments to LogAction"},
        {"S.LogAction('a', 'b', 'c')", "!invalid arguments to LogAction"},
        {"S.LogAction()", "!invalid arguments to LogAction"},
        {"S.LogAction('a', 7)", "!invalid arguments to LogAction"},
    };
    for (auto& c : refused) EXPECT_EQ(Eval(c.expression), c.expected) << c.expression;
    // Still the five calls from before: the refused forms throw before anything reaches the native
    // class.
    EXPECT_EQ(native::NativeLayer::CountOf("com.tovik.sdk.GDTHelper"), 5u);
}

TEST_F(SDKHelperBindingTest, AgreeAgreementFillsDeviceIdAndTheAdvertManager) {
    Init();
    EXPECT_EQ(Eval("[Host.Tovik.SDKHelper.DeviceID, Host.Tovik.SDKHelper.AdManager].join('|')"), "|");
    // join turns null into an empty text, so the "|" above would also fit two empty strings; this
    // line settles that both are null.
    EXPECT_EQ(Eval("Host.Tovik.SDKHelper.DeviceID === null && Host.Tovik.SDKHelper.AdManager === null"), "true");
    Run("Host.Tovik.SDKHelper.AgreeAgreement();");
    // The script must see the same ID that AgreeAgreement stored on the C++ side.
    EXPECT_EQ(Eval("Host.Tovik.SDKHelper.DeviceID"), *SDKHelper::DeviceID);
    EXPECT_EQ(Eval("Host.Tovik.SDKHelper.AdManager.isAdValid !== undefined"), "true");
}

}  // namespace
