/*
 * Fits a generic carousel to product cells, adding padding, spacing, selection and aligned
 * scrolling. Layout and selection changes go through Relayout, which counts and refreshes, while
 * new data goes through UpdateContents and is counted separately. The selection is kept in the
 * carousel's context, not in a member here.
 */
#include "ScrollViewProductIcon.h"

#include "engine/ui/Scroller.h"

namespace game
{

using Quenfold::ScrollSnap::Alignment;

void ScrollViewProductIcon::Relayout()
{
    ++_refreshes;
    Refresh();
}

// The value is not compared with the old one, so setting both paddings and the spacing refreshes
// the cells three times.
void ScrollViewProductIcon::PaddingTop(float value)
{
    _paddingHead = value;
    Relayout();
}

void ScrollViewProductIcon::PaddingBottom(float value)
{
    _paddingTail = value;
    Relayout();
}

void ScrollViewProductIcon::Spacing(float value)
{
    _spacing = value;
    Relayout();
}

void ScrollViewProductIcon::OnCellClicked(std::function<void(int)> callback)
{
    GetContext().onCellClicked = std::move(callback);
}

void ScrollViewProductIcon::UpdateData(std::vector<ProductInfo> items)
{
    ++_refreshes;
    UpdateContents(std::move(items));
}

void ScrollViewProductIcon::UpdateSelection(int index)
{
    // Keeps repeated ScrollTo or JumpTo calls for one index from refreshing the cells; the scroll
    // itself still runs.
    if (index == GetContext().SelectedIndex())
    {
        return;
    }
    GetContext().SetSelectedIndex(index);
    Relayout();
}

float ScrollViewProductIcon::GetAlignment(Alignment alignment)
{
    switch (alignment)
    {
    case Alignment::Upper:
        return 0.0f;
    case Alignment::Lower:
        return 1.0f;
    default:
        return 0.5f;
    }
}

void ScrollViewProductIcon::ScrollTo(int index, float duration, engine::ui::EaseFunction easing, Alignment alignment)
{
    UpdateSelection(index);
    scrollOffset = GetAlignment(alignment);
    if (engine::ui::Scroller* scroll = GetScroller())
    {
        scroll->ScrollTo(index, duration, std::move(easing));
    }
}

void ScrollViewProductIcon::JumpTo(int index, Alignment alignment)
{
    UpdateSelection(index);
    scrollOffset = GetAlignment(alignment);
    if (engine::ui::Scroller* scroll = GetScroller())
    {
        scroll->JumpTo(index);
    }
}

void ScrollViewProductIcon::Describe(engine::TypeBuilder<ScrollViewProductIcon>& type)
{
    // Padding and spacing are not described as fields, so they stay 0 until their setters are
    // called.
    type.Base<engine::ui::CarouselViewBase>().Field("cellSize", &ScrollViewProductIcon::cellSize);
}

} // namespace game
