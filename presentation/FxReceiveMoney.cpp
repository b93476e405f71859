/*
 * Plays a reward flight as a burst, a tween that carries the particle node to its end point, and a
 * short text. PlayFx lowers the counter flag and starts the tween; the tween's completion calls
 * Arrive, which runs the caller's callback and raises the flag once no sibling flight still holds
 * it. StopWatch then waits for the trailing particles and clears isPlay. Sibling effects share the
 * flag, so each reads the others' _flying before raising it.
 */
#include "presentation/FxReceiveMoney.h"

#include "engine/core/Engine.h"
#include "engine/core/Node.h"
#include "engine/tween/TweenManager.h"
#include "framework/ApiSystem.h"
#include "gamedata/GlobalVA.h"
#include "presentation/FxReceiveDiamond.h"

namespace game
{

void FxReceiveMoney::Describe(engine::TypeBuilder<FxReceiveMoney>& type)
{
    type.Field("moneyBurstFx", &FxReceiveMoney::moneyBurstFx)
        .Field("moneyFlyFx", &FxReceiveMoney::moneyFlyFx)
        .Field("txt", &FxReceiveMoney::txt);
}

BoolAsset* FxReceiveMoney::CounterFlag() const
{
    return GlobalVA::isInited() ? GlobalVA::changeMoneyUIAsset() : nullptr;
}

// Diamond flights use the diamond flag. OtherFlightInTheAir compares flags, so flights that hold
// another flag do not keep this one down.
BoolAsset* FxReceiveDiamond::CounterFlag() const
{
    return GlobalVA::isInited() ? GlobalVA::changeDiamondUIAsset() : nullptr;
}

void FxReceiveMoney::PlayFx(
    engine::Vector3 start,
    engine::Vector3 end,
    float duration,
    engine::Ease ease,
    float delay,
    std::function<void()> callBack,
    const std::string& text)
{
    // A StopWatch left from the last flight would otherwise see the particles stopped during the
    // new delay and clear isPlay in mid-flight.
    StopRoutine(_handleEmitting);
    isPlay = true;
    _flying = true;
    if (moneyBurstFx)
    {
        moneyBurstFx->GetNode().SetPosition(start);
    }
    if (moneyFlyFx)
    {
        moneyFlyFx->GetNode().SetPosition(start);
    }
    if (BoolAsset* flag = CounterFlag())
    {
        flag->SetValue(false);
    }
    if (moneyBurstFx)
    {
        moneyBurstFx->Clear();
        moneyBurstFx->Stop();
        moneyBurstFx->Play();
    }

    auto& tweens = GetEngine().GetService<engine::TweenManager>();
    // The tween callbacks hold this reference and test it before use, because the effect may be
    // gone when they run.
    engine::Ref<FxReceiveMoney> self(this);
    if (moneyFlyFx)
    {
        engine::Node& flyNode = moneyFlyFx->GetNode();
        // Drops an earlier move of this node, so that only the new one drives it.
        tweens.Kill(flyNode);
        tweens.Move(flyNode, end, duration)
            .SetDelay(delay)
            .SetEase(ease)
            .OnStart([self] {
                if (self && self->moneyFlyFx)
                {
                    self->moneyFlyFx->Clear();
                    self->moneyFlyFx->Stop();
                    self->moneyFlyFx->Play();
                }
                ApiSystem::Execute("CMD_Vibration_PlayTypeSuccess", ApiSystem::NO_PARAMS());
            })
            .OnComplete([self, callBack = std::move(callBack)] {
                if (self)
                {
                    self->Arrive(callBack);
                }
            });
    }
    // The text starts at once; the delay holds back only the flight.
    ShowText(text);
    if (!moneyFlyFx)
    {
        // Nothing to fly: the reward arrives at once, so the caller's callback and the counter still come.
        Arrive(callBack);
    }
}

// Looks only at components on direct children of the same parent, so effects that share a counter
// must be siblings to see each other.
bool FxReceiveMoney::OtherFlightInTheAir() const
{
    engine::Node* parent = GetNode().GetParent();
    if (parent == nullptr)
    {
        return false;
    }
    BoolAsset* flag = CounterFlag();
    for (const auto& child : parent->GetChildren())
    {
        for (auto* flight : child->GetComponents<FxReceiveMoney>())
        {
            if (flight != this && flight->_flying && flight->CounterFlag() == flag)
            {
                return true;
            }
        }
    }
    return false;
}

void FxReceiveMoney::Arrive(const std::function<void()>& callBack)
{
    // Cleared before the flag is handled, so that a sibling arriving from now on no longer counts
    // this flight.
    _flying = false;
    if (moneyFlyFx)
    {
        // The particles already out finish their flight.
        moneyFlyFx->Stop(true, engine::ParticleStopBehavior::StopEmitting);
    }
    if (callBack)
    {
        callBack();
    }
    // With flights A and B in the air, A arrives, finds B still flying and leaves the flag false;
    // B then finds no other and sets it true.
    if (BoolAsset* flag = CounterFlag(); flag && !OtherFlightInTheAir())
    {
        flag->SetValue(true);
    }
    if (GetNode().IsActiveInHierarchy())
    {
        _handleEmitting = StartRoutine(StopWatch());
    }
    else
    {
        // No routine is started on an inactive node, so nothing would clear isPlay later.
        isPlay = false;
    }
}

engine::Routine FxReceiveMoney::StopWatch()
{
    while (moneyFlyFx && !moneyFlyFx->IsStopped())
    {
        co_await engine::NextFrame{};
    }
    isPlay = false;
}

void FxReceiveMoney::ShowText(const std::string& text)
{
    if (!txt)
    {
        return;
    }
    auto& tweens = GetEngine().GetService<engine::TweenManager>();
    engine::Node& textNode = txt->GetNode();
    tweens.Kill(textNode);
    txt->text = text.empty() ? std::string() : "+" + text;
    textNode.SetLocalScale(engine::Vector3(0.0f));
    // The previous fade left the alpha at 0; setting the full colour makes the text visible again.
    txt->color = TextColor();
    tweens.Scale(textNode, engine::Vector3(1.0f), 0.25f).SetEase(engine::Ease::OutBack);
    engine::Ref<engine::ui::WorldText> label(txt);
    // The fade begins 0.4 s after the call and lasts 0.5 s, so the text is gone after 0.9 s. It
    // works through a getter and a setter, so SetTarget is what ties it to the text node.
    tweens
        .Fade(
            [label] { return label ? label->color : engine::Color{}; },
            [label](engine::Color color) {
                if (label)
                {
                    label->color = color;
                }
            },
            0.0f,
            0.5f)
        .SetDelay(0.4f)
        .SetEase(engine::Ease::Linear)
        .SetTarget(textNode)
        .SetLink(textNode);
}

} // namespace game
