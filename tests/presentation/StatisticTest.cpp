/*
 * Tests the money and diamond counters, which count the shown amount towards a new one. Setup
 * shows an amount at once, UpdateStatistic offers a new amount together with whether changes are
 * allowed, and stepping the scene moves the count along. The tests compare the text with the
 * current and target amounts before, during and after a count, including counts that are
 * interrupted.
 */
#include "PresentationTestScene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"
#include "presentation/DiamondStatistic.h"
#include "presentation/MoneyStatistic.h"

#include <gtest/gtest.h>

namespace game
{
namespace
{

using Scene = testing::PresentationTestScene;

class StatisticTest : public ::testing::Test
{
public:
    // The order of these members matters: the initialisers below use the scene and then the bar,
    // so both must be built first.
    Scene scene;
    engine::Node& bar = scene.MakeRect("TopBar", 0, 900, 1000, 100).GetNode();
    engine::ui::Text& plain = bar.CreateChild("moneyTxt").AddComponent<engine::ui::Text>();
    engine::ui::Text& styled = bar.CreateChild("moneyRich").AddComponent<engine::ui::Text>();
    MoneyStatistic& money = bar.AddComponent<MoneyStatistic>();

    /// Steps until the count has had time to end (half a second and a few frames).
    void FinishCount() { scene.StepSeconds(MoneyStatistic::kCountSeconds + 0.05); }
};

TEST_F(StatisticTest, SetupShowsTheAmountAndAllowsChanges)
{
    // Cleared beforehand, so the true read afterwards must have been set by Setup.
    GlobalVA::changeMoneyUIAsset()->SetValue(false);
    money.Setup(bar, 1234567.0, &styled, &plain);
    EXPECT_TRUE(GlobalVA::changeMoneyUIAsset()->Value());
    EXPECT_EQ(plain.GetText(), "1.23M");
    EXPECT_EQ(styled.GetText(), "1.23M");
    EXPECT_EQ(money.currentMoney(), 1234567.0);
    EXPECT_EQ(money.targetMoney(), 1234567.0);
    EXPECT_FALSE(money.IsChanging());
}

TEST_F(StatisticTest, ChangesUnderOneAreNotShownAndAWholeOneCountsUp)
{
    money.Setup(bar, 100.0, nullptr, &plain);
    // The difference is 0.5, less than one, so no count starts and even the target stays at 100.
    money.UpdateStatistic(100.5, true);
    scene.Step();
    EXPECT_FALSE(money.IsChanging());
    EXPECT_EQ(money.targetMoney(), 100.0);

    money.UpdateStatistic(1100.0, true);
    scene.Step();
    EXPECT_TRUE(money.IsChanging());
    scene.StepSeconds(0.2);
    EXPECT_GT(money.currentMoney(), 100.0);
    EXPECT_LT(money.currentMoney(), 1100.0);
    EXPECT_NE(plain.GetText(), "100");
    EXPECT_NE(plain.GetText(), "1,100");
    FinishCount();
    EXPECT_FALSE(money.IsChanging());
    EXPECT_EQ(money.currentMoney(), 1100.0);
    EXPECT_EQ(plain.GetText(), "1,100");
}

TEST_F(StatisticTest, CountTakesHalfASecond)
{
    money.Setup(bar, 0.0, nullptr, &plain);
    money.UpdateStatistic(1000.0, true);
    double startedAt = scene.Now();
    // The limit of two seconds makes a count that never ends fail the check below instead of
    // hanging the test.
    while (money.currentMoney() < 1000.0 && scene.Now() - startedAt < 2.0)
    {
        scene.Step();
    }
    EXPECT_NEAR(scene.Now() - startedAt, 0.5, 2 * Scene::kFrame);
}

TEST_F(StatisticTest, AnAmountArrivingDuringACountIsShownWhenItEnds)
{
    money.Setup(bar, 0.0, &styled, &plain);
    money.UpdateStatistic(500.0, true);
    scene.StepSeconds(0.2);
    // The count to 500 is still running, so this amount does not redirect it.
    money.UpdateStatistic(800.0, true);
    scene.StepSeconds(0.2);
    EXPECT_LT(money.currentMoney(), 500.0);
    FinishCount();
    // The count ends on its own target, 500, while the text already shows the newer 800. The two
    // differ until another count runs.
    EXPECT_EQ(money.currentMoney(), 500.0);
    EXPECT_EQ(plain.GetText(), "800");
    EXPECT_EQ(styled.GetText(), "800");
    EXPECT_FALSE(money.IsChanging());
}

TEST_F(StatisticTest, TwoAmountsInOneFrameCountToTheNewer)
{
    money.Setup(bar, 0.0, nullptr, &plain);
    money.UpdateStatistic(500.0, true);
    // No frame has passed since the first amount, so this one replaces it and the count goes
    // straight to 800.
    money.UpdateStatistic(800.0, true);
    FinishCount();
    EXPECT_EQ(money.currentMoney(), 800.0);
    EXPECT_EQ(plain.GetText(), "800");
}

TEST_F(StatisticTest, HoldsWhileChangesAreNotAllowed)
{
    money.Setup(bar, 100.0, nullptr, &plain);
    // Three held amounts over 0.9 s, longer than a full count, so a count started by mistake would
    // show.
    for (double amount : {300.0, 700.0, 900.0})
    {
        money.UpdateStatistic(amount, false);
        scene.StepSeconds(0.3);
    }
    EXPECT_EQ(plain.GetText(), "100");
    EXPECT_EQ(money.targetMoney(), 100.0);

    money.UpdateStatistic(900.0, true);
    FinishCount();
    EXPECT_EQ(plain.GetText(), "900");
}

TEST_F(StatisticTest, ADestroyedTextEndsTheCount)
{
    money.Setup(bar, 0.0, &styled, &plain);
    money.UpdateStatistic(1000.0, true);
    scene.StepSeconds(0.1);
    // One count drives both texts. When one text is destroyed the count stops, and the other keeps
    // what it showed at that moment.
    std::string shown = plain.GetText();
    scene.engine.DestroyImmediate(&styled.GetNode());
    scene.Step();
    EXPECT_FALSE(engine::TweenManager::Get().IsTweening(bar));
    FinishCount();
    EXPECT_EQ(plain.GetText(), shown);
}

TEST_F(StatisticTest, ACountKilledFromOutsideDoesNotFreezeTheCounter)
{
    money.Setup(bar, 0.0, nullptr, &plain);
    money.UpdateStatistic(500.0, true);
    scene.StepSeconds(0.1);
    // The count disappears without reaching its end. If the counter still took it as running, the
    // 800 below would be held back for good.
    engine::TweenManager::Get().KillAll();
    money.UpdateStatistic(800.0, true);
    FinishCount();
    EXPECT_EQ(plain.GetText(), "800");
}

TEST_F(StatisticTest, MoneyAndDiamondCountsOnOneNodeDoNotStopEachOther)
{
    engine::ui::Text& gems = bar.CreateChild("diamondTxt").AddComponent<engine::ui::Text>();
    DiamondStatistic& diamonds = bar.AddComponent<DiamondStatistic>();
    money.Setup(bar, 500.0, nullptr, &plain);
    diamonds.Setup(bar, 30, nullptr, &gems);
    // Both counts belong to the same node, so starting one must not stop whatever else runs there.
    money.UpdateStatistic(680.0, true);
    diamonds.UpdateStatistic(10, true);
    FinishCount();
    EXPECT_EQ(plain.GetText(), "680");
    EXPECT_EQ(gems.GetText(), "10");
}

TEST_F(StatisticTest, DiamondsCountDownAndEveryChangeCounts)
{
    DiamondStatistic& diamonds = bar.AddComponent<DiamondStatistic>();
    GlobalVA::changeDiamondUIAsset()->SetValue(false);
    diamonds.Setup(bar, 5, nullptr, &plain);
    EXPECT_TRUE(GlobalVA::changeDiamondUIAsset()->Value());
    EXPECT_EQ(plain.GetText(), "5");

    // A change of one, the smallest possible for whole numbers, must be counted too.
    diamonds.UpdateStatistic(4, true);
    int previous = 5;
    for (int frame = 0; frame < 40; ++frame)
    {
        scene.Step();
        // On the way from 5 to 4 the value may stand still or fall, but it must not rise.
        EXPECT_LE(diamonds.currentDiamond(), previous);
        previous = diamonds.currentDiamond();
    }
    EXPECT_EQ(diamonds.currentDiamond(), 4);
    EXPECT_EQ(plain.GetText(), "4");
}

} // namespace
} // namespace game
