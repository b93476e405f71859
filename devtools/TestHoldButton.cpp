/*
 * Spawns a fresh copy of a sample particle effect for each button click, leaving the sample itself
 * untouched.
 */
#include "TestHoldButton.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"

namespace game
{

void TestHoldButton::Awake()
{
    if (engine::ui::Button* target = button.Get())
    {
        target->onClick.AddListener(*this, [this] { Burst(); });
    }
}

engine::ParticleSystem* TestHoldButton::Burst()
{
    engine::ParticleSystem* sample = particle.Get();
    if (sample == nullptr)
    {
        return nullptr;
    }
    engine::Node* copy = GetEngine().Instantiate(sample->GetNode(), sample->GetNode().GetParent());
    // Null if no copy was made or it has no particle system on its own node.
    engine::ParticleSystem* system = copy ? copy->GetComponent<engine::ParticleSystem>() : nullptr;
    if (system != nullptr)
    {
        // A pooled copy may still carry particles from earlier use.
        system->Clear();
        system->Stop();
        system->Play();
    }
    return system;
}

} // namespace game
