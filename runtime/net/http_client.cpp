/*
 * Drives transfers through one libcurl multi handle and runs the completions of finished requests.
 * Poll advances the transfers, settles those that ended, queues them and then drains the queue.
 * _running counts handles inside the multi handle, so each successful start needs exactly one
 * stop. The queue holds raw pointers, so a request must withdraw itself with dropCompletion before
 * it dies.
 */
#include "runtime/net/http_client.h"

#include <curl/curl.h>

#include <algorithm>
#include <memory>

#include "runtime/engine/player.h"
#include "runtime/net/web_request.h"

namespace net {

HttpClient& HttpClient::Instance() {
    // Never destroyed: requests held by other statics may still dispose themselves at exit.
    static HttpClient* instance = new HttpClient();
    return *instance;
}

HttpClient::HttpClient() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    _multi = curl_multi_init();
}

HttpClient::~HttpClient() {
    if (_multi != nullptr) curl_multi_cleanup(static_cast<CURLM*>(_multi));
}

void HttpClient::attachToPlayer() {
    // Tokens are never reused, so removing one that a reset already dropped is harmless.
    if (_frameUpdate != 0) engine::Player::RemoveFrameUpdate(_frameUpdate);
    _frameUpdate = engine::Player::AddFrameUpdate([this] { Poll(); });
}

bool HttpClient::start(void* easy) {
    if (_multi == nullptr) return false;
    attachToPlayer();
    if (curl_multi_add_handle(static_cast<CURLM*>(_multi), static_cast<CURL*>(easy)) != CURLM_OK) return false;
    ++_running;
    return true;
}

void HttpClient::stop(void* easy) {
    curl_multi_remove_handle(static_cast<CURLM*>(_multi), static_cast<CURL*>(easy));
    --_running;
}

void HttpClient::queueCompletion(WebRequest& request) {
    attachToPlayer();
    // A request is queued once at most; a single runCompletions call takes all its waiting
    // callbacks.
    if (std::find(_completed.begin(), _completed.end(), &request) == _completed.end())
        _completed.push_back(&request);
}

void HttpClient::dropCompletion(WebRequest& request) {
    _completed.erase(std::remove(_completed.begin(), _completed.end(), &request), _completed.end());
}

void HttpClient::Poll() {
    if (_polling || _multi == nullptr) return;
    _polling = true;
    auto* multi = static_cast<CURLM*>(_multi);
    if (_running > 0) {
        int stillRunning = 0;
        curl_multi_perform(multi, &stillRunning);
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            // The pointer Send stored with CURLOPT_PRIVATE leads from the easy handle back to its
            // request.
            char* owner = nullptr;
            curl_easy_getinfo(message->easy_handle, CURLINFO_PRIVATE, &owner);
            auto* request = reinterpret_cast<WebRequest*>(owner);
            // Copied out first: complete releases the easy handle, and the message does not
            // outlive its removal from the multi handle.
            const CURLcode result = message->data.result;
            request->complete(result);
            queueCompletion(*request);
        }
    }
    // Completions may start, abort or dispose requests, including ones still queued here.
    while (!_completed.empty()) {
        WebRequest* request = _completed.front();
        _completed.pop_front();
        // The shared pointer keeps the operation alive even if a completion destroys the request
        // that owns it. The request is not touched after this line.
        std::shared_ptr<SendOperation> operation = request->_operation;
        if (operation) operation->runCompletions();
    }
    _polling = false;
}

void HttpClient::WaitForActivity(int timeoutMs) {
    // Waiting completions need a Poll, not socket activity, so they end the wait at once.
    if (_multi == nullptr || _running == 0 || !_completed.empty()) return;
    curl_multi_poll(static_cast<CURLM*>(_multi), nullptr, 0, timeoutMs, nullptr);
}

}  // namespace net
