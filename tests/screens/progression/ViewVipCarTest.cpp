/*
 * Checks the sums, steps and leave event of an offer that pays the income of a minute times a
 * multiplier. A navigation event opens the popup, a button answers it, and the car's leave event
 * has fired once the hide has played. The step carries over from one offer to the next within a
 * VipWorld, so each expected sum depends on the answers before it.
 */
#include "screens/progression/ViewVipCar.h"

#include "OfferWorld.h"
#include "engine/anim/Animator.h"
#include "framework/VEvent.h"
#include "gamedata/DsMiscKey.h"

#include <gtest/gtest.h>

namespace game::test
{
namespace
{

/// The popup with income 200 a minute and the multipliers 5, 10 and 20; the car's leave event counted.
struct VipWorld
{
    // The three steps are worth 200 * 5 = 1000, 200 * 10 = 2000 and 200 * 20 = 4000.
    VipWorld() : world(200.0)
    {
        world.SetMisc(DsMiscKey::MultiplyRewardVipCarTimes1, "5");
        world.SetMisc(DsMiscKey::MultiplyRewardVipCarTimes2, "10");
        world.SetMisc(DsMiscKey::MultiplyRewardVipCarTimes3, "20");
        EXPECT_TRUE(world.navigation().LoadGraph("navigation"));
        popup = &world.MakePopup<ViewVipCar>("ViewVipCar", "view_vip_car", "VipCar");
        leave = world.library.Get<VEvent>("event_vip_car_let_move_out");
        popup->eventVipCarLetMoveOut = leave;
        // The listener holds this object's address, so a VipWorld must not be copied or moved.
        leave->AddListener(Action([this] { ++leaves; }));
    }

    /// The car is tapped; the popup answers and its hide clip plays out.
    double Offer(bool take)
    {
        world.navigation().SendGameEvent("GE_VipCar");
        world.Seconds(0.3);
        // Read before the tap, since the answer moves the step and with it the multiplier.
        const double offer = popup->MoneyReward();
        (take ? popup->m_rewardBtn : popup->m_nothanksBtn)->onClick.Invoke();
        world.Seconds(0.6);
        return offer;
    }

    OfferWorld world;
    ViewVipCar* popup = nullptr;
    VEvent* leave = nullptr;
    int leaves = 0;
};

TEST(VipCarTest, TheMultiplierClimbsAndRestartsAfterATakenThirdOffer)
{
    VipWorld v;
    EXPECT_EQ(v.Offer(true), 1'000.0);
    EXPECT_EQ(v.Offer(false), 2'000.0);
    EXPECT_EQ(v.Offer(true), 4'000.0);
    EXPECT_EQ(v.Offer(false), 1'000.0) << "taken at step 3: back to 1";
    EXPECT_EQ(v.leaves, 4) << "every answer lets the car drive off";
    EXPECT_EQ(OfferWorld::CountOf(v.world.executed, "CMD_VipCar_StopRoutineVipCarLeave"), 4);
}

// Refusals go through steps 1, 2 and 3, then back to 2, not to 1 as after a taken third offer.
TEST(VipCarTest, ARefusedThirdOfferGoesBackToTheSecondStep)
{
    VipWorld v;
    v.Offer(false);
    v.Offer(false);
    EXPECT_EQ(v.Offer(false), 4'000.0);
    EXPECT_EQ(v.Offer(false), 2'000.0);
}

TEST(VipCarTest, TwoQuickTapsGrantOnceAndTheBackButtonRefuses)
{
    VipWorld v;
    const double before = v.world.Money();
    v.world.navigation().SendGameEvent("GE_VipCar");
    v.world.Seconds(0.3);
    EXPECT_TRUE(v.popup->m_viewAnimator->GetBool(engine::Animator::StringToHash("_showing")));
    v.popup->m_rewardBtn->onClick.Invoke();
    // No frame runs between the taps, so the second arrives before the hide has played and must
    // grant nothing.
    v.popup->m_rewardBtn->onClick.Invoke();
    EXPECT_EQ(v.world.Money() - before, 1'000.0);
    EXPECT_EQ(v.world.rewardTypes, std::vector<std::string>{"vip_car"});
    EXPECT_FALSE(v.popup->m_viewAnimator->GetBool(engine::Animator::StringToHash("_showing")));
    v.world.Seconds(0.6);
    EXPECT_EQ(v.leaves, 1);
    EXPECT_EQ(v.world.events.back(), "GE_Main");

    v.world.navigation().SendGameEvent("GE_VipCar");
    v.world.Seconds(0.3);
    v.popup->m_backBtn->onClick.Invoke();
    v.world.Seconds(0.6);
    EXPECT_EQ(v.leaves, 2);
    // The taken offer moved the step from 1 to 2, the back button from 2 to 3.
    EXPECT_EQ(v.popup->CurrentLevelReward(), 3) << "the back button advances the step as no-thanks does";
    EXPECT_EQ(v.world.Money() - before, 1'000.0);
}

TEST(VipCarTest, AnOfferWorthNothingCannotBeTakenAndTheCarStillLeaves)
{
    VipWorld v;
    v.world.incomePerMin = 0.0;
    v.world.navigation().SendGameEvent("GE_VipCar");
    v.world.Seconds(0.3);
    EXPECT_FALSE(v.popup->m_rewardBtn->interactable);
    // Calls the handler directly, past the disabled button, so the handler itself has to refuse an
    // offer of 0.
    v.popup->HandleRewardBtn();
    EXPECT_TRUE(v.world.rewardTypes.empty());
    v.popup->m_nothanksBtn->onClick.Invoke();
    v.world.Seconds(0.6);
    EXPECT_EQ(v.leaves, 1);
}

} // namespace
} // namespace game::test
