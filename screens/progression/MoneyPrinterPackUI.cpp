/*
 * Fills one money-printer tile from its design row and leads a press on it to the shop's confirm
 * pop-up. MatchingRef has to run first, since it takes the elements and the row that the refresh
 * and the press read. The diamond count is fetched anew for the button's look and again for the
 * press, so an outdated look does not decide whether the pop-up opens.
 */
#include "MoneyPrinterPackUI.h"

#include "ViewShop.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ApiSystem.h"
#include "framework/PrefabModule.h"
#include "framework/VisualState.h"
#include "gamedata/GlobalApi.h"
#include "gamedata/TimeSpan.h"
#include "gamedata/UserInfo.h"

namespace game
{

void MoneyPrinterPackUI::MatchingRef(ViewShop& view, PrefabModule& module, const DsShopMoneyPrinter& uiInfo)
{
    TakeTile(view, module);
    m_dataUIInfo = uiInfo;
    m_btnVs = module.GetElementT<VisualState>("btnVs");
    if (engine::ui::Button* button = m_btn.Get())
    {
        // Cleared first, so binding the same tile again does not leave two listeners that each ask
        // for the pop-up.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(*this, [this] { OnClickBuyButton(); });
    }
}

void MoneyPrinterPackUI::RefreshUI()
{
    if (engine::ui::Text* value = m_value.Get())
    {
        value->SetText(MinutesText(m_dataUIInfo.numberHours));
    }
    if (engine::ui::Text* price = m_priceTxt.Get())
    {
        price->SetText(std::to_string(m_dataUIInfo.diamondPriceMoneyPack));
    }
    RefreshStateButtonBuy();
}

void MoneyPrinterPackUI::RefreshStateButtonBuy()
{
    if (VisualState* look = m_btnVs.Get())
    {
        const int diamonds = ApiSystem::Execute<int>(UserInfo::CMD_GetUserDiamond);
        look->SetState(diamonds < m_dataUIInfo.diamondPriceMoneyPack ? kUnaffordable : kAffordable, true);
    }
}

void MoneyPrinterPackUI::OnClickBuyButton()
{
    ViewShop* view = m_view.Get();
    // Diamonds equal to the price are enough: at a price of 50, 50 goes on and 49 returns.
    if (view == nullptr || ApiSystem::Execute<int>(UserInfo::CMD_GetUserDiamond) < m_dataUIInfo.diamondPriceMoneyPack)
    {
        return;
    }
    view->PopupConfirm_Show(m_dataUIInfo);
}

std::string MoneyPrinterPackUI::MinutesText(float hours)
{
    // 1.5 hours become 90 minutes before the text is made.
    return GlobalApi::ParseToShortTotalMinutes(TimeSpan::FromMinutes(static_cast<double>(hours) * 60.0));
}

void MoneyPrinterPackUI::Describe(engine::TypeBuilder<MoneyPrinterPackUI>& type)
{
    type.Base<ShopTileUI>();
}

} // namespace game
