/*
 * Drives the frame and the life of nodes and components. Enabling a component queues its Start,
 * and only one that is started and active is marked live in the lists that Update and LateUpdate
 * walk. Destroy just queues; at the end of the frame ApplyDestroys runs the hooks, frees the nodes
 * and may then close the gaps in the lists. Component lists are walked by index and keep null
 * entries for the dead, because a hook may add or destroy components during a pass. Each component
 * stores its own list positions, which must match the lists.
 */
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

// Set by constructing or running an engine; each engine remembers the one before it and puts it
// back when destroyed.
Engine* gCurrent = nullptr;

/// Logs the exception being handled; a throwing hook is logged and the frame goes on, as the platform does.
void ReportThrow(const Component* component, const char* hook)
{
    const std::string where =
        std::string(hook) + " of a component on '" + (component ? component->GetNode().GetPath() : "?") + "' threw";
    try
    {
        // Rethrows the exception in flight to learn its type, so this may run only while one is
        // being handled; a bare throw elsewhere ends the program.
        throw;
    }
    catch (const std::exception& error)
    {
        Log::Exception(where + ": " + error.what());
    }
    catch (...)
    {
        Log::Exception(where);
    }
}

// Turns anything the hook throws into a log entry, so the caller's bookkeeping after the call
// still happens.
template <class Call>
void Guarded(Component& component, const char* hook, Call call)
{
    try
    {
        call();
    }
    catch (...)
    {
        ReportThrow(&component, hook);
    }
}

// Returns the new entry's index, which the component keeps as its slot: 0 for the first entry.
template <class T>
uint32_t Append(std::vector<T>& list, T entry)
{
    list.push_back(entry);
    return static_cast<uint32_t>(list.size() - 1);
}

} // namespace

// Members are initialized in declaration order, so _options is filled before the seed and the
// assets folder are read from it.
Engine::Engine(EngineOptions options)
    : _options(std::move(options))
    , _previous(gCurrent)
    , _random(_options.seed)
    , _assets(_options.assetsDir)
    , _loader(*this)
{
    // Made current before the scene manager is created, so code its constructor runs already finds
    // this engine.
    gCurrent = this;
    if (!_options.dataDir.empty())
    {
        _settings = Settings(_options.dataDir / "settings.json");
    }
    _scenes = std::make_unique<SceneManager>(*this);
}

Engine::~Engine()
{
    // Teardown hooks that ask for the current engine must get this one, even if another was made
    // or run later.
    gCurrent = this;
    _shuttingDown = true;
    // Hooks of the scenes' components may still use services, so scenes go first.
    _scenes.reset();
    // GetService lists a service after its constructor returns, so one that asks for another while
    // being built is listed behind it. Going backwards destroys the dependent service first.
    for (auto it = _serviceOrder.rbegin(); it != _serviceOrder.rend(); ++it)
    {
        _services.erase(*it);
    }
    // Saved after scenes and services are gone, so settings they change during teardown are
    // included.
    _settings.Save();
    // Engines that overlap must be destroyed in reverse order of creation, or this could name one
    // that is gone.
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
    // With several engines alive, the one being run becomes current and stays so after the frame.
    gCurrent = this;
    _time.BeginFrame(realSeconds);                          // deltaTime, unscaledDeltaTime, frameCount
    RunServices(FramePhase::Input);                         // 1. input is polled
    // Must precede Update, because only a started component is live. One first enabled during this
    // frame's Update gets both its Start and its first Update in the next frame.
    StartPending();                                         // 2. Start of objects enabled since the last frame
    RunHookPass<&Component::Update>(_updateList, "Update"); // 3. Update, in creation order
    _routines.ResumeFramePhase(_time);                      // 4. routines waiting on a frame, on time or a condition
    RunServices(FramePhase::Tweens);                        // 5. tweens advance
    RunServices(FramePhase::Animation);                     // 6. animators, clips and timelines, with clip events
    RunServices(FramePhase::Motion);                        // 7. nav agents, spline followers, rigid bodies
    RunHookPass<&Component::LateUpdate>(_lateUpdateList, "LateUpdate"); // 8. (behaviour trees tick here)
    RunServices(FramePhase::Render);                                    // 9. draw (nothing subscribes when headless)
    _routines.ResumeEndOfFrame(_time);                                  //    then end-of-frame routines
    ApplyDestroys();                                                    // 10. deferred destroys
    _scenes->ApplyPending();                                            //     and scene loads
}

