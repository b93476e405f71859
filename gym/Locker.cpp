/*
 * Drives one locker's door clips and floor shadow through references looked up once in Init. Init
 * has to run first, and a model without the animation or the shadow is tolerated: the matching
 * calls then do nothing.
 */
#include "Locker.h"

#include "engine/anim/LegacyAnimation.h"
#include "engine/core/Node.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/PrefabModule.h"

namespace game
{

void Locker::Init(PrefabModule& locker)
{
    m_module = &locker;
    m_lockerAnimation = locker.GetElementT<engine::LegacyAnimation>("lockerAnimation", false);
    m_spriteShadow = locker.GetElementT<engine::SpriteRenderer>("shadow", false);
    thisTransform = &GetNode();
    // Both calls use the references fetched above, so they must stay after the lookups.
    TurnOnOffShadow(false);
    PlayOpenAnim();
}

void Locker::PlayOpenAnim()
{
    if (engine::LegacyAnimation* animation = m_lockerAnimation.Get())
    {
        animation->Play(kOpen);
    }
}

void Locker::PlayCloseAnim()
{
    if (engine::LegacyAnimation* animation = m_lockerAnimation.Get())
    {
        animation->Play(kClose);
    }
}

void Locker::TurnOnOffShadow(bool on)
{
    if (engine::SpriteRenderer* shadow = m_spriteShadow.Get())
    {
        shadow->SetEnabled(on);
    }
}

bool Locker::IsShadowShown() const
{
    // A model without a shadow counts as not showing one.
    const engine::SpriteRenderer* shadow = m_spriteShadow.Get();
    return shadow != nullptr && shadow->IsEnabled();
}

void Locker::Describe(engine::TypeBuilder<Locker>& /*type*/) {}

} // namespace game
