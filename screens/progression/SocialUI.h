#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"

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

enum class SHOP_SOCIAL_UI
{
    fb = 0,
    discord = 1,
};

/// A community tile of the shop: its first press pays its diamonds once per player (a saved flag);
/// every press opens its community page.
class SocialUI : public engine::Behaviour
{
public:
    static constexpr int kNotClaimed = 0;
    static constexpr int kClaimed = 1;

    engine::Ref<ViewShop> m_view;
    engine::Ref<PrefabModule> m_module;
    engine::Ref<engine::ui::Button> m_btn;
    engine::Ref<engine::ui::Text> m_priceTxt;
    engine::Ref<engine::ui::Text> m_value;
    int rewardValue = 0;
    SHOP_SOCIAL_UI shopSocialUI = SHOP_SOCIAL_UI::fb;
    engine::Ref<WrapperAnimation> m_animControl;
    engine::Ref<VisualState> m_itemVs;
    bool _isClaimed = false;

    void MatchingRef(ViewShop& view, PrefabModule& module);
    void RefreshUI();
    void HandleBtnOnClick();
    void OpenSocialLink() const;

    std::string AsyncId() const;

    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<SocialUI>& type);

private:
    /// "CMD_CheckClaimRewardFb" or "CMD_CheckClaimRewardDiscord".
    bool Claimed() const;
};

} // namespace game