void Engine::StartPending()
{
    // Components enabled inside a Start are started in this same pass.
    while (!_pendingStart.empty())
    {
        // Moved out first: a Start that enables components appends to _pendingStart, which could
        // invalidate the iterators of the loop below.
        auto pending = std::move(_pendingStart);
        _pendingStart.clear();
        for (const Ref<Component>& ref : pending)
        {
            Component* component = ref.Get();
            // A component disabled and enabled again before its Start is queued twice, and the
            // started flag lets only the first entry through. One that is disabled now is dropped,
            // and EnableComponent queues it again later.
            if (component && !component->_started && component->_activeAndEnabled && !component->_destroyPending)
            {
                // Set before the call, so a throwing Start is not retried and a Start that toggles
                // its own component does not queue it again.
                component->_started = true;
                RefreshLive(*component);
                Guarded(*component, "Start", [&] { component->Start(); });
            }
        }
    }
}

template <void (Component::*Hook)()>
void Engine::RunHookPass(std::vector<HookEntry>& entries, const char* name)
{
    // Components added during the pass wait for the next frame (they have not started yet anyway).
    const size_t count = entries.size();
    size_t i = 0;
    while (i < count)
    {
        // One guard for the whole pass: after a throw it resumes with the next component.
        try
        {
            for (; i < count; ++i)
            {
                // The hook may add components and so move the list's storage; the entry is not
                // read after the call, and the next turn indexes afresh.
                const HookEntry& entry = entries[i];
                if (entry.live)
                {
                    (entry.component->*Hook)();
                }
            }
        }
        catch (...)
        {
            // Read again from the list: the entry is null if the hook destroyed its own component
            // before throwing, and the log then shows '?' for the path.
            ReportThrow(entries[i].component, name);
            // Without this step the pass would call the throwing component forever. After a throw
            // at index 2 it goes on at 3.
            ++i;
        }
    }
}

// Copies the component's state into its hook list entries. It must follow each change of
// _activeAndEnabled or _started, or a pass would call a disabled component or skip an active one.
void Engine::RefreshLive(Component& component)
{
    const bool live = component._activeAndEnabled && component._started;
    if (component._updateSlot != Component::kNoSlot)
    {
        _updateList[component._updateSlot].live = live;
    }
    if (component._lateUpdateSlot != Component::kNoSlot)
    {
        _lateUpdateList[component._lateUpdateSlot].live = live;
    }
}

void Engine::RunServices(FramePhase phase)
{
    auto& subscribed = _phaseServices[static_cast<int>(phase)];
    // The size is read each turn, so a service that a Tick subscribes to this same phase still
    // runs in this pass.
    for (size_t i = 0; i < subscribed.size(); ++i)
    {
        subscribed[i]->Tick(phase, _time);
    }
}

// A service is held once per phase however often it subscribes, and ticks in order of
// subscription. The list does not own it, so it must be unsubscribed if it dies while frames still
// run.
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
    // Registered even under an inactive node, with hook entries that are not live, so the call
    // order follows creation and not the first enabling.
    component._slot = Append(_components, &component);
    if (component._hooks & Component::kUpdateHook)
    {
        component._updateSlot = Append(_updateList, HookEntry{&component, false});
    }
    if (component._hooks & Component::kLateUpdateHook)
    {
        component._lateUpdateSlot = Append(_lateUpdateList, HookEntry{&component, false});
    }
    // Awake is then left to a later ActivateSubtree, which wakes whatever has not awoken.
    if (_lifecycleSuspended > 0 || !component.GetNode().IsActiveInHierarchy())
    {
        return;
    }
    // Set before the call, so activating the node from inside Awake does not run Awake twice.
    component._awoken = true;
    Guarded(component, "Awake", [&] { component.Awake(); });
    // Asked after Awake, which may have switched off the component or its node.
    if (component.IsEnabled() && component.GetNode().IsActiveInHierarchy() && component.IsAlive())
    {
        EnableComponent(component);
    }
}

