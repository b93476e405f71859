#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

namespace engine
{

class Node;

/// The lens a virtual camera asks for. Whether it is orthographic is the real camera's choice.
struct LensSettings
{
    float orthographicSize = 5.0f;
    float fieldOfView = 60.0f;
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;

    static void Describe(TypeBuilder<LensSettings>& type);
};

/// A placement and lens the camera selector may drive the main camera with. With a follow target its
/// node keeps at `followOffset` (world axes) from the target; its rotation is its own.
class VirtualCamera : public Behaviour
{
public:
    static void Describe(TypeBuilder<VirtualCamera>& type);

    /// The enabled camera with the highest priority is live; ties go to the one enabled last.
    int priority = 10;
    Ref<Node> follow;
    Vector3 followOffset{0.0f, 0.0f, -10.0f};
    LensSettings lens;

    /// Moves the node after its target; called by the camera system each frame.
    void UpdateFollow();

    int64_t GetActivationOrder() const { return _activationOrder; }

    void OnEnable() override;
    void OnDisable() override;

private:
    int64_t _activationOrder = 0;
};

} // namespace engine
