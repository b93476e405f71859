/*
 * Ticks the registered behaviour trees in order and keeps what they share: task types, cached
 * graphs and global variables. Each tree holds its slot index in _trees, or -1 when unregistered.
 * Unregister only empties the slot and counts a hole; Tick closes the holes once its pass over the
 * trees is done. Task types have to be registered before a graph that names them is parsed, and
 * the constructor registers the built-in ones first.
 */
#include "BehaviorManager.h"

#include "BehaviorTree.h"
#include "CompareSharedBool.h"
#include "CompareSharedInt.h"
#include "GraphBuilder.h"
#include "Inverter.h"
#include "Parallel.h"
#include "Repeater.h"
#include "ReturnFailure.h"
#include "ReturnSuccess.h"
#include "Selector.h"
#include "Sequence.h"
#include "UntilFailure.h"
#include "UntilSuccess.h"
#include "Wait.h"
#include "engine/core/Log.h"

namespace engine
{

BehaviorManager::BehaviorManager(Engine& engine) : _engine(engine)
{
    RegisterRuntimeTasks();
    // Authored globals are optional: a run without the file simply has none.
    if (!engine.GetAssets().Root().empty())
    {
        std::filesystem::path path = engine.GetAssets().PathOf("bt", "globals", ".json");
        if (std::filesystem::exists(path))
        {
            std::string error;
            std::optional<nlohmann::json> json = engine.GetAssets().ReadJson("bt", "globals", &error);
            if (!json || !LoadGlobals(*json, path.string(), &error))
            {
                Log::Error(error);
            }
        }
    }
}

BehaviorManager::~BehaviorManager()
{
    // Trees can outlive the manager; slot -1 marks them as unregistered.
    for (const Ref<BehaviorTree>& tree : _trees)
    {
        if (tree)
        {
            tree->_managerSlot = -1;
        }
    }
}

void BehaviorManager::RegisterRuntimeTasks()
{
    RegisterTask<Sequence>("Sequence");
    RegisterTask<Selector>("Selector");
    RegisterTask<Parallel>("Parallel");
    RegisterTask<Repeater>("Repeater");
    RegisterTask<UntilFailure>("UntilFailure");
    RegisterTask<UntilSuccess>("UntilSuccess");
    RegisterTask<Inverter>("Inverter");
    RegisterTask<ReturnSuccess>("ReturnSuccess");
    RegisterTask<ReturnFailure>("ReturnFailure");
    RegisterTask<Wait>("Wait");
    RegisterTask<CompareSharedInt>("CompareSharedInt");
    RegisterTask<CompareSharedBool>("CompareSharedBool");
}

// --- Ticking ---

void BehaviorManager::Tick()
{
    // The _ticking flag stops a tree from starting a nested pass from its own step, which could
    // also move slots under the outer loop.
    if (_paused || _ticking)
    {
        return;
    }
    _ticking = true;
    ++_tickCount;
    // Taken once, so trees registered during the pass, which go to the end, wait for the next one.
    // Slots are read by index because that growth may move the vector's storage.
    const size_t count = _trees.size();
    for (size_t i = 0; i < count; ++i)
    {
        // A tree may stop or destroy others during its tick; their slots read null from then on.
        if (BehaviorTree* tree = _trees[i].Get())
        {
            tree->Tick(_tickCount);
        }
    }
    _ticking = false;
    // Closes gaps and keeps the order: with slots 0 and 2 filled and 1 empty, the last tree moves
    // to slot 1, its _managerSlot follows and the size becomes 2.
    if (_holes > 0)
    {
        size_t kept = 0;
        for (size_t i = 0; i < _trees.size(); ++i)
        {
            BehaviorTree* tree = _trees[i].Get();
            if (tree && tree->_managerSlot == static_cast<int>(i))
            {
                tree->_managerSlot = static_cast<int>(kept);
                _trees[kept++] = _trees[i];
            }
        }
        _trees.resize(kept);
        _holes = 0;
    }
}

size_t BehaviorManager::CountTrees() const
{
    size_t count = 0;
    for (const Ref<BehaviorTree>& tree : _trees)
    {
        // Emptied slots stay until the next Tick closes them, so the vector's size could count too
        // many.
        count += tree && tree->_managerSlot >= 0 ? 1 : 0;
    }
    return count;
}

void BehaviorManager::Register(BehaviorTree& tree)
{
    if (tree._managerSlot >= 0)
    {
        return;
    }
    tree._managerSlot = static_cast<int>(_trees.size());
    _trees.emplace_back(&tree);
}

void BehaviorManager::Unregister(BehaviorTree& tree)
{
    if (tree._managerSlot < 0)
    {
        return;
    }
    // Erasing the entry here would shift later trees away from their stored slots and make a
    // running Tick skip one.
    _trees[static_cast<size_t>(tree._managerSlot)].Reset();
    tree._managerSlot = -1;
    ++_holes;
}

// --- Task types and graphs ---

const TaskType* BehaviorManager::FindTaskType(std::string_view name) const
{
    auto it = _taskTypesByName.find(name);
    return it == _taskTypesByName.end() ? nullptr : it->second;
}

bool BehaviorManager::CanRegisterTask(const std::string& name, std::type_index type) const
{
    // The same type may come again under its name; only a different type is turned down.
    const TypeInfo* taken = _engine.GetTypes().Find(name);
    if (taken && taken->type != type)
    {
        Log::Error("Task type \"" + name + "\" cannot be registered: the name is taken by another registered type");
        return false;
    }
    return true;
}

std::shared_ptr<const BehaviorGraph> BehaviorManager::LoadGraph(std::string_view id, std::string* error)
{
    if (auto it = _graphs.find(id); it != _graphs.end())
    {
        return it->second;
    }
    std::string problem;
    std::shared_ptr<const BehaviorGraph> graph;
    if (!AssetStore::IsSafeId(id))
    {
        problem = "behaviour-tree graph id \"" + std::string(id) + "\" is not a plain file name";
    }
    else if (std::optional<nlohmann::json> json = _engine.GetAssets().ReadJson("bt", id, &problem))
    {
        std::string file = _engine.GetAssets().PathOf("bt", id, ".json").string();
        graph = GraphBuilder::Parse(*json, std::string(id), std::move(file), *this, &problem);
    }
    // An unusable id, unreadable JSON and a graph that fails its checks all end here. None is
    // cached, so a later call tries again.
    if (!graph)
    {
        Log::Error(problem);
        if (error)
        {
            *error = problem;
        }
        return nullptr;
    }
    _graphs.emplace(std::string(id), graph);
    return graph;
}

std::shared_ptr<const BehaviorGraph>
BehaviorManager::ParseGraph(const nlohmann::json& json, std::string file, std::string* error) const
{
    // Taken before the path is moved from: "bt/patrol.json" gives "patrol". Unlike in LoadGraph,
    // the result is not cached and a problem is not logged here.
    std::string id = std::filesystem::path(file).stem().string();
    return GraphBuilder::Parse(json, std::move(id), std::move(file), *this, error);
}

// --- Globals ---

bool BehaviorManager::HasGlobalFloat(std::string_view name) const
{
    SharedVariable* variable = _globals.Find(name);
    return variable && variable->GetType() == VariableType::Float;
}

bool BehaviorManager::SetGlobalFloat(std::string_view name, float value)
{
    // A global of another type counts as absent, so the typed write below only meets a float.
    if (!HasGlobalFloat(name))
    {
        return false;
    }
    _globals.Find(name)->Set<float>(value);
    return true;
}

float BehaviorManager::GetGlobalFloat(std::string_view name, float fallback) const
{
    return HasGlobalFloat(name) ? _globals.Find(name)->Get<float>() : fallback;
}

bool BehaviorManager::LoadGlobals(const nlohmann::json& json, const std::string& file, std::string* error)
{
    auto fail = [&](const std::string& problem) {
        if (error)
        {
            *error = file + ": " + problem;
        }
        return false;
    };
    // The order matters: operator[] on a const object needs the key to exist.
    if (!json.is_object() || !json.contains("floats") || !json["floats"].is_object())
    {
        return fail("expected {\"floats\": {\"name\": value, ...}}");
    }
    for (auto it = json["floats"].begin(); it != json["floats"].end(); ++it)
    {
        if (!it.value().is_number())
        {
            return fail("field 'floats." + it.key() + "': expected a number");
        }
        // Entries are added one at a time, so those before a failing one stay declared: with
        // "speed": 2 and then "zone": "x", speed exists although the result is false.
        if (!_globals.Add(it.key(), it.value().get<float>()))
        {
            return fail("field 'floats." + it.key() + "': the name is taken by a global of another type");
        }
    }
    return true;
}

} // namespace engine
