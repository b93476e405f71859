/*
 * Passes the carousel's selection on to a VisualState, using the cell index directly as the state
 * number: cell 1 puts the group in state 1.
 */
#include "ScrollFocusNextStudio.h"

#include "framework/VisualState.h"

namespace game
{

void ScrollFocusNextStudio::StartComponent(
    ScrollFocus_NextStudio::ScrollView* scrollView,
    std::vector<ScrollFocus_NextStudio::ItemData> dataInput,
    int indexChoose,
    VisualState* groupNode)
{
    _scrollView = scrollView;
    _groupNode = groupNode;
    if (scrollView != nullptr)
    {
        // Set before UpdateData, so the first selection already reaches the group. The callback
        // keeps a plain `this`, so this object must outlive the list's use of it.
        scrollView->OnSelectionChanged([this](int index) { OnSelectionChanged(index); });
    }
    UpdateData(std::move(dataInput), indexChoose);
}

void ScrollFocusNextStudio::UpdateData(std::vector<ScrollFocus_NextStudio::ItemData> dataInput, int indexChoose)
{
    ScrollFocus_NextStudio::ScrollView* list = _scrollView.Get();
    if (list == nullptr)
    {
        return;
    }
    list->UpdateData(std::move(dataInput));
    // The items must be in place first, because SelectCell ignores an index outside the current
    // ones.
    list->SelectCell(indexChoose);
}

void ScrollFocusNextStudio::OnSelectionChanged(int index)
{
    if (VisualState* group = _groupNode.Get())
    {
        group->SetState(index, true);
    }
}

} // namespace game
