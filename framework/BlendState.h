#pragma once

#include "VisualState.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Progressor.h"

#include <vector>

namespace game
{

/// Mixes the states of a visual state by hand: one value bar per state (the engine's value control
/// stands for a slider), whose values are the states' weights. A change of any bar applies them all.
class BlendState : public engine::Behaviour
{
public:
    engine::Ref<VisualState> visualState;
    std::vector<engine::Ref<engine::ui::Progressor>> sliders;
    std::vector<AmountData> amounts;

    void Start() override;

    static void Describe(engine::TypeBuilder<BlendState>& type);

private:
    void OnSliderChange();
};

} // namespace game
