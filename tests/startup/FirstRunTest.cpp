// A new player's first run, from an empty data folder: the tutorial's opening bout by gestures, the reload,
// the gym sequence by the dialog, the skip and taps on the gym and its panels, to its last row; then play
// until the second room is open and the first boss's duel information shows. Every input is a line of the
// game's own `--script`, played by its script runner between the frames, as the headless game plays it.

#include "app/GameSetup.h"
#include "app/Options.h"
#include "app/ScriptRunner.h"
#include "app/StartupWatch.h"
#include "engine/core/Node.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "framework/ApiSystem.h"
#include "framework/PrefabModule.h"
#include "gamedata/DesignParse.h"
#include "gamedata/DesignTables.h"
#include "gamedata/GlobalVA.h"
#include "gamedata/UserInfo.h"
#include "gym/DeptBase.h"
#include "gym/DeptManager.h"
#include "gym/LockerRoom.h"
#include "gym/MapManager.h"
#include "gym/ParkingLot.h"
#include "ring/ViewBoxingRing.h"
#include "tests/startup/StartupWorld.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <map>
#include <string>
#include <vector>

namespace game::test
{
namespace
{

const std::string kUi = "GameRoot/UI/";
const std::string kDialog = kUi + "ViewTutorial/view_tutorial/";
const std::string kRoomPanel = kUi + "ViewStoreUpgrade/view_store_upgrade/Panel/";
const std::string kLockerPanel = kUi + "ViewLockerRoomUpgrade/view_locker_room_upgrade/Panel/";
const std::string kParkingPanel = kUi + "ViewParkingUpgrade/view_parking_upgrade/Panel/";
const std::string kUnlockCard = kUi + "ViewStoreUnlock/view_store_unlock/Card/";

/// The path a script names a node by: its names from the scene's root down.
std::string PathOf(const engine::Node* node)
{
    std::string path;
    for (; node != nullptr; node = node->GetParent())
    {
        path = path.empty() ? node->GetName() : node->GetName() + "/" + path;
    }
    return path;
}

/// The first node below `root` (itself included) that `match` accepts.
template <class Match>
engine::Node* FindBelow(engine::Node* root, Match&& match)
{
    if (root == nullptr)
    {
        return nullptr;
    }
    if (match(*root))
    {
        return root;
    }
    for (const auto& child : root->GetChildren())
    {
        if (engine::Node* found = FindBelow(child.get(), match))
        {
            return found;
        }
    }
    return nullptr;
}

class FirstRun : public StartupWorld
{
public:
    static std::string Step()
    {
        if (!GlobalVA::isInited())
        {
            return "";
        }
        const UserInfo& player = GlobalVA::userInfo();
        return player.currentTutorialId + "/" + player.currentTutorialType;
    }

    static bool Finished() { return GlobalVA::isInited() && GlobalVA::userInfo().checkFinishTutorial; }

    /// The game scene is ready, and it is not the one the opening's end is about to replace.
    bool Ready() const
    {
        Vexa_Controller* root = Vexa_Controller::instance();
        if (root == nullptr || !root->isReady())
        {
            return false;
        }
        if (!_reloadSeen)
        {
            return true;
        }
        // The game scene loaded again after the reload began.
        return std::any_of(sceneLoads.begin(), sceneLoads.end(), [this](const SceneLoad& load) {
            return load.frame > _reloadFrame && load.name == _gameScene;
        });
    }

    /// Plays script lines to their end, as the game's `--script` plays them before each frame; with
    /// `untilStepChanges` it stops as soon as the tutorial has moved on (the lines were for that step).
    void Play(const std::string& lines, bool untilStepChanges = false)
    {
        const std::string step = Step();
        const std::filesystem::path file = dataDir / "first-run.script";
        std::ofstream(file) << lines;
        app::ScriptRunner runner;
        std::string error;
        ASSERT_TRUE(runner.Load(file, error)) << error;
        for (int frame = 0; frame < 60 * 60 && !runner.IsDone(); ++frame)
        {
            if (untilStepChanges && Step() != step)
            {
                return;
            }
            ASSERT_TRUE(runner.Advance(*engine, error))
                << error << " (at " << Step() << ", frame " << engine->GetTime().FrameCount() << ")";
            engine->RunFrame(kStep);
            Visit();
        }
        ASSERT_TRUE(runner.IsDone()) << lines;
    }

