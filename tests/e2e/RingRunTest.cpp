#include "RingRun.h"

#include <string>

namespace
{

class RingRunTest : public e2e::RingRunBase
{
protected:
    static constexpr const char* kOpen = "wait 6\n"
                                         "command CMD_BoxingRingManager_ShowDualInfo\n"
                                         "command CMD_BoxingRingManager_BeginBattle\n"
                                         "wait 1\n";
    // The boss's car drives in from the road to the VIP spot; parked, it reports
    // "CMD_BoxingRingManager_VipCarParked" itself, 5.5 s after the battle began.
    static constexpr const char* kParked = "wait 5.5\n";

    static bool Shorts(int r, int g, int b) { return b > 150 && r < 110 && g < 150; }

    static bool Gloves(int r, int g, int b) { return r > 150 && g < 80 && b < 80; }

    static bool Skin(int r, int g, int b) { return r > 150 && r > g + 30 && g > b && b < 140; }

    /// Taps on both halves of the screen (so both crosses are thrown), `wait` seconds apart.
    static std::string Taps(int count, const char* wait)
    {
        std::string taps;
        for (int i = 0; i < count; ++i)
        {
            taps += std::string(i % 2 == 0 ? "tap 300 360\n" : "tap 1000 360\n") + "wait " + wait + "\n";
        }
        return taps;
    }
};

TEST_F(RingRunTest, TheDumpFollowsABattleFromTheCarToTheForcedLeave)
{
    nlohmann::json ring = Ring("wait 6\ncommand CMD_BoxingRingManager_ShowDualInfo\n", 8);
    EXPECT_EQ(ring["phase"], "duelInfo") << ring.dump(2);
    EXPECT_EQ(ring["openBattle"], false);
    // The first room is open from the start: 800 + (level 0 + 1).
    EXPECT_EQ(ring["hpMain"], 801.0) << ring.dump(2);

    ring = Ring(kOpen, 8);
    EXPECT_EQ(ring["phase"], "carArriving") << ring.dump(2);
    EXPECT_EQ(ring["openBattle"], true);
    EXPECT_EQ(ring["stage"], 1);
    EXPECT_EQ(ring["round"], 1);
    ASSERT_TRUE(ring["placed"].contains("Main_01")) << ring.dump(2);

    ring = Ring(std::string(kOpen) + kParked, 14);
    EXPECT_EQ(ring["phase"], "walkOut") << ring.dump(2);
    EXPECT_EQ(ring["mobs"], 9);
    EXPECT_TRUE(ring["placed"].contains("Boss_01"));
    EXPECT_EQ(ring["allMobReadyFormation"], false);

    ring = Ring(std::string(kOpen) + kParked + "wait 4\n", 18.5);
    EXPECT_EQ(ring["phase"], "mobRound") << ring.dump(2);
    EXPECT_EQ(ring["allMobReadyFormation"], true);
    EXPECT_EQ(ring["formationsRun"], 1);
    EXPECT_EQ(ring["coverAlpha"], 0.0);
    EXPECT_LE(ring["mobsInside"].get<int>(), 4);
    EXPECT_EQ(ring["startTakeEvent"], false);
    EXPECT_EQ(ring["staminaMain"], 1.0);
    EXPECT_EQ(ring["staminaBoss"], 1.0);
    EXPECT_GT(ring["placed"]["Main_01"][1].get<double>(), 0.4) << "on the ring's floor";

    ring = Ring(
        std::string(kOpen) + kParked +
            "wait 4\n"
            "tap 640 360\n"
            "command CMD_BoxingRingManager_BattleBehaviorPause\n"
            "command CMD_BoxingRingManager_BattleBehaviorUnpause\n"
            "command CMD_BoxingRingManager_BattleBehaviorForceLeave\n"
            "command CMD_BoxingRingManager_BattleBehaviorForceLeave\n"
            "wait 1\n",
        20.5);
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
    // Scripted window runs step fixed 1/60 s frames: the cover is dark 2.8 s after the car parked (frame
    // 918) and gone with the fighters in formation 4 s after it. The last frame is written with the dump,
    // so the dumped screen points are that frame's.
    const nlohmann::json ring =
        RingWindow(1000, std::string(kOpen) + kParked + "wait 2.8\nscreenshot " + fading.string() + "\n");
    ASSERT_TRUE(ring["screenPoints"].contains("mainChar")) << ring.dump(2);
    const e2e::Picture dark(fading);
    ASSERT_TRUE(dark.Loaded()) << output;
    // Most of the way to black: few pixels of the 1280x720 window are still lit.
    const int lit =
        dark.CountAround(nlohmann::json{640, 360}, 640, [](int r, int g, int b) { return r + g + b > 3 * 100; });
    EXPECT_LT(lit, 1280 * 720 / 10);

    const e2e::Picture placed(Shot());
    ASSERT_TRUE(placed.Loaded()) << output;
    const nlohmann::json& point = ring["screenPoints"]["mainChar"];
    // The main character's blue shorts and red gloves stand in the ring.
    EXPECT_GT(placed.CountAround(point, 40, Shorts), 10) << ring.dump(2);
    EXPECT_GT(placed.CountAround(point, 40, Gloves), 5) << ring.dump(2);
}

TEST_F(RingRunTest, TheDuelIsDrawnWithTheFightersAndTheirDamageNumbers)
{
    // Eight times speed and the developer tools' god mode, so every punch knocks a mob out; once the start's
    // first screen is up (2 s), the script taps until the duel begins (about frame 640). There the boxer stops, god
    // mode goes and the game runs at normal speed, so the boss's punches show numbers that stay a while; the run ends
    // on the first frame that draws a fresh one.
    const nlohmann::json ring = RingWindow(
        3000,
        "wait 2\ncommand setFinishTutorial\ncommand CMD_Debug_TurnOnGodMod\n"
        "command CMD_BoxingRingManager_ShowDualInfo\ncommand CMD_BoxingRingManager_BeginBattle\n"
        "until /ring/phase = duel | tap 300 360\n"
        "command CMD_Debug_TurnOffGodMod\ncommand CMD_Debug_NormalSpeed\n"
        "until /ring/damageTexts/0/alpha > 0.9\nend\n",
        "--dev-tools --time-scale 8 --seed 7");
    ASSERT_EQ(ring["phase"], "duel") << ring.dump(2);
    ASSERT_FALSE(ring["damageTexts"].empty()) << ring.dump(2);
    const e2e::Picture picture(Shot());
    ASSERT_TRUE(picture.Loaded()) << output;
    EXPECT_GT(picture.CountAround(ring["screenPoints"]["mainChar"], 40, Shorts), 10) << ring.dump(2);
    EXPECT_GT(picture.CountAround(ring["screenPoints"]["boss"], 40, Skin), 10) << ring.dump(2);
    // The number's yellow, where it floats.
    const nlohmann::json& text = ring["damageTexts"].front();
    EXPECT_GT(text["alpha"].get<double>(), 0.9);
    EXPECT_EQ(text["text"].get<std::string>().front(), '-');
    EXPECT_GT(
        picture.CountAround(text["screen"], 30, [](int r, int g, int b) { return r > 200 && g > 170 && b < 90; }), 20)
        << ring.dump(2);
}

TEST_F(RingRunTest, TappingThroughFourRoundsAndTheDuelKnocksTheBossOutTheSameWayEachTime)
{
    StartFromTwoRooms();
    // Four times speed: the script's waits count real seconds, so after the start-up's 6 s they are a
    // quarter of the game's (the car parks 5.5 game s after the battle began).
    const std::string script = "wait 6\ncommand CMD_BoxingRingManager_ShowDualInfo\n"
                               "command CMD_BoxingRingManager_BeginBattle\nwait 0.25\nwait 1.375\nwait 3\n" +
                               Taps(1100, "0.0375");
    // The gym's customers draw from the same seeded source as the fighters, so a seed's battle changes
    // whenever the gym's visits do; this one leaves the boxer a margin rather than a double knock-out.
    const nlohmann::json first = Ring(script, 300, "--seed 4 --time-scale 4");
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
    const nlohmann::json again = Ring(script, 300, "--seed 4 --time-scale 4");
    EXPECT_EQ(again["punches"], first["punches"]);
    EXPECT_EQ(again["hpMain"], first["hpMain"]);
}

TEST_F(RingRunTest, ABattleAskedForWhileTheGymStartsIsRefusedAndOneAfterwardsBegins)
{
    e2e::ScriptRun run;
    const nlohmann::json dump = RunScript(
        "until /rootStage > 15\ncommand CMD_BoxingRingManager_ShowDualInfo\ncommand CMD_BoxingRingManager_BeginBattle\n"
        "until /isReady = true\nwait 3\n"
        "command CMD_BoxingRingManager_ShowDualInfo\ncommand CMD_BoxingRingManager_BeginBattle\nwait 1\n",
        12,
        run);
    ASSERT_EQ(run.exitCode, 0) << run.output;
    EXPECT_EQ(dump["errorsLogged"], 0) << run.output;
    EXPECT_EQ(e2e::ScriptAnswer(dump, 3), "False") << dump["script"].dump(2);
    EXPECT_NE(run.output.find("a battle cannot begin while the gym is still starting"), std::string::npos)
        << run.output;
    EXPECT_EQ(e2e::ScriptAnswer(dump, 7), "True");
    EXPECT_EQ(dump["ring"]["phase"], "carArriving") << dump["ring"].dump(2);
}

TEST_F(RingRunTest, LeavingInTheFirstRoundLosesTheBattle)
{
    StartFromTwoRooms();
    std::string script = std::string(kOpen) + kParked + "wait 10\n" + Taps(20, "0.15");
    // The pause popup's leave button: unpause, then the loss.
    script += "command CMD_BoxingRingManager_BattleBehaviorPause\ncommand CMD_BoxingRingManager_BattleBehaviorUnpause\n"
              "command CMD_BoxingRingManager_BattleBehaviorForceLeave\nwait 1\n";
    const nlohmann::json ring = Ring(script, 30, "--seed 3");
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
