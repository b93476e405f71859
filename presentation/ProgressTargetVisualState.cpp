#include "presentation/ProgressTargetVisualState.h"

#include "engine/core/Node.h"
#include "framework/VisualState.h"

#include <algorithm>
#include <cmath>

namespace game
{

void ProgressTargetVisualState::UpdateTarget(const engine::ui::Progressor& progressor)
{
    VisualState* states = visualState.Get();
    // A visual state without states has no look to pick.
    if (states == nullptr || states->nStates() <= 0)
    {
        return;
    }
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    float rounded = std::nearbyint(progressor.GetValue());
    if (std::isnan(rounded))
    {
        rounded = 0.0f;
    }
    float last = static_cast<float>(states->nStates() - 1);
    int index = static_cast<int>(std::clamp(rounded, 0.0f, last));
    states->SetState(index, true);
}

void ProgressTargetVisualState::UpdateReference()
{
    if (!visualState)
    {
        visualState = GetNode().GetComponent<VisualState>();
    }
}

void ProgressTargetVisualState::Describe(engine::TypeBuilder<ProgressTargetVisualState>& type)
{
    type.Base<engine::ui::ProgressTarget>().Field("visualState", &ProgressTargetVisualState::visualState);
}

} // namespace game
