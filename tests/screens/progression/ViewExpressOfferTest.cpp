/*
 * Opens, accepts and dismisses the three express popups and checks what each one grants.
 * ExpressWorld builds them from one shared layout and records every raise of their four events in
 * a common list, so a grant is checked as an exact sequence. A parameterised test takes each popup
 * through the same double opening and double click; the remaining tests cover the offer text, the
 * state of the accept button and closing without accepting.
 */
#include "screens/progression/ViewExpressOffer.h"

#include "OfferWorld.h"
#include "engine/ui/Text.h"
#include "framework/VEvent.h"
#include "gamedata/DsMiscKey.h"
#include "screens/progression/ViewExpressLane.h"
#include "screens/progression/ViewExpressLine.h"
#include "screens/progression/ViewExtraBus.h"

#include <gtest/gtest.h>

#include <map>

namespace game::test
{
namespace
{

/// The three popups as the game scene holds them, with their events counted.
struct ExpressWorld
{
    ExpressWorld()
    {
        // Set before the popups are built; the "2.5 MINUTES" in the expected lines comes from
        // here.
        world.SetMisc(DsMiscKey::ExpressAllMinuteAffect, "2.5");
        EXPECT_TRUE(world.navigation().LoadGraph("navigation"));
        for (const char* id :
             {"event_express_lane_cool_down_show",
              "event_express_line_cool_down_show",
              "evt_spawn_bus_car",
              "event_close_extra_bus_view"})
        {
            const std::string name = id;
            VEvent* event = world.library.Get<VEvent>(name);
            // The listener keeps a pointer to this world, so the world must not be copied or moved
            // after construction.
            event->AddListener(Action([this, name] {
                ++raised[name];
                order.push_back(name);
            }));
            // Has to be filled before Make runs, since a name missing from the map would be handed
            // to the popup as a null event.
            events[name] = event;
        }
        lane = &Make<ViewExpressLane>("ViewExpressLane", "ExpressLane");
        line = &Make<ViewExpressLine>("ViewExpressLine", "ExpressLine");
        bus = &Make<ViewExtraBus>("ViewExtraBus", "ExtraBus");
    }

    // Wires all four events into every popup, including those its own offer does not raise, so a
    // grant from the wrong popup also shows up in order. The component is started only after the
    // events are set.
    template <class T>
    T& Make(const std::string& name, const std::string& view)
    {
        T& popup = world.MakePopup<T>(name, "view_express_offer", view, false);
        popup.eventExpressLaneCoolDownShow = events["event_express_lane_cool_down_show"];
        popup.eventExpressLineCoolDownShow = events["event_express_line_cool_down_show"];
        popup.evtSpawnBusCar = events["evt_spawn_bus_car"];
        popup.eventCloseExtraBusView = events["event_close_extra_bus_view"];
        popup.StartComponent();
        return popup;
    }

