#include "screens/main/ViewStoreUpgrade.h"

#include "ScreenWorld.h"
#include "engine/core/LogCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Progressor.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "framework/VisualState.h"
#include "gamedata/DeptDetails.h"
#include "gamedata/DeptUIInfo.h"
#include "gamedata/SuggestInfo.h"
#include "gym/MapManager.h"
#include "presentation/ButtonAnimation.h"
#include "presentation/TutorialHandControl.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>

namespace game::test
{
namespace
{

// Builds an amount in one expression, so figures can be assigned inline.
Money Price(double value)
{
    Money money;
    money.SetValue(value);
    return money;
}

/// A room with its figures set by hand (no tables behind it).
std::shared_ptr<DeptDetails> Room(const std::string& id)
{
    // Levels are zero-based and displayed one higher: department level 3 shows as "4" and hire
    // slot level 1 as "2". The maxima are 20, 4 and 10, which a test must match to put a row in
    // its maximum look.
    auto room = std::make_shared<DeptDetails>();
    room->id = id;
    room->maxLevelProfit = 20;
    room->maxLevelSlot = 4;
    room->maxLevelProductivity = 10;
    // The info is created from the room and then filled by hand; everything the tests expect
    // derives from the values below.
    room->deptUIInfo = std::make_shared<DeptUIInfo>(room);
    DeptUIInfo& info = *room->deptUIInfo;
    info.name = "Treadmill Hall";
    info.lvlDept = 3;
    info.coefficient = 2;
    info.nextCoefficient = 3;
    // Zero-based as well, so 9 is displayed as "Level 10".
    info.nextLevelCoefficient = 9;
    info.lvlHireSlot = 1;
    info.lvlProductivity = 2;
    info.processing = 6.5f;
    info.incomePerCustomer = Price(200);
    // The three prices differ, with the level row cheapest at 100, productivity at 200 and slots
    // at 300. Tests about ties have to change one of them.
    info.deptUpgradePrice = Price(100);
    info.slotUpgradePrice = Price(300);
    info.productivityUpgradePrice = Price(200);
    // Research effects are fractions, so 0.15 reads as 15%. A negative "next" value means that
    // nothing is left to buy.
    info.researchPercentReduceTrainingTime = 0.0f;
    info.researchPercentReduceTrainingTimeNext = 0.15f;
    info.researchReduceTrainingTimeDiamondPrice = 15;
    info.researchPercentIncreaseProfit = 0.02f;
    info.researchPercentIncreaseProfitNext = 0.04f;
    info.researchIncreaseProfitDiamondPrice = 7;
    return room;
}

/// The department panel over the authored layout, with the upgrade commands as stand-ins.
struct UpgradeWorld
{
    // The panel's commands are registered before it starts, and the upgrade commands before a test
    // can click. The handlers capture this world, so it has to outlive any command they answer.
    UpgradeWorld()
    {
        panel = &world.MakeScreen<ViewStoreUpgrade>("ViewStoreUpgrade", "view_store_upgrade", false);
        // Needed by the tap test, where Raycast has to find the panel's graphics.
        panel->GetNode().AddComponent<engine::ui::GraphicRaycaster>();
        panel->userMoneyOnChange = GlobalVA::userMoneyOnChange();
        panel->userDiamondOnChange = GlobalVA::userDiamondOnChange();
        panel->RegisterApi();
        panel->StartComponent();
        room = Room("STORE02");
        for (const char* id :
             {UserInfo::CMD_IncreaseLevelDept,
              UserInfo::CMD_IncreaseLevelSlot,
              UserInfo::CMD_IncreaseLevelProductivity})
        {
            // Copied into a string that the handler captures by value, since the loop variable is
            // gone when the command runs.
            const std::string name = id;
            ApiSystem::AddCommand(
                name,
                CommandHandler([this, name](ArgList) -> Dynamic {
                    // The call is logged before the answer is given, so refused upgrades appear in
                    // the list too. accept is read at call time, which lets a test switch to
                    // refusals midway.
                    upgrades.push_back(name);
                    return accept;
                }),
                true);
        }
        // Answers with an empty pointer: there is no stored department data behind the hand-made
        // room.
        ApiSystem::AddCommand(
            UserInfo::CMD_GetDeptInfo,
            CommandHandler([](ArgList) -> Dynamic { return std::shared_ptr<DeptData>(); }),
            true);
    }

