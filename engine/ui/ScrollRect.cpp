/*
 * Scrolls a content rectangle inside a view by moving its world position in screen pixels. Drags,
 * the wheel and the glide in Update go through MoveBy, which clamps against Limits; the normalized
 * setters compute their target directly. OnDrag records a velocity, OnEndDrag keeps it when
 * inertia is set, and Update then spends it frame by frame. Both ways of moving raise
 * onValueChanged only when there is a move to make.
 */
#include "engine/ui/ScrollRect.h"

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine::ui
{

RectTransform* ScrollRect::View() const
{
    if (RectTransform* rect = viewport.Get())
    {
        return rect;
    }
    return GetNode().GetComponent<RectTransform>();
}

void ScrollRect::Limits(Vector2& low, Vector2& high) const
{
    // The content may move so that its edges stay outside the view (or aligned to its top-left
    // when it is smaller than the view).
    low = high = {0.0f, 0.0f};
    // Without a view or content both limits stay zero, which leaves no room to move.
    RectTransform* view = View();
    RectTransform* list = content.Get();
    if (!view || !list)
    {
        return;
    }
    Rect v = view->GetWorldRect();
    Rect c = list->GetWorldRect();
    // x: content left may go from (view right - content width) up to view left.
    float leftMost = v.x + std::min(0.0f, v.width - c.width);
    // With the view at x 0, width 100, and the content at x -30, width 250, leftMost is -150, so
    // the offset may run from -120 to 30. Content narrower than the view gets equal limits, which
    // pin it to the left edge.
    low.x = leftMost - c.x;
    high.x = v.x - c.x;
    // y: content top may go from view top down... content bottom at most view bottom.
    float topLow = v.y + v.height;
    // y points up, so showing lower content means raising its top: a view from 0 to 100 with
    // content 300 high lets the top lie between 100 and 300.
    float topHigh = v.y + v.height + std::max(0.0f, c.height - v.height);
    float top = c.y + c.height;
    low.y = topLow - top;
    high.y = topHigh - top;
}

void ScrollRect::MoveBy(Vector2 pixels)
{
    RectTransform* list = content.Get();
    if (!list)
    {
        return;
    }
    Vector2 low;
    Vector2 high;
    Limits(low, high);
    // The clamp also pulls back content that lies outside its limits, even when `pixels` is zero
    // on that axis. A disabled axis is left alone.
    Vector2 move{
        horizontal ? std::clamp(pixels.x, low.x, high.x) : 0.0f, vertical ? std::clamp(pixels.y, low.y, high.y) : 0.0f};
    if (move == Vector2{0.0f, 0.0f})
    {
        return;
    }
    list->SetWorldPosition(list->GetWorldPosition() + move);
    onValueChanged.Invoke(GetNormalizedPosition());
}

Vector2 ScrollRect::GetNormalizedPosition() const
{
    RectTransform* view = View();
    RectTransform* list = content.Get();
    if (!view || !list)
    {
        return {0.0f, 1.0f};
    }
    Rect v = view->GetWorldRect();
    Rect c = list->GetWorldRect();
    Vector2 result{0.0f, 1.0f};
    // Content that fits the view has no range to divide by and keeps the default, left and top.
    if (c.width > v.width)
    {
        result.x = math::Clamp01((v.x - c.x) / (c.width - v.width));
    }
    if (c.height > v.height)
    {
        // 1 with the content's top at the view's top, 0 with its bottom at the view's bottom.
        result.y = math::Clamp01(1.0f - ((c.y + c.height) - (v.y + v.height)) / (c.height - v.height));
    }
    return result;
}

// Unlike MoveBy, this ignores the `horizontal` and `vertical` switches. An axis on which the
// content fits is not moved.
void ScrollRect::SetNormalizedPosition(Vector2 position)
{
    RectTransform* view = View();
    RectTransform* list = content.Get();
    if (!view || !list)
    {
        return;
    }
    Rect v = view->GetWorldRect();
    Rect c = list->GetWorldRect();
    Vector2 move{0.0f, 0.0f};
    if (c.width > v.width)
    {
        float wantedX = v.x - math::Clamp01(position.x) * (c.width - v.width);
        move.x = wantedX - c.x;
    }
    if (c.height > v.height)
    {
        // Inverse of GetNormalizedPosition: a view top at 100, content 300 high in a view of 100
        // and a position of 0.25 put the content's top at 100 + 0.75 * 200 = 250.
        float wantedTop = (v.y + v.height) + (1.0f - math::Clamp01(position.y)) * (c.height - v.height);
        move.y = wantedTop - (c.y + c.height);
    }
    if (move != Vector2{0.0f, 0.0f})
    {
        list->SetWorldPosition(list->GetWorldPosition() + move);
        onValueChanged.Invoke(GetNormalizedPosition());
    }
}

void ScrollRect::SetVerticalNormalizedPosition(float position)
{
    SetNormalizedPosition({GetNormalizedPosition().x, position});
}

void ScrollRect::SetHorizontalNormalizedPosition(float position)
{
    SetNormalizedPosition({position, GetNormalizedPosition().y});
}

void ScrollRect::ScrollToTop()
{
    // Setting the position does not clear the velocity, so a running glide would carry the content
    // away again.
    StopMovement();
    SetNormalizedPosition({0.0f, 1.0f});
}

void ScrollRect::OnBeginDrag(const PointerEventData& /*data*/)
{
    _dragging = true;
    StopMovement();
}

void ScrollRect::OnDrag(const PointerEventData& data)
{
    if (!_dragging)
    {
        return;
    }
    MoveBy(data.delta);
    float deltaTime = GetEngine().GetTime().UnscaledDeltaTime();
    // A frame with no elapsed time keeps the earlier velocity and avoids a division by zero. Ten
    // pixels in 0.02 s give 500 pixels per second.
    if (deltaTime > 0.0f)
    {
        _velocity = data.delta / deltaTime;
    }
}

void ScrollRect::OnEndDrag(const PointerEventData& /*data*/)
{
    _dragging = false;
    if (!inertia)
    {
        StopMovement();
    }
}

void ScrollRect::OnScroll(const PointerEventData& data)
{
    if (!IsActiveAndEnabled())
    {
        return;
    }
    // Up on the wheel shows what is above: the content moves down.
    Vector2 delta{data.scrollDelta.x, -data.scrollDelta.y};
    // A one-way list accepts the other wheel axis when it is larger: for a vertical list, a
    // scrollDelta of (3, 1) becomes a move of 3 along y.
    if (vertical && !horizontal && std::abs(delta.x) > std::abs(delta.y))
    {
        delta = {0.0f, delta.x};
    }
    else if (horizontal && !vertical && std::abs(delta.y) > std::abs(delta.x))
    {
        delta = {delta.y, 0.0f};
    }
    StopMovement();
    MoveBy(delta * scrollSensitivity);
}

void ScrollRect::Update()
{
    if (_dragging || _velocity == Vector2{0.0f, 0.0f})
    {
        return;
    }
    float deltaTime = GetEngine().GetTime().UnscaledDeltaTime();
    MoveBy(_velocity * deltaTime);
    // The power makes the slowdown independent of the frame rate: two steps of half a second keep
    // the same share as one of a second. It never reaches zero by itself, hence the cut-off of one
    // pixel per second.
    _velocity *= std::pow(decelerationRate, deltaTime);
    if (glm::length(_velocity) < 1.0f)
    {
        StopMovement();
    }
}

void ScrollRect::Describe(TypeBuilder<ScrollRect>& type)
{
    type.Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity);
}

} // namespace engine::ui
