/*
 * Carries one HTTP request from set-up to outcome on a libcurl easy handle. The setters work until
 * Send, which builds a Transfer with a copy of the client's limits and hands it to HttpClient.
 * During polling, libcurl calls back with header lines, body chunks and progress; complete then
 * turns the result code and the flags those callbacks raised into a RequestResult. Whichever way a
 * request ends, finish records the outcome and releaseTransfer frees the handle. The SendOperation
 * can outlive its request, whose pointer Dispose clears.
 */
#include "runtime/net/web_request.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "runtime/engine/log.h"
#include "runtime/net/http_client.h"

namespace net {

namespace {

// Folds ASCII letters only and ignores the locale. Sizes are compared first because this form of
// std::equal would otherwise read past a shorter b.
bool equalsIgnoreCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
               return lower(x) == lower(y);
           });
}

// RFC 9110 token characters: what a header name or a method may hold.
bool isToken(std::string_view text) {
    if (text.empty()) return false;
    for (unsigned char c : text) {
        if (c >= '0' && c <= '9') continue;
        // Setting bit 0x20 maps upper case onto lower, 'A' (0x41) to 'a' (0x61), so one range test
        // covers both.
        if ((c | 0x20) >= 'a' && (c | 0x20) <= 'z') continue;
        // strchr also matches the terminator of its list, so NUL has to be ruled out separately.
        if (std::strchr("!#$%&'*+-.^_`|~", c) != nullptr && c != 0) continue;
        return false;
    }
    return true;
}

// The environment's no-proxy list with the loopback names added: a local address is never proxied.
const char* noProxyList() {
    // Built once, so later changes to the environment have no effect and the returned pointer
    // stays valid.
    static const std::string list = [] {
        std::string names = "localhost,127.0.0.1,::1";
        for (const char* variable : {"NO_PROXY", "no_proxy"}) {
            const char* value = std::getenv(variable);
            if (value != nullptr && *value != 0) {
                names = std::string(value) + "," + names;
                // The first non-empty variable wins, upper case before lower; the two lists are
                // not merged.
                break;
            }
        }
        return names;
    }();
    return list.c_str();
}

// Returns a view into the caller's text. Line ends are cut only at the back, where libcurl's
// header lines carry them.
std::string_view trim(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r' || s.back() == '\n'))
        s.remove_suffix(1);
    return s;
}

}  // namespace

// State that lives exactly as long as one easy handle. The callbacks reach it through the request,
// so it must stay in place while libcurl can still call them.
struct WebRequest::Transfer {
    using Clock = std::chrono::steady_clock;

    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    // True once the handle has joined the multi handle; releaseTransfer then has to take it out
    // before freeing it.
    bool inClient = false;
    // Raised by onWrite for any exception, including the one for an oversized body, so complete
    // must test tooLarge first.
    bool bodyFailed = false;
    char errorText[CURL_ERROR_SIZE] = {};
    TransferLimits limits;
    std::uint64_t maxResponse = 0;
    bool tooLarge = false;
    bool stalled = false;
    // The low-speed window: when it began and the bytes moved by then.
    Clock::time_point windowStart = Clock::now();
    std::int64_t windowBytes = 0;

    ~Transfer() {
        // The easy handle goes first, because it refers to the header list without owning a copy.
        if (easy != nullptr) curl_easy_cleanup(easy);
        if (headers != nullptr) curl_slist_free_all(headers);
    }

    static std::size_t onHeader(char* data, std::size_t size, std::size_t count, void* user) {
        auto* request = static_cast<WebRequest*>(user);
        try {
            request->onHeaderLine(std::string_view(data, size * count));
            return size * count;
        } catch (...) {
            // An exception must not pass through libcurl's C frames. Reporting fewer bytes than
            // were given makes libcurl end the transfer with a write error.
            return 0;
        }
    }
    static std::size_t onWrite(char* data, std::size_t size, std::size_t count, void* user) {
        auto* request = static_cast<WebRequest*>(user);
        try {
            request->onBody(data, size * count);
            return size * count;
        } catch (...) {
            request->_transfer->bodyFailed = true;
            return 0;
        }
    }
    static int onProgress(void* user, curl_off_t dlTotal, curl_off_t dlNow, curl_off_t ulTotal,
                          curl_off_t ulNow) {
        // A non-zero return tells libcurl to abort the transfer.
        return static_cast<WebRequest*>(user)->onProgress(dlTotal, dlNow, ulTotal, ulNow) ? 0 : 1;
    }
};

