/*
 * Tests the main screen in two parts that share the player globals and a simulated clock advanced
 * by frames or seconds. MainWorld covers commands, the mission notice, the next-studio button, the
 * event buttons and the top bar; SuggestWorld covers the timed upgrade suggestion over a single
 * prepared room. Both set their globals and the screen's shared assets before StartComponent, then
 * the cases change money or a notice value and let time pass. Results are read from the screen's
 * own fields and from the events and commands the world records.
 */
#include "screens/main/ViewMain.h"

#include "ScreenWorld.h"
#include "engine/anim/Animator.h"
#include "engine/anim/LegacyAnimation.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "framework/ApiSystem.h"
#include "framework/IntAsset.h"
#include "framework/VEvent.h"
#include "gamedata/DeptDetails.h"
#include "gamedata/DeptUIInfo.h"
#include "gamedata/InfoStudioAsset.h"
#include "presentation/WrapperAnimation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <tuple>

namespace game::test
{
namespace
{

// Starts the main screen with a notice asset that the test keeps a pointer to, so a case can write
// a value and see whether the screen consumed it. The money event is not assigned here, so money
// changes in these cases must be picked up by running frames.
struct MainWorld
{
    explicit MainWorld(bool tutorialFinished = true)
    {
        gPlayer.tutorialFinished = tutorialFinished;
        notice = world.library.Get<IntAsset>("state_icon_mission_notify");
        main = &world.MakeScreen<ViewMain>("ViewMain", "view_main", false);
        main->stateIconMissionNotify = notice;
        // RegisterApi is called by hand so that the cases can reach the screen through ApiSystem
        // by command id.
        main->RegisterApi();
        main->StartComponent();
    }

    void RingTap()
    {
        ApiSystem::Execute(ViewMain::CMD_ViewMain_BoxingRing_OnClickModelBoxingRing, ApiSystem::NO_PARAMS());
    }

