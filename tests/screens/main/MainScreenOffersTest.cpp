/*
 * Drives the main screen's three offers (express, extra bus, double profit) through a real
 * `ViewMain` and checks their slots, looks, counters, flags and events. `OffersWorld` builds the
 * screen, sets short known timings and records what the offers raise or log. A test sets the
 * waiting lines, then moves time by frames, by seconds or by the manual clock, and taps buttons
 * through `onClick`. The analytics handlers live on a global bus, so the world replaces them when
 * it ends. The last test draws the row offscreen and samples its colours.
 */
#include "screens/main/MainScreenOffers.h"

#include "ScreenPicture.h"
#include "ScreenWorld.h"
#include "engine/core/SystemClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "framework/BoolAsset.h"
#include "framework/VEvent.h"
#include "framework/VUtils.h"
#include "framework/VisualState.h"
#include "gamedata/CheckInUIInfo.h"
#include "gamedata/DeptDetails.h"
#include "gamedata/DeptUIInfo.h"
#include "gamedata/InfoStudioAsset.h"
#include "screens/main/ViewMain.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace game::test
{
namespace
{

/// The main screen as the game scene holds it, on a frozen local clock, with the offer events counted
/// and the analytics recorded.
struct OffersWorld
{
    explicit OffersWorld(bool tutorialFinished = true)
    {
        // The member `world` is already constructed when this body runs, so this value is written
        // after anything the `ScreenWorld` constructor sets, and before the screen is built.
        gPlayer.tutorialFinished = tutorialFinished;
        world.engine.GetSystemClock().SetManual(engine::DateTime::FromDate(2026, 6, 1, 12, 0), 3600);
        for (const char* id : kAnalytics)
        {
            ApiSystem::AddCommand(
                id,
                CommandHandler([this](ArgList args) -> Dynamic {
                    // Both commands append to the same list, so an event sent through both is
                    // found twice.
                    analytics.push_back(args.Get<std::string>(0));
                    return true;
                }),
                true);
        }
        main = &world.MakeScreen<ViewMain>("ViewMain", "view_main", false);
        // The events are assigned before `RegisterApi` and `StartComponent`, so both calls already
        // find them in place.
        main->eventShowDoubleProfit = Event("event_show_double_profit");
        main->eventExpressLineCoolDownShow = Event("event_express_line_cool_down_show");
        main->eventExpressLaneCoolDownShow = Event("event_express_lane_cool_down_show");
        main->evtSpawnBusCar = Event("evt_spawn_bus_car");
        main->eventCloseExtraBusView = Event("event_close_extra_bus_view");
        main->RegisterApi();
        main->StartComponent();
        // Nothing waits in any line.
        SetLines({0}, {0});
        // Test timings: the bus waits 5 seconds hidden and stays 5 seconds shown, and 1.5 minutes
        // of express give a 90 second countdown. They are set after `StartComponent`, and the
        // numbers in the tests below depend on them.
        offers().timeShow = 5.0f;
        offers().timeHide = 5.0f;
        offers().expressLineMaxCustomerWait = 4;
        offers().expressLaneMaxCustomerWait = 3;
        offers().expressAllMinuteAffect = 1.5f;
    }

    ~OffersWorld()
    {
        // The bus outlives this world: its stand-ins must not write into it once it is gone (a later test's
        // world may stand where it stood).
        for (const char* id : kAnalytics)
        {
            // The replacement captures nothing and answers true, so a later call still succeeds
            // without touching this object.
            ApiSystem::AddCommand(id, CommandHandler([](ArgList) -> Dynamic { return true; }), true);
        }
    }

    // The constructor and destructor both loop over this list, so an id added here is also
    // released at the end.
    static constexpr const char* kAnalytics[] = {
        "CMD_Analytic_LogEventFirebaseAndUnity", "CMD_Analytic_LogEventAppsflyer"};

    VEvent* Event(const std::string& id)
    {
        // The listener copies `id`, since the argument may be a temporary that is gone by the time
        // the event is raised. Counts in `raised` are kyed by that id, and an event not yet raised
        // reads as 0.
        VEvent* event = world.library.Get<VEvent>(id);
        event->AddListener(Action([this, id] { ++raised[id]; }));
        return event;
    }

    MainScreenOffers& offers() { return main->offers; }

    /// The customers waiting at each check-in counter and in each room's line.
    void SetLines(const std::vector<int>& counters, const std::vector<int>& rooms)
    {
        // Both lists are cleared and refilled, so a call replaces the earlier lines instead of
        // adding to them. An empty vector leaves no counters or no rooms at all.
        auto& list = *GlobalVA::listCheckInUIInfoAsset()->GetList();
        list.clear();
        for (int waiting : counters)
        {
            CheckInUIInfo info;
            info.totalCustomerCheckIn = waiting;
            list.push_back(info);
        }
        auto& studio = GlobalVA::infoStudioAsset()->Value;
        studio.clear();
        for (int waiting : rooms)
        {
            // The dept is made first because its `DeptUIInfo` is constructed from it.
            auto dept = std::make_shared<DeptDetails>();
            dept->deptUIInfo = std::make_shared<DeptUIInfo>(dept);
            dept->deptUIInfo->currentCustomerWait = waiting;
            studio.push_back(dept);
        }
    }

    // Runs a frame and then calls the screen's late update by hand, which `world.Frame()` alone is
    // not relied on to do here.
    void Late(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            world.Frame();
            main->UpdateLateControl();
        }
    }

    void MoveClock(double seconds)
    {
        // The clock moves before the frame, so that the frame already works with the new time.
        // Negative seconds set the clock back.
        world.engine.GetSystemClock().Advance(seconds);
        world.Frame();
    }

    std::string Counter() { return offers().m_expressAllTimeCounter->GetText(); }

    // Joins the two express flags: true needs both on, and a single one turned off already makes
    // it false.
    bool Flags() const
    {
        return GlobalVA::isActiveExpressLineAsset()->Value() && GlobalVA::isActiveExpressLaneAsset()->Value();
    }

    ScreenWorld world;
    // Points at the screen made through `world`, so it may be used only while `world` lives.
    ViewMain* main = nullptr;
    std::map<std::string, int> raised;
    std::vector<std::string> analytics;
};

struct LineCase
{
    // Becomes the suffix of the generated test name, so it must be unique in the suite and hold
    // only letters, digits or underscores.
    const char* name;
    std::vector<int> counters;
    std::vector<int> rooms;
    bool shows;
};

class ExpressConditionTest : public ::testing::TestWithParam<LineCase>
{};

// The condition is asked directly first, then through three frames of the running screen. The show
// event must be logged exactly once in those frames, so it belongs to the button's appearance and
// not to each frame it stays up.
TEST_P(ExpressConditionTest, ACheckInLineCountsFromTheThresholdARoomLineAboveIt)
{
    const LineCase& c = GetParam();
    OffersWorld o;
    o.SetLines(c.counters, c.rooms);
    EXPECT_EQ(o.offers().CheckConditionShowExpressAllBtn(), c.shows);
    o.world.Frames(3);
    EXPECT_EQ(o.offers().expressAllSlot.shown, c.shows);
    EXPECT_EQ(
        std::count(o.analytics.begin(), o.analytics.end(), std::string("reward_express_all_show")), c.shows ? 1 : 0);
}

// The world's limits are 4 for a check-in line and 3 for a room line. A counter with 4 waiting
// shows the button and one with 3 does not, while a room with 3 stays quiet and needs 4.
INSTANTIATE_TEST_SUITE_P(
    Offers,
    ExpressConditionTest,
    ::testing::Values(
        LineCase{"Quiet", {3, 0}, {3, 3}, false},
        LineCase{"CheckInAtThreshold", {0, 4}, {0}, true},
        LineCase{"RoomAtThreshold", {0}, {0, 3}, false},
        LineCase{"RoomAboveThreshold", {0}, {0, 4}, true}),
    [](const ::testing::TestParamInfo<LineCase>& info) { return std::string(info.param.name); });

// Follows one countdown from offer to end, with a second tap in the middle. The grant is 90
// seconds, and a tap during the countdown starts it again in full instead of adding to what is
// left.
TEST(MainScreenOffersTest, TheExpressButtonCountsDownThenHidesAndClearsBothFlags)
{
    OffersWorld o;
    o.SetLines({4}, {});
    o.world.Frames(3);
    ASSERT_TRUE(o.offers().expressAllSlot.shown);
    EXPECT_FALSE(o.offers().expressAllSlot.layout->ignoreLayout);
    EXPECT_TRUE(o.offers().expressAllSlot.group->blocksRaycasts);
    EXPECT_EQ(o.offers().m_expressAllVs->State(), MainScreenOffers::kLookOffer);

    o.offers().m_expressAllBtn->onClick.Invoke();
    EXPECT_EQ(o.raised["event_express_lane_cool_down_show"], 1);
    EXPECT_EQ(o.raised["event_express_line_cool_down_show"], 1);
    EXPECT_TRUE(o.Flags());
    // The text drops fractions of a second, so as soon as a little of the 90 seconds is used it
    // reads 01 : 29. Both readings are right just after a start.
    EXPECT_TRUE(o.Counter() == "01 : 30" || o.Counter() == "01 : 29") << o.Counter();
    EXPECT_EQ(o.offers().m_expressAllVs->State(), MainScreenOffers::kLookCountdown);

    // 90 - 60.5 leaves 29.5 seconds, shown as 00 : 29.
    o.MoveClock(60.5);
    EXPECT_EQ(o.Counter(), "00 : 29");
    o.offers().m_expressAllBtn->onClick.Invoke();
    o.world.Frame();
    EXPECT_TRUE(o.Counter() == "01 : 30" || o.Counter() == "01 : 29") << "a tap restarts the countdown";
    EXPECT_EQ(std::count(o.analytics.begin(), o.analytics.end(), std::string("reward_express_all_click")), 4)
        << "attribution and analytics, twice";

    // Half a second or less is left of the restarted 90. Less than a full second counts as
    // finished, so the text goes to 0:0 and the button and flags go with it.
    o.MoveClock(89.5);
    EXPECT_EQ(o.Counter(), "0:0");
    EXPECT_FALSE(o.offers().expressAllSlot.shown);
    EXPECT_FALSE(o.Flags());
    EXPECT_FALSE(o.offers().m_isActiveExpressAllContent);
}

TEST(MainScreenOffersTest, AClockSetBackNeverLengthensTheExpressTimer)
{
    OffersWorld o;
    o.world.Frames(3);
    VUtils::SafeTrigger(o.main->eventExpressLineCoolDownShow.Get());
    // An hour back would make the end lie 3690 seconds ahead if the time left were simply end
    // minus now. The time left must stay within the 90 seconds granted, and a further 91 seconds
    // must end it.
    o.MoveClock(-3600.0);
    EXPECT_LE(o.offers().ExpressSecondsLeft(), 90.0);
    EXPECT_TRUE(o.Counter() == "01 : 30" || o.Counter() == "01 : 29") << o.Counter();
    o.MoveClock(91.0);
    EXPECT_FALSE(o.Flags()) << "the granted minute and a half, not an hour more";
}

TEST(MainScreenOffersTest, TheExpressLinePopupsEventRunsTheTimerUnseen)
{
    OffersWorld o;
    // Raises just the line event, with no tap and nobody waiting. Both flags still come on and the
    // timer runs to its end, though the button stays hidden because no line asks for it.
    VUtils::SafeTrigger(o.main->eventExpressLineCoolDownShow.Get());
    o.world.Frames(2);
    EXPECT_TRUE(o.Flags());
    EXPECT_FALSE(o.offers().expressAllSlot.shown);
    o.MoveClock(95.0);
    EXPECT_FALSE(o.Flags());
}

TEST(MainScreenOffersTest, ATimerBelowASecondTurnsTheFlagsOffInTheSameCall)
{
    OffersWorld o;
    // Zero minutes gives a timer that is over as it starts. No frame runs between the trigger and
    // the checks, so the clearing has to happen inside the event call itself.
    o.offers().expressAllMinuteAffect = 0.0f;
    VUtils::SafeTrigger(o.main->eventExpressLineCoolDownShow.Get());
    EXPECT_EQ(o.Counter(), "0:0");
    EXPECT_FALSE(o.Flags());
    EXPECT_FALSE(o.offers().expressAllSlot.shown);
}

TEST(MainScreenOffersTest, TheBusButtonComesAndGoesAndATapSendsOneBusAndRestartsTheCycle)
{
    OffersWorld o;
    // The waits add up across the 5 second phases: hidden at 4.9, shown at 5.2, hidden again at
    // 10.2 and shown again at 15.2, where the tap comes.
    o.world.Seconds(4.9);
    EXPECT_FALSE(o.offers().extraBusSlot.shown);
    o.world.Seconds(0.3);
    ASSERT_TRUE(o.offers().extraBusSlot.shown);
    EXPECT_EQ(o.offers().m_extraBusVs->State(), MainScreenOffers::kLookOffer);
    o.world.Seconds(5.0);
    EXPECT_FALSE(o.offers().extraBusSlot.shown) << "gone after its show-time";
    o.world.Seconds(5.0);
    ASSERT_TRUE(o.offers().extraBusSlot.shown);

    o.offers().m_extraBusBtn->onClick.Invoke();
    EXPECT_EQ(o.raised["evt_spawn_bus_car"], 1);
    EXPECT_EQ(o.raised["event_close_extra_bus_view"], 1);
    // Checked without a frame after the tap: the slot must at once be hidden, out of the row's
    // layout and closed to further taps, so a second tap cannot send another bus.
    EXPECT_FALSE(o.offers().extraBusSlot.shown);
    EXPECT_TRUE(o.offers().extraBusSlot.layout->ignoreLayout);
    EXPECT_FALSE(o.offers().extraBusSlot.group->blocksRaycasts);
    // The wait is counted from the tap: 4.8 seconds is still too early, and 5.2 is past the full
    // 5.
    o.world.Seconds(4.8);
    EXPECT_FALSE(o.offers().extraBusSlot.shown) << "back only a full wait later";
    o.world.Seconds(0.4);
    EXPECT_TRUE(o.offers().extraBusSlot.shown);
    EXPECT_EQ(o.offers().busesSent, 1);
}

TEST(MainScreenOffersTest, BeforeTheTutorialEndsOnlyTheUnlimitedBadgeShows)
{
    OffersWorld o(false);
    // Nine waiting is above both limits, and the 12 seconds below are longer than the bus's wait,
    // so only the unfinished tutorial can be keeping these two offers away.
    o.SetLines({9}, {9});
    o.Late(2);
    o.world.Seconds(12.0);
    EXPECT_FALSE(o.offers().expressAllSlot.shown);
    EXPECT_FALSE(o.offers().extraBusSlot.shown);
    EXPECT_TRUE(o.offers().doubleProfitSlot.shown);
    EXPECT_EQ(o.offers()._stateBtn, MainScreenOffers::DoubleProfitBtnState::Unlimited);
    EXPECT_EQ(o.offers().m_countdownDoubleProfitTxt->GetText(), "Unlimited");
    EXPECT_EQ(o.offers().m_doubleProfitVs->State(), MainScreenOffers::kLookUnlimited);
    const double money = gPlayer.money;
    o.offers().m_doubleProfitBtn->onClick.Invoke();
    EXPECT_EQ(gPlayer.money, money) << "a tap does nothing";
}

TEST(MainScreenOffersTest, TheWorldsAnalyticsStandInsGoWithIt)
{
    {
        // The inner scope destroys the world before the command below runs, so the true comes from
        // the handler its destructor installed.
        OffersWorld o;
    }
    // Once the world is gone, an analytics event reaches nothing of it.
    EXPECT_TRUE(ApiSystem::Execute<bool>("CMD_Analytic_LogEventFirebaseAndUnity", std::string("after")));
}

TEST(MainScreenOffersTest, TheLookCommandsSetTheButtonsLooks)
{
    OffersWorld o;
    // The looks are checked straight after the commands, with no frame between, so the commands
    // themselves must set them.
    for (const char* id :
         {ViewMain::CMD_ViewMain_ExpressAll_RefreshStatusIcon,
          ViewMain::CMD_ViewMain_ExtraBus_RefreshStatusIcon,
          ViewMain::CMD_ViewMain_DoubleProfit_RefreshStatusIcon})
    {
        EXPECT_TRUE(ApiSystem::Execute<bool>(id));
    }
    EXPECT_EQ(o.offers().m_expressAllVs->State(), MainScreenOffers::kLookOffer);
    EXPECT_EQ(o.offers().m_extraBusVs->State(), MainScreenOffers::kLookOffer);
    EXPECT_EQ(o.offers().m_doubleProfitVs->State(), MainScreenOffers::kLookUnlimited);
}

} // namespace
} // namespace game::test

