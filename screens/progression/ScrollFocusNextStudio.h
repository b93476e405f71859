#pragma once

#include "ScrollFocus_NextStudio.h"

#include <vector>

namespace game
{

class VisualState;

/// Binds the studio carousel to the screen's group look: the group shows the selected cell's state.
class ScrollFocusNextStudio
{
public:
    void StartComponent(
        ScrollFocus_NextStudio::ScrollView* scrollView,
        std::vector<ScrollFocus_NextStudio::ItemData> dataInput,
        int indexChoose,
        VisualState* groupNode);
    /// Gives the list its items, then selects `indexChoose`.
    void UpdateData(std::vector<ScrollFocus_NextStudio::ItemData> dataInput, int indexChoose);
    void OnSelectionChanged(int index);

    ScrollFocus_NextStudio::ScrollView* GetScrollView() const { return _scrollView.Get(); }

private:
    engine::Ref<ScrollFocus_NextStudio::ScrollView> _scrollView;
    engine::Ref<VisualState> _groupNode;
};

} // namespace game
