#include "PastTheTutorial.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stb/stb_image.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace
{

const std::string kClose = "Services/AdPlaceholderView/AdPlaceholder/Close";

int RunCommand(const std::string& command, std::string& output)
{
    FILE* pipe = popen((command + " 2>&1").c_str(), "r");
    char buffer[4096];
    while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
    {
        output.append(buffer, n);
    }
    const int status = pclose(pipe);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

class AdsRunTest : public testing::Test
{
protected:
    AdsRunTest()
    {
        std::random_device device;
        _dir = std::filesystem::temp_directory_path() / ("boxgym-ads-" + std::to_string(device()));
        std::filesystem::create_directories(_dir);
    }

    ~AdsRunTest() override { std::filesystem::remove_all(_dir); }

    std::string Run(const std::string& prefix, const std::string& script, int frames, const std::string& more = "")
    {
        const std::filesystem::path file = _dir / "script.txt";
        std::ofstream(file) << script;
        e2e::PastTheTutorial(_dir / "data");
        std::string output;
        const int code = RunCommand(
            prefix + BOXGYM_BINARY + " --assets " + BOXGYM_ASSETS + " --data-dir " + (_dir / "data").string() +
                " --frames " + std::to_string(frames) + " --script " + file.string() + more,
            output);
        EXPECT_EQ(code, 0) << output;
        return output;
    }

    int Count(const std::string& key, const std::string& value) const
    {
        std::ifstream in(_dir / "data" / "ads.jsonl");
        int count = 0;
        for (std::string line; std::getline(in, line);)
        {
            const nlohmann::json record = nlohmann::json::parse(line);
            count += record.value(key, "") == value ? 1 : 0;
        }
        return count;
    }

    std::filesystem::path _dir;
};

TEST_F(AdsRunTest, AScriptWatchesARewardedAdClosesAnotherEarlyAndShowsAnInterstitial)
{
    const std::filesystem::path dump = _dir / "dump.json";
    const std::string script = "wait 2\n"
                               "command CMD_Ads_RewardAdShow\n"
                               "wait 6\n"
                               "command CMD_Ads_RewardAdShow\n"
                               "wait 1\n"
                               "tapnode " +
                               kClose +
                               "\n"
                               "wait 1\n"
                               "command CMD_Ads_InterShow\n"
                               "wait 4\n";
    const std::string output = Run("", script, 960, " --headless --dump-state " + dump.string());

    EXPECT_EQ(Count("call", "ShowRewardedAd"), 2) << output;
    EXPECT_EQ(Count("call", "ShowInterstitial"), 1);
    EXPECT_EQ(Count("event", "OnRewardReceived"), 1) << "the early close earns nothing";
    EXPECT_EQ(Count("event", "OnHidden"), 3);
    std::ifstream in(dump);
    ASSERT_TRUE(in) << output;
    const nlohmann::json ads = nlohmann::json::parse(in)["ads"];
    EXPECT_EQ(ads["shows"], 3);
    EXPECT_EQ(ads["rewards"], 1);
    EXPECT_EQ(ads["rewardedReady"], true);
    EXPECT_EQ(ads["interstitialReady"], true);
    EXPECT_EQ(ads["pendingRetry"], 0);
}

TEST_F(AdsRunTest, ThePlaceholderIsDrawnOverTheGameMidCountdown)
{
    const std::filesystem::path shot = _dir / "ad.png";
    const std::string output =
        Run("SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ",
            "wait 2\ncommand CMD_Ads_RewardAdShow\nwait 2\nscreenshot " + shot.string() + "\n",
            300);
    int width = 0;
    int height = 0;
    int channels = 0;
    unsigned char* rgb = stbi_load(shot.c_str(), &width, &height, &channels, 3);
    ASSERT_NE(rgb, nullptr) << output;
    const auto countNear = [&](int x0, int y0, int w, int h, int r, int g, int b) {
        int count = 0;
        for (int y = y0; y < y0 + h; ++y)
        {
            for (int x = x0; x < x0 + w; ++x)
            {
                const unsigned char* p = rgb + (static_cast<size_t>(y) * width + x) * 3;
                count += std::abs(p[0] - r) <= 16 && std::abs(p[1] - g) <= 16 && std::abs(p[2] - b) <= 16 ? 1 : 0;
            }
        }
        return count;
    };
    EXPECT_GT(countNear(525, 475, 50, 60, 0xC0, 0x39, 0x2B), 2800) << "the close button";
    EXPECT_GT(countNear(240, 190, 800, 60, 0xF2, 0xB7, 0x05), 200) << "the yellow title";
    EXPECT_GT(countNear(0, 0, 200, 100, 0x10, 0x14, 0x18), 15000) << "the dark cover over the game";
    stbi_image_free(rgb);
}

} // namespace
