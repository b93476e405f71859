#pragma once

#include "engine/core/Math.h"

namespace engine
{

class Collider;
class Node;

/// What a ray hit. The pointers are borrowed for the frame; keep a Ref to hold on to them.
struct RaycastHit
{
    Collider* collider = nullptr;
    /// The node of the collider ("the hit transform").
    Node* node = nullptr;
    Vector3 point{0.0f};
    Vector3 normal{0.0f};
    float distance = 0.0f;
};

} // namespace engine
