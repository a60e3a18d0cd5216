#pragma once

// The sign-in-with-Apple plug-in. Requests are answered by the platform's service; the answers wait
// in the manager until its per-frame delivery step runs their receivers on the main thread. The
// desktop does not support the service (like Android): IsSupported is false until a test turns it on
// and tells the service how to answer.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace native {

enum class AppleCredentialState { Revoked, Authorized, NotFound, Transferred };

struct AppleSignInError {
    int Code = 0;
    std::string Message;
};

// What a sign-in returns: an Apple ID credential, or another kind (a saved password).
struct AppleCredential {
    virtual ~AppleCredential() = default;
    std::string User;
};
struct AppleIdCredential : AppleCredential {
    std::optional<std::vector<std::uint8_t>> IdentityToken;      // UTF-8 bytes
    std::optional<std::vector<std::uint8_t>> AuthorizationCode;  // UTF-8 bytes
};
struct ApplePasswordCredential : AppleCredential {
    std::string Password;
};

enum AppleSignInOptions : int { None = 0, IncludeFullName = 1, IncludeEmail = 2 };

struct AppleSignInRequest {
    int Options = AppleSignInOptions::None;
    std::optional<std::string> Nonce;
    std::optional<std::string> State;
};

struct AppleCredentialStateAnswer {
    std::optional<AppleCredentialState> State;  // absent: Error
    AppleSignInError Error;
};
struct AppleSignInAnswer {
    std::shared_ptr<AppleCredential> Credential;  // null: Error
    AppleSignInError Error;
};

// The plug-in's manager: one per component that uses the service.
class AppleSignInManager {
public:
    AppleSignInManager();
    ~AppleSignInManager();
    AppleSignInManager(const AppleSignInManager&) = delete;
    AppleSignInManager& operator=(const AppleSignInManager&) = delete;

    // Runs the receivers of every answer that arrived, in arrival order.
    void Update();
    void SetCredentialsRevokedReceiver(std::function<void(const std::string&)> receiver);
    void RequestCredentialState(const std::string& userId, std::function<void(AppleCredentialState)> answered,
                                std::function<void(const AppleSignInError&)> failed);
    void SignIn(const AppleSignInRequest& request, std::function<void(std::shared_ptr<AppleCredential>)> signedIn,
                std::function<void(const AppleSignInError&)> failed);

    struct State;  // shared with the service, which reaches live managers

private:
    std::shared_ptr<State> _state;
};

// The platform's service as the desktop stands it in; tests set its answers.
class AppleSignInService {
public:
    static bool IsSupported();
    static void SetSupported(bool supported);

    // Default answers: credential state not found; sign-in cancelled (error 1001).
    static void AnswerCredentialState(std::function<AppleCredentialStateAnswer(const std::string& userId)> answer);
    static void AnswerSignIn(std::function<AppleSignInAnswer(const AppleSignInRequest&)> answer);
    // The platform withdrew the credentials: every live manager's receiver hears it at its next step.
    static void RevokeCredentials(const std::string& reason);

    // Requests are recorded by the native layer as calls of this class: "setCredentialsRevokedReceiver",
    // "getCredentialState" (user id), "signIn" (options, nonce, state; null when not given).
    static constexpr const char* ClassName = "plugin:apple-sign-in";

    static void Reset();
};

}  // namespace native
