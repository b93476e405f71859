#pragma once

#include "DevButtons.h"
#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"

#include <string>

namespace game
{

/// Editor tool: `DebugList` writes each element's component type name into the element list of the
/// template module on its object, logs the element ids (each followed by " - ") and removes itself.
class CollectTypePrefabModule : public engine::Behaviour
{
public:
    static void Describe(engine::TypeBuilder<CollectTypePrefabModule>&) {}

    /// The logged line; empty without a module.
    std::string DebugList();

    void OnEnable() override;

    void OnDisable() override { _buttons.Remove(); }

private:
    DevButtons _buttons;
};

} // namespace game
