/*
 * Builds a small running gym in memory so that tests can send single customers through a visit and
 * inspect the outcome. The constructor does the whole setup: it opens rooms, registers types,
 * seeds the random source, fills the pools, wires a root node and starts the stations. A test then
 * takes a customer from the pool with Customer, giving it either the authored tree or a cut-down
 * one made from Branch and Graph. Step advances engine, stations and trees together, and Var,
 * Target and Money read back what the customer did. The station managers come from the base class
 * and are shared by the root, the customer manager and Step.
 */
#pragma once

#include "FrontDeskWorld.h"
#include "engine/bt/BehaviorManager.h"
#include "engine/bt/BehaviorTree.h"
#include "engine/core/Random.h"
#include "engine/fx/ParticleSystemManager.h"
#include "engine/nav/NavTypes.h"
#include "gamedata/DeptDetails.h"
#include "gamedata/DeptUIInfo.h"
#include "gamedata/DesignRows.h"
#include "gym/CusController.h"
#include "gym/CusManager.h"
#include "gym/CustomerVisit.h"
#include "gym/DirectionMap.h"
#include "gym/GymTreeTypes.h"
#include "gym/MapManager.h"
#include "gym/NavMeshAgentConfigAsset.h"
#include "gym/NavMeshAgentMoveWithNoise.h"
#include "gym/NavMeshPathNoiseConfigAsset.h"
#include "gym/Vexa_Controller.h"
#include "gym/VisitRecord.h"
#include "presentation/PresentationFxTypes.h"
#include "presentation/PresentationTypes.h"
#include "presentation/VFXChangeClothingCustomerControl.h"
#include "presentation/VFXPayingCustomerControl.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <memory>
#include <string>

namespace game::test
{

/// The front desk's world with six department blocks, one counter spot and one locker row, all started;
/// a game-scene root holding them with a visit record, the two customer effects (the authored pools),
/// a map manager that only carries the safe points and the exit, the direction marks and a customer
/// manager that only counts. Customers are the authored model "customer_male_01" running one task, or
/// the authored visit graph. The random source is seeded.
class VisitWorld : public FrontDeskWorld
{
public:
    // Serves as both the template id loaded into the pool and the key Customer asks the pool for,
    // so the two must stay the same string.
    static constexpr const char* kModel = "customer_male_01";

