#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

namespace engine::ui
{
class RectTransform;
}

namespace game
{

/// Places a UI element on a circle by a 0..1 fraction: the knob of a circular progress bar. 0 degrees
/// is to the right of the centre; without `reverse` the element runs counter-clockwise.
class TransitionFollowCircle : public engine::Behaviour
{
public:
    engine::Ref<engine::ui::RectTransform> target;
    /// The angle of the last fraction, 0..360 degrees.
    float degRotate = 0.0f;
    float degOffset = 0.0f;
    /// In the rectangle's anchored units.
    float radius = 0.0f;
    bool reverse = false;
    /// Fraction for TestFunction (authoring).
    float percentTest = 0.0f;

    /// Negative fractions count as 0, fractions above 1 as 1.
    void SetPercent(float percent);

    void TestFunction() { SetPercent(percentTest); }

    static void Describe(engine::TypeBuilder<TransitionFollowCircle>& type);
};

} // namespace game
