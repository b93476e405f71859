#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/core/TypeRegistry.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/tween/Ease.h"
#include "engine/ui/Text.h"
#include "framework/BoolAsset.h"

#include <functional>
#include <string>

namespace game
{

/// One reusable flight of money from a point on the screen to the money counter: a burst at the start,
/// particles that fly to the end, and a "+amount" text. Idle (`isPlay` false), flying, then trailing
/// until the flown particles have gone.
///
/// While it flies the money counter does not animate changes (`changeMoneyUIAsset` false). With
/// several flights in the air the counter is released only when the last of them arrives, so one
/// arrival never lets the counter run ahead of a reward still on its way.
class FxReceiveMoney : public engine::Behaviour
{
public:
    engine::Ref<engine::ParticleSystem> moneyBurstFx;
    engine::Ref<engine::ParticleSystem> moneyFlyFx;
    engine::Ref<engine::ui::WorldText> txt;
    /// The flight or its trailing particles are still running.
    bool isPlay = false;

    static void Describe(engine::TypeBuilder<FxReceiveMoney>& type);

    /// Flies from `start` to `end` over `duration` seconds after `delay`; `callBack` runs on arrival,
    /// before the counter is released.
    void PlayFx(
        engine::Vector3 start,
        engine::Vector3 end,
        float duration,
        engine::Ease ease,
        float delay,
        std::function<void()> callBack,
        const std::string& text);

    /// From PlayFx until the arrival.
    bool IsFlying() const { return _flying; }

protected:
    virtual engine::Color TextColor() const { return {0.23137255f, 1.0f, 0.4627451f, 1.0f}; }

    /// The shared flag that lets the counter animate; none before the registry is set up.
    virtual BoolAsset* CounterFlag() const;

private:
    void Arrive(const std::function<void()>& callBack);
    bool OtherFlightInTheAir() const;
    void ShowText(const std::string& text);
    engine::Routine StopWatch();

    engine::RoutineHandle _handleEmitting;
    bool _flying = false;
};

} // namespace game
