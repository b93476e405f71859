/*
 * Shows a shop tile's diamond amount and claimed look, and answers its button. MatchingRef wires
 * the button; a press that finds the reward unclaimed stores the claim, redraws through RefreshUI
 * and then adds the diamonds. The stored flag, read through Claimed, decides the payment, not the
 * cached _isClaimed.
 */
#include "SocialUI.h"

#include "AppLinks.h"
#include "ViewShop.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "framework/ApiSystem.h"
#include "framework/BoolAsset.h"
#include "framework/PrefabModule.h"
#include "framework/VisualState.h"
#include "gamedata/GlobalVA.h"
#include "gamedata/UserInfo.h"
#include "services/VibrationController.h"

namespace game
{

void SocialUI::MatchingRef(ViewShop& view, PrefabModule& module)
{
    TakeTile(view, module);
    m_itemVs = module.GetElementT<VisualState>("itemVs");
    if (engine::ui::Button* button = m_btn.Get())
    {
        // Clearing first keeps one handler when the tile is matched again; a second one would open
        // the link twice per press.
        button->onClick.RemoveAllListeners();
        button->onClick.AddListener(*this, [this] { HandleBtnOnClick(); });
    }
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
    // The later choices treat whatever is not discord as fb, so without this check a value such as
    // 2 would claim the fb reward.
    if (shopSocialUI != SHOP_SOCIAL_UI::fb && shopSocialUI != SHOP_SOCIAL_UI::discord)
    {
        return;
    }
    if (!Claimed())
    {
        // The claim is stored before RefreshUI, which reads it back to pick state 1, and before
        // the diamonds are added.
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

void SocialUI::Describe(engine::TypeBuilder<SocialUI>& type)
{
    type.Base<ShopTileUI>().Field("rewardValue", &SocialUI::rewardValue);
}

} // namespace game
