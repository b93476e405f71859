/*
 * Tests the statistics panel: its room rows, unlock tiles, live figures, tabs and the way it hands
 * control back. StatsWorld replaces the studio's room list before the panel starts, because rows
 * and tiles are made from that list, then opens the panel through navigation unless told not to.
 * Cases change the player's money, open rooms or the world's figures, refresh the panel by event,
 * tab or update, and read the widgets. Closing is spread over time: the panel counts as hidden at
 * once, while the main screen's event follows after the hide clip.
 */
#include "screens/main/ViewManagement.h"

#include "ScreenWorld.h"
#include "engine/core/LogCapture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "framework/VisualState.h"
#include "gamedata/DeptDetails.h"
#include "gamedata/DeptUIInfo.h"
#include "gamedata/DesignParse.h"
#include "gamedata/InfoStudioAsset.h"
#include "gamedata/LockerRoomUIInfo.h"
#include "presentation/ButtonAnimation.h"

#include <gtest/gtest.h>

namespace game::test
{
namespace
{

/// A room record with the figures the rows show.
std::shared_ptr<DeptDetails> Room(const std::string& id, const std::string& name, double value)
{
    // The record and its display figures refer to each other, so the record is made first and
    // passed to the figures. The stored level 4 is shown as "Lv.5", and 12.5 customers as
    // "12.50/min".
    auto room = std::make_shared<DeptDetails>();
    room->id = id;
    room->deptUIInfo = std::make_shared<DeptUIInfo>(room);
    room->deptUIInfo->name = name;
    Money money;
    money.SetValue(value);
    room->deptUIInfo->totalProductValue = money;
    room->deptUIInfo->customerServed = 12.5f;
    room->deptUIInfo->lvlDept = 4;
    return room;
}

/// The statistics panel over fixture rooms (the studio's list replaced), started and shown.
struct StatsWorld
{
    struct RoomFigures
    {
        const char* id;
        const char* name;
        double value;
    };

    // Passing false for show leaves the panel started but not opened, for the case that checks
    // what a hidden panel still does.
    explicit StatsWorld(std::vector<RoomFigures> rooms, bool show = true)
    {
        std::vector<std::shared_ptr<DeptDetails>> studio;
        for (const RoomFigures& room : rooms)
        {
            studio.push_back(Room(room.id, room.name, room.value));
        }
        GlobalVA::infoStudioAsset()->Value = std::move(studio);
        // This is the total that the lockers text shows after the slash, as in "27/36".
        GlobalVA::lockerRoomUIInfo()->maxLockers = 36;
        panel = &world.MakeScreen<ViewManagement>("ViewManagement", "view_management", false);
        panel->deptManagerPrefabId = "stats_room_row";
        panel->userMoneyOnChange = GlobalVA::userMoneyOnChange();
        panel->StartComponent();
        if (show)
        {
            // The opening goes through navigation, as in the game, and gets one frame to take
            // effect before the case starts.
            world.navigation().SendGameEvent("GE_Management");
            world.Frame();
        }
    }

    // Collects the state of each row's status look in row order, so a case can compare the whole
    // ranking at once.
    std::vector<int> Marks() const
    {
        std::vector<int> marks;
        for (const UiItemManager& row : panel->lstUiItemManagers)
        {
            marks.push_back(row.m_statusVS->State());
        }
        return marks;
    }

