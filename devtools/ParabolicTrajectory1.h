#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"

namespace game
{

/// The early jump arc: from `startPos` to `endPos`, launch speed sqrt(distance x g x 0.5) and flight time
/// 2 x speed / g, x and z moving evenly and y by speed x t - g x t² / 2, run by a routine from the start.
/// g is the size of the physics gravity's vertical part, so the usual downward gravity moves it.
class ParabolicTrajectory1 : public engine::Behaviour
{
public:
    engine::Vector3 startPos{0.0f};
    engine::Vector3 endPos{0.0f};

    static void Describe(engine::TypeBuilder<ParabolicTrajectory1>& type);

    void Start() override;

    /// Launch speed and flight time for a distance and gravity size; both 0 without gravity.
    static engine::Vector2 Launch(float distance, float gravity);
    /// The arc's point `t` seconds in.
    static engine::Vector3 PointAt(engine::Vector3 start, engine::Vector3 end, float gravity, float t);

    bool IsDone() const { return _done; }

private:
    engine::Routine Fly();

    bool _done = false;
};

} // namespace game
