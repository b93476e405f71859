/*
 * Runs a blocking GET on a worker thread and lets the caller follow it through atomics. Progress
 * and cancel are independent flags, so relaxed order is enough for them, while the done flag also
 * publishes the response.
 */
#include "HttpRequest.h"

namespace engine
{

std::unique_ptr<HttpRequest> HttpRequest::StartGet(std::string url, long timeoutSeconds)
{
    std::unique_ptr<HttpRequest> request(new HttpRequest());
    HttpRequest* self = request.get();
    // The worker only touches the request, which joins it before it goes away.
    self->_worker = std::thread([self, url = std::move(url), timeoutSeconds] {
        HttpResponse response = HttpClient::Get(url, timeoutSeconds, [self](uint64_t received, uint64_t total) {
            if (total > 0)
            {
                self->_progress.store(
                    static_cast<float>(static_cast<double>(received) / static_cast<double>(total)),
                    std::memory_order_relaxed);
            }
            return !self->_cancel.load(std::memory_order_relaxed);
        });
        self->_response = std::move(response);
        // Must come after the response is written: the release store pairs with the acquire load
        // in IsDone.
        self->_done.store(true, std::memory_order_release);
    });
    return request;
}

HttpRequest::~HttpRequest()
{
    // Set before the join, which would otherwise wait for the whole transfer.
    _cancel.store(true, std::memory_order_relaxed);
    if (_worker.joinable())
    {
        _worker.join();
    }
}

} // namespace engine