// Handles a node's own components before its children, so a parent's Awake comes ahead of theirs.
// A repeated call changes nothing for components already awake and enabled.
void Engine::ActivateSubtree(Node& node)
{
    if (_lifecycleSuspended > 0 || !node.IsActiveInHierarchy() || node._destroyPending)
    {
        return;
    }
    // A hook may add components to this node and move the vector's storage; an index survives
    // that, an iterator would not.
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
        // A child that is switched off itself stays inactive, with everything below it.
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
        // Done for disabled components too, since disabling alone leaves their routines running.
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
    // Set before OnEnable, so a nested enable returns at the check above, and a disable from
    // inside the hook finds the component enabled and calls OnDisable.
    component._activeAndEnabled = true;
    RefreshLive(component);
    // A component started earlier is not queued again; RefreshLive has just made it live, so it
    // goes straight back to its updates.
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
    // Cleared before OnDisable, so a nested disable returns at once and the hook is not run twice.
    component._activeAndEnabled = false;
    RefreshLive(component);
    Guarded(component, "OnDisable", [&] { component.OnDisable(); });
}

// Puts null into the component's slots instead of erasing them, so a running pass keeps its index
// and other components' slots stay valid. The slots are then reset, so a second call adds no hole.
void Engine::ForgetComponent(Component& component)
{
    if (component._slot != Component::kNoSlot)
    {
        _components[component._slot] = nullptr;
        ++_holes;
    }
    if (component._updateSlot != Component::kNoSlot)
    {
        _updateList[component._updateSlot] = HookEntry{nullptr, false};
    }
    if (component._lateUpdateSlot != Component::kNoSlot)
    {
        _lateUpdateList[component._lateUpdateSlot] = HookEntry{nullptr, false};
    }
    component._slot = component._updateSlot = component._lateUpdateSlot = Component::kNoSlot;
    _routines.StopAll(component);
    component.MarkDead();
}

void Engine::CompactLists()
{
    // Compacting is linear, so it waits for more than 64 holes that also exceed a quarter of the
    // list. With 300 entries, 75 holes are left alone (75 * 4 = 300) and 76 start it.
    if (_holes <= 64 || _holes * 4 <= _components.size())
    {
        return;
    }
    std::erase(_components, nullptr);
    // Erasing moved later entries down, from 2 to 1 behind a single hole, for example. A stale
    // slot would make ForgetComponent clear another component's entry.
    for (size_t i = 0; i < _components.size(); ++i)
    {
        _components[i]->_slot = static_cast<uint32_t>(i);
    }
    // Each hook list numbers its own entries, so the pointer to member picks the slot field that
    // belongs to the list.
    auto compact = [](std::vector<HookEntry>& list, uint32_t Component::*slot) {
        std::erase_if(list, [](const HookEntry& entry) { return entry.component == nullptr; });
        for (size_t i = 0; i < list.size(); ++i)
        {
            list[i].component->*slot = static_cast<uint32_t>(i);
        }
    };
    compact(_updateList, &Component::_updateSlot);
    compact(_lateUpdateList, &Component::_lateUpdateSlot);
    _holes = 0;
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
    // Must come before the erase, which frees the component; the lists would otherwise keep a
    // dangling pointer.
    ForgetComponent(component);
    auto& owned = component.GetNode()._components;
    std::erase_if(owned, [&](const auto& candidate) { return candidate.get() == &component; });
}

void Engine::KillNode(Node& node)
{
    // Set first, so that hooks called below can neither queue this node again nor reactivate it
    // through ActivateSubtree.
    node._destroyPending = true;
    if (node.IsActiveInHierarchy())
    {
        // Active components in the whole subtree get OnDisable before the first OnDestroy runs.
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
            // Components that never woke get no OnDestroy, but they hold slots in the lists and
            // must leave them too.
            ForgetComponent(component);
        }
        for (size_t i = 0; i < current._children.size(); ++i)
        {
            destroyHooks(*current._children[i]);
        }
        // Marked after the children, so the node still counts as alive while their OnDestroy hooks
        // run.
        current.MarkDead();
    };
    destroyHooks(node);
}

void Engine::DestroyNodeNow(Node& node)
{
    if (node.IsAlive())
    {
        KillNode(node);
    }
    // A node killed in a destroy pass may still wait in its sibling list.
    std::unique_ptr<Node> owned = node.DetachFromOwner();
    owned.reset();
}

