#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace engine
{

/// One part of a multipart/form-data body: a text field, or a file field when `fileName` is set.
struct HttpFormPart
{
    std::string name;
    std::string data;
    std::string fileName;
    std::string contentType;
};

struct HttpResponse
{
    /// 0 when no answer came (network error, timeout).
    long status = 0;
    std::string body;
    /// Why the request failed; empty on an answer.
    std::string error;

    bool IsSuccess() const { return status >= 200 && status < 300; }
};

/// Blocking HTTP requests over libcurl. Call from a worker thread when the frame must not wait.
/// Safe to use from several threads at once (each call has its own handle).
class HttpClient
{
public:
    /// Posts `parts` as multipart/form-data, in order. `timeoutSeconds` bounds the whole request.
    static HttpResponse
    PostMultipart(const std::string& url, const std::vector<HttpFormPart>& parts, long timeoutSeconds);

    /// Called during a transfer with the bytes received so far and the expected total (0 while
    /// unknown); returning false cancels the request.
    using ProgressCallback = std::function<bool(uint64_t received, uint64_t total)>;

    /// A GET of an http or https address; `timeoutSeconds` 0 means none. Redirects are followed (at most
    /// 5, only to http and https). An HTTP error status is an answer: `status` says it, `error` stays
    /// empty. A body cut short by the server is an error.
    static HttpResponse Get(const std::string& url, long timeoutSeconds, const ProgressCallback& onProgress = {});

    /// True when libcurl's parser reads `url` as plain http to a loopback host: "localhost" (any case),
    /// 127.0.0.0/8 in dotted form, or [::1]. User info, look-alike names and malformed addresses do not pass.
    static bool IsLoopbackHttp(const std::string& url);

    /// True for a parsed https address, or for plain http to loopback (tests, local tools).
    static bool IsHttpsOrLoopback(const std::string& url);
};

} // namespace engine
