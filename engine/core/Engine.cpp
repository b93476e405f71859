#include "Engine.h"

#include "Behaviour.h"
#include "Log.h"

#include <algorithm>
#include <cstdlib>

namespace engine
{

// --- Current engine ---

namespace
{

Engine* gCurrent = nullptr;

template <class Call>
void Guarded(Component& component, const char* hook, Call call)
{
    // A throwing hook is logged and the frame goes on, as the platform does.
    try
    {
        call();
    }
    catch (const std::exception& error)
    {
        Log::Exception(
            std::string(hook) + " of a component on '" + component.GetNode().GetPath() + "' threw: " + error.what());
    }
    catch (...)
    {
        Log::Exception(std::string(hook) + " of a component on '" + component.GetNode().GetPath() + "' threw");
    }
}

} // namespace

Engine::Engine(EngineOptions options)
    : _options(std::move(options))
    , _previous(gCurrent)
    , _random(_options.seed)
    , _assets(_options.assetsDir)
    , _loader(*this)
{
    gCurrent = this;
    if (!_options.dataDir.empty())
    {
        _settings = Settings(_options.dataDir / "settings.json");
    }
    _scenes = std::make_unique<SceneManager>(*this);
}

Engine::~Engine()
{
    gCurrent = this;
    _shuttingDown = true;
    // Hooks of the scenes' components may still use services, so scenes go first.
    _scenes.reset();
    for (auto it = _serviceOrder.rbegin(); it != _serviceOrder.rend(); ++it)
    {
        _services.erase(*it);
    }
    _settings.Save();
    gCurrent = _previous;
}

Engine& Engine::Current()
{
    if (!gCurrent)
    {
        Log::Error("No engine exists: create an engine::Engine before using time, random or scenes");
        std::abort();
    }
    return *gCurrent;
}

bool Engine::HasCurrent()
{
    return gCurrent != nullptr;
}

// --- The frame ---

void Engine::RunFrame(double realSeconds)
{
    gCurrent = this;
    _time.BeginFrame(realSeconds);      // deltaTime, unscaledDeltaTime, frameCount
    RunServices(FramePhase::Input);     // 1. input is polled
    StartPending();                     // 2. Start of objects enabled since the last frame
    UpdateBehaviours();                 // 3. Update, in creation order
    _routines.ResumeFramePhase(_time);  // 4. routines waiting on a frame, on time or a condition
    RunServices(FramePhase::Tweens);    // 5. tweens advance
    RunServices(FramePhase::Animation); // 6. animators, clips and timelines, with clip events
    RunServices(FramePhase::Motion);    // 7. nav agents, spline followers, rigid bodies
    LateUpdateBehaviours();             // 8. LateUpdate (the game root ticks behaviour trees here)
    RunServices(FramePhase::Render);    // 9. draw (nothing subscribes when headless)
    _routines.ResumeEndOfFrame(_time);  //    then end-of-frame routines
    ApplyDestroys();                    // 10. deferred destroys
    _scenes->ApplyPending();            //     and scene loads
}

void Engine::StartPending()
{
    // Components enabled inside a Start are started in this same pass.
    while (!_pendingStart.empty())
    {
        auto pending = std::move(_pendingStart);
        _pendingStart.clear();
        for (const Ref<Component>& ref : pending)
        {
            Component* component = ref.Get();
            if (component && !component->_started && component->_activeAndEnabled && !component->_destroyPending)
            {
                component->_started = true;
                Guarded(*component, "Start", [&] { component->Start(); });
            }
        }
    }
}

void Engine::UpdateBehaviours()
{
    size_t count = _updateList.size();
    for (size_t i = 0; i < count; ++i)
    {
        Component* component = _updateList[i];
        if (component && component->_activeAndEnabled && component->_started)
        {
            Guarded(*component, "Update", [component] { component->Update(); });
        }
    }
}

void Engine::LateUpdateBehaviours()
{
    size_t count = _updateList.size();
    for (size_t i = 0; i < count; ++i)
    {
        Component* component = _updateList[i];
        if (component && component->_activeAndEnabled && component->_started)
        {
            Guarded(*component, "LateUpdate", [component] { component->LateUpdate(); });
        }
    }
}

void Engine::RunServices(FramePhase phase)
{
    auto& subscribed = _phaseServices[static_cast<int>(phase)];
    for (size_t i = 0; i < subscribed.size(); ++i)
    {
        subscribed[i]->Tick(phase, _time);
    }
}

void Engine::Subscribe(FramePhase phase, EngineService& service)
{
    auto& subscribed = _phaseServices[static_cast<int>(phase)];
    if (std::find(subscribed.begin(), subscribed.end(), &service) == subscribed.end())
    {
        subscribed.push_back(&service);
    }
}

void Engine::Unsubscribe(EngineService& service)
{
    for (auto& subscribed : _phaseServices)
    {
        std::erase(subscribed, &service);
    }
}

// --- Lifecycle ---

void Engine::OnComponentAdded(Component& component)
{
    component._updateSlot = _updateList.size();
    _updateList.push_back(&component);
    if (_lifecycleSuspended > 0 || !component.GetNode().IsActiveInHierarchy())
    {
        return;
    }
    component._awoken = true;
    Guarded(component, "Awake", [&] { component.Awake(); });
    if (component.IsEnabled() && component.GetNode().IsActiveInHierarchy() && component.IsAlive())
    {
        EnableComponent(component);
    }
}

void Engine::ActivateSubtree(Node& node)
{
    if (_lifecycleSuspended > 0 || !node.IsActiveInHierarchy() || node._destroyPending)
    {
        return;
    }
    for (size_t i = 0; i < node._components.size(); ++i)
    {
        Component& component = *node._components[i];
        if (!component.IsAlive() || component._destroyPending)
        {
            continue;
        }
        if (!component._awoken)
        {
            component._awoken = true;
            Guarded(component, "Awake", [&] { component.Awake(); });
        }
        if (component.IsEnabled() && node.IsActiveInHierarchy())
        {
            EnableComponent(component);
        }
    }
    for (size_t i = 0; i < node._children.size(); ++i)
    {
        Node& child = *node._children[i];
        if (child._activeSelf)
        {
            ActivateSubtree(child);
        }
    }
}

void Engine::DeactivateSubtree(Node& node)
{
    for (size_t i = 0; i < node._components.size(); ++i)
    {
        Component& component = *node._components[i];
        DisableComponent(component);
        _routines.StopAll(component);
    }
    for (size_t i = 0; i < node._children.size(); ++i)
    {
        Node& child = *node._children[i];
        if (child._activeSelf)
        {
            DeactivateSubtree(child);
        }
    }
}

void Engine::EnableComponent(Component& component)
{
    if (component._activeAndEnabled)
    {
        return;
    }
    component._activeAndEnabled = true;
    if (!component._started)
    {
        _pendingStart.emplace_back(&component);
    }
    Guarded(component, "OnEnable", [&] { component.OnEnable(); });
}

void Engine::DisableComponent(Component& component)
{
    if (!component._activeAndEnabled)
    {
        return;
    }
    component._activeAndEnabled = false;
    Guarded(component, "OnDisable", [&] { component.OnDisable(); });
}

void Engine::ForgetComponent(Component& component)
{
    if (component._updateSlot < _updateList.size() && _updateList[component._updateSlot] == &component)
    {
        _updateList[component._updateSlot] = nullptr;
        ++_updateHoles;
    }
    component._updateSlot = static_cast<size_t>(-1);
    _routines.StopAll(component);
    component.MarkDead();
}

void Engine::DestroyComponentNow(Component& component)
{
    if (!component.IsAlive())
    {
        return;
    }
    DisableComponent(component);
    if (component._awoken)
    {
        Guarded(component, "OnDestroy", [&] { component.OnDestroy(); });
    }
    ForgetComponent(component);
    auto& owned = component.GetNode()._components;
    std::erase_if(owned, [&](const auto& candidate) { return candidate.get() == &component; });
}

void Engine::DestroyNodeNow(Node& node)
{
    if (!node.IsAlive())
    {
        return;
    }
    node._destroyPending = true;
    if (node.IsActiveInHierarchy())
    {
        DeactivateSubtree(node);
    }
    std::function<void(Node&)> destroyHooks = [&](Node& current) {
        for (size_t i = 0; i < current._components.size(); ++i)
        {
            Component& component = *current._components[i];
            if (component.IsAlive() && component._awoken)
            {
                Guarded(component, "OnDestroy", [&] { component.OnDestroy(); });
            }
            ForgetComponent(component);
        }
        for (size_t i = 0; i < current._children.size(); ++i)
        {
            destroyHooks(*current._children[i]);
        }
        current.MarkDead();
    };
    destroyHooks(node);
    std::unique_ptr<Node> owned = node.DetachFromOwner();
    owned.reset();
}

void Engine::Destroy(Object* object)
{
    if (!object || !object->IsAlive())
    {
        return;
    }
    if (auto* node = dynamic_cast<Node*>(object))
    {
        if (node->_destroyPending)
        {
            return;
        }
        node->_destroyPending = true;
    }
    else if (auto* component = dynamic_cast<Component*>(object))
    {
        if (component->_destroyPending)
        {
            return;
        }
        component->_destroyPending = true;
    }
    _destroyQueue.emplace_back(object);
}

void Engine::DestroyImmediate(Object* object)
{
    if (!object || !object->IsAlive())
    {
        return;
    }
    if (auto* node = dynamic_cast<Node*>(object))
    {
        DestroyNodeNow(*node);
    }
    else if (auto* component = dynamic_cast<Component*>(object))
    {
        DestroyComponentNow(*component);
    }
}

void Engine::ApplyDestroys()
{
    // OnDestroy may destroy more; those go in the same pass.
    while (!_destroyQueue.empty())
    {
        auto queue = std::move(_destroyQueue);
        _destroyQueue.clear();
        for (const Ref<Object>& ref : queue)
        {
            DestroyImmediate(ref.Get());
        }
    }
    if (_updateHoles > 64 && _updateHoles * 4 > _updateList.size())
    {
        std::erase(_updateList, nullptr);
        for (size_t i = 0; i < _updateList.size(); ++i)
        {
            _updateList[i]->_updateSlot = i;
        }
        _updateHoles = 0;
    }
}

// --- Instantiate ---

Node* Engine::Instantiate(const NodeTemplate& source, Node* parent)
{
    Scene& scene = parent ? *parent->GetScene() : _scenes->GetActiveScene();
    std::string error;
    Node* node = _loader.Build(source.root, source.file, scene, parent, &error);
    if (!node)
    {
        Log::Error(error);
    }
    return node;
}

Node* Engine::Instantiate(const Node& source, Node* parent)
{
    std::vector<Object*> externals;
    nlohmann::json copy = _loader.Write(source, &externals);
    Scene& scene = parent ? *parent->GetScene() : _scenes->GetActiveScene();
    std::string error;
    Node* node = _loader.Build(copy, "copy of '" + source.GetPath() + "'", scene, parent, &error, &externals);
    if (!node)
    {
        Log::Error(error);
    }
    return node;
}

Node* Engine::Instantiate(std::string_view templateId, Node* parent)
{
    std::string error;
    const NodeTemplate* source = _assets.LoadTemplate(templateId, &error);
    if (!source)
    {
        Log::Error(error);
        return nullptr;
    }
    return Instantiate(*source, parent);
}

// --- Application events ---

template <class Hook>
void Engine::ForEachActive(Hook hook)
{
    size_t count = _updateList.size();
    for (size_t i = 0; i < count; ++i)
    {
        Component* component = _updateList[i];
        if (component && component->_activeAndEnabled)
        {
            hook(*component);
        }
    }
}

void Engine::RaisePause(bool paused)
{
    ForEachActive([&](Component& c) { Guarded(c, "OnApplicationPause", [&] { c.OnApplicationPause(paused); }); });
}

void Engine::RaiseFocus(bool focused)
{
    ForEachActive([&](Component& c) { Guarded(c, "OnApplicationFocus", [&] { c.OnApplicationFocus(focused); }); });
}

void Engine::RaiseQuit()
{
    ForEachActive([&](Component& c) { Guarded(c, "OnApplicationQuit", [&] { c.OnApplicationQuit(); }); });
    _settings.Save();
}

size_t Engine::CountActiveBehaviours() const
{
    return static_cast<size_t>(std::count_if(
        _updateList.begin(), _updateList.end(), [](const Component* c) { return c && c->_activeAndEnabled; }));
}

} // namespace engine
