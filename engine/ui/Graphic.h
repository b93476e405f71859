#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/TypeRegistry.h"

namespace engine::ui
{

class Canvas;
class RectTransform;

/// Something a canvas draws and hit-tests: a coloured rectangle of a node with a RectTransform.
/// The renderer reads its fields; `raycastTarget` decides whether it catches pointer input.
class Graphic : public Behaviour
{
public:
    Color color;
    bool raycastTarget = true;

    /// The canvas this graphic belongs to (the nearest one at or above its node).
    Canvas* GetCanvas() const;
    RectTransform* GetRectTransform() const;

    /// False for graphics that only catch input.
    virtual bool IsDrawn() const { return true; }

    /// Whether a point (screen pixels) lies on this graphic, before clipping and blocking.
    virtual bool ContainsScreenPoint(Vector2 point) const;

    /// Counts changes that the renderer must pick up (text, sprite, fill).
    uint32_t GetVersion() const { return _version; }

    void SetAllDirty() { ++_version; }

    static void Describe(TypeBuilder<Graphic>& type);

private:
    uint32_t _version = 0;
};

/// Catches pointer input over its rectangle without drawing anything.
class RaycastTarget : public Graphic
{
public:
    bool IsDrawn() const override { return false; }

    static void Describe(TypeBuilder<RaycastTarget>& type) { type.Base<Graphic>(); }
};

} // namespace engine::ui
