#pragma once

#include "engine/core/Math.h"

namespace engine
{
class Camera;

namespace ui
{
class RectTransform;
}
} // namespace engine

namespace game
{

/// World and screen points in a UI rectangle's units. Nothing in the game calls it.
class World2UI
{
public:
    /// The screen size the anchor centre is scaled by; nothing sets them, so they stay 0.
    static inline int ScreenWidth = 0;
    static inline int ScreenHeight = 0;

    /// `position` to screen coordinates through `camera`, then Screen2UI.
    static engine::Vector2
    ChangeWorld2UI(const engine::Camera& camera, engine::Vector3 position, const engine::ui::RectTransform& rect);
    /// `screenPosition` minus the rectangle's anchor centre ((anchorMin + anchorMax) / 2) times the
    /// screen size.
    static engine::Vector2 Screen2UI(const engine::ui::RectTransform& rect, engine::Vector2 screenPosition);
};

} // namespace game
