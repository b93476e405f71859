#include "TimeCounterUI.h"

#include "engine/core/Node.h"
#include "engine/render/MeshRenderer.h"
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
    // A world-space canvas is drawn once the renderer supports it; until then a bar of boxes stands in.
    if (arrImage.size() < 2)
    {
        arrImage.clear();
        for (engine::MeshRenderer* bar : content->GetComponentsInChildren<engine::MeshRenderer>(true))
        {
            arrImage.emplace_back(bar);
        }
    }
    if (arrImage.size() >= 2)
    {
        imageFill = arrImage[1];
        engine::Node& fill = imageFill->GetNode();
        _fullScale = fill.GetLocalScale();
        _fullPosition = fill.GetLocalPosition();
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

void TimeCounterUI::SetFill(float percent)
{
    // NaN would reach the renderer's matrices; an unknown share shows as empty.
    _fill = percent >= 0.0f ? std::min(percent, 1.0f) : 0.0f;
    engine::Behaviour* fill = imageFill.Get();
    if (fill == nullptr)
    {
        return;
    }
    if (auto* image = dynamic_cast<engine::ui::Image*>(fill))
    {
        image->SetFillAmount(_fill);
        return;
    }
    // The box grows from its left end: its width scales, its centre follows.
    engine::Node& node = fill->GetNode();
    engine::Vector3 scale = _fullScale;
    scale.x *= _fill;
    engine::Vector3 position = _fullPosition;
    position.x -= _fullScale.x * (1.0f - _fill) * 0.5f;
    node.SetLocalScale(scale);
    node.SetLocalPosition(position);
}

} // namespace game
