#pragma once

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"

namespace engine::ui
{

enum class Axis
{
    Horizontal = 0,
    Vertical = 1,
};

/// Where a UI node sits inside its parent's rectangle. Units are canvas units; a screen-space
/// canvas maps them to screen pixels (origin at the lower-left corner, y up) through its scale factor.
///
/// The anchors are fractions of the parent's rectangle; the pivot is a fraction of this rectangle;
/// `anchoredPosition` moves the pivot away from the anchor reference point; `sizeDelta` is the size
/// beyond the distance between the anchors. The node's local scale scales the rectangle about the
/// pivot; the node's position and rotation are not used by the UI.
class RectTransform : public Component
{
public:
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 pivot{0.5f, 0.5f};
    Vector2 anchoredPosition{0.0f, 0.0f};
    Vector2 sizeDelta{100.0f, 100.0f};

    /// Where a rectangle lies on the screen: its lower-left corner in pixels, its size in its own
    /// units and the pixels per unit.
    struct Frame
    {
        Vector2 origin{0.0f, 0.0f};
        Vector2 size{0.0f, 0.0f};
        Vector2 scale{1.0f, 1.0f};

        Rect ToRect() const { return {origin.x, origin.y, size.x * scale.x, size.y * scale.y}; }
    };

    /// The size in this rectangle's own units.
    Vector2 GetSize() const { return GetFrame().size; }

    /// This rectangle in screen pixels (world units for a world-space canvas).
    Rect GetWorldRect() const { return GetFrame().ToRect(); }

    Frame GetFrame() const;
    /// The pivot in screen pixels.
    Vector2 GetWorldPosition() const;
    /// Moves the rectangle so that its pivot lands on `position` (screen pixels).
    void SetWorldPosition(Vector2 position);
    /// The pivot's offset from the parent's pivot, in parent units.
    Vector2 GetLocalPosition() const;
    void SetLocalPosition(Vector2 position);
    /// Sets the size along one axis, keeping the anchors (the layout's way of sizing a child).
    void SetSizeWithCurrentAnchors(Axis axis, float size);

    /// The nearest ancestor's rectangle, or null at the top of a canvas tree.
    RectTransform* GetParentRect() const;
    /// The frame children of this node are placed in (the parent's, for a node with no rectangle).
    static Frame FrameOf(const Node& node);

    static void Describe(TypeBuilder<RectTransform>& type);

private:
    Frame ParentFrame() const;
};

} // namespace engine::ui
