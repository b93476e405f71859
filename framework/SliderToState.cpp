/*
 * Connects a value bar to a visual state at start-up, filling references left unset from
 * components on the same node.
 */
#include "SliderToState.h"

#include "engine/core/Node.h"

namespace game
{

void SliderToState::Start()
{
    if (!slider)
    {
        slider = engine::Ref<engine::ui::Progressor>(GetNode().GetComponent<engine::ui::Progressor>());
    }
    if (!visualState)
    {
        visualState = engine::Ref<VisualState>(GetNode().GetComponent<VisualState>());
    }
    if (engine::ui::Progressor* bar = slider.Get())
    {
        // The state is looked up on each change, so a missing one is skipped; the value is passed
        // on as it comes, without scaling.
        bar->onValueChanged.AddListener(*this, [this](float value) {
            if (VisualState* target = visualState.Get())
            {
                target->SetStateAmount(fromState, toState, value);
            }
        });
    }
}

void SliderToState::Describe(engine::TypeBuilder<SliderToState>& type)
{
    type.Field("fromState", &SliderToState::fromState)
        .Field("toState", &SliderToState::toState)
        .Field("slider", &SliderToState::slider)
        .Field("visualState", &SliderToState::visualState);
}

} // namespace game