    ScreenWorld world;
    ViewManagement* panel = nullptr;
};

TEST(ViewManagementTest, TheFirstLowestRoomIsWorstAndTheHighestBest)
{
    // Two rooms tie for the lowest value at 50. The first of them is marked worst and the second
    // stays unmarked, while 80 is best.
    StatsWorld s({{"STORE01", "A", 50}, {"STORE02", "B", 50}, {"STORE03", "C", 80}});
    gPlayer.unlocked = {"STORE01", "STORE02", "STORE03"};
    // The rows live on the Build tab; their looks switch once they are on screen.
    s.panel->ShowBuildTab();
    EXPECT_EQ(s.Marks(), (std::vector<int>{UiItemManager::kWorst, UiItemManager::kOther, UiItemManager::kBest}));
}

// A lone open room is both lowest and highest, and best wins. The locked room's 70 is higher than
// the open room's 50 but takes no part in the ranking.
TEST(ViewManagementTest, OneOpenRoomIsBestAndLockedRowsHideAndCloseUp)
{
    StatsWorld s({{"STORE01", "TREADMILL ZONE", 50}, {"STORE02", "B", 70}});
    gPlayer.unlocked = {"STORE01"};
    s.panel->ShowBuildTab();
    const UiItemManager& open = s.panel->lstUiItemManagers[0];
    const UiItemManager& locked = s.panel->lstUiItemManagers[1];
    EXPECT_EQ(open.m_statusVS->State(), UiItemManager::kBest);
    // Only the first letter of the stored name stays a capital, and the word Room is appended.
    EXPECT_EQ(open.m_nameStoreTxt->GetText(), "Treadmill zone Room");
    EXPECT_EQ(open.m_profitTxt->GetText(), "50/min");
    EXPECT_EQ(open.m_capacityTxt->GetText(), "12.50/min");
    EXPECT_EQ(open.m_lvlStore->GetText(), "Lv.5");
    EXPECT_TRUE(open.m_canvas->IsEnabled());
    EXPECT_FALSE(locked.m_canvas->IsEnabled());
    // A disabled canvas hides the row but would leave a gap; ignoring the layout lets the other
    // rows close up. The button is switched off too.
    EXPECT_TRUE(locked.m_layout->ignoreLayout);
    EXPECT_FALSE(locked.m_showDeptBtn->interactable);
    EXPECT_EQ(s.panel->lstUiItemManagers[1].m_vsIcon->State(), 1);
}

TEST(ViewManagementTest, TilesBeyondTheRoomsAreHidden)
{
    StatsWorld s({{"STORE01", "A", 50}, {"STORE02", "B", 70}});
    // The layout brings six tiles whatever the number of rooms. Canvases, raycasters and layout
    // elements sit in parallel lists with the same index, so with two rooms index 1 is the last
    // tile used and 2 to 5 are spare.
    ASSERT_EQ(s.panel->lstPrefabUnlocks.size(), 6u);
    EXPECT_EQ(s.panel->lstUiItemUnlocks.size(), 2u);
    EXPECT_TRUE(s.panel->_lstPrefabUnlocksCanvas[1]->IsEnabled());
    EXPECT_FALSE(s.panel->_lstPrefabUnlocksCanvas[2]->IsEnabled());
    EXPECT_FALSE(s.panel->_lstPrefabUnlocksGRaycaster[5]->IsEnabled());
    EXPECT_TRUE(s.panel->_lstPrefabUnlocksLayoutElement[5]->ignoreLayout);
}

TEST(ViewManagementTest, ALockedTileIsNormalFromItsPriceAndDisabledBelow)
{
    StatsWorld s({{"STORE01", "A", 50}, {"STORE02", "B", 70}});
    // The price is looked up in the design data instead of being written into the amounts, though
    // the text check at the end does expect 1,500.
    const Money* price = DesignParse::GetPriceUnlockForDept("STORE02");
    ASSERT_NE(price, nullptr);
    s.panel->ShowBuildTab();
    const UiItemUnlock& tile = s.panel->lstUiItemUnlocks[1];
    // The amounts go from the price to one below and back, so the tile must recover as well as
    // turn disabled: 1,500 is enough, 1,499 is not.
    for (const auto& [money, state] :
         {std::pair{price->numberValue(), ButtonAnimation::AnimationState::Normal},
          std::pair{price->numberValue() - 1, ButtonAnimation::AnimationState::Disabled},
          std::pair{price->numberValue(), ButtonAnimation::AnimationState::Normal}})
    {
        gPlayer.money = money;
        GlobalVA::userMoneyOnChange()->Trigger();
        EXPECT_EQ(tile._btnAnim->currentState, state) << money;
    }
    EXPECT_EQ(tile.m_deptVS->State(), UiItemUnlock::kLocked);
    EXPECT_EQ(s.panel->lstUiItemUnlocks[0].m_deptVS->State(), UiItemUnlock::kUnlocked);
    EXPECT_EQ(tile.m_moneyUnlockTxt->GetText(), "1,500");
}

// A locker count, its total and the look expected for them: 0 from three quarters upwards, 1
// below.
struct LockerCase
{
    int inUse;
    int max;
    int look;
};

TEST(ViewManagementTest, TheLockersLookTurnsBusyAtThreeQuarters)
{
    // Of 36 lockers three quarters is 27, so 27 gives look 0 and 26 gives 1. A total of zero gives
    // 0 without upsetting the calculation, while 0 of 4 is an ordinary low count and gives 1.
    for (const LockerCase& c : {LockerCase{27, 36, 0}, LockerCase{26, 36, 1}, LockerCase{0, 0, 0}, LockerCase{0, 4, 1}})
    {
        EXPECT_EQ(ViewManagement::LockersLook(c.inUse, c.max), c.look) << c.inUse << "/" << c.max;
    }
    StatsWorld s({{"STORE01", "A", 50}});
    s.world.figures.availableLockersValue = 27;
    s.world.figures.entranceQueuesValue = 3;
    s.world.figures.numberOfClientsValue = 4.0f;
    s.world.figures.studioCapacityValue = 2;
    s.world.figures.studioFeeValue = 1200;
    s.panel->UpdateControl();
    EXPECT_EQ(s.panel->m_txtAvailableLockers->GetText(), "27/36");
    EXPECT_EQ(s.panel->m_vsAvailableLockers->State(), 0);
    // Queue lengths are padded to two digits, so 3 reads "03".
    EXPECT_EQ(s.panel->m_txtEntranceQueues->GetText(), "03");
    EXPECT_EQ(s.panel->m_txtNumberOfClients->GetText(), "4/min");
    EXPECT_EQ(s.panel->m_txtStudioCapacity->GetText(), "2/min");
    EXPECT_EQ(s.panel->m_txtStudioFee->GetText(), "1,200/min");
    s.world.figures.availableLockersValue = 26;
    s.panel->UpdateControl();
    EXPECT_EQ(s.panel->m_vsAvailableLockers->State(), 1);
    // The float must be printed with the fewest digits that identify it; widened to double, 0.1f
    // would show stray digits.
    EXPECT_EQ(ViewManagement::ShortestFloat(0.1f), "0.1");
}

TEST(ViewManagementTest, UpdateInfoRunsEveryFrameWhileHiddenButTheTextsWait)
{
    StatsWorld s({{"STORE01", "A", 50}}, false);
    s.world.figures.availableLockersValue = 9;
    // The counter may have moved during the start, so the case compares differences from here.
    const int before = s.world.updates;
    for (int frame = 0; frame < 3; ++frame)
    {
        s.panel->UpdateControl();
        s.world.Frame();
    }
    // Three passes give three updates: the figures keep being worked out while the panel is
    // hidden, once per pass, and only the writing to the widgets is skipped.
    EXPECT_EQ(s.world.updates - before, 3);
    EXPECT_EQ(s.panel->m_txtAvailableLockers->GetText(), "0") << "hidden: not written";
    GlobalVA::userMoneyOnChange()->Trigger();
    EXPECT_EQ(s.world.updates - before, 3) << "money changes while hidden refresh nothing";
}

// The opening tab is checked before any click, then both directions of the switch are tried.
TEST(ViewManagementTest, TheTabsSwitchAndThePanelStartsOnStats)
{
    StatsWorld s({{"STORE01", "A", 50}});
    EXPECT_EQ(s.panel->CurrentTab(), ViewManagement::kTabStats);
    s.panel->m_btnBuild->onClick.Invoke();
    EXPECT_EQ(s.panel->CurrentTab(), ViewManagement::kTabBuild);
    s.panel->m_btnStats->onClick.Invoke();
    EXPECT_EQ(s.panel->CurrentTab(), ViewManagement::kTabStats);
}

TEST(ViewManagementTest, ATileTapHidesWithoutHandingBackAndATapDuringTheHideDoesNothing)
{
    StatsWorld s({{"STORE01", "A", 50}, {"STORE02", "B", 70}});
    // The capture must exist before the taps, because the warning is logged later, once the hide
    // has finished.
    engine::LogCapture log;
    s.world.events.clear();
    s.panel->lstUiItemUnlocks[1].m_moneyUnlockBtn->onClick.Invoke();
    // The panel already counts as hidden right after the tap, although its clip is still playing.
    // That is what makes the second tap, on the other tile, fall through.
    EXPECT_FALSE(s.panel->IsShown());
    EXPECT_TRUE(s.world.RenderCameraGame());
    EXPECT_EQ(gPlayer.selectionVibrations, 1) << "only the opening's";
    s.panel->lstUiItemUnlocks[0].m_moneyUnlockBtn->onClick.Invoke();
    // At 0.1 seconds the clip is still running and no event may be out. At 0.5 it has ended, and
    // the first tap's room has been looked up.
    s.world.Seconds(0.1);
    EXPECT_EQ(s.world.Count("GE_Main"), 0) << "no hand-back before the hide clip has played";
    s.world.Seconds(0.4);
    // No department manager here: the room is unknown, and the player gets the main screen back once.
    EXPECT_TRUE(log.Contains("'STORE02'", engine::LogLevel::Warning));
    EXPECT_FALSE(log.Contains("'STORE01'", engine::LogLevel::Warning)) << "the tap during the hide did nothing";
    EXPECT_EQ(s.world.Count("GE_Main"), 1);
}

TEST(ViewManagementTest, ARoomTheManagerDoesNotKnowWarnsAndGoesBackToTheMainScreen)
{
    StatsWorld s({{"STORE01", "A", 50}});
    engine::LogCapture log;
    s.world.events.clear();
    // The id belongs to no room in the list and is passed straight to the handler, since no row or
    // tile could send it.
    s.panel->OnClickDeptManager("STORE09");
    s.world.Seconds(0.5);
    EXPECT_TRUE(log.Contains("STORE09", engine::LogLevel::Warning));
    EXPECT_EQ(s.world.Count("GE_Main"), 1);
}

TEST(ViewManagementTest, TheCloseButtonHandsBackToTheMainScreenAfterTheHide)
{
    StatsWorld s({{"STORE01", "A", 50}});
    s.world.events.clear();
    s.panel->m_closeBtn->onClick.Invoke();
    // The event must not be sent at the click itself, only once the hide has played.
    EXPECT_EQ(s.world.Count("GE_Main"), 0);
    s.world.Seconds(0.5);
    EXPECT_EQ(s.world.Count("GE_Main"), 1);
}

} // namespace
} // namespace game::test
