/*
 * Builds a ready-to-start gym scene for tests on top of a loaded player. The constructor registers
 * the component types, loads the player, then creates the pool, the map with its blocks and door,
 * and the manager, but does not start the manager. A test may therefore change the saved data
 * first and call Start afterwards. Navigation builds, analytics names and interface messages are
 * recorded in public members for the test to read.
 */
#pragma once

#include "engine/anim/AnimationSystem.h"
#include "engine/core/Node.h"
#include "engine/core/Scene.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNavigation.h"
#include "engine/ui/UiTypes.h"
#include "framework/EasyPool.h"
#include "framework/FrameworkComponents.h"
#include "framework/PrefabModule.h"
#include "gamedata/DeptDetails.h"
#include "gamedata/DeptUIInfo.h"
#include "gamedata/InfoStudioAsset.h"
#include "gym/DeptBase.h"
#include "gym/DeptManager.h"
#include "gym/GymTypes.h"
#include "presentation/PresentationFxTypes.h"
#include "tests/gamedata/PlayerWorld.h"

#include <string>
#include <vector>

namespace game::test
{

/// A player loaded from `save` (empty: a new player, money 500, only STORE01 open) with the studio
/// model linked, the department types registered, a pool, a small map of `blocks` department blocks
/// and a door, and the game events and analytics recorded.
class DeptWorld : public PlayerWorld
{
public:
    explicit DeptWorld(const std::string& save = "", int blocks = 6)
    {
        engine::TypeRegistry& types = engine.GetTypes();
        engine::RenderSystem::RegisterTypes(types);
        engine::ui::UiTypes::Register(types);
        engine::RegisterAnimationTypes(engine);
        engine::RegisterPhysicsTypes(types);
        RegisterFrameworkComponents(engine);
        RegisterGymTypes(types);
        // The pair room's tools carry a timeline with dynamic bindings.
        RegisterPresentationFxTypes(types);
        studio = GlobalVA::infoStudioAsset();
        if (studio)
        {
            studio->LinkUserInfo(*asset);
        }
        // Registered before Load, so analytics sent during loading are recorded too. The message
        // listener is added after Load, so events holds nothing from that phase.
        ApiSystem::AddCommand(
            "CMD_Analytic_LogEventFirebaseAndUnity",
            CommandHandler([this](ArgList args) -> Dynamic {
                analytics.push_back(args.Get<std::string>(0));
                return true;
            }),
            true);
        if (!save.empty())
        {
            // The save has to be written before Load reads it.
            WriteSave(save);
        }
        asset->Load();
        Frame();
        engine::Scene& scene = engine.GetScenes().GetActiveScene();
        scene.CreateNode("Pools").AddComponent<EasyPool>();
        engine::Node& mapNode = scene.CreateNode("Map");
        map = &mapNode.AddComponent<PrefabModule>();
        ElementInfo blockList{.id = DeptManager::kBlocks};
        // Three blocks make a row, 8 apart on x and z: block 4 stands at x 8, z 8. The tests find
        // one department per block for 1, 3 and 6 blocks.
        for (int i = 0; i < blocks; ++i)
        {
            engine::Node& block = mapNode.CreateChild("block_" + std::to_string(i));
            block.SetLocalPosition({8.0f * static_cast<float>(i % 3), 0.0f, 8.0f * static_cast<float>(i / 3)});
            blockList.component.emplace_back(&block);
        }
        engine::Node& door = mapNode.CreateChild("door");
        door.SetLocalPosition({0.0f, 0.0f, -6.0f});
        // push_back copies the list, so every block must already be in it.
        map->lstElement.push_back(blockList);
        map->lstElement.push_back(
            ElementInfo{.id = DeptManager::kDoor, .component = {engine::Ref<engine::Object>(&door)}});
        manager = &scene.CreateNode("DeptManager").AddComponent<DeptManager>();
        manager->generateNavMesh = [this] { ++navBuilds; };
        engine.GetService<engine::ui::UiNavigation>().onMessage.AddListener(
            [this](const engine::ui::UiMessage& message) {
                events.push_back({message.name, message.customObject.Get()});
            });
        Frame();
    }

    // The handler captures this, and the command is registered through static calls rather than
    // owned by this object, so it is replaced before the members it writes to are gone.
    ~DeptWorld() { ApiSystem::AddCommand("CMD_Analytic_LogEventFirebaseAndUnity", nullptr, true); }

    /// Stages 10 and 11 of the staged start.
    void Start()
    {
        // StartComponent receives the map first; LoadDeptCenterToMap takes no map of its own.
        manager->StartComponent(map);
        manager->LoadDeptCenterToMap();
    }

    // Neither this nor Dept checks the index. A change made here before Start shapes what gets
    // built.
    DeptData& Saved(int index) { return *info().deptManagerInfo.arrDeptData[static_cast<size_t>(index)]; }

    DeptBase& Dept(int index) { return *manager->lstDept[static_cast<size_t>(index)]; }

    void SetMoney(double amount) { info().money.SetValue(amount); }

    struct Event
    {
        std::string name;
        // A plain pointer that does not keep the object alive; once the object is destroyed it
        // must not be followed.
        engine::Object* source = nullptr;
    };

    InfoStudioAsset* studio = nullptr;
    PrefabModule* map = nullptr;
    DeptManager* manager = nullptr;
    int navBuilds = 0;
    std::vector<std::string> analytics;
    std::vector<Event> events;
};

} // namespace game::test
