#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

namespace engine::ui
{
class Button;
}

namespace game
{

/// The game scene's end of the debug panel while the developer tools are on: the panel's own trigger
/// (`triggerButton`, shown once the hidden control has opened the panel the first time) opens it, and
/// the world's tap input casts nothing while it is shown. (F1 is the tools' own, in every scene.) With the tools
/// off it removes its node, and everything below with it.
class DebugPanelControl : public engine::Behaviour
{
public:
    engine::Ref<engine::ui::Button> triggerButton;

    static void Describe(engine::TypeBuilder<DebugPanelControl>& type);

    void Awake() override;
    void Start() override;
    void Update() override;
};

} // namespace game
