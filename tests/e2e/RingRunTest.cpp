#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <stb/stb_image.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace
{

class RingRunTest : public ::testing::Test
{
protected:
    RingRunTest()
    {
        std::random_device device;
        _dir = std::filesystem::temp_directory_path() / ("boxgym-ring-" + std::to_string(device()));
        std::filesystem::create_directories(_dir);
    }

    ~RingRunTest() override { std::filesystem::remove_all(_dir); }

    /// Runs the game with `script`; `window` draws offscreen instead of running headless. The dump's
    /// "ring" part read back (null when the run failed).
    nlohmann::json Run(const std::string& script, const std::string& limit, bool window = false)
    {
        std::ofstream(_dir / "script.txt") << script;
        const auto dump = _dir / "dump.json";
        std::filesystem::remove(dump);
        const std::string command = std::string(window ? "SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy " : "") +
                                    BOXGYM_BINARY + (window ? "" : " --headless") + " --assets " + BOXGYM_ASSETS +
                                    " --data-dir " + (_dir / "data").string() + " " + limit + " --script " +
                                    (_dir / "script.txt").string() + " --dump-state " + dump.string() + " 2>&1";
        FILE* pipe = popen(command.c_str(), "r");
        char buffer[4096];
        output.clear();
        while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe))
        {
            output.append(buffer, n);
        }
        EXPECT_EQ(pclose(pipe), 0) << output;
        std::ifstream in(dump);
        nlohmann::json state = in ? nlohmann::json::parse(in) : nlohmann::json();
        EXPECT_EQ(state["errorsLogged"], 0) << output;
        return state["ring"];
    }

    static constexpr const char* kOpen = "wait 6\n"
                                         "command CMD_BoxingRingManager_ShowDualInfo\n"
                                         "command CMD_BoxingRingManager_BeginBattle\n"
                                         "wait 1\n";
    // The boss's car drives in from the road to the VIP spot; parked, it reports
    // "CMD_BoxingRingManager_VipCarParked" itself, 5.5 s after the battle began.
    static constexpr const char* kParked = "wait 5.5\n";

    std::filesystem::path _dir;
    std::string output;
};

TEST_F(RingRunTest, TheDumpFollowsABattleFromTheCarToTheForcedLeave)
{
    nlohmann::json ring = Run("wait 6\ncommand CMD_BoxingRingManager_ShowDualInfo\n", "--game-seconds 8");
    EXPECT_EQ(ring["phase"], "duelInfo") << ring.dump(2);
    EXPECT_EQ(ring["openBattle"], false);
    // The first room is open from the start: 800 + (level 0 + 1).
    EXPECT_EQ(ring["hpMain"], 801.0) << ring.dump(2);

    ring = Run(kOpen, "--game-seconds 8");
    EXPECT_EQ(ring["phase"], "carArriving") << ring.dump(2);
    EXPECT_EQ(ring["openBattle"], true);
    EXPECT_EQ(ring["stage"], 1);
    EXPECT_EQ(ring["round"], 1);
    ASSERT_TRUE(ring["placed"].contains("Main_01")) << ring.dump(2);

    ring = Run(std::string(kOpen) + kParked, "--game-seconds 14");
    EXPECT_EQ(ring["phase"], "walkOut") << ring.dump(2);
    EXPECT_EQ(ring["mobs"], 9);
    EXPECT_TRUE(ring["placed"].contains("Boss_01"));
    EXPECT_EQ(ring["allMobReadyFormation"], false);

    ring = Run(std::string(kOpen) + kParked + "wait 4\n", "--game-seconds 18.5");
    EXPECT_EQ(ring["phase"], "mobRound") << ring.dump(2);
    EXPECT_EQ(ring["allMobReadyFormation"], true);
    EXPECT_EQ(ring["formationsRun"], 1);
    EXPECT_EQ(ring["coverAlpha"], 0.0);
    EXPECT_LE(ring["mobsInside"].get<int>(), 4);
    EXPECT_EQ(ring["startTakeEvent"], false);
    EXPECT_EQ(ring["staminaMain"], 1.0);
    EXPECT_EQ(ring["staminaBoss"], 1.0);
    EXPECT_GT(ring["placed"]["Main_01"][1].get<double>(), 0.4) << "on the ring's floor";

    ring =
        Run(std::string(kOpen) + kParked +
                "wait 4\n"
                "tap 640 360\n"
                "command CMD_BoxingRingManager_BattleBehaviorPause\n"
                "command CMD_BoxingRingManager_BattleBehaviorUnpause\n"
                "command CMD_BoxingRingManager_BattleBehaviorForceLeave\n"
                "command CMD_BoxingRingManager_BattleBehaviorForceLeave\n"
                "wait 1\n",
            "--game-seconds 20.5");
    EXPECT_EQ(ring["phase"], "ended") << ring.dump(2);
    EXPECT_EQ(ring["endings"], 1);
    EXPECT_EQ(ring["lastWin"], false);
    EXPECT_EQ(ring["hpMain"], 0.0);
    // The tap on the ring's touch area went to the ring as a punch (the result covers it afterwards).
    EXPECT_EQ(ring["counterTap"], 1) << ring.dump(2);
}