namespace game::test
{
namespace
{

// The three offers side by side in the bottom left corner, drawn offscreen: the gold "x2" badge, the green
// express button and the blue bus button.
TEST(MainScreenOffersPictureTest, TheThreeOfferButtonsAreDrawnInTheirRow)
{
    OffersWorld o;
    o.SetLines({4}, {});
    o.Late(2);
    // Passes the 5 second wait by 0.6, which leaves the bus button over four seconds of its
    // show-time for the frames and the drawing that follow.
    o.world.Seconds(5.6);
    ASSERT_TRUE(o.offers().expressAllSlot.shown);
    ASSERT_TRUE(o.offers().extraBusSlot.shown);
    o.Late(2);
    std::string error;
    // A null picture means the drawing failed, and `error` then goes into the assertion's message.
    std::unique_ptr<engine::Texture> picture = DrawScreens(o.world.engine, error, "OFFERS_PICTURE");
    ASSERT_TRUE(picture) << error;

    struct Area
    {
        const char* what;
        int x;
        uint32_t colour;
    };

    // The row (150 from the left, 16 above the bottom) holds three 120-wide slots 16 apart.
    for (const Area& area :
         {Area{"double profit", 150, 0xF2B705}, Area{"express", 286, 0x4CD964}, Area{"extra bus", 422, 0x5BC0DE}})
    {
        // The slot's left edge, clear of its mark and caption.
        const int near = CountNear(*picture, area.x + 1, 594, 5, 80, area.colour);
        // More than 320 of the 400 sampled pixels must be near the slot's colour, which leaves
        // room for edges and blending.
        EXPECT_GT(near, 5 * 80 * 8 / 10) << area.what;
    }
}

} // namespace
} // namespace game::test
