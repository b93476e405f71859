#include "MoneyPrinterPackUI.h"

#include "ViewShop.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ApiSystem.h"
#include "framework/Async.h"
#include "framework/PrefabModule.h"
#include "framework/VisualState.h"
#include "gamedata/GlobalApi.h"
#include "gamedata/TimeSpan.h"
#include "gamedata/UserInfo.h"
#include "presentation/WrapperAnimation.h"

namespace game
{

void MoneyPrinterPackUI::MatchingRef(ViewShop& view, PrefabModule& module, const DsShopMoneyPrinter& uiInfo)
{
    m_view = &view;
    m_module = &module;
    m_dataUIInfo = uiInfo;
    m_btn = module.GetElementT<engine::ui::Button>("btn");
    m_priceTxt = module.GetElementT<engine::ui::Text>("priceTxt");
    m_btnVs = module.GetElementT<VisualState>("btnVs");
    m_value = module.GetElementT<engine::ui::Text>("value");
    m_animControl = module.GetElementT<WrapperAnimation>("animControl", false);
    if (engine::ui::Button* button = m_btn.Get())
    {
        button->onClick.RemoveListener(_click);
        _click = button->onClick.AddListener(*this, [this] { OnClickBuyButton(); });
    }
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
    if (view == nullptr || ApiSystem::Execute<int>(UserInfo::CMD_GetUserDiamond) < m_dataUIInfo.diamondPriceMoneyPack)
    {
        return;
    }
    view->PopupConfirm_Show(m_dataUIInfo);
}

std::string MoneyPrinterPackUI::AsyncId() const
{
    return std::to_string(GetNode().GetInstanceID());
}

std::string MoneyPrinterPackUI::MinutesText(float hours)
{
    return GlobalApi::ParseToShortTotalMinutes(TimeSpan::FromMinutes(static_cast<double>(hours) * 60.0));
}

void MoneyPrinterPackUI::OnDestroy()
{
    if (engine::ui::Button* button = m_btn.Get())
    {
        button->onClick.RemoveListener(_click);
    }
    Async::Kill(AsyncId());
}

void MoneyPrinterPackUI::Describe(engine::TypeBuilder<MoneyPrinterPackUI>&) {}

} // namespace game
