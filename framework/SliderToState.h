#pragma once

#include "VisualState.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Progressor.h"

namespace game
{

/// Blends a visual state between two of its states by a value bar (the engine's value control stands for
/// a slider): each change of the value v sets the mix v of `toState` over `fromState`.
class SliderToState : public engine::Behaviour
{
public:
    int fromState = 0;
    int toState = 1;
    engine::Ref<engine::ui::Progressor> slider;
    engine::Ref<VisualState> visualState;

    void Start() override;

    static void Describe(engine::TypeBuilder<SliderToState>& type);
};

} // namespace game