    /// What the current step asks of the player, as script lines; empty for a step the game ends itself.
    std::string InputFor(const std::string& step)
    {
        static const std::map<std::string, std::string> kGestures{
            {"INTRO/A1001", "tap 640 360\n"},
            {"INTRO/A1002", "swipe 400 360 900 360 0.2\n"},
            {"INTRO/A1003", "swipe 900 360 400 360 0.2\n"},
            {"INTRO/A1004", "swipe 640 200 640 600 0.2\n"},
        };
        if (auto gesture = kGestures.find(step); gesture != kGestures.end())
        {
            return gesture->second + "wait 0.3\n";
        }
        const std::string type = step.substr(step.find('/') + 1);
        if (!type.empty() && type[0] == 'M')
        {
            // The first click shows the whole line, the second goes on.
            return "tapnode " + kDialog + "MessageBox\nwait 0.2\ntapnode " + kDialog + "MessageBox\nwait 0.4\n";
        }
        static const std::vector<std::string> kSkippable{
            "INTRO/A2", "CHECK_IN/A1", "CHECK_IN/A2", "LOCKER_ROOM/A1", "INTRO_GAMEPLAY/A1"};
        if (std::find(kSkippable.begin(), kSkippable.end(), step) != kSkippable.end())
        {
            skipped += step == skippedLast ? 0 : 1;
            skippedLast = step;
            return "tapnode " + kDialog + "SkipBtn\nwait 1\n";
        }
        const std::map<std::string, std::string> panels{
            {"UPGRADE_DEPT/A2", "tapnode " + RoomCollider("STORE01") + "\nwait 0.8\n"},
            {"UPGRADE_DEPT/A3", "holdnode " + kRoomPanel + "Content/General/Rows/Level/upgradeBtn 1.5\nwait 0.3\n"},
            {"UPGRADE_DEPT/A4", "tapnode " + kRoomPanel + "exitBtn\nwait 0.8\n"},
            {"UPGRADE_LOCKER_ROOM/A2", "tapnode " + LockerCollider() + "\nwait 0.8\n"},
            {"UPGRADE_LOCKER_ROOM/A3", "tapnode " + kLockerPanel + "Track/upgradeBtn\nwait 0.4\n"},
            {"UPGRADE_LOCKER_ROOM/A4", "tapnode " + kLockerPanel + "exitBtn\nwait 0.8\n"},
            {"UPGRADE_PARKING_LOT/A2", "tapnode " + ParkingCollider() + "\nwait 0.8\n"},
            {"UPGRADE_PARKING_LOT/A3", "tapnode " + kParkingPanel + "Capacity/upgradeBtn\nwait 0.4\n"},
            {"UPGRADE_PARKING_LOT/A4", "tapnode " + kParkingPanel + "Advertising/advertisingBtn\nwait 0.4\n"},
            {"UPGRADE_PARKING_LOT/A5", "tapnode " + kParkingPanel + "closeBtn\nwait 0.8\n"},
        };
        if (auto panel = panels.find(step); panel != panels.end())
        {
            return panel->second;
        }
        return "wait 0.5\n";
    }

    /// The collider of a live room's model (its grandparent carries the room).
    static std::string RoomCollider(const std::string& id)
    {
        DeptBase* room = Vexa_Controller::instance()->deptManager->GetDept(id);
        engine::Node* collider = room ? FindBelow(
                                            &room->GetNode(),
                                            [room](const engine::Node& node) {
                                                return node.GetName() == "collider" && node.GetParent() &&
                                                       node.GetParent()->GetParent() == &room->GetNode();
                                            })
                                      : nullptr;
        EXPECT_NE(collider, nullptr) << id;
        return PathOf(collider);
    }

    static std::string LockerCollider()
    {
        PrefabModule* map = Vexa_Controller::instance()->mapManager->m_mapModule.Get();
        auto* collider = map ? map->GetElementT<engine::Component>(LockerRoom::kCollider) : nullptr;
        EXPECT_NE(collider, nullptr);
        return collider ? PathOf(&collider->GetNode()) : "";
    }

