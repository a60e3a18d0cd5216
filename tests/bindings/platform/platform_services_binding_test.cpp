/*
 * Drives the platform services from scripts and checks both ends: what the script gets back, and
 * which calls the native layer recorded. SetUp clears the static services and builds a script
 * environment with the game's bindings, where `T` stands for Host.Tovik. Tests either read
 * recorded calls as text through Last and Describe, or plant answers in the native layer and watch
 * them reach the script. Advert and sign-in results arrive later, so those tests call Frame
 * between asking and checking.
 */
#include <cstdlib>
#include <filesystem>
#include <string>

#include "bindings/register_bindings.h"
#include "host/js_engine.h"
#include "platform/ad_manager.h"
#include "platform/android_sdk.h"
#include "platform/apple_login.h"
#include "platform/gdt_action.h"
#include "platform/rangers_app_log.h"
#include "platform/sdk_helper.h"
#include "platform/thinking.h"
#include "runtime/engine/player.h"
#include "runtime/engine/scene_object.h"
#include "runtime/native/advert_plugin.h"
#include "runtime/native/apple_sign_in_plugin.h"
#include "runtime/native/attribution_plugin.h"
#include "runtime/native/credential_store.h"
#include "runtime/native/native_layer.h"
#include "tests/bindings/services/services_script_fixture.h"
#include "tests/platform/bridge_fixture.h"

