/*
 * Answers sign-in and credential-state requests at once but delivers the answers one step later. A
 * request is recorded as a plug-in call, answered by the process-wide service's answer function or
 * by a default, and stored as a closure in the manager's pending list, which Update then runs. The
 * service holds managers by weak reference, so a revocation can be queued to those still alive.
 * Nothing is delivered unless the owner keeps calling Update.
 */
#include "runtime/native/apple_sign_in_plugin.h"

#include <utility>

#include "runtime/native/native_layer.h"
#include "runtime/native/plugin_call.h"

namespace native {

struct AppleSignInManager::State {
    std::vector<std::function<void()>> pending;
    std::function<void(const std::string&)> revoked;
};

namespace {

struct Service {
    bool supported = false;
    std::function<AppleCredentialStateAnswer(const std::string&)> stateAnswer;
    std::function<AppleSignInAnswer(const AppleSignInRequest&)> signInAnswer;
    std::vector<std::weak_ptr<AppleSignInManager::State>> managers;
};

Service& service() {
    static Service s;
    return s;
}

constexpr int CanceledCode = 1001;

void record(const char* member, std::vector<Value> args = {}) {
    NativeLayer::AddReset(&AppleSignInService::Reset);
    PluginCall(AppleSignInService::ClassName, member, std::move(args));
}

AppleCredentialStateAnswer answerState(const std::string& userId) {
    if (service().stateAnswer) return service().stateAnswer(userId);
    return {AppleCredentialState::NotFound, {}};
}

AppleSignInAnswer answerSignIn(const AppleSignInRequest& request) {
    if (service().signInAnswer) return service().signInAnswer(request);
    return {nullptr, {CanceledCode, "The user canceled the sign-in."}};
}

}  // namespace

AppleSignInManager::AppleSignInManager() : _state(std::make_shared<State>()) {
    auto& managers = service().managers;
    // Managers that are gone leave expired entries behind. They are swept here, when the next
    // manager registers, since the destructor does not touch the list.
    std::erase_if(managers, [](const auto& w) { return w.expired(); });
    managers.push_back(_state);
}

AppleSignInManager::~AppleSignInManager() = default;

void AppleSignInManager::Update() {
    // Receivers may ask again; their answers wait for the next step.
    auto due = std::move(_state->pending);
    // A moved-from vector is valid but not guaranteed empty, so it is cleared before receivers can
    // push to it.
    _state->pending.clear();
    for (auto& deliver : due) deliver();
}

void AppleSignInManager::SetCredentialsRevokedReceiver(std::function<void(const std::string&)> receiver) {
    record("setCredentialsRevokedReceiver");
    _state->revoked = std::move(receiver);
}

void AppleSignInManager::RequestCredentialState(const std::string& userId,
                                                std::function<void(AppleCredentialState)> answered,
                                                std::function<void(const AppleSignInError&)> failed) {
    record("getCredentialState", {userId});
    AppleCredentialStateAnswer answer = answerState(userId);
    // The answer is captured by value, so changing the answer function later does not affect a
    // request already queued. At most one of the two receivers runs, and an empty one is skipped.
    _state->pending.push_back([answer, answered = std::move(answered), failed = std::move(failed)] {
        if (answer.State) {
            if (answered) answered(*answer.State);
        } else if (failed) {
            failed(answer.Error);
        }
    });
}

void AppleSignInManager::SignIn(const AppleSignInRequest& request,
                                std::function<void(std::shared_ptr<AppleCredential>)> signedIn,
                                std::function<void(const AppleSignInError&)> failed) {
    record("signIn", {std::int32_t(request.Options), ToValue(request.Nonce), ToValue(request.State)});
    AppleSignInAnswer answer = answerSignIn(request);
    _state->pending.push_back([answer, signedIn = std::move(signedIn), failed = std::move(failed)] {
        // A null credential selects the error: with no answer function set, the failure receiver
        // gets code 1001 at the next Update.
        if (answer.Credential) {
            if (signedIn) signedIn(answer.Credential);
        } else if (failed) {
            failed(answer.Error);
        }
    });
}

bool AppleSignInService::IsSupported() { return service().supported; }
void AppleSignInService::SetSupported(bool supported) {
    NativeLayer::AddReset(&AppleSignInService::Reset);
    service().supported = supported;
}

void AppleSignInService::AnswerCredentialState(
    std::function<AppleCredentialStateAnswer(const std::string& userId)> answer) {
    service().stateAnswer = std::move(answer);
}

void AppleSignInService::AnswerSignIn(std::function<AppleSignInAnswer(const AppleSignInRequest&)> answer) {
    service().signInAnswer = std::move(answer);
}

void AppleSignInService::RevokeCredentials(const std::string& reason) {
    for (const auto& w : service().managers) {
        auto state = w.lock();
        if (!state) continue;
        // The closure sits in the state's own list, so a strong pointer here would form a cycle.
        // The receiver is looked up at delivery, so one set after the revocation but before Update
        // still hears it.
        state->pending.push_back([weak = std::weak_ptr(state), reason] {
            if (auto s = weak.lock(); s && s->revoked) s->revoked(reason);
        });
    }
}

// Live managers drop out of the list too: their pending answers still run, but later revocations
// do not reach them.
void AppleSignInService::Reset() { service() = Service{}; }

}  // namespace native
