/*
 * Projects a world point with a camera, drops the depth and measures the result from the
 * rectangle's anchor centre.
 */
#include "presentation/World2UI.h"

#include "engine/camera/Camera.h"
#include "engine/ui/RectTransform.h"

namespace game
{

engine::Vector2
World2UI::ChangeWorld2UI(const engine::Camera& camera, engine::Vector3 position, const engine::ui::RectTransform& rect)
{
    const engine::Vector3 screen = camera.WorldToScreenPoint(position);
    return Screen2UI(rect, {screen.x, screen.y});
}

engine::Vector2 World2UI::Screen2UI(const engine::ui::RectTransform& rect, engine::Vector2 screenPosition)
{
    // Anchors (0, 0) and (1, 0.5) give the centre (0.5, 0.25), as fractions of the screen.
    const engine::Vector2 centre = (rect.anchorMin + rect.anchorMax) * 0.5f;
    return screenPosition -
           engine::Vector2(centre.x * static_cast<float>(ScreenWidth), centre.y * static_cast<float>(ScreenHeight));
}

} // namespace game
