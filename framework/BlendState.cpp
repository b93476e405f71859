/*
 * Feeds the bars' values to a visual state as blend weights. Start takes the visual state from its
 * own node when none is set, sizes the weights and subscribes to the bars; each change then reads
 * all bars again and applies the whole set.
 */
#include "BlendState.h"

#include "engine/core/Node.h"

namespace game
{

void BlendState::Start()
{
    if (!visualState)
    {
        visualState = engine::Ref<VisualState>(GetNode().GetComponent<VisualState>());
    }
    amounts.assign(sliders.size(), AmountData{});
    for (const engine::Ref<engine::ui::Progressor>& slider : sliders)
    {
        if (engine::ui::Progressor* bar = slider.Get())
        {
            bar->onValueChanged.AddListener(*this, [this](float) { OnSliderChange(); });
        }
    }
}

void BlendState::OnSliderChange()
{
    for (size_t i = 0; i < sliders.size() && i < amounts.size(); ++i)
    {
        // Weights match bars by index, so a missing bar keeps its slot.
        if (const engine::ui::Progressor* bar = sliders[i].Get())
        {
            amounts[i].amount = bar->GetValue();
        }
    }
    if (VisualState* target = visualState.Get())
    {
        target->ApplyBlend(amounts);
    }
}

void BlendState::Describe(engine::TypeBuilder<BlendState>& type)
{
    type.Field("visualState", &BlendState::visualState).Field("sliders", &BlendState::sliders);
}

} // namespace game
