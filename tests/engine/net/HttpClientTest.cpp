/*
 * Checks how HttpClient judges addresses and how it sends multipart forms. The address test is a
 * plain table run through both predicates. The form test runs a real server on a second thread,
 * lets its handler record what arrives and compares that with what was sent once the thread has
 * ended. The last test connects where nobody listens, to pin down how a failure without any answer
 * is reported.
 */
#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

namespace engine
{
namespace
{

// One form part as the server saw it, filled in by the handler and compared with what was sent.
struct Part
{
    std::string name;
    std::string fileName;
    std::string contentType;
    std::string data;
};

// Plain http to loopback satisfies both predicates, while https satisfies only the second,
// whatever its host.
struct AddressCase
{
    const char* address;
    bool loopbackHttp;
    bool httpsOrLoopback;
};

TEST(HttpClientTest, LoopbackIsTheParsedHostNotThePrefix)
{
    const AddressCase cases[] = {
        {"http://localhost/hook", true, true},
        {"http://localhost:8080/hook", true, true},
        {"http://LOCALHOST:8080/hook", true, true},
        {"HTTP://127.0.0.1:9/x", true, true},
        {"http://127.1.2.3/x", true, true},
        {"http://[::1]:9/x", true, true},
        {"http://[0:0:0:0:0:0:0:1]/x", true, true},
        {"http://localhost:x@elsewhere/", false, false},
        {"http://localhost@elsewhere/", false, false},
        {"http://127.0.0.1:80@elsewhere.com/", false, false},
        {"http://localhost.evil/", false, false},
        {"http://localhost.evil.com:80/", false, false},
        {"http://127.0.0.1.x/", false, false},
        {"http://127.0.0.1.nip.io/", false, false},
        {"http://128.0.0.1/", false, false},
        {"http://[::2]/", false, false},
        {"http://elsewhere/#@localhost", false, false},
        {"http://elsewhere/?localhost", false, false},
        {"https://example.com/hook", false, true},
        {"HTTPS://example.com/hook", false, true},
        {"https://localhost/hook", false, true},
        {"ftp://localhost/x", false, false},
        {"file:///etc/passwd", false, false},
        {"localhost/hook", false, false},
        {"", false, false},
        {"not an address", false, false},
    };
    for (const AddressCase& c : cases)
    {
        EXPECT_EQ(HttpClient::IsLoopbackHttp(c.address), c.loopbackHttp) << c.address;
        EXPECT_EQ(HttpClient::IsHttpsOrLoopback(c.address), c.httpsOrLoopback) << c.address;
    }
}

TEST(HttpClientTest, PostsTheMultipartPartsInOrder)
{
    httplib::Server server;
    std::vector<Part> received;
    server.Post(
        "/form",
        [&](const httplib::Request& request, httplib::Response& response, const httplib::ContentReader& reader) {
            if (request.is_multipart_form_data())
            {
                reader(
                    [&](const httplib::MultipartFormData& header) {
                        // Called once at the start of each part, so the order of this vector is
                        // the order on the wire.
                        received.push_back({header.name, header.filename, header.content_type, ""});
                        return true;
                    },
                    [&](const char* data, size_t length) {
                        // The data of one part may arrive in several pieces, hence the append to
                        // the part opened last.
                        received.back().data.append(data, length);
                        return true;
                    });
            }
            response.set_content("thanks", "text/plain");
        });
    // Binding before the thread starts means the port is already known here and can go into the
    // address below.
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running())
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    // The length is given because the first byte is zero: without it the string would end up empty
    // and the binary check would prove nothing.
    const std::string binary("\0\xFF\x01", 3);
    const HttpResponse response = HttpClient::PostMultipart(
        "http://127.0.0.1:" + std::to_string(port) + "/form",
        {{.name = "content", .data = "hello"},
         {.name = "report", .data = "line\n", .fileName = "report.txt", .contentType = "text/plain"},
         {.name = "image", .data = binary, .fileName = "shot.jpg", .contentType = "image/jpeg"}},
        5);
    // The handler writes to received on the server's side, so the server is stopped and joined
    // before the test reads it.
    server.stop();
    thread.join();

    EXPECT_TRUE(response.IsSuccess());
    EXPECT_EQ(response.body, "thanks");
    ASSERT_EQ(received.size(), 3u);
    EXPECT_EQ(received[0].name, "content");
    EXPECT_EQ(received[0].fileName, "");
    EXPECT_EQ(received[0].data, "hello");
    EXPECT_EQ(received[1].name, "report");
    EXPECT_EQ(received[1].fileName, "report.txt");
    EXPECT_EQ(received[1].data, "line\n");
    EXPECT_EQ(received[2].contentType, "image/jpeg");
    EXPECT_EQ(received[2].data, binary);
}

TEST(HttpClientTest, ANetworkFailureIsAnErrorNotAnAnswer)
{
    // Nothing listens on port 1 of loopback: the connection is refused at once.
    const HttpResponse response = HttpClient::PostMultipart("http://127.0.0.1:1/form", {{.name = "a", .data = "b"}}, 2);
    // Status 0 stands for no answer at all, which keeps it apart from every real HTTP status; the
    // reason is in error.
    EXPECT_EQ(response.status, 0);
    EXPECT_FALSE(response.IsSuccess());
    EXPECT_FALSE(response.error.empty());
}

} // namespace
} // namespace engine
