/*
 * Computes where UI rectangles lie by walking up the node tree. GetFrame asks ParentFrame for the
 * enclosing frame, which goes through FrameOf and back into GetFrame, until a top canvas or a
 * parentless node ends the recursion in RootFrame. Nothing is cached, so a change to an ancestor
 * shows in the next call, at the price of a new walk. The setters work backwards from the current
 * layout and adjust anchoredPosition or sizeDelta to get the wanted result.
 */
#include "engine/ui/RectTransform.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiSystem.h"

namespace engine::ui
{

namespace
{

Vector2 LocalScale2(const Node& node)
{
    Vector3 scale = node.GetLocalScale();
    return {scale.x, scale.y};
}

/// The frame of a canvas at the top of a tree: the screen for a screen-space canvas, its own
/// rectangle around the node's position for a world-space one.
RectTransform::Frame RootFrame(const Node& node)
{
    RectTransform::Frame frame;
    const Canvas* canvas = node.GetComponent<Canvas>();
    if (canvas && canvas->renderMode == RenderMode::WorldSpace)
    {
        const RectTransform* rect = node.GetComponent<RectTransform>();
        Vector2 size = rect ? rect->sizeDelta : Vector2{0.0f, 0.0f};
        Vector2 pivot = rect ? rect->pivot : Vector2{0.5f, 0.5f};
        Vector3 position = node.GetPosition();
        Vector2 scale = LocalScale2(node);
        frame.size = size;
        frame.scale = scale;
        // Steps back from the pivot to the lower-left corner: position (10, 5), size (4, 2), a
        // centred pivot and scale 1 give origin (8, 4).
        frame.origin = Vector2{position.x, position.y} - size * pivot * scale;
        return frame;
    }
    Vector2 screen = UiSystem::kDefaultScreenSize;
    float factor = 1.0f;
    if (Engine::HasCurrent())
    {
        if (UiSystem* system = Engine::Current().FindService<UiSystem>())
        {
            screen = system->GetScreenSize();
        }
    }
    if (canvas)
    {
        factor = canvas->GetScaleFactor(screen);
    }
    frame.scale = Vector2{factor, factor} * LocalScale2(node);
    // The size is in canvas units: a 1920x1080 screen at factor 2 is 960x540 units. The factor
    // must not be zero.
    frame.size = screen / factor;
    frame.origin = {0.0f, 0.0f};
    return frame;
}

// A canvas below another canvas is not a top, so it gets its frame the way other nodes do.
bool IsTreeTop(const Node& node)
{
    const Canvas* canvas = node.GetComponent<Canvas>();
    if (!canvas)
    {
        return false;
    }
    for (const Node* parent = node.GetParent(); parent; parent = parent->GetParent())
    {
        if (parent->GetComponent<Canvas>())
        {
            return false;
        }
    }
    return true;
}

} // namespace

RectTransform::Frame RectTransform::FrameOf(const Node& node)
{
    if (IsTreeTop(node))
    {
        return RootFrame(node);
    }
    // A node without a rectangle passes its parent's frame on unchanged, so its own local scale
    // has no effect on its children.
    if (const RectTransform* rect = node.GetComponent<RectTransform>())
    {
        return rect->GetFrame();
    }
    if (const Node* parent = node.GetParent())
    {
        return FrameOf(*parent);
    }
    return RootFrame(node);
}

RectTransform::Frame RectTransform::ParentFrame() const
{
    const Node* parent = GetNode().GetParent();
    if (!parent)
    {
        return RootFrame(GetNode());
    }
    return FrameOf(*parent);
}

RectTransform::Frame RectTransform::GetFrame() const
{
    const Node& node = GetNode();
    if (IsTreeTop(node))
    {
        return RootFrame(node);
    }
    Frame parent = ParentFrame();
    Vector2 anchorLow = parent.size * anchorMin;
    Vector2 anchorHigh = parent.size * anchorMax;
    Frame frame;
    // With a parent 800 wide, anchors 0 and 1 and a sizeDelta of -20, the width is 780. A centred
    // pivot then sits at 400, and at scale 1 the left edge lands 10 units inside the parent's.
    frame.size = (anchorHigh - anchorLow) + sizeDelta;
    Vector2 pivotInParent = anchorLow + (anchorHigh - anchorLow) * pivot + anchoredPosition;
    frame.scale = parent.scale * LocalScale2(node);
    frame.origin = parent.origin + parent.scale * pivotInParent - frame.scale * frame.size * pivot;
    return frame;
}

Vector2 RectTransform::GetWorldPosition() const
{
    Frame frame = GetFrame();
    return frame.origin + frame.scale * frame.size * pivot;
}

void RectTransform::SetWorldPosition(Vector2 position)
{
    Frame parent = ParentFrame();
    Vector2 current = GetWorldPosition();
    Vector2 scale = parent.scale;
    // With a zero scale no offset could move the pivot on that axis, and the division below would
    // fail, so neither axis is moved.
    if (scale.x == 0.0f || scale.y == 0.0f)
    {
        return;
    }
    // Screen distance becomes parent units: 30 pixels at a parent scale of 2 add 15.
    anchoredPosition += (position - current) / scale;
}

Vector2 RectTransform::GetLocalPosition() const
{
    Frame parent = ParentFrame();
    Vector2 parentPivot{0.5f, 0.5f};
    if (const RectTransform* parentRect = GetParentRect())
    {
        parentPivot = parentRect->pivot;
    }
    Vector2 anchorLow = parent.size * anchorMin;
    Vector2 anchorHigh = parent.size * anchorMax;
    Vector2 pivotInParent = anchorLow + (anchorHigh - anchorLow) * pivot + anchoredPosition;
    return pivotInParent - parent.size * parentPivot;
}

void RectTransform::SetLocalPosition(Vector2 position)
{
    // anchoredPosition is a plain term of GetLocalPosition, so adding the difference needs no
    // scale.
    anchoredPosition += position - GetLocalPosition();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size)
{
    int index = static_cast<int>(axis);
    Frame parent = ParentFrame();
    // Solves GetFrame's size formula for sizeDelta: 300 wanted in a parent of 800 with anchors
    // 0.25 and 0.75 gives 300 - 400 = -100.
    sizeDelta[index] = size - parent.size[index] * (anchorMax[index] - anchorMin[index]);
}

RectTransform* RectTransform::GetParentRect() const
{
    for (Node* parent = GetNode().GetParent(); parent; parent = parent->GetParent())
    {
        if (auto* rect = parent->GetComponent<RectTransform>())
        {
            return rect;
        }
    }
    return nullptr;
}

void RectTransform::Describe(TypeBuilder<RectTransform>& type)
{
    type.Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
}

} // namespace engine::ui
