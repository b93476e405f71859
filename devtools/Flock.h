#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"

namespace game
{

/// A flocking probe: the average heading of every flock member of the scene, and a turn toward it of at
/// most `maxDirChangePerSec` x the frame time degrees. Nothing calls them.
class Flock : public engine::Behaviour
{
public:
    float maxDirChangePerSec = 0.1f;

    static void Describe(engine::TypeBuilder<Flock>& type);

    /// The average of the three rotation angles (degrees) of every active member; its own when alone.
    engine::Vector3 GetFlockDirection() const;
    /// Its own angles moved toward the flock's, each by at most the allowed turn of this frame.
    engine::Vector3 GetTargetDirection() const;
};

} // namespace game
