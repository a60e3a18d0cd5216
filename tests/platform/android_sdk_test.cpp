/*
 * Exercises AndroidSDK as a two-way bridge. Outward, its methods call ThirdSDK through the native
 * layer and throw until Init has been called; inward, native code addresses a text to an object
 * name and method, and the component passes it to the receiver given to the last Init.
 * AgreeAgreement also runs a start-up that fills the static SDKHelper. The last test pins down
 * Maruvi, whose calls have no effect.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/android_sdk.h"
#include "platform/maruvi.h"
#include "runtime/engine/object.h"
#include "runtime/engine/scene_object.h"
#include "runtime/native/message_call.h"
#include "tests/platform/bridge_fixture.h"

namespace platformtest {
namespace {

using Tovik::AndroidSDK;
using Strings = std::vector<std::string>;

class AndroidSDKTest : public BridgeTest {
protected:
    // Instance is static and outlives the fixture, so it is cleared here to keep a component of
    // this test from the next one.
    void TearDown() override {
        AndroidSDK::Instance = nullptr;
        BridgeTest::TearDown();
    }
    // The object's name is the address that MessageCall::Send uses. The component is only added
    // here; it starts on the next Frame().
    engine::Ref<AndroidSDK> Bridge() {
        return engine::SceneObject::Create("Bootstrap")->AddComponent<AndroidSDK>();
    }
};

TEST_F(AndroidSDKTest, InstanceIsSetWhenTheComponentStartsNotWhenItIsAdded) {
    auto bridge = Bridge();
    EXPECT_TRUE(AndroidSDK::Instance.IsNull());
    Frame();
    EXPECT_EQ(AndroidSDK::Instance, bridge);
    auto bare = engine::Object::Make<AndroidSDK>();
    Frame();
    EXPECT_EQ(AndroidSDK::Instance, bridge) << "a component on no object never starts";
}

TEST_F(AndroidSDKTest, EveryForwardingCallNeedsInitThenReachesThirdSdkInOrder) {
    // This component is on no object and never starts: forwarding depends on Init alone.
    auto bridge = engine::Object::Make<AndroidSDK>();
    const std::vector<std::function<void()>> calls = {
        [&] { bridge->SignIn(); },          [&] { bridge->SetUserInfo("u"); }, [&] { bridge->GetSignInResult(); },
        [&] { bridge->Logout(); },          [&] { bridge->DeleteAccount(); },  [&] { bridge->OnExit(); },
        [&] { bridge->Register("r"); },     [&] { bridge->CJavaFunc("c"); },
    };
    for (const auto& call : calls) EXPECT_THROW(call(), engine::NullReferenceException);
    EXPECT_TRUE(native::NativeLayer::Calls().empty());

    // A null receiver is allowed; Init still opens the way to ThirdSDK.
    bridge->Init(nullptr);
    native::NativeLayer::SetAnswer(AndroidSDK::ThirdSdkClass, "CJavaFunc", [](const native::Call& c) {
        return native::Value("reply:" + c.TextArg(0).value_or(""));
    });
    native::NativeLayer::SetAnswer(AndroidSDK::ThirdSdkClass, "getSignInResult",
                                   [](const native::Call&) { return native::Value(nullptr); });
    // The eight calls run in list order, and the two below are recorded after them, which is why
    // CJavaFunc and getSignInResult appear twice in the expected list.
    for (const auto& call : calls) call();
    EXPECT_EQ(bridge->CJavaFunc("{\"op\":1}"), "reply:{\"op\":1}");
    EXPECT_EQ(bridge->GetSignInResult(), std::nullopt) << "a null result is passed on as null";
    EXPECT_EQ(Described(AndroidSDK::ThirdSdkClass),
              (Strings{"com.tovik.sdk.ThirdSDK.signIn()", R"(com.tovik.sdk.ThirdSDK.setUserInfo("u"))",
                       "com.tovik.sdk.ThirdSDK.getSignInResult()", "com.tovik.sdk.ThirdSDK.logout()",
                       "com.tovik.sdk.ThirdSDK.deleteAccount()", "com.tovik.sdk.ThirdSDK.onExit()",
                       R"(com.tovik.sdk.ThirdSDK.register("r"))", R"(com.tovik.sdk.ThirdSDK.CJavaFunc("c"))",
                       R"(com.tovik.sdk.ThirdSDK.CJavaFunc("{"op":1}"))", "com.tovik.sdk.ThirdSDK.getSignInResult()"}));
}

TEST_F(AndroidSDKTest, TextsFromTheNativeMessageCallReachTheNewestReceiverOnly) {
    auto bridge = Bridge();
    Strings first, second;
    // Send returns 1 while the component can be reached, even if nothing receives the text, and 0
    // once its object is destroyed.
    EXPECT_EQ(native::MessageCall::Send("Bootstrap", AndroidSDK::HostFuncMethod, "early"), 1)
        << "the entry exists before Init and drops the text";
    bridge->Init([&](std::string text) { first.push_back(text); });
    native::MessageCall::Send("Bootstrap", AndroidSDK::HostFuncMethod, "one");
    // A second Init replaces the receiver rather than adding one, so first keeps just its one
    // text.
    bridge->Init([&](std::string text) { second.push_back(text); });
    native::MessageCall::Send("Bootstrap", AndroidSDK::HostFuncMethod, "two");
    bridge->HostFunc("three");
    EXPECT_EQ(first, Strings{"one"});
    EXPECT_EQ(second, (Strings{"two", "three"}));

    bridge->Init(nullptr);
    native::MessageCall::Send("Bootstrap", AndroidSDK::HostFuncMethod, "dropped");
    bridge->SignIn();
    EXPECT_EQ(second.size(), 2u);
    EXPECT_EQ(native::NativeLayer::CountOf(AndroidSDK::ThirdSdkClass, "signIn"), 1u) << "Init(null) still forwards";

    engine::Object::DestroyImmediate(bridge->GetSceneObject());
    EXPECT_EQ(native::MessageCall::Send("Bootstrap", AndroidSDK::HostFuncMethod, "gone"), 0);
}

TEST_F(AndroidSDKTest, AgreeAgreementRunsTheConsentStartUpThenTellsThirdSdk) {
    auto bridge = engine::Object::Make<AndroidSDK>();
    EXPECT_THROW(bridge->AgreeAgreement(), engine::NullReferenceException);
    EXPECT_TRUE(Tovik::SDKHelper::AdManager) << "the consent start-up ran before the native call failed";
    EXPECT_TRUE(Tovik::SDKHelper::DeviceID.has_value());
    EXPECT_EQ(native::NativeLayer::CountOf(AndroidSDK::ThirdSdkClass), 0u);

    bridge->Init(nullptr);
    // Clears the first attempt's calls, so the count of getDeviceUUID covers one consent and the
    // last recorded call shows that ThirdSDK is told after the start-up.
    native::NativeLayer::ClearCalls();
    auto before = Tovik::SDKHelper::AdManager;
    bridge->AgreeAgreement();
    // Repeating the consent replaces the ad manager instead of reusing it.
    EXPECT_NE(Tovik::SDKHelper::AdManager, before);
    const auto calls = native::NativeLayer::Calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(native::Describe(calls.back()), "com.tovik.sdk.ThirdSDK.agreeAgreement()");
    EXPECT_EQ(native::NativeLayer::CountOf("com.tovik.sdk.TovikSDK", "getDeviceUUID"), 1u);
}

TEST_F(AndroidSDKTest, MaruviDoesNothing) {
    bool called = false;
    // The callback isn't called even after a frame, so a caller must not wait for its result.
    Tovik::Maruvi::VerifySensitiveWords("words", [&](int) { called = true; });
    Tovik::Maruvi::TriggerCrash();
    Tovik::Maruvi::PutUserData("k", "v");
    Tovik::Maruvi::CheckRealNameAuth();
    Tovik::Maruvi::RealNameAuth();
    Tovik::Maruvi::LoginUser();
    Tovik::Maruvi::SwitchAccount();
    Tovik::Maruvi::VisitorBindAccount();
    Frame();
    EXPECT_FALSE(called);
    EXPECT_FALSE(Tovik::Maruvi::IsVisitor());
    EXPECT_TRUE(native::NativeLayer::Calls().empty());
}

}  // namespace
}  // namespace platformtest
