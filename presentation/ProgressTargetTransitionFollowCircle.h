#pragma once

#include "engine/ui/Progressor.h"
#include "presentation/TransitionFollowCircle.h"

namespace game
{

/// A progress-bar target that moves a TransitionFollowCircle knob with the bar's progress (or its
/// inverse, as `targetProgress` says).
class ProgressTargetTransitionFollowCircle : public engine::ui::ProgressTarget
{
public:
    engine::Ref<TransitionFollowCircle> transitionFollowCircle;

    void UpdateTarget(const engine::ui::Progressor& progressor) override;

    /// Authoring reset: takes the circle on the same node when none is set.
    void Reset() { UpdateReference(); }

    void UpdateReference();

    static void Describe(engine::TypeBuilder<ProgressTargetTransitionFollowCircle>& type);
};

} // namespace game