    ScreenWorld world;
    IntAsset* notice = nullptr;
    ViewMain* main = nullptr;
};

// One ring tap: the open rooms and the try counter before it, then whether the duel opens and what
// the counter holds afterwards.
struct RingCase
{
    std::set<std::string> unlocked;
    int tryBefore;
    bool duel;
    int tryAfter;
};

class RingTapTest : public ::testing::TestWithParam<RingCase>
{};

TEST_P(RingTapTest, OpensTheStayTuneNoticeOrTheDuel)
{
    const RingCase& c = GetParam();
    MainWorld m;
    gPlayer.unlocked = c.unlocked;
    gPlayer.bossTry = c.tryBefore;
    // Empties the record after the screen has started, so that commands run during the start
    // cannot satisfy the checks below.
    gPlayer.executed.clear();
    // The command answers true on both paths, so the answer does not tell a caller whether the
    // duel opened. The recorded commands do: exactly one of the duel and the stay-tune notice is
    // expected.
    EXPECT_EQ(ApiSystem::Execute<bool>(ViewMain::CMD_ViewMain_BoxingRing_OnClickModelBoxingRing), true);
    EXPECT_TRUE(m.world.Executed("CMD_TutorialControl_HideTutorialArrow"));
    EXPECT_EQ(m.world.Executed("CMD_BoxingRingManager_ShowDualInfo"), c.duel);
    EXPECT_EQ(m.world.Executed("CMD_BoxingRingManager_ShowStayTune"), !c.duel);
    EXPECT_EQ(gPlayer.ringTutorialDone, c.duel);
    EXPECT_EQ(gPlayer.bossTry, c.tryAfter);
}

// With a single open room the notice appears and the counter keeps its -1. With a second room the
// duel opens and -1 becomes 1, while counters already at 0 or 3 are left as they are. The last
// case shows that the second room need not be STORE02.
INSTANTIATE_TEST_SUITE_P(
    Screens,
    RingTapTest,
    ::testing::Values(
        RingCase{{"STORE01"}, -1, false, -1},
        RingCase{{"STORE01", "STORE02"}, -1, true, 1},
        RingCase{{"STORE01", "STORE02"}, 0, true, 0},
        RingCase{{"STORE01", "STORE03", "STORE06"}, 3, true, 3}));

// Three commands are run here; the fourth, the ring tap, has its answer checked in RingTapTest.
TEST(ViewMainTest, RegistersItsFourCommandsEachAnsweringTrue)
{
    MainWorld m;
    for (const char* id :
         {ViewMain::CMD_ViewMain_ExpressAll_RefreshStatusIcon,
          ViewMain::CMD_ViewMain_ExtraBus_RefreshStatusIcon,
          ViewMain::CMD_ViewMain_DoubleProfit_RefreshStatusIcon})
    {
        EXPECT_TRUE(ApiSystem::Execute<bool>(id)) << id;
    }
}

// One row of the notice table: the value written, the clip index it selects, whether that clip is
// still playing a second later, and whether the mission button ends up hidden.
struct NoticeCase
{
    int value;
    int clip;
    bool loop;
    bool buttonHidden;
};

class MissionNoticeTest : public ::testing::TestWithParam<NoticeCase>
{};

TEST_P(MissionNoticeTest, PlaysTheNoticeClipAndConsumesTheValue)
{
    const NoticeCase& c = GetParam();
    MainWorld m;
    // The start-up frames pass first, so the single frame after the write is the one that handles
    // the value.
    m.world.Frames(2);
    m.notice->SetValue(c.value);
    m.world.Frame();
    WrapperAnimation* icon = m.main->m_iconMissionNotifyWAnim.Get();
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->currentIndex, c.clip);
    EXPECT_EQ(m.notice->Value(), ViewMain::kNoticeConsumed);
    engine::LegacyAnimation* clips = icon->targetAnimation.Get();
    ASSERT_NE(clips, nullptr);
    // A second is long enough for the clips that do not loop to end, so IsPlaying then separates
    // looping from playing once.
    m.world.Seconds(1.0);
    EXPECT_EQ(clips->IsPlaying(icon->arrState[static_cast<size_t>(c.clip)]), c.loop) << "only clip 0 loops";
    const bool hidden = m.main->m_missionBtnAnimator->GetCurrentAnimatorStateInfo(0).IsName("Hide");
    EXPECT_EQ(hidden, c.buttonHidden);
}

// Two values share clip 2: the empty notice and the one that hides the button. The clip index
// alone cannot tell them apart, which is why the animator's state is checked as well.
INSTANTIATE_TEST_SUITE_P(
    Screens,
    MissionNoticeTest,
    ::testing::Values(
        NoticeCase{ViewMain::kNoticeNone, 2, false, false},
        NoticeCase{ViewMain::kNoticeWaitingClaim, 1, false, false},
        NoticeCase{ViewMain::kNoticeNewlyDone, 0, true, false},
        NoticeCase{ViewMain::kNoticeHideButton, 2, false, true}));

// The notice is read once per frame, so the first of two writes is lost without a trace. A handled
// value is replaced by -1; an unknown one such as 7 stays in the asset.
TEST(ViewMainTest, TwoNoticeWritesInOneFrameShowOnlyTheLastAndOtherValuesStay)
{
    MainWorld m;
    m.world.Frames(2);
    m.notice->SetValue(ViewMain::kNoticeNewlyDone);
    m.notice->SetValue(ViewMain::kNoticeWaitingClaim);
    m.world.Frame();
    EXPECT_EQ(m.main->m_iconMissionNotifyWAnim->currentIndex, 1);
    EXPECT_EQ(m.notice->Value(), -1);
    m.notice->SetValue(7);
    m.world.Frame();
    EXPECT_EQ(m.notice->Value(), 7) << "a value outside the table is left alone";
}

// During the tutorial the written value is neither shown nor consumed, even after three frames,
// and the next-studio button keeps its full alpha whatever the money.
TEST(ViewMainTest, WhileTheTutorialRunsTheNoticeAndTheNextStudioButtonStayAsTheyStarted)
{
    MainWorld m(false);
    m.world.Frames(2);
    m.notice->SetValue(ViewMain::kNoticeNewlyDone);
    m.world.Frames(3);
    EXPECT_EQ(m.notice->Value(), ViewMain::kNoticeNewlyDone);
    EXPECT_EQ(m.main->m_iconMissionNotifyWAnim->currentIndex, 2) << "the start-up clip";
    EXPECT_FLOAT_EQ(m.main->m_nextStudioBtn->GetNode().GetComponent<engine::ui::Image>()->color.a, 1.0f);
}

TEST(ViewMainTest, TheNextStudioButtonIsBrightAndFlashesExactlyFromItsPrice)
{
    MainWorld m;
    InfoStudioAsset* studio = GlobalVA::infoStudioAsset();
    // The studio names are reloaded before the next studio is looked up; the lookup result is then
    // asserted, since the price comes from it.
    studio->ReloadNameStudio();
    studio->CheckNextStudioInformation();
    const StudioInformation* next = studio->m_nextStudioInformation();
    ASSERT_NE(next, nullptr);
    const double price = next->money.numberValue();
    // The closest amount below the price: at this size one unit less is the price itself.
    const double below = std::nextafter(price, 0.0);
    engine::ui::Image* image = m.main->m_nextStudioBtn->GetNode().GetComponent<engine::ui::Image>();
    // The amounts go below, at, and below the price again, so the flash must switch off as well as
    // on. The comparison is inclusive: the exact price is enough, and the nearest smaller double
    // is not.
    for (const auto& [money, alpha, flash] :
         {std::tuple{below, 0.5f, false}, std::tuple{price, 1.0f, true}, std::tuple{below, 0.5f, false}})
    {
        gPlayer.money = money;
        m.world.Frames(2);
        EXPECT_FLOAT_EQ(image->color.a, alpha) << money << " of " << price;
        EXPECT_EQ(m.main->m_nextStudioBtnFlash->IsEnabled(), flash) << money;
        EXPECT_EQ(m.main->m_nextStudioBtnFlashCanvas->IsEnabled(), flash) << money;
        EXPECT_EQ(m.main->m_isShowFlashNextStudio, flash) << money;
    }
}

TEST(ViewMainTest, WithoutANextStudioTheButtonIsHiddenForGood)
{
    MainWorld m;
    // Playing the second studio leaves no next one, which the assertion confirms before the button
    // is examined.
    gPlayer.playingStudio2 = true;
    InfoStudioAsset* studio = GlobalVA::infoStudioAsset();
    studio->ReloadNameStudio();
    studio->CheckNextStudioInformation();
    ASSERT_EQ(studio->m_nextStudioInformation(), nullptr);
    m.world.Frames(2);
    EXPECT_FALSE(m.main->m_nextStudioBtn->GetNode().IsActiveSelf());
}

TEST(ViewMainTest, TheButtonsSendTheirEventsAndTheTopBarShowsTheIncomePerMinute)
{
    MainWorld m;

    // Pairs a button with the one event its click must send. The shop and diamond buttons share an
    // event.
    struct Tap
    {
        engine::ui::Button* button;
        const char* event;
    };

    for (const Tap& tap :
         {Tap{m.main->m_settingsBtn.Get(), "GE_Settings"},
          Tap{m.main->m_statisticsBtn.Get(), "GE_Management"},
          Tap{m.main->m_shopBtn.Get(), "GE_Shop"},
          Tap{m.main->m_diamondBtn.Get(), "GE_Shop"},
          Tap{m.main->m_missionBtn.Get(), "GE_Mission"},
          Tap{m.main->m_nextStudioBtn.Get(), "GE_UnlockCity"}})
    {
        ASSERT_NE(tap.button, nullptr) << tap.event;
        // Clearing before each click lets the comparison demand exactly one event, so an extra one
        // fails too.
        m.world.events.clear();
        tap.button->onClick.Invoke();
        EXPECT_EQ(m.world.events, std::vector<std::string>{tap.event});
    }
    // The late update is called directly, so no frame is needed. The 500 and 30 below are not set
    // in this case: they are the amounts the world starts with, and changing those breaks it.
    m.world.figures.actualIncomePerMin = 1500.0;
    m.main->UpdateLateControl();
    EXPECT_EQ(m.main->m_moneyPerMinTxt->GetText(), "+1,500/min");
    EXPECT_EQ(m.main->m_moneyTxt->GetText(), "500");
    EXPECT_EQ(m.main->m_diamondTxt->GetText(), "30");
}

TEST(ViewMainTest, GeMainReplaysShow)
{
    MainWorld m;
    // The screen is first brought to Hide, so that finding Show afterwards proves the event
    // replayed it.
    m.main->HideViewAnimation();
    m.world.Frame();
    EXPECT_EQ(m.main->CurrentViewState(), "Hide");
    m.world.navigation().SendGameEvent("GE_Main");
    m.world.Frame();
    EXPECT_EQ(m.main->CurrentViewState(), "Show");
}

} // namespace
} // namespace game::test

