/*
 * Drives the missions screen inside a running game and checks its rows, the claim payout, closing,
 * and the notice on the main screen's button. MissionWorld prepares the player data, reloads the
 * mission list and then opens the screen by its event, in that order, because the rows are filled
 * from the reloaded list. Most tests press a button or call its handler and compare the rows with
 * the player's data, letting time pass where an animation delays the result.
 */
#include "screens/progression/ViewMission.h"

#include "ProgressionWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/BoolAsset.h"
#include "framework/IntAsset.h"
#include "framework/VisualState.h"
#include "presentation/ButtonAnimation.h"
#include "screens/progression/MissionUI.h"

#include <gtest/gtest.h>

namespace game::test
{
namespace
{

/// The game with the missions screen open; the second check-in counter hired first when asked, which
/// finishes the first mission a new player gets ("Hire a second counter").
struct MissionWorld : ProgressionWorld
{
    explicit MissionWorld(bool firstDone)
    {
        // Writes the level straight into the player's data, where 0 already means hired. This has
        // to precede the reload below, which is what lets the mission list see the counter.
        if (firstDone)
        {
            (*player().deptManagerInfo.arrCheckInData)[1].lvl = 0;
        }
        missions().ReloadValue();
        Send("GE_Mission");
        Frames(2);
    }

    ViewMission& view() { return Screen<ViewMission>(&Vexa_Controller::viewMission); }

    // Rows are positions on the screen, not fixed missions: after a claim the same index can show
    // another mission. An index beyond the last row throws.
    MissionUI& row(size_t index) { return *view().m_lstMissionPacks.at(index); }

