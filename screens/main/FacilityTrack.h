#pragma once

#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"

namespace engine::ui
{
class Button;
class Progressor;
} // namespace engine::ui

namespace game
{

class HoldButton;
class ParticleControl;
class VisualState;

/// One upgrade track of the check-in, locker-room and parking-lot panels: a level bar that a short tween
/// fills while its particle plays, and a hold-to-repeat button enabled only while the player can pay.
/// Unlike the room panel's rows, a target of 0 only empties the bar (the stored fill stays), the
/// particle keeps its skipped first start, and the bar's plain setter animates.
///
///     track.Bind(bar, particle, button, look);
///     track.SetPercentFillWithTween(0.4f, FacilityTrack::kFillSeconds);
///     track.RefreshButtonUpgrade(price);
class FacilityTrack
{
public:
    static constexpr float kFillSeconds = 0.25f;

    engine::Ref<engine::ui::Progressor> bar;
    engine::Ref<ParticleControl> particle;
    engine::Ref<engine::ui::Button> button;
    engine::Ref<HoldButton> holdButton;
    engine::Ref<VisualState> look;
    float storedFill = 0.0f;
    engine::Ref<engine::FloatTween> fillTween;

    FacilityTrack() = default;
    // The fill tween calls back into this track.
    FacilityTrack(const FacilityTrack&) = delete;
    FacilityTrack& operator=(const FacilityTrack&) = delete;

    /// Takes the parts, adds the hold button (with its looks) and warms the particle up.
    void
    Bind(engine::ui::Progressor* progress, ParticleControl* fill, engine::ui::Button* upgrade, VisualState* maxLook);

    void SetPercentFillWithTween(float fillAmount, float timeDoing);
    /// Forgets the tween, kills the bar's tweens without completing them and resets the particle unseen;
    /// the bar is put back on the stored fill, so a panel closed mid-tween reopens with the right bar.
    void ClearEffectFillProgress();
    /// The fill reset, then the bar's value at `percent` clamped to 0..1.
    void SetPercentFillProgress(float percent, bool instantUpdate);
    /// Normal while the money covers `price`, else Disabled; a price below 0 changes nothing.
    void RefreshButtonUpgrade(double price);
    /// The hold button's looks forgotten and its routines stopped (every show).
    void ResetButtonPhase();
    /// The max look (state 1) or the normal one.
    void SetMaxLook(bool isMax);
};

} // namespace game
