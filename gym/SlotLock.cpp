/*
 * Collects the renderers of a marker from its prefab module and turns them on or off together;
 * LoadInfo has to run first, since with empty lists the switches do nothing and IsShown gives
 * false.
 */
#include "SlotLock.h"

#include "framework/PrefabModule.h"

namespace game
{
namespace
{

// Clears `into` first, so a second LoadInfo replaces the old renderers instead of adding to them.
// Parts that are not a Behaviour are skipped.
void Collect(PrefabModule& module, const char* id, std::vector<engine::Ref<engine::Behaviour>>& into)
{
    into.clear();
    if (auto parts = module.GetElementsT<engine::Component>(id, false))
    {
        for (engine::Component* part : *parts)
        {
            if (auto* renderer = dynamic_cast<engine::Behaviour*>(part))
            {
                into.emplace_back(renderer);
            }
        }
    }
}

} // namespace

void SlotLock::LoadInfo(PrefabModule& module)
{
    m_module = &module;
    Collect(module, "meshRenderer", meshRenderers);
    Collect(module, "spriteRenderer", spriteRenderers);
}

void SlotLock::EnableRenderer()
{
    Switch(true);
}

void SlotLock::DisableRenderer()
{
    Switch(false);
}

bool SlotLock::IsShown() const
{
    for (const auto* list : {&meshRenderers, &spriteRenderers})
    {
        for (const auto& renderer : *list)
        {
            // One enabled renderer is enough, in either list; null references are passed over.
            if (renderer && renderer->IsEnabled())
            {
                return true;
            }
        }
    }
    return false;
}

void SlotLock::Switch(bool on)
{
    for (auto* list : {&meshRenderers, &spriteRenderers})
    {
        for (const auto& renderer : *list)
        {
            if (renderer)
            {
                renderer->SetEnabled(on);
            }
        }
    }
}

void SlotLock::Describe(engine::TypeBuilder<SlotLock>& /*type*/) {}

} // namespace game
