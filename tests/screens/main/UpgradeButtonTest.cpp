/*
 * Tests one upgrade row taken from the authored panel: its fill bar, its price text and the state
 * of its hold button. The bar is set directly or through a tween that the row keeps and reuses,
 * which the tests check by counting active tweens. ResetButtonUpgrade hands the row a price and a
 * maximum flag, and RefreshStateButtonUpgrade weighs the remembered price against the player's
 * money again. Tweens advance as frames run, so a test must let time pass before it reads the bar.
 */
#include "screens/main/UpgradeButton.h"

#include "ScreenWorld.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Progressor.h"
#include "engine/ui/Text.h"
#include "framework/PrefabModule.h"
#include "framework/VisualState.h"
#include "presentation/HoldButton.h"
#include "presentation/ParticleControl.h"

#include <gtest/gtest.h>

#include <cmath>

namespace game::test
{
namespace
{

/// The level row of the authored department panel, bound to an upgrade row.
struct RowWorld
{
    RowWorld()
    {
        engine::Node& screen = world.engine.GetScenes().GetActiveScene().CreateNode("Screen");
        panel = PrefabModule::Load("view_store_upgrade", &screen);
        auto rows = panel->GetElementsT<PrefabModule>("btnPrefabModule");
        row.Load((*rows)[0]);
    }

    float Bar() const { return row.m_fillProgress->GetProgress(); }

    // Counts the tweens of the shared manager, not just this row's, so the exact counts below hold
    // as long as nothing else in the scene is tweening.
    int Tweens() const { return static_cast<int>(engine::TweenManager::Get().CountActive()); }

    ScreenWorld world;
    PrefabModule* panel = nullptr;
    UpgradeButton row;
};

TEST(UpgradeButtonTest, LoadsTheRowAndWarmsItsParticle)
{
    RowWorld w;
    EXPECT_NE(w.row.m_holdBtn.Get(), nullptr);
    EXPECT_TRUE(w.row.m_particleFillCached);
    EXPECT_FALSE(w.row.m_particleFill->IsSkippingFirstTime());
    EXPECT_EQ(w.row.Price().numberValue(), 0.0);
}

TEST(UpgradeButtonTest, TheFillTable)
{
    RowWorld w;
    // A target of 0 or below: empty at once, no tween.
    for (float target : {0.0f, -0.5f})
    {
        // Starts from half full, so that reading 0 afterwards proves the call wrote the bar.
        w.row.SetPercentFillProgressClamp01(0.5f, true);
        w.row.SetPercentFillWithTween(target, 0.25f);
        EXPECT_EQ(w.Bar(), 0.0f);
        EXPECT_EQ(w.Tweens(), 0);
    }
    // Above 1 fills to 1.
    w.row.SetPercentFillWithTween(3.0f, 0.25f);
    EXPECT_EQ(w.Tweens(), 1);
    // 0.3 s outlasts the 0.25 s tween.
    w.world.Seconds(0.3);
    EXPECT_FLOAT_EQ(w.Bar(), 1.0f);
    // The same target again does nothing.
    w.row.SetPercentFillWithTween(1.0f, 0.25f);
    // A finished tween stays in the count because the row keeps it, so 1 here means that no second
    // one was made.
    EXPECT_EQ(w.Tweens(), 1);
    EXPECT_FLOAT_EQ(w.Bar(), 1.0f);
    // NaN reads as empty.
    w.row.SetPercentFillWithTween(std::nanf(""), 0.25f);
    // NaN fails every ordered comparison, so a check for "0 or below" alone would not catch it.
    EXPECT_EQ(w.Bar(), 0.0f);
}

TEST(UpgradeButtonTest, ABurstOfUpgradesReusesOneTween)
{
    RowWorld w;
    w.row.SetPercentFillProgressClamp01(0.0f, true);
    for (int i = 1; i <= 5; ++i)
    {
        // The targets run from 0.1 to 0.5 and come 3 frames, or 0.05 s, apart. Each call after the
        // first thus arrives while the 0.25 s tween is still running and has to redirect it.
        w.row.SetPercentFillWithTween(0.1f * static_cast<float>(i), 0.25f);
        w.world.Frames(3);
        EXPECT_EQ(w.Tweens(), 1) << i;
    }
    w.world.Seconds(0.3);
    EXPECT_NEAR(w.Bar(), 0.5f, 1e-6f);
    // Clearing forgets it; the next upgrade makes a new one.
    w.row.ClearEffectFillProgress();
    EXPECT_EQ(w.Tweens(), 0);
    EXPECT_EQ(w.row._tweenFillProgress.Get(), nullptr);
}

// At maximum the text stays at 1,200 although the row has been given 5000. That newer price is
// still remembered, which is why the last call, with no price and no maximum, shows 5,000.
TEST(UpgradeButtonTest, TheMaxLookKeepsItsPriceWhenTheMoneyChanges)
{
    RowWorld w;
    Money price;
    price.SetValue(1200);
    w.row.ResetButtonUpgrade(price, false);
    EXPECT_EQ(w.row.m_moneyUpgradeTxt->GetText(), "1,200");
    price.SetValue(5000);
    w.row.ResetButtonUpgrade(price, true);
    EXPECT_TRUE(w.row.IsMaxLook());
    // More than either price, so the refresh has no lack of money as a reason to leave the text
    // alone.
    gPlayer.money = 1e6;
    w.row.RefreshStateButtonUpgrade();
    EXPECT_EQ(w.row.m_moneyUpgradeTxt->GetText(), "1,200");
    // A missing price keeps the one before.
    w.row.ResetButtonUpgrade(std::nullopt, false);
    EXPECT_EQ(w.row.m_moneyUpgradeTxt->GetText(), "5,000");
}

// The price itself is enough: 500 against 500 leaves the button enabled, 499 disables it.
TEST(UpgradeButtonTest, NormalFromExactlyThePrice)
{
    RowWorld w;
    Money price;
    price.SetValue(500);
    gPlayer.money = 500;
    w.row.ResetButtonUpgrade(price, false);
    EXPECT_FALSE(w.row.m_holdBtn->isStateDisable());
    gPlayer.money = 499;
    w.row.RefreshStateButtonUpgrade();
    EXPECT_TRUE(w.row.m_holdBtn->isStateDisable());
}

// The tolerance shrinks with the values: near 1 a difference of 1e-7 is accepted, while 1e-30
// against 0 counts as different. A fixed tolerance would treat those tiny values as equal.
TEST(UpgradeButtonTest, Approximately)
{
    EXPECT_TRUE(UpgradeButton::Approximately(0.0f, 0.0f));
    EXPECT_TRUE(UpgradeButton::Approximately(1.0f, 1.0000001f));
    EXPECT_FALSE(UpgradeButton::Approximately(0.0f, 1e-30f));
    EXPECT_FALSE(UpgradeButton::Approximately(0.5f, 0.5001f));
}

} // namespace
} // namespace game::test