float SendOperation::Progress() const {
    if (_done) return 1.0f;
    return _request != nullptr ? _request->DownloadProgress() : 0.0f;
}

void SendOperation::OnCompleted(Completion completion) {
    // Once the request is disposed there is nothing left to wait for, and the callback is dropped
    // without being called.
    if (!completion || _request == nullptr) return;
    _completions.push_back(std::move(completion));
    // A callback added after the end is still run from Poll, not from here, so callers see the
    // same order in both cases.
    if (_done) HttpClient::Instance().queueCompletion(*_request);
}

void SendOperation::runCompletions() {
    // Moved to a local list because a completion may add another. That one lands in the emptied
    // member, and OnCompleted queues the request again to run it.
    auto completions = std::move(_completions);
    _completions.clear();
    for (auto& completion : completions) {
        try {
            completion(*this);
        } catch (const std::exception& e) {
            // One failing completion is logged and the rest still run.
            engine::Log::Exception(e);
        }
    }
}

WebRequest::WebRequest() = default;

WebRequest::WebRequest(std::string url, std::string method) {
    // Going through the setters applies their checks, so an invalid method throws from the
    // constructor.
    SetUrl(std::move(url));
    SetMethod(std::move(method));
}

WebRequest::~WebRequest() { Dispose(); }

void WebRequest::checkNotSent(const char* what) const {
    if (_disposed) throw WebRequestException(std::string("Cannot ") + what + ": the web request has been disposed");
    // _operation is set by Send and not cleared afterwards, so a request can be sent once. This
    // also freezes the settings and the upload bytes that a running transfer reads.
    if (_operation) throw WebRequestException(std::string("Cannot ") + what + ": the web request has already been sent");
}

void WebRequest::SetMethod(std::string method) {
    checkNotSent("set the method");
    // The case is kept, and Send compares exactly: "get" is sent as a custom method, not as GET.
    if (!isToken(method)) throw WebRequestException("Invalid HTTP method \"" + method + "\"");
    _method = std::move(method);
}

void WebRequest::SetUrl(std::string url) {
    checkNotSent("set the address");
    _url = std::move(url);
}

void WebRequest::SetTimeout(int seconds) {
    checkNotSent("set the time-out");
    // Negative values become 0, which libcurl takes as no limit on the whole transfer.
    _timeout = std::max(seconds, 0);
}

void WebRequest::SetRequestHeader(std::string_view name, std::string_view value) {
    checkNotSent("set a header");
    if (!isToken(name))
        throw WebRequestException("Invalid header name \"" + std::string(name) +
                                  "\": a name must be a non-empty token without spaces, colons or line breaks");
    // The explicit length of 3 is needed to include the NUL. A line break in a value would end the
    // header early and let the rest pass as further headers.
    if (value.find_first_of(std::string_view("\r\n\0", 3)) != std::string_view::npos)
        throw WebRequestException("Invalid value for header \"" + std::string(name) +
                                  "\": a value must not hold CR, LF or NUL");
    for (auto& header : _requestHeaders) {
        if (equalsIgnoreCase(header.name, name)) {
            // Replacing keeps the position and the spelling of the first call: setting "X-Id" and
            // then "x-id" sends one "X-Id" header.
            header.value = std::string(value);
            return;
        }
    }
    _requestHeaders.push_back({std::string(name), std::string(value)});
}

std::optional<std::string> WebRequest::GetRequestHeader(std::string_view name) const {
    for (const auto& header : _requestHeaders)
        if (equalsIgnoreCase(header.name, name)) return header.value;
    return std::nullopt;
}

void WebRequest::SetUploadData(std::optional<std::vector<std::uint8_t>> body) {
    checkNotSent("set the upload body");
    // No body and an empty body differ: nullopt lets the method decide the request's form, while
    // an empty vector takes the upload path with length 0.
    _upload = std::move(body);
}

