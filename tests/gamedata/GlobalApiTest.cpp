/*
 * Checks the helper functions of GlobalApi: time texts, boss id limits, pose hashes, the tutorial
 * step, analytics and theme music. Tests of pure functions call them directly, while the others
 * load a player or replace bus commands and static hooks to record what is sent out. Such
 * replacements outlive a test unless cleared, and they refer to its local variables, so they are
 * taken out again before the test ends.
 */
#include "gamedata/GlobalApi.h"

#include "PlayerWorld.h"
#include "engine/anim/Animator.h"
#include "engine/ui/UiNavigation.h"
#include "gamedata/AnimHash.h"

#include <gtest/gtest.h>

namespace game
{
namespace
{

using test::PlayerWorld;

// The parts are simply added up in seconds, so they may exceed their usual range or be negative:
// 61 seconds becomes 1 minute 1 second.
TimeSpan Span(int days, int hours, int minutes, int seconds)
{
    return TimeSpan::FromSeconds(((days * 24.0 + hours) * 60.0 + minutes) * 60.0 + seconds);
}

TEST(GlobalApiTest, TimeTexts)
{
    // The full text leaves out zero parts but still writes "0 seconds" for an empty span, and uses
    // the singular for exactly 1. The short text has minutes and seconds at least, and adds hours
    // and days when needed. The day-or-hours text keeps the plural even for 1 and is empty below
    // an hour. A negative span carries the sign on each part: -90 s is -1 minute and -30 seconds.
    const struct
    {
        TimeSpan span;
        const char* full;
        const char* shortText;
        const char* dayOrHours;
    } cases[] = {
        {Span(0, 0, 1, 0), "01 minute", "01 : 00", ""},
        {Span(0, 0, 0, 61), "01 minute, 01 second", "01 : 01", ""},
        {Span(0, 0, 0, -90), "-01 minutes, -30 seconds", "-01 : -30", ""},
        {Span(1, 2, 3, 4), "01 day, 02 hours, 03 minutes, 04 seconds", "01 : 02 : 03 : 04", "01 days, 02 hours"},
        {Span(0, 2, 0, 0), "02 hours", "02 : 00 : 00", "02 hours"},
        {Span(0, 1, 0, 5), "01 hour, 05 seconds", "01 : 00 : 05", "01 hours"},
        {Span(3, 0, 0, 0), "03 days", "03 : 00 : 00", "03 days"},
        {Span(0, 0, 0, 0), "0 seconds", "00 : 00", ""},
    };

    for (const auto& c : cases)
    {
        EXPECT_EQ(GlobalApi::ToReadableStringFull(c.span), c.full);
        EXPECT_EQ(GlobalApi::ToReadableStringShort(c.span), c.shortText) << c.full;
        EXPECT_EQ(GlobalApi::ParseToShortDayOrHours(c.span), c.dayOrHours) << c.full;
    }
    // The argument is in minutes; a fraction of the first minute still shows as one minute.
    EXPECT_EQ(GlobalApi::ToHourAndMinute(0.2), "01 minute");
    EXPECT_EQ(GlobalApi::ToHourAndMinute(90), "01 hour, 30 minutes");
    EXPECT_EQ(GlobalApi::ParseToShortTotalMinutes(Span(0, 1, 30, 30)), "90.5 minutes");
}

TEST(GlobalApiTest, BossIdsAreLimitedByTheUnlockedDepartments)
{
    PlayerWorld world;
    world.asset->Load();
    for (int i = 0; i < 3; ++i)
    {
        world.info().deptManagerInfo.arrDeptData[i]->lvlProfit = 2;
    }
    // With three departments open, the id that can spawn stops at 2 and the id that can be
    // increased to stops at 3. Both have a floor of 1, so 0 is raised.
    EXPECT_EQ(GlobalApi::ClampBossIdCanSpawn(5), 2);
    EXPECT_EQ(GlobalApi::ClampBossIdCanIncrease(5), 3);
    EXPECT_EQ(GlobalApi::ClampBossIdCanSpawn(0), 1);
    EXPECT_EQ(GlobalApi::ClampBossIdCanIncrease(0), 1);
    EXPECT_EQ(GlobalApi::ClampBossIdCanSpawn(1), 1);
    world.info().deptManagerInfo.arrDeptData[1]->lvlProfit = -1;
    world.info().deptManagerInfo.arrDeptData[2]->lvlProfit = -1;
    EXPECT_EQ(GlobalApi::ClampBossIdCanIncrease(5), 1);
}

TEST(GlobalApiTest, PoseHashes)
{
    // Blanks around the pose id are ignored.
    EXPECT_EQ(GlobalApi::GetHashIDToolYoga("  pose_r03_02 \t", "STORE01"), AnimHash::pose_r03_02);
    EXPECT_EQ(AnimHash::pose_r03_02, engine::Animator::StringToHash("CharPose_BasicPunching_02"));
    // A pose the department doesn't know falls back to that department's own pose, here number 10.
    // An unknown department has no fallback and gives -1.
    EXPECT_EQ(GlobalApi::GetHashIDToolYoga("skipping", "STORE04"), AnimHash::pose_r04_10);
    EXPECT_EQ(GlobalApi::GetHashIDToolYoga("pose_r07_01", "STORE06"), AnimHash::pose_r06_10);
    EXPECT_EQ(GlobalApi::GetHashIDToolYoga("skipping", "STORE07"), -1);
    EXPECT_EQ(GlobalApi::GetHashIDToolYoga("", "ENTRANCE"), -1);
}

TEST(GlobalApiTest, NextTutorialStepMovesOnAndFinishesAtTheLastRow)
{
    PlayerWorld world;
    world.asset->Load();
    GlobalApi::RegisterApi();
    int finished = 0;
    GlobalApi::finishTutorial = [&finished] { ++finished; };
    std::vector<std::string> messages;
    auto& navigation = world.engine.GetService<engine::ui::UiNavigation>();
    navigation.onMessage.AddListener(
        [&messages](const engine::ui::UiMessage& message) { messages.push_back(message.name); });
    int nextSteps = 0;
    GlobalVA::eventNextStepTutorial()->AddListener(Action([&nextSteps] { ++nextSteps; }));
    // Sped up on purpose, so that the check for 1 below proves that the step restores normal
    // speed.
    world.engine.GetTime().SetTimeScale(6.0f);

    ApiSystem::Execute<bool>(UserInfo::CMD_ForceTutorialId, std::string("CHECK_IN"), std::string("M1"));
    EXPECT_TRUE(ApiSystem::Execute<bool>(GlobalApi::CMD_NextTutorialStep));
    EXPECT_EQ(world.info().currentTutorialType, "A1");
    EXPECT_EQ(nextSteps, 1);
    EXPECT_EQ(world.engine.GetTime().TimeScale(), 1.0f);

    ApiSystem::Execute<bool>(UserInfo::CMD_ForceTutorialId, std::string("END"), std::string("M2"));
    // At the last row the command returns false, marks the tutorial as finished, calls the hook
    // once and sends GE_Main to the interface.
    EXPECT_FALSE(ApiSystem::Execute<bool>(GlobalApi::CMD_NextTutorialStep));
    GlobalApi::finishTutorial = nullptr;
    EXPECT_TRUE(world.info().checkFinishTutorial);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(messages, std::vector<std::string>{"GE_Main"});
}

TEST(GlobalApiTest, AnalyticsGoThroughTheBus)
{
    std::vector<std::string> events;
    ApiSystem::AddCommand(
        "CMD_Analytic_LogEventAppsflyer",
        CommandHandler([&events](ArgList args) -> Dynamic {
            auto pairs = args.Get<std::vector<Dynamic>>(1);
            // Names and values are counted separately, so one pair gives a size of 2.
            events.push_back(args.Get<std::string>(0) + ":" + std::to_string(pairs.size()));
            return true;
        }),
        true);
    EXPECT_TRUE(GlobalApi::AnalyticSystemLogAppsflyer("unlock_shop_2", {Dynamic("level"), Dynamic(3)}));
    ApiSystem::AddCommand("CMD_Analytic_LogEventAppsflyer", nullptr, true);
    EXPECT_EQ(events, std::vector<std::string>{"unlock_shop_2:2"});
}

TEST(GlobalApiTest, ThemeMusicFollowsTheStudioOnTheRegistrysMusicGroup)
{
    PlayerWorld world;
    std::vector<std::string> calls;
    GlobalApi::switchMusic =
        [&calls](const std::string& stop, const std::string& play, float volume, engine::AudioMixerGroup* group) {
            calls.push_back(
                stop + ">" + play + "@" + std::to_string(volume).substr(0, 3) +
                (group ? " on " + group->GetName() : ""));
        };
    for (bool secondStudio : {false, true})
    {
        // Replaces the query for the current studio, so both tracks can be tested without changing
        // a player's studio.
        ApiSystem::AddCommand(
            UserInfo::CMD_CheckPlayingStudio2,
            CommandHandler([secondStudio](ArgList) -> Dynamic { return secondStudio; }),
            true);
        GlobalApi::ControlLoadThemeMusic();
    }
    GlobalApi::switchMusic = nullptr;
    ApiSystem::AddCommand(UserInfo::CMD_CheckPlayingStudio2, nullptr, true);
    // With the hook cleared this call must do nothing harmful; the list still has just the two
    // earlier entries.
    GlobalApi::ControlLoadThemeMusic();
    EXPECT_EQ(calls, (std::vector<std::string>{"Nightfall>royalty@1.0 on Music", "royalty>Nightfall@0.2 on Music"}));
}

TEST(GlobalApiTest, UserPropertiesInOrderAndFirstOpenForANewPlayer)
{
    PlayerWorld world;
    world.asset->Load();
    std::vector<std::string> names;
    GlobalApi::userPropertySetter = [&names](const std::string& name, const std::string&) { names.push_back(name); };
    std::vector<std::string> events;
    ApiSystem::AddCommand(
        "CMD_Analytic_LogEventAppsflyer",
        CommandHandler([&events](ArgList args) -> Dynamic {
            events.push_back(args.Get<std::string>(0));
            return true;
        }),
        true);
    // The properties are sent on both pushes, but first_open only on the first, because the
    // session is set to 2 in between.
    world.asset->FirebasePushListUserProperties();
    world.info().session = 2;
    world.asset->FirebasePushListUserProperties();
    GlobalApi::userPropertySetter = nullptr;
    ApiSystem::AddCommand("CMD_Analytic_LogEventAppsflyer", nullptr, true);
    const std::vector<std::string> once = {
        "session",
        "money",
        "diamond",
        "fullads_show",
        "videoads_show",
        "user_day",
        "rw_instant_income_shown",
        "rw_double_money_shown",
        "rw_bus_shown",
        "rw_training_shown",
        "store1_level",
        "store2_level",
        "store3_level",
        "store4_level"};
    // Fatal, so that std::equal below has enough names to read. It compares just the first 14; the
    // second push is covered by the count of 28.
    ASSERT_EQ(names.size(), 2 * once.size());
    EXPECT_TRUE(std::equal(once.begin(), once.end(), names.begin()));
    EXPECT_EQ(events, std::vector<std::string>{"first_open"});
}

} // namespace
} // namespace game
