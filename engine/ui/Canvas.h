#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"

namespace engine::ui
{

enum class RenderMode
{
    ScreenSpaceOverlay = 0,
    WorldSpace = 1,
};

/// The top of a UI tree, or a nested canvas inside one. Nothing under a disabled canvas draws or
/// takes input. A nested canvas draws within its parent's order unless it overrides the sorting,
/// in which case it draws (and takes hits) by its own `sortingOrder` among all canvases.
///
/// A screen-space canvas at the top of a tree covers the screen. With a reference resolution set,
/// it scales its units so that layouts authored for that resolution fit: `matchWidthOrHeight` 0
/// matches the width, 1 the height, values between blend the two.
class Canvas : public Behaviour
{
public:
    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    bool overrideSorting = false;
    int sortingOrder = 0;
    /// Canvas units the layout was made for; zero keeps one unit per pixel.
    Vector2 referenceResolution{0.0f, 0.0f};
    float matchWidthOrHeight = 0.0f;

    /// The nearest canvas above this one, or null for a canvas at the top of a tree.
    Canvas* GetParentCanvas() const;
    Canvas* GetRootCanvas() const;

    bool IsRootCanvas() const { return GetParentCanvas() == nullptr; }

    /// Whether this canvas sorts by itself (the top of a tree, or an override).
    bool IsSortingRoot() const { return IsRootCanvas() || overrideSorting; }

    /// The order this canvas draws by: its own when it sorts by itself, else its parent's.
    int GetEffectiveSortingOrder() const;
    /// Pixels per canvas unit on a screen of this size.
    float GetScaleFactor(Vector2 screenSize) const;
    /// Enabled, active, and every canvas above it enabled too.
    bool IsShown() const;

    /// For a world-space canvas at the top of a tree: the matrix from its plane (the units its
    /// rectangles are in) to the world, turning with the node. Identity for screen-space canvases.
    Matrix4 GetPlaneToWorld() const;

    /// The canvas a node's graphics belong to: the nearest one at or above it.
    static Canvas* Of(const Node& node);

    static void Describe(TypeBuilder<Canvas>& type);

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace engine::ui
