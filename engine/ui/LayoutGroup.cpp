/*
 * Measures and places the children of layout groups and fits rectangles to their content.
 * LayoutSizes::Of gives a node's sizes on one axis, from its group or text and then from its
 * LayoutElements. A group measures its controlled children through the same function, so measuring
 * runs down through nested groups. Arrange writes the outcome into the children's anchors, sizes
 * and positions, and Fit writes it into the node's own rectangle. Groups and fitters must be
 * registered with the UI system while enabled for its layout pass to reach them.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/core/Node.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"

#include <algorithm>

namespace engine::ui
{

namespace
{

int Index(Axis axis)
{
    return static_cast<int>(axis);
}

Axis Other(Axis axis)
{
    return axis == Axis::Horizontal ? Axis::Vertical : Axis::Horizontal;
}

float PaddingStart(const Padding& padding, Axis axis)
{
    return axis == Axis::Horizontal ? padding.left : padding.top;
}

float PaddingTotal(const Padding& padding, Axis axis)
{
    return axis == Axis::Horizontal ? padding.left + padding.right : padding.top + padding.bottom;
}

// The vertical fraction counts from the top because positions in this layout run downwards from
// the top edge.
float AlignFraction(TextAnchor anchor, Axis axis)
{
    return axis == Axis::Horizontal ? HorizontalFraction(anchor) : VerticalFractionFromTop(anchor);
}

bool Controls(const LayoutGroup& group, Axis axis)
{
    return axis == Axis::Horizontal ? group.childControlWidth : group.childControlHeight;
}

bool ForceExpands(const LayoutGroup& group, Axis axis)
{
    return axis == Axis::Horizontal ? group.childForceExpandWidth : group.childForceExpandHeight;
}

/// Puts a child at `position` from the group's left (or top) edge with the given size.
void SetChildAlongAxis(RectTransform& child, Axis axis, float position, float size, bool setSize)
{
    if (axis == Axis::Horizontal)
    {
        // With both anchors on one edge the rectangle no longer stretches with its parent, so
        // sizeDelta is the size itself.
        child.anchorMin.x = 0.0f;
        child.anchorMax.x = 0.0f;
        if (setSize)
        {
            child.sizeDelta.x = size;
        }
        // The anchored position places the pivot, not the edge: position 10, size 100 and pivot
        // 0.5 give 60.
        child.anchoredPosition.x = position + size * child.pivot.x;
    }
    else
    {
        child.anchorMin.y = 1.0f;
        child.anchorMax.y = 1.0f;
        if (setSize)
        {
            child.sizeDelta.y = size;
        }
        // Up is positive here, so distance from the top is negative: position 10, size 40 and
        // pivot 0.5 give -30.
        child.anchoredPosition.y = -position - size * (1.0f - child.pivot.y);
    }
}

} // namespace

// --- Sizes ---

bool LayoutSizes::IsPlaced(const Node& node)
{
    // GetLayoutChildren relies on this check to never collect a null RectTransform.
    if (!node.IsActiveSelf() || !node.GetComponent<RectTransform>())
    {
        return false;
    }
    for (LayoutElement* element : node.GetComponents<LayoutElement>())
    {
        if (element->IsEnabled() && element->ignoreLayout)
        {
            return false;
        }
    }
    return true;
}

LayoutSizes LayoutSizes::Of(const Node& node, Axis axis)
{
    LayoutSizes sizes;
    const LayoutGroup* group = node.GetComponent<LayoutGroup>();
    const Text* text = node.GetComponent<Text>();
    // An enabled group takes precedence over a text on the same node. A text supplies only a
    // preferred size, so its minimum can come only from a LayoutElement.
    if (group && group->IsEnabled())
    {
        sizes.min = group->GetMinSize(axis);
        sizes.preferred = group->GetPreferredSize(axis);
    }
    else if (text && text->IsEnabled())
    {
        sizes.preferred = text->GetPreferredSize()[Index(axis)];
    }
    // Each value is overridden separately, and with several enabled elements the last one that
    // sets a value wins.
    for (const LayoutElement* element : node.GetComponents<LayoutElement>())
    {
        if (!element->IsEnabled())
        {
            continue;
        }
        bool horizontal = axis == Axis::Horizontal;
        float min = horizontal ? element->minWidth : element->minHeight;
        float preferred = horizontal ? element->preferredWidth : element->preferredHeight;
        float flexible = horizontal ? element->flexibleWidth : element->flexibleHeight;
        if (min >= 0.0f)
        {
            sizes.min = min;
        }
        if (preferred >= 0.0f)
        {
            sizes.preferred = preferred;
        }
        if (flexible >= 0.0f)
        {
            sizes.flexible = flexible;
        }
    }
    // Keeps preferred at or above the minimum, which the shrinking in Arrange depends on: minimum
    // 80 with preferred 50 gives 80.
    sizes.preferred = std::max(sizes.preferred, sizes.min);
    return sizes;
}

// --- Layout group ---

std::vector<RectTransform*> LayoutGroup::GetLayoutChildren() const
{
    std::vector<RectTransform*> children;
    for (const auto& child : GetNode().GetChildren())
    {
        if (child->IsAlive() && LayoutSizes::IsPlaced(*child))
        {
            children.push_back(child->GetComponent<RectTransform>());
        }
    }
    if (reverseArrangement)
    {
        std::reverse(children.begin(), children.end());
    }
    return children;
}

float LayoutGroup::ChildSize(const RectTransform& child, Axis axis, bool preferred) const
{
    // An uncontrolled child counts with its current size as both minimum and preferred, since the
    // group will not resize it.
    if (!Controls(*this, axis))
    {
        return child.GetSize()[Index(axis)];
    }
    LayoutSizes sizes = LayoutSizes::Of(child.GetNode(), axis);
    return preferred ? sizes.preferred : sizes.min;
}

float LayoutGroup::TotalSize(Axis axis, bool preferred) const
{
    std::vector<RectTransform*> children = GetLayoutChildren();
    float total = 0.0f;
    for (const RectTransform* child : children)
    {
        float size = ChildSize(*child, axis, preferred);
        // Sizes add up along the group's own axis; across it the largest child decides.
        total = axis == GetAxis() ? total + size : std::max(total, size);
    }
    if (axis == GetAxis() && children.size() > 1)
    {
        // Widths 50 and 80 with spacing 10 and 5 of padding on each side make 150. A group with no
        // children measures just its padding.
        total += spacing * static_cast<float>(children.size() - 1);
    }
    return total + PaddingTotal(padding, axis);
}

float LayoutGroup::GetPreferredSize(Axis axis) const
{
    return TotalSize(axis, true);
}

float LayoutGroup::GetMinSize(Axis axis) const
{
    return TotalSize(axis, false);
}

void LayoutGroup::Arrange()
{
    auto* own = GetNode().GetComponent<RectTransform>();
    if (!own)
    {
        return;
    }
    std::vector<RectTransform*> children = GetLayoutChildren();
    if (children.empty())
    {
        return;
    }
    Vector2 size = own->GetSize();
    Axis main = GetAxis();
    Axis cross = Other(main);
    size_t count = children.size();

    // Along the main axis: sizes, then the spare room shared by weight.
    bool controlMain = Controls(*this, main);
    bool expandMain = ForceExpands(*this, main);
    float available = size[Index(main)] - PaddingTotal(padding, main);
    // The early return for no children keeps count - 1 from wrapping around.
    float gaps = spacing * static_cast<float>(count - 1);
    std::vector<float> sizes(count);
    std::vector<float> weights(count);
    float totalPreferred = 0.0f;
    float totalMin = 0.0f;
    float totalWeight = 0.0f;
    for (size_t i = 0; i < count; ++i)
    {
        LayoutSizes layout = LayoutSizes::Of(children[i]->GetNode(), main);
        float current = children[i]->GetSize()[Index(main)];
        float preferred = controlMain ? layout.preferred : current;
        float min = controlMain ? layout.min : current;
        sizes[i] = preferred;
        totalPreferred += preferred;
        totalMin += min;
        // Forced expansion gives a weight of at least 1, so a flexible size of 0.5 counts as 1
        // while 2 stays 2. Uncontrolled children get a weight only from forced expansion.
        weights[i] = std::max(controlMain ? layout.flexible : 0.0f, expandMain ? 1.0f : 0.0f);
        totalWeight += weights[i];
    }
    float spare = available - gaps - totalPreferred;
    // The last test also prevents a division by zero. With 200 available, no gaps, a total minimum
    // of 100 and preferred of 300, t is 0.5, so a child between 50 and 150 gets 100. Below the
    // total minimum t stays 0 and the children overflow.
    if (spare < 0.0f && controlMain && totalPreferred > totalMin)
    {
        // Too little room: every child shrinks between its minimum and preferred size alike.
        float t = math::Clamp01((available - gaps - totalMin) / (totalPreferred - totalMin));
        for (size_t i = 0; i < count; ++i)
        {
            LayoutSizes layout = LayoutSizes::Of(children[i]->GetNode(), main);
            sizes[i] = math::Lerp(layout.min, layout.preferred, t);
        }
    }
    // A slot is the room reserved for a child, and sizes holds what the child itself takes; they
    // part when spare room is shared out.
    std::vector<float> slots = sizes;
    float used = gaps;
    for (size_t i = 0; i < count; ++i)
    {
        if (spare > 0.0f && totalWeight > 0.0f)
        {
            // Spare room of 60 with weights 1 and 2 adds 20 and 40.
            slots[i] += spare * weights[i] / totalWeight;
        }
        used += slots[i];
    }
    float alignMain = AlignFraction(childAlignment, main);
    // Room is left to align here only if no weight took it. When the children overflow, the
    // maximum keeps the first one at the padding edge.
    float position = PaddingStart(padding, main) + std::max(0.0f, available - used) * alignMain;
    for (size_t i = 0; i < count; ++i)
    {
        // A controlled child fills its slot, so its offset is 0; an uncontrolled one keeps its
        // size and is aligned inside the slot.
        float childSize = controlMain ? slots[i] : sizes[i];
        float offset = (slots[i] - childSize) * alignMain;
        SetChildAlongAxis(*children[i], main, position + offset, childSize, controlMain);
        position += slots[i] + spacing;
    }

    // Across: each child on its own within the padded room.
    bool controlCross = Controls(*this, cross);
    bool expandCross = ForceExpands(*this, cross);
    float room = size[Index(cross)] - PaddingTotal(padding, cross);
    float alignCross = AlignFraction(childAlignment, cross);
    for (RectTransform* child : children)
    {
        float childSize = child->GetSize()[Index(cross)];
        if (controlCross)
        {
            // Measured after the main axis was written, so a cross size that depends on the main
            // size sees the new value.
            LayoutSizes layout = LayoutSizes::Of(child->GetNode(), cross);
            float most = (expandCross || layout.flexible > 0.0f) ? std::max(room, layout.min) : layout.preferred;
            // With room 100, minimum 20 and preferred 60, the child gets 60, or 100 if it expands;
            // with room 10 it gets 20. The inner maximum keeps the upper bound from falling below
            // the lower one, as std::clamp requires.
            childSize = std::clamp(room, layout.min, std::max(layout.min, most));
        }
        // Unlike on the main axis, a negative difference is kept, so a centred child that is too
        // large sticks out equally on both sides.
        float offset = PaddingStart(padding, cross) + (room - childSize) * alignCross;
        SetChildAlongAxis(*child, cross, offset, childSize, controlCross);
    }
}

void Padding::Describe(TypeBuilder<Padding>& type)
{
    type.Field("left", &Padding::left)
        .Field("right", &Padding::right)
        .Field("top", &Padding::top)
        .Field("bottom", &Padding::bottom);
}

void LayoutGroup::Describe(TypeBuilder<LayoutGroup>& type)
{
    type.Field("padding", &LayoutGroup::padding)
        .Field("spacing", &LayoutGroup::spacing)
        .Field("childAlignment", &LayoutGroup::childAlignment)
        .Field("childControlWidth", &LayoutGroup::childControlWidth)
        .Field("childControlHeight", &LayoutGroup::childControlHeight)
        .Field("childForceExpandWidth", &LayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &LayoutGroup::childForceExpandHeight)
        .Field("reverseArrangement", &LayoutGroup::reverseArrangement);
}

// --- Content size fitter ---

void ContentSizeFitter::Fit()
{
    auto* rect = GetNode().GetComponent<RectTransform>();
    if (!rect)
    {
        return;
    }
    // The width is set before the height is measured, so a height that depends on the width uses
    // the fitted one.
    for (Axis axis : {Axis::Horizontal, Axis::Vertical})
    {
        FitMode mode = axis == Axis::Horizontal ? horizontalFit : verticalFit;
        if (mode == FitMode::Unconstrained)
        {
            continue;
        }
        // Measures the node itself, so its own group, text and LayoutElements all take part.
        LayoutSizes sizes = LayoutSizes::Of(GetNode(), axis);
        rect->SetSizeWithCurrentAnchors(axis, mode == FitMode::MinSize ? sizes.min : sizes.preferred);
    }
}

namespace
{

// The UI system's layout pass visits only the branches that hold an enabled layout component.
void Enter(Behaviour& layout)
{
    layout.GetEngine().GetService<UiSystem>().AddLayout(layout);
}

void Leave(Behaviour& layout)
{
    // Looked up with a null check, unlike in Enter, so a layout can still be disabled when the UI
    // system is absent.
    if (UiSystem* ui = layout.GetEngine().FindService<UiSystem>())
    {
        ui->RemoveLayout(layout);
    }
}

} // namespace

void LayoutGroup::OnEnable()
{
    Enter(*this);
}

void LayoutGroup::OnDisable()
{
    Leave(*this);
}

void ContentSizeFitter::OnEnable()
{
    Enter(*this);
}

void ContentSizeFitter::OnDisable()
{
    Leave(*this);
}

void ContentSizeFitter::Describe(TypeBuilder<ContentSizeFitter>& type)
{
    type.Field("horizontalFit", &ContentSizeFitter::horizontalFit)
        .Field("verticalFit", &ContentSizeFitter::verticalFit);
}

// A LayoutElement does not register with the UI system; its values are read whenever its node is
// measured.
void LayoutElement::Describe(TypeBuilder<LayoutElement>& type)
{
    type.Field("ignoreLayout", &LayoutElement::ignoreLayout)
        .Field("minWidth", &LayoutElement::minWidth)
        .Field("minHeight", &LayoutElement::minHeight)
        .Field("preferredWidth", &LayoutElement::preferredWidth)
        .Field("preferredHeight", &LayoutElement::preferredHeight)
        .Field("flexibleWidth", &LayoutElement::flexibleWidth)
        .Field("flexibleHeight", &LayoutElement::flexibleHeight);
}

} // namespace engine::ui
