/*
 * Binds the parts that shop tiles share and starts their idle clip after a random wait of up to
 * one second. The wait is scheduled under an id made from the tile's node, and OnDestroy uses the
 * same id to cancel it.
 */
#include "ShopTileUI.h"

#include "ViewShop.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/Async.h"
#include "framework/PrefabModule.h"
#include "presentation/WrapperAnimation.h"

namespace game
{

void ShopTileUI::TakeTile(ViewShop& view, PrefabModule& module)
{
    m_view = &view;
    m_module = &module;
    m_btn = module.GetElementT<engine::ui::Button>("btn");
    m_priceTxt = module.GetElementT<engine::ui::Text>("priceTxt", false);
    m_value = module.GetElementT<engine::ui::Text>("value");
    m_animControl = module.GetElementT<WrapperAnimation>("animControl", false);
    // The delayed call captures this reference instead of the tile, and checks it again when it
    // runs.
    engine::Ref<WrapperAnimation> anim = m_animControl;
    Async::Call(
        [anim] {
            if (WrapperAnimation* control = anim.Get())
            {
                control->Play(0, true);
            }
        },
        engine::Random::Get().Range(0.0f, 1.0f),
        AsyncId());
}

std::string ShopTileUI::AsyncId() const
{
    // Each node has its own instance id, so cancelling one tile's start leaves the others waiting.
    return std::to_string(GetNode().GetInstanceID());
}

void ShopTileUI::OnDestroy()
{
    if (engine::ui::Button* button = m_btn.Get())
    {
        button->onClick.RemoveAllListeners();
    }
    Async::Kill(AsyncId());
}

} // namespace game
