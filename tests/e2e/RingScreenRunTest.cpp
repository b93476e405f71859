#include "RingRun.h"

#include <cstdlib>
#include <string>

namespace
{

constexpr const char* kScreen = "GameRoot/UI/ViewBoxingRing/view_boxing_ring/";

/// The ring's screens as a player meets them: the game runs a script that taps the real buttons.
class RingScreenRunTest : public e2e::RingRunBase
{
protected:
    static std::string Tap(const std::string& path) { return "tapnode " + std::string(kScreen) + path + "\n"; }

    /// Duel information, Fight, the car parks and the first round starts.
    static std::string ToTheFight()
    {
        return "wait 6\ncommand CMD_BoxingRingManager_ShowDualInfo\nwait 1\n" + Tap("DualInfo/Panel/btnFight") +
               "wait 1.5\ncommand CMD_BoxingRingManager_VipCarParked\nwait 5\n";
    }

    /// The pause popup's leave: a loss.
    static std::string Leave()
    {
        return Tap("Hud/pauseBtn") + "wait 0.5\n" + Tap("Hud/pauseUI/contain/leaveBtn") + "wait 1\n";
    }
};

TEST_F(RingScreenRunTest, FightStartsTheBattleAndTheHudShowsIt)
{
    nlohmann::json ring = Ring(ToTheFight(), 16);
    EXPECT_EQ(ring["openBattle"], true) << ring.dump(2);
    EXPECT_EQ(ring["screen"]["content"], "hud");
    EXPECT_EQ(ring["screen"]["shown"], true);
    EXPECT_EQ(ring["screen"]["tapHint"], true) << "the first round shows the hint";
    EXPECT_EQ(ring["screen"]["barMainHP"], 1.0);
    EXPECT_EQ(ring["screen"]["barBossStamina"], 1.0);
}

TEST_F(RingScreenRunTest, ALossPaysAFifthOnceAndTheDoubleTwice)
{
    // No thanks, then the double during the hide clip: one payment.
    nlohmann::json ring = Ring(
        ToTheFight() + Leave() + Tap("Result/Panel/resultNoThanks") + Tap("Result/Panel/resultDoubleMoney") +
            "wait 1.5\n",
        25);
    EXPECT_EQ(ring["endings"], 1) << ring.dump(2);
    EXPECT_EQ(ring["result"]["isWin"], false);
    // The first boss's reward is 3,000.
    EXPECT_DOUBLE_EQ(ring["result"]["paidMoney"].get<double>(), 3000.0 * 0.20000000298023224);
    EXPECT_EQ(ring["result"]["nextScreen"], "GE_Main");
    EXPECT_EQ(ring["result"]["bossUnlock"], 1);
    EXPECT_EQ(ring["result"]["bossUserTry"], -1) << "a loss records no win";
    EXPECT_EQ(ring["phase"], "idle") << "the battle is cleaned after the hide clip";
    EXPECT_EQ(ring["screen"]["shown"], false);

    ring = Ring(
        ToTheFight() + Leave() + Tap("Result/Panel/resultDoubleMoney") + Tap("Result/Panel/resultNoThanks") +
            Tap("Result/Panel/resultDoubleMoney") + "wait 1.5\n",
        25);
    EXPECT_DOUBLE_EQ(ring["result"]["paidMoney"].get<double>(), 2 * 3000.0 * 0.20000000298023224) << ring.dump(2);
    EXPECT_EQ(ring["result"]["nextScreen"], "GE_Main");
}

TEST_F(RingScreenRunTest, AFirstWinAsksForARating)
{
    nlohmann::json ring = Ring(
        ToTheFight() + "command CMD_ViewBoxingRing_ShowEffectKO\nwait 1\n" + Tap("Result/Panel/resultNoThanks") +
            "wait 1.5\n",
        22);
    EXPECT_EQ(ring["result"]["isWin"], true) << ring.dump(2);
    EXPECT_EQ(ring["result"]["paidMoney"], 3000.0) << "a win outside the boss round pays the reward";
    EXPECT_EQ(ring["result"]["paidDiamonds"], 0);
    EXPECT_EQ(ring["result"]["bossUserTry"], 1);
    // One room open: the next boss cannot be fielded yet.
    EXPECT_EQ(ring["result"]["bossUnlock"], 1);
    EXPECT_EQ(ring["result"]["nextScreen"], "GE_Rating");
}

TEST_F(RingScreenRunTest, TheWindowDrawsTheWinOverTheBossAndItsDiamonds)
{
    // The real fighters win: eight times speed, and the developer tools' god mode knocks out whoever a
    // punch lands on. The script taps until the result shows (the four rounds and the duel take about 700
    // fixed frames), shoots it once its show clip has played and takes no thanks.
    const std::string script = "wait 2\ncommand setFinishTutorial\ncommand CMD_Debug_TurnOnGodMod\n"
                               "command CMD_BoxingRingManager_ShowDualInfo\nwait 1\n" +
                               Tap("DualInfo/Panel/btnFight") + "until /ring/screen/content = result | tap 300 360\n" +
                               "wait 0.5\nscreenshot " + (_dir / "win.png").string() + "\n" +
                               Tap("Result/Panel/resultNoThanks") + "wait 1\nend\n";
    const nlohmann::json ring = RingWindow(1500, script, "--dev-tools --seed 7 --time-scale 8");
    EXPECT_EQ(ring["endings"], 1) << ring.dump(2);
    EXPECT_EQ(ring["result"]["isWin"], true);
    EXPECT_EQ(ring["result"]["round"], 5);
    EXPECT_EQ(ring["result"]["paidDiamonds"], 5) << "the stage boss pays diamonds";
    EXPECT_EQ(ring["result"]["paidMoney"], 0.0);
    EXPECT_EQ(ring["result"]["bossUserTry"], 1);
    EXPECT_EQ(ring["result"]["nextScreen"], "GE_Rating") << "a first win asks for a rating";
    EXPECT_EQ(ring["phase"], "idle");

    const e2e::Picture picture(_dir / "win.png");
    ASSERT_TRUE(picture.Loaded()) << output;
    // The picture counts from the bottom left; the points here are from the top left of the 1280x720 window.
    const auto near = [](int r0, int g0, int b0) {
        return [r0, g0, b0](int r, int g, int b) {
            return std::abs(r - r0) <= 24 && std::abs(g - g0) <= 24 && std::abs(b - b0) <= 24;
        };
    };
    // The win background beside the portrait.
    EXPECT_EQ(picture.CountAround(nlohmann::json{330, 719 - 330}, 0, near(0x2E, 0x55, 0x40)), 1);
    // "K.O.!" in gold across the top of the panel (x 460..820, y 110..190).
    const int gold = picture.CountAround(nlohmann::json{640, 719 - 150}, 40, [](int r, int g, int b) {
        return r > 0xC0 && g > 0x90 && g < 0xD0 && b < 0x50;
    });
    EXPECT_GT(gold, 100) << "the K.O. caption";
}

TEST_F(RingScreenRunTest, TheWindowDrawsEachPanel)
{
    auto shot = [this](const std::string& name) { return "screenshot " + (_dir / (name + ".png")).string() + "\n"; };
    // The window run waits for the boss's real car: an early parked report would be followed by the real
    // one, which starts the fight again over the result.
    std::string fight = ToTheFight().substr(7);
    const std::string early = "command CMD_BoxingRingManager_VipCarParked\nwait 5\n";
    fight.replace(fight.find(early), early.size(), "wait 11\n");
    const std::string script = "wait 6\ncommand CMD_BoxingRingManager_ShowStayTune\nwait 0.5\n" + shot("stay") +
                               Tap("StayTune/Panel/btnExit") + "wait 0.5\n" + fight + "tap 640 400\nwait 0.3\n" +
                               shot("hud") + Tap("Hud/pauseBtn") + "wait 0.5\n" + shot("pause") +
                               Tap("Hud/pauseUI/contain/leaveBtn") + "wait 1\n" + shot("lose");
    // The duel information is taken on the way: the script opens it at the stay tuned's exit. Its waits
    // come to 23 s, about 1,400 fixed frames.
    nlohmann::json ring = RingWindow(
        1500, std::string(script).replace(script.find(Tap("DualInfo/Panel/btnFight")), 0, "wait 0.5\n" + shot("duel")));
    EXPECT_EQ(ring["screen"]["content"], "result") << ring.dump(2);

    struct Probe
    {
        const char* shot;
        int x, y;
        int r, g, b;
    };

    // Points of each panel in the 1280x720 window, and the colour drawn there.
    const Probe probes[] = {
        {"stay", 640, 260, 0x2E, 0x3B, 0x55},  // the notice's panel
        {"duel", 760, 604, 0x4C, 0xD9, 0x64},  // the Fight button
        {"duel", 340, 382, -1, -1, -1},        // the portrait: the main character's blue shorts
        {"hud", 300, 70, 0xE5, 0x48, 0x4D},    // the main character's HP bar
        {"pause", 410, 534, 0x4C, 0xD9, 0x64}, // Resume
        {"lose", 640, 90, 0x5A, 0x2A, 0x35},   // the loss background
    };
    for (const Probe& probe : probes)
    {
        const e2e::Picture picture(_dir / (std::string(probe.shot) + ".png"));
        ASSERT_TRUE(picture.Loaded()) << probe.shot << output;
        // The picture counts from the bottom left; the probes are from the top left.
        const nlohmann::json point{probe.x, 719 - probe.y};
        const int matches = picture.CountAround(point, 0, [&probe](int r, int g, int b) {
            if (probe.r < 0)
            {
                return b > r + 40;
            }
            return std::abs(r - probe.r) <= 24 && std::abs(g - probe.g) <= 24 && std::abs(b - probe.b) <= 24;
        });
        EXPECT_EQ(matches, 1) << probe.shot << " at " << probe.x << ", " << probe.y;
    }
}

} // namespace
