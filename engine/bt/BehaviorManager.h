#pragma once

#include "BehaviorGraph.h"
#include "SharedVariable.h"
#include "TaskType.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

#include <nlohmann/json.hpp>

#include <concepts>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine
{

class BehaviorTree;

/// Runs every enabled behaviour tree of an engine. It never ticks on its own: the game calls Tick once
/// per frame, after all updates. Also holds the task types, the loaded graphs and the global variables.
///
///     auto& trees = engine.GetService<BehaviorManager>();
///     trees.RegisterTask<MyAction>("MyAction");
///     ... every frame, after the updates: trees.Tick();
class BehaviorManager : public EngineService
{
public:
    explicit BehaviorManager(Engine& engine);
    ~BehaviorManager() override;

    /// The frame-phase tick stays visible beside the game's own step below; trees never tick by phase.
    using EngineService::Tick;

    /// Advances every registered tree by one step. Trees enabled during the tick join at the next one.
    /// Does nothing while paused.
    void Tick();

    void SetPaused(bool paused) { _paused = paused; }

    bool IsPaused() const { return _paused; }

    int64_t GetTickCount() const { return _tickCount; }

    size_t CountTrees() const;

    // --- Task types ---
    /// Makes T creatable by `name` in graphs; also registers it with the engine's type registry.
    template <class T>
    void RegisterTask(std::string name);
    const TaskType* FindTaskType(std::string_view name) const;

    // --- Graphs ---
    /// The graph "bt/<id>.json" of the assets, loaded once; null with the problem logged and in `error`.
    std::shared_ptr<const BehaviorGraph> LoadGraph(std::string_view id, std::string* error = nullptr);
    /// A graph from JSON (tests, code-made trees); null with the problem in `error`.
    std::shared_ptr<const BehaviorGraph>
    ParseGraph(const nlohmann::json& json, std::string file, std::string* error = nullptr) const;

    // --- Global variables ---
    /// Floats shared by every tree, declared by "bt/globals.json" or by code.
    VariableSet& GetGlobals() { return _globals; }

    const VariableSet& GetGlobals() const { return _globals; }

    bool HasGlobalFloat(std::string_view name) const;
    /// False (and nothing created) when no float global of that name exists.
    bool SetGlobalFloat(std::string_view name, float value);
    float GetGlobalFloat(std::string_view name, float fallback = 0.0f) const;
    /// Declares the globals of {"floats": {"name": value, ...}}; false with the problem in `error`.
    bool LoadGlobals(const nlohmann::json& json, const std::string& file, std::string* error = nullptr);

private:
    friend class BehaviorTree;

    void Register(BehaviorTree& tree);
    void Unregister(BehaviorTree& tree);
    void RegisterRuntimeTasks();
    /// False, with an error logged, when `name` already names another registered type.
    bool CanRegisterTask(const std::string& name, std::type_index type) const;

    Engine& _engine;
    std::vector<Ref<BehaviorTree>> _trees;
    size_t _holes = 0;
    bool _paused = false;
    bool _ticking = false;
    int64_t _tickCount = 0;
    std::map<std::type_index, std::unique_ptr<TaskType>> _taskTypes;
    std::map<std::string, const TaskType*, std::less<>> _taskTypesByName;
    std::map<std::string, std::shared_ptr<const BehaviorGraph>, std::less<>> _graphs;
    VariableSet _globals;
};

template <class T>
void BehaviorManager::RegisterTask(std::string name)
{
    static_assert(
        std::derived_from<T, Task> && std::default_initializable<T>, "a task type is a default-constructible Task");
    if (!CanRegisterTask(name, typeid(T)))
    {
        return;
    }
    TypeInfo& info = _engine.GetTypes().Register<T>(name);
    auto type = std::make_unique<TaskType>();
    type->create = [] { return std::unique_ptr<Task>(std::make_unique<T>()); };
    if constexpr (requires(TaskBuilder<T> & builder) { T::Describe(builder); })
    {
        TaskBuilder<T> builder(info, *type);
        T::Describe(builder);
    }
    // Our own copy: a later registration under the same name cannot pull it away from loaded graphs.
    type->info = info;
    _taskTypesByName[name] = type.get();
    _taskTypes[info.type] = std::move(type);
}

} // namespace engine
