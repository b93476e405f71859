/*
 * Passes a progressor's progress, as converted by ProgressFor, on to a circle knob.
 */
#include "presentation/ProgressTargetTransitionFollowCircle.h"

#include "engine/core/Node.h"

namespace game
{

void ProgressTargetTransitionFollowCircle::UpdateTarget(const engine::ui::Progressor& progressor)
{
    if (TransitionFollowCircle* circle = transitionFollowCircle.Get())
    {
        circle->SetPercent(ProgressFor(progressor));
    }
}

void ProgressTargetTransitionFollowCircle::UpdateReference()
{
    // An authored circle is kept; only an empty reference is looked up. If the node has none,
    // UpdateTarget does nothing.
    if (!transitionFollowCircle)
    {
        transitionFollowCircle = GetNode().GetComponent<TransitionFollowCircle>();
    }
}

void ProgressTargetTransitionFollowCircle::Describe(engine::TypeBuilder<ProgressTargetTransitionFollowCircle>& type)
{
    type.Base<engine::ui::ProgressTarget>().Field(
        "transitionFollowCircle", &ProgressTargetTransitionFollowCircle::transitionFollowCircle);
}

} // namespace game
