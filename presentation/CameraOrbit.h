#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

namespace game
{

/// Circles its node around a target at the height and radius it starts with, looking at the target.
class CameraOrbit : public engine::Behaviour
{
public:
    engine::Ref<engine::Node> lookTarget;
    /// Radians per second.
    float speed = 0.1f;
    float h = 0.0f;
    float radius = 0.0f;
    /// Radians.
    float angle = 0.0f;

    static void Describe(engine::TypeBuilder<CameraOrbit>& type);

    /// Height and horizontal distance from the target, in local coordinates.
    void ReadRadius();

    void Awake() override { ReadRadius(); }

    void Update() override;
};

} // namespace game
