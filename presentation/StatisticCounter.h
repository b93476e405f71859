#pragma once

#include "engine/core/Behaviour.h"
#include "engine/core/Node.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"
#include "framework/BoolAsset.h"
#include "presentation/GameUtilities.h"

#include <string>

namespace game
{

/// The count-up logic shared by the money and diamond counters of the top bar: the figure moves from
/// the value shown to the newest amount over kCountSeconds, one count at a time; an amount that
/// arrives during a count is shown when that count completes.
template <class T>
class StatisticCounter : public engine::Behaviour
{
public:
    static constexpr float kCountSeconds = 0.5f;

    /// True while a count runs (from its first step to its completion).
    bool IsChanging() const { return _isChanging && _tween; }

    /// Starts a count from the value shown towards the target, unless one runs.
    void TweenUI()
    {
        engine::Node* target = _thisObject.Get();
        if (IsChanging() || target == nullptr)
        {
            return;
        }
        engine::TweenManager& tweens = engine::TweenManager::Get();
        // Only this counter's own count: the money and diamond counters share their screen's node.
        if (engine::Tween* earlier = _tween.Get())
        {
            earlier->Kill();
        }
        engine::Ref<StatisticCounter> self(this);
        auto& tween = tweens.To<T>(
            [self]() { return self ? self->_current : T{}; },
            [self](T value) {
                if (self)
                {
                    self->_current = value;
                }
            },
            _target,
            kCountSeconds);
        tween.SetTarget(*target)
            .OnStart([self]() {
                if (self)
                {
                    self->_isChanging = true;
                }
            })
            .OnUpdate([self]() {
                if (self)
                {
                    self->ShowOrStop(self->_current);
                }
            })
            .OnComplete([self]() {
                if (self && self->ShowOrStop(self->_target))
                {
                    self->_isChanging = false;
                }
            });
        _tween = &tween;
    }

protected:
    /// Binds the texts and shows `value`; `allowChange` (the flag that lets changes show) is set true.
    void SetupCounter(
        engine::Node& target, T value, engine::ui::Text* styled, engine::ui::Text* plain, BoolAsset* allowChange)
    {
        _thisObject = &target;
        _styled = styled;
        _plain = plain;
        _current = value;
        _target = value;
        _isChanging = false;
        _useStyledText = styled != nullptr;
        _useText = plain != nullptr;
        if (allowChange)
        {
            allowChange->SetValue(true);
        }
        Show(value);
    }

    void UpdateCounter(T value, bool isDirty, bool changed)
    {
        if (!isDirty || !changed)
        {
            return;
        }
        _target = value;
        TweenUI();
    }

    engine::Ref<engine::ui::Text> _styled;
    engine::Ref<engine::ui::Text> _plain;
    T _current{};
    T _target{};
    engine::Ref<engine::Node> _thisObject;
    bool _isChanging = false;
    bool _useStyledText = false;
    bool _useText = false;

private:
    void Show(T value)
    {
        std::string text = SDK::GameUtilities::CurrenciesBaseOnNumber::Convert(static_cast<double>(value));
        if (_useStyledText && _styled)
        {
            _styled->SetText(text);
        }
        if (_useText && _plain)
        {
            _plain->SetText(text);
        }
    }

    /// Writes the figure, or kills the count when a text in use is gone; false then.
    bool ShowOrStop(T value)
    {
        if ((_useStyledText && !_styled) || (_useText && !_plain))
        {
            if (engine::Tween* count = _tween.Get())
            {
                count->Kill();
            }
            return false;
        }
        Show(value);
        return true;
    }

    // A count killed from outside (kill by target, kill all) must not leave the counter frozen.
    engine::Ref<engine::Tween> _tween;
};

} // namespace game
