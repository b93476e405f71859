/*
 * Sells money packs for diamonds and sets up the community reward tiles. At start it binds the
 * layout, puts a MoneyPrinterPackUI on the printer tiles that have a design row and a SocialUI on
 * the community tiles, then listens for diamond changes so the buy buttons follow the balance. The
 * confirm pop-up keeps a copy of the chosen row; buying checks the income, takes the diamonds,
 * adds the money, starts the flight to the counter and hides the pop-up, in that order. The
 * pop-up's tweens share its node as their target, so one Kill stops a show or hide under way.
 */
#include "ViewShop.h"

#include "MoneyPrinterPackUI.h"
#include "SocialUI.h"
#include "engine/camera/Screen.h"
#include "engine/core/Log.h"
#include "engine/core/Node.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiNavigation.h"
#include "framework/ApiSystem.h"
#include "framework/BoolAsset.h"
#include "framework/PrefabModule.h"
#include "framework/VEvent.h"
#include "framework/VisualState.h"
#include "gamedata/DesignParse.h"
#include "gamedata/DesignTables.h"
#include "gamedata/GEMessageName.h"
#include "gamedata/GlobalApi.h"
#include "gamedata/GlobalVA.h"
#include "gamedata/UserInfo.h"
#include "gym/Vexa_Controller.h"
#include "presentation/FocusVirtualCamera.h"
#include "presentation/GameUtilities.h"
#include "screens/main/IncomeModelLink.h"
#include "services/VibrationController.h"

#include <algorithm>
#include <cctype>

