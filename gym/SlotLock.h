#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

#include <vector>

namespace game
{

class PrefabModule;

/// The marker on a tool position not hired yet. Only the next slot to hire shows it; the others keep it
/// invisible. The locker room uses it too.
class SlotLock : public engine::Behaviour
{
public:
    engine::Ref<PrefabModule> m_module;
    std::vector<engine::Ref<engine::Behaviour>> meshRenderers;
    std::vector<engine::Ref<engine::Behaviour>> spriteRenderers;

    /// Keeps `module` and the renderers of its optional elements "meshRenderer" and "spriteRenderer".
    void LoadInfo(PrefabModule& module);
    void EnableRenderer();
    void DisableRenderer();
    /// True when some renderer is on.
    bool IsShown() const;

    static void Describe(engine::TypeBuilder<SlotLock>& type);

private:
    void Switch(bool on);
};

} // namespace game
