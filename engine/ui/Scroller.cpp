/*
 * Keeps a scroll position counted in items and moves it by drag, glide or timed scroll. Every
 * change goes through Move, which clamps it and raises onValueChanged only if the value differs. A
 * drag leaves a velocity behind, Update lets it decay, and SnapToNearest hands over to ScrollTo,
 * whose eased move Update then plays. A timed scroll takes precedence over the glide, and starting
 * a drag or calling SetPosition cancels it without running its onComplete.
 */
#include "engine/ui/Scroller.h"

#include "engine/core/Engine.h"
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <cmath>

namespace engine::ui
{

float Scroller::OutCubic(float t)
{
    float u = t - 1.0f;
    // Starts fast and ends slowly: half the time already gives 0.875 of the way.
    return u * u * u + 1.0f;
}

float Scroller::Clamp(float position) const
{
    // The inner max keeps the range valid for an empty list, where the position can only be 0;
    // five items allow 0 to 4.
    return std::clamp(position, 0.0f, static_cast<float>(std::max(0, totalCount - 1)));
}

void Scroller::Move(float position)
{
    float clamped = Clamp(position);
    if (clamped == _position)
    {
        return;
    }
    _position = clamped;
    onValueChanged.Invoke(_position);
}

void Scroller::Select(int index)
{
    if (index == _selected)
    {
        return;
    }
    _selected = index;
    onSelectionChanged.Invoke(index);
}

void Scroller::SetPosition(float position)
{
    _autoScrolling = false;
    _velocity = 0.0f;
    Move(position);
}

void Scroller::SetTotalCount(int count)
{
    totalCount = std::max(0, count);
    // Clamps again for the new count: position 7 becomes 2 when the count drops to 3.
    Move(_position);
}

void Scroller::ScrollTo(int index, float duration, EaseFunction ease, std::function<void()> onComplete)
{
    if (totalCount <= 0)
    {
        return;
    }
    int target = std::clamp(index, 0, totalCount - 1);
    _velocity = 0.0f;
    // The selection changes before the move starts, so listeners hear of the target while the
    // position is still on its way.
    Select(target);
    // Handled apart because Update divides by the duration; onComplete runs before this call
    // returns.
    if (duration <= 0.0f)
    {
        _autoScrolling = false;
        Move(static_cast<float>(target));
        if (onComplete)
        {
            onComplete();
        }
        return;
    }
    _autoScrolling = true;
    // Starts from the current position, so a scroll that replaces another one continues without a
    // jump.
    _autoFrom = _position;
    _autoTo = static_cast<float>(target);
    _autoElapsed = 0.0f;
    _autoDuration = duration;
    _autoEase = ease ? std::move(ease) : EaseFunction(Linear);
    _autoComplete = std::move(onComplete);
}

void Scroller::JumpTo(int index)
{
    ScrollTo(index, 0.0f);
}

float Scroller::ViewportLength() const
{
    RectTransform* rect = viewport.Get();
    if (!rect)
    {
        rect = GetNode().GetComponent<RectTransform>();
    }
    if (!rect)
    {
        return 0.0f;
    }
    Rect area = rect->GetWorldRect();
    // A negative scale gives a negative extent; only its length matters here.
    return std::abs(vertical ? area.height : area.width);
}

void Scroller::SnapToNearest()
{
    _velocity = 0.0f;
    // Halves round up for these non-negative positions: 2.5 goes to item 3.
    ScrollTo(static_cast<int>(std::lround(_position)), snapDuration, snapEase);
}

void Scroller::OnBeginDrag(const PointerEventData& /*data*/)
{
    // Leaving _dragging false makes OnDrag and OnEndDrag ignore the rest of the gesture.
    if (!draggable)
    {
        return;
    }
    _dragging = true;
    _autoScrolling = false;
    _velocity = 0.0f;
}

void Scroller::OnDrag(const PointerEventData& data)
{
    if (!_dragging)
    {
        return;
    }
    float length = ViewportLength();
    if (length <= 0.0f)
    {
        return;
    }
    // Dragging towards the start of the axis brings the next items in.
    float pixels = vertical ? data.delta.y : -data.delta.x;
    // Dragging 100 pixels left across a viewport of 400 moves on by 0.25 items at sensitivity 1.
    float delta = pixels / length * scrollSensitivity;
    Move(_position + delta);
    float deltaTime = GetEngine().GetTime().UnscaledDeltaTime();
    _velocity = deltaTime > 0.0f ? delta / deltaTime : 0.0f;
}

void Scroller::OnEndDrag(const PointerEventData& /*data*/)
{
    if (!_dragging)
    {
        return;
    }
    _dragging = false;
    if (!inertia)
    {
        _velocity = 0.0f;
    }
    // A faster release is left to glide, and Update snaps it once it has slowed down.
    if (snap && std::abs(_velocity) < snapVelocityThreshold)
    {
        SnapToNearest();
    }
}

void Scroller::Update()
{
    float deltaTime = GetEngine().GetTime().UnscaledDeltaTime();
    if (_autoScrolling)
    {
        _autoElapsed += deltaTime;
        float t = math::Clamp01(_autoElapsed / _autoDuration);
        Move(math::Lerp(_autoFrom, _autoTo, _autoEase(t)));
        if (t >= 1.0f)
        {
            _autoScrolling = false;
            // The callback is moved out and the state cleared first, so that onComplete can start
            // another ScrollTo without replacing the function that is running.
            auto complete = std::move(_autoComplete);
            _autoComplete = nullptr;
            if (complete)
            {
                complete();
            }
        }
        return;
    }
    if (_dragging || _velocity == 0.0f)
    {
        return;
    }
    float before = _position;
    Move(_position + _velocity * deltaTime);
    _velocity *= std::pow(decelerationRate, deltaTime);
    // At either end the clamp stops the position, so the glide ends at once instead of fading out
    // unseen.
    bool stuck = _position == before;
    // At the default rate 10 items per second fall to 0.3 within a second, below the default
    // threshold of 0.5. Without snap a tiny limit ends the decay, which would not reach zero by
    // itself.
    if (std::abs(_velocity) < (snap ? snapVelocityThreshold : 0.001f) || stuck)
    {
        _velocity = 0.0f;
        if (snap)
        {
            SnapToNearest();
        }
    }
}

void Scroller::Describe(TypeBuilder<Scroller>& type)
{
    // The events and snapEase are not registered here.
    type.Field("viewport", &Scroller::viewport)
        .Field("vertical", &Scroller::vertical)
        .Field("draggable", &Scroller::draggable)
        .Field("inertia", &Scroller::inertia)
        .Field("scrollSensitivity", &Scroller::scrollSensitivity)
        .Field("decelerationRate", &Scroller::decelerationRate)
        .Field("snap", &Scroller::snap)
        .Field("snapVelocityThreshold", &Scroller::snapVelocityThreshold)
        .Field("snapDuration", &Scroller::snapDuration)
        .Field("totalCount", &Scroller::totalCount);
}

} // namespace engine::ui
