#pragma once

#include "AssetStore.h"
#include "NodeLoader.h"
#include "Random.h"
#include "RoutineRunner.h"
#include "SceneManager.h"
#include "Settings.h"
#include "SystemClock.h"
#include "Time.h"
#include "TypeRegistry.h"

#include <nlohmann/json.hpp>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <typeindex>
#include <unordered_map>
#include <vector>

namespace engine
{

struct EngineOptions
{
    /// Authored assets; empty for tests that build everything in code.
    std::filesystem::path assetsDir;
    /// Persistent data folder; empty keeps settings in memory only.
    std::filesystem::path dataDir;
    uint64_t seed = 0x5eed;
    bool headless = true;
};

/// The frame's phases that engine modules plug into, in the order they run.
enum class FramePhase
{
    Input,
    Tweens,
    Animation,
    Motion,
    Render,
    Count,
};

/// A per-engine manager of a module (tweens, animators, nav crowd, ...). Created on first use through
/// Engine::GetService and destroyed with the engine, before the scenes.
class EngineService
{
public:
    virtual ~EngineService() = default;

    /// Runs in each phase the service subscribed to with Engine::Subscribe.
    virtual void Tick(FramePhase /*phase*/, const Time& /*time*/) {}
};

/// The engine: one per run (or per test). While it exists it is the current engine, which the static
/// accessors (Time::Get, Random::Get, ...) read.
///
///     Engine engine({.assetsDir = "assets"});
///     engine.GetScenes().LoadSceneNow(0, LoadSceneMode::Single);
///     while (running) engine.RunFrame(1.0 / 60.0);
class Engine
{
public:
    explicit Engine(EngineOptions options = {});
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    static Engine& Current();
    static bool HasCurrent();

    /// True from the start of the engine's destruction: scenes are being torn down and no new node may be made.
    bool IsShuttingDown() const { return _shuttingDown; }

    /// One frame, `realSeconds` after the last one. The order is fixed; see the body.
    void RunFrame(double realSeconds);

    // --- Parts ---
    Time& GetTime() { return _time; }

    SystemClock& GetSystemClock() { return _clock; }

    Random& GetRandom() { return _random; }

    Settings& GetSettings() { return _settings; }

    AssetStore& GetAssets() { return _assets; }

    TypeRegistry& GetTypes() { return _types; }

    SceneManager& GetScenes() { return *_scenes; }

    RoutineRunner& GetRoutines() { return _routines; }

    NodeLoader& GetLoader() { return _loader; }

    const EngineOptions& GetOptions() const { return _options; }

    const std::filesystem::path& GetDataDir() const { return _options.dataDir; }

    bool IsHeadless() const { return _options.headless; }

    /// Facts a run reports at exit (--dump-state); any code may add to it.
    nlohmann::json& GetStateDump() { return _stateDump; }

    template <class T>
    T& GetService()
    {
        auto it = _services.find(std::type_index(typeid(T)));
        if (it == _services.end())
        {
            auto created = std::make_unique<T>(*this);
            T& service = *created;
            _serviceOrder.push_back(std::type_index(typeid(T)));
            _services.emplace(std::type_index(typeid(T)), std::move(created));
            return service;
        }
        return static_cast<T&>(*it->second);
    }

    template <class T>
    T* FindService()
    {
        auto it = _services.find(std::type_index(typeid(T)));
        return it == _services.end() ? nullptr : static_cast<T*>(it->second.get());
    }

    void Subscribe(FramePhase phase, EngineService& service);
    void Unsubscribe(EngineService& service);

    // --- Objects ---
    /// Destroys a node (with its subtree) or a component at the end of the frame.
    void Destroy(Object* object);
    /// Destroys at once: hooks run now. For teardown and tests; game code uses Destroy.
    void DestroyImmediate(Object* object);
    /// A copy of a template under `parent` (null: a root of the active scene), awake and enabled.
    /// Null with a logged error naming the file and field when the template is bad.
    Node* Instantiate(const NodeTemplate& source, Node* parent);
    /// A copy of a live node; references inside the copy point into the copy, others stay.
    Node* Instantiate(const Node& source, Node* parent);
    /// Loads "templates/<id>.json" and instantiates it.
    Node* Instantiate(std::string_view templateId, Node* parent);

    // --- Application events (raised by the desktop loop and by tests) ---
    void RaisePause(bool paused);
    void RaiseFocus(bool focused);
    void RaiseQuit();

    void SetTargetFrameRate(int framesPerSecond) { _targetFrameRate = framesPerSecond; }

    int GetTargetFrameRate() const { return _targetFrameRate; }

    /// Asks the run to end after this frame (game code, the window's close button).
    void RequestQuit() { _quitRequested = true; }

    bool IsQuitRequested() const { return _quitRequested; }

    size_t CountActiveBehaviours() const;

private:
    friend class Node;
    friend class Behaviour;
    friend class SceneManager;
    friend class NodeLoader;

    // Lifecycle, called by Node and Behaviour.
    void OnComponentAdded(Component& component);
    void ActivateSubtree(Node& node);
    void DeactivateSubtree(Node& node);
    void EnableComponent(Component& component);
    void DisableComponent(Component& component);
    void DestroyNodeNow(Node& node);
    /// Destroy hooks of the subtree, which is then dead but still in its sibling list.
    void KillNode(Node& node);
    void FreeKilled(std::vector<std::pair<Node*, std::shared_ptr<LifeToken>>>& killed);
    void DestroyComponentNow(Component& component);
    void ForgetComponent(Component& component);

    /// One entry of a hook list: `live` (active, enabled and started) is kept beside the pointer, so a pass
    /// touches a component only to call it.
    struct HookEntry
    {
        Component* component;
        bool live;
    };

    void StartPending();
    template <void (Component::*Hook)()>
    void RunHookPass(std::vector<HookEntry>& entries, const char* name);
    void RefreshLive(Component& component);
    void RunServices(FramePhase phase);
    void ApplyDestroys();
    void CompactLists();
    template <class Hook>
    void ForEachActive(Hook hook);

    EngineOptions _options;
    Engine* _previous = nullptr;
    Time _time;
    SystemClock _clock;
    Random _random;
    Settings _settings;
    AssetStore _assets;
    TypeRegistry _types;
    RoutineRunner _routines;
    NodeLoader _loader;
    std::unique_ptr<SceneManager> _scenes;
    std::unordered_map<std::type_index, std::unique_ptr<EngineService>> _services;
    std::vector<std::type_index> _serviceOrder;
    std::vector<EngineService*> _phaseServices[static_cast<int>(FramePhase::Count)];
    // Every component in creation order (application events), and the components whose class overrides
    // Update or LateUpdate, also in creation order. Destroyed ones leave holes until the next compaction.
    std::vector<Component*> _components;
    std::vector<HookEntry> _updateList;
    std::vector<HookEntry> _lateUpdateList;
    size_t _holes = 0;
    std::vector<Ref<Component>> _pendingStart;
    std::vector<Ref<Object>> _destroyQueue;
    int _lifecycleSuspended = 0;
    int _targetFrameRate = -1;
    bool _quitRequested = false;
    bool _shuttingDown = false;
    nlohmann::json _stateDump = nlohmann::json::object();
};

} // namespace engine
