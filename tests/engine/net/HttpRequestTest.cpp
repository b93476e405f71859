/*
 * Exercises blocking and background GET requests against a loopback server that lives inside each
 * test. The server's constructor returns only once it accepts connections, so a test can use Url
 * straight away. Its destructor releases a handler that is still waiting before it joins the
 * thread.
 */
#include "engine/net/HttpRequest.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

namespace engine
{
namespace
{

/// A loopback server: "/body" answers 4,000 bytes, "/away" redirects to a file, "/hang" answers late.
class LoopbackServer
{
public:
    // Routes are added before the thread starts listening, and the port is bound first so that Url
    // can use it.
    LoopbackServer()
    {
        _server.Get("/body", [](const httplib::Request&, httplib::Response& response) {
            response.set_content(std::string(4000, 'x'), "text/plain");
        });
        _server.Get("/away", [](const httplib::Request&, httplib::Response& response) {
            response.set_redirect("file:///etc/hostname");
        });
        _server.Get("/hang", [this](const httplib::Request&, httplib::Response& response) {
            // Waits at most 500 x 10 ms, about 5 seconds, but looks at the flag on each turn so
            // that shutdown need not sit out the full time.
            for (int i = 0; i < 500 && !_stopping; ++i)
            {
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            response.set_content("late", "text/plain");
        });
        _port = _server.bind_to_any_port("127.0.0.1");
        _thread = std::thread([this] { _server.listen_after_bind(); });
        while (!_server.is_running())
        {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }

    ~LoopbackServer()
    {
        // Set before stop and join: the server thread cannot finish while a "/hang" handler is
        // still looping.
        _stopping = true;
        _server.stop();
        _thread.join();
    }

    std::string Url(const std::string& path) const { return "http://127.0.0.1:" + std::to_string(_port) + path; }

private:
    httplib::Server _server;
    std::thread _thread;
    // Written by the test's thread and read by a handler's thread, so it has to be atomic.
    std::atomic<bool> _stopping = false;
    int _port = 0;
};

TEST(HttpRequestTest, GetsTheBodyAndReportsProgress)
{
    LoopbackServer server;
    uint64_t lastReceived = 0;
    uint64_t lastTotal = 0;
    // Returning true lets the transfer go on. The captured counters keep the last report, which
    // must equal the full 4,000 bytes.
    const HttpResponse response = HttpClient::Get(server.Url("/body"), 5, [&](uint64_t received, uint64_t total) {
        lastReceived = received;
        lastTotal = total;
        return true;
    });
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body.size(), 4000u);
    EXPECT_EQ(lastTotal, 4000u);
    EXPECT_EQ(lastReceived, 4000u);

    // The same download in the background: IsDone is polled, and the response is read only after
    // it turns true.
    std::unique_ptr<HttpRequest> request = HttpRequest::StartGet(server.Url("/body"), 5);
    while (!request->IsDone())
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_TRUE(request->GetResponse().IsSuccess());
    EXPECT_FLOAT_EQ(request->GetProgress(), 1.0f);
}

TEST(HttpRequestTest, AnErrorStatusIsAnAnswerAndOtherSchemesAreRefused)
{
    LoopbackServer server;
    const HttpResponse missing = HttpClient::Get(server.Url("/none"), 5);
    // A 404 is still an answer from the server, so the status is set and error stays empty.
    EXPECT_EQ(missing.status, 404);
    EXPECT_TRUE(missing.error.empty());

    const HttpResponse redirected = HttpClient::Get(server.Url("/away"), 5);
    // The redirect is followed no further than its file: target, and the result is a failure with
    // status 0, not the redirect's own status.
    EXPECT_EQ(redirected.status, 0);
    EXPECT_FALSE(redirected.error.empty());
    EXPECT_TRUE(redirected.body.empty());
    EXPECT_FALSE(HttpClient::Get("file:///etc/hostname", 5).error.empty());
}

TEST(HttpRequestTest, DestroyingARequestCancelsIt)
{
    LoopbackServer server;
    std::unique_ptr<HttpRequest> request = HttpRequest::StartGet(server.Url("/hang"), 0);
    // Gives the request time to reach the handler, so that the reset cancels one in flight.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const auto start = std::chrono::steady_clock::now();
    request.reset();
    // The handler can hold its answer for 5 seconds. Returning within 2.5 shows that the reset did
    // not wait for it.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(2500));
}

} // namespace
} // namespace engine
