#pragma once

#include <functional>
#include <string>

namespace Tovik {

// The WeChat bridge; inert on this platform: nothing is registered or sent, and a code arrives only
// if a native layer calls OnRecvAuth.
class WXApi {
public:
    // The shape of OnRecvAuth: the authorisation code.
    using wx_onRecvAuth = std::function<void(std::string)>;

    WXApi() = default;

    static void Init(const std::string& appId, const std::string& universalLink);
    // Keeps onRecvAuth, replacing the earlier one; scope and state are not sent anywhere.
    static void SendAuth(const std::string& scope, const std::string& state, wx_onRecvAuth onRecvAuth);
    static bool IsWXInstalled();
    // From any thread: the stored callback gets the code on the main thread, in a later frame.
    static void OnRecvAuth(const std::string& code);

    static void Reset();

private:
    static inline wx_onRecvAuth _onRecvAuth;
};

}  // namespace Tovik