    /// The first `openRooms` rooms are open.
    explicit VisitWorld(const std::string& save = "", int openRooms = 1) : FrontDeskWorld(save, 1, 1, 6)
    {
        // Saved counts rooms from 0 while DeptId counts from 1, so i = 0 opens department 1. With
        // openRooms = 0 the loop does nothing and no room is opened here.
        for (int i = 0; i < openRooms; ++i)
        {
            // As the unlock command opens a room: the saved level, then the room's figures.
            DeptData& saved = Saved(i);
            // Raises only a level below 0: -1 becomes 0, while a level of 3 that came in through
            // the save text stays 3.
            saved.lvlProfit = std::max(saved.lvlProfit, 0);
            DeptDetails* details = studio ? studio->GetDeptDetail(CustomerVisit::DeptId(i + 1)) : nullptr;
            if (details != nullptr && details->deptUIInfo)
            {
                // The room's figures are derived from the saved record, so these calls have to
                // follow the level change above. When no studio or details are found, only the
                // saved level is changed.
                details->deptUIInfo->ResetDeptInfo(saved);
                details->deptUIInfo->ResetProductivityInfo(saved);
                details->deptUIInfo->ResetSlotInfo(saved);
                details->deptUIInfo->ResetResearch1Info(saved);
                details->deptUIInfo->ResetResearch2Info(saved);
            }
        }
        // Node types and assets are registered before any template is loaded below, because the
        // templates and the customer setup rely on them.
        engine::TypeRegistry& types = engine.GetTypes();
        engine::RegisterNavTypes(types);
        engine::RegisterFxTypes(engine);
        RegisterPresentationTypes(types);
        RegisterPresentationFxTypes(types);
        RegisterGymTreeTypes(engine);
        RegisterGymAssets(library);
        // A fixed seed makes random choices repeat from run to run, so a test that depends on them
        // gives the same result each time.
        engine::Random::Get().Seed(32);
        for (const char* id : {kModel, "VFX_PayingCustomer", "VFX_ChangeClothing"})
        {
            std::string error;
            const engine::NodeTemplate* sample = engine.GetAssets().LoadTemplate(id, &error);
            EXPECT_NE(sample, nullptr) << error;
            // A template that fails to load is reported with the loader's error and gets no pool;
            // the loop still goes on to the remaining ids.
            if (sample != nullptr)
            {
                EasyPool::Instance()->AddPool(*sample)->autoActive = true;
            }
        }
        engine::Scene& scene = engine.GetScenes().GetActiveScene();
        engine::Node& rootNode = scene.CreateNode("GameRoot");
        // The root stays inactive while its components are added and their references assigned, so
        // they become active as one wired set and not one by one with null fields.
        rootNode.SetActive(false);
        root = &rootNode.AddComponent<Vexa_Controller>();
        // The three station managers already exist in the base world; the root only points at
        // them.
        root->deptManager = manager;
        root->checkInManager = counters;
        root->lockerRoom = lockers;
        record = &rootNode.CreateChild("Visits").AddComponent<VisitRecord>();
        root->visitRecord = record;
        paying = &rootNode.CreateChild("FxPayingCustomer").AddComponent<VFXPayingCustomerControl>();
        // The effect ids here and below must match the pool ids loaded above, otherwise the
        // controls would ask for a pool that was not added.
        paying->VFXPayingCustomerId = "VFX_PayingCustomer";
        paying->eventAnimEffectPayingFinish = "effectPayingFinish";
        root->payingCusControlFx = paying;
        clothing = &rootNode.CreateChild("FxChangeClothing").AddComponent<VFXChangeClothingCustomerControl>();
        clothing->VFXChangeClothingCustomerId = "VFX_ChangeClothing";
        root->changeClothingCusFx = clothing;
        mapManager = &rootNode.CreateChild("MapManager").AddComponent<MapManager>();
        // These points are separate scene nodes, not children of the root. The three room points
        // lie 8 units apart on x (1, 9, 17) at z = 3, and the exit is at z = -12, so a test can
        // tell from a target's coordinates which point was chosen.
        mapManager->m_exitDestination = &Point("exit", {0, 0, -12});
        mapManager->m_safeTransLocker = &Point("safeLocker", {-6, 0, -3});
        mapManager->m_safeTransR01 = &Point("safeR01", {1, 0, 3});
        mapManager->m_safeTransR02 = &Point("safeR02", {9, 0, 3});
        mapManager->m_safeTransR03 = &Point("safeR03", {17, 0, 3});
        root->mapManager = mapManager;
        auto& marks = rootNode.CreateChild("DirectionMap").AddComponent<DirectionMap>();
        // The four marks share the origin and differ only in yaw: top 0, right 90, bottom 180,
        // left 270. Only their rotation tells them apart.
        marks.bottom = &Point("bottom", {0, 0, 0}, {0, 180, 0});
        marks.top = &Point("top", {0, 0, 0}, {0, 0, 0});
        marks.left = &Point("left", {0, 0, 0}, {0, 270, 0});
        marks.right = &Point("right", {0, 0, 0}, {0, 90, 0});
        root->directionMap = &marks;
        customers = &rootNode.CreateChild("CusManager").AddComponent<CusManager>();
        customers->deptManager = manager;
        root->cusManager = customers;
        // Activation comes after the last reference is set and before the stations are started;
        // moving it up would activate components that are still partly wired.
        rootNode.SetActive(true);
        StartCounters();
        StartLockers();
        Start();
        // Runs one frame so that a test begins with a world that has already been through an
        // update.
        Frame();
    }

    engine::BehaviorManager& Trees() { return engine.GetService<engine::BehaviorManager>(); }

    /// A frame, the stations' updates (as the root drives them) and a tree tick.
    void Step()
    {
        Frame();
        manager->UpdateControl();
        counters->UpdateControl();
        lockers->UpdateControl();
        Trees().Tick();
    }

    void Steps(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            Step();
        }
    }

    /// The authored visit graph's variables with `root` as the whole tree.
    std::shared_ptr<const engine::BehaviorGraph> Graph(const nlohmann::json& rootNode)
    {
        nlohmann::json graph = AuthoredGraph();
        graph["root"] = rootNode;
        std::string error;
        auto parsed = Trees().ParseGraph(graph, "test", &error);
        EXPECT_NE(parsed, nullptr) << error;
        return parsed;
    }

    static nlohmann::json AuthoredGraph()
    {
        std::ifstream file(std::string(BOXGYM_ASSETS_DIR) + "/bt/customer.json");
        return nlohmann::json::parse(file);
    }

