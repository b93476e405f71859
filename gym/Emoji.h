#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"

#include <string>

namespace engine
{
class Animator;

namespace ui
{
class Image;
}
} // namespace engine

namespace game
{

namespace SDK
{
class LookAt;
}

/// One pooled mood bubble over a customer: it pops up facing the game camera, shows its face for a
/// while, shrinks away and hides; it goes back to its pool when it or its customer is switched off.
class Emoji : public engine::Behaviour
{
public:
    static constexpr float kHideSeconds = 1.0f;

    engine::Ref<engine::Node> thisTransform;
    engine::Ref<engine::Animator> animator;
    engine::Ref<engine::ui::Image> icon;
    engine::Ref<SDK::LookAt> lookAt;
    /// Euler degrees.
    engine::Vector3 defaultRotation{-36.0f, 135.0f, 0.0f};
    engine::Ref<engine::Node> _lastTransformTarget;

    void PlayEmoji(const std::string& sprite, engine::Node* targetTransform, float duration);
    /// Back to the pool at once; a bubble still over a customer is cleaned too.
    void ReleaseEmoji();
    void HandleClean();

    /// True while the bubble shows over a customer.
    bool IsLive() const { return _lastTransformTarget && IsActiveAndEnabled(); }

    void Update() override;
    void OnDisable() override;

    static void Describe(engine::TypeBuilder<Emoji>& type);

private:
    engine::Routine LiveEmoji(float duration);
    engine::Routine HideAndCleanEmoji();
    void StopRoutines();

    engine::RoutineHandle _routineLiveEmoji;
    engine::RoutineHandle _routineHideAndCleanEmoji;
    bool _returned = false;
};

} // namespace game
