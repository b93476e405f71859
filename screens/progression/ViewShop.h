#pragma once

#include "gamedata/DesignRows.h"
#include "screens/main/ViewBase.h"

#include <optional>
#include <string>
#include <vector>

namespace engine::ui
{
class Button;
class CanvasGroup;
class RectTransform;
class ScrollRect;
class Text;
} // namespace engine::ui

namespace game
{

class MoneyPrinterPackUI;
class SocialUI;
class VisualState;

/// The shop ("GE_Shop"): money printers that turn diamonds into hours of the current income through a
/// confirm pop-up that slides in, two one-time community rewards that also open their pages, and a
/// fixed special-pack banner. It covers the gym while shown and hands back to "GE_Main".
class ViewShop : public ViewBase
{
public:
    static constexpr int kPopupHidden = 0;
    static constexpr int kPopupShown = 1;
    static constexpr int kFbReward = 20;
    static constexpr int kDiscordReward = 80;
    /// Below this a printer pays nothing, and is refused before any diamond is taken.
    static constexpr double kMinimumMoney = 0.0001;
    static constexpr const char* kNoIncomeNotice = "Your gym earns nothing yet: open a room first";

    // --- Authored ---
    engine::Ref<VEvent> eventPlayReceiveMoneyUI;
    engine::Ref<VEvent> eventPlayReceiveDiamondUI;

    // --- Elements ---
    engine::Ref<engine::ui::Button> m_exitBtn;
    engine::Ref<engine::ui::ScrollRect> m_contentScroll;
    std::vector<engine::Ref<PrefabModule>> m_arrMoneyPrinterModule;
    std::vector<engine::Ref<MoneyPrinterPackUI>> m_lstMoneyPacks;
    engine::Ref<PrefabModule> m_popupConfirm_module;
    engine::Ref<engine::ui::Text> m_popupConfirm_titleTxt;
    engine::Ref<engine::ui::Text> m_popupConfirm_desTxt;
    engine::Ref<VisualState> m_popupConfirm_iconVs;
    engine::Ref<engine::ui::Text> m_popupConfirm_moneyBonusTxt;
    engine::Ref<engine::ui::Button> m_popupConfirm_diamondBuyBtn;
    engine::Ref<engine::ui::Text> m_popupConfirm_diamondBuyTxt;
    engine::Ref<engine::ui::Button> m_popupConfirm_closeBtn;
    engine::Ref<engine::ui::Button> m_popupConfirm_backBtn;
    engine::Ref<VisualState> m_popupConfirm_popupVs;
    engine::Ref<engine::ui::RectTransform> m_popupConfirm_content;
    engine::Ref<engine::ui::CanvasGroup> m_popupConfirm_bgCanvasGroup;
    /// Where the no-income notice is written.
    engine::Ref<engine::ui::Text> m_popupConfirm_noticeTxt;
    std::optional<DsShopMoneyPrinter> _popupConfirm_dataUIInfo;
    engine::Ref<PrefabModule> m_fbItemModule;
    engine::Ref<PrefabModule> m_discordItemModule;
    std::vector<engine::Ref<SocialUI>> m_lstSocialItem;
    engine::Ref<PrefabModule> m_specialPack;
    engine::Ref<VisualState> m_specialPackVs;

    /// The id of the last printer bought ("" for none), for the state dump.
    std::string lastPack;

    void StartComponent() override;

    void UpdateControl() override {}

    void UpdateLateControl() override;
    void OnMessage(const engine::ui::UiMessage& message) override;

    void ShowView();
    void ClickExitButton();
    void RefreshUI();
    void RefreshUITabMoneyButton();
    void PopupConfirm_Show(const DsShopMoneyPrinter& mDataUIInfo);
    void PopupConfirm_Hide();
    void PopupConfirm_HandleBtnBuyOnClick();

    int PopupState() const;

    /// The printer's money at the current income: income per minute x 60 x hours.
    static double PackMoney(const DsShopMoneyPrinter& row);
    /// The pack row of printer tile `index`: the second tile sells pack 2, the third pack 3, every
    /// other tile pack 1.
    static const char* PackIdForTile(size_t index);

    /// The flights to the counters; without the root's effect they arrive at once.
    void ShowReceiveMoneyFx(const std::string& text);
    void ShowReceiveDiamondFx();

    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<ViewShop>& type);

private:
    void SetupPrinters();
    void SetupCommunity();
    void SetupPopup();
    void ListenDiamonds(bool listen);
    /// The dimmed background's alpha towards `alpha`, a tween of the pop-up's.
    void FadeBackground(float alpha, float seconds);

    bool _diamondListening = false;
};

} // namespace game
