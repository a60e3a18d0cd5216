#include "platform/wx_api.h"

#include "runtime/native/main_thread_queue.h"

namespace Tovik {

void WXApi::Init(const std::string&, const std::string&) {}

void WXApi::SendAuth(const std::string&, const std::string&, wx_onRecvAuth onRecvAuth) {
    _onRecvAuth = std::move(onRecvAuth);
}

bool WXApi::IsWXInstalled() { return false; }

void WXApi::OnRecvAuth(const std::string& code) {
    // The callback is read when the task runs, on the main thread.
    native::MainThreadQueue::Post([code] {
        if (auto callback = _onRecvAuth) callback(code);
    });
}

void WXApi::Reset() { _onRecvAuth = nullptr; }

}  // namespace Tovik
