/*
 * Passes account calls on as static calls to a native class and carries texts from the native
 * layer back to a script function. OnCreate registers the message receiver and OnStart publishes
 * Instance, but neither makes the native handle. Init does that, and the forwarding calls depend
 * on it through thirdSdk().
 */
#include "platform/android_sdk.h"

#include "platform/sdk_helper.h"
#include "runtime/native/message_call.h"
#include "runtime/native/native_class.h"

namespace Tovik {

void AndroidSDK::Init(std::function<void(std::string)> action) {
    _thirdSdk = native::NativeClass::Make(ThirdSdkClass);
    _action = std::move(action);
}

const native::NativeClass& AndroidSDK::thirdSdk() const { return native::Require(_thirdSdk); }

void AndroidSDK::AgreeAgreement() {
    // This runs before the handle is checked, so without Init the consent start-up has already
    // happened when the next line fails.
    SDKHelper::AgreeAgreement();
    thirdSdk().CallStatic("agreeAgreement");
}

void AndroidSDK::SignIn() { thirdSdk().CallStatic("signIn"); }

void AndroidSDK::SetUserInfo(const std::optional<std::string>& data) { thirdSdk().CallStatic("setUserInfo", data); }

std::optional<std::string> AndroidSDK::GetSignInResult() { return thirdSdk().CallStaticText("getSignInResult"); }

void AndroidSDK::Logout() { thirdSdk().CallStatic("logout"); }

void AndroidSDK::DeleteAccount() { thirdSdk().CallStatic("deleteAccount"); }

void AndroidSDK::OnExit() { thirdSdk().CallStatic("onExit"); }

void AndroidSDK::Register(const std::optional<std::string>& data) { thirdSdk().CallStatic("register", data); }

std::optional<std::string> AndroidSDK::CJavaFunc(const std::optional<std::string>& data) {
    return thirdSdk().CallStaticText("CJavaFunc", data);
}

void AndroidSDK::HostFunc(const std::string& data) {
    // Before Init the function is empty, and calling an empty std::function would throw.
    if (_action) _action(data);
}

void AndroidSDK::OnCreate() {
    // The receiver goes with the component.
    native::MessageCall::AddReceiver(*this, HostFuncMethod, [this](const std::string& text) { HostFunc(text); });
}

// A component started later replaces the earlier one here.
void AndroidSDK::OnStart() { Instance = engine::Ref<AndroidSDK>(this); }

}  // namespace Tovik
