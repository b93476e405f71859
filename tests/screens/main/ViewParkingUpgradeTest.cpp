/*
 * Drives the parking-lot panel through its button callbacks and messages, then reads the outcome
 * from its widgets and from the global player and facility state. A ParkingWorld writes gPlayer
 * and gFacilities first, refreshes the parking figures and only then creates and starts the panel,
 * since some behaviour, such as the tutorial highlight, is settled at load. Open sends the opening
 * message and lets the simulated clock run. Tests that need special figures overwrite the shared
 * info between construction and Open. The cases cover the displayed figures, the top level,
 * occupancy rounding, paid and refused upgrades, the suggestion hand and the tutorial steps.
 */
#include "screens/main/ViewParkingUpgrade.h"

#include "FacilityPanelWorld.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Progressor.h"
#include "engine/ui/Text.h"
#include "framework/VisualState.h"
#include "gamedata/ParkingLotUIInfo.h"
#include "presentation/HoldButton.h"
#include "presentation/TutorialHandControl.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <limits>

namespace game::test
{
namespace
{

/// The parking-lot panel over its authored layout and the parking table (levels 0 to 29).
struct ParkingWorld
{
    // Levels are zero-based here and shown one higher, so the default 2 reads "Lv.3". The globals
    // must be written before the refresh and before StartComponent, otherwise the panel would
    // start on the values left by whatever ran earlier.
    explicit ParkingWorld(int level = 2, int advertisingLevel = 2, bool tutorialFinished = true)
    {
        gPlayer.tutorialFinished = tutorialFinished;
        // Enough money that price never blocks an upgrade unless a test lowers the balance itself.
        gPlayer.money = 1e12;
        gFacilities.parkingLevel = level;
        gFacilities.advertisingLevel = advertisingLevel;
        GlobalVA::parkingLotUIInfoAsset()->RefreshParkingInfo();
        panel = &world.MakeScreen<ViewParkingUpgrade>("ViewParkingUpgrade", "view_parking_upgrade", false);
        // This is the same event object that a test triggers by hand after changing gPlayer.money.
        panel->userMoneyOnChange = GlobalVA::userMoneyOnChange();
        panel->StartComponent();
    }

    void Open()
    {
        // The message alone is not enough: the 0.6 s that follow let the opening proceed before
        // the widgets are checked or clicked.
        panel->OnMessage({"GE_ParkingUpgrade"});
        world.Seconds(0.6);
    }

    ParkingLotUIInfo& info() { return *GlobalVA::parkingLotUIInfoAsset()->Value(); }

    static std::string Text(const engine::Ref<engine::ui::Text>& text) { return text->GetText(); }

    // State 1 is the maximum look; any other state counts as still upgradable.
    bool CapacityMax() { return panel->m_vsMaxParkingLot->State() == 1; }

    bool AdvertisingMax() { return panel->m_vsMaxAdvertising->State() == 1; }

    // The tutorial highlight is a canvas sitting on the target button's node, so comparing nodes
    // tells which button is highlighted. Null means that there is no highlight.
    engine::Node* Highlighted() { return panel->canvasBtn ? &panel->canvasBtn->GetNode() : nullptr; }

    // Requires an existing hand control; the tutorial test calls it only once a step has brought
    // the hand up.
    bool HandRendered() { return panel->tutorialHandControl->m_handCanvas->IsEnabled(); }

