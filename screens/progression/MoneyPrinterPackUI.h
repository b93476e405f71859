#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiEvent.h"
#include "gamedata/DesignRows.h"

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
class VisualState;
class WrapperAnimation;

/// One money-printer tile of the shop: its hours as minutes, its diamond price, an affordable or
/// unaffordable look, and a press that opens the confirm pop-up when the diamonds cover the price.
/// Its idle clip starts after a random delay, so the tiles move out of step.
class MoneyPrinterPackUI : public engine::Behaviour
{
public:
    static constexpr int kAffordable = 0;
    static constexpr int kUnaffordable = 1;

    engine::Ref<ViewShop> m_view;
    engine::Ref<PrefabModule> m_module;
    engine::Ref<engine::ui::Button> m_btn;
    engine::Ref<engine::ui::Text> m_priceTxt;
    engine::Ref<VisualState> m_btnVs;
    engine::Ref<engine::ui::Text> m_value;
    /// A copy: the table's rows go away with a re-import.
    DsShopMoneyPrinter m_dataUIInfo;
    engine::Ref<WrapperAnimation> m_animControl;

    void MatchingRef(ViewShop& view, PrefabModule& module, const DsShopMoneyPrinter& uiInfo);
    void RefreshUI();
    void RefreshStateButtonBuy();
    void OnClickBuyButton();

    /// The scheduler id of the idle-clip start: the tile object's instance id as text.
    std::string AsyncId() const;

    /// "{0} minutes" with the total minutes of `hours`.
    static std::string MinutesText(float hours);

    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<MoneyPrinterPackUI>& type);

private:
    engine::ui::ListenerId _click = 0;
};

} // namespace game
