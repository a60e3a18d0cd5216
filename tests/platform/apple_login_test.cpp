/*
 * Runs AppleLogin against a simulated Apple sign-in service and a credential store in a temporary
 * directory. Start() adds the component and steps a frame, on which it sets itself up if the
 * service is supported. TryLogin then either asks for the state of a remembered user id or signs
 * in afresh; answers arrive on a later Frame(), ending in OnLoginSucceed, OnLoginFailed or
 * neither. The user id, token and code are stored under separate keys, and dropping the user id
 * alone is enough to forget a login.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/apple_login.h"
#include "runtime/engine/log.h"
#include "runtime/engine/object.h"
#include "runtime/engine/scene_object.h"
#include "runtime/engine/settings.h"
#include "runtime/native/apple_sign_in_plugin.h"
#include "runtime/native/credential_store.h"
#include "tests/platform/bridge_fixture.h"

namespace platformtest {
namespace {

namespace fs = std::filesystem;
using native::AppleCredentialState;
using native::AppleSignInService;
using native::CredentialStore;
using Tovik::AppleLogin;
using Strings = std::vector<std::string>;

std::vector<std::uint8_t> Bytes(const std::string& s) { return {s.begin(), s.end()}; }

// A part given as nullopt stays unset on the credential, which differs from an empty one.
std::shared_ptr<native::AppleIdCredential> AppleId(const std::string& user, std::optional<std::string> token,
                                                   std::optional<std::string> code) {
    auto c = std::make_shared<native::AppleIdCredential>();
    c->User = user;
    if (token) c->IdentityToken = Bytes(*token);
    if (code) c->AuthorizationCode = Bytes(*code);
    return c;
}

class AppleLoginTest : public BridgeTest {
protected:
    std::string root;
    engine::Ref<AppleLogin> login;
    Strings succeeded;
    int failed = 0;

    void SetUp() override {
        BridgeTest::SetUp();
        // mkdtemp replaces the X's inside pattern, so root can be taken only after the call.
        std::string pattern = (fs::temp_directory_path() / "tovik-apple-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        CredentialStore::SetLocation(root + "/data", root + "/config");
        AppleSignInService::Reset();
        // Set before Start(), since a component started without support has no manager.
        AppleSignInService::SetSupported(true);
    }
    void TearDown() override {
        AppleLogin::Instance = nullptr;
        login = nullptr;
        AppleSignInService::Reset();
        CredentialStore::SetLocation("", "");
        fs::remove_all(root);
        BridgeTest::TearDown();
    }

    void Start() {
        // The callbacks are in place before the frame that starts the component. succeeded keeps
        // just the latest result, while failed counts.
        login = engine::SceneObject::Create("Login")->AddComponent<AppleLogin>();
        login->OnLoginSucceed = [this](std::string user, std::string token, std::string code) {
            succeeded = {user, token, code};
        };
        login->OnLoginFailed = [this] { ++failed; };
        Frame();
    }
    // Writes the three keys directly, as an earlier run would have left them, with no request
    // made.
    static void Remember(const std::string& user, const std::string& token, const std::string& code) {
        CredentialStore::Set(AppleLogin::AppleUserIdKey, user);
        CredentialStore::Set(AppleLogin::AppleTokenKey, token);
        CredentialStore::Set(AppleLogin::AppleAuthCodeKey, code);
    }
    static Strings Stored() {
        Strings out;
        for (const char* key : {AppleLogin::AppleUserIdKey, AppleLogin::AppleTokenKey, AppleLogin::AppleAuthCodeKey})
            out.push_back(CredentialStore::Get(key).value_or("<none>"));
        return out;
    }
    static Strings Requests() { return Described(AppleSignInService::ClassName); }
    // Sets the answer for later sign-ins. The error goes along even with a credential, so a test
    // can pair the two; a null credential is the plain failure.
    static void AnswerSignIn(std::shared_ptr<native::AppleCredential> credential, int errorCode = 0) {
        AppleSignInService::AnswerSignIn([credential, errorCode](const native::AppleSignInRequest&) {
            return native::AppleSignInAnswer{credential, {errorCode, "failed"}};
        });
    }
    static void AnswerState(std::optional<AppleCredentialState> state) {
        AppleSignInService::AnswerCredentialState(
            [state](const std::string&) { return native::AppleCredentialStateAnswer{state, {1000, "unknown"}}; });
    }
};

constexpr const char* SignInRequest = "plugin:apple-sign-in.signIn(0, null, null)";

TEST_F(AppleLoginTest, WithoutThePlatformsSignInTheComponentIsInertAndRequestsRaise) {
    AppleSignInService::SetSupported(false);
    Start();
    EXPECT_TRUE(AppleLogin::Instance.IsNull());
    EXPECT_FALSE(login->HasManager());
    // With a remembered user TryLogin takes the state query, which fails before touching the
    // store. SignInWithApple removes the user id first, so the same failure there loses it.
    Remember("u1", "tok", "code");
    EXPECT_THROW(login->TryLogin(false), engine::NullReferenceException);
    EXPECT_EQ(Stored(), (Strings{"u1", "tok", "code"})) << "it fails at the credential-state request";
    EXPECT_THROW(login->SignInWithApple(), engine::NullReferenceException);
    EXPECT_EQ(Stored(), (Strings{"<none>", "tok", "code"})) << "the user id goes before the failure";
    EXPECT_TRUE(Requests().empty());
}

TEST_F(AppleLoginTest, AFirstSignInIsRememberedAndReportedOnALaterFrame) {
    Start();
    EXPECT_EQ(AppleLogin::Instance, login);
    EXPECT_EQ(Requests(), Strings{"plugin:apple-sign-in.setCredentialsRevokedReceiver()"});
    AnswerSignIn(AppleId("001.abc", "tok\xC3\xA9n", "code-1"));
    login->TryLogin(false);
    EXPECT_EQ(Requests().back(), SignInRequest);
    EXPECT_TRUE(succeeded.empty()) << "answers arrive in the per-frame step";
    Frame();
    EXPECT_EQ(succeeded, (Strings{"001.abc", "tok\xC3\xA9n", "code-1"}));
    EXPECT_EQ(Stored(), (Strings{"001.abc", "tok\xC3\xA9n", "code-1"}));
    // Unload takes the place of a restart: the values must come back from the store's location,
    // not from memory.
    CredentialStore::Unload();
    EXPECT_EQ(Stored(), (Strings{"001.abc", "tok\xC3\xA9n", "code-1"})) << "remembered across runs";
    EXPECT_FALSE(engine::Settings::HasKey(AppleLogin::AppleTokenKey)) << "never in the stored settings";
}

TEST_F(AppleLoginTest, ARememberedSignInAsksForItsStateAndActsOnTheAnswer) {
    struct Case {
        std::optional<AppleCredentialState> state;  // none: an error
        bool succeeds;
        bool signsInAgain;
        const char* userIdAfter;
    };
    // Revoked, NotFound and an error are treated alike: the user id goes and a new sign-in starts.
    // Authorized reports the stored values without signing in, and Transferred ends with no
    // callback and the id kept.
    const Case cases[] = {
        {AppleCredentialState::Authorized, true, false, "u1"},
        {AppleCredentialState::Revoked, false, true, "<none>"},
        {AppleCredentialState::NotFound, false, true, "<none>"},
        {AppleCredentialState::Transferred, false, false, "u1"},
        {std::nullopt, false, true, "<none>"},
    };
    Start();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state ? static_cast<int>(*c.state) : -1);
        // A case can remove the user id, so the store, results and recorded calls are set afresh
        // for each.
        Remember("u1", "tok", "code");
        succeeded.clear();
        failed = 0;
        native::NativeLayer::ClearCalls();
        AnswerState(c.state);
        login->TryLogin(false);
        EXPECT_EQ(Requests(), Strings{R"(plugin:apple-sign-in.getCredentialState("u1"))"});
        Frame();
        EXPECT_EQ(succeeded, (c.succeeds ? Strings{"u1", "tok", "code"} : Strings{}));
        EXPECT_EQ(native::NativeLayer::CountOf(AppleSignInService::ClassName, "signIn"), c.signsInAgain ? 1u : 0u);
        EXPECT_EQ(Stored()[0], c.userIdAfter);
        // Two round trips need two frames: the first brings the state and sends the new sign-in,
        // the second brings that sign-in's answer.
        Frame();
        EXPECT_EQ(failed, c.signsInAgain ? 1 : 0) << "the new sign-in is cancelled by default";
    }
}

TEST_F(AppleLoginTest, TryLoginAgainOrAfterClearLoginSignsInInsteadOfAskingForTheState) {
    Start();
    Remember("u1", "tok", "code");
    // Passing true skips the state query even though a user is remembered.
    login->TryLogin(true);
    // The first sign-in dropped the user id, so it is put back to give ClearLogin something to
    // remove.
    Remember("u1", "tok", "code");
    login->ClearLogin();
    EXPECT_EQ(Stored(), (Strings{"<none>", "tok", "code"})) << "token and code stay until the next sign-in";
    login->TryLogin(false);
    EXPECT_EQ(native::NativeLayer::CountOf(AppleSignInService::ClassName, "getCredentialState"), 0u);
    EXPECT_EQ(native::NativeLayer::CountOf(AppleSignInService::ClassName, "signIn"), 2u);
}

TEST_F(AppleLoginTest, OtherCredentialsMissingPartsAndErrorsFailAndStoreNothing) {
    auto password = std::make_shared<native::ApplePasswordCredential>();
    password->User = "u2";
    password->Password = "hunter2";
    // The wrong kind of credential, one without a token, one without a code, and none at all. Each
    // counts as one failure, and not even the user id of an incomplete answer is stored.
    const std::shared_ptr<native::AppleCredential> answers[] = {
        password, AppleId("u2", std::nullopt, "code"), AppleId("u2", "tok", std::nullopt), nullptr};
    Start();
    for (const auto& answer : answers) {
        AnswerSignIn(answer, 1001);
        login->SignInWithApple();
        Frame();
    }
    EXPECT_EQ(failed, 4);
    EXPECT_TRUE(succeeded.empty());
    EXPECT_EQ(Stored(), (Strings{"<none>", "<none>", "<none>"}));
}

TEST_F(AppleLoginTest, UnsetCallbacksDropTheResultButTheSignInIsStillRemembered) {
    Start();
    login->OnLoginSucceed = nullptr;
    login->OnLoginFailed = nullptr;
    AnswerSignIn(AppleId("u3", "tok", "code"));
    login->SignInWithApple();
    Frame();
    EXPECT_EQ(Stored(), (Strings{"u3", "tok", "code"}));
    AnswerSignIn(nullptr);
    login->SignInWithApple();
    EXPECT_NO_THROW(Frame());
}

TEST_F(AppleLoginTest, RevokedCredentialsAreLoggedAndForgetTheUserId) {
    Start();
    Remember("u1", "tok", "code");
    engine::LogCapture log;
    // The notice waits for the frame step like other answers, so the store is unchanged until
    // Frame().
    AppleSignInService::RevokeCredentials("user signed out");
    EXPECT_EQ(Stored()[0], "u1");
    Frame();
    EXPECT_TRUE(log.Contains("Received revoked callback user signed out"));
    EXPECT_EQ(Stored(), (Strings{"<none>", "tok", "code"}));
}

TEST_F(AppleLoginTest, TokensAndCodesNeverReachTheLog) {
    Start();
    engine::LogCapture log;
    // Both values begin with secret-, so one search finds either. They pass through a fresh
    // sign-in and then a remembered one, and the ASSERT makes sure they were really delivered
    // before their absence is checked.
    AnswerSignIn(AppleId("u4", "secret-token-9", "secret-code-9"));
    login->SignInWithApple();
    Frame();
    AnswerState(AppleCredentialState::Authorized);
    login->TryLogin(false);
    Frame();
    ASSERT_EQ(succeeded, (Strings{"u4", "secret-token-9", "secret-code-9"}));
    for (const auto& e : log.Entries()) {
        EXPECT_EQ(e.message.find("secret-"), std::string::npos) << e.message;
        EXPECT_EQ(e.stack.find("secret-"), std::string::npos);
    }
    for (const auto& c : native::NativeLayer::Calls()) EXPECT_EQ(native::Describe(c).find("secret-"), std::string::npos);
}

TEST_F(AppleLoginTest, AComponentDestroyedByACallbackHearsNoFurtherAnswers) {
    Start();
    AnswerSignIn(nullptr);
    // Two requests are pending when the frame runs. The first failure destroys the component
    // inside its own callback, and the second answer must then be dropped, leaving failed at 1
    // instead of 2.
    login->SignInWithApple();
    login->SignInWithApple();
    login->OnLoginFailed = [this] {
        ++failed;
        engine::Object::DestroyImmediate(login);
    };
    Frame();
    EXPECT_EQ(failed, 1);
}

}  // namespace
}  // namespace platformtest
