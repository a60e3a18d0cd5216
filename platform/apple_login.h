#pragma once

#include <functional>
#include <memory>
#include <string>

#include "runtime/engine/behaviour.h"
#include "runtime/engine/ref.h"

namespace native {
class AppleSignInManager;
struct AppleCredential;
}

namespace Tovik {

// Sign-in with Apple for the scripts. The last sign-in is remembered in the platform's secure
// credential storage, so that a later start only asks whether it is still valid. Inert where the
// platform has no such sign-in (Android, the desktop): no manager, no Instance.
class AppleLogin : public engine::Behaviour {
public:
    static constexpr const char* AppleUserIdKey = "AppleUserId";
    static constexpr const char* AppleTokenKey = "AppleToken";
    static constexpr const char* AppleAuthCodeKey = "AppleAuthCode";

    static inline engine::Ref<AppleLogin> Instance;
    std::function<void()> OnLoginFailed;
    std::function<void(std::string, std::string, std::string)> OnLoginSucceed;  // user id, token, code

    AppleLogin();
    ~AppleLogin() override;

    // Forgets the remembered user id only.
    void ClearLogin();
    void TryLogin(bool reLogin);
    void SignInWithApple();

    bool HasManager() const { return _appleAuthManager != nullptr; }

protected:
    void OnStart() override;
    void OnFrame() override;

private:
    native::AppleSignInManager& manager() const;
    void onSignedIn(const std::shared_ptr<native::AppleCredential>& credential);
    void onRevoked(const std::string& text);

    std::unique_ptr<native::AppleSignInManager> _appleAuthManager;
};

}  // namespace Tovik
