#pragma once

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "gamedata/Money.h"

#include <optional>

namespace engine
{
class Animator;
}

namespace engine::ui
{
class Button;
class Progressor;
class Text;
} // namespace engine::ui

namespace game
{

class HoldButton;
class ParticleControl;
class PrefabModule;
class VisualState;

/// One upgrade row of the department panel: its price, its normal or max look, a press-and-hold button
/// that repeats the upgrade, and a fill bar that tweens towards the track's progress with a particle
/// effect while it fills. A plain object bound to the row's layout module.
///
///     row.Load(module);
///     row.ResetButtonUpgrade(price, isMax);        // look and price, then Normal or Disabled by money
///     row.SetPercentFillWithTween(0.6f, 0.25f);    // after an upgrade
class UpgradeButton
{
public:
    static constexpr float kFillSeconds = 0.25f;

    engine::Ref<PrefabModule> m_module;
    engine::Ref<engine::ui::Button> m_upgradeBtn;
    engine::Ref<engine::ui::Text> m_moneyUpgradeTxt;
    engine::Ref<engine::Animator> m_btnAnimator;
    engine::Ref<VisualState> m_upgradeVS;
    engine::Ref<engine::ui::Progressor> m_fillProgress;
    engine::Ref<ParticleControl> m_particleFill;
    bool m_particleFillCached = false;
    float m_upgradeFillAmount = 0.0f;
    engine::Ref<engine::FloatTween> _tweenFillProgress;
    engine::Ref<HoldButton> m_holdBtn;

    UpgradeButton();
    // The fill tween calls back into this row.
    UpgradeButton(const UpgradeButton&) = delete;
    UpgradeButton& operator=(const UpgradeButton&) = delete;

    /// Binds the row module's elements ("upgradeBtn", "moneyUpgradeTxt", "btnAnimator", "fillProgress";
    /// "particleFill" and "upgradeVs" optional), adds the hold button and warms the particle up.
    void Load(PrefabModule* module);

    /// Max look or normal look; a given price replaces the stored one; then the enabled state.
    void ResetButtonUpgrade(const std::optional<Money>& money, bool isMaxLvl);
    /// In the normal look: the price text, then Normal when the money covers the price, else Disabled.
    void RefreshStateButtonUpgrade();

    void SetPercentFillProgress(engine::ui::Progressor* fillProgress, float percent, bool instantUpdate);
    void SetPercentFillProgressClamp01(float percent, bool instantUpdate);
    /// The slot row's bar counts slots in its own range.
    void SetPercentFillProgressNoClamp(float percent, bool instantUpdate);
    void SetPercentFillWithTween(float fillAmount, float timeDoing);
    void SetPercentFillWithTween(engine::ui::Progressor* fillProgress, float fillAmount, float timeDoing);
    /// Forgets the tween, kills the bar's tweens without completing them and stops the particle.
    void ClearEffectFillProgress();

    const Money& Price() const { return _moneyUpgrade; }

    /// Whether the row shows its max look.
    bool IsMaxLook() const;

    /// |a - b| below a relative millionth (or a few of the smallest floats).
    static bool Approximately(float a, float b);
    /// Clamped to 0..1, NaN read as 0.
    static float Clamp01(float value);

private:
    Money _moneyUpgrade;
};

} // namespace game
