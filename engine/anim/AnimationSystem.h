#pragma once

#include "engine/anim/AnimatorController.h"
#include "engine/core/Engine.h"
#include "engine/core/Ref.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine
{

class Animator;
class LegacyAnimation;
class PlayableDirector;

/// Advances every enabled animator, legacy animation and timeline director of an engine in the
/// animation phase (after tweens), in the order they were enabled, and keeps the animator controllers
/// loaded from "animators/<id>.json". Authored references name a controller as
/// {"asset": "<id>", "kind": "AnimatorController"}.
class AnimationSystem : public EngineService
{
public:
    static constexpr std::string_view kControllerKind = "AnimatorController";

    explicit AnimationSystem(Engine& engine);
    ~AnimationSystem() override;

    static AnimationSystem& Get();

    /// The controller "animators/<id>.json", loaded once; null with a logged error naming the file and
    /// the field when it is missing or bad.
    AnimatorController* LoadController(std::string_view id);
    /// Adds a controller built in code (tests, generated content) under `id`.
    AnimatorController& AddController(std::string id, std::unique_ptr<AnimatorController> controller);

    void Register(Animator& animator);
    void Unregister(Animator& animator);
    void Register(LegacyAnimation& animation);
    void Unregister(LegacyAnimation& animation);
    void Register(PlayableDirector& director);
    void Unregister(PlayableDirector& director);

    size_t CountAnimators() const;

    void Tick(FramePhase phase, const Time& time) override;

private:
    template <class T>
    static void Compact(std::vector<Ref<T>>& list);

    Engine& _engine;
    std::map<std::string, std::unique_ptr<AnimatorController>, std::less<>> _controllers;
    std::vector<Ref<Animator>> _animators;
    std::vector<Ref<LegacyAnimation>> _animations;
    std::vector<Ref<PlayableDirector>> _directors;
};

/// Registers the animation component types with the engine's type registry and the controller kind
/// with its asset store. Call once per engine before loading scenes that use them.
void RegisterAnimationTypes(Engine& engine);

} // namespace engine