    // Lists the mission ids from top to bottom and skips hidden rows, so the result can be shorter
    // than the three rows of the layout.
    std::vector<int> ShownIds()
    {
        std::vector<int> ids;
        for (const auto& pack : view().m_lstMissionPacks)
        {
            if (pack->IsShown())
            {
                ids.push_back(pack->m_dataUIInfo.idMission);
            }
        }
        return ids;
    }
};

TEST(ViewMissionTest, TheAuthoredScreenHasThreeRowsAndOpensOnItsEvent)
{
    MissionWorld world(false);
    EXPECT_TRUE(world.view().IsShown());
    EXPECT_EQ(world.view().m_lstMissionPacks.size(), 3u);
    EXPECT_EQ(world.Visible(), (std::vector<std::string>{"Main", "Mission"}));
    EXPECT_FALSE(GlobalVA::hasRenderCameraGame()->Value()) << "the screen covers the gym";
    // The screen must show the list's current missions in the same order, with none left out or
    // added.
    EXPECT_EQ(world.ShownIds(), ProgressionWorld::Current());
    EXPECT_EQ(world.row(0).m_titleMissionTxt->GetText(), "Hire a second counter");
    EXPECT_EQ(world.row(0).m_moneyRewardTxt->GetText(), "+5");
    EXPECT_EQ(world.row(0).m_percentSummaryTxt->GetText(), "0/1");
}

TEST(ViewMissionTest, WithoutMissionsEveryRowIsHidden)
{
    ProgressionWorld world;
    // Marks every mission as done directly in the player's data, without paying anything. The list
    // becomes empty only with the reload that follows, so that has to come before the screen
    // opens.
    for (const DsMission& row : *ProgressionWorld::missions().GetList())
    {
        ProgressionWorld::player().lstMissionDone->push_back(row.idMission);
    }
    ProgressionWorld::missions().ReloadValue();
    EXPECT_TRUE(ProgressionWorld::Current().empty());
    ProgressionWorld::Send("GE_Mission");
    world.Frames(2);
    auto& view = ProgressionWorld::Screen<ViewMission>(&Vexa_Controller::viewMission);
    EXPECT_TRUE(view.IsShown());
    for (const auto& row : view.m_lstMissionPacks)
    {
        EXPECT_FALSE(row->IsShown());
    }
}

TEST(ViewMissionTest, ADoneRowIsFullLitAndPressableAnUnfinishedOneIsNeither)
{
    MissionWorld world(true);
    MissionUI& done = world.row(0);
    EXPECT_EQ(done.m_dataUIInfo.idMission, 3);
    EXPECT_TRUE(done.IsDone());
    EXPECT_EQ(done.m_percentFillVs->State(), MissionUI::kDone);
    // The bar is filled by moving its right anchor: 1.0 is the full width, and the unfinished row
    // at 0/1 stands at 0.0.
    EXPECT_FLOAT_EQ(done.m_progressFillImg->anchorMax.x, 1.0f);
    EXPECT_EQ(done.m_percentSummaryTxt->GetText(), "");
    EXPECT_TRUE(done.m_moneyClaimBtn->interactable);
    EXPECT_EQ(done.m_moneyClaimBtnAnimation->currentState, ButtonAnimation::AnimationState::Normal);

    MissionUI& open = world.row(1);
    EXPECT_FALSE(open.IsDone());
    EXPECT_EQ(open.m_percentFillVs->State(), MissionUI::kInProgress);
    EXPECT_FLOAT_EQ(open.m_progressFillImg->anchorMax.x, 0.0f);
    EXPECT_EQ(open.m_percentSummaryTxt->GetText(), "0/1") << "its room is still locked";
    EXPECT_FALSE(open.m_moneyClaimBtn->interactable) << "the disabled look alone would take the click";
    EXPECT_EQ(open.m_moneyClaimBtnAnimation->currentState, ButtonAnimation::AnimationState::Disabled);

    const int diamonds = ProgressionWorld::player().diamond;
    // Calls the handler directly, past the disabled button, to show that the row itself refuses to
    // pay for an unfinished mission.
    open.OnClickClaimButton();
    EXPECT_EQ(ProgressionWorld::player().diamond, diamonds) << "an unfinished mission pays nothing";
    EXPECT_TRUE(ProgressionWorld::player().lstMissionDone->empty());
}

// The player's balance changes at the click, while the number on the screen follows only when the
// flying diamonds land. With a reward of 5 the balance goes from 30 to 35 at once and the text
// still reads 30.
TEST(ViewMissionTest, AClaimRefreshesTheRowsAtOnceAndTheDiamondCounterWaitsForTheFlight)
{
    MissionWorld world(true);
    ViewMission& view = world.view();
    EXPECT_EQ(world.ShownIds(), (std::vector<int>{3, 1, 6}));
    world.Seconds(0.5);
    EXPECT_EQ(view.m_diamondTxt->GetText(), "30");

    world.row(0).m_moneyClaimBtn->onClick.Invoke();
    // Mission 3 leaves the first row, 1 and 6 each move up one place and 11 fills the last.
    EXPECT_EQ(world.ShownIds(), (std::vector<int>{1, 6, 11})) << "the rows below move up, a new one joins";
    EXPECT_EQ(ProgressionWorld::player().diamond, 35);
    EXPECT_EQ(*ProgressionWorld::player().lstMissionDone, std::vector<int>{3});
    world.row(0).OnClickClaimButton();
    EXPECT_EQ(ProgressionWorld::player().diamond, 35) << "a claimed mission is not paid twice";

    world.Seconds(0.6);
    EXPECT_EQ(view.m_diamondTxt->GetText(), "30") << "the counter holds while the diamonds fly";
    // The flag is false during the flight and true once it has landed, in step with the text
    // changing to 35.
    EXPECT_FALSE(GlobalVA::changeDiamondUIAsset()->Value());
    world.Seconds(3.0);
    EXPECT_TRUE(GlobalVA::changeDiamondUIAsset()->Value()) << "the flight has landed";
    EXPECT_EQ(view.m_diamondTxt->GetText(), "35");
    const std::vector<std::string> analytics = world.AnalyticsEvents();
    // The claim handler ran twice above, yet only the paid claim is reported.
    EXPECT_EQ(std::count(analytics.begin(), analytics.end(), "mission_claim"), 1);
}

TEST(ViewMissionTest, ClosingSettlesTheNoticeSavesAndHandsBackToTheMainScreen)
{
    MissionWorld world(true);
    IntAsset* icon = GlobalVA::stateIconMissionNotify();
    // Starts from a different value than the one expected, so the check after closing proves that
    // closing changed it. Mission 3 is finished but unclaimed, hence the waiting state.
    icon->SetValue(DsMissionAsset::kIconNewlyDone);
    const auto saved = std::filesystem::last_write_time(world.SaveFile());
    world.view().m_exitBtn->onClick.Invoke();
    EXPECT_EQ(icon->intValue(), DsMissionAsset::kIconWaitingClaim) << "a listed mission is done";
    EXPECT_TRUE(GlobalVA::hasRenderCameraGame()->Value());
    // The gym's camera is switched on at the click, but GE_Main waits for the hide animation. The
    // half second below covers it.
    EXPECT_EQ(world.Count("GE_Main"), 0) << "not before the hide clip ends";
    world.Seconds(0.5);
    EXPECT_EQ(world.Count("GE_Main"), 1);
    EXPECT_EQ(world.Visible(), std::vector<std::string>{"Main"});
    EXPECT_FALSE(world.view().IsShown());
    EXPECT_GE(std::filesystem::last_write_time(world.SaveFile()), saved);

    // The screen is already hidden here, so the click must not send GE_Main a second time.
    world.view().m_exitBtn->onClick.Invoke();
    world.Seconds(0.5);
    EXPECT_EQ(world.Count("GE_Main"), 1) << "closing a hidden screen hands nothing back";
}

// Follows the notice from the upgrade command to the main screen. The icon changes within the
// command itself, before any frame runs, and the main screen then resets it to -1 during the next
// frames.
TEST(ViewMissionTest, AnUpgradeThatFinishesAMissionCallsForAttentionOnTheMissionsButton)
{
    ProgressionWorld world;
    // More than covers the price of 250 used for the upgrade below.
    ProgressionWorld::SetMoney(10000.0);
    world.Frames(3);
    IntAsset* icon = GlobalVA::stateIconMissionNotify();
    EXPECT_NE(icon->intValue(), DsMissionAsset::kIconNewlyDone);
    Money price;
    price.SetValue(250.0);
    // Asserted rather than expected, because the checks after it mean nothing if the upgrade was
    // refused.
    ASSERT_TRUE(ApiSystem::Execute<bool>(UserInfo::CMD_IncreaseLevelCheckIn, 1, price));
    EXPECT_EQ(icon->intValue(), DsMissionAsset::kIconNewlyDone) << "the player state runs the missions' check";
    world.Frames(2);
    EXPECT_EQ(icon->intValue(), -1) << "the main screen took the notice";
}

} // namespace
} // namespace game::test