    static std::string ParkingCollider()
    {
        PrefabModule* parking = Vexa_Controller::instance()->parkingLot->m_placePark.Get();
        auto* collider = parking ? parking->GetElementT<engine::Component>("colliderTriggerUITutorial") : nullptr;
        EXPECT_NE(collider, nullptr);
        return collider ? PathOf(&collider->GetNode()) : "";
    }

    /// The ring model's collider (its parent is "modelBoxing").
    static std::string RingModelCollider()
    {
        engine::Node* spawn = Vexa_Controller::instance()->mapManager->m_modelBoxingRingSpawn.Get();
        engine::Node* collider = FindBelow(spawn, [](const engine::Node& node) {
            return node.GetParent() && node.GetParent()->GetName() == "modelBoxing" &&
                   node.GetComponent<engine::Collider>() != nullptr;
        });
        EXPECT_NE(collider, nullptr);
        return PathOf(collider);
    }

    /// The state dump as `--dump-state` writes it.
    nlohmann::json Dump()
    {
        app::Options options;
        options.dumpState = (dataDir / "dump.json").string();
        app::StartupWatch watch;
        EXPECT_TRUE(app::GameSetup::WriteDump(options, *engine, watch));
        return nlohmann::json::parse(std::ifstream(options.dumpState));
    }

    std::string InputForCurrentStep() { return Ready() ? InputFor(Step()) : "wait 0.5\n"; }

    void Visit()
    {
        const std::string step = Step();
        if (step == "INTRO/M1" && !_reloadSeen)
        {
            // The opening's last step stores the gym's first row and loads the game again.
            _reloadSeen = true;
            _reloadFrame = engine->GetTime().FrameCount();
        }
        else if (!_reloadSeen && !sceneLoads.empty() && Vexa_Controller::instance() != nullptr)
        {
            _gameScene = sceneLoads.back().name;
        }
        if (!step.empty() && (visited.empty() || visited.back() != step))
        {
            visited.push_back(step);
        }
    }