    OfferWorld world;
    std::map<std::string, VEvent*> events;
    std::map<std::string, int> raised;
    // Event names in the order they were raised, across all three popups.
    std::vector<std::string> order;
    ViewExpressOffer* lane = nullptr;
    ViewExpressOffer* line = nullptr;
    ViewExpressOffer* bus = nullptr;
};

// What one popup is expected to do. The opening event also decides which popup of the world the
// test looks at.
struct VariantCase
{
    const char* name;
    const char* openEvent;
    const char* openAnalytics;
    std::string line;
    // The complete list of events in order; a missing, repeated or additional one fails the
    // comparison.
    std::vector<std::string> grant;
};

class ExpressVariantTest : public ::testing::TestWithParam<VariantCase>
{};

TEST_P(ExpressVariantTest, EachPopupStatesItsOfferAndRaisesItsGrantOncePerShowing)
{
    const VariantCase& c = GetParam();
    ExpressWorld e;
    // Wrapping the literal in a string compares the text rather than the pointers. Anything that
    // is neither lane nor line selects the bus.
    ViewExpressOffer* popup = c.openEvent == std::string("GE_ExpressLane")   ? e.lane
                              : c.openEvent == std::string("GE_ExpressLine") ? e.line
                                                                             : e.bus;
    e.world.navigation().SendGameEvent(c.openEvent);
    e.world.navigation().SendGameEvent(c.openEvent);
    EXPECT_TRUE(popup->IsShown());
    EXPECT_EQ(e.world.Analytics(c.openAnalytics), 2) << "a second opening only logs";
    EXPECT_EQ(popup->m_offerTxt->GetText(), c.line);
    // Both clicks come before any frame runs, so the popup is still on its way out when the second
    // arrives. The grant must nevertheless appear once.
    popup->m_watchVideoBtn->onClick.Invoke();
    popup->m_watchVideoBtn->onClick.Invoke();
    // Leaves time for the hide to finish, after which the popup is gone and GE_Main is the last
    // event sent.
    e.world.Seconds(0.5);
    EXPECT_EQ(e.order, c.grant);
    EXPECT_FALSE(popup->IsShown());
    EXPECT_EQ(e.world.events.back(), "GE_Main");
    EXPECT_TRUE(e.world.rewardTypes.empty()) << "boosts report no reward";
}

// The lane offer grants the line's cool-down too, in that order, while the line offer grants only
// its own. The case name becomes part of the test name, so it must be unique and free of spaces
// and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Offers,
    ExpressVariantTest,
    ::testing::Values(
        VariantCase{
            "ExpressLane",
            "GE_ExpressLane",
            "reward_express_lane_open",
            "EXPRESS LANE 2.5 MINUTES",
            {"event_express_lane_cool_down_show", "event_express_line_cool_down_show"}},
        VariantCase{
            "ExpressLine",
            "GE_ExpressLine",
            "reward_express_line_open",
            "EXPRESS LINE 2.5 MINUTES",
            {"event_express_line_cool_down_show"}},
        VariantCase{
            "ExtraBus",
            "GE_ExtraBus",
            "reward_bus_open",
            "+0 EXTRA CUSTOMERS",
            {"evt_spawn_bus_car", "event_close_extra_bus_view"}}),
    [](const ::testing::TestParamInfo<VariantCase>& info) { return std::string(info.param.name); });

// Each kind uses only its own number: the bus line ignores the 2.5 minutes and prints the bonus of
// 4. Whole minutes are printed without decimals, so 5.0 gives "5".
TEST(ExpressOfferTest, OfferLinesFollowTheGrantedMinutesAndTheBusBonus)
{
    using Kind = ViewExpressOffer::Kind;
    EXPECT_EQ(ViewExpressOffer::OfferLine(Kind::ExpressLine, 0.0f, 0), "EXPRESS LINE 0 MINUTES");
    EXPECT_EQ(ViewExpressOffer::OfferLine(Kind::ExpressLane, 5.0f, 0), "EXPRESS LANE 5 MINUTES");
    EXPECT_EQ(ViewExpressOffer::OfferLine(Kind::ExtraBus, 2.5f, 4), "+4 EXTRA CUSTOMERS");
}

TEST(ExpressOfferTest, AnAcceptedExpressOfferStaysUnclickableUntilShownAgainAndTheBusOfferNever)
{
    ExpressWorld e;
    e.world.navigation().SendGameEvent("GE_ExpressLine");
    e.line->m_watchVideoBtn->onClick.Invoke();
    EXPECT_FALSE(e.line->m_watchVideoBtn->interactable);
    EXPECT_EQ(OfferWorld::CountOf(e.world.executed, "panAndZoomCheckInPosition"), 1);
    e.world.Seconds(0.5);
    // Hiding does not restore the button; only the next opening does.
    EXPECT_FALSE(e.line->m_watchVideoBtn->interactable);
    e.world.navigation().SendGameEvent("GE_ExpressLine");
    EXPECT_TRUE(e.line->m_watchVideoBtn->interactable);

    e.world.navigation().SendGameEvent("GE_ExtraBus");
    e.bus->m_watchVideoBtn->onClick.Invoke();
    // The bus button stays interactable after a click, so the single grant in the double-click
    // test cannot depend on the button being disabled.
    EXPECT_TRUE(e.bus->m_watchVideoBtn->interactable);
    EXPECT_EQ(e.bus->BusesSent(), 1);
    EXPECT_EQ(OfferWorld::CountOf(e.world.attribution, "reward_bus_click"), 1);
    EXPECT_EQ(OfferWorld::CountOf(e.world.executed, "panAndZoomBusPosition"), 1);
}

TEST(ExpressOfferTest, NoThanksAndBackCloseWithoutAGrant)
{
    ExpressWorld e;
    e.world.navigation().SendGameEvent("GE_ExtraBus");
    // Declining the bus still raises its close event but not evt_spawn_bus_car. Closing the lane
    // afterwards adds nothing, which leaves exactly one entry in order.
    e.bus->m_noThanksBtn->onClick.Invoke();
    e.world.Seconds(0.5);
    e.world.navigation().SendGameEvent("GE_ExpressLane");
    e.lane->m_backBtn->onClick.Invoke();
    e.world.Seconds(0.5);
    EXPECT_EQ(e.order, std::vector<std::string>{"event_close_extra_bus_view"}) << "the bus offer's close still resets";
    EXPECT_FALSE(e.lane->IsShown());
    EXPECT_FALSE(e.bus->IsShown());
}

} // namespace
} // namespace game::test
