/*
 * Runs the whole game from a script, shows rewarded and interstitial ads, and judges the result
 * from the call log in ads.jsonl, the state dump and a screenshot. AdsRunTest adds a counter over
 * that log to the shared fixture, so a run has to finish before anything is counted.
 */
#include "GameRun.h"

#include <filesystem>
#include <fstream>
#include <string>

namespace
{

const std::string kClose = "Services/AdPlaceholderView/AdPlaceholder/Close";

class AdsRunTest : public e2e::GameRunTest
{
protected:
    // Reads the log one JSON record per line. A missing file gives 0, because the first getline
    // fails; a malformed line throws from parse and fails the test.
    int Count(const std::string& key, const std::string& value) const
    {
        std::ifstream in(_dir / "ads.jsonl");
        int count = 0;
        for (std::string line; std::getline(in, line);)
        {
            const nlohmann::json record = nlohmann::json::parse(line);
            count += record.value(key, "") == value ? 1 : 0;
        }
        return count;
    }
};

TEST_F(AdsRunTest, AScriptWatchesARewardedAdClosesAnotherEarlyAndShowsAnInterstitial)
{
    // The first ad gets 6 s to run out and earns its reward, the second is closed after 1 s, and
    // the interstitial has 4 s to end by itself: three shows, three hidden, one reward.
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
    e2e::ScriptRun run;
    const nlohmann::json dump = RunFrames(960, script, run);
    ASSERT_EQ(run.exitCode, 0) << run.output;

    EXPECT_EQ(Count("call", "ShowRewardedAd"), 2) << run.output;
    EXPECT_EQ(Count("call", "ShowInterstitial"), 1);
    EXPECT_EQ(Count("event", "OnRewardReceived"), 1) << "the early close earns nothing";
    EXPECT_EQ(Count("event", "OnHidden"), 3);
    const nlohmann::json& ads = dump["ads"];
    EXPECT_EQ(ads["shows"], 3);
    EXPECT_EQ(ads["rewards"], 1);
    EXPECT_EQ(ads["rewardedReady"], true);
    EXPECT_EQ(ads["interstitialReady"], true);
    EXPECT_EQ(ads["pendingRetry"], 0);
}

TEST_F(AdsRunTest, ThePlaceholderIsDrawnOverTheGameMidCountdown)
{
    const std::filesystem::path shot = _dir / "ad.png";
    e2e::ScriptRun run;
    RunFrames(300, "wait 2\ncommand CMD_Ads_RewardAdShow\nwait 2\nscreenshot " + shot.string() + "\n", run, "", true);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    const e2e::Picture picture(shot);
    ASSERT_TRUE(picture.Loaded()) << run.output;
    // The box is 50 by 60, 3000 pixels, so 2800 asks for a nearly solid button. The title needs
    // only 200 pixels of thin letters, the cover 15000 of 20000.
    EXPECT_GT(picture.CountNear(525, 475, 50, 60, 0xC0, 0x39, 0x2B, 16), 2800) << "the close button";
    EXPECT_GT(picture.CountNear(240, 190, 800, 60, 0xF2, 0xB7, 0x05, 16), 200) << "the yellow title";
    EXPECT_GT(picture.CountNear(0, 0, 200, 100, 0x10, 0x14, 0x18, 16), 15000) << "the dark cover over the game";
}

} // namespace
