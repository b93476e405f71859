/*
 * Stages a boxing scene for recording through debug buttons: one enables the ring's animator, one
 * per level swaps the visible ring, and one ends the fight. The buttons exist while the component
 * is enabled, and unset references are skipped.
 */
#include "Footage2.h"

#include "engine/core/Behaviour.h"
#include "engine/core/Log.h"

namespace game
{

void Footage2::Describe(engine::TypeBuilder<Footage2>& type)
{
    type.Field("animatorControlBoxingRing", &Footage2::animatorControlBoxingRing)
        .Field("arrBoxingRing", &Footage2::arrBoxingRing)
        .Field("enemyBehavior", &Footage2::enemyBehavior)
        .Field("playerBehavior", &Footage2::playerBehavior)
        .Field("playerAnimator", &Footage2::playerAnimator)
        .Field("enemyAnimator", &Footage2::enemyAnimator);
}

void Footage2::OnEnable()
{
    std::vector<DevButtons::Operation> operations{{"ButtonStartRecord", [this] { ButtonStartRecord(); }}};
    // Buttons start at level 2, so level 1 is reachable only by calling the method from code.
    for (int level = 2; level <= 10; ++level)
    {
        operations.emplace_back(
            "ChangeBoxingRingLevel" + std::to_string(level), [this, level] { ChangeBoxingRingLevel(level); });
    }
    operations.emplace_back("EndBattle", [this] { EndBattle(); });
    _buttons.Add(*this, "Footage2", std::move(operations));
}

void Footage2::ButtonStartRecord()
{
    if (engine::Animator* ring = animatorControlBoxingRing.Get())
    {
        ring->SetEnabled(true);
    }
}

void Footage2::ChangeBoxingRingLevel(int level)
{
    // Levels count from 1 and the array from 0, so level 3 shows element 2 and hides the others. A
    // level beyond the array hides every ring.
    const int index = level - 1;
    for (size_t i = 0; i < arrBoxingRing.size(); ++i)
    {
        if (engine::Node* ring = arrBoxingRing[i].Get())
        {
            ring->SetActive(static_cast<int>(i) == index);
        }
    }
    engine::Log::Info("Active index: " + std::to_string(index));
}

void Footage2::EndBattle()
{
    for (engine::Component* fighter : {enemyBehavior.Get(), playerBehavior.Get()})
    {
        // The references are held as plain components, which have no enabled switch here, hence
        // the cast; a null fighter casts to null and is passed over.
        if (auto* behaviour = dynamic_cast<engine::Behaviour*>(fighter))
        {
            // Both fighters' logic is switched off before the final poses are played, so that
            // their updates do not go on to change the animation.
            behaviour->SetEnabled(false);
        }
    }
    if (engine::Animator* player = playerAnimator.Get())
    {
        player->Play("Victory1", 0, 0.0f);
    }
    if (engine::Animator* enemy = enemyAnimator.Get())
    {
        enemy->Play("Knocked Out", 0, 0.0f);
    }
}

} // namespace game
