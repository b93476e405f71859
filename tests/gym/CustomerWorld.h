/*
 * Builds the scene that the customer tests run in, on top of MapWorld: pools, tree tick, map,
 * customer manager and bubble control. The constructor does the wiring in dependency order and
 * runs one frame, so a test starts with a scene that has already ticked. After that a test changes
 * the income data or the studio flag, spawns customers or triggers the manager's events, and moves
 * time on with frames.
 */
#pragma once

#include "MapWorld.h"
#include "engine/anim/Animator.h"
#include "engine/core/LogCapture.h"
#include "engine/core/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "framework/EasyPool.h"
#include "framework/PrefabModule.h"
#include "framework/VEvent.h"
#include "framework/VRefT.h"
#include "gamedata/ManagementUIInfo.h"
#include "gym/BehaviorManagerNutshell.h"
#include "gym/CusController.h"
#include "gym/CusManager.h"
#include "gym/Emoji.h"
#include "gym/EmojiControl.h"
#include "gym/NavMeshAgentConfigAsset.h"
#include "gym/NavMeshPathNoiseConfigAsset.h"

#include <nlohmann/json.hpp>

#include <fstream>
#include <string>
#include <vector>

namespace game::test
{

// Inline, so the test files that include this header share one variable. Each new CustomerWorld
// sets it back to false, which keeps one test's studio out of the next.
inline bool gSecondStudio = false;

/// Log lines holding `text`.
inline int CountLog(const engine::LogCapture& log, const std::string& text)
{
    // An entry counts once, however often the text occurs in it.
    int count = 0;
    for (const auto& entry : log.Entries())
    {
        count += entry.message.find(text) != std::string::npos ? 1 : 0;
    }
    return count;
}

/// A map world with the customers of the authored scene: every customer pool, the bubble and bus pools,
/// the map (for the bus walk paths), a customer manager and a bubble control wired as the game scene
/// wires them, and the tree tick. The random source is seeded.
class CustomerWorld : public MapWorld
{
public:
    CustomerWorld()
    {
        // Comes before the Asset calls below, which look up the gym's assets in this library.
        RegisterGymAssets(library);
        gSecondStudio = false;
        // The handler reads the flag when it is called, so a test can change studios while its
        // world is running.
        ApiSystem::AddCommand(
            UserInfo::CMD_CheckPlayingStudio2, CommandHandler([](ArgList) -> Dynamic { return gSecondStudio; }), true);
        // A fixed seed in every world makes the random picks of a test repeat, whatever ran before
        // it.
        engine::Random::Get().Seed(31);
        engine::Scene& scene = engine.GetScenes().GetActiveScene();
        auto& pools = scene.CreateNode("Pools").AddComponent<EasyPool>();
        for (const char* gender : {"male", "female"})
        {
            const int models = std::string(gender) == "male" ? 4 : 5;
            // The middle part is also the separator: "_" gives customer_male_01 and "_A_" gives
            // customer_male_A_01. Nine models in two variants make 18 pools.
            for (const char* studio : {"_", "_A_"})
            {
                for (int n = 1; n <= models; ++n)
                {
                    char id[40];
                    std::snprintf(id, sizeof id, "customer_%s%s%02d", gender, studio, n);
                    // Stores the model without its tree under the same id that the pool entry
                    // names as its template.
                    StandStill(id);
                    pools.prebuiltPools.push_back({.poolId = id, .templateId = id, .autoActive = true});
                }
            }
        }
        pools.prebuiltPools.push_back({.poolId = "Emoji", .templateId = "emoji", .autoActive = true});
        pools.prebuiltPools.push_back({.poolId = "Bus", .templateId = "bus", .autoActive = true});
        scene.CreateNode("Trees").AddComponent<BehaviorManagerNutshell>();
        MakeMap();
        engine::Node& managerNode = scene.CreateNode("CusManager");
        // The node stays inactive while the fields are filled, so the component becomes active
        // with its references in place. A new reference belongs before the SetActive(true) below.
        managerNode.SetActive(false);
        manager = &managerNode.AddComponent<CusManager>();
        manager->customerId = "customer_";
        manager->refTransCar = Asset<VRef_Transform>("ref_trans_car");
        manager->actionSpawnCus = Asset<VEvent>("event_car_parked");
        manager->eventLeaveParking = Asset<VEvent>("event_leave_parking");
        manager->agentMoveStoreConfig = Asset<NavMeshAgentConfigAsset>("nav_agent_config_store");
        manager->agentMoveRandomConfig = Asset<NavMeshAgentConfigAsset>("nav_agent_config_random");
        manager->customerPathWithNoiseConfig = Asset<NavMeshPathNoiseConfigAsset>("nav_path_noise_config");
        manager->evtSpawnCusFromBus = Asset<VEvent>("evt_spawn_cus_from_bus");
        manager->evtOutOfTimeBusParked = Asset<VEvent>("evt_out_of_time_bus_parked");
        manager->defaultAnimatorController = Controller("customer_default");
        manager->r01AnimatorController = Controller("cus_r01_runtime_animator");
        manager->r02AnimatorController = Controller("cus_r02_runtime_animator");
        manager->r03AnimatorController = Controller("cus_r03_runtime_animator");
        manager->r04AnimatorController = Controller("cus_r04_runtime_animator");
        manager->r05AnimatorController = Controller("cus_r05_runtime_animator");
        manager->r06AnimatorController = Controller("cus_r06_runtime_animator");
        manager->mapManager = map;
        managerNode.SetActive(true);
        emojis = &scene.CreateNode("EmojiControl").AddComponent<EmojiControl>();
        emojis->lstSpriteTired = {"emoji_tired_01"};
        emojis->lstSpriteHappy = {"emoji_happy_01"};
        emojis->lstSpriteAngry = {"emoji_angry_01"};
        Frame();
    }

