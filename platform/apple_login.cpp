/*
 * Signs the user in with Apple and remembers the user id, token and authorization code in
 * CredentialStore. TryLogin asks for the state of a remembered user and falls back to
 * SignInWithApple, whose success passes through onSignedIn. Results reach the scripts through
 * OnLoginSucceed or OnLoginFailed. The manager is made in OnStart and delivers its replies while
 * OnFrame updates it, so requests need a started component that keeps receiving frames.
 */
#include "platform/apple_login.h"

#include "runtime/engine/exception.h"
#include "runtime/engine/log.h"
#include "runtime/native/apple_sign_in_plugin.h"
#include "runtime/native/credential_store.h"
#include "services/utf8.h"

namespace Tovik {

using native::CredentialStore;

namespace {

// The receivers run inside the manager's step, which the component runs; they hold it weakly all
// the same, because a script callback may destroy the component in the middle of the step.
template <class F>
auto guarded(AppleLogin& self, F f) {
    std::weak_ptr<engine::Object> weak = self.weak_from_this();
    return [weak, self = &self, f](auto&&... args) {
        // The strong reference keeps the component's memory valid until f returns, even if a
        // script callback destroys it. IsAlive covers an object that is destroyed but still
        // referenced elsewhere.
        auto keep = weak.lock();
        if (!keep || !keep->IsAlive()) return;
        f(*self, std::forward<decltype(args)>(args)...);
    };
}

}  // namespace

// Defined here, where AppleSignInManager is a complete type; the header only declares it, and the
// unique_ptr could not delete it there.
AppleLogin::AppleLogin() = default;
AppleLogin::~AppleLogin() = default;

native::AppleSignInManager& AppleLogin::manager() const {
    // Reached when a sign-in is requested before OnStart or on a platform without support.
    if (!_appleAuthManager) throw engine::NullReferenceException("Object reference not set to an instance of an object");
    return *_appleAuthManager;
}

void AppleLogin::OnStart() {
    if (!native::AppleSignInService::IsSupported()) return;
    Instance = engine::Ref<AppleLogin>(this);
    _appleAuthManager = std::make_unique<native::AppleSignInManager>();
    _appleAuthManager->SetCredentialsRevokedReceiver(
        guarded(*this, [](AppleLogin& self, const std::string& text) { self.onRevoked(text); }));
}

void AppleLogin::OnFrame() {
    if (_appleAuthManager) _appleAuthManager->Update();
}

void AppleLogin::onRevoked(const std::string& text) {
    engine::Log::Info("Received revoked callback " + text);
    ClearLogin();
}

// Token and code stay stored; the missing user id alone is enough to send TryLogin to a full
// sign-in.
void AppleLogin::ClearLogin() { CredentialStore::Delete(AppleUserIdKey); }

void AppleLogin::TryLogin(bool reLogin) {
    if (reLogin) ClearLogin();
    auto userId = CredentialStore::Get(AppleUserIdKey);
    // All three entries are needed, because an authorized user is reported with the stored token
    // and code.
    if (!userId || !CredentialStore::Has(AppleTokenKey) || !CredentialStore::Has(AppleAuthCodeKey)) {
        SignInWithApple();
        return;
    }
    manager().RequestCredentialState(
        *userId,
        guarded(*this,
                [userId = *userId](AppleLogin& self, native::AppleCredentialState state) {
                    switch (state) {
                        case native::AppleCredentialState::Revoked:
                        case native::AppleCredentialState::NotFound:
                            self.ClearLogin();
                            self.SignInWithApple();
                            break;
                        case native::AppleCredentialState::Authorized:
                            // The reply comes later than the check in TryLogin, so an entry may be
                            // gone by now; value_or then supplies an empty text.
                            if (self.OnLoginSucceed)
                                self.OnLoginSucceed(userId, CredentialStore::Get(AppleTokenKey).value_or(""),
                                                    CredentialStore::Get(AppleAuthCodeKey).value_or(""));
                            break;
                        case native::AppleCredentialState::Transferred: break;
                    }
                }),
        guarded(*this, [](AppleLogin& self, const native::AppleSignInError&) { self.SignInWithApple(); }));
}

void AppleLogin::SignInWithApple() {
    // Forgotten before the request, so that after a failed sign-in the next TryLogin starts a new
    // one instead of trusting the old user.
    CredentialStore::Delete(AppleUserIdKey);
    native::AppleSignInRequest request;
    request.Options = native::AppleSignInOptions::None;
    manager().SignIn(
        request,
        guarded(*this, [](AppleLogin& self, const std::shared_ptr<native::AppleCredential>& c) { self.onSignedIn(c); }),
        guarded(*this, [](AppleLogin& self, const native::AppleSignInError&) {
            if (self.OnLoginFailed) self.OnLoginFailed();
        }));
}

void AppleLogin::onSignedIn(const std::shared_ptr<native::AppleCredential>& credential) {
    // The cast yields null for a null credential as well as for another kind of credential, and
    // both end as a failed login.
    auto* apple = dynamic_cast<const native::AppleIdCredential*>(credential.get());
    if (!apple || !apple->IdentityToken || !apple->AuthorizationCode) {
        if (OnLoginFailed) OnLoginFailed();
        return;
    }
    const std::string token = Utf8::Decode(*apple->IdentityToken);
    const std::string code = Utf8::Decode(*apple->AuthorizationCode);
    // Stored before the script is told, so a TryLogin made from its callback can already use the
    // new entries.
    CredentialStore::Set(AppleUserIdKey, apple->User);
    CredentialStore::Set(AppleTokenKey, token);
    CredentialStore::Set(AppleAuthCodeKey, code);
    if (OnLoginSucceed) OnLoginSucceed(apple->User, token, code);
}

}  // namespace Tovik
