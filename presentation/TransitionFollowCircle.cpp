/*
 * Turns a fraction into an angle and writes the matching point on a circle to the target's
 * anchored position. A changed radius or offset shows only at the next SetPercent.
 */
#include "presentation/TransitionFollowCircle.h"

#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace game
{

void TransitionFollowCircle::SetPercent(float percent)
{
    constexpr float kDegreesToRadians = 0.017453292f;
    degRotate = percent < 0.0f ? 0.0f : std::min(percent, 1.0f) * 360.0f;
    float angle = degRotate + degOffset;
    // One turn is taken off at most: 270 plus an offset of 180 gives 450, then 90. The position is
    // the same either way, since sine and cosine repeat every 360 degrees.
    if (angle > 360.0f)
    {
        angle -= 360.0f;
    }
    float theta = (reverse ? -angle : angle) * kDegreesToRadians;
    if (engine::ui::RectTransform* rect = target.Get())
    {
        rect->anchoredPosition = {radius * std::cos(theta), radius * std::sin(theta)};
    }
}

void TransitionFollowCircle::Describe(engine::TypeBuilder<TransitionFollowCircle>& type)
{
    type.Field("target", &TransitionFollowCircle::target)
        .Field("degOffset", &TransitionFollowCircle::degOffset)
        .Field("radius", &TransitionFollowCircle::radius)
        .Field("reverse", &TransitionFollowCircle::reverse)
        .Field("percentTest", &TransitionFollowCircle::percentTest);
}

} // namespace game
