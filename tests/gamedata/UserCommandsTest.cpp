/*
 * Drives the player commands by id through ApiSystem, as the game does, and checks the result, the
 * player's state and, where it matters, the save file. Constructing a Player loads the asset,
 * which registers the command handlers, so it has to exist before the first Execute. Tables build
 * a new Player for each case, because a command changes the state the next one would start from.
 * Saves reach the disk when a frame runs, so tests that look at the file call Frame first.
 */
#include "PlayerWorld.h"
#include "engine/core/LogCapture.h"
#include "gamedata/DsMiscKey.h"
#include "gamedata/GlobalApi.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>

namespace game
{
namespace
{

using test::PlayerWorld;

constexpr double kMax = std::numeric_limits<double>::max();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// A loaded new player with money 500, the double-income factor 2 and the studio multiplier 1.
struct Player : PlayerWorld
{
    // The frame lets the save that follows a first load finish here, so it can't turn up later in
    // a test that watches the file. The factor is set after Load, which fills the player state.
    Player()
    {
        asset->Load();
        Frame();
        info().moneyFactor = 2.0f;
    }

    double Money() { return info().money.numberValue(); }

    // Swaps in a table text of a header and one row, the limit in minutes. GenerateData has to
    // follow FromTSV so that lookups see the new row.
    void SetCap(const std::string& minutes)
    {
        DsMiscAsset* misc = GlobalVA::dsMiscAsset();
        misc->readOnly = false;
        misc->FromTSV(std::string("key\tvalue\n") + DsMiscKey::MaxTimeCountOfflineEarningIap + "\t" + minutes + "\n");
        misc->GenerateData();
    }
};

TEST(UserCommandsTest, MoneyCommandsAsATable)
{
    // Incomes are multiplied, 500 + 100 * 2 = 700, but prices are not, 500 - 200 = 300. A price
    // may take the last coin, and one that is too high takes nothing. Doubling the largest double
    // overflows, and the amount then stays at that double. The argument's type must match exactly,
    // so the int 100 is refused where a double is expected.
    const struct
    {
        const char* name;
        const char* command;
        Dynamic argument;
        bool result;
        double money;
    } cases[] = {
        {"an income is doubled", UserInfo::CMD_ChangeUserMoney, 100.0, true, 700.0},
        {"short of money", UserInfo::CMD_ChangeUserMoney, -800.0, false, 500.0},
        {"paying it all", UserInfo::CMD_ChangeUserMoney, -500.0, true, 0.0},
        {"enough money", UserInfo::CMD_ChangeUserMoney, -200.0, true, 300.0},
        {"below the smallest amount", UserInfo::CMD_ChangeUserMoney, 0.00005, false, 500.0},
        {"a price of 0", UserInfo::CMD_ChangeUserMoney, -0.0, false, 500.0},
        {"NaN", UserInfo::CMD_ChangeUserMoney, kNaN, false, 500.0},
        {"infinity", UserInfo::CMD_ChangeUserMoney, kInf, false, 500.0},
        {"minus infinity", UserInfo::CMD_ChangeUserMoney, -kInf, false, 500.0},
        {"an overflow ends at the largest amount", UserInfo::CMD_ChangeUserMoney, kMax, true, kMax},
        {"a boxed int is no double", UserInfo::CMD_ChangeUserMoney, 100, false, 500.0},
        {"a reward has no multiplier", UserInfo::CMD_AddUserMoneyBonus, 250.0, true, 750.0},
        {"a negative reward", UserInfo::CMD_AddUserMoneyBonus, -5.0, false, 500.0},
        {"a reward below the smallest amount", UserInfo::CMD_AddUserMoneyBonus, 0.00005, false, 500.0},
        {"a NaN reward", UserInfo::CMD_AddUserMoneyBonus, kNaN, false, 500.0},
        {"an infinite reward", UserInfo::CMD_AddUserMoneyBonus, kInf, false, 500.0},
        {"an unknown id", "changeUserMoneyTwice", 100.0, false, 500.0},
    };

    for (const auto& c : cases)
    {
        Player player;
        // Keeps the messages of refused commands out of the test output.
        engine::LogCapture quiet;
        EXPECT_EQ(ApiSystem::Execute<bool>(c.command, c.argument), c.result) << c.name;
        EXPECT_EQ(player.Money(), c.money) << c.name;
        // The currency field has to follow the money, after refused changes too.
        EXPECT_EQ(player.info().currency, c.money) << c.name;
        EXPECT_TRUE(std::isfinite(player.Money())) << c.name;
    }
}

TEST(UserCommandsTest, IncomesAreMultipliedByStudioAndFactorRewardsAreNot)
{
    Player player;
    player.info().moneyFactor = 0.0f;
    // With a factor of 0 the income is 100 * 0 = 0. The command still succeeds, so true does not
    // mean that the money grew.
    EXPECT_TRUE(ApiSystem::Execute<bool>(UserInfo::CMD_ChangeUserMoney, 100.0)) << "as the rules say";
    EXPECT_EQ(player.Money(), 500.0);

    player.info().moneyFactor = 3.0f;
    player.asset->studio.earningMultiplier = [] { return 2; };
    EXPECT_TRUE(ApiSystem::Execute<bool>(UserInfo::CMD_AddUserMoneyBonus, 250.0));
    EXPECT_EQ(player.Money(), 750.0);
    // 10 * 2 * 3 = 60 lifts 750 to 810. The reward before it added its plain 250 under the same
    // multipliers.
    EXPECT_TRUE(ApiSystem::Execute<bool>(UserInfo::CMD_ChangeUserMoney, 10.0));
    EXPECT_EQ(player.Money(), 810.0);
    // Having exactly the price is enough.
    EXPECT_TRUE(ApiSystem::Execute<bool>(UserInfo::CMD_CheckUserEnoughMoney, 810.0));
    EXPECT_FALSE(ApiSystem::Execute<bool>(UserInfo::CMD_CheckUserEnoughMoney, 810.5));
    EXPECT_EQ(player.info().money.textValue(), "810");
}

TEST(UserCommandsTest, FactorAndDiamondsAsATable)
{
    // A new player has 30 diamonds. A change of 0 is refused, and so is one that would end below
    // 0. 30 + INT_MAX does not fit an int and is refused as well, unlike money, which stops at its
    // largest amount. A factor of 1 is accepted and 0.5 is not, and a refused factor leaves the 2
    // in place.
    const struct
    {
        const char* command;
        Dynamic argument;
        bool result;
        int diamond;
        float factor;
    } cases[] = {
        {UserInfo::CMD_SetFactorRewardMoney, 0.5f, false, 30, 2.0f},
        {UserInfo::CMD_SetFactorRewardMoney, 1.0f, true, 30, 1.0f},
        {UserInfo::CMD_SetFactorRewardMoney, std::numeric_limits<float>::quiet_NaN(), false, 30, 2.0f},
        {UserInfo::CMD_ChangeUserDiamond, -31, false, 30, 2.0f},
        {UserInfo::CMD_ChangeUserDiamond, -30, true, 0, 2.0f},
        {UserInfo::CMD_ChangeUserDiamond, 5, true, 35, 2.0f},
        {UserInfo::CMD_ChangeUserDiamond, 0, false, 30, 2.0f},
        {UserInfo::CMD_ChangeUserDiamond, INT_MIN, false, 30, 2.0f},
        {UserInfo::CMD_ChangeUserDiamond, INT_MAX, false, 30, 2.0f},
    };

    for (const auto& c : cases)
    {
        Player player;
        EXPECT_EQ(ApiSystem::Execute<bool>(c.command, c.argument), c.result) << c.command << " " << c.argument.ToText();
        EXPECT_EQ(player.info().diamond, c.diamond) << c.command << " " << c.argument.ToText();
        EXPECT_EQ(player.info().moneyFactor, c.factor) << c.command << " " << c.argument.ToText();
    }
}

TEST(UserCommandsTest, MoneyAndDiamondChangesSetTheUserProperties)
{
    Player player;
    std::vector<std::pair<std::string, std::string>> sent;
    // The setter is shared by the whole process and this one refers to a local list, so it is
    // cleared before the list goes away.
    GlobalApi::userPropertySetter = [&sent](const std::string& name, const std::string& value) {
        sent.emplace_back(name, value);
    };
    ApiSystem::Execute<bool>(UserInfo::CMD_ChangeUserMoney, -200.0);
    ApiSystem::Execute<bool>(UserInfo::CMD_ChangeUserDiamond, 2);
    GlobalApi::userPropertySetter = nullptr;
    // The values sent are the new totals as text, 500 - 200 and 30 + 2, not the changes.
    EXPECT_EQ(sent, (std::vector<std::pair<std::string, std::string>>{{"money", "300"}, {"diamond", "32"}}));
}

TEST(UserCommandsTest, OfflineTimeIsCappedByTheAuthoredLimit)
{
    Player player;
    // 90 minutes away plus the 20 not yet received make 110. A limit of 100 cuts that to 100,
    // while a limit of 0 means no limit. The refused -1 must leave the stored 20 alone.
    player.info().appOutMoment = player.Now() - 90.0;
    ASSERT_TRUE(ApiSystem::Execute<bool>(UserInfo::CMD_SetTimeRewardOfflineNotReceived, 20.0));
    EXPECT_FALSE(ApiSystem::Execute<bool>(UserInfo::CMD_SetTimeRewardOfflineNotReceived, -1.0));
    player.SetCap("100");
    EXPECT_DOUBLE_EQ(ApiSystem::Execute<double>(UserInfo::CMD_GetTotalTimeOffReward), 100.0);
    player.SetCap("0");
    EXPECT_DOUBLE_EQ(ApiSystem::Execute<double>(UserInfo::CMD_GetTotalTimeOffReward), 110.0);

    // This command takes a float and stores a moment, the present time plus the minutes given. The
    // refused -1 below doesn't end the period already running.
    EXPECT_TRUE(ApiSystem::Execute<bool>(UserInfo::CMD_SetOverMoneyX2Moment, 30.0f));
    EXPECT_DOUBLE_EQ(ApiSystem::Execute<double>(UserInfo::CMD_GetOverMoneyX2Moment), player.Now() + 30.0);
    EXPECT_FALSE(ApiSystem::Execute<bool>(UserInfo::CMD_SetOverMoneyX2Moment, -1.0f));
    EXPECT_TRUE(ApiSystem::Execute<bool>(UserInfo::CMD_CheckReceiveX2Money));
}

TEST(UserCommandsTest, TogglesFlipAndDoNotSave)
{
    Player player;
    // With the file gone, its return would show that something had saved.
    std::filesystem::remove(player.SaveFile());
    // A toggle returns the new state, so the first call on a setting that starts switched on gives
    // false.
    EXPECT_FALSE(ApiSystem::Execute<bool>(UserInfo::CMD_ToggleMusicSetting));
    EXPECT_TRUE(ApiSystem::Execute<bool>(UserInfo::CMD_ToggleMusicSetting));
    EXPECT_FALSE(ApiSystem::Execute<bool>(UserInfo::CMD_ToggleSoundSetting));
    EXPECT_FALSE(ApiSystem::Execute<bool>(UserInfo::CMD_GetSoundSetting));
    player.Frame();
    EXPECT_FALSE(std::filesystem::exists(player.SaveFile()));
    EXPECT_TRUE(ApiSystem::Execute<bool>(UserInfo::CMD_SaveUserData));
    player.Frame();
    EXPECT_TRUE(std::filesystem::exists(player.SaveFile()));
}

TEST(UserCommandsTest, AThrowingChangeListenerDoesNotUndoOrFailTheChange)
{
    Player player;
    VEvent event;
    player.asset->onChange = &event;
    event.AddListener(Action([] { throw std::runtime_error("listener broke"); }));
    engine::LogCapture log;
    EXPECT_TRUE(ApiSystem::Execute<bool>(UserInfo::CMD_ChangeUserDiamond, 3));
    // The event is a local declared after the player and is destroyed before it, so the asset must
    // not keep the pointer.
    player.asset->onChange = nullptr;
    EXPECT_TRUE(log.ContainsText("listener broke"));
    player.Frame();
    // 30 + 3 = 33 is on disk, so the exception did not stop the save either.
    EXPECT_EQ(nlohmann::json::parse(player.ReadSave())["diamond"], 33) << "saved all the same";
}

TEST(UserCommandsTest, TutorialSteps)
{
    Player player;
    // A refused step leaves the player on the first tutorial type, as the next check shows.
    EXPECT_FALSE(ApiSystem::Execute<bool>(UserInfo::CMD_NextTutorialStep, std::string("M5"), std::string("")));
    EXPECT_EQ(ApiSystem::Execute<std::string>(UserInfo::CMD_GetCurrentTutorialType), "A100") << "a new player";
    EXPECT_TRUE(ApiSystem::Execute<bool>(UserInfo::CMD_ForceTutorialId, std::string("INTRO"), std::string("A98")));
    EXPECT_EQ(player.info().currentTutorialType, "A98");
    EXPECT_TRUE(ApiSystem::Execute<bool>(UserInfo::CMD_SetTutorialById, std::string("CHECK_IN")));
    EXPECT_EQ(player.info().currentTutorialType, "M1") << "the first row of that id";
    // An unknown id also returns true and clears the type, so the result can't be used to test
    // whether an id exists.
    EXPECT_TRUE(ApiSystem::Execute<bool>(UserInfo::CMD_SetTutorialById, std::string("NOPE")));
    EXPECT_EQ(player.info().currentTutorialType, "");

    // A flat list of id and type pairs: INTRO with M1, then INTRO with M2. One matching pair is
    // enough.
    const std::vector<std::string> steps = {"INTRO", "M1", "INTRO", "M2"};

    const struct
    {
        const char* type;
        bool atEither;
    } at[] = {{"M1", true}, {"M2", true}, {"A1", false}};

    for (const auto& c : at)
    {
        ApiSystem::Execute<bool>(UserInfo::CMD_ForceTutorialId, std::string("INTRO"), std::string(c.type));
        EXPECT_EQ(ApiSystem::Execute<bool>(UserInfo::CMD_IsAtTutorialIdType, steps), c.atEither) << c.type;
        // The same command also takes a single pair as two strings, and this form must match
        // whichever type was just forced.
        EXPECT_EQ(
            ApiSystem::Execute<bool>(UserInfo::CMD_IsAtTutorialIdType, std::string("INTRO"), std::string(c.type)),
            true);
    }
    engine::LogCapture quiet;
    // A lone id has no type to pair with, and an int is neither form. Both give false instead of
    // an exception.
    EXPECT_FALSE(ApiSystem::Execute<bool>(UserInfo::CMD_IsAtTutorialIdType, std::vector<std::string>{"INTRO"}));
    EXPECT_FALSE(ApiSystem::Execute<bool>(UserInfo::CMD_IsAtTutorialIdType, 5));

    EXPECT_TRUE(ApiSystem::Execute<bool>(UserInfo::CMD_SetFinishTutorial));
    EXPECT_TRUE(ApiSystem::Execute<bool>(UserInfo::CMD_CheckFinishTutorial));
    EXPECT_TRUE(ApiSystem::Execute<bool>(UserInfo::CMD_SetWorkTutorial));
    EXPECT_FALSE(ApiSystem::Execute<bool>(UserInfo::CMD_CheckFinishTutorial));
}

TEST(UserCommandsTest, MissionsBossAndFlags)
{
    Player player;
    EXPECT_TRUE(ApiSystem::Execute<bool>(UserInfo::CMD_AddMissionDone, 7));
    // A mission is recorded once; the second call reports false and the list still holds a single
    // 7.
    EXPECT_FALSE(ApiSystem::Execute<bool>(UserInfo::CMD_AddMissionDone, 7));
    auto done = ApiSystem::Execute<std::shared_ptr<std::vector<int>>>(UserInfo::CMD_GetListMissionDone);
    EXPECT_EQ(*done, std::vector<int>{7});
    auto current = ApiSystem::Execute<std::shared_ptr<std::vector<DsMission>>>(UserInfo::CMD_GetListMissionCurrent);
    // This compares the pointers and not the contents, so a change made through the returned list
    // changes the player.
    EXPECT_EQ(current, player.info().lstMissionCurrent) << "the live list";

    // A negative id is accepted but stored as 0, for which the getter answers 1. Negative tries
    // likewise end at 0.
    EXPECT_TRUE(ApiSystem::Execute<bool>(UserInfo::CMD_Boss_ChangeBossId, -3));
    EXPECT_EQ(player.info().currentBossUnlock, 0);
    EXPECT_EQ(ApiSystem::Execute<int>(UserInfo::CMD_Boss_GetCurrentBossId), 1);
    EXPECT_TRUE(ApiSystem::Execute<bool>(UserInfo::CMD_Boss_ChangeBossCurrentUserTry, -2));
    EXPECT_EQ(ApiSystem::Execute<int>(UserInfo::CMD_Boss_GetCurrentBossCurrentUserTry), 0);

    // A moment in the past is reached at once, while one 5 minutes ahead is not, since the clock
    // stands still.
    ASSERT_TRUE(ApiSystem::Execute<bool>(UserInfo::CMD_SetTimeEnoughTriggerNextBoss, 0.0));
    EXPECT_TRUE(ApiSystem::Execute<bool>(UserInfo::CMD_CheckEnoughTriggerNextBoss));
    ASSERT_TRUE(ApiSystem::Execute<bool>(UserInfo::CMD_SetTimeEnoughTriggerNextBoss, player.Now() + 5.0));
    EXPECT_FALSE(ApiSystem::Execute<bool>(UserInfo::CMD_CheckEnoughTriggerNextBoss));

    // The boss check keeps its first registration; later loads only warn.
    engine::LogCapture log;
    player.asset->Load();
    EXPECT_TRUE(log.ContainsText("CommandId CMD_CheckEnoughTriggerNextBoss registered before!"));
    // The handler registered first still reads the live state: the moment 5 minutes ahead is not
    // reached.
    EXPECT_FALSE(ApiSystem::Execute<bool>(UserInfo::CMD_CheckEnoughTriggerNextBoss));

    const struct
    {
        const char* set;
        const char* check;
    } flags[] = {
        {UserInfo::CMD_SetAppIsRated, UserInfo::CMD_CheckAppIsRated},
        {UserInfo::CMD_ClaimRewardFb, UserInfo::CMD_CheckClaimRewardFb},
        {UserInfo::CMD_ClaimRewardDiscord, UserInfo::CMD_CheckClaimRewardDiscord},
        {UserInfo::CMD_SetFinishTutBoxingRing, UserInfo::CMD_CheckFinishTutBoxingRing},
    };

    // The loop expects each flag to be unset at first, so this one is cleared and not left as the
    // load set it.
    player.info().isFinishTutBoxingRing = false;
    for (const auto& f : flags)
    {
        EXPECT_FALSE(ApiSystem::Execute<bool>(f.check)) << f.check;
        EXPECT_TRUE(ApiSystem::Execute<bool>(f.set)) << f.set;
        EXPECT_TRUE(ApiSystem::Execute<bool>(f.check)) << f.check;
    }
}

} // namespace
} // namespace game
