/*
 * Tests the double-income popup, which acts at two moments: building it may raise the player's
 * moneyFactor, and accepting it stores a moment in the future. The misc values are therefore
 * written before MakePopup. One test follows the factor into a money change made by command, the
 * other follows the accept button into the stored moment, the reports and the return to the main
 * screen.
 */
#include "screens/progression/ViewRewardX2.h"

#include "OfferWorld.h"
#include "engine/ui/Text.h"
#include "gamedata/DsMiscKey.h"

#include <gtest/gtest.h>

namespace game::test
{
namespace
{

// The configured factor as text, the moneyFactor expected after start-up, and the piece of rich
// text the label must contain.
struct FactorCase
{
    const char* name;
    const char* factor;
    float moneyFactor;
    std::string line;
};

class RewardX2FactorTest : public ::testing::TestWithParam<FactorCase>
{};

// Starting from 1.5 shows whether the configured factor took over: 2 does, while 0.5 and an empty
// value leave 1.5. A gain of 100 then adds 200 or 150.
TEST_P(RewardX2FactorTest, TheStartUpSetsTheIncomeFactorThatLaterGainsAreMultipliedBy)
{
    const FactorCase& c = GetParam();
    OfferWorld world;
    world.info().moneyFactor = 1.5f;
    world.SetMisc(DsMiscKey::RewardMultiplyProfitFactor, c.factor);
    auto& popup = world.MakePopup<ViewRewardX2>("ViewRewardX2", "view_reward_x2", "RewardX2");
    EXPECT_EQ(world.info().moneyFactor, c.moneyFactor);
    const double before = world.Money();
    ApiSystem::Execute<bool>(UserInfo::CMD_ChangeUserMoney, 100.0);
    EXPECT_NEAR(world.Money() - before, 100.0 * c.moneyFactor, 1e-4);
    // The label shows the configured number even where it was not applied, so 0.5 is displayed
    // while 1.5 is in force.
    EXPECT_NE(popup.m_multiplyProfitTimesTxt->GetText().find(c.line), std::string::npos)
        << popup.m_multiplyProfitTimesTxt->GetText();
}

INSTANTIATE_TEST_SUITE_P(
    Offers,
    RewardX2FactorTest,
    ::testing::Values(
        FactorCase{"Two", "2", 2.0f, "<b>2</b>"},
        FactorCase{"Half", "0.5", 1.5f, "<b>0.5</b>"},
        FactorCase{"Missing", "", 1.5f, "<b>0</b>"}),
    [](const ::testing::TestParamInfo<FactorCase>& info) { return std::string(info.param.name); });

TEST(RewardX2Test, AcceptingRecordsTheMomentAndReportsTheRewardOnce)
{
    OfferWorld world;
    world.SetMisc(DsMiscKey::RewardMultiplyProfitTime, "30");
    EXPECT_TRUE(world.navigation().LoadGraph("navigation"));
    auto& popup = world.MakePopup<ViewRewardX2>("ViewRewardX2", "view_reward_x2", "RewardX2");
    world.navigation().SendGameEvent("GE_Rewardx2");
    EXPECT_TRUE(popup.IsShown());
    EXPECT_EQ(popup.m_timeRewardTxt->GetText(), " 30 Minutes");
    popup.m_claimBtn->onClick.Invoke();
    // The second tap comes before a frame can hide the popup; if it counted, the reward type and
    // the click would be recorded twice.
    popup.m_claimBtn->onClick.Invoke();
    // The stored moment is the end of the 30 minutes, on the same minute clock as
    // GetTimeStampMins.
    EXPECT_NEAR(world.info().overMoneyX2Moment, GlobalVA::GetTimeStampMins() + 30.0, 1e-6);
    EXPECT_EQ(world.rewardTypes, std::vector<std::string>{"double_reward"});
    EXPECT_EQ(world.Analytics("reward_doubleprofit_click"), 1);
    world.Seconds(0.5);
    EXPECT_FALSE(popup.IsShown());
    EXPECT_EQ(world.events.back(), "GE_Main");
}

} // namespace
} // namespace game::test
