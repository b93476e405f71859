#pragma once

#include "ShopTileUI.h"
#include "gamedata/DesignRows.h"

#include <string>

namespace game
{

class VisualState;

/// One money-printer tile of the shop: its hours as minutes, its diamond price, an affordable or
/// unaffordable look, and a press that opens the confirm pop-up when the diamonds cover the price.
class MoneyPrinterPackUI : public ShopTileUI
{
public:
    static constexpr int kAffordable = 0;
    static constexpr int kUnaffordable = 1;

    engine::Ref<VisualState> m_btnVs;
    /// A copy: the table's rows go away with a re-import.
    DsShopMoneyPrinter m_dataUIInfo;

    void MatchingRef(ViewShop& view, PrefabModule& module, const DsShopMoneyPrinter& uiInfo);
    void RefreshUI();
    void RefreshStateButtonBuy();
    void OnClickBuyButton();

    /// "{0} minutes" with the total minutes of `hours`.
    static std::string MinutesText(float hours);

    static void Describe(engine::TypeBuilder<MoneyPrinterPackUI>& type);
};

} // namespace game