namespace game::test
{
namespace
{

/// The main screen over one open room whose cheapest row costs 5, with the room's level as a stand-in.
struct SuggestWorld
{
    // The department upgrade costs 5 and the other two 50, so 5 is the cheapest. The level command
    // answers 1 for any request, which is below the maximums 20, 4 and 10, so no upgrade is ruled
    // out as finished. The money starts at exactly 5.
    SuggestWorld()
    {
        auto room = std::make_shared<DeptDetails>();
        room->id = "STORE01";
        room->maxLevelProfit = 20;
        room->maxLevelSlot = 4;
        room->maxLevelProductivity = 10;
        room->deptUIInfo = std::make_shared<DeptUIInfo>(room);
        Money price;
        price.SetValue(5);
        room->deptUIInfo->lvlDept = 1;
        room->deptUIInfo->deptUpgradePrice = price;
        price.SetValue(50);
        room->deptUIInfo->slotUpgradePrice = price;
        room->deptUIInfo->productivityUpgradePrice = price;
        GlobalVA::infoStudioAsset()->Value = {room};
        ApiSystem::AddCommand(UserInfo::CMD_GetLevelDept, CommandHandler([](ArgList) -> Dynamic { return 1; }), true);
        gPlayer.money = 5;
        main = &world.MakeScreen<ViewMain>("ViewMain", "view_main", false);
        main->userMoneyOnChange = GlobalVA::userMoneyOnChange();
        main->StartComponent();
    }

