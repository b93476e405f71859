#pragma once

#include "DevButtons.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

#include <vector>

namespace game
{

/// Editor tool: `CollectAnimation` gathers the animators, layout elements, layout groups and UI particle
/// renderers below its object; `TurnOff` switches them all off and deactivates the objects of every
/// particle system and canvas group below.
class TestOptimizeUI : public engine::Behaviour
{
public:
    std::vector<engine::Ref<engine::Behaviour>> collected;

    static void Describe(engine::TypeBuilder<TestOptimizeUI>&) {}

    void CollectAnimation();
    void TurnOff();

    void OnEnable() override;

    void OnDisable() override { _buttons.Remove(); }

private:
    DevButtons _buttons;
};

} // namespace game
