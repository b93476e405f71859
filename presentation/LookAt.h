#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

namespace game::SDK
{

/// Turns a transform toward a target, then pins the locked Euler axes to `lockRotation`; with all three
/// locked the result is exactly `lockRotation` (the floating texts). Its owner calls LookAtUpdate.
class LookAt : public engine::Behaviour
{
public:
    /// The turned node; its own node when unset.
    engine::Ref<engine::Node> trans;
    engine::Ref<engine::Node> lookingTarget;
    /// Degrees.
    engine::Vector3 lockRotation{0.0f, 135.0f, 0.0f};
    bool autoUpdate = true;
    engine::Vector3 vectorUp{0.0f, 1.0f, 0.0f};
    bool lockRotationX = false;
    bool lockRotationY = true;
    bool lockRotationZ = false;

    static void Describe(engine::TypeBuilder<LookAt>& type);

    void LookAtUpdate();
    void CalculateTranslate();
};

} // namespace game::SDK