    // Sets an absolute amount, up or down, and raises the change event; the screen works out for
    // itself whether money was spent.
    void Spend(double money)
    {
        gPlayer.money = money;
        GlobalVA::userMoneyOnChange()->Trigger();
    }

    ScreenWorld world;
    ViewMain* main = nullptr;
};

TEST(ViewMainSuggestionTest, TheButtonShowsAfterTheWaitWhenTheMoneyCoversTheCheapestUpgrade)
{
    SuggestWorld w;
    EXPECT_EQ(w.main->timeShowSuggestBtn, 8.0f);
    // The checks bracket the eight-second wait: nothing at 7.9, shown at 8.1. Money equal to the
    // cost is enough.
    w.world.Seconds(7.9);
    EXPECT_FALSE(w.main->showingSuggestBtn);
    w.world.Seconds(0.2);
    EXPECT_TRUE(w.main->showingSuggestBtn);
    EXPECT_EQ(w.main->_currentSuggestDept, SuggestInfo::DeptSuggest::Dept);
    EXPECT_EQ(w.main->_deptId, "STORE01");
    EXPECT_EQ(w.main->_lastSuggestCost, 5.0);
    EXPECT_FALSE(w.main->m_suggestionLayoutElement->ignoreLayout);
}

TEST(ViewMainSuggestionTest, OneUnitShortRetriesEverySecond)
{
    SuggestWorld w;
    // The attempt at eight seconds fails with 4 against a cost of 5. One more second brings the
    // button, so a failed attempt retries after a second and does not restart the full wait.
    gPlayer.money = 4;
    w.world.Seconds(8.1);
    EXPECT_FALSE(w.main->showingSuggestBtn);
    gPlayer.money = 5;
    w.world.Seconds(1.0);
    EXPECT_TRUE(w.main->showingSuggestBtn);
}

TEST(ViewMainSuggestionTest, SpendingHidesTheButtonAndEarningDoesNot)
{
    SuggestWorld w;
    w.world.Seconds(8.1);
    ASSERT_TRUE(w.main->showingSuggestBtn);
    // Going from 5 to 100 is an earning and keeps the button. Going from 100 to 60 hides it
    // although 60 still covers the cost of 5, so the fall itself is what counts. The full wait
    // then starts over.
    w.Spend(100);
    EXPECT_TRUE(w.main->showingSuggestBtn);
    w.Spend(60);
    EXPECT_FALSE(w.main->showingSuggestBtn);
    EXPECT_TRUE(w.main->m_suggestionLayoutElement->ignoreLayout);
    w.world.Seconds(8.1);
    EXPECT_TRUE(w.main->showingSuggestBtn);
}

TEST(ViewMainSuggestionTest, ATapLeavesTheNoteForThePanel)
{
    SuggestWorld w;
    gPlayer.money = 100;
    // The suggestion is written straight into the fields to skip the wait and to pick a facility
    // the prepared room would not yield.
    w.main->_currentSuggestDept = SuggestInfo::DeptSuggest::ParkingLot;
    w.main->showingSuggestBtn = true;
    w.main->m_suggestBtn->onClick.Invoke();
    EXPECT_FALSE(w.main->showingSuggestBtn);
    EXPECT_EQ(GlobalVA::suggestInfo().dept, SuggestInfo::DeptSuggest::ParkingLot);
    EXPECT_EQ(w.world.Count("GE_ParkingUpgrade"), 1);
    // A second tap while hidden does nothing.
    w.main->OnClickSuggestBtn();
    EXPECT_EQ(w.world.Count("GE_ParkingUpgrade"), 1);
}

TEST(ViewMainSuggestionTest, NoButtonWhileTheTutorialRuns)
{
    SuggestWorld w;
    // The flag is cleared after the start, so the screen must look at it while running. Twelve
    // seconds cover the wait and several retries.
    gPlayer.tutorialFinished = false;
    w.world.Seconds(12);
    EXPECT_FALSE(w.main->showingSuggestBtn);
}

} // namespace
} // namespace game::test
