/*
 * Adapts the engine's web request to the Transfer interface. The request is sent on construction,
 * and the other methods read its state or the download buffer shared with it.
 */
#include "runtime/content/http_transfer.h"

#include <charconv>

#include "runtime/net/web_request.h"

namespace content {
namespace {

class HttpTransfer : public Transfer {
public:
    // The buffer and the size limit are set before Send, so they are in place when the response
    // arrives.
    HttpTransfer(const std::string& url, std::optional<std::uint64_t> maxBytes)
        : _request(std::make_unique<net::WebRequest>(url, "GET")), _buffer(std::make_shared<net::DownloadBuffer>()) {
        _request->SetDownloadBuffer(_buffer);
        if (maxBytes) _request->SetMaxResponseSize(*maxBytes);
        _request->Send();
    }
    bool IsDone() const override { return _request->IsDone(); }
    // Only status 200 counts: a completed request answered with 204 or 404 is still a failure.
    bool Succeeded() const override {
        return _request->Result() == net::RequestResult::Success && _request->ResponseCode() == 200;
    }
    // The request's own error comes first; without one the status explains the failure, as in
    // "HTTP status 404".
    std::string Error() const override {
        if (!_request->Error().empty()) return _request->Error();
        return "HTTP status " + std::to_string(_request->ResponseCode());
    }
    Bytes TakeBody() override { return _buffer->Data(); }
    std::int64_t DownloadedBytes() const override { return static_cast<std::int64_t>(_request->DownloadedBytes()); }
    // 0 when the header is absent or not a number, since from_chars leaves the value untouched on
    // failure.
    std::int64_t TotalBytes() const override {
        auto length = _request->GetResponseHeader("Content-Length");
        std::int64_t value = 0;
        if (length) std::from_chars(length->data(), length->data() + length->size(), value);
        return value;
    }

private:
    std::unique_ptr<net::WebRequest> _request;
    std::shared_ptr<net::DownloadBuffer> _buffer;
};

}  // namespace

std::unique_ptr<Transfer> HttpGet(const std::string& url, std::optional<std::uint64_t> maxBytes) {
    return std::make_unique<HttpTransfer>(url, maxBytes);
}

}  // namespace content
