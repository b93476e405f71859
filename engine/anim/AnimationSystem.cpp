/*
 * Advances animation components once per frame and owns the animator controllers. Components enter
 * through Register, sit in one of three lists of references and are advanced by Tick. Unregister
 * only empties a slot, and Tick drops empty slots after its last pass, so a component may leave or
 * join while others are being advanced. Controllers are kept by id and shared by whoever asks for
 * the same one.
 */
#include "engine/anim/AnimationSystem.h"

#include "engine/anim/Animator.h"
#include "engine/anim/LegacyAnimation.h"
#include "engine/anim/PlayableDirector.h"
#include "engine/core/Log.h"

#include <algorithm>

namespace engine
{

AnimationSystem::AnimationSystem(Engine& engine) : _engine(engine)
{
    _engine.Subscribe(FramePhase::Animation, *this);
}

AnimationSystem::~AnimationSystem()
{
    // The engine was given this object as a subscriber and must not tick it once it is gone.
    _engine.Unsubscribe(*this);
}

AnimationSystem& AnimationSystem::Get()
{
    return Engine::Current().GetService<AnimationSystem>();
}

AnimatorController* AnimationSystem::LoadController(std::string_view id)
{
    if (auto it = _controllers.find(id); it != _controllers.end())
    {
        return it->second.get();
    }
    std::string error;
    std::optional<nlohmann::json> json = _engine.GetAssets().ReadJson("animators", id, &error);
    // A failed load is not remembered: a later call for the same id reads and logs again.
    if (!json)
    {
        Log::Error(error);
        return nullptr;
    }
    std::string file = "animators/" + std::string(id) + ".json";
    std::unique_ptr<AnimatorController> controller = AnimatorController::FromJson(*json, std::string(id), file, &error);
    if (!controller)
    {
        Log::Error(error);
        return nullptr;
    }
    return &AddController(std::string(id), std::move(controller));
}

// The reference is taken before the pointer moves into the map and stays valid as the map grows,
// because the controller itself stays put. Adding under an id already in use destroys the old
// controller, so no plain pointer to it may be used afterwards.
AnimatorController& AnimationSystem::AddController(std::string id, std::unique_ptr<AnimatorController> controller)
{
    AnimatorController& added = *controller;
    _controllers[std::move(id)] = std::move(controller);
    return added;
}

namespace
{

// An item listed twice would be advanced twice by the same delta in one frame.
template <class T>
void AddOnce(std::vector<Ref<T>>& list, T& item)
{
    for (const Ref<T>& entry : list)
    {
        if (entry.Get() == &item)
        {
            return;
        }
    }
    list.emplace_back(&item);
}

template <class T>
void ClearEntry(std::vector<Ref<T>>& list, T& item)
{
    // Cleared, not erased: the list may be in the middle of a pass.
    for (Ref<T>& entry : list)
    {
        if (entry.Get() == &item)
        {
            entry.Reset();
        }
    }
}

} // namespace

template <class T>
void AnimationSystem::Compact(std::vector<Ref<T>>& list)
{
    std::erase_if(list, [](const Ref<T>& entry) { return !entry; });
}

void AnimationSystem::Register(Animator& animator)
{
    AddOnce(_animators, animator);
}

void AnimationSystem::Unregister(Animator& animator)
{
    ClearEntry(_animators, animator);
}

void AnimationSystem::Register(LegacyAnimation& animation)
{
    AddOnce(_animations, animation);
}

void AnimationSystem::Unregister(LegacyAnimation& animation)
{
    ClearEntry(_animations, animation);
}

void AnimationSystem::Register(PlayableDirector& director)
{
    AddOnce(_directors, director);
}

void AnimationSystem::Unregister(PlayableDirector& director)
{
    ClearEntry(_directors, director);
}

size_t AnimationSystem::CountAnimators() const
{
    // Counts live references, not slots, since entries cleared after the last Tick are still in
    // the list.
    return static_cast<size_t>(
        std::count_if(_animators.begin(), _animators.end(), [](const Ref<Animator>& entry) { return bool(entry); }));
}

void AnimationSystem::Tick(FramePhase /*phase*/, const Time& time)
{
    float seconds = time.DeltaTime();
    // Entries added during the pass (enabled by a clip event) start next frame.
    size_t count = _animators.size();
    // Goes by index because a Register during the pass may reallocate the vector and invalidate
    // iterators. The count is taken per list, so a legacy animation registered while animators
    // advance still runs this frame.
    for (size_t i = 0; i < count; ++i)
    {
        if (Animator* animator = _animators[i].Get())
        {
            animator->Advance(seconds);
        }
    }
    count = _animations.size();
    for (size_t i = 0; i < count; ++i)
    {
        if (LegacyAnimation* animation = _animations[i].Get())
        {
            animation->Advance(seconds);
        }
    }
    count = _directors.size();
    for (size_t i = 0; i < count; ++i)
    {
        if (PlayableDirector* director = _directors[i].Get())
        {
            director->Advance(seconds);
        }
    }
    // Erasing shifts later entries, so it waits until no loop is using an index.
    Compact(_animators);
    Compact(_animations);
    Compact(_directors);
}

void RegisterAnimationTypes(Engine& engine)
{
    TypeRegistry& types = engine.GetTypes();
    types.Register<Animator>("Animator");
    types.Register<LegacyAnimation>("LegacyAnimation");
    types.Register<PlayableDirector>("PlayableDirector");
    // The lambda keeps a reference to the engine, which must outlive it. The service is looked up
    // at each resolve, not here, and a failed load comes back as null.
    engine.GetAssets().RegisterResolver(
        std::string(AnimationSystem::kControllerKind), [&engine](const std::string& id) {
            return static_cast<Object*>(engine.GetService<AnimationSystem>().LoadController(id));
        });
}

} // namespace engine