TEST_F(RingRunTest, TheWindowShowsTheCoverAndThenTheFightersInPlace)
{
    const auto fading = _dir / "fading.png";
    const auto placed = _dir / "placed.png";
    // Scripted window runs step fixed 1/60 s frames: the cover is dark 2.8 s after the car parked (frame
    // 918) and gone with the fighters in formation 4 s after it. The last frame is written with the dump,
    // so the dumped screen points are that frame's.
    nlohmann::json ring =
        Run(std::string(kOpen) + kParked + "wait 2.8\nscreenshot " + fading.string() + "\n",
            "--frames 1000 --screenshot " + placed.string(),
            true);
    ASSERT_TRUE(ring["screenPoints"].contains("mainChar")) << ring.dump(2);
    auto load = [](const std::filesystem::path& file, int& width, int& height) {
        int channels = 0;
        return stbi_load(file.c_str(), &width, &height, &channels, 3);
    };
    int width = 0;
    int height = 0;
    unsigned char* dark = load(fading, width, height);
    ASSERT_NE(dark, nullptr) << output;
    double sum = 0.0;
    for (int i = 0; i < width * height * 3; ++i)
    {
        sum += dark[i];
    }
    // Most of the way to black.
    EXPECT_LT(sum / (width * height * 3), 50.0);
    stbi_image_free(dark);

    unsigned char* pixels = load(placed, width, height);
    ASSERT_NE(pixels, nullptr) << output;
    const nlohmann::json point = ring["screenPoints"]["mainChar"];
    const int cx = static_cast<int>(point[0].get<float>());
    const int cy = height - 1 - static_cast<int>(point[1].get<float>());
    int shorts = 0;
    int gloves = 0;
    for (int y = std::max(0, cy - 40); y <= std::min(height - 1, cy + 40); ++y)
    {
        for (int x = std::max(0, cx - 40); x <= std::min(width - 1, cx + 40); ++x)
        {
            const unsigned char* p = pixels + (static_cast<size_t>(y) * width + x) * 3;
            shorts += (p[2] > 150 && p[0] < 110 && p[1] < 150) ? 1 : 0;
            gloves += (p[0] > 150 && p[1] < 80 && p[2] < 80) ? 1 : 0;
        }
    }
    // The main character's blue shorts and red gloves stand in the ring.
    EXPECT_GT(shorts, 10) << ring.dump(2);
    EXPECT_GT(gloves, 5) << ring.dump(2);
    stbi_image_free(pixels);
}

TEST_F(RingRunTest, TappingThroughFourRoundsAndTheDuelKnocksTheBossOutTheSameWayEachTime)
{
    std::string script = "wait 6\ncommand setFinishTutorial\n";
    script += std::string(kOpen).substr(std::string("wait 6\n").size()) + kParked + "wait 12\n";
    for (int i = 0; i < 1100; ++i)
    {
        // Both halves of the screen, so taps throw both crosses.
        script += i % 2 == 0 ? "tap 300 360\nwait 0.15\n" : "tap 1000 360\nwait 0.15\n";
    }
    const nlohmann::json first = Run(script, "--seed 7 --game-seconds 300");
    EXPECT_EQ(first["phase"], "ended") << first.dump(2);
    EXPECT_EQ(first["result"]["isWin"], true) << first.dump(2);
    EXPECT_EQ(first["result"]["round"], 5);
    EXPECT_EQ(first["hpBoss"], 0.0);
    EXPECT_GT(first["hpMain"].get<double>(), 0.0);
    EXPECT_EQ(first["fighters"]["knockedOutPerRound"], nlohmann::json({9, 9, 9, 9})) << first.dump(2);
    int landed = 0;
    for (const char* kind : {"jab", "crossLeft", "crossRight", "hook"})
    {
        EXPECT_GT(first["punches"][kind].get<int>(), 0) << kind;
        landed += first["punches"][kind].get<int>();
    }
    EXPECT_GT(landed, 36);
    const nlohmann::json again = Run(script, "--seed 7 --game-seconds 300");
    EXPECT_EQ(again["punches"], first["punches"]);
    EXPECT_EQ(again["hpMain"], first["hpMain"]);
}

TEST_F(RingRunTest, LeavingInTheFirstRoundLosesTheBattle)
{
    std::string script = std::string("wait 6\ncommand setFinishTutorial\n") +
                         "command CMD_BoxingRingManager_ShowDualInfo\ncommand CMD_BoxingRingManager_BeginBattle\n"
                         "wait 1\n" +
                         kParked + "wait 10\n";
    for (int i = 0; i < 20; ++i)
    {
        script += "tap 300 360\nwait 0.15\n";
    }
    // The pause popup's leave button: unpause, then the loss.
    script += "command CMD_BoxingRingManager_BattleBehaviorPause\ncommand CMD_BoxingRingManager_BattleBehaviorUnpause\n"
              "command CMD_BoxingRingManager_BattleBehaviorForceLeave\nwait 1\n";
    const nlohmann::json ring = Run(script, "--seed 3 --game-seconds 30");
    EXPECT_EQ(ring["phase"], "ended") << ring.dump(2);
    EXPECT_EQ(ring["result"]["isWin"], false);
    EXPECT_EQ(ring["result"]["round"], 1);
    EXPECT_EQ(ring["hpMain"], 0.0);
    EXPECT_EQ(ring["endings"], 1);
    EXPECT_GT(
        ring["punches"]["crossRight"].get<int>() + ring["punches"]["jab"].get<int>() +
            ring["punches"]["hook"].get<int>(),
        0)
        << ring.dump(2);
}

} // namespace
