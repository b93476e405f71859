#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"

namespace engine::ui
{

/// Fades, blocks or locks a whole subtree. Groups multiply down the tree until one sets
/// `ignoreParentGroups`. A disabled group has no effect.
class CanvasGroup : public Behaviour
{
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    /// The product of the alphas of the enabled groups at and above the node.
    static float AlphaAt(const Node& node);
    /// False when an enabled group at or above the node does not block raycasts.
    static bool BlocksRaycastsAt(const Node& node);
    /// False when an enabled group at or above the node is not interactable.
    static bool InteractableAt(const Node& node);

    static void Describe(TypeBuilder<CanvasGroup>& type);
};

/// Lets the pointer hit the graphics of the canvas on its node. A canvas without an enabled
/// raycaster shows its graphics but takes no input; a nested canvas needs its own.
class GraphicRaycaster : public Behaviour
{
public:
    static void Describe(TypeBuilder<GraphicRaycaster>&) {}
};

/// Clips the drawing and the hits of everything below it to its rectangle.
class RectMask : public Behaviour
{
public:
    static void Describe(TypeBuilder<RectMask>&) {}
};

} // namespace engine::ui
