#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/net/web_request.h"

namespace Tovik {

// One asynchronous HTTP request that reports its end through OnComplete or OnError, run from the
// engine's frame update. Hold it in a shared_ptr: a running request then keeps itself alive until its
// completion has run, whoever else lets go of it.
class HttpRequest : public std::enable_shared_from_this<HttpRequest> {
public:
    // Read when the request ends, so callbacks set after Send count; both are dropped then.
    std::function<void()> OnComplete;
    std::function<void()> OnError;

    HttpRequest();
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    // Time-out in whole seconds (0: none). Null data sends no body; an empty string an empty one.
    // One Send per object: a second one raises.
    void Send(const std::string& method, const std::string& url, const std::optional<std::string>& data = std::nullopt,
              int timeout = 5);
    void Get(const std::string& url, const std::optional<std::string>& data = std::nullopt, int timeout = 5);
    void Post(const std::string& url, const std::optional<std::string>& data = std::nullopt, int timeout = 5);
    void Head(const std::string& url, const std::optional<std::string>& data = std::nullopt, int timeout = 5);

    // Raises for a name or value that could split the request (CR, LF).
    void SetRequestHeader(const std::string& name, const std::string& value);
    // Null when absent or before a response.
    std::optional<std::string> GetResponseHeader(const std::string& name) const;
    // "name:value\n" per header in table order; empty before a response.
    std::string GetAllResponseHeaders() const;
    // Only a request still running is aborted.
    void Abort();

    std::int32_t ResponseCode() const;
    // The body bytes; scripts get a new array buffer over them (ResponseBuffer).
    const std::vector<std::uint8_t>& ResponseData() const;
    // The body as UTF-8 text, malformed sequences replaced.
    std::string ResponseText() const;
    float DownloadProgress() const;
    // Empty when there is none.
    const std::string& Error() const;

    const net::WebRequest& WebRequest() const { return *_webRequest; }

private:
    void onWebRequestCompleted(net::SendOperation& operation);

    const std::unique_ptr<net::WebRequest> _webRequest;
};

}  // namespace Tovik
