#pragma once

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
};

} // namespace engine
