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

struct Part
{
    std::string name;
    std::string fileName;
    std::string contentType;
    std::string data;
};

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
                        received.push_back({header.name, header.filename, header.content_type, ""});
                        return true;
                    },
                    [&](const char* data, size_t length) {
                        received.back().data.append(data, length);
                        return true;
                    });
            }
            response.set_content("thanks", "text/plain");
        });
    const int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    while (!server.is_running())
    {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    const std::string binary("\0\xFF\x01", 3);
    const HttpResponse response = HttpClient::PostMultipart(
        "http://127.0.0.1:" + std::to_string(port) + "/form",
        {{.name = "content", .data = "hello"},
         {.name = "report", .data = "line\n", .fileName = "report.txt", .contentType = "text/plain"},
         {.name = "image", .data = binary, .fileName = "shot.jpg", .contentType = "image/jpeg"}},
        5);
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
    EXPECT_EQ(response.status, 0);
    EXPECT_FALSE(response.IsSuccess());
    EXPECT_FALSE(response.error.empty());
}

} // namespace
} // namespace engine