namespace game
{
namespace
{

constexpr const char* kTransferEvent = "transfer_currency";

void Execute(const char* command)
{
    ApiSystem::Execute(command, ApiSystem::NO_PARAMS());
}

// Replaces the listeners instead of adding to them. A second one on the buy button would run the
// purchase twice for one click.
void Wire(engine::ui::Button* button, std::function<void()> onClick)
{
    if (button == nullptr)
    {
        return;
    }
    button->onClick.RemoveAllListeners();
    button->onClick.AddListener(*button, std::move(onClick));
}

// Takes the accessor itself, not its result, so the asset is not asked for until isInited has
// passed. Setting the flag to false holds the counter until the flight arrives.
void HoldCounter(BoolAsset* (*flag)())
{
    if (GlobalVA::isInited() && flag() != nullptr)
    {
        flag()->SetValue(false);
    }
}

std::string Upper(std::string text)
{
    // The lambda takes unsigned char because std::toupper is undefined for negative values, which
    // a plain char can hold. It works byte by byte, so it suits plain ASCII text.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::toupper(c); });
    return text;
}

} // namespace

void ViewShop::StartComponent()
{
    // Cleared before the load, so a view whose layout fails stays closed and UpdateLateControl
    // leaves the top bar alone.
    _status = false;
    if (!LoadView())
    {
        return;
    }
    PrefabModule& view = *m_view;
    m_exitBtn = view.GetElementT<engine::ui::Button>("exitBtn");
    m_contentScroll = view.GetElementT<engine::ui::ScrollRect>("contentScroll");
    m_specialPack = view.GetElementT<PrefabModule>("specialPack");
    m_specialPackVs = view.GetElementT<VisualState>("specialPackVs");
    if (VisualState* special = m_specialPackVs.Get())
    {
        special->SetState(1, true);
    }
    SetupPrinters();
    SetupCommunity();
    SetupPopup();
    Wire(m_exitBtn.Get(), [this] { ClickExitButton(); });
    GameUtilities::AddButtonAnimation(m_exitBtn.Get());
    InitCoreOptimizeUI(&view, canvasRender.Get());
    // Comes after SetupPrinters, so a diamond change finds the tiles it has to refresh.
    ListenDiamonds(true);
    SetupTopBar();
}

void ViewShop::SetupPrinters()
{
    // Components from an earlier start are destroyed before the list that refers to them is
    // cleared; otherwise a tile could end up carrying two.
    for (const engine::Ref<MoneyPrinterPackUI>& earlier : m_lstMoneyPacks)
    {
        if (MoneyPrinterPackUI* tile = earlier.Get())
        {
            GetEngine().Destroy(tile);
        }
    }
    m_arrMoneyPrinterModule.clear();
    m_lstMoneyPacks.clear();
    const auto tiles = m_view->GetElementsT<PrefabModule>("moneyPrinter");
    if (!tiles)
    {
        return;
    }
    for (size_t i = 0; i < tiles->size(); ++i)
    {
        PrefabModule* module = (*tiles)[i];
        if (module == nullptr)
        {
            // The index still moves on past a missing tile, which keeps the others on their packs:
            // without the second tile, the third still sells pack 3.
            continue;
        }
        m_arrMoneyPrinterModule.emplace_back(module);
        const char* id = PackIdForTile(i);
        // Follows the same mapping as PackIdForTile, so the two have to change together. Here the
        // id serves just the warning below.
        const DsShopMoneyPrinter* row = i == 1   ? DesignParse::GetInfoMoneyPack2()
                                        : i == 2 ? DesignParse::GetInfoMoneyPack3()
                                                 : DesignParse::GetInfoMoneyPack1();
        if (row == nullptr)
        {
            // A tile without its row would sell nothing at a price of 0.
            engine::Log::Warning(std::string("Shop: no money-printer row '") + id + "'; its tile is hidden");
            module->GetNode().SetActive(false);
            // The module is already in m_arrMoneyPrinterModule but gets no entry in
            // m_lstMoneyPacks, so the two lists need not share indices. If pack 2 has no row,
            // three modules stand against two packs.
            continue;
        }
        auto& pack = module->GetNode().AddComponent<MoneyPrinterPackUI>();
        pack.MatchingRef(*this, *module, *row);
        m_lstMoneyPacks.emplace_back(&pack);
    }
}

void ViewShop::SetupCommunity()
{
    m_lstSocialItem.clear();
    m_fbItemModule = m_view->GetElementT<PrefabModule>("fbItem");
    m_discordItemModule = m_view->GetElementT<PrefabModule>("discordItem");
    // Each entry pairs a module with its reward amount and its kind; a layout without one of the
    // tiles gives a null module, skipped below.
    const std::pair<PrefabModule*, std::pair<int, SHOP_SOCIAL_UI>> items[] = {
        {m_fbItemModule.Get(), {kFbReward, SHOP_SOCIAL_UI::fb}},
        {m_discordItemModule.Get(), {kDiscordReward, SHOP_SOCIAL_UI::discord}},
    };
    for (const auto& [module, reward] : items)
    {
        if (module == nullptr)
        {
            continue;
        }
        // Unlike the printers, an existing SocialUI is kept and bound again, so a repeated start
        // does not stack components.
        SocialUI* existing = module->GetNode().GetComponent<SocialUI>();
        SocialUI& item = existing ? *existing : module->GetNode().AddComponent<SocialUI>();
        item.MatchingRef(*this, *module);
        item.rewardValue = reward.first;
        item.shopSocialUI = reward.second;
        m_lstSocialItem.emplace_back(&item);
    }
}

void ViewShop::SetupPopup()
{
    m_popupConfirm_module = m_view->GetElementT<PrefabModule>("popupConfirm");
    PrefabModule* popup = m_popupConfirm_module.Get();
    // A layout without the pop-up is tolerated: showing and hiding test the same module and
    // return.
    if (popup == nullptr)
    {
        return;
    }
    m_popupConfirm_titleTxt = popup->GetElementT<engine::ui::Text>("titleTxt");
    m_popupConfirm_desTxt = popup->GetElementT<engine::ui::Text>("desTxt");
    m_popupConfirm_iconVs = popup->GetElementT<VisualState>("iconVs");
    m_popupConfirm_moneyBonusTxt = popup->GetElementT<engine::ui::Text>("moneyBonusTxt");
    m_popupConfirm_diamondBuyBtn = popup->GetElementT<engine::ui::Button>("diamondBuyBtn");
    m_popupConfirm_diamondBuyTxt = popup->GetElementT<engine::ui::Text>("diamondBuyTxt");
    m_popupConfirm_closeBtn = popup->GetElementT<engine::ui::Button>("closeBtn");
    m_popupConfirm_backBtn = popup->GetElementT<engine::ui::Button>("backBtn");
    m_popupConfirm_popupVs = popup->GetElementT<VisualState>("popupVs");
    m_popupConfirm_content = popup->GetElementT<engine::ui::RectTransform>("content");
    m_popupConfirm_bgCanvasGroup = popup->GetElementT<engine::ui::CanvasGroup>("bgCanvasGroup");
    // Optional in the layout, so each write to it is behind a null check.
    m_popupConfirm_noticeTxt = popup->GetElementT<engine::ui::Text>("noticeTxt", false);
    if (VisualState* shown = m_popupConfirm_popupVs.Get())
    {
        // Starts hidden, and PopupState reports that until a pack is chosen.
        shown->SetState(kPopupHidden, true);
    }
    Wire(m_popupConfirm_closeBtn.Get(), [this] { PopupConfirm_Hide(); });
    Wire(m_popupConfirm_backBtn.Get(), [this] { PopupConfirm_Hide(); });
    Wire(m_popupConfirm_diamondBuyBtn.Get(), [this] { PopupConfirm_HandleBtnBuyOnClick(); });
}

// The flag makes this safe to repeat: asking twice to listen subscribes once, and stopping without
// having started does nothing. Without the event asset the flag stays as it was.
void ViewShop::ListenDiamonds(bool listen)
{
    VEvent* diamonds = userDiamondOnChange.Get();
    if (diamonds == nullptr || listen == _diamondListening)
    {
        return;
    }
    if (listen)
    {
        diamonds->AddListener(Action(this, &ViewShop::RefreshUITabMoneyButton));
    }
    else
    {
        // The Action is built anew, so removal depends on it matching by object and method with
        // the one added.
        diamonds->RemoveListener(Action(this, &ViewShop::RefreshUITabMoneyButton));
    }
    _diamondListening = listen;
}

void ViewShop::OnMessage(const engine::ui::UiMessage& message)
{
    if (message.name != GEMessageName::GE_Shop)
    {
        return;
    }
    Execute(FocusVirtualCamera::CMD_ForcusVCameraShop);
    ShowView();
}

void ViewShop::ShowView()
{
    // When the guard refuses, nothing is refreshed or scrolled.
    if (!OpenGuarded(true))
    {
        return;
    }
    RefreshUI();
    PlayShow();
    // Each opening begins at the top of the list, not where the player last left it.
    if (engine::ui::ScrollRect* scroll = m_contentScroll.Get())
    {
        scroll->ScrollToTop();
    }
}

void ViewShop::ClickExitButton()
{
    // Closing comes first, so a click that the guard refuses neither saves nor releases the
    // camera.
    if (!CloseGuarded(true, AfterHide::Main))
    {
        return;
    }
    Execute(UserInfo::CMD_SaveUserData);
    Execute(FocusVirtualCamera::CMD_FocusVCameraFree);
}

void ViewShop::UpdateLateControl()
{
    if (_status)
    {
        UpdateTopBar();
    }
}

void ViewShop::RefreshUI()
{
    for (const engine::Ref<MoneyPrinterPackUI>& pack : m_lstMoneyPacks)
    {
        if (MoneyPrinterPackUI* tile = pack.Get())
        {
            tile->RefreshUI();
        }
    }
    for (const engine::Ref<SocialUI>& social : m_lstSocialItem)
    {
        if (SocialUI* tile = social.Get())
        {
            tile->RefreshUI();
        }
    }
}

// Runs on a diamond change. A new balance affects whether a pack can be bought, not what it costs
// or pays, so just the buy button's state is refreshed.
void ViewShop::RefreshUITabMoneyButton()
{
    for (const engine::Ref<MoneyPrinterPackUI>& pack : m_lstMoneyPacks)
    {
        if (MoneyPrinterPackUI* tile = pack.Get())
        {
            tile->RefreshStateButtonBuy();
        }
    }
}

void ViewShop::PopupConfirm_Show(const DsShopMoneyPrinter& mDataUIInfo)
{
    PrefabModule* popup = m_popupConfirm_module.Get();
    if (popup == nullptr)
    {
        return;
    }
    // Stored by value: the buy handler later works from this copy, with no reference to the
    // caller's row.
    _popupConfirm_dataUIInfo = mDataUIInfo;
    if (VisualState* shown = m_popupConfirm_popupVs.Get())
    {
        shown->SetState(kPopupShown, true);
    }
    engine::TweenManager& tweens = engine::TweenManager::Get();
    engine::Node& target = popup->GetNode();
    // Stops the previous show or hide. A hide left running would shrink the panel again and, on
    // completing, set kPopupHidden over the pop-up just opened.
    tweens.Kill(target);
    if (engine::ui::CanvasGroup* background = m_popupConfirm_bgCanvasGroup.Get())
    {
        // Set back to clear so the fade covers the full range even when the last one was cut
        // short.
        background->alpha = 0.0f;
    }
    FadeBackground(1.0f, 0.6f);
    if (engine::ui::RectTransform* content = m_popupConfirm_content.Get())
    {
        engine::Node& panel = content->GetNode();
        // Undoes the quarter turn that PopupConfirm_Hide leaves on the panel; without this it
        // would slide in edge-on.
        panel.SetLocalRotation(engine::Quaternion(1.0f, 0.0f, 0.0f, 0.0f));
        // Starts one screen height below its resting place: on a screen 1920 high it travels from
        // y = -1920 to 0 in 0.6 seconds.
        content->anchoredPosition = {0.0f, -static_cast<float>(engine::Screen::Height())};
        // Zero width to begin with; the 0.2 second scale further down opens it early in the slide.
        panel.SetLocalScale({0.0f, 1.0f, 1.0f});
        // The tween callbacks hold a Ref, not the raw pointer, so if the panel is destroyed
        // mid-slide they do nothing instead of touching freed memory.
        engine::Ref<engine::ui::RectTransform> rect(content);
        tweens
            .To<engine::Vector2>(
                [rect] {
                    return rect ? rect->anchoredPosition : engine::Vector2{0.0f, 0.0f};
                },
                [rect](engine::Vector2 position) {
                    if (rect)
                    {
                        rect->anchoredPosition = position;
                    }
                },
                engine::Vector2{0.0f, 0.0f},
                0.6f)
            .SetEase(engine::Ease::OutExpo)
            .SetTarget(target);
        // Moves the panel but targets the pop-up's node, so the Kill above reaches this tween too.
        tweens.Scale(panel, {1.0f, 1.0f, 1.0f}, 0.2f).SetEase(engine::Ease::InExpo).SetTarget(target);
    }

    const std::string minutes = MoneyPrinterPackUI::MinutesText(mDataUIInfo.numberHours);
    if (engine::ui::Text* title = m_popupConfirm_titleTxt.Get())
    {
        title->SetText(Upper(minutes));
    }
    if (engine::ui::Text* description = m_popupConfirm_desTxt.Get())
    {
        description->SetText(
            "Inject a quick <color=#00C762FF>" + minutes + "</color> does of cash straight into your account");
    }
    if (VisualState* icon = m_popupConfirm_iconVs.Get())
    {
        if (DsShopMoneyPrinterAsset* table = GlobalVA::dsShopMoneyPrinterAsset())
        {
            const auto& rows = *table->GetList();
            // The icon state is the row's position in the table, so the order of the rows has to
            // match the states of iconVs: the third row shows state 2. An id that is not found
            // leaves the icon as it was.
            const auto found = std::find_if(
                rows.begin(), rows.end(), [&](const DsShopMoneyPrinter& row) { return row.id == mDataUIInfo.id; });
            if (found != rows.end())
            {
                icon->SetState(static_cast<int>(found - rows.begin()), true);
            }
        }
    }
    if (engine::ui::Text* bonus = m_popupConfirm_moneyBonusTxt.Get())
    {
        bonus->SetText("+" + SDK::GameUtilities::CurrenciesBaseOnNumber::Convert(PackMoney(mDataUIInfo)));
    }
    if (engine::ui::Text* price = m_popupConfirm_diamondBuyTxt.Get())
    {
        price->SetText(std::to_string(mDataUIInfo.diamondPriceMoneyPack));
    }
    // Clears a refusal left from an earlier attempt.
    if (engine::ui::Text* notice = m_popupConfirm_noticeTxt.Get())
    {
        notice->SetText("");
    }
}

void ViewShop::PopupConfirm_Hide()
{
    PrefabModule* popup = m_popupConfirm_module.Get();
    if (popup == nullptr)
    {
        return;
    }
    engine::TweenManager& tweens = engine::TweenManager::Get();
    engine::Node& target = popup->GetNode();
    // Ends a slide-in still under way, so the hide starts from wherever the panel has got to.
    tweens.Kill(target);
    FadeBackground(0.0f, 0.4f);
    engine::Ref<VisualState> shown = m_popupConfirm_popupVs;
    // Holds a Ref to the visual state and not `this`, so finishing the tween does not depend on
    // the view still being there.
    const auto hidden = [shown] {
        if (VisualState* state = shown.Get())
        {
            state->SetState(kPopupHidden, true);
        }
    };
    engine::ui::RectTransform* content = m_popupConfirm_content.Get();
    if (content == nullptr)
    {
        // No panel means no tween whose end could hide the pop-up, so it is hidden at once.
        hidden();
        return;
    }
    engine::Node& panel = content->GetNode();
    // The hiding hangs on this tween because, at 0.4 seconds, it outlasts the 0.3 second scale and
    // runs as long as the background fade.
    tweens.LocalRotate(panel, {0.0f, -90.0f, 0.0f}, 0.4f)
        .SetEase(engine::Ease::OutExpo)
        .SetTarget(target)
        .OnComplete(hidden);
    tweens.Scale(panel, {0.0f, 0.0f, 1.0f}, 0.3f).SetEase(engine::Ease::InBack).SetTarget(target);
}

void ViewShop::PopupConfirm_HandleBtnBuyOnClick()
{
    // Empty until a pack has been shown.
    if (!_popupConfirm_dataUIInfo)
    {
        return;
    }
    // Local copy, so the price charged, the amount paid and the id logged come from one row.
    const DsShopMoneyPrinter row = *_popupConfirm_dataUIInfo;
    // Worked out once: the money added and the text on the flight use the same figure.
    const double amount = PackMoney(row);
    // Written as a negated >= so that NaN, which fails every comparison, is refused along with 0.
    if (!(amount >= kMinimumMoney))
    {
        // Refused before the diamonds are taken: they would buy nothing.
        engine::Log::Info(std::string("Shop: ") + row.id + " refused, the gym earns nothing yet");
        if (engine::ui::Text* notice = m_popupConfirm_noticeTxt.Get())
        {
            notice->SetText(kNoIncomeNotice);
        }
        return;
    }
    // The price goes in negated, as a change to the balance. On false nothing has been bought and
    // the pop-up stays open.
    if (!ApiSystem::Execute<bool>(UserInfo::CMD_ChangeUserDiamond, -row.diamondPriceMoneyPack))
    {
        return;
    }
    Vibrate(VibrationController::CMD_Vibration_PlayTypeSelection);
    // Has to come before the money is added, or the counter could show the new total ahead of the
    // flight.
    HoldCounter(&GlobalVA::changeMoneyUIAsset);
    ApiSystem::Execute<bool>(UserInfo::CMD_AddUserMoneyBonus, amount);
    GlobalApi::AnalyticSystemLogFirebaseUnity(kTransferEvent, {Dynamic("pack"), Dynamic(row.id)});
    lastPack = row.id;
    ShowReceiveMoneyFx(SDK::GameUtilities::CurrenciesBaseOnNumber::Convert(amount));
    PopupConfirm_Hide();
}

// Starts from the current alpha, so a hide during a half-done fade-in goes down from there without
// a jump. The target is the pop-up's node, not the group, which lets one Kill on that node stop
// it.
void ViewShop::FadeBackground(float alpha, float seconds)
{
    engine::ui::CanvasGroup* background = m_popupConfirm_bgCanvasGroup.Get();
    PrefabModule* popup = m_popupConfirm_module.Get();
    if (background == nullptr || popup == nullptr)
    {
        return;
    }
    engine::Ref<engine::ui::CanvasGroup> group(background);
    engine::TweenManager::Get()
        .To<float>(
            [group] { return group ? group->alpha : 0.0f; },
            [group](float value) {
                if (group)
                {
                    group->alpha = value;
                }
            },
            alpha,
            seconds)
        .SetEase(engine::Ease::Linear)
        .SetTarget(popup->GetNode());
}

int ViewShop::PopupState() const
{
    const VisualState* shown = m_popupConfirm_popupVs.Get();
    // A layout without the visual state counts as hidden.
    return shown ? shown->State() : kPopupHidden;
}

double ViewShop::PackMoney(const DsShopMoneyPrinter& row)
{
    // At an income of 50 per minute, 2 hours pay 50 x 60 x 2 = 6,000. The income is read on each
    // call, so a purchase pays by the income at the click, not at the opening of the pop-up.
    return IncomeModelLink::Read().actualIncomePerMin * 60.0 * static_cast<double>(row.numberHours);
}

const char* ViewShop::PackIdForTile(size_t index)
{
    switch (index)
    {
    case 1:
        return DesignParse::moneyPack2Id;
    case 2:
        return DesignParse::moneyPack3Id;
    default:
        return DesignParse::moneyPack1Id;
    }
}

void ViewShop::ShowReceiveMoneyFx(const std::string& text)
{
    // The arrival callback keeps a Ref to the event, so it can fire after this view has gone and
    // does nothing if the event itself has.
    engine::Ref<VEvent> arrived = eventPlayReceiveMoneyUI;
    const Action onArrival([arrived] {
        if (VEvent* event = arrived.Get())
        {
            event->Trigger();
        }
    });
    Vexa_Controller* root = Vexa_Controller::instance();
    // A missing controller and a missing effect both give null here and lead to the immediate
    // arrival below.
    if (VFXReceiveMoneyControl* fx = root ? root->receiveMoneyControlFx.Get() : nullptr)
    {
        fx->ShowReceiveMoneyFx(onArrival, text);
        return;
    }
    // No flight to wait for: the counter must not stay held.
    onArrival();
}

// Counterpart of ShowReceiveMoneyFx for diamonds: same arrival rule, but the flight carries no
// text.
void ViewShop::ShowReceiveDiamondFx()
{
    engine::Ref<VEvent> arrived = eventPlayReceiveDiamondUI;
    const Action onArrival([arrived] {
        if (VEvent* event = arrived.Get())
        {
            event->Trigger();
        }
    });
    Vexa_Controller* root = Vexa_Controller::instance();
    if (VFXReceiveDiamondControl* fx = root ? root->receiveDiamondControlFx.Get() : nullptr)
    {
        fx->ShowReceiveDiamondFx(onArrival, "");
        return;
    }
    onArrival();
}

void ViewShop::OnDestroy()
{
    // Unsubscribed before the base teardown; otherwise a later diamond change would call into a
    // destroyed view.
    ListenDiamonds(false);
    ViewBase::OnDestroy();
}

void ViewShop::Describe(engine::TypeBuilder<ViewShop>& type)
{
    // Registers the two authored events; the element fields are found by name in StartComponent.
    type.Base<ViewBase>()
        .Field("eventPlayReceiveMoneyUI", &ViewShop::eventPlayReceiveMoneyUI)
        .Field("eventPlayReceiveDiamondUI", &ViewShop::eventPlayReceiveDiamondUI);
}

} // namespace game
