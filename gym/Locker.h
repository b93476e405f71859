#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

namespace engine
{
class LegacyAnimation;
class Node;
class SpriteRenderer;
} // namespace engine

namespace game
{

class PrefabModule;

/// One locker of the locker room, on its pooled "Locker" model: the door's two clips and the floor
/// shadow under the lower tier.
class Locker : public engine::Behaviour
{
public:
    static constexpr const char* kOpen = "Locker_Open";
    static constexpr const char* kClose = "Locker_Close";

    engine::Ref<PrefabModule> m_module;
    engine::Ref<engine::LegacyAnimation> m_lockerAnimation;
    engine::Ref<engine::Node> thisTransform;
    engine::Ref<engine::SpriteRenderer> m_spriteShadow;

    /// Takes the model's "lockerAnimation" and "shadow", hides the shadow and opens the door.
    void Init(PrefabModule& locker);
    void PlayOpenAnim();
    void PlayCloseAnim();
    void TurnOnOffShadow(bool on);
    bool IsShadowShown() const;

    bool UpdateInfoLocker() { return false; }

    static void Describe(engine::TypeBuilder<Locker>& type);
};

} // namespace game
