#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "runtime/engine/behaviour.h"
#include "runtime/engine/ref.h"

namespace native {
class NativeClass;
}

namespace Tovik {

// The account bridge: forwards the scripts' account calls to the native class
// "com.tovik.sdk.ThirdSDK" and hands texts from the native layer to the script's receiver. The
// native layer reaches HostFunc through the message call on the object that carries the component.
// Texts pass through unchanged, null included.
class AndroidSDK : public engine::Behaviour {
public:
    static constexpr const char* ThirdSdkClass = "com.tovik.sdk.ThirdSDK";
    static constexpr const char* HostFuncMethod = "HostFunc";

    // The started component; empty until one has started.
    static inline engine::Ref<AndroidSDK> Instance;

    // A new handle and receiver on every call; the newest win.
    void Init(std::function<void(std::string)> action);
    // Runs the consent start-up, then tells the native class.
    void AgreeAgreement();
    void SignIn();
    void SetUserInfo(const std::optional<std::string>& data);
    std::optional<std::string> GetSignInResult();
    void Logout();
    void DeleteAccount();
    void OnExit();
    void Register(const std::optional<std::string>& data);
    std::optional<std::string> CJavaFunc(const std::optional<std::string>& data);
    // The entry from the native layer: the text goes to the stored receiver, or is dropped.
    void HostFunc(const std::string& data);

protected:
    void OnCreate() override;
    void OnStart() override;

private:
    const native::NativeClass& thirdSdk() const;

    std::shared_ptr<native::NativeClass> _thirdSdk;
    std::function<void(std::string)> _action;
};

}  // namespace Tovik
