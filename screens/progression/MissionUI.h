#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/UiEvent.h"
#include "gamedata/DsMission.h"

namespace engine::ui
{
class Button;
class Canvas;
class GraphicRaycaster;
class RectTransform;
class Text;
} // namespace engine::ui

namespace game
{

class ButtonAnimation;
class PrefabModule;
class VEvent;
class ViewMission;
class VisualState;

/// One row of the missions screen, added to its row module at start-up: the mission's title,
/// description, diamond reward, progress bar and text, and the claim button, lit and pressable only
/// while the mission is done.
class MissionUI : public engine::Behaviour
{
public:
    static constexpr int kInProgress = 0;
    static constexpr int kDone = 1;

    engine::Ref<ViewMission> m_view;
    engine::Ref<PrefabModule> m_module;
    engine::Ref<engine::ui::Text> m_moneyRewardTxt;
    engine::Ref<engine::ui::Button> m_moneyClaimBtn;
    engine::Ref<engine::ui::RectTransform> m_progressFillImg;
    engine::Ref<engine::ui::Text> m_percentSummaryTxt;
    engine::Ref<engine::ui::Text> m_titleMissionTxt;
    engine::Ref<engine::ui::Text> m_descriptionMissionTxt;
    engine::Ref<VisualState> m_percentFillVs;
    DsMission m_dataUIInfo;
    engine::Ref<engine::ui::Canvas> m_canvas;
    engine::Ref<engine::ui::GraphicRaycaster> m_graphicRaycaster;
    engine::Ref<ButtonAnimation> m_moneyClaimBtnAnimation;
    engine::Ref<VEvent> m_eventPlayReceiveDiamondUI;

    void MatchingRef(ViewMission& view, PrefabModule& module);
    void RefreshUI(const DsMission& mission, VEvent* eventPlayReceiveDiamondUI);
    void Hide();
    void OnClickClaimButton();

    /// The row is on screen (its canvas is on).
    bool IsShown() const;

    /// The mission was done at the last refresh.
    bool IsDone() const { return _done; }

    void OnDestroy() override;

    static void Describe(engine::TypeBuilder<MissionUI>& type);

private:
    void SetShown(bool shown);

    engine::ui::ListenerId _claimListener = 0;
    bool _done = false;
};

} // namespace game