    // Last level of the table, and also the divisor of the capacity bar: level 2 fills 2/29 of it.
    static constexpr int kTop = 29;
    FacilityPanelWorld world;
    ViewParkingUpgrade* panel = nullptr;
};

TEST(ViewParkingUpgradeTest, TheFiguresOfBothTracks)
{
    // Both tracks start at level 2. The entry rate of 5.50 and the promised gain of 1.25 belong
    // together: the upgrade test below expects 6.75 after one advertising level.
    ParkingWorld w;
    w.Open();
    ViewParkingUpgrade& p = *w.panel;
    EXPECT_EQ(w.Text(p.m_titleTxt), "PARKING LOT");
    EXPECT_EQ(w.Text(p.m_levelCapacityTxt), "Lv.3");
    EXPECT_EQ(w.Text(p.m_levelAdvTxt), "Lv.3");
    EXPECT_EQ(w.Text(p.m_spacesTxt), "7");
    EXPECT_EQ(w.Text(p.m_upgradeMoneyTxt), "100");
    EXPECT_EQ(w.Text(p.m_advertisingMoneyTxt), "79");
    EXPECT_EQ(w.Text(p.m_carEntryTxt), "5.50/min");
    EXPECT_EQ(w.Text(p.m_advertisingEntryTxt), "5.50/min");
    EXPECT_EQ(w.Text(p.m_upgradeContent), "Increase parking lot with \n 1 more parking spaces");
    EXPECT_EQ(w.Text(p.m_advertisingContent), "Attract customers to your \n center by +1.25/min");
    EXPECT_EQ(w.Text(p.m_descriptionTxt), "More spaces and advertising bring more customers.");
    EXPECT_FALSE(w.CapacityMax());
    EXPECT_FALSE(w.AdvertisingMax());
    // The bar uses the zero-based level, so "Lv.3" is 2/29 and the top level 29/29, exactly full.
    EXPECT_FLOAT_EQ(p.capacity.bar->GetProgress(), 2.0f / ParkingWorld::kTop);
}

TEST(ViewParkingUpgradeTest, AtTheTopCapacityLevelTheMaxLookHidesThePriceAndTheBarIsFull)
{
    ParkingWorld w(ParkingWorld::kTop, ParkingWorld::kTop);
    w.Open();
    ViewParkingUpgrade& p = *w.panel;
    EXPECT_TRUE(w.CapacityMax());
    EXPECT_TRUE(w.AdvertisingMax());
    // At the top there is no next price and the text holds "-1", so it is the inactive node that
    // keeps this figure off the screen. Both facts are checked because either alone would miss a
    // visible "-1".
    EXPECT_EQ(w.Text(p.m_upgradeMoneyTxt), "-1");
    EXPECT_FALSE(p.m_upgradeMoneyTxt->GetNode().IsActiveSelf());
    EXPECT_EQ(w.Text(p.m_upgradeContent), "Increase parking lot");
    EXPECT_EQ(w.Text(p.m_advertisingContent), "Attract customers to your center");
    EXPECT_FLOAT_EQ(p.capacity.bar->GetProgress(), 1.0f);
    // A click only sets the max look again.
    p.m_upgradeBtn->onClick.Invoke();
    // The click must not reach the upgrade command, even though the player has ample money.
    EXPECT_TRUE(gFacilities.upgrades.empty());
    EXPECT_TRUE(w.CapacityMax());
}

TEST(ViewParkingUpgradeTest, TheOccupancyIsAWholePercentRoundedUpAndFollowsTheLotWhileHidden)
{
    // Fractions round up (56.2 gives 57), but float noise must not: 3.0f / 5.0f * 100.0f lands one
    // step above 60, where a plain ceiling would give 61. Results are held within 0 to 100, so
    // 100.5 gives 100 and -3 gives 0, and NaN counts as 0.
    const std::pair<float, int> cases[] = {
        {0.0f, 0},
        {56.2f, 57},
        {60.000004f, 60},
        {3.0f / 5.0f * 100.0f, 60},
        {100.5f, 100},
        {250.0f, 100},
        {-3.0f, 0},
        {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const auto& [rate, percent] : cases)
    {
        EXPECT_EQ(ViewParkingUpgrade::OccupancyPercent(rate), percent) << rate;
    }
    // Open is deliberately not called: the text has to follow the rate on a plain UpdateControl
    // while the panel is hidden.
    ParkingWorld w;
    w.info().occupancyRate = 56.2f;
    w.panel->UpdateControl();
    EXPECT_EQ(w.Text(w.panel->m_occupancyRateTxt), "57%");
}

TEST(ViewParkingUpgradeTest, AnUpgradePaysAndShowsTheNextLevelARefusedOneChangesNothing)
{
    ParkingWorld w;
    w.Open();
    ViewParkingUpgrade& p = *w.panel;
    // Advertising goes from level 2 to 3, shown as "Lv.4", and the car entry rate from 5.50 to
    // 6.75. The one vibration marks the successful purchase.
    p.m_advertisingBtn->onClick.Invoke();
    EXPECT_EQ(gFacilities.advertisingLevel, 3);
    EXPECT_EQ(gPlayer.impactVibrations, 1);
    EXPECT_EQ(w.Text(p.m_levelAdvTxt), "Lv.4");
    EXPECT_EQ(w.Text(p.m_carEntryTxt), "6.75/min");
    // 50 is below the capacity price of 100. The event is raised by hand after the write so that
    // the button look follows the new balance.
    gPlayer.money = 50;
    GlobalVA::userMoneyOnChange()->Trigger();
    EXPECT_TRUE(p.capacity.holdButton->isStateDisable());
    // Invoking onClick directly bypasses the disabled look, so this exercises the refusal itself:
    // level and vibration count stay as they were.
    p.m_upgradeBtn->onClick.Invoke();
    EXPECT_EQ(gFacilities.parkingLevel, 2);
    EXPECT_EQ(gPlayer.impactVibrations, 1);
}

TEST(ViewParkingUpgradeTest, TheSuggestionPointsAtTheCheaperTrackCapacityOnATie)
{
    // An empty price means that the track has nothing to buy; an empty button name means that no
    // suggestion is expected.
    struct Case
    {
        std::optional<double> capacity, advertising;
        const char* button;
    };

    const Case cases[] = {
        {500, 400, "advertisingBtn"},
        {400, 400, "upgradeBtn"},
        {300, 400, "upgradeBtn"},
        {std::nullopt, 400, "advertisingBtn"},
        {500, std::nullopt, "upgradeBtn"},
        {std::nullopt, std::nullopt, ""}};
    for (const Case& c : cases)
    {
        // A new world for each case keeps the hand and the suggested name of the previous case out
        // of the result.
        ParkingWorld w;
        auto money = [](std::optional<double> value) {
            std::optional<Money> price;
            if (value)
            {
                price.emplace().SetValue(*value);
            }
            return price;
        };
        // The prices replace those computed by the constructor's refresh and must be in place
        // before Open, which picks the button.
        w.info().priceUpgradeParking = money(c.capacity);
        w.info().priceUpgradeAdvertising = money(c.advertising);
        GlobalVA::suggestInfo().dept = SuggestInfo::DeptSuggest::ParkingLot;
        w.Open();
        EXPECT_EQ(w.panel->SuggestedButtonName(), c.button);
        // Opening consumes the request even when neither track has a price, so it cannot fire
        // again on a later opening.
        EXPECT_EQ(GlobalVA::suggestInfo().dept, SuggestInfo::DeptSuggest::None);
        // With nothing to suggest the hand may not exist at all, so a null control counts as not
        // shown.
        const TutorialHandControl* hand = w.panel->tutorialHandControl.Get();
        EXPECT_EQ(hand != nullptr && hand->IsShown(), *c.button != '\0') << c.button;
    }
}

TEST(ViewParkingUpgradeTest, TheSuggestionHandFollowsTheButtonWithoutMovingUnderIt)
{
    ParkingWorld w;
    GlobalVA::suggestInfo().dept = SuggestInfo::DeptSuggest::ParkingLot;
    w.Open();
    TutorialHandControl& hand = *w.panel->tutorialHandControl;
    // At the default levels advertising costs 79 against 100 for capacity, so it is the suggested
    // button. The hand must track it without being parented to it.
    EXPECT_FALSE(hand.m_handTrans->GetNode().IsChildOf(w.panel->m_advertisingBtn->GetNode()));
    // The close button also takes the hand away.
    w.panel->m_closeBtn->onClick.Invoke();
    EXPECT_FALSE(hand.IsShown());
    EXPECT_EQ(w.panel->SuggestedButtonName(), "");
}

TEST(ViewParkingUpgradeTest, TheTutorialLeadsThroughCapacityAdvertisingAndTheClose)
{
    ParkingWorld w(0, 0, false);
    ViewParkingUpgrade& p = *w.panel;
    // Checked before Open: with the capacity level at 0 the highlight is already set when the
    // panel starts.
    EXPECT_EQ(w.Highlighted(), &p.m_upgradeBtn->GetNode());
    w.Open();
    // Reaching capacity level 1 completes the first step. The hand then goes dark until the
    // tutorial announces the next step, which the test does by calling Tutorial_OnStepChanged
    // itself.
    p.m_upgradeBtn->onClick.Invoke();
    EXPECT_EQ(gFacilities.parkingLevel, 1);
    EXPECT_EQ(gFacilities.tutorialSteps, 1);
    EXPECT_FALSE(w.HandRendered());
    // A4: advertising until level 2; the capacity button ignores input for a frame.
    p.Tutorial_OnStepChanged(ViewParkingUpgrade::kStepAdvertising);
    EXPECT_EQ(w.Highlighted(), &p.m_advertisingBtn->GetNode());
    EXPECT_TRUE(w.HandRendered());
    EXPECT_FALSE(p.m_upgradeBtn->IsEnabled());
    w.world.Frame();
    EXPECT_TRUE(p.m_upgradeBtn->IsEnabled());
    p.m_advertisingBtn->onClick.Invoke();
    // The first click only brings advertising to level 1, so the step count stays at 1; the second
    // reaches level 2 and completes the step.
    EXPECT_EQ(gFacilities.tutorialSteps, 1);
    p.m_advertisingBtn->onClick.Invoke();
    EXPECT_EQ(gFacilities.advertisingLevel, 2);
    EXPECT_EQ(gFacilities.tutorialSteps, 2);
    EXPECT_FALSE(w.HandRendered());
    // A5: the close button; closing hands back to the tutorial and moves it on.
    p.Tutorial_OnStepChanged(ViewParkingUpgrade::kStepClose);
    EXPECT_EQ(w.Highlighted(), &p.m_closeBtn->GetNode());
    EXPECT_FALSE(p.m_advertisingBtn->IsEnabled());
    p.m_closeBtn->onClick.Invoke();
    EXPECT_EQ(gFacilities.tutorialSteps, 3);
    EXPECT_EQ(w.Highlighted(), nullptr);
    // GE_Tutorial is counted only after 0.4 s, which gives the close time to finish before it
    // hands back.
    w.world.Seconds(0.4);
    EXPECT_EQ(w.world.Count("GE_Tutorial"), 1);
}

TEST(ViewParkingUpgradeTest, ATutorialPastTheFirstCapacityLevelHighlightsNothingAtLoad)
{
    // Counterpart of the load check above: level 0 highlights the capacity button, level 1 is
    // already past that step.
    ParkingWorld w(1, 0, false);
    EXPECT_EQ(w.Highlighted(), nullptr);
}

} // namespace
} // namespace game::test