    void Open()
    {
        // One frame follows so that the panel is updated and laid out before it is inspected.
        panel->ShowDeptView(room, 1);
        world.Frame();
    }

    engine::ui::UiSystem& ui() { return world.engine.GetService<engine::ui::UiSystem>(); }

    // Runs a frame first, because the rectangle is only meaningful once the layout is current.
    engine::Vector2 Centre(engine::ui::Button* button)
    {
        world.Frame();
        return button->GetNode().GetComponent<engine::ui::RectTransform>()->GetWorldRect().Center();
    }

    ScreenWorld world;
    ViewStoreUpgrade* panel = nullptr;
    std::shared_ptr<DeptDetails> room;
    std::vector<std::string> upgrades;
    bool accept = true;
};

TEST(ViewStoreUpgradeTest, ATapOnTheLevelRowRunsTheUpgrade)
{
    UpgradeWorld w;
    w.Open();
    engine::ui::Button* level = w.panel->deptBtn.m_upgradeBtn.Get();
    ASSERT_NE(level, nullptr);
    const engine::Vector2 at = w.Centre(level);
    // Finding out what lies under the point before tapping separates two failures: another graphic
    // covering the button, and a button that does not react.
    engine::ui::Graphic* hit = w.ui().Raycast(at);
    ASSERT_NE(hit, nullptr);
    EXPECT_EQ(hit->GetNode().GetPath(), level->GetNode().GetPath());
    // Goes through the UI system's input path and not through onClick, so hit testing is part of
    // what is verified. Exactly one level command must result.
    w.ui().Tap(at);
    w.world.Frame();
    EXPECT_EQ(w.upgrades, (std::vector<std::string>{UserInfo::CMD_IncreaseLevelDept}));
}

TEST(ViewStoreUpgradeTest, TheGeneralTabShowsTheRoomsFigures)
{
    UpgradeWorld w;
    w.Open();
    ViewStoreUpgrade& p = *w.panel;
    EXPECT_EQ(p.m_nameStoreTxt->GetText(), "Treadmill Hall");
    // Level 3 plus one. Likewise the next milestone 9 reads "Level 10" and hire slot level 1 gives
    // two employees.
    EXPECT_EQ(p.m_txtLevelDept->GetText(), "4");
    EXPECT_EQ(p.m_txtCurrentCoefficient->GetText(), "x2");
    EXPECT_EQ(p.m_txtNextCoefficient->GetText(), "x3");
    EXPECT_EQ(p.m_txtNextLevelCoefficient->GetText(), "Level 10");
    EXPECT_EQ(p.m_employeeTxt->GetText(), "2");
    EXPECT_EQ(p.m_processingTxt->GetText(), "6.50s");
    EXPECT_EQ(p.m_txtEarning->GetText(), "200/Session");
    EXPECT_EQ(p.m_toolNumberTitleTxt->GetText(), "Machine: ");
    EXPECT_EQ(p.deptBtn.m_moneyUpgradeTxt->GetText(), "100");
    // The game camera stops rendering while this panel is open, unlike behind the unlock popup.
    EXPECT_FALSE(w.world.RenderCameraGame());
}

TEST(ViewStoreUpgradeTest, NegativeNextCoefficientsLeaveTheirTextsEmpty)
{
    UpgradeWorld w;
    // -1 stands for no further step. Formatted like ordinary values, the two would read "x-1" and
    // "Level 0", so the texts must be empty instead.
    w.room->deptUIInfo->nextCoefficient = -1;
    w.room->deptUIInfo->nextLevelCoefficient = -1;
    w.Open();
    EXPECT_EQ(w.panel->m_txtNextCoefficient->GetText(), "");
    EXPECT_EQ(w.panel->m_txtNextLevelCoefficient->GetText(), "");
}

TEST(ViewStoreUpgradeTest, ToolLabelsByRoom)
{
    // "Tool: " is also the answer for an empty id, so a room without an id still gets a label.
    const std::pair<const char*, const char*> cases[] = {
        {"STORE01", "Jump Pad: "},
        {"STORE02", "Machine: "},
        {"STORE03", "Bag: "},
        {"STORE04", "Tool: "},
        {"STORE05", "Bag: "},
        {"STORE06", "Hammer: "},
        {"STORE07", "Tool: "},
        {"", "Tool: "}};
    for (const auto& [id, label] : cases)
    {
        EXPECT_EQ(ViewStoreUpgrade::ToolLabel(id), label) << id;
    }
}

TEST(ViewStoreUpgradeTest, TheCheapestRowBelowItsMaximumWinsAndEarlierRowsWinTies)
{
    using Row = ViewStoreUpgrade::Row;

    // Both arrays are in row order: level, slots, productivity. An empty price marks a row without
    // one.
    struct Case
    {
        std::optional<double> prices[3];
        bool isMax[3];
        Row expected;
    };

    // A row at its maximum is skipped whatever it costs: with 50, 10 and 100 and the last two at
    // maximum, the level row wins at 50. A missing price cannot win either, so nothing, 40 and 40
    // gives slots, the earlier of the tied rows. With all rows at maximum the result is None.
    const Case cases[] = {
        {{100, 100, 100}, {false, false, false}, Row::Level},
        {{200, 100, 100}, {false, false, false}, Row::Slots},
        {{200, 300, 100}, {false, false, false}, Row::Productivity},
        {{50, 100, 10}, {true, false, false}, Row::Productivity},
        {{50, 100, 100}, {true, false, false}, Row::Slots},
        {{50, 10, 100}, {false, true, true}, Row::Level},
        {{std::nullopt, 40, 40}, {false, false, false}, Row::Slots},
        {{1, 1, 1}, {true, true, true}, Row::None},
    };
    for (const Case& c : cases)
    {
        EXPECT_EQ(ViewStoreUpgrade::CheapestRow(c.prices, c.isMax), c.expected);
    }
}

TEST(ViewStoreUpgradeTest, TheSuggestionPutsTheHandOnTheCheapestRowAndAClickHidesIt)
{
    UpgradeWorld w;
    // Lowers slots from 300 to 100, level with the department price, so the choice of the level
    // row also proves the tie rule on the live panel.
    w.room->deptUIInfo->slotUpgradePrice = Price(100);
    GlobalVA::suggestInfo().dept = SuggestInfo::DeptSuggest::Dept;
    w.Open();
    EXPECT_EQ(GlobalVA::suggestInfo().dept, SuggestInfo::DeptSuggest::None);
    ASSERT_NE(w.panel->tutorialHandControl.Get(), nullptr);
    TutorialHandControl& hand = *w.panel->tutorialHandControl;
    EXPECT_EQ(w.panel->suggestedRow, ViewStoreUpgrade::Row::Level);
    EXPECT_TRUE(hand.IsShown());
    // The hand follows the button's own rectangle, so it stays on the row if the layout moves.
    EXPECT_EQ(hand.FollowRect(), w.panel->deptBtn.m_upgradeBtn->GetNode().GetComponent<engine::ui::RectTransform>());
    // The click is on productivity, not on the suggested row, because pressing a different row
    // must dismiss the hand too.
    w.panel->productivityBtn.m_upgradeBtn->onClick.Invoke();
    EXPECT_FALSE(hand.IsShown());
}

TEST(ViewStoreUpgradeTest, AllRowsAtMaxShowNoHandButStillResetTheSuggestion)
{
    UpgradeWorld w;
    DeptUIInfo& info = *w.room->deptUIInfo;
    // These equal the maxima set in Room, so no row is left to suggest although the prices are
    // still filled in.
    info.lvlDept = 20;
    info.lvlHireSlot = 4;
    info.lvlProductivity = 10;
    GlobalVA::suggestInfo().dept = SuggestInfo::DeptSuggest::Dept;
    w.Open();
    EXPECT_EQ(GlobalVA::suggestInfo().dept, SuggestInfo::DeptSuggest::None);
    EXPECT_EQ(w.panel->suggestedRow, ViewStoreUpgrade::Row::None);
    // Either outcome is fine: a hand that was never created, or one that exists but is hidden.
    EXPECT_TRUE(w.panel->tutorialHandControl.Get() == nullptr || !w.panel->tutorialHandControl->IsShown());
    EXPECT_TRUE(w.panel->deptBtn.IsMaxLook());
}

TEST(ViewStoreUpgradeTest, AnotherFacilitysSuggestionIsLeftAlone)
{
    UpgradeWorld w;
    // The request belongs to the parking lot, so this panel must leave it for the other screen to
    // consume.
    GlobalVA::suggestInfo().dept = SuggestInfo::DeptSuggest::ParkingLot;
    w.Open();
    EXPECT_EQ(GlobalVA::suggestInfo().dept, SuggestInfo::DeptSuggest::ParkingLot);
    // The request lives in global state, so it is cleared here to keep it from leaking into
    // whatever runs next.
    GlobalVA::suggestInfo().dept = SuggestInfo::DeptSuggest::None;
}

TEST(ViewStoreUpgradeTest, AnUpgradeTweensTheBarAndARefusedOneChangesNothing)
{
    UpgradeWorld w;
    w.Open();
    w.panel->ClickDeptButton();
    EXPECT_EQ(gPlayer.impactVibrations, 1);
    w.accept = false;
    w.panel->ClickEmployeeButton();
    EXPECT_EQ(gPlayer.impactVibrations, 1);
    EXPECT_EQ(w.upgrades.size(), 2u);
    EXPECT_EQ(w.panel->m_txtLevelDept->GetText(), "4");
}

TEST(ViewStoreUpgradeTest, PercentsRoundUpInSinglePrecision)
{
    // Real fractions round up, so 0.051 gives 6, but float error must not add a percent. 0.15f is
    // stored slightly above 0.15, and an exact ceiling of a hundred times that would give 16 where
    // 15 is expected. NaN counts as 0.
    EXPECT_EQ(ViewStoreUpgrade::Percent(0.05f), 5);
    EXPECT_EQ(ViewStoreUpgrade::Percent(0.051f), 6);
    EXPECT_EQ(ViewStoreUpgrade::Percent(15 / 100.0f), 15);
    EXPECT_EQ(ViewStoreUpgrade::Percent(std::nanf("")), 0);
    // Sweeps the whole percents from 0 to 100, since the float error differs from value to value
    // and a few samples could miss one that tips over.
    for (int k = 0; k <= 100; ++k)
    {
        EXPECT_EQ(ViewStoreUpgrade::Percent(static_cast<float>(k) * 0.01f), k) << k;
    }
}

TEST(ViewStoreUpgradeTest, TheCoachCardShowsTheNextPercentThenTheBoughtOne)
{
    UpgradeWorld w;
    w.Open();
    ViewStoreUpgrade& p = *w.panel;
    EXPECT_EQ(p.m_coachTitleTxt->GetText(), "Treadmill Hall COACH");
    // Before the purchase the improvement text shows the next value, 0.15 as "+15%", and the
    // current text the owned value, 0.
    EXPECT_EQ(p.m_coachPercentImprovementTxt->GetText(), "+15%");
    EXPECT_EQ(p.m_coachPercentCurrentTxt->GetText(), "+0%");
    EXPECT_EQ(p.m_coachDescriptionTxt->GetText(), "Reduce Treadmill Hall training time by <color=#00CF5E>15%</color>");
    EXPECT_TRUE(p.m_coachImproveBtn->GetNode().IsActiveSelf());
    DeptUIInfo& info = *w.room->deptUIInfo;
    // Mimics the state after buying: the owned value becomes 0.15 and no next one remains. The
    // improvement text then falls back to the owned percent, and the improve button disappears.
    info.researchPercentReduceTrainingTime = 0.15f;
    info.researchPercentReduceTrainingTimeNext = -1.0f;
    p.RefreshPermanentCoachUI();
    EXPECT_EQ(p.m_coachPercentImprovementTxt->GetText(), "+15%");
    EXPECT_EQ(p.m_coachPercentCurrentTxt->GetText(), "+15%");
    EXPECT_EQ(p.m_coachPercentImprovementVS->State(), 1);
    EXPECT_FALSE(p.m_coachImproveBtn->GetNode().IsActiveSelf());
}

TEST(ViewStoreUpgradeTest, TheResearchDescriptionAlwaysSaysTwoPercent)
{
    UpgradeWorld w;
    w.Open();
    EXPECT_EQ(
        w.panel->m_researchDescriptionTxt->GetText(), "Increase Treadmill Hall profits by <color=#00CF5E>2%</color>");
    // The next value 0.04 gives "+4%" while the description keeps its fixed 2%. Once the next
    // value turns negative, the improvement falls back to the owned 0.02, hence "+2%" below.
    EXPECT_EQ(w.panel->m_researchPercentImprovementTxt->GetText(), "+4%");
    w.room->deptUIInfo->researchPercentIncreaseProfitNext = -1.0f;
    w.panel->RefreshPermanentResearchUI();
    EXPECT_EQ(
        w.panel->m_researchDescriptionTxt->GetText(), "Increase Treadmill Hall profits by <color=#00CF5E>2%</color>");
    EXPECT_EQ(w.panel->m_researchPercentImprovementTxt->GetText(), "+2%");
}

TEST(ViewStoreUpgradeTest, ImproveButtonsAreNormalFromExactlyThePrice)
{
    UpgradeWorld w;
    // Exactly the coach price. At 14 the coach button must be disabled while research, at 7, stays
    // affordable, so the two buttons are judged separately.
    gPlayer.diamonds = 15;
    w.Open();
    EXPECT_FALSE(w.panel->_coachImproveBtnAnim->isStateDisable());
    gPlayer.diamonds = 14;
    // The diamond count was only written to the fake player, so the refresh is called by hand.
    w.panel->RefreshStateButtonPermanent();
    EXPECT_TRUE(w.panel->_coachImproveBtnAnim->isStateDisable());
    EXPECT_FALSE(w.panel->_researchImproveBtnAnim->isStateDisable());
}

/// The boss notice against a stand-in ring: the boss id and the arrow command.
struct BossWorld : UpgradeWorld
{
    // The boss handler reads the field on each call, so a test changes the current boss simply by
    // assigning it.
    BossWorld()
    {
        gPlayer.unlocked = {"STORE01", "STORE02", "STORE03", "STORE04", "STORE05", "STORE06"};
        ApiSystem::AddCommand(
            UserInfo::CMD_Boss_GetCurrentBossId, CommandHandler([this](ArgList) -> Dynamic { return boss; }), true);
        ApiSystem::AddCommand(
            UserInfo::CMD_CheckFinishTutBoxingRing, CommandHandler([](ArgList) -> Dynamic { return true; }), true);
        ApiSystem::AddCommand(
            MapManager::CMD_MapManager_SetAndShowTutorialArrow,
            CommandHandler([this](ArgList) -> Dynamic {
                ++arrows;
                return true;
            }),
            true);
    }

