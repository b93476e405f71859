/*
 * Shows a timer by enabling the images under a canvas node and filling the second one; MatchRef
 * must come first, as RenderShow returns early without a content node, and `idRender` decides
 * whether the timer counts as shown.
 */
#include "TimeCounterUI.h"

#include "engine/core/Node.h"
#include "engine/ui/Image.h"

#include <algorithm>

namespace game
{

void TimeCounterUI::MatchRef(engine::Node* content)
{
    m_content = content;
    arrImage.clear();
    imageFill = nullptr;
    if (content == nullptr)
    {
        return;
    }
    for (engine::ui::Image* image : content->GetComponentsInChildren<engine::ui::Image>(true))
    {
        arrImage.emplace_back(image);
    }
    // With fewer than two images `imageFill` stays null: the fill share is still kept, but no
    // image shows it.
    if (arrImage.size() >= 2)
    {
        imageFill = arrImage[1];
    }
    RenderHide();
}

void TimeCounterUI::RenderShow(float percent, int id)
{
    engine::Node* content = m_content.Get();
    if (content == nullptr)
    {
        return;
    }
    content->SetEulerAngles(defaultRotation);
    idRender = id;
    for (const auto& image : arrImage)
    {
        if (image)
        {
            image->SetEnabled(true);
        }
    }
    SetFill(percent);
}

void TimeCounterUI::RenderHide()
{
    idRender = -1;
    for (const auto& image : arrImage)
    {
        if (image)
        {
            image->SetEnabled(false);
        }
    }
    _fill = 0.0f;
}

float TimeCounterUI::GetFill() const
{
    return IsShown() ? _fill : 0.0f;
}

// For example, 1.4 is stored as 1 and -0.2 as 0.
void TimeCounterUI::SetFill(float percent)
{
    // NaN would reach the renderer's matrices; an unknown share shows as empty.
    _fill = percent >= 0.0f ? std::min(percent, 1.0f) : 0.0f;
    if (auto* fill = dynamic_cast<engine::ui::Image*>(imageFill.Get()))
    {
        fill->SetFillAmount(_fill);
    }
}

} // namespace game
