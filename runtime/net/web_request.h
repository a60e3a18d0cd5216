#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/engine/async_operation.h"
#include "runtime/engine/exception.h"
#include "runtime/net/download_buffer.h"

namespace net {

class WebRequest;

// Misuse of a web request: bad header, method or state.
class WebRequestException : public engine::Exception {
public:
    using engine::Exception::Exception;
    const char* TypeName() const noexcept override { return "WebRequestException"; }
};

enum class RequestResult {
    InProgress,
    Success,
    ConnectionError,      // resolve, connect, TLS, time-out, abort, refused address
    ProtocolError,        // HTTP status of 400 or more
    DataProcessingError,  // the body could not be taken by its handler
};

struct Header {
    std::string name;
    std::string value;
};

// What Send returns: done once the request has finished; completions run from the client's poll,
// on the main thread, never inside Send. Outlives its request; Request() is null after disposal.
// Tasks wait for it as for any asynchronous operation.
class SendOperation : public engine::AsyncOperation {
public:
    using Completion = std::function<void(SendOperation&)>;

    bool IsDone() const override { return _done; }
    float Progress() const override;
    WebRequest* Request() const { return _request; }
    // Adds a completion; one added after the end runs on the next poll.
    void OnCompleted(Completion completion);

private:
    friend class WebRequest;
    friend class HttpClient;
    explicit SendOperation(WebRequest* request) : _request(request) {}
    void runCompletions();

    WebRequest* _request;
    bool _done = false;
    std::vector<Completion> _completions;
};

// One HTTP request: method, address, optional upload body, headers and time-out in, status, headers,
// body and error text out. Only http and https are reached (redirects included) and TLS is verified.
// The encodings the client can decode are announced and decoded, so the body is always the decoded
// one; an Accept-Encoding header of the caller's own is not sent.
class WebRequest {
public:
    WebRequest();
    explicit WebRequest(std::string url, std::string method = "GET");
    ~WebRequest();
    WebRequest(const WebRequest&) = delete;
    WebRequest& operator=(const WebRequest&) = delete;

    const std::string& Method() const { return _method; }
    void SetMethod(std::string method);
    const std::string& Url() const { return _url; }
    void SetUrl(std::string url);
    // Whole seconds for the whole transfer; 0 means none, negative counts as 0.
    int Timeout() const { return _timeout; }
    void SetTimeout(int seconds);

    // Replaces an earlier value of the same name (names compare without case). Names must be HTTP
    // tokens and values free of CR, LF and NUL, so a header can never split the request.
    void SetRequestHeader(std::string_view name, std::string_view value);
    std::optional<std::string> GetRequestHeader(std::string_view name) const;

    // No body when unset; an empty body is sent as Content-Length 0.
    void SetUploadData(std::optional<std::vector<std::uint8_t>> body);
    const std::optional<std::vector<std::uint8_t>>& UploadData() const { return _upload; }
    // The largest body this request takes; unset: the client's MaxResponseBytes. A body that passes
    // it ends the request as a connection error, whether or not it is buffered.
    void SetMaxResponseSize(std::uint64_t bytes);
    // Without a buffer the body is read and dropped.
    void SetDownloadBuffer(std::shared_ptr<DownloadBuffer> buffer);
    const std::shared_ptr<DownloadBuffer>& GetDownloadBuffer() const { return _download; }

    // Starts the transfer; it advances in HttpClient::Poll. Once per request.
    std::shared_ptr<SendOperation> Send();
    // A running request ends as a connection error whose completion runs on the next poll; a request
    // not running is left alone.
    void Abort();
    // Stops the transfer and drops the completions without running them. The destructor disposes.
    void Dispose();

    bool IsSent() const { return _operation != nullptr; }
    bool IsDone() const { return _result != RequestResult::InProgress; }
    bool IsDisposed() const { return _disposed; }
    RequestResult Result() const { return _result; }
    bool IsConnectionError() const { return _result == RequestResult::ConnectionError; }
    bool IsProtocolError() const { return _result == RequestResult::ProtocolError; }
    // Empty while running and on success.
    const std::string& Error() const { return _error; }
    // 0 when no response arrived.
    std::int64_t ResponseCode() const { return _responseCode; }
    // The final response's headers in the order received; a repeated name is folded into its first
    // entry with ", ". Null before any response.
    const std::vector<Header>* ResponseHeaders() const { return _hasResponse ? &_responseHeaders : nullptr; }
    std::optional<std::string> GetResponseHeader(std::string_view name) const;
    float DownloadProgress() const;
    float UploadProgress() const;
    std::uint64_t DownloadedBytes() const { return _downloaded; }

private:
    friend class HttpClient;
    friend class SendOperation;
    struct Transfer;

    void checkNotSent(const char* what) const;
    void finish(RequestResult result, std::string error);
    void complete(int curlCode);
    void onHeaderLine(std::string_view line);
    void onBody(const char* data, std::size_t size);
    // False when the transfer has stalled and is to stop.
    bool onProgress(std::int64_t dlTotal, std::int64_t dlNow, std::int64_t ulTotal, std::int64_t ulNow);
    void releaseTransfer();

    std::string _method = "GET";
    std::string _url;
    int _timeout = 0;
    std::vector<Header> _requestHeaders;
    std::optional<std::vector<std::uint8_t>> _upload;
    std::shared_ptr<DownloadBuffer> _download;
    std::optional<std::uint64_t> _maxResponse;

    std::shared_ptr<SendOperation> _operation;
    std::unique_ptr<Transfer> _transfer;
    RequestResult _result = RequestResult::InProgress;
    bool _disposed = false;
    std::string _error;
    std::int64_t _responseCode = 0;
    std::string _reason;
    bool _hasResponse = false;
    std::vector<Header> _responseHeaders;
    std::uint64_t _downloaded = 0;
    std::int64_t _downloadTotal = 0;
    std::int64_t _uploadTotal = 0;
    std::int64_t _uploaded = 0;
};

// The standard reason phrase of an HTTP status code, or null for an unknown code.
const char* ReasonPhrase(std::int64_t code);

}  // namespace net