namespace {

namespace fs = std::filesystem;
using svctest::EvalCase;

// Adverts, account bridge, sign-in and analytics as scripts see them, over a fresh native layer.
class PlatformServicesBindingTest : public svctest::ServicesScriptTest {
protected:
    // Builds `env` itself and does not call the base SetUp. Static services outlive a test, so
    // they are reset here before the environment is made and again in TearDown.
    void SetUp() override {
        resetAll();
        // The callback kinds of the real engine: receivers of one text, of three texts, of a number.
        env = fx.Make([](script::ScriptEnv& e) {
            ScriptBindings::RegisterGameBindings(e);
            Tovik::JsEngine::UsingActionFunc(e);
        });
        Run("globalThis.T = Host.Tovik;");
    }
    void TearDown() override {
        resetAll();
        svctest::ServicesScriptTest::TearDown();
    }
    static void Frame() {
        engine::Player::Step(1.0f / 60);
        native::AdvertPlugin::Flush();
    }
    static std::string Last(const char* className) {
        auto calls = native::NativeLayer::CallsTo(className);
        return calls.empty() ? "<none>" : native::Describe(calls.back());
    }
    // A host error is compared up to its stack trace.
    void Check(std::initializer_list<EvalCase> cases) {
        for (const auto& c : cases) {
            // Evaluated once and kept, because many expressions change state: a second run of
            // a.HostFunc('one') would push its text twice.
            const std::string got = Eval(c.expression);
            if (StartsWith(c.expected, "!c# exception:")) EXPECT_TRUE(StartsWith(got, c.expected)) << c.expression << "\n" << got;
            else EXPECT_EQ(got, c.expected) << c.expression;
        }
    }

private:
    static void resetAll() {
        platformtest::ResetPlatformServices();
        native::AppleSignInService::Reset();
    }
};

// Scripts can start RangersAppLog themselves, but Init of ReYun and Thinking is left out of their
// bindings. Maruvi is the one class here that can be constructed.
TEST_F(PlatformServicesBindingTest, StaticBridgesRefuseConstructionAndKeepTheirInitFromScripts) {
    Check({
        {"new T.ReYun()", "!invalid arguments to Tovik.ReYun constructor"},
        {"new T.Thinking()", "!invalid arguments to Tovik.Thinking constructor"},
        {"new T.RangersAppLog()", "!invalid arguments to Tovik.RangersAppLog constructor"},
        {"typeof T.ReYun.Init", "undefined"},
        {"typeof T.Thinking.Init", "undefined"},
        {"typeof T.RangersAppLog.Init", "function"},
        {"typeof T.GDTAction", "undefined"},
        {"typeof T.RewardAd", "undefined"},
        {"new T.Maruvi() instanceof T.Maruvi", "true"},
    });
}

TEST_F(PlatformServicesBindingTest, AnalyticsCallsReachTheirServicesWithTextsUnchanged) {
    // Before its Init, Thinking drops an event silently and no native call is recorded, while
    // RangersAppLog raises a null-reference error.
    Check({
        {"T.Thinking.SendEvent('before', '{}')", "undefined"},
        {"T.RangersAppLog.Register()", "!c# exception:Object reference not set to an instance of an object"},
    });
    EXPECT_EQ(native::NativeLayer::CountOf(Tovik::Thinking::ClassName), 0u);
    Tovik::Thinking::Init();
    // Follows odd values through to the native call: null stays null and does not become a text,
    // the price 12.7 is cut to 12, and the duration -7 arrives as a negative long.
    Run("T.Thinking.SendEvent('buy', null); T.RangersAppLog.Init(1, null, 'x');"
        "T.RangersAppLog.Purchase('gem', 'Gems', 'g1', 'store', 12.7); T.ReYun.SetAppDuration(-7);"
        "T.ReYun.SetPayOrder('t', 'CNY', 0.5);");
    EXPECT_EQ(Last(Tovik::Thinking::ClassName), R"(com.tovik.sdk.Thinking.track("buy", null))");
    EXPECT_EQ(Last(Tovik::RangersAppLog::ClassName),
              R"(com.tovik.sdk.RangersAppLog.purchase("gem", "Gems", "g1", "store", 12))");
    // Both ReYun calls land on the same native class, so the first is taken by index and the
    // second, SetPayOrder, is the one Last sees as setOrder.
    EXPECT_EQ(native::Describe(native::NativeLayer::CallsTo(native::AttributionPlugin::ClassName).at(0)),
              "plugin:attribution.setAppDuration(-7L)");
    EXPECT_EQ(Last(native::AttributionPlugin::ClassName), R"(plugin:attribution.setOrder("t", "CNY", 0.500000f))");
}

TEST_F(PlatformServicesBindingTest, ScriptsDriveAdvertManagersOfTheirOwnAndTheConsentStartUpsOne) {
    Tovik::SDKHelper::Init(std::make_shared<Tovik::SDKHelper::SDKParams>(), nullptr);
    Run("globalThis.m = new T.AdManager(3); m.setUserId('dev'); m.createAd('RewardVideo', 'main', 'code-1');"
        "m.loadAd('main');");
    Check({
        {"m.useThirdAd", "false"},
        {"m.isAdLoaded('main')", "false"},
        {"m.loadAd('nope')", "!c# exception:The given key 'nope' was not present in the dictionary.,stack:"},
        {"m.isAdValid('nope')", "!c# exception:The given key 'nope' was not present in the dictionary.,stack:"},
    });
    Frame();
    Check({{"m.isAdLoaded('main')", "true"}, {"m.showAd('main', 1, 'shop')", "undefined"}});
    Frame();
    // The count runs from SetUp, so it takes in SDKHelper::Init as well as the load and the show.
    EXPECT_EQ(native::NativeLayer::CountOf("com.tovik.sdk.TovikSDK", "runOnUiThread"), 4u);

    Run("m.useThirdAd = true; m.createAd('RewardVideo', 'n', 'code-n');");
    EXPECT_EQ(Last(Tovik::AdManager::ThirdSdkClass), R"(com.tovik.sdk.ThirdSDK.createAd("n", "code-n", 3, "dev"))");
    // In this mode isAdValid answers true even for a name that was never created; with useThirdAd
    // off the same question raises the missing-key error.
    Check({{"m.useThirdAd", "true"}, {"m.isAdValid('never')", "true"}});

    Run("T.SDKHelper.AgreeAgreement();");
    // The manager found here is separate from `m`: it lacks the advert 'main', and its useThirdAd
    // is still false although `m` switched its own on.
    Check({
        {"T.SDKHelper.AdManager instanceof T.AdManager", "true"},
        {"T.SDKHelper.AdManager.useThirdAd", "false"},
        {"T.SDKHelper.AdManager.isAdValid('main')", "!c# exception:The given key 'main' was not present in the dictionary.,stack:"},
    });
    ASSERT_TRUE(Tovik::SDKHelper::AdManager);
    EXPECT_EQ(Tovik::SDKHelper::AdManager->UserId(), Tovik::SDKHelper::DeviceID.value_or("?"));
}

TEST_F(PlatformServicesBindingTest, TheAccountBridgeForwardsCallsAndHandsNativeTextsToTheScript) {
    native::NativeLayer::SetAnswer(Tovik::AndroidSDK::ThirdSdkClass, "CJavaFunc",
                                   [](const native::Call& c) { return native::Value("re:" + c.TextArg(0).value_or("null")); });
    native::NativeLayer::SetAnswer(Tovik::AndroidSDK::ThirdSdkClass, "getSignInResult",
                                   [](const native::Call&) { return native::Value(nullptr); });
    Run("globalThis.a = new T.AndroidSDK(); globalThis.texts = [];");
    // The rows run in order and build on each other. 'dropped' is sent before Init gives a
    // callback, so it is lost and not kept for later: the list then holds just 'one'. Init(null)
    // takes the callback away again, so 'two' leaves the list as it was.
    Check({
        {"T.AndroidSDK.Instance", "null"},
        {"a.SignIn()", "!c# exception:Object reference not set to an instance of an object"},
        {"a.HostFunc('dropped')", "undefined"},
        {"(a.Init((t) => texts.push(t)), a.HostFunc('one'), texts.join())", "one"},
        {"a.CJavaFunc(null)", "re:null"},
        {"a.GetSignInResult()", "null"},
        {"(a.SetUserInfo(null), a.Register('r'), 'ok')", "ok"},
        {"(T.AndroidSDK.Instance = a, T.AndroidSDK.Instance === a)", "true"},
        {"a.Init(null)", "undefined"},
        {"(a.HostFunc('two'), texts.join())", "one"},
    });
    EXPECT_EQ(native::Describe(native::NativeLayer::CallsTo(Tovik::AndroidSDK::ThirdSdkClass, "setUserInfo").at(0)),
              "com.tovik.sdk.ThirdSDK.setUserInfo(null)");
    // The script made this component with `new`, so it sits in the static slot without belonging
    // to a scene object.
    EXPECT_EQ(Tovik::AndroidSDK::Instance.Get()->GetSceneObject(), nullptr);
}

TEST_F(PlatformServicesBindingTest, MaruviNeverCallsBack) {
    // The first row sets `hit`, makes the call and reads `hit` in one expression, so a callback
    // run inside the call would show as true.
    Check({
        {"(globalThis.hit = false, T.Maruvi.VerifySensitiveWords('w', (r) => { hit = true; }), hit)", "false"},
        {"T.Maruvi.IsVisitor()", "false"},
        {"T.Maruvi.PutUserData('k', 'v')", "undefined"},
    });
}

TEST_F(PlatformServicesBindingTest, AppleSignInReportsToTheScriptsCallbacks) {
    // mkdtemp replaces the six X characters in place, so `root` must be a writable string and
    // afterwards names the new directory.
    std::string root = (fs::temp_directory_path() / "tovik-apple-binding-XXXXXX").string();
    ASSERT_NE(mkdtemp(root.data()), nullptr);
    native::CredentialStore::SetLocation(root + "/data", root + "/config");
    native::AppleSignInService::SetSupported(true);
    native::AppleSignInService::AnswerSignIn([](const native::AppleSignInRequest&) {
        auto c = std::make_shared<native::AppleIdCredential>();
        c->User = "u1";
        c->IdentityToken = std::vector<std::uint8_t>{'t', 'o', 'k'};
        c->AuthorizationCode = std::vector<std::uint8_t>{'c', 'o', 'd', 'e'};
        return native::AppleSignInAnswer{c, {}};
    });

    Run("globalThis.bare = new T.AppleLogin();");
    EXPECT_TRUE(StartsWith(Eval("bare.SignInWithApple()"), "!c# exception:")) << "a bare component has no manager";

    auto login = engine::SceneObject::Create("Login")->AddComponent<Tovik::AppleLogin>();
    Frame();
    Run("globalThis.got = ''; globalThis.fails = 0; const L = T.AppleLogin.Instance;"
        "L.OnLoginSucceed = (u, t, c) => { got = [u, t, c].join(); }; L.OnLoginFailed = () => { fails++; };"
        "L.TryLogin(false);");
    // The answer is not delivered inside TryLogin; the handlers run during the next frame, with
    // the token and code bytes turned into text.
    EXPECT_EQ(Eval("got"), "");
    Frame();
    Check({{"got", "u1,tok,code"}, {"fails", "0"}, {"typeof T.AppleLogin.Instance.OnLoginSucceed", "function"}});
    Run("T.AppleLogin.Instance = null;");
    EXPECT_TRUE(Tovik::AppleLogin::Instance.IsNull());
    login = nullptr;
    // The store is pointed away from the temporary directory before that directory is deleted.
    native::CredentialStore::SetLocation("", "");
    fs::remove_all(root);
}

}  // namespace
