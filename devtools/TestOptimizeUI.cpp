/*
 * Turns off animation, layout and particle work below one object in two steps. CollectAnimation
 * fills collected and TurnOff disables what that list holds, so the first must run before the
 * second for those behaviours to be reached. Particle systems and canvas groups are looked up anew
 * each time TurnOff runs.
 */
#include "TestOptimizeUI.h"

#include "engine/anim/Animator.h"
#include "engine/core/Node.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutGroup.h"

namespace game
{

namespace
{

// Stores each find as a Behaviour reference, so one list can hold animators and layout parts
// alike.
template <class T>
void Gather(engine::Node& root, std::vector<engine::Ref<engine::Behaviour>>& into)
{
    for (T* found : root.GetComponentsInChildren<T>(true))
    {
        into.emplace_back(found);
    }
}

} // namespace

void TestOptimizeUI::OnEnable()
{
    _buttons.Add(*this, "TestOptimizeUI", {{"CollectAnimation", [this] { CollectAnimation(); }}, {"TurnOff", [this] {
                                                                                                      TurnOff();
                                                                                                  }}});
}

void TestOptimizeUI::CollectAnimation()
{
    // Starts from an empty list, so a second press replaces the earlier result and adds nothing
    // twice.
    collected.clear();
    Gather<engine::Animator>(GetNode(), collected);
    Gather<engine::ui::LayoutElement>(GetNode(), collected);
    Gather<engine::ui::LayoutGroup>(GetNode(), collected);
    // UI particles: particle renderers drawn on a canvas.
    for (engine::ParticleSystemRenderer* renderer :
         GetNode().GetComponentsInChildren<engine::ParticleSystemRenderer>(true))
    {
        if (engine::ui::Canvas::Of(renderer->GetNode()) != nullptr)
        {
            collected.emplace_back(renderer);
        }
    }
}

void TestOptimizeUI::TurnOff()
{
    for (const engine::Ref<engine::Behaviour>& behaviour : collected)
    {
        // The list may be older than the scene's present state; a reference that no longer
        // resolves is passed over.
        if (behaviour)
        {
            behaviour->SetEnabled(false);
        }
    }
    for (engine::ParticleSystem* system : GetNode().GetComponentsInChildren<engine::ParticleSystem>(true))
    {
        system->GetNode().SetActive(false);
    }
    for (engine::ui::CanvasGroup* group : GetNode().GetComponentsInChildren<engine::ui::CanvasGroup>(true))
    {
        group->GetNode().SetActive(false);
    }
}

} // namespace game
