#include "SocialUI.h"

#include "AppLinks.h"
#include "ViewShop.h"
#include "engine/core/Node.h"
#include "engine/core/Random.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ApiSystem.h"
#include "framework/Async.h"
#include "framework/BoolAsset.h"
#include "framework/PrefabModule.h"
#include "framework/VisualState.h"
#include "gamedata/GlobalVA.h"
#include "gamedata/UserInfo.h"
#include "presentation/WrapperAnimation.h"
#include "services/VibrationController.h"

namespace game
{

void SocialUI::MatchingRef(ViewShop& view, PrefabModule& module)
{
    m_view = &view;
    m_module = &module;
    m_btn = module.GetElementT<engine::ui::Button>("btn");
    m_priceTxt = module.GetElementT<engine::ui::Text>("priceTxt", false);
    m_value = module.GetElementT<engine::ui::Text>("value");
    m_animControl = module.GetElementT<WrapperAnimation>("animControl", false);
    m_itemVs = module.GetElementT<VisualState>("itemVs");
    if (engine::ui::Button* button = m_btn.Get())
    {
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(*this, [this] { HandleBtnOnClick(); });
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

void SocialUI::RefreshUI()
{
    if (engine::ui::Text* value = m_value.Get())
    {
        value->SetText(std::to_string(rewardValue));
    }
    _isClaimed = Claimed();
    if (VisualState* look = m_itemVs.Get())
    {
        look->SetState(_isClaimed ? kClaimed : kNotClaimed, true);
    }
}

bool SocialUI::Claimed() const
{
    return ApiSystem::Execute<bool>(
        shopSocialUI == SHOP_SOCIAL_UI::discord ? UserInfo::CMD_CheckClaimRewardDiscord
                                                : UserInfo::CMD_CheckClaimRewardFb);
}

void SocialUI::HandleBtnOnClick()
{
    ApiSystem::Execute(VibrationController::CMD_Vibration_PlayTypeSelection, ApiSystem::NO_PARAMS());
    if (shopSocialUI != SHOP_SOCIAL_UI::fb && shopSocialUI != SHOP_SOCIAL_UI::discord)
    {
        return;
    }
    if (!Claimed())
    {
        ApiSystem::Execute(
            shopSocialUI == SHOP_SOCIAL_UI::discord ? UserInfo::CMD_ClaimRewardDiscord : UserInfo::CMD_ClaimRewardFb,
            ApiSystem::NO_PARAMS());
        RefreshUI();
        if (GlobalVA::isInited() && GlobalVA::changeDiamondUIAsset())
        {
            GlobalVA::changeDiamondUIAsset()->SetValue(false);
        }
        ApiSystem::Execute<bool>(UserInfo::CMD_ChangeUserDiamond, rewardValue);
        if (ViewShop* view = m_view.Get())
        {
            view->ShowReceiveDiamondFx();
        }
    }
    OpenSocialLink();
}

void SocialUI::OpenSocialLink() const
{
    AppLinks::Open(shopSocialUI == SHOP_SOCIAL_UI::discord ? AppLinks::Discord() : AppLinks::Facebook());
}

std::string SocialUI::AsyncId() const
{
    return std::to_string(GetNode().GetInstanceID());
}

void SocialUI::OnDestroy()
{
    if (engine::ui::Button* button = m_btn.Get())
    {
        button->onClick.RemoveAllListeners();
    }
    Async::Kill(AsyncId());
}

void SocialUI::Describe(engine::TypeBuilder<SocialUI>& type)
{
    type.Field("rewardValue", &SocialUI::rewardValue);
}

} // namespace game
