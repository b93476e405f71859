#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

#include <string>

namespace engine::ui
{
class Button;
class Text;
} // namespace engine::ui

namespace game
{

class PrefabModule;
class ViewShop;
class WrapperAnimation;

/// What the shop's tiles share: their screen, their module and its button and texts, and an idle clip
/// started after a random delay (so the tiles move out of step) that their destruction cancels.
class ShopTileUI : public engine::Behaviour
{
public:
    engine::Ref<ViewShop> m_view;
    engine::Ref<PrefabModule> m_module;
    engine::Ref<engine::ui::Button> m_btn;
    engine::Ref<engine::ui::Text> m_priceTxt;
    engine::Ref<engine::ui::Text> m_value;
    engine::Ref<WrapperAnimation> m_animControl;

    /// The scheduler id of the idle-clip start: the tile object's instance id as text.
    std::string AsyncId() const;

    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<ShopTileUI>&) {}

protected:
    /// Takes the screen, the module and the elements "btn", "priceTxt", "value" and "animControl",
    /// then schedules the idle clip's start within a second.
    void TakeTile(ViewShop& view, PrefabModule& module);
};

} // namespace game
