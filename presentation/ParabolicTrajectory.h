#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"

namespace game
{

/// A jump between two points under constant acceleration (physics gravity times `customHeight`),
/// lasting exactly `timeOfFlight` seconds of scaled time and ending exactly at the end point.
class ParabolicTrajectory : public engine::Behaviour
{
public:
    /// Seconds. [Limit: > 0; a jump of no time lands at once]
    float timeOfFlight = 1.0f;
    /// Scales gravity: a larger value gives a higher arc over the same time.
    float customHeight = 1.0f;
    bool isDone = true;
    engine::Vector3 startPosition{0.0f};
    engine::Vector3 startVelocity{0.0f};
    engine::Vector3 endPosition{0.0f};
    engine::Vector3 endVelocity{0.0f};
    engine::Vector3 acceleration{0.0f};
    /// Seconds into the jump.
    float currentTime = 0.0f;

    static void Describe(engine::TypeBuilder<ParabolicTrajectory>& type);

    /// Starts a jump from `start` to `end` and puts the node at `start`.
    void SetJump(engine::Vector3 start, engine::Vector3 end);
    /// Back to the start, stopped.
    void ResetValue();

    engine::Vector3 CalculateInitialVelocity() const;
    engine::Vector3 CalculateFinalVelocity() const;
    engine::Vector3 CalculateAcceleration() const;
    /// The position `t` seconds into the jump.
    engine::Vector3 PositionAt(float t) const;

    void Start() override;
    void Update() override;

private:
    static constexpr float kArrivalSlack = 1e-5f;

    void ComputeMotion();

    bool _started = false;
    bool _jumpBeforeStart = false;
};

} // namespace game
