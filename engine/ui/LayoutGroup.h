#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextAnchor.h"

namespace engine::ui
{

struct Padding
{
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;

    static void Describe(TypeBuilder<Padding>& type);
};

/// Places the active children of its node one after another, skipping children that are inactive
/// or whose LayoutElement ignores the layout, so the row closes up around them. With
/// `childControlWidth`/`Height` the group also sizes the children (their preferred size, plus a
/// share of the spare room when they are flexible or `childForceExpand` is set); otherwise each
/// child keeps its size. Children get top-left anchors. Runs while enabled, in the UI system's
/// layout pass.
class LayoutGroup : public Behaviour
{
public:
    Padding padding;
    float spacing = 0.0f;
    /// Where the children sit when they do not fill the group.
    TextAnchor childAlignment = TextAnchor::UpperLeft;
    bool childControlWidth = false;
    bool childControlHeight = false;
    bool childForceExpandWidth = false;
    bool childForceExpandHeight = false;
    bool reverseArrangement = false;

    /// The main axis: Horizontal for a row, Vertical for a column.
    virtual Axis GetAxis() const = 0;
    /// Padding plus the children's sizes (and spacing along the main axis).
    float GetPreferredSize(Axis axis) const;
    float GetMinSize(Axis axis) const;
    /// The children the group places, in order.
    std::vector<RectTransform*> GetLayoutChildren() const;
    /// Places and sizes the children inside the group's current rectangle.
    void Arrange();

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<LayoutGroup>& type);

private:
    float ChildSize(const RectTransform& child, Axis axis, bool preferred) const;
    float TotalSize(Axis axis, bool preferred) const;
};

class HorizontalLayoutGroup : public LayoutGroup
{
public:
    Axis GetAxis() const override { return Axis::Horizontal; }

    static void Describe(TypeBuilder<HorizontalLayoutGroup>& type) { type.Base<LayoutGroup>(); }
};

class VerticalLayoutGroup : public LayoutGroup
{
public:
    Axis GetAxis() const override { return Axis::Vertical; }

    static void Describe(TypeBuilder<VerticalLayoutGroup>& type) { type.Base<LayoutGroup>(); }
};

enum class FitMode
{
    Unconstrained = 0,
    MinSize = 1,
    PreferredSize = 2,
};

/// Sizes its own node to what its content asks for (its layout group's or its text's size).
class ContentSizeFitter : public Behaviour
{
public:
    FitMode horizontalFit = FitMode::Unconstrained;
    FitMode verticalFit = FitMode::Unconstrained;

    /// Sets the node's size along the fitted axes.
    void Fit();

    void OnEnable() override;
    void OnDisable() override;

    static void Describe(TypeBuilder<ContentSizeFitter>& type);
};

/// The sizes a layout reads from a node: its LayoutElement's overrides, else its layout group's,
/// else its text's, else zero.
struct LayoutSizes
{
    float min = 0.0f;
    float preferred = 0.0f;
    float flexible = 0.0f;

    static LayoutSizes Of(const Node& node, Axis axis);
    /// Whether a layout group places this node.
    static bool IsPlaced(const Node& node);
};

} // namespace engine::ui