    /// The authored model `id` without its tree: the customers stand still here (the visit has its own
    /// tests).
    void StandStill(const std::string& id)
    {
        // A file that is missing or broken makes the parse throw, so the world is not built with a
        // model left out.
        std::ifstream file(std::string(BOXGYM_ASSETS_DIR) + "/templates/" + id + ".json");
        nlohmann::json model = nlohmann::json::parse(file);
        auto& components = model["components"];
        // Erasing returns the iterator to the next element, so the loop steps in its body; a step
        // in the header as well would skip the component after an erased one.
        for (auto it = components.begin(); it != components.end();)
        {
            it = (*it)["type"] == "BehaviorTree" ? components.erase(it) : it + 1;
        }
        engine.GetAssets().AddTemplate(id, model);
    }

    // A missing asset fails the test with its id but the code runs on, and the null is returned.
    // ASSERT_NE cannot be used here, because it needs a function that returns void.
    template <class T>
    T* Asset(const char* id)
    {
        T* asset = library.Get<T>(id);
        EXPECT_NE(asset, nullptr) << id;
        return asset;
    }

    engine::AnimatorController* Controller(const char* id)
    {
        auto* controller = engine.GetService<engine::AnimationSystem>().LoadController(id);
        EXPECT_NE(controller, nullptr) << id;
        return controller;
    }

    // A reference to the shared data itself, so a value written through it stays for whatever
    // reads that data next. Tests set busCustomerBonus before they trigger the drop.
    ManagementUIInfo& Income() { return *GlobalVA::managementUIInfoAsset()->Value(); }

    /// The map with its walk paths loaded (the bus customers' paths).
    void LoadMap() { map->StartComponent(); }

    /// One customer, as a parked car's driver would be.
    CusController& Spawn()
    {
        // Asks the manager directly instead of triggering the parked-car event, so a test needs no
        // car in the reference first.
        CusController* cus = manager->CoreSpawnCus();
        EXPECT_NE(cus, nullptr);
        return *cus;
    }

    // Game time in seconds, which the tests compare with steps such as the quarter second between
    // bus groups.
    double Now() { return engine.GetTime().GameTime(); }

    // Adding a half rounds to the nearest frame: 0.45 seconds gives 27 frames, even if the product
    // comes out a little under 27.
    void Seconds(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }

    // Both components belong to their scene nodes; these pointers are shortcuts for the tests and
    // must not be deleted.
    CusManager* manager = nullptr;
    EmojiControl* emojis = nullptr;
};

} // namespace game::test
