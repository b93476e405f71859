#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine
{
class Node;
}

namespace game
{

/// One fill-bar timer over a service place: the `ui::Image`s of a world-space canvas under the timer
/// element, the second of which fills.
class TimeCounterUI
{
public:
    engine::Ref<engine::Node> m_content;
    /// Euler degrees the timer is turned to when shown.
    engine::Vector3 defaultRotation{-36.0f, 135.0f, 0.0f};
    engine::Ref<engine::Behaviour> imageFill;
    std::vector<engine::Ref<engine::Behaviour>> arrImage;
    /// The customer shown, -1 for none.
    int idRender = -1;

    /// Takes `content`'s images (every one under it, the second filling), then hides.
    void MatchRef(engine::Node* content);
    /// Shows `percent` (0..1) for customer `id`.
    void RenderShow(float percent, int id);
    void RenderHide();

    /// The fill shown, 0..1; 0 while hidden.
    float GetFill() const;

    bool IsShown() const { return idRender != -1; }

private:
    void SetFill(float percent);

    float _fill = 0.0f;
};

} // namespace game
