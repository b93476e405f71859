#pragma once

#include "engine/ui/Progressor.h"

namespace game
{

class VisualState;

/// A progress-bar target that shows one look of a VisualState per step of the bar's value: the value
/// rounded to the nearest whole number (halves to the even one), kept within the states.
class ProgressTargetVisualState : public engine::ui::ProgressTarget
{
public:
    engine::Ref<VisualState> visualState;

    void UpdateTarget(const engine::ui::Progressor& progressor) override;

    /// Authoring reset: takes the visual state on the same node when none is set.
    void Reset() { UpdateReference(); }

    void UpdateReference();

    static void Describe(engine::TypeBuilder<ProgressTargetVisualState>& type);
};

} // namespace game