void Engine::FreeKilled(std::vector<std::pair<Node*, std::shared_ptr<LifeToken>>>& killed)
{
    // One sweep per sibling list instead of one search and erase per node, so a pass that destroys many
    // siblings stays linear.
    std::vector<std::vector<std::unique_ptr<Node>>*> owners;
    for (const auto& [node, life] : killed)
    {
        // The token outlives the node, so it is asked before the pointer is followed: a later hook
        // may have destroyed the parent at once, and this node with it.
        if (life->freed || (node->_parent && !node->_parent->IsAlive()))
        {
            continue; // gone already, or goes with its parent
        }
        auto* owner = node->_parent ? &node->_parent->_children : &node->_scene->_roots;
        // Drops repeats from siblings killed in a row; the sort brings the others together for
        // unique. Nodes from lists 1, 1, 2, 1 give 1, 2, 1 here and one of each afterwards.
        if (owners.empty() || owners.back() != owner)
        {
            owners.push_back(owner);
        }
    }
    std::sort(owners.begin(), owners.end());
    owners.erase(std::unique(owners.begin(), owners.end()), owners.end());
    std::vector<std::unique_ptr<Node>> graveyard;
    for (auto* owner : owners)
    {
        // Marks where the next living sibling goes, so survivors keep their order. For alive,
        // dead, alive the third moves to index 1 and the tail from index 2 is erased. A leading
        // survivor is moved onto itself, which unique_ptr allows.
        auto kept = owner->begin();
        for (auto& sibling : *owner)
        {
            if (sibling->IsAlive())
            {
                *kept++ = std::move(sibling);
            }
            else
            {
                graveyard.push_back(std::move(sibling));
            }
        }
        owner->erase(kept, owner->end());
    }
    killed.clear();
    // Freed only now: their components' destructors may look at the hierarchy.
    graveyard.clear();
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
        // Drops repeated calls, so an object is queued once. It stays alive, and its hooks wait,
        // until ApplyDestroys.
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
    std::vector<std::pair<Node*, std::shared_ptr<LifeToken>>> killed;
    // OnDestroy may destroy more; those go in the same pass.
    while (!_destroyQueue.empty())
    {
        auto queue = std::move(_destroyQueue);
        _destroyQueue.clear();
        for (const Ref<Object>& ref : queue)
        {
            // A null passes through without effect: the cast gives null again and DestroyImmediate
            // returns at once.
            Object* object = ref.Get();
            if (auto* node = dynamic_cast<Node*>(object))
            {
                KillNode(*node);
                // The node's memory is kept until the queue is empty; the token tells FreeKilled
                // whether the pointer still holds by then.
                killed.emplace_back(node, node->GetLifeToken());
            }
            else
            {
                DestroyImmediate(object);
            }
        }
    }
    if (!killed.empty())
    {
        FreeKilled(killed);
    }
    // Renumbers the slots, so it must not run inside a hook pass; in RunFrame both passes are over
    // by now.
    CompactLists();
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
    // Write fills this list and Build reads it: references leading out of the source travel beside
    // the JSON as pointers, so the copy refers to the same outside objects.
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
    // Taken once, so components added by a hook miss this event. Entries are read by index as the
    // loop reaches them, and one destroyed meanwhile shows up as null.
    size_t count = _components.size();
    for (size_t i = 0; i < count; ++i)
    {
        Component* component = _components[i];
        if (component && component->_activeAndEnabled)
        {
            hook(*component);
        }
    }
}

void Engine::RaisePause(bool paused)
{
    // Guarded one by one, so a component that throws does not keep the event from the rest.
    ForEachActive([&](Component& c) { Guarded(c, "OnApplicationPause", [&] { c.OnApplicationPause(paused); }); });
}

void Engine::RaiseFocus(bool focused)
{
    ForEachActive([&](Component& c) { Guarded(c, "OnApplicationFocus", [&] { c.OnApplicationFocus(focused); }); });
}

void Engine::RaiseQuit()
{
    ForEachActive([&](Component& c) { Guarded(c, "OnApplicationQuit", [&] { c.OnApplicationQuit(); }); });
    // Saved after the hooks, so settings changed in OnApplicationQuit are included.
    _settings.Save();
}

size_t Engine::CountActiveBehaviours() const
{
    // Counts active components of every kind, also those without an enabled switch, and passes
    // over the holes.
    return static_cast<size_t>(std::count_if(
        _components.begin(), _components.end(), [](const Component* c) { return c && c->_activeAndEnabled; }));
}

} // namespace engine
