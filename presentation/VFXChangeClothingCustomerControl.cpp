/*
 * Takes an effect object from the pool, restarts its particles at a position and uses a tween as
 * the timer that hides the object and returns it. The tweens are targeted at this component's
 * node, which is how OnDisable finds them. The test entry goes through the same path as a real
 * burst.
 */
#include "presentation/VFXChangeClothingCustomerControl.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/tween/TweenManager.h"
#include "framework/EasyPool.h"
#include "framework/PrefabModule.h"

namespace game
{

void VFXChangeClothingCustomerControl::Describe(engine::TypeBuilder<VFXChangeClothingCustomerControl>& type)
{
    type.Field("VFXChangeClothingCustomerId", &VFXChangeClothingCustomerControl::VFXChangeClothingCustomerId)
        .Field("dummyTarget", &VFXChangeClothingCustomerControl::dummyTarget);
}

void VFXChangeClothingCustomerControl::ShowEffectChangeClothing(engine::Vector3 position)
{
    engine::Node* node = EasyPool::Get(VFXChangeClothingCustomerId);
    PrefabModule* module = node ? node->GetComponent<PrefabModule>() : nullptr;
    if (module == nullptr)
    {
        return;
    }
    node->SetPosition(position);
    node->SetName(VFXChangeClothingCustomerId);
    // Stays empty when the module has no "particleSystem" element; the timer still runs and
    // returns the object.
    engine::Ref<engine::ParticleSystemRenderer> renderer;
    if (auto* particles = module->GetElementT<engine::ParticleSystem>("particleSystem"))
    {
        renderer = engine::Ref<engine::ParticleSystemRenderer>(
            particles->GetNode().GetComponent<engine::ParticleSystemRenderer>());
        if (renderer)
        {
            // The timer of an earlier burst switched this renderer off, so a reused object has to
            // be switched on again.
            renderer->SetEnabled(true);
        }
        // A reused system may still hold its last burst, so it is emptied and stopped before it
        // plays from the start.
        particles->Clear();
        particles->Stop();
        particles->Simulate(0.0f, true, true);
        particles->Play();
    }
    m_particleSystem = renderer;
    // Each burst keeps its own renderer and object, so a second burst never ends the first one early.
    engine::Ref<engine::Node> shown(node);
    GetEngine()
        .GetService<engine::TweenManager>()
        .Virtual(0.0f, 1.0f, kBurstSeconds, nullptr)
        .SetEase(engine::Ease::Linear)
        .SetTarget(GetNode())
        .OnComplete([renderer, shown] {
            if (renderer)
            {
                renderer->SetEnabled(false);
            }
            EasyPool::Return(shown.Get());
        });
}

void VFXChangeClothingCustomerControl::TestEffect()
{
    if (dummyTarget)
    {
        ShowEffectChangeClothing(dummyTarget->GetPosition());
    }
}

void VFXChangeClothingCustomerControl::OnDisable()
{
    GetEngine().GetService<engine::TweenManager>().Kill(GetNode());
}

} // namespace game
