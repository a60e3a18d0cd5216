#include "services/http_request.h"

#include "services/utf8.h"

namespace Tovik {

HttpRequest::HttpRequest() : _webRequest(std::make_unique<net::WebRequest>()) {}

// The engine request is disposed with the object: a pending completion never runs.
HttpRequest::~HttpRequest() = default;

void HttpRequest::Send(const std::string& method, const std::string& url, const std::optional<std::string>& data,
                       int timeout) {
    if (_webRequest->IsSent()) throw net::WebRequestException("HttpRequest can be sent only once");
    _webRequest->SetMethod(method);
    _webRequest->SetUrl(url);
    _webRequest->SetDownloadBuffer(std::make_shared<net::DownloadBuffer>());
    _webRequest->SetTimeout(timeout);
    if (data) _webRequest->SetUploadData(std::vector<std::uint8_t>(data->begin(), data->end()));
    auto operation = _webRequest->Send();
    // The hold on self ends when the completion has run (or the request is disposed).
    operation->OnCompleted([this, self = weak_from_this().lock()](net::SendOperation& op) { onWebRequestCompleted(op); });
}

void HttpRequest::Get(const std::string& url, const std::optional<std::string>& data, int timeout) {
    Send("GET", url, data, timeout);
}

void HttpRequest::Post(const std::string& url, const std::optional<std::string>& data, int timeout) {
    Send("POST", url, data, timeout);
}

void HttpRequest::Head(const std::string& url, const std::optional<std::string>& data, int timeout) {
    Send("HEAD", url, data, timeout);
}

void HttpRequest::onWebRequestCompleted(net::SendOperation& operation) {
    const net::WebRequest& request = operation.Request() != nullptr ? *operation.Request() : *_webRequest;
    const std::int64_t code = request.ResponseCode();
    const bool failed = request.IsProtocolError() || request.IsConnectionError() || !request.IsDone() ||
                        (code != 200 && code != 204 && code != 0);
    // Taken out: the callback may replace itself, and neither can run again (one request per object).
    // Dropping both frees what they close over; a script callback that uses its own request would
    // otherwise keep the request, and itself, alive for good.
    const std::function<void()> callback = failed ? std::move(OnError) : std::move(OnComplete);
    OnComplete = nullptr;
    OnError = nullptr;
    if (callback) callback();
}

void HttpRequest::SetRequestHeader(const std::string& name, const std::string& value) {
    _webRequest->SetRequestHeader(name, value);
}

std::optional<std::string> HttpRequest::GetResponseHeader(const std::string& name) const {
    return _webRequest->GetResponseHeader(name);
}

std::string HttpRequest::GetAllResponseHeaders() const {
    std::string text;
    text.reserve(1024);
    if (const auto* headers = _webRequest->ResponseHeaders()) {
        for (const auto& header : *headers) {
            text += header.name;
            text += ':';
            text += header.value;
            text += '\n';
        }
    }
    return text;
}

void HttpRequest::Abort() {
    if (!_webRequest->IsDone()) _webRequest->Abort();
}

std::int32_t HttpRequest::ResponseCode() const { return static_cast<std::int32_t>(_webRequest->ResponseCode()); }

const std::vector<std::uint8_t>& HttpRequest::ResponseData() const {
    static const std::vector<std::uint8_t> none;
    const auto& buffer = _webRequest->GetDownloadBuffer();
    return buffer ? buffer->Data() : none;
}

std::string HttpRequest::ResponseText() const { return Utf8::Decode(ResponseData()); }

float HttpRequest::DownloadProgress() const { return _webRequest->DownloadProgress(); }

const std::string& HttpRequest::Error() const { return _webRequest->Error(); }

}  // namespace Tovik
