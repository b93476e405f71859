/*
 * Checks which addresses a link opener accepts and how it records the requests it gets. The
 * acceptance rule is tested on its own with a table, then through an engine's SDK services, where
 * counters, the list of opened addresses and the log file have to agree. The last test swaps in
 * another opener and then returns to the built-in one.
 */
#include "engine/sdk/SdkServices.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace engine
{
namespace
{

struct SchemeCase
{
    const char* address;
    bool accepted;
};

TEST(LocalLinkOpenerTest, OnlyWebAndMailAddressesAreAccepted)
{
    // The rows cover upper-case schemes, a scheme with nothing after it, no scheme at all, spaces
    // and line breaks, and a leading dash. Percent-encoded characters in a mail address are
    // accepted.
    const SchemeCase cases[] = {
        {"https://boxgym.example/privacy", true},
        {"http://boxgym.example/", true},
        {"mailto:feedback%40boxgym.example?subject=Feedback&body=hi%20there", true},
        {"HTTPS://boxgym.example/", true},
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"", false},
        {"https:", false},
        {"boxgym.example/privacy", false},
        {"https://boxgym.example/a b", false},
        {"https://boxgym.example/\n--help", false},
        {"-https://boxgym.example/", false},
    };
    for (const SchemeCase& c : cases)
    {
        EXPECT_EQ(LocalLinkOpener::IsAllowed(c.address), c.accepted) << c.address;
    }
}

TEST(LocalLinkOpenerTest, EveryRequestIsRecordedAndNothingIsStarted)
{
    const auto dir = std::filesystem::temp_directory_path() / ("boxgym_links_" + std::to_string(getpid()));
    std::filesystem::remove_all(dir);
    {
        // The engine lives in this block so that it is gone before its log file is read.
        Engine engine({.dataDir = dir});
        auto& sdk = engine.GetService<SdkServices>();
        EXPECT_TRUE(sdk.GetLinks().Open("https://boxgym.example/store"));
        EXPECT_FALSE(sdk.GetLinks().Open("file:///tmp/x"));
        EXPECT_TRUE(sdk.GetLinks().Open("mailto:a%40b.example"));
        const LocalLinkOpener& links = sdk.GetLocalLinks();
        EXPECT_FALSE(links.IsLaunching());
        // Refused requests count too: three requests, but only two addresses in the opened list.
        // None is launched, because launching is off by default.
        EXPECT_EQ(links.Requests(), 3);
        EXPECT_EQ(links.Launched(), 0);
        EXPECT_EQ(links.Opened(), (std::vector<std::string>{"https://boxgym.example/store", "mailto:a%40b.example"}));
    }
    std::ifstream file(dir / SdkServices::kLinksFile);
    std::vector<nlohmann::json> lines;
    for (std::string line; std::getline(file, line);)
    {
        // Parsing throws on a malformed line, which fails the test.
        lines.push_back(nlohmann::json::parse(line));
    }
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(lines[0].contains("time"));
    EXPECT_EQ(lines[0]["address"], "https://boxgym.example/store");
    EXPECT_EQ(lines[0]["accepted"], true);
    EXPECT_EQ(lines[1]["address"], "file:///tmp/x");
    EXPECT_EQ(lines[1]["accepted"], false);
    EXPECT_EQ(lines[2]["accepted"], true);
    std::filesystem::remove_all(dir);
}

// Accepts every address and keeps a copy of it, since a string view does not own its text.
class RecordingOpener : public ILinkOpener
{
public:
    bool Open(std::string_view address) override
    {
        seen.emplace_back(address);
        return true;
    }

    std::vector<std::string> seen;
};

TEST(LocalLinkOpenerTest, AReplacementTakesTheRequests)
{
    Engine engine;
    auto& sdk = engine.GetService<SdkServices>();
    auto own = std::make_unique<RecordingOpener>();
    // Taken before ownership moves to the services. It is valid only until the opener is replaced,
    // so it is read before the reset below.
    RecordingOpener& opener = *own;
    sdk.SetLinks(std::move(own));
    sdk.GetLinks().Open("https://boxgym.example/");
    EXPECT_EQ(opener.seen.size(), 1u);
    EXPECT_EQ(sdk.GetLocalLinks().Requests(), 0);
    // Null brings the built-in opener back. Its count is then 1, as the earlier request went to
    // the replacement alone.
    sdk.SetLinks(nullptr);
    sdk.GetLinks().Open("https://boxgym.example/");
    EXPECT_EQ(sdk.GetLocalLinks().Requests(), 1);
}

} // namespace
} // namespace engine
