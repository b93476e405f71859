#pragma once

#include "engine/net/HttpClient.h"

#include <atomic>
#include <memory>
#include <string>
#include <thread>

namespace engine
{

/// A GET running on its own worker thread, for code that polls once a frame instead of waiting.
/// The response may be read once IsDone() is true. Destroying the request cancels it and waits for
/// its thread (curl checks the cancel at least about once a second).
///
///     auto request = HttpRequest::StartGet(url, 10);
///     // each frame:
///     if (request->IsDone()) Use(request->GetResponse()); else ShowBar(request->GetProgress());
class HttpRequest
{
public:
    static std::unique_ptr<HttpRequest> StartGet(std::string url, long timeoutSeconds);

    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    bool IsDone() const { return _done.load(std::memory_order_acquire); }

    /// 0 to 1; 0 while the size is unknown.
    float GetProgress() const { return _progress.load(std::memory_order_relaxed); }

    /// Only valid once IsDone().
    const HttpResponse& GetResponse() const { return _response; }

private:
    HttpRequest() = default;

    std::atomic<bool> _done = false;
    std::atomic<bool> _cancel = false;
    std::atomic<float> _progress = 0.0f;
    HttpResponse _response;
    std::thread _worker;
};

} // namespace engine