    /// The authored visit graph's node named `name` (searched depth first); null when none.
    static nlohmann::json Branch(const std::string& name) { return Named(AuthoredGraph()["root"], name); }

    // Checks the node itself before its children, so with duplicate names the first one in
    // depth-first order wins. A node without a name or children entry is handled through the
    // defaults, and a JSON null means not found.
    static nlohmann::json Named(const nlohmann::json& node, const std::string& name)
    {
        if (node.value("name", "") == name)
        {
            return node;
        }
        for (const nlohmann::json& child : node.value("children", nlohmann::json::array()))
        {
            nlohmann::json found = Named(child, name);
            if (!found.is_null())
            {
                return found;
            }
        }
        return nullptr;
    }

    /// A customer of id `id` at `position` running `rootNode` (the authored graph when null).
    CusController& Customer(int id, const nlohmann::json& rootNode = nullptr, engine::Vector3 position = {0, 0, 0})
    {
        engine::Node* node = EasyPool::Get(kModel);
        EXPECT_NE(node, nullptr);
        node->SetPosition(position);
        auto* module = node->GetComponent<PrefabModule>();
        CusController* cus = node->GetComponent<CusController>();
        // Pooled nodes can come back with a controller already on them, so it is added and wired
        // only the first time. The id below is set on each call, which keeps a reused customer
        // from carrying its former one.
        if (cus == nullptr)
        {
            cus = &node->AddComponent<CusController>();
            cus->MatchingRef(
                module,
                customers,
                library.Get<NavMeshAgentConfigAsset>("nav_agent_config_store"),
                library.Get<NavMeshAgentConfigAsset>("nav_agent_config_random"),
                library.Get<NavMeshPathNoiseConfigAsset>("nav_path_noise_config"));
        }
        cus->customerId = id;
        if (!rootNode.is_null())
        {
            node->GetComponent<engine::BehaviorTree>()->SetGraph(Graph(rootNode));
        }
        return *cus;
    }

    /// "trainR01" .. "trainR06".
    static const char* TrainName(int dept)
    {
        static const char* names[] = {"trainR01", "trainR02", "trainR03", "trainR04", "trainR05", "trainR06"};
        return names[dept - 1];
    }

    /// The current studio's earning multiplier (what a credit is multiplied by).
    static int Multiplier()
    {
        const StudioInformation* studio = GlobalVA::infoStudioAsset()->m_currentStudioInformation();
        // Falls back to 1 without a current studio, so an expected credit can be multiplied by it
        // in either case.
        return studio ? studio->earningMultiplier : 1;
    }

    static engine::BehaviorTree& Tree(CusController& cus)
    {
        return *cus.GetNode().GetComponent<engine::BehaviorTree>();
    }

    // The variable must exist in the customer's graph, since the lookup result is dereferenced
    // directly, and T must be the type it was declared with.
    template <class T>
    static T Var(CusController& cus, const char* name)
    {
        return Tree(cus).GetVariable(name)->Get<T>();
    }

    // A refused write fails the test and prints the variable's name, so a misspelt name does not
    // go unnoticed.
    static void Set(CusController& cus, const char* name, const engine::VariableValue& value)
    {
        EXPECT_TRUE(Tree(cus).SetVariableValue(name, value)) << name;
    }

    /// Where the customer's mover is headed (its last target).
    static engine::Vector3 Target(CusController& cus)
    {
        // Gives the zero vector when there is no mover, which looks the same as a real target at
        // the origin.
        return cus.navMeshAgentMoveWithNoise ? cus.navMeshAgentMoveWithNoise->lastDestination : engine::Vector3(0.0f);
    }

    double Money() { return info().money.numberValue(); }

    // Filled in by the constructor. The components belong to their scene nodes, so these pointers
    // are not to be deleted and are valid only as long as those nodes.
    Vexa_Controller* root = nullptr;
    VisitRecord* record = nullptr;
    VFXPayingCustomerControl* paying = nullptr;
    VFXChangeClothingCustomerControl* clothing = nullptr;
    MapManager* mapManager = nullptr;
    CusManager* customers = nullptr;

private:
    // Creates a top-level node in the active scene and returns a reference that callers store by
    // address; the scene keeps the node. The angles are in degrees.
    engine::Node& Point(const char* name, engine::Vector3 position, engine::Vector3 euler = {0, 0, 0})
    {
        engine::Node& node = engine.GetScenes().GetActiveScene().CreateNode(name);
        node.SetPosition(position);
        node.SetEulerAngles(euler);
        return node;
    }
};

} // namespace game::test
