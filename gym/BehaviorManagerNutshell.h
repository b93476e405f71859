#pragma once

#include "engine/core/Behaviour.h"

#include <functional>

namespace engine
{
class BehaviorManager;
}

namespace game
{

/// Ticks every behaviour tree once per frame, after all frame updates, unless the shared pause switch is
/// on. Its node survives scene loads.
class BehaviorManagerNutshell : public engine::Behaviour
{
public:
    /// The engine's tree manager; it never ticks on its own.
    engine::BehaviorManager* behaviorManager = nullptr;
    /// Overrides the shared pause switch; while it reads true no tree advances. Unset, GlobalVA's
    /// `togglePauseBehaviorManagerUpdate` is read once the registry is initialised (never paused before).
    std::function<bool()> togglePauseBehaviorManagerUpdate;

    void Awake() override;
    void LateUpdate() override;
};

} // namespace game
