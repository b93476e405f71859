#pragma once

#include "ShopTileUI.h"

namespace game
{

class VisualState;

enum class SHOP_SOCIAL_UI
{
    fb = 0,
    discord = 1,
};

/// A community tile of the shop: its first press pays its diamonds once per player (a saved flag);
/// every press opens its community page.
class SocialUI : public ShopTileUI
{
public:
    static constexpr int kNotClaimed = 0;
    static constexpr int kClaimed = 1;

    int rewardValue = 0;
    SHOP_SOCIAL_UI shopSocialUI = SHOP_SOCIAL_UI::fb;
    engine::Ref<VisualState> m_itemVs;
    bool _isClaimed = false;

    void MatchingRef(ViewShop& view, PrefabModule& module);
    void RefreshUI();
    void HandleBtnOnClick();
    void OpenSocialLink() const;

    static void Describe(engine::TypeBuilder<SocialUI>& type);

private:
    /// "CMD_CheckClaimRewardFb" or "CMD_CheckClaimRewardDiscord".
    bool Claimed() const;
};

} // namespace game