    /// The steps in the order the run met them.
    std::vector<std::string> visited;
    int skipped = 0;
    std::string skippedLast;

private:
    bool _reloadSeen = false;
    int64_t _reloadFrame = 0;
    std::string _gameScene;
};

std::vector<std::string> TableSteps()
{
    std::vector<std::string> steps;
    for (const TutorialInfo& row : *GlobalVA::dsTutorial())
    {
        steps.push_back(row.id + "/" + row.type);
    }
    return steps;
}

TEST(FirstRunTest, ANewPlayerPlaysTheWholeTutorialThenOpensTheSecondRoomAndSeesTheFirstBoss)
{
    FirstRun run;
    ASSERT_TRUE(run.RunUntil([&run] { return run.Ready(); }));
    ASSERT_EQ(FirstRun::Step(), "INTRO/A100") << "a new player starts with the opening";
    const std::vector<std::string> table = TableSteps();

    // The whole tutorial, each step answered as it asks, until it finishes (bounded: 30 game minutes).
    bool reloaded = false;
    std::string last;
    int still = 0;
    for (int round = 0; round < 3000 && !FirstRun::Finished() && still < 150; ++round)
    {
        still = FirstRun::Step() == last ? still + 1 : 0;
        last = FirstRun::Step();
        run.Visit();
        if (FirstRun::Step() == "INTRO/M1" && !reloaded)
        {
            reloaded = true;
            EXPECT_GE(run.sceneLoads.size(), 4u) << "the opening's end loads the game again";
        }
        run.Play(run.InputForCurrentStep(), true);
        if (testing::Test::HasFatalFailure())
        {
            return;
        }
    }
    ASSERT_TRUE(FirstRun::Finished()) << "stopped at " << FirstRun::Step() << (run.Ready() ? "" : " (not ready)");
    EXPECT_EQ(FirstRun::Step(), "END/M2");
    // Every step met in the table's order (a step that ends in its own frame is not seen).
    size_t row = 0;
    for (const std::string& step : run.visited)
    {
        const auto at = std::find(table.begin() + static_cast<std::ptrdiff_t>(row), table.end(), step);
        ASSERT_NE(at, table.end()) << step << " out of order";
        row = static_cast<size_t>(at - table.begin());
    }
    for (const char* step :
         {"INTRO/A1001",
          "INTRO/A1002",
          "INTRO/A1003",
          "INTRO/A1004",
          "UPGRADE_DEPT/A2",
          "UPGRADE_LOCKER_ROOM/A2",
          "UPGRADE_PARKING_LOT/A5",
          "END/M1"})
    {
        EXPECT_NE(std::find(run.visited.begin(), run.visited.end(), step), run.visited.end()) << step;
    }
    EXPECT_EQ(run.skipped, 5) << "the skip is offered on the long gym steps";
    EXPECT_EQ(engine::Time::Get().TimeScale(), 1.0f);

    // What the tutorial bought: the first room at profit level 9 (or one more: the held button repeats), the locker
    // room at 2, the parking lot's capacity at 1 and its advertising at 2.
    EXPECT_GE(ApiSystem::Execute<int>(UserInfo::CMD_GetLevelDept, std::string("STORE01")), 9);
    EXPECT_EQ(ApiSystem::Execute<int>(UserInfo::CMD_LockerRoomGetLevel), 2);
    EXPECT_EQ(ApiSystem::Execute<int>(UserInfo::CMD_ParkingLotGetLevel), 1);
    EXPECT_EQ(ApiSystem::Execute<int>(UserInfo::CMD_ParkingLotGetLevelAdvertising), 2);

    // The game is the player's: the gym earns (ten times faster here) until the second room is affordable.
    const double price = DesignParse::GetPriceUnlockForDept("STORE02")->numberValue();
    engine::Time::Get().SetTimeScale(10.0f);
    ASSERT_TRUE(
        run.RunUntil([price] { return ApiSystem::Execute<double>(UserInfo::CMD_GetUserMoney) >= price; }, 60 * 60 * 2))
        << "money " << ApiSystem::Execute<double>(UserInfo::CMD_GetUserMoney);
    engine::Time::Get().SetTimeScale(1.0f);
    // An investor's offer may have come up meanwhile: the player closes it.
    const nlohmann::json visible = run.Dump()["screens"]["visible"];
    if (std::find(visible.begin(), visible.end(), "RewardMoney") != visible.end())
    {
        run.Play("tapnode " + kUi + "ViewRewardMoney/view_reward_money/Card/closeBtn\nwait 1\n");
    }
    // The camera was last on the parking lot: the statistics' room tile opens the second room's popup.
    run.Play(
        "tapnode " + kUi + "ViewMain/view_main/ToolSide/statisticsBtn\nwait 0.5\ntapnode " + kUi +
        "ViewManagement/view_management/Panel/Tabs/btnBuild\nwait 0.5\ntapnode " + kUi +
        "ViewManagement/view_management/Panel/BuildContent/Tiles/Tile2\nwait 1\ntapnode " + kUnlockCard +
        "unlockBtn\nwait 1.5\n");
    ASSERT_TRUE(ApiSystem::Execute<bool>(UserInfo::CMD_CheckUnlockDept, std::string("STORE02")))
        << run.Dump()["screens"].dump() << run.Dump()["panels"]["storeUnlock"].dump() << " money "
        << ApiSystem::Execute<double>(UserInfo::CMD_GetUserMoney);

    // The ring model: with two rooms open, its tap shows the first boss's duel information.
    const std::string ringModel = FirstRun::RingModelCollider();
    run.Play("tapnode " + ringModel + "\nwait 1\n");
    auto* ring = dynamic_cast<ViewBoxingRing*>(Vexa_Controller::instance()->viewBoxingRing.Get());
    ASSERT_NE(ring, nullptr);
    EXPECT_TRUE(ring->statusDualInfo()) << "the duel information shows";

    // The state dump's tutorial, as `--dump-state` writes it.
    const nlohmann::json dump = run.Dump();
    const nlohmann::json& tutorial = dump["tutorial"];
    EXPECT_EQ(tutorial["id"], "END");
    EXPECT_EQ(tutorial["type"], "M2");
    EXPECT_EQ(tutorial["finished"], true);
    EXPECT_EQ(tutorial["timeScale"], 1.0);
    EXPECT_EQ(tutorial["openingPlayed"], true);
    EXPECT_GT(tutorial["advances"].get<int>(), 0);
    EXPECT_EQ(dump["errorsLogged"], 0);
}

} // namespace
} // namespace game::test