void WebRequest::SetMaxResponseSize(std::uint64_t bytes) {
    checkNotSent("set the largest response");
    // Takes the place of the client-wide limit for this request; 0 accepts only an empty body.
    _maxResponse = bytes;
}

void WebRequest::SetDownloadBuffer(std::shared_ptr<DownloadBuffer> buffer) {
    checkNotSent("set the download buffer");
    _download = std::move(buffer);
}

std::shared_ptr<SendOperation> WebRequest::Send() {
    checkNotSent("send");
    // Created before anything that can fail, so later failures reach the caller through the
    // operation and its completions instead of an exception.
    _operation = std::shared_ptr<SendOperation>(new SendOperation(this));
    auto& client = HttpClient::Instance();

    _transfer = std::make_unique<Transfer>();
    CURL* e = _transfer->easy = curl_easy_init();
    if (e == nullptr) {
        finish(RequestResult::ConnectionError, "Cannot create the transfer");
        // Even an immediate failure is queued, so that callbacks added after Send returns still
        // run from Poll.
        client.queueCompletion(*this);
        return _operation;
    }
    curl_easy_setopt(e, CURLOPT_URL, _url.c_str());
    // This pointer is handed to libcurl here and to the callbacks below, so the request must not
    // move in memory while the transfer runs.
    curl_easy_setopt(e, CURLOPT_PRIVATE, this);
    curl_easy_setopt(e, CURLOPT_ERRORBUFFER, _transfer->errorText);
    // Keeps libcurl from using signals for its time-outs, which is unsuitable in a program with
    // several threads.
    curl_easy_setopt(e, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(e, CURLOPT_NOPROXY, noProxyList());
    // Scripts choose addresses: never let one reach a local file or another protocol, even by redirect.
    curl_easy_setopt(e, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(e, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(e, CURLOPT_MAXREDIRS, 32L);
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 requires the certificate to name the host being contacted.
    curl_easy_setopt(e, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(e, CURLOPT_TIMEOUT, static_cast<long>(_timeout));
    // Copied, so changing the client's limits later does not affect a request already under way.
    _transfer->limits = client.Limits;
    _transfer->maxResponse = _maxResponse.value_or(client.Limits.MaxResponseBytes);
    // At least 1 ms, because libcurl reads 0 as a wish for its own default.
    curl_easy_setopt(e, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(std::max(_transfer->limits.ConnectTimeoutMs, 1)));
    // Every encoding this build decodes is announced, and answers in them arrive decoded.
    curl_easy_setopt(e, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(e, CURLOPT_HEADERFUNCTION, &Transfer::onHeader);
    curl_easy_setopt(e, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(e, CURLOPT_WRITEFUNCTION, &Transfer::onWrite);
    curl_easy_setopt(e, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(e, CURLOPT_XFERINFOFUNCTION, &Transfer::onProgress);
    curl_easy_setopt(e, CURLOPT_XFERINFODATA, this);
    // libcurl skips the progress callback unless this is 0, and the stall check runs only from
    // there.
    curl_easy_setopt(e, CURLOPT_NOPROGRESS, 0L);

    auto addHeader = [this](const std::string& line) {
        _transfer->headers = curl_slist_append(_transfer->headers, line.c_str());
    };
    if (_upload) {
        // libcurl does not copy the body, so it reads _upload in place. An empty vector may have a
        // null data pointer, which libcurl would take as no body given, so a static byte stands in
        // with length 0.
        static const char empty = 0;
        // The explicit size lets the body hold NUL bytes; without it libcurl would measure the
        // data as a C string.
        curl_easy_setopt(e, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(_upload->size()));
        curl_easy_setopt(e, CURLOPT_POSTFIELDS, _upload->empty() ? &empty : reinterpret_cast<const char*>(_upload->data()));
        // Setting the post fields already selects POST; for other methods only the word in the
        // request line is replaced.
        if (_method != "POST") curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, _method.c_str());
        // The body is raw bytes, not a form.
        if (!GetRequestHeader("Content-Type")) addHeader("Content-Type: application/octet-stream");
        // A name with nothing after the colon removes a header libcurl would add itself, so larger
        // bodies are not held back waiting for a 100 Continue.
        if (!GetRequestHeader("Expect")) addHeader("Expect:");
    } else if (_method == "GET") {
        curl_easy_setopt(e, CURLOPT_HTTPGET, 1L);
    } else if (_method == "HEAD") {
        // Besides sending HEAD, this tells libcurl not to wait for a body, which the response's
        // Content-Length may still announce.
        curl_easy_setopt(e, CURLOPT_NOBODY, 1L);
    } else {
        curl_easy_setopt(e, CURLOPT_CUSTOMREQUEST, _method.c_str());
        // Methods that define a body announce an absent one, or servers wait for it or refuse.
        const bool definesBody = _method == "POST" || _method == "PUT" || _method == "PATCH";
        // A PUT without a body sends "Content-Length: 0" unless the caller set that header; a
        // DELETE sends none.
        if (definesBody && !GetRequestHeader("Content-Length")) addHeader("Content-Length: 0");
    }
    for (const auto& header : _requestHeaders) {
        // The client announces what it decodes; another list could bring bytes it cannot decode.
        if (equalsIgnoreCase(header.name, "Accept-Encoding")) continue;
        // "Name;" is how an empty value is sent; "Name:" would remove the header.
        addHeader(header.value.empty() ? header.name + ";" : header.name + ": " + header.value);
    }
    // Set after the last append, when the list is complete; it then has to live as long as the
    // handle.
    if (_transfer->headers != nullptr) curl_easy_setopt(e, CURLOPT_HTTPHEADER, _transfer->headers);

    if (client.start(e)) {
        // Marked only after a successful start, so that releaseTransfer calls stop exactly for
        // handles that were counted.
        _transfer->inClient = true;
    } else {
        finish(RequestResult::ConnectionError, "Cannot start the transfer");
        client.queueCompletion(*this);
    }
    return _operation;
}

void WebRequest::Abort() {
    // Does nothing before Send, after the end or after Dispose, so an outcome already recorded is
    // not overwritten.
    if (!_operation || IsDone() || _disposed) return;
    // Leaving the client first ensures that no callback or completion message follows the recorded
    // abort. The completions themselves run from a later step of Poll.
    releaseTransfer();
    finish(RequestResult::ConnectionError, "Request aborted");
    HttpClient::Instance().queueCompletion(*this);
}

void WebRequest::Dispose() {
    if (_disposed) return;
    // Set first, so a second call, such as the destructor's after an explicit Dispose, returns at
    // once.
    _disposed = true;
    releaseTransfer();
    if (_operation) {
        // The client's queue holds a raw pointer to this request, which must be gone before the
        // object is.
        HttpClient::Instance().dropCompletion(*this);
        // The operation still becomes done, so code holding it does not wait forever, but its
        // callbacks are discarded without being run.
        if (!IsDone()) finish(RequestResult::ConnectionError, "Request disposed");
        _operation->_request = nullptr;
        _operation->_completions.clear();
    }
}

void WebRequest::releaseTransfer() {
    if (!_transfer) return;
    // libcurl requires a handle to leave the multi handle before it is cleaned up, so stop comes
    // before the reset.
    if (_transfer->inClient) HttpClient::Instance().stop(_transfer->easy);
    _transfer.reset();
}

void WebRequest::finish(RequestResult result, std::string error) {
    _result = result;
    _error = std::move(error);
    // The buffer is marked on failures too: its flag means that the transfer ended, not that the
    // body is whole.
    if (_download) _download->MarkComplete();
    if (_operation) _operation->_done = true;
}

void WebRequest::complete(int curlCode) {
    long code = 0;
    // Read now, because releaseTransfer at the end frees the handle.
    curl_easy_getinfo(_transfer->easy, CURLINFO_RESPONSE_CODE, &code);
    _responseCode = code;
    const auto result = static_cast<CURLcode>(curlCode);
    if (result == CURLE_OK) {
        // Redirects are followed by libcurl, so a code below 400 here counts as success, including
        // a 304.
        if (code >= 400) {
            const char* reason = ReasonPhrase(code);
            // The standard phrase is preferred over the server's: 404 gives "HTTP/1.1 404 Not
            // Found", and a 599 without a phrase gives "HTTP/1.1 599 Unknown". The version prefix
            // is fixed, whatever protocol was spoken.
            std::string text = reason != nullptr ? reason : (_reason.empty() ? "Unknown" : _reason);
            finish(RequestResult::ProtocolError, "HTTP/1.1 " + std::to_string(code) + " " + text);
        } else {
            finish(RequestResult::Success, {});
        }
    } else if (_transfer->tooLarge) {
        finish(RequestResult::ConnectionError,
               "The response is larger than the limit of " + std::to_string(_transfer->maxResponse) + " bytes");
    } else if (_transfer->stalled) {
        finish(RequestResult::ConnectionError,
               "The transfer stalled: fewer than " + std::to_string(_transfer->limits.LowSpeedBytesPerSecond) +
                   " bytes a second for " + std::to_string(_transfer->limits.LowSpeedTimeMs) + " ms");
    } else if (result == CURLE_WRITE_ERROR && _transfer->bodyFailed) {
        finish(RequestResult::DataProcessingError, "The response body could not be stored");
    } else {
        // libcurl's detailed message is used when it wrote one, else the general text for the
        // code. It is copied into a string because the buffer dies with the transfer.
        std::string text = _transfer->errorText[0] != 0 ? _transfer->errorText : curl_easy_strerror(result);
        finish(RequestResult::ConnectionError, std::move(text));
    }
    // Last, since the branches above read limits, flags and error text from the transfer.
    releaseTransfer();
}

void WebRequest::onHeaderLine(std::string_view line) {
    const std::string_view content = trim(line);
    if (line.substr(0, 5) == "HTTP/") {
        // A new response (redirect, 100 Continue): only the final one's headers are kept.
        _responseHeaders.clear();
        _hasResponse = true;
        _reason.clear();
        // In "HTTP/1.1 404 Not Found" the spaces at 8 and 12 leave "Not Found" as the reason.
        // "HTTP/2 200" has no second space after trimming, so the reason stays empty.
        const auto first = content.find(' ');
        if (first != std::string_view::npos) {
            const auto second = content.find(' ', first + 1);
            if (second != std::string_view::npos) _reason = std::string(trim(content.substr(second + 1)));
        }
        return;
    }
    // The blank line that closes a header block carries nothing.
    if (content.empty()) return;
    // A line starting with a blank continues the previous header; its text is joined on with a
    // single space.
    if ((line.front() == ' ' || line.front() == '\t') && !_responseHeaders.empty()) {
        auto& last = _responseHeaders.back().value;
        if (!last.empty()) last += ' ';
        last += content;
        return;
    }
    const auto colon = content.find(':');
    if (colon == std::string_view::npos) return;
    const std::string_view name = trim(content.substr(0, colon));
    const std::string_view value = trim(content.substr(colon + 1));
    for (auto& header : _responseHeaders) {
        if (equalsIgnoreCase(header.name, name)) {
            // Repeated headers are merged in arrival order: "a" and then "b" under one name read
            // back as "a, b".
            header.value += ", ";
            header.value += value;
            return;
        }
    }
    _responseHeaders.push_back({std::string(name), std::string(value)});
}

void WebRequest::onBody(const char* data, std::size_t size) {
    // Compares with the room left instead of adding, so the sum cannot wrap. With a limit of 100
    // and 90 bytes received, a chunk of 10 passes and one of 11 fails before any of it is stored.
    if (size > _transfer->maxResponse - std::min<std::uint64_t>(_downloaded, _transfer->maxResponse)) {
        _transfer->tooLarge = true;
        throw WebRequestException("response too large");
    }
    // Counts bytes after decoding, so the limit applies to what a compressed body expands to.
    // Without a buffer the body is still counted, then dropped.
    _downloaded += size;
    if (_download) _download->Append(data, size);
}

bool WebRequest::onProgress(std::int64_t dlTotal, std::int64_t dlNow, std::int64_t ulTotal, std::int64_t ulNow) {
    _downloadTotal = dlTotal;
    _uploadTotal = ulTotal;
    _uploaded = ulNow;
    Transfer& t = *_transfer;
    // A zero or negative limit switches the stall check off.
    if (t.limits.LowSpeedTimeMs <= 0 || t.limits.LowSpeedBytesPerSecond <= 0) return true;
    const auto now = Transfer::Clock::now();
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(now - t.windowStart).count();
    // Speed is judged once per full window, so a short pause within a window does no harm if
    // enough moved in the rest of it.
    if (elapsed < t.limits.LowSpeedTimeMs) return true;
    // Both directions count, so a long upload is not taken for a stall while nothing is being
    // received.
    const std::int64_t moved = dlNow + ulNow - t.windowBytes;
    // Bytes a second, without overflow for any window length.
    if (moved < t.limits.LowSpeedBytesPerSecond * (elapsed / 1000) + t.limits.LowSpeedBytesPerSecond * (elapsed % 1000) / 1000 ||
        moved <= 0) {
        // At 10 bytes a second and 30500 ms the threshold is 10 * 30 + 10 * 500 / 1000 = 305, so
        // 304 bytes fail and 305 pass. The separate test for no movement covers thresholds that
        // round down to 0, such as 1 byte a second over 500 ms.
        t.stalled = true;
        return false;
    }
    // The next window starts here with fresh counts, so an early burst cannot make up for a later
    // standstill.
    t.windowStart = now;
    t.windowBytes = dlNow + ulNow;
    return true;
}

std::optional<std::string> WebRequest::GetResponseHeader(std::string_view name) const {
    for (const auto& header : _responseHeaders)
        if (equalsIgnoreCase(header.name, name)) return header.value;
    return std::nullopt;
}

float WebRequest::DownloadProgress() const {
    if (IsDone()) return 1.0f;
    // The total stays 0 when the server announces no length, so progress reads 0 until the request
    // ends.
    if (_downloadTotal <= 0) return 0.0f;
    // The clamp matters for compressed answers: the received count is of decoded bytes and can
    // pass the announced length.
    return std::clamp(static_cast<float>(_downloaded) / static_cast<float>(_downloadTotal), 0.0f, 1.0f);
}

float WebRequest::UploadProgress() const {
    if (IsDone()) return 1.0f;
    if (_uploadTotal <= 0) return 0.0f;
    return std::clamp(static_cast<float>(_uploaded) / static_cast<float>(_uploadTotal), 0.0f, 1.0f);
}

// Returns null for codes outside the table, which makes complete fall back on the phrase the
// server sent.
const char* ReasonPhrase(std::int64_t code) {
    switch (code) {
        case 100: return "Continue";
        case 101: return "Switching Protocols";
        case 200: return "OK";
        case 201: return "Created";
        case 202: return "Accepted";
        case 203: return "Non-Authoritative Information";
        case 204: return "No Content";
        case 205: return "Reset Content";
        case 206: return "Partial Content";
        case 300: return "Multiple Choices";
        case 301: return "Moved Permanently";
        case 302: return "Found";
        case 303: return "See Other";
        case 304: return "Not Modified";
        case 305: return "Use Proxy";
        case 307: return "Temporary Redirect";
        case 308: return "Permanent Redirect";
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 402: return "Payment Required";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 406: return "Not Acceptable";
        case 407: return "Proxy Authentication Required";
        case 408: return "Request Timeout";
        case 409: return "Conflict";
        case 410: return "Gone";
        case 411: return "Length Required";
        case 412: return "Precondition Failed";
        case 413: return "Content Too Large";
        case 414: return "URI Too Long";
        case 415: return "Unsupported Media Type";
        case 416: return "Range Not Satisfiable";
        case 417: return "Expectation Failed";
        case 421: return "Misdirected Request";
        case 422: return "Unprocessable Content";
        case 425: return "Too Early";
        case 426: return "Upgrade Required";
        case 428: return "Precondition Required";
        case 429: return "Too Many Requests";
        case 431: return "Request Header Fields Too Large";
        case 451: return "Unavailable For Legal Reasons";
        case 500: return "Internal Server Error";
        case 501: return "Not Implemented";
        case 502: return "Bad Gateway";
        case 503: return "Service Unavailable";
        case 504: return "Gateway Timeout";
        case 505: return "HTTP Version Not Supported";
        default: return nullptr;
    }
}

}  // namespace net
