/*
 * Finds a graphic's canvas and rectangle on demand and tests points against that rectangle;
 * without a RectTransform, no point hits.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui
{

Canvas* Graphic::GetCanvas() const
{
    return Canvas::Of(GetNode());
}

RectTransform* Graphic::GetRectTransform() const
{
    return GetNode().GetComponent<RectTransform>();
}

bool Graphic::ContainsScreenPoint(Vector2 point) const
{
    const RectTransform* rect = GetRectTransform();
    if (!rect)
    {
        return false;
    }
    Rect area = rect->GetWorldRect();
    // A rectangle mirrored by a negative scale still covers its area.
    if (area.width < 0.0f)
    {
        // The origin moves to the other edge: x 100 with width -40 becomes x 60 with width 40.
        area.x += area.width;
        area.width = -area.width;
    }
    if (area.height < 0.0f)
    {
        area.y += area.height;
        area.height = -area.height;
    }
    // All four edges are inclusive, so a point on a border shared by two graphics lies on both.
    return point.x >= area.x && point.x <= area.x + area.width && point.y >= area.y && point.y <= area.y + area.height;
}

void Graphic::Describe(TypeBuilder<Graphic>& type)
{
    type.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

} // namespace engine::ui
