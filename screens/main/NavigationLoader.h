#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/TypeRegistry.h"

#include <string>

namespace game
{

/// Loads the UI view package's navigation graph ("ui/<graph>.json") when the scene wakes, so that the
/// game events show and hide the named views of the scene.
class NavigationLoader : public engine::Behaviour
{
public:
    std::string graph = "navigation";

    void Awake() override;

    static void Describe(engine::TypeBuilder<NavigationLoader>& type);
};

} // namespace game
