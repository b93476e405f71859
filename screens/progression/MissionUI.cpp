/*
 * Binds one mission to the elements of one row and handles its claim. MatchingRef has to run
 * first: it finds the elements and hooks up the claim click. RefreshUI then stores the mission,
 * asks the mission asset whether it is done, and sets the look, bar and button from that one
 * answer. A click claims the stored mission through the same asset, starts the diamond effect and
 * refreshes the owning view.
 */
#include "MissionUI.h"

#include "ViewMission.h"
#include "engine/core/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "framework/PrefabModule.h"
#include "framework/VEvent.h"
#include "framework/VUtils.h"
#include "framework/VisualState.h"
#include "gamedata/DsMissionAsset.h"
#include "gamedata/GlobalApi.h"
#include "gamedata/GlobalVA.h"
#include "gym/Vexa_Controller.h"
#include "presentation/ButtonAnimation.h"
#include "presentation/GameUtilities.h"

namespace game
{
namespace
{

void SetText(const engine::Ref<engine::ui::Text>& text, std::string value)
{
    if (engine::ui::Text* target = text.Get())
    {
        target->SetText(std::move(value));
    }
}

} // namespace

void MissionUI::MatchingRef(ViewMission& view, PrefabModule& module)
{
    m_view = &view;
    m_module = &module;
    m_moneyRewardTxt = module.GetElementT<engine::ui::Text>("moneyRewardTxt");
    m_moneyClaimBtn = module.GetElementT<engine::ui::Button>("moneyClaimBtn");
    m_progressFillImg = module.GetElementT<engine::ui::RectTransform>("progressFillImg");
    m_percentSummaryTxt = module.GetElementT<engine::ui::Text>("percentSummaryTxt");
    m_titleMissionTxt = module.GetElementT<engine::ui::Text>("titleMissionTxt");
    m_descriptionMissionTxt = module.GetElementT<engine::ui::Text>("descriptionMissionTxt");
    m_percentFillVs = module.GetElementT<VisualState>("percentFillVs");
    if (engine::ui::Button* claim = m_moneyClaimBtn.Get())
    {
        m_moneyClaimBtnAnimation = GameUtilities::AddButtonAnimation(claim);
        GlobalApi::ButtonAddListener(claim->onClick, _claimListener, [this] { OnClickClaimButton(); });
    }
    engine::Node& node = module.GetNode();
    // The row gets a canvas and raycaster of its own, so SetShown can hide it and stop its clicks
    // while the node stays active.
    m_canvas = &node.GetOrAddComponent<engine::ui::Canvas>();
    m_graphicRaycaster = &node.GetOrAddComponent<engine::ui::GraphicRaycaster>();
}

void MissionUI::RefreshUI(const DsMission& mission, VEvent* eventPlayReceiveDiamondUI)
{
    m_eventPlayReceiveDiamondUI = eventPlayReceiveDiamondUI;
    // Kept as a copy, because the claim click comes later and must not depend on the caller's
    // object.
    m_dataUIInfo = mission;
    SetShown(true);
    SetText(m_moneyRewardTxt, "+" + std::to_string(mission.rewardDiamond));
    SetText(m_descriptionMissionTxt, mission.rawMissionDescription);
    SetText(m_titleMissionTxt, mission.rawMissionType + " " + mission.rawDestination);

    std::string summary;
    float percent = 0.0f;
    DsMissionAsset* missions = GlobalVA::isInited() ? GlobalVA::dsMissionAsset() : nullptr;
    // Before the global data is ready the mission counts as not done: the bar stays at 0, the
    // summary blank and the claim button locked.
    _done = missions != nullptr && missions->IsMissionDone(&mission, summary, percent);
    if (VisualState* look = m_percentFillVs.Get())
    {
        look->SetState(_done ? kDone : kInProgress, true);
    }
    if (engine::ui::RectTransform* fill = m_progressFillImg.Get())
    {
        // The right anchor is a fraction of the parent's width, so 0.25 puts it at a quarter; the
        // vertical anchor is kept.
        fill->anchorMax = {percent, fill->anchorMax.y};
    }
    SetText(m_percentSummaryTxt, summary);
    if (ButtonAnimation* look = m_moneyClaimBtnAnimation.Get())
    {
        if (_done)
        {
            look->SetStateNormal();
        }
        else
        {
            look->SetStateDisable();
        }
    }
    // The disabled look alone would still take the click.
    if (engine::ui::Button* claim = m_moneyClaimBtn.Get())
    {
        claim->interactable = _done;
    }
}

void MissionUI::Hide()
{
    SetShown(false);
}

bool MissionUI::IsShown() const
{
    const engine::ui::Canvas* canvas = m_canvas.Get();
    return canvas != nullptr && canvas->IsEnabled();
}

// Both are switched together, since a raycaster left on could still take clicks for a row that is
// not drawn.
void MissionUI::SetShown(bool shown)
{
    if (engine::ui::Canvas* canvas = m_canvas.Get())
    {
        canvas->SetEnabled(shown);
    }
    if (engine::ui::GraphicRaycaster* raycaster = m_graphicRaycaster.Get())
    {
        raycaster->SetEnabled(shown);
    }
}

void MissionUI::OnClickClaimButton()
{
    DsMissionAsset* missions = GlobalVA::isInited() ? GlobalVA::dsMissionAsset() : nullptr;
    // Copied because the view's refresh below may put another mission into this row, while the
    // analytics event still has to name the claimed one.
    const DsMission claimed = m_dataUIInfo;
    // A refused claim ends here, with no effect, refresh or analytics event.
    if (missions == nullptr || !missions->Claim(claimed))
    {
        return;
    }
    // The effect may call this after the click is over, so it captures the event itself and does
    // not reach back into the row, whose fields may have changed by then.
    engine::Ref<VEvent> arrived = m_eventPlayReceiveDiamondUI;
    Action land([arrived] { VUtils::SafeTrigger(arrived.Get()); });
    Vexa_Controller* root = Vexa_Controller::instance();
    if (VFXReceiveDiamondControl* fx = root ? root->receiveDiamondControlFx.Get() : nullptr)
    {
        fx->ShowReceiveDiamondFx(land, "");
    }
    else
    {
        // Without the flight the counters would hold the old value for good.
        land();
    }
    if (ViewMission* view = m_view.Get())
    {
        view->RefreshUI();
    }
    GlobalApi::AnalyticSystemLogAppsflyer("mission_claim", {});
    GlobalApi::AnalyticSystemLogFirebaseUnity(
        "mission_claim", {Dynamic(std::string("missionid")), Dynamic(claimed.rawMissionDescription)});
}

void MissionUI::OnDestroy()
{
    // The click handler captures `this`, so it must be gone before the row is, in case the button
    // lives longer.
    if (engine::ui::Button* claim = m_moneyClaimBtn.Get())
    {
        claim->onClick.RemoveAllListeners();
    }
}

void MissionUI::Describe(engine::TypeBuilder<MissionUI>& type)
{
    type.Field("m_eventPlayReceiveDiamondUI", &MissionUI::m_eventPlayReceiveDiamondUI);
}

} // namespace game