    // Calls the late update directly without running world frames, so the panel's counter advances
    // by exactly the given number.
    void LateUpdates(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            panel->UpdateLateControl();
        }
    }

    int boss = 2;
    int arrows = 0;
};

TEST(ViewStoreUpgradeTest, TheBossNoticeWaitsSixtyOneLateUpdatesThenStaysQuiet)
{
    BossWorld w;
    // The 61st call makes the first check. It only records boss 2 as the reference, so no arrow
    // appears.
    w.LateUpdates(61);
    EXPECT_EQ(w.panel->_beginCurrentBossId, 2);
    EXPECT_EQ(w.arrows, 0);
    // A new boss is noticed only at the next check: 60 more calls stay quiet and the 61st shows
    // the arrow.
    w.boss = 3;
    w.LateUpdates(60);
    EXPECT_EQ(w.arrows, 0);
    w.LateUpdates(1);
    EXPECT_EQ(w.arrows, 1);
    // After a notice the pause is much longer. With the boss still different from the reference,
    // 18060 calls pass quietly and the next one shows the second arrow.
    w.LateUpdates(18060);
    EXPECT_EQ(w.arrows, 1);
    w.LateUpdates(1);
    EXPECT_EQ(w.arrows, 2);
    // The ring's reset takes the new boss as the reference.
    ApiSystem::Execute<bool>(ViewStoreUpgrade::CMD_ViewStoreUpgrade_BoxingRingLogic_ResetTimeCounter);
    EXPECT_EQ(w.panel->_timeCounterCheckCompareBossIdForNotify, 0);
    // More than three periods of 61 calls, so checks do take place, but boss 3 is now the
    // reference and nothing differs.
    w.LateUpdates(200);
    EXPECT_EQ(w.arrows, 2);
}

TEST(ViewStoreUpgradeTest, TheBossNoticeWaitsForBothTutorials)
{
    BossWorld w;
    gPlayer.tutorialFinished = false;
    w.boss = 4;
    w.LateUpdates(300);
    EXPECT_EQ(w.arrows, 0);
    // The counter keeps running past 61 while the notice is held back: 300 calls leave it at 300.
    EXPECT_EQ(w.panel->_timeCounterCheckCompareBossIdForNotify, 300);
}

// The level is the zero-based one that the level command reports for the first room.
struct TutorialCase
{
    int store01Level;
    bool closeIsTarget;
};

class StoreUpgradeTutorialTest : public ::testing::TestWithParam<TutorialCase>
{};

TEST_P(StoreUpgradeTutorialTest, TheFirstRoomsLevelPicksTheTarget)
{
    const TutorialCase c = GetParam();
    ScreenWorld world;
    // The flag and the level command have to be in place before MakeScreen, because the target is
    // chosen while the panel starts. That is why UpgradeWorld, which creates its panel in the
    // constructor, is not used.
    gPlayer.tutorialFinished = false;
    ApiSystem::AddCommand(
        UserInfo::CMD_GetLevelDept, CommandHandler([c](ArgList) -> Dynamic { return c.store01Level; }), true);
    auto& panel = world.MakeScreen<ViewStoreUpgrade>("ViewStoreUpgrade", "view_store_upgrade");
    engine::ui::Button* target = c.closeIsTarget ? panel.m_exitBtn.Get() : panel.deptBtn.m_upgradeBtn.Get();
    EXPECT_EQ(panel.m_storeUpgradeTutorialBtn.Get(), target);
    ASSERT_NE(panel.canvasBtn.Get(), nullptr);
    EXPECT_EQ(&panel.canvasBtn->GetNode(), &target->GetNode());
    EXPECT_TRUE(panel.canvasBtn->overrideSorting);
    // The target's canvas overrides sorting and must lie above the panel's own canvas, otherwise
    // the highlighted button would be drawn among the rest.
    EXPECT_GT(panel.canvasBtn->sortingOrder, panel.canvasRender->sortingOrder);
    EXPECT_TRUE(panel.tutorialHandControl->IsTutorial());
}

// The two values sit on either side of the switch: at 8 the tutorial still points at the upgrade
// button, at 9 at the close button.
INSTANTIATE_TEST_SUITE_P(
    Levels, StoreUpgradeTutorialTest, ::testing::Values(TutorialCase{8, false}, TutorialCase{9, true}));

} // namespace
} // namespace game::test
